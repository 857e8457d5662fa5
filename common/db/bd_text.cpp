// Values as the database object's members give them as text, and the
// number readings its members share.
#include <QDateTime>

#include "common/db/bd_p.h"

namespace tavelo::db {

QString toText(const QVariant& v) {
  // Null and invalid values give empty text.
  if (!v.isValid() || v.isNull()) return QString("");
  switch (v.metaType().id()) {
    case QMetaType::QDateTime: {
      const QDateTime dt = v.toDateTime();
      // Midnight shows the date alone, and is checked first, so midnight on 30/12/1899 still shows
      // as a date; any other time on that day shows the time alone, as "14:05:00".
      if (dt.time() == QTime(0, 0)) return dt.toString(QStringLiteral("dd/MM/yyyy"));
      if (dt.date() == QDate(1899, 12, 30)) return dt.toString(QStringLiteral("HH:mm:ss"));
      return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    // Doubles use 15 significant digits, so a sum of 0.1 and 0.2 shows as "0.3".
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QByteArray: return QString::fromLatin1(v.toByteArray());
    default: return v.toString();
  }
}

// Traced: "  - 12.5E3x" gives "-12.5e3", that is -12500; "1 2" gives 1; "5Ex" drops the exponent
// and gives 5; "." and "-" give 0.
double contiguousLeadingNumber(const QString& text) {
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n && text[i].isSpace()) ++i;
  QString t;
  if (i < n && (text[i] == u'-' || text[i] == u'+')) t += text[i++];
  while (i < n && text[i] == u' ') ++i;
  bool digits = false;
  while (i < n && text[i] >= u'0' && text[i] <= u'9') t += text[i++], digits = true;
  if (i < n && text[i] == u'.') {
    t += text[i++];
    while (i < n && text[i] >= u'0' && text[i] <= u'9') t += text[i++], digits = true;
  }
  if (!digits) return 0;
  // An "E" counts only with a character after it, and only when digits follow its optional sign.
  if (i + 1 < n && (text[i] == u'e' || text[i] == u'E')) {
    qsizetype j = i + 1;
    QString e = QStringLiteral("e");
    if (j < n && (text[j] == u'-' || text[j] == u'+')) e += text[j++];
    if (j < n && text[j] >= u'0' && text[j] <= u'9') {
      while (j < n && text[j] >= u'0' && text[j] <= u'9') e += text[j++];
      t += e;
    }
  }
  bool ok = false;
  const double d = t.toDouble(&ok);
  return ok ? d : 0;
}

bool isEmptyValue(const QVariant& v) { return !v.isValid(); }

bool isEmptyText(const QVariant& v) { return !v.isValid() || v.isNull() || v.toString().isEmpty(); }

bool isNumberType(const QVariant& v) {
  switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long: return true;
    default: return false;
  }
}

}  // namespace tavelo::db
