#pragma once
// The answer log: when a script run ends, one row of LG_LogAulas in the pupils'
// database holds who (pupil and class), when, which script and the answers the
// lesson programs sent. Rows are written only while a pupil is set; the
// collected answers are cleared either way. The pupil's last 20 rows in the
// class are kept open as "RSLog", the set through which the row is added.
#include <QString>
#include <functional>

namespace tavelo {
class BD;
}

namespace tavelo::kestal {

struct KestalState;

class AnswerLog {
 public:
  // openCadastro opens the pupils' database on `cadastro` when it is not open
  // yet (it runs LeLogAluno once open).
  AnswerLog(BD& cadastro, KestalState& state, std::function<void()> openCadastro)
      : bd_(cadastro), st_(state), abreCadastro_(std::move(openCadastro)) {}

  // Writes the row (when a pupil is set) with these answers.
  void GravaRespostas(const QString& respostas) { GravaLog(respostas); }
  void GravaLog(const QString& respostas);
  // Opens "RSLog" for the current pupil and class.
  void LeLogAluno();

 private:
  BD& bd_;
  KestalState& st_;
  std::function<void()> abreCadastro_;
};

}  // namespace tavelo::kestal
