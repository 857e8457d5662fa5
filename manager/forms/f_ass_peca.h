#pragma once
// f_AssPeca ("Associa Arquivos"): a lesson code, a file name and "Salvar",
// which stores the name into the lesson's first sub-piece (see AssPeca); the
// result label tells which lesson it was. Opened without being modal from the
// main form's "Material Extra" button; a store runs through the manager's
// gate when one is given, so that it never runs inside a handler.
#include <QWidget>

#include "common/util/handler_gate.h"
#include "manager/core/ass_peca.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavelo::manager {

class FAssPeca : public QWidget {
  Q_OBJECT
 public:
  explicit FAssPeca(BD& aulas, QWidget* parent = nullptr, HandlerGate* gate = nullptr);

  QLabel* lblCodRot = nullptr;
  QLineEdit* txtCodAula = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* txtArquivo = nullptr;
  QPushButton* cmdSalvar = nullptr;
  QLabel* lblInf = nullptr;

 private:
  void cmdSalvar_Click();

  AssPeca logica_;
  HandlerGate* gate_;
};

}  // namespace tavelo::manager
