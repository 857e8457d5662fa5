// The performance report without its window: script names from block files,
// the log query's date range, the sheet with its sections and totals, and the
// chart's series.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "blocks/core/desempenho.h"
#include "common/db/bd.h"
#include "common/db/engine.h"
#include "common/schema/schema.h"
#include "tests/blocks/blocks_fixture.h"

namespace tavelo::blocks {
namespace {

using test::Licao;
using test::Roteiro;

// Builds block text with one script per (code, name) pair, each holding a single lesson.
QString bloco(const QList<std::pair<QString, QString>>& roteiros) {
  QList<Roteiro> r;
  for (const auto& [codigo, nome] : roteiros) r << Roteiro{nome, codigo, {Licao{"a", test::linhaAula(1)}}};
  return test::textoBloco(r);
}

// Ciências 10, 11; Matemática 20, 21; Português 30; Desenvolvimento 40; Geografia 50.
ListasRoteiros listas() {
  // The discipline comes from the two letters in each file name: CI, MA, PO, DE and GE.
  ListasRoteiros l;
  l.InsereVet(bloco({{"10", "Plantas"}, {"11", "Bichos"}}), "0325CIF1.kbx");
  l.InsereVet(bloco({{"20", "Somas"}, {"21", "Restas"}}), "0325MAF1.kbx");
  l.InsereVet(bloco({{"30", "Letras"}}), "0325POF1.kbx");
  l.InsereVet(bloco({{"40", "Pular"}}), "0325DEF1.kbx");
  l.InsereVet(bloco({{"50", "Mapas"}}), "0325GEF1.kbx");
  return l;
}

// The answers begin after "<rot>" in the stored text, so the leading "Disc<disc>Nome" prefix is
// never scored.
LinhaLog linha(const QString& quando, qint32 roteiro, const QString& respostas) {
  return {QDateTime::fromString(quando, "yyyy-MM-dd HH:mm"), roteiro, "Disc<disc>Nome<rot>" + respostas};
}

TEST(ListasRoteiros, BlockFilesGiveEachReportDisciplineItsScripts) {
  ListasRoteiros l = listas();
  // Every file read counts, including the Geografia one that feeds no list.
  EXPECT_EQ(l.lidos(), 5);
  // List 0 is Ciências, list 1 Matemática and list 3 Desenvolvimento. Each line is the code, a tab
  // and the name, ended by "\r\n".
  EXPECT_EQ(l.lista(0), "10\tPlantas\r\n11\tBichos\r\n");
  EXPECT_EQ(l.lista(1), "20\tSomas\r\n21\tRestas\r\n");
  EXPECT_EQ(l.lista(3), "40\tPular\r\n");
  ASSERT_TRUE(l.procura(10));
  EXPECT_EQ(l.procura(10)->nome, "Plantas") << "the first line of a list is found like any other";
  EXPECT_EQ(l.procura(21)->disciplina, 1);
  EXPECT_FALSE(l.procura(50)) << "blocks of other disciplines name no script";
  EXPECT_FALSE(l.procura(2)) << "whole codes only: 2 is not 20 or 21";

  // Code 0 and a missing code are skipped; a code in two disciplines goes to
  // Ciências, then Português before Matemática.
  l.InsereVet(bloco({{"0", "Zero"}, {"", "Sem"}, {"30", "Outra"}}), "0425MAF1.kbx");
  // Code 30 is still appended to Matemática's list. Lookup, though, returns the Português entry,
  // which is checked first.
  EXPECT_EQ(l.lista(1), "20\tSomas\r\n21\tRestas\r\n30\tOutra\r\n");
  EXPECT_EQ(l.procura(30)->nome, "Letras");
  // Forgets only the count of files read, not the lists.
  l.esqueceLidos();
  EXPECT_EQ(l.lidos(), 0);
  EXPECT_FALSE(l.lista(0).isEmpty()) << "the lists stay for the run";
}

TEST(ListasRoteiros, LevelFoldersAreReadAndJunkDoesNoHarm) {
  test::Instalacao inst;
  inst.escreveBloco("0325CIF1.kbx", bloco({{"10", "Plantas"}}), "F1");
  inst.escreveBloco("0325MAI2.kbx", bloco({{"20", "Somas"}}), "I2");
  inst.escreveBloco("0325MAF9.kbx", bloco({{"99", "Fora"}}), "F9");
  // Broken markers and control bytes: the file is still read and counted, and nothing fails.
  test::Instalacao::escreve(inst.blocos("F1") + "/0425POF1.kbx", "[ROT<1>][ROT<2>]CODROT:\r\n[<1>1]\x01\x02");
  ListasRoteiros l;
  l.leBlocos(inst.dados() + "/Zududo");
  // Three files: F1's two files and I2's one. The F9 folder is skipped.
  EXPECT_EQ(l.lidos(), 3);
  EXPECT_TRUE(l.procura(10));
  EXPECT_TRUE(l.procura(20));
  EXPECT_FALSE(l.procura(99)) << "only F1 to F4, I1 and I2 are read";
  ListasRoteiros vazia;
  vazia.leBlocos(inst.path("nenhuma"));
  EXPECT_EQ(vazia.lidos(), 0);
}

TEST(Planilha, OneDisciplineListsItsRunsNewestFirstWithTheirTotal) {
  // Scoring of "5,A;7,E;3,A;;;2:": two A's and one E. Empty items and the number after the last
  // ";" count nothing. Code 10 belongs to another discipline, and codes 0 and 77 name no script,
  // so those rows are left out.
  const QList<LinhaLog> log{linha("2026-12-10 10:00", 20, "5,A;7,E;3,A;;;2:"),
                            linha("2026-12-09 09:30", 10, "1,A;:"),
                            linha("2026-12-08 08:00", 21, "4,E;ALICE ERA;:2,A;:"),
                            linha("2026-12-07 08:00", 0, "1,A;:"), linha("2026-12-06 08:00", 77, "1,A;:")};
  const Planilha p = montaPlanilha(log, listas(), false, "Matemática");
  ASSERT_EQ(p.linhas.size(), 4);
  // The first row is the discipline's caption, and each run row is date and time, script name,
  // hits and errors.
  EXPECT_EQ(p.linhas[0], (LinhaPlanilha{"Matemática", "", "", ""}));
  EXPECT_EQ(p.linhas[1], (LinhaPlanilha{"10/12/2026 10:00:00", "Somas", "2", "1"}))
      << "an empty extra text and the rewards count nothing";
  EXPECT_EQ(p.linhas[2], (LinhaPlanilha{"08/12/2026 08:00:00", "Restas", "1", "1"}))
      << "A and E inside a text or a name count nothing";
  EXPECT_EQ(p.linhas[3], (LinhaPlanilha{"", "*** TOTAL ***", "3", "2"}));
  // Totais[0] holds hits and Totais[1] errors, one column per series. A single-discipline view
  // uses column 0.
  EXPECT_EQ(p.Totais[0][0], 3);
  EXPECT_EQ(p.Totais[1][0], 2);

  const Planilha semLinhas = montaPlanilha(log, listas(), false, "Português");
  EXPECT_TRUE(semLinhas.linhas.isEmpty()) << "a discipline without runs leaves the caption row alone";
  EXPECT_EQ(semLinhas.Totais[0][0], 0);
  // Desenvolvimento runs appear only in their own view: caption, one run and a total.
  const Planilha desenv =
      montaPlanilha({linha("2026-12-01 08:00", 40, "1,A;:")}, listas(), false, "Desenv. Sensorio Motor");
  ASSERT_EQ(desenv.linhas.size(), 3) << "Desenv. shows in its own view";
  // An empty log in the all-disciplines view gives no rows, not even the grand total.
  EXPECT_TRUE(montaPlanilha({}, listas(), true, {}).linhas.isEmpty());
}

TEST(Planilha, AllDisciplinesShowTheThreeSectionsAndTheGrandTotal) {
  const QList<LinhaLog> log{linha("2026-12-10 10:00", 30, "1,A;2,A;:"),
                            linha("2026-12-09 10:00", 40, "1,A;:"), linha("2026-12-08 10:00", 10, "1,E;:"),
                            linha("2026-12-07 10:00", 20, "1,A;2,E;:")};
  // The Desenvolvimento row (code 40) is left out of this view. Ciências, Matemática and Português
  // follow in that fixed order, then a blank row and the grand total.
  const Planilha p = montaPlanilha(log, listas(), true, {});
  QStringList colunas;
  for (const LinhaPlanilha& l : p.linhas) colunas << l[0] + "|" + l[1] + "|" + l[2] + "|" + l[3];
  EXPECT_EQ(colunas, (QStringList{"Ciências|||", "08/12/2026 10:00:00|Plantas|0|1", "|*** TOTAL ***|0|1",
                                  "Matemática|||", "07/12/2026 10:00:00|Somas|1|1", "|*** TOTAL ***|1|1",
                                  "Português|||", "10/12/2026 10:00:00|Letras|2|0", "|*** TOTAL ***|2|0",
                                  "|||", "|*** TOTAL GERAL***|3|2"}));
  // Hits per section in that order: 0, 1 and 2.
  EXPECT_EQ(p.Totais[0], (std::array<int, 3>{0, 1, 2}));
  EXPECT_EQ(p.Totais[1], (std::array<int, 3>{1, 1, 0}));

  const Planilha outras = montaPlanilha({linha("2026-12-09 10:00", 40, "1,A;:")}, listas(), true, {});
  ASSERT_EQ(outras.linhas.size(), 2) << "rows of none of the three still give the grand total";
  EXPECT_EQ(outras.linhas[1], (LinhaPlanilha{"", "*** TOTAL GERAL***", "0", "0"}));
}

TEST(Grafico, SeriesCarryTheDisciplinesColoursAndTotals) {
  Planilha p;
  // Totais[0] is hits and Totais[1] errors per column. Here only Matemática has any.
  p.Totais = {{{0, 4, 0}, {0, 1, 0}}};
  const QList<report::SerieGrafico> todas = seriesGrafico(p, true, {});
  ASSERT_EQ(todas.size(), 3);
  EXPECT_EQ(todas[0].rotulo, "Ciências");
  EXPECT_EQ(todas[0].cor, QColor(150, 225, 255));
  EXPECT_EQ(todas[1].cor, QColor(225, 255, 15));
  EXPECT_EQ(todas[2].cor, QColor(255, 105, 100));
  EXPECT_EQ(todas[1].acertos, 4);
  EXPECT_EQ(todas[0].acertos + todas[2].acertos, 0) << "only Matemática has a bar in Acertos";
  p.Totais = {{{6, 0, 0}, {2, 0, 0}}};
  // The single view takes column 0 and the first colour, whichever discipline it names.
  const QList<report::SerieGrafico> uma = seriesGrafico(p, false, "Português");
  ASSERT_EQ(uma.size(), 1);
  EXPECT_EQ(uma[0].rotulo, "Português");
  EXPECT_EQ(uma[0].cor, QColor(150, 225, 255));
  EXPECT_EQ(uma[0].acertos, 6);
  EXPECT_EQ(uma[0].erros, 2);
}

class ConsultaLog : public ::testing::Test {
 protected:
  // Each test gets a fresh database in a temporary folder, with pupils 7 (Ana) and 8 (Bia).
  void SetUp() override {
    ASSERT_TRUE(schema::criaBancoCadastros(arquivo));
    ASSERT_TRUE(bd.Source(arquivo));
    exec("INSERT INTO AL_Alunos (AL_Cod, AL_Nome) VALUES (7, 'Ana'), (8, 'Bia')");
  }
  // db::exec returns an error value, and a false one means the statement ran.
  void exec(const QString& sql, const QVariantList& p = {}) { ASSERT_FALSE(db::exec(bd.Source(), sql, p)); }
  // Inserts one log row with lesson code 0 and script 20 unless another is given.
  void log(qint32 aluno, qint32 classe, const QString& quando, const QString& resp, qint32 roteiro = 20) {
    exec(
        "INSERT INTO LG_LogAulas (LG_Aluno, LG_Classe, LG_Data, RO_Cod, AU_Cod, LG_Resp) VALUES (?, ?, ?, ?, "
        "0, ?)",
        {aluno, classe, quando, roteiro, resp});
  }
  // dir is declared before arquivo, whose initializer calls dir.filePath.
  QTemporaryDir dir;
  QString arquivo = dir.filePath("CADASTROS.MDB");
  BD bd;
};

// The range runs from midnight of the first date to midnight of the final date, both included. A
// row at midnight of the final date is kept, and one later that morning is not. Rows with an empty
// answer, another class or another pupil are dropped, and results come newest first.
TEST_F(ConsultaLog, RowsFromMidnightToMidnightOfTheDatesOfThatPupilInThatClass) {
  log(7, 1, "2026-12-01 00:00:00", "a");
  log(7, 1, "2026-12-05 13:00:00", "b", 21);
  log(7, 1, "2026-12-10 00:00:00", "c");
  log(7, 1, "2026-12-10 08:00:00", "after midnight of the final date");
  log(7, 1, "2026-11-30 23:59:59", "before");
  log(7, 1, "2026-12-04 10:00:00", "");
  log(7, 2, "2026-12-04 10:00:00", "other class");
  log(8, 1, "2026-12-04 10:00:00", "other pupil");
  const QList<LinhaLog> l = consultaLog(bd, 7, 1, QDate(2026, 12, 1), QDate(2026, 12, 10)).valor();
  QStringList resp;
  for (const LinhaLog& r : l) resp << r.resp;
  EXPECT_EQ(resp, (QStringList{"c", "b", "a"}));
  ASSERT_EQ(l.size(), 3);
  EXPECT_EQ(l[1].roteiro, 21);
  EXPECT_EQ(l[1].data, QDateTime(QDate(2026, 12, 5), QTime(13, 0)));
  EXPECT_EQ(nomeAlunoDoLog(bd, 7, 1).valor(), "Ana");
  EXPECT_EQ(nomeAlunoDoLog(bd, 9999, 9999).valor(), "") << "a pupil without rows is named by the window";
}

}  // namespace
}  // namespace tavelo::blocks
