/*
 * Turns groups of runs into the report sheet's rows and totals. FormaPlanilha chooses the blank
 * cells, labels, group marks and which totals appear. The file also provides the caption row and
 * the column widths the sheet uses.
 */
#include "common/report/planilha.h"

namespace tavelo::report {
namespace {

// Any value other than Sempre and ComRespostas writes no total.
bool escreve(QuandoTotal quando, const AnswerCounts& c) {
  return quando == QuandoTotal::Sempre ||
         (quando == QuandoTotal::ComRespostas && (c.right > 0 || c.wrong > 0));
}

}  // namespace

AnswerCounts Grupo::total() const {
  AnswerCounts t;
  for (const Execucao& e : execucoes) {
    t.right += e.respostas.right;
    t.wrong += e.respostas.wrong;
  }
  return t;
}

Planilha montaPlanilha(const QList<Grupo>& grupos, const FormaPlanilha& forma) {
  Planilha p;
  const LinhaPlanilha branca{forma.celulaEmBranco, QString(), QString(), QString()};
  auto total = [&](const QString& rotulo, const AnswerCounts& c) {
    p.linhas << LinhaPlanilha{forma.celulaEmBranco, rotulo, QString::number(c.right),
                              QString::number(c.wrong)};
    if (forma.emBranco == LinhasEmBranco::AposCadaTotal) p.linhas << branca;
  };
  // Every group adds to the grand total, but only named groups get a heading row, an entry in
  // totais and a total row. For example, a named group with runs 3/1 and 2/0 totals 5/1, while an
  // unnamed group with 1/1 only raises the grand total to 6/2.
  for (const Grupo& g : grupos) {
    const AnswerCounts t = g.total();
    p.totalGeral.right += t.right;
    p.totalGeral.wrong += t.wrong;
    if (!g.nome.isEmpty()) {
      p.linhas << LinhaPlanilha{g.nome, QString(), QString(), QString()};
      if (!forma.marcaGrupo.isEmpty())
        p.linhas << LinhaPlanilha{forma.marcaGrupo, QString(), QString(), QString()};
    }
    for (const Execucao& e : g.execucoes)
      p.linhas << LinhaPlanilha{e.data, e.roteiro, QString::number(e.respostas.right),
                                QString::number(e.respostas.wrong)};
    if (g.nome.isEmpty()) continue;
    p.totais << t;
    if (escreve(forma.totalGrupo, t)) total(forma.rotuloTotal, t);
  }
  if (escreve(forma.totalGeral, p.totalGeral)) {
    // A blank row goes before the grand total, or, with AposCadaTotal, after every total including
    // this one.
    if (forma.emBranco == LinhasEmBranco::AntesDoTotalGeral) p.linhas << branca;
    total(forma.rotuloTotalGeral, p.totalGeral);
  }
  return p;
}

const LinhaPlanilha& titulosPlanilha() {
  static const LinhaPlanilha t{QStringLiteral("Data"), QStringLiteral("Nome do Roteiro"),
                               QStringLiteral("Acertos"), QStringLiteral("Erros")};
  return t;
}

const std::array<int, 4>& largurasPlanilha() {
  static const std::array<int, 4> l{1700, 3250, 800, 740};
  return l;
}

}  // namespace tavelo::report
