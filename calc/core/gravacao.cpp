/*
 * Writes an authored exercise or worksheet back into the lesson's piece table, which is indexed
 * from 1, from grids indexed from 0. textoGravado undoes the "=" form in which Monta_Grid shows a
 * formula while authoring.
 */
#include "calc/core/gravacao.h"

#include "calc/core/cell_grid.h"
#include "calc/core/planilha.h"
#include "calc/core/state.h"
#include "common/lesson/estr_peca.h"

namespace tavelo::calc {
namespace {

void gravaCelulas(lesson::Aula& aula, const CellGrid& grade) {
  for (int r = 0; r < grade.rows(); ++r) {
    for (int c = 0; c < grade.cols(); ++c) {
      // Grid cells beyond the resized piece table are skipped.
      if (!aula.Pecas.contains(r + 1, c + 1)) continue;
      lesson::SubPeca& peca = aula.Pecas(r + 1, c + 1);
      peca.Texto = textoGravado(grade.text(r, c));
      peca.Nova = false;
    }
  }
}

}  // namespace

QString textoGravado(const QString& celula) {
  return celula.startsWith(u'=') ? QLatin1Char('<') + celula.mid(1) + QLatin1Char('>') : celula;
}

void gravaEdicao(lesson::Aula& aula, const Edicao& edicao, const CellGrid& exercicio, const PlanFace& plan) {
  const bool planilha = edicao.modo == 3;
  aula.Redimensiona_Pecas(planilha ? LinhasTabelaPlanilha : 16, planilha ? ColunasPlanilha : 4);
  // Modos is given one entry when it has none, so Modos(1) can be written.
  if (!aula.Modos.isDimensioned()) aula.Modos.redim(1);
  aula.Modos(1).CodAtividade = qint16(edicao.atividade);
  aula.Modos(1).CodModo = qint16(edicao.modo);
  if (planilha) {
    // A worksheet in any other activity keeps only the resized table and the codes.
    if (edicao.atividade != 1) return;
    gravaCelulas(aula, plan.grade);
    aula.Pecas(1, 1).Contorno = plan.OptReais ? QStringLiteral("-1") : QStringLiteral("0");
    aula.Pecas(21, 1).Texto = plan.TxtInstruc;
    aula.Pecas(21, 1).Nova = false;
    aula.Pecas(21, 3).Texto = plan.txtArqv;
    aula.Pecas(21, 3).Nova = false;
  } else if (edicao.atividade == 2) {
    gravaCelulas(aula, exercicio);
  }
}

}  // namespace tavelo::calc
