/*
 * Checks the shared text utility reached through utilTexto(): separator cuts and counts, field
 * picking, key=value lookup and replacement, row sorting, number reading and formatting,
 * point-in-polygon, and text files on disk. Table-driven rows cover empty and edge inputs. The
 * file tests run in a fresh temporary folder each.
 */
#include "common/util/util_texto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavelo {
namespace {

const UtilTexto& T() { return utilTexto(); }

struct SepCase {
  const char* texto;
  const char* sep;
  const char* antes;
  const char* depois;
  // Separators found; with flag 1 ContaSeparador counts pieces instead, one more: "a;b;c" gives 2
  // and 3.
  int conta;
  const char* antesFlagMenos1;  // Antes with flag -1: empty without the separator
};

class BeforeAfterCount : public ::testing::TestWithParam<SepCase> {};

TEST_P(BeforeAfterCount, CutsAtTheFirstSeparator) {
  const SepCase& c = GetParam();
  // Flags 0 and 1 agree; only -1 differs when the separator is missing ("abc" gives "abc", then
  // "").
  for (int flag : {0, 1}) EXPECT_EQ(T().Antes(c.texto, c.sep, flag), QString(c.antes)) << c.texto;
  EXPECT_EQ(T().Antes(c.texto, c.sep, -1), QString(c.antesFlagMenos1)) << c.texto;
  EXPECT_EQ(T().Depois(c.texto, c.sep), QString(c.depois)) << c.texto;
  EXPECT_EQ(T().ContaSeparador(c.texto, c.sep, 0), c.conta) << c.texto;
  EXPECT_EQ(T().ContaSeparador(c.texto, c.sep, 1), c.conta + 1) << c.texto;
}

// Rows cover leading and trailing separators, empty text, the two-character "\r\n", and an empty
// separator, which is never found (count 0, nothing after it).
INSTANTIATE_TEST_SUITE_P(
    Table, BeforeAfterCount,
    ::testing::Values(SepCase{"a;b;c", ";", "a", "b;c", 2, "a"}, SepCase{"abc", ";", "abc", "", 0, ""},
                      SepCase{";a", ";", "", "a", 1, ""}, SepCase{"a;", ";", "a", "", 1, "a"},
                      SepCase{"", ";", "", "", 0, ""}, SepCase{"x\r\ny", "\r\n", "x", "y", 1, "x"},
                      SepCase{"abc", "", "abc", "", 0, ""}));

// Fields are 1-based; a count past the end returns what remains ("c;d"), while field 0, a field
// past the end or an empty field give "".
TEST(PegaCampos, FieldsFromN) {
  EXPECT_EQ(T().PegaCampos("a;b;c;d", 2, ";", 1), "b");
  EXPECT_EQ(T().PegaCampos("a;b;c;d", 2, ";", 2), "b;c");
  EXPECT_EQ(T().PegaCampos("a;b;c;d", 3, ";", 9), "c;d");
  EXPECT_EQ(T().PegaCampos("a;b", 3, ";", 1), "");
  EXPECT_EQ(T().PegaCampos("a;b", 0, ";", 1), "");
  EXPECT_EQ(T().PegaCampos(";b;", 1, ";", 1), "");
  EXPECT_EQ(T().PegaCampos(" a ;b", 1, ";", 1), " a ");  // fields are not trimmed here
}

// Matching ignores case ("top" finds "Top") but needs the whole field ("Te" misses "Tema"); with a
// final 0 the answer is "0", and in the last row the later "a" at field 3 is returned.
TEST(PosicaoCampo, NumberOfTheMatchingField) {
  EXPECT_EQ(T().PosicaoCampo("Disc;Proj;Top;Tema", ";", "top", 2, 1, 1), "3");
  EXPECT_EQ(T().PosicaoCampo("Disc;Proj;Top;Tema", ";", "top", 2, 1, 0), "0");
  EXPECT_EQ(T().PosicaoCampo("Disc;Proj;Top;Tema", ";", "Te", 2, 1, 1), "0");
  EXPECT_EQ(T().PosicaoCampo("a;b;a", ";", "a", 2, 2, 1), "3");
}

// Backslash and slash paths split at the last separator, which the folder keeps; a bare name has
// an empty folder.
TEST(Paths, FolderAndName) {
  EXPECT_EQ(T().PastaDoArquivo("C:\\tavelo\\RUVO_CNF.TXT"), "C:\\tavelo\\");
  EXPECT_EQ(T().NomeDoArquivo("C:\\tavelo\\RUVO_CNF.TXT"), "RUVO_CNF.TXT");
  EXPECT_EQ(T().PastaDoArquivo("/home/ana/x.txt"), "/home/ana/");
  EXPECT_EQ(T().NomeDoArquivo("x.txt"), "x.txt");
  EXPECT_EQ(T().PastaDoArquivo("x.txt"), "");
}

TEST(KeyValues, LookupAndReplace) {
  // Mixes a section line, a line without "=", spaces around key and value, and a value that itself
  // holds "=".
  const QString cfg = "[ruvo]\r\nRUVO_MM=C:\\Tavelo\\MM\r\nsem igual\r\n DirWin = C:\\WINDOWS \r\nA=1=2\r\n";
  EXPECT_EQ(T().PegaValor(cfg, "ruvo_mm"), "C:\\Tavelo\\MM");
  EXPECT_EQ(T().PegaValor(cfg, "DIRWIN"), "C:\\WINDOWS");
  EXPECT_EQ(T().PegaValor(cfg, "A"), "1=2");
  EXPECT_EQ(T().PegaValor(cfg, "sem igual"), "");
  EXPECT_EQ(T().PegaValor(cfg, "FALTA"), "");
  EXPECT_EQ(T().PegaValor("X=1\nY=2\n", "Y"), "2");  // LF-only lines read too

  // The value is swapped in place, leaving the rest of the text unchanged; a missing key is
  // appended after "\r\n".
  const QString novo = T().PoeValor(cfg, "RUVO_MM", "D:\\MM");
  EXPECT_EQ(T().PegaValor(novo, "RUVO_MM"), "D:\\MM");
  EXPECT_EQ(novo, QString(cfg).replace("C:\\Tavelo\\MM", "D:\\MM"));
  const QString somado = T().PoeValor("A=1", "RUVO_CAD", "/sys");
  EXPECT_EQ(somado, "A=1\r\nRUVO_CAD=/sys");
}

TEST(ProcessaLinhas, OrdersRows) {
  EXPECT_EQ(T().ProcessaLinhas("Matemática#1\r\nArtes#2\r\nCiências#3\r\n", "\r\n", "#", 1, 0, true),
            "Artes#2\r\nCiências#3\r\nMatemática#1\r\n");
  EXPECT_EQ(T().ProcessaLinhas("b04;a03;c03", ";", ";", 1, 0, true), "a03;b04;c03");
  // With 1 as the fifth argument rows sort by their leading number (1z, 2y, 10x), the empty row
  // first; false reverses the order.
  EXPECT_EQ(T().ProcessaLinhas("10x;;2y;1z", ";", ";", 1, 1, true), ";1z;2y;10x");
  EXPECT_EQ(T().ProcessaLinhas("1;3;2", ";", ";", 1, 1, false), "3;2;1");
  EXPECT_EQ(T().ProcessaLinhas("b#1;a#1;b#0", ";", "#", 2, 1, true), "b#0;b#1;a#1");  // stable
  EXPECT_EQ(T().ProcessaLinhas("", "\r\n", "#", 1, 0, true), "");
}

TEST(Numbers, ReadingFormattingAndPolygons) {
  // "." is read as thousands and "," as decimals; unreadable text gives 0.
  EXPECT_DOUBLE_EQ(T().LeNumero("1.234,50"), 1234.5);
  EXPECT_DOUBLE_EQ(T().LeNumero("12,5"), 12.5);
  EXPECT_DOUBLE_EQ(T().LeNumero("7"), 7);
  EXPECT_DOUBLE_EQ(T().LeNumero(""), 0);
  EXPECT_DOUBLE_EQ(T().LeNumero("abc"), 0);
  // 15.4 rounded to no decimals, right-aligned in 8 columns.
  EXPECT_EQ(T().FormataNumero(15.4, 8, 0), "      15");
  // Vertices are "x/y" pairs joined by "&".
  EXPECT_TRUE(T().PontoNoPoligono("10/10&50/10&50/50&10/50", 30, 30));
  EXPECT_FALSE(T().PontoNoPoligono("10/10&50/10&50/50&10/50", 60, 30));
}

class TextFiles : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QTemporaryDir dir_;
};

TEST_F(TextFiles, WriteAppendReadDelete) {
  // A backslash path still reaches the same file as the raw QFile below.
  const QString f = dir_.path() + "\\Marcas.txt";
  EXPECT_TRUE(T().GravaArquivo(f, "Ação;1\r\n", 0, 0));
  // Flag -1 appends; flag 0 rewrites the whole file.
  EXPECT_TRUE(T().GravaArquivo(f, "fim\r\n", -1, 0));
  EXPECT_EQ(T().LeArquivo(f, 0, 0), "Ação;1\r\nfim\r\n");
  QFile raw(dir_.filePath("Marcas.txt"));
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  EXPECT_EQ(raw.readAll(), QByteArray("A\xE7\xE3o;1\r\nfim\r\n"));  // Windows-1252 on disk
  EXPECT_TRUE(T().GravaArquivo(f, "novo", 0, 0));
  // The upper-case name and "/" still find the file.
  EXPECT_EQ(T().LeArquivo(dir_.path() + "/MARCAS.TXT", 0, 0), "novo");
  EXPECT_TRUE(T().ExisteArquivo(f));
  EXPECT_FALSE(T().ExisteArquivo(dir_.path()));  // a folder is no file
  EXPECT_TRUE(T().ApagaArquivo(f));
  EXPECT_FALSE(T().ExisteArquivo(f));
  // Deleting a file that is already gone still reports true.
  EXPECT_TRUE(T().ApagaArquivo(f));
}

TEST_F(TextFiles, BadPathsFailQuietly) {
  // A missing folder is not created to make the write succeed.
  EXPECT_FALSE(T().GravaArquivo(dir_.path() + "/falta/x.txt", "x"));
  EXPECT_FALSE(QFileInfo::exists(dir_.filePath("falta")));
  EXPECT_EQ(T().LeArquivo(dir_.path() + "/falta/x.txt"), "");
  EXPECT_EQ(T().LeArquivo(dir_.path()), "");
  EXPECT_EQ(T().LeArquivo(""), "");
  EXPECT_FALSE(T().GravaArquivo("", "x"));
}

TEST(TemporaryFiles, NewNameEveryCall) {
  const QString a = T().ArquivoTemporario("TMP");
  const QString b = T().ArquivoTemporario("TMP");
  EXPECT_NE(a, b);
  for (const QString& t : {a, b}) {
    EXPECT_TRUE(QFileInfo(t).fileName().startsWith("TMP")) << t.toStdString();
    EXPECT_TRUE(t.endsWith(".TMP")) << t.toStdString();
    // Each call creates its file, so the test removes both.
    EXPECT_TRUE(QFileInfo(t).isFile());
    QFile::remove(t);
  }
}

}  // namespace
}  // namespace tavelo
