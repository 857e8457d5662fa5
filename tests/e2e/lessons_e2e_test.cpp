// The real lesson runner and the real script manager on a virtual X display,
// on the demo installation: the runner starts the manager, the pupil's clicks
// (given by xdotool) walk the lesson tree to "Ache a figura" and the player
// shows its first lesson. Pictures of the level screen and of the script grid
// with its breadcrumb are kept as artefacts.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>

#include <limits>

#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"
#include "common/util/msgbox.h"
#include "common/util/twips.h"
#include "common/util/window_registry.h"
#include "demo/catalogo.h"
#include "demo/instalacao.h"
#include "lessons/core/grade.h"
#include "support/demo_install.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/wait.h"
#include "support/x_tools.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo {
namespace {

// The option frame and the first option button (Dif_0), in twips.
constexpr int kFrameEsquerda = 180, kFrameTopo = 4140;
constexpr int kDif0Esquerda = 555, kDif0Topo = 240, kDifLargura = 435, kDifAltura = 375;
constexpr int kLarguraJanela = 12000;

class SiltraNoDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::requireOrSkip(QStringList{QStringLiteral("Xvfb"), QStringLiteral("xdotool")})) return;
    tela_ = std::make_unique<test::VirtualDisplay>();
    ASSERT_FALSE(tela_->display().isEmpty()) << "the virtual display did not start";
    x_ = std::make_unique<test::Xdo>(tela_->display());
    box_.setDisplay(tela_->display());
    box_.setEnv(QStringLiteral("TAVELO_SYSDIR"), box_.path(QStringLiteral("sistema")));
    box_.setEnv(QStringLiteral("TAVELO_DATA_DIR"), box_.path(QStringLiteral("dados")));
    QString erro;
    const QString bin = QFileInfo(test::programPath(QStringLiteral("siltra"))).path();
    ASSERT_TRUE(test::instalaDemo({box_.path(QStringLiteral("dados")), bin}, &cfg_, &erro))
        << erro.toStdString();
    pronto_ = true;
  }

  // The demo's picture of that name (any extension; its sound shares the name).
  QImage figura(const QString& nome) {
    QDirIterator it(box_.path(QStringLiteral("dados")), {nome + QStringLiteral(".*")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QImage img(it.next());
      if (!img.isNull()) return img;
    }
    return {};
  }

  static QImage sobre(const QImage& figura, const QColor& fundo) {
    QImage out(figura.size(), QImage::Format_RGB32);
    out.fill(fundo);
    QPainter p(&out);
    p.drawImage(0, 0, figura);
    return out;
  }

  // Picture and button brought to the same small size, compared colour by colour.
  static double distancia(const QImage& a, const QImage& b) {
    const QSize s(16, 16);
    const QImage x = a.scaled(s).convertToFormat(QImage::Format_RGB32);
    const QImage y = b.scaled(s).convertToFormat(QImage::Format_RGB32);
    double d = 0;
    for (int i = 0; i < s.height(); ++i)
      for (int j = 0; j < s.width(); ++j) {
        const QRgb p = x.pixel(j, i), q = y.pixel(j, i);
        d += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
      }
    return d;
  }

  // The item button of the window that shows the named picture: the buttons
  // stand on the runner's grid, and the order of a list is the manager's.
  QRect botaoComFigura(const QString& w, const QString& nome, double* distanciaMenor = nullptr) {
    const QImage alvo = figura(nome);
    EXPECT_FALSE(alvo.isNull()) << nome.toStdString();
    if (alvo.isNull()) return {};
    const QImage tela = test::grabDisplay(tela_->display(), w);
    const int colunas = lessons::colunasGrade(kLarguraJanela);
    QRect melhor;
    double menor = std::numeric_limits<double>::max();
    for (int k = 0; k < colunas * 2; ++k) {
      const QPoint p = lessons::posicaoBotao(k, colunas);
      const QRect r(pixels(p.x()), pixels(p.y()), pixels(lessons::kLadoBotao), pixels(lessons::kLadoBotao));
      if (!tela.rect().contains(r)) continue;
      const QImage botao = tela.copy(r.adjusted(2, 2, -2, -2));
      // The demo's figures are drawn on a transparent background: the button's own shows through.
      const double d = distancia(botao, sobre(alvo, botao.pixelColor(0, 0)));
      if (d < menor) {
        menor = d;
        melhor = r;
      }
    }
    if (distanciaMenor) *distanciaMenor = menor;
    return melhor;
  }

  // Clicks a spot of the window and waits until the runner has drawn what it
  // did (the next list, a window opened) and the screen has settled.
  void clica(const QString& w, QPoint p) {
    EXPECT_FALSE(test::actAndSettle(
                     tela_->display(), QString(),
                     [&] {
                       x_->run({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
                       x_->click(w, p.x(), p.y());
                     },
                     kQuieto)
                     .isNull())
        << "the click showed nothing";
  }
  // A moment without change that tells the runner is done: shorter than the
  // half second a text cursor stays lit or dark.
  static constexpr int kQuieto = 300;

  // Waits until a button of the window shows the named picture: the list the
  // manager answered is drawn.
  bool esperaBotao(const QString& w, const QString& nome) {
    return test::waitFor(
        [&] {
          double d = 0;
          botaoComFigura(w, nome, &d);
          return d < kParecida;
        },
        30000);
  }
  // The button showing the picture differs from it by about 1200; any other
  // button, or none, by ten times more.
  static constexpr double kParecida = 5000;

  void foto(const QString& w, const QString& nome) {
    const QString arquivo = test::saveScreenshot(tela_->display(), nome, w);
    EXPECT_FALSE(arquivo.isEmpty()) << nome.toStdString();
  }

  test::PlayerSandbox box_;
  std::unique_ptr<test::VirtualDisplay> tela_;
  std::unique_ptr<test::Xdo> x_;
  QString cfg_;
  bool pronto_ = false;
};

TEST_F(SiltraNoDemo, ClicksWalkToAcheAFiguraAndThePlayerShowsItsFirstLesson) {
  if (!pronto_) return;
  QProcess* runner =
      box_.start(QStringLiteral("siltra"), {QStringLiteral("/cfg:") + cfg_}, caption::LessonRunnerPrefix, 0);
  ASSERT_TRUE(runner);
  const QString w = x_->waitForWindow(QStringLiteral("^Tavelo \\|"), 30000);
  ASSERT_FALSE(w.isEmpty());
  // The runner started the manager, which answered the disciplines.
  ASSERT_TRUE(test::waitFor([&] { return findWindow(caption::ScriptManager, 2) != 0; }, 30000))
      << "the script manager did not start";
  ASSERT_TRUE(esperaBotao(w, QStringLiteral("atencao"))) << "the disciplines were not shown";

  // "Atenção" (the eye); its project, topic and theme are single and passed.
  clica(w, botaoComFigura(w, QStringLiteral("atencao")).center());
  // The level screen: the options "1" and "2" and the stories.
  foto(w, QStringLiteral("siltra_niveis"));
  clica(w, {pixels(kFrameEsquerda + kDif0Esquerda + kDifLargura / 2),
            pixels(kFrameTopo + kDif0Topo + kDifAltura / 2)});
  // The scripts' own discipline, then the scripts with the breadcrumb below.
  clica(w, botaoComFigura(w, QStringLiteral("atencao")).center());
  foto(w, QStringLiteral("siltra_roteiros"));
  clica(w, botaoComFigura(w, QStringLiteral("premio")).center());

  // The manager runs the script: the player shows the attention lesson.
  EXPECT_FALSE(x_->waitForWindow(QStringLiteral("^Atenção$"), 60000).isEmpty())
      << "the first lesson of \"Ache a figura\" did not show";
  // No pupil was chosen: the runner said the answers would not be kept, and ran on "Sim".
  EXPECT_EQ(box_.msgboxLog(),
            QStringLiteral("Roteiro sem aluno\t%1\tNenhum aluno foi selecionado: as respostas "
                           "deste roteiro não serão gravadas.\r\nDeseja executá-lo assim "
                           "mesmo?\n")
                .arg(vbYesNo + vbExclamation));

  // Closing the runner closes the manager it started.
  runner->terminate();
  EXPECT_TRUE(test::PlayerSandbox::waitForExit(runner, 20000));
  EXPECT_TRUE(test::waitFor([] { return findWindow(caption::ScriptManager, 2) == 0; }, 30000))
      << "the script manager stayed open";
}

// Twips to pixels of a spot inside a window.
QPoint ponto(int x, int y) { return {pixels(x), pixels(y)}; }

// The block runner beside the lesson runner: at its single-user start (and at
// its own pupil choice) it tells the manager its pupil and class, from its
// register window. A window of this test stands in for it.
void blocoInforma(qint32 aluno, qint32 classe) {
  QWidget cadastros;
  cadastros.setWindowTitle(QStringLiteral("Cadastros"));
  const qint32 de = ModKestal::handleOf(&cadastros);
  ModKestal::SendCopyData(findWindow(caption::ScriptManager, 2), de, MSG_ALUNO, QString::number(aluno));
  ModKestal::SendCopyData(findWindow(caption::ScriptManager, 2), de, MSG_CLASSE, QString::number(classe));
}

// The scripts the teacher starts in the lesson runner are filed under the
// pupil she chose there, the one its caption names: whatever the block runner
// told the manager in between (its generic pupil), from the tree's script
// button and from the manuals window, and with a manager killed and started
// again by hand while the runner stays open. The player is a stand-in that
// ends each lesson it gets with an answer, so that each run has its row.
TEST_F(SiltraNoDemo, ScriptsAreFiledUnderThePupilOfTheRunner) {
  if (!pronto_) return;
  // The manager and its player from a folder of their own: the stand-in
  // player is the one found beside the manager.
  const QString exe = box_.path(QStringLiteral("exe"));
  ASSERT_TRUE(QDir().mkpath(exe));
  ASSERT_TRUE(QFile::copy(test::programPath(QStringLiteral("kestal")), exe + QStringLiteral("/kestal")));
  ASSERT_TRUE(QFile::copy(test::programPath(QStringLiteral("fake_player")), exe + QStringLiteral("/ruvo")));
  QString erro;
  ASSERT_TRUE(test::instalaDemo({box_.path(QStringLiteral("dados")), exe}, &cfg_, &erro))
      << erro.toStdString();
  const QString plano = box_.path(QStringLiteral("plano.txt"));
  QFile f(plano);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("2071 1,A;;;0\n");
  f.close();
  box_.setEnv(QStringLiteral("TAVELO_FAKE_PLAN"), plano);
  box_.setEnv(QStringLiteral("TAVELO_FAKE_PLAN_CYCLE"), QStringLiteral("1"));
  box_.setEnv(QStringLiteral("TAVELO_FAKE_LOG"), box_.path(QStringLiteral("player.log")));
  const QString cadastros = box_.path(QStringLiteral("dados")) + QStringLiteral("/CADASTROS.MDB");
  const auto linhas = [&] {
    return manager::test::queryRows(
        cadastros, QStringLiteral("SELECT LG_Aluno, LG_Classe, RO_Cod FROM LG_LogAulas ORDER BY "
                                  "LG_Cod"));
  };
  const QString daAluna = QStringLiteral("%1\t%2\t").arg(demo::kAluno).arg(demo::kClasse);
  // The row of the run the teacher just started: the next one, once its lesson ended.
  const auto novaLinha = [&](qsizetype antes) {
    QStringList r;
    test::waitFor([&] { return (r = linhas()).size() > antes; }, 60000);
    return r.size() > antes ? r[antes] : QString();
  };

  // The teacher starts the manager by hand (no pupil on its command line), then the runner.
  const QString kestal = exe + QStringLiteral("/kestal");
  QProcess* gerente = box_.start(kestal, {QStringLiteral("/cfg:") + cfg_}, caption::ScriptManager, 2);
  ASSERT_TRUE(gerente);
  QProcess* runner =
      box_.start(QStringLiteral("siltra"), {QStringLiteral("/cfg:") + cfg_}, caption::LessonRunnerPrefix, 0);
  ASSERT_TRUE(runner);
  const QString w = x_->waitForWindow(QStringLiteral("^Tavelo \\|"), 30000);
  ASSERT_FALSE(w.isEmpty());
  ASSERT_TRUE(esperaBotao(w, QStringLiteral("atencao"))) << "the disciplines were not shown";

  // The demo pupil chosen in the history window.
  clica(w, ponto(10100, 7100));
  const QString h = x_->waitForWindow(QStringLiteral("^Histórico$"), 20000);
  ASSERT_FALSE(h.isEmpty()) << "the history window did not open";
  clica(h, ponto(1680, 1605));
  clica(h, ponto(6780, 675));
  EXPECT_FALSE(test::actAndSettle(
                   tela_->display(), QString(),
                   [&] {
                     x_->key(h, {QStringLiteral("D"), QStringLiteral("Return")});
                   },
                   kQuieto)
                   .isNull())
      << "the class was not chosen";
  clica(h, ponto(6000, 1275));
  x_->key(h, {QStringLiteral("Down")});
  clica(h, ponto(8010, 1965));
  ASSERT_FALSE(
      x_->waitForWindow(QStringLiteral("^Tavelo \\| Aluno de demonstra.* \\(Demonstra.*\\) $"), 10000)
          .isEmpty())
      << "the demo pupil was not chosen";
  x_->run({QStringLiteral("windowraise"), w});

  // The block runner opens beside it: its generic pupil.
  blocoInforma(9999, 9999);
  // "Ache a figura" from the tree.
  qsizetype antes = linhas().size();
  clica(w, botaoComFigura(w, QStringLiteral("atencao")).center());
  clica(w, {pixels(kFrameEsquerda + kDif0Esquerda + kDifLargura / 2),
            pixels(kFrameTopo + kDif0Topo + kDifAltura / 2)});
  clica(w, botaoComFigura(w, QStringLiteral("atencao")).center());
  foto(w, QStringLiteral("siltra_aluno_roteiros"));
  blocoInforma(9999, 9999);
  clica(w, botaoComFigura(w, QStringLiteral("premio")).center());
  EXPECT_EQ(novaLinha(antes), daAluna + QString::number(demo::kRoteiro)) << "the script from the tree";

  // The manager killed and started again by hand; the block runner tells it
  // its pupil; a game's manual from the manuals window.
  gerente->kill();
  ASSERT_TRUE(test::PlayerSandbox::waitForExit(gerente));
  gerente = box_.start(kestal, {QStringLiteral("/cfg:") + cfg_}, caption::ScriptManager, 2);
  ASSERT_TRUE(gerente);
  blocoInforma(9999, 9999);
  antes = linhas().size();
  clica(w, ponto(11500, 7100));
  const QString m = x_->waitForWindow(QStringLiteral("^Manuais$"), 10000);
  ASSERT_FALSE(m.isEmpty()) << "the manuals window did not open";
  ASSERT_TRUE(test::waitFor([&] { return x_->window(QStringLiteral("^Manuais$")) == m; }, 10000));
  x_->run({QStringLiteral("mousemove"), QStringLiteral("--window"), m, QString::number(pixels(400)),
           QString::number(pixels(480)), QStringLiteral("click"), QStringLiteral("--repeat"),
           QStringLiteral("2"), QStringLiteral("1")});
  const QString manual = novaLinha(antes);
  EXPECT_TRUE(manual.startsWith(daAluna))
      << "the manual's script after the restart: " << manual.toStdString();
  foto(QString(), QStringLiteral("siltra_aluno_depois_do_reinicio"));
  EXPECT_FALSE(box_.msgboxLog().contains(QStringLiteral("Roteiro sem aluno")))
      << box_.msgboxLog().toStdString();

  runner->terminate();
  EXPECT_TRUE(test::PlayerSandbox::waitForExit(runner, 20000));
}

// The share of dark pixels (text) in the strip under an item button, where its name shows.
double textoSob(const QImage& tela, const QRect& botao) {
  const QRect faixa(botao.left(), botao.bottom() + 2, botao.width(), pixels(380) - 4);
  return test::colourShare(tela.copy(faixa), Qt::black, 250);
}

// The pupil's and the teacher's screens as a teacher meets them: every item
// named under its picture and no two scripts with the same picture; a game's
// manual run from the manuals window while the teacher stands at the scripts,
// who finds them still there; the chart's report page over the chart window,
// printed under its own name, and the scripts uncovered once it is closed.
TEST_F(SiltraNoDemo, TheScreensNameTheirItemsAndKeepTheTeachersPlace) {
  if (!pronto_) return;
  QProcess* runner =
      box_.start(QStringLiteral("siltra"), {QStringLiteral("/cfg:") + cfg_}, caption::LessonRunnerPrefix, 0);
  ASSERT_TRUE(runner);
  const QString w = x_->waitForWindow(QStringLiteral("^Tavelo \\|"), 30000);
  ASSERT_FALSE(w.isEmpty());
  ASSERT_TRUE(test::waitFor([&] { return findWindow(caption::ScriptManager, 2) != 0; }, 30000));
  ASSERT_TRUE(esperaBotao(w, QStringLiteral("atencao"))) << "the disciplines were not shown";
  foto(w, QStringLiteral("siltra_telas_disciplinas"));
  const QRect atencao = botaoComFigura(w, QStringLiteral("atencao"));
  EXPECT_GT(textoSob(test::grabDisplay(tela_->display(), w), atencao), 0.01)
      << "no name under the discipline";

  // The scripts of "Atenção": each with its picture and its name.
  clica(w, atencao.center());
  clica(w, {pixels(kFrameEsquerda + kDif0Esquerda + kDifLargura / 2),
            pixels(kFrameTopo + kDif0Topo + kDifAltura / 2)});
  clica(w, botaoComFigura(w, QStringLiteral("atencao")).center());
  // Each script's picture is found on a button of its own: none is shown twice.
  const QStringList nomes{"premio", "volta", "balanca", "pecas", "letras",
                          "arvore", "livro", "cartas",  "bola"};
  QHash<QString, QRect> lugares;
  const auto roteirosNaTela = [&] {
    lugares.clear();
    QSet<QPair<int, int>> distintos;
    for (const QString& nome : nomes) {
      const QRect r = botaoComFigura(w, nome);
      lugares.insert(nome, r);
      distintos.insert({r.x(), r.y()});
    }
    return distintos.size() == nomes.size();
  };
  const bool mostrados = test::waitFor(roteirosNaTela, 30000);
  foto(w, QStringLiteral("siltra_telas_roteiros"));
  ASSERT_TRUE(mostrados) << "the scripts' screen does not show nine different pictures";
  const QImage roteiros = test::grabDisplay(tela_->display(), w);
  for (const QString& nome : nomes)
    EXPECT_GT(textoSob(roteiros, lugares.value(nome)), 0.01) << "no name under " << nome.toStdString();

  // A game's manual, run from the manuals window: the scripts stay on screen.
  clica(w, ponto(11500, 7100));
  const QString m = x_->waitForWindow(QStringLiteral("^Manuais$"), 10000);
  ASSERT_FALSE(m.isEmpty()) << "the manuals window did not open";
  ASSERT_TRUE(test::waitFor([&] { return x_->window(QStringLiteral("^Manuais$")) == m; }, 10000));
  foto(m, QStringLiteral("siltra_telas_manuais"));
  x_->run({QStringLiteral("mousemove"), QStringLiteral("--window"), m, QString::number(pixels(400)),
           QString::number(pixels(480)), QStringLiteral("click"), QStringLiteral("--repeat"),
           QStringLiteral("2"), QStringLiteral("1")});
  const QString licao = x_->waitForWindow(QStringLiteral("^Atenção$"), 60000);
  ASSERT_FALSE(licao.isEmpty()) << "the manual did not run";
  foto(QString(), QStringLiteral("siltra_telas_manual_rodando"));
  // The lesson's windows stand over the runner: taken off the screen, they show what the teacher left.
  for (const QString& janela : x_->windows(QStringLiteral("^(Atenção|Ctr|Painel).*")))
    x_->run({QStringLiteral("windowunmap"), QStringLiteral("--sync"), janela});
  x_->run({QStringLiteral("windowraise"), w});
  test::waitForStillPicture(tela_->display(), w, 1000);
  foto(w, QStringLiteral("siltra_telas_depois_do_manual"));
  EXPECT_TRUE(roteirosNaTela()) << "the runner left the scripts";

  runner->terminate();
  EXPECT_TRUE(test::PlayerSandbox::waitForExit(runner, 20000));
}

TEST_F(SiltraNoDemo, TheTeacherChoosesTheDemoPupilReadsTheHistoryAndSeesTheChart) {
  if (!pronto_) return;
  if (!test::requireOrSkip(QStringList{QStringLiteral("pdfinfo")})) return;
  const QString pdf = box_.path(QStringLiteral("impresso.pdf"));
  box_.setEnv(QStringLiteral("TAVELO_PRINT_PDF"), pdf);
  QProcess* runner =
      box_.start(QStringLiteral("siltra"), {QStringLiteral("/cfg:") + cfg_}, caption::LessonRunnerPrefix, 0);
  ASSERT_TRUE(runner);
  const QString w = x_->waitForWindow(QStringLiteral("^Tavelo \\|"), 30000);
  ASSERT_FALSE(w.isEmpty());
  ASSERT_TRUE(test::waitFor([&] { return findWindow(caption::ScriptManager, 2) != 0; }, 30000));
  ASSERT_TRUE(esperaBotao(w, QStringLiteral("atencao"))) << "the disciplines were not shown";

  // The history button (the page) opens the teacher's window beside the runner.
  clica(w, ponto(10100, 7100));
  const QString h = x_->waitForWindow(QStringLiteral("^Histórico$"), 20000);
  ASSERT_FALSE(h.isEmpty()) << "the history window did not open";

  // "Selecionar Aluno": the demo class, its first pupil, "Selecionar".
  clica(h, ponto(1680, 1605));
  clica(h, ponto(6780, 675));
  EXPECT_FALSE(test::actAndSettle(
                   tela_->display(), QString(),
                   [&] {
                     x_->key(h, {QStringLiteral("D"), QStringLiteral("Return")});
                   },
                   kQuieto)
                   .isNull())
      << "the class was not chosen";
  clica(h, ponto(6000, 1275));
  x_->key(h, {QStringLiteral("Down")});
  clica(h, ponto(8010, 1965));
  EXPECT_FALSE(
      x_->waitForWindow(QStringLiteral("^Tavelo \\| Aluno de demonstra.* \\(Demonstra.*\\) $"), 10000)
          .isEmpty())
      << "the runner's caption does not name the demo pupil and class";
  foto(h, QStringLiteral("siltra_historico_aluno"));

  // "Histórico de Aulas": the pupil's runs; a click on the first goes to its script.
  clica(h, ponto(1680, 825));
  foto(h, QStringLiteral("siltra_historico"));
  clica(h, ponto(3360 + 120 + 1500, 120 + 360 + 120));
  foto(w, QStringLiteral("siltra_historico_roteiros"));

  // "Selecionar Curso" asks for the class password (the demo's is empty).
  clica(h, ponto(1680, 120 + 360 + 4 * 780 + 345));
  const QString login = x_->waitForWindow(QStringLiteral("^Login$"), 10000);
  ASSERT_FALSE(login.isEmpty()) << "the class password was not asked";
  EXPECT_FALSE(test::actAndSettle(
                   tela_->display(), QString(), [&] { x_->key(login, {QStringLiteral("Return")}); }, kQuieto)
                   .isNull())
      << "the password was not taken";
  foto(h, QStringLiteral("siltra_cursos"));

  // "Desempenho do ALuno": the chart window; "Seleciona Todas" builds sheet and chart.
  clica(h, ponto(1680, 120 + 360 + 3 * 780 + 345));
  const QString g = x_->waitForWindow(QStringLiteral("^Gráfico de Desempenho"), 10000);
  ASSERT_FALSE(g.isEmpty()) << "the chart window did not open";
  clica(g, ponto(1380, 5370));
  foto(g, QStringLiteral("siltra_grafico_demo"));
  EXPECT_EQ(box_.msgboxLog(), QString());

  // "Imprime": the report page shows in the runner's window, the chart window
  // out of its way; printed under the page's own name; closed, the chart is back.
  clica(g, ponto(9960 + 300, 6000 + 300));
  EXPECT_TRUE(
      test::waitFor([&] { return x_->window(QStringLiteral("^Gráfico de Desempenho")).isEmpty(); }, 10000))
      << "the chart window stays over the page";
  foto(QString(), QStringLiteral("siltra_grafico_pagina"));
  clica(w, ponto(8400 + 700 + 300, 6800 + 700 + 300));  // CmdImprimir
  ASSERT_TRUE(test::waitFor([&] { return QFileInfo(pdf).size() > 0; }, 20000)) << "nothing was printed";
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {pdf});
  ASSERT_TRUE(info.waitForFinished(20000));
  const QString dados = QString::fromUtf8(info.readAllStandardOutput());
  EXPECT_TRUE(dados.contains(QRegularExpression("(^|\\n)Title: +Desempenho\\n"))) << dados.toStdString();
  clica(w, ponto(8400 + 2 * 700 + 300, 6800 + 700 + 300));  // Fecha
  EXPECT_FALSE(x_->waitForWindow(QStringLiteral("^Gráfico de Desempenho"), 10000).isEmpty())
      << "the chart window did not come back";
  foto(QString(), QStringLiteral("siltra_grafico_de_volta"));

  runner->terminate();
  EXPECT_TRUE(test::PlayerSandbox::waitForExit(runner, 20000));
}

// A long period of a script with a long name and short runs, asked for by the
// real runner of the real manager: its reply names the script on every run
// and outgrows a message, yet every run reaches the sheet, and its printed
// page counts them all.
TEST_F(SiltraNoDemo, ALongPeriodOfALongNamedScriptIsWholeOnTheSheet) {
  if (!pronto_) return;
  if (!test::requireOrSkip(QStringList{QStringLiteral("pdftotext")})) return;
  const QString dados = box_.path(QStringLiteral("dados"));
  const QString nome = QStringLiteral("Contagem e comparação de quantidades com figuras de bichos, nível 2");
  QString erro;
  // A ready copy of the demo's first script under the long name, in the same course.
  ASSERT_TRUE(manager::test::runSql(
      dados + QStringLiteral("/RUVO.MDB"),
      {QStringLiteral("INSERT INTO RO_Roteiros SELECT 9901, '%1', FI_Cod, SO_Cod, TE_Cod, NI_Cod, DI_Cod, "
                      "RO_Pronta FROM RO_Roteiros WHERE RO_Cod = %2")
           .arg(nome)
           .arg(demo::kRoteiro),
       QStringLiteral("INSERT INTO ROxCL SELECT 9901, CL_Cod FROM ROxCL WHERE RO_Cod = %1")
           .arg(demo::kRoteiro)},
      &erro))
      << erro.toStdString();
  // 3,000 runs of one right answer each, a minute apart, the newest an hour ago.
  const QString cadastros = dados + QStringLiteral("/CADASTROS.MDB");
  ASSERT_TRUE(manager::test::runSql(
      cadastros,
      {QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < 2999) "
                      "INSERT INTO LG_LogAulas (LG_Aluno, LG_Classe, LG_Data, RO_Cod, LG_Resp) "
                      "SELECT %1, %2, datetime('%3', '-' || x || ' minutes'), 9901, '1,A;:' FROM c")
           .arg(demo::kAluno)
           .arg(demo::kClasse)
           .arg(QDateTime::currentDateTime().addSecs(-3600).toString("yyyy-MM-dd HH:mm:ss"))},
      &erro))
      << erro.toStdString();
  // The pupil's right answers of the chart's default period: those 3,000 and the demo's own.
  int acertos = 0;
  const QString desde = QDate::currentDate().addDays(-30).toString("yyyy-MM-dd");
  for (const QString& r : manager::test::queryRows(
           cadastros, QStringLiteral("SELECT LG_Resp FROM LG_LogAulas WHERE LG_Aluno = %1 AND LG_Classe = %2 "
                                     "AND LG_Data >= '%3'")
                          .arg(demo::kAluno)
                          .arg(demo::kClasse)
                          .arg(desde)))
    acertos += int(r.count(QLatin1Char('A')));
  ASSERT_GE(acertos, 3000);

  const QString pdf = box_.path(QStringLiteral("longo.pdf"));
  box_.setEnv(QStringLiteral("TAVELO_PRINT_PDF"), pdf);
  QProcess* runner =
      box_.start(QStringLiteral("siltra"), {QStringLiteral("/cfg:") + cfg_}, caption::LessonRunnerPrefix, 0);
  ASSERT_TRUE(runner);
  const QString w = x_->waitForWindow(QStringLiteral("^Tavelo \\|"), 30000);
  ASSERT_FALSE(w.isEmpty());
  ASSERT_TRUE(test::waitFor([&] { return findWindow(caption::ScriptManager, 2) != 0; }, 30000));
  ASSERT_TRUE(esperaBotao(w, QStringLiteral("atencao"))) << "the disciplines were not shown";

  // The demo pupil chosen in the history window.
  clica(w, ponto(10100, 7100));
  const QString h = x_->waitForWindow(QStringLiteral("^Histórico$"), 20000);
  ASSERT_FALSE(h.isEmpty()) << "the history window did not open";
  clica(h, ponto(1680, 1605));
  clica(h, ponto(6780, 675));
  EXPECT_FALSE(test::actAndSettle(
                   tela_->display(), QString(),
                   [&] {
                     x_->key(h, {QStringLiteral("D"), QStringLiteral("Return")});
                   },
                   kQuieto)
                   .isNull())
      << "the class was not chosen";
  clica(h, ponto(6000, 1275));
  x_->key(h, {QStringLiteral("Down")});
  clica(h, ponto(8010, 1965));
  ASSERT_FALSE(
      x_->waitForWindow(QStringLiteral("^Tavelo \\| Aluno de demonstra.* \\(Demonstra.*\\) $"), 10000)
          .isEmpty())
      << "the demo pupil was not chosen";

  // The chart window, "Seleciona Todas", the sheet, its page printed.
  clica(h, ponto(1680, 120 + 360 + 3 * 780 + 345));
  const QString g = x_->waitForWindow(QStringLiteral("^Gráfico de Desempenho"), 10000);
  ASSERT_FALSE(g.isEmpty()) << "the chart window did not open";
  clica(g, ponto(1380, 5370));
  clica(g, ponto(1380 + 300, 5880 + 300));
  foto(g, QStringLiteral("siltra_planilha_longa"));
  EXPECT_EQ(box_.msgboxLog(), QString());
  clica(g, ponto(9960 + 300, 6000 + 300));
  ASSERT_TRUE(
      test::waitFor([&] { return x_->window(QStringLiteral("^Gráfico de Desempenho")).isEmpty(); }, 10000))
      << "the page did not show";
  clica(w, ponto(8400 + 700 + 300, 6800 + 700 + 300));  // CmdImprimir
  QString texto;
  ASSERT_TRUE(test::waitFor(
      [&] {
        if (QFileInfo(pdf).size() == 0) return false;
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        if (!p.waitForFinished(20000)) return false;
        texto = QString::fromUtf8(p.readAllStandardOutput());
        return texto.contains(QStringLiteral("TOTAL GERAL"));
      },
      60000))
      << "no page with the grand total was printed";
  const QRegularExpressionMatch total =
      QRegularExpression(QStringLiteral("TOTAL GERAL \\*+\\s+(\\d+)\\s+(\\d+)")).match(texto);
  ASSERT_TRUE(total.hasMatch()) << texto.right(2000).toStdString();
  EXPECT_EQ(total.captured(1).toInt(), acertos) << "every run on the sheet";

  runner->terminate();
  EXPECT_TRUE(test::PlayerSandbox::waitForExit(runner, 20000));
}

}  // namespace
}  // namespace tavelo
