// The script media copy: the names a lesson text holds, where each file is
// found and where its copy lands, the folder asked for once, and names that
// try to leave the folders.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "blocks/core/midia.h"
#include "common/config/tavelo_ruvo.h"
#include "support/disco_cheio.h"
#include "tests/blocks/blocks_fixture.h"

namespace tavelo::blocks {
namespace {

// A piece with its figure (field 11) and sound (field 12).
QString peca(const QString& figura, const QString& som) {
  // The figure and sound sit at positions 10 and 11 of the fourteen fields, which are fields 11
  // and 12 when counted from one.
  QStringList f{"1", "1", "1", "0", "0", "0", "0", "", "", "", figura, som, "", ""};
  return f.join("<SPÇ>");
}

// An option is a tab-joined row with its figure at position 8.
QString opcao(const QString& figura) {
  return QStringList{"1", "INTERVALO", "", "", "", "", "", "", figura, ""}.join("\t");
}

TEST(NomesMidia, PiecesAndOptionsNameFiguresAndSounds) {
  // Empty fields give no name, and the malformed piece "xx" gives none either. The expectations
  // below show that options after <VCM> ("nao") and pieces after <VETPECA> ("fora") are not read,
  // while "bola" appears once in each of the two lists.
  const QString texto = "(2,1)" + peca("bola", "bola") + "<PÇ>" + peca("", "sino") + "<PÇ>xx<PÇ>" +
                        peca("casa", "") + "<VAA>(1)8\t1<MD><VOA>(2)" + opcao("estrela") + "<OP>" +
                        opcao("") + "<OP>ab<VCM>(1)" + opcao("nao") + "<VETPECA>" + peca("fora", "fora");
  const NomesMidia n = nomesMidia(texto);
  EXPECT_EQ(n.figuras, (QStringList{"bola", "casa", "estrela"}));
  EXPECT_EQ(n.sons, (QStringList{"bola", "sino"}));
  // This text has no <VCM> section, and its <VOA> options still give the figure "lua".
  const NomesMidia semComandos = nomesMidia("(1,1)" + peca("a", "") + "<VAA>x<VOA>(1)" + opcao("lua"));
  EXPECT_EQ(semComandos.figuras, (QStringList{"a", "lua"}))
      << "options of a lesson without commands are read";
  EXPECT_TRUE(nomesMidia("").figuras.isEmpty());
}

TEST(NomesMidia, OnlyTheFileNamePartOfANameIsUsed) {
  EXPECT_EQ(parteNomeArquivo("bola"), "bola");
  // Both backslash and slash count as separators, so "..\\..\\segredo" keeps only "segredo".
  EXPECT_EQ(parteNomeArquivo("..\\..\\segredo"), "segredo");
  EXPECT_EQ(parteNomeArquivo("/etc/passwd"), "passwd");
  // A name that is only "..", or that ends in a separator, leaves an empty file name.
  EXPECT_EQ(parteNomeArquivo(".."), "");
  EXPECT_EQ(parteNomeArquivo("a\\"), "");
}

class Copia : public ::testing::Test {
 protected:
  void SetUp() override {
    midia = inst.path("midia");
    // Figures lie under Fig/<first letter>/_/ and sounds under Som/<first letter>/, both with
    // upper-case extensions.
    write(midia + "/Fig/b/_/bola.GIF", "gif");
    write(midia + "/Fig/c/_/casa.BMP", "bmp");
    write(midia + "/Som/b/bola.WAV", "wav");
    write(midia + "/Som/s/sino.WAV", "sino");
    // This file sits outside the media folder, and the last test checks that it is never copied.
    write(inst.path("segredo.GIF"), "no");
    // The media folder comes from RUVO_MM, so Init must succeed before any CopiaMidia reads the
    // configuration.
    test::Instalacao::escreve(inst.cfg(), "RUVO_MM=" + midia + "\r\n");
    ASSERT_TRUE(cfg.Init(inst.cfg()));
  }
  static void write(const QString& f, const QByteArray& b) {
    QDir().mkpath(QFileInfo(f).absolutePath());
    QFile o(f);
    ASSERT_TRUE(o.open(QIODevice::WriteOnly));
    o.write(b);
  }
  static QByteArray read(const QString& f) {
    QFile i(f);
    // A missing file reads as an empty array, so comparing contents also catches a copy that never
    // landed.
    return i.open(QIODevice::ReadOnly) ? i.readAll() : QByteArray();
  }
  // Each question is recorded as "title: prompt [default]" and gets the fixed answer; an empty
  // answer acts as a cancel.
  CopiaMidia copia(const QString& resposta) {
    return CopiaMidia(cfg, st,
                      [this, resposta](const QString& prompt, const QString& titulo, const QString& padrao) {
                        perguntas << titulo + ": " + prompt + " [" + padrao + "]";
                        return resposta;
                      });
  }

  test::Instalacao inst;
  QString midia;
  Tavelo_Ruvo cfg{Tavelo_Ruvo::Options::forPlayer()};
  mDravin st;
  QStringList perguntas;
};

TEST_F(Copia, FiguresAndSoundsLandInTheFolderAskedForOnce) {
  const QString destino = inst.path("copias/figuras");
  CopiaMidia c = copia(destino);
  c.CopiaMidiaRoteiro("(2,1)" + peca("bola", "bola") + "<PÇ>" + peca("casa", "sino") + "<VAA>");
  // The script has two pieces but asks only one question.
  ASSERT_EQ(perguntas.size(), 1);
  EXPECT_EQ(perguntas[0],
            "Diretório: Digite o Diretório Destino das Figuras [" + pastaDestinoProposta() + "]");
  // The chosen folder is kept in st, and later copies through the same object reuse it without
  // asking again.
  EXPECT_EQ(st.DirDestinoMidia, destino);
  EXPECT_EQ(read(destino + "/bola.GIF"), "gif") << "the folder and its parent are made";
  EXPECT_EQ(read(destino + "/casa.BMP"), "bmp") << "a bitmap keeps its own extension";
  EXPECT_EQ(read(destino + "/Som/b/bola.WAV"), "wav") << "a sound keeps its place under the media folder";
  EXPECT_EQ(read(destino + "/Som/s/sino.WAV"), "sino");
  // The count of four is two figures plus two sounds.
  EXPECT_EQ(c.copiados(), 4);
  EXPECT_EQ(c.falhas(), 0);

  // A second script in the run: no question, the same folder; what is missing is counted.
  c.CopiaFiguras("bola");
  c.CopiaSons("nenhum");
  EXPECT_EQ(perguntas.size(), 1);
  // Copying "bola" again raises the count to 5. The missing sound "nenhum" only raises the failure
  // count, and no new question is asked.
  EXPECT_EQ(c.copiados(), 5);
  EXPECT_EQ(c.falhas(), 1);
}

TEST_F(Copia, ACancelledQuestionCopiesIntoTheSystemTempFolder) {
  QDir().mkpath(inst.sistema() + "/Temp");
  CopiaMidia c = copia(QString());
  c.CopiaFiguras("bola");
  EXPECT_EQ(read(inst.sistema() + "/Temp/bola.GIF"), "gif");
}

// Names resolve ignoring letter case: a destination that is the media folder,
// or a figure's own folder, names the very files copied. They stay whole.
TEST_F(Copia, ADestinationThatIsTheSourceLeavesTheOriginalsWhole) {
  // This path differs from the real figure folder only in letter case.
  CopiaMidia figuras = copia(midia + "/FIG/B/_");
  figuras.CopiaFiguras("bola");
  EXPECT_EQ(read(midia + "/Fig/b/_/bola.GIF"), "gif");
  EXPECT_EQ(figuras.copiados(), 1);
  EXPECT_EQ(figuras.falhas(), 0);

  // The folder path ends in "midia", five letters, so this names the media folder itself in upper
  // case. The folder is preset so no question is asked, and sounds keep their Som/... place, so
  // each target is the source file itself.
  st.DirDestinoMidia = midia.left(midia.size() - 5) + "MIDIA";
  CopiaMidia sons = copia(QString());
  sons.CopiaSons("bola");
  sons.CopiaMidiaRoteiro("(1,1)" + peca("bola", "sino") + "<VAA>");
  EXPECT_EQ(read(midia + "/Som/b/bola.WAV"), "wav");
  EXPECT_EQ(read(midia + "/Som/s/sino.WAV"), "sino");
  EXPECT_EQ(read(midia + "/Fig/b/_/bola.GIF"), "gif");
  // Copying a file onto itself counts no failure.
  EXPECT_EQ(sons.falhas(), 0);
}

TEST_F(Copia, AnEarlierCopyIsReplacedWhole) {
  const QString destino = inst.path("copias");
  // The older copy is longer, so a copy written in place without truncation would leave its tail
  // behind.
  write(destino + "/bola.GIF", "velha e mais comprida");
  CopiaMidia c = copia(destino);
  c.CopiaFiguras("bola");
  EXPECT_EQ(read(destino + "/bola.GIF"), "gif");
  EXPECT_EQ(QDir(destino).entryList(QDir::Files), QStringList{"bola.GIF"})
      << "no temporary file is left behind";
}

// A disk that takes only part of a file (full, or past the file-size limit):
// the cut copy is neither counted nor put in place; an earlier copy stays whole.
TEST_F(Copia, ACopyTheDiskCutsIsNeitherCountedNorPutInPlace) {
  // Each file is 10 KiB, larger than the 4096 passed to the limit below.
  const QByteArray figura(10 * 1024, 'f');
  const QByteArray som(10 * 1024, 's');
  write(midia + "/Fig/g/_/gato.GIF", figura);
  write(midia + "/Som/g/gato.WAV", som);
  const QString destino = inst.path("copias");
  write(destino + "/gato.GIF", "a copia anterior, inteira");
  CopiaMidia c = copia(destino);
  {
    // The limit lasts only for this block, so the later copies have room again.
    const tavelo::test::DiscoCheio cheio(4096);
    c.CopiaFiguras("gato");
    c.CopiaSons("gato");
  }
  EXPECT_EQ(c.copiados(), 0);
  EXPECT_EQ(c.falhas(), 2);
  EXPECT_EQ(read(destino + "/gato.GIF"), "a copia anterior, inteira");
  // The sound folder may be made, but it must hold no file.
  EXPECT_FALSE(QFileInfo::exists(destino + "/Som/g/gato.WAV"));
  EXPECT_EQ(QDir(destino).entryList(QDir::Files), QStringList{"gato.GIF"}) << "no cut file is left behind";
  EXPECT_TRUE(QDir(destino + "/Som/g").entryList(QDir::Files).isEmpty());

  // Room again: both copied whole.
  c.zeraContagem();
  // Counts start again from zero after zeraContagem.
  c.CopiaFiguras("gato");
  c.CopiaSons("gato");
  EXPECT_EQ(c.copiados(), 2);
  EXPECT_EQ(read(destino + "/gato.GIF"), figura);
  EXPECT_EQ(read(destino + "/Som/g/gato.WAV"), som);
}

TEST_F(Copia, NamesNeverReachOutsideTheMediaOrTheChosenFolder) {
  const QString destino = inst.path("copias");
  CopiaMidia c = copia(destino);
  // Each of these names either climbs with ".." toward segredo.GIF or names a figure through the
  // sound folder, and the last one names nothing that exists. All four count as failures, and the
  // destination stays empty.
  c.CopiaFiguras("..\\..\\segredo");
  c.CopiaFiguras("..\\segredo.GIF");
  c.CopiaSons("../../Fig/b/_/bola.GIF");
  c.CopiaFiguras("nenhuma");
  EXPECT_EQ(c.copiados(), 0);
  EXPECT_EQ(c.falhas(), 4);
  EXPECT_TRUE(QDir(destino).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace tavelo::blocks
