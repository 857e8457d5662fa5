// Printing a lesson, headless: F8 and the panel's button capture the attention
// form onto a page shown in the preview, whose print button writes the page;
// the form looks as before afterwards; the CT item's bitmap; the kinds that
// print nothing; and a print where files cannot be written.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "common/lesson/estr_peca.h"
#include "common/transport/cod_mensagem.h"
#include "common/ui/f_html.h"
#include "common/ui/page_viewer.h"
#include "common/util/ansi.h"
#include "common/util/print.h"
#include "common/util/scoped_env.h"
#include "player/activities/attention/atencao.h"
#include "player/activities/registro.h"
#include "player/core/player_core.h"
#include "player/forms/forms_setup.h"
#include "player/forms/panel/ctr.h"
#include "player/forms/print/impressao.h"
#include "player/licao_teste.h"
#include "support/fake_hub.h"
#include "support/recording_msgbox.h"
#include "support/require.h"
#include "support/sandbox.h"

namespace tavelo::player {
namespace {

// Pixels near this colour count as the lesson figure in shareOf, on the capture, the page and the
// bitmaps alike.
const QColor kRosa(230, 0, 200);

// A figure of one colour where the lookup of a short name finds it.
void writeFigure(const QString& dirFig, const QString& nome, QColor cor, QSize tamanho = {120, 90}) {
  // The figure's folder is its first letter, then its fifth letter, or '_' when the name is
  // shorter than five. So "rosa" goes in fig/r/_ and "tavelo" in fig/t/l, which is the logo path
  // the golden page expects.
  const QString pasta = dirFig + QLatin1Char('/') + nome[0] + QLatin1Char('/') +
                        (nome.size() >= 5 ? nome[4] : QLatin1Char('_'));
  QDir().mkpath(pasta);
  QImage img(tamanho, QImage::Format_RGB32);
  img.fill(cor);
  // PNG data is saved under the .GIF name the lookup searches for.
  ASSERT_TRUE(img.save(pasta + QLatin1Char('/') + nome + QStringLiteral(".GIF"), "PNG"));
}

// An attention lesson whose items show the pink figure.
QString pinkLesson() {
  // Two pieces show the pink figure; the lesson text ends with the <TA> tag naming the kind, which
  // picks the attention form.
  lesson::Aula a;
  a.Pecas.redim(2, 1);
  for (int i = 1; i <= 2; ++i) a.Pecas(i, 1).Figura = QStringLiteral("rosa");
  a.Pecas(2, 1).Opcao = QStringLiteral("@");
  a.Modos.redim(1);
  a.Modos(1).CodAtividade = 1;
  a.Modos(1).CodModo = 1;
  a.Modos(1).ComFigura = true;
  a.Opcoes.redim(1);
  a.Opcoes(1).Texto = QStringLiteral("0");
  return a.Monta_TextoAula() + QStringLiteral("<TA>ATENÇÃO");
}

// This is the fraction of pixels within a summed channel distance of 60 from the colour. For
// example, (220, 10, 195) against kRosa gives 10 + 10 + 5 = 25 and counts. A null image gives 0.
double shareOf(const QImage& img, QColor cor) {
  if (img.isNull()) return 0;
  qint64 perto = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor p = img.pixelColor(x, y);
      if (std::abs(p.red() - cor.red()) + std::abs(p.green() - cor.green()) +
              std::abs(p.blue() - cor.blue()) <
          60)
        ++perto;
    }
  return double(perto) / (double(img.width()) * img.height());
}

// The page is read through fromAnsi so it can be compared as text. An unreadable file gives an
// empty string.
QString readAnsi(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? fromAnsi(f.readAll()) : QString();
}

class LessonPrintTest : public ::testing::Test {
 protected:
  // The figures are written and the forms set up before PlayerCore is made, so the lesson and the
  // logo find them.
  void SetUp() override {
    dirFig_ = box_.path(QStringLiteral("fig"));
    writeFigure(dirFig_, QStringLiteral("rosa"), kRosa);
    writeFigure(dirFig_, QStringLiteral("tavelo"), Qt::darkCyan, {40, 40});
    usePlayerForms();
    core_ = std::make_unique<PlayerCore>(&createActivityForms);
  }

  // The command line names the figure folder through /DF:; extra adds items such as /CT:. The cast
  // assumes the form for ATENÇÃO is an Atencao.
  Atencao& start(const QString& texto = pinkLesson(), const QString& extra = QString()) {
    core_->coreState().Linha_Comando = QStringLiteral("/HOOK: /DF:") + dirFig_ + QStringLiteral("/ ") + extra;
    core_->TrataWM_COPYDATA(0, MSG_TEXTO_AULA, texto);
    return *static_cast<Atencao*>(core_->forms()->formForKind(QStringLiteral("ATENÇÃO")));
  }
  LessonPrint& impressao() { return core_->lessonPrint(); }
  // The key goes by reference, and the test expects Teclas_Globais to clear it to 0 once the print
  // runs.
  void f8() {
    int tecla = 119;
    core_->Teclas_Globais(tecla);
    EXPECT_EQ(tecla, 0);
  }

  // Members are destroyed in reverse order, so core_, declared last, goes first, while the sandbox
  // and the fake hub it may use still exist.
  test::RecordingMessageBoxes boxes_;
  test::PlayerSandbox box_;
  test::FakeHub hub_{caption::ScriptManager};
  QString dirFig_;
  std::unique_ptr<PlayerCore> core_;
};

// The form's background, fill and size are noted before printing, so the end of the test can show
// the capture left no trace on it.
TEST_F(LessonPrintTest, F8WritesTheCaptureAndThePageAndTheFormLooksAsBefore) {
  Atencao& f = start();
  ASSERT_TRUE(f.loaded());
  const QColor fundo = f.palette().color(QPalette::Window);
  const bool preenchia = f.autoFillBackground();
  const QSize tamanho = f.size();
  f8();

  const QStringList arquivos = impressao().temporaryFiles();
  // arquivos[0] is the capture image and arquivos[1] is the HTML page that embeds it.
  ASSERT_EQ(arquivos.size(), 2);
  // The form on white, without its button strip, 1000 twips shorter.
  const QImage captura = impressao().capture();
  // 1000 twips at 15 twips per pixel is about 66.7 px, rounded to 67.
  EXPECT_EQ(captura.size(), QSize(tamanho.width(), tamanho.height() - 67));
  EXPECT_EQ(captura.pixelColor(2, 2), QColor(Qt::white));
  EXPECT_GT(shareOf(captura, kRosa), 0.05);
  // On the page it is made to fit the printable width inside the page's 2 cm margins.
  QImageReader leitor(arquivos[0]);
  EXPECT_EQ(leitor.format(), QByteArray("png"));
  const QImage pagina = leitor.read();
  // The printable width in inches times 96 px, less two 2 cm margins: 4 cm × 96 / 2.54 ≈ 151.2 px.
  const double largura = pageLayout().paintRect(QPageLayout::Inch).width() * 96 - 4 * 96 / 2.54;
  EXPECT_NEAR(pagina.width(), largura, 1);
  EXPECT_NEAR(double(pagina.height()) / pagina.width(), double(captura.height()) / captura.width(), 0.01);
  EXPECT_GT(shareOf(pagina, kRosa), 0.05);

  // The golden page has placeholders for the logo path and the capture file. Its LF line ends
  // become CRLF, and the final CRLF is dropped because the written page has none.
  QFile golden(QStringLiteral(TAVELO_TEST_SOURCE_DIR "/golden_lesson_page.html"));
  ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
  QString esperado = QString::fromUtf8(golden.readAll());
  esperado.replace(QStringLiteral("{LOGO}"), dirFig_ + QStringLiteral("/t\\l\\tavelo.GIF"));
  esperado.replace(QStringLiteral("{CAPTURA}"), arquivos[0]);
  esperado.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  esperado.chop(2);  // the page ends without a line end
  EXPECT_EQ(readAnsi(arquivos[1]), esperado);

  // The preview shows the written page, hides its preparing picture and shows its print, page
  // setup and close buttons.
  F_Html* preview = impressao().preview();
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->isVisible());
  EXPECT_TRUE(preview->w->isVisible());
  EXPECT_EQ(preview->w->LocationName(), arquivos[1]);
  EXPECT_FALSE(preview->PctPrepImpr->isVisible());
  for (QToolButton* b : {preview->CmdImprime, preview->CmdConfigpag, preview->CmdFecha})
    EXPECT_TRUE(b->isVisible());

  // The form is as before, the panel's print button is enabled again, and the lesson stays loaded.
  EXPECT_EQ(f.palette().color(QPalette::Window), fundo);
  EXPECT_EQ(f.autoFillBackground(), preenchia);
  EXPECT_EQ(f.size(), tamanho);
  EXPECT_EQ(f.cursor().shape(), Qt::ArrowCursor);
  EXPECT_TRUE(f.Fr_Ctr->isVisible());
  EXPECT_TRUE(core_->panel().Imprime->isEnabled());
  EXPECT_TRUE(f.loaded());
}

// Esc closes the preview as its close button does.
TEST_F(LessonPrintTest, EscClosesThePreview) {
  start();
  f8();
  // QPointer becomes null when the preview is deleted. Posting DeferredDelete runs any pending
  // deleteLater before the check.
  QPointer<F_Html> preview = impressao().preview();
  ASSERT_TRUE(preview);
  ASSERT_TRUE(preview->isVisible());
  QTest::keyClick(preview.data(), Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(preview.isNull() || !preview->isVisible());
  EXPECT_EQ(impressao().preview(), nullptr);
}

// Each print writes its own capture and page, so two prints leave four distinct files. Destroying
// the core removes them all.
TEST_F(LessonPrintTest, TwoPrintsWriteFourFilesThatGoWithThePlayer) {
  start();
  f8();
  core_->panel().Imprime->click();
  const QStringList arquivos = impressao().temporaryFiles();
  ASSERT_EQ(arquivos.size(), 4);
  EXPECT_EQ(QSet<QString>(arquivos.begin(), arquivos.end()).size(), 4);
  for (const QString& a : arquivos) EXPECT_TRUE(QFile::exists(a)) << a.toStdString();
  core_.reset();
  for (const QString& a : arquivos) EXPECT_FALSE(QFile::exists(a)) << a.toStdString();
}

// TAVELO_PRINT_PDF sends the print to that file. pdftoppm renders it at 40 dpi into one PNG. The
// thresholds are low because the page is mostly white and the logo is small.
TEST_F(LessonPrintTest, ThePrintButtonWritesAOnePagePdfShowingTheCapture) {
  if (!test::requireOrSkip({"pdftoppm"})) return;
  start();
  f8();
  const QString pdf = box_.path(QStringLiteral("aula.pdf"));
  test::ScopedEnv paraPdf("TAVELO_PRINT_PDF", QFile::encodeName(pdf));
  impressao().preview()->CmdImprime->click();
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(pdfPageCount(f.readAll()), 1);

  const QString png = box_.path(QStringLiteral("pagina"));
  QProcess p;
  p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"),
                                       QStringLiteral("-singlefile"), pdf, png});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QImage pagina(png + QStringLiteral(".png"));
  ASSERT_FALSE(pagina.isNull());
  EXPECT_GT(shareOf(pagina, kRosa), 0.005);          // the capture's figure
  EXPECT_GT(shareOf(pagina, Qt::darkCyan), 0.0002);  // the logo
}

// The first preview is moved and then closed. The next print makes a new one at the first
// preview's original geometry, not where it was moved.
TEST_F(LessonPrintTest, ClosingThePreviewUnloadsItAndTheNextPrintShowsItAsDesigned) {
  start();
  f8();
  QPointer<F_Html> primeira = impressao().preview();
  ASSERT_TRUE(primeira);
  const QRect lugar = primeira->geometry();
  primeira->move(lugar.topLeft() + QPoint(40, 30));
  primeira->CmdFecha->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(primeira.isNull());
  EXPECT_EQ(impressao().preview(), nullptr);
  f8();
  ASSERT_NE(impressao().preview(), nullptr);
  EXPECT_TRUE(impressao().preview()->isVisible());
  EXPECT_EQ(impressao().preview()->geometry(), lugar);
}

// Only these exact names print. Lower case, COMPARAÇÃO and the other kinds do not, even though
// COMPARA does.
TEST_F(LessonPrintTest, OnlyTheKindsThatPrintSoPrintAndOnlyWhileLoaded) {
  EXPECT_TRUE(printsLessonPage(QStringLiteral("ATENÇÃO")));
  EXPECT_TRUE(printsLessonPage(QStringLiteral("MEMÓRIA")));
  EXPECT_TRUE(printsLessonPage(QStringLiteral("COMPARA")));
  for (const char* k : {"CRUZADA", "ESCOLHA", "", "COMPARAÇÃO", "QUEBRA CABEÇA", "atenção"})
    EXPECT_FALSE(printsLessonPage(QString::fromUtf8(k))) << k;

  // A choice lesson is loaded, and neither F8 nor the panel button writes a file or opens a
  // preview.
  core_->coreState().Linha_Comando = QStringLiteral("/HOOK:");
  core_->TrataWM_COPYDATA(
      0, MSG_TEXTO_AULA, test::choiceLesson({{"60", "30", "", "", "CERTO"}}) + QStringLiteral("<TA>ESCOLHA"));
  f8();
  core_->panel().Imprime->click();
  EXPECT_TRUE(impressao().temporaryFiles().isEmpty());
  EXPECT_EQ(impressao().preview(), nullptr);

  // After Interrompe_Aula the kind is still attention, but the form is unloaded, so
  // Imprime_Atividade writes nothing.
  start();
  core_->Interrompe_Aula();  // between lessons the kind is kept but the form is gone
  impressao().Imprime_Atividade();
  EXPECT_TRUE(impressao().temporaryFiles().isEmpty());
}

// The /CT: item writes the screen as a BMP and stops the lesson: the form unloads and the panel
// hides.
TEST_F(LessonPrintTest, TheCaptureItemWritesABitmapAndStopsTheLesson) {
  const QString bmp = box_.path(QStringLiteral("tela.bmp"));
  Atencao& f = start(pinkLesson(), QStringLiteral("/CT:") + bmp);
  EXPECT_FALSE(f.loaded());
  EXPECT_FALSE(core_->panelVisible());
  QImageReader leitor(bmp);
  EXPECT_EQ(leitor.format(), QByteArray("bmp"));
  const QImage tela = leitor.read();
  EXPECT_GT(shareOf(tela, kRosa), 0.05);

  // A one-character name writes nothing.
  QTemporaryDir aqui;
  // The current folder is a fresh temporary one, so any file written by a relative name would show
  // up there. It is restored afterwards.
  const QString antes = QDir::currentPath();
  QDir::setCurrent(aqui.path());
  start(pinkLesson(), QStringLiteral("/CT:x"));
  EXPECT_TRUE(core_->lessonPrint().capture().width() > 0);
  EXPECT_TRUE(QDir(aqui.path()).entryList(QDir::Files).isEmpty());
  QDir::setCurrent(antes);

  // With a capture file set, each print writes it too.
  QFile::remove(bmp);
  // The capture item's flag is cleared and Arq_Captura is set directly, so the bitmap that appears
  // comes from the F8 print.
  core_->coreState().Captura_Tela_Ativa = false;
  start();
  core_->coreState().Arq_Captura = bmp;
  f8();
  EXPECT_TRUE(QFile::exists(bmp));
}

// With the figure folder gone, no logo can be found.
TEST_F(LessonPrintTest, APrintWhereNothingCanBeWrittenStillEndsWithThePreview) {
  // No temporary folder, no logo, and a PDF where no file can be made.
  QDir(dirFig_).removeRecursively();
  // Folders that are files: nothing can be made inside them, whoever runs the test.
  QFile arquivo(box_.path(QStringLiteral("arquivo")));
  // TMPDIR points at a plain file, so no temporary file can be made. The print still ends with a
  // visible preview that has no location, and the form and the panel button are restored.
  ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
  arquivo.close();
  test::ScopedEnv semTemporarios("TMPDIR", QFile::encodeName(arquivo.fileName()));
  Atencao& f = start();
  f8();
  EXPECT_TRUE(impressao().temporaryFiles().isEmpty());
  ASSERT_NE(impressao().preview(), nullptr);
  EXPECT_TRUE(impressao().preview()->isVisible());
  EXPECT_EQ(impressao().preview()->w->LocationName(), QString());
  EXPECT_TRUE(core_->panel().Imprime->isEnabled());
  EXPECT_TRUE(f.Fr_Ctr->isVisible());

  // The PDF path lies inside that file, so nothing is written, and no message box is shown.
  test::ScopedEnv paraPdf("TAVELO_PRINT_PDF",
                          QFile::encodeName(arquivo.fileName() + QStringLiteral("/a.pdf")));
  impressao().preview()->CmdImprime->click();
  EXPECT_FALSE(QFile::exists(arquivo.fileName() + QStringLiteral("/a.pdf")));
  EXPECT_TRUE(boxes_.shown().isEmpty());
}

}  // namespace
}  // namespace tavelo::player
