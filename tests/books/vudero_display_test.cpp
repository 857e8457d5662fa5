// The book viewer as a real process on a virtual X display, beside a fake
// script manager and a fake lesson editor: paging past the ends, closing the
// window while hooked, the hub's end with the preview open, the author's book
// sent back (its columns changed), and a book the editor refuses. Clicks and the close are given as a person
// gives them.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"
#include "common/util/msgbox.h"
#include "common/util/twips.h"
#include "common/util/window_registry.h"
#include "support/fake_hub.h"
#include "support/peer_process.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/wait.h"
#include "support/x_tools.h"
#include "tests/books/book_texts.h"
#include "tests/books/test_media.h"

namespace tavelo::books {
namespace {

using test::paginasNumeradas;
using test::textoLivro;

// The form's client area in twips: reading mode, and with the authoring frame.
constexpr double kAlturaLeitura = 8160;
constexpr double kAlturaMontagem = 9240;

class VuderoNaTela : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tavelo::test::requireOrSkip(QStringList{QStringLiteral("Xvfb"), QStringLiteral("xdotool")})) return;
    tela_ = std::make_unique<tavelo::test::VirtualDisplay>();
    ASSERT_FALSE(tela_->display().isEmpty()) << "the virtual display did not start";
    x_ = std::make_unique<tavelo::test::Xdo>(tela_->display());
    box_.setDisplay(tela_->display());
    cfg_ = test::preparaMidia(box_.path("dados"));
    ASSERT_FALSE(cfg_.isEmpty());
  }

  QProcess* inicia(const QStringList& itens) {
    return box_.start(QStringLiteral("vudero"), QStringList{QStringLiteral("/cfg:") + cfg_} + itens,
                      caption::BookViewer);
  }

  QString janela() { return x_->waitForWindow(QStringLiteral("^Vudero - Tavelo$")); }
  bool visivel() { return !x_->window(QStringLiteral("^Vudero - Tavelo$")).isEmpty(); }

  // Clicks the middle of a control placed at those twips of the client area.
  void clica(const QString& w, double left, double top, double width, double height, bool montagem = false) {
    const int menu = x_->geometry(w).height() - pixels(montagem ? kAlturaMontagem : kAlturaLeitura);
    // A pointer already at the target gives a synchronised move nothing to wait for: move it off first.
    x_->run({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
    x_->click(w, pixels(left + width / 2), menu + pixels(top + height / 2));
  }

  tavelo::test::PlayerSandbox box_;
  std::unique_ptr<tavelo::test::VirtualDisplay> tela_;
  std::unique_ptr<tavelo::test::Xdo> x_;
  QString cfg_;
};

TEST_F(VuderoNaTela, PagingPastTheEndsAsksTheHubAndHides) {
  tavelo::test::FakeHub hub(caption::ScriptManager);
  ASSERT_TRUE(inicia({QStringLiteral("/Hook:")}));
  ASSERT_TRUE(
      hub.sendTo(caption::BookViewer, MSG_TEXTO_AULA, textoLivro(1, "1-1<$>T", "", paginasNumeradas(2))));
  QString w = janela();
  ASSERT_FALSE(w.isEmpty());
  clica(w, 7470, 7590, 495, 495);  // BFrente: page 2
  clica(w, 7470, 7590, 495, 495);  // past the end
  ASSERT_TRUE(hub.waitFor(MSG_PROXIMA));
  EXPECT_TRUE(tavelo::test::waitFor([&] { return !visivel(); }, 10000)) << "hidden until the next book";

  ASSERT_TRUE(
      hub.sendTo(caption::BookViewer, MSG_TEXTO_AULA, textoLivro(2, "1-1<$>T", "", paginasNumeradas(2))));
  w = janela();
  ASSERT_FALSE(w.isEmpty());
  clica(w, 3855, 7590, 495, 495);  // BAtras before the start
  ASSERT_TRUE(hub.waitFor(MSG_ANTERIOR));
  EXPECT_EQ(hub.count(MSG_PROXIMA), 1);
}

TEST_F(VuderoNaTela, ClosingWhileHookedEndsTheLessonNotTheViewer) {
  tavelo::test::FakeHub hub(caption::ScriptManager);
  QProcess* vudero = inicia({QStringLiteral("/Hook:")});
  ASSERT_TRUE(vudero);
  ASSERT_TRUE(
      hub.sendTo(caption::BookViewer, MSG_TEXTO_AULA, textoLivro(1, "1-1<$>T", "", paginasNumeradas(1))));
  const QString w = janela();
  ASSERT_FALSE(w.isEmpty());
  QProcess fecha;
  fecha.setProcessEnvironment(box_.environment());
  fecha.start(tavelo::test::programPath(QStringLiteral("close_window")), {w});
  ASSERT_TRUE(fecha.waitForFinished(10000));
  ASSERT_TRUE(hub.waitFor(MSG_ENCERRA));
  EXPECT_TRUE(tavelo::test::waitFor([&] { return !visivel(); }, 10000));
  EXPECT_EQ(vudero->state(), QProcess::Running);
}

TEST_F(VuderoNaTela, TheHubsEndWithThePreviewOpenEndsTheViewer) {
  tavelo::test::FakeHub hub(caption::ScriptManager);
  QProcess* vudero = inicia({QStringLiteral("/Hook:")});
  ASSERT_TRUE(vudero);
  ASSERT_TRUE(
      hub.sendTo(caption::BookViewer, MSG_TEXTO_AULA, textoLivro(1, "2-2<$>T", "", paginasNumeradas(6))));
  const QString w = janela();
  ASSERT_FALSE(w.isEmpty());
  clica(w, 3000, 105, 615, 495);  // Vizualiza
  tavelo::test::saveScreenshot(tela_->display(), QStringLiteral("vudero_preview_fake_hub"), w);
  ASSERT_TRUE(hub.sendTo(caption::BookViewer, MSG_ENCERRA, QString()));
  EXPECT_TRUE(tavelo::test::PlayerSandbox::waitForExit(vudero));
}

TEST_F(VuderoNaTela, TheAuthorsBookGoesBackToTheEditor) {
  tavelo::test::FakeHub hub(caption::ScriptManager);
  tavelo::test::PeerProcess editor(box_, caption::LessonEditor);
  ASSERT_TRUE(editor.started());
  ASSERT_TRUE(inicia({QStringLiteral("/Hook:"), QStringLiteral("/MT:")}));
  ASSERT_TRUE(hub.sendTo(caption::BookViewer, MSG_EDITA_LIVRO, test::textoBichos()));
  EXPECT_EQ(hub.count(MSG_DADOS_JOGO), 1);
  const QString w = janela();
  ASSERT_FALSE(w.isEmpty());
  clica(w, 60 + 720, 8160 + 240, 615, 495, true);  // Salva; the question is answered Yes
  ASSERT_TRUE(editor.waitFor(MSG_GRAVA_AULA));
  EXPECT_EQ(editor.texts(MSG_GRAVA_AULA).front(), test::textoBichosEnviado());
  EXPECT_TRUE(box_.msgboxLog().contains(QStringLiteral("Confirma a Gravação da Aula")));
}

// The author of a two-page book changes its columns with the frame's control
// (laid out for the book, not for the empty one the viewer started with), and
// the book goes back with them.
TEST_F(VuderoNaTela, TheAuthorChangesTheColumnsOfATwoPageBook) {
  tavelo::test::FakeHub hub(caption::ScriptManager);
  tavelo::test::PeerProcess editor(box_, caption::LessonEditor);
  ASSERT_TRUE(editor.started());
  ASSERT_TRUE(inicia({QStringLiteral("/Hook:"), QStringLiteral("/MT:")}));
  ASSERT_TRUE(hub.sendTo(caption::BookViewer, MSG_EDITA_LIVRO, test::textoBichos()));
  const QString w = janela();
  ASSERT_FALSE(w.isEmpty());
  tavelo::test::saveScreenshot(tela_->display(), QStringLiteral("vudero_autoria_duas_paginas"), w);
  // The columns bar's right arrow (frame at 60, 8160; the bar at 5580, 450, 1200 wide, 300 high).
  clica(w, 60 + 5580 + 1200 - 150, 8160 + 450, 150, 300, true);
  clica(w, 60 + 720, 8160 + 240, 615, 495, true);  // Salva; the question is answered Yes
  ASSERT_TRUE(editor.waitFor(MSG_GRAVA_AULA));
  const QString enviado = editor.texts(MSG_GRAVA_AULA).front();
  EXPECT_TRUE(enviado.contains(QStringLiteral("<SPÇ>2-3<$>Bichos<SPÇ>"))) << enviado.left(120).toStdString();
  tavelo::test::saveScreenshot(tela_->display(), QStringLiteral("vudero_autoria_tres_colunas"), w);
}

// The lesson editor that does not take the book: the author is told, and the
// viewer stays in authoring with the book.
TEST_F(VuderoNaTela, ABookTheEditorRefusesIsSaidAndAuthoringStaysOpen) {
  tavelo::test::PeerProcess hub(box_, caption::ScriptManager);
  ASSERT_TRUE(hub.started());
  tavelo::test::FakeHub editor(caption::LessonEditor);
  editor.refuse(MSG_GRAVA_AULA);
  QProcess* vudero = inicia({QStringLiteral("/Hook:"), QStringLiteral("/MT:")});
  ASSERT_TRUE(vudero);
  ASSERT_TRUE(editor.sendTo(caption::BookViewer, MSG_EDITA_LIVRO, test::textoBichos()));
  const QString w = janela();
  ASSERT_FALSE(w.isEmpty());
  clica(w, 60 + 720, 8160 + 240, 615, 495, true);  // Salva; the question is answered Yes
  ASSERT_TRUE(editor.waitFor(MSG_GRAVA_AULA));
  EXPECT_TRUE(tavelo::test::waitFor(
      [&] {
        return box_.msgboxLog().contains(QStringLiteral(
            "A aula não foi gravada: o programa que guarda as aulas recusou o texto enviado."));
      },
      10000))
      << box_.msgboxLog().toStdString();
  EXPECT_EQ(vudero->state(), QProcess::Running);
  EXPECT_TRUE(visivel()) << "authoring stays open";
}

// The script manager is killed while the author has typed into a page: the
// viewer stays in authoring with the text and says that the hub is gone; the
// book then goes to the lesson editor with it, and "Sair" ends the viewer.
TEST_F(VuderoNaTela, AnAuthorsEditOutlivesAHubThatIsKilled) {
  tavelo::test::PeerProcess gerente(box_, caption::ScriptManager);
  ASSERT_TRUE(gerente.started());
  QProcess* vudero = inicia({QStringLiteral("/Hook:"), QStringLiteral("/MT:")});
  ASSERT_TRUE(vudero);
  const qint32 hub = findWindow(caption::ScriptManager, 2);
  ASSERT_NE(hub, 0);
  // The book comes from the manager's window, as it sends one.
  ASSERT_TRUE(ModKestal::SendCopyData(findWindow(caption::BookViewer, 2), hub, MSG_TEXTO_AULA,
                                      textoLivro(9, "1-1<$>Livro", "", paginasNumeradas(2), 2)));
  const QString w = janela();
  ASSERT_FALSE(w.isEmpty());
  // The first page's text box (one page a screen: right of the figure), below its text.
  clica(w, 600 + 5417, 720 + 600 + 3000, 4935, 400, true);
  x_->type(w, QStringLiteral("Era uma vez"));
  ASSERT_TRUE(gerente.waitFor(MSG_DADOS_JOGO));

  gerente.process()->kill();
  ASSERT_TRUE(tavelo::test::waitFor([&] { return box_.msgboxLog().contains(MsgProblemaComunicacao); }))
      << "the author hears that the hub is gone";
  EXPECT_EQ(vudero->state(), QProcess::Running);
  EXPECT_TRUE(visivel()) << "authoring stays on screen";
  tavelo::test::saveScreenshot(tela_->display(), QStringLiteral("vudero_autoria_sem_gerenciador"), w);

  tavelo::test::FakeHub editor(caption::LessonEditor);
  clica(w, 60 + 720, 8160 + 240, 615, 495, true);  // Salva; the question is answered Yes
  ASSERT_TRUE(editor.waitFor(MSG_GRAVA_AULA)) << box_.msgboxLog().toStdString();
  EXPECT_TRUE(editor.texts(MSG_GRAVA_AULA).front().contains(QStringLiteral("Era uma vez")));
  clica(w, 60 + 60, 8160 + 240, 615, 495, true);  // Sair: the edits were taken, nothing to ask
  EXPECT_TRUE(tavelo::test::PlayerSandbox::waitForExit(vudero));
}

// The pixels that differ between two grabs of one window.
int pixelsMudados(const QImage& a, const QImage& b) {
  if (a.isNull() || b.isNull() || a.size() != b.size()) return 0;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

// The session's end (the system's SIGTERM) with the preview open: it goes
// with the viewer, and the hub of the book shown hears that it ended.
TEST_F(VuderoNaTela, TheSessionsEndWithThePreviewOpenTellsTheHubAndEnds) {
  tavelo::test::FakeHub hub(caption::ScriptManager);
  QProcess* vudero = inicia({QStringLiteral("/Hook:")});
  ASSERT_TRUE(vudero);
  ASSERT_TRUE(
      hub.sendTo(caption::BookViewer, MSG_TEXTO_AULA, textoLivro(1, "2-2<$>T", "", paginasNumeradas(6))));
  const QString w = janela();
  ASSERT_FALSE(w.isEmpty());
  const QImage antes = tavelo::test::grabDisplay(tela_->display(), w);
  clica(w, 3000, 105, 615, 495);  // Vizualiza
  ASSERT_TRUE(tavelo::test::waitFor(
      [&] { return pixelsMudados(antes, tavelo::test::grabDisplay(tela_->display(), w)) > 1000; }, 10000))
      << "the preview did not open";
  hub.clear();
  vudero->terminate();
  ASSERT_TRUE(tavelo::test::PlayerSandbox::waitForExit(vudero));
  EXPECT_EQ(vudero->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(vudero->exitCode(), 0);
  EXPECT_EQ(hub.count(MSG_ENCERRA), 1);
}

// The session's end while the author has typed into a page asks about the
// edits, as the window's close does: "Cancelar" keeps them and the viewer;
// "Sim" sends the book to the lesson editor, and the viewer ends.
TEST_F(VuderoNaTela, TheSessionsEndAsksTheAuthorAboutHisEdits) {
  const QString pergunta = QStringLiteral("Confirma a Gravação da Aula");
  const QString resposta = box_.path(QStringLiteral("resposta"));
  for (const int r : {int(vbCancel), int(vbYes)}) {
    SCOPED_TRACE(r);
    tavelo::test::FakeHub hub(caption::ScriptManager);
    tavelo::test::PeerProcess editor(box_, caption::LessonEditor);
    ASSERT_TRUE(editor.started());
    QProcess* vudero =
        box_.start(QStringLiteral("vudero"),
                   {QStringLiteral("/cfg:") + cfg_, QStringLiteral("/Hook:"), QStringLiteral("/MT:")},
                   caption::BookViewer, 2, {QStringLiteral("TAVELO_MSGBOX_RESPOSTA=") + resposta});
    ASSERT_TRUE(vudero);
    ASSERT_TRUE(hub.sendTo(caption::BookViewer, MSG_TEXTO_AULA,
                           textoLivro(9, "1-1<$>Livro", "", paginasNumeradas(2), 2)));
    const QString w = janela();
    ASSERT_FALSE(w.isEmpty());
    // The first page's text box (one page a screen: right of the figure), below its text.
    clica(w, 600 + 5417, 720 + 600 + 3000, 4935, 400, true);
    const QImage antes = tavelo::test::grabDisplay(tela_->display(), w);
    x_->type(w, QStringLiteral("Era uma vez"));
    // More than a text cursor's blink: the words drawn.
    ASSERT_TRUE(tavelo::test::waitFor(
        [&] { return pixelsMudados(antes, tavelo::test::grabDisplay(tela_->display(), w)) > 100; }, 10000))
        << "the typing did not show";
    ASSERT_TRUE(hub.sendTo(caption::BookViewer, MSG_DADOS_JOGO, QString())) << "the typing has been handled";
    const int perguntas = box_.msgboxLog().count(pergunta);
    QFile f(resposta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(QByteArray::number(r)) > 0);
    f.close();

    vudero->terminate();
    if (r == vbCancel) {
      ASSERT_TRUE(tavelo::test::waitFor([&] { return box_.msgboxLog().count(pergunta) > perguntas; }));
      // Taken after the close that asked: the viewer goes on with the edits.
      EXPECT_TRUE(hub.sendTo(caption::BookViewer, MSG_DADOS_JOGO, QString()));
      EXPECT_EQ(vudero->state(), QProcess::Running);
      EXPECT_TRUE(visivel());
      EXPECT_EQ(editor.count(MSG_GRAVA_AULA), 0);
      vudero->kill();
      ASSERT_TRUE(tavelo::test::PlayerSandbox::waitForExit(vudero));
    } else {
      ASSERT_TRUE(tavelo::test::PlayerSandbox::waitForExit(vudero)) << box_.msgboxLog().toStdString();
      EXPECT_EQ(vudero->exitStatus(), QProcess::NormalExit);
      EXPECT_EQ(vudero->exitCode(), 0);
      ASSERT_EQ(editor.count(MSG_GRAVA_AULA), 1);
      EXPECT_TRUE(editor.texts(MSG_GRAVA_AULA).front().contains(QStringLiteral("Era uma vez")));
    }
    EXPECT_EQ(box_.msgboxLog().count(pergunta), perguntas + 1);
    EXPECT_FALSE(QFile::exists(resposta)) << "the answer was not taken";
  }
}

}  // namespace
}  // namespace tavelo::books
