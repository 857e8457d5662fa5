/*
 * Checks the text routines that cut separator-delimited fields, count and find separators, replace
 * text, read keyed values, edit lists, read and format decimal numbers, and strip // comments. It
 * also covers how Le_Arquivo and Existe_Arquivo read and find files. Searches are expected to see
 * only the first kMaxTexto characters of a text. Every text reader is expected to follow one
 * encoding rule. The Files fixture writes raw bytes into a temporary folder and returns their
 * paths.
 */
#include "common/util/text_routines.h"
#include "common/util/util_texto.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavelo {
namespace {

struct FieldCase {
  const char* texto;
  int n;
  const char* sep;
  const char* esperado;
};

class CampoTexto : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CampoTexto, CutsTrimmedFields) {
  const FieldCase& c = GetParam();
  // Fields are numbered from 1, and field 0 or a field past the end gives an empty text. Spaces
  // are trimmed but tabs are kept, as the "\tt\t" case shows, and the separator may be several
  // characters long.
  EXPECT_EQ(Campo_Texto(QString::fromUtf8(c.texto), c.n, c.sep), QString::fromUtf8(c.esperado))
      << c.texto << " field " << c.n;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CampoTexto,
    ::testing::Values(FieldCase{"a; b ;c", 1, ";", "a"}, FieldCase{"a; b ;c", 2, ";", "b"},
                      FieldCase{"a; b ;c", 3, ";", "c"}, FieldCase{"a; b ;c", 0, ";", ""},
                      FieldCase{"a; b ;c", 4, ";", ""}, FieldCase{"  só um  ", 1, ";", "só um"},
                      FieldCase{";a;", 1, ";", ""}, FieldCase{";a;", 3, ";", ""},
                      FieldCase{"a;;c", 2, ";", ""}, FieldCase{"", 1, ";", ""},
                      FieldCase{"x<>y<>z", 2, "<>", "y"}, FieldCase{"\tt\t;u", 1, ";", "\tt\t"}));

TEST(CampoPos, FieldRuns) {
  // Campo_Pos(text, first, sep, count) joins count fields from field first with their separators:
  // a count of 0 runs to the end, a count past the end stops there, a start past the end gives
  // empty, and fields are trimmed ("b").
  EXPECT_EQ(Campo_Pos("a;b;c;d", 2, ";", 2), "b;c");
  EXPECT_EQ(Campo_Pos("a;b;c;d", 2, ";", 0), "b;c;d");
  EXPECT_EQ(Campo_Pos("a;b;c;d", 3, ";", 9), "c;d");
  EXPECT_EQ(Campo_Pos("a;b", 3, ";", 1), "");
  EXPECT_EQ(Campo_Pos("a; b ;c", 2, ";", 1), "b");
}

TEST(Separators, CountIndexAndLast) {
  EXPECT_EQ(Conta_Separadores(";;", ";"), 2);
  EXPECT_EQ(Conta_Separadores("", ";"), 0);
  EXPECT_EQ(Conta_Separadores("aaa", "aa"), 2);  // each search resumes one character on
  // "B" is found in field 2, "xb", so the match ignores case and need not cover the whole field;
  // no match gives 0.
  EXPECT_EQ(Indice_Campo("B", "a;xb;c", ";"), 2);
  EXPECT_EQ(Indice_Campo("z", "a;xb;c", ";"), 0);
  // Posicao_Ultima gives the 1-based position of the last separator: the backslash at index 4
  // gives 5. An empty separator gives the length plus one, and a separator that is absent gives 0.
  EXPECT_EQ(Posicao_Ultima("C:\\A\\B.GIF", "\\"), 5);
  EXPECT_EQ(Posicao_Ultima("abc", ""), 4);
  EXPECT_EQ(Posicao_Ultima("abc", "z"), 0);
  EXPECT_EQ(Nome_Arquivo("C:\\A\\B.GIF"), "B.GIF");
  // The name also starts after a drive colon when there is no backslash.
  EXPECT_EQ(Nome_Arquivo("C:X.GIF"), "X.GIF");
  EXPECT_EQ(Nome_Arquivo("X.GIF"), "X.GIF");
  EXPECT_EQ(Nome_Arquivo(""), "");
}

TEST(Substitui, NeverRescansInsertedText) {
  // Replacement runs left to right over the original text and never rescans what it inserted.
  // "aaa" with "aa" gives "ba", the match keeps case, and an empty pattern changes nothing.
  EXPECT_EQ(Substitui("a.b.c", ".", ".."), "a..b..c");
  EXPECT_EQ(Substitui("aaa", "aa", "b"), "ba");
  EXPECT_EQ(Substitui("ABab", "a", "x"), "ABxb");
  EXPECT_EQ(Substitui("abc", "", "x"), "abc");
}

TEST(ValorChave, KeysAndComparison) {
  const QString t = "NOME = Ana ; TEMPO=30;X:1";
  // The last argument 1 compares keys without case and 0 with case; spaces around the key and the
  // value are trimmed.
  EXPECT_EQ(Valor_Chave(t, "TEMPO", "=", ";", 0), "30");
  EXPECT_EQ(Valor_Chave(t, "tempo", "=", ";", 1), "30");
  EXPECT_EQ(Valor_Chave(t, "tempo", "=", ";", 0), "");
  EXPECT_EQ(Valor_Chave(t, "X", ":", ";", 0), "1");
  // The key is found as the end of a longer key that comes first.
  EXPECT_EQ(Valor_Chave("SUBTEMPO=5;TEMPO=7", "TEMPO", "=", ";", 0), "5");
}

struct EditCase {
  const char* lista;
  int n;
  const char* item;
  const char* esperado;
};

class EditaLista : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditaLista, ReplacesRemovesAndExtends) {
  const EditCase& c = GetParam();
  // Edita_Lista replaces field n. A field past the end is reached by padding with empty fields, so
  // 5 on three fields gives "a;b;c;;X". "_ELIM" in any case removes the field. n of 0 only
  // rewrites the list with trimmed fields, and the new item itself is not trimmed.
  EXPECT_EQ(Edita_Lista(c.lista, c.n, QString(c.item), ";"), QString(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(Table, EditaLista,
                         ::testing::Values(EditCase{"a;b;c", 2, "X", "a;X;c"},
                                           EditCase{"a;b;c", 5, "X", "a;b;c;;X"},
                                           EditCase{"a;b;c", 2, "_ELIM", "a;c"},
                                           EditCase{"a;b;c", 3, "_elim", "a;b"},
                                           EditCase{"a; b", 1, "X", "X;b"}, EditCase{"a; b", 0, "X", "a;b"},
                                           EditCase{"a;b", 1, " X ", " X ;b"}));

TEST(EditaLista, InsertionMarksTheItem) {
  QString item = "_INS";
  // "_INS" inserts a new field before field 2, and the item, passed by reference, is overwritten
  // with the "#" that was inserted.
  EXPECT_EQ(Edita_Lista("a;b;c", 2, item, ";"), "a;#;b;c");
  EXPECT_EQ(item, "#");
}

TEST(AntesUltimo, ShortensTrailingRuns) {
  // A trailing run of separators shrinks to one, so ";;;" keeps a single ";"; a text with no
  // trailing separator, or an empty separator, is left alone.
  EXPECT_EQ(Antes_Ultimo("a;b;;;", ";"), "a;b;");
  EXPECT_EQ(Antes_Ultimo("a;b", ";"), "a;b");
  EXPECT_EQ(Antes_Ultimo(";;;", ";"), ";");
  EXPECT_EQ(Antes_Ultimo("abc", ""), "abc");
}

struct NumberCase {
  const char* texto;
  double esperado;
};

class ValorDecimal : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ValorDecimal, ReadsEitherMark) {
  // The later of comma and point is the decimal mark and the earlier one a thousands mark. A
  // second decimal mark ends the number ("1,5,7" gives 1.5). Leading spaces and trailing junk are
  // ignored, inner spaces dropped ("1 2" gives 12), and an exponent is read unless its digits are
  // missing. Text with no number gives 0.
  EXPECT_DOUBLE_EQ(Valor_Decimal(GetParam().texto), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(Table, ValorDecimal,
                         ::testing::Values(NumberCase{"12,5", 12.5}, NumberCase{"1.234,5", 1234.5},
                                           NumberCase{"1,234.5", 1234.5}, NumberCase{"1,5,7", 1.5},
                                           NumberCase{"abc", 0}, NumberCase{"", 0},
                                           NumberCase{"  -3.25x", -3.25}, NumberCase{"1 2", 12},
                                           NumberCase{"2E3", 2000}, NumberCase{"7e", 7}));

TEST(FormataNumero, WidthAndDecimals) {
  // Formata_Numero(value, width, decimals) rounds to the given decimals and uses a comma as the
  // decimal mark, right-aligned in width. A number too wide for it fills the width with '#', width
  // 0 adds no padding, and -0.2 rounded to no decimals prints without a sign.
  EXPECT_EQ(Formata_Numero(3.14159, 6, 2), "  3,14");
  EXPECT_EQ(Formata_Numero(1234.5, 3, 0), "###");
  EXPECT_EQ(Formata_Numero(7, 0, 0), "7");
  EXPECT_EQ(Formata_Numero(-0.2, 0, 0), "0");
  EXPECT_EQ(Formata_Numero(12, 8, 0), "      12");
}

TEST(Comentarios, CutAndClean) {
  // The comment is cut at the first "//" even inside a URL, and the rest is trimmed.
  // Limpa_Comentarios does this for each line and drops a line left empty together with its break:
  // "// nada" vanishes, and so does a final "// fim".
  EXPECT_EQ(Tira_Comentario("  TEMPO=3 // segundos"), "TEMPO=3");
  EXPECT_EQ(Tira_Comentario("URL=http://x.org"), "URL=http:");
  EXPECT_EQ(Limpa_Comentarios("A=1 // um\r\n// nada\r\nB=2", "\r\n"), "A=1\r\nB=2");
  EXPECT_EQ(Limpa_Comentarios("A=1\r\nB=2\r\n// fim", "\r\n"), "A=1\r\nB=2\r\n");
  EXPECT_EQ(Limpa_Comentarios("A=1\r\n", "\r\n"), "A=1\r\n");
}

// Searches see the first 32,767 characters of a longer text, as if it ended there.
TEST(LongTexts, StopAtTheSixteenBitLimit) {
  // With kMaxTexto as the limit, only the ';' at 100 is seen. Field 2 runs from 101 to the limit,
  // so it is kMaxTexto - 101 long, and the last separator is at position 101. The mid(200) text
  // has its only ';' past the limit, so Indice_Campo finds nothing. The edit gives "X", one ';'
  // and kMaxTexto - 101 characters, which is kMaxTexto - 100 + 1.
  QString longo(40000, QLatin1Char('a'));
  longo[100] = QLatin1Char(';');
  longo[35000] = QLatin1Char(';');
  EXPECT_EQ(Conta_Separadores(longo, ";"), 1);
  EXPECT_EQ(Campo_Texto(longo, 2, ";").size(), kMaxTexto - 101);
  EXPECT_EQ(Campo_Texto(longo, 3, ";"), "");
  EXPECT_EQ(Posicao_Ultima(longo, ";"), 101);
  EXPECT_EQ(Indice_Campo(";", longo.mid(200), ";"), 0);
  const QString trocado = Substitui(longo, ";", "#");
  // Substitui keeps the whole text, characters past the limit included, but leaves the ';' at
  // 35000 unreplaced.
  EXPECT_EQ(trocado.size(), longo.size());
  EXPECT_EQ(trocado[100], QLatin1Char('#'));
  EXPECT_EQ(trocado[35000], QLatin1Char(';'));
  EXPECT_EQ(Edita_Lista(longo, 1, "X", ";").size(), kMaxTexto - 100 + 1);
}

class Files : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  // The QFile closes when write returns, so the bytes are on disk before the path is used.
  QString write(const QString& name, const QByteArray& bytes) {
    QFile f(dir_.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  }
  QTemporaryDir dir_;
};

TEST_F(Files, ExisteArquivoSeesFilesFoldersAndWildcards) {
  const QString f = write("Fig.GIF", "x");
  EXPECT_TRUE(Existe_Arquivo(f));
  EXPECT_TRUE(Existe_Arquivo(dir_.path() + "\\fig.gif"));  // letter case and "\" are mapped
  EXPECT_TRUE(Existe_Arquivo(dir_.path()));
  // A wildcard is matched against the names in the folder, so *.GIF finds Fig.GIF.
  EXPECT_TRUE(Existe_Arquivo(dir_.path() + "/*.GIF"));
  EXPECT_FALSE(Existe_Arquivo(dir_.path() + "/*.BMP"));
  EXPECT_FALSE(Existe_Arquivo(dir_.path() + "/nada.txt"));
  EXPECT_FALSE(Existe_Arquivo(""));
}

TEST_F(Files, CriaArquivoMakesOneMissingFolderLevel) {
  // The path uses backslashes, and only one missing folder level is created on the way to the
  // file.
  const QString um = dir_.path() + "\\Nova\\a.txt";
  EXPECT_TRUE(Cria_Arquivo(um));
  EXPECT_TRUE(QFileInfo(dir_.filePath("Nova/a.txt")).isFile());
  EXPECT_TRUE(Cria_Arquivo(um));  // an existing file stays as it is
  // Two missing levels fail, and not even the first folder is left behind.
  EXPECT_FALSE(Cria_Arquivo(dir_.path() + "\\X\\Y\\b.txt"));
  EXPECT_FALSE(QFileInfo::exists(dir_.filePath("X")));
}

TEST_F(Files, LeArquivoWholeLinesAndRecords) {
  const QString two = write("two.txt", "primeira\r\nsegunda\r\n");
  bool fim = false;
  // With record length 0, Le_Arquivo reads line n, counted from 1, without its line break. The
  // flag turns true once the last line is read, and the trailing CRLF starts no extra line. A line
  // past the end gives empty with the flag true, and lone LF breaks work too.
  EXPECT_EQ(Le_Arquivo(two, 1, 0, &fim), "primeira");
  EXPECT_FALSE(fim);
  EXPECT_EQ(Le_Arquivo(two, 2, 0, &fim), "segunda");
  EXPECT_TRUE(fim);
  fim = false;
  EXPECT_EQ(Le_Arquivo(two, 3, 0, &fim), "");
  EXPECT_TRUE(fim);
  const QString lf = write("lf.txt", "a\nb\nc");
  EXPECT_EQ(Le_Arquivo(lf, 3, 0, &fim), "c");
  EXPECT_TRUE(fim);

  // With records of 10 bytes, record 2 is "ABC\0EFGHIJ" cut at the NUL to "ABC". Record 3 is the
  // short "xyz" at the end, which sets the flag, and record 0 gives empty and leaves the flag
  // false.
  const QString rec = write("rec.dat", QByteArray("0123456789ABC\0EFGHIJxyz", 23));
  EXPECT_EQ(Le_Arquivo(rec, 2, 10, &fim), "ABC");
  EXPECT_FALSE(fim);
  EXPECT_EQ(Le_Arquivo(rec, 3, 10, &fim), "xyz");
  EXPECT_TRUE(fim);
  fim = false;
  EXPECT_EQ(Le_Arquivo(rec, 0, 10, &fim), "");
  EXPECT_FALSE(fim);

  const QString empty = write("empty.txt", "");
  // Line -1 gives empty and sets the flag only when the file has no content.
  EXPECT_EQ(Le_Arquivo(empty, -1, 0, &fim), "");
  EXPECT_TRUE(fim);
  EXPECT_EQ(Le_Arquivo(two, -1, 0, &fim), "");
  EXPECT_FALSE(fim);

  EXPECT_EQ(Le_Arquivo(write("ansi.txt", "ATEN\xC7\xC3O"), 0, 0), QStringLiteral("ATENÇÃO"));
  EXPECT_EQ(Le_Arquivo(write("big.txt", QByteArray(40000, 'z')), 0, 0).size(), kMaxArquivo);
}

TEST_F(Files, BadPathsGiveEmptyResults) {
  bool fim = false;
  EXPECT_EQ(Le_Arquivo(dir_.path() + "/falta/x.txt", 1, 0, &fim), "");
  EXPECT_FALSE(fim);                             // a missing file leaves the flag alone
  EXPECT_EQ(Le_Arquivo(dir_.path(), 0, 0), "");  // a folder is no file
  const QString locked = write("locked.txt", "segredo");
  // All permissions are removed, and the probe decides whether the file is really unreadable,
  // because root can still open it.
  QFile::setPermissions(locked, QFileDevice::Permissions());
  QFile probe(locked);
  if (!probe.open(QIODevice::ReadOnly)) {
    EXPECT_EQ(Le_Arquivo(locked, 0, 0), "");  // unreadable (when not running as root)
  }
}

// One rule for every text file the suite reads, whichever reader reads it: a
// byte order mark is followed and dropped, valid UTF-8 is UTF-8, anything
// else Windows-1252.
struct Encoding {
  const char* name;
  // encode turns the test text into the bytes written to the file.
  QByteArray (*encode)(const QString&);
};

class EveryReader : public Files, public ::testing::WithParamInterface<Encoding> {};

TEST_P(EveryReader, ReadsTheSameText) {
  // Every accented character here is in Latin-1, so toLatin1 gives a valid Windows-1252 file of
  // the same text.
  const QString text = QStringLiteral("PATH: /home/joão/Mídia/Figuras\r\nATENÇÃO é fácil\r\núltima");
  const QString file = write(QStringLiteral("texto.cfg"), GetParam().encode(text));
  EXPECT_EQ(utilTexto().LeArquivo(file), text);
  EXPECT_EQ(Le_Arquivo(file), text);
  bool fim = true;
  EXPECT_EQ(Le_Arquivo(file, 1, 0, &fim), QStringLiteral("PATH: /home/joão/Mídia/Figuras"));
  EXPECT_FALSE(fim);
  EXPECT_EQ(Le_Arquivo(file, 2, 0, &fim), QStringLiteral("ATENÇÃO é fácil"));
  EXPECT_EQ(Le_Arquivo(file, 3, 0, &fim), QStringLiteral("última"));
  EXPECT_TRUE(fim);
  // Records are counted after the mark: the first one starts with the text.
  const QByteArray bytes = GetParam().encode(text);
  // The UTF-8 byte order mark is 3 bytes and is not counted in the records.
  const qsizetype mark = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  EXPECT_EQ(Le_Arquivo(file, 1, 4, &fim), QStringLiteral("PATH"));
  EXPECT_FALSE(fim);
  // This rounds up: for example, 60 bytes after the mark make 6 records, and 61 make 7. Reading
  // the last record sets the flag, and the one before it clears it.
  const int records = int((bytes.size() - mark + 9) / 10);
  Le_Arquivo(file, records, 10, &fim);
  EXPECT_TRUE(fim);
  Le_Arquivo(file, records - 1, 10, &fim);
  EXPECT_FALSE(fim);
}

INSTANTIATE_TEST_SUITE_P(
    Files, EveryReader,
    ::testing::Values(Encoding{"Utf8", [](const QString& t) { return t.toUtf8(); }},
                      Encoding{"Utf8WithMark", [](const QString& t) { return "\xEF\xBB\xBF" + t.toUtf8(); }},
                      Encoding{"Windows1252", [](const QString& t) { return t.toLatin1(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A file longer than a whole read takes is still read by its own encoding:
// the cut falls between characters.
TEST_F(Files, ALongUtf8FileIsCutBetweenCharacters) {
  QString longo;
  while (longo.size() < 3 * kMaxArquivo) longo += QStringLiteral("ção ");
  const QString lido = Le_Arquivo(write(QStringLiteral("longo.txt"), longo.toUtf8()));
  EXPECT_EQ(lido, longo.left(kMaxArquivo));
}

}  // namespace
}  // namespace tavelo
