// The real script manager runs a calculator lesson and is closed during it:
// the calculator answers the manager's end once, and the pupil's run is
// logged in one row.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include "calc/forms/f_calc.h"
#include "calc/forms/program.h"
#include "common/transport/cod_mensagem.h"
#include "common/transport/hub.h"
#include "common/transport/mod_kestal.h"
#include "common/util/window_registry.h"
#include "support/recording_msgbox.h"
#include "tests/manager/kestal_fixture.h"
#include "tests/manager/real_manager.h"

namespace tavelo::manager::test {
namespace {

TEST(CalcWithTheManager, ClosingTheManagerDuringALessonLogsOneRow) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const Installation in = makeInstallation(dir.path());
  // Kind 22 is the calculator's. The sheet's last cell holds a code it cannot
  // work out: its message, written to the box log, tells this test that the
  // lesson is on screen.
  QString error;
  ASSERT_TRUE(runSql(in.ruvoMdb(),
                     {"INSERT INTO AU_Aulas VALUES (770, 'Somas', 22, 0)",
                      "INSERT INTO SP_SubPecas VALUES (770, 1, 1, 0, 0, 0, 0, '', 'A', '')",
                      "INSERT INTO SP_SubPecas VALUES (770, 2, 1, 0, 0, 0, 0, '', '12', '')",
                      "INSERT INTO SP_SubPecas VALUES (770, 2, 2, 0, 0, 0, 0, '', '<A1+A1>', '')",
                      "INSERT INTO SP_SubPecas VALUES (770, 20, 10, 0, 0, 0, 0, '', '<UCC(x,1)>', '')",
                      "INSERT INTO SM_SubModos VALUES (770, 1, 1, 3, 0, 0, 0, 0)",
                      "INSERT INTO RO_Roteiros VALUES (77, 'Planilha', 0, 0, 1, 1, 1, -1)",
                      "INSERT INTO ROxAU VALUES (77, 770, 1)"},
                     &error))
      << error.toStdString();
  const QString bin = buildFolder("TAVELO_BIN_DIR", "/../bin");
  for (const char* program : {"kestal", "calc"}) {
    QFile file(bin + "/" + program);
    ASSERT_TRUE(file.copy(in.binDir + "/" + program)) << program;
  }
  qputenv("TAVELO_RUNTIME_DIR", in.runDir.toUtf8());
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("TAVELO_RUNTIME_DIR", in.runDir);
  env.insert("TAVELO_SYSDIR", in.sysDir);
  env.insert("TAVELO_MSGBOX_LOG", in.msgLog);
  QProcess manager;
  QWidget sender;
  sender.setWindowTitle("Tavelo | teste");
  const qint32 self = ModKestal::handleOf(&sender);
  // Whatever happens, no program of this test outlives it.
  struct Cleanup {
    QProcess& manager;
    qint32 self;
    ~Cleanup() {
      if (const qint32 calc = findWindow(caption::Calculator, 2))
        ModKestal::SendCopyData(calc, self, MSG_ENCERRA, QString());
      if (manager.state() != QProcess::NotRunning) {
        manager.kill();
        manager.waitForFinished();
      }
    }
  } cleanup{manager, self};
  manager.setProcessEnvironment(env);
  manager.setStandardErrorFile(QProcess::nullDevice());
  manager.start(in.binDir + "/kestal", {"/cfg:" + in.cfgFile, "/ROT:77", "/ALU:12", "/CLASSE:3"});
  ASSERT_TRUE(manager.waitForStarted());
  auto boxes = [&] {
    QFile f(in.msgLog);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  };
  ASSERT_TRUE(waitFor([&] { return boxes().contains("Erro na montagem"); })) << boxes().toStdString();
  const qint32 calc = findWindow(caption::Calculator, 2);
  ASSERT_NE(calc, 0);

  // The lesson runner's way of closing the manager.
  ASSERT_TRUE(ModKestal::SendCopyData(findWindow(caption::ScriptManager, 2), self, MSG_FECHA, QString()));
  EXPECT_TRUE(manager.waitForFinished(60000));
  EXPECT_TRUE(waitFor([&] { return findWindow(caption::Calculator, 2) == 0; })) << "the calculator ended";
  const QStringList rows =
      queryRows(in.cadastrosMdb(), "SELECT LG_Aluno, LG_Classe, RO_Cod, LG_Resp FROM LG_LogAulas");
  EXPECT_EQ(rows, QStringList{"12\t3\t77\t"});
  EXPECT_FALSE(boxes().contains(MsgProblemaComunicacao)) << boxes().toStdString();
}

// An edited lesson the real manager refuses (its code names no lesson): the
// calculator says so and stays on the lesson in authoring, for another try.
TEST(CalcWithTheManager, ARefusedSaveKeepsTheLessonOpen) {
  QTemporaryDir dir;
  const QByteArray oldRuntime = qgetenv("TAVELO_RUNTIME_DIR");
  qputenv("TAVELO_RUNTIME_DIR", dir.filePath("run").toUtf8());
  tavelo::test::RecordingMessageBoxes boxes;
  {
    RealManager gerenciador;
    QString erro;
    ASSERT_TRUE(gerenciador.start(&erro)) << erro.toStdString();
    calc::Program program(calc::RandomSource([] { return 0.5f; }));
    program.inicia(QStringLiteral("/MT:"));
    lesson::Aula a;
    a.CodAula = 4321;
    a.Pecas = lesson::PieceTable(2, 2);
    a.Pecas(1, 1).Texto = QStringLiteral("Parcela");
    a.Modos.redim(1);
    a.Modos(1).CodAtividade = 2;
    a.Modos(1).CodModo = 1;
    program.core().TrataWM_COPYDATA(MSG_TEXTO_AULA, a.Monta_TextoAula());
    ASSERT_TRUE(program.fCalc().isVisible());
    boxes.clear();
    boxes.setNextAnswer(vbYes);  // "Deseja salvar as alterações?"
    program.core().Finaliza();
    ASSERT_FALSE(boxes.shown().isEmpty());
    EXPECT_EQ(boxes.shown().back().prompt, MsgAulaRecusada);
    EXPECT_TRUE(program.fCalc().isVisible());
    EXPECT_TRUE(program.core().estado.Em_Montagem);
    EXPECT_TRUE(gerenciador.boxes().contains(QStringLiteral("A aula 4321 não foi gravada")))
        << gerenciador.boxes().toStdString();
  }
  qputenv("TAVELO_RUNTIME_DIR", oldRuntime);
}

}  // namespace
}  // namespace tavelo::manager::test
