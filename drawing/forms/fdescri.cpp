/*
 * Edits the drawing's scene description in a text box and copies it back into the drawing's header
 * when the dialog closes. While marks are active, it records code 30 at opening and on each
 * 2-second tick of TM1, code 34 when the text is cleared and code 35 at closing. done() ends the
 * timer, and only the first call to done() after opening records the close and copies the text.
 */
#include "drawing/forms/fdescri.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include "drawing/core/drawing_core.h"

namespace tavelo::drawing {

FDescri::FDescri(DrawingCore& programa, QWidget* parent) : QDialog(parent), p_(programa) {
  setObjectName(QStringLiteral("FDescri"));
  setWindowTitle(QString::fromUtf8("Descrição de Cenário"));
  auto* g = new QGridLayout(this);
  TxtInclui = new QPlainTextEdit(this);
  TxtInclui->setObjectName(QStringLiteral("TxtInclui"));
  TxtInclui->setFont(QFont(QStringLiteral("Arial"), 12));
  auto* copia = new QPushButton(QStringLiteral("Copia Clipboard"), this);
  copia->setObjectName(QStringLiteral("CmdClipBoard"));
  auto* limpa = new QPushButton(QString::fromUtf8("Limpar Descrição"), this);
  limpa->setObjectName(QStringLiteral("CmdLimpar"));
  auto* sair = new QPushButton(QStringLiteral("Sair"), this);
  sair->setObjectName(QStringLiteral("CmdSair"));
  g->addWidget(TxtInclui, 0, 0, 1, 3);
  g->addWidget(copia, 1, 0);
  g->addWidget(limpa, 1, 1);
  g->addWidget(sair, 1, 2);
  resize(440, 300);
  connect(copia, &QPushButton::clicked, this, [this] { CmdClipBoard_Click(); });
  connect(limpa, &QPushButton::clicked, this, [this] { CmdLimpar_Click(); });
  connect(sair, &QPushButton::clicked, this, &QDialog::accept);

  // The box starts from the stored text. Clearing it here touches only the box until done() copies
  // it back.
  TxtInclui->setPlainText(p_.desenho().cabecalho.DS_Texto);
  marca(30);
  TM1.setInterval(2000);
  connect(&TM1, &QTimer::timeout, this, [this] { TM1_Timer(); });
  TM1.start();
}

void FDescri::marca(int codigo) {
  // Marks are recorded only while MarcasAtivas is set; otherwise every marca call does nothing.
  if (p_.estado().MarcasAtivas) p_.marcas().Registra_Evento(codigo);
}

void FDescri::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The focus is given after the base class has shown the dialog, so typing goes straight into the
  // text.
  TxtInclui->setFocus();
}

void FDescri::CmdClipBoard_Click() { QGuiApplication::clipboard()->setText(TxtInclui->toPlainText()); }

void FDescri::CmdLimpar_Click() {
  marca(34);
  TxtInclui->clear();
}

void FDescri::done(int r) {
  // Every way of closing takes the text over.
  if (TM1.isActive()) {
    marca(35);
    p_.desenho().cabecalho.DS_Texto = TxtInclui->toPlainText();
    TM1.stop();
  }
  QDialog::done(r);
}

}  // namespace tavelo::drawing
