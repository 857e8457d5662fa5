// The drawing editor on a virtual X display, as a person uses its files: a
// free drawing is drawn, saved as a ".vdx" with "Salvar Como", cleared with
// "Limpar", opened again with "Abrir" and printed (to a PDF, kept as a PNG);
// in authoring, Ctrl+S writes the lesson's rows.
// Each editor window is shown once, under the id first found.
#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include <gtest/gtest.h>

#include "common/util/util_texto.h"
#include "demo/instalacao.h"
#include "drawing/core/model/texto_desenho.h"
#include "seletores_processo.h"
#include "support/demo_install.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/wait.h"
#include "support/x_tools.h"

namespace tavelo::test {
namespace {

constexpr QPoint kRetangulo(8 + 16, 50 + 20 + 16);
constexpr QPoint kCorVerde(6 + 8 * 58 + 27, 530 + 10 + 17);
constexpr QPoint kSalvarComo(8 + 2 * 77 + 36, 24);
constexpr QPoint kAbrir(8 + 36, 24);
constexpr QPoint kImprimir(8 + 3 * 77 + 36, 24);
constexpr QPoint kNovo(8 + 4 * 77 + 36, 24);
constexpr QPoint kDesenha(124 + 70, 50 + 100);

int objetosDaAula(const QString& arquivo) {
  int n = 0;
  const QString c = QUuid::createUuid().toString();
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c);
    db.setDatabaseName(arquivo);
    db.open();
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT COUNT(*) FROM OB_Objetos WHERE DS_Cod = 9101")) && q.next())
      n = q.value(0).toInt();
  }
  QSqlDatabase::removeDatabase(c);
  return n;
}

TEST(ArquivosE2E, AFreeDrawingGoesToAFileComesBackAndPrintsAndAuthoringSavesWithCtrlS) {
  if (!requireOrSkip({"Xvfb", "xdotool", "xev", "xprop", "pdftoppm"})) return;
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
  const QString pdf = box.path(QStringLiteral("impresso.pdf"));
  box.setEnv(QStringLiteral("TAVELO_PRINT_PDF"), pdf);
  Xdo xdo(x.display());
  XWindowWatch janelas(x.display());
  ASSERT_TRUE(janelas.ready());

  // Free drawing with marks, so that "Limpar" is offered; its files go to the data folder.
  QProcess processo;
  QProcess* livre = &processo;
  livre->setProcessEnvironment(box.environment());
  livre->setWorkingDirectory(dados);
  livre->start(programPath(QStringLiteral("zudozir")),
               {QStringLiteral("/cfg:") + cfg, QStringLiteral("/user:"),
                QStringLiteral("/AM:") + box.path(QStringLiteral("m.mar"))});
  ASSERT_TRUE(livre->waitForStarted());
  const QString w = xdo.waitForWindow(QStringLiteral("^Editor de Desenhos - Tavelo$"), 30000);
  ASSERT_FALSE(w.isEmpty());
  auto pixel = [&](QPoint p) {
    const QImage img = grabDisplay(x.display(), w);
    return img.isNull() ? QColor() : img.pixelColor(p);
  };
  // The drawing's background once it is painted (the server's own is black).
  ASSERT_TRUE(waitFor([&] {
    const QColor c = pixel(kDesenha);
    return c.isValid() && c != QColor(0, 0, 0);
  }));
  // Each window shown once: the one found above is the one that stays.
  EXPECT_EQ(janelas.shownThenDestroyed().join(QLatin1Char(' ')).toStdString(), "");
  // The free drawing opens the file picker at its start; it is closed without a choice.
  const QString quenda = xdo.waitForWindow(QStringLiteral("^Quenda - Escolha um arquivo$"), 30000);
  ASSERT_FALSE(quenda.isEmpty());
  xdo.key(quenda, {QStringLiteral("Escape")});
  ASSERT_TRUE(waitFor([&] { return xdo.window(QStringLiteral("^Quenda - Escolha um arquivo$")).isEmpty(); }));
  const QColor fundo = pixel(kDesenha);
  xdo.click(w, kCorVerde.x(), kCorVerde.y());
  xdo.click(w, kRetangulo.x(), kRetangulo.y());
  xdo.click(w, kDesenha.x(), kDesenha.y());
  ASSERT_TRUE(waitFor([&] { return pixel(kDesenha) == QColor(0, 192, 0); })) << "no green rectangle";

  xdo.click(w, kSalvarComo.x(), kSalvarComo.y());
  const QString salvar = xdo.waitForWindow(QStringLiteral("^Salvar:$"), 20000);
  ASSERT_FALSE(salvar.isEmpty()) << "the save dialog did not open";
  xdo.type(salvar, QStringLiteral("meu_desenho"));
  xdo.key(salvar, {QStringLiteral("Return")});
  const QString escrito = QDir(dados).filePath(QStringLiteral("meu_desenho.vdx"));
  ASSERT_TRUE(waitFor([&] { return QFile::exists(escrito); }, 20000)) << "no drawing file was written";
  drawing::Desenho salvo;
  drawing::Le_Texto_Desenho(utilTexto().LeArquivo(escrito), salvo);
  const int objetos = drawing::limite(salvo.Objetos);
  EXPECT_GE(objetos, 1);

  xdo.click(w, kNovo.x(), kNovo.y());
  EXPECT_TRUE(waitFor([&] { return pixel(kDesenha) == fundo; })) << "Limpar left the rectangle";
  xdo.click(w, kAbrir.x(), kAbrir.y());
  const QString abrir = xdo.waitForWindow(QStringLiteral("^Abrir:$"), 20000);
  ASSERT_FALSE(abrir.isEmpty()) << "the open dialog did not open";
  xdo.type(abrir, QStringLiteral("meu_desenho"));
  xdo.key(abrir, {QStringLiteral("Return")});
  EXPECT_TRUE(waitFor([&] { return pixel(kDesenha) == QColor(0, 192, 0); }))
      << "the drawing did not come back";

  xdo.click(w, kImprimir.x(), kImprimir.y());
  // The file is there from the job's first page; it is whole once its end marker is written.
  ASSERT_TRUE(waitFor(
      [&] {
        QFile f(pdf);
        return f.open(QIODevice::ReadOnly) && f.readAll().trimmed().endsWith("%%EOF");
      },
      20000))
      << "nothing was printed";
  QProcess png;
  png.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
             QStringLiteral("-singlefile"), pdf, artefactsFolder() + QStringLiteral("/zudozir_impresso")});
  EXPECT_TRUE(png.waitForFinished(30000));
  EXPECT_TRUE(QFile::exists(artefactsFolder() + QStringLiteral("/zudozir_impresso.png")));
  livre->kill();
  livre->waitForFinished(5000);
  // The server may list the killed editor's window for a moment; a new one can reuse its id.
  ASSERT_TRUE(waitFor([&] { return xdo.window(QStringLiteral("^Editor de Desenhos - Tavelo$")).isEmpty(); }));

  const std::string fechadas = janelas.shownThenDestroyed().join(QLatin1Char(' ')).toStdString();

  // Authoring: a rectangle more, then Ctrl+S.
  const QString zudozir = QDir(dados).filePath(QStringLiteral("Zudozir.MDB"));
  const int antes = objetosDaAula(zudozir);
  QProcess* autoria =
      box.start(QStringLiteral("zudozir"),
                {QStringLiteral("/cfg:") + cfg, QStringLiteral("/AU:9101"), QStringLiteral("/MT:")});
  ASSERT_NE(autoria, nullptr);
  const QString a = xdo.waitForWindow(QStringLiteral("^Editor de Desenhos - Tavelo$"), 30000);
  ASSERT_FALSE(a.isEmpty());
  auto pixelDaAula = [&](QPoint p) {
    const QImage img = grabDisplay(x.display(), a);
    return img.isNull() ? QColor() : img.pixelColor(p);
  };
  // Clicks before the lesson is drawn would be lost on a slow machine.
  ASSERT_TRUE(waitFor([&] {
    const QColor c = pixelDaAula(kDesenha);
    return c.isValid() && c != QColor(0, 0, 0);
  }));
  EXPECT_EQ(janelas.shownThenDestroyed().join(QLatin1Char(' ')).toStdString(), fechadas);
  // Authoring opens the figure picker at its start; it is closed without a choice.
  const QString lumbra = xdo.waitForWindow(QStringLiteral("^Lumbra - Figuras e Sons$"), 30000);
  ASSERT_FALSE(lumbra.isEmpty());
  xdo.key(lumbra, {QStringLiteral("Escape")});
  ASSERT_TRUE(waitFor([&] { return xdo.window(QStringLiteral("^Lumbra - Figuras e Sons$")).isEmpty(); }));
  xdo.click(a, kCorVerde.x(), kCorVerde.y());
  xdo.click(a, kRetangulo.x(), kRetangulo.y());
  xdo.click(a, kDesenha.x(), kDesenha.y());
  ASSERT_TRUE(waitFor([&] { return pixelDaAula(kDesenha) == QColor(0, 192, 0); }))
      << "no green rectangle in the lesson";
  xdo.key(a, {QStringLiteral("ctrl+s")});
  EXPECT_TRUE(waitFor([&] { return objetosDaAula(zudozir) == antes + 1; }, 20000))
      << objetosDaAula(zudozir) << " objects, " << antes << " before";
  autoria->kill();
}

}  // namespace
}  // namespace tavelo::test
