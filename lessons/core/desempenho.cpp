/*
 * Reads the pupil's runs from LG_LogAulas and turns them into the TAB rows a period request
 * carries. It then cuts those rows into requests that each fit one message, and folds the
 * manager's replies into one sheet with its chart totals. leRuns is the single query behind both
 * the period text and today's gauges. linhasPeriodo and pedidosPeriodo prepare what goes out, and
 * montaPlanilha handles what comes back.
 */
#include "lessons/core/desempenho.h"

#include <QDateTime>

#include <algorithm>

#include "common/db/bd.h"
#include "common/schema/schema.h"
#include "common/util/ansi.h"
#include "lessons/core/linhas.h"
#include "lessons/core/numeros.h"

namespace tavelo::lessons {
namespace {

const QString kColunas = QStringLiteral(
    "SELECT LG_LogAulas.LG_Data, LG_LogAulas.RO_Cod, LG_LogAulas.AU_Cod, LG_LogAulas.LG_Resp, "
    "LG_LogAulas.LG_Aluno, LG_LogAulas.LG_Classe From LG_LogAulas ");

// This is midnight of d as schema date text. The upper bound is therefore fim's first moment, and
// runs later in the day of fim fall outside it.
QString inicioDoDia(const QDate& d) { return schema::textoData(QDateTime(d, QTime(0, 0))); }

// The runs of the pupil between the two moments, newest first.
db::Lido<db::Linhas> leRuns(BD& bd, const QDate& inicio, const QDate& fim, qint32 aluno, qint32 classe) {
  QString sql = kColunas + QStringLiteral(
                               "Where LG_LogAulas.LG_Data >= ? And LG_LogAulas.LG_Data <= ? And "
                               "LG_LogAulas.LG_Aluno = ? and LG_LogAulas.LG_Resp <> ''");
  // Parameters follow the placeholders' order; the class parameter is appended only together with
  // its clause.
  QVariantList p{inicioDoDia(inicio), inicioDoDia(fim), aluno};
  if (classe != 0) {
    sql += QStringLiteral(" and LG_LogAulas.LG_Classe = ?");
    p << classe;
  }
  sql += QStringLiteral(" ORDER BY LG_LogAulas.LG_Data DESC");
  return db::linhas(bd.Source(), sql, p);
}

QString dataDoLog(const QVariant& v) {
  QDateTime d = v.toDateTime();
  // A value the driver gives as text rather than as a date is read in the stored layout; if that
  // fails as well, the raw text is kept.
  if (!d.isValid()) d = QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : v.toString();
}

}  // namespace

db::Lido<QString> linhasPeriodo(BD& bd, const QDate& inicio, const QDate& fim, qint32 aluno, qint32 classe) {
  return leRuns(bd, inicio, fim, aluno, classe).mapa([](const db::Linhas& runs) {
    QString texto;
    for (const auto& r : runs) {
      QStringList c{dataDoLog(r[0])};
      // The columns after the date go as their text, in query order: RO_Cod, AU_Cod, LG_Resp,
      // LG_Aluno, LG_Classe.
      for (size_t i = 1; i < r.size(); ++i) c << r[i].toString();
      texto += c.join(kTab) + kCrLf;
    }
    return texto;
  });
}

const report::FormaPlanilha& formaPlanilha() {
  static const report::FormaPlanilha f{QStringLiteral("====="),
                                       QStringLiteral(" "),
                                       QStringLiteral("**** TOTAL ****"),
                                       QStringLiteral("**** TOTAL GERAL ****"),
                                       report::QuandoTotal::ComRespostas,
                                       report::QuandoTotal::ComRespostas,
                                       report::LinhasEmBranco::AposCadaTotal};
  return f;
}

QStringList pedidosPeriodo(const QString& codigo, const QString& linhas, qsizetype limite) {
  QStringList pedidos;
  const QString cabeca = codigo + kCrLf;
  // Sizes are counted in bytes of the transport's code page, not in characters, because the limit
  // is a message's byte size.
  const qsizetype tamanhoCabeca = toAnsi(cabeca).size();
  QString atual;
  qsizetype tamanho = 0;
  for (const QString& l : linhas.split(kCrLf)) {
    // The empty piece after the final CR LF is dropped, so text with no rows yields no request at
    // all.
    if (l.isEmpty()) continue;
    const QString linha = l + kCrLf;
    const qsizetype t = toAnsi(linha).size();
    // A row never travels cut: the request ends before the row that would not fit.
    if (!atual.isEmpty() && tamanhoCabeca + tamanho + t > limite) {
      // Example: limit 100, a 10-byte header, and rows of 50 then 45 bytes. Since 10+50+45 = 105 >
      // 100, the first request carries only the 50-byte row.
      pedidos << cabeca + atual;
      atual.clear();
      tamanho = 0;
    }
    atual += linha;
    tamanho += t;
  }
  if (!atual.isEmpty()) pedidos << cabeca + atual;
  return pedidos;
}

namespace {

// The groups of one reply: a piece with one "#" opens a discipline; the
// empty name ends the reply. Runs before the first discipline are the
// unnamed group's (the grand total only).
QList<report::Grupo> gruposDaResposta(const QString& resposta) {
  // The unnamed group sits in slot 0 from the start, so last() always has a group to add runs to.
  QList<report::Grupo> grupos{report::Grupo{}};
  for (const QString& l : pedacos(resposta)) {
    if (l.isEmpty()) continue;
    // A name row carries exactly one '#'. "Math#" opens the group Math, while "#" alone gives an
    // empty name and ends the reply.
    if (l.count(QLatin1Char('#')) == 1) {
      const QString nome = l.section(QLatin1Char('#'), 0, 0);
      if (nome.isEmpty()) break;
      grupos << report::Grupo{nome, {}};
      continue;
    }
    const QStringList f = l.split(kTab);
    // Fields 1 and 2 become the run's two text cells, and field 3 is counted into right and wrong
    // answers.
    grupos.last().execucoes << report::Execucao{campo(f, 1), campo(f, 2), countAnswers(campo(f, 3))};
  }
  return grupos;
}

}  // namespace

Planilha montaPlanilha(const QString& resposta) { return montaPlanilha(QStringList{resposta}); }

Planilha montaPlanilha(const QStringList& respostas) {
  QList<report::Grupo> grupos{report::Grupo{}};
  for (const QString& resposta : respostas) {
    const QList<report::Grupo> deste = gruposDaResposta(resposta);
    // Unnamed runs from every reply are pooled in group 0. Named groups merge only on an exactly
    // equal name, so a discipline split across parts gets one name row.
    grupos.first().execucoes += deste.first().execucoes;
    for (qsizetype i = 1; i < deste.size(); ++i) {
      auto g = std::find_if(grupos.begin() + 1, grupos.end(),
                            [&](const report::Grupo& x) { return x.nome == deste[i].nome; });
      if (g == grupos.end())
        grupos << deste[i];
      else
        g->execucoes += deste[i].execucoes;
    }
  }
  // Several replies: the disciplines in the order of their names, as the
  // manager orders one reply's (one reply keeps its own order).
  if (respostas.size() > 1)
    std::stable_sort(grupos.begin() + 1, grupos.end(), [](const report::Grupo& a, const report::Grupo& b) {
      return a.nome.compare(b.nome, Qt::CaseInsensitive) < 0;
    });
  const report::Planilha r = report::montaPlanilha(grupos, formaPlanilha());
  Planilha p;
  p.linhas = r.linhas;
  // Only named groups are listed, in the order the groups have after sorting.
  for (const report::Grupo& g : grupos)
    if (!g.nome.isEmpty()) p.disciplinas << g.nome;
  p.porDisciplina = r.totais;
  return p;
}

QString rotuloGrafico(const QString& disciplina) { return disciplina.left(21); }

db::Lido<std::optional<DesempenhoHoje>> desempenhoDoDia(BD& bd, qint32 aluno, qint32 classe,
                                                        const QDate& dia) {
  // The span runs from dia's midnight to the next day's midnight, which covers the whole of dia.
  return leRuns(bd, dia, dia.addDays(1), aluno, classe).mapa([](const db::Linhas& runs) {
    std::optional<DesempenhoHoje> d;
    if (runs.empty()) return d;
    d.emplace();
    // Runs come newest first, so front() is the latest run of the day.
    d->ultimo = countAnswers(runs.front()[3].toString());
    for (const auto& r : runs) {
      const AnswerCounts c = countAnswers(r[3].toString());
      d->hoje.right += c.right;
      d->hoje.wrong += c.wrong;
    }
    return d;
  });
}

int percentual(int parte, int total) {
  // A zero or negative part or total gives 0, which also keeps the division away from a zero
  // total.
  if (parte <= 0 || total <= 0) return 0;
  // Example: 2 of 3 is 66.67 percent, which comes out as 67.
  return static_cast<int>(arredondaPar(static_cast<double>(parte) / total * 100.0));
}

// Example: 130 shows as 100, and -5 shows as 0.
int limitaGauge(int valor) { return std::clamp(valor, 0, 100); }

}  // namespace tavelo::lessons
