// Authoring the demo's lessons on a virtual X display with the real script
// manager and the suite's own picker and outline tool: the steering game's
// editor takes a background from lumbra and an outline from ravesk, the path's
// editor a route from ravesk, the grid's panel inserts a figure chosen in
// lumbra; each edited lesson goes to the manager with 2119 and is read back
// from the lesson database. The drawing editor's lesson is saved in its own
// database, and the book viewer's book goes to the lesson editor.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/lesson/estr_peca.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/twips.h"
#include "demo/instalacao.h"
#include "lumbra/ferramentas_no_display.h"
#include "player/activities/grid/geometria.h"
#include "support/demo_install.h"
#include "support/fake_hub.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/wait.h"
#include "support/x_tools.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo::test {
namespace {

class AutoriaComGerenciador : public ::testing::Test {
 protected:
  // The installation's folder is made from the template (its "X"s made unique).
  explicit AutoriaComGerenciador(const QString& pasta = QStringLiteral("/autoriaXXXXXX"))
      : dir_(QDir::tempPath() + pasta) {}
  void SetUp() override {
    if (!requireOrSkip({"Xvfb", "xdotool"})) {
      skipped_ = true;
      return;
    }
    ASSERT_FALSE(x_.display().isEmpty()) << "the virtual display did not start";
    QString erro;
    ASSERT_TRUE(
        test::instalaDemo({dados(), manager::test::buildFolder("TAVELO_BIN_DIR", "/../bin")}, &cfg_, &erro))
        << erro.toStdString();
    box_.setDisplay(x_.display());
    box_.setEnv(QStringLiteral("TAVELO_SYSDIR"), dir_.filePath(QStringLiteral("sistema")));
    box_.setEnv(QStringLiteral("TAVELO_DATA_DIR"), dados());
  }
  // A walk leaves no tool behind but the keeper of its last answer, and that
  // one goes once another program copies.
  void TearDown() override {
    if (skipped_ || x_.display().isEmpty()) return;
    EXPECT_TRUE(waitFor([&] { return ferramentasNoDisplay(x_.display()) <= 1; }, 20000))
        << ferramentasNoDisplay(x_.display()) << " picker processes left";
    EXPECT_TRUE(outroProgramaCopia(x_.display()));
    EXPECT_TRUE(waitFor([&] { return ferramentasNoDisplay(x_.display()) == 0; }, 20000))
        << ferramentasNoDisplay(x_.display()) << " picker processes left after another program copied";
  }
  QString dados() const { return dir_.filePath(QStringLiteral("dados")); }
  QString banco() const { return dados() + QStringLiteral("/RUVO.MDB"); }
  QString consulta(const QString& sql) const {
    return manager::test::queryRows(banco(), sql).join(QLatin1Char('\n'));
  }

  // The authoring player first, then the manager running the script's first lesson in it.
  QString autoria(int roteiro, const QString& janela) {
    EXPECT_TRUE(
        box_.startPlayer({QStringLiteral("/HOOK:"), QStringLiteral("/MT:"), QStringLiteral("/cnf:") + cfg_}));
    EXPECT_NE(box_.start(QStringLiteral("kestal"),
                         {QStringLiteral("/cfg:") + cfg_, QStringLiteral("/EDITA"),
                          QStringLiteral("/ROT:%1").arg(roteiro), QStringLiteral("/ALU:9001"),
                          QStringLiteral("/CLASSE:9001")},
                         caption::ScriptManager),
              nullptr);
    return xdo_.waitForWindow(QStringLiteral("^%1$").arg(janela), 60000);
  }
  void clica(const QString& w, double x, double y) { xdo_.click(w, pixels(x), pixels(y)); }
  int janelasDoPlayer() {
    return int(xdo_.run({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                         QString::number(box_.player().processId())})
                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                   .size());
  }
  // Opens a field's menu by its button and takes its first entry, "Insere".
  void insere(const QString& w, double x, double y) {
    const int antes = janelasDoPlayer();
    clica(w, x, y);
    ASSERT_TRUE(waitFor([&] { return janelasDoPlayer() > antes; }, 10000)) << "the menu did not open";
    ASSERT_TRUE(xdo_.menuKey({QStringLiteral("Down"), QStringLiteral("Return")}))
        << "the menu did not take the keyboard";
    // A closed menu lets the keyboard go; a tooltip of what lies under the pointer may show by then.
    ASSERT_TRUE(waitFor([&] { return !xdo_.keyboardGrabbed(); }, 10000)) << "the menu did not close";
  }
  // The picker started by the button: "bola" typed and chosen with Enter.
  void escolheBola(const QString& w, double x, double y, const QString& foto) {
    clica(w, x, y);
    const QString lumbra = xdo_.waitForWindow(QStringLiteral("^Lumbra - Figuras e Sons$"), 30000);
    ASSERT_FALSE(lumbra.isEmpty()) << "the figure picker did not show";
    xdo_.type(lumbra, QStringLiteral("bola"));
    saveScreenshot(x_.display(), foto, lumbra);
    xdo_.key(lumbra, {QStringLiteral("Return")});
    ASSERT_TRUE(waitFor([&] { return xdo_.window(QStringLiteral("^Lumbra - Figuras e Sons$")).isEmpty(); }));
  }
  QString codigoBola() const {
    return consulta(QStringLiteral("SELECT FI_Cod FROM FI_Figuras WHERE FI_NomeArq = 'bola'"));
  }

  bool skipped_ = false;
  QTemporaryDir dir_;
  QString cfg_;
  VirtualDisplay x_;
  PlayerSandbox box_;
  Xdo xdo_{x_.display()};
};

TEST_F(AutoriaComGerenciador, TheSteeringEditorsBackgroundAndOutlineAreStoredByTheManager) {
  if (skipped_) return;
  const QString jogo = autoria(9004, QStringLiteral("Jogo de direção"));
  ASSERT_FALSE(jogo.isEmpty()) << "the steering game's editor did not show";
  ASSERT_FALSE(codigoBola().isEmpty());

  escolheBola(jogo, 240 + 907, 7440 + 187, QStringLiteral("lumbra_demo"));
  clica(jogo, 6000, 4500);  // the field: the options frame
  insere(jogo, 240 + 7080 + 187, 120 + 300 + 157);

  clica(jogo, 240 + 10440 + 307, 120 + 600 + 157);  // "C 1"
  const QString ravesk = xdo_.waitForWindow(QStringLiteral("^Ravesk - Contorno$"), 30000);
  ASSERT_FALSE(ravesk.isEmpty()) << "the outline tool did not show";
  // Points are placed on the tool's picture as it stands once painted, and each
  // one is seen drawn before the next click: on a busy machine a click sent
  // before the tool has taken the last one lands on a picture that is not yet
  // there, and the outline never closes.
  ASSERT_FALSE(waitForPaintedWindow(x_.display(), ravesk).isNull()) << "the outline tool never painted";
  const QRect r = xdo_.geometry(ravesk);
  const QList<QPoint> pontos{QPoint(r.width() * 2 / 5, r.height() * 2 / 5),
                             QPoint(r.width() * 3 / 5, r.height() * 2 / 5),
                             QPoint(r.width() / 2, r.height() * 3 / 5)};
  for (const QPoint& p : pontos)
    EXPECT_FALSE(actAndSettle(x_.display(), ravesk, [&] { xdo_.click(ravesk, p.x(), p.y()); }).isNull())
        << "the point was not drawn";
  xdo_.click(ravesk, pontos.front().x(), pontos.front().y());  // on the first point: the outline closes
  ASSERT_TRUE(waitFor([&] { return xdo_.window(QStringLiteral("^Ravesk - Contorno$")).isEmpty(); }));
  // The editor's waiting box goes once the tool's process has ended; until then it takes every click.
  ASSERT_TRUE(waitFor([&] { return xdo_.window(QStringLiteral("^Ravesk$")).isEmpty(); }));
  saveScreenshot(x_.display(), QStringLiteral("editor_jogo_gerenciador"), jogo);

  clica(jogo, 10080 + 907, 7440 + 187);  // "Fim da Montagem", answered "Sim"
  const QString sql = QStringLiteral(
      "SELECT FI_Cod, SP_Contorno FROM SP_SubPecas WHERE AU_Cod = 9141 AND SP_SeqPeca = 1 AND SP_SeqSubPeca "
      "= 1");
  ASSERT_TRUE(waitFor([&] { return consulta(sql).section(QLatin1Char('\t'), 0, 0) == codigoBola(); }, 60000))
      << consulta(sql).toStdString() << "\n"
      << box_.msgboxLog().toStdString();
  const QStringList contorno = consulta(sql).section(QLatin1Char('\t'), 1).split(QLatin1Char('&'));
  ASSERT_EQ(contorno.size(), 4) << contorno.join('&').toStdString();
  EXPECT_EQ(contorno.first(), contorno.last());
}

TEST_F(AutoriaComGerenciador, ThePathEditorsRouteFromRaveskIsStoredByTheManager) {
  if (skipped_) return;
  // The manager edits a script's first lesson: the steering game is taken out of the script so
  // that the path comes first.
  QString erro;
  ASSERT_TRUE(manager::test::runSql(
      banco(), {QStringLiteral("DELETE FROM ROxAU WHERE RO_Cod = 9004 AND AU_Cod = 9141")}, &erro))
      << erro.toStdString();
  const QString percurso = autoria(9004, QStringLiteral("Percurso"));
  ASSERT_FALSE(percurso.isEmpty()) << "the path's editor did not show";
  const QString sql = QStringLiteral(
      "SELECT SP_Contorno FROM SP_SubPecas WHERE AU_Cod = 9142 AND SP_SeqPeca = 2 AND SP_SeqSubPeca = 1");
  const QString antes = consulta(sql);

  clica(percurso, 6000, 3000);                           // the field: the options frame
  clica(percurso, 240 + 847, 6000 + 547);                // piece 1's frame
  clica(percurso, 240 + 1380 + 157, 2880 + 2610 + 157);  // its route's "C"
  const QString ravesk = xdo_.waitForWindow(QStringLiteral("^Ravesk - Contorno$"), 30000);
  ASSERT_FALSE(ravesk.isEmpty()) << "the outline tool did not show";
  // An open route of three points, answered with "Pronto" (Enter).
  // Each point seen drawn before the next click, on the picture as it stands once painted.
  ASSERT_FALSE(waitForPaintedWindow(x_.display(), ravesk).isNull()) << "the outline tool never painted";
  const QRect r = xdo_.geometry(ravesk);
  for (const QPoint& p : {QPoint(r.width() / 4, r.height() / 2), QPoint(r.width() / 2, r.height() * 2 / 5),
                          QPoint(r.width() * 3 / 4, r.height() / 2)})
    EXPECT_FALSE(actAndSettle(x_.display(), ravesk, [&] { xdo_.click(ravesk, p.x(), p.y()); }).isNull())
        << "the point was not drawn";
  xdo_.key(ravesk, {QStringLiteral("Return")});
  // The tool ends, then the editor's box that waited for it goes.
  ASSERT_TRUE(waitFor([&] { return xdo_.window(QStringLiteral("^Ravesk - Contorno$")).isEmpty(); }));
  ASSERT_TRUE(waitFor([&] { return xdo_.window(QStringLiteral("^Ravesk$")).isEmpty(); }));
  saveScreenshot(x_.display(), QStringLiteral("percurso_gerenciador"), percurso);

  clica(percurso, 10080 + 907, 7440 + 187);  // "Fim da Montagem", answered "Sim"
  ASSERT_TRUE(waitFor([&] { return consulta(sql) != antes; }, 60000)) << antes.toStdString() << "\n"
                                                                      << box_.msgboxLog().toStdString();
  const QStringList rota = consulta(sql).split(QLatin1Char('&'));
  ASSERT_EQ(rota.size(), 3) << rota.join('&').toStdString();
  // Left to right, the middle point higher (y counts from the bottom).
  const auto ponto = [&](int i) {
    return QPointF(rota[i].section(QLatin1Char('/'), 0, 0).toDouble(),
                   rota[i].section(QLatin1Char('/'), 1, 1).toDouble());
  };
  EXPECT_LT(ponto(0).x(), ponto(1).x());
  EXPECT_LT(ponto(1).x(), ponto(2).x());
  EXPECT_GT(ponto(1).y(), ponto(0).y());
}

// The outline tool's "Cancelar" (Esc) on the car's road answers nothing: the
// road stays. The author gives the car a new time and saves: the manager
// stores the lesson with its road as it was (an emptied road would leave the
// car nothing to walk, and the editor would refuse to store it).
TEST_F(AutoriaComGerenciador, CancelInRaveskLeavesThePathEditorsRoute) {
  if (skipped_) return;
  QString erro;
  ASSERT_TRUE(manager::test::runSql(
      banco(), {QStringLiteral("DELETE FROM ROxAU WHERE RO_Cod = 9004 AND AU_Cod = 9141")}, &erro))
      << erro.toStdString();
  const QString percurso = autoria(9004, QStringLiteral("Percurso"));
  ASSERT_FALSE(percurso.isEmpty()) << "the path's editor did not show";
  const auto campo = [&](const char* coluna) {
    return consulta(QStringLiteral("SELECT %1 FROM SP_SubPecas WHERE AU_Cod = 9142 AND SP_SeqPeca = 2 AND "
                                   "SP_SeqSubPeca = 1")
                        .arg(QLatin1String(coluna)));
  };
  const QString estrada = campo("SP_Contorno");
  ASSERT_TRUE(estrada.contains(QLatin1Char('&'))) << estrada.toStdString();

  clica(percurso, 6000, 3000);                           // the field: the options frame
  clica(percurso, 240 + 847, 6000 + 547);                // piece 1's frame
  clica(percurso, 240 + 1380 + 157, 2880 + 2610 + 157);  // its route's "C"
  const QString ravesk = xdo_.waitForWindow(QStringLiteral("^Ravesk - Contorno$"), 30000);
  ASSERT_FALSE(ravesk.isEmpty()) << "the outline tool did not show";
  ASSERT_FALSE(waitForPaintedWindow(x_.display(), ravesk).isNull()) << "the outline tool never painted";
  const QRect r = xdo_.geometry(ravesk);
  // A point drawn, then the outline given up.
  EXPECT_FALSE(actAndSettle(x_.display(), ravesk, [&] {
                 xdo_.click(ravesk, r.width() / 3, r.height() / 2);
               }).isNull());
  xdo_.key(ravesk, {QStringLiteral("Escape")});
  ASSERT_TRUE(waitFor([&] { return xdo_.window(QStringLiteral("^Ravesk - Contorno$")).isEmpty(); }));
  ASSERT_TRUE(waitFor([&] { return xdo_.window(QStringLiteral("^Ravesk$")).isEmpty(); }));

  // The car's time ("Vel."), then "Fim da Montagem", answered "Sim".
  clica(percurso, 240 + 720 + 487, 2880 + 1560 + 150);
  ASSERT_TRUE(xdo_.key(percurso, {QStringLiteral("ctrl+a")}));
  ASSERT_TRUE(xdo_.type(percurso, QStringLiteral("0.25")));
  saveScreenshot(x_.display(), QStringLiteral("percurso_contorno_cancelado"), percurso);
  clica(percurso, 10080 + 907, 7440 + 187);
  ASSERT_TRUE(waitFor([&] { return campo("SP_Texto") == QLatin1String("0.25"); }, 60000))
      << campo("SP_Texto").toStdString() << "\n"
      << box_.msgboxLog().toStdString();
  EXPECT_EQ(campo("SP_Contorno"), estrada);
}

TEST_F(AutoriaComGerenciador, TheGridPanelsFigureFromLumbraIsStoredByTheManager) {
  if (skipped_) return;
  const QString grade = autoria(9006, QStringLiteral("Palavras Cruzadas"));
  ASSERT_FALSE(grade.isEmpty()) << "the grid's authoring screen did not show";
  const QString contagem =
      QStringLiteral("SELECT COUNT(*) FROM SP_SubPecas WHERE AU_Cod = 9161 AND FI_Cod = %1");
  const int antes = consulta(contagem.arg(codigoBola())).toInt();

  escolheBola(grade, 240 + 277, 7500 + 247, QStringLiteral("lumbra_grade"));
  insere(grade, 3420 + 60 + 157, 7260 + 240 + 157);  // "F" of "Inserir Figura e Som:"
  saveScreenshot(x_.display(), QStringLiteral("grade_com_figura"), grade);

  const QPointF fim = player::grade::btFimMontagem(false);
  clica(grade, fim.x() + 1267, fim.y() + 247);  // "Fim", answered "Sim"
  ASSERT_TRUE(waitFor([&] { return consulta(contagem.arg(codigoBola())).toInt() > antes; }, 60000))
      << consulta(contagem.arg(codigoBola())).toStdString() << "\n"
      << box_.msgboxLog().toStdString();
}

TEST_F(AutoriaComGerenciador, TheDrawingEditorsBackgroundFromLumbraIsSavedInItsLesson) {
  if (skipped_) return;
  const QString zudozir = dados() + QStringLiteral("/Zudozir.MDB");
  const QString fundo = QStringLiteral("SELECT FI_Cod FROM DS_Desenhos WHERE DS_Cod = 9101");
  const QString antes = manager::test::queryRows(zudozir, fundo).join(QLatin1Char(','));
  ASSERT_NE(box_.start(QStringLiteral("zudozir"),
                       {QStringLiteral("/cfg:") + cfg_, QStringLiteral("/AU:9101"), QStringLiteral("/MT:")}),
            nullptr);
  const QString w = xdo_.waitForWindow(QStringLiteral("^Editor de Desenhos - Tavelo$"), 30000);
  ASSERT_FALSE(w.isEmpty());
  // Authoring opens the figure picker at its start; it is closed without a choice, so that the
  // picker the test opens below is the only one.
  const QString inicial = xdo_.waitForWindow(QStringLiteral("^Lumbra - Figuras e Sons$"), 30000);
  ASSERT_FALSE(inicial.isEmpty());
  xdo_.key(inicial, {QStringLiteral("Escape")});
  ASSERT_TRUE(waitFor([&] { return xdo_.window(QStringLiteral("^Lumbra - Figuras e Sons$")).isEmpty(); }));
  // Clicks before the lesson is drawn would be lost: wait for its first paint.
  const QPoint desenho(124 + 70, 50 + 100);
  ASSERT_TRUE(waitFor([&] {
    const QImage img = grabDisplay(x_.display(), w);
    return !img.isNull() && img.pixelColor(desenho) != QColor(0, 0, 0);
  }));
  // "Figuras" in authoring: the figure picker.
  xdo_.click(w, 8 + 52, 50 + 372 + 13);
  const QString lumbra = xdo_.waitForWindow(QStringLiteral("^Lumbra - Figuras e Sons$"), 30000);
  ASSERT_FALSE(lumbra.isEmpty()) << "the figure picker did not show";
  xdo_.type(lumbra, QStringLiteral("bola"));
  xdo_.key(lumbra, {QStringLiteral("Return")});
  ASSERT_TRUE(waitFor([&] { return xdo_.window(QStringLiteral("^Lumbra - Figuras e Sons$")).isEmpty(); }));
  // The drawing's right-button menu: "Figuras", then "Insere Figura"; then Ctrl+S.
  const auto janelas = [&] {
    return xdo_
        .run({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
              QString::number(box_.process(QStringLiteral("zudozir"))->processId())})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
        .size();
  };
  const qsizetype fechado = janelas();
  xdo_.click(w, desenho.x(), desenho.y(), 3);
  ASSERT_TRUE(waitFor([&] { return janelas() > fechado; }, 10000)) << "the menu did not open";
  ASSERT_TRUE(xdo_.menuKey({QStringLiteral("Down"), QStringLiteral("Right")}));
  ASSERT_TRUE(waitFor([&] { return janelas() > fechado + 1; }, 10000)) << "the submenu did not open";
  ASSERT_TRUE(xdo_.menuKey({QStringLiteral("Return")}));
  // Both menus closed let the keyboard go.
  ASSERT_TRUE(waitFor([&] { return !xdo_.keyboardGrabbed(); }, 10000));
  saveScreenshot(x_.display(), QStringLiteral("desenho_com_fundo"), w);
  xdo_.key(w, {QStringLiteral("ctrl+s")});
  const QString codigos =
      consulta(QStringLiteral("SELECT FI_Cod FROM FI_Figuras WHERE FI_NomeArq = 'bola'")) + QLatin1Char(',') +
      manager::test::queryRows(zudozir,
                               QStringLiteral("SELECT FI_Cod FROM FI_Figuras WHERE FI_NomeArq = 'bola'"))
          .join(QLatin1Char(','));
  ASSERT_TRUE(waitFor(
      [&] {
        const QString agora = manager::test::queryRows(zudozir, fundo).join(QLatin1Char(','));
        return agora != antes && !agora.isEmpty() && codigos.split(QLatin1Char(',')).contains(agora);
      },
      30000))
      << antes.toStdString() << " -> " << manager::test::queryRows(zudozir, fundo).join(',').toStdString()
      << "; bola: " << codigos.toStdString() << "\n"
      << box_.msgboxLog().toStdString();
}

// An installation whose folder holds "-", as a home folder "ana-paula" does.
class AutoriaEmPastaComTraco : public AutoriaComGerenciador {
 protected:
  AutoriaEmPastaComTraco() : AutoriaComGerenciador(QStringLiteral("/ana-paulaXXXXXX")) {}
};

// Where the demo's ball shows in a picture of the screen: its red pixels' bounds.
QRect bolaNaTela(const QImage& tela) {
  QRect r;
  for (int y = 0; y < tela.height(); ++y)
    for (int x = 0; x < tela.width(); ++x)
      if (const QColor c = tela.pixelColor(x, y);
          std::abs(c.red() - 220) < 24 && std::abs(c.green() - 30) < 24 && std::abs(c.blue() - 30) < 24)
        r |= QRect(x, y, 1, 1);
  return r;
}

// One pick of lumbra serves every use of the book viewer's figure menu: a menu
// cancelled and the answer used twice. A sound picked next is no animation
// script although the installation's folder holds "-", and the book goes to
// the lesson editor with its figures by their names.
TEST_F(AutoriaEmPastaComTraco, OnePickServesTheBookViewersMenusAsOftenAsItIsUsed) {
  if (skipped_) return;
  // The outside lesson editor that receives an edited book.
  FakeHub editor(caption::LessonEditor);
  ASSERT_NE(box_.start(QStringLiteral("vudero"), {QStringLiteral("/cfg:") + cfg_, QStringLiteral("/MT:")},
                       caption::BookViewer),
            nullptr);
  const QString w = xdo_.waitForWindow(QStringLiteral("^%1$").arg(caption::BookViewer), 30000);
  ASSERT_FALSE(w.isEmpty());
  // Design places in twips are below the menu bar: its height is what the window has beyond the
  // page and the authoring frame under it.
  const int menu = xdo_.geometry(w).height() - pixels(8160 + 1020);
  ASSERT_GT(menu, 0);
  const auto escolhe = [&](const QString& nome, const QString& foto) {
    xdo_.click(w, pixels(1560 + 307), menu + pixels(105 + 247));  // "Chama o Programa Lumbra"
    const QString lumbra = xdo_.waitForWindow(QStringLiteral("^Lumbra - Figuras e Sons$"), 30000);
    ASSERT_FALSE(lumbra.isEmpty()) << "the figure picker did not show";
    xdo_.type(lumbra, nome);
    saveScreenshot(x_.display(), foto, lumbra);
    xdo_.key(lumbra, {QStringLiteral("Return")});
    ASSERT_TRUE(waitFor([&] { return xdo_.window(QStringLiteral("^Lumbra - Figuras e Sons$")).isEmpty(); }));
  };
  const auto janelas = [&] {
    return xdo_
        .run({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
              QString::number(box_.process(QStringLiteral("vudero"))->processId())})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
        .size();
  };
  // The right button on the page's figure (left of the sound buttons, which stand at the figure's
  // top right), then the menu's entry: 1 "Insere", 3 "Substitui", 4 "Cancel". Two clicks in a row
  // fall on two places of the figure, so that they never make a double click.
  int vezes = 0;
  const auto figura = [&](int entrada) {
    const qsizetype fechado = janelas();
    const QPoint lugar = vezes++ % 2 ? QPoint(200, 250) : QPoint(300, 160);
    xdo_.click(w, lugar.x(), lugar.y(), 3);
    ASSERT_TRUE(waitFor([&] { return janelas() > fechado; }, 10000)) << "the figure menu did not open";
    // Keys sent before the menu is drawn may reach it before it takes them.
    ASSERT_FALSE(waitForStillPicture(x_.display(), QString()).isNull());
    QStringList teclas(entrada, QStringLiteral("Down"));
    ASSERT_TRUE(xdo_.menuKey(teclas << QStringLiteral("Return")));
    // The closed menu lets the keyboard go.
    ASSERT_TRUE(waitFor([&] { return !xdo_.keyboardGrabbed(); }, 10000));
  };
  // "Gravar a Aula", confirmed: the book goes to the lesson editor; its pages' figures and scripts.
  const auto gravado = [&](int vez) {
    xdo_.click(w, pixels(60 + 720 + 307), menu + pixels(8160 + 240 + 247));
    EXPECT_TRUE(editor.waitFor(MSG_GRAVA_AULA, vez, 30000)) << box_.msgboxLog().toStdString();
    lesson::Aula livro;
    QStringList paginas;
    if (editor.count(MSG_GRAVA_AULA) < vez ||
        !livro.Le_TextoAula(editor.texts(MSG_GRAVA_AULA).last()).accepted)
      return paginas;
    for (int i = 2; i <= livro.Pecas.ubound(1); ++i)
      paginas << livro.Pecas(i, 1).Figura + QLatin1Char('|') + livro.Pecas(i, 1).Animacao;
    return paginas;
  };

  escolhe(QStringLiteral("bola"), QStringLiteral("lumbra_livro_bola"));
  figura(4);  // "Cancel": the menu read the answer and did nothing
  const QImage semFigura = grabDisplay(x_.display(), w);
  figura(1);  // "Insere": the empty book's one page takes the ball
  // "Insere" on a one-cell screen turns to the next screen, which a one-page book lacks: the
  // first-page button shows the page again, now with its figure.
  xdo_.click(w, pixels(3300 + 247), menu + pixels(7590 + 247));
  EXPECT_TRUE(waitFor([&] { return grabDisplay(x_.display(), w) != semFigura; }, 10000));
  saveScreenshot(x_.display(), QStringLiteral("livro_com_figura"), w);
  // The ball itself shows, not the default picture, and round as it was drawn.
  const QRect naTela = bolaNaTela(grabDisplay(x_.display(), w));
  EXPECT_GT(naTela.width(), 40) << "the page shows no ball";
  EXPECT_LE(std::abs(naTela.width() - naTela.height()), std::max(2, naTela.width() / 40))
      << naTela.width() << " x " << naTela.height();
  figura(1);  // "Insere" again, the same pick: a second page of the ball
  EXPECT_EQ(gravado(1), (QStringList{QStringLiteral("bola|"), QStringLiteral("bola|")}));

  // A sound in the figure menu: neither a figure nor a script; the book stays as it was.
  escolhe(QStringLiteral("parabens"), QStringLiteral("lumbra_livro_som"));
  xdo_.click(w, pixels(3300 + 247), menu + pixels(7590 + 247));
  figura(3);  // "Substitui"
  figura(1);  // "Insere"
  saveScreenshot(x_.display(), QStringLiteral("livro_som_no_menu_da_figura"), w);
  EXPECT_EQ(gravado(2), (QStringList{QStringLiteral("bola|"), QStringLiteral("bola|")}));
  // One keeper at most: the sound's took over from the ball's.
  EXPECT_TRUE(waitFor([&] { return ferramentasNoDisplay(x_.display()) <= 1; }, 20000))
      << ferramentasNoDisplay(x_.display()) << " picker processes";
}

}  // namespace
}  // namespace tavelo::test
