// The page viewer of the printing programs: pages read as Windows-1252 with
// their pictures found through the suite's paths, printed to PDF through the
// print seam (rendered back with pdftoppm), and the print preview form.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include "common/html/html.h"
#include "common/html/page_text.h"
#include "common/ui/f_html.h"
#include "common/ui/page_viewer.h"
#include "common/util/ansi.h"
#include "common/util/print.h"
#include "common/util/scoped_env.h"
#include "support/require.h"

namespace tavelo {
namespace {

using test::ScopedEnv;

QString url(const QString& native) { return QUrl::fromLocalFile(native).toString(QUrl::FullyEncoded); }

// The share of an image's pixels close to a colour.
double parte(const QImage& img, QColor cor) {
  if (img.isNull()) return 0;
  const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
  qint64 perto = 0;
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x) {
      const QColor p = rgb.pixelColor(x, y);
      perto += std::abs(p.red() - cor.red()) + std::abs(p.green() - cor.green()) +
                   std::abs(p.blue() - cor.blue()) <
               60;
    }
  return double(perto) / (qint64(rgb.width()) * rgb.height());
}

class PageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    QDir(dir_.path()).mkpath("Tavelo/Fig");
    QImage vermelha(200, 120, QImage::Format_RGB32);
    vermelha.fill(Qt::red);
    // A capture kept under a temporary name, as the player keeps it.
    ASSERT_TRUE(vermelha.save(dir_.filePath("Tavelo/CAPTURA.TMP"), "PNG"));
  }
  // Writes a page in Windows-1252.
  QString pagina(const QString& nome, const QString& html) {
    QFile f(dir_.filePath(nome));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(toAnsi(html));
    return f.fileName();
  }

  QTemporaryDir dir_;
  ScopedEnv drive_{"TAVELO_DRIVE_Q", dir_.path().toUtf8()};
};

TEST_F(PageTest, PicturePathsBecomeFileUrls) {
  const QString pasta = dir_.filePath("Tavelo");
  const QString captura = dir_.filePath("Tavelo/CAPTURA.TMP");
  const struct {
    QString html;
    QString esperado;
  } casos[] = {
      // A drive path of the suite, matched ignoring case.
      {R"(<img SRC="q:\tavelo\captura.tmp"> )", "<img SRC=\"" + url(captura) + "\"> "},
      // Beside the page, with "\" or "/", quoted either way or not at all.
      {R"(<IMG src='Fig\a.gif'>)", "<IMG src=\"" + url(pasta + "/Fig/a.gif") + "\">"},
      {R"(<img width=3 src=Fig/a.gif>)", "<img width=3 src=\"" + url(pasta + "/Fig/a.gif") + "\">"},
      {R"(<body bgcolor=#FFFFFF background="fundo.gif">)",
       "<body bgcolor=#FFFFFF background=\"" + url(pasta + "/fundo.gif") + "\">"},
      // An escaped name, and a native path.
      {R"(<img SRC="A &amp; B.gif">)",
       "<img SRC=\"" + url(pasta + "/A & B.gif").replace("&", "&amp;") + "\">"},
      {"<img src=\"" + captura + "\">", "<img src=\"" + url(captura) + "\">"},
      // URLs, anchors, empty values and text outside tags stay.
      {R"(<img src="http://exemplo.org/a.gif"><a href="#x">src="y.gif"</a>)",
       R"(<img src="http://exemplo.org/a.gif"><a href="#x">src="y.gif"</a>)"},
      {R"(<img src="data:image/png;base64,AAAA"><img src="">)",
       R"(<img src="data:image/png;base64,AAAA"><img src="">)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.html.toStdString());
    const QString uma = resolvePagePaths(c.html, pasta);
    EXPECT_EQ(uma, c.esperado);
    EXPECT_EQ(resolvePagePaths(uma, pasta), uma);  // file URLs stay as they are
  }
}

// A page reads as every text file does (a mark, valid UTF-8, else
// Windows-1252), unless it names its own charset.
TEST_F(PageTest, PagesFollowTheTextFileRuleUnlessTheySayOtherwise) {
  EXPECT_EQ(decodePage(toAnsi("<p>Impressão de Aula</p>")), "<p>Impressão de Aula</p>");
  EXPECT_EQ(decodePage("\xEF\xBB\xBF<p>Impress\xC3\xA3o</p>"), "<p>Impressão</p>");
  EXPECT_EQ(decodePage("<p>Impress\xC3\xA3o de Aula</p>"), "<p>Impressão de Aula</p>");
  EXPECT_EQ(decodePage("<meta charset=\"utf-8\"><p>Impress\xC3\xA3o</p>"),
            "<meta charset=\"utf-8\"><p>Impressão</p>");
  EXPECT_EQ(decodePage("<meta charset=\"windows-1252\"><p>Impress\xC3\xA3o</p>"),
            "<meta charset=\"windows-1252\"><p>ImpressÃ£o</p>");
  EXPECT_EQ(decodePage(""), "");
}

TEST_F(PageTest, AnyTextIsRewrittenOnceWithoutFault) {
  // What a fuzzer would try, bounded: tag soup built from the pieces that matter.
  const QStringList pecas = {"<",          ">",    "img", " src", "=",  "\"",    "'",
                             "background", "C:\\", "\\",  "/",    "..", "a.gif", "&amp;",
                             "http:",      "#",    " ",   "\r\n", "é",  "\x01",  "<body"};
  QRandomGenerator gerador(7);
  for (int n = 0; n < 3000; ++n) {
    QString html;
    const int tamanho = int(gerador.bounded(40));
    for (int i = 0; i < tamanho; ++i) html += pecas[int(gerador.bounded(int(pecas.size())))];
    const QString uma = resolvePagePaths(html, dir_.path());
    ASSERT_EQ(resolvePagePaths(uma, dir_.path()), uma) << html.toStdString();
  }
}

TEST_F(PageTest, TheViewerShowsThePageAndItsPicture) {
  Html h;
  h.InicializaHtml("Impressão de Aula - Projeto Tavelo", "#FFFFFF");
  h.Txt("Atenção: página de teste");
  h.Img("Q:\\TAVELO\\captura.tmp");
  h.FinalizaHtml();
  const QString arquivo = pagina("Tavelo/P2.TMP", h.html());

  PageViewer w;
  w.resize(500, 400);
  w.Navigate("Q:\\Tavelo\\P2.TMP");
  EXPECT_EQ(w.LocationName(), "Q:\\Tavelo\\P2.TMP");
  EXPECT_TRUE(w.toPlainText().contains("Atenção: página de teste"));
  EXPECT_EQ(w.documentTitle(), "Impressão de Aula - Projeto Tavelo");
  w.show();
  QApplication::processEvents();
  EXPECT_GT(parte(w.viewport()->grab().toImage(), Qt::red), 0.05);

  // The same file written again shows its new text; the empty name clears the view.
  pagina("Tavelo/P2.TMP", "<p>segunda</p>");
  w.Navigate(arquivo);
  EXPECT_TRUE(w.toPlainText().contains("segunda"));
  w.Navigate("");
  EXPECT_EQ(w.LocationName(), "");
  EXPECT_EQ(w.toPlainText(), "");
  EXPECT_EQ(w.ExecWB(6, 0).status, PrintStatus::Failed);
}

TEST_F(PageTest, PrintingWritesAPdfThatShowsThePage) {
  if (!test::requireOrSkip({"pdftoppm"})) return;
  Html h;
  h.InicializaHtml("Impressão de Aula", "#FFFFFF");
  h.Txt("Antes da figura");
  h.Img("captura.tmp");
  h.FinalizaHtml();
  pagina("Tavelo/pagina.htm", h.html());
  PageViewer w;
  w.Navigate(dir_.filePath("Tavelo/pagina.htm"));

  const QString pdf = dir_.filePath("saida.pdf");
  ScopedEnv fixo("TAVELO_PRINT_PDF", pdf.toUtf8());
  EXPECT_EQ(w.ExecWB(8, 0).status, PrintStatus::Cancelled);  // no page set-up while printing to the file
  const PrintOutcome o = w.ExecWB(6, 0);
  ASSERT_TRUE(o.printed());
  ASSERT_EQ(o.pdfFile, pdf);
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(pdfPageCount(f.readAll()), 1);

  QProcess render;
  render.start("pdftoppm", {"-png", "-r", "40", "-singlefile", pdf, dir_.filePath("pagina")});
  ASSERT_TRUE(render.waitForFinished(30000));
  const QImage pagina(dir_.filePath("pagina.png"));
  ASSERT_FALSE(pagina.isNull());
  EXPECT_LT(pagina.width(), pagina.height());  // A4 standing
  // The capture is on the page (200 x 120 pixels at 96 dpi over a 40 dpi A4 page).
  const double vermelho = parte(pagina, Qt::red);
  EXPECT_GT(vermelho, 0.005);
  EXPECT_LT(vermelho, 0.05);
  EXPECT_GT(parte(pagina, Qt::white), 0.8);

  // Without asking, the same.
  QFile::remove(pdf);
  EXPECT_TRUE(w.ExecWB(6, 2).printed());
  EXPECT_TRUE(QFile::exists(pdf));
  EXPECT_EQ(w.ExecWB(7, 0).status, PrintStatus::Failed);
}

TEST_F(PageTest, ThePreviewPrintsSetsUpAndUnloadsItself) {
  RecordingPrinter impressora;
  QPointer<F_Html> f = new F_Html;
  EXPECT_EQ(f->windowTitle(), "Impressão");
  EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
  const struct {
    const char* nome;
    const char* dica;
  } botoes[] = {
      {"CmdImprime", "Imprime"}, {"CmdConfigpag", "Configurar Página"}, {"CmdFecha", "Fecha esta Tela"}};
  for (const auto& b : botoes) {
    auto* botao = f->findChild<QToolButton*>(b.nome);
    ASSERT_NE(botao, nullptr) << b.nome;
    EXPECT_EQ(botao->toolTip(), QString::fromUtf8(b.dica));
  }
  EXPECT_NE(f->findChild<PageViewer*>("w"), nullptr);
  EXPECT_FALSE(f->PctPrepImpr->isVisibleTo(f));
  EXPECT_EQ(f->Label1->text(), "Preparando");
  EXPECT_EQ(f->Label2->text(), "Impressão");

  pagina("Tavelo/p.htm", "<p>página</p>");
  f->w->Navigate(dir_.filePath("Tavelo/p.htm"));
  f->show();
  f->resize(900, 700);
  EXPECT_EQ(f->w->width(), 900 - 8);
  f->CmdImprime->click();
  f->CmdConfigpag->click();
  ASSERT_EQ(impressora.prints.size(), 1);
  EXPECT_EQ(impressora.prints[0].prompt, PrintPrompt::WithDialog);
  EXPECT_EQ(impressora.pageSetups, 1);

  f->CmdFecha->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(f.isNull());
}

}  // namespace
}  // namespace tavelo
