/*
 * Builds a lesson from up to 211 cell texts and runs it through the sheet build and the formula
 * evaluator while every message box answers OK. The lesson is built twice, running and in
 * authoring, from the same texts and the same fixed draws. Only the running build has its formulas
 * evaluated and checked, plain and in the money format, then evaluated again to prove nothing
 * moves. The first broken rule's text is returned, with its stage.
 */
#include "worksheet_check.h"

#include <cmath>

#include "calc/core/avaliador.h"
#include "calc/core/numeros.h"
#include "calc/core/planilha.h"
#include "calc/core/sorteio.h"
#include "calc/core/state.h"
#include "common/lesson/estr_peca.h"
#include "common/util/msgbox.h"
#include "common/util/util_texto.h"

namespace tavelo::calc::test {
namespace {

// Any grid other than 20 rows by 10 columns fails the stage.
QString checkGrid(const CellGrid& g, const QString& stage) {
  return g.rows() == 20 && g.cols() == 10 ? QString()
                                          : stage + QStringLiteral(": the sheet changed its size");
}

// Every formula cell holds a finite number after the evaluation, but for a
// wrong entry the check marked: that one stays as the pupil wrote it.
QString checkResults(const CellGrid& g, const QString& lista, bool reais, const QString& stage) {
  const UtilTexto& ut = utilTexto();
  // Entries are cut at ";" and each is read as column, then row, then the rest, cut at "!".
  const int n = ut.ContaSeparador(lista, QStringLiteral(";"));
  for (int k = 1; k <= n; ++k) {
    const QString e = ut.PegaCampos(lista, k, QStringLiteral(";"));
    bool okC = false, okR = false;
    const int c = ut.PegaCampos(e, 1, QStringLiteral("!")).toInt(&okC);
    const int r = ut.PegaCampos(e, 2, QStringLiteral("!")).toInt(&okR);
    // Entries whose column or row is no number or lies off the grid are skipped, as are entries
    // with nothing after the second "!".
    if (!okC || !okR || !g.contains(r, c)) continue;
    if (ut.Depois(ut.Depois(e, QStringLiteral("!")), QStringLiteral("!")).isEmpty()) continue;
    if (g.emphasis(r, c)) continue;
    const QString t = g.text(r, c);
    const auto v = numeroDaCelula(t);
    // A formula cell must read as a number, and in the money format must also hold a comma.
    if (!v) return QStringLiteral("%1: cell %2,%3 holds \"%4\"").arg(stage).arg(r).arg(c).arg(t);
    if (reais && !t.contains(u','))
      return QStringLiteral("%1: money without cents in %2,%3").arg(stage).arg(r).arg(c);
  }
  return QString();
}

}  // namespace

QStringList cellsFromBytes(const QByteArray& bytes) {
  return QString::fromUtf8(bytes).split(QLatin1Char('\n'));
}

QString checkWorksheet(const QStringList& cells) {
  // Restore puts the earlier handler back on every return, early ones included.
  const MessageBoxHandler previous =
      setMessageBoxHandler([](const QString&, int, const QString&) { return vbOK; });
  struct Restore {
    MessageBoxHandler h;
    ~Restore() { setMessageBoxHandler(h); }
  } restore{previous};

  lesson::Aula aula;
  aula.Pecas = lesson::PieceTable(21, 10);
  // Ten texts per row from row 1: k 0 goes to 1,1, k 9 to 1,10, k 10 to 2,1, k 209 to 21,10.
  for (int k = 0; k < cells.size() && k < 210; ++k) aula.Pecas(k / 10 + 1, k % 10 + 1).Texto = cells[k];
  if (cells.size() > 210) aula.Pecas(1, 1).Contorno = cells[210];
  aula.Modos.redim(1);
  aula.Modos(1).CodAtividade = 1;
  aula.Modos(1).CodModo = 3;

  for (const bool authoring : {false, true}) {
    EstadoCalc estado;
    estado.Atividade = 1;
    estado.Modo = 3;
    estado.Em_Montagem = authoring;
    PlanFace plan;
    float r = 0;
    // Each draw adds 0.37 and wraps below 1: 0.37, 0.74, then 1.11 becomes 0.11, so every round
    // draws the same numbers.
    RandomSource source([&r] {
      r = r + 0.37f >= 1 ? r + 0.37f - 1 : r + 0.37f;
      return r;
    });
    // The build works on a copy, so whatever it changes in the lesson does not reach the next
    // pass.
    lesson::Aula copy = aula;
    Monta_Grid_Plan(copy, plan, estado, source);
    const QString stage = authoring ? QStringLiteral("authoring") : QStringLiteral("running");
    if (QString p = checkGrid(plan.grade, stage); !p.isEmpty()) return p;
    // Authoring is checked only for its size; its formulas are never evaluated.
    if (authoring) continue;
    for (const bool reais : {false, true}) {
      // Each format starts from the freshly built grid, not from the other format's results.
      CellGrid g = plan.grade;
      Avalia_Formula(g, estado.Lista_Formulas, 3, reais);
      if (QString p = checkResults(g, estado.Lista_Formulas, reais, stage); !p.isEmpty()) return p;
      // A second check finds the sheet as the first left it: nothing changes.
      const CellGrid conferida = g;
      Avalia_Formula(g, estado.Lista_Formulas, 3, reais);
      if (!(g == conferida)) return stage + QStringLiteral(": a second check changed the sheet");
      Avalia_Formula(g, estado.Lista_Formulas, 1, reais);
      if (QString p = checkResults(g, estado.Lista_Formulas, reais, stage + " again"); !p.isEmpty()) return p;
    }
    // A new draw from the kept texts.
    estado.Modificado = true;
    estado.Lista_Formulas.clear();
    Monta_Grid_Plan(copy, plan, estado, source);
    if (QString p = checkGrid(plan.grade, stage + " redrawn"); !p.isEmpty()) return p;
  }
  // Both passes and both formats held every rule.
  return QString();
}

}  // namespace tavelo::calc::test
