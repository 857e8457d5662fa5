/*
 * Builds and drives the counting form. The constructor lays out every widget at fixed twip
 * positions, and Inicia_Atividade asks RegrasContagem to set up the lesson. Each pupil action (a
 * figure click, a move or click on the carry surface, a button, Enter) goes to those rules, and
 * their answer decides what the form shows and what it reports to the core. Figure images in C are
 * made on demand and kept, and resetControls hides and clears them before the next load. Most
 * handlers return early while the core is busy, and they stop after Acerto or Erro once the form
 * is no longer loaded.
 */
#include "player/activities/counting/contar.h"

#include <QApplication>
#include <QMap>
#include <QPainter>
#include <QPair>

#include "common/ui/f_editor.h"
#include "common/ui/stay_on_top.h"
#include "common/util/msgbox.h"
#include "player/activities/shared/controles.h"
#include "player/activities/shared/geometria.h"

namespace tavelo::player {
namespace {

// The waste bin of mode 5, drawn once.
QPixmap lixeira() {
  // The picture takes the bin label's size and is drawn in fractions of it: a lid bar, a tapered
  // body and three slats.
  QPixmap p(twipsSize(1695, 1215));
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  const double w = p.width(), h = p.height();
  g.setPen(QPen(QColor(60, 60, 60), 2));
  g.setBrush(QColor(150, 150, 150));
  g.drawRect(QRectF(w * 0.25, h * 0.12, w * 0.5, h * 0.08));
  g.drawPolygon(QPolygonF({QPointF(w * 0.28, h * 0.22), QPointF(w * 0.72, h * 0.22),
                           QPointF(w * 0.66, h * 0.95), QPointF(w * 0.34, h * 0.95)}));
  for (double x : {0.42, 0.5, 0.58}) g.drawLine(QPointF(w * x, h * 0.32), QPointF(w * x, h * 0.85));
  return p;
}

}  // namespace

CONTAR::CONTAR(ActivityContract& contrato) : FormaAtividade(contrato) {
  setObjectName(QStringLiteral("CONTAR"));
  setWindowTitle(QStringLiteral("Contagem"));
  setFixedSize(twipsSize(RegrasContagem::kLarguraForm, RegrasContagem::kAlturaForm));
  // Index 0 is left null so that picture numbers 1 and 2 index P directly; MontaTela later moves
  // both pictures to the activity's layout.
  P = {nullptr, formImage(this, arrayName(QStringLiteral("P"), 1), 480, 1200, 5025, 5865),
       formImage(this, arrayName(QStringLiteral("P"), 2), 6300, 1200, 5025, 5865)};
  // Figure 0 is made here so that resetControls can always resize C[0]; Monta_Figs makes the later
  // figures with the same geometry and a click handler bound to each one's own index.
  C.ensure(0, [this](int) {
    ImagemClicavel* c = formImage(this, arrayName(QStringLiteral("C"), 0), 1680, 90, 1695, 1215);
    c->Index = 0;
    c->hide();
    connect(c, &ImagemClicavel::mouseDown, this, [this](int, int, double, double) { C_MouseDown(0); });
    return c;
  });
  Label = new QLabel(this);
  Label->setObjectName(QStringLiteral("Label"));
  setTwipsGeometry(Label, 3720, 180, 3735, 525);
  Label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont grande = Label->font();
  grande.setPointSize(14);
  grande.setBold(true);
  Label->setFont(grande);
  Label->hide();
  T = new CaixaTexto(this);
  T->setObjectName(QStringLiteral("T"));
  setTwipsGeometry(T, 7440, 180, 1335, 525);
  T->setFont(grande);
  T->setEnabled(false);
  T->hide();
  Bt = {nullptr};
  const QString sinais[] = {QString(), QStringLiteral("✔"), QStringLiteral("✘")};
  for (int i = 1; i <= 2; ++i) {
    QPushButton* b = formButton(this, arrayName(QStringLiteral("Bt"), i), sinais[i], i == 1 ? 9000 : 10200,
                                180, 1035, 855, false);
    QFont f = b->font();
    f.setPointSize(24);
    b->setFont(f);
    connect(b, &QPushButton::clicked, this, [this, i] { Bt_Click(i); });
    Bt.append(b);
  }
  BtMais =
      formButton(this, QStringLiteral("BtMais"), QStringLiteral("Mais Peça"), 480, 180, 1035, 855, false);
  connect(BtMais, &QPushButton::clicked, this, &CONTAR::BtMais_Click);
  Label1 = new QLabel(QStringLiteral("Peças usadas:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  setTwipsGeometry(Label1, 1680, 180, 1560, 270);
  Label1->hide();
  TPeca = new QLineEdit(QStringLiteral("0"), this);
  TPeca->setObjectName(QStringLiteral("TPeça"));
  setTwipsGeometry(TPeca, 1680, 480, 855, 525);
  TPeca->setReadOnly(true);
  TPeca->setFont(grande);
  TPeca->hide();
  ImLixeira = new QLabel(this);
  ImLixeira->setObjectName(QStringLiteral("ImLixeira"));
  setTwipsGeometry(ImLixeira, 5040, 6000, 1695, 1215);
  ImLixeira->setPixmap(lixeira());
  ImLixeira->hide();

  // The widgets after this line are children of Fr_Ctr, so their twip positions are relative to it
  // rather than to the form.
  criaFaixaSemBotoes({120, 7320, 11895, 855});
  Calculadora = formButton(Fr_Ctr, QStringLiteral("Calculadora"), QStringLiteral("EXECUTA"), 0, 0, 855, 855);
  TxtProblema = new QPlainTextEdit(Fr_Ctr);
  TxtProblema->setObjectName(QStringLiteral("TxtProblema"));
  setTwipsGeometry(TxtProblema, 900, 0, 8415, 855);
  TxtProblema->setReadOnly(true);
  TxtProblema->setFocusPolicy(Qt::NoFocus);
  TxtProblema->hide();
  Limpa =
      formButton(Fr_Ctr, QStringLiteral("Limpa"), QStringLiteral("Limpa Texto"), 1620, 0, 675, 855, false);
  CmdArquivos =
      formButton(Fr_Ctr, QStringLiteral("CmdArquivos"), QStringLiteral("Arquivo"), 9360, 0, 795, 855, false);
  CmdArquivos->setToolTip(QStringLiteral("Material didático extra"));
  cmdEditor = formButton(Fr_Ctr, QStringLiteral("cmdEditor"), QStringLiteral("RASCUNHO"), 10200, 0, 735, 855);
  Ok = formButton(Fr_Ctr, QStringLiteral("Ok"), QStringLiteral("ENTER:\nPRONTO"), 10980, 0, 735, 855);
  connect(Calculadora, &QPushButton::clicked, this, &CONTAR::Calculadora_Click);
  connect(Limpa, &QPushButton::clicked, this, &CONTAR::Limpa_Click);
  connect(CmdArquivos, &QPushButton::clicked, this, &CONTAR::CmdArquivos_Click);
  connect(cmdEditor, &QPushButton::clicked, this, &CONTAR::cmdEditor_Click);
  connect(Ok, &QPushButton::clicked, this, &CONTAR::Ok_Click);

  Anim = formImage(this, QStringLiteral("Anim"), 0, 0, 1215, 975);
  Anim->hide();
  I_Base = new SuperficieCarga(this);
  I_Base->setObjectName(QStringLiteral("I_Base"));
  // The carry surface reports positions relative to itself; adding its own twip offset turns them
  // into form twips, the space in which the rules keep figure positions.
  connect(I_Base, &ImagemClicavel::mouseMove, this, [this](int, int, double x, double y) {
    I_Base_MouseMove(twipsLeft(I_Base) + x, twipsTop(I_Base) + y);
  });
  connect(I_Base, &ImagemClicavel::mouseDown, this, [this](int, int, double x, double y) {
    I_Base_MouseDown(twipsLeft(I_Base) + x, twipsTop(I_Base) + y);
  });
}

CONTAR::~CONTAR() = default;

void CONTAR::MontaTela() {
  const RegrasContagem::Tela& t = regras.tela();
  setTwipsGeometry(P[1], t.p1.left(), t.p1.top(), t.p1.width(), t.p1.height());
  setTwipsGeometry(P[2], t.p2.left(), t.p2.top(), t.p2.width(), t.p2.height());
  moveTwips(Label, t.label.x(), t.label.y());
  moveTwips(T, t.t.x(), t.t.y());
  moveTwips(BtMais, t.btMais.x(), t.btMais.y());
  moveTwips(Label1, t.label1.x(), t.label1.y());
  moveTwips(TPeca, t.tPeca.x(), t.tPeca.y());
  moveTwips(Bt[1], t.bt1.x(), t.bt1.y());
  moveTwips(Bt[2], t.bt2.x(), t.bt2.y());
}

bool CONTAR::Inicia_Atividade() {
  core().setOcupado(true);
  const lesson::Aula& aula = core().Aula();
  QString mensagem;
  // Besides the activity, mode, piece table and piece count, the rules get a callback that says
  // whether piece (i, j) has a figure file, which is used to check the areas' lists.
  const bool cabe = regras.inicia(
      state().Atividade, state().Modo, aula.Pecas, state().N_Pecas,
      [this](int i, int j) { return !services().Caminho_Figura_Peca(i, j).isEmpty(); }, &mensagem);
  if (!cabe) {
    // Shown first, then the core refuses the lesson and asks for the next;
    // without a message of its own the refusal says why.
    if (!mensagem.isEmpty()) {
      MsgBox(mensagem, vbOKOnly, QStringLiteral("Ruvo"));
    } else {
      core().setMotivo_Recusa(regras.recusa());
    }
    core().setOcupado(false);
    return false;
  }
  // A text, an area or the figures that keep the box from ever being right:
  // refused with its words.
  if (const QString recusa = regras.recusa(); !recusa.isEmpty()) {
    core().setMotivo_Recusa(recusa);
    core().setOcupado(false);
    return false;
  }
  MontaTela();
  // Option (1, 1) names the extra material; when it is empty the button stays hidden, otherwise
  // the button carries the path in its Tag property.
  const QString documento = services().Opcao_Peca(1, 1);
  if (!documento.isEmpty()) {
    CmdArquivos->setProperty("Tag", documento);
    CmdArquivos->show();
  }
  // Both pictures are drawn with display mode 2; if drawing unloads the form, the start stops here
  // without touching the form any further.
  for (int i = 1; i <= 2; ++i) {
    int modo = 2;
    services().Mostra_Figura(P[i], Anim, services().Figura_Peca(1, i), modo);
    if (!loaded()) return true;
  }
  const QString problema = services().Texto_Peca(1, 3);
  TxtProblema->setPlainText(problema);
  TxtProblema->setVisible(!problema.isEmpty());
  const int modo = state().Modo;
  // Modes 1 and 2 show the count label and box, and in mode 2 the box already holds the count
  // text. Mode 3 shows no buttons. Mode 4 shows the check mark and the X. Mode 5 and above show
  // only the check mark, plus "Mais Peça" and its counter.
  if (modo < 3) {
    Label->setText(services().Texto_Peca(1, 1) + QStringLiteral(" ="));
    Label->show();
    T->show();
    T->setEnabled(false);
    if (modo == 2) T->setText(services().Texto_Peca(1, 2));
  } else {
    if (modo > 3) {
      Bt[1]->show();
      Bt[2]->show();
    }
    if (modo > 4) {
      BtMais->show();
      Label1->show();
      TPeca->show();
      Bt[2]->hide();
    }
  }
  Monta_Figs(0);
  show();
  if (core().Opcao_Som()) services().Toca_Som(services().Som_Peca(1, 1));
  core().setOcupado(false);
  core().Grava_Marca(1);
  return true;
}

// C grows up to the rules' last figure. Starting at primeira lets BtMais draw only the figures the
// rules have just added.
void CONTAR::Monta_Figs(int primeira) {
  const int ultima = regras.ultimaFig();
  C.ensure(ultima, [this](int f) {
    ImagemClicavel* c = formImage(this, arrayName(QStringLiteral("C"), f), 1680, 90, 1695, 1215);
    c->Index = f;
    c->hide();
    connect(c, &ImagemClicavel::mouseDown, this, [this, f](int, int, double, double) { C_MouseDown(f); });
    return c;
  });
  // Figures of one kind share their picture: it is read once per kind.
  QMap<QPair<int, int>, int> primeiraDoTipo;
  for (int f = primeira; f <= ultima; ++f) {
    const RegrasContagem::Figura& g = regras.figura(f);
    ImagemClicavel* c = C[f];
    c->setStretch(!g.tamanhoProprio);
    const QPair<int, int> tipo(g.figura, g.tipo);
    // The key is (picture, kind), so the same kind number in pictures 1 and 2 is still read twice;
    // the map is local to each call, so figures added later read their picture again.
    if (primeiraDoTipo.contains(tipo)) {
      c->setPixmap(C[primeiraDoTipo.value(tipo)]->pixmap());
    } else {
      int modo = 1;
      services().Mostra_Figura(c, Anim, g.nome, modo);
      primeiraDoTipo.insert(tipo, f);
    }
    c->setProperty("Tag", g.tag);
    c->raise();
    mostraFigura(f);
  }
}

void CONTAR::mostraFigura(int f) {
  // f may lie beyond the images made so far or beyond the rules' figures; either way nothing is
  // touched.
  if (f < 0 || f >= C.size() || f >= regras.figuras().size()) return;
  const RegrasContagem::Figura& g = regras.figura(f);
  ImagemClicavel* c = C[f];
  // Own-size figures take their picture's size; the others are stretched into the fixed figure
  // cell.
  if (g.tamanhoProprio) {
    c->fitToPicture();
  } else {
    resizeTwips(c, RegrasContagem::kLarguraFigura, RegrasContagem::kAlturaFigura);
  }
  moveTwips(c, g.esquerda, g.topo);
  c->setProperty("Tag", g.tag);
  c->setEnabled(g.habilitada);
  c->setVisible(g.visivel);
}

void CONTAR::desabilitaFiguras() {
  // The loop stops at the smaller of the rules' total and C's size, so images that were never made
  // are not touched.
  for (int f = 0; f < regras.totalFig() && f < C.size(); ++f) C[f]->setEnabled(false);
}

void CONTAR::resetControls() {
  // The scratch pad goes with the lesson.
  if (editor_) editor_->close();
  // Any carry in progress is ended, so the next lesson does not start with a figure following the
  // pointer.
  I_Base->termina();
  ImLixeira->hide();
  for (ImagemClicavel* c : C) {
    c->hide();
    c->clear();
    c->setEnabled(true);
  }
  // C[0] goes back to the standard cell size, in case an own-size figure had fitted it to its
  // picture.
  resizeTwips(C[0], RegrasContagem::kLarguraFigura, RegrasContagem::kAlturaFigura);
  P[1]->clear();
  P[2]->clear();
  Label->hide();
  T->clear();
  T->setEnabled(false);
  T->hide();
  for (int i = 1; i <= 2; ++i) {
    Bt[i]->hide();
    Bt[i]->setEnabled(true);
  }
  BtMais->hide();
  Label1->hide();
  TPeca->setText(QStringLiteral("0"));
  TPeca->hide();
  Ok->show();
  Limpa->hide();
  CmdArquivos->hide();
  TxtProblema->hide();
}

// From mode 8 up a click is judged at once. Below that, the click picks the figure up, and the
// next click on the carry surface lays it down.
void CONTAR::C_MouseDown(int index) {
  if (state().Ocupado) return;
  core().Grava_Marca(10);
  if (state().Modo >= 8) {
    const RegrasContagem::Queda q = regras.clica(index);
    mostraFigura(index);
    if (q.acerto) {
      C[index]->raise();
      core().Acerto(true);
      // Every figure that belongs in the box clicked: nothing is left.
      if (loaded() && !regras.restaCliqueCerto()) core().Tarefa_Cumprida();
    } else if (q.erro) {
      core().Erro();
    }
    return;
  }
  // The rules keep half the figure's size as the grab offset, so the figure stays centred under
  // the pointer. The surface is stretched over the whole form so that it catches the next move and
  // click.
  const RegrasContagem::Pega p = regras.pega(index, twipsWidth(C[index]), twipsHeight(C[index]));
  I_Base->setGeometry(rect());
  C[index]->raise();
  I_Base->comeca();
  // In mode 5 the bin appears only for a piece already in use (tag 1), the only piece that can be
  // thrown away.
  if (p.mostraLixeira) ImLixeira->show();
}

void CONTAR::I_Base_MouseMove(double x, double y) {
  // Moves that come outside a carry are ignored.
  if (!I_Base->carregando()) return;
  regras.arrasta(x, y);
  mostraFigura(regras.figAtual());
}

void CONTAR::I_Base_MouseDown(double x, double y) {
  // While busy the figure keeps following the pointer until a later click.
  if (state().Ocupado || !I_Base->carregando()) return;
  // The bin's rectangle in form twips; a drop counts as in the bin only while the bin is shown.
  const RetanguloTwips lixeira{twipsLeft(ImLixeira), twipsTop(ImLixeira), twipsWidth(ImLixeira),
                               twipsHeight(ImLixeira)};
  aplicaQueda(regras.solta(x, y, ImLixeira->isVisible() && lixeira.contem(x, y)));
}

void CONTAR::aplicaQueda(const RegrasContagem::Queda& q) {
  // The figure to redraw is the one just dropped. A beep or an error runs inside a busy scope, and
  // the method returns if Erro unloaded the form.
  const int f = regras.figAtual();
  if (q.marca) core().Grava_Marca(q.marca);
  if (q.beep || q.erro) {
    BusyScope ocupado(core());
    QApplication::beep();
    I_Base->termina();
    if (q.escondeLixeira) ImLixeira->hide();
    if (q.erro) core().Erro();
    if (!loaded()) return;
    mostraFigura(f);
  } else {
    I_Base->termina();
    if (q.escondeLixeira) ImLixeira->hide();
    mostraFigura(f);
  }
  // The used-pieces counter is refreshed after every drop, errors included, since a mode 5 piece
  // taken out of the box lowers it.
  TPeca->setText(QString::number(regras.pecasUsadas()));
  if (q.acerto) {
    core().Acerto(true);
    if (!loaded()) return;
  }
  // The rules have already disabled every figure once the box is complete; the images are disabled
  // to match.
  if (q.completa) desabilitaFiguras();
  // Mode 3 asks for the box complete and nothing more.
  if (q.completa && !q.pedeDigitacao && state().Modo == 3) {
    core().Tarefa_Cumprida();
    return;
  }
  // Mode 1 ends with a typed count, so the entry is enabled and focused for Enter or the Ok
  // button.
  if (q.pedeDigitacao) {
    T->setEnabled(true);
    Ok->show();
    T->setFocus();
  }
}

void CONTAR::Bt_Click(int index) {
  // A press during the feedback of the last answer would record a second one.
  if (state().Ocupado) return;
  // An answer is right only on the button the problem text names, with the box as the mode asks. A
  // wrong press beeps and records an error, and leaves the buttons enabled for another try.
  if (regras.Bt_Click(index)) {
    core().Acerto(true);
    if (!loaded()) return;
    Ok->show();
    desabilitaFiguras();
    Bt[1]->setEnabled(false);
    Bt[2]->setEnabled(false);
    // The right answer of the buttons is the lesson's task.
    core().Tarefa_Cumprida();
    return;
  }
  BusyScope ocupado(core());
  QApplication::beep();
  I_Base->termina();
  core().Erro();
}

void CONTAR::BtMais_Click() {
  if (state().Ocupado) return;
  // The first new figure is the one after the last before the click. If the rules refuse (free
  // pieces remain, there is nothing to add, or the images would run out), nothing is drawn.
  const int antes = regras.ultimaFig();
  if (regras.BtMais_Click()) Monta_Figs(antes + 1);
}

void CONTAR::confere_texto() {
  T->setFocus();
  // The count is the answer of a box the pupil has filled: before that (the
  // count of mode 2 stands in its box from the start) it is not judged.
  if (!regras.completa()) {
    QApplication::beep();
    return;
  }
  switch (regras.confere_texto(T->text())) {
    // An empty entry only beeps: no error is recorded.
    case RegrasContagem::Contagem::Vazia: QApplication::beep(); return;
    case RegrasContagem::Contagem::Certa:
      // The right count ends the lesson: it is rewarded as any right answer
      // and, unless the full reward row has moved the lesson on already, the
      // next lesson is asked for, with or without the marks box.
      core().Acerto(true);
      core().Tarefa_Cumprida();
      return;
    case RegrasContagem::Contagem::Errada:
      core().Erro();
      // The wrong text is selected so that the next typing replaces it, unless Erro unloaded the
      // form.
      if (loaded()) T->selectAll();
      return;
  }
}

void CONTAR::Ok_Click() {
  if (!state().Ocupado) confere_texto();
}

void CONTAR::Limpa_Click() {
  if (state().Ocupado) return;
  T->setFocus();
  T->clear();
}

void CONTAR::CmdArquivos_Click() { Abre_Material_Didatico(CmdArquivos->property("Tag").toString(), this); }

void CONTAR::cmdEditor_Click() {
  // The editor is held in a QPointer, so if it has been destroyed the next click makes a new one.
  if (!editor_) editor_ = new lesson::f_Editor(this);
  setStaysOnTop(editor_, true);
  editor_->show();
}

// The button stays disabled while Pede_Aula runs and is enabled again after it returns; option 1's
// number is the lesson that is asked for.
void CONTAR::Calculadora_Click() {
  if (state().Ocupado) return;
  Calculadora->setEnabled(false);
  core().Pede_Aula(services().Numero_Opcao(1));
  Calculadora->setEnabled(true);
}

// Enter (code 13) acts as the Ok button and is zeroed so it goes no further; every other key is
// left as it is.
void CONTAR::ownKey(int& codigo) {
  if (codigo != 13) return;
  Ok_Click();
  codigo = 0;
}

}  // namespace tavelo::player
