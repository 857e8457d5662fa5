// The journal a database is written with: WAL on a local disk; the rollback
// journal on a network filesystem, where WAL's index in one machine's shared
// memory is not seen by the other machines sharing the folder.
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/db/bd.h"
#include "common/db/engine.h"
#include "support/recording_msgbox.h"
#include "tests/common/db/fixture.h"

namespace {

using tavelo::BD;
using tavelo::SourceMode;
using tavelo::db::FileSystemKind;

// Stands in for statfs while it lives.
class FileSystemSeam {
 public:
  explicit FileSystemSeam(FileSystemKind kind)
      : previous_(tavelo::db::setFileSystemProbe([this](const QString& folder) {
          asked << folder;
          return kind_;
        })),
        kind_(kind) {}
  ~FileSystemSeam() { tavelo::db::setFileSystemProbe(previous_); }
  QStringList asked;

 private:
  tavelo::db::FileSystemProbe previous_;
  FileSystemKind kind_;
};

QString journalOf(BD& bd) {
  QSqlQuery q(bd.Source());
  return q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next() ? q.value(0).toString() : QString();
}

struct FsType {
  const char* name;
  qint64 type;  // as statfs gives it
  bool network;
};

class FileSystemTypes : public ::testing::TestWithParam<FsType> {};

TEST_P(FileSystemTypes, NetworkOnesAreTold) {
  EXPECT_EQ(tavelo::db::isNetworkFileSystemType(GetParam().type), GetParam().network);
}

INSTANTIATE_TEST_SUITE_P(Kernel, FileSystemTypes,
                         ::testing::Values(FsType{"Nfs", 0x6969, true}, FsType{"Smb", 0x517B, true},
                                           FsType{"Cifs", 0xFF534D42, true},
                                           FsType{"CifsSignExtended", qint64(qint32(0xFF534D42u)), true},
                                           FsType{"Smb2", 0xFE534D42, true}, FsType{"Ceph", 0x00C36400, true},
                                           FsType{"NineP", 0x01021997, true}, FsType{"Afs", 0x6B414653, true},
                                           FsType{"Fuse", 0x65735546, true}, FsType{"Ext4", 0xEF53, false},
                                           FsType{"Btrfs", 0x9123683E, false},
                                           FsType{"Xfs", 0x58465342, false},
                                           FsType{"Tmpfs", 0x01021994, false},
                                           FsType{"Overlay", 0x794C7630, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct JournalCase {
  const char* name;
  FileSystemKind kind;
  SourceMode mode;
  bool existingWal;  // the file was written in WAL mode on a local disk before
  const char* journal;
};

class JournalChoice : public ::testing::TestWithParam<JournalCase> {};

TEST_P(JournalChoice, FollowsTheFileSystem) {
  const JournalCase& c = GetParam();
  tavelo::test::DbFixture fx;
  tavelo::test::RecordingMessageBoxes boxes;
  QString path = fx.path;
  if (c.mode == SourceMode::Create) {
    path = fx.dir.filePath(QStringLiteral("NOVO.MDB"));
  } else if (c.existingWal) {
    BD local;
    ASSERT_TRUE(local.Source(fx.path));
    ASSERT_EQ(journalOf(local), QStringLiteral("wal"));
  }
  FileSystemSeam seam(c.kind);
  BD bd;
  ASSERT_TRUE(bd.Source(path, c.mode));
  EXPECT_EQ(journalOf(bd), QString::fromLatin1(c.journal));
  EXPECT_EQ(seam.asked, QStringList{fx.dir.path()});
  // The rows go on being written and read the same way.
  ASSERT_TRUE(bd.Records_Set(QStringLiteral("SELECT * FROM sqlite_master"), "M"));
  EXPECT_TRUE(boxes.shown().isEmpty());
  if (c.kind == FileSystemKind::Network) {
    ASSERT_TRUE(bd.Fechar());
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")))
        << "no WAL file is left for another machine to miss";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, JournalChoice,
    ::testing::Values(JournalCase{"Local", FileSystemKind::Local, SourceMode::Existing, false, "wal"},
                      JournalCase{"LocalNew", FileSystemKind::Local, SourceMode::Create, false, "wal"},
                      JournalCase{"Network", FileSystemKind::Network, SourceMode::Existing, false, "delete"},
                      JournalCase{"NetworkNew", FileSystemKind::Network, SourceMode::Create, false, "delete"},
                      JournalCase{"NetworkAfterLocalWal", FileSystemKind::Network, SourceMode::Existing, true,
                                  "delete"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a seam the kind comes from statfs; a test's temporary folder is no network share here.
TEST(JournalChoiceStatfs, ATemporaryFolderIsLocal) {
  tavelo::test::DbFixture fx;
  EXPECT_EQ(tavelo::db::fileSystemKindOf(fx.path), FileSystemKind::Local);
  EXPECT_EQ(tavelo::db::journalModeFor(fx.path), QStringLiteral("WAL"));
  EXPECT_EQ(tavelo::db::fileSystemKindOf(fx.dir.filePath(QStringLiteral("sem/pasta/X.MDB"))),
            FileSystemKind::Local);
}

// The machine that exports the folder runs the suite from its own disk and
// holds the database in WAL: a machine reaching it through the share cannot
// switch it to the rollback journal, and must not write through WAL there.
TEST(JournalOnShare, ADatabaseHeldInWalByAnotherProgramIsNotWrittenThroughTheShare) {
  tavelo::test::DbFixture fx;
  tavelo::test::RecordingMessageBoxes boxes;
  BD exporter;
  ASSERT_TRUE(exporter.Source(fx.path));
  ASSERT_EQ(journalOf(exporter), QStringLiteral("wal"));
  // A program that runs reads its tables.
  ASSERT_TRUE(exporter.Records_Set(QStringLiteral("SELECT * FROM CL_Classes"), "Classes"));
  const QStringList before = fx.read(QStringLiteral("SELECT CL_Nome FROM CL_Classes ORDER BY CL_Cod"));

  FileSystemSeam seam(FileSystemKind::Network);
  BD share;
  EXPECT_FALSE(share.Source(fx.path));
  EXPECT_FALSE(share.isConnected());
  ASSERT_EQ(boxes.shown().size(), 1);
  const QString told = boxes.shown().front().prompt;
  EXPECT_TRUE(told.contains(QStringLiteral("CADASTROS.MDB"))) << told.toStdString();
  EXPECT_TRUE(told.contains(QStringLiteral("WAL"))) << told.toStdString();
  EXPECT_TRUE(told.contains(QStringLiteral("pela pasta compartilhada"))) << told.toStdString();
  EXPECT_EQ(journalOf(exporter), QStringLiteral("wal"));
  EXPECT_EQ(fx.read(QStringLiteral("SELECT CL_Nome FROM CL_Classes ORDER BY CL_Cod")), before);

  // Once the other program has closed it, the share opens it with the rollback journal.
  ASSERT_TRUE(exporter.Fechar());
  exporter.Linha_Conexao(QString());
  BD again;
  ASSERT_TRUE(again.Source(fx.path));
  EXPECT_EQ(journalOf(again), QStringLiteral("delete"));
}

// One database file reached two ways, as on the machine that exports the
// folder: by its own disk (local) and through the share. In every order of
// opens, writes and the local program's close, a write through the share
// goes through the rollback journal or is refused, saying why; it never goes
// through WAL, and every write taken is kept.
TEST(JournalOnShare, NoOrderOfOpensAndWritesWritesThroughWalOnTheShare) {
  enum Passo { AbreLocal, GravaLocal, FechaLocal, AbreRede, GravaRede };
  const std::vector<Passo> local = {AbreLocal, GravaLocal, FechaLocal};
  const std::vector<Passo> rede = {AbreRede, GravaRede, GravaRede};
  const auto nome = [](Passo p) {
    static const char* nomes[] = {"abre local", "grava local", "fecha local", "abre rede", "grava rede"};
    return std::string(nomes[p]);
  };
  // Every interleaving of the two programs' steps.
  std::vector<std::vector<Passo>> ordens;
  for (unsigned mascara = 0; mascara < (1u << 6); ++mascara) {
    if (__builtin_popcount(mascara) != 3) continue;
    std::vector<Passo> o;
    size_t l = 0, r = 0;
    for (int i = 0; i < 6; ++i) o.push_back((mascara >> i) & 1u ? local[l++] : rede[r++]);
    ordens.push_back(o);
  }
  ASSERT_EQ(ordens.size(), 20u);

  for (const auto& ordem : ordens) {
    std::string descricao;
    for (Passo p : ordem) descricao += nome(p) + ", ";
    SCOPED_TRACE(descricao);
    tavelo::test::DbFixture fx;
    tavelo::test::RecordingMessageBoxes boxes;
    // The share: another name of the same folder, which the probe calls a network one.
    QTemporaryDir raiz;
    const QString compartilhada = raiz.filePath(QStringLiteral("rede"));
    ASSERT_TRUE(QFile::link(fx.dir.path(), compartilhada));
    const QString pelaRede = compartilhada + QStringLiteral("/CADASTROS.MDB");
    const tavelo::db::FileSystemProbe anterior = tavelo::db::setFileSystemProbe([&](const QString& pasta) {
      return pasta == compartilhada ? FileSystemKind::Network : FileSystemKind::Local;
    });
    const auto emWal = [&] {
      QFile f(fx.path);
      if (!f.open(QIODevice::ReadOnly)) return false;
      const QByteArray cabecalho = f.read(20);
      return cabecalho.size() == 20 && cabecalho[18] == 2;
    };
    std::unique_ptr<BD> daqui;
    std::unique_ptr<BD> daRede;
    QStringList gravadas;
    int n = 0;
    for (Passo p : ordem) {
      SCOPED_TRACE(nome(p));
      const QString linha = QStringLiteral("linha %1").arg(++n);
      switch (p) {
        case AbreLocal:
          daqui = std::make_unique<BD>();
          ASSERT_TRUE(daqui->Source(fx.path));
          break;
        case GravaLocal:
          ASSERT_FALSE(tavelo::db::exec(
              daqui->Source(), QStringLiteral("INSERT INTO CL_Classes (CL_Nome) VALUES (?)"), {linha}));
          gravadas << linha;
          break;
        case FechaLocal:
          ASSERT_TRUE(daqui->Fechar());
          daqui.reset();
          break;
        case AbreRede: {
          // A file in WAL is switched back when no program holds it (the local
          // one may have it open without holding it yet); else it is refused.
          const bool wal = emWal();
          daRede = std::make_unique<BD>();
          boxes.clear();
          const bool aberta = daRede->Source(pelaRede);
          if (!wal) {
            EXPECT_TRUE(aberta);
          }
          if (!aberta) {
            EXPECT_TRUE(daqui) << "refused with no other program there";
            ASSERT_EQ(boxes.shown().size(), 1);
            EXPECT_TRUE(boxes.shown().front().prompt.contains(QStringLiteral("WAL")));
          } else {
            EXPECT_EQ(journalOf(*daRede), QStringLiteral("delete"));
            EXPECT_FALSE(emWal());
          }
          break;
        }
        case GravaRede: {
          if (!daRede->isConnected()) break;
          const bool wal = emWal();
          const tavelo::db::Fault f = tavelo::db::exec(
              daRede->Source(), QStringLiteral("INSERT INTO CL_Classes (CL_Nome) VALUES (?)"), {linha});
          if (wal) {
            ASSERT_TRUE(bool(f)) << "written through the share while the file is in WAL";
            EXPECT_TRUE(f.description.contains(QStringLiteral("WAL"))) << f.description.toStdString();
            EXPECT_TRUE(f.description.contains(QStringLiteral("pela pasta compartilhada")));
          } else {
            ASSERT_FALSE(bool(f)) << f.description.toStdString();
            EXPECT_EQ(journalOf(*daRede), QStringLiteral("delete"));
            gravadas << linha;
          }
          break;
        }
      }
    }
    // Once the local program has gone, the share opens the file again and writes.
    if (daqui) {
      ASSERT_TRUE(daqui->Fechar());
    }
    daqui.reset();
    if (daRede && daRede->isConnected()) {
      ASSERT_TRUE(daRede->Fechar());
    }
    daRede.reset();
    BD deNovo;
    ASSERT_TRUE(deNovo.Source(pelaRede));
    EXPECT_EQ(journalOf(deNovo), QStringLiteral("delete"));
    EXPECT_FALSE(
        tavelo::db::exec(deNovo.Source(), QStringLiteral("INSERT INTO CL_Classes (CL_Nome) VALUES ('fim')")));
    gravadas << QStringLiteral("fim");
    ASSERT_TRUE(deNovo.Fechar());
    tavelo::db::setFileSystemProbe(anterior);
    QStringList guardadas =
        fx.read(QStringLiteral("SELECT CL_Nome FROM CL_Classes WHERE CL_Cod > 3 ORDER BY CL_Cod"));
    EXPECT_EQ(guardadas, gravadas);
  }
}

}  // namespace
