/*
 * Builds and runs the pairing form: places split into two bands of five, each a clickable picture
 * over a text box, plus the Ok, Limpa, Memoria and Help buttons and two video timers.
 * Inicia_Atividade brings the lesson to five items, joins two shuffled copies into the tables the
 * places draw from, and hands the items to regras, which keeps each place's state. Every click
 * goes through Confere_Par to regras.julga; the returned Clique is applied and shown by parCerto
 * or passoDeOrdem, and in variant 2 a typing prompt follows, closed by Ok_Click or Limpa_Click
 * through atendePedido. starts_ counts starts so that code running after a call that may restart
 * or unload the form can tell and stop.
 */
#include "player/activities/pairing/compara.h"

#include <QApplication>

#include "common/util/colors.h"
#include "common/util/text_routines.h"
#include "player/activities/shared/controles.h"
#include "player/activities/shared/fonte.h"
#include "player/activities/shared/geometria.h"

namespace tavelo::player {
namespace {

// Form width in twips; kEsquerdas gives the left edge of five columns, shared by both bands
// through (lugar - 1) % 5.
constexpr double kLargura = 12000;
const double kEsquerdas[] = {120, 2520, 4920, 7320, 9720};

QWidget* faixaDoGrupo(QWidget* pai, const char* nome, double topo) {
  auto* f = new QWidget(pai);
  f->setObjectName(QLatin1String(nome));
  // Each band spans the full width and is 3135 twips tall.
  setTwipsGeometry(f, 0, topo, kLargura, 3135);
  return f;
}

}  // namespace

Compara::Compara(ActivityContract& contrato) : FormaAtividade(contrato) {
  setObjectName(QStringLiteral("Compara"));
  setWindowTitle(QStringLiteral("Pareamento"));
  setFixedSize(twipsSize(kLargura, 8295));
  Frame3D2 = faixaDoGrupo(this, "Frame3D2", 3720);
  Frame3D1 = faixaDoGrupo(this, "Frame3D1", 240);
  // Index 0 of P, T and AnimGrupo is null so that indices match place and group numbers from 1.
  P = {nullptr};
  T = {nullptr};
  AnimGrupo = {nullptr};
  for (int g = 1; g <= 2; ++g) {
    // Group 1's animation sits in the lower band, group 2's in the upper.
    QWidget* faixa = g == 1 ? Frame3D2 : Frame3D1;
    ImagemClicavel* a = formImage(faixa, arrayName(QStringLiteral("Anim"), g), 0, 0, 1215, 975);
    a->hide();
    AnimGrupo.append(a);
  }
  QFont fonte(QStringLiteral("Arial"));
  fonte.setPointSize(18);
  fonte.setBold(true);
  for (int lugar = 1; lugar <= RegrasPareamento::kLugares; ++lugar) {
    QWidget* faixa = lugar > 5 ? Frame3D1 : Frame3D2;
    // Place 7 takes kEsquerdas[1] = 2520 in the upper band, the same column as place 2 below.
    const double esquerda = kEsquerdas[(lugar - 1) % 5];
    ImagemClicavel* p = formImage(faixa, arrayName(QStringLiteral("P"), lugar), esquerda, 240, 2055, 2055);
    p->Index = lugar;
    p->setKeepAspect(true);
    connect(p, &ImagemClicavel::clicked, this, [this, lugar] {
      // Clicks while busy are ignored.
      if (!state().Ocupado) Confere_Par(lugar);
    });
    P.append(p);
    auto* t = new CaixaTexto(faixa);
    t->setObjectName(arrayName(QStringLiteral("T"), lugar));
    setTwipsGeometry(t, esquerda, 2400, 2055, 555);
    t->setFont(fonte);
    t->setAlignment(Qt::AlignCenter);
    // Names are typed only while a prompt asks for one.
    t->setReadOnly(true);
    connect(t, &CaixaTexto::Click, this, [this, lugar] {
      // While a prompt is open, clicking a text box types instead of judging.
      if (!state().Ocupado && !Digitando) Confere_Par(lugar);
    });
    connect(t, &QLineEdit::textChanged, this, [this, lugar, t] {
      // The font is refitted and the cursor moved to the end only while typing.
      if (!Digitando) return;
      Tamanho_Fonte(lugar);
      t->setCursorPosition(static_cast<int>(t->text().size()));
    });
    T.append(t);
  }
  criaFaixa({.lugar = {0, 7080, 11895, 1215}, .nomeMemoria = QStringLiteral("Memoria")});
  Help->setText(QStringLiteral("EXPLICA"));
  for (QPushButton* b : {Ok, Limpa, Memoria, Help}) resizeTwips(b, 1215, 975);
  connect(Ok, &QPushButton::clicked, this, &Compara::Ok_Click);
  connect(Limpa, &QPushButton::clicked, this, &Compara::Limpa_Click);
  connect(Help, &QPushButton::clicked, this, [this] {
    if (!state().Ocupado) core().Ajuda();
  });
  TmrTempoVideo = new QTimer(this);
  TmrTempoVideo->setObjectName(QLatin1String(kTimerTempoVideo));
  TmrGravaMarcaVideo = new QTimer(this);
  TmrGravaMarcaVideo->setObjectName(QLatin1String(kTimerMarcaVideo));
  // Once started, this timer fires every 2 s, setting busy and recording mark 70.
  TmrGravaMarcaVideo->setInterval(2000);
  connect(TmrTempoVideo, &QTimer::timeout, this, [this] { services().Fim_Video(this); });
  connect(TmrGravaMarcaVideo, &QTimer::timeout, this, [this] {
    core().setOcupado(true);
    core().Grava_Marca(70);
  });
  // Anim refers to group 1's animation.
  Anim = AnimGrupo[1];
}

bool Compara::Item_Visivel(int lugar) const {
  return RegrasPareamento::itemVisivel(lugar, state().Modo, services().Opcao_Peca(lugar, 1));
}

bool Compara::mostraTextoDe(int lugar) const {
  return regras.mostraTexto(lugar) || (core().Opcao_Texto() && lugar > 5);
}

bool Compara::Inicia_Atividade() {
  // Counted first, so work still pending from an earlier load sees a different value and stops.
  ++starts_;
  hide();
  core().setTem_Video(false);
  core().setProxima_Pedida(false);
  // A prompt the last load left unfinished is over.
  Digitando = false;
  Pedido_Digitacao = 0;
  const lesson::Aula& aula = core().Aula();
  // Both tables are brought to five items whenever the count differs.
  if (state().N_Pecas != 5) {
    services().Redimensiona_Itens(5, &lesson::Aula::Pecas);
    services().Redimensiona_Itens(5, &lesson::Aula::Pecas_Iniciais);
  }
  const int modo = state().Modo;
  // Group 1 always gets one shuffle, copied into a before a mode that asks for it shuffles again
  // for group 2; otherwise group 2 keeps the initial order.
  services().Embaralha_Pecas(1);
  const lesson::PieceTable a = aula.Pecas;
  lesson::PieceTable b = aula.Pecas_Iniciais;
  if (RegrasPareamento::embaralhaGrupo2(modo)) {
    services().Embaralha_Pecas(1);
    b = aula.Pecas;
  }
  services().Junta_Tabelas(a, b);

  std::array<RegrasPareamento::Item, RegrasPareamento::kLugares + 1> itens{};
  for (int lugar = 1; lugar <= RegrasPareamento::kLugares; ++lugar) {
    RegrasPareamento::Item& item = itens[lugar];
    item = {services().Valor_Peca(lugar, 1), services().Texto_Peca(lugar, 1),
            services().Opcao_Peca(lugar, 1)};
    // A lesson of fewer than five items is padded with frames that hold nothing.
    const bool acrescentado = !aula.Pecas.contains(lugar, 1) || aula.Pecas(lugar, 1).Nova;
    item.vazio = acrescentado ||
                 (item.valor == 0 && item.texto.isEmpty() && services().Figura_Peca(lugar, 1).isEmpty() &&
                  services().Som_Peca(lugar, 1).isEmpty());
  }
  // itens[0] stays empty; regras reads places from 1.
  regras.inicia(modo, state().Atividade, core().Opcao_Texto(), itens);
  // A lesson without a pair to make (every item marked with an option text)
  // cannot be done.
  if (!regras.restaAlgo()) return false;
  if (!services().Texto_Opcao(1).isEmpty()) core().setTem_Video(true);
  Limpa->hide();
  Memoria->hide();
  Ok->hide();
  for (int lugar = 1; lugar <= RegrasPareamento::kLugares; ++lugar) {
    if (Item_Visivel(lugar)) Mostra_Item(lugar, lugar, true, 3);
  }
  pintaEstados();
  show();
  const QString somInicial = Valor_Chave(state().Propriedades_Aula, QStringLiteral("Som Inicial"),
                                         QStringLiteral(":"), QStringLiteral(";"), 1);
  if (!somInicial.isEmpty() && core().Opcao_Som()) {
    // Busy is held while the opening sound plays, so clicks during it are dropped.
    core().setOcupado(true);
    services().Toca_Som(services().Caminho_Som_Nucleo(somInicial));
    services().Aguarda_Som();
    core().setOcupado(false);
  }
  // Mark 1 is recorded only after the form is shown and the opening sound is over.
  core().Grava_Marca(1);
  return true;
}

void Compara::resetControls() {
  // An open prompt closes with the form.
  prompt_.reset();
  Digitando = false;
  Pedido_Digitacao = 0;
  TmrTempoVideo->stop();
  TmrGravaMarcaVideo->stop();
  for (int lugar = 1; lugar <= RegrasPareamento::kLugares; ++lugar) {
    P[lugar]->clear();
    P[lugar]->setEnabled(true);
    T[lugar]->clear();
    T[lugar]->setEnabled(true);
    T[lugar]->setReadOnly(true);
  }
}

void Compara::Muda_Estado(int lugar, int estado) {
  QColor fundo, texto;
  switch (estado) {
    case RegrasPareamento::Livre:
      fundo = colorFromBgr(0x80000005LL);
      texto = QColor(255, 0, 0);
      break;
    case RegrasPareamento::Selecionado:
      fundo = QColor(0, 255, 255);
      texto = QColor(128, 0, 0);
      break;
    case RegrasPareamento::Pareado:
      fundo = QColor(0, 255, 0);
      texto = QColor(255, 0, 0);
      break;
    default: return;
  }
  QPalette p = T[lugar]->palette();
  p.setColor(QPalette::Base, fundo);
  p.setColor(QPalette::Text, texto);
  T[lugar]->setPalette(p);
}

void Compara::pintaEstados() {
  for (int lugar = 1; lugar <= RegrasPareamento::kLugares; ++lugar) Muda_Estado(lugar, regras.estado(lugar));
}

double Compara::Tamanho_Fonte(int lugar) { return fitFont(T[lugar], T[lugar]->text(), 100, 8); }

void Compara::Mostra_Item(int lugar, int item, bool comFigura, int tipo) {
  const int parte = Parte_Do_Item(lugar);
  if (mostraTextoDe(lugar)) {
    T[lugar]->setText(services().Texto_Peca(item, parte));
    Tamanho_Fonte(lugar);
  }
  // Type 2 also plays the part's sound when sound is on; type 3, used elsewhere here, only shows.
  if (tipo == 2 && core().Opcao_Som()) services().Toca_Som(services().Som_Peca(item, parte));
  if (comFigura) {
    int modo = tipo;
    services().Mostra_Figura(P[lugar], AnimGrupo[RegrasPareamento::colunaDoItem(lugar)],
                             services().Figura_Peca(item, parte), modo);
  }
}

void Compara::Mostra2(ImagemClicavel* figura, QLabel* anim, CaixaTexto* caixa, int i, int j, int lugar,
                      bool video) {
  if (regras.mostraTexto(lugar) || (core().Opcao_Texto() && lugar > 5))
    caixa->setText(services().Texto_Peca(i, j));
  services().Apresenta_Peca(figura, anim, i, j, video);
}

void Compara::Confere_Par(int lugar) {
  // The starting count and busy flag are taken before anything runs: the flag is given back on
  // each way out, and the count detects a restart caused by presenting the item.
  const int inicio = starts_;
  const bool antes = state().Ocupado;
  core().setOcupado(true);
  const int grupo = RegrasPareamento::colunaDoItem(lugar);
  // The mark follows the group: 10 for group 1, 11 for group 2.
  core().Grava_Marca(9 + grupo);
  const RegrasPareamento::Clique c = regras.julga(lugar);
  switch (c.tipo) {
    case RegrasPareamento::Tipo::Bipe: QApplication::beep(); break;
    case RegrasPareamento::Tipo::Seleciona:
      regras.aplica(c);
      pintaEstados();
      if (Item_Visivel(lugar))
        Mostra2(P[lugar], AnimGrupo[grupo], T[lugar], lugar, Parte_Do_Item(lugar), lugar, state().Tem_Video);
      // Presenting may restart or unload the form; if so nothing more is touched.
      if (starts_ != inicio || !loaded()) return;
      // The prompt gives back the busy flag this click found when it closes.
      core().setOcupado(antes);
      if (state().Atividade == 2) CA_PedeEscrita(lugar, lugar, Parte_Do_Item(lugar));
      return;
    case RegrasPareamento::Tipo::ParCerto: parCerto(c, antes); return;
    case RegrasPareamento::Tipo::ParErrado:
      core().setOcupado(antes);
      core().Erro();
      return;
    case RegrasPareamento::Tipo::OrdemCerta:
    case RegrasPareamento::Tipo::OrdemErrada: passoDeOrdem(c, antes); return;
  }
  // Reached by Bipe only, which gives back the busy flag.
  core().setOcupado(antes);
}

void Compara::parCerto(const RegrasPareamento::Clique& c, bool ocupadoAntes) {
  const int lugar = c.lugar;
  const int grupo = RegrasPareamento::colunaDoItem(lugar);
  const int parte = Parte_Do_Item(lugar);
  if (mostraTextoDe(lugar)) T[lugar]->setText(services().Texto_Peca(lugar, parte));
  int modo = 3;
  services().Mostra_Figura(P[lugar], AnimGrupo[grupo], services().Figura_Peca(lugar, parte), modo);
  regras.aplica(c);
  // After the exchange, place t and place R both show item t and place L shows its own item, with
  // L's text box emptied.
  services().Troca_Pecas(c.t, c.L);
  T[c.L]->clear();
  pintaEstados();
  Mostra_Item(c.t, c.t, true, 3);
  Mostra_Item(c.R, c.t, true, 3);
  Mostra_Item(c.L, c.L, true, 3);
  // The extra result is the number of place L.
  core().setResultado_Extra(QString::number(c.L));
  // The busy flag is given back before Acerto or the prompt, both of which may carry on past this
  // handler.
  core().setOcupado(ocupadoAntes);
  if (state().Atividade == 2) {
    CA_PedeEscrita(c.t, c.t, Parte_Do_Item(c.t));
  } else {
    // May end the lesson and unload the form.
    core().Acerto(true);
  }
  // confereFim checks loaded() first, since Acerto may have unloaded the form.
  confereFim();
}

void Compara::confereFim() {
  // The last pair made (and the last name typed) leaves nothing to do.
  if (!loaded() || prompt_ || Digitando || regras.restaAlgo()) return;
  core().Tarefa_Cumprida();
}

void Compara::passoDeOrdem(const RegrasPareamento::Clique& c, bool ocupadoAntes) {
  const int inicio = starts_;
  regras.aplica(c);
  if (c.tipo == RegrasPareamento::Tipo::OrdemErrada) {
    pintaEstados();
    core().Erro();
    core().setOcupado(ocupadoAntes);
    return;
  }
  const int k = c.k;
  if (mostraTextoDe(k)) T[k]->setText(services().Texto_Peca(k, Parte_Do_Item(k)));
  services().Troca_Pecas(c.ordem, c.lugar);
  pintaEstados();
  Mostra_Item(c.lugar, c.lugar, true, 3);
  P[c.ordem]->clear();
  T[c.ordem]->clear();
  // Place k's part is presented without video, and its sound must end before the step counts as
  // right.
  services().Apresenta_Peca(P[k], AnimGrupo[2], k, Parte_Do_Item(k), false);
  services().Aguarda_Som();
  if (starts_ != inicio || !loaded()) return;
  core().Acerto(true);
  core().setOcupado(ocupadoAntes);
  if (starts_ == inicio) confereFim();
}

void Compara::CA_PedeEscrita(int lugar, int item, int parte) {
  // No prompt for places above 5 or for places already showing their text.
  if (lugar > 5 || regras.mostraTexto(lugar)) return;
  // The prompt stays open for the pupil's Ok or Limpa (Ok_Click, Limpa_Click),
  // each its own handler; a restart or the lesson's end closes it
  // (resetControls). The click that opened it has returned meanwhile.
  prompt_ = Prompt{lugar,
                   services().Texto_Peca(item, parte),
                   state().Ocupado,
                   !Limpa->isHidden(),
                   !Memoria->isHidden(),
                   !Ok->isHidden()};
  // Busy is cleared so that Ok_Click and Limpa_Click pass their busy check.
  core().setOcupado(false);
  Limpa->show();
  Ok->show();
  Memoria->hide();
  Help->hide();
  for (int k = 1; k <= RegrasPareamento::kLugares; ++k) {
    // Only the prompted box stays enabled, and every picture is locked until the name is right.
    T[k]->setEnabled(k == lugar);
    P[k]->setEnabled(false);
  }
  CaixaTexto* caixa = T[lugar];
  caixa->setReadOnly(false);
  caixa->setFocus();
  Item_Digitado = lugar;
  Digitando = true;
  Pedido_Digitacao = 0;
}

void Compara::atendePedido() {
  // The request is consumed in every case so it cannot be served twice.
  const int pedido = std::exchange(Pedido_Digitacao, 0);
  if (!prompt_) return;
  CaixaTexto* caixa = T[prompt_->lugar];
  if (pedido == 1) {
    caixa->clear();
    return;
  }
  if (pedido != 2) return;
  // A wrong name leaves the prompt open for another try.
  if (!RegrasPareamento::confereDigitado(caixa->text(), prompt_->esperado)) {
    core().Erro();
    return;
  }
  const int inicio = starts_;
  // After a right answer the box shows the expected text exactly.
  caixa->setText(prompt_->esperado);
  core().Acerto(true);
  // A full row moved on: the form was unloaded, and the prompt with it.
  if (state().Proxima_Pedida || starts_ != inicio || !loaded()) return;
  const Prompt p = *std::exchange(prompt_, std::nullopt);
  // The place now shows its text, so it is prompted no more and clicks on its box judge again.
  regras.setMostraTexto(p.lugar, true);
  Digitando = false;
  caixa->setReadOnly(true);
  // Controls are re-enabled and buttons restored only while the panel is visible.
  if (core().panelVisible()) {
    for (int k = 1; k <= RegrasPareamento::kLugares; ++k) {
      T[k]->setEnabled(true);
      P[k]->setEnabled(true);
    }
    Limpa->setVisible(p.limpaVisivel);
    Memoria->setVisible(p.memoriaVisivel);
    Ok->setVisible(p.okVisivel);
  }
  core().setOcupado(p.ocupadoAntes);
  confereFim();
}

void Compara::Ok_Click() {
  if (state().Ocupado || !Digitando) return;
  Pedido_Digitacao = 2;
  atendePedido();
}

void Compara::Limpa_Click() {
  if (state().Ocupado || !Digitando) return;
  Pedido_Digitacao = 1;
  T[Item_Digitado]->setFocus();
  atendePedido();
}

void Compara::ownKey(int& codigo) {
  if (codigo == 13) {
    Ok_Click();
  } else if (codigo == 112) {
    core().Ajuda();
  } else if (codigo >= 49 && codigo <= 53 && !Digitando) {
    Confere_Par(codigo - 49 + 6);
  }
}

}  // namespace tavelo::player
