/*
 * Checks the memory, counting and composition rules against one lesson text and a byte string of
 * moves, returning the first problem as a message or an empty string when there is none.
 * checkMemoryCountingRules first tests typed answers on slices of the raw text. It then reads the
 * lesson with LicaoJogada and tests each item's part 1 text against its part 2 text. Finally it
 * runs memoria, contagem and composicao over one shared Movimentos, so each draws its choices from
 * where the previous one stopped. memoryCountingLessonSeeds gives starting texts built with the
 * test lesson helpers.
 */
#include "player/activities/memory_counting_rules_check.h"

#include <algorithm>
#include <cmath>

#include "common/lesson/estr_peca.h"
#include "common/util/text_routines.h"
#include "player/activities/composition/regras_composicao.h"
#include "player/activities/counting/regras_contagem.h"
#include "player/activities/licoes_memoria_contagem.h"
#include "player/activities/memory/regras_memoria.h"
#include "player/activities/movimentos.h"
#include "player/core/services/pieces.h"

namespace tavelo::player {
namespace {

// Checks the layout of the places, the variant 6 setup and the draining of the model list, then
// judges random clicks; nPecas is the item count of the read lesson.
QString memoria(const lesson::Aula& a, Movimentos& m, int nPecas, int atividade, int subModo) {
  using R = RegrasMemoria;
  for (int n = 1; n <= R::kLugares; ++n) {
    for (int lugar = 1; lugar <= n; ++lugar) {
      const double e = R::esquerdaDoLugar(lugar, n);
      // The negated test also rejects a NaN position, which would pass a plain out-of-range
      // comparison.
      if (!(e >= 120 && e <= 9720))
        return QStringLiteral("memory: place %1 of %2 off the band").arg(lugar).arg(n);
    }
  }
  const R::Variante6 v = R::variante6(nPecas);
  // Variant 6 must accept exactly the lessons of two or more items, and an accepted one must keep
  // its piece count in 1..kLugares with trocaCom and itemAlvo both at nPecas + 1.
  if (v.aceita != (nPecas >= 2)) return QStringLiteral("memory: variant 6 refuses the wrong lessons");
  if (v.aceita &&
      (v.nPecas < 1 || v.nPecas > R::kLugares || v.trocaCom != v.nPecas + 1 || v.itemAlvo != v.trocaCom))
    return QStringLiteral("memory: variant 6 places out of the band");

  // Only the first kLugares items enter the list of models; a shorter lesson uses all of its
  // items.
  const int usados = std::min(nPecas, R::kLugares);
  const int tipo = R::tipoLista(Nome_Som_Peca(a.Pecas, 1, 1), Figura_Peca(a.Pecas, 1, 1),
                                Figura_Peca(a.Pecas, 1, 2), Texto_Peca(a.Pecas, 1, 1));
  if (tipo < 1 || tipo > 5) return QStringLiteral("memory: no kind of list");
  QStringList campos;
  // List kind 4 takes its models from part 1 texts; every other kind takes them from part 2.
  for (int i = 1; i <= usados; ++i) campos << Texto_Peca(a.Pecas, i, tipo == 4 ? 1 : 2);
  QString lista = R::montaLista(campos);
  // This runs one draw more than there are items, so tiraModelo is also called on a list it has
  // already emptied. Each draw from a non-empty list must shorten it. A found position must name
  // the item whose text before its first '.' matches the drawn name, ignoring case.
  for (int passo = 0; passo <= usados; ++passo) {
    const qsizetype antes = lista.size();
    QString nome = R::tiraModelo(lista);
    if (!lista.isEmpty() && lista.size() >= antes) return QStringLiteral("memory: the list does not shrink");
    const int item = R::PosicaoVetor(nome, campos);
    if (item < 0 || item > campos.size()) return QStringLiteral("memory: a model outside the items");
    if (item > 0 && campos[item - 1].section(QLatin1Char('.'), 0, 0).compare(nome, Qt::CaseInsensitive) != 0)
      return QStringLiteral("memory: a model found under another name");
  }
  for (int passo = 0; passo < m.quantos(); ++passo) {
    const int index = m.proximo(R::kLugares + 1);
    // Subtracting 1 lets the target fall one below the first item as well as past the last.
    const int alvo = m.proximo(usados + 2) - 1;
    const R::Julgamento j = R::julga(atividade, index, alvo, subModo, a.Pecas,
                                     Texto_Peca(a.Pecas, m.proximo(usados + 1), 1), m.proximo(2));
    // A variant outside 1..9 must judge nothing, whatever the click.
    if (atividade < 1 || atividade > 9) {
      if (j.resposta != R::Resposta::Nada) return QStringLiteral("memory: an unknown variant judges");
    }
    R::resultadoExtra(index, a.Pecas);
  }
  return QString();
}

// The callback answers every existence query with one value drawn up front; a lesson that inicia
// refuses ends the check without a problem.
QString contagem(const lesson::Aula& a, Movimentos& m, int nPecas, int atividade, int modo) {
  RegrasContagem r;
  QString mensagem;
  const bool existe = m.proximo(2) == 1;
  if (!r.inicia(
          atividade, modo, a.Pecas, nPecas, [existe](int, int) { return existe; }, &mensagem))
    return QString();
  // Run once after start-up and again after every move, so a broken figure record is caught at the
  // move that made it.
  const auto limite = [&r, modo]() -> QString {
    if (modo >= 5 && modo <= 7 && r.ultimaFig() >= RegrasContagem::kImagensLivres)
      return QStringLiteral("counting: more figures than the images");
    // The last placed figure's index must lie inside the figure list.
    if (r.ultimaFig() >= r.figuras().size())
      return QStringLiteral("counting: a figure placed without its record");
    for (const RegrasContagem::Figura& f : r.figuras()) {
      if (!std::isfinite(f.esquerda) || !std::isfinite(f.topo))
        return QStringLiteral("counting: a figure nowhere");
      if (f.area < 0 || f.area > std::max(r.nAreas(), 1))
        return QStringLiteral("counting: a figure in no area");
    }
    return QString();
  };
  QString problema = limite();
  if (!problema.isEmpty()) return problema;
  const QRectF p2 = r.tela().p2;
  for (int passo = 0; passo < m.quantos(); ++passo) {
    const int n = static_cast<int>(r.figuras().size());
    const int f = m.proximo(n + 1) - 1;
    switch (m.proximo(5)) {
      case 0:
        if (f >= 0 && r.figura(f).habilitada) {
          r.pega(f, RegrasContagem::kLarguraFigura, RegrasContagem::kAlturaFigura);
          // Drop points reach 500 beyond each side of the p2 rectangle, so drops outside it are
          // tried too.
          const double x = p2.left() - 500 + m.proximo(int(p2.width()) + 1000);
          const double y = p2.top() - 500 + m.proximo(int(p2.height()) + 1000);
          r.arrasta(x, y);
          r.solta(x, y, m.proximo(2));
        }
        break;
      case 1: r.clica(f); break;
      case 2: r.Bt_Click(m.proximo(3)); break;
      case 3: r.BtMais_Click(); break;
      // The subtracted 5 lets typed counts go negative.
      default: r.confere_texto(QString::number(m.proximo(20) - 5)); break;
    }
    problema = limite();
    if (!problema.isEmpty()) return problema;
    // Every area from 0 to nAreas is regrouped after the check, so the next move starts from
    // grouped figures.
    for (int area = 0; area <= r.nAreas(); ++area) r.Agrupa_Fig_Area(area);
  }
  return QString();
}

// Skips lessons that cabe refuses, checks that every item's slot has a finite position, then plays
// random clicks on parts and slots.
QString composicao(const lesson::Aula& a, Movimentos& m, int nPecas, int atividade, int modo, int subModo) {
  using R = RegrasComposicao;
  const auto contaSubPecas = [&a](int i) { return Conta_SubPecas(a.Pecas, i); };
  if (!R::cabe(atividade, nPecas, contaSubPecas)) return QString();
  const QRectF t = R::tabuleiro();
  for (int i = 1; i <= nPecas; ++i) {
    const QRectF casa = R::Posiciona_Casa(t, Poligono_Peca(a.Pecas, i, 1));
    if (!std::isfinite(casa.left()) || !std::isfinite(casa.width()))
      return QStringLiteral("composition: a slot nowhere");
  }
  R r;
  // The Contexto holds pointers to this copy and to the lesson, and lambdas holding references to
  // visivel, so all of them must outlive the move loop.
  const lesson::PieceTable iniciais = a.Pecas;
  bool visivel[R::kPartes + 1] = {true, true, true, true, true, true, true};
  bool tabuleiroVisivel = true;
  R::Contexto c;
  c.atividade = atividade;
  c.modo = modo;
  c.subModo = subModo;
  c.nPecas = nPecas;
  c.pecas = &a.Pecas;
  c.iniciais = &iniciais;
  c.parteVisivel = [&visivel](int k) { return k >= 0 && k <= R::kPartes && visivel[k]; };
  // Part k shows item k + 1, as in lessons whose item 1 is the board.
  c.itemDaParte = [](int k) { return k + 1; };
  for (int passo = 0; passo < m.quantos(); ++passo) {
    // Only part images that show an item take a click.
    const int index = m.proximo(std::min(R::kPartes, std::max(nPecas - 1, 0)) + 1);
    const bool slot = m.proximo(3) == 0;
    // A hidden board takes no click.
    if (!slot && index == 0 && !tabuleiroVisivel) continue;
    R::Efeitos e = slot ? r.C_Click(index, m.proximo(nPecas + 2), c)
                        : r.P_MouseDown(index, m.proximo(100), m.proximo(100), c);
    for (const R::Efeito& x : e) {
      if (x.tipo == R::Efeito::EscondeTabuleiro) tabuleiroVisivel = false;
      // The form moves on to the next item; a lesson made complete ends.
      if (x.tipo == R::Efeito::ProximoItem) r.Proximo_Item(nPecas, modo, nPecas);
      // A nearly complete lesson stops the check here without a problem.
      if (x.tipo == R::Efeito::QuaseCompleta) return QString();
      if (x.tipo == R::Efeito::EscondeParte && x.a >= 0 && x.a <= R::kPartes) visivel[x.a] = false;
      if ((x.tipo == R::Efeito::ColocaParte || x.tipo == R::Efeito::EscondeParte ||
           x.tipo == R::Efeito::MostraParte) &&
          (x.a < 1 || x.a > R::kPartes))
        return QStringLiteral("composition: %1 names no part").arg(x.descricao());
      if ((x.tipo == R::Efeito::Casa || x.tipo == R::Efeito::CasaRotulo || x.tipo == R::Efeito::CasaPonto) &&
          (x.c < 0 || x.c > R::kPartes))
        return QStringLiteral("composition: %1 names no slot").arg(x.descricao());
    }
    // The current item may run one past the lesson; with 4 items it must stay in 0..5.
    if (r.Item_Atual < 0 || r.Item_Atual > std::max(nPecas, 1) + 1)
      return QStringLiteral("composition: the current item outside the lesson");
  }
  return QString();
}

}  // namespace

// The first call only has to return on any input, so its result is ignored. The built answer is
// the upper-cased model with each '*' turned into Ç: "ca*sa" gives "CAÇSA", which must be
// accepted.
QString checkTypedAnswer(const QString& modelo, const QString& resposta) {
  RegrasMemoria::Confere_Digitado(modelo, resposta);
  const QString maiusculo = modelo.toUpper();
  // Letters whose capitals change again, and the filler itself, leave the
  // built answer without a known result.
  if (maiusculo.toUpper() != maiusculo || maiusculo.contains(QChar(0xC7)) || maiusculo.isEmpty())
    return QString();
  QString construida = maiusculo;
  construida.replace(QLatin1Char('*'), QChar(0xC7));
  if (!RegrasMemoria::Confere_Digitado(modelo, construida))
    return QStringLiteral("memory: \"%1\" refuses \"%2\"").arg(modelo.left(80), construida.left(80));
  // Case is tested only when lowering and raising the built answer gives it back unchanged.
  if (!RegrasMemoria::Confere_Digitado(modelo, construida.toLower()) &&
      construida.toLower().toUpper() == construida)
    return QStringLiteral("memory: \"%1\" minds letter case").arg(modelo.left(80));
  return QString();
}

QString checkMemoryCountingRules(const QString& texto, const QByteArray& movimentos) {
  // The first 60 characters serve as the model and the next 60 as the answer, so even an
  // unreadable lesson feeds the typed check.
  const QString digitado = checkTypedAnswer(texto.left(60), texto.mid(60, 60));
  if (!digitado.isEmpty()) return digitado;
  LicaoJogada licao;
  // A text that does not read as a lesson is not a problem.
  if (!licao.le(texto)) return QString();
  auto& [a, nPecas, modo, atividade, subModo] = licao;
  for (int i = 1; i <= nPecas; ++i) {
    const QString problema = checkTypedAnswer(Texto_Peca(a.Pecas, i, 1), Texto_Peca(a.Pecas, i, 2));
    if (!problema.isEmpty()) return problema;
  }
  Movimentos m(movimentos);
  for (const QString& problema :
       {memoria(a, m, nPecas, atividade, subModo), contagem(a, m, nPecas, atividade, modo),
        composicao(a, m, nPecas, atividade, modo, subModo)}) {
    if (!problema.isEmpty()) return problema;
  }
  return QString();
}

// Seeds for memory variant 2 with '*' fillers, variant 6 with a repeated word, counting in modes
// 3, 5 (four figures, an empty box) and 8, and a composition with regions.
QStringList memoryCountingLessonSeeds() {
  using namespace tavelo::test;
  return {licaoMemoria({QStringLiteral("sol"), QStringLiteral("CA*SA"), QStringLiteral("MAR**")}, 2),
          licaoMemoria({QStringLiteral("sol"), QStringLiteral("sol"), QStringLiteral("lua")}, 6),
          licaoContagem(3),
          licaoContagem(5, 4, 0),
          licaoContagem(8, 3, 3),
          licaoCompor()};
}

}  // namespace tavelo::player
