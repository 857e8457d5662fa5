// The dialect translator: every statement the programs send, rewritten for
// SQLite, must read as expected and prepare against the suite's tables.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/db/dialect.h"
#include "common/db/engine.h"

namespace {

using tavelo::db::translateJetSql;

// One row of the table both parameterized tests run on: a statement as the programs send it, and
// the text the translator must turn it into. The first test compares the translation with that
// text exactly. The second only checks that the translation prepares against the tables built
// there, so a case can pass the first and still fail the second when it names a table or column
// those tables lack.
struct Case {
  // The statement in the source dialect, as UTF-8. Both tests pass it through QString::fromUtf8,
  // so accented text such as the quoted name in the last case reaches the translator intact.
  const char* jet;
  // With nullptr the first test expects translateJetSql to return its input string itself. This
  // pins down that statements with nothing to rewrite keep even their doubled spaces and letter
  // case.
  const char* sqlite;  // nullptr: unchanged
};

// The statements of the programs, whole (the parts the programs paste in are
// filled with sample codes and dates).
const Case kCases[] = {
    {"SELECT  * FROM JG_Jogos", nullptr},
    {"SELECT *  FROM CL_Classes ORDER BY CL_Nome", nullptr},
    {"SELECT * FROM BL_Zududo", nullptr},
    {"SELECT * FROM BLxRO", nullptr},
    {"SELECT * FROM CLxAL", nullptr},
    {"SELECT * FROM LG_LogAulas where LG_Aluno=5", nullptr},
    {"Select TOP 20 * from LG_LogAulas where LG_Aluno=5 and LG_Classe=2 order by LG_Data DESC",
     "Select * from LG_LogAulas where LG_Aluno=5 and LG_Classe=2 order by LG_Data DESC LIMIT 20"},
    {"SELECT TOP 20 * From LG_LogAulas Where LG_Aluno=5 and LG_Classe=2 ORDER BY LG_Data DESC",
     "SELECT * From LG_LogAulas Where LG_Aluno=5 and LG_Classe=2 ORDER BY LG_Data DESC LIMIT 20"},
    {"SELECT AU_Aulas.AU_Cod, AU_Aulas.AU_Nome FROM AU_Aulas INNER JOIN ROxAU ON AU_Aulas.AU_Cod = "
     "ROxAU.AU_Cod "
     "WHERE (((ROxAU.RO_Cod)= 7))",
     nullptr},
    {"SELECT CLxAL.AL_Cod, AL_Alunos.AL_Nome FROM AL_Alunos INNER JOIN CLxAL ON AL_Alunos.AL_Cod = "
     "CLxAL.AL_Cod "
     "WHERE (((CLxAL.CL_Cod)=3)) order by AL_Nome",
     nullptr},
    {"SELECT CLxAL.AL_Cod, AL_Alunos.AL_Nome, CLxAL.CL_Cod, CL_Classes.CL_Nome FROM CL_Classes INNER JOIN "
     "(AL_Alunos INNER JOIN CLxAL ON AL_Alunos.AL_Cod = CLxAL.AL_Cod) ON CL_Classes.CL_Cod = CLxAL.CL_Cod",
     nullptr},
    {"SELECT CLxAL.AL_Cod, AL_Alunos.AL_Nome, CLxAL.CL_Cod, CL_Classes.CL_Nome FROM CL_Classes INNER JOIN "
     "(AL_Alunos INNER JOIN CLxAL ON AL_Alunos.AL_Cod = CLxAL.AL_Cod) ON CL_Classes.CL_Cod = CLxAL.CL_Cod "
     "WHERE "
     "(((CLxAL.CL_Cod) = 4))",
     nullptr},
    {"SELECT DISTINCT  PRxDI.DI_Cod, PR_Projeto.PR_Cod, TO_Topicos.TO_Cod, TE_Temas.TE_Cod, ROxCL.RO_Cod, "
     "RO_Roteiros.NI_Cod, RO_Roteiros.DI_Cod,RO_Roteiros.FI_Cod,RO_Roteiros.SO_Cod,RO_Roteiros.RO_Nome FROM "
     "((PR_Projeto INNER JOIN PRxDI ON PR_Projeto.PR_Cod = PRxDI.PR_Cod) INNER JOIN TO_Topicos ON "
     "PR_Projeto.PR_Cod "
     "= TO_Topicos.PR_Cod) INNER JOIN (TE_Temas INNER JOIN (ROxCL INNER JOIN RO_Roteiros ON ROxCL.RO_Cod = "
     "RO_Roteiros.RO_Cod) ON TE_Temas.TE_Cod = RO_Roteiros.TE_Cod) ON TO_Topicos.TO_Cod = TE_Temas.TO_Cod "
     "Where "
     "(((ROxCL.CL_Cod) Is Not Null And (ROxCL.CL_Cod) =3)) AND  ((RO_Roteiros.RO_Pronta)=True) order by "
     "RO_Roteiros.RO_Nome",
     "SELECT DISTINCT  PRxDI.DI_Cod, PR_Projeto.PR_Cod, TO_Topicos.TO_Cod, TE_Temas.TE_Cod, ROxCL.RO_Cod, "
     "RO_Roteiros.NI_Cod, RO_Roteiros.DI_Cod,RO_Roteiros.FI_Cod,RO_Roteiros.SO_Cod,RO_Roteiros.RO_Nome FROM "
     "((PR_Projeto INNER JOIN PRxDI ON PR_Projeto.PR_Cod = PRxDI.PR_Cod) INNER JOIN TO_Topicos ON "
     "PR_Projeto.PR_Cod "
     "= TO_Topicos.PR_Cod) INNER JOIN (TE_Temas INNER JOIN (ROxCL INNER JOIN RO_Roteiros ON ROxCL.RO_Cod = "
     "RO_Roteiros.RO_Cod) ON TE_Temas.TE_Cod = RO_Roteiros.TE_Cod) ON TO_Topicos.TO_Cod = TE_Temas.TO_Cod "
     "Where "
     "(((ROxCL.CL_Cod) Is Not Null And (ROxCL.CL_Cod) =3)) AND  ((RO_Roteiros.RO_Pronta)=-1) order by "
     "RO_Roteiros.RO_Nome"},
    {"SELECT DISTINCT PRxDI.DI_Cod, PR_Projeto.PR_Cod, TO_Topicos.TO_Cod, TE_Temas.TE_Cod, ROxCL.RO_Cod, "
     "RO_Roteiros.NI_Cod, RO_Roteiros.DI_Cod, RO_Roteiros.FI_Cod,RO_Roteiros.SO_Cod,RO_Roteiros.RO_Nome, "
     "AU_Aulas.JG_Cod FROM ((PR_Projeto INNER JOIN PRxDI ON PR_Projeto.PR_Cod = PRxDI.PR_Cod) INNER JOIN "
     "TO_Topicos "
     "ON PR_Projeto.PR_Cod = TO_Topicos.PR_Cod) INNER JOIN (TE_Temas INNER JOIN ((ROxCL INNER JOIN "
     "RO_Roteiros ON "
     "ROxCL.RO_Cod = RO_Roteiros.RO_Cod) INNER JOIN (AU_Aulas INNER JOIN ROxAU ON AU_Aulas.AU_Cod = "
     "ROxAU.AU_Cod) ON "
     "RO_Roteiros.RO_Cod = ROxAU.RO_Cod) ON TE_Temas.TE_Cod = RO_Roteiros.TE_Cod) ON TO_Topicos.TO_Cod = "
     "TE_Temas.TO_Cod WHERE (((AU_Aulas.JG_Cod)=  7 ) AND ((RO_Roteiros.RO_Pronta)=True));",
     "SELECT DISTINCT PRxDI.DI_Cod, PR_Projeto.PR_Cod, TO_Topicos.TO_Cod, TE_Temas.TE_Cod, ROxCL.RO_Cod, "
     "RO_Roteiros.NI_Cod, RO_Roteiros.DI_Cod, RO_Roteiros.FI_Cod,RO_Roteiros.SO_Cod,RO_Roteiros.RO_Nome, "
     "AU_Aulas.JG_Cod FROM ((PR_Projeto INNER JOIN PRxDI ON PR_Projeto.PR_Cod = PRxDI.PR_Cod) INNER JOIN "
     "TO_Topicos "
     "ON PR_Projeto.PR_Cod = TO_Topicos.PR_Cod) INNER JOIN (TE_Temas INNER JOIN ((ROxCL INNER JOIN "
     "RO_Roteiros ON "
     "ROxCL.RO_Cod = RO_Roteiros.RO_Cod) INNER JOIN (AU_Aulas INNER JOIN ROxAU ON AU_Aulas.AU_Cod = "
     "ROxAU.AU_Cod) ON "
     "RO_Roteiros.RO_Cod = ROxAU.RO_Cod) ON TE_Temas.TE_Cod = RO_Roteiros.TE_Cod) ON TO_Topicos.TO_Cod = "
     "TE_Temas.TO_Cod WHERE (((AU_Aulas.JG_Cod)=  7 ) AND ((RO_Roteiros.RO_Pronta)=-1));"},
    {"SELECT DISTINCT ROxAU.RO_Cod, RO_Roteiros.RO_Nome FROM RO_Roteiros INNER JOIN (AU_Aulas INNER JOIN "
     "ROxAU ON "
     "AU_Aulas.AU_Cod = ROxAU.AU_Cod) ON RO_Roteiros.RO_Cod = ROxAU.RO_Cod WHERE (((AU_Aulas.TA_Cod)=27))",
     nullptr},
    {"SELECT DISTINCT ROxAU.RO_Cod, RO_Roteiros.RO_Nome, AU_Aulas.AU_Cod, AU_Aulas.AU_Nome FROM RO_Roteiros "
     "INNER "
     "JOIN (AU_Aulas INNER JOIN ROxAU ON AU_Aulas.AU_Cod = ROxAU.AU_Cod) ON RO_Roteiros.RO_Cod = "
     "ROxAU.RO_Cod WHERE "
     "(((AU_Aulas.TA_Cod)=27))",
     nullptr},
    {"SELECT DISTINCTROW LG_LogAulas.LG_Data, LG_LogAulas.LG_Aluno, AL_Alunos.AL_Nome, "
     "LG_LogAulas.LG_Classe, "
     "LG_LogAulas.RO_Cod, LG_LogAulas.LG_Resp FROM AL_Alunos INNER JOIN LG_LogAulas ON AL_Alunos.AL_Cod = "
     "LG_LogAulas.LG_Aluno Where (((LG_LogAulas.LG_Aluno) = 12) And ((LG_LogAulas.LG_Classe) = 2) And "
     "((LG_LogAulas.LG_Resp) <> \"\"))ORDER BY LG_LogAulas.LG_Data DESC",
     "SELECT DISTINCT LG_LogAulas.LG_Data, LG_LogAulas.LG_Aluno, AL_Alunos.AL_Nome, LG_LogAulas.LG_Classe, "
     "LG_LogAulas.RO_Cod, LG_LogAulas.LG_Resp FROM AL_Alunos INNER JOIN LG_LogAulas ON AL_Alunos.AL_Cod = "
     "LG_LogAulas.LG_Aluno Where (((LG_LogAulas.LG_Aluno) = 12) And ((LG_LogAulas.LG_Classe) = 2) And "
     "((LG_LogAulas.LG_Resp) <> ''))ORDER BY LG_LogAulas.LG_Data DESC"},
    {"SELECT DISTINCTROW ROxAU.AU_Cod, PR_Projeto.PR_Cod, PR_Projeto.PR_Nome, RO_Roteiros.RO_Cod, "
     "RO_Roteiros.RO_Nome, AU_Aulas.JG_Cod FROM (PR_Projeto INNER JOIN TO_Topicos ON PR_Projeto.PR_Cod = "
     "TO_Topicos.PR_Cod) INNER JOIN (TE_Temas INNER JOIN ((NI_Niveis INNER JOIN (DI_Disciplinas INNER JOIN "
     "RO_Roteiros ON DI_Disciplinas.DI_Cod = RO_Roteiros.DI_Cod) ON NI_Niveis.NI_Cod = RO_Roteiros.NI_Cod) "
     "INNER "
     "JOIN (AU_Aulas INNER JOIN ROxAU ON AU_Aulas.AU_Cod = ROxAU.AU_Cod) ON RO_Roteiros.RO_Cod = "
     "ROxAU.RO_Cod) ON "
     "TE_Temas.TE_Cod = RO_Roteiros.TE_Cod) ON TO_Topicos.TO_Cod = TE_Temas.TO_Cod Where "
     "(((PR_Projeto.PR_Cod) = "
     "52)) ORDER BY RO_Roteiros.RO_Nome",
     "SELECT DISTINCT ROxAU.AU_Cod, PR_Projeto.PR_Cod, PR_Projeto.PR_Nome, RO_Roteiros.RO_Cod, "
     "RO_Roteiros.RO_Nome, AU_Aulas.JG_Cod FROM (PR_Projeto INNER JOIN TO_Topicos ON PR_Projeto.PR_Cod = "
     "TO_Topicos.PR_Cod) INNER JOIN (TE_Temas INNER JOIN ((NI_Niveis INNER JOIN (DI_Disciplinas INNER JOIN "
     "RO_Roteiros ON DI_Disciplinas.DI_Cod = RO_Roteiros.DI_Cod) ON NI_Niveis.NI_Cod = RO_Roteiros.NI_Cod) "
     "INNER "
     "JOIN (AU_Aulas INNER JOIN ROxAU ON AU_Aulas.AU_Cod = ROxAU.AU_Cod) ON RO_Roteiros.RO_Cod = "
     "ROxAU.RO_Cod) ON "
     "TE_Temas.TE_Cod = RO_Roteiros.TE_Cod) ON TO_Topicos.TO_Cod = TE_Temas.TO_Cod Where "
     "(((PR_Projeto.PR_Cod) = "
     "52)) ORDER BY RO_Roteiros.RO_Nome"},
    {"SELECT JG_Jogos.JG_Cod, JG_Jogos.JG_Nome, JG_Jogos.JG_Descricao, JG_Jogos.JG_Arquivo FROM JG_Jogos",
     nullptr},
    {"SELECT LG_LogAulas.LG_Data, LG_LogAulas.RO_Cod, LG_LogAulas.AU_Cod, LG_LogAulas.LG_Resp, "
     "LG_LogAulas.LG_Aluno, "
     "LG_LogAulas.LG_Classe From LG_LogAulas Where (((LG_LogAulas.LG_Data) >= #12/01/2003# And "
     "(LG_LogAulas.LG_Data) <= #12/31/2003#) And ((LG_LogAulas.LG_Aluno) =12)) and LG_LogAulas.LG_Resp <> "
     "\"\" and "
     "LG_LogAulas.LG_Classe=2 ORDER BY LG_LogAulas.LG_Data DESC",
     "SELECT LG_LogAulas.LG_Data, LG_LogAulas.RO_Cod, LG_LogAulas.AU_Cod, LG_LogAulas.LG_Resp, "
     "LG_LogAulas.LG_Aluno, "
     "LG_LogAulas.LG_Classe From LG_LogAulas Where (((LG_LogAulas.LG_Data) >= '2003-12-01' And "
     "(LG_LogAulas.LG_Data) <= '2003-12-31') And ((LG_LogAulas.LG_Aluno) =12)) and LG_LogAulas.LG_Resp <> '' "
     "and "
     "LG_LogAulas.LG_Classe=2 ORDER BY LG_LogAulas.LG_Data DESC"},
    {"SELECT LG_LogAulas.LG_Data, LG_LogAulas.RO_Cod, LG_LogAulas.AU_Cod, LG_LogAulas.LG_Resp, "
     "LG_LogAulas.LG_Aluno, "
     "LG_LogAulas.LG_Classe From LG_LogAulas Where (((LG_LogAulas.LG_Data) >= #01/05/2004# And "
     "(LG_LogAulas.LG_Data) <= #01/06/2004#) And ((LG_LogAulas.LG_Aluno) =12)) and LG_LogAulas.LG_Resp <> '' "
     " "
     "ORDER BY LG_LogAulas.LG_Data DESC",
     "SELECT LG_LogAulas.LG_Data, LG_LogAulas.RO_Cod, LG_LogAulas.AU_Cod, LG_LogAulas.LG_Resp, "
     "LG_LogAulas.LG_Aluno, "
     "LG_LogAulas.LG_Classe From LG_LogAulas Where (((LG_LogAulas.LG_Data) >= '2004-01-05' And "
     "(LG_LogAulas.LG_Data) <= '2004-01-06') And ((LG_LogAulas.LG_Aluno) =12)) and LG_LogAulas.LG_Resp <> '' "
     " "
     "ORDER BY LG_LogAulas.LG_Data DESC"},
    {"SELECT NI_Niveis.NI_Cod, NI_Niveis.NI_Sigla, NI_Niveis.FI_Cod, NI_Niveis.SO_Cod, "
     "NI_Niveis.NI_Dificuldade FROM "
     "NI_Niveis order by NI_Dificuldade",
     nullptr},
    {"SELECT OB_Objetos.* FROM (AL_Alunos INNER JOIN DS_Desenhos ON AL_Alunos.AL_Cod = DS_Desenhos.AL_Cod) "
     "INNER JOIN "
     "OB_Objetos ON DS_Desenhos.DS_Cod = OB_Objetos.DS_Cod WHERE AL_Alunos.AL_Cod=12 order by "
     "OB_Objetos.DS_Cod, "
     "OB_Objetos.OB_Sequencia",
     nullptr},
    {"SELECT PR_Projeto.PR_Cod, PR_Projeto.PR_Nome, PR_Projeto.FI_Cod, PR_Projeto.SO_Cod, PRxDI.DI_Cod FROM "
     "PR_Projeto INNER JOIN PRxDI ON PR_Projeto.PR_Cod = PRxDI.PR_Cod order by DI_Cod,PR_Nome",
     nullptr},
    {"SELECT RO_Roteiros.RO_Cod, RO_Roteiros.RO_Nome, RO_Roteiros.FI_Cod, RO_Roteiros.SO_Cod, "
     "RO_Roteiros.TE_Cod, "
     "RO_Roteiros.NI_Cod, RO_Roteiros.DI_Cod, RO_Roteiros.RO_Pronta From RO_Roteiros WHERE "
     "(((RO_Roteiros.RO_Pronta)=True)) order by TE_Cod,NI_Cod,DI_Cod,RO_Nome",
     "SELECT RO_Roteiros.RO_Cod, RO_Roteiros.RO_Nome, RO_Roteiros.FI_Cod, RO_Roteiros.SO_Cod, "
     "RO_Roteiros.TE_Cod, "
     "RO_Roteiros.NI_Cod, RO_Roteiros.DI_Cod, RO_Roteiros.RO_Pronta From RO_Roteiros WHERE "
     "(((RO_Roteiros.RO_Pronta)=-1)) order by TE_Cod,NI_Cod,DI_Cod,RO_Nome"},
    {"SELECT SM_SubModos.* FROM ROxAU INNER JOIN SM_SubModos ON ROxAU.AU_Cod = SM_SubModos.AU_Cod WHERE "
     "(((ROxAU.RO_Cod)=9))",
     nullptr},
    {"SELECT SP_SubPecas.*, FI_Figuras.FI_NomeArq, SO_Sons.SO_NomeArq, AN_Animacoes.AN_Compilada, "
     "ROxAU.RO_Cod "
     "FROM (((AU_Aulas INNER JOIN ROxAU ON AU_Aulas.AU_Cod = ROxAU.AU_Cod) INNER JOIN SP_SubPecas ON "
     "AU_Aulas.AU_Cod "
     "= SP_SubPecas.AU_Cod) LEFT JOIN FI_Figuras ON SP_SubPecas.FI_Cod = FI_Figuras.FI_Cod) LEFT JOIN "
     "(SO_Sons "
     "RIGHT JOIN AN_Animacoes ON SO_Sons.SO_Cod = AN_Animacoes.AN_Cod) ON SP_SubPecas.AN_Cod = "
     "AN_Animacoes.AN_Cod "
     "WHERE (((ROxAU.RO_Cod)=9)) ORDER BY SP_SubPecas.AU_Cod, SP_SubPecas.SP_SeqPeca, "
     "SP_SubPecas.SP_SeqSubPeca",
     nullptr},
    {"SELECT TE_Temas.TE_Cod, TE_Temas.TE_Nome, TE_Temas.FI_Cod, TE_Temas.SO_Cod, TE_Temas.TO_Cod FROM "
     "TE_Temas "
     "order by TO_Cod,TE_Nome",
     nullptr},
    {"SELECT TO_Topicos.TO_Cod, TO_Topicos.TO_Nome, TO_Topicos.FI_Cod, TO_Topicos.SO_Cod, TO_Topicos.PR_Cod "
     "FROM "
     "TO_Topicos order by PR_Cod,TO_Nome",
     nullptr},
    {"Select  Fi_Cod,Fi_NomeArq from FI_Figuras", nullptr},
    {"Select  SO_Cod,SO_NomeArq from SO_Sons", nullptr},
    {"Select * From AL_Alunos", nullptr},
    {"Select * From CL_Classes", nullptr},
    {"Select * From CLxAL", nullptr},
    {"Select * from AM_AtividadesModos", nullptr},
    {"Select * from AN_Animacoes Order By AN_Descricao", nullptr},
    {"Select * from AN_Animacoes", nullptr},
    {"Select * from AT_Atividades order by JG_Cod,TA_Cod,AT_Cod", nullptr},
    {"Select * from CA_Carimbos order by DS_Cod", nullptr},
    {"Select * from CL_ClassificaBancoDeDados order by CL_Nome", nullptr},
    {"Select * from CR_Cores", nullptr},
    {"Select * from DA_DesenhoAtividades order by DA_Cod", nullptr},
    {"Select * from DI_Disciplinas order by DI_Nome", nullptr},
    {"Select * from DM_DesenhoModos order by DM_Cod", nullptr},
    {"Select * from DS_Desenhos where AL_Cod=12", nullptr},
    {"Select * from DS_Desenhos", nullptr},
    {"Select * from EX_EsquemasExecucao Order By EX_Cod", nullptr},
    {"Select * from IC_Icones order by DS_Cod", nullptr},
    {"Select * from MD_Modos order by JG_Cod,TA_Cod,AT_Cod,MD_Cod", nullptr},
    {"Select * from OA_OpcoesdeAula order by AU_Cod", nullptr},
    {"Select * from OB_Objetos order by DS_Cod, OB_Sequencia", nullptr},
    {"Select * from ROxAU Order By RO_Cod,ROAU_Seq", nullptr},
    {"Select * from SM_SubModos order by AU_Cod", nullptr},
    {"Select * from TP_TipoDeObjetos", nullptr},
    {"Select AL_Cod,AL_Nome from AL_Alunos order by AL_Nome", nullptr},
    {"Select AU_Cod, Au_Nome, TA_Cod, JG_Cod from AU_Aulas", nullptr},
    {"Select DISTINCTROW * from JG_Jogos", "Select DISTINCT * from JG_Jogos"},
    {"Select FI_Cod, Fi_NomeArq from FI_Figuras", nullptr},
    {"Select OA_OpcoesDeAula.AU_Cod as AU_Cod,CM_ComplementosDeAula.CM_Cod as CM_Cod, CM_Seq,CM_Nome, "
     "FI_Cod,OA_Aula,OA_Texto from OA_OpcoesDeAula,CM_ComplementosDeAula where "
     "CM_ComplementosDeAula.CM_Cod=OA_OpcoesDeAula.CM_Cod  Order by AU_Cod,CM_Seq",
     nullptr},
    {"Select SO_Cod, So_NomeArq from SO_Sons", nullptr},
    {"Select TA_Cod,CM_Nome,CM_Cod from CM_ComplementosDeAula order by CM_Seq", nullptr},
    {"Select TA_Cod,TA_Nome,EE_Cod,EX_Cod from TA_TiposAula", nullptr},
    {"Select TA_cod,TA_Nome,EX_Cod from TA_TiposAula order by TA_Nome", nullptr},
    {"Select TA_cod,TA_Nome,TA_Descricao,EX_Cod from TA_TiposAula order by TA_Nome", nullptr},
    // The remaining forms of the dialect.
    {"SELECT [CL_Nome] & ' - ' & [CL_Prof] FROM [CL_Classes]",
     "SELECT \"CL_Nome\" || ' - ' || \"CL_Prof\" FROM \"CL_Classes\""},
    {"SELECT * FROM AL_Alunos WHERE AL_Nome LIKE 'J*a?' AND AL_Nome <> 'Is it *?'",
     "SELECT * FROM AL_Alunos WHERE AL_Nome LIKE 'J%a_' AND AL_Nome <> 'Is it *?'"},
    {"SELECT * FROM AL_Alunos WHERE AL_Nome LIKE \"*[*]*\"",
     "SELECT * FROM AL_Alunos WHERE AL_Nome LIKE '%*%'"},
    {"SELECT * FROM LG_LogAulas WHERE LG_Data < #3/4/2005 1:02:03 PM# AND LG_Resp = 'True & #1/1/2000#'",
     "SELECT * FROM LG_LogAulas WHERE LG_Data < '2005-03-04 13:02:03' AND LG_Resp = 'True & #1/1/2000#'"},
    {"SELECT * FROM CL_Classes WHERE CL_Ativa = False OR CL_Ativa=TRUE",
     "SELECT * FROM CL_Classes WHERE CL_Ativa = 0 OR CL_Ativa=-1"},
    {"SELECT TOP 5 CL_Nome FROM CL_Classes ORDER BY CL_Nome;",
     "SELECT CL_Nome FROM CL_Classes ORDER BY CL_Nome LIMIT 5"},
    {"SELECT * FROM AL_Alunos WHERE AL_Nome = \"D'Ávila \"\"Zé\"\"\"",
     "SELECT * FROM AL_Alunos WHERE AL_Nome = 'D''Ávila \"Zé\"'"},
};

// Holds no state of its own: gtest makes one instance per entry of kCases for each TEST_P below,
// and GetParam hands that entry to the body.
class Translator : public ::testing::TestWithParam<Case> {};

// Compares whole strings, so every character outside the rewritten forms must come back as given.
// On the TOP cases, "Select TOP 20 * from ... DESC" loses "TOP 20 " and gains " LIMIT 20" at the
// very end. With a trailing semicolon, as in "... ORDER BY CL_Nome;", the expected text puts LIMIT
// 5 where the semicolon was and drops it, while statements without TOP keep their semicolon.
TEST_P(Translator, RewritesForSqlite) {
  // GetParam returns the entry of kCases this instance runs with.
  const Case& c = GetParam();
  // Converted once, so the unchanged case below compares against this very QString.
  const QString jet = QString::fromUtf8(c.jet);
  EXPECT_EQ(translateJetSql(jet), c.sqlite ? QString::fromUtf8(c.sqlite) : jet);
}

// Every translated statement prepares against the suite's tables.
TEST_P(Translator, PreparesAgainstTheSuitesTables) {
  // A function-local static, made on the first case that reaches this body and kept, with its
  // file, until the program exits. Every entry of kCases thus prepares against one database
  // instead of building the tables again per case.
  static QTemporaryDir dir;
  // Initialized once, by this lambda, inside whichever case runs first; an EXPECT failing in here
  // is charged to that first case alone.
  static QSqlDatabase db = [] {
    // Starts as an invalid handle; openDatabase fills it in through the reference.
    QSqlDatabase out;
    // openDatabase is expected to give back a false result when the open succeeds, so EXPECT_FALSE
    // records a failed open. The connection is registered as "dialect_all", in Create mode, on a
    // new file inside the temporary folder.
    EXPECT_FALSE(
        tavelo::db::openDatabase(dir.filePath("all.mdb"), "dialect_all", tavelo::db::OpenMode::Create, out));
    // Each entry is the text after CREATE TABLE. Most columns carry no type, which SQLite accepts;
    // a few are declared BOOLEAN, DATETIME or INTEGER PRIMARY KEY. Every table and column named by
    // a statement of kCases must appear here, because preparing resolves names. Dropping CL_Prof
    // from CL_Classes, for example, would fail only the concatenation case, since the other
    // CL_Classes statements select * or name other columns.
    const char* tables[] = {
        "JG_Jogos(JG_Cod INTEGER PRIMARY KEY, JG_Nome, JG_Descricao, JG_Arquivo)",
        "CL_Classes(CL_Cod INTEGER PRIMARY KEY, CL_Nome, CL_Prof, CL_Senha, CL_Ativa BOOLEAN)",
        "BL_Zududo(BL_Cod, BL_Nome)",
        "BLxRO(BL_Cod, RO_Cod)",
        "CLxAL(CL_Cod, AL_Cod)",
        "LG_LogAulas(LG_Aluno, LG_Classe, LG_Data DATETIME, RO_Cod, AU_Cod, LG_Resp)",
        "AU_Aulas(AU_Cod, AU_Nome, TA_Cod, JG_Cod)",
        "ROxAU(RO_Cod, AU_Cod, ROAU_Seq)",
        "AL_Alunos(AL_Cod, AL_Nome)",
        "PRxDI(PR_Cod, DI_Cod)",
        "PR_Projeto(PR_Cod, PR_Nome, FI_Cod, SO_Cod)",
        "TO_Topicos(TO_Cod, TO_Nome, FI_Cod, SO_Cod, PR_Cod)",
        "TE_Temas(TE_Cod, TE_Nome, FI_Cod, SO_Cod, TO_Cod)",
        "ROxCL(RO_Cod, CL_Cod)",
        "RO_Roteiros(RO_Cod, RO_Nome, FI_Cod, SO_Cod, TE_Cod, NI_Cod, DI_Cod, RO_Pronta)",
        "NI_Niveis(NI_Cod, NI_Sigla, FI_Cod, SO_Cod, NI_Dificuldade)",
        "DI_Disciplinas(DI_Cod, DI_Nome, DI_Filtro, FI_Cod, SO_Cod)",
        "OB_Objetos(OB_Cod, DS_Cod, OB_Sequencia)",
        "DS_Desenhos(DS_Cod, AL_Cod)",
        "SM_SubModos(AU_Cod, SM_Sequencia, AT_Cod, MD_Cod, SM_Figura, SM_Texto, SM_Som, SM_Opcao)",
        "SP_SubPecas(AU_Cod, SP_SeqPeca, SP_SeqSubPeca, AN_Cod, FI_Cod, SO_Cod, SP_Identificador, SP_Opcao, "
        "SP_Texto, SP_Contorno)",
        "FI_Figuras(FI_Cod, FI_NomeArq)",
        "SO_Sons(SO_Cod, SO_NomeArq)",
        "AN_Animacoes(AN_Cod, AN_Compilada, AN_Descricao)",
        "AM_AtividadesModos(AM_Cod)",
        "AT_Atividades(JG_Cod, TA_Cod, AT_Cod)",
        "CA_Carimbos(DS_Cod)",
        "CL_ClassificaBancoDeDados(CL_Cod, CL_Nome)",
        "CR_Cores(CR_Cod, CR_Rgb)",
        "DA_DesenhoAtividades(DA_Cod)",
        "DM_DesenhoModos(DM_Cod)",
        "EX_EsquemasExecucao(EX_Cod, EX_Nome, EX_Programa)",
        "IC_Icones(DS_Cod)",
        "MD_Modos(JG_Cod, TA_Cod, AT_Cod, MD_Cod)",
        "OA_OpcoesDeAula(AU_Cod, CM_Cod, FI_Cod, OA_Aula, OA_Texto)",
        "TP_TipoDeObjetos(TP_Cod)",
        "CM_ComplementosDeAula(CM_Cod, TA_Cod, CM_Nome, CM_Seq)",
        "TA_TiposAula(TA_Cod, TA_Nome, TA_Descricao, EX_Cod, EE_Cod)",
    };
    // Each exec result is likewise false on success. The tables stay empty, since preparing a
    // statement needs only the names, never rows.
    for (const char* t : tables) EXPECT_FALSE(tavelo::db::exec(out, QStringLiteral("CREATE TABLE ") + t));
    // The returned handle becomes the static db, which every later case reuses.
    return out;
  }();
  // Filled by describe with the result columns of the prepared statement.
  std::vector<tavelo::db::ResultColumn> columns;
  // describe prepares the translated text against the empty tables and returns a Fault that is
  // false when SQLite accepted the statement.
  const tavelo::db::Fault f =
      tavelo::db::describe(db, translateJetSql(QString::fromUtf8(GetParam().jet)), columns);
  // The Fault's description is printed on failure, so the log shows SQLite's own reason for the
  // case that did not prepare.
  EXPECT_FALSE(f) << f.description.toStdString();
  // Every statement in kCases is a SELECT, so a successful prepare must report at least one result
  // column. An empty list means no result was described even though no Fault came back.
  EXPECT_FALSE(columns.empty());
}

// Instantiates both TEST_P bodies once per entry of kCases, in table order. gtest names each
// instance by its index, so a failure's name gives the position in kCases.
INSTANTIATE_TEST_SUITE_P(Statements, Translator, ::testing::ValuesIn(kCases));

// jetDateToIso reads the month first and the day second: "1/2/2003" gives "2003-01-02".
// Twelve-hour times move to 24 hours, so 1:02:03 PM becomes 13:02:03, and midnight written as
// 12:00:00 AM leaves only the date. An ISO input without seconds gains ":00". A day the month
// lacks, such as 2/30/2004, or text that is no date at all, gives an empty string rather than a
// guessed date.
TEST(JetDates, ReadsTheOriginalForms) {
  // Pairs of input and the text expected back; an empty expectation marks input that must be
  // refused.
  const std::pair<const char*, const char*> cases[] = {
      {"12/31/2001", "2001-12-31"},
      {"1/2/2003", "2003-01-02"},
      {"3/4/2005 1:02:03 PM", "2005-03-04 13:02:03"},
      {"3/4/2005 12:00:00 AM", "2005-03-04"},
      {"2004-02-29 10:00", "2004-02-29 10:00:00"},
      {"2/30/2004", ""},
      {"hoje", ""},
  };
  // Streaming the input names the failing pair in the message, since this one loop checks every
  // pair inside a single test.
  for (const auto& [in, out] : cases) EXPECT_EQ(tavelo::db::jetDateToIso(in), QString::fromUtf8(out)) << in;
}

}  // namespace
