/*
 * Collects script codes and names from block files into four per-discipline lists, reads a pupil's
 * answer log from the database and joins the two into the report's sheet and chart series.
 * ListasRoteiros is filled first, by leBlocos or one InsereVet per file; consultaLog gives the
 * rows; montaPlanilha looks each row's script up with procura, groups the runs by discipline and
 * hands them to the shared report, whose totals seriesGrafico draws. The lists only grow, so
 * reading the same files twice repeats their lines.
 */
#include "blocks/core/desempenho.h"

#include <QDir>
#include <QFileInfo>

#include "blocks/core/blocos.h"
#include "common/db/bd.h"
#include "common/lesson/answers.h"
#include "common/util/paths.h"
#include "common/util/util_texto.h"

namespace tavelo::blocks {
namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTab = QStringLiteral("\t");

// The lists are searched in this order (a code named by two disciplines goes
// to the first of them).
constexpr std::array<int, 4> kOrdemBusca{0, 2, 1, 3};

// The text after the first `chave` up to the next CR LF; "" when the key is missing.
QString valorAte(const QString& texto, const QString& chave) {
  // Only the first occurrence of the key counts: for "CODROT:12\r\nNomeRot =Soma" and key
  // "CODROT:" the value is "12", and a value on the text's last line runs to its end.
  const qsizetype p = texto.indexOf(chave);
  if (p < 0) return QString();
  const qsizetype inicio = p + chave.size();
  const qsizetype fim = texto.indexOf(kCrLf, inicio);
  return fim < 0 ? texto.mid(inicio) : texto.mid(inicio, fim - inicio);
}

}  // namespace

const QList<DisciplinaRelatorio>& disciplinasRelatorio() {
  // Built once; the order fixes the index used by the lists and by Achado, and slot 0 keeps the
  // last entry out of the all-disciplines view.
  static const QList<DisciplinaRelatorio> d{
      {QStringLiteral("Ciências"), QStringLiteral("Ciências"), 4, 1},
      {QStringLiteral("Matemática"), QStringLiteral("Matemática"), 1, 2},
      {QStringLiteral("Português"), QStringLiteral("Português"), 3, 3},
      {QStringLiteral("Desenv. Sensorio Motor"), QStringLiteral("Desenvolvimento Sensório Motor"), 6, 0},
  };
  return d;
}

QString itemDisciplina(const DisciplinaRelatorio& d) {
  // For Ciências this gives "Ciências\t\t\t\t\t4", from which legendaDoItem returns "Ciências".
  return d.legenda + QString(5, QLatin1Char('\t')) + QString::number(d.numero);
}

QString legendaDoItem(const QString& item) {
  const qsizetype p = item.indexOf(QLatin1Char('\t'));
  return p < 0 ? item : item.left(p);
}

void ListasRoteiros::InsereVet(const QString& texto, const QString& arquivo) {
  ++lidos_;
  // "MMYYDDLL.kbx": the discipline code stands in the last four characters before the first ".".
  const QString base = arquivo.left(
      arquivo.indexOf(QLatin1Char('.')) < 0 ? arquivo.size() : arquivo.indexOf(QLatin1Char('.')));
  // For a base "12345678" the two characters "56" name the discipline; right(4) takes a base
  // shorter than four characters whole.
  const QString disciplina = NomeDisciplina(base.right(4).left(2));
  int destino = -1;
  for (int k = 0; k < disciplinasRelatorio().size(); ++k)
    if (disciplinasRelatorio()[k].nomeBloco == disciplina) destino = k;
  if (destino < 0) return;
  const int n = int(texto.count(QStringLiteral("[ROT<")));
  for (int i = 1; i <= n; ++i) {
    const QString primeiraAula = QStringLiteral("[<%1>1]").arg(i);
    const qsizetype fim = texto.indexOf(primeiraAula);
    // Only the text before script i's first lesson marker is searched, so the header's keys are
    // not taken from its lessons; with no such marker the whole text is searched.
    const QString antes = fim < 0 ? texto : texto.left(fim);
    const QString marca = QStringLiteral("[ROT<%1>]").arg(i);
    const qsizetype p = antes.indexOf(marca);
    if (p < 0) continue;
    const QString cabecalho = antes.mid(p + marca.size());
    const QString codigo = valorAte(cabecalho, QStringLiteral("CODROT:"));
    // A script with no code or with code 0 gets no line, so procura cannot find it and its log
    // rows stay out of the sheet.
    if (codigo.isEmpty() || codigo == QLatin1String("0")) continue;
    listas_[size_t(destino)] += codigo + kTab + valorAte(cabecalho, QStringLiteral("NomeRot =")) + kCrLf;
  }
}

void ListasRoteiros::leBlocos(const QString& pasta) {
  const UtilTexto& ut = utilTexto();
  for (const QString& nivel : {QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F3"),
                               QStringLiteral("F4"), QStringLiteral("I1"), QStringLiteral("I2")}) {
    const QString dir = pasta + QLatin1Char('\\') + nivel;
    const QString nativo = nativePath(dir);
    // A missing level folder is skipped; files are read in name order, so each list keeps their
    // lines in that order.
    if (!QFileInfo(nativo).isDir()) continue;
    for (const QString& nome : QDir(nativo).entryList({QStringLiteral("*.kbx")}, QDir::Files, QDir::Name))
      InsereVet(ut.LeArquivo(dir + QLatin1Char('\\') + nome), nome);
  }
}

std::optional<ListasRoteiros::Achado> ListasRoteiros::procura(qint32 codigo) const {
  const QString c = QString::number(codigo);
  for (int k : kOrdemBusca) {
    const QString& lista = listas_[size_t(k)];
    qsizetype inicio = 0;
    while (inicio < lista.size()) {
      qsizetype fim = lista.indexOf(kCrLf, inicio);
      if (fim < 0) fim = lista.size();
      const QStringView linha = QStringView(lista).mid(inicio, fim - inicio);
      const qsizetype tab = linha.indexOf(QLatin1Char('\t'));
      // The walk reads a script's code as a number; blanks around it in the
      // block file must not hide its rows from the report.
      if (tab >= 0 && linha.left(tab).trimmed() == c) return Achado{k, linha.mid(tab + 1).toString()};
      // Steps over the CR LF; after a last line without one, inicio passes the end and the walk
      // stops.
      inicio = fim + 2;
    }
  }
  return std::nullopt;
}

db::Lido<QList<LinhaLog>> consultaLog(BD& bd, qint32 aluno, qint32 classe, const QDate& inicial,
                                      const QDate& final_) {
  // Both dates are bound as midnight, so rows of the last day after 00:00 fall outside the range.
  return db::linhas(bd.Source(),
                    QStringLiteral("SELECT LG_Data, RO_Cod, AU_Cod, LG_Resp, LG_Aluno, LG_Classe "
                                   "FROM LG_LogAulas WHERE LG_Data >= ? AND LG_Data <= ? AND LG_Aluno = ? "
                                   "AND LG_Resp <> '' AND LG_Classe = ? ORDER BY LG_Data DESC"),
                    {QDateTime(inicial, QTime(0, 0)), QDateTime(final_, QTime(0, 0)), aluno, classe})
      .mapa([](const db::Linhas& rows) {
        QList<LinhaLog> linhas;
        for (const auto& r : rows) {
          LinhaLog l;
          l.data = r[0].toDateTime();
          // A date that comes back as text is parsed in this format; only the date, script code
          // and answers of each row are kept.
          if (!l.data.isValid())
            l.data = QDateTime::fromString(r[0].toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
          l.roteiro = r[1].toInt();
          l.resp = r[3].toString();
          linhas << l;
        }
        return linhas;
      });
}

db::Lido<QString> nomeAlunoDoLog(BD& bd, qint32 aluno, qint32 classe) {
  // With the newest date first, LIMIT 1 yields one name, or "" when the pupil has no row with
  // answers in that class.
  return db::linhas(
             bd.Source(),
             QStringLiteral("SELECT AL_Alunos.AL_Nome FROM AL_Alunos INNER JOIN LG_LogAulas ON "
                            "AL_Alunos.AL_Cod = LG_LogAulas.LG_Aluno WHERE LG_LogAulas.LG_Aluno = ? AND "
                            "LG_LogAulas.LG_Classe = ? AND LG_LogAulas.LG_Resp <> '' "
                            "ORDER BY LG_LogAulas.LG_Data DESC LIMIT 1"),
             {aluno, classe})
      .mapa([](const db::Linhas& rows) { return rows.empty() ? QString() : rows.front()[0].toString(); });
}

// The sheet's texts: a total under every discipline, and the grand total,
// after a blank row, whenever the log had rows.
static report::FormaPlanilha formaPlanilha(bool totalGeral) {
  report::FormaPlanilha f;
  f.rotuloTotal = QStringLiteral("*** TOTAL ***");
  f.rotuloTotalGeral = QStringLiteral("*** TOTAL GERAL***");
  f.totalGrupo = report::QuandoTotal::Sempre;
  f.totalGeral = totalGeral ? report::QuandoTotal::Sempre : report::QuandoTotal::Nunca;
  f.emBranco = report::LinhasEmBranco::AntesDoTotalGeral;
  return f;
}

Planilha montaPlanilha(const QList<LinhaLog>& log, const ListasRoteiros& listas, bool todas,
                       const QString& legenda) {
  Planilha p;
  if (log.isEmpty()) return p;
  const QList<DisciplinaRelatorio>& ds = disciplinasRelatorio();
  QList<report::Grupo> secoes;
  for (const DisciplinaRelatorio& d : ds) secoes << report::Grupo{d.legenda, {}};
  for (const LinhaLog& l : log) {
    if (l.roteiro <= 0) continue;
    // Each row's script is looked up by code, and the index of the list that holds it picks the
    // section; rows keep the log's newest-first order.
    const std::optional<ListasRoteiros::Achado> a = listas.procura(l.roteiro);
    if (!a) continue;
    secoes[a->disciplina].execucoes << report::Execucao{
        l.data.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), a->nome, countAnswers(l.resp)};
  }
  // Only disciplines with runs have a section: the chosen one, or the three
  // of the all-disciplines view in their places.
  QList<report::Grupo> grupos;
  QList<int> lugares;
  for (int k = 0; k < ds.size(); ++k) {
    if (secoes[k].execucoes.isEmpty()) continue;
    // The all view keeps slots 1 to 3 and so drops Desenv. Sensorio Motor; the one-discipline view
    // keeps only the section whose caption equals legenda.
    if (todas ? ds[k].slot == 0 : ds[k].legenda != legenda) continue;
    grupos << secoes[k];
    lugares << (todas ? ds[k].slot : 1);
  }
  // The grand total is asked for only in the all view; r.totais[i] is read as the totals of
  // grupos[i].
  const report::Planilha r = report::montaPlanilha(grupos, formaPlanilha(todas));
  p.linhas = r.linhas;
  for (int i = 0; i < lugares.size(); ++i) {
    // A slot is a column of Totais plus one: Matemática, slot 2, fills column 1, and the single
    // view always fills column 0.
    p.Totais[0][size_t(lugares[i] - 1)] = r.totais[i].right;
    p.Totais[1][size_t(lugares[i] - 1)] = r.totais[i].wrong;
  }
  return p;
}

QList<report::SerieGrafico> seriesGrafico(const Planilha& p, bool todas, const QString& legenda) {
  const QColor azul(150, 225, 255);
  if (!todas) return {{legenda, azul, p.Totais[0][0], p.Totais[1][0]}};
  return {{QStringLiteral("Ciências"), azul, p.Totais[0][0], p.Totais[1][0]},
          {QStringLiteral("Matemática"), QColor(225, 255, 15), p.Totais[0][1], p.Totais[1][1]},
          {QStringLiteral("Português"), QColor(255, 105, 100), p.Totais[0][2], p.Totais[1][2]}};
}

}  // namespace tavelo::blocks
