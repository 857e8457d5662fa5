#include "common/util/ordem_nomes.h"

#include <QCollator>
#include <QLocale>

namespace tavelo {

int comparaNomes(QStringView a, QStringView b) {
  // One collator per thread: a collator is not to be shared between threads.
  thread_local const QCollator collator = [] {
    QCollator c{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  const int r = collator.compare(a, b);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

}  // namespace tavelo
