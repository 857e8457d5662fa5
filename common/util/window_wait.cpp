#include "common/util/window_wait.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include "common/util/util_ambiente.h"

namespace tavelo {

void waitForWindow(const QString& caption, int modo, int timeoutMs, QObject* context,
                   std::function<void(qint32 hWnd)> done, qint32 besides) {
  const auto acha = [caption, modo, besides] {
    const qint32 h = utilAmbiente().AchaJanela(caption, modo);
    return h == besides ? 0 : h;
  };
  const qint32 now = acha();
  if (now != 0 || timeoutMs <= 0) {
    done(now);
    return;
  }
  // The timer belongs to the context: it goes with it, and the wait with it.
  auto* timer = new QTimer(context);
  timer->setInterval(kWindowPollMs);
  const QDeadlineTimer deadline(timeoutMs);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, acha, deadline, done = std::move(done)] {
    const qint32 h = acha();
    if (h == 0 && !deadline.hasExpired()) return;
    timer->stop();
    timer->deleteLater();
    // A copy: done may destroy the context, and this lambda with it.
    const auto answer = done;
    answer(h);
  });
  timer->start();
}

}  // namespace tavelo
