// The journal a database is written with: SQLite's rollback journal on every
// connection, whatever the file was left in, so that no order of opens
// between the programs of one machine and those reaching the file through a
// share refuses anyone. A file another program (an older version, another
// tool) holds in WAL is refused while it does, saying which file and what to
// do, and used again, without opening it anew, as soon as that program lets
// it go.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <vector>

#include "common/db/bd.h"
#include "common/db/engine.h"
#include "common/db/leitura.h"
#include "support/recording_msgbox.h"
#include "tests/common/db/fixture.h"

namespace {

using tavelo::BD;
using tavelo::SourceMode;

QString journalOf(BD& bd) {
  QSqlQuery q(bd.Source());
  return q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next() ? q.value(0).toString() : QString();
}

// The file's header says WAL (its write and read versions are 2).
bool headerInWal(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray header = f.read(20);
  return header.size() == 20 && (header[18] == 2 || header[19] == 2);
}

// Another program on the file: SQLite's own layer, in WAL, as an older
// version of the suite or another tool opens it.
class OtherProgram {
 public:
  explicit OtherProgram(const QString& path) {
    sqlite3_open_v2(path.toUtf8().constData(), &h_, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(h_, 2000);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h_, "PRAGMA journal_mode=WAL", -1, &st, nullptr);
    if (sqlite3_step(st) == SQLITE_ROW)
      mode_ = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    // A program that has the file open has read it: from then on it holds
    // the file in WAL until it closes.
    sqlite3_exec(h_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  }
  ~OtherProgram() { sqlite3_close(h_); }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;
  QString mode() const { return mode_; }
  bool write(const QString& name) {
    const QByteArray sql =
        QStringLiteral("INSERT INTO CL_Classes (CL_Nome) VALUES ('%1')").arg(name).toUtf8();
    return sqlite3_exec(h_, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
  }

 private:
  sqlite3* h_ = nullptr;
  QString mode_;
};

bool insert(BD& bd, const QString& name, tavelo::db::Fault* fault = nullptr) {
  const tavelo::db::Fault f =
      tavelo::db::exec(bd.Source(), QStringLiteral("INSERT INTO CL_Classes (CL_Nome) VALUES (?)"), {name});
  if (fault) *fault = f;
  return !f;
}

// What the refusal says: the file, the mode, and what to do.
void expectTold(const QString& text, const QString& path) {
  EXPECT_TRUE(text.contains(QStringLiteral("CADASTROS.MDB"))) << text.toStdString();
  EXPECT_TRUE(text.contains(path)) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("modo WAL"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Feche esse programa"))) << text.toStdString();
}

struct JournalCase {
  const char* name;
  SourceMode mode;
  bool leftInWal;  // an older version wrote the file in WAL and closed it
};

class JournalChoice : public ::testing::TestWithParam<JournalCase> {};

TEST_P(JournalChoice, EveryConnectionUsesTheRollbackJournal) {
  const JournalCase& c = GetParam();
  tavelo::test::DbFixture fx;
  tavelo::test::RecordingMessageBoxes boxes;
  QString path = fx.path;
  if (c.mode == SourceMode::Create) {
    path = fx.dir.filePath(QStringLiteral("NOVO.MDB"));
  } else if (c.leftInWal) {
    {
      OtherProgram older(fx.path);
      ASSERT_EQ(older.mode(), QStringLiteral("wal"));
      ASSERT_TRUE(older.write(QStringLiteral("da versão anterior")));
    }
    ASSERT_TRUE(headerInWal(fx.path));
  }
  {
    BD bd;
    ASSERT_TRUE(bd.Source(path, c.mode));
    if (c.mode != SourceMode::ReadOnly) {
      EXPECT_EQ(journalOf(bd), QStringLiteral("delete"));
      // A file made now holds no table yet.
      if (c.mode == SourceMode::Create) {
        ASSERT_FALSE(tavelo::db::exec(bd.Source(),
                                      QStringLiteral("CREATE TABLE CL_Classes (CL_Cod INTEGER PRIMARY KEY, "
                                                     "CL_Nome TEXT)")));
      }
      EXPECT_TRUE(insert(bd, QStringLiteral("nova")));
    }
    ASSERT_TRUE(bd.Records_Set(QStringLiteral("SELECT * FROM sqlite_master"), "M"));
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_FALSE(headerInWal(path)) << "a file left in WAL is switched back";
    ASSERT_TRUE(bd.Fechar());
  }
  EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")))
      << "no WAL file is left for another machine to miss";
  if (c.leftInWal) {
    EXPECT_EQ(fx.read(QStringLiteral("SELECT count(*) FROM CL_Classes WHERE CL_Nome = 'da versão anterior'")),
              QStringList{"1"});
  }
}

INSTANTIATE_TEST_SUITE_P(Files, JournalChoice,
                         ::testing::Values(JournalCase{"Existing", SourceMode::Existing, false},
                                           JournalCase{"New", SourceMode::Create, false},
                                           JournalCase{"LeftInWal", SourceMode::Existing, true},
                                           JournalCase{"ReadOnlyLeftInWal", SourceMode::ReadOnly, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another program puts the file in WAL while this one has it open, and holds
// it: this program's writes and reads are refused, saying which file and what
// to do, and a new connection is not made; once the other program has let it
// go, the same connection writes again, through the rollback journal, with
// the other's rows kept.
TEST(HeldInWal, IsRefusedSayingWhatToDoAndUsedAgainOnceLetGo) {
  tavelo::test::DbFixture fx;
  tavelo::test::RecordingMessageBoxes boxes;
  BD ours;
  ASSERT_TRUE(ours.Source(fx.path));
  auto other = std::make_unique<OtherProgram>(fx.path);
  ASSERT_EQ(other->mode(), QStringLiteral("wal")) << "a connection of the suite holds no lock while idle";
  ASSERT_TRUE(other->write(QStringLiteral("da outra")));

  // A write: its transaction does not begin, and says why.
  EXPECT_FALSE(ours.TransacaoInicio(false));
  EXPECT_TRUE(tavelo::db::heldInWal(ours.FalhaDaTransacao()));
  expectTold(ours.FalhaDaTransacao().description, fx.path);
  tavelo::db::Fault f;
  EXPECT_FALSE(insert(ours, QStringLiteral("recusada"), &f));
  EXPECT_TRUE(tavelo::db::heldInWal(f));
  // A read: refused, never taken for a table without rows.
  const auto lidas = tavelo::db::linhas(ours.Source(), QStringLiteral("SELECT CL_Nome FROM CL_Classes"));
  ASSERT_FALSE(lidas);
  EXPECT_TRUE(tavelo::db::heldInWal(lidas.falha()));
  EXPECT_TRUE(boxes.shown().isEmpty()) << "the members told to keep quiet show nothing";
  // A new connection is refused with one message.
  BD late;
  EXPECT_FALSE(late.Source(fx.path));
  ASSERT_EQ(boxes.shown().size(), 1);
  expectTold(boxes.shown().front().prompt, fx.path);
  EXPECT_TRUE(tavelo::db::heldInWal(late.FalhaDaConexao()));
  EXPECT_TRUE(headerInWal(fx.path));

  other.reset();
  ASSERT_TRUE(insert(ours, QStringLiteral("depois")));
  EXPECT_EQ(journalOf(ours), QStringLiteral("delete"));
  ASSERT_TRUE(ours.TransacaoInicio());
  ASSERT_TRUE(ours.TransacaoFim());
  EXPECT_FALSE(headerInWal(fx.path));
  EXPECT_EQ(fx.read(QStringLiteral("SELECT CL_Nome FROM CL_Classes WHERE CL_Cod > 3 ORDER BY CL_Cod")),
            QStringList({"da outra", "depois"}));
  EXPECT_EQ(boxes.shown().size(), 1);
}

// One file, two programs: this suite's connection and another program that
// holds it in WAL while it has it open. In every order of their opens,
// writes and the other's close, this connection never writes through WAL:
// each write goes through the rollback journal or is refused, saying why,
// exactly while the other program holds the file; every write taken is kept.
TEST(HeldInWal, NoOrderOfOpensWritesAndClosesWritesThroughWal) {
  enum Passo { AbreOutro, GravaOutro, FechaOutro, Abre, Grava };
  const std::vector<Passo> outro = {AbreOutro, GravaOutro, FechaOutro};
  const std::vector<Passo> nosso = {Abre, Grava, Grava};
  const auto nome = [](Passo p) {
    static const char* nomes[] = {"abre o outro", "grava o outro", "fecha o outro", "abre", "grava"};
    return std::string(nomes[p]);
  };
  std::vector<std::vector<Passo>> ordens;
  for (unsigned mascara = 0; mascara < (1u << 6); ++mascara) {
    if (__builtin_popcount(mascara) != 3) continue;
    std::vector<Passo> o;
    size_t a = 0, b = 0;
    for (int i = 0; i < 6; ++i) o.push_back((mascara >> i) & 1u ? outro[a++] : nosso[b++]);
    ordens.push_back(o);
  }
  ASSERT_EQ(ordens.size(), 20u);

  for (const auto& ordem : ordens) {
    std::string descricao;
    for (Passo p : ordem) descricao += nome(p) + ", ";
    SCOPED_TRACE(descricao);
    tavelo::test::DbFixture fx;
    tavelo::test::RecordingMessageBoxes boxes;
    std::unique_ptr<OtherProgram> other;
    std::unique_ptr<BD> ours;
    QStringList gravadas;
    int n = 0;
    for (Passo p : ordem) {
      SCOPED_TRACE(nome(p));
      const QString linha = QStringLiteral("linha %1").arg(++n);
      switch (p) {
        case AbreOutro:
          other = std::make_unique<OtherProgram>(fx.path);
          ASSERT_EQ(other->mode(), QStringLiteral("wal"));
          break;
        case GravaOutro:
          ASSERT_TRUE(other->write(linha));
          gravadas << linha;
          break;
        case FechaOutro: other.reset(); break;
        case Abre:
          ours = std::make_unique<BD>();
          boxes.clear();
          if (other) {
            EXPECT_FALSE(ours->Source(fx.path));
            ASSERT_EQ(boxes.shown().size(), 1);
            expectTold(boxes.shown().front().prompt, fx.path);
          } else {
            ASSERT_TRUE(ours->Source(fx.path));
            EXPECT_EQ(journalOf(*ours), QStringLiteral("delete"));
          }
          break;
        case Grava: {
          if (!ours->isConnected()) break;
          tavelo::db::Fault f;
          const bool gravou = insert(*ours, linha, &f);
          if (other) {
            EXPECT_FALSE(gravou) << "written while another program holds the file in WAL";
            EXPECT_TRUE(tavelo::db::heldInWal(f)) << f.description.toStdString();
          } else {
            ASSERT_TRUE(gravou) << f.description.toStdString();
            EXPECT_EQ(journalOf(*ours), QStringLiteral("delete"));
            gravadas << linha;
          }
          break;
        }
      }
    }
    other.reset();
    if (ours && ours->isConnected()) {
      // The connection refused before goes on, once the other has gone.
      ASSERT_TRUE(insert(*ours, QStringLiteral("fim")));
      gravadas << QStringLiteral("fim");
      ASSERT_TRUE(ours->Fechar());
    }
    ours.reset();
    EXPECT_FALSE(QFile::exists(fx.path + QStringLiteral("-wal")));
    EXPECT_EQ(fx.read(QStringLiteral("SELECT CL_Nome FROM CL_Classes WHERE CL_Cod > 3 ORDER BY CL_Cod")),
              gravadas);
  }
}

// Once the other program has let the file go, every road of a connection
// that was refused meanwhile goes on at its first try, the ones that begin a
// transaction before they touch the file too (a read transaction, a row
// written through its savepoint, the object's own transaction): the file is
// switched back where the statement meets it.
TEST(HeldInWal, OnceLetGoEveryRoadGoesOnAtItsFirstTry) {
  struct Road {
    const char* name;
    std::function<bool(BD&)> prepare;  // before the other program comes
    std::function<bool(BD&)> run;
  };
  const auto nada = [](BD&) { return true; };
  const std::vector<Road> roads{
      {"a read", nada,
       [](BD& bd) { return tavelo::db::linhas(bd.Source(), "SELECT CL_Nome FROM CL_Classes").ok(); }},
      {"a read transaction", nada,
       [](BD& bd) {
         if (tavelo::db::exec(bd.Source(), QStringLiteral("BEGIN DEFERRED"))) return false;
         const bool lidas = tavelo::db::linhas(bd.Source(), "SELECT CL_Nome FROM CL_Classes").ok();
         return !tavelo::db::exec(bd.Source(), QStringLiteral("COMMIT")) && lidas;
       }},
      {"a row through its record set",
       [](BD& bd) {
         return bd.Records_Set(QStringLiteral("SELECT * FROM CL_Classes"), "C", QString(), 1, 3, 1);
       },
       [](BD& bd) {
         bd.RegistroAdiciona("C", false);
         bd.RegistroTroca("CL_Nome", QStringLiteral("pelo conjunto"), "C", false);
         return bd.RegistroAtualiza("C", false);
       }},
      {"the object's transaction", nada,
       [](BD& bd) {
         if (!bd.TransacaoInicio(false)) return false;
         const bool gravou = insert(bd, QStringLiteral("na transação"));
         return bd.TransacaoFim(false) && gravou;
       }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    tavelo::test::DbFixture fx;
    tavelo::test::RecordingMessageBoxes boxes;
    BD ours;
    ASSERT_TRUE(ours.Source(fx.path));
    ASSERT_TRUE(road.prepare(ours));
    {
      OtherProgram other(fx.path);
      ASSERT_EQ(other.mode(), QStringLiteral("wal"));
      ASSERT_TRUE(other.write(QStringLiteral("da outra")));
      EXPECT_FALSE(tavelo::db::linhas(ours.Source(), "SELECT CL_Nome FROM CL_Classes").ok());
    }
    ASSERT_TRUE(headerInWal(fx.path)) << "let go, the file stays in WAL until a connection switches it back";
    EXPECT_TRUE(road.run(ours)) << ours.TextoLog().toStdString();
    EXPECT_FALSE(headerInWal(fx.path));
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.prompts().join(" | ").toStdString();
    EXPECT_EQ(fx.read(QStringLiteral("SELECT count(*) FROM CL_Classes WHERE CL_Nome = 'da outra'")),
              QStringList{"1"});
  }
}

// Opening a database (which reads whether the file is in WAL) while another
// connection of the same program holds its write lock leaves that lock held:
// another program still cannot take it.
TEST(HeldInWal, OpeningTheFileAgainKeepsTheProgramsLocksOnIt) {
  tavelo::test::DbFixture fx;
  BD writer;
  ASSERT_TRUE(writer.Source(fx.path));
  ASSERT_TRUE(writer.TransacaoInicio());
  ASSERT_TRUE(insert(writer, QStringLiteral("na transação")));
  {
    BD again;
    ASSERT_TRUE(again.Source(fx.path));
  }
  QProcess other;
  other.start(
      QCoreApplication::applicationDirPath() + QStringLiteral("/db_lock"),
      {fx.path, QStringLiteral("0"), fx.dir.filePath(QStringLiteral("travado")), QStringLiteral("0")});
  ASSERT_TRUE(other.waitForFinished(30000));
  EXPECT_EQ(other.exitCode(), 1) << "another program took the write lock this one holds";
  EXPECT_TRUE(writer.TransacaoFim());
  EXPECT_EQ(fx.read(QStringLiteral("SELECT count(*) FROM CL_Classes WHERE CL_Nome = 'na transação'")),
            QStringList{"1"});
}

}  // namespace
