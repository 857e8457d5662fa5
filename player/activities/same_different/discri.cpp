/*
 * The form of the same/different activity. Inicia_Atividade shuffles the pieces, lists the pairs
 * from piece 2 onward, shows piece 1's feedback figures and labels the answer buttons from the
 * lesson's properties. A list choice (Lis_Click, Mostra_Par) shows a pair with the answer buttons
 * closed; an operator command, from a button or a key, presents stimuli through Comando_Operador
 * and sets the expected answer. The pupil's Igual or Diferente is judged by RegrasDiscri::julga
 * and leads to Resposta_Certa or Resposta_Errada. Click handlers check state().Ocupado first, and
 * presentations hold it while they run.
 */
#include "player/activities/same_different/discri.h"

#include <QIcon>
#include <QPixmap>

#include "common/util/paths.h"
#include "common/util/text_routines.h"
#include "player/activities/same_different/regras_discri.h"
#include "player/activities/shared/controles.h"
#include "player/activities/shared/geometria.h"

namespace tavelo::player {
namespace {

// The full set of mode letters, put in place only while piece 1's feedback figures are shown.
const QString kTodasAsLetras = QStringLiteral("SFT");

}  // namespace

Discri::Discri(ActivityContract& contrato) : FormaAtividade(contrato) {
  setObjectName(QStringLiteral("Discri"));
  setWindowTitle(QStringLiteral("Igual e diferente"));
  setFixedSize(twipsSize(11910, 8265));
  // Slot 0 is null so that P[1] and P[2] match stimulus numbers 1 and 2.
  P = {nullptr, formImage(this, arrayName(QStringLiteral("P"), 1), 360, 360, 2055, 2055),
       formImage(this, arrayName(QStringLiteral("P"), 2), 3120, 360, 2055, 2055)};
  // T gets the same null slot 0; the loop appends boxes 1 and 2.
  T = {nullptr};
  for (int k = 1; k <= 2; ++k) {
    auto* t = new CaixaTexto(this);
    t->setObjectName(arrayName(QStringLiteral("T"), k));
    setTwipsGeometry(t, k == 1 ? 360 : 3120, 2520, 2055, 555);
    t->setFont(QFont(QStringLiteral("Arial")));
    t->setReadOnly(true);
    T.append(t);
    // The stimulus texts never keep the focus: it goes to the list.
    connect(t, &CaixaTexto::GotFocus, this, [this] { Lis->setFocus(); });
  }
  Igual = formButton(this, QStringLiteral("Igual"), QStringLiteral("Igual"), 2040, 3480, 1455, 1335);
  Diferente =
      formButton(this, QStringLiteral("Diferente"), QStringLiteral("Diferente"), 2040, 5040, 1455, 1335);
  ImgAcerto = formImage(this, QStringLiteral("Acerto"), 6480, 240, 2055, 2055);
  ImgErro = formImage(this, QStringLiteral("Erro"), 6480, 2880, 2055, 2055);
  Controles = new QWidget(this);
  Controles->setObjectName(QStringLiteral("Controles"));
  setTwipsGeometry(Controles, 9240, 240, 2535, 6495);
  Lis = new ListaClique(Controles);
  Lis->setObjectName(QStringLiteral("Lis"));
  setTwipsGeometry(Lis, 120, 360, 2295, 4515);
  // While the core is busy the list takes no choice.
  Lis->blocked = [this] { return state().Ocupado; };
  Label1 = new QLabel(QStringLiteral("↑    ↓"), Controles);
  Label1->setObjectName(QStringLiteral("Label1"));
  setTwipsGeometry(Label1, 1200, 120, 1215, 255);
  // The five command buttons carry codes 1 to 5, the same codes RegrasDiscri::comando and the keys
  // use.
  B11 = formButton(Controles, QStringLiteral("B11"), QStringLiteral("Del: 1  1"), 960, 5040, 1455, 375);
  b12 = formButton(Controles, QStringLiteral("b12"), QStringLiteral("End: 1  2"), 960, 5520, 1455, 375);
  b22 = formButton(Controles, QStringLiteral("b22"), QStringLiteral("PgDn: 2  2"), 960, 6000, 1455, 375);
  B1 = formButton(Controles, QStringLiteral("B1"), QStringLiteral("+ : 1"), 120, 5040, 735, 615);
  B2 = formButton(Controles, QStringLiteral("B2"), QStringLiteral("- : 2"), 120, 5760, 735, 615);
  criaFaixa({.lugar = {0, 7200, 11895, 975}});
  // The operator clears with Limpa and asks for help with Help; the other two
  // buttons have no action on this form.
  Limpa->show();
  Help->show();
  Anim = formImage(this, QStringLiteral("Anim"), 0, 0, 1215, 975);
  Anim->hide();

  connect(Lis, &ListaClique::Click, this, &Discri::Lis_Click);
  connect(B11, &QPushButton::clicked, this, [this] { comandoSeLivre(1); });
  connect(b12, &QPushButton::clicked, this, [this] { comandoSeLivre(2); });
  connect(b22, &QPushButton::clicked, this, [this] { comandoSeLivre(3); });
  connect(B1, &QPushButton::clicked, this, [this] { comandoSeLivre(4); });
  connect(B2, &QPushButton::clicked, this, [this] { comandoSeLivre(5); });
  connect(Igual, &QPushButton::clicked, this, &Discri::Igual_Click);
  connect(Diferente, &QPushButton::clicked, this, &Discri::Diferente_Click);
  connect(Limpa, &QPushButton::clicked, this, &Discri::Limpa_Click);
  connect(Help, &QPushButton::clicked, this, [this] {
    if (!state().Ocupado) core().Ajuda();
  });
}

// The button's look comes from the lesson property under chave: its first comma field is the text,
// its second a figure name the core turns into a file.
void Discri::botaoDeResposta(QPushButton* botao, const QString& chave, const QString& padrao) {
  const QString v =
      Valor_Chave(state().Propriedades_Aula, chave, QStringLiteral(":"), QStringLiteral(";"), 1);
  // Without the property the button keeps its default text and loses any icon from an earlier
  // lesson.
  if (v.isEmpty()) {
    botao->setText(padrao);
    botao->setIcon(QIcon());
    return;
  }
  botao->setText(Campo_Texto(v, 1, QStringLiteral(",")));
  const QString arquivo = services().Caminho_Figura_Nucleo(Campo_Texto(v, 2, QStringLiteral(",")));
  // A figure with no file found leaves the button with text only.
  botao->setIcon(arquivo.isEmpty() ? QIcon() : QIcon(QPixmap(nativePath(arquivo))));
}

bool Discri::Inicia_Atividade() {
  const ActivityState& e = state();
  services().Embaralha_Pecas(2);
  // The list holds pieces 2 to N_Pecas, so list row r is piece r + 2; piece 1 is kept for the
  // feedback.
  QStringList entradas;
  for (int i = 2; i <= e.N_Pecas; ++i)
    entradas << RegrasDiscri::entrada(services().Texto_Peca(i, 1), services().Texto_Peca(i, 2));
  Lis->fill(entradas);
  {
    ModeLettersScope letras(core(), kTodasAsLetras);
    int modo = 1;
    services().Mostra_Figura(ImgAcerto, Anim, services().Figura_Peca(1, 1), modo);
    modo = 1;
    services().Mostra_Figura(ImgErro, Anim, services().Figura_Peca(1, 2), modo);
  }
  botaoDeResposta(Igual, QStringLiteral("Igual"), QStringLiteral("Igual"));
  botaoDeResposta(Diferente, QStringLiteral("Diferente"), QStringLiteral("Diferente"));
  // No answer is asked until the operator gives a command.
  esperaResposta(RegrasDiscri::Nenhuma);
  show();
  core().Grava_Marca(1);
  return true;
}

// Clears what a lesson left so the next load starts with an empty board and list.
void Discri::resetControls() {
  for (int k = 1; k <= 2; ++k) {
    P[k]->clear();
    T[k]->clear();
  }
  ImgAcerto->clear();
  ImgErro->clear();
  Lis->fill({});
}

void Discri::Lis_Click() {
  if (state().Ocupado) return;
  core().Marca_Tempo();
  // Row 0 is piece 2, the first pair.
  Mostra_Par(Lis->ListIndex() + 2);
}

void Discri::Mostra_Par(int item) {
  Item_Atual = item;
  core().Grava_Marca(2);
  // Texts show only when the core's text option is on; the figures always do.
  if (core().Opcao_Texto()) {
    T[1]->setText(services().Texto_Peca(item, 1));
    T[2]->setText(services().Texto_Peca(item, 2));
  }
  for (int k = 1; k <= 2; ++k) {
    int modo = 1;
    services().Mostra_Figura(P[k], Anim, services().Figura_Peca(item, k), modo);
  }
  // Showing a pair asks nothing by itself: the expected answer comes with a command.
  esperaResposta(RegrasDiscri::Nenhuma);
}

void Discri::esperaResposta(int esperada) {
  Resposta_Esperada = esperada;
  // Both buttons open together, whichever answer is expected.
  Igual->setEnabled(esperada != RegrasDiscri::Nenhuma);
  Diferente->setEnabled(esperada != RegrasDiscri::Nenhuma);
}

// The command buttons come here; keys reach Comando_Operador through ownKey, which the form calls
// only when not busy.
void Discri::comandoSeLivre(int codigo) {
  if (!state().Ocupado) Comando_Operador(codigo);
}

void Discri::Comando_Operador(int codigo) {
  core().Grava_Marca(2);
  bool valido = false;
  const RegrasDiscri::Comando c = RegrasDiscri::comando(codigo, &valido);
  // An unknown code is still marked but changes neither the board nor the expectation.
  if (!valido) return;
  // The expectation is set before the stimuli are presented.
  esperaResposta(c.esperada);
  // What the pupil judges is what the two places show: a pair presented fills
  // the first place, then the second; one stimulus alone shows in its own place
  // and the other place is emptied, so no earlier figure stays to be compared.
  const bool par = c.estimulos.size() == 2;
  // Code 2 gives {1, 2}: stimulus 1 in place 1 and stimulus 2 in place 2; code 3 gives {2, 2}, so
  // both places show stimulus 2; code 5 gives {2}: stimulus 2 in place 2.
  for (int n = 0; n < int(c.estimulos.size()); ++n)
    Mostra_Estimulo(par ? n + 1 : c.estimulos[n], c.estimulos[n]);
  if (!par && !c.estimulos.isEmpty()) {
    // For code 4 ({1}) the other place is 3 - 1 = 2, and for code 5 it is place 1.
    const int outro = 3 - c.estimulos.front();
    P[outro]->clear();
    T[outro]->setText(QString());
  }
  services().Aguarda_Som();
}

void Discri::Mostra_Estimulo(int lugar, int k) {
  // Busy during the presentation, so clicks and keys wait until it ends.
  core().setOcupado(true);
  services().Mostra_Texto_Peca(P[lugar], Anim, T[lugar], Item_Atual, k, false);
  core().setOcupado(false);
}

void Discri::Igual_Click() {
  if (state().Ocupado) return;
  core().Grava_Marca(10);
  // With no answer expected the click is marked and nothing else happens.
  switch (RegrasDiscri::julga(Resposta_Esperada, true)) {
    case RegrasDiscri::Julgamento::Certa: Resposta_Certa(); break;
    case RegrasDiscri::Julgamento::Errada: Resposta_Errada(); break;
    case RegrasDiscri::Julgamento::Nada: break;
  }
}

void Discri::Diferente_Click() {
  if (state().Ocupado) return;
  core().Grava_Marca(11);
  switch (RegrasDiscri::julga(Resposta_Esperada, false)) {
    case RegrasDiscri::Julgamento::Certa: Resposta_Certa(); break;
    case RegrasDiscri::Julgamento::Errada: Resposta_Errada(); break;
    case RegrasDiscri::Julgamento::Nada: break;
  }
}

// Only a right answer ends the expectation for good; after it a new command is needed for the next
// answer.
void Discri::Resposta_Certa() {
  // One answer a presentation: the buttons close while the feedback shows.
  esperaResposta(RegrasDiscri::Nenhuma);
  core().setOcupado(true);
  {
    // The feedback piece plays with its sound, figure and text whatever the mode shows.
    ModeLettersScope letras(core(), kTodasAsLetras);
    services().Apresenta_Peca(ImgAcerto, Anim, 1, 1, false);
    int modo = 1;
    services().Mostra_Figura(ImgAcerto, Anim, services().Figura_Peca(1, 1), modo);
  }
  // Without the reward sound: the feedback piece had its own. It may end the lesson.
  core().Acerto(false);
  core().setOcupado(false);
  Resposta_Esperada = RegrasDiscri::Nenhuma;
}

void Discri::Resposta_Errada() {
  // The buttons close before the feedback, so the pupil gets one answer per presentation.
  esperaResposta(RegrasDiscri::Nenhuma);
  core().setOcupado(true);
  // Recorded only: this activity does not punish.
  core().Registra_Erro();
  {
    ModeLettersScope letras(core(), kTodasAsLetras);
    services().Apresenta_Peca(ImgErro, Anim, 1, 2, false);
    int modo = 1;
    services().Mostra_Figura(ImgErro, Anim, services().Figura_Peca(1, 2), modo);
  }
  core().setOcupado(false);
}

void Discri::Limpa_Click() {
  // The operator clears the board for the next presentation: what is no
  // longer shown is no longer asked.
  if (state().Ocupado) return;
  // Only the stimulus places are cleared; the feedback images and the list stay.
  for (int k = 1; k <= 2; ++k) {
    P[k]->clear();
    T[k]->setText(QString());
  }
  esperaResposta(RegrasDiscri::Nenhuma);
  Lis->setFocus();
}

void Discri::ownKey(int& codigo) {
  switch (codigo) {
    // Escape clears, F1 asks for help, and Up or Down sends the focus to the list; these keys are
    // not zeroed, so they still go on to the control that has the focus.
    case 27: Limpa_Click(); return;
    case 112: core().Ajuda(); return;
    case 38:
    case 40: Lis->setFocus(); return;
    default: break;
  }
  if (const int c = RegrasDiscri::comandoDaTecla(codigo)) {
    Comando_Operador(c);
    // Zero marks the key as used, so the focused control never gets it.
    codigo = 0;
  }
}

}  // namespace tavelo::player
