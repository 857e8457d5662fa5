// Texts the lesson text cannot hold: the marks a field may not carry, the
// message that names them, and the writer that refuses a lesson which would
// not read back the same.
#include <gtest/gtest.h>

#include <functional>

#include "common/lesson/estr_peca.h"
#include "common/lesson/marcas_texto.h"
#include "common/util/ansi.h"

namespace tavelo::lesson {
namespace {

TEST(MarcasRecusadas, EachMarkOnceInTheListsOrder) {
  struct Caso {
    const char* texto;
    QStringList proprias;
    TipoCampo tipo;
    QStringList esperadas;
  };
  const Caso casos[] = {
      {"Casa", {}, TipoCampo::Peca, {}},
      {"", {"!"}, TipoCampo::Peca, {}},
      {"a<PÇ>b<SPÇ>c<PÇ>", {}, TipoCampo::Peca, {"<SPÇ>", "<PÇ>"}},
      {"x<VAA>(2)", {}, TipoCampo::Peca, {"<VAA>"}},
      {"7<CODAULA>", {}, TipoCampo::Peca, {"<CODAULA>"}},
      {"fim<TA>BINGO", {}, TipoCampo::Peca, {"<TA>"}},
      {"CMDEXEC 4", {}, TipoCampo::Peca, {"CMDEXEC"}},
      // A tab or an option's tag is harmless in a piece, not in an option.
      {"a\tb<OP>", {}, TipoCampo::Peca, {}},
      {"a\tb<OP>", {}, TipoCampo::ModoOuOpcao, {"\t", "<OP>"}},
      {"<MD><VOA><VCM><CM>", {}, TipoCampo::ModoOuOpcao, {"<MD>", "<VOA>", "<VCM>", "<CM>"}},
      // A screen's own marks come after the text's.
      {"!A^<PÇ>", {"%", "^", "!"}, TipoCampo::Peca, {"<PÇ>", "^", "!"}},
      {"<SP", {}, TipoCampo::Peca, {}},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(Marcas_Recusadas(QString::fromUtf8(c.texto), c.proprias, c.tipo), c.esperadas) << c.texto;
}

// The marks in full and in their order: a tag missing here would be let into
// a field and cut the lesson text when it is read back.
TEST(MarcasRecusadas, TheListsOfEachKindOfField) {
  const QStringList daPeca{"<SPÇ>", "<PÇ>", "<VETPECA>", "<VAA>", "<CODAULA>", "<TA>", "CMDEXEC"};
  EXPECT_EQ(Marcas_Do_Texto(TipoCampo::Peca), daPeca);
  const QStringList doModoOuOpcao = daPeca + QStringList{"\t", "<MD>", "<VOA>", "<OP>", "<VCM>", "<CM>"};
  EXPECT_EQ(Marcas_Do_Texto(TipoCampo::ModoOuOpcao), doModoOuOpcao);
}

TEST(MarcasRecusadas, TheCharactersTheWireAndTheFilesCannotCarry) {
  struct Caso {
    QString texto;
    QStringList esperadas;
  };
  const QString zero(QChar(0));
  const Caso casos[] = {
      // Portuguese and the signs of Windows-1252 travel.
      {QStringLiteral("Área do círculo · r² ½ € “aspas” ção"), {}},
      {QStringLiteral("Área do círculo = π · r²"), {QStringLiteral("π")}},
      {QStringLiteral("x ≥ 3 e y ≠ 0, x ≤ √y ≥ ∞"),
       {QStringLiteral("≥"), QStringLiteral("≠"), QStringLiteral("≤"), QStringLiteral("√"),
        QStringLiteral("∞")}},
      // A zero ends the message's text; a pair of surrogates is one character.
      {QStringLiteral("casa") + zero + QStringLiteral("bola"), {zero}},
      {QStringLiteral("sol \U0001F31E<PÇ>"), {QStringLiteral("<PÇ>"), QStringLiteral("\U0001F31E")}},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(Marcas_Recusadas(c.texto), c.esperadas) << c.texto.toStdString();
    // A text is refused when the wire would change it: encoded, or cut at its zero.
    const bool viaja = fromAnsi(toAnsi(c.texto)) == c.texto && !c.texto.contains(zero);
    EXPECT_EQ(viaja, notCarriedByAnsi(c.texto).isEmpty()) << c.texto.toStdString();
  }
  EXPECT_EQ(Mensagem_Marcas_Recusadas(QStringLiteral("Som"), {zero, QStringLiteral("π")}),
            QStringLiteral("O campo \"Som\" não pode conter: NUL π"));
}

TEST(MarcasRecusadas, TheMessageNamesTheFieldAndTheMarks) {
  EXPECT_EQ(
      Mensagem_Marcas_Recusadas(QStringLiteral("Texto"), {QStringLiteral("<PÇ>"), QStringLiteral("\t")}),
      QStringLiteral("O campo \"Texto\" não pode conter: <PÇ> TAB"));
}

Aula licao() {
  Aula a;
  a.CodAula = 9163;
  a.Pecas.redim(3, 2);
  a.Pecas(1, 1) = SubPeca{"Casa", "casa", 12, "casa", 13, "10/20&30/40", "anim", 11, 5, "op", false};
  a.Pecas(2, 2).Texto = QStringLiteral("C!ASA$23$2");
  a.Pecas(3, 1).Contorno = QStringLiteral(" 25/75&50/50");
  a.Modos.redim(2);
  a.Modos(1) = ModoAula{1, 2, true, false, true, QStringLiteral("0")};
  a.Modos(2) = ModoAula{1, 4, false, true, false, QStringLiteral("3")};
  a.Opcoes.redim(1);
  a.Opcoes(1).NomeAula = QStringLiteral("Aula anexa");
  a.Opcoes(1).CodAulaOpcao = 77;
  return a;
}

// Whether the plain writer's text, read back, gives the same lesson.
bool voltaIgual(const Aula& a) {
  const QString escrito = a.Monta_TextoAula();
  QString t = escrito;
  Aula lida;
  return lida.Le_TextoAula(t).accepted && lida.Monta_TextoAula() == escrito && lida.CodAula == a.CodAula;
}

TEST(MontaTextoAulaConferido, ALessonThatReadsBackIsWrittenAsTheWriterWritesIt) {
  const Aula a = licao();
  const TextoConferido r = Monta_TextoAula_Conferido(a);
  ASSERT_TRUE(r.aceito()) << r.mensagem().toStdString();
  EXPECT_TRUE(voltaIgual(a));
  EXPECT_EQ(r.texto, a.Monta_TextoAula());
  EXPECT_TRUE(r.mensagem().isEmpty());
  // Empty tables too, and a command, which is not written, whatever its name holds.
  EXPECT_TRUE(Monta_TextoAula_Conferido(Aula{}).aceito());
  Aula comComando = licao();
  comComando.Opcoes.redim(2, true);
  comComando.Opcoes(2).Comando = true;
  comComando.Opcoes(2).NomeComando = QStringLiteral("2-<OP>\t");
  EXPECT_TRUE(Monta_TextoAula_Conferido(comComando).aceito());
}

struct Recusa {
  const char* nome;
  std::function<void(Aula&)> muda;
  const char* campo;
  QStringList marcas;
  bool leitorDevolve = false;  // the reader gives it back; the messages that carry it do not
};

void PrintTo(const Recusa& r, std::ostream* os) { *os << r.nome; }

class Refused : public ::testing::TestWithParam<Recusa> {};

TEST_P(Refused, NamesTheFieldThatWouldNotReadBack) {
  const Recusa& caso = GetParam();
  Aula a = licao();
  caso.muda(a);
  // Without the check the written text does not give the lesson back.
  EXPECT_EQ(voltaIgual(a), caso.leitorDevolve);

  const TextoConferido r = Monta_TextoAula_Conferido(a);
  EXPECT_FALSE(r.aceito());
  EXPECT_TRUE(r.texto.isEmpty());
  EXPECT_EQ(r.campo, QString::fromUtf8(caso.campo));
  EXPECT_EQ(r.marcas, caso.marcas);
  EXPECT_TRUE(r.mensagem().startsWith(QStringLiteral("A aula não pode ser gravada.")));
  EXPECT_TRUE(r.mensagem().contains(QString::fromUtf8(caso.campo)));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, Refused,
    ::testing::Values(Recusa{"PieceSeparator",
                             [](Aula& a) { a.Pecas(2, 2).Texto = QStringLiteral("A<SPÇ>B"); },
                             "Texto da peça 2, parte 2",
                             {"<SPÇ>"}},
                      Recusa{"PieceEnd",
                             [](Aula& a) { a.Pecas(1, 2).Figura = QStringLiteral("bola<PÇ>"); },
                             "Figura da peça 1, parte 2",
                             {"<PÇ>"}},
                      Recusa{"ModesTag",
                             [](Aula& a) { a.Pecas(3, 1).Contorno = QStringLiteral("1/1<VAA>"); },
                             "Contorno da peça 3, parte 1",
                             {"<VAA>"}},
                      Recusa{"CodeTag",
                             [](Aula& a) { a.Pecas(3, 2).Som = QStringLiteral("x<CODAULA>"); },
                             "Som da peça 3, parte 2",
                             {"<CODAULA>"}},
                      Recusa{"KindTag",
                             [](Aula& a) { a.Pecas(1, 1).Texto = QStringLiteral("Casa<TA>BINGO"); },
                             "Texto da peça 1, parte 1",
                             {"<TA>"},
                             true},
                      Recusa{"OptionTab",
                             [](Aula& a) { a.Opcoes(1).NomeAula = QStringLiteral("Aula\tB"); },
                             "Nome da aula da opção 1",
                             {"\t"}},
                      Recusa{"OptionEnd",
                             [](Aula& a) { a.Opcoes(1).Texto = QStringLiteral("a<OP>"); },
                             "Texto da opção 1",
                             {"<OP>"}},
                      Recusa{"ModeEnd",
                             [](Aula& a) { a.Modos(1).Opcao = QStringLiteral("2<MD>"); },
                             "Opção do modo 1",
                             {"<MD>"}},
                      // Read back whole in memory, changed on the wire and in the files.
                      Recusa{
                          "PiOnTheWire",
                          [](Aula& a) { a.Pecas(2, 1).Texto = QStringLiteral("Área do círculo = π · r²"); },
                          "Texto da peça 2, parte 1",
                          {"π"},
                          true},
                      Recusa{"SignsInAnOption",
                             [](Aula& a) { a.Opcoes(1).Texto = QStringLiteral("x ≥ 3 e y ≠ 0"); },
                             "Texto da opção 1",
                             {"≥", "≠"},
                             true},
                      Recusa{"ZeroInAPiece",
                             [](Aula& a) { a.Pecas(1, 2).Som = QStringLiteral("bo") + QChar(0) + "la"; },
                             "Som da peça 1, parte 2",
                             {QString(QChar(0))},
                             true},
                      // No mark, yet a code beyond a single's seven digits comes back otherwise.
                      Recusa{"LessonCode", [](Aula& a) { a.CodAula = 12345678; }, "Código da aula", {}}),
    [](const ::testing::TestParamInfo<Recusa>& info) { return std::string(info.param.nome); });

TEST(MontaTextoAulaConferido, AModeOptionComesBackAsItsNumber) {
  Aula a = licao();
  a.Modos(2).Opcao = QStringLiteral("3 cells");  // read back as "3": the format keeps only the number
  EXPECT_TRUE(Monta_TextoAula_Conferido(a).aceito());
  a.Pecas.redim(0, 0, 1, 3);  // rows 0 of 3 columns: the reader takes no such text
  EXPECT_EQ(Monta_TextoAula_Conferido(a).campo, QStringLiteral("Tamanho da tabela de peças"));
}

}  // namespace
}  // namespace tavelo::lesson
