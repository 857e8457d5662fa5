/*
 * Puts the rule classes behind the activity forms through long series of moves drawn from a byte
 * string and checks their invariants after each move. The result is a text naming the first rule
 * found broken, or an empty string. checkActivityRules reads the lesson, then checks the
 * conditioning and same/different rules. It then runs the jigsaw, bingo, domino, pairing and
 * composition checks in that order. All of these share one Movimentos, so each check draws from
 * where the one before it stopped. activityLessonSeeds supplies lesson texts to start from.
 */
#include "player/activities/activity_rules_check.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>

#include "common/lesson/estr_peca.h"
#include "common/util/text_routines.h"
#include "player/activities/bingo/regras_bingo.h"
#include "player/activities/composition/regras_composicao.h"
#include "player/activities/conditioning/regras_condicionamento.h"
#include "player/activities/domino/regras_domino.h"
#include "player/activities/jigsaw/regras_quebra.h"
#include "player/activities/licoes_formas.h"
#include "player/activities/movimentos.h"
#include "player/activities/pairing/regras_pareamento.h"
#include "player/activities/same_different/regras_discri.h"
#include "player/core/services/coordinates.h"
#include "player/core/services/pieces.h"

namespace tavelo::player {
namespace {

// The layout is fixed and the shuffle is seeded with 7, so the same moves always replay the same
// puzzle.
QString quebra(const lesson::Aula& a, Movimentos& m, int subModo) {
  RegrasQuebra r;
  const int n = RegrasQuebra::celulas(subModo);
  r.monta(n, {360, 120, 5295, 3375}, {0, 3600, 11895, 3525});
  RandomSource aleatorio;
  aleatorio.fixSeed(7);
  r.setLista(Embaralha_Lista(RegrasQuebra::listaInicial(n), QStringLiteral(";"), 1, aleatorio));
  if (n > 0) {
    // The shuffled list must be a permutation of the cells: for n 3, "2;0;1" sorts to 0,1,2 and
    // passes, while a list holding 0,0,2 fails at index 1.
    QList<int> lista = r.lista().toList();
    std::sort(lista.begin(), lista.end());
    for (int i = 0; i < n; ++i)
      if (lista.value(i) != i) return QStringLiteral("jigsaw: the cell list is no shuffle of 0..n-1");
  }
  // Each cell pre-placed by option 1 must be a real cell placed at its own position, because it is
  // laid before any move.
  for (const auto& [i, k] : r.preColocacao(Texto_Opcao(a.Opcoes, 1))) {
    if (i < 0 || i >= n || k < 0 || k >= n || r.celulaDe(i) != k)
      return QStringLiteral("jigsaw: a pre-placed cell out of the puzzle");
    r.coloca(i, k, 1);
  }
  for (int passo = 0; passo < m.quantos(); ++passo) {
    // A zero draw, about one step in three, removes a cell. Otherwise a cell is placed, and the
    // offsets let indexes just outside 0..n-1 be tried.
    if (m.proximo(3) == 0) {
      r.retira(m.proximo(n + 2) - 1);
    } else {
      r.coloca(m.proximo(n + 1), m.proximo(n + 2) - 1, m.proximo(5));
    }
    // After every move, the occupied positions counted one by one must equal nColocadas, and that
    // count must stay within 0..n.
    int ocupadas = 0;
    for (int k = 0; k < n; ++k) ocupadas += r.naPosicao(k) >= 0 ? 1 : 0;
    if (ocupadas != r.nColocadas() || r.nColocadas() < 0 || r.nColocadas() > n)
      return QStringLiteral("jigsaw: the count of laid cells went wrong");
  }
  const RetanguloTwips l = r.lugares().value(0);
  if (n > 0 && r.lugarNoPonto(l.esquerda, l.topo) != 0)
    return QStringLiteral("jigsaw: the first place's corner is not its own");
  return QString();
}

QString bingo(const lesson::Aula& a, Movimentos& m, int nPecas) {
  RegrasBingo::intervalo(Texto_Opcao(a.Opcoes, 1));
  // A piece count the form refuses is not checked at all, so refused lessons pass.
  if (!RegrasBingo::aceita(nPecas)) return QString();
  RegrasBingo r;
  // Pieces 2..nPecas form the card, so the call atual names piece atual+1: for nPecas 5, n is 4
  // and a call of 3 is matched against piece 4's figure.
  const int n = nPecas - 1;
  r.inicia(n, 1 + m.proximo(std::max(n, 1)));
  for (int i = 2; i <= nPecas; ++i)
    if (!Poligono_Peca(a.Pecas, i, 1).isEmpty()) r.acrescentaNome(Figura_Peca(a.Pecas, i, 1));
  for (int passo = 0; passo < m.quantos(); ++passo) {
    const int atual = r.atual();
    const QString lista = RegrasBingo::pecasNoPonto(
        m.proximo(100), m.proximo(100), nPecas, [&](int i) { return Poligono_Peca(a.Pecas, i, 1); },
        [](const QString& t, double x, double y) {
          return Dentro_Poligono(t, static_cast<float>(x), static_cast<float>(y));
        });
    // Every item hit at the drawn point must be a card piece, never piece 1 or one beyond nPecas.
    for (const QString& item : lista.split(QLatin1Char(';'), Qt::SkipEmptyParts))
      if (item.toInt() < 2 || item.toInt() > nPecas)
        return QStringLiteral("bingo: an item outside the card at a point");
    if (r.confereArea(lista, Figura_Peca(a.Pecas, atual + 1, 1))) r.marcaAchada(atual);
    r.avanca(m.proximo(2) == 1);
    // After advancing, the call must stay on the card, but only when the card has at least one
    // item.
    if (n >= 1 && (r.atual() < 1 || r.atual() > n)) return QStringLiteral("bingo: the call left the card");
  }
  return QString();
}

QString domino(const lesson::Aula& a, Movimentos& m, int nPecas) {
  RegrasDomino r;
  const int tiles = RegrasDomino::pecasDistribuidas(nPecas);
  for (int passo = 0; passo < m.quantos() && tiles > 0; ++passo) {
    const int i = 1 + m.proximo(tiles);
    // The cell draw is shifted down by 2, so negative cells are tried as well.
    const int c = m.proximo(60) - 2;
    const QString vm = QString::number(Valor_Peca(a.Pecas, i, 1));
    const QString vo = QString::number(Valor_Peca(a.Pecas, i, 2));
    const std::optional<int> outra = r.encaixa(vm, vo, c);
    if (!outra) continue;
    const int o = *outra;
    // The board has rows of 11 cells. A vertical neighbour is 11 away, and a side neighbour must
    // be in the same row: for c 10, o 11 is c+1, but 11/11 is 1 and 10/11 is 0, so it is refused.
    const bool vizinha = o == c + 11 || o == c - 11 || ((o == c + 1 || o == c - 1) && o / 11 == c / 11);
    if (o < 0 || o >= RegrasDomino::kCasas || !vizinha || r.valorCasa(c) != vm || r.valorCasa(o) != vo)
      return QStringLiteral("domino: a tile laid where it does not belong");
  }
  return QString();
}

QString pareamento(const lesson::Aula& a, Movimentos& m, int modo, int atividade) {
  RegrasPareamento r;
  std::array<RegrasPareamento::Item, RegrasPareamento::kLugares + 1> itens{};
  // Both halves of the ten places repeat the first five pieces, so places 1 and 6 both get piece
  // 1. Index 0 of the array stays default.
  for (int lugar = 1; lugar <= 10; ++lugar)
    itens[lugar] = {Valor_Peca(a.Pecas, (lugar - 1) % 5 + 1, 1), Texto_Peca(a.Pecas, (lugar - 1) % 5 + 1, 1),
                    Opcao_Peca(a.Pecas, (lugar - 1) % 5 + 1, 1)};
  r.inicia(modo, atividade, true, itens);
  for (int passo = 0; passo < m.quantos(); ++passo) {
    // The click draw can also fall on place 0 or 11, outside the ten places.
    const RegrasPareamento::Clique c = r.julga(m.proximo(12));
    r.aplica(c);
    int selecionados = 0;
    for (int lugar = 1; lugar <= 10; ++lugar) {
      const int e = r.estado(lugar);
      if (e < 0 || e > 2) return QStringLiteral("pairing: a place in no state");
      selecionados += e == RegrasPareamento::Selecionado ? 1 : 0;
    }
    // At most one place may be Selecionado, and it must be the one marcado reports; with nothing
    // marked, none may be.
    if (selecionados != (r.marcado() ? 1 : 0) ||
        (r.marcado() && r.estado(r.marcado()) != RegrasPareamento::Selecionado))
      return QStringLiteral("pairing: the selection and the states disagree");
    if (r.ordemAtual() < 0 || r.ordemAtual() > 5) return QStringLiteral("pairing: the order left 0..5");
  }
  return QString();
}

QString composicao(const lesson::Aula& a, Movimentos& m, int atividade, int modo, int subModo, int nPecas) {
  using Efeito = RegrasComposicao::Efeito;
  const auto conta = [&](int i) { return Conta_SubPecas(a.Pecas, i); };
  if (!RegrasComposicao::cabe(atividade, nPecas, conta)) return QString();
  const QRectF tabuleiro = RegrasComposicao::tabuleiro();
  for (int i = 1; i <= nPecas; ++i) {
    // Points from -10 to 109 include some outside the board, yet every slot rectangle must still
    // be finite and of non-negative size.
    const QRectF r = RegrasComposicao::Posiciona_Casa_Ponto(tabuleiro, Poligono_Peca(a.Pecas, i, 1),
                                                            m.proximo(120) - 10, m.proximo(120) - 10);
    if (!std::isfinite(r.left()) || !std::isfinite(r.top()) || r.width() < 0 || r.height() < 0)
      return QStringLiteral("composition: a slot without a proper rectangle");
  }
  RegrasComposicao r;
  RegrasComposicao::Contexto c;
  c.atividade = atividade;
  c.modo = modo;
  c.subModo = subModo;
  c.nPecas = nPecas;
  c.pecas = &a.Pecas;
  // Here the starting pieces and the current pieces are the same list.
  c.iniciais = &a.Pecas;
  c.parteVisivel = [](int k) { return k >= 1 && k <= RegrasComposicao::kPartes; };
  c.itemDaParte = [](int k) { return k + 1; };
  const auto parte = [](int k) { return k >= 0 && k <= RegrasComposicao::kPartes; };
  // As on the form: the board takes no click once hidden, and the next item is
  // browsed to after a part is collected.
  bool semTabuleiro = false;
  // The slots the form shows, each with its item (0: none shown), and the
  // ones it takes no click on: a click reaches only a slot shown and enabled,
  // and names the slot's item.
  std::array<int, RegrasComposicao::kPartes + 1> casa{};
  std::array<bool, RegrasComposicao::kPartes + 1> casaDesabilitada{};
  // In these modes, slots 1.. start out showing items 2..nPecas, capped at kPartes: for nPecas 4,
  // slot 1 holds 2, slot 2 holds 3 and slot 3 holds 4.
  if (atividade == 3 || (atividade == 4 && (modo == 2 || modo == 3)))
    for (int k = 2; k <= nPecas && k - 1 <= RegrasComposicao::kPartes; ++k) casa[std::size_t(k - 1)] = k;
  for (int passo = 0; passo < m.quantos(); ++passo) {
    // Draw 0 clicks a slot, 1 browses, and 2 or 3 press on a part, so part presses come twice as
    // often.
    const int escolha = m.proximo(4);
    RegrasComposicao::Efeitos efeitos;
    if (escolha == 0) {
      const std::size_t index = std::size_t(m.proximo(7));
      if (casa[index] == 0 || casaDesabilitada[index]) continue;
      efeitos = r.C_Click(int(index), casa[index], c);
    } else if (escolha == 1) {
      const RegrasComposicao::Navegacao n = r.Proximo_Item(nPecas, modo, nPecas);
      if (n.tipo == RegrasComposicao::Navegacao::Mostra && (n.item < 1 || n.item > nPecas))
        return QStringLiteral("composition: browsing left the items");
    } else {
      const int index = m.proximo(7);
      // Part 0 is the board, which takes no press once an effect has hidden it.
      if (index == 0 && semTabuleiro) continue;
      efeitos = r.P_MouseDown(index, m.proximo(120) - 10, m.proximo(120) - 10, c);
    }
    // Each effect is first mirrored onto the tracked slots, so that later clicks behave as on the
    // form, and is then checked to name a control within the range for its kind.
    for (const Efeito& e : efeitos) {
      if (e.tipo == Efeito::EscondeTabuleiro) semTabuleiro = true;
      if ((e.tipo == Efeito::Casa || e.tipo == Efeito::CasaRotulo || e.tipo == Efeito::CasaPonto) &&
          parte(e.c))
        casa[std::size_t(e.c)] = e.a;
      if (e.tipo == Efeito::EscondeCasa && parte(e.a)) casa[std::size_t(e.a)] = 0;
      if (e.tipo == Efeito::EscondeCasas)
        for (int k = 1; k <= std::min(e.a, RegrasComposicao::kPartes); ++k) casa[std::size_t(k)] = 0;
      if (e.tipo == Efeito::DesabilitaCasa && parte(e.a)) casaDesabilitada[std::size_t(e.a)] = true;
      // A ProximoItem effect performs the browse, as the form does after a part is collected.
      if (e.tipo == Efeito::ProximoItem) r.Proximo_Item(nPecas, modo, nPecas);
      const bool certo = [&] {
        switch (e.tipo) {
          case Efeito::ColocaParte:
          case Efeito::EscondeParte:
          case Efeito::MostraParte: return e.a >= 1 && e.a <= RegrasComposicao::kPartes;
          case Efeito::Casa:
          case Efeito::CasaPonto:
          case Efeito::CasaRotulo: return parte(e.c);
          case Efeito::BordaCasa:
          case Efeito::EscondeCasa:
          case Efeito::DesabilitaCasa: return parte(e.a);
          case Efeito::PreparaEtapa: return e.a >= 1 && e.a <= nPecas;
          case Efeito::RotuloPreto: return e.a >= 1 && e.a <= RegrasComposicao::kRotulos;
          default: return true;
        }
      }();
      if (!certo) return QStringLiteral("composition: %1 names no control").arg(e.descricao());
    }
  }
  return QString();
}

}  // namespace

QString checkActivityRules(const QString& texto, const QByteArray& movimentos) {
  LicaoJogada licao;
  // An unreadable lesson is not a rule failure, so it yields an empty result.
  if (!licao.le(texto)) return QString();
  auto& [a, nPecas, modo, atividade, subModo] = licao;
  Movimentos m(movimentos);

  QStringList textos;
  for (int k = 1; k <= nPecas; ++k) textos << Texto_Peca(a.Pecas, k, 1);
  for (int passo = 0; passo < m.quantos(); ++passo) {
    // Keys come from the 96 codes starting at space. The item found may be 0, but never above
    // nPecas.
    const int item = RegrasCondicionamento::itemDaTecla(QChar(0x20 + m.proximo(96)), textos);
    if (item < 0 || item > nPecas) return QStringLiteral("conditioning: a key stands for no item");
    RegrasCondicionamento::julga(modo, m.proximo(nPecas + 1), item);
    RegrasCondicionamento::linhaDaLista(textos.value(item - 1), texto.left(200), m.proximo(10));
    bool valido = false;
    const RegrasDiscri::Comando c =
        RegrasDiscri::comando(RegrasDiscri::comandoDaTecla(m.proximo(256)), &valido);
    // valido must be true exactly when the command has stimuli: a valid command with none fails,
    // and so does an invalid one with some.
    if (valido == c.estimulos.isEmpty()) return QStringLiteral("same/different: a command without stimuli");
  }
  // A braced list evaluates its elements left to right, so the checks draw from m in the written
  // order, and the first non-empty report wins.
  for (const QString& problema :
       {quebra(a, m, subModo), bingo(a, m, nPecas), domino(a, m, nPecas), pareamento(a, m, modo, atividade),
        composicao(a, m, atividade, modo, std::max(subModo, 1), nPecas)}) {
    if (!problema.isEmpty()) return problema;
  }
  return QString();
}

QStringList activityLessonSeeds() {
  using namespace tavelo::test;
  // Besides each form's plain lesson, this list includes a jigsaw built with semFigura and "5", a
  // bingo of 21 items, one fewer than the 22 refused in the process test, and a domino built with
  // 12.
  return {licaoCondicionamento(), licaoQuebra(),   licaoQuebra(semFigura, QStringLiteral("5")),
          licaoBingo(),           licaoBingo(21),  licaoDiscrimina(),
          licaoDomino(),          licaoDomino(12), licaoPareamento(),
          licaoComposicao()};
}

}  // namespace tavelo::player
