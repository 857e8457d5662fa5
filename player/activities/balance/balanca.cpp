/*
 * The balance activity's form. The pupil presses one of the participating pieces C1..C4 and drops
 * it on a zone of the background, which adds a load to that zone's pan slider. In variant 1,
 * placing every piece is the task. In variant 2, Ok then plays the question, which is answered by
 * clicking one of the answer figures D. RegrasBalanca decides which pieces take part, the zones,
 * the loads and mode 2's layout; this form turns its results into widgets. Arrays run 1..4 with
 * slot 0 unused. Piece k's media are lesson piece k+1, and piece 1 holds the background, the pan
 * picture, the common mark and the question.
 */
#include "player/activities/balance/balanca.h"

#include <QApplication>
#include <QPainter>

#include <cmath>

#include "common/util/colors.h"
#include "common/util/paths.h"
#include "common/util/region.h"
#include "player/activities/balance/regras_balanca.h"
#include "player/activities/shared/geometria.h"
#include "player/activities/spatial/numbers.h"

namespace tavelo::player {

namespace {

// The background and the answer figures' column, as the rules place them.
constexpr double kFundoLeft = RegrasBalanca::kFundo.esquerda, kFundoTop = RegrasBalanca::kFundo.topo;
constexpr double kFundoLargura = RegrasBalanca::kFundo.largura, kFundoAltura = RegrasBalanca::kFundo.altura;
constexpr const auto& kTopoD = RegrasBalanca::kTopoD;
constexpr double kEsquerdaD = RegrasBalanca::kEsquerdaD, kLarguraD = RegrasBalanca::kLarguraD;
constexpr double kAlturaD = RegrasBalanca::kAlturaD;
// Slot 0 of these tables is unused, so index k is tray or pan k. Trays sit in one row at x 360,
// 2280, 4200 and 6120 twips; pans sit in one column, each pan's mark 360 twips below its slider
// (1200 − 840).
const double kEsquerdaF[] = {0, 360, 2280, 4200, 6120};
constexpr double kTopoF = 5760, kLarguraF = 1695, kAlturaF = 1095;
const double kTopoBal[] = {0, 840, 2640, 4440, 6240};
const double kTopoMar[] = {0, 1200, 3000, 4800, 6600};
constexpr double kEsquerdaBal = 9000, kLarguraBal = 2655, kAlturaBal = 375;

// An empty file name gives a null pixmap instead of trying to load an empty path.
QPixmap imagemDe(const QString& arquivo) {
  return arquivo.isEmpty() ? QPixmap() : QPixmap(nativePath(arquivo));
}

// A small drawn calculator for the button without a caption.
QIcon iconeCalculadora() {
  // A grey body, a green display and a 3 by 3 grid of keys, drawn on 32 pixels.
  QPixmap p(32, 32);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setPen(QPen(Qt::black, 2));
  g.setBrush(QColor(220, 220, 220));
  g.drawRoundedRect(5, 2, 22, 28, 3, 3);
  g.setBrush(QColor(150, 200, 150));
  g.drawRect(8, 5, 16, 7);
  g.setBrush(Qt::black);
  for (int linha = 0; linha < 3; ++linha)
    for (int coluna = 0; coluna < 3; ++coluna) g.drawRect(9 + coluna * 5, 15 + linha * 5, 2, 2);
  return QIcon(p);
}

}  // namespace

Balanca::Balanca(ActivityContract& contrato) : FormaAtividade(contrato) {
  setObjectName(QStringLiteral("Balanca"));
  setWindowTitle(QStringLiteral("Balança"));
  setFixedSize(twipsSize(11895, 8295));
  P = formImage(this, QStringLiteral("P_0"), kFundoLeft, kFundoTop, kFundoLargura, kFundoAltura);
  IBal = formImage(this, QStringLiteral("IBal"), 8880, 60, 2895, 7095);
  // The arrays get five slots so that indices 1..4 can be used as they are.
  F.resize(5);
  Bal.resize(5);
  Imar.resize(5);
  D.resize(5);
  for (int k = 1; k <= 4; ++k) {
    Bal[k] = new QSlider(Qt::Horizontal, this);
    Bal[k]->setObjectName(arrayName(QStringLiteral("Bal"), k));
    setTwipsGeometry(Bal[k], kEsquerdaBal, kTopoBal[k], kLarguraBal, kAlturaBal);
    Bal[k]->setRange(RegrasBalanca::kMinimo, RegrasBalanca::kMaximo);
    Bal[k]->setTickPosition(QSlider::TicksBelow);
    // The pans show the loads; the pupil moves them only by dropping pieces.
    Bal[k]->setAttribute(Qt::WA_TransparentForMouseEvents);
    Bal[k]->setFocusPolicy(Qt::NoFocus);
    Bal[k]->hide();
    Imar[k] = formImage(this, arrayName(QStringLiteral("Imar"), k), kEsquerdaBal, kTopoMar[k], kLarguraBal,
                        kAlturaBal);
    Imar[k]->hide();
    D[k] = formImage(this, arrayName(QStringLiteral("D"), k), kEsquerdaD, kTopoD[k], kLarguraD, kAlturaD);
    // Each answer figure's click passes its own k on to D_Click.
    D[k]->Index = k;
    D[k]->setGreyWhenDisabled(true);  // before the question they look unavailable
    D[k]->hide();
    connect(D[k], &ImagemClicavel::clicked, this, [this, k] { D_Click(k); });
  }
  for (int k = 1; k <= 4; ++k) {
    F[k] = new Forma(this);
    F[k]->setObjectName(arrayName(QStringLiteral("F"), k));
    setTwipsGeometry(F[k], kEsquerdaF[k], kTopoF, kLarguraF, kAlturaF);
    F[k]->BorderWidth = 2;
    F[k]->hide();
  }
  // IFundo covers the background exactly, so the coordinates it reports are relative to the
  // background; they are offset by kFundoLeft and kFundoTop when the held piece is moved.
  IFundo = new SuperficieCarga(this);
  IFundo->setObjectName(QStringLiteral("IFundo"));
  setTwipsGeometry(IFundo, kFundoLeft, kFundoTop, kFundoLargura, kFundoAltura);

  criaFaixa({.lugar = {0, 7200, 11895, 975}});
  Ok->show();
  Help->show();
  // The calculator button sits in the bottom strip at x 5640, with no caption, only its drawn icon
  // and a tooltip.
  Calculadora = formButton(Fr_Ctr, QStringLiteral("Calculadora"), QString(), 5640, 0, 975, 975);
  Calculadora->setIcon(iconeCalculadora());
  Calculadora->setIconSize(QSize(32, 32));
  Calculadora->setToolTip(QStringLiteral("Calculadora"));
  Anim = formImage(this, QStringLiteral("Anim"), 0, 0, 1215, 975);
  Anim->hide();

  connect(IFundo, &ImagemClicavel::mouseMove, this,
          [this](int, int, double x, double y) { IFundo_MouseMove(x, y); });
  connect(IFundo, &ImagemClicavel::mouseDown, this,
          [this](int, int, double x, double y) { IFundo_MouseDown(x, y); });
  connect(Ok, &QPushButton::clicked, this, &Balanca::Ok_Click);
  connect(Help, &QPushButton::clicked, this, &Balanca::Help_Click);
  connect(Calculadora, &QPushButton::clicked, this, &Balanca::Calculadora_Click);
}

// Piece labels come from C, which is given the factory that builds one hidden and wires its press
// to C_MouseDown with its own index.
ImagemClicavel* Balanca::peca(int k) {
  C.ensure(k, [this](int i) {
    auto* c = formImage(this, arrayName(QStringLiteral("C"), i), 0, 0, kLarguraF, kAlturaF);
    c->Index = i;
    c->hide();
    connect(c, &ImagemClicavel::mouseDown, this, [this, i] { C_MouseDown(i); });
    return c;
  });
  return C[k];
}

bool Balanca::Inicia_Atividade() {
  core().setOcupado(true);
  const ActivityState& e = state();
  {
    // The lesson view is built from the pieces, variant, mode and count, with a lambda that tells
    // whether piece i's part j has a picture file.
    const RegrasBalanca::Licao licao = RegrasBalanca::licaoDe(
        core().Aula().Pecas, e.Atividade, e.Modo, e.N_Pecas,
        [this](int i, int j) { return !services().Caminho_Figura_Peca(i, j).isEmpty(); });
    const std::array<RegrasBalanca::Item, 5>& itens = licao.itens;
    // A lesson that cannot be won (another variant would leave the form
    // empty) is refused, saying why.
    if (const QString recusa = RegrasBalanca::recusa(licao); !recusa.isEmpty()) {
      core().setMotivo_Recusa(recusa);
      core().setOcupado(false);
      return false;
    }
    show();
    Pergunta_Feita = false;
    Respondida = false;
    services().Apresenta_Peca(P, Anim, 1, 1, false);
    // If the form is no longer loaded once the background has been shown, the rest of the set-up
    // is skipped.
    if (!loaded()) return true;
    IBal->setPixmap(imagemDe(services().Caminho_Figura_Peca(1, 2)));
    Colocada = {};
    Zona_Ocupada = {};
    // Pieces that do not take part count as placed from the start, so Fim waits only for the
    // participating ones; with pieces 1 and 3 out, placing 2 and 4 completes it.
    for (int k = 1; k <= 4; ++k) Colocada[k] = !itens[k].participa;
    // Mode 2 lays out the answer figures, pans and marks through Constroi_Balanca before the loop
    // below shows the pieces.
    if (e.Modo == 2) Constroi_Balanca();
    if (e.N_Pecas == 6) {
      // With 6 pieces, piece 6's parts are the fixed figures, one per entry of licao.fixas; they
      // are placed by fixaNoForm and shown disabled above what is already there.
      for (int j = 1; j <= licao.fixas.size(); ++j) {
        ImgFixa.ensure(j, [this](int i) {
          auto* f = formImage(this, arrayName(QStringLiteral("ImgFixa"), i), 0, 0, 0, 0);
          f->hide();
          return f;
        });
        ImagemClicavel* fixa = ImgFixa[j];
        fixa->setPixmap(imagemDe(services().Caminho_Figura_Peca(6, j)));
        setTwipsGeometry(fixa, RegrasBalanca::fixaNoForm(licao.fixas[j - 1]));
        fixa->show();
        fixa->raise();
        fixa->setEnabled(false);
      }
    }
    for (int k = 1; k <= 4; ++k) {
      if (!itens[k].participa) continue;
      ImagemClicavel* c = peca(k);
      // Each piece starts in its tray, the same rectangle as its frame F[k].
      setTwipsGeometry(c, kEsquerdaF[k], kTopoF, kLarguraF, kAlturaF);
      c->setEnabled(true);
      c->raise();
      c->setPixmap(imagemDe(services().Caminho_Figura_Peca(k + 1, 1)));
      const QString marca = services().Caminho_Figura_Peca(k + 1, 2);
      // The pan's mark is piece k+1's part 2 or, when that is empty, the common mark in piece 1's
      // part 3.
      Imar[k]->setPixmap(imagemDe(marca.isEmpty() ? services().Caminho_Figura_Peca(1, 3) : marca));
      // The pan starts at the load that cargaInicial reads from piece k+1's part 2 text.
      Bal[k]->setValue(RegrasBalanca::cargaInicial(services().Texto_Peca(k + 1, 2)));
      c->show();
      D[k]->setPixmap(c->pixmap());
      D[k]->show();
      F[k]->show();
      F[k]->raise();
      // In modes 1 and 3 every participating pan and mark shows at its fixed place. In mode 2 only
      // those placed by Constroi_Balanca show, and in other modes none do.
      if (e.Modo == 1 || e.Modo == 3) {
        Bal[k]->show();
        Imar[k]->show();
      }
    }
    // The answer figures take no answer before the question: they look so too
    // (the question may be only a sound, which a machine without one never plays).
    if (e.Atividade == 2)
      for (int k = 1; k <= 4; ++k) D[k]->setEnabled(false);
  }
  core().setOcupado(false);
  // Mark 1 is written here, after Ocupado is cleared; the refusal path writes no mark.
  core().Grava_Marca(1);
  return true;
}

void Balanca::resetControls() {
  // Ends any drag under way and puts every pan, mark and answer figure back at its fixed place,
  // since Constroi_Balanca and drops move or change them. The next load then starts with no piece
  // held.
  Arrastando = false;
  IFundo->termina();
  P->clear();
  IBal->clear();
  for (ImagemClicavel* c : C) {
    c->clear();
    c->hide();
    c->setEnabled(true);
  }
  for (ImagemClicavel* f : ImgFixa) {
    f->clear();
    f->hide();
  }
  for (int k = 1; k <= 4; ++k) {
    F[k]->hide();
    F[k]->BorderColor = Qt::black;
    Bal[k]->setValue(0);
    Bal[k]->hide();
    setTwipsGeometry(Bal[k], kEsquerdaBal, kTopoBal[k], kLarguraBal, kAlturaBal);
    Imar[k]->clear();
    Imar[k]->hide();
    setTwipsGeometry(Imar[k], kEsquerdaBal, kTopoMar[k], kLarguraBal, kAlturaBal);
    D[k]->clear();
    D[k]->hide();
    D[k]->setEnabled(true);
    setTwipsGeometry(D[k], kEsquerdaD, kTopoD[k], kLarguraD, kAlturaD);
  }
}

// Mode 2's layout: whether each item has a part 1 picture, and its value, go to constroiBalanca.
// Only the places it returns are used; a figure, pan or mark left without a place is neither moved
// nor shown here.
void Balanca::Constroi_Balanca() {
  std::array<RegrasBalanca::Item, 5> itens{};
  for (int k = 1; k <= 4; ++k)
    itens[k] = {!services().Figura_Peca(k + 1, 1).isEmpty(), services().Valor_Peca(k + 1, 1)};
  const RegrasBalanca::Layout l = RegrasBalanca::constroiBalanca(itens);
  for (int k = 1; k <= 4; ++k) {
    if (l.topoD[k]) {
      D[k]->setPixmap(imagemDe(services().Caminho_Figura_Peca(k + 1, 1)));
      setTwipsGeometry(D[k], kEsquerdaD, *l.topoD[k], kLarguraD, kAlturaD);
      D[k]->show();
    }
    if (l.topoBal[k]) {
      setTwipsGeometry(Bal[k], kEsquerdaBal, *l.topoBal[k], kLarguraBal, kAlturaBal);
      Bal[k]->show();
    }
    if (l.topoMar[k]) {
      setTwipsGeometry(Imar[k], kEsquerdaBal, *l.topoMar[k], kLarguraBal, kAlturaBal);
      Imar[k]->show();
    }
  }
}

// True when all four slots are placed, counting the non-participating ones marked at the start.
bool Balanca::Fim() const { return Colocada[1] && Colocada[2] && Colocada[3] && Colocada[4]; }

void Balanca::C_MouseDown(int n) {
  // A press is ignored while busy, for an index outside 1..4, or while a piece is already held.
  if (state().Ocupado || n < 1 || n > 4 || Arrastando) return;
  core().setOcupado(true);
  core().Grava_Marca(10);
  if (core().Opcao_Som()) services().Toca_Som(services().Som_Peca(n + 1, 1), false);
  ImagemClicavel* c = peca(n);
  // A carried size from part 2's polygon is a percentage of the background: 20 by 30 gives a piece
  // a fifth of kFundoLargura wide and three tenths of kFundoAltura tall.
  const std::optional<QSizeF> tamanho = RegrasBalanca::tamanhoCarregado(services().Poligono_Peca(n + 1, 2));
  if (tamanho) resizeTwips(c, kFundoLargura * tamanho->width() / 100, kFundoAltura * tamanho->height() / 100);
  // Half sizes are whole twips; IFundo_MouseMove subtracts them to keep the pointer at the piece's
  // centre.
  Meia_Largura = spatial::wholeNumber(twipsWidth(c) / 2);
  Meia_Altura = spatial::wholeNumber(twipsHeight(c) / 2);
  Arrastando = true;
  Peca_Arrastada = n;
  // The held piece's tray frame changes colour; only resetControls sets frames back to black.
  F[n]->BorderColor = colorFromBgr(QBColor(11));
  F[n]->update();
  IFundo->comeca();
  core().setOcupado(false);
}

void Balanca::IFundo_MouseMove(double x, double y) {
  if (!Arrastando) return;
  // The piece stays centred under the pointer (the surface's own place added).
  moveTwips(peca(Peca_Arrastada), kFundoLeft + x - Meia_Largura, kFundoTop + y - Meia_Altura);
}

int Balanca::Confere_Zona(double x, double y) {
  const int n = Peca_Arrastada;
  // The drop point becomes percentages of IFundo. confereZona then tests it against the pans' part
  // 1 polygons, with the mode, the held piece's value and the zones already taken.
  const float px = Perc_X(static_cast<float>(x), IFundo);
  const float py = Perc_Y(static_cast<float>(y), IFundo);
  std::array<QString, 5> zonas;
  for (int k = 1; k <= 4; ++k) zonas[k] = services().Poligono_Peca(k + 1, 1);
  return RegrasBalanca::confereZona(state().Modo, n, px, py, zonas, services().Valor_Peca(n + 1, 1),
                                    Zona_Ocupada);
}

void Balanca::IFundo_MouseDown(double x, double y) {
  if (!Arrastando || state().Ocupado) return;
  // Both coordinates are cut to their whole part before the zone test.
  const int z =
      Confere_Zona(static_cast<double>(spatial::wholePart(x)), static_cast<double>(spatial::wholePart(y)));
  const int n = Peca_Arrastada;
  // The drag ends whether the drop is taken or refused, so a refused piece must be pressed again.
  Arrastando = false;
  IFundo->termina();
  // A zone below 1 means the drop was refused.
  if (z < 1) {
    // A refused piece goes back to its tray at once: left under the pointer it
    // would look placed, and the next click would drop it where nobody meant.
    QApplication::beep();
    setTwipsGeometry(peca(n), kEsquerdaF[n], kTopoF, kLarguraF, kAlturaF);
    return;
  }
  // A placed piece is disabled and stays where it was dropped, so it cannot be pressed again.
  peca(n)->setEnabled(false);
  const int modo = state().Modo;
  // In modes 1 and 3 the load added is the zone's own text (piece z+1); in other modes it is the
  // held piece's text (piece n+1). carga combines it with the pan's current value.
  const QString carga = services().Texto_Peca((modo == 1 || modo == 3 ? z : n) + 1, 1);
  Bal[z]->setValue(RegrasBalanca::carga(Bal[z]->value(), carga));
  Colocada[n] = true;
  // Every piece placed is variant 1's task.
  if (Fim() && state().Atividade == 1) {
    core().Acerto(true);
    core().Tarefa_Cumprida();
  }
}

void Balanca::D_Click(int k) {
  const ActivityState& e = state();
  // A click while an answer's reward plays must not be judged again.
  if (e.Ocupado || e.Atividade != 2 || !Pergunta_Feita || Respondida) return;
  // The number of the right figure is read from piece 1's part 2 text. After a right answer,
  // Respondida and the disabled figures keep further clicks out.
  if (RegrasBalanca::respostaCerta(services().Texto_Peca(1, 2), k)) {
    Respondida = true;
    core().Acerto(true);
    // If Acerto left the form unloaded, nothing more is touched.
    if (!loaded()) return;
    for (int i = 1; i <= 4; ++i) D[i]->setEnabled(false);
    // The question answered right is variant 2's task.
    core().Tarefa_Cumprida();
  } else {
    core().Erro();
  }
}

void Balanca::Ok_Click() {
  if (state().Ocupado) return;
  // Ok asks the question only in variant 2 and only once every piece is placed; at any other time
  // it does nothing.
  if (Fim() && state().Atividade == 2) {
    services().Toca_Som(services().Som_Peca(1, 2), false);
    Pergunta_Feita = true;
    // Asked again after its right answer, the question takes no further answer.
    for (int k = 1; k <= 4; ++k) D[k]->setEnabled(!Respondida);
  }
}

void Balanca::Help_Click() {
  const ActivityState& e = state();
  if (e.Ocupado) return;
  // In variant 1, help plays a sound only with sound on and after a piece has been held. In
  // variant 2 it repeats the question once every piece is placed.
  if (e.Atividade == 1) {
    if (core().Opcao_Som() && Peca_Arrastada > 0)
      services().Toca_Som(services().Som_Peca(Peca_Arrastada, 2), false);
  } else if (e.Atividade == 2 && Fim()) {
    services().Toca_Som(services().Som_Peca(1, 2), false);
  }
}

void Balanca::Calculadora_Click() {
  // The button is hidden while Pede_Aula runs, so it cannot be pressed again during the call, and
  // shows again when the call returns.
  Calculadora->hide();
  core().Pede_Aula(services().Numero_Opcao(1));
  Calculadora->show();
}

void Balanca::ownKey(int& codigo) {
  // 13 acts as Ok, 32 does nothing, 112 acts as help, and '1' to '7' have no action; all of these
  // are consumed by setting codigo to 0. Every other code is passed on unchanged.
  switch (codigo) {
    case 13: Ok_Click(); break;
    case 32: break;  // Memória does nothing on this form
    case 112: Help_Click(); break;
    default:
      if (codigo < '1' || codigo > '7') return;
      break;
  }
  codigo = 0;
}

}  // namespace tavelo::player
