/*
 * Checks how media names become file paths. It covers the media base derived from the programs
 * folder and the search order for figures and sounds across the program media folder, the lesson's
 * folders, a semicolon list of extra folders and the letter buckets. Drive M: is mapped to a
 * temporary folder. Each case rebuilds the tree with exactly its own files, so no earlier case can
 * satisfy a later lookup.
 */
#include "player/core/services/media_lookup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavelo::player {
namespace {

// One lookup: the files that exist, the name and folder list asked, the path expected.
struct Caso {
  const char* descricao;
  QStringList arquivos;
  const char* nome;
  // A semicolon-separated folder list; entries without a drive are taken relative to the media
  // folders.
  const char* lista;
  // The expected path, empty when nothing should be found.
  const char* esperado;
};

// A small media tree: the program media folder under <root>/prog (programs in
// <root>/prog/exe), the lesson's figure and sound folders under <root>/aula, and
// an extra folder under <root>/extra. Paths are written the suite's way, with
// "\" and the drive M: mapped to the temporary folder.
class MediaLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    qputenv("TAVELO_DRIVE_M", dir_.path().toUtf8());
    // The base is computed once per test from the suite-style programs folder; with the mapping it
    // is 'M:\PROG\'.
    base_ = Base_Midia("m:\\prog\\exe\\");
  }
  void TearDown() override { qunsetenv("TAVELO_DRIVE_M"); }

  void cria(const QString& relativo) {
    const QString caminho = dir_.path() + "/" + relativo;
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << relativo.toStdString();
  }

  // The tree holds exactly these files.
  void refaz(const QStringList& arquivos) {
    // The whole tree is wiped and recreated, so only the listed files exist for the next lookup.
    QDir(dir_.path()).removeRecursively();
    QDir().mkpath(dir_.path());
    for (const QString& a : arquivos) cria(a);
  }

  QTemporaryDir dir_;
  QString base_;
  const QString dirFig_ = "M:\\aula\\fig\\";
};

TEST_F(MediaLookup, MediaBaseIsTheProgramsFolderBeforeExe) {
  // The base is upper-cased and loses a final 'exe' folder; any other last folder, such as 'bin',
  // stays.
  EXPECT_EQ(Base_Midia("c:\\x\\exe\\"), "C:\\X\\");
  EXPECT_EQ(Base_Midia("c:\\tavelo\\bin\\"), "C:\\TAVELO\\BIN\\");
  EXPECT_EQ(base_, "M:\\PROG\\");
}

TEST_F(MediaLookup, FiguresFollowTheSearchOrder) {
  // Buckets traced: 'gato' (four letters) goes to g\_, 'cavalo' goes to c\l (its first and fifth
  // letters), and 'borboletas' has no bucket. The found extension is written in upper case. A BMP
  // alone below a base is not found, while a listed drive folder also yields BMP. A '-2' suffix is
  // dropped before searching.
  const Caso casos[] = {
      {"four letters: bucket of first letter and _, program media first",
       {"prog/ruvo_mm/fig/g/_/gato.gif", "aula/fig/g/_/gato.gif"},
       "gato",
       "",
       "M:\\PROG\\ruvo_mm\\fig\\g\\_\\gato.GIF"},
      {"then the lesson's figure folder",
       {"aula/fig/g/_/gato.gif"},
       "gato",
       "",
       "M:\\aula\\fig\\g\\_\\gato.GIF"},
      {"GIF before BMP",
       {"aula/fig/g/_/gato.bmp", "aula/fig/g/_/gato.gif"},
       "gato",
       "",
       "M:\\aula\\fig\\g\\_\\gato.GIF"},
      {"fifth letter bucket", {"aula/fig/c/l/cavalo.gif"}, "cavalo", "", "M:\\aula\\fig\\c\\l\\cavalo.GIF"},
      {"numbered variant resolves to the plain name",
       {"aula/fig/c/l/cavalo.gif"},
       "cavalo-2",
       "",
       "M:\\aula\\fig\\c\\l\\cavalo.GIF"},
      {"nine letters or more: no bucket",
       {"aula/fig/borboletas.gif"},
       "borboletas",
       "",
       "M:\\aula\\fig\\borboletas.GIF"},
      {"a BMP alone below a base is not found", {"aula/fig/g/_/gato.bmp"}, "gato", "", ""},
      {"a relative list entry below the program media folder first",
       {"prog/ruvo_mm/fig/bichos/gato.gif", "aula/fig/bichos/gato.gif"},
       "gato",
       "bichos",
       "M:\\PROG\\ruvo_mm\\fig\\bichos\\gato.GIF"},
      {"a relative list entry below the figure folder",
       {"aula/fig/bichos/gato.gif"},
       "gato",
       "outros;bichos",
       "M:\\aula\\fig\\bichos\\gato.GIF"},
      {"an entry with a drive is used as written",
       {"extra/gato.bmp"},
       "gato",
       "m:\\extra",
       "m:\\extra\\gato.BMP"},
      {"list entries are not bucketed", {"extra/g/_/gato.gif"}, "gato", "m:\\extra", ""},
      {"nothing found", {}, "gato", "m:\\extra", ""},
      {"a name with an extension is a path",
       {"extra/foto.png"},
       "m:\\extra\\foto.png",
       "",
       "m:\\extra\\foto.png"},
      {"a missing path gives nothing", {}, "m:\\extra\\foto.png", "", ""},
      {"empty name", {"aula/fig/g/_/gato.gif"}, "", "", ""},
  };
  for (const Caso& c : casos) {
    refaz(c.arquivos);
    EXPECT_EQ(Caminho_Figura(c.nome, dirFig_, c.lista, base_), QString(c.esperado)) << c.descricao;
  }
}

TEST_F(MediaLookup, SoundsFollowTheSearchOrderAndMendTheFolder) {
  // Sound buckets use only the first letter, so 'palmas' goes to p. The search tries the program
  // media 'SOM' folder, then the sound folder, then listed folders inside the sound folder. Names
  // keep any '-2' suffix, so 'palmas-2' is not found.
  const Caso casos[] = {
      {"program media sound bucket first",
       {"prog/ruvo_mm/SOM/p/palmas.wav", "aula/som/p/palmas.wav"},
       "palmas",
       "",
       "M:\\PROG\\ruvo_mm\\SOM\\p\\palmas.WAV"},
      {"then the sound folder's bucket",
       {"aula/som/p/palmas.wav"},
       "palmas",
       "",
       "M:\\aula\\som\\p\\palmas.WAV"},
      {"then listed folders inside the sound folder",
       {"aula/som/extra/p/palmas.wav"},
       "palmas",
       "outros;extra",
       "M:\\aula\\som\\extra\\p\\palmas.WAV"},
      {"no dash rule for sounds", {"aula/som/p/palmas.wav"}, "palmas-2", "", ""},
      {"a name with an extension is a path", {"x.mid"}, "m:\\x.mid", "", "m:\\x.mid"},
      {"empty name", {}, "", "", ""},
  };
  for (const Caso& c : casos) {
    refaz(c.arquivos);
    // The folder is given without its final '\' and passed by reference; it comes back with the
    // '\' added whatever the lookup found.
    QString dirSom = "M:\\aula\\som";
    EXPECT_EQ(Caminho_Som(c.nome, dirSom, c.lista, base_), QString(c.esperado)) << c.descricao;
    EXPECT_EQ(dirSom, "M:\\aula\\som\\") << c.descricao;
  }
}

}  // namespace
}  // namespace tavelo::player
