/*
 * Exercises the configuration reader against a small installation built in a temporary folder: the
 * fixture points drive Q and the system folder at it and hides any disc drive, each test writes a
 * configuration file, calls Init with a Windows-form, native or network path, and then reads keys
 * through Config. The tests cover the "@", "#" and "$" placeholders, completion of a folder
 * argument to its file, the file's encoding, failure messages, the read-only pupils database and
 * command templates. They also cover media lookup in figure, sound and video buckets and the sound
 * card check. Init must come before Config, and a failed Init keeps the text of the last good one.
 */
#include "common/config/tavelo_ruvo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/util/ansi.h"
#include "common/util/msgbox.h"
#include "common/util/paths.h"
#include "common/util/scoped_env.h"
#include "common/util/sound_card.h"
#include "common/util/util_ambiente.h"
#include "support/recording_msgbox.h"

namespace tavelo {
namespace {

using test::ScopedEnv;

// A small installation: a configuration folder, a system folder, a media tree.
class ConfigTest : public ::testing::Test {
 protected:
  // An ASSERT in SetUp stops the test before its body runs, so no test works outside a valid
  // temporary folder.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    root_ = dir_.path();
    QDir(root_).mkpath("tavelo");
    QDir(root_).mkpath("sys");
    // Each variable is held in a member so that it stays set for the whole test body, not only for
    // SetUp.
    sys_ = std::make_unique<ScopedEnv>("TAVELO_SYSDIR", (root_ + "/sys").toUtf8());
    // With this variable, a path such as "Q:\tavelo\RUVO_CNF.TXT" in the tests reads the file
    // under the fixture root.
    drive_ = std::make_unique<ScopedEnv>("TAVELO_DRIVE_Q", root_.toUtf8());
    // No disc drive, whatever this machine has mounted; the tests of the CD set their own.
    cd_ = std::make_unique<ScopedEnv>("TAVELO_CD", "-");
  }

  // Writes a file (Windows-1252) under the fixture root, making its folders.
  QString put(const QString& relative, const QString& text = QString()) {
    // Relative paths use "/" for their subfolders, so "mm/Fig/g/_/gato.gif" becomes a file five
    // folders deep.
    const QString path = root_ + "/" + relative;
    // The parent folders are made first, because QFile does not create missing folders when it
    // opens a file for writing.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns void.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // An empty text leaves a zero-length file, which the media fixture uses for placeholder files
    // and the empty-file test uses for its failing case.
    f.write(toAnsi(text));
    return path;
  }

  // Sets the command line to "/HOOK:" so that no "/cfg:" or "/CDROM:" option reaches the object;
  // the CD-ROM test builds its own options so it can pass one.
  Tavelo_Ruvo::Options quiet(Tavelo_Ruvo::Options o = Tavelo_Ruvo::Options::forPlayer()) {
    o.linhaComando = "/HOOK:";
    return o;
  }

  // Declared first, so it is destroyed last, after the three environment guards.
  QTemporaryDir dir_;
  QString root_;
  std::unique_ptr<ScopedEnv> sys_;
  std::unique_ptr<ScopedEnv> drive_;
  std::unique_ptr<ScopedEnv> cd_;
};

// "@" and "#" both become the drive of the path given to Init ("Q:"). Key lookup ignores case. A
// line without "=" and a section header never count as keys, and a missing key answers "".
TEST_F(ConfigTest, DrivePlaceholdersOfAWindowsFormPath) {
  put("tavelo/RUVO_CNF.TXT",
      "[ruvo]\r\nRUVO_MM=@\\Tavelo\\MM\r\nDirWin=@\\WINDOWS\r\nRUVO_CAD=#\\Cad\r\nsem igual "
      "aqui\r\nNOME=Ação\r\n");
  Tavelo_Ruvo cfg(quiet());
  // The database name is looked for in the system folder; it is absent here, so no key is
  // redirected.
  ASSERT_TRUE(cfg.Init("Q:\\tavelo\\RUVO_CNF.TXT", "\\CADASTROS.MDB"));
  EXPECT_EQ(cfg.caminhoArquivo(), "Q:\\tavelo\\RUVO_CNF.TXT");
  EXPECT_EQ(cfg.Config("RUVO_MM"), "Q:\\Tavelo\\MM");
  EXPECT_EQ(cfg.Config("DirWin"), "Q:\\WINDOWS");
  EXPECT_EQ(cfg.Config("DIRWIN"), "Q:\\WINDOWS");
  EXPECT_EQ(cfg.Config("RUVO_CAD"), "Q:\\Cad");
  EXPECT_EQ(cfg.Config("NOME"), "Ação");
  EXPECT_EQ(cfg.Config("sem igual aqui"), "");
  EXPECT_EQ(cfg.Config("[ruvo]"), "");
  EXPECT_EQ(cfg.Config("FALTA"), "");
  QString lista;
  // An empty list is filled with the loaded text and then searched; a non-empty list is searched
  // instead of the loaded text, so "RUVO_MM=X" answers "X".
  EXPECT_EQ(cfg.Config("RUVO_MM", lista), "Q:\\Tavelo\\MM");
  EXPECT_EQ(lista, cfg.textoConfiguracao());
  QString outra = "RUVO_MM=X";
  EXPECT_EQ(cfg.Config("RUVO_MM", outra), "X");
}

// On a native path "@" becomes the mount point of the folder, as QStorageInfo reports it.
TEST_F(ConfigTest, AtOfANativeFolderIsItsMountPoint) {
  // "@" followed by the folder's place inside its file system leads back to the folder.
  QString mount = QStorageInfo(root_).rootPath();
  // The folder's place is measured from that mount point, so "@\" followed by it should name the
  // same folder again.
  const QString inside = QDir(mount).relativeFilePath(root_ + "/tavelo");
  put("tavelo/RUVO_CNF.TXT", "PASTA=@\\" + QString(inside).replace('/', '\\') + "\r\nOUTRA=#\\x\r\n");
  Tavelo_Ruvo cfg(quiet());
  ASSERT_TRUE(cfg.Init(root_ + "/tavelo"));
  EXPECT_EQ(cfg.caminhoArquivo(), root_ + "/tavelo/RUVO_CNF.TXT");
  // Both sides are canonicalised, because the temporary folder may be reached through a symbolic
  // link.
  EXPECT_EQ(QFileInfo(nativePath(cfg.Config("PASTA"))).canonicalFilePath(),
            QFileInfo(root_ + "/tavelo").canonicalFilePath());
  EXPECT_TRUE(cfg.Config("OUTRA").endsWith("\\x"));
  EXPECT_FALSE(cfg.Config("OUTRA").contains('#'));
  // The file system root has no drive, and a folder that does not exist yet takes the drive of its
  // nearest existing parent.
  EXPECT_EQ(driveOfFolder("/"), "");
  EXPECT_EQ(driveOfFolder(root_ + "/falta/mais"), driveOfFolder(root_));
}

TEST_F(ConfigTest, NetworkFolderIsUsedWhole) {
  put("tavelo/RUVO_CNF.TXT", "RUVO_MM=@\\MM\r\nRUVO_CFG=#\r\n");
  // "//tmp/..." names the same folder as "/tmp/..." here, so a network-form path can be read.
  const QString rede = "\\" + QString(root_).replace('/', '\\') + "\\tavelo";
  Tavelo_Ruvo player(quiet());
  ASSERT_TRUE(player.Init(rede + "\\RUVO_CNF.TXT"));
  // For the player, "@" and "#" on a network path stand for the whole folder of the file, not for
  // a drive.
  EXPECT_EQ(player.Config("RUVO_MM"), rede + "\\MM");
  EXPECT_EQ(player.Config("RUVO_CFG"), rede);
  Tavelo_Ruvo runner(quiet(Tavelo_Ruvo::Options::forLessonRunner()));
  ASSERT_TRUE(runner.Init(rede + "\\RUVO_CNF.TXT"));
  // The lesson runner expands "@" differently on a network path; the test pins its exact result.
  EXPECT_EQ(runner.Config("RUVO_MM"), "\\\\\\MM");
}

TEST_F(ConfigTest, CdromOptionPutsTheSystemFolderInHash) {
  put("tavelo/RUVO_CNF.TXT", "RUVO_EXE=#\\EXE\r\n");
  Tavelo_Ruvo::Options o = Tavelo_Ruvo::Options::forPlayer();
  // The "/CDROM:" option makes "#" stand for the system folder followed by "\Tavelo2001".
  o.linhaComando = "/cfg:q:\\tavelo /CDROM:";
  Tavelo_Ruvo cfg(o);
  ASSERT_TRUE(cfg.Init("Q:\\TAVELO"));
  EXPECT_EQ(cfg.Config("RUVO_EXE"), root_ + "/sys\\Tavelo2001\\EXE");
}

TEST_F(ConfigTest, CdPlaceholders) {
  QDir(root_).mkpath("cd");
  // This overrides the fixture's "-" for this test only, so a disc drive appears at root_/cd.
  ScopedEnv cd("TAVELO_CD", (root_ + "/cd").toUtf8());
  put("tavelo/RUVO_CNF.TXT", "RUVO_MM=$\\MM\r\nRUVO_CAD=@\\Cad\r\n");
  Tavelo_Ruvo player(quiet());
  ASSERT_TRUE(player.Init("Q:\\tavelo\\RUVO_CNF.TXT"));
  EXPECT_EQ(player.Config("RUVO_MM"), root_ + "/cd\\MM");
  EXPECT_EQ(player.Config("RUVO_CAD"), "Q:\\Cad");  // with "$" in the text "@" keeps the file's drive

  // The same object reads the file again, so the second Init replaces the first text.
  put("tavelo/RUVO_CNF.TXT", "RUVO_MM=@\\MM\r\n");
  ASSERT_TRUE(player.Init("Q:\\tavelo\\RUVO_CNF.TXT"));
  EXPECT_EQ(player.Config("RUVO_MM"), root_ + "/cd\\MM");  // without "$", "@" is the CD

  put("tavelo/RUVO_CNF.TXT", "RUVO_MM=$\\MM\r\n");
  Tavelo_Ruvo runner(quiet(Tavelo_Ruvo::Options::forLessonRunner()));
  ASSERT_TRUE(runner.Init("Q:\\tavelo\\RUVO_CNF.TXT"));
  EXPECT_EQ(runner.Config("RUVO_MM"), "$\\MM");  // the lesson runner has no CD step
}

// The drawing editor, with no disc drive, gives "$" the drive of the file. A trailing backslash
// marks a folder and is completed with "RUVO_CNF.TXT".
TEST_F(ConfigTest, DollarWithoutACdTakesTheFilesDrive) {
  put("tavelo/RUVO_CNF.TXT", "RUVO_MM=$\\MM\r\n");
  Tavelo_Ruvo cfg(quiet(Tavelo_Ruvo::Options::forDrawingEditor()));
  ASSERT_TRUE(cfg.Init("Q:\\tavelo\\"));
  EXPECT_EQ(cfg.caminhoArquivo(), "Q:\\tavelo\\RUVO_CNF.TXT");
  EXPECT_EQ(cfg.Config("RUVO_MM"), "Q:\\MM");
}

TEST_F(ConfigTest, PathCompletion) {
  put("RUVO_CNF.TXT", "A=raiz\r\n");
  put("tavelo/outro.cfg", "A=outro\r\n");
  put("prog/RUVO_CNF.TXT", "A=programa\r\n");
  struct Case {
    QString arg;
    QString path;
    QString value;
  };
  // The cases cover a drive root, a file of another name, a native folder ending in "/", an empty
  // argument that falls back to pastaPrograma, and a lowercase name. caminhoArquivo keeps the
  // lowercase name as typed while the file is still found.
  const QList<Case> cases = {
      {"Q:\\", "Q:\\RUVO_CNF.TXT", "raiz"},
      {"Q:\\tavelo\\outro.cfg", "Q:\\tavelo\\outro.cfg", "outro"},
      {root_ + "/", root_ + "/RUVO_CNF.TXT", "raiz"},
      {"", root_ + "/prog/RUVO_CNF.TXT", "programa"},
      {"q:\\ruvo_cnf.txt", "q:\\ruvo_cnf.txt", "raiz"},
  };
  for (const Case& c : cases) {
    Tavelo_Ruvo::Options o = quiet();
    o.pastaPrograma = root_ + "/prog";
    // A fresh object for each case, so no case can rely on text loaded by an earlier one.
    Tavelo_Ruvo cfg(o);
    EXPECT_TRUE(cfg.Init(c.arg)) << c.arg.toStdString();
    EXPECT_EQ(cfg.caminhoArquivo(), c.path);
    EXPECT_EQ(cfg.Config("A"), c.value) << c.arg.toStdString();
  }
}

// A configuration file saved by any editor reads as it was typed: a byte
// order mark is followed and never taken into the first key, UTF-8 is read as
// UTF-8, and the suite's own Windows-1252 as before.
TEST_F(ConfigTest, TheFileReadsInTheEncodingItWasSavedIn) {
  // Every character here exists in Windows-1252, so all five encodings can carry the same text.
  const QString texto = QStringLiteral("RUVO_MM=/home/joão/Mídia\r\nDIRTAVELO=Ação\r\n");
  const auto utf16 = [](const QString& t, QStringConverter::Encoding e) {
    // WriteBom makes the encoder put the byte order mark before the first character it encodes.
    QStringEncoder enc(e, QStringConverter::Flag::WriteBom);
    return QByteArray(enc.encode(t));
  };
  const struct {
    const char* nome;
    QByteArray bytes;
  } casos[] = {
      {"Windows-1252", toAnsi(texto)},
      {"UTF-8", texto.toUtf8()},
      {"UTF-8 with its mark", QByteArray("\xEF\xBB\xBF") + texto.toUtf8()},
      {"UTF-16 little-endian with its mark", utf16(texto, QStringConverter::Utf16LE)},
      {"UTF-16 big-endian with its mark", utf16(texto, QStringConverter::Utf16BE)},
  };
  for (const auto& c : casos) {
    // put only makes the folder and an empty file; the raw bytes are written afterwards, because
    // put would convert them to Windows-1252.
    const QString path = put("tavelo/RUVO_CNF.TXT");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.bytes);
    f.close();
    Tavelo_Ruvo cfg(quiet());
    ASSERT_TRUE(cfg.Init("Q:\\tavelo")) << c.nome;
    EXPECT_EQ(cfg.Config("RUVO_MM"), QStringLiteral("/home/joão/Mídia")) << c.nome;
    EXPECT_EQ(cfg.Config("DIRTAVELO"), QStringLiteral("Ação")) << c.nome;
  }
}

// Each failing Init shows one critical box. The loaded text survives every failure, and the
// message wording differs by program, as pinned below.
TEST_F(ConfigTest, EmptyOrMissingFileShowsItsMessageAndKeepsTheText) {
  put("tavelo/RUVO_CNF.TXT", "A=1\r\n");
  put("vazio/RUVO_CNF.TXT", "");
  test::RecordingMessageBoxes boxes;
  Tavelo_Ruvo cfg(quiet());
  EXPECT_EQ(cfg.Config("A"), "");  // nothing loaded yet
  ASSERT_TRUE(cfg.Init("Q:\\tavelo"));
  EXPECT_FALSE(cfg.Init("Q:\\vazio"));
  EXPECT_FALSE(cfg.Init("Q:\\nao\\existe\\RUVO_CNF.TXT"));
  // A trailing "/" after a file name asks for a folder with that name, which cannot be opened.
  EXPECT_FALSE(cfg.Init(root_ + "/tavelo/RUVO_CNF.TXT/"));  // a file taken as a folder
  EXPECT_EQ(cfg.Config("A"), "1");
  ASSERT_EQ(boxes.shown().size(), 3);
  EXPECT_EQ(boxes.shown()[0].prompt, "Arquivo de configuração vazio ou Unidade não respondendo !");
  EXPECT_EQ(boxes.shown()[0].style, vbCritical);

  Tavelo_Ruvo runner(quiet(Tavelo_Ruvo::Options::forLessonRunner()));
  EXPECT_FALSE(runner.Init("Q:\\vazio"));
  Tavelo_Ruvo manager(quiet(Tavelo_Ruvo::Options::forManager()));
  EXPECT_FALSE(manager.Init("Q:\\vazio"));
  ASSERT_EQ(boxes.shown().size(), 5);
  EXPECT_EQ(boxes.shown()[3].prompt, "Arquivo de configuração vazio ou Unidade não respndendo !");
  EXPECT_EQ(boxes.shown()[4].prompt, "Arquivo de configuração vazio ou Unidade não respondendo! ");
}

// When the database in the system folder cannot be written, RUVO_CAD is replaced by the system
// folder.
TEST_F(ConfigTest, ReadOnlyPupilsDatabaseInTheSystemFolder) {
  put("tavelo/RUVO_CNF.TXT", "RUVO_CAD=Q:\\dados\r\n");
  const QString cad = put("sys/CADASTROS.MDB", "x");
  Tavelo_Ruvo cfg(quiet());
  ASSERT_TRUE(cfg.Init("Q:\\tavelo", "\\CADASTROS.MDB"));
  EXPECT_EQ(cfg.Config("RUVO_CAD"), "Q:\\dados");  // writable: nothing changes
  // The write bits are dropped, so the file becomes read-only for its owner.
  QFile::setPermissions(cad, QFile::ReadOwner | QFile::ReadUser);
  ASSERT_TRUE(cfg.Init("Q:\\tavelo", "\\CADASTROS.MDB"));
  EXPECT_EQ(cfg.Config("RUVO_CAD"), root_ + "/sys");
  // Write permission is given back before the test ends.
  QFile::setPermissions(cad, QFile::ReadOwner | QFile::WriteOwner);
}

// The lesson runner keeps its own folder while "cadastros.mdb" exists there, even under another
// letter case. Only once that copy is gone does it switch to the system folder and make that copy
// writable, showing no box either way.
TEST_F(ConfigTest, LessonRunnerTakesOverAReadOnlyDatabaseOnlyWhenItsOwnIsMissing) {
  test::RecordingMessageBoxes boxes;
  put("tavelo/RUVO_CNF.TXT", "RUVO_CAD=Q:\\dados\r\n");
  const QString cad = put("sys/CADASTROS.MDB", "x");
  QFile::setPermissions(cad, QFile::ReadOwner | QFile::ReadUser);
  put("dados/cadastros.mdb", "proprio");
  Tavelo_Ruvo runner(quiet(Tavelo_Ruvo::Options::forLessonRunner()));
  ASSERT_TRUE(runner.Init("Q:\\tavelo", "\\CADASTROS.MDB"));
  EXPECT_EQ(runner.Config("RUVO_CAD"), "Q:\\dados");
  EXPECT_FALSE(QFile::permissions(cad) & QFile::WriteOwner);

  QFile::remove(root_ + "/dados/cadastros.mdb");
  ASSERT_TRUE(runner.Init("Q:\\tavelo", "\\CADASTROS.MDB"));
  EXPECT_EQ(runner.Config("RUVO_CAD"), root_ + "/sys");
  EXPECT_TRUE(QFile::permissions(cad) & QFile::WriteOwner);  // the Windows folder's copy is writable
  EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(ConfigTest, SetaCfgAndPrograma) {
  put("tavelo/RUVO_CNF.TXT", "RUVO_EXE=C:\\Tavelo\\EXE\r\n");
  Tavelo_Ruvo cfg(quiet());
  ASSERT_TRUE(cfg.Init("Q:\\tavelo"));
  struct Case {
    const char* in;
    const char* out;
  };
  for (const Case& c :
       {Case{"{RUVO_EXE}\\ruvo.exe /cnf:x /Hook:", "C:\\Tavelo\\EXE\\ruvo.exe /cnf:x /Hook:"},
        Case{"sem chaves", "sem chaves"}, Case{"{ruvo_exe}{RUVO_EXE}", "C:\\Tavelo\\EXEC:\\Tavelo\\EXE"},
        Case{"a{FALTA}b", "ab"}, Case{"a{RUVO_EXE", "aC:\\Tavelo\\EXE"}, Case{"", ""}}) {
    EXPECT_EQ(cfg.Programa(c.in), c.out) << c.in;
  }
  // SetaCFG replaces the loaded text but leaves caminhoArquivo as Init set it.
  cfg.SetaCFG("RUVO_EXE=/opt/tavelo\r\n");
  EXPECT_EQ(cfg.Programa("{RUVO_EXE}/kestal"), "/opt/tavelo/kestal");
  EXPECT_EQ(cfg.caminhoArquivo(), "Q:\\tavelo\\RUVO_CNF.TXT");
}

class MediaTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    // Two media folders are searched in turn; RUVO_EXE gives the manager its own bucket base.
    put("tavelo/RUVO_CNF.TXT", "RUVO_MM=Q:\\mm\r\nMM_ALT=Q:\\alt\r\nRUVO_EXE=Q:\\suite\\EXE\r\n");
    put("mm/Fig/g/_/gato.gif");     // 4 characters: bucket of "g" and "_"
    put("mm/Fig/c/l/cavalo.GIF");   // 6 characters: bucket of "c" and "l"
    put("mm/Fig/p/e/peixe.BMP");    // only a BMP in its bucket
    put("mm/Fig/b/borboleta.GIF");  // 9 characters: folder of its first letter
    put("mm/Fig/elefante01.GIF");   // 10 characters, straight in the figure folder
    put("mm/Fig/extra/cao.GIF");    // found through a list of further folders
    put("alt/Fig/tartaruga1.BMP");  // only in the second media folder
    // Placeholder files in the system folder and under RUVO_EXE let each program's bucket base be
    // told apart.
    put("sys/Tavelo2001/Ruvo_MM/fig/x/_/xis.GIF");
    put("suite/ruvo_mm/fig/m/_/mapa.GIF");  // the manager's bucket base
    put("mm/Som/s/sino.WAV");
    put("mm/Som/t/trem.WAV");
    put("sys/Tavelo2001/Ruvo_MM/Som/s/sino.WAV");
    put("mm/Video/f/filme.AVI");
    put("docs/foto.jpg");
  }
};

TEST_F(MediaTest, FigureBuckets) {
  Tavelo_Ruvo cfg(quiet());
  ASSERT_TRUE(cfg.Init("Q:\\tavelo"));
  struct Case {
    const char* nome;
    QString esperado;
  };
  // Found names come back with an uppercase extension in the case the name was asked, and a "-2"
  // suffix is dropped. A GIF is answered before a BMP, the second media folder is searched after
  // the first, and the system folder comes last. An empty name, "-" or a missing name answers "".
  const QList<Case> cases = {
      {"gato", "Q:\\mm\\Fig\\g\\_\\gato.GIF"},
      {"GATO-2", "Q:\\mm\\Fig\\G\\_\\GATO.GIF"},
      {"cavalo", "Q:\\mm\\Fig\\c\\l\\cavalo.GIF"},
      {"peixe", "Q:\\mm\\Fig\\p\\e\\peixe.BMP"},
      {"borboleta", "Q:\\mm\\Fig\\b\\\\borboleta.GIF"},
      {"elefante01", "Q:\\mm\\Fig\\elefante01.GIF"},
      {"tartaruga1", "Q:\\alt\\Fig\\tartaruga1.BMP"},
      {"xis", root_ + "/sys\\Tavelo2001\\Ruvo_MM\\fig\\x\\_\\xis.GIF"},
      {"nada", ""},
      {"", ""},
      {"-", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(cfg.N_Fig(c.nome), c.esperado) << c.nome;
  // A name with a dot is a path, accepted only when it exists.
  EXPECT_EQ(cfg.N_Fig("Q:\\docs\\foto.jpg"), "Q:\\docs\\foto.jpg");
  EXPECT_EQ(cfg.N_Fig("Q:\\docs\\falta.jpg"), "");
  // The third argument lists further folders separated by ";". Each one is taken relative to the
  // folder given or used as a full path.
  EXPECT_EQ(cfg.Nome_Fig("cao", "Q:\\mm\\Fig\\", "extra"), "Q:\\mm\\Fig\\extra\\cao.GIF");
  EXPECT_EQ(cfg.Nome_Fig("cao", "Q:\\outra\\", "Q:\\mm\\Fig\\extra;x"), "Q:\\mm\\Fig\\extra\\cao.GIF");
  // The bucket candidate looks in the media folder whatever folder is asked.
  EXPECT_EQ(cfg.Nome_Fig("gato", "Q:\\outra\\", ""), "Q:\\mm\\Fig\\g\\_\\gato.GIF");
}

// Each program uses its own bucket base. The lesson runner's Nome_Fig finds no bucket file, though
// its N_Fig does; the drawing editor looks under the system folder with "Fig"; the manager looks
// under RUVO_EXE.
TEST_F(MediaTest, BucketBaseDiffersByProgram) {
  Tavelo_Ruvo runner(quiet(Tavelo_Ruvo::Options::forLessonRunner()));
  ASSERT_TRUE(runner.Init("Q:\\tavelo"));
  EXPECT_EQ(runner.Nome_Fig("gato", "Q:\\outra\\", ""), "");
  EXPECT_EQ(runner.N_Fig("gato"), "Q:\\mm\\Fig\\g\\_\\gato.GIF");

  Tavelo_Ruvo editor(quiet(Tavelo_Ruvo::Options::forDrawingEditor()));
  ASSERT_TRUE(editor.Init("Q:\\tavelo"));
  EXPECT_EQ(editor.Nome_Fig("xis", "Q:\\outra\\", ""),
            root_ + "/sys\\Tavelo2001\\Ruvo_MM\\Fig\\x\\_\\xis.GIF");
  EXPECT_EQ(editor.Nome_Fig("gato", "Q:\\outra\\", ""), "");

  Tavelo_Ruvo manager(quiet(Tavelo_Ruvo::Options::forManager()));
  ASSERT_TRUE(manager.Init("Q:\\tavelo"));
  EXPECT_EQ(manager.Nome_Fig("mapa", "Q:\\outra\\", ""), "Q:\\suite\\ruvo_mm\\fig\\m\\_\\mapa.GIF");
}

TEST_F(MediaTest, SoundsAndVideos) {
  Tavelo_Ruvo cfg(quiet());
  ASSERT_TRUE(cfg.Init("Q:\\tavelo"));
  // The system folder's sounds are searched before the media folder's, and a full path that exists
  // is answered as given.
  EXPECT_EQ(cfg.N_Som("sino"), root_ + "/sys\\Tavelo2001\\Ruvo_MM\\Som\\s\\sino.WAV");  // the system's first
  EXPECT_EQ(cfg.N_Som("trem"), "Q:\\mm\\Som\\t\\trem.WAV");
  EXPECT_EQ(cfg.N_Som("falta"), "");
  EXPECT_EQ(cfg.N_Som("Q:\\mm\\Som\\t\\trem.WAV"), "Q:\\mm\\Som\\t\\trem.WAV");
  EXPECT_EQ(cfg.N_Video("filme"), "Q:\\mm\\Video\\f\\filme.AVI");
  EXPECT_EQ(cfg.Nome_Video("filme", "Q:\\mm\\Video", ""), "Q:\\mm\\Video\\f\\filme.AVI");
  EXPECT_EQ(cfg.N_Video(""), "");
  EXPECT_EQ(cfg.N_Video("falta"), "");
}

// Before any Init no media folder is known, so only the system folder's bucket can answer.
TEST_F(MediaTest, NothingLoadedFindsOnlyTheSystemFolder) {
  Tavelo_Ruvo cfg(quiet());
  EXPECT_EQ(cfg.N_Fig("gato"), "");
  // Without a media folder the bucket lies under the system folder.
  EXPECT_EQ(cfg.N_Fig("xis"), root_ + "/sys\\Tavelo2001\\Ruvo_MM\\Fig\\x\\_\\xis.GIF");
}

TEST(SoundCard, TheProgramsSoundBackEndAnswers) {
  Tavelo_Ruvo cfg;
  // No back end: the program plays on the silent device, so there is no card.
  const auto before = setSoundCardProbe({});
  EXPECT_FALSE(cfg.VerificarPlacaSom());
  int asked = 0;
  for (bool card : {true, false}) {
    // The comma operator counts the call and then answers the card flag, so each check can be
    // counted.
    setSoundCardProbe([&asked, card] { return ++asked, card; });
    EXPECT_EQ(cfg.VerificarPlacaSom(), card);
  }
  EXPECT_EQ(asked, 2);  // asked at each check: a card plugged in later counts
  setSoundCardProbe(before);
}

}  // namespace
}  // namespace tavelo
