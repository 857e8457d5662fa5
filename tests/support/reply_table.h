#pragma once
// What a fake peer answers: for a request code (and, when a rule names one, the
// request's exact text) the replies it sends back, in order, from inside its
// dispatcher. Rules for one exact text win over the code's rules for any text;
// computed rules (a function of the request) are asked last.
//
// A fixture file holds one rule per line, fields separated by TAB:
//   <request code> TAB <request text, or * for any> TAB <reply code> TAB <reply text>
// Texts may carry \t, \r, \n and \\ (a reply row "1\tAna\r\n"); a request text
// of a single "*" is written "\*". Empty lines and lines starting with "#" are
// skipped. Several lines for the same request give several replies, in order.
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tavelo::test {

struct Reply {
  quint32 code = 0;
  QString text;
  // Where it goes: empty for the peer's default (see FakeHub::replyTo), else the
  // first window whose caption equals this one (mode 2) or starts with it (mode 0).
  QString toCaption;
  int toMode = 2;
};

class ReplyTable {
 public:
  using Computed = std::function<QList<Reply>(quint32 code, const QString& text)>;

  // Every request of the code (any text) gets the reply.
  void add(quint32 request, const Reply& reply) { rules_.append({request, std::nullopt, reply}); }
  // Only a request of the code with exactly this text gets the reply.
  void add(quint32 request, const QString& requestText, const Reply& reply) {
    rules_.append({request, requestText, reply});
  }
  // Replies that depend on the request; asked when no fixed rule matched.
  void add(Computed computed) { computed_.append(std::move(computed)); }
  void clear() {
    rules_.clear();
    computed_.clear();
  }

  QList<Reply> repliesFor(quint32 code, const QString& text) const;

  // Adds the rules of a fixture text; false with the line and what is wrong in *error.
  bool parse(const QString& fixture, QString* error = nullptr);
  // The same from a UTF-8 file.
  bool load(const QString& path, QString* error = nullptr);

 private:
  struct Rule {
    quint32 request;
    std::optional<QString> text;
    Reply reply;
  };
  QList<Rule> rules_;
  QList<Computed> computed_;
};

// A fixture text with its escapes resolved, and the other way round.
QString unescapeFixtureText(const QString& text);
QString escapeFixtureText(const QString& text);

}  // namespace tavelo::test
