/*
 * Lists the games' manuals for the teacher and drives the main window's lesson tree from them.
 * Each show and each activation asks the channel for the list under this window's own owner id.
 * The reply comes back through CompletaLstManual, which only adds rows and then reselects the game
 * kept in selecionado_. The buttons clear the core's sequence, sound and options and then ask for
 * a narrowed or full tree, setting arvoreDoManual. On close, that flag decides whether the
 * course's own tree is asked for again.
 */
#include "lessons/forms/f_manual.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

#include <utility>

#include "common/transport/cod_mensagem.h"
#include "common/ui/controles.h"
#include "common/util/msgbox.h"
#include "common/util/twips.h"
#include "lessons/core/lessons_core.h"
#include "lessons/core/linhas.h"
#include "lessons/core/numeros.h"
#include "lessons/forms/ao_lado.h"
#include "lessons/forms/icones.h"

namespace tavelo::lessons {
// dono_ is the id this window's requests go under; closeEvent and the destructor both hand it back
// to esquece.
FManual::FManual(LessonsCore& core, QWidget* principal, QWidget* parent)
    : QWidget(parent, Qt::Window), core_(core), principal_(principal), dono_(core.canal().novoDono()) {
  setObjectName(QStringLiteral("FManual"));
  setWindowTitle(QStringLiteral("Manuais"));
  setFixedSize(twipsSize(3240, 5805));
  // Auto fill makes the widget paint its palette's Window colour, so the gray set here shows
  // behind the controls.
  QPalette cinza = palette();
  cinza.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  setPalette(cinza);
  setAutoFillBackground(true);
  auto* titulo = new QLabel(QStringLiteral("Jogos"), this);
  titulo->setObjectName(QStringLiteral("LblJogo"));
  titulo->setGeometry(twipsRect(120, 60, 3000, 300));
  LstJogo = new QListWidget(this);
  LstJogo->setObjectName(QStringLiteral("LstJogo"));
  LstJogo->setFont(QFont(QStringLiteral("Arial")));
  LstJogo->setGeometry(twipsRect(120, 360, 3000, 4320));
  auto* moldura = new QFrame(this);
  moldura->setObjectName(QStringLiteral("Picture1"));
  moldura->setFrameShape(QFrame::StyledPanel);
  moldura->setGeometry(twipsRect(120, 4800, 3000, 840));
  // The four buttons are children of the frame, so their rectangles below are measured from the
  // frame's corner, not the window's.
  CmdSelec = formButton<QToolButton>(moldura, QStringLiteral("CmdSelec"),
                                     {.dica = QStringLiteral("Roteiros do jogo selecionado"),
                                      .figura = QIcon(icone(Icone::Estrela, pixels(600))),
                                      .tamanhoFigura = twipsSize(540, 540),
                                      .plano = true});
  CmdTodos = formButton<QToolButton>(moldura, QStringLiteral("CmdTodos"),
                                     {.dica = QStringLiteral("Todos os roteiros"),
                                      .figura = QIcon(icone(Icone::Inicio, pixels(600))),
                                      .tamanhoFigura = twipsSize(540, 540),
                                      .plano = true});
  CmdManuGeral = formButton<QToolButton>(moldura, QStringLiteral("CmdManuGeral"),
                                         {.dica = QStringLiteral("Manual geral"),
                                          .figura = QIcon(icone(Icone::Ajuda, pixels(600))),
                                          .tamanhoFigura = twipsSize(540, 540),
                                          .plano = true});
  CmdFecha = formButton<QToolButton>(moldura, QStringLiteral("CmdFecha"),
                                     {.dica = QStringLiteral("Fecha o Manual"),
                                      .figura = QIcon(icone(Icone::Fecha, pixels(600))),
                                      .tamanhoFigura = twipsSize(540, 540),
                                      .plano = true});
  // Each button is 600 wide and the step is 720, leaving a 120 gap: lefts at 120, 840, 1560 and
  // 2280, so the last ends at 2880, inside the 3000-wide frame.
  int esquerda = 120;
  for (QToolButton* b : {CmdSelec, CmdTodos, CmdManuGeral, CmdFecha}) {
    b->setGeometry(twipsRect(esquerda, 120, 600, 600));
    esquerda += 720;
  }
  connect(CmdSelec, &QToolButton::clicked, this, &FManual::CmdSelec_Click);
  connect(CmdTodos, &QToolButton::clicked, this, &FManual::CmdTodos_Click);
  connect(CmdManuGeral, &QToolButton::clicked, this, &FManual::CmdManuGeral_Click);
  // Closing goes through close() so that closeEvent runs its clean-up and the tree is set back.
  connect(CmdFecha, &QToolButton::clicked, this, &QWidget::close);
  connect(LstJogo, &QListWidget::itemDoubleClicked, this, &FManual::LstJogo_DblClick);
  // Kept on every row change so that CompletaLstManual can put the same game back after rows are
  // added.
  connect(LstJogo, &QListWidget::currentRowChanged, this, [this] { selecionado_ = jogoSelecionado(); });
}

void FManual::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Placed beside the main window only on the first show; later shows keep wherever the user moved
  // it.
  if (!posicionada_ && principal_) {
    posicionada_ = true;
    poeAoLado(this, principal_);
  }
  Form_Activate();
}

void FManual::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A show followed by an activation asks twice; CompletaLstManual skips rows it already holds, so
  // the second reply adds nothing.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void FManual::Form_Activate() { core_.canal().pede(dono_, MSG_MANUAIS_JOGOS, QStringLiteral("MANUAL")); }

void FManual::CompletaLstManual(const QString& texto) {
  // Copied first because the setCurrentRow below fires currentRowChanged, which rewrites
  // selecionado_.
  const QString manter = selecionado_;
  for (const QString& l : pedacos(texto)) {
    // Empty pieces, such as one after a trailing separator, make no row.
    if (l.isEmpty()) continue;
    bool tem = false;
    // Rows are matched on the whole reply line kept in UserRole, not on the shown text, so two
    // games sharing a first field both stay.
    for (int i = 0; i < LstJogo->count() && !tem; ++i)
      tem = LstJogo->item(i)->data(Qt::UserRole).toString() == l;
    if (tem) continue;
    // The row shows only the line's first tab field; the whole line stays in UserRole for campo to
    // read later.
    auto* item = new QListWidgetItem(l.section(kTab, 0, 0), LstJogo);
    item->setData(Qt::UserRole, l);
  }
  // Duplicates are never added, so at most one row matches and becomes current again; with nothing
  // kept, the current row is left as it is.
  for (int i = 0; i < LstJogo->count(); ++i)
    if (!manter.isEmpty() && LstJogo->item(i)->data(Qt::UserRole).toString() == manter)
      LstJogo->setCurrentRow(i);
}

QString FManual::jogoSelecionado() const {
  const QListWidgetItem* item = LstJogo->currentItem();
  // A current row the user has deselected counts as no game.
  return item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
}

void FManual::CmdSelec_Click() {
  const QString linha = jogoSelecionado();
  if (linha.isEmpty()) {
    MsgBox(QStringLiteral("Selecione um Jogo"), vbInformation, QStringLiteral("Manuais"));
    return;
  }
  // The core's sequence, sound and options are cleared before the new tree is asked for, as in
  // CmdTodos_Click.
  core_.LimpaSequencia(0);
  core_.som().ParaSom();
  core_.LimpaOpcoes();
  // This flag tells closeEvent to ask for the course's tree again.
  core_.estado().arvoreDoManual = true;
  core_.pedeSelecao(QStringLiteral("JOGO = ") + QString::number(numeroInicial(campo(linha, 7, kTab))) + kTab +
                    QStringLiteral("Manu"));
}

void FManual::CmdTodos_Click() {
  core_.LimpaSequencia(0);
  core_.som().ParaSom();
  core_.LimpaOpcoes();
  // Unlike a game's tree, the full list also sends the level back to kNivelDisc before asking for
  // root "0".
  core_.estado().nivelAtual = kNivelDisc;
  core_.estado().arvoreDoManual = true;
  core_.pedeSelecao(QStringLiteral("0") + kTab + QStringLiteral("Click"));
}

void FManual::CmdManuGeral_Click() {
  // Needs no selected game: the general manual lesson is asked for by a fixed code.
  core_.canal().envia(MSG_EXECUTA_AULA, QStringLiteral("3908"), CaptionPrefixo);
}

void FManual::LstJogo_DblClick() {
  // A manual script's code that is no number sends nothing.
  const std::optional<qint32> codigo = inteiro32(campo(jogoSelecionado(), 6, kTab));
  if (!codigo) return;
  // Runs the script at once without setting arvoreDoManual, so closing afterwards leaves the tree
  // as it is.
  core_.executaRoteiro(*codigo);
}

void FManual::closeEvent(QCloseEvent* event) {
  hide();
  event->accept();
  // A list still owed goes to no window.
  core_.canal().esquece(dono_);
  // Only a tree this window narrowed is set back to the course's (which
  // starts again at its first level); a look at a manual keeps the teacher's place.
  if (!std::exchange(core_.estado().arvoreDoManual, false)) return;
  const QString curso = core_.estado().curso;
  // With no course, root "0" is asked for, the same request CmdTodos sends.
  core_.pedeSelecao((curso.isEmpty() ? QStringLiteral("0") : curso) + kTab + QStringLiteral("Click"));
}

// JanelasProfessor::fecha deletes this window without closing it, so the owner is given back here
// too.
FManual::~FManual() { core_.canal().esquece(dono_); }

}  // namespace tavelo::lessons
