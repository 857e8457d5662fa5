// The lists the lesson runner asks for, answered to a window captioned as the
// lesson runner with a pupil's name: the lesson tree level by level, the
// script selection, script media, histories, courses, disciplines, report
// rows and manuals, on the catalogue fixture. Exact reply texts.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <QWidget>

#include "manager/core/progress.h"

#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"
#include "common/util/ansi.h"
#include "manager/core/history_lists.h"
#include "tests/manager/catalogue_fixture.h"
#include "tests/manager/kestal_test_support.h"

namespace tavelo::manager::test {
namespace {

class ListsTest : public ::testing::Test {
 protected:
  explicit ListsTest(const QString& options = QString()) : m(options, catalogueFixture()) {}
  void SetUp() override {
    ASSERT_TRUE(m.opened);
    kestal.setWindowTitle(caption::ScriptManager);
    m.core->state().hWndKestal = ModKestal::handleOf(&kestal);
    // Media on disk: figure "gato" and sound "miau"; figure "casa" is named but missing.
    QDir().mkpath(m.in.dataDir + "/Fig/g/_");
    QDir().mkpath(m.in.dataDir + "/Som/m");
    QFile(m.in.dataDir + "/Fig/g/_/gato.bmp").open(QIODevice::WriteOnly);
    QFile(m.in.dataDir + "/Som/m/miau.wav").open(QIODevice::WriteOnly);
    fig = m.core->Cfg().N_Fig("gato");
    som = m.core->Cfg().N_Som("miau");
    ASSERT_FALSE(fig.isEmpty());
    ASSERT_FALSE(som.isEmpty());
    ASSERT_TRUE(m.core->Cfg().N_Fig("casa").isEmpty());
  }

  // Sends the request and answers what the lesson runner received for it
  // (nullopt: nothing came).
  std::optional<QString> ask(quint32 code, const QString& text, quint32 replyCode = 0) {
    const int before = int(runner.received.size());
    m.message(code, text);
    for (int i = before; i < runner.received.size(); ++i)
      if (runner.received[i].code == (replyCode ? replyCode : code)) return runner.received[i].text;
    return std::nullopt;
  }
  QString rows(std::initializer_list<QString> lines) {
    QString t;
    for (const QString& l : lines) t += l + "\r\n";
    return t;
  }

  ManagerOnFixture m;
  QWidget kestal;
  PeerWindow runner{QStringLiteral("Tavelo | Ana (3A)")};
  QString fig, som;
};

TEST_F(ListsTest, LessonTreeLevelByLevel) {
  // Every ready script with a course: the disciplines that lead to one.
  EXPECT_EQ(ask(2089, ""), rows({"3\tCiências\t\t", "4\tInglês\t\t", "2\tMatemática\t\t",
                                 "1\tPortuguês\t" + fig + "\t" + som}));
  // The filter word is compared exactly.
  EXPECT_EQ(ask(2089, "EX"), rows({"2\tMatemática\t\t", "1\tPortuguês\t" + fig + "\t" + som}));
  EXPECT_EQ(ask(2089, "ex"), rows({"3\tCiências\t\t"}));
  EXPECT_EQ(ask(2089, "NADA"), QString());
  // A project in two disciplines is listed under both.
  EXPECT_EQ(ask(2090, "2"), rows({"10\tLeitura\t" + fig + "\t", "11\tNúmeros\t\t"}));
  EXPECT_EQ(ask(2090, "1"), rows({"10\tLeitura\t" + fig + "\t"}));
  // A topic without ready scripts is not listed.
  EXPECT_EQ(ask(2091, "1;10"), rows({"20\tSílabas\t\t"}));
  EXPECT_EQ(ask(2092, "1;10;20"), rows({"30\tVogais\t\t"}));
  // Levels carry their difficulty; a level that does not exist lists nothing.
  EXPECT_EQ(ask(2093, "1;10;20;30"), rows({"1\tN1\t\t\t1"}));
  EXPECT_EQ(ask(2093, "2;11;21;31"), rows({"1\tN1\t\t\t1", "2\tN2\t\t\t2"}));
  // The script's own discipline may differ from the first level's.
  EXPECT_EQ(ask(2094, "2;11;21;31;1"), rows({"3\tCiências\t\t"}));
  EXPECT_EQ(ask(2095, "2;11;21;31;1;3"), rows({"102\tContar mais\t\t"}));
  EXPECT_EQ(ask(2095, "1;10;20;30;1;1"), rows({"100\tAções\t" + fig + "\t" + som}));
  // 2089 keeps the last path's filter: only the disciplines still under it.
  EXPECT_EQ(ask(2089, ""), rows({"1\tPortuguês\t" + fig + "\t" + som}));
  EXPECT_EQ(ask(2090, "3"), rows({"12\tNatureza\t\t"}));
}

// Crafted or short paths are answered "" and name no script.
TEST_F(ListsTest, BadPathsAnswerEmpty) {
  for (const auto& [code, text] : std::vector<std::pair<quint32, QString>>{{2090, "1 or 1=1"},
                                                                           {2090, ""},
                                                                           {2091, "5;x"},
                                                                           {2091, "1"},
                                                                           {2092, "1;10"},
                                                                           {2095, "1;10;20;30;1"},
                                                                           {2090, "99999999999"},
                                                                           {2093, "1;10;20;30.5"},
                                                                           {2094, "\t;;;;"},
                                                                           {2095, QString(5000, ';')}}) {
    EXPECT_EQ(ask(code, text), QString()) << code << " " << text.left(40).toStdString();
  }
  EXPECT_TRUE(m.boxes.shown().isEmpty());
}

TEST_F(ListsTest, SelectionByCourseGameOrAll) {
  // A course: its scripts only, and the lesson runner is told.
  EXPECT_EQ(ask(2096, "8\tClick", 2114), QString());
  EXPECT_EQ(ask(2089, ""), rows({"2\tMatemática\t\t", "1\tPortuguês\t" + fig + "\t" + som}));
  // A game: the scripts with a lesson of it; "Manu" wins over a course.
  EXPECT_EQ(ask(2096, "JOGO = 77\tManu", 2114), QString());
  EXPECT_EQ(ask(2089, ""), rows({"4\tInglês\t\t"}));
  // Without "Click" or with "BOTAO" the selection changes silently.
  EXPECT_EQ(ask(2096, "7\tOutro", 2114), std::nullopt);
  EXPECT_EQ(ask(2089, "ex"), rows({"3\tCiências\t\t"}));
  EXPECT_EQ(ask(2096, "JOGO = 77\tManu BOTAO", 2114), std::nullopt);
  EXPECT_EQ(ask(2089, ""), rows({"4\tInglês\t\t"}));
  // "manu" is not a game request; "0" is every course.
  EXPECT_EQ(ask(2096, "JOGO = 77\tmanu", 2114), std::nullopt);
  EXPECT_EQ(ask(2096, "0\tClick", 2114), QString());
  EXPECT_EQ(ask(2095, "3;12;23;33;2;3"), rows({"105\tPlantas\t\t"}));
  // A course of no script: every list is empty.
  EXPECT_EQ(ask(2096, "1 or 1=1\tClick", 2114), QString());
  EXPECT_EQ(ask(2089, ""), QString());
}

TEST_F(ListsTest, ScriptMedia) {
  EXPECT_EQ(ask(2097, "100"), rows({"100\tAções\t" + fig + "\t" + som}));
  EXPECT_EQ(ask(2097, "101"), rows({"101\tBolas\t\t"}));
  // Not ready, without a course, unknown or not a code: "".
  for (const QString t : {"103", "104", "77", "100 or 1=1", "", "abc"})
    EXPECT_EQ(ask(2097, t), QString()) << t.toStdString();
}

TEST_F(ListsTest, HistoryRowsGetNamesAndTreePaths) {
  const QString path100 = "1\tPortuguês\t" + fig + "\t" + som + "\t10\tLeitura\t" + fig +
                          "\t\t20\tSílabas\t\t\t" + "30\tVogais\t\t\t1\tN1\t\t\t1\t1\tPortuguês\t" + fig +
                          "\t" + som + "\t";
  // LG_LogAulas rows: the script in field 5 (field 6, the lesson, is empty).
  const QString log =
      "1\t12\t3\t2024-05-02 10:00:00\t100\t\t1,A;;;0:\r\n"
      "2\t12\t3\t2024-05-02 10:05:00\t100\t\t1,A;;;0:\r\n"
      "3\t12\t3\t2024-05-02 10:10:00\t104\t\t\r\n"
      "4\t12\t3\t2024-05-02 10:15:00\t100\t\t\r\n";
  EXPECT_EQ(ask(2111, log), rows({"Ações\t\t\t\t\t100\t" + path100, "Sem curso\t\t\t\t\t104\t",
                                  "Ações\t\t\t\t\t100\t" + path100}));
  // A level that does not exist keeps its five fields, empty: the discipline
  // after it stays in field 28.
  const QString reply = *ask(2111, "1\t12\t3\tx\t106\t\t\r\n");
  const QStringList fields = reply.split('\t');
  ASSERT_GE(fields.size(), 31);
  EXPECT_EQ(fields[5], "106");
  EXPECT_EQ(fields[18], "30");
  EXPECT_EQ(fields.mid(22, 5), QStringList(5, QString()));
  EXPECT_EQ(fields[27], "1");
  // Block rows (2112): the script in field 6; 16 and below are skipped.
  EXPECT_EQ(
      ask(2112, "1\t101\t3\t\t\t101\r\n1\t12\t3\t\t\t12\r\n"),
      rows({"Bolas\t\t\t\t\t101\t2\tMatemática\t\t\t11\tNúmeros\t\t\t21\tContagem\t\t\t31\tAté dez\t\t\t"
            "2\tN2\t\t\t2\t2\tMatemática\t\t\t"}));
  EXPECT_EQ(ask(2112, ""), QString());
  // The player's result text holds no script code.
  EXPECT_EQ(ask(2111, "5,A;;;1"), QString());
}

TEST_F(ListsTest, CoursesDisciplinesAndManuals) {
  EXPECT_EQ(ask(2113, "Professora"), rows({"Básico\t7", "Ênfase\t8", "Inglês\t3"}));
  EXPECT_EQ(ask(2115, ""), rows({"Artes\t\t\t\t\t5", "Ciências\t\t\t\t\t3", "Inglês\t\t\t\t\t4",
                                 "Matemática\t\t\t\t\t2", "Português\t\t\t\t\t1"}));
  // The game named like the manual script, letter case aside.
  EXPECT_EQ(ask(2118, "MANUAL"), rows({"Manual do Jogo\t\t\t\t\t9008\t77"}));
}

TEST_F(ListsTest, ReportRowsGroupedByDiscipline) {
  const QString rows4 =
      "d1\t101\t0\tr1\r\nd2\t100\t0\tr2\r\nd3\t102\t0\tr3\r\nd4\tx\t0\tr4\r\n"
      "d5\t105\t0\tr5\r\nd6\t100\t0\tr6\r\nd7\t104\t0\tr7\r\n\r\n";
  EXPECT_EQ(ask(2116, "2\r\n" + rows4), rows({"Matemática#", "d1\tBolas\tr1"}));
  EXPECT_EQ(ask(2116, "0\r\n" + rows4),
            rows({"Ciências#", "d3\tContar mais\tr3", "d5\tPlantas\tr5", "Matemática#", "d1\tBolas\tr1",
                  "Português#", "d2\tAções\tr2", "d6\tAções\tr6"}));
  // A discipline with no row: its heading alone; all with no row: "".
  EXPECT_EQ(ask(2116, "4\r\n" + rows4), rows({"Inglês#"}));
  EXPECT_EQ(ask(2116, "0\r\nd\t104\t0\tr\r\n"), QString());
  EXPECT_EQ(ask(2116, "0"), QString());
  // Afterwards the current course's selection is back (here every course),
  // whatever selection a 2096 made before.
  EXPECT_EQ(ask(2096, "8\tOutro", 2114), std::nullopt);
  EXPECT_EQ(ask(2089, ""), rows({"2\tMatemática\t\t", "1\tPortuguês\t" + fig + "\t" + som}));
  ask(2116, "0\r\n" + rows4);
  EXPECT_EQ(ask(2089, ""), rows({"3\tCiências\t\t", "4\tInglês\t\t", "2\tMatemática\t\t",
                                 "1\tPortuguês\t" + fig + "\t" + som}));
}

// A long period of a script with a long name and short runs: its reply names
// the script on every run and outgrows a message many times over the request.
// It reaches the lesson runner in parts that each travel, every run in one of
// them, in order, each part opening with its discipline's heading.
TEST_F(ListsTest, ALongReportReachesTheRunnerInPartsThatEachTravel) {
  const QString nome = QString("Contagem e comparação de quantidades com figuras de bichos, nível 2");
  ASSERT_EQ(nome.size(), 67);
  QString erro;
  ASSERT_TRUE(runSql(m.in.ruvoMdb(),
                     {"INSERT INTO RO_Roteiros VALUES (107, '" + nome + "', 0, 0, 31, 1, 2, -1)",
                      "INSERT INTO ROxCL VALUES (107, 7)"},
                     &erro))
      << erro.toStdString();
  const QDateTime inicio(QDate(2024, 5, 6), QTime(18, 0));
  QString pedido;
  QStringList esperadas;
  for (int i = 0; i < 3000; ++i) {
    const QString data = inicio.addSecs(-60 * i).toString("dd/MM/yyyy HH:mm:ss");
    pedido += data + "\t107\t5\t1,A;:\t10\t1\r\n";
    esperadas << data + "\t" + nome + "\t1,A;:";
  }
  ASSERT_LE(toAnsi("0\r\n" + pedido).size(), MaxTextoMensagem) << "one request carries the period";
  for (const QString disciplina : {"0", "2"}) {
    SCOPED_TRACE(disciplina.toStdString());
    const int antes = int(runner.received.size());
    m.message(MSG_ROTEIROS_DISCIPLINA, disciplina + "\r\n" + pedido);
    QStringList partes;
    for (int i = antes; i < runner.received.size(); ++i)
      if (runner.received[i].code == MSG_ROTEIROS_DISCIPLINA) partes << runner.received[i].text;
    // An empty text ends the reply, so that the runner tells where the next one begins.
    ASSERT_FALSE(partes.isEmpty());
    EXPECT_EQ(partes.takeLast(), QString());
    ASSERT_GT(partes.size(), 1);
    QStringList linhas;
    for (const QString& parte : partes) {
      EXPECT_LE(toAnsi(parte).size(), MaxTextoMensagem);
      EXPECT_TRUE(parte.startsWith("Matemática#\r\n"));
      EXPECT_TRUE(parte.endsWith("\r\n"));
      const QStringList l = parte.split("\r\n", Qt::SkipEmptyParts);
      linhas += l.mid(1);
    }
    EXPECT_EQ(linhas, esperadas);
  }
  // A reply that fits goes as it is.
  EXPECT_EQ(ask(2116, "2\r\n" + pedido.left(pedido.indexOf("\r\n") + 2)),
            rows({"Matemática#", esperadas[0]}));
}

// The parts of a reply of several disciplines, for limits from roomy to too
// small for a heading and a row: each part opens with a heading and never
// ends on one, stays within the limit while a heading and a row fit, and
// every row comes once, in order, under its own discipline.
TEST(ReportParts, CutBetweenRowsUnderTheirHeadings) {
  const QString r = "Artes#\r\na\tX\t1\r\nb\tX\t2\r\nCiências#\r\nc\tY\t3\r\nd\tY\t4\r\ne\tY\t5\r\n";
  // Each row with the discipline it stands under.
  const auto sob = [](const QStringList& partes) {
    QStringList r;
    for (const QString& p : partes) {
      QString titulo;
      for (const QString& l : p.split("\r\n", Qt::SkipEmptyParts))
        if (l.endsWith('#'))
          titulo = l;
        else
          r << titulo + l;
    }
    return r;
  };
  const qsizetype inteira = toAnsi(r).size();
  const qsizetype maiorPar = toAnsi("Ciências#\r\nc\tY\t3\r\n").size();
  for (const qsizetype limite : {inteira + 10, inteira, inteira - 1, qsizetype(30), maiorPar, qsizetype(5)}) {
    SCOPED_TRACE(limite);
    const QStringList partes = HistoryLists::partesRoteirosDisciplina(r, limite);
    if (limite >= inteira) {
      EXPECT_EQ(partes, QStringList{r});
      continue;
    }
    EXPECT_GT(partes.size(), 1);
    for (const QString& p : partes) {
      const QStringList l = p.split("\r\n", Qt::SkipEmptyParts);
      EXPECT_TRUE(l.first().endsWith('#')) << p.toStdString();
      EXPECT_FALSE(l.last().endsWith('#')) << p.toStdString();
      EXPECT_TRUE(p.endsWith("\r\n"));
      if (limite >= maiorPar) {
        EXPECT_LE(toAnsi(p).size(), limite) << p.toStdString();
      }
    }
    EXPECT_EQ(sob(partes), sob({r}));
  }
  EXPECT_EQ(HistoryLists::partesRoteirosDisciplina(QString(), 10), QStringList{QString()});
}

// Without the catalogue (a start with a script code) 2089 is answered with no
// list (the runner asks again) and what needs the catalogue is answered "",
// without boxes.
class ListsWithoutCatalogue : public ListsTest {
 protected:
  ListsWithoutCatalogue() : ListsTest(QStringLiteral("/ROT:40")) {}
};

TEST_F(ListsWithoutCatalogue, AnswerEmpty) {
  EXPECT_EQ(ask(2089, ""), RespostaSemLeitura);
  EXPECT_EQ(ask(2090, "1"), QString());
  EXPECT_EQ(ask(2095, "1;10;20;30;1;1"), QString());
  EXPECT_EQ(ask(2097, "100"), QString());
  EXPECT_EQ(ask(2115, ""), QString());
  EXPECT_EQ(ask(2116, "0\r\nd\t100\t0\tr\r\n"), QString());
  EXPECT_EQ(ask(2111, "1\t12\t3\tx\t100\t\t\r\n"), rows({"Ações\t\t\t\t\t100\t"}));
  EXPECT_EQ(ask(2113, ""), rows({"Básico\t7", "Ênfase\t8", "Inglês\t3"}));
  EXPECT_EQ(ask(2118, "MANUAL"), rows({"Manual do Jogo\t\t\t\t\t9008\t77"}));
  EXPECT_TRUE(m.boxes.shown().isEmpty());
}

// Another program writing the lesson database while the manager opens it:
// each step of the opening tries a write that may not wait for a lock.
class WritesWhileOpening : public Progress {
 public:
  explicit WritesWhileOpening(QString file) : file_(std::move(file)) {}
  void begin(int) override {}
  void end() override {}
  void AvancaProgresso() override {
    const QString name = QUuid::createUuid().toString();
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
      db.setDatabaseName(file_);
      db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
      if (db.open()) {
        QSqlQuery q(db);
        ++tries;
        if (!q.exec(QStringLiteral("UPDATE DI_Disciplinas SET DI_Nome = DI_Nome"))) ++refused;
      }
    }
    QSqlDatabase::removeDatabase(name);
  }
  int tries = 0;
  int refused = 0;

 private:
  QString file_;
};

TEST(CatalogueOpening, TakesNoWriteLock) {
  QTemporaryDir dir;
  const Installation in = makeInstallation(dir.path());
  qputenv("TAVELO_SYSDIR", in.sysDir.toUtf8());
  qputenv("TAVELO_RUNTIME_DIR", in.runDir.toUtf8());
  ASSERT_TRUE(runSql(in.ruvoMdb(), lessonFixture() + catalogueFixture()));
  tavelo::test::RecordingMessageBoxes boxes;
  WritesWhileOpening writer(in.ruvoMdb());
  ManagerCore core(&writer);
  core.LeParametros(QStringLiteral("/cfg:") + in.cfgFile);
  ASSERT_TRUE(core.AbreBancoAulas());
  EXPECT_TRUE(core.BDAulas().ExisteAlias(QStringLiteral("RSTudo")));
  EXPECT_GT(writer.tries, 5);
  EXPECT_EQ(writer.refused, 0);
  EXPECT_TRUE(boxes.shown().isEmpty());
}

}  // namespace
}  // namespace tavelo::manager::test
