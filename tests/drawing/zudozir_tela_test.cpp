// The drawing editor as a real process on a virtual X display under a fake
// hub, in marks mode for pupil 7: the pupil's close followed by the hub's end,
// and the hub's end arriving while the scene description is open. The close
// and the keys are given as a person gives them.
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include <gtest/gtest.h>

#include "common/transport/cod_mensagem.h"
#include "common/util/twips.h"
#include "drawing/core/editor/telas.h"
#include "instalacao_teste.h"
#include "seletores_processo.h"
#include "support/fake_hub.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/wait.h"
#include "support/x_tools.h"

namespace tavelo::test {
namespace {

const QString kJanela = QStringLiteral("^Editor de Desenhos - Tavelo$");

class ZudozirNaTela : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!requireOrSkip(QStringList{QStringLiteral("Xvfb"), QStringLiteral("xdotool")})) return;
    tela_ = std::make_unique<VirtualDisplay>();
    ASSERT_FALSE(tela_->display().isEmpty()) << "the virtual display did not start";
    x_ = std::make_unique<Xdo>(tela_->display());
    box_.setDisplay(tela_->display());
    pasta_ = box_.path(QStringLiteral("dados"));
    cfg_ = instalaEditor(pasta_);
    seletores_.instalacao(cfg_);
    marcas_ = box_.path(QStringLiteral("sessao.mar"));
    ASSERT_TRUE(utilTexto().GravaArquivo(marcas_, QStringLiteral("INICIO 9007\r\n")));
  }

  // A hooked editor given the lesson of pupil 7 with marks; its window.
  QString iniciaAula(FakeHub& hub) {
    editor_ = box_.start(QStringLiteral("zudozir"),
                         {QStringLiteral("/cfg:") + cfg_, QStringLiteral("/Hook:")}, caption::DrawingEditor);
    if (!editor_) return {};
    if (!hub.sendTo(caption::DrawingEditor, MSG_TEXTO_AULA, QStringLiteral("9101 /al:7 /AM:") + marcas_))
      return {};
    if (!hub.waitFor(MSG_DADOS_JOGO)) return {};
    return x_->waitForWindow(kJanela);
  }

  // The marks file's lines that end in the code.
  int marcas(int codigo) const {
    const QString fim = QString::number(codigo).rightJustified(8, u' ');
    int n = 0;
    for (const QString& l : utilTexto().LeArquivo(marcas_).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
      n += l.endsWith(fim);
    return n;
  }

  // The pupil's drawing rows, their descriptions in order.
  QStringList desenhosDoAluno() const {
    QStringList textos;
    const QString conexao = QUuid::createUuid().toString();
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
      db.setDatabaseName(pasta_ + QStringLiteral("/CADASTROS.MDB"));
      db.open();
      QSqlQuery q(db);
      q.exec(QStringLiteral("SELECT DS_Texto FROM DS_Desenhos WHERE AL_Cod = 7 ORDER BY DS_Cod"));
      while (q.next()) textos << q.value(0).toString();
    }
    QSqlDatabase::removeDatabase(conexao);
    return textos;
  }

  // A hooked editor in authoring given lesson 9101; its window, once ready for clicks.
  QString iniciaAutoria(FakeHub& hub) {
    editor_ = box_.start(QStringLiteral("zudozir"),
                         {QStringLiteral("/cfg:") + cfg_, QStringLiteral("/Hook:"), QStringLiteral("/MT:")},
                         caption::DrawingEditor);
    if (!editor_) return {};
    if (!hub.sendTo(caption::DrawingEditor, MSG_TEXTO_AULA, QStringLiteral("9101"))) return {};
    if (!hub.waitFor(MSG_DADOS_JOGO)) return {};
    const QString w = x_->waitForWindow(kJanela);
    return !w.isEmpty() && prontaParaAutoria(w) ? w : QString();
  }

  // Authoring opens the figure picker over the drawing at its start; it is
  // closed without a choice, and the lesson's red wall painted: the window takes the clicks.
  bool prontaParaAutoria(const QString& w) {
    const QString lumbra = x_->waitForWindow(QStringLiteral("^Lumbra - Figuras e Sons$"));
    if (lumbra.isEmpty()) return false;
    x_->key(lumbra, {QStringLiteral("Escape")});
    return waitFor([&] { return x_->window(QStringLiteral("^Lumbra - Figuras e Sons$")).isEmpty(); }) &&
           waitFor([&] { return pixel(w, QPoint(124 + 256, 50 + 288)) == QColor(255, 0, 0); });
  }

  QColor pixel(const QString& w, QPoint p) const {
    const QImage img = grabDisplay(tela_->display(), w);
    return img.isNull() ? QColor() : img.pixelColor(p);
  }

  // The red colour, the rectangle tool, and a press at p: true once the rectangle shows.
  bool desenhaRetangulo(const QString& w, QPoint p) {
    const QPoint vermelho(6 + 3 * 58 + 27, 530 + 10 + 17), retangulo(8 + 16, 50 + 20 + 16);
    x_->click(w, vermelho.x(), vermelho.y());
    x_->click(w, retangulo.x(), retangulo.y());
    x_->click(w, p.x(), p.y());
    return waitFor([&] { return pixel(w, p) == QColor(255, 0, 0); });
  }

  // The objects of lesson 9101 in the drawing database.
  int objetosDaAula() const {
    int objetos = 0;
    const QString conexao = QUuid::createUuid().toString();
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
      db.setDatabaseName(pasta_ + QStringLiteral("/Zudozir.MDB"));
      db.open();
      QSqlQuery q(db);
      if (q.exec(QStringLiteral("SELECT COUNT(*) FROM OB_Objetos WHERE DS_Cod = 9101")) && q.next())
        objetos = q.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(conexao);
    return objetos;
  }

  // Before the sandbox: checked once the sandbox has ended its programs.
  SemSeletoresNoFim seletores_;
  PlayerSandbox box_;
  std::unique_ptr<VirtualDisplay> tela_;
  std::unique_ptr<Xdo> x_;
  QString pasta_, cfg_, marcas_;
  QProcess* editor_ = nullptr;
};

TEST_F(ZudozirNaTela, ThePupilsCloseThenTheHubsEndWriteTheMarksAndTheDrawingOnce) {
  if (!x_) return;
  FakeHub hub(caption::ScriptManager);
  const QString w = iniciaAula(hub);
  ASSERT_FALSE(w.isEmpty()) << box_.errors(QStringLiteral("zudozir")).toStdString();
  QProcess fecha;
  fecha.setProcessEnvironment(box_.environment());
  fecha.start(programPath(QStringLiteral("close_window")), {w});
  ASSERT_TRUE(fecha.waitForFinished(10000));
  ASSERT_TRUE(hub.waitFor(MSG_ENCERRA)) << "the pupil's close ends the lesson";
  EXPECT_TRUE(waitFor([&] { return x_->window(kJanela).isEmpty(); }, 10000)) << "hidden for the next lesson";
  EXPECT_EQ(marcas(99), 1);
  EXPECT_EQ(desenhosDoAluno().size(), 1);

  ASSERT_TRUE(hub.sendTo(caption::DrawingEditor, MSG_ENCERRA, QString()));
  ASSERT_TRUE(PlayerSandbox::waitForExit(editor_));
  EXPECT_EQ(editor_->exitCode(), 0);
  EXPECT_EQ(marcas(0), 1);
  EXPECT_EQ(marcas(99), 1) << utilTexto().LeArquivo(marcas_).toStdString();
  EXPECT_EQ(desenhosDoAluno().size(), 1) << "no second, empty drawing";
  EXPECT_EQ(box_.msgboxLog(), QString());
}

TEST_F(ZudozirNaTela, TheHubsEndUnderTheSceneDescriptionTakesItsTextOver) {
  if (!x_) return;
  FakeHub hub(caption::ScriptManager);
  const QString w = iniciaAula(hub);
  ASSERT_FALSE(w.isEmpty()) << box_.errors(QStringLiteral("zudozir")).toStdString();
  const QPoint cenario = twipsPoint(drawing::posicaoBotaoMenu(QStringLiteral("PicCenario")).x() + 300, 300);
  x_->click(w, cenario.x(), cenario.y());
  const QString dialogo = x_->waitForWindow(QStringLiteral("^Descrição de Cenário$"));
  ASSERT_FALSE(dialogo.isEmpty()) << "the scene description did not open";
  // The dialog drawn with the lesson's description, then a letter typed and
  // drawn, before the hub's end comes in.
  QImage antes;
  ASSERT_TRUE(waitFor(
      [&] {
        const QImage agora = grabDisplay(tela_->display(), dialogo);
        const bool estavel = !agora.isNull() && agora == antes;
        antes = agora;
        return estavel;
      },
      10000));
  x_->type(dialogo, QStringLiteral("z"));
  ASSERT_TRUE(waitFor([&] { return grabDisplay(tela_->display(), dialogo) != antes; }, 10000));
  saveScreenshot(tela_->display(), QStringLiteral("zudozir_descricao_aberta"));

  ASSERT_TRUE(hub.sendTo(caption::DrawingEditor, MSG_ENCERRA, QString()));
  ASSERT_TRUE(PlayerSandbox::waitForExit(editor_));
  const QStringList linhas = utilTexto().LeArquivo(marcas_).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  const qsizetype fechou = linhas.indexOf(linhas.filter(QRegularExpression(QStringLiteral(" 35$"))).value(0));
  ASSERT_GE(fechou, 0) << "the description's close was not marked: " << linhas.join('|').toStdString();
  EXPECT_TRUE(linhas.last().endsWith(QStringLiteral("      99")));
  EXPECT_LT(fechou, linhas.size() - 1) << "marked before the editor's close";
  const QStringList textos = desenhosDoAluno();
  ASSERT_EQ(textos.size(), 1);
  EXPECT_TRUE(textos[0].contains(u'z')) << textos[0].toStdString();
  EXPECT_TRUE(textos[0].contains(QStringLiteral("A casa"))) << textos[0].toStdString();
}

// An author's lesson outlives its hub: with the hub killed mid-edit the editor
// says the hub is gone and keeps the lesson open; the author's close then asks,
// stores the lesson into the drawing database and ends the program.
TEST_F(ZudozirNaTela, AnAuthorsLessonOutlivesItsHubAndIsSavedAtTheClose) {
  if (!x_) return;
  auto hub = std::make_unique<FakeHub>(caption::ScriptManager);
  const QString w = iniciaAutoria(*hub);
  ASSERT_FALSE(w.isEmpty()) << box_.errors(QStringLiteral("zudozir")).toStdString();
  // A rectangle in the drawing's sky.
  ASSERT_TRUE(desenhaRetangulo(w, QPoint(124 + 70, 50 + 100))) << "no rectangle was drawn";

  hub.reset();  // the hub is gone
  ASSERT_TRUE(waitFor([&] { return box_.msgboxLog().contains(MsgProblemaComunicacao); }, 15000))
      << box_.msgboxLog().toStdString();
  EXPECT_EQ(editor_->state(), QProcess::Running);
  EXPECT_FALSE(x_->window(kJanela).isEmpty()) << "the author's lesson stays on the screen";
  saveScreenshot(tela_->display(), QStringLiteral("zudozir_autoria_sem_hub"));

  QProcess fecha;
  fecha.setProcessEnvironment(box_.environment());
  fecha.start(programPath(QStringLiteral("close_window")), {w});
  ASSERT_TRUE(fecha.waitForFinished(10000));
  ASSERT_TRUE(PlayerSandbox::waitForExit(editor_)) << "the editor, alone now, ends with its lesson";
  EXPECT_EQ(editor_->exitCode(), 0);
  EXPECT_TRUE(box_.msgboxLog().contains(QStringLiteral("Deseja salvar esta aula antes de sair?")));
  EXPECT_EQ(objetosDaAula(), 4) << "the lesson's three objects and the rectangle";
}

// The author's unsaved lesson at the hub's own end (its normal close): the
// editor asks before it ends (the logged box answers Yes), stores the lesson
// into the drawing database and ends.
TEST_F(ZudozirNaTela, TheHubsEndAsksAboutTheAuthorsUnsavedLessonAndSavesIt) {
  if (!x_) return;
  FakeHub hub(caption::ScriptManager);
  const QString w = iniciaAutoria(hub);
  ASSERT_FALSE(w.isEmpty()) << box_.errors(QStringLiteral("zudozir")).toStdString();
  ASSERT_TRUE(desenhaRetangulo(w, QPoint(124 + 70, 50 + 100))) << "no rectangle was drawn";

  ASSERT_TRUE(hub.sendTo(caption::DrawingEditor, MSG_ENCERRA, QString()));
  ASSERT_TRUE(PlayerSandbox::waitForExit(editor_));
  EXPECT_EQ(editor_->exitCode(), 0);
  EXPECT_TRUE(box_.msgboxLog().contains(QStringLiteral("Deseja salvar esta aula antes de sair?")))
      << box_.msgboxLog().toStdString();
  EXPECT_EQ(objetosDaAula(), 4) << "the lesson's three objects and the rectangle";
}

// The drawing's background menu on the screen, with the program's own boxes
// (no log): "Figuras" > "Insere Figura" and "Sons" > "Insere Som" with nothing
// picked each show their box; after OK the editor is whole, its menu opens
// again, and it still draws.
TEST_F(ZudozirNaTela, TheBackgroundMenusBoxesLeaveTheEditorWhole) {
  if (!x_) return;
  editor_ = box_.start(QStringLiteral("zudozir"),
                       {QStringLiteral("/cfg:") + cfg_, QStringLiteral("/AU:9101"), QStringLiteral("/MT:")},
                       QString(), 2, {QStringLiteral("TAVELO_MSGBOX_LOG=")});
  ASSERT_NE(editor_, nullptr);
  const QString w = x_->waitForWindow(kJanela);
  ASSERT_FALSE(w.isEmpty()) << box_.errors(QStringLiteral("zudozir")).toStdString();
  ASSERT_TRUE(prontaParaAutoria(w));
  const QPoint ceu(124 + 500, 50 + 100);
  // The menu's entries by their place: "Figuras" first, "Sons" second; in
  // each, "Insere ..." first. Keys go in once the menu holds the keyboard.
  const struct {
    const char* nome;
    QStringList teclas;
    const char* caixa;
  } entradas[] = {
      {"Figuras > Insere Figura", {"Down", "Right", "Return"}, "Figura inválida!"},
      {"Sons > Insere Som", {"Down", "Down", "Right", "Return"}, "Formato de som inválido!"},
      {"Figuras > Insere Figura", {"Down", "Right", "Return"}, "Figura inválida!"},
  };
  // A right press on the sky opens the menu and the keys go into it. The
  // press that comes while the last box's entry is still ending its work is
  // not taken (as any press then): it is given again, as a person would.
  const auto abreMenuCom = [&](const QStringList& teclas) {
    for (int vez = 0; vez < 5; ++vez) {
      x_->click(w, ceu.x(), ceu.y(), 3);
      if (x_->menuKey(teclas, 3000)) return true;
    }
    return false;
  };
  int n = 0;
  for (const auto& e : entradas) {
    SCOPED_TRACE(e.nome);
    ASSERT_TRUE(abreMenuCom(e.teclas)) << "the menu did not open";
    const QString caixa = x_->waitForWindow(QStringLiteral("^zudozir$"));
    ASSERT_FALSE(caixa.isEmpty()) << "no box";
    saveScreenshot(tela_->display(), QStringLiteral("zudozir_menu_caixa_%1").arg(++n));
    x_->key(caixa, {QStringLiteral("Return")});
    ASSERT_TRUE(waitFor([&] { return x_->window(QStringLiteral("^zudozir$")).isEmpty(); }));
    ASSERT_EQ(editor_->state(), QProcess::Running) << box_.errors(QStringLiteral("zudozir")).toStdString();
  }
  // "Figuras" opens its entries again; Escape twice closes it all.
  ASSERT_TRUE(abreMenuCom({QStringLiteral("Down"), QStringLiteral("Right")}));
  waitForStillPicture(tela_->display(), QString());
  saveScreenshot(tela_->display(), QStringLiteral("zudozir_menu_figuras"));
  ASSERT_TRUE(x_->menuKey({QStringLiteral("Escape"), QStringLiteral("Escape")}));
  ASSERT_TRUE(waitFor([&] { return !x_->keyboardGrabbed(); }));
  // The editor still draws: red, the rectangle tool, a press in the sky.
  EXPECT_TRUE(desenhaRetangulo(w, ceu)) << "no rectangle was drawn";
  EXPECT_EQ(editor_->state(), QProcess::Running) << box_.errors(QStringLiteral("zudozir")).toStdString();
  saveScreenshot(tela_->display(), QStringLiteral("zudozir_menu_depois"), w);
}

}  // namespace
}  // namespace tavelo::test
