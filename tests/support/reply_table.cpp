/*
 * Chooses a fake peer's replies to a request from its rules and reads those rules from a
 * tab-separated fixture. parse turns each line into a fixed rule through add, unescaping both
 * texts. repliesFor then prefers exact-text rules, then any-text rules, then computed rules.
 */
#include "support/reply_table.h"

#include <QFile>
#include <QStringList>

namespace tavelo::test {

QList<Reply> ReplyTable::repliesFor(quint32 code, const QString& text) const {
  QList<Reply> exact, any;
  for (const Rule& r : rules_) {
    if (r.request != code) continue;
    if (r.text) {
      if (*r.text == text) exact.append(r.reply);
    } else {
      any.append(r.reply);
    }
  }
  // Fixed rules keep their insertion order, so several lines for one request give their replies in
  // fixture order. A code with exact rules for other texts still falls back to its any-text rules.
  if (!exact.isEmpty()) return exact;
  if (!any.isEmpty()) return any;
  // Computed rules are asked only when no fixed rule matched, and the first one with a non-empty
  // answer wins.
  for (const Computed& f : computed_) {
    const QList<Reply> out = f(code, text);
    if (!out.isEmpty()) return out;
  }
  return {};
}

QString unescapeFixtureText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // A lone backslash at the end of the text is kept as it is.
    if (c != QLatin1Char('\\') || i + 1 == text.size()) {
      out += c;
      continue;
    }
    const QChar n = text[++i];
    if (n == QLatin1Char('t')) {
      out += QLatin1Char('\t');
    } else if (n == QLatin1Char('r')) {
      out += QLatin1Char('\r');
    } else if (n == QLatin1Char('n')) {
      out += QLatin1Char('\n');
    } else {
      out += n;  // "\\" and "\*" stand for the character itself
    }
  }
  return out;
}

QString escapeFixtureText(const QString& text) {
  QString out;
  for (const QChar c : text) {
    if (c == QLatin1Char('\\')) {
      out += QLatin1String("\\\\");
    } else if (c == QLatin1Char('\t')) {
      out += QLatin1String("\\t");
    } else if (c == QLatin1Char('\r')) {
      out += QLatin1String("\\r");
    } else if (c == QLatin1Char('\n')) {
      out += QLatin1String("\\n");
    } else {
      out += c;
    }
  }
  // A text that is exactly "*" is written "\*" so that parse reads it as that literal text and not
  // as the wildcard.
  return out == QLatin1String("*") ? QStringLiteral("\\*") : out;
}

bool ReplyTable::parse(const QString& fixture, QString* error) {
  const QStringList lines = fixture.split(QLatin1Char('\n'));
  for (int n = 0; n < lines.size(); ++n) {
    QString line = lines[n];
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const QStringList f = line.split(QLatin1Char('\t'));
    bool okRequest = false, okReply = false;
    const quint32 request = f.value(0).toUInt(&okRequest);
    const quint32 code = f.value(2).toUInt(&okReply);
    // Exactly four fields are required, so a tab inside a text must be written as \t.
    if (f.size() != 4 || !okRequest || !okReply) {
      if (error) *error = QStringLiteral("line %1: expected request, text, reply code and text").arg(n + 1);
      // Rules added from earlier lines stay in the table after a bad line.
      return false;
    }
    // Fixture replies have an empty toCaption, so they go to the peer's default destination, in
    // mode 2.
    const Reply reply{code, unescapeFixtureText(f[3]), {}, 2};
    // The wildcard test looks at the raw field, so only an unescaped "*" means any text.
    if (f[1] == QLatin1String("*")) {
      add(request, reply);
    } else {
      add(request, unescapeFixtureText(f[1]), reply);
    }
  }
  return true;
}

bool ReplyTable::load(const QString& path, QString* error) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) *error = path + QStringLiteral(": ") + f.errorString();
    return false;
  }
  return parse(QString::fromUtf8(f.readAll()), error);
}

}  // namespace tavelo::test
