// The editor's options line and the table of its screens.
#include <gtest/gtest.h>

#include "drawing/core/command_line.h"
#include "drawing/core/editor/telas.h"

namespace tavelo::drawing {
namespace {

// itensOpcoes splits the line into slash items. Each key is upper-cased, and its value is
// everything after the first colon.
TEST(Parametros, ItemsKeepTheirValuesAsWrittenAndThoseWithoutAColonAreIgnored) {
  const QList<ItemOpcao> itens = itensOpcoes(
      QStringLiteral("/cfg:/home/ana/tavelo dados/RUVO_CNF.TXT /Hook: /USER /na:casa azul /al:7 "));
  // Of the five slash items, /USER has no colon and is dropped. That leaves cfg, Hook, na and al,
  // in the order written.
  ASSERT_EQ(itens.size(), 4);
  EXPECT_EQ(itens[0].chave, QStringLiteral("CFG"));
  // A value runs on to the next slash item, so the space inside the path stays part of it.
  EXPECT_EQ(itens[0].valor, QStringLiteral("/home/ana/tavelo dados/RUVO_CNF.TXT"));
  // "/Hook:" still counts as an item, with an empty value.
  EXPECT_EQ(itens[1].chave, QStringLiteral("HOOK"));
  EXPECT_EQ(itens[2].valor, QStringLiteral("casa azul"));
  // The space after 7, at the end of the line, is not kept in the value.
  EXPECT_EQ(itens[3].valor, QStringLiteral("7"));
}

TEST(Parametros, OptionsSetTheStateAndCallWhatTheyLoad) {
  EstadoEditor e;
  QStringList chamadas;
  AcoesParametros a;
  a.carregaConfiguracao = [&](const QString& v) { chamadas << "CFG " + v; };
  a.carregaDesenhosAluno = [&](qint32 v) { chamadas << QStringLiteral("AL %1").arg(v); };
  a.leTextoDesenho = [&](const QString& v) { chamadas << "STR " + v; };
  LeParametros(
      QStringLiteral("/cfg:c:\\t\\RUVO_CNF.TXT /AU:12.5xyz /al:0 /AL:8 /cl:3 /NA:casa /MT: /STR:d.vdx"), e,
      a);
  // The loaders are called in the order their options appear. /al:0 gives no call, so a pupil code
  // of zero loads nothing, while /AL:8 does.
  EXPECT_EQ(chamadas, (QStringList{"CFG c:\\t\\RUVO_CNF.TXT", "AL 8", "STR d.vdx"}));
  // "12.5xyz" reads as 12.5, and the text after the number is dropped.
  EXPECT_EQ(e.CodigoAula, 12.5f);
  EXPECT_EQ(e.AulaBase, 12);  // half to even
  // The later /AL:8 overrides the earlier /al:0.
  EXPECT_EQ(e.CodigoAluno, 8);
  EXPECT_EQ(e.CodigoClasse, 3);
  // The lesson name is stored upper-cased.
  EXPECT_EQ(e.NomeAula, QStringLiteral("CASA"));
  EXPECT_TRUE(e.PodeEditar);
  EXPECT_TRUE(e.ModoTexto);
  // /MT: gives both PodeEditar and the authoring mode.
  EXPECT_EQ(e.modo(), EstadoEditor::Modo::Montagem);
  // A later line without them clears the text mode; the editing mode stays.
  LeParametros(QStringLiteral("/AU:13"), e);
  EXPECT_FALSE(e.ModoTexto);
  EXPECT_TRUE(e.PodeEditar);
  // 13 is whole, so the base lesson equals the lesson code.
  EXPECT_EQ(e.AulaBase, 13);
}

TEST(Parametros, UserOfTheProgramsOwnLineHoldsThroughTheHookedReparse) {
  EstadoEditor e;
  LeParametros(QStringLiteral("/cfg:x /Hook: /user: /AU:5"), e);
  // /user: picks the pupil's own drawing mode.
  EXPECT_EQ(e.modo(), EstadoEditor::Modo::Aluno);
  // Copying ModoAluno into UsuarioDaLinha is what carries the pupil mode across the next line,
  // which has no /user:.
  e.UsuarioDaLinha = e.ModoAluno;
  LeParametros(QStringLiteral("/AU:5 /AL:7"), e);
  EXPECT_EQ(e.modo(), EstadoEditor::Modo::Aluno);
  // A second state shows that the authoring mode from /MT: also survives a line without it.
  EstadoEditor autoria;
  LeParametros(QStringLiteral("/MT: /AU:5"), autoria);
  LeParametros(QStringLiteral("/AU:5"), autoria);
  EXPECT_EQ(autoria.modo(), EstadoEditor::Modo::Montagem);
}

// /AM: both turns marks on and names the drawing. The name is built from the lesson code current
// at that point in the line.
TEST(Parametros, MarksNameADrawingByLessonFileDateAndTimeWithoutSlashesOrColons) {
  EstadoEditor e;
  AcoesParametros a;
  // A fixed clock makes the date and time part of the name known.
  a.agora = [] { return QDateTime(QDate(2024, 3, 9), QTime(14, 5, 7)); };
  LeParametros(QStringLiteral("/AU:9101 /AM:/home/ana/marcas/sessao.2.mar"), e, a);
  EXPECT_TRUE(e.MarcasAtivas);
  EXPECT_TRUE(e.DesenhoNomeado);
  // The name is lesson 9101, then the file name up to its first dot (sessao), then 9 March at
  // 14:05:07, with dashes in place of slashes and colons.
  EXPECT_EQ(e.NomeDesenho, QStringLiteral("Eletro_9101_sessao_09-03-2024_14-05-07"));
  // Gaveta "s" is asserted for the marks case.
  EXPECT_EQ(e.Gaveta, QStringLiteral("s"));
  EstadoEditor antes;
  // Here /AM: comes before /AU:, so the name is built with lesson 0. A path with backslashes still
  // yields x as the file part.
  LeParametros(QStringLiteral("/AM:C:\\m\\x.mar /AU:9101"), antes, a);
  EXPECT_TRUE(antes.NomeDesenho.startsWith(QStringLiteral("Eletro_0_x_")));
}

using Modo = EstadoEditor::Modo;

// One row of the screen table: the condition given to passosTela, the controls that must end
// shown, those that must end hidden, and where PicImprimir must be placed.
struct CasoTela {
  const char* nome;
  CondicaoTela condicao;
  QStringList mostrados;
  QStringList escondidos;
  QPoint imprimir;  // (-1, -1): left where it is
};

// Lets gtest name each case by its nome instead of printing its bytes.
void PrintTo(const CasoTela& c, std::ostream* os) { *os << c.nome; }

class Telas : public ::testing::TestWithParam<CasoTela> {};

TEST_P(Telas, EachModeShowsHidesAndPlacesItsControls) {
  const CasoTela& c = GetParam();
  QStringList mostrados, escondidos;
  QPoint imprimir(-1, -1);
  for (const PassoTela& p : passosTela(c.condicao)) {
    // A step without a visibility value only moves its control and is counted in neither list.
    if (p.visivel) (*p.visivel ? mostrados : escondidos) << p.controle;
    // If several steps place PicImprimir, the last one wins.
    if (p.controle == QLatin1String("PicImprimir") && p.posicao) imprimir = *p.posicao;
  }
  // The checks are inclusions only. Controls a case does not name may be shown or hidden freely.
  for (const QString& n : c.mostrados) EXPECT_TRUE(mostrados.contains(n)) << n.toStdString();
  for (const QString& n : c.escondidos) EXPECT_TRUE(escondidos.contains(n)) << n.toStdString();
  // A hidden control must not also be shown by another step.
  for (const QString& n : c.escondidos) EXPECT_FALSE(mostrados.contains(n)) << n.toStdString();
  // (-1, -1) means no step gave PicImprimir a position.
  EXPECT_EQ(imprimir, c.imprimir);
}

// The three execution cases differ only in the condition's two flags. The first places PicImprimir
// at x 3600, the other two at 120.
INSTANTIATE_TEST_SUITE_P(
    Casos, Telas,
    ::testing::Values(CasoTela{"ExecucaoComAluno",
                               {Modo::Execucao, false, true, false},
                               {"PicAbrir", "PicSalvar", "PicSalvarComo", "PicCenario", "PicClipBoard"},
                               {"CmdChamaFiguras", "CmdFimMontagem"},
                               {3600, 0}},
                      CasoTela{"ExecucaoComMarcas",
                               {Modo::Execucao, true, true, false},
                               {"PicNovo", "PicCenario"},
                               {},
                               {120, 0}},
                      CasoTela{"ExecucaoSemAluno",
                               {Modo::Execucao, false, false, false},
                               {"PicCenario", "PicClipBoard"},
                               {},
                               {120, 0}},
                      CasoTela{"DesenhoLivre",
                               {Modo::Aluno, false, false, false},
                               {"CmdChamaFiguras", "PicAbrir", "PicSalvar", "PicSalvarComo"},
                               {"CmdFimMontagem"},
                               {3600, 0}},
                      CasoTela{"Autoria",
                               {Modo::Montagem, false, false, false},
                               {"PicAtividade"},
                               {"PicAbrir", "PicImprimir", "PicSalvarComo", "CmdFrente", "CmdAtras"},
                               {-1, -1}}));

TEST(Telas, ExecutionAndFreeDrawingPlaceTheColourAndRotationButtons) {
  auto posicao = [](Modo m, const char* controle) {
    // The lambda returns the first position any step gives the control, and (-1, -1) if none does.
    for (const PassoTela& p : passosTela({m, false, false, false}))
      if (p.controle == QLatin1String(controle) && p.posicao) return *p.posicao;
    return QPoint(-1, -1);
  };
  EXPECT_EQ(posicao(Modo::Execucao, "Label1"), QPoint(300, 3760));
  EXPECT_EQ(posicao(Modo::Execucao, "CmdRotacional_4"), QPoint(480, 5160));
  EXPECT_EQ(posicao(Modo::Aluno, "LblCorAtu"), QPoint(120, 3960));
  EXPECT_EQ(posicao(Modo::Aluno, "CmdRotacional_2"), QPoint(240, 4740));
}

}  // namespace
}  // namespace tavelo::drawing
