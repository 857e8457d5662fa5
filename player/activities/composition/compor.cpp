/*
 * Builds and drives the composition form: a board picture in P[0], a row of part images with
 * frames behind them, slots, step labels, rulers over a mouse layer, a caption box and two browse
 * buttons. Each pupil action becomes a Contexto snapshot handed to RegrasComposicao, and executa
 * carries out the list of effects the judge answers, in order, on these widgets. prepareLoad must
 * run before Inicia_Atividade: it resets every control and the judge and bumps carga_, the counter
 * that any work begun under an older load compares so it can stop. While rulers are active they
 * and the mouse layer take the mouse; Ok_Click hands it back to the board.
 */
#include "player/activities/composition/compor.h"

#include <QApplication>
#include <QLabel>
#include <QRectF>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "player/activities/shared/controles.h"
#include "player/activities/shared/fonte.h"
#include "player/activities/shared/geometria.h"

namespace tavelo::player {
namespace {

using Efeito = RegrasComposicao::Efeito;

// Design lefts, in twips, of part k, its frame and its row slot. Entry 0 is never read, because
// the board, frame 0 and slot 0 have lefts of their own.
constexpr double kLeftsParte[] = {0, 360, 2280, 4200, 6120, 8040, 9960};
constexpr int kPartes = RegrasComposicao::kPartes;
constexpr int kRotulos = RegrasComposicao::kRotulos;
constexpr int kReguas = RegrasComposicao::kReguas;

// The rulers' design places (left, top, width, height).
constexpr double kReguasDesenho[][4] = {{0, 0, 0, 0},
                                        {60, 120, 795, 3495},
                                        {9480, 1560, 855, 3495},
                                        {10320, 1560, 795, 3495},
                                        {11100, 1560, 795, 3495}};

// Dynamic property holding, as text, the item number a part or slot shows. It is emptied on reset
// and read back through tagOf.
const char* const kTag = "Tag";
// Dynamic property that makes the click lambdas ignore a part or slot. The widget stays enabled
// and looks unchanged, unlike setEnabled, which the rulers use to grey the parts.
const char* const kDesabilitada = "desabilitada";

// Recolours a label's text through its palette. It is used for the step labels: highlighted when a
// step begins, blackened again by a RotuloPreto effect.
void corDoTexto(QLabel* rotulo, const QColor& cor) {
  QPalette p = rotulo->palette();
  p.setColor(QPalette::WindowText, cor);
  rotulo->setPalette(p);
}

}  // namespace

Compor::Compor(ActivityContract& contrato) : FormaAtividade(contrato) {
  setObjectName(QStringLiteral("Compor"));
  setWindowTitle(QStringLiteral("Composição"));
  // Every size and place below is in twips, converted by the shared geometry helpers.
  setFixedSize(twipsSize(11985, 8610));

  // Frames first: they lie behind the images of the same place.
  for (int k = 0; k <= kPartes; ++k) {
    auto* f = new Forma(this);
    f->setObjectName(arrayName(QStringLiteral("Fundo"), k));
    f->Preenchida = true;
    f->FillColor = QColor(232, 232, 232);
    f->BorderColor = QColor(128, 128, 128);
    // Frame 0 shares the board's rectangle; frames 1 onward share the rectangles of the part
    // images in the row.
    if (k == 0) {
      setTwipsGeometry(f, 1080, 0, 7680, 4980);
    } else {
      setTwipsGeometry(f, kLeftsParte[k], 6000, 1695, 1095);
    }
    f->hide();
    Fundo.append(f);
  }
  P.append(formImage(this, arrayName(QStringLiteral("P"), 0), 1080, 0, 7680, 4980));
  for (int k = 1; k <= kPartes; ++k) {
    P.append(formImage(this, arrayName(QStringLiteral("P"), k), kLeftsParte[k], 6000, 1695, 1095));
    P[k]->setGreyWhenDisabled(true);  // under the rulers the parts look unavailable
  }
  // Slot 0 starts beside the board and the other slots just above the parts row. The
  // Posiciona_Casa family moves slots over the board, and resetControls puts them back here.
  C.append(formImage(this, arrayName(QStringLiteral("C"), 0), 7800, 0, 1695, 1215));
  for (int k = 1; k <= kPartes; ++k)
    C.append(formImage(this, arrayName(QStringLiteral("C"), k), kLeftsParte[k], 5520, 1695, 1215));
  // Entry 0 of L (and of Reg below) is null so label and ruler numbers index the vectors directly.
  // Every loop over them starts at 1.
  L.append(nullptr);
  for (int k = 1; k <= kRotulos; ++k) {
    // Step labels stack down the left edge, 600 twips apart: label k's top is 120 + (k - 1) * 600,
    // so label 3 sits at 1320.
    ImagemClicavel* rotulo =
        formImage(this, arrayName(QStringLiteral("L"), k), 120, 120 + (k - 1) * 600, 3015, 495, false);
    rotulo->setWordWrap(true);
    QFont fonte = rotulo->font();
    fonte.setPointSize(12);
    fonte.setBold(true);
    rotulo->setFont(fonte);
    L.append(rotulo);
    connect(rotulo, &ImagemClicavel::mouseDown, this,
            [this, k](int b, int s, double x, double y) { L_MouseDown(k, b, s, x, y); });
  }
  for (int k = 0; k <= kPartes; ++k) {
    // The desabilitada flag is tested here, before the handlers' own busy check. Slots listen to
    // clicked, so they pass no coordinates.
    connect(P[k], &ImagemClicavel::mouseDown, this, [this, k](int b, int s, double x, double y) {
      if (!P[k]->property(kDesabilitada).toBool()) P_MouseDown(k, b, s, x, y);
    });
    connect(C[k], &ImagemClicavel::clicked, this, [this, k] {
      if (!C[k]->property(kDesabilitada).toBool()) C_Click(k);
    });
  }

  // Mouse layer over almost the whole form. It is shown only while rulers are active, and it
  // receives the drags and right clicks meant for the current ruler.
  IFundo = formImage(this, QStringLiteral("IFundo"), 0, 300, 11865, 7305);
  connect(IFundo, &ImagemClicavel::mouseDown, this, &Compor::IFundo_MouseDown);
  connect(IFundo, &ImagemClicavel::mouseMove, this, &Compor::IFundo_MouseMove);

  Reg.append(nullptr);
  for (int k = 1; k <= kReguas; ++k) {
    // Each ruler resolves its figure index through services().Caminho_Figura_Nucleo.
    auto* r =
        new Regua([this](const QString& indice) { return services().Caminho_Figura_Nucleo(indice); }, this);
    r->setObjectName(arrayName(QStringLiteral("Reg"), k));
    Reg.append(r);
    connect(r, &Regua::MouseDown, this,
            [this, k](int b, int s, double x, double y) { Reg_MouseDown(k, b, s, x, y); });
    connect(r, &Regua::MouseMove, this,
            [this, k](int b, int s, double x, double y) { Reg_MouseMove(k, b, s, x, y); });
  }

  Txt = new QTextEdit(this);
  Txt->setObjectName(QStringLiteral("Txt"));
  Txt->setFont(QFont(QStringLiteral("Times New Roman"), 12));
  // The box never takes focus or scrolls; Ajusta_Txt sizes it to its text instead.
  Txt->setReadOnly(true);
  Txt->setFocusPolicy(Qt::NoFocus);
  Txt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Txt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  C_Ant = formButton(this, QStringLiteral("C_Ant"), QStringLiteral("Pg Up: <<"), 8880, 240, 1095, 735, false);
  C_Pro =
      formButton(this, QStringLiteral("C_Pro"), QStringLiteral("Pg Dn: >>"), 10200, 240, 1095, 735, false);
  criaFaixa({.lugar = {0, 7680, 11895, 855}});
  // Memória has no action on this form.
  Limpa->show();
  Help->show();
  Ok->show();
  // Hidden scratch image passed to every Mostra_Figura and Apresenta_Peca call of this form.
  Anim = formImage(this, QStringLiteral("Anim"), 0, 0, 1215, 975);
  Anim->hide();

  connect(C_Ant, &QPushButton::clicked, this, &Compor::C_Ant_Click);
  connect(C_Pro, &QPushButton::clicked, this, &Compor::C_Pro_Click);
  connect(Limpa, &QPushButton::clicked, this, &Compor::Limpa_Click);
  connect(Help, &QPushButton::clicked, this, &Compor::Help_Click);
  connect(Ok, &QPushButton::clicked, this, &Compor::Ok_Click);
  // Leaves the form in its designed, mostly hidden state, the same state prepareLoad restores
  // before each lesson.
  resetControls();
}

int Compor::tagOf(const QWidget* w) {
  // A null widget yields 0 rather than being dereferenced. Otherwise the result is the leading
  // integer RegrasComposicao::inteiroNoInicio finds in the tag text.
  return w ? RegrasComposicao::inteiroNoInicio(w->property(kTag).toString()) : 0;
}

void Compor::resetControls() {
  // The board is cleared but stays visible. Parts, frames, slots, labels, rulers, the mouse layer,
  // the caption box and the browse buttons are hidden, with tags, flags and borders cleared.
  P[0]->clear();
  P[0]->show();
  for (int k = 0; k <= kPartes; ++k) {
    P[k]->setProperty(kTag, QString());
    P[k]->setProperty(kDesabilitada, false);
    borda(P[k], false);
    if (k > 0) {
      P[k]->clear();
      P[k]->hide();
      // Parts are re-enabled because preparaReguas disables them while rulers are active.
      P[k]->setEnabled(true);
    }
    Fundo[k]->hide();
    C[k]->clear();
    C[k]->hide();
    C[k]->setProperty(kTag, QString());
    C[k]->setProperty(kDesabilitada, false);
    borda(C[k], false);
    // Slots return to their design places, undoing any move made over the board.
    setTwipsGeometry(C[k], k == 0 ? 7800 : kLeftsParte[k], k == 0 ? 0 : 5520, 1695, 1215);
  }
  for (int k = 1; k <= kRotulos; ++k) {
    L[k]->clear();
    L[k]->hide();
    corDoTexto(L[k], Qt::black);
  }
  for (int k = 1; k <= kReguas; ++k) {
    Reg[k]->reinicia();
    // Ok_Click makes the rulers transparent to the mouse; a new load has them take clicks again.
    Reg[k]->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    Reg[k]->move(twipsPoint(kReguasDesenho[k][0], kReguasDesenho[k][1]));
    Reg[k]->hide();
  }
  IFundo->hide();
  Txt->clear();
  // The caption box returns to its one-line design place until Ajusta_Txt moves and resizes it.
  setTwipsGeometry(Txt, 360, 5520, 11295, 405);
  Txt->hide();
  C_Ant->hide();
  C_Pro->hide();
  Limpa->setEnabled(true);
}

void Compor::prepareLoad() {
  // Every load starts from the form as designed.
  resetControls();
  regras.reinicia();
  // Bumping carga_ lets executa and Inicia_Atividade, when a presentation reloads the form
  // mid-way, see that their load is gone and stop.
  ++carga_;
}

QRectF Compor::tabuleiro() const {
  // Board rectangle in twips, the frame of reference for placing slots and for clamping rulers.
  return QRectF(twipsLeft(P[0]), twipsTop(P[0]), twipsWidth(P[0]), twipsHeight(P[0]));
}

void Compor::borda(QLabel* imagem, bool comBorda) {
  // A 2-pixel box marks a selected or highlighted image; NoFrame with width 0 removes it.
  imagem->setFrameShape(comBorda ? QFrame::Box : QFrame::NoFrame);
  imagem->setLineWidth(comBorda ? 2 : 0);
}

void Compor::mostraParte(int k, bool visivel) {
  // Numbers outside 1..kPartes, the board's 0 included, are ignored, so the board is never hidden
  // or shown here.
  if (k < 1 || k > kPartes) return;
  P[k]->setVisible(visivel);
  Fundo[k]->setVisible(visivel);
  // The frame is restacked under its part each time it is shown, since raises made meanwhile may
  // have lifted it above.
  if (visivel) Fundo[k]->stackUnder(P[k]);
}

// Only sets the flag the click lambdas test. The widget's enabled state and look are untouched.
void Compor::desabilita(QWidget* w, bool desabilitado) { w->setProperty(kDesabilitada, desabilitado); }

void Compor::elevaJanelas() {
  // The rulers, the text box and the buttons were windows of their own, always
  // above the images; the mouse layer is an image. Rulers put away stay in
  // sight under what the pupil places, which would otherwise lie hidden.
  if (regras.Reguas_Ativas)
    for (int k = 1; k <= kReguas; ++k) Reg[k]->raise();
  Txt->raise();
  C_Ant->raise();
  C_Pro->raise();
  Fr_Ctr->raise();
}

bool Compor::Inicia_Atividade() {
  // Every refusal clears busy before returning false, as does the normal end.
  core().setOcupado(true);
  const ActivityState& e = state();
  // A lesson the controls cannot hold is refused rather than laid out in part.
  if (!RegrasComposicao::cabe(e.Atividade, e.N_Pecas,
                              [this](int i) { return services().Conta_SubPecas(i); })) {
    core().setOcupado(false);
    return false;
  }
  show();
  // Captured after show, so a reload during the presentations of preparaVariante is caught below.
  const int carga = carga_;
  // A non-empty option 1 text turns on the caption box, first filled with item 1's text.
  if (!services().Texto_Opcao(1).isEmpty()) {
    regras.Com_Texto = true;
    Ajusta_Txt(services().Texto_Peca(1, 1));
  } else {
    regras.Com_Texto = false;
    Txt->hide();
  }
  activateWindow();
  preparaVariante(e.Atividade, e.Modo);
  // A presentation that waits may have seen the lesson end.
  if (!loaded() || carga != carga_) return true;
  // A lesson that asks for nothing the pupil can do (no card of the value
  // asked, no region for a part, a step without its right part) is refused.
  if (!regras.resta(contexto())) {
    core().setOcupado(false);
    return false;
  }
  preparaReguas();
  elevaJanelas();
  core().setOcupado(false);
  // Mark 1 is written only once the layout succeeded; clicks write 10 or 11, navigation writes 2.
  core().Grava_Marca(1);
  return true;
}

void Compor::preparaVariante(int atividade, int modoLicao) {
  PlayerServices& s = services();
  const ActivityState& e = state();
  // The sub-mode is set to 1 only while it is still 0, so a sub-mode chosen earlier is kept.
  auto subModoUm = [this] {
    if (state().SubModo == 0) core().setSubModo(1);
  };
  // Item 1 is the board, so items 2..N_Pecas go to parts 1..N_Pecas-1; N_Pecas = 4 fills parts 1,
  // 2 and 3. With comSubModo the picture follows the current sub-mode, otherwise picture 1 is
  // used.
  auto mostraPartes = [&](bool comSubModo) {
    for (int k = 2; k <= e.N_Pecas; ++k) {
      mostraParte(k - 1, true);
      int modo = 1;
      s.Mostra_Figura(P[k - 1], Anim, s.Figura_Peca(k, comSubModo ? e.SubModo : 1), modo);
    }
  };
  // Settled before the first presentation, which may wait while the lesson
  // ends or another one loads.
  regras.iniciaVariante(atividade, modoLicao, s.Texto_Opcao(2));
  switch (atividade) {
    case 1:
      // Activity 1 browses items on the board; modes 1 and 4 keep the lesson's order, the other
      // modes shuffle every item.
      if (modoLicao != 1 && modoLicao != 4) s.Embaralha_Todas();
      C_Ant->show();
      C_Pro->show();
      s.Apresenta_Peca(P[0], Anim, regras.Item_Atual, 1, false);
      break;
    case 2:
      switch (modoLicao) {
        case 3:
        // Modes 3 and 6 shuffle first, then fall through to the sub-mode setup shared with modes
        // 2, 5, 7, 8 and 9, limited to item 2's sub-piece count.
        case 6: s.Embaralha_Pecas(2); [[fallthrough]];
        case 2:
        case 5:
        case 7:
        case 8:
        case 9:
          subModoUm();
          core().Limita_SubModo(s.Conta_SubPecas(2));
          break;
        case 4:
          core().setSubModo(1);
          core().Limita_SubModo(1);
          break;
        default: break;
      }
      // Parts are laid out and the board presented only while Partes_Postas is false; it is set
      // right after.
      if (!regras.Partes_Postas) {
        mostraPartes(true);
        s.Apresenta_Peca(P[0], Anim, 1, 1, false);
        regras.Partes_Postas = true;
      }
      // From mode 2 on, browsing starts before the first item, at Item_Atual 0.
      if (modoLicao > 1) regras.Item_Atual = 0;
      break;
    case 3:
      if (modoLicao == 1) {
        subModoUm();
        core().Limita_SubModo(6);
      } else if (modoLicao == 3) {
        s.Inverte_Pecas(2);
      }
      if (!regras.Partes_Postas) {
        // Each item k from 2 gets slot k-1, placed over the board region of its contour 1 and
        // shown with picture 1 in mode 1.
        for (int k = 2; k <= e.N_Pecas; ++k) Posiciona_Casa(k, 1, k - 1, 1, 1);
        if (core().Opcao_Som()) {
          const QString som = s.Som_Peca(1, e.SubModo);
          // The current sub-mode's sound falls back to sub-mode 1's when empty.
          s.Toca_Som(som.isEmpty() ? s.Som_Peca(1, 1) : som);
        }
        int modo = 2;
        s.Mostra_Figura(P[0], Anim, s.Figura_Peca(1, 1), modo);
        regras.Partes_Postas = true;
      }
      break;
    case 4:
      // Activity 4 lays anything out only in modes 2 and 3.
      if (modoLicao != 2 && modoLicao != 3) break;
      regras.Item_Atual = 0;
      for (int k = 2; k <= e.N_Pecas; ++k) Posiciona_Casa(k, 1, k - 1, 1, 1);
      s.Apresenta_Peca(P[0], Anim, 1, 1, false);
      break;
    case 5:
      subModoUm();
      if (modoLicao > 1) s.Embaralha_Pecas(2);
      core().Limita_SubModo(s.Conta_SubPecas(1));
      if (modoLicao == 3) {
        // The question drawn is one some card answers: a number no card
        // shows would leave the pupil nothing to choose.
        QList<int> valores;
        for (int v = 1; v <= core().subModoMaximum(); ++v) {
          for (int k = 2; k <= e.N_Pecas; ++k) {
            if (s.Valor_Peca(k, 1) == v) {
              valores << v;
              break;
            }
          }
        }
        // If no card matches any value up to the maximum, any value is drawn. Otherwise a list
        // position is drawn, Sorteia's result being taken as 1-based: valores = {2, 5} and a draw
        // of 2 picks 5.
        const int sorteado = valores.isEmpty()
                                 ? core().Sorteia(core().subModoMaximum())
                                 : valores.value(core().Sorteia(static_cast<int>(valores.size())) - 1);
        core().setSubModo(static_cast<qint16>(sorteado));
        core().showSubModo(sorteado);
      }
      if (!regras.Partes_Postas) {
        mostraPartes(false);
        s.Apresenta_Peca(P[0], Anim, 1, e.SubModo, false);
        regras.Partes_Postas = true;
      }
      break;
    case 6: {
      int modo = 2;
      s.Mostra_Figura(P[0], Anim, s.Figura_Peca(1, 1), modo);
      // Step 1 begins only if the board's presentation left the form loaded.
      if (loaded()) Prepara_Etapa(1);
      break;
    }
    case 7: {
      int modo = 1;
      s.Mostra_Figura(P[0], Anim, s.Figura_Peca(1, 1), modo);
      // Activity 7 starts at hint 1, the hint Help_Click plays.
      regras.Dica = 1;
      break;
    }
    default: break;
  }
}

void Compor::preparaReguas() {
  int k = 1;
  // Option texts from 3 onward each describe one ruler, read until an empty text or the last
  // ruler: text 3 is ruler 1, text 4 is ruler 2, and so on.
  QString s = services().Texto2_Opcao(3);
  while (!s.isEmpty() && k <= kReguas) {
    Reg[k]->FiguraIndice(s);
    // The next-to-last character, upper-cased, goes to Posicao, the call IFundo_MouseDown uses to
    // switch "V" and "H"; a text ending "Vx" gives "V", and a text shorter than 2 gives an empty
    // string.
    Reg[k]->Posicao(s.size() >= 2 ? s.mid(s.size() - 2, 1).toUpper() : QString());
    poeReguaNoQuadro(k);
    Reg[k]->show();
    s = services().Texto2_Opcao(k + 3);
    ++k;
    // Inside the loop, the mouse layer and the active flags are set only if at least one ruler was
    // placed. Ruler 1 becomes the current ruler.
    IFundo->show();
    IFundo->raise();
    regras.Regua_Atual = 1;
    regras.Reguas_Ativas = true;
  }
  // While the rulers take the mouse the parts look unavailable, and Enter
  // (the focused "Pronto") is what frees them.
  if (regras.Reguas_Ativas) {
    for (int n = 1; n <= kPartes; ++n) P[n]->setEnabled(false);
    Ok->setFocus();
  }
}

void Compor::poeReguaNoQuadro(int k) {
  Regua* r = Reg[k];
  const double esquerda = twipsLeft(P[0]), topo = twipsTop(P[0]);
  const double direita = esquerda + twipsWidth(P[0]), baixo = topo + twipsHeight(P[0]);
  // The ruler's place is clamped into the board. With the board at 1080..8760 and ruler 1 (795
  // wide) at left 60, x = max(1080, min(60, 7965)) = 1080.
  double x = std::max(esquerda, std::min(twipsLeft(r), direita - twipsWidth(r)));
  double y = std::max(topo, std::min(twipsTop(r), baixo - twipsHeight(r)));
  // A ruler laid over one placed before it goes beside it, or below it when
  // the board has no room on the left.
  const double largura = twipsWidth(r), altura = twipsHeight(r);
  // At most k passes. Each pass tests the earlier rulers, shifting this one 60 twips to the left
  // of, or below, any it overlaps. It stops once a pass finds no overlap, or finds an overlap with
  // no room left.
  for (int volta = 0; volta < k; ++volta) {
    bool livre = true;
    for (int j = 1; j < k; ++j) {
      const QRectF antes(twipsLeft(Reg[j]), twipsTop(Reg[j]), twipsWidth(Reg[j]), twipsHeight(Reg[j]));
      if (!QRectF(x, y, largura, altura).intersects(antes)) continue;
      livre = false;
      if (antes.left() - 60 - largura >= esquerda)
        x = antes.left() - 60 - largura;
      else if (antes.bottom() + 60 + altura <= baixo)
        y = antes.bottom() + 60;
      else
        livre = true;  // no room left: it stays over the other
    }
    if (livre) break;
  }
  moveTwips(r, x, y);
}

void Compor::Ajusta_Txt(const QString& texto) {
  // The judge derives the box's top and height from the text's width against the box's width. The
  // point carries the top in x and the height in y, while left and width stay 360 and 11295.
  const QPointF lugar = RegrasComposicao::Ajusta_Txt(textWidthTwips(texto, Txt->font()), twipsWidth(Txt));
  setTwipsGeometry(Txt, 360, lugar.x(), 11295, lugar.y());
  Txt->setPlainText(texto);
  Txt->show();
}

void Compor::Prepara_Etapa(int s) {
  PlayerServices& sv = services();
  // Step s shows its label text highlighted; a step outside the labels' range gets no label.
  if (s >= 1 && s <= kRotulos) {
    L[s]->setText(sv.Texto_Peca(s, 1));
    L[s]->show();
    corDoTexto(L[s], QColor(225, 0, 128));
  }
  // Modes 2, 4 and 6 shuffle the step's sub-pieces.
  if (state().Modo == 2 || state().Modo == 4 || state().Modo == 6) sv.Embaralha_SubPecas(s, 2);
  const int n = sv.Conta_SubPecas(s);
  // Sub-piece 1 is the step's board, so sub-pieces 2..n fill parts 1..n-1, never past the last
  // part.
  for (int k = 2; k <= n && k - 1 <= kPartes; ++k) {
    mostraParte(k - 1, true);
    int modo = 1;
    sv.Mostra_Figura(P[k - 1], Anim, sv.Figura_Peca(s, k), modo);
  }
  // The board is no part: a step without parts hides the whole row.
  for (int k = std::max(n, 1); k <= kPartes; ++k) mostraParte(k, false);
}

RegrasComposicao::Contexto Compor::contexto() const {
  RegrasComposicao::Contexto c;
  const ActivityState& e = state();
  c.atividade = e.Atividade;
  c.modo = e.Modo;
  c.subModo = e.SubModo;
  c.nPecas = e.N_Pecas;
  c.pecas = &core().Aula().Pecas;
  c.iniciais = &core().Aula().Pecas_Iniciais;
  c.opcaoSom = core().Opcao_Som();
  // Both callbacks read the widgets when the judge calls them, not when the snapshot is taken.
  // parteVisivel is false for the board and out-of-range numbers, and itemDaParte gives 0 out of
  // range.
  c.parteVisivel = [this](int k) { return k >= 1 && k <= kPartes && !P[k]->isHidden(); };
  c.itemDaParte = [this](int k) { return k >= 0 && k <= kPartes ? tagOf(P[k]) : 0; };
  return c;
}

void Compor::P_MouseDown(int index, int botao, int shift, double x, double y) {
  Q_UNUSED(botao);
  Q_UNUSED(shift);
  // Busy stays set through the judge's whole answer, so a second click cannot interleave with the
  // first.
  if (state().Ocupado || index < 0 || index > kPartes) return;
  core().setOcupado(true);
  // A board click records mark 10, a part click mark 11.
  core().Grava_Marca(index == 0 ? 10 : 11);
  // The mouse point is converted by pontoNaImagem from the image's width and height before
  // judging.
  const QPointF ponto = RegrasComposicao::pontoNaImagem(x, y, twipsWidth(P[index]), twipsHeight(P[index]));
  executa(regras.P_MouseDown(index, ponto.x(), ponto.y(), contexto()));
  core().setOcupado(false);
}

void Compor::C_Click(int index) {
  if (state().Ocupado || index < 0 || index > kPartes) return;
  core().setOcupado(true);
  core().Grava_Marca(10);
  // The slot's tag tells the judge which item the clicked slot shows.
  executa(regras.C_Click(index, tagOf(C[index]), contexto()));
  core().setOcupado(false);
}

void Compor::L_MouseDown(int index, int botao, int shift, double x, double y) {
  if (index < 1 || index > kRotulos) return;
  // A label click counts as a board click at the same spot on the form. Label 1 at (120, 120)
  // clicked at (500, 100), with the board at (1080, 0), gives (120 + 500 - 1080, 120 + 100 - 0) =
  // (-460, 220).
  P_MouseDown(0, botao, shift, twipsLeft(L[index]) + x - twipsLeft(P[0]),
              twipsTop(L[index]) + y - twipsTop(P[0]));
}

void Compor::executa(const RegrasComposicao::Efeitos& efeitos) {
  PlayerServices& s = services();
  // Load number at entry; Acerto, Erro or Proximo_Item may end this lesson or load another.
  const int carga = carga_;
  for (const Efeito& e : efeitos) {
    // After an answer that ended the lesson (or loaded the form for another)
    // nothing of this click is left to do.
    if (!loaded() || carga != carga_) return;
    switch (e.tipo) {
      case Efeito::Acerto: core().Acerto(true); break;
      case Efeito::Erro: core().Erro(); break;
      case Efeito::Beep: QApplication::beep(); break;
      case Efeito::ColocaParte:
        if (e.a >= 1 && e.a <= kPartes) {
          mostraParte(e.a, true);
          s.Apresenta_Peca(P[e.a], Anim, e.b, 2, false);
          // The tag records the item the part now shows, which itemDaParte reads back.
          P[e.a]->setProperty(kTag, QString::number(e.b));
        }
        break;
      case Efeito::EscondeTabuleiro:
        P[0]->hide();
        C_Pro->hide();
        C_Ant->hide();
        break;
      case Efeito::ProximoItem:
        // A ProximoItem effect with a non-zero a advances only while rewards remain.
        if (e.a == 0 || state().Recompensas1 > 0) Proximo_Item();
        break;
      case Efeito::QuaseCompleta:
        // Leaves the rewards one short of the maximum.
        core().setRecompensas1(static_cast<qint16>(state().Cfg.Max_Reco - 1));
        break;
      case Efeito::TocaSom: s.Toca_Som(s.Som_Peca(e.a, e.b)); break;
      case Efeito::Casa: Posiciona_Casa(e.a, e.b, e.c, e.d, e.e); break;
      case Efeito::CasaRotulo: Posiciona_Casa_Rotulo(e.a, e.b, e.c); break;
      case Efeito::CasaPonto: Posiciona_Casa_Ponto(e.a, e.b, e.c, e.d, e.e, e.f); break;
      case Efeito::EscondeParte: mostraParte(e.a, false); break;
      case Efeito::EscondePartes:
        for (int k = 1; k <= std::min(e.a, kPartes); ++k) mostraParte(k, false);
        break;
      case Efeito::MostraParte: mostraParte(e.a, true); break;
      case Efeito::BordasSelecao:
        // Every part up to b except the chosen a gets a border; the chosen part gets none.
        for (int k = 1; k <= std::min(e.b, kPartes); ++k) borda(P[k], k != e.a);
        if (e.a >= 1 && e.a <= kPartes) borda(P[e.a], false);
        break;
      case Efeito::BordaParte:
        if (e.a >= 0 && e.a <= kPartes) borda(P[e.a], e.b != 0);
        break;
      case Efeito::BordaCasa:
        if (e.a >= 0 && e.a <= kPartes) borda(C[e.a], e.b != 0);
        break;
      case Efeito::DesabilitaCasa:
        if (e.a >= 0 && e.a <= kPartes) desabilita(C[e.a], true);
        break;
      case Efeito::EscondeCasa:
        if (e.a >= 0 && e.a <= kPartes) C[e.a]->hide();
        break;
      case Efeito::EscondeCasas:
        for (int k = 1; k <= std::min(e.a, kPartes); ++k) C[k]->hide();
        break;
      case Efeito::MostraFigura:
        if (e.a >= 0 && e.a <= kPartes) {
          int modo = e.d;
          // A non-zero e takes the picture from the second picture set; d is the presentation
          // mode.
          s.Mostra_Figura(P[e.a], Anim, e.e ? s.Figura2_Peca(e.b, e.c) : s.Figura_Peca(e.b, e.c), modo);
        }
        break;
      case Efeito::Apresenta:
        if (e.a >= 0 && e.a <= kPartes) s.Apresenta_Peca(P[e.a], Anim, e.b, e.c, false);
        break;
      case Efeito::ResultadoExtra: core().setResultado_Extra(e.texto); break;
      case Efeito::RotuloPreto:
        if (e.a >= 1 && e.a <= kRotulos) corDoTexto(L[e.a], Qt::black);
        break;
      case Efeito::PreparaEtapa: Prepara_Etapa(e.a); break;
      case Efeito::DesabilitaImagem:
        if (e.a >= 0 && e.a <= kPartes) desabilita(P[e.a], true);
        break;
    }
  }
  // The click that left nothing to do (the last part placed, the last card
  // found, the step series over) ends the lesson, whatever the rewards.
  if (!efeitos.isEmpty() && loaded() && carga == carga_ && !regras.resta(contexto()))
    core().Tarefa_Cumprida();
}

void Compor::Posiciona_Casa(int i, int j, int k, int jc, int modo) {
  // Moves slot k over the board region of item i's contour jc and shows item i's picture j in it:
  // mode 2 presents the item, any other mode shows the picture in that mode.
  if (k < 0 || k > kPartes) return;
  PlayerServices& s = services();
  ImagemClicavel* casa = C[k];
  casa->clear();
  // The slot is raised first, and elevaJanelas then lifts the rulers, caption box and buttons back
  // above it.
  casa->raise();
  const QRectF r = RegrasComposicao::Posiciona_Casa(tabuleiro(), s.Poligono_Peca(i, jc));
  setTwipsGeometry(casa, r.left(), r.top(), r.width(), r.height());
  casa->show();
  // Tag i lets C_Click tell the judge which item the slot shows.
  casa->setProperty(kTag, QString::number(i));
  elevaJanelas();
  if (modo == 2) {
    s.Apresenta_Peca(casa, Anim, i, j, false);
  } else {
    int m = modo;
    s.Mostra_Figura(casa, Anim, s.Figura_Peca(i, j), m);
  }
}

// Like Posiciona_Casa, but the place also depends on step label i's rectangle; a number outside
// the labels gives an empty rectangle.
void Compor::Posiciona_Casa_Rotulo(int i, int j, int k) {
  if (k < 0 || k > kPartes) return;
  PlayerServices& s = services();
  ImagemClicavel* casa = C[k];
  casa->raise();
  QRectF rotulo;
  if (i >= 1 && i <= kRotulos)
    rotulo = QRectF(twipsLeft(L[i]), twipsTop(L[i]), twipsWidth(L[i]), twipsHeight(L[i]));
  const QRectF r = RegrasComposicao::Posiciona_Casa_Rotulo(tabuleiro(), s.Poligono_Peca(i, j), rotulo);
  setTwipsGeometry(casa, r.left(), r.top(), r.width(), r.height());
  casa->show();
  casa->setProperty(kTag, QString::number(i));
  elevaJanelas();
  s.Apresenta_Peca(casa, Anim, i, j, false);
}

// The place comes from the explicit point x, y over the board, and the picture is always shown in
// mode 3.
void Compor::Posiciona_Casa_Ponto(int i, int j, int k, int jc, int x, int y) {
  if (k < 0 || k > kPartes) return;
  PlayerServices& s = services();
  ImagemClicavel* casa = C[k];
  const QRectF r = RegrasComposicao::Posiciona_Casa_Ponto(tabuleiro(), s.Poligono_Peca(i, jc), x, y);
  setTwipsGeometry(casa, r.left(), r.top(), r.width(), r.height());
  casa->raise();
  casa->show();
  casa->setProperty(kTag, QString::number(i));
  elevaJanelas();
  int modo = 3;
  s.Mostra_Figura(casa, Anim, s.Figura_Peca(i, j), modo);
}

void Compor::Proximo_Item() {
  if (!loaded()) return;
  // The caller's busy state is restored on exit rather than cleared, since executa calls this
  // while busy.
  const bool antes = state().Ocupado;
  core().setOcupado(true);
  core().Grava_Marca(2);
  const ActivityState& e = state();
  const lesson::PieceTable& pecas = core().Aula().Pecas;
  // The piece table's last row, or 0 while the table is not dimensioned.
  const int ultimo = pecas.isDimensioned() ? pecas.ubound(1) : 0;
  const RegrasComposicao::Navegacao n = regras.Proximo_Item(e.N_Pecas, e.Modo, ultimo);
  // Mostra shows the new item with its caption and waits for its sound. TudoFeito empties the
  // board and the caption, and any other answer changes nothing.
  if (n.tipo == RegrasComposicao::Navegacao::Mostra) {
    if (regras.Com_Texto) Ajusta_Txt(services().Texto_Peca(n.item, 1));
    services().Apresenta_Peca(P[0], Anim, n.item, 1, false);
    services().Aguarda_Som();
  } else if (n.tipo == RegrasComposicao::Navegacao::TudoFeito) {
    P[0]->clear();
    Txt->clear();
  }
  core().setOcupado(antes);
}

void Compor::C_Pro_Click() {
  if (!state().Ocupado) Proximo_Item();
}

void Compor::C_Ant_Click() {
  if (state().Ocupado) return;
  core().Grava_Marca(2);
  BusyScope ocupado(core());
  // Going back asks the judge's C_Ant, which needs only the piece count.
  const RegrasComposicao::Navegacao n = regras.C_Ant(state().N_Pecas);
  if (n.tipo != RegrasComposicao::Navegacao::Mostra) return;
  if (regras.Com_Texto) Ajusta_Txt(services().Texto_Peca(n.item, 1));
  services().Apresenta_Peca(P[0], Anim, n.item, 1, false);
}

void Compor::Help_Click() {
  // Plays the sound of what the pupil works on: the browsed item in activity 1, the step in 6, the
  // hint in 7. It is silent without the sound option or in any other activity.
  if (state().Ocupado || !core().Opcao_Som()) return;
  PlayerServices& s = services();
  switch (state().Atividade) {
    case 1: s.Toca_Som(s.Som_Peca(regras.Item_Atual, 1)); break;
    case 6: s.Toca_Som(s.Som_Peca(regras.Etapa, 1)); break;
    case 7: s.Toca_Som(s.Som_Peca(regras.Dica, 1)); break;
    default: break;
  }
}

void Compor::Limpa_Click() {
  if (state().Ocupado) return;
  // Limpa is disabled while the lesson numbered by option 7 is requested, so repeated clicks are
  // not taken meanwhile.
  Limpa->setEnabled(false);
  core().Pede_Aula(services().Numero_Opcao(7));
  Limpa->setEnabled(true);
}

void Compor::Ok_Click() {
  if (state().Ocupado) return;
  // The rulers stay in sight but no longer react; clicks reach the board again,
  // also where a ruler lies over it.
  IFundo->hide();
  regras.Reguas_Ativas = false;
  regras.Arrastando = false;
  for (int k = 1; k <= kReguas; ++k) Reg[k]->setAttribute(Qt::WA_TransparentForMouseEvents, true);
  for (int n = 1; n <= kPartes; ++n) P[n]->setEnabled(true);
  // Visible slots are lifted above rulers that were raised while being dragged.
  for (int k = 0; k <= kPartes; ++k)
    if (!C[k]->isHidden()) C[k]->raise();
  elevaJanelas();
}

void Compor::ownKey(int& codigo) {
  switch (codigo) {
    // Setting codigo to 0 marks a key as consumed.
    case 13:
      Ok_Click();
      codigo = 0;
      return;
    case 32:
      Memoria_Click();
      codigo = 0;
      return;
    case 112:
      Help_Click();
      codigo = 0;
      return;
    // The browse keys act only while their button is visible, as the captions Pg Up and Pg Dn
    // show.
    case 33:
      if (!C_Ant->isHidden()) C_Ant_Click();
      codigo = 0;
      return;
    case 34:
      if (!C_Pro->isHidden()) C_Pro_Click();
      codigo = 0;
      return;
    // Q, W, E and R pick ruler 1 to 4 as the current ruler without consuming the key.
    case 'Q': regras.Regua_Atual = 1; return;
    case 'W': regras.Regua_Atual = 2; return;
    case 'E': regras.Regua_Atual = 3; return;
    case 'R': regras.Regua_Atual = 4; return;
    default: break;
  }
  if (codigo >= '1' && codigo <= '7') {
    const int n = codigo - '0';
    // There are six part images: "7" names none.
    if (n <= kPartes && !P[n]->isHidden()) {
      // A digit acts as a left click at the part's corner (0, 0); a hidden part leaves the key
      // unconsumed.
      P_MouseDown(n, BotaoEsquerdo, 0, 0, 0);
      codigo = 0;
    }
  }
}

void Compor::Reg_MouseDown(int index, int botao, int shift, double x, double y) {
  Q_UNUSED(botao);
  Q_UNUSED(shift);
  if (!regras.Reguas_Ativas || index < 1 || index > kReguas) return;
  // Each press toggles dragging: a first press picks the ruler up and stores the grab point inside
  // it, a second press drops it.
  regras.Arrastando = !regras.Arrastando;
  regras.Desloc_X = static_cast<int>(std::lround(x));
  regras.Desloc_Y = static_cast<int>(std::lround(y));
  Reg[index]->raise();
  regras.Regua_Atual = index;
}

void Compor::Reg_MouseMove(int index, int botao, int shift, double x, double y) {
  Q_UNUSED(index);
  Q_UNUSED(botao);
  Q_UNUSED(shift);
  if (!regras.Reguas_Ativas || !regras.Arrastando) return;
  // The current ruler moves, not necessarily the one under the mouse. Grabbed at (100, 50) with
  // the mouse now at (130, 40), it moves 30 right and 10 up.
  Regua* r = Reg.value(regras.Regua_Atual);
  if (!r) return;
  moveTwips(r, twipsLeft(r) + x - regras.Desloc_X, twipsTop(r) + y - regras.Desloc_Y);
}

void Compor::IFundo_MouseMove(int botao, int shift, double x, double y) {
  Q_UNUSED(shift);
  Regua* r = Reg.value(regras.Regua_Atual);
  if (!r) return;
  // While dragging, the ruler's corner follows the mouse less the grab point. Otherwise a
  // left-button move sets the measure: horizontal rulers take x made form-relative less the
  // ruler's left, vertical rulers take y plus 320 less the ruler's top.
  if (regras.Arrastando) {
    moveTwips(r, x - regras.Desloc_X, y - regras.Desloc_Y);
  } else if (botao & BotaoEsquerdo) {
    if (r->Orientacao() != QLatin1String("V")) {
      r->Medida(x - twipsLeft(r) + twipsLeft(IFundo));
    } else {
      r->Medida(y + 320 - twipsTop(r));
    }
  }
}

void Compor::IFundo_MouseDown(int botao, int shift, double x, double y) {
  Q_UNUSED(shift);
  Q_UNUSED(x);
  Q_UNUSED(y);
  // Only a right click counts: it switches the current ruler between "V" and "H".
  if (botao != BotaoDireito) return;
  Regua* r = Reg.value(regras.Regua_Atual);
  if (!r) return;
  r->Posicao(r->Orientacao() != QLatin1String("V") ? QStringLiteral("V") : QStringLiteral("H"));
}

}  // namespace tavelo::player
