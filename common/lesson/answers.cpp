#include "common/lesson/answers.h"

#include <QStringView>

#include <algorithm>

namespace tavelo {

namespace {

// Reads one record at the start of t: "<seconds>,A|E[,name];". Its length, or 0
// when t does not start with one; *right says which.
qsizetype record(QStringView t, bool* right) {
  qsizetype i = 0;
  // Seconds run negative for an answer given across midnight.
  if (i < t.size() && t[i] == QLatin1Char('-')) ++i;
  const qsizetype digits = i;
  while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) ++i;
  if (i == digits || i + 2 >= t.size() || t[i] != QLatin1Char(',')) return 0;
  const QChar letter = t[i + 1];
  if (letter != QLatin1Char('A') && letter != QLatin1Char('E')) return 0;
  i += 2;
  if (t[i] == QLatin1Char(',')) {
    const qsizetype end = t.indexOf(QLatin1Char(';'), i);
    if (end < 0) return 0;
    i = end;
  }
  if (t[i] != QLatin1Char(';')) return 0;
  *right = letter == QLatin1Char('A');
  return i + 1;
}

}  // namespace

qsizetype leadingRecords(QStringView text) {
  bool right = false;
  qsizetype length = 0;
  for (qsizetype n; (n = record(text.mid(length), &right)) > 0;) length += n;
  return length;
}

namespace {

// The activity's extra result of a text: what stands between the ";" after its
// records and the next ";".
QString extraResult(const QString& text, qsizetype records) {
  return text.mid(records).section(QLatin1Char(';'), 1, 1);
}

}  // namespace

void LessonAnswers::newLesson() {
  records_.clear();
  last_.clear();
  extra_.clear();
  entry_.clear();
  continues_ = false;
}

QString LessonAnswers::take(const QString& text) {
  continues_ = false;
  if (text.isEmpty()) return text;
  QString fresh = text;
  const qsizetype records = leadingRecords(text);
  const QString extra = extraResult(text, records);
  if (!records_.isEmpty() && text.startsWith(records_)) {
    // The same lesson's answers again, perhaps with more after them, or
    // with the activity's final result.
    if (records == records_.size() && (extra.isEmpty() || extra == extra_)) return QString();
    fresh = text.mid(records_.size());
    continues_ = true;
  } else if (text == last_) {
    // A text without records sent again (a result, an extra text).
    return QString();
  }
  records_ = text.left(records);
  last_ = text;
  extra_ = extra;
  return fresh;
}

void LessonAnswers::append(QString& collected, const QString& fresh) {
  // While the lesson's text is still the last one collected, its new answers
  // join it: a row keeps one text per lesson, as the player ends it.
  if (continues_ && !entry_.isEmpty() && collected.endsWith(entry_ + QLatin1Char(':'))) {
    collected.chop(entry_.size() + 1);
    entry_ = entry_.left(leadingRecords(entry_)) + fresh;
  } else {
    entry_ = fresh;
  }
  collected += entry_ + QLatin1Char(':');
}

int HubLessons::sending(qint32 janela) {
  programs_[janela].pending << ++sent_;
  windows_.insert(sent_, janela);
  // The lessons long gone are no longer looked at: no program shows one of them still.
  while (!windows_.isEmpty() && windows_.firstKey() < sent_ - kKept) windows_.erase(windows_.begin());
  while (!answers_.isEmpty() && answers_.firstKey() < sent_ - kKept) answers_.erase(answers_.begin());
  return sent_;
}

void HubLessons::refused(int n) {
  const auto it = programs_.find(windows_.value(n));
  if (it != programs_.end()) it->pending.removeAll(n);
}

void HubLessons::notTaken(qint32 janela) {
  // A program takes or refuses its lessons in the order they came: those
  // counted as gone through at its last ready answer first.
  const auto it = programs_.find(janela);
  if (it == programs_.end()) return;
  if (it->ahead.isEmpty()) {
    if (!it->pending.isEmpty()) it->pending.removeFirst();
    return;
  }
  // The one counted as shown was not: the program shows the last it was ready with.
  if (it->ahead.takeFirst() == it->shown) it->shown = it->ahead.isEmpty() ? it->readied : it->ahead.last();
}

void HubLessons::ready(qint32 janela) {
  const auto it = programs_.find(janela);
  if (it == programs_.end()) return;
  const QList<int> due = it->ahead + it->pending;
  if (due.isEmpty()) return;
  // Lessons the program took one behind the other: it goes through them at
  // once, and shows the last. This ready is the first one's; each of the
  // others is still ready or not taken in turn.
  it->readied = due.first();
  it->shown = due.last();
  it->ahead = due.mid(1);
  it->pending.clear();
}

int HubLessons::shown(qint32 janela) const { return programs_.value(janela).shown; }

int HubLessons::latestOf(qint32 janela) const {
  const Program p = programs_.value(janela);
  return p.pending.isEmpty() ? p.shown : std::max(p.shown, p.pending.last());
}

int HubLessons::latest() const {
  int n = 0;
  for (const Program& p : programs_) n = std::max({n, p.shown, p.pending.isEmpty() ? 0 : p.pending.last()});
  return n;
}

LessonAnswers& HubLessons::answers(int n) { return answers_[n]; }

AnswerCounts countAnswers(const QString& lgResp) {
  AnswerCounts counts;
  QStringView answers(lgResp);
  const qsizetype rot = lgResp.indexOf(QLatin1String("<rot>"));
  if (rot >= 0) answers = answers.mid(rot + 5);
  qsizetype start = 0;
  while (start < answers.size()) {
    qsizetype end = answers.indexOf(QLatin1Char(':'), start);
    if (end < 0) end = answers.size();
    QStringView text = answers.mid(start, end - start);
    bool right = false;
    for (qsizetype n; (n = record(text, &right)) > 0; text = text.mid(n)) {
      (right ? counts.right : counts.wrong) += 1;
    }
    start = end + 1;
  }
  return counts;
}

}  // namespace tavelo
