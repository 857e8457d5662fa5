// The grid form's authoring panel: the typing direction, the figure and sound
// boxes, and the authoring start.
#include <QGroupBox>
#include <QMenu>

#include "player/grid/cruzada.h"

namespace tavelo::player {

namespace {

// Each figure or sound box starts with its "codigo" property at "0", next to its name and its
// place in twips.
QLineEdit* caixa(QWidget* pai, const char* nome, QRect onde) {
  auto* t = new QLineEdit(pai);
  t->setObjectName(QString::fromUtf8(nome));
  t->setGeometry(onde);
  t->setProperty("codigo", QStringLiteral("0"));
  return t;
}

}  // namespace

void Cruzada::montaPainel() {
  TbrDirec = new QWidget(this);
  TbrDirec->setObjectName(QStringLiteral("TbrDirec"));
  TbrDirec->setGeometry(twipsRect(10200, 7380, 705, 390));
  // The group is exclusive, so only one direction button stays checked. Ids 1 and 2 tell
  // Horizontal from Vertical.
  grupoDirecao = new QButtonGroup(TbrDirec);
  grupoDirecao->setExclusive(true);
  Horizontal = new QPushButton(QStringLiteral("→"), TbrDirec);
  Horizontal->setObjectName(QStringLiteral("Horizontal"));
  Horizontal->setToolTip(QStringLiteral("Horizontal"));
  Horizontal->setGeometry(twipsRect(0, 0, 345, 390));
  Vertical = new QPushButton(QStringLiteral("↓"), TbrDirec);
  Vertical->setObjectName(QStringLiteral("Vertical"));
  Vertical->setToolTip(QStringLiteral("Vertical"));
  Vertical->setGeometry(twipsRect(360, 0, 345, 390));
  // The buttons never take the focus, so a click on them leaves the keys where they were.
  for (QPushButton* b : {Horizontal, Vertical}) {
    b->setCheckable(true);
    b->setFocusPolicy(Qt::NoFocus);
  }
  grupoDirecao->addButton(Horizontal, 1);
  grupoDirecao->addButton(Vertical, 2);
  Horizontal->setChecked(true);
  // A click sets Letra.horizontal; mostraDirecao does the reverse, from Letra to the buttons.
  connect(grupoDirecao, &QButtonGroup::idClicked, this, [this](int id) { Letra.horizontal = id == 1; });
  TbrDirec->hide();

  auto* dados = new QGroupBox(QStringLiteral("Inserir Figura e Som:"), this);
  FrmDados = dados;
  FrmDados->setObjectName(QStringLiteral("FrmDados"));
  FrmDados->setGeometry(twipsRect(3420, 7260, 1995, 975));
  Txt_Fig = caixa(FrmDados, "Txt_Fig", twipsRect(420, 240, 1455, 345));
  Txt_Som = caixa(FrmDados, "Txt_Som", twipsRect(420, 600, 1455, 345));
  // The figure-name box keeps the grid's keys away while it has the focus.
  FrmDados->hide();

  mnTocaSom = new QAction(QStringLiteral("Toca Som"), this);
  mnTocaSom->setObjectName(QStringLiteral("mnTocaSom"));
  mnTocaSom->setEnabled(false);
  // The one menu item toggles the preview: it stops a preview that is playing, else starts one.
  // The item starts disabled.
  connect(mnTocaSom, &QAction::triggered, this, [this] {
    if (previaTocando)
      paraPrevia();
    else
      tocaPrevia();
  });
}

void Cruzada::escondePainel() {
  TbrDirec->hide();
  FrmDados->hide();
}

bool Cruzada::focoNaFigura() const { return Txt_Fig->hasFocus(); }

void Cruzada::mostraDirecao() { (Letra.horizontal ? Horizontal : Vertical)->setChecked(true); }

// Draws the lines, and builds the grid only when the lesson's piece structure is not empty. It
// then hides the run controls and shows the authoring panel, with the direction checked as Letra
// holds it.
void Cruzada::iniciaMontagem() {
  Coloca_Linhas();
  if (!core().Aula().Estrutura_Vazia(lesson::EstruturaPecas)) Monta_Grade();
  core().P_Rec2()->show();
  CmbModoExec->hide();
  cmdEditor->hide();
  CmdExecuta->hide();
  mostraDirecao();
  TbrDirec->show();
  FrmDados->show();
  // Saving an authored grid is not part of this player yet: the end button stays off.
  BtFim->setEnabled(false);
}

}  // namespace tavelo::player
