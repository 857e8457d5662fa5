// The history window's rules without widgets: the class password guard over a
// sequence of actions, the history request read from the log, the path that a
// history line carries onto the breadcrumb, and the course texts.
#include <gtest/gtest.h>

#include "common/transport/cod_mensagem.h"
#include "lessons/core/historico.h"
#include "tests/lessons/cadastro_teste.h"
#include "tests/lessons/nucleo_teste.h"

namespace tavelo::lessons {
namespace {

using Passo = AdmissaoProfessor::Passo;

// Actions in a row, each with what it does: 3, 5 and 6 ask once; 1, 2 and 4
// make it be asked again; with no class at all nothing asks.
struct CasoSenha {
  const char* caso;
  // Class 0 means no class is chosen; when classes is also 0, no step asks for a password.
  qint32 classe;
  qint32 classes;
  std::vector<std::pair<int, Passo>> passos;  // action, what it does (a password asked is accepted)
};

class SenhaDoProfessor : public testing::TestWithParam<CasoSenha> {};

TEST_P(SenhaDoProfessor, AsksWhenItShould) {
  // The flag is held by reference: aceita() sets it, as the admission test below checks through
  // this variable.
  bool admitido = false;
  AdmissaoProfessor a(admitido);
  const CasoSenha& c = GetParam();
  int k = 0;
  for (const auto& [acao, esperado] : c.passos) {
    // Pupil 7 is nonzero, so no step here stops at SemAluno (pupil 0 does, in the test below).
    EXPECT_EQ(a.pede(acao, 7, c.classe, c.classes), esperado)
        << c.caso << ", step " << k << " (action " << acao << ")";
    // Only a step that asked is accepted, so the steps after it are checked against an accepted
    // password until a resetting action.
    if (esperado == Passo::PedeSenha) a.aceita();
    ++k;
  }
}

// Cases are named by index because gtest test names allow only letters, digits and underscores,
// and the case names hold spaces and commas.
INSTANTIATE_TEST_SUITE_P(
    Siltra, SenhaDoProfessor,
    testing::Values(
        CasoSenha{"3, 5, 6 ask once",
                  1,
                  2,
                  {{3, Passo::PedeSenha}, {3, Passo::Executa}, {5, Passo::Executa}, {6, Passo::Executa}}},
        CasoSenha{"1 resets", 1, 2, {{5, Passo::PedeSenha}, {1, Passo::Executa}, {5, Passo::PedeSenha}}},
        CasoSenha{"2 resets", 1, 2, {{6, Passo::PedeSenha}, {2, Passo::Executa}, {3, Passo::PedeSenha}}},
        CasoSenha{"4 resets", 1, 2, {{3, Passo::PedeSenha}, {4, Passo::Executa}, {6, Passo::PedeSenha}}},
        CasoSenha{"no class chosen", 0, 2, {{3, Passo::SemClasse}, {1, Passo::Executa}}},
        CasoSenha{"no class at all, no password",
                  0,
                  0,
                  {{3, Passo::Executa}, {5, Passo::Executa}, {6, Passo::Executa}}}),
    [](const auto& info) { return "caso" + std::to_string(info.index); });

// Even action 3, which asks only once, asks again after cancela(); the prompt puts the teacher's
// name in capitals.
TEST(SiltraAdmissao, PerformanceNeedsAPupilAndACancelAsksAgain) {
  bool admitido = false;
  AdmissaoProfessor a(admitido);
  EXPECT_EQ(a.pede(4, 0, 1, 1), Passo::SemAluno);
  a.aceita();
  EXPECT_TRUE(admitido);
  a.cancela();
  EXPECT_EQ(a.pede(3, 5, 1, 1), Passo::PedeSenha);
  EXPECT_EQ(promptSenha(QStringLiteral("Rita")), "Professor(a) RITA, digite sua senha.");
}

TEST(SiltraHistorico, TheLast20RunsOfThePupilInTheClassNewestFirst) {
  teste::BancoCadastro b;
  QStringList insere;
  // The day is padded to two digits, so run k is dated 2024-05-0k or 2024-05-kk and a later k is
  // newer.
  for (int k = 1; k <= 25; ++k)
    insere << QStringLiteral(
                  "INSERT INTO LG_LogAulas (LG_Cod, LG_Aluno, LG_Classe, LG_Data, RO_Cod, AU_Cod, LG_Resp) "
                  "VALUES (%1, 10, 1, '2024-05-%2 08:00:00', %3, 5, '1,A;:')")
                  .arg(k)
                  .arg(k, 2, 10, QLatin1Char('0'))
                  .arg(100 + k);
  // One run in class 2 and one of pupil 11: neither may appear in the pupil 10, class 1 history.
  insere << "INSERT INTO LG_LogAulas (LG_Cod, LG_Aluno, LG_Classe, LG_Data, RO_Cod) VALUES (90, 10, 2, "
            "'2024-06-01 00:00:00', 900)"
         << "INSERT INTO LG_LogAulas (LG_Cod, LG_Aluno, LG_Classe, LG_Data, RO_Cod) VALUES (91, 11, 1, "
            "'2024-06-01 00:00:00', 901)";
  b.sql(insere);
  const QString texto = textoHistorico(b.bd, 10, 1).valor();
  const QStringList linhas = linhasNaoVazias(texto);
  // 25 matching runs, cut to the newest 20: runs 25 down to 6.
  ASSERT_EQ(linhas.size(), 20);
  EXPECT_TRUE(texto.endsWith("\r\n"));
  // Columns in table order: the script code is field 5, as the manager reads it.
  const QStringList primeira = linhas.first().split('\t');
  ASSERT_EQ(primeira.size(), 7);
  EXPECT_EQ(primeira[0], "25");
  EXPECT_EQ(primeira[4], "125");
  EXPECT_EQ(primeira[6], "1,A;:");
  // The oldest line kept is run 6, so its script code is 100 + 6.
  EXPECT_EQ(linhas.last().split('\t')[4], "106");
  // A pupil or class of 0 gives empty text, the same as a pupil with no runs.
  EXPECT_EQ(textoHistorico(b.bd, 0, 1).valor(), QString());
  EXPECT_EQ(textoHistorico(b.bd, 10, 0).valor(), QString());
  EXPECT_EQ(textoHistorico(b.bd, 12, 1).valor(), QString()) << "no rows, nothing to send";
}

TEST(SiltraHistorico, CaptionOfThePupilAndClass) {
  EXPECT_EQ(legendaAluno("Ana d'Ávila", "1A"), "Tavelo | Ana d'Ávila (1A) ");
  EXPECT_EQ(legendaAluno("", ""), "Tavelo |  () ");
}

TEST(SiltraHistorico, CoursesAndTheirRequest) {
  // The blank line is skipped and a line with no tab reads code 0, so four lines of text make
  // three courses.
  const QList<Curso> c = cursosDaResposta("Básico\t3\r\n\r\nAvançado\t12\r\nsem código\r\n");
  ASSERT_EQ(c.size(), 3);
  EXPECT_EQ(c[0].nome, "Básico");
  EXPECT_EQ(c[0].codigo, 3);
  EXPECT_EQ(c[1].codigo, 12);
  EXPECT_EQ(c[2].codigo, 0);
  EXPECT_EQ(pedidoCurso(12), "12\tClick");
  EXPECT_EQ(pedidoCurso(0), "\tClick");
}

// A history reply line: script name, four empty fields, its code, then the six levels.
QString linhaHistorico() {
  // Six head fields, the script code at index 5; then six levels of id, name, picture and sound,
  // the fifth with an extra option field: 31 fields in all.
  QStringList f{"Ache a bola", "", "", "", "", "9013"};
  f << "11"
    << "Atenção"
    << "fig/estrela.gif"
    << "som/estrela.wav";
  f << "21"
    << "Projeto"
    << ""
    << "";
  f << "31"
    << "Tópico"
    << ""
    << "";
  f << "41"
    << "Tema"
    << ""
    << "";
  f << "51"
    << "N1"
    << "fig/flor.gif"
    << ""
    << "1";
  f << "61"
    << "Atenção"
    << ""
    << "";
  return f.join('\t');
}

TEST(SiltraHistorico, AHistoryLineFillsTheBreadcrumbAndAsksForItsScripts) {
  teste::Nucleo n;
  n.core.escolheLinhaHistorico(linhaHistorico());
  // The level ids of the line, in order, joined by ';'.
  EXPECT_EQ(n.gerente.textos(MSG_LISTA_ROTEIROS), QStringList{"11;21;31;41;51;61"});
  EXPECT_EQ(n.sequenciaVisivel(), QStringList({"Disciplina:Atenção", "Projeto:Projeto", "Tópico:Tópico",
                                               "Tema:Tema", "Nivel:N1", "Disciplina:Atenção"}));
  EXPECT_EQ(n.tela().seq[0].figura, "fig/estrela.gif");
  // The first slot's tag is its level number, '|', then its picture.
  EXPECT_EQ(n.tela().seq[0].tag, "1|fig/estrela.gif");
  EXPECT_EQ(n.estado().nivelAtual, "Disciplina");
}

TEST(SiltraHistorico, TheEmptyLastLineAsksForThePathOfZeros) {
  teste::Nucleo n;
  n.core.escolheLinhaHistorico(QString());
  EXPECT_EQ(n.gerente.textos(MSG_LISTA_ROTEIROS), QStringList{"0;0;0;0;0;0"});
  // The path begins after the code in field 5: the first level's id is field 6 ("dois", not a
  // number) and its name field 7.
  const auto c = caminhoDaLinha("x\t\t\t\t\t1\tdois\tD");
  EXPECT_EQ(c[0].id, 0) << "a field that is no number reads 0";
  EXPECT_EQ(c[0].nome, "D");
}

TEST(SiltraHistorico, ABlockLineAsksForItsScriptsLessons) {
  teste::Nucleo n;
  // A block line asks for the lessons of the script code in field 5 and still fills all six slots.
  n.core.escolheLinhaBloco(linhaHistorico());
  EXPECT_EQ(n.gerente.textos(MSG_AULAS_ROTEIRO), QStringList{"9013"});
  EXPECT_EQ(n.sequenciaVisivel().size(), 6);
}

}  // namespace
}  // namespace tavelo::lessons
