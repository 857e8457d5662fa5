// Every query text that the programs send to the three databases opens through
// the database object on a freshly created file, with no message box: the
// schema holds each table and column those texts name. And a log row written
// with today's date is found by the performance view's date range.
#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/db/bd.h"
#include "common/schema/schema.h"
#include "support/recording_msgbox.h"

using tavelo::schema::Banco;
namespace schema = tavelo::schema;

namespace {

// Consulta pairs a query text with the database it belongs to. The test sends each text only to
// the file created for its own Banco value.
struct Consulta {
  Banco banco;
  const char* texto;
};

// The test checks only that each text opens on a fresh file of its database, not which rows come
// back, so literal codes such as 12, 3, 40, 52, 7 and 27 only have to be valid values. The texts
// keep the dialect the programs send, with True, DISTINCTROW, TOP 20 and double-quoted empty
// strings, so the database object has to accept them as they are written here.
const Consulta kConsultas[] = {
    // The lesson database: start-up record sets, selections, lists and choice lessons.
    {Banco::Aulas, "Select  Fi_Cod,Fi_NomeArq from FI_Figuras"},
    {Banco::Aulas, "Select  SO_Cod,SO_NomeArq from SO_Sons"},
    {Banco::Aulas, "Select * from ROxAU Order By RO_Cod,ROAU_Seq"},
    {Banco::Aulas,
     "SELECT RO_Roteiros.RO_Cod, RO_Roteiros.RO_Nome, RO_Roteiros.FI_Cod, RO_Roteiros.SO_Cod, "
     "RO_Roteiros.TE_Cod, "
     "RO_Roteiros.NI_Cod, RO_Roteiros.DI_Cod, RO_Roteiros.RO_Pronta From RO_Roteiros WHERE "
     "(((RO_Roteiros.RO_Pronta)=True)) order by TE_Cod,NI_Cod,DI_Cod,RO_Nome"},
    {Banco::Aulas, "Select * from CL_ClassificaBancoDeDados order by CL_Nome"},
    {Banco::Aulas, "Select TA_cod,TA_Nome,TA_Descricao,EX_Cod from TA_TiposAula order by TA_Nome"},
    {Banco::Aulas, "Select * from AT_Atividades order by JG_Cod,TA_Cod,AT_Cod"},
    {Banco::Aulas, "Select * from MD_Modos order by JG_Cod,TA_Cod,AT_Cod,MD_Cod"},
    {Banco::Aulas,
     "Select OA_OpcoesDeAula.AU_Cod as AU_Cod,CM_ComplementosDeAula.CM_Cod as CM_Cod, CM_Seq,CM_Nome, "
     "FI_Cod,OA_Aula,OA_Texto from OA_OpcoesDeAula,CM_ComplementosDeAula where "
     "CM_ComplementosDeAula.CM_Cod=OA_OpcoesDeAula.CM_Cod  Order by AU_Cod,CM_Seq"},
    {Banco::Aulas, "Select TA_Cod,CM_Nome,CM_Cod from CM_ComplementosDeAula order by CM_Seq"},
    {Banco::Aulas, "Select * from EX_EsquemasExecucao Order By EX_Cod"},
    {Banco::Aulas, "Select TA_Cod,TA_Nome,EE_Cod,EX_Cod from TA_TiposAula"},
    {Banco::Aulas, "Select * from AN_Animacoes Order By AN_Descricao"},
    {Banco::Aulas, "Select AU_Cod, Au_Nome, TA_Cod, JG_Cod from AU_Aulas"},
    {Banco::Aulas,
     "SELECT JG_Jogos.JG_Cod, JG_Jogos.JG_Nome, JG_Jogos.JG_Descricao, JG_Jogos.JG_Arquivo FROM JG_Jogos"},
    {Banco::Aulas, "Select * from DI_Disciplinas order by DI_Nome"},
    {Banco::Aulas,
     "SELECT PR_Projeto.PR_Cod, PR_Projeto.PR_Nome, PR_Projeto.FI_Cod, PR_Projeto.SO_Cod, PRxDI.DI_Cod FROM "
     "PR_Projeto INNER JOIN PRxDI ON PR_Projeto.PR_Cod = PRxDI.PR_Cod order by DI_Cod,PR_Nome"},
    {Banco::Aulas,
     "SELECT TO_Topicos.TO_Cod, TO_Topicos.TO_Nome, TO_Topicos.FI_Cod, TO_Topicos.SO_Cod, TO_Topicos.PR_Cod "
     "FROM "
     "TO_Topicos order by PR_Cod,TO_Nome"},
    {Banco::Aulas,
     "SELECT TE_Temas.TE_Cod, TE_Temas.TE_Nome, TE_Temas.FI_Cod, TE_Temas.SO_Cod, TE_Temas.TO_Cod FROM "
     "TE_Temas "
     "order by TO_Cod,TE_Nome"},
    {Banco::Aulas,
     "SELECT NI_Niveis.NI_Cod, NI_Niveis.NI_Sigla, NI_Niveis.FI_Cod, NI_Niveis.SO_Cod, "
     "NI_Niveis.NI_Dificuldade "
     "FROM NI_Niveis order by NI_Dificuldade"},
    {Banco::Aulas,
     "SELECT DISTINCT  PRxDI.DI_Cod, PR_Projeto.PR_Cod, TO_Topicos.TO_Cod, TE_Temas.TE_Cod, ROxCL.RO_Cod, "
     "RO_Roteiros.NI_Cod, RO_Roteiros.DI_Cod,RO_Roteiros.FI_Cod,RO_Roteiros.SO_Cod,RO_Roteiros.RO_Nome FROM "
     "((PR_Projeto INNER JOIN PRxDI ON PR_Projeto.PR_Cod = PRxDI.PR_Cod) INNER JOIN TO_Topicos ON "
     "PR_Projeto.PR_Cod = TO_Topicos.PR_Cod) INNER JOIN (TE_Temas INNER JOIN (ROxCL INNER JOIN RO_Roteiros "
     "ON "
     "ROxCL.RO_Cod = RO_Roteiros.RO_Cod) ON TE_Temas.TE_Cod = RO_Roteiros.TE_Cod) ON TO_Topicos.TO_Cod = "
     "TE_Temas.TO_Cod Where (((ROxCL.CL_Cod) Is Not Null And (ROxCL.CL_Cod) =12)) AND  "
     "((RO_Roteiros.RO_Pronta)=True) order by RO_Roteiros.RO_Nome"},
    {Banco::Aulas,
     "SELECT DISTINCT PRxDI.DI_Cod, PR_Projeto.PR_Cod, TO_Topicos.TO_Cod, TE_Temas.TE_Cod, ROxCL.RO_Cod, "
     "RO_Roteiros.NI_Cod, RO_Roteiros.DI_Cod, RO_Roteiros.FI_Cod,RO_Roteiros.SO_Cod,RO_Roteiros.RO_Nome, "
     "AU_Aulas.JG_Cod FROM ((PR_Projeto INNER JOIN PRxDI ON PR_Projeto.PR_Cod = PRxDI.PR_Cod) INNER JOIN "
     "TO_Topicos ON PR_Projeto.PR_Cod = TO_Topicos.PR_Cod) INNER JOIN (TE_Temas INNER JOIN ((ROxCL INNER "
     "JOIN "
     "RO_Roteiros ON ROxCL.RO_Cod = RO_Roteiros.RO_Cod) INNER JOIN (AU_Aulas INNER JOIN ROxAU ON "
     "AU_Aulas.AU_Cod "
     "= ROxAU.AU_Cod) ON RO_Roteiros.RO_Cod = ROxAU.RO_Cod) ON TE_Temas.TE_Cod = RO_Roteiros.TE_Cod) ON "
     "TO_Topicos.TO_Cod = TE_Temas.TO_Cod WHERE (((AU_Aulas.JG_Cod)=  7 ) AND "
     "((RO_Roteiros.RO_Pronta)=True));"},
    {Banco::Aulas, "Select * from SM_SubModos order by AU_Cod"},
    {Banco::Aulas,
     "SELECT SM_SubModos.* FROM ROxAU INNER JOIN SM_SubModos ON ROxAU.AU_Cod = SM_SubModos.AU_Cod WHERE "
     "(((ROxAU.RO_Cod)=40))"},
    {Banco::Aulas, "Select * from OA_OpcoesdeAula order by AU_Cod"},
    {Banco::Aulas, "Select * from AN_Animacoes"},
    {Banco::Aulas,
     "SELECT AU_Aulas.AU_Cod, AU_Aulas.AU_Nome FROM AU_Aulas INNER JOIN ROxAU ON AU_Aulas.AU_Cod = "
     "ROxAU.AU_Cod "
     "WHERE (((ROxAU.RO_Cod)= 40))"},
    {Banco::Aulas,
     "SELECT DISTINCTROW ROxAU.AU_Cod, PR_Projeto.PR_Cod, PR_Projeto.PR_Nome, RO_Roteiros.RO_Cod, "
     "RO_Roteiros.RO_Nome, AU_Aulas.JG_Cod FROM (PR_Projeto INNER JOIN TO_Topicos ON PR_Projeto.PR_Cod = "
     "TO_Topicos.PR_Cod) INNER JOIN (TE_Temas INNER JOIN ((NI_Niveis INNER JOIN (DI_Disciplinas INNER JOIN "
     "RO_Roteiros ON DI_Disciplinas.DI_Cod = RO_Roteiros.DI_Cod) ON NI_Niveis.NI_Cod = RO_Roteiros.NI_Cod) "
     "INNER "
     "JOIN (AU_Aulas INNER JOIN ROxAU ON AU_Aulas.AU_Cod = ROxAU.AU_Cod) ON RO_Roteiros.RO_Cod = "
     "ROxAU.RO_Cod) ON "
     "TE_Temas.TE_Cod = RO_Roteiros.TE_Cod) ON TO_Topicos.TO_Cod = TE_Temas.TO_Cod Where "
     "(((PR_Projeto.PR_Cod) = "
     "52)) ORDER BY RO_Roteiros.RO_Nome"},
    {Banco::Aulas, "Select DISTINCTROW * from JG_Jogos"},
    {Banco::Aulas,
     "SELECT DISTINCT ROxAU.RO_Cod, RO_Roteiros.RO_Nome, AU_Aulas.AU_Cod, AU_Aulas.AU_Nome FROM RO_Roteiros "
     "INNER "
     "JOIN (AU_Aulas INNER JOIN ROxAU ON AU_Aulas.AU_Cod = ROxAU.AU_Cod) ON RO_Roteiros.RO_Cod = "
     "ROxAU.RO_Cod "
     "WHERE (((AU_Aulas.TA_Cod)=27))"},
    // The pupils' database: register, login, log, blocks, performance, pupils' drawings.
    {Banco::Cadastros, "Select * From CL_Classes"},
    {Banco::Cadastros, "Select * From AL_Alunos"},
    {Banco::Cadastros, "Select * From CLxAL"},
    {Banco::Cadastros,
     "SELECT CLxAL.AL_Cod, AL_Alunos.AL_Nome, CLxAL.CL_Cod, CL_Classes.CL_Nome FROM CL_Classes INNER JOIN "
     "(AL_Alunos INNER JOIN CLxAL ON AL_Alunos.AL_Cod = CLxAL.AL_Cod) ON CL_Classes.CL_Cod = CLxAL.CL_Cod "
     "WHERE "
     "(((CLxAL.CL_Cod) = 3))"},
    {Banco::Cadastros, "Select AL_Cod,AL_Nome from AL_Alunos order by AL_Nome"},
    {Banco::Cadastros, "SELECT *  FROM CL_Classes ORDER BY CL_Nome"},
    {Banco::Cadastros, "SELECT * FROM LG_LogAulas where LG_Aluno=12 and LG_Classe=3 order by LG_Data DESC"},
    {Banco::Cadastros,
     "Select TOP 20 * from LG_LogAulas where LG_Aluno=12 and LG_Classe=3 order by LG_Data DESC"},
    {Banco::Cadastros, "SELECT * FROM BLxRO"},
    {Banco::Cadastros, "SELECT * FROM BL_Zududo"},
    {Banco::Cadastros,
     "SELECT DISTINCTROW LG_LogAulas.LG_Data, LG_LogAulas.LG_Aluno, AL_Alunos.AL_Nome, "
     "LG_LogAulas.LG_Classe, "
     "LG_LogAulas.RO_Cod, LG_LogAulas.LG_Resp FROM AL_Alunos INNER JOIN LG_LogAulas ON AL_Alunos.AL_Cod = "
     "LG_LogAulas.LG_Aluno Where (((LG_LogAulas.LG_Aluno) = 12) And ((LG_LogAulas.LG_Classe) = 3) And "
     "((LG_LogAulas.LG_Resp) <> \"\"))ORDER BY LG_LogAulas.LG_Data DESC"},
    {Banco::Cadastros, "Select * from DS_Desenhos where AL_Cod=12"},
    {Banco::Cadastros,
     "SELECT OB_Objetos.* FROM (AL_Alunos INNER JOIN DS_Desenhos ON AL_Alunos.AL_Cod = DS_Desenhos.AL_Cod) "
     "INNER "
     "JOIN OB_Objetos ON DS_Desenhos.DS_Cod = OB_Objetos.DS_Cod WHERE AL_Alunos.AL_Cod=12 order by "
     "OB_Objetos.DS_Cod, OB_Objetos.OB_Sequencia"},
    // The drawing database.
    {Banco::Desenhos, "Select * from DS_Desenhos"},
    {Banco::Desenhos, "Select * from AM_AtividadesModos"},
    {Banco::Desenhos, "Select * from OB_Objetos order by DS_Cod, OB_Sequencia"},
    {Banco::Desenhos, "Select * from CA_Carimbos order by DS_Cod"},
    {Banco::Desenhos, "Select * from IC_Icones order by DS_Cod"},
    {Banco::Desenhos, "Select * from CR_Cores"},
    {Banco::Desenhos, "Select * from TP_TipoDeObjetos"},
    {Banco::Desenhos, "Select * from DA_DesenhoAtividades order by DA_Cod"},
    {Banco::Desenhos, "Select * from DM_DesenhoModos order by DM_Cod"},
    {Banco::Desenhos, "Select FI_Cod, Fi_NomeArq from FI_Figuras"},
};

// Every test gets its own temporary folder for the files made by cria. caixas_ records each
// message box shown during the test, and the tests read those through shown().
class ConsultasTeste : public ::testing::Test {
 protected:
  // Builds the file name from schema::nomeArquivo inside the temporary folder and creates that
  // database's schema there. This uses EXPECT rather than ASSERT because gtest's fatal assertions
  // only work in functions returning void. A failed creation is therefore reported, the path is
  // still returned, and the caller's Source assertion stops the test.
  QString cria(Banco banco) {
    const QString arquivo = dir_.filePath(schema::nomeArquivo(banco));
    EXPECT_TRUE(schema::criaBanco(banco, arquivo));
    return arquivo;
  }
  // The folder and everything in it is removed when the fixture is destroyed, so no file survives
  // from one test to the next.
  QTemporaryDir dir_;
  tavelo::test::RecordingMessageBoxes caixas_;
};

// Each of the three databases gets its own BD object on its own new file, and every entry of
// kConsultas for that database is opened as the record set "Teste". Message boxes are checked only
// after all three loops, so every failing text is reported in one run.
TEST_F(ConsultasTeste, CadaConsultaDosProgramasAbreNoBancoNovo) {
  for (Banco banco : {Banco::Aulas, Banco::Cadastros, Banco::Desenhos}) {
    tavelo::BD bd;
    // If the new file does not open, none of its queries can be judged, so the test ends here.
    ASSERT_TRUE(bd.Source(cria(banco)));
    for (const Consulta& c : kConsultas) {
      if (c.banco != banco) continue;
      // The query text is streamed into the failure message, so the report names which entry did
      // not open.
      EXPECT_TRUE(bd.Records_Set(QString::fromUtf8(c.texto), "Teste")) << c.texto;
    }
  }
  // A true result from Records_Set does not show that no box appeared. Any box shown by any query
  // becomes its own failure, carrying its title and prompt.
  for (const auto& caixa : caixas_.shown())
    ADD_FAILURE() << caixa.title.toStdString() << ": " << caixa.prompt.toStdString();
}

// One log row is written through the record-set calls the programs use, then found or missed by
// three date ranges around the day it carries.
TEST_F(ConsultasTeste, LinhaDoLogGravadaHojeCaiNoIntervaloDeDatas) {
  tavelo::BD bd;
  ASSERT_TRUE(bd.Source(cria(Banco::Cadastros)));
  // The log record set RSLog is opened with the same trailing arguments as the range query below.
  // The new row is then added into this set.
  ASSERT_TRUE(bd.Records_Set(
      "Select TOP 20 * from LG_LogAulas where LG_Aluno=12 and LG_Classe=3 order by LG_Data DESC", "RSLog",
      QString(), 1, 3, 1));
  // The add, the field writes and RegistroAtualiza all happen inside TransacaoInicio and
  // TransacaoFim. The ranges below are queried only after both the update and the end of the
  // transaction have succeeded.
  ASSERT_TRUE(bd.TransacaoInicio());
  bd.RegistroAdiciona("RSLog");
  bd.RegistroTroca("LG_Aluno", 12, "RSLog");
  bd.RegistroTroca("LG_Classe", 3, "RSLog");
  // One reading of the clock: the row's day is the one the ranges below are counted from.
  const QDateTime agora = QDateTime::currentDateTime();
  bd.RegistroTroca("LG_Data", agora, "RSLog");
  bd.RegistroTroca("RO_Cod", 40, "RSLog");
  // LG_Resp must not be empty, because the range query keeps only rows with LG_Resp <> "".
  bd.RegistroTroca("LG_Resp", "3,A;:", "RSLog");
  ASSERT_TRUE(bd.RegistroAtualiza("RSLog"));
  ASSERT_TRUE(bd.TransacaoFim());

  // Formats both days as MM/dd/yyyy between # signs, with the same pupil 12 and class 3 as the
  // row. It reopens rsLogAulas on every call and returns that set's total count. For example,
  // addDays(-30) and addDays(1) give a 32-day span ending tomorrow.
  const auto intervalo = [&](const QDate& ini, const QDate& fim) {
    const QString sql =
        QStringLiteral(
            "SELECT LG_LogAulas.LG_Data, LG_LogAulas.RO_Cod, LG_LogAulas.AU_Cod, LG_LogAulas.LG_Resp, "
            "LG_LogAulas.LG_Aluno, LG_LogAulas.LG_Classe From LG_LogAulas Where (((LG_LogAulas.LG_Data) "
            ">= #%1# And (LG_LogAulas.LG_Data) <= #%2#) And ((LG_LogAulas.LG_Aluno) =12)) and "
            "LG_LogAulas.LG_Resp <> \"\" and LG_LogAulas.LG_Classe=3 ORDER BY LG_LogAulas.LG_Data DESC")
            .arg(ini.toString("MM/dd/yyyy"), fim.toString("MM/dd/yyyy"));
    // EXPECT rather than ASSERT, because the lambda returns a value and gtest's fatal assertions
    // need a void function.
    EXPECT_TRUE(bd.Records_Set(sql, "rsLogAulas", QString(), 1, 3, 1));
    return bd.NumeroTotalDeRegistros("rsLogAulas");
  };
  // The day comes from the same clock reading written into LG_Data, so a run that crosses midnight
  // still counts the ranges from the row's own day.
  const QDate hoje = agora.date();
  // The range ends tomorrow because the row holds today's time of day as well as its date. A bound
  // of today's date alone could fall before that time.
  EXPECT_EQ(intervalo(hoje.addDays(-30), hoje.addDays(1)), 1);
  // The second range ends yesterday and the third starts tomorrow, so both must miss the row and
  // count 0.
  EXPECT_EQ(intervalo(hoje.addDays(-30), hoje.addDays(-1)), 0);
  EXPECT_EQ(intervalo(hoje.addDays(1), hoje.addDays(30)), 0);
  EXPECT_TRUE(caixas_.shown().isEmpty());
}

}  // namespace
