/*
 * Builds the window that pairs a lesson code with a file name, using a grid with a save button and
 * a result label. It hands each save to the AssPeca logic it owns. A click first checks the name
 * for refused marks, then stores it and shows the answer; the work runs through the HandlerGate
 * when one was given, otherwise at once.
 */
#include "manager/forms/f_ass_peca.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/lesson/marcas_texto.h"
#include "common/util/msgbox.h"

namespace tavelo::manager {

FAssPeca::FAssPeca(BD& aulas, QWidget* parent, HandlerGate* gate)
    : QWidget(parent, Qt::Window), logica_(aulas), gate_(gate) {
  setObjectName(QStringLiteral("f_AssPeca"));
  setWindowTitle(QStringLiteral("Associa Arquivos"));
  setFont(QFont(QStringLiteral("MS Sans Serif")));
  lblCodRot = new QLabel(QStringLiteral("Código da AULA:"), this);
  lblCodRot->setObjectName(QStringLiteral("lblCodRot"));
  txtCodAula = new QLineEdit(this);
  txtCodAula->setObjectName(QStringLiteral("txtCodAula"));
  Label1 = new QLabel(QStringLiteral("Nome do Arquivo:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  txtArquivo = new QLineEdit(this);
  txtArquivo->setObjectName(QStringLiteral("txtArquivo"));
  cmdSalvar = new QPushButton(QStringLiteral("Salvar"), this);
  cmdSalvar->setObjectName(QStringLiteral("cmdSalvar"));
  lblInf = new QLabel(this);
  lblInf->setObjectName(QStringLiteral("lblInf"));

  auto* layout = new QGridLayout(this);
  layout->addWidget(lblCodRot, 0, 0);
  layout->addWidget(txtCodAula, 0, 1);
  layout->addWidget(Label1, 1, 0);
  layout->addWidget(txtArquivo, 1, 1);
  layout->addWidget(cmdSalvar, 2, 1, Qt::AlignRight);
  layout->addWidget(lblInf, 3, 0, 1, 2);

  connect(cmdSalvar, &QPushButton::clicked, this, &FAssPeca::cmdSalvar_Click);
}

void FAssPeca::cmdSalvar_Click() {
  // The form is held by a QPointer because the gate may run the lambda later; if the window has
  // been destroyed by then, nothing is done.
  auto salva = [form = QPointer<FAssPeca>(this)] {
    if (!form) return;
    const QString texto = form->txtArquivo->text();
    // The text travels in the lesson's pieces: what the lesson text, the wire
    // and the files cannot carry is refused here, by name, not stored changed.
    if (const QStringList marcas = lesson::Marcas_Recusadas(texto);
        !form->txtCodAula->text().isEmpty() && !marcas.isEmpty()) {
      MsgBox(QStringLiteral("O texto não foi gravado na aula.\r\n") +
                 lesson::Mensagem_Marcas_Recusadas(QStringLiteral("Nome do Arquivo"), marcas) + u'.',
             vbExclamation, form->windowTitle());
      return;
    }
    // The label changes only when the logic returns text; with no answer it keeps its last
    // message.
    if (const auto info = form->logica_.cmdSalvar_Click(form->txtCodAula->text(), texto))
      form->lblInf->setText(*info);
  };
  if (gate_)
    gate_->run(salva);
  else
    salva();
}

}  // namespace tavelo::manager
