// The real manager runs the demo script "Desenhe a casa" on a virtual X
// display: the drawing editor opens lesson 9101, the pupil picks a colour and
// the rectangle tool, draws, moves, deletes and brings back a rectangle, and
// "Próxima atividade" hands the script back to the manager, which logs it.
// Screenshots of the execution and authoring screens are kept as artefacts.
#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include "demo/catalogo.h"
#include "demo/instalacao.h"
#include "seletores_processo.h"
#include "support/demo_install.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/wait.h"
#include "support/x_tools.h"

namespace tavelo::test {
namespace {

// Places on the editor's window, in pixels.
constexpr QPoint kCorVermelha(6 + 3 * 58 + 27, 530 + 10 + 17);
constexpr QPoint kRetangulo(8 + 16, 50 + 20 + 16);
constexpr QPoint kSeleciona(8 + 16, 50 + 20 + 3 * 34 + 16);
constexpr QPoint kMove(8 + 35 + 16, 50 + 20 + 3 * 34 + 16);
constexpr QPoint kExclui(8 + 35 + 16, 50 + 20 + 4 * 34 + 16);
constexpr QPoint kUndo(8 + 70 + 16, 50 + 20 + 5 * 34 + 16);
constexpr QPoint kProxima(742 + 18, 7 + 18);
// Where the rectangle is drawn and where it is moved to: the drawing's sky, left of the house.
constexpr QPoint kDesenha(124 + 70, 50 + 100);
constexpr QPoint kDestino(124 + 90, 50 + 300);

// The rows of a query on a database file, each as its values.
QList<QVariantList> linhas(const QString& banco, const QString& sql) {
  QList<QVariantList> r;
  const QString conexao = QUuid::createUuid().toString();
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
    db.setDatabaseName(banco);
    db.open();
    QSqlQuery q(db);
    q.exec(sql);
    while (q.next()) {
      QVariantList l;
      for (int i = 0; i < q.record().count(); ++i) l << q.value(i);
      r << l;
    }
  }
  QSqlDatabase::removeDatabase(conexao);
  return r;
}

int logs(const QString& cadastros, int roteiro) {
  int n = 0;
  const QString conexao = QUuid::createUuid().toString();
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
    db.setDatabaseName(cadastros);
    db.open();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM LG_LogAulas WHERE RO_Cod = ?"));
    q.addBindValue(roteiro);
    if (q.exec() && q.next()) n = q.value(0).toInt();
  }
  QSqlDatabase::removeDatabase(conexao);
  return n;
}

TEST(DesenhoE2E, TheManagersScriptDrawsMovesDeletesAndUndoesThenHandsBack) {
  if (!requireOrSkip({"Xvfb", "xdotool"})) return;
  // Before the sandbox: the pickers are counted once the sandbox has ended its programs.
  SemSeletoresNoFim seletores;
  PlayerSandbox box;
  VirtualDisplay x;
  ASSERT_FALSE(x.display().isEmpty());
  box.setDisplay(x.display());
  QString cfg, erro;
  const QString dados = box.path(QStringLiteral("dados"));
  ASSERT_TRUE(
      test::instalaDemo({dados, QFileInfo(programPath(QStringLiteral("zudozir"))).path()}, &cfg, &erro))
      << erro.toStdString();
  seletores.instalacao(cfg);
  box.setEnv(QStringLiteral("TAVELO_DATA_DIR"), dados);
  Xdo xdo(x.display());

  QProcess* kestal =
      box.start(QStringLiteral("kestal"), {QStringLiteral("/cfg:") + cfg, QStringLiteral("/ROT:9007"),
                                           QStringLiteral("/ALU:9001"), QStringLiteral("/CLASSE:9001")});
  ASSERT_NE(kestal, nullptr);
  const QString w = xdo.waitForWindow(QStringLiteral("^Editor de Desenhos - Tavelo$"), 60000);
  ASSERT_FALSE(w.isEmpty()) << "the drawing editor did not show";
  auto pixel = [&](QPoint p) {
    const QImage img = grabDisplay(x.display(), w);
    return img.isNull() ? QColor() : img.pixelColor(p);
  };
  EXPECT_TRUE(waitFor([&] { return pixel(QPoint(124 + 400, 50 + 300)) == QColor(255, 0, 0); }))
      << "the house's red walls did not show";
  // The sky's colour once the drawing is painted (on a busy machine the window
  // shows before its first paint).
  const QColor ceu = pixel(kDesenha);
  saveScreenshot(x.display(), QStringLiteral("zudozir_execucao"), w);

  xdo.click(w, kCorVermelha.x(), kCorVermelha.y());
  xdo.click(w, kRetangulo.x(), kRetangulo.y());
  xdo.click(w, kDesenha.x(), kDesenha.y());
  EXPECT_TRUE(waitFor([&] { return pixel(kDesenha) == QColor(255, 0, 0); })) << "no red rectangle was drawn";

  xdo.click(w, kMove.x(), kMove.y());
  xdo.click(w, kDesenha.x(), kDesenha.y());
  xdo.run({QStringLiteral("mousemove"), QStringLiteral("--window"), w, QString::number(kDestino.x() - 10),
           QString::number(kDestino.y() - 10)});
  xdo.click(w, kDestino.x(), kDestino.y());
  EXPECT_TRUE(waitFor([&] { return pixel(kDestino) == QColor(255, 0, 0) && pixel(kDesenha) == ceu; }))
      << "the rectangle did not move";

  xdo.click(w, kSeleciona.x(), kSeleciona.y());
  xdo.click(w, kDestino.x(), kDestino.y());
  xdo.click(w, kExclui.x(), kExclui.y());
  EXPECT_TRUE(waitFor([&] { return pixel(kDestino) == ceu; })) << "the rectangle was not deleted";
  xdo.click(w, kUndo.x(), kUndo.y());
  EXPECT_TRUE(waitFor([&] { return pixel(kDestino) == QColor(255, 0, 0); })) << "undo did not bring it back";
  saveScreenshot(x.display(), QStringLiteral("zudozir_desenhado"), w);

  xdo.click(w, kProxima.x(), kProxima.y());
  // The changed drawing is asked about before the arrow takes it away; the
  // logged box answers Yes, and the pupil names the drawing to keep.
  const QString nome = xdo.waitForWindow(QStringLiteral("^Nome da Aula$"), 30000);
  ASSERT_FALSE(nome.isEmpty()) << "the drawing was not offered to be saved";
  saveScreenshot(x.display(), QStringLiteral("zudozir_nome_da_aula"));
  xdo.type(nome, QStringLiteral("Casa da Ana"));
  xdo.key(nome, {QStringLiteral("Return")});
  // The lesson's end (2071) and the step past the script's only lesson (2069) are each logged by the manager.
  EXPECT_TRUE(waitFor([&] { return logs(dados + QStringLiteral("/CADASTROS.MDB"), 9007) >= 1; }, 30000))
      << "the manager did not log the script";
  const QStringList caixas = box.msgboxLog().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(caixas.size(), 1) << box.msgboxLog().toStdString();
  EXPECT_TRUE(caixas[0].endsWith(QStringLiteral("Deseja salvar esta aula antes de sair?")));
  kestal->kill();

  // The pupil's drawing holds exactly what was drawn: the lesson's seven
  // objects as they were and the red rectangle where it was moved, filed under
  // the pupil's class.
  const QString cadastros = dados + QStringLiteral("/CADASTROS.MDB");
  const auto desenhos = linhas(
      cadastros,
      QStringLiteral("SELECT DS_Cod, DS_Nome, CL_Cod, DS_AulaBase FROM DS_Desenhos WHERE AL_Cod = 9001"));
  ASSERT_EQ(desenhos.size(), 1);
  EXPECT_EQ(desenhos[0][1].toString(), QStringLiteral("Casa da Ana"));
  EXPECT_EQ(desenhos[0][2].toInt(), 9001);
  EXPECT_EQ(desenhos[0][3].toInt(), 9101);
  const QString campos = QStringLiteral("TP_Cod, OB_X1, OB_Y1, OB_X2, OB_Y2, OB_Detalhe");
  const auto guardados =
      linhas(cadastros, QStringLiteral("SELECT %1 FROM OB_Objetos WHERE DS_Cod = %2 ORDER BY OB_Sequencia")
                            .arg(campos)
                            .arg(desenhos[0][0].toInt()));
  const auto aula = linhas(
      dados + QStringLiteral("/Zudozir.MDB"),
      QStringLiteral("SELECT %1 FROM OB_Objetos WHERE DS_Cod = 9101 ORDER BY OB_Sequencia").arg(campos));
  ASSERT_EQ(aula.size(), 7);
  ASSERT_EQ(guardados.size(), aula.size() + 1);
  EXPECT_EQ(guardados.mid(0, 7), aula);
  const QVariantList& retangulo = guardados[7];
  EXPECT_EQ(retangulo[0].toInt(), 1);
  // The drop point, in drawing units (the drawing is 640 by 480 pixels).
  const double dx = (kDestino.x() - 124) * 1000.0 / 640, dy = (kDestino.y() - 50) * 1000.0 / 480;
  EXPECT_TRUE(retangulo[1].toDouble() < dx && dx < retangulo[3].toDouble() && retangulo[2].toDouble() < dy &&
              dy < retangulo[4].toDouble())
      << retangulo[1].toDouble() << "," << retangulo[2].toDouble() << " " << retangulo[3].toDouble() << ","
      << retangulo[4].toDouble();

  // The authoring screen of the same lesson.
  QProcess* autoria =
      box.start(QStringLiteral("zudozir"),
                {QStringLiteral("/cfg:") + cfg, QStringLiteral("/AU:9101"), QStringLiteral("/MT:")});
  ASSERT_NE(autoria, nullptr);
  const QString a = xdo.waitForWindow(QStringLiteral("^Editor de Desenhos - Tavelo$"), 30000);
  ASSERT_FALSE(a.isEmpty());
  // Authoring opens the figure picker at its start, over the drawing; it is closed without a choice.
  const QString lumbra = xdo.waitForWindow(QStringLiteral("^Lumbra - Figuras e Sons$"), 30000);
  ASSERT_FALSE(lumbra.isEmpty());
  xdo.key(lumbra, {QStringLiteral("Escape")});
  ASSERT_TRUE(waitFor([&] { return xdo.window(QStringLiteral("^Lumbra - Figuras e Sons$")).isEmpty(); }));
  EXPECT_TRUE(waitFor([&] {
    const QImage img = grabDisplay(x.display(), a);
    return !img.isNull() && img.pixelColor(QPoint(124 + 400, 50 + 300)) == QColor(255, 0, 0);
  }));
  EXPECT_FALSE(saveScreenshot(x.display(), QStringLiteral("zudozir_autoria"), a).isEmpty());

  // The author adds a red rectangle to the sky and saves: the lesson holds its
  // seven objects as they were and the rectangle.
  const auto cor = [&](QPoint p) {
    const QImage img = grabDisplay(x.display(), a);
    return img.isNull() ? QColor() : img.pixelColor(p);
  };
  xdo.click(a, kCorVermelha.x(), kCorVermelha.y());
  xdo.click(a, kRetangulo.x(), kRetangulo.y());
  xdo.click(a, kDesenha.x(), kDesenha.y());
  ASSERT_TRUE(waitFor([&] { return cor(kDesenha) == QColor(255, 0, 0); })) << "no red rectangle was drawn";
  const QPoint salvar(8 + 52, 50 + 402 + 13);  // "Salvar" under the tools
  xdo.click(a, salvar.x(), salvar.y());
  const QString zudozir = dados + QStringLiteral("/Zudozir.MDB");
  const QString consulta =
      QStringLiteral("SELECT %1 FROM OB_Objetos WHERE DS_Cod = 9101 ORDER BY OB_Sequencia").arg(campos);
  ASSERT_TRUE(waitFor([&] { return linhas(zudozir, consulta).size() == 8; }, 30000))
      << "the lesson was not saved";
  const auto licao = linhas(zudozir, consulta);
  EXPECT_EQ(licao.mid(0, 7), aula);
  EXPECT_EQ(licao[7][0].toInt(), 1);
  const double ax = (kDesenha.x() - 124) * 1000.0 / 640, ay = (kDesenha.y() - 50) * 1000.0 / 480;
  EXPECT_TRUE(licao[7][1].toDouble() < ax && ax < licao[7][3].toDouble() && licao[7][2].toDouble() < ay &&
              ay < licao[7][4].toDouble());
}

}  // namespace
}  // namespace tavelo::test
