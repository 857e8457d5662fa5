// Every kind and variant of the activity forms played by a random pupil on
// random lessons: right and wrong answers through presses, drags and keys, in
// random order, until nothing is left to do. The lesson ends at the answer
// that leaves nothing to do (or earlier, only when that answer's reward fills
// the row), once, and reports each answer the pupil gave once; the pupil's
// score, not the form's rules, says what was right.
#include <QTimer>
#include "player/activities/bingo/bingo.h"
#include "player/activities/bingo/regras_bingo.h"
#include "player/activities/composition/compor.h"
#include "player/activities/composition/regras_composicao.h"
#include "player/activities/conditioning/condic.h"
#include "player/activities/counting/contar.h"
#include "player/activities/domino/domino.h"
#include "player/activities/jigsaw/quebra.h"

#include "player/activities/lesson_ends_fixture.h"
#include "player/activities/memory/memo.h"
#include "player/activities/pairing/compara.h"
#include "player/activities/shared/geometria.h"

namespace tavelo::player::test {
namespace {

// A bound on the pupil's actions: every lesson here is done in far fewer.
constexpr int kAcoes = 400;

// Clicks `w` at a point given in twips inside it, the pointer moved there
// first: through a point beside it, as a hand comes, since a move to where
// the pointer last moved is no move at all.
void levaAte(QWidget* w, QPointF p) {
  moveToTwips(w, p + QPointF(45, 45));
  moveToTwips(w, p);
  clickAtTwips(w, p);
}

// ---- Jigsaw ------------------------------------------------------------------------

// The pupil lays cells on places: its own cell (right once the whole puzzle
// lies right), another free place (wrong: mode 3 refuses it, modes 1 and 2
// leave it there to be taken back), or takes a cell back. Cells named by the
// lesson lie in place from the start.
RC_GTEST_FIXTURE_PROP(LessonEnds, AJigsawEndsWithItsPuzzleDone, ()) {
  Placar p = placar();
  const int modo = *rc::gen::inRange(1, 4);
  const int subModo = *rc::gen::inRange(1, 6);
  const int n = RegrasQuebra::celulas(subModo);
  // Some cells laid at the start, never all.
  const auto postas =
      *rc::gen::container<std::vector<bool>>(n, rc::gen::weightedElement<bool>({{1, true}, {3, false}}));
  QStringList lista;
  for (int c = 0; c < n; ++c)
    if (postas[c] && lista.size() < n - 1) lista << QString::number(c + 1);
  lesson::Aula a = aulaDe(1, 3, 1, modo, QStringLiteral("F"), QString::number(subModo));
  a.Pecas(1, 1).Figura = figuraDe(1);
  a.Opcoes(1).Texto = lista.join(QLatin1Char(','));
  Quebra* f = start<Quebra>(a, QStringLiteral("QUEBRA CABEÇA"), p);
  RC_ASSERT(f != nullptr);
  // What lies on each place, as the pupil laid it (the cells the lesson laid, seen there).
  std::vector<int> naPosicao(n, -1);
  for (int k = 0; k < n; ++k)
    if (!f->loca[k]->pixmap().isNull()) naPosicao[k] = k;
  std::vector<int> bandeja;  // tray images still in the tray
  for (int i = 0; i < n; ++i)
    if (std::find(naPosicao.begin(), naPosicao.end(), f->regras.celulaDe(i)) == naPosicao.end())
      bandeja.push_back(i);
  // The cell a place holds by the tray image laid on it.
  std::vector<int> imagemEm(n, -1);
  for (int i = 0; i < n; ++i)
    if (naPosicao[f->regras.celulaDe(i)] == f->regras.celulaDe(i) &&
        std::find(bandeja.begin(), bandeja.end(), i) == bandeja.end())
      imagemEm[f->regras.celulaDe(i)] = i;
  const auto leva = [&](int i, int k) {
    clickOn(f->Peca[i]);
    moveTo(*f, centreIn(f->loca[k]));
    clickAt(*f, centreIn(f->loca[k]));
  };
  const auto pronto = [&] {
    for (int k = 0; k < n; ++k)
      if (imagemEm[k] < 0 || f->regras.celulaDe(imagemEm[k]) != k) return false;
    return true;
  };
  Aluno aluno;
  for (int acao = 0; acao < kAcoes; ++acao) {
    std::vector<int> erradas;  // places holding a cell not their own
    for (int k = 0; k < n; ++k)
      if (imagemEm[k] >= 0 && f->regras.celulaDe(imagemEm[k]) != k) erradas.push_back(k);
    const int escolha = aluno.escolha(10, 9);
    if (!erradas.empty() && (escolha < 3 || aluno.acabou())) {
      // Takes a wrongly laid cell back to the tray: no answer.
      const int k = aluno.um(erradas);
      clickOn(f->loca[k]);
      bandeja.push_back(imagemEm[k]);
      imagemEm[k] = -1;
    } else if (!bandeja.empty()) {
      const int i = aluno.um(bandeja);
      const int certa = f->regras.celulaDe(i);
      std::vector<int> livresErradas;
      for (int k = 0; k < n; ++k)
        if (imagemEm[k] < 0 && k != certa) livresErradas.push_back(k);
      const bool erra = !livresErradas.empty() && escolha < 6;
      if (erra) {
        const int k = aluno.um(livresErradas);
        leva(i, k);
        p.errada();
        if (modo != 3) {
          imagemEm[k] = i;
          bandeja.erase(std::find(bandeja.begin(), bandeja.end(), i));
        }
      } else if (imagemEm[certa] < 0) {
        leva(i, certa);
        imagemEm[certa] = i;
        bandeja.erase(std::find(bandeja.begin(), bandeja.end(), i));
        if (pronto()) p.certa();
      }
    }
    if (confere(p, pronto())) return;
  }
  RC_FAIL("the puzzle was not finished within the pupil's actions");
}

// ---- Bingo -------------------------------------------------------------------------

// One card item to more than the card's nineteen cells: the items lie in a
// grid of regions, five by four (some items without one). The pupil takes
// the call and lays it on its own region (right once the card is full), on
// another's or off the card (wrong), or steps the call in mode 2 (in mode 1
// the timer steps it). A card of more items than cells is refused.
RC_GTEST_FIXTURE_PROP(LessonEnds, ABingoEndsWithItsCardFull, ()) {
  Placar p = placar();
  const int modo = *rc::gen::element(1, 2, 3);
  const int itens = *rc::gen::inRange(1, 23);  // card items
  const auto comRegiao =
      *rc::gen::container<std::vector<bool>>(itens, rc::gen::weightedElement<bool>({{4, true}, {1, false}}));
  RC_PRE(std::find(comRegiao.begin(), comRegiao.end(), true) != comRegiao.end());
  lesson::Aula a = aulaDe(itens + 1, 2, 1, modo, QStringLiteral("F"));
  a.Pecas(1, 1).Figura = figuraDe(0);
  // Mode 1's call moves on every 30 s: the test ticks the timer.
  a.Opcoes(1).Texto = QStringLiteral("30");
  // Item k's region: cell k of a 5 x 4 grid of the card (percent, y from the bottom).
  const auto centro = [](int k) { return QPointF(10 + ((k - 1) % 5) * 20, 87.5 - ((k - 1) / 5) * 25); };
  for (int k = 1; k <= itens; ++k) {
    a.Pecas(k + 1, 1).Figura = figuraDe(k);
    const QPointF c = centro(k);
    if (comRegiao[k - 1])
      a.Pecas(k + 1, 1).Contorno = QStringLiteral("%1/%2&%3/%2&%3/%4&%1/%4")
                                       .arg(c.x() - 8)
                                       .arg(c.y() - 10)
                                       .arg(c.x() + 8)
                                       .arg(c.y() + 10);
  }
  Bingo* f = start<Bingo>(a, QStringLiteral("BINGO"), p);
  if (itens > RegrasBingo::kCelulas) {
    RC_ASSERT(f == nullptr);
    // The refusal asks the hub for the next lesson.
    RC_ASSERT(hub_.waitFor(MSG_PROXIMA));
    return;
  }
  RC_ASSERT(f != nullptr);
  std::vector<bool> achado(itens + 1, false);
  const auto cartao = [&](QPointF pct) {
    return QPointF(600 + pct.x() / 99 * 8508, 120 + (99 - pct.y()) / 99 * 5508);
  };
  const auto feito = [&] {
    for (int k = 1; k <= itens; ++k)
      if (comRegiao[k - 1] && !achado[k]) return false;
    return true;
  };
  Aluno aluno;
  for (int acao = 0; acao < kAcoes; ++acao) {
    // The call the pupil sees.
    const int chamado = figuraMostrada(f->C[0]);
    RC_ASSERT(chamado >= 1 && chamado <= itens && comRegiao[chamado - 1] && !achado[chamado]);
    const int escolha = aluno.escolha(10, 9);
    if (modo == 2 && escolha < 2) {
      pressKey(*f, escolha == 0 ? 33 : 34);  // another call
      continue;
    }
    if (modo == 1 && escolha < 2) {
      // The timer's next call, while no figure is carried.
      RC_ASSERT(f->Timer1->isActive());
      f->Avanca_Figura(true);
      continue;
    }
    clickOn(f->C[0]);
    QWidget* base = named(*f, QStringLiteral("I_Base"));
    if (escolha < 5) {
      // Another item's cell, or off the card.
      std::vector<int> outros;
      for (int k = 1; k <= itens; ++k)
        if (k != chamado && comRegiao[k - 1]) outros.push_back(k);
      levaAte(base, outros.empty() || escolha == 4 ? QPointF(11000, 6500) : cartao(centro(aluno.um(outros))));
      p.errada();
    } else {
      levaAte(base, cartao(centro(chamado)));
      achado[chamado] = true;
      if (feito()) p.certa();
    }
    if (confere(p, feito())) return;
  }
  RC_FAIL("the card was not filled within the pupil's actions");
}

// ---- Domino ------------------------------------------------------------------------

// One tile to more than the hand's nine (a longer lesson deals its first
// nine). The pupil lays each tile where it touches nothing (it fits: twelve
// such spots, three rows of four, have room for the whole hand), or drops it
// on a cell already taken (wrong); the last tile laid is the board done.
RC_GTEST_FIXTURE_PROP(LessonEnds, ADominoEndsWithItsLastTileLaid, ()) {
  Placar p = placar();
  const int pecas = *rc::gen::inRange(1, 13);
  lesson::Aula a = aulaDe(pecas, 2, 1, 1, QStringLiteral("F"));
  for (int i = 1; i <= pecas; ++i) {
    a.Pecas(i, 1).Valor = static_cast<std::int16_t>(*rc::gen::inRange(1, 7));
    a.Pecas(i, 2).Valor = static_cast<std::int16_t>(*rc::gen::inRange(1, 7));
    a.Pecas(i, 1).Figura = figuraDe(a.Pecas(i, 1).Valor);
    a.Pecas(i, 2).Figura = figuraDe(a.Pecas(i, 2).Valor);
  }
  Domino* f = start<Domino>(a, QStringLiteral("DOMINO"), p);
  RC_ASSERT(f != nullptr);
  const RetanguloTwips primeira{twipsLeft(f->tabu[0]), twipsTop(f->tabu[0]), twipsWidth(f->tabu[0]),
                                twipsHeight(f->tabu[0])};
  std::vector<bool> ocupada(RegrasDomino::kCasas, false);
  std::vector<int> naMao;
  for (int i = 1; i <= std::min(pecas, RegrasDomino::kMaxPecas); ++i) naMao.push_back(i);
  std::vector<int> livres;  // a tile's first cell, apart from every other spot
  for (int linha : {0, 2, 4})
    for (int coluna : {0, 3, 6, 9}) livres.push_back(linha * RegrasDomino::kColunas + coluna);
  const auto solta = [&](int c) {
    const RetanguloTwips casa = RegrasDomino::casa(c, primeira);
    levaAte(named(*f, QStringLiteral("Im")),
            QPointF(casa.esquerda + casa.largura / 2, casa.topo + casa.altura / 2));
  };
  Aluno aluno;
  for (int acao = 0; acao < kAcoes; ++acao) {
    const int i = aluno.um(naMao);
    std::vector<int> tomadas;
    for (int c = 0; c < RegrasDomino::kCasas; ++c)
      if (ocupada[c]) tomadas.push_back(c);
    clickOn(f->Peca[2 * i - 2]);  // the tile's first half
    if (!tomadas.empty() && aluno.erra()) {
      solta(aluno.um(tomadas));
      p.errada();
    } else {
      const int c = aluno.um(livres);
      solta(c);
      livres.erase(std::find(livres.begin(), livres.end(), c));
      ocupada[c] = ocupada[c + 1] = true;
      naMao.erase(std::find(naMao.begin(), naMao.end(), i));
      if (naMao.empty()) p.certa();
    }
    if (confere(p, naMao.empty())) return;
  }
  RC_FAIL("the tiles were not laid within the pupil's actions");
}

// ---- Pairing -----------------------------------------------------------------------

// One to eight items of values 1 to n (some marked with an option text,
// which no pair may take); the form takes the first five and pads fewer with
// empty frames. The pupil pairs a place of each row, right or wrong, in
// either order, clicks an empty frame now and then (nothing happens), types
// the names of variant 2 when asked (right or wrong), and in mode 6 takes the
// items in the lesson's order.
RC_GTEST_FIXTURE_PROP(LessonEnds, APairingEndsWithItsLastPair, ()) {
  Placar p = placar();
  const int modo = *rc::gen::inRange(1, 7);
  const int atividade = modo == 6 ? 1 : *rc::gen::element(1, 2);
  const int itens = *rc::gen::inRange(1, 9);
  const int n = std::min(itens, 5);  // the items the form takes
  const auto marcados =
      *rc::gen::container<std::vector<bool>>(itens, rc::gen::weightedElement<bool>({{1, true}, {4, false}}));
  RC_PRE(modo == 6 || std::find(marcados.begin(), marcados.begin() + n, false) != marcados.begin() + n);
  lesson::Aula a = aulaDe(itens, 2, atividade, modo, QStringLiteral("FT"));
  for (int i = 1; i <= itens; ++i) {
    for (int j = 1; j <= 2; ++j) {
      a.Pecas(i, j).Figura = figuraDe(i);
      a.Pecas(i, j).Texto = QStringLiteral("NOME%1").arg(i);
      a.Pecas(i, j).Valor = static_cast<std::int16_t>(i);
    }
    if (modo != 6 && marcados[i - 1]) a.Pecas(i, 1).Opcao = QStringLiteral("x");
  }
  Compara* f = start<Compara>(a, QStringLiteral("COMPARAÇÃO"), p);
  RC_ASSERT(f != nullptr);
  // Which item each place shows: the value of its piece, as its figure tells
  // (0: an empty frame).
  const auto valorEm = [&](int lugar) { return int(core_.Aula().Pecas(lugar, 1).Valor); };
  const auto marcado = [&](int lugar) {
    return modo != 6 && valorEm(lugar) > 0 && marcados[valorEm(lugar) - 1];
  };
  std::vector<bool> pareado(11, false);
  std::vector<bool> nomeado(6, false);  // by value: its name was typed
  int ordem = 0;                        // mode 6: items put in order
  const auto feito = [&] {
    if (modo == 6) return ordem == n;
    for (int v = 1; v <= n; ++v) {
      if (marcados[v - 1]) continue;
      bool par = false;
      for (int l = 1; l <= 5; ++l) par = par || (pareado[l] && valorEm(l) == v);
      if (!par) return false;
      if (atividade == 2 && !nomeado[v]) return false;
    }
    return true;
  };
  Aluno aluno;
  // Answers the open prompt: a wrong name first, sometimes, then the right one.
  const auto responde = [&](int lugar) {
    while (f->Digitando) {
      CaixaTexto* caixa = f->T[lugar];
      caixa->clear();
      const bool erra = aluno.erra();
      QTest::keyClicks(caixa, erra ? QStringLiteral("XYZ") : QStringLiteral("nome%1").arg(valorEm(lugar)));
      pressKey(*f, 13);
      if (erra) {
        p.errada();
      } else {
        nomeado[valorEm(lugar)] = true;
        p.certa();
      }
      if (confere(p, feito())) return true;
    }
    return false;
  };
  // The place the form holds selected, as the pupil knows it: a wrong pair
  // leaves it selected, and the next pair starts from it.
  int selecionado = 0;
  const auto livresDe = [&](int grupo) {
    std::vector<int> v;
    for (int l = grupo == 1 ? 1 : 6; l <= (grupo == 1 ? 5 : 10); ++l)
      if (!pareado[l] && valorEm(l) > 0) v.push_back(l);
    return v;
  };
  std::vector<int> vazios;  // the empty frames
  for (int l = 1; l <= 10; ++l)
    if (valorEm(l) == 0) vazios.push_back(l);
  RC_ASSERT(int(vazios.size()) == 2 * (5 - n));
  const auto grupoDe = [](int lugar) { return lugar <= 5 ? 1 : 2; };
  // The free place of the other row that pairs with a place clicked first.
  const auto parceiro = [&](int lugar) {
    for (int o : livresDe(3 - grupoDe(lugar)))
      if (valorEm(o) == valorEm(lugar) && !marcado(o)) return o;
    return 0;
  };
  // Clicks a place as the first of a pair (a row-1 item asks for its name in
  // variant 2); true when the lesson ended meanwhile.
  const auto seleciona = [&](int lugar) {
    selecionado = lugar;
    clickOn(f->P[lugar]);
    return atividade == 2 && lugar <= 5 && !nomeado[valorEm(lugar)] && responde(lugar);
  };
  for (int acao = 0; acao < kAcoes; ++acao) {
    if (!vazios.empty() && aluno.escolha(8, 1) == 0) {
      // An empty frame: nothing to pick, pair or put in order.
      const QString antes = core_.coreState().Respostas;
      clickOn(f->P[aluno.um(vazios)]);
      RC_ASSERT(core_.coreState().Respostas == antes);
      if (confere(p, feito())) return;
      continue;
    }
    if (modo == 6) {
      const int esperado = ordem + 1;
      const std::vector<int> livres = livresDe(1);
      int certo = 0;
      for (int l : livres)
        if (valorEm(l) == esperado) certo = l;
      const int l = aluno.acabou() ? certo : aluno.um(livres);
      // Judged by the item the place shows before the click (a right one moves).
      const bool certa = valorEm(l) == esperado;
      clickOn(f->P[l]);
      if (certa) {
        // The item goes to place `ordem + 1`; the one there comes to l.
        ++ordem;
        pareado[ordem] = true;
        p.certa();
      } else {
        p.errada();
      }
      if (confere(p, feito())) return;
      continue;
    }
    if (aluno.acabou() && (selecionado == 0 || parceiro(selecionado) == 0)) {
      // A place that pairs, in the selected one's row (a click in the other
      // row would judge the pair).
      int novo = 0;
      for (int g : {1, 2}) {
        if (selecionado != 0 && g != grupoDe(selecionado)) continue;
        for (int l : livresDe(g))
          if (novo == 0 && l != selecionado && parceiro(l) != 0) novo = l;
      }
      RC_ASSERT(novo != 0);
      if (seleciona(novo)) return;
    } else if (selecionado == 0) {
      if (seleciona(aluno.um(livresDe(1 + aluno.escolha(2))))) return;
    }
    // Once the script is over, the partner; a place without one (its script
    // ran out while choosing it) is paired wrong and stays selected.
    const int par = parceiro(selecionado);
    const int segundo = aluno.acabou() && par != 0 ? par : aluno.um(livresDe(3 - grupoDe(selecionado)));
    const int l = std::min(selecionado, segundo), r = std::max(selecionado, segundo);
    // The pair is right when the values match and the place clicked second bears no mark.
    const bool certo = valorEm(l) == valorEm(r) && !marcado(segundo);
    const int valorDoPar = valorEm(l);
    clickOn(f->P[segundo]);
    if (certo) {
      // Group 1's item moves under R; the row partner asks for its name if it has none.
      pareado[r] = pareado[r - 5] = true;
      selecionado = 0;
      if (atividade != 2) p.certa();
      if (atividade == 2 && !nomeado[valorDoPar] && responde(r - 5)) return;
    } else {
      p.errada();
    }
    if (confere(p, feito())) return;
  }
  RC_FAIL("the pairs were not made within the pupil's actions");
}

// ---- Conditioning ------------------------------------------------------------------

// Mode 2: the operator presents an item of the list and the pupil types a key:
// its letter (right) or another item's or none's (wrong). Every item answered
// right is the lesson done.
RC_GTEST_FIXTURE_PROP(LessonEnds, AConditioningLessonEndsWithEveryItemAnswered, ()) {
  Placar p = placar();
  const int itens = *rc::gen::inRange(1, 13);
  lesson::Aula a = aulaDe(itens, 1, 1, 2, QStringLiteral("F"));
  for (int i = 1; i <= itens; ++i) {
    a.Pecas(i, 1).Texto = QString(QChar('A' + i - 1));
    a.Pecas(i, 1).Figura = figuraDe(i);
  }
  Condic* f = start<Condic>(a, QStringLiteral("CONDICIONA"), p);
  RC_ASSERT(f != nullptr);
  std::vector<bool> respondido(itens + 1, false);
  const auto feito = [&] { return std::count(respondido.begin() + 1, respondido.end(), true) == itens; };
  Aluno aluno;
  for (int acao = 0; acao < kAcoes; ++acao) {
    // The operator's choice; once the pupil's script is over, an item not yet answered.
    int proximo = 1;
    while (proximo < itens && respondido[proximo]) ++proximo;
    const int item = 1 + aluno.escolha(itens, proximo - 1);
    // The operator's click on the item's line of the list.
    QTest::mouseClick(f->Lis->viewport(), Qt::LeftButton, {},
                      f->Lis->visualItemRect(f->Lis->item(item - 1)).center());
    // Wrong: the next item's letter, or a letter of none when there is no other.
    const bool erra = aluno.erra();
    const int outro = item % itens + 1;
    const QChar tecla = !erra ? QChar('A' + item - 1) : outro == item ? QChar('Z') : QChar('A' + outro - 1);
    QTest::keyClicks(named(*f, QStringLiteral("Entrada")), QString(tecla));
    if (erra) {
      p.errada();
    } else {
      respondido[item] = true;
      p.certa();
    }
    if (confere(p, feito())) return;
  }
  RC_FAIL("the items were not answered within the pupil's actions");
}

// ---- Memory ------------------------------------------------------------------------

// Every variant that judges, on one item to more than the five places hold:
// the pupil finds the model among the places (1 and 7, the model by its
// figure), types its name (2), finds its equal (3), the item marked "@" (4),
// every place equal to the model (6: its equals beyond the places take the
// places of others), or a place of a value not above or not below the
// model's (8, 9); right or wrong as it chooses. The models come one by one,
// each right answer bringing the next.
RC_GTEST_FIXTURE_PROP(LessonEnds, AMemoryLessonEndsWithEveryModelFound, ()) {
  Placar p = placar();
  const int atividade = *rc::gen::element(1, 2, 3, 4, 6, 7, 8, 9);
  // One item to more than the five places hold (the form then keeps five).
  const int lugares = *rc::gen::inRange(1, 9);
  const int itens = atividade == 6 ? lugares + 1 : lugares;
  lesson::Aula a =
      aulaDe(itens, 2, atividade, 1, atividade == 2 ? QStringLiteral("F") : QStringLiteral("FT"));
  // Texts of a small pool for the variants of equal items, else one each.
  const auto pool = *rc::gen::container<std::vector<int>>(itens, rc::gen::inRange(0, 3));
  int marcado = *rc::gen::inRange(1, itens + 1);
  for (int i = 1; i <= itens; ++i) {
    a.Pecas(i, 1).Figura = figuraDe(i);
    const bool iguais = atividade == 3 || atividade == 6;
    a.Pecas(i, 1).Texto =
        iguais ? QStringLiteral("NOME%1").arg(pool[i - 1]) : QStringLiteral("NOME%1").arg(i);
    a.Pecas(i, 2).Valor = static_cast<std::int16_t>(*rc::gen::inRange(1, 6));
    if (atividade == 4 && i == marcado) a.Pecas(i, 1).Opcao = QStringLiteral("@");
  }
  if (atividade == 6) {
    // The model is item 1; one place at least equals it.
    a.Pecas(1, 1).Texto = QStringLiteral("MODELO");
    a.Pecas(*rc::gen::inRange(2, itens + 1), 1).Texto = QStringLiteral("MODELO");
    for (int i = 2; i <= itens; ++i)
      if (*rc::gen::inRange(0, 3) == 0) a.Pecas(i, 1).Texto = QStringLiteral("MODELO");
    a.Opcoes(1).Texto.clear();
    a.Opcoes.redim(2);
    a.Opcoes(2).Texto = *rc::gen::element(QStringLiteral("C"), QStringLiteral("S"), QString());
  }
  // What the pupil knows of each item, by its figure.
  const auto textoDe = [&](int fig) { return a.Pecas(fig, 1).Texto; };
  const auto valorDe = [&](int fig) { return int(a.Pecas(fig, 2).Valor); };
  Memo* f = start<Memo>(a, QStringLiteral("MEMÓRIA"), p);
  RC_ASSERT(f != nullptr);
  const int n = std::min(lugares, 5);
  int achados = 0;                     // models found (steps done)
  std::vector<bool> achado(6, false);  // variant 6: places found
  // Variant 6: the places that show the model, as the pupil sees them at the start.
  std::vector<int> iguais;
  for (int j = 1; j <= n; ++j)
    if (f->T[j]->text() == QLatin1String("MODELO")) iguais.push_back(j);
  const auto feito = [&] {
    if (atividade == 3) return achados == 1;
    if (atividade == 6) return std::all_of(iguais.begin(), iguais.end(), [&](int j) { return achado[j]; });
    return achados == n;
  };
  bool terminado = false;
  Aluno aluno;
  for (int acao = 0; acao < kAcoes && !terminado; ++acao) {
    RC_ASSERT(f->loaded());
    // The model the pupil sees, and what each place shows.
    const int modelo = atividade == 6 ? 1 : figuraMostrada(f->P[0]);
    RC_ASSERT(atividade == 4 || modelo >= 1);
    std::vector<int> certos, errados;
    for (int j = 1; j <= n; ++j) {
      const int fig = atividade == 7 ? -1 : figuraMostrada(f->P[j]);
      const QString texto = f->T[j]->text();
      bool certo = false;
      switch (atividade) {
        case 1: certo = fig == modelo; break;
        case 7: certo = texto == textoDe(modelo); break;
        case 3: certo = texto.toUpper() == textoDe(modelo).toUpper(); break;
        case 4: certo = fig == marcado; break;
        case 6: certo = texto == QLatin1String("MODELO") && !achado[j]; break;
        case 8: certo = valorDe(fig) <= valorDe(modelo); break;
        case 9: certo = valorDe(fig) >= valorDe(modelo); break;
        default: break;
      }
      if (atividade == 6 && achado[j]) continue;  // found: not clicked again
      (certo ? certos : errados).push_back(j);
    }
    const bool erra = aluno.erra();
    if (atividade == 2) {
      f->T[0]->clear();
      QTest::keyClicks(f->T[0], erra ? QStringLiteral("QQQ") : textoDe(modelo));
      pressKey(*f, 13);
    } else {
      RC_ASSERT(!certos.empty());
      const bool errou = erra && !errados.empty();
      const int j = aluno.um(errou ? errados : certos);
      clickOn(f->P[j]);
      if (!errou && atividade == 6) achado[j] = true;
      if (errou) {
        p.errada();
        terminado = confere(p, feito());
        continue;
      }
    }
    if (atividade == 2 && erra) {
      p.errada();
    } else {
      ++achados;
      p.certa();
    }
    terminado = confere(p, feito());
  }
  RC_ASSERT(terminado);
}

// Every mode, with what it hides a second after each start (the model's
// text, the whole model, the places' figures, the places' texts behind their
// numbers, the model's area): the pupil finds the model among one to four
// places (variant 1) or among their texts (variant 7), looking while the
// lesson shows them and remembering what it saw once they are hidden.
RC_GTEST_FIXTURE_PROP(LessonEnds, AMemoryLessonEndsInEveryMode, ()) {
  Placar p = placar();
  const int modo = *rc::gen::inRange(1, 8);
  const int atividade = *rc::gen::element(1, 7);
  // Variant 7 shows its model by figure alone, which mode 7 hides at once.
  RC_PRE(!(atividade == 7 && modo == 7));
  const int n = *rc::gen::inRange(1, 5);
  lesson::Aula a = aulaDe(n, 2, atividade, modo, QStringLiteral("FT"));
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= 2; ++j) {
      a.Pecas(i, j).Figura = figuraDe(i);
      a.Pecas(i, j).Texto = QStringLiteral("NOME%1").arg(i);
    }
  a.Opcoes(1).Texto = QStringLiteral("1");  // a second before the mode hides
  // What the pupil saw of the model and of each place, kept while it shows.
  int modeloVisto = -1;
  std::vector<int> lugarVisto(6, -1);
  Memo* f = nullptr;
  const auto itemDoTexto = [&](const QString& t) {
    return t.startsWith(QLatin1String("NOME")) ? t.mid(4).toInt() : -1;
  };
  const auto olha = [&] {
    // The form the core shows, also while the first start still runs.
    f = static_cast<Memo*>(core_.forms()->formForKind(QStringLiteral("MEMÓRIA")));
    if (!f || !f->loaded()) return;
    const int m = figuraMostrada(f->P[0]) >= 1 ? figuraMostrada(f->P[0]) : itemDoTexto(f->T[0]->text());
    if (m >= 1) modeloVisto = m;
    for (int j = 1; j <= std::min(n, 5); ++j) {
      const int k = atividade == 7                 ? itemDoTexto(f->T[j]->text())
                    : figuraMostrada(f->P[j]) >= 1 ? figuraMostrada(f->P[j])
                                                   : itemDoTexto(f->T[j]->text());
      if (k >= 1) lugarVisto[size_t(j)] = k;
    }
  };
  QTimer olhos;
  QObject::connect(&olhos, &QTimer::timeout, olha);
  olhos.start(20);
  f = start<Memo>(a, QStringLiteral("MEMÓRIA"), p);
  RC_ASSERT(f != nullptr);
  Aluno aluno;
  int achados = 0;
  for (int passo = 0; passo < 3 * n + 10; ++passo) {
    olha();
    RC_ASSERT(modeloVisto >= 1);
    std::vector<int> certos, errados;
    for (int j = 1; j <= n; ++j) (lugarVisto[size_t(j)] == modeloVisto ? certos : errados).push_back(j);
    RC_ASSERT(certos.size() == 1);
    const bool erra = !errados.empty() && aluno.erra();
    const int j = aluno.um(erra ? errados : certos);
    if (!erra) {
      // The next model and its places are new: the pupil looks again.
      modeloVisto = -1;
      std::fill(lugarVisto.begin(), lugarVisto.end(), -1);
    }
    clickOn(f->P[j]);
    if (erra) {
      p.errada();
    } else {
      ++achados;
      p.certa();
    }
    if (confere(p, achados == n)) return;
  }
  RC_FAIL("the models were not found within the pupil's steps");
}

// ---- Counting ----------------------------------------------------------------------

// The refusal at the start of a counting lesson whose box can never be right,
// in the words that name what keeps it so; the next lesson is asked for.
void recusadaContagem(const ::tavelo::test::RecordingMessageBoxes& caixas, ::tavelo::test::FakeHub& hub,
                      const QString& motivo) {
  RC_TAG(motivo.left(36).toStdString());
  const QString prompt =
      QStringLiteral("A atividade \"CONTAR\" não pôde ser iniciada com esta aula.\n") + motivo;
  RC_ASSERT(std::any_of(caixas.shown().begin(), caixas.shown().end(),
                        [&](const auto& b) { return b.prompt.startsWith(prompt); }));
  RC_ASSERT(hub.waitFor(MSG_PROXIMA));
}

// A problem text as an author writes it: maybe beginning with a number, which
// is the number of the right button from mode 4 on (none: the check mark).
QString problemaSorteado() {
  return *rc::gen::element(QStringLiteral("Ponha as figuras na caixa"),
                           QStringLiteral("1 Ponha as figuras na caixa"), QStringLiteral("2 bolas na caixa"),
                           QStringLiteral("3 bolas na caixa"));
}
int botaoDoProblema(const QString& problema) {
  return problema.front().isDigit() ? problema.front().digitValue() : 1;
}

// One to twelve balls (figure 1) and up to seven stars (figure 2) under a
// box of one area for any kind (asking all of them or fewer), or of two areas
// each for its kind (area 1 now and then without its contour, when it takes
// every drop and area 2 none); more of a kind than the table's grid holds is
// refused. The grid of the stacked pictures has ten cells, two rows of five:
// the figures after them go on in further columns, the 13th and later beyond
// the form's right edge, where the pupil never sees nor takes them. The
// pupil carries each figure she sees into the box or misses it (wrong), then
// gives the count (mode 1 types it, right or wrong; mode 2 accepts the one
// shown) or the answer button (mode 4: the button the problem text's number
// names; the other is wrong); mode 3 asks for the box alone. Mode 8: a click
// puts a figure of the box's kind into it (another kind is wrong). A lesson
// whose box can never be right is refused at its start in words that name
// why: a text that names a button mode 4 does not show, an area whose list
// asks for a figure it cannot take (one without its file, one named twice),
// an area no drop reaches, figures the box needs beyond the form.
RC_GTEST_FIXTURE_PROP(LessonEnds, ACountingLessonEndsWithItsBoxAndCount, ()) {
  Placar p = placar();
  const int modo = *rc::gen::element(1, 2, 3, 4, 8);
  const int bolas = *rc::gen::inRange(1, 13);
  const int estrelas = *rc::gen::inRange(0, 8);
  const bool duasAreas = modo != 8 && estrelas > 0 && *rc::gen::arbitrary<bool>();
  const bool semContorno = duasAreas && *rc::gen::element(false, false, false, true);
  const int total = bolas + estrelas;
  // One area of any kind: all of the figures, or fewer.
  const int pedidas =
      modo != 8 && !duasAreas && *rc::gen::arbitrary<bool>() ? *rc::gen::inRange(1, total + 1) : total;
  const QString problema = problemaSorteado();
  // The balls' area asks one more of a figure its list cannot take: 1 a
  // figure without its file, 2 the balls again.
  const int defeito = duasAreas && modo <= 4 ? *rc::gen::element(0, 0, 1, 2) : 0;
  lesson::Aula a = aulaDe(duasAreas ? 5 : 4, RegrasContagem::kTipos, 2, modo, QStringLiteral("FT"));
  a.Pecas(1, 1).Texto = QStringLiteral("Figuras");
  a.Pecas(1, 1).Figura = figuraDe(0);
  a.Pecas(1, 2).Figura = figuraDe(9);
  a.Pecas(1, 2).Texto = QString::number(modo == 8 ? bolas : pedidas);
  a.Pecas(1, 3).Texto = problema;
  a.Pecas(2, 1).Figura = figuraDe(1);
  a.Pecas(2, 1).Texto = QString::number(bolas);
  if (estrelas > 0) {
    a.Pecas(2, 2).Figura = figuraDe(2);
    a.Pecas(2, 2).Texto = QString::number(estrelas);
  }
  if (modo == 8) {
    // The box takes the balls: its list names them.
    a.Pecas(4, 1).Figura = figuraDe(1);
    a.Pecas(4, 1).Texto = QString::number(bolas);
  } else if (duasAreas) {
    a.Pecas(4, 1).Figura = figuraDe(1);
    a.Pecas(4, 1).Texto = QString::number(bolas);
    if (!semContorno) a.Pecas(4, 1).Contorno = QStringLiteral("0/0&49/0&49/99&0/99");
    a.Pecas(5, 1).Figura = figuraDe(2);
    a.Pecas(5, 1).Texto = QString::number(estrelas);
    a.Pecas(5, 1).Contorno = QStringLiteral("51/0&99/0&99/99&51/99");
    if (defeito > 0) {
      a.Pecas(4, 2).Figura = defeito == 1 ? QStringLiteral("sumida") : figuraDe(1);
      a.Pecas(4, 2).Texto = QStringLiteral("1");
    }
  } else {
    a.Pecas(4, 1).Texto = QString::number(pedidas);
  }
  CONTAR* f = start<CONTAR>(a, QStringLiteral("CONTAR"), p);
  // The table's grid holds two rows of five.
  if (bolas > 10) {
    RC_TAG("more balls than the grid");
    RC_ASSERT(f == nullptr);
    // The refusal asks the hub for the next lesson.
    RC_ASSERT(hub_.waitFor(MSG_PROXIMA));
    return;
  }
  const int botao = botaoDoProblema(problema);
  if (modo == 4 && botao > 2) {
    RC_ASSERT(f == nullptr);
    recusadaContagem(caixas_, hub_,
                     QStringLiteral("O texto do problema \"%1\" pede o botão %2").arg(problema).arg(botao));
    return;
  }
  if (defeito > 0) {
    RC_ASSERT(f == nullptr);
    recusadaContagem(caixas_, hub_,
                     defeito == 1
                         ? QStringLiteral("A área 1 pede a figura \"sumida\", que não existe")
                         : QStringLiteral("A área 1 pede a figura \"%1\" duas vezes").arg(figuraDe(1)));
    return;
  }
  if (semContorno) {
    RC_ASSERT(f == nullptr);
    recusadaContagem(caixas_, hub_,
                     QStringLiteral("A área 1 não tem contorno e recebe toda figura solta na caixa: nenhuma "
                                    "figura chega na área 2."));
    return;
  }
  // Where the author sees the figures: the grid's columns every 1945 twips
  // from 730, two figures each, the balls first; the form 12135 twips wide.
  // The 13th figure and the ones after it lie beyond its right edge.
  const int alcancaveis = std::min(total, 12);
  const QString listaLonge = [&] {
    QStringList n;
    for (int k = 13; k <= total; ++k) n << QString::number(k);
    return n.size() <= 1 ? n.join(QString())
                         : n.mid(0, n.size() - 1).join(QStringLiteral(", ")) + " e " + n.last();
  }();
  const QString porque =
      QStringLiteral(
          " %1 da figura 1 %2 além da borda direita da tela, onde o aluno não %3 "
          "alcança: a grade da figura 1 tem 10 lugares, e a aula põe %4 figuras nela.")
          .arg(total == 13 ? QStringLiteral("A figura 13") : QStringLiteral("As figuras ") + listaLonge)
          .arg(total == 13 ? QStringLiteral("fica") : QStringLiteral("ficam"))
          .arg(total == 13 ? QStringLiteral("a") : QStringLiteral("as"))
          .arg(total);
  if (modo != 8 && !duasAreas && pedidas > alcancaveis) {
    RC_ASSERT(f == nullptr);
    recusadaContagem(
        caixas_, hub_,
        QStringLiteral("As áreas sem lista pedem %1 figuras de qualquer tipo, e só sobram %2 para "
                       "levar.")
                .arg(pedidas)
                .arg(alcancaveis) +
            porque);
    return;
  }
  if (modo != 8 && duasAreas && total > alcancaveis) {
    RC_ASSERT(f == nullptr);
    recusadaContagem(caixas_, hub_,
                     QStringLiteral("A caixa pede %1 da figura \"%2\", e só há %3 para levar.")
                             .arg(estrelas)
                             .arg(figuraDe(2))
                             .arg(estrelas - (total - alcancaveis)) +
                         porque);
    return;
  }
  RC_ASSERT(f != nullptr);
  RC_TAG(total > alcancaveis ? "played, figures beyond the form" : "played");
  const QRectF caixa = f->regras.tela().p2;
  const auto naCaixa = [&](double x, double y) {
    return QPointF(caixa.left() + x / 99 * caixa.width(), caixa.top() + (99 - y) / 99 * caixa.height());
  };
  // The figures still out of the box that the pupil sees on the form.
  std::vector<int> fora;
  for (int k = 0; k <= f->regras.ultimaFig(); ++k)
    if (f->C[k]->isVisible() && f->rect().intersects(f->C[k]->geometry())) fora.push_back(k);
  RC_ASSERT(int(fora.size()) == alcancaveis);
  int dentro = 0;
  bool cheia = false, contou = false;
  const auto feito = [&] {
    if (modo == 8) {
      return std::none_of(fora.begin(), fora.end(), [&](int k) { return figuraMostrada(f->C[k]) == 1; });
    }
    return modo == 3 ? cheia : contou;
  };
  Aluno aluno;
  for (int acao = 0; acao < kAcoes; ++acao) {
    const int escolha = aluno.escolha(10, 9);
    if (modo == 8) {
      // Once the script is over, a ball.
      std::vector<int> bolasFora;
      for (int k : fora)
        if (figuraMostrada(f->C[k]) == 1) bolasFora.push_back(k);
      const int k = aluno.acabou() ? bolasFora.front() : aluno.um(fora);
      const bool bola = figuraMostrada(f->C[k]) == 1;
      clickOn(f->C[k]);
      if (bola) {
        fora.erase(std::find(fora.begin(), fora.end(), k));
        p.certa();
      } else {
        p.errada();
      }
    } else if (!cheia) {
      const int k = aluno.um(fora);
      const int fig = figuraMostrada(f->C[k]);
      clickOn(f->C[k]);
      QWidget* base = named(*f, QStringLiteral("I_Base"));
      if (escolha < 3) {
        // Off the box, or into the other kind's area.
        levaAte(base, duasAreas && escolha == 0 ? naCaixa(fig == 1 ? 75 : 25, 50) : QPointF(200, 7000));
        p.errada();
      } else {
        levaAte(base, naCaixa(!duasAreas ? 10 + 7 * (dentro % 12) : fig == 1 ? 25 : 75, 50));
        fora.erase(std::find(fora.begin(), fora.end(), k));
        if (++dentro == pedidas) {
          cheia = true;
          if (modo <= 3) p.certa();
        }
      }
    } else if (modo == 4) {
      const bool certo = escolha >= 3;
      clickOn(f->Bt[certo ? botao : 3 - botao]);
      if (certo) {
        contou = true;
        p.certa();
      } else {
        p.errada();
      }
    } else {
      // The count: typed in mode 1 (right or wrong), accepted as shown in mode 2.
      const bool erra = modo == 1 && escolha < 3;
      if (modo == 1) {
        f->T->clear();
        QTest::keyClicks(f->T, QString::number(erra ? pedidas + 1 : pedidas));
      }
      pressKey(*f, 13);
      if (erra) {
        p.errada();
      } else {
        contou = true;
        p.certa();
      }
    }
    if (confere(p, feito())) return;
  }
  RC_FAIL("the box and its count were not done within the pupil's actions");
}

// Modes 5 to 7, whose box takes pieces until the pupil says it holds the
// right number with the check mark: one to eight balls (modes 6 and 7 also
// some stars; mode 6 with a box whose list names the balls, mode 7 with one of
// any kind or one that asks balls, or balls and stars, each in its number).
// The pupil carries a figure into the box, takes one back out of it (no
// answer), misses both pictures (wrong), or presses the check mark: right when
// the box holds the number asked (of each kind asked, and none of another;
// mode 6: once a ball has gone into it). A problem text whose number names
// another button than the check mark, the only one these modes show, is
// refused at the start in words that say so.
RC_GTEST_FIXTURE_PROP(LessonEnds, ACountingOfPiecesEndsWithItsRightCheckMark, ()) {
  Placar p = placar();
  const int modo = *rc::gen::inRange(5, 8);
  const int bolas = *rc::gen::inRange(1, 9);
  const int estrelas = modo >= 6 ? *rc::gen::inRange(0, 3) : 0;
  // Mode 5 may ask more pieces than a set: "Mais Peça" lays another once
  // every piece is used, while the 40 figure images last.
  const int pedidas =
      modo == 5 && *rc::gen::arbitrary<bool>() ? *rc::gen::inRange(1, 46) : *rc::gen::inRange(1, bolas + 1);
  // Mode 7 by kind: the balls asked, and the stars asked (-1: the list names none).
  const bool porTipo = modo == 7 && *rc::gen::arbitrary<bool>();
  const int estrelasPedidas = porTipo && estrelas > 0 ? *rc::gen::inRange(-1, estrelas + 1) : -1;
  // Mode 7 with a second area whose list stops at its part 2, a figure
  // without its file: a count in its part 1 (0 none) and in part 3.
  const bool segundaArea = modo == 7 && *rc::gen::element(false, false, true);
  const int naParte1 = segundaArea ? *rc::gen::element(0, 0, 2) : 0;
  const int depois = segundaArea ? *rc::gen::inRange(1, 4) : 0;
  lesson::Aula a = aulaDe(segundaArea ? 5 : 4, RegrasContagem::kTipos, 2, modo, QStringLiteral("FT"));
  if (segundaArea) {
    a.Pecas(5, 1).Figura = figuraDe(2);
    a.Pecas(5, 1).Texto = QString::number(naParte1);
    a.Pecas(5, 2).Figura = QStringLiteral("sumida");
    a.Pecas(5, 2).Texto = QStringLiteral("0");
    a.Pecas(5, 3).Figura = figuraDe(1);
    a.Pecas(5, 3).Texto = QString::number(depois);
  }
  a.Pecas(1, 1).Figura = figuraDe(0);
  a.Pecas(1, 2).Figura = figuraDe(9);
  a.Pecas(1, 2).Texto = QString::number(pedidas);
  const QString problema = problemaSorteado();
  a.Pecas(1, 3).Texto = problema;
  a.Pecas(2, 1).Figura = figuraDe(1);
  a.Pecas(2, 1).Texto = QString::number(bolas);
  if (estrelas > 0) {
    a.Pecas(2, 2).Figura = figuraDe(2);
    a.Pecas(2, 2).Texto = QString::number(estrelas);
  }
  if (modo == 6 || porTipo) a.Pecas(4, 1).Figura = figuraDe(1);
  a.Pecas(4, 1).Texto = QString::number(pedidas);
  if (estrelasPedidas >= 0) {
    a.Pecas(4, 2).Figura = figuraDe(2);
    a.Pecas(4, 2).Texto = QString::number(estrelasPedidas);
  }
  CONTAR* f = start<CONTAR>(a, QStringLiteral("CONTAR"), p);
  if (const int botao = botaoDoProblema(problema); botao != 1) {
    RC_ASSERT(f == nullptr);
    recusadaContagem(caixas_, hub_,
                     QStringLiteral("O texto do problema \"%1\" pede o botão %2, que o modo %3 não mostra")
                         .arg(problema)
                         .arg(botao)
                         .arg(modo));
    return;
  }
  // Mode 7 judges the box alone: a count anywhere in area 2 keeps it wrong.
  if (segundaArea) {
    RC_ASSERT(f == nullptr);
    recusadaContagem(
        caixas_, hub_,
        QStringLiteral("No modo 7 só a área 1 recebe figuras, e a área 2 pede %1 na sua parte %2.")
            .arg(naParte1 > 0 ? naParte1 : depois)
            .arg(naParte1 > 0 ? 1 : 3));
    return;
  }
  // The 40 images of mode 5 lay whole sets of the balls: as many as fit.
  if (modo == 5 && pedidas > RegrasContagem::kImagensLivres / bolas * bolas) {
    RC_ASSERT(f == nullptr);
    recusadaContagem(
        caixas_, hub_,
        QStringLiteral("O texto da contagem \"%1\" pede %1 peças, e as 40 figuras do modo 5 só dão "
                       "%2: %3 vezes as %4 peças da figura 1.")
            .arg(pedidas)
            .arg(RegrasContagem::kImagensLivres / bolas * bolas)
            .arg(RegrasContagem::kImagensLivres / bolas)
            .arg(bolas));
    return;
  }
  RC_ASSERT(f != nullptr);
  RC_TAG(pedidas > bolas ? "played, with more sets" : "played");
  const QRectF caixa = f->regras.tela().p2, figuras = f->regras.tela().p1;
  // Twelve spots of the box, two rows of six.
  const auto naCaixa = [&](int k) {
    return QPointF(caixa.left() + 900 + (k % 6) * 1650, caixa.top() + 700 + (k / 6 % 2) * 1300);
  };
  QWidget* base = named(*f, QStringLiteral("I_Base"));
  std::set<int> dentro, fora;  // figures in the box, and out of it
  for (int k = 0; k <= f->regras.ultimaFig(); ++k) fora.insert(k);
  // The kind of a figure as the pupil sees it: 1 a ball, 2 a star.
  const auto tipo = [&](int k) { return figuraMostrada(f->C[k]); };
  // The figure she takes where figure k shows: the one on top there (a piece
  // taken back out of the box goes home, where a piece of a later set may
  // lie; pieces of mode 5 beyond the box's twelve spots lie over others).
  const auto naFrente = [&](int k) {
    QWidget* w = f->childAt(f->C[k]->geometry().center());
    for (int j = 0; j <= f->regras.ultimaFig(); ++j)
      if (f->C[j] == w) return j;
    return k;
  };
  const auto naCaixaDoTipo = [&](int t) {
    return int(std::count_if(dentro.begin(), dentro.end(), [&](int k) { return tipo(k) == t; }));
  };
  // How many of a kind the box asks (mode 7 by kind): a star it does not name, none.
  const auto pedidasDoTipo = [&](int t) { return t == 1 ? pedidas : std::max(estrelasPedidas, 0); };
  bool bolaNaCaixa = false;
  const auto certo = [&] {
    if (modo == 6) return bolaNaCaixa;
    if (porTipo) return naCaixaDoTipo(1) == pedidasDoTipo(1) && naCaixaDoTipo(2) == pedidasDoTipo(2);
    return int(dentro.size()) == pedidas;
  };
  // Once the pupil's script is over: a figure the box holds too many of (-1: none) ...
  const auto sobra = [&] {
    for (int k : dentro) {
      if (porTipo ? naCaixaDoTipo(tipo(k)) > pedidasDoTipo(tipo(k))
                  : modo != 6 && int(dentro.size()) > pedidas)
        return k;
    }
    return -1;
  };
  // ... and one it lacks, a ball first.
  const auto falta = [&] {
    std::vector<int> porOrdem(fora.begin(), fora.end());
    std::stable_sort(porOrdem.begin(), porOrdem.end(), [&](int x, int y) { return tipo(x) < tipo(y); });
    for (int k : porOrdem) {
      if (modo == 6 ? !bolaNaCaixa && tipo(k) == 1
          : porTipo ? naCaixaDoTipo(tipo(k)) < pedidasDoTipo(tipo(k))
                    : int(dentro.size()) < pedidas)
        return k;
    }
    return -1;
  };
  Aluno aluno;
  for (int acao = 0; acao < kAcoes; ++acao) {
    const int escolha = aluno.escolha(10, 9);
    if ((aluno.acabou() && certo()) || escolha == 0) {
      // Judged as the box is before the press: a lesson it ends shows no figure after.
      const bool certa = certo();
      clickOn(f->Bt[1]);
      if (certa) {
        p.certa();
        RC_ASSERT(confere(p, true));
        return;
      }
      p.errada();
    } else if (const int demais = aluno.acabou() ? sobra() : -1;
               !dentro.empty() && (escolha == 1 || demais >= 0)) {
      // One back out of the box, to where the figures lie: once the script is
      // over, one too many; else the script's choice (its last choice may bring
      // the pupil here with none too many).
      const int k =
          naFrente(demais >= 0 ? demais : *std::next(dentro.begin(), aluno.escolha(int(dentro.size()))));
      clickOn(f->C[k]);
      levaAte(base, figuras.center() + QPointF(0, 300));
      dentro.erase(k);
      fora.insert(k);
    } else if (!fora.empty() && escolha == 2) {
      // Off both pictures: wrong, and the figure goes home.
      const int k = naFrente(*std::next(fora.begin(), aluno.escolha(int(fora.size()))));
      clickOn(f->C[k]);
      levaAte(base, QPointF(200, 7000));
      p.errada();
    } else if (!fora.empty()) {
      // Into the box: once the script is over, one that the box lacks.
      if (aluno.acabou() && falta() < 0) RC_FAIL("the pupil has nothing left to do and the box is not right");
      const int k =
          naFrente(aluno.acabou() ? falta() : *std::next(fora.begin(), aluno.escolha(int(fora.size()))));
      const bool bola = tipo(k) == 1;
      clickOn(f->C[k]);
      levaAte(base, naCaixa(int(dentro.size())));
      fora.erase(k);
      dentro.insert(k);
      bolaNaCaixa = bolaNaCaixa || bola;
    } else if (modo == 5) {
      // Every piece in the box: "Mais Peça" lays more, which the pupil sees come.
      if (aluno.acabou() && int(dentro.size()) >= pedidas)
        RC_FAIL("the pupil has nothing left to do and the box is not right");
      clickOn(f->BtMais);
      for (int k = 0; k <= f->regras.ultimaFig(); ++k)
        if (f->C[k]->isVisible() && !dentro.count(k) && tipo(k) == 1) fora.insert(k);
      if (aluno.acabou() && fora.empty()) RC_FAIL("\"Mais Peça\" laid no more pieces");
    }
    RC_ASSERT(!confere(p, false));
  }
  RC_FAIL("the box was not checked right within the pupil's actions");
}

// ---- Composition ---------------------------------------------------------------------

// A rectangle's contour in board percent: top left, then clockwise.
QString retangulo(double x1, double y1, double x3, double y3) {
  return QStringLiteral("%1/%2&%3/%2&%3/%4&%1/%4").arg(x1).arg(y1).arg(x3).arg(y3);
}

// Each variant with the pupil's mouse, on one item (or step) to more than
// the six parts show (refused): collect the items in order by browsing (1),
// a part to its region (2), the slots in order (3), a slot to the place of
// its number (4), every card of the number asked (5), the right part of each
// step (6), the place of the board (7); a wrong part, slot, card or place is
// a wrong answer (7 gives a hint instead).
RC_GTEST_FIXTURE_PROP(LessonEnds, ACompositionEndsWithItsPartsPlaced, ()) {
  Placar p = placar();
  const int atividade = *rc::gen::inRange(1, 8);
  const int n = *rc::gen::inRange(1, 9);  // items besides the board, or steps
  const int modo = atividade == 2 ? 2 : atividade == 3 ? 2 : atividade == 4 ? 3 : 1;
  const int pedido = *rc::gen::inRange(1, 4);  // variant 5: the number asked
  lesson::Aula a = aulaDe(atividade == 6 ? n : n + 1, 4, atividade, modo, QStringLiteral("F"),
                          atividade == 5 ? QString::number(pedido) : QString());
  a.Opcoes.redim(7);
  for (int i = 1; i <= a.Pecas.ubound(1); ++i)
    for (int j = 1; j <= 4; ++j) a.Pecas(i, j).Figura = figuraDe(i);
  // Items 2 onwards: a region each in the board's top band, side by side.
  const auto regiao = [](int i) { return retangulo(2 + 11 * (i - 2), 95, 11 + 11 * (i - 2), 70); };
  const auto centroDe = [](int i) { return QPointF(6.5 + 11 * (i - 2), 82); };
  // Item 1's parts: four bands of the lower board, part j from x = 25 (j - 1).
  for (int j = 1; j <= 4; ++j) a.Pecas(1, j).Contorno = retangulo(25 * (j - 1) + 2, 50, 25 * j - 2, 5);
  std::vector<int> valor(n + 2, 0);
  for (int i = 2; i <= n + 1 && atividade != 6; ++i) {
    a.Pecas(i, 1).Contorno = regiao(i);
    valor[i] = *rc::gen::inRange(1, 5);
    a.Pecas(i, 1).Valor = static_cast<std::int16_t>(valor[i]);
  }
  if (atividade == 5) {
    for (int i = 2; i <= n + 1; ++i) valor[i] = *rc::gen::inRange(1, 4);
    valor[*rc::gen::inRange(2, n + 2)] = pedido;
    for (int i = 2; i <= n + 1; ++i) a.Pecas(i, 1).Valor = static_cast<std::int16_t>(valor[i]);
  }
  std::vector<int> certa(n + 1, 0);  // variant 6: the part marked "@" in step s (2 to 4)
  if (atividade == 6) {
    for (int s = 1; s <= n; ++s) {
      certa[s] = *rc::gen::inRange(2, 5);
      a.Pecas(s, 1).Texto = QStringLiteral("passo %1").arg(s);
      for (int j = 2; j <= 4; ++j) a.Pecas(s, j).Figura = figuraDe(j);
      a.Pecas(s, certa[s]).Opcao = QStringLiteral("@");
    }
  }
  if (atividade == 7) a.Pecas(1, 1).Contorno = retangulo(60, 40, 80, 20);
  Compor* f = start<Compor>(a, QStringLiteral("COMPOR"), p);
  // More items than the six parts (and the board) show is refused.
  const int partes = RegrasComposicao::kPartes;
  if ((atividade == 1 && n + 1 > partes) || (atividade >= 2 && atividade <= 5 && n + 1 > partes + 1) ||
      (atividade == 6 && n > partes)) {
    RC_ASSERT(f == nullptr);
    // The refusal asks the hub for the next lesson.
    RC_ASSERT(hub_.waitFor(MSG_PROXIMA));
    return;
  }
  RC_ASSERT(f != nullptr);
  const auto noTabuleiro = [&](QPointF pct) {
    return QPointF(pct.x() / 99 * twipsWidth(f->P[0]), (99 - pct.y()) / 99 * twipsHeight(f->P[0]));
  };
  const auto tabuleiro = [&](QPointF pct) { clickAtTwips(f->P[0], noTabuleiro(pct)); };
  // A point of the board inside part j's band that no slot moved there covers.
  const auto livreNaParte = [&](int j) {
    for (int y = 45; y >= 8; y -= 3)
      for (int x = 4; x <= 21; x += 3) {
        const QPointF pct(25 * (j - 1) + x, y);
        const QPointF t = noTabuleiro(pct);
        if (f->childAt(f->P[0]->mapTo(f, twipsPoint(t.x(), t.y()))) == f->P[0]) return pct;
      }
    RC_FAIL("no free point left in the part's band");
  };
  // The item a part, slot or the board shows, by its figure.
  const auto itemDe = [&](const QLabel* l) { return figuraMostrada(l); };
  std::vector<bool> feitoItem(n + 2, false);
  int etapa = 1, coletados = 0;
  bool achou = false;
  const auto feito = [&] {
    switch (atividade) {
      case 1: return coletados == n + 1;
      case 5:
        for (int i = 2; i <= n + 1; ++i)
          if (valor[i] == pedido && !feitoItem[i]) return false;
        return true;
      case 6: return etapa > n;
      case 7: return achou;
      default:
        for (int i = 2; i <= n + 1; ++i)
          if (!feitoItem[i]) return false;
        return true;
    }
  };
  Aluno aluno;
  for (int acao = 0; acao < kAcoes; ++acao) {
    const bool erra = aluno.erra();
    std::vector<int> abertos;  // items not done, by number
    for (int i = 2; i <= n + 1; ++i)
      if (!feitoItem[i]) abertos.push_back(i);
    bool resposta = true, certo = false;
    switch (atividade) {
      case 1: {
        // Browse to an item (Page Down), then the board takes it: right when it
        // is the next in the lesson's order.
        for (int k = aluno.escolha(3); k > 0; --k) pressKey(*f, 34);
        // Once the script is over, on to the item that comes next.
        for (int k = 0; aluno.acabou() && k <= n && itemDe(f->P[0]) != coletados + 1; ++k) pressKey(*f, 34);
        const int mostrado = itemDe(f->P[0]);
        tabuleiro(QPointF(50, 50));
        certo = mostrado == coletados + 1;
        if (certo) ++coletados;
        break;
      }
      case 2: {
        const int i = aluno.um(abertos);
        // Its part in the row (part k shows item k + 1).
        int parte = 0;
        for (int k = 1; k <= 6; ++k)
          if (!f->P[k]->isHidden() && itemDe(f->P[k]) == i) parte = k;
        RC_ASSERT(parte > 0);
        clickOn(f->P[parte]);
        std::vector<int> outros(abertos);
        outros.erase(std::find(outros.begin(), outros.end(), i));
        if (erra) {
          tabuleiro(outros.empty() ? QPointF(50, 60) : centroDe(aluno.um(outros)));
        } else {
          tabuleiro(centroDe(i));
          certo = true;
          feitoItem[i] = true;
        }
        break;
      }
      case 3: {
        // The slots in item order: item 2's first.
        const int proximo = abertos.front();
        std::vector<int> outros(abertos.begin() + 1, abertos.end());
        const int i = erra && !outros.empty() ? aluno.um(outros) : proximo;
        clickOn(f->C[i - 1]);
        certo = i == proximo;
        if (certo) feitoItem[i] = true;
        break;
      }
      case 4: {
        // A slot, then the board's part of its number.
        const int i = aluno.um(abertos);
        clickOn(f->C[i - 1]);
        const int parte = erra ? valor[i] % 4 + 1 : valor[i];
        tabuleiro(livreNaParte(parte));
        certo = !erra;
        if (certo) feitoItem[i] = true;
        break;
      }
      case 5: {
        std::vector<int> certos, errados;
        for (int i = 2; i <= n + 1; ++i) {
          if (feitoItem[i]) continue;
          (valor[i] == pedido ? certos : errados).push_back(i);
        }
        const bool errou = erra && !errados.empty();
        const int i = aluno.um(errou ? errados : certos);
        clickOn(f->P[i - 1]);
        certo = !errou;
        if (certo) feitoItem[i] = true;
        break;
      }
      case 6: {
        // The step's parts: P(k) shows candidate part k + 1.
        std::vector<int> errados;
        for (int k = 1; k <= 3; ++k)
          if (itemDe(f->P[k]) != certa[etapa]) errados.push_back(k);
        int k = 0;
        for (int j = 1; j <= 3; ++j)
          if (itemDe(f->P[j]) == certa[etapa]) k = j;
        RC_ASSERT(k > 0);
        certo = !erra;
        clickOn(f->P[certo ? k : aluno.um(errados)]);
        if (certo) ++etapa;
        break;
      }
      case 7:
        if (erra) {
          tabuleiro(QPointF(10, 60));  // a miss: a hint, no answer
          resposta = false;
        } else {
          tabuleiro(QPointF(70, 30));
          certo = achou = true;
        }
        break;
      default: break;
    }
    if (resposta) {
      if (certo) {
        p.certa();
      } else {
        p.errada();
      }
    }
    if (confere(p, feito())) return;
  }
  RC_FAIL("the composition was not done within the pupil's actions");
}

}  // namespace
}  // namespace tavelo::player::test
