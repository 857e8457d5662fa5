// The drawing databases: opening, the two loaders and the pupil's drawings,
// on SQLite files built by the fixture.
#include <QFile>

#include "common/schema/sementes.h"
#include "drawing/core/model/carga.h"
#include "drawing/core/model/gravacao.h"
#include "tests/drawing/banco_fixture.h"

namespace tavelo::test {
namespace {

using drawing::Desenho;

// Adds nothing to the fixture, whose helpers build the SQLite files, add lessons and objects, run
// SQL, and record every message box.
class CargaTeste : public BancoDesenhoTeste {};

// A drawing database that is not there (its share not mounted) is never made
// in its place: the opening fails and says where it looked.
TEST_F(CargaTeste, AMissingDrawingDatabaseIsNeverMade) {
  // Removing the file stands for a share that is not mounted, so the opening below has nothing to
  // find.
  QFile::remove(arquivo("Zudozir.MDB"));
  Desenho d;
  drawing::BancosDesenho b(cfg_);
  EXPECT_FALSE(b.Abre_Bancos(d));
  // The failed opening must not have created an empty file where the database was expected.
  EXPECT_FALSE(QFile::exists(arquivo("Zudozir.MDB")));
  // The path may appear in a prompt or in the title of the first box shown, so either one passes,
  // ignoring case.
  EXPECT_TRUE(caixas_.prompts().join(" ").contains("Zudozir.MDB", Qt::CaseInsensitive) ||
              caixas_.shown().value(0).title.contains("Zudozir.MDB", Qt::CaseInsensitive))
      << caixas_.prompts().join(" | ").toStdString();
}

TEST_F(CargaTeste, OpeningReadsThePaletteInTableOrder) {
  Desenho d;
  auto b = abre(d);
  // The palette is indexed from 1, so its 14 colours sit at 1..14 and entry i matches button
  // colour i-1.
  ASSERT_EQ(drawing::limite(d.Cores), 14);
  for (int i = 1; i <= 14; ++i) EXPECT_EQ(d.Cores[i].CR_Rgb, drawing::coresBotoes()[i - 1]) << i;
  EXPECT_EQ(d.Cores[14].CR_Nome, QStringLiteral("Preto"));
}

TEST_F(CargaTeste, APaletteStillHoldingTheFirstSeedGetsTheButtonPaletteAndAnyOtherIsLeftAlone) {
  // Resets the colour table to the given rows and marks the file as the first seed's version, so
  // the next creation call runs its palette step on it.
  auto semeia = [&](const QList<QVariantList>& linhas) {
    executa("Zudozir.MDB", "DELETE FROM CR_Cores", {{}});
    executa("Zudozir.MDB", "INSERT INTO CR_Cores VALUES (?, ?, ?)", linhas);
    // A file of the version before the palette step, as the first seed made them.
    executa("Zudozir.MDB", "PRAGMA user_version = 1", {{}});
  };
  semeia(schema::coresAntigas());
  // Running the creation on an existing file upgrades it, and a palette equal to the old seed is
  // replaced by the button palette.
  ASSERT_TRUE(schema::criaBancoDesenhos(arquivo("Zudozir.MDB")));
  auto cores = linhas("Zudozir.MDB", "SELECT CR_Cod, CR_Rgb FROM CR_Cores ORDER BY rowid");
  ASSERT_EQ(cores.size(), 14);
  // The replacement keeps codes 1..14 in rowid order, each with the button colour at the same
  // position.
  for (int i = 0; i < 14; ++i) {
    EXPECT_EQ(cores[i][0].toInt(), i + 1);
    EXPECT_EQ(cores[i][1].toInt(), drawing::coresBotoes()[i]);
  }
  QList<QVariantList> propria = schema::coresAntigas();
  // Changing one value makes the palette no longer the old seed, so it counts as the user's own
  // and the upgrade must keep it.
  propria[0][1] = 1;
  semeia(propria);
  ASSERT_TRUE(schema::criaBancoDesenhos(arquivo("Zudozir.MDB")));
  cores = linhas("Zudozir.MDB", "SELECT CR_Cod, CR_Rgb FROM CR_Cores ORDER BY rowid");
  EXPECT_EQ(cores[0][1].toInt(), 1);
}

TEST_F(CargaTeste, CodeZeroLoadsTheFirstLessonAndTheHeaderWithItsNames) {
  aula(7, 31, 22, 4, QStringLiteral("Uma casa"));
  aula(50, 11, 21, 1);
  Desenho d;
  auto b = abre(d);
  float codigo = 0;
  // The code is passed by reference: 0 asks for the first lesson and comes back as its code, 7,
  // not 50.
  carregaAula(codigo, d, *b);
  EXPECT_EQ(codigo, 7);
  EXPECT_EQ(d.cabecalho.FI_Cod, 31);
  // Zudozir.MDB alone names figure 31, so this name shows the header looks it up there.
  EXPECT_EQ(d.cabecalho.FI_NomeArq, QStringLiteral("SOMENTEDESENHO"));  // only Zudozir.MDB names it
  // The sound code is kept as text, so 22 reads back as "22".
  EXPECT_EQ(d.cabecalho.SO_Cod, QStringLiteral("22"));
  EXPECT_EQ(d.cabecalho.SO_NomeArq, QStringLiteral("SINO"));
  EXPECT_EQ(d.cabecalho.CR_Rgb, 0x0000FF);
  EXPECT_EQ(d.cabecalho.DS_Texto, QStringLiteral("Uma casa"));
}

TEST_F(CargaTeste, ObjectsComeInSequenceWithTheirLookupsAndAZeroOrderTakesTheSequence) {
  aula(5);
  // Sequence 2 is inserted before sequence 1, and lesson 6's object is left out of the load.
  objeto(5, 2, 0, 7, 4, QString(), 10, 20, 110, 90, 13);
  objeto(5, 1, 3, 1, 0, QStringLiteral("x"), 1.5, 2, 3, 4);
  objeto(6, 1, 1, 6, 1, QString(), 0, 0, 9, 9);
  Desenho d;
  auto b = abre(d);
  float codigo = 5;
  carregaAula(codigo, d, *b);
  ASSERT_EQ(drawing::limite(d.Objetos), 2);
  const drawing::ObjetoAula& r = d.Objetos[1];
  EXPECT_EQ(r.OB_Sequencia, 1);
  EXPECT_EQ(r.OB_Ordem, 3);
  EXPECT_EQ(r.TP_Tipo, QString::fromUtf8("Retângulo"));
  EXPECT_EQ(r.CR_Cod, 0);
  // A colour code of 0 matches no colour, so its RGB stays 0 instead of failing the load.
  EXPECT_EQ(r.CR_Rgb, 0);  // no colour code, no colour
  // The coordinate is a float, so 1.5 keeps its fraction.
  EXPECT_EQ(r.OB_X1, 1.5f);
  const drawing::ObjetoAula& t = d.Objetos[2];
  EXPECT_EQ(t.OB_Ordem, 2);  // a stored 0 takes the sequence
  EXPECT_EQ(t.CR_Rgb, 0x0000FF);
  EXPECT_EQ(t.FI_NomeArq, QStringLiteral("TRIAN04C"));
}

TEST_F(CargaTeste, EmptyNumericColumnsReadZero) {
  aula(5);
  // Only the three key columns are filled, so the coordinates and figure code are NULL.
  executa("Zudozir.MDB", "INSERT INTO OB_Objetos (DS_Cod, OB_Sequencia, TP_Cod) VALUES (?, ?, ?)",
          {{5, 1, 1}});
  executa("Zudozir.MDB", "UPDATE DS_Desenhos SET FI_Cod = NULL, SO_Cod = NULL, CR_Cod = NULL", {{}});
  Desenho d;
  auto b = abre(d);
  float codigo = 5;
  carregaAula(codigo, d, *b);
  ASSERT_EQ(drawing::limite(d.Objetos), 1);
  // NULL numeric columns in objects and header come back as 0, and the sound code as the text "0".
  EXPECT_EQ(d.Objetos[1].OB_X2, 0.0f);
  EXPECT_EQ(d.Objetos[1].FI_Cod, 0);
  EXPECT_EQ(d.cabecalho.SO_Cod, QStringLiteral("0"));
  EXPECT_EQ(d.cabecalho.CR_Rgb, 0);
}

TEST_F(CargaTeste, PairsTakeTheSizeOfTheWholeSetAndTheLessonsLastPairIsCurrent) {
  aula(5);
  QList<QVariantList> pares;
  // 20 pairs of other lessons, 2 of lesson 5, 17 more of others, then lesson 5's last, 40 rows in
  // all.
  for (int i = 0; i < 20; ++i) pares << QVariantList{100 + i, 1, 2, 2};
  pares << QVariantList{5, 1, 3, 1} << QVariantList{5, 2, 4, 2};
  for (int i = 0; i < 17; ++i) pares << QVariantList{200 + i, 1, 2, 2};
  pares << QVariantList{5, 3, 6, 1};
  executa("Zudozir.MDB", "INSERT INTO AM_AtividadesModos VALUES (?, ?, ?, ?)", pares);
  Desenho d;
  auto b = abre(d);
  float codigo = 5;
  carregaAula(codigo, d, *b);
  // The array is sized to every row in the table, 40, not just lesson 5's three, and the unused
  // slots hold {0, 0}.
  ASSERT_EQ(drawing::limite(d.AtividadesModos), 40);
  // Each slot takes the third and fourth columns of a lesson-5 row in order, so row (5, 3, 6, 1)
  // fills slot 3.
  EXPECT_EQ(d.AtividadesModos[1], (drawing::AtividadeModo{3, 1}));
  EXPECT_EQ(d.AtividadesModos[3], (drawing::AtividadeModo{6, 1}));
  EXPECT_EQ(d.AtividadesModos[4], (drawing::AtividadeModo{0, 0}));
  // The last pair loaded sets the current activity and mode: 6 and 1.
  EXPECT_EQ(d.Atividade, 6);
  EXPECT_EQ(d.ModoAtual, 1);
}

TEST_F(CargaTeste, AMissingLessonClearsTheHeaderKeepsColourAndPairsAndEmptiesTheArrays) {
  aula(5, 11, 21, 4, QStringLiteral("texto"));
  objeto(5, 1, 1, 1, 1, QString(), 0, 0, 9, 9);
  executa("Zudozir.MDB", "INSERT INTO AM_AtividadesModos VALUES (?, ?, ?, ?)", {{5, 1, 2, 2}});
  executa("Zudozir.MDB", "INSERT INTO CA_Carimbos VALUES (?, ?, ?)", {{5, 1, 11}});
  Desenho d;
  auto b = abre(d);
  float codigo = 5;
  carregaAula(codigo, d, *b);
  // 404 matches no lesson, so this load runs over the state that lesson 5 left.
  codigo = 404;
  carregaAula(codigo, d, *b);
  EXPECT_EQ(d.cabecalho.FI_Cod, 0);
  EXPECT_EQ(d.cabecalho.SO_Cod, QStringLiteral("0"));
  EXPECT_TRUE(d.cabecalho.DS_Texto.isEmpty());
  // The colour and the activity, 2 from the pair (5, 1, 2, 2), keep lesson 5's values, while the
  // codes and text are cleared.
  EXPECT_EQ(d.cabecalho.CR_Rgb, 0x0000FF);
  EXPECT_EQ(d.Atividade, 2);
  EXPECT_TRUE(d.Estrutura_Vazia(1));
  EXPECT_TRUE(d.Estrutura_Vazia(2));
  EXPECT_TRUE(d.Estrutura_Vazia(3));
  EXPECT_FALSE(d.Estrutura_Vazia(0));
}

TEST_F(CargaTeste, StampsAndColourButtonPicturesOfTheLesson) {
  aula(5);
  // The stamp rows are (lesson, sequence, figure code), and lesson 6's row must be left out.
  executa("Zudozir.MDB", "INSERT INTO CA_Carimbos VALUES (?, ?, ?)", {{5, 3, 11}, {6, 1, 12}, {5, 1, 12}});
  executa("Zudozir.MDB", "INSERT INTO IC_Icones VALUES (?, ?, ?)", {{5, 7, 31}});
  Desenho d;
  auto b = abre(d);
  float codigo = 5;
  carregaAula(codigo, d, *b);
  ASSERT_EQ(drawing::limite(d.Carimbos), 2);
  // Stamps keep insertion order, not sequence order, so sequence 3 comes first, named after figure
  // 11.
  EXPECT_EQ(d.Carimbos[1], (drawing::Carimbo{QStringLiteral("BOLA"), 11, 3}));
  EXPECT_EQ(d.Carimbos[2], (drawing::Carimbo{QStringLiteral("CASA"), 12, 1}));
  ASSERT_EQ(drawing::limite(d.Icones), 1);
  // Colour-button pictures use the same Carimbo shape, named through the same figure lookup as the
  // header.
  EXPECT_EQ(d.Icones[1], (drawing::Carimbo{QStringLiteral("SOMENTEDESENHO"), 31, 7}));
}

TEST_F(CargaTeste, APupilDrawingKeepsItsObjectsAndTakesTheStampsOfItsLesson) {
  aula(12);
  executa("Zudozir.MDB", "INSERT INTO CA_Carimbos VALUES (?, ?, ?)", {{12, 2, 11}});
  executa("Zudozir.MDB", "INSERT INTO AM_AtividadesModos VALUES (?, ?, ?, ?)", {{12, 1, 1, 2}});
  executa("CADASTROS.MDB", "INSERT INTO AL_Alunos VALUES (?, ?)", {{7, "Ana"}});
  executa("CADASTROS.MDB",
          "INSERT INTO DS_Desenhos (DS_Cod, DS_Nome, AL_Cod, CL_Cod, DS_AulaBase, CR_Cod, DS_Texto, FI_Cod, "
          "SO_Cod) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {{3, "Minha casa", 7, 1, 12, 9, "meu", 0, 0}});
  // The pupil's object is stored in CADASTROS.MDB under drawing 3, away from the lesson tables.
  objeto(3, 1, 1, 3, 4, QString(), 100, 100, 300, 300, 0, QStringLiteral("CADASTROS.MDB"));
  objeto(12, 1, 1, 1, 1, QString(), 0, 0, 9, 9);  // the lesson's own object stays out
  Desenho d;
  auto b = abre(d);
  // The pupil's drawing set has to be opened before his drawing 3 can be loaded from it.
  b->Carrega_Desenhos_Aluno(7);
  float codigo = 3;
  carregaDesenho(codigo, d, *b);
  EXPECT_EQ(d.cabecalho.DS_Texto, QStringLiteral("meu"));
  // Header, text and colour come from the pupil's row, with colour code 9 mapped to 0x00C000.
  EXPECT_EQ(d.cabecalho.CR_Rgb, 0x00C000);
  ASSERT_EQ(drawing::limite(d.Objetos), 1);
  EXPECT_EQ(d.Objetos[1].TP_Cod, 3);
  ASSERT_EQ(drawing::limite(d.Carimbos), 1);
  // Stamps and activity come from base lesson 12, not from the pupil's drawing.
  EXPECT_EQ(d.Carimbos[1].Arquivo, QStringLiteral("BOLA"));
  EXPECT_EQ(d.Atividade, 1);
}

TEST_F(CargaTeste, PupilDrawingsAreReusedForTheSamePupilAndReopenedForAnother) {
  executa("CADASTROS.MDB", "INSERT INTO AL_Alunos VALUES (?, ?)", {{7, "Ana"}, {8, "Rui"}});
  executa("CADASTROS.MDB", "INSERT INTO DS_Desenhos (DS_Nome, AL_Cod) VALUES (?, ?)", {{"a", 7}, {"b", 8}});
  Desenho d;
  auto b = abre(d);
  b->Carrega_Desenhos_Aluno(7);
  ASSERT_TRUE(b->cadastrosAbertos());
  EXPECT_EQ(b->BancoCadastros.Campo("DS_Nome", "RSDesenho").toString(), QStringLiteral("a"));
  // A row added behind the set's back shows only when the set is opened again.
  executa("CADASTROS.MDB", "INSERT INTO DS_Desenhos (DS_Nome, AL_Cod) VALUES (?, ?)", {{"c", 7}});
  // Asking again for the same pupil keeps the open set, so row "c" is not counted yet.
  b->Carrega_Desenhos_Aluno(7);
  EXPECT_EQ(b->BancoCadastros.NumeroTotalDeRegistros("RSDesenho"), 1);
  b->Carrega_Desenhos_Aluno(8);
  EXPECT_EQ(b->alunoAberto(), 8);
  EXPECT_EQ(b->BancoCadastros.Campo("DS_Nome", "RSDesenho").toString(), QStringLiteral("b"));
  // Returning to pupil 7 after pupil 8 opens the set again, so "a" and "c" are both counted.
  b->Carrega_Desenhos_Aluno(7);
  EXPECT_EQ(b->BancoCadastros.NumeroTotalDeRegistros("RSDesenho"), 2);
}

// Pupil's drawings that did not open are no pupil's: nothing is read or
// written through them, a save says so, and the next call opens them.
TEST_F(CargaTeste, PupilDrawingsThatDidNotOpenCountAsClosedAndOpenAtTheNextCall) {
  executa("CADASTROS.MDB", "INSERT INTO AL_Alunos VALUES (?, ?)", {{7, "Ana"}, {8, "Rui"}});
  Desenho d;
  auto b = abre(d);
  ASSERT_TRUE(b->Carrega_Desenhos_Aluno(7));
  // Renaming the table makes the next opening fail without touching the pupils.
  executa("CADASTROS.MDB", "ALTER TABLE DS_Desenhos RENAME TO guardada", {{}});
  EXPECT_FALSE(b->Carrega_Desenhos_Aluno(8));
  // After a failed opening the set counts as closed, pupil 0, even though pupil 7's set had been
  // open.
  EXPECT_EQ(b->alunoAberto(), 0);
  EXPECT_FALSE(caixas_.shown().isEmpty());  // the database object's report
  // The reason a save would give names the failed opening, and it is empty again once pupil 8
  // opens.
  EXPECT_EQ(drawing::Motivo_Sem_Desenho(8, *b),
            QStringLiteral("Os desenhos do aluno não puderam ser abertos: o desenho não foi gravado."));
  executa("CADASTROS.MDB", "ALTER TABLE guardada RENAME TO DS_Desenhos", {{}});
  EXPECT_TRUE(b->Carrega_Desenhos_Aluno(8));
  EXPECT_EQ(b->alunoAberto(), 8);
  EXPECT_EQ(drawing::Motivo_Sem_Desenho(8, *b), QString());
}

TEST_F(CargaTeste, TwoNewDrawingsOfOneNameGetTheirOwnCodes) {
  executa("CADASTROS.MDB", "INSERT INTO AL_Alunos VALUES (?, ?)", {{7, "Ana"}});
  Desenho d;
  auto b = abre(d);
  b->Carrega_Desenhos_Aluno(7);
  d.cabecalho.CR_Rgb = 0x0000FF;
  const drawing::OrigemDesenho origem{12, true, QStringLiteral("m")};
  float primeiro = 0, segundo = 0;
  // The same name twice with the new flag set must insert two rows, not overwrite the first.
  ASSERT_TRUE(
      drawing::Grava_Cabecalho_Desenho(primeiro, 7, 3, QStringLiteral("Eletro_12"), true, d, origem, *b));
  ASSERT_TRUE(
      drawing::Grava_Cabecalho_Desenho(segundo, 7, 3, QStringLiteral("Eletro_12"), true, d, origem, *b));
  EXPECT_GT(primeiro, 0);
  EXPECT_NE(primeiro, segundo);
  const auto rows =
      linhas("CADASTROS.MDB",
             "SELECT DS_Cod, DS_Nome, AL_Cod, CL_Cod, DS_AulaBase, CR_Cod, DS_Gaveta FROM DS_Desenhos "
             "ORDER BY DS_Cod");
  ASSERT_EQ(rows.size(), 2);
  // The second row is the one whose code went back through segundo.
  EXPECT_EQ(rows[1][0].toInt(), int(segundo));
  EXPECT_EQ(rows[1][4].toInt(), 12);
  // Its base lesson and drawer come from the origin, 12 and "m", and the RGB 0x0000FF set above is
  // stored as colour code 4.
  EXPECT_EQ(rows[1][5].toInt(), 4);
  EXPECT_EQ(rows[1][6].toString(), QStringLiteral("m"));
}

}  // namespace
}  // namespace tavelo::test
