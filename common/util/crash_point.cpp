#include "common/util/crash_point.h"

#include <QByteArray>

#include <csignal>

namespace tavelo {

void crashPoint(const char* point) {
  // Read at each point: a test may name it after the program started (a forked child).
  const QByteArray alvo = qgetenv("TAVELO_CRASH_AT");
  if (alvo.isEmpty()) return;
  const qsizetype marca = alvo.indexOf('#');
  if ((marca < 0 ? alvo : alvo.left(marca)) != point) return;
  static int vezes = 0;
  const int vez = marca < 0 ? 1 : alvo.mid(marca + 1).toInt();
  if (++vezes >= vez) ::raise(SIGKILL);
}

}  // namespace tavelo
