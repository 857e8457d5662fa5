#pragma once
// Attaching a file name (or any text) to a lesson without the lesson editor:
// the text goes into the lesson's first sub-piece (1, 1), in the contour of a
// lesson of kind 20 and in the option of kinds 13 and 22; other kinds change
// nothing. The logic of the form f_AssPeca, apart from its widgets.
#include <QString>
#include <QtGlobal>

#include <optional>

namespace tavelo {
class BD;
}

namespace tavelo::manager {

class AssPeca {
 public:
  explicit AssPeca(BD& aulas) : bd_(aulas) {}

  // The "Salvar" button: nothing (no value) unless both texts hold something;
  // else the lesson of the code's whole-number value is opened and the text
  // stored, and the answer is what the form's result label shows. A lesson
  // that cannot be read is told in a box (never as one not found), and
  // nothing is answered.
  std::optional<QString> cmdSalvar_Click(const QString& codAula, const QString& arquivo);

  // Opens "rsIncPeca": the lesson's sub-pieces with its name and kind; false
  // when they could not be read.
  [[nodiscard]] bool AbrePeca(qint32 codAula);
  // Stores the text into the lesson of "rsIncPeca"; answers the label's text:
  // "Aulas não encontrada ou Vazia." or the lesson's name, " - " and its kind.
  QString IncluiPeca(const QString& texto);

 private:
  BD& bd_;
};

}  // namespace tavelo::manager
