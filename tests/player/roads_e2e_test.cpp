// The real player on a virtual display, its hub a recording manager in this
// test, input given with xdotool:
// - an author's edit on the path's and the steering game's editors, then the
//   hub's next lesson (2060) or the author's F10: the player asks "Deseja
//   gravar as alterações antes de sair?" (answered with its default, "Sim"),
//   the edit reaches the hub (2119) before the road goes on;
// - a pupil who earned two rewards in one attention lesson, replaced by
//   another mid-lesson, by the same lesson again, or going on as another
//   pupil's: each takes its whole row of right answers;
// - a pupil who walks a road out and back along one street with the arrow
//   keys: the road's end completes it, and the next lesson is asked with her
//   right answer and her path.
// Pictures in the build's artefacts (artefacts/e2e).
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/lesson/estr_peca.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/twips.h"
#include "support/fake_hub.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/x_tools.h"

namespace tavelo::test {
namespace {

const QString kPergunta = QStringLiteral("Deseja gravar as alterações antes de sair?");

// A figure written as a PNG file named by its full path.
QString figura(const QTemporaryDir& dir, const QString& nome, QSize tamanho, const QColor& cor) {
  const QString arquivo = dir.path() + QLatin1Char('/') + nome + QStringLiteral(".png");
  QImage img(tamanho, QImage::Format_RGB32);
  img.fill(cor);
  QPainter p(&img);
  p.drawText(img.rect(), Qt::AlignCenter, nome);
  p.end();
  img.save(arquivo, "PNG");
  return arquivo;
}

class EstradasNaTela : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!requireOrSkip({QStringLiteral("Xvfb"), QStringLiteral("xdotool")})) {
      skipped_ = true;
      return;
    }
    ASSERT_FALSE(x_.display().isEmpty()) << "the virtual display did not start";
    box_.setDisplay(x_.display());
  }
  // Sends a lesson and waits for the window of that caption, painted.
  QString mostra(FakeHub& hub, const QString& texto, const QString& janela) {
    const QImage antes = grabDisplay(x_.display());
    EXPECT_TRUE(hub.sendTo(caption::Player, MSG_TEXTO_AULA, texto));
    const QString w = xdo_.waitForWindow(QStringLiteral("^%1$").arg(janela), 20000);
    if (w.isEmpty()) return w;
    EXPECT_FALSE(waitForChangeToSettle(x_.display(), w, antes.copy(xdo_.geometry(w))).isNull());
    return w;
  }
  // A steering game's or a path's lesson (the path's road and its piece's
  // time as given), its pieces' figures in the temporary folder.
  QString espacial(const char* tipo, int codigo, const QString& estrada = QStringLiteral("10/50&60/50"),
                   const QString& tempo = QStringLiteral("0.5")) {
    const bool jogo = QLatin1String(tipo) == QLatin1String("V_GAME");
    lesson::Aula a;
    a.Pecas.redim(3, jogo ? 1 : 2);
    a.Pecas(1, 1).Figura = figura(figuras_, QStringLiteral("campo"), {767, 365}, QColor(120, 200, 120));
    a.Pecas(1, 1).Contorno = QStringLiteral("10/10&50/10&50/90&10/90");
    if (!jogo)
      a.Pecas(1, 2).Figura = figura(figuras_, QStringLiteral("chegada"), {765, 359}, QColor(250, 220, 60));
    a.Pecas(2, 1).Figura = figura(figuras_, QStringLiteral("carro"), {68, 44}, QColor(210, 40, 40));
    a.Pecas(2, 1).Texto = tempo;
    if (!jogo) a.Pecas(2, 1).Contorno = estrada;
    a.Pecas(3, 1).Figura = figura(figuras_, QStringLiteral("lua"), {68, 44}, QColor(40, 40, 200));
    a.Modos.redim(1);
    a.Modos(1).CodAtividade = 1;
    a.Modos(1).CodModo = 1;
    a.Modos(1).ComFigura = true;
    a.Opcoes.redim(1);
    a.CodAula = codigo;
    return a.Monta_TextoAula() + QStringLiteral("<TA>") + QString::fromLatin1(tipo);
  }
  // The author's new time for piece 1: its figure pressed to show its frame,
  // then its time box, whose frame lies at 240, 3720 (steering game) or 240,
  // 2880 (path).
  void editaTempo(const QString& w, double topoDoQuadro) {
    const QPoint peca = twipsPoint(240 + 847, 6000 + 547);
    EXPECT_FALSE(actAndSettle(x_.display(), w, [&] { xdo_.click(w, peca.x(), peca.y()); }).isNull());
    const QPoint tempo = twipsPoint(240 + 720 + 480, topoDoQuadro + 1560 + 150);
    EXPECT_FALSE(actAndSettle(x_.display(), w,
                              [&] {
                                xdo_.click(w, tempo.x(), tempo.y());
                                xdo_.key(w, {QStringLiteral("ctrl+a")});
                                xdo_.type(w, QStringLiteral("0.7"));
                              })
                     .isNull())
        << "the edit showed nothing";
  }
  // The time of piece 1 in the lesson the hub was sent to store.
  static QString tempoGuardado(const FakeHub& hub) {
    lesson::Aula a;
    QString texto = hub.texts(MSG_GRAVA_AULA).value(0);
    if (!a.Le_TextoAula(texto).accepted || !a.Pecas.contains(2, 1)) return QString();
    return a.Pecas(2, 1).Texto;
  }

  bool skipped_ = false;
  VirtualDisplay x_;
  PlayerSandbox box_;
  Xdo xdo_{x_.display()};
  QTemporaryDir figuras_{QDir::tempPath() + QStringLiteral("/estradasXXXXXX")};
};

// The hub's next lesson over the path's edited editor: asked, the edit
// stored, then the next lesson shows. The author's F10 over the steering
// game's edited editor: asked, stored, then the end.
TEST_F(EstradasNaTela, AnEditedEditorIsStoredBeforeTheHubsLessonOrTheEnd) {
  if (skipped_) return;
  FakeHub hub(caption::ScriptManager);
  ASSERT_TRUE(box_.startPlayer({QStringLiteral("/HOOK:"), QStringLiteral("/MT:")}));
  const QString percurso = mostra(hub, espacial("PERCURSO", 9172), QStringLiteral("Percurso"));
  ASSERT_FALSE(percurso.isEmpty()) << "the path's editor did not show";
  editaTempo(percurso, 2880);
  saveScreenshot(x_.display(), QStringLiteral("estrada_editor_editado"), percurso);
  hub.clear();

  EXPECT_TRUE(hub.sendTo(caption::Player, MSG_TEXTO_AULA, espacial("V_GAME", 9171)));
  ASSERT_TRUE(hub.waitFor(MSG_GRAVA_AULA, 1, 20000)) << box_.msgboxLog().toStdString();
  EXPECT_TRUE(box_.msgboxLog().contains(kPergunta));
  EXPECT_EQ(tempoGuardado(hub), QStringLiteral("0.7"));
  ASSERT_TRUE(hub.waitFor(MSG_DADOS_JOGO, 1, 20000)) << "the next lesson did not start";
  EXPECT_EQ(hub.messages().front().code, MSG_GRAVA_AULA);
  const QString jogo = xdo_.waitForWindow(QStringLiteral("^Jogo de direção$"), 20000);
  ASSERT_FALSE(jogo.isEmpty()) << "the next lesson did not show";
  ASSERT_FALSE(waitForPaintedWindow(x_.display(), jogo, 300, 30000).isNull());
  saveScreenshot(x_.display(), QStringLiteral("estrada_proxima_aula"), jogo);

  editaTempo(jogo, 3720);
  hub.clear();
  xdo_.key(jogo, {QStringLiteral("F10")});
  ASSERT_TRUE(hub.waitFor(MSG_ENCERRA, 1, 20000)) << box_.msgboxLog().toStdString();
  ASSERT_EQ(hub.count(MSG_GRAVA_AULA), 1);
  EXPECT_EQ(tempoGuardado(hub), QStringLiteral("0.7"));
  EXPECT_EQ(hub.messages().front().code, MSG_GRAVA_AULA);
  EXPECT_EQ(box_.msgboxLog().count(kPergunta), 2);
}

// Two rewards earned in one lesson, then the teacher's road: the hub starts
// another lesson mid-lesson (another script chosen), the same lesson again (a
// new run of the script, or the script started for another pupil), or only
// tells the player that its pupil changed (the lesson goes on as the new
// pupil's). Each time the lesson shown ends only after five right answers,
// its whole row: the row is the pupil's work.
TEST_F(EstradasNaTela, ALessonThatReplacesAnotherTakesItsWholeRow) {
  if (skipped_) return;
  FakeHub hub(caption::ScriptManager);
  const QString cnf = box_.configWithoutFlight();
  ASSERT_FALSE(cnf.isEmpty());
  // Rewards that show a medal, so that the pictures show the row.
  {
    QFile ruvo(box_.path(QStringLiteral("config")) + QStringLiteral("/ruvo.cfg"));
    ASSERT_TRUE(ruvo.open(QIODevice::Append));
    ruvo.write(QStringLiteral("FIGURAS: %1\r\n")
                   .arg(figura(figuras_, QStringLiteral("medalha"), {40, 40}, QColor(250, 190, 0)))
                   .toLatin1());
  }
  ASSERT_TRUE(box_.startPlayer({QStringLiteral("/HOOK:"), cnf}));
  // An attention lesson stepped by hand (Page Down), three figures, the first the target.
  const auto atencao = [&](int codigo, const QString& prefixo) {
    lesson::Aula a;
    a.Pecas.redim(3, 1);
    for (int i = 1; i <= 3; ++i)
      a.Pecas(i, 1).Figura =
          figura(figuras_, prefixo + QString::number(i), {300, 200},
                 QColor::fromHsv(i * 100 + (prefixo == QLatin1String("A") ? 0 : 50), 200, 220));
    a.Pecas(1, 1).Opcao = QStringLiteral("@");
    a.Modos.redim(1);
    a.Modos(1).CodAtividade = 1;
    a.Modos(1).CodModo = 1;
    a.Modos(1).ComFigura = true;
    a.Opcoes.redim(1);
    a.Opcoes(1).Texto = QStringLiteral("0");
    a.CodAula = codigo;
    return a.Monta_TextoAula() + QStringLiteral("<TA>ATENÇÃO");
  };
  const QPoint item = twipsRect(480, 480, 4250, 2750).center();
  // Page Down until the figure shown changes: a key that came while the
  // player was busy with the answer before is given again.
  const auto passo = [&](const QString& w) {
    for (int vez = 0; vez < 5; ++vez)
      if (!actAndSettle(
               x_.display(), w, [&] { xdo_.key(w, {QStringLiteral("Next")}); }, 300, 3000)
               .isNull())
        return true;
    return false;
  };
  // A right answer: the target brought back by that many steps (it shows
  // first at the start, and stays on once pressed), then pressed, and its
  // reward shown in the row with the screen still again: the player has
  // handled the answer, and a next-lesson request it made has been sent.
  const auto acerta = [&](const QString& w, int passos) {
    for (int k = 0; k < passos; ++k)
      if (!passo(w)) return false;
    return !actAndSettle(x_.display(), QString(), [&] { xdo_.click(w, item.x(), item.y()); }).isNull();
  };
  struct Estrada {
    const char* nome;
    const char* seguinte;  // the lesson the hub sends ("" : none, it asks for the answers)
  };
  const Estrada estradas[] = {{"outra_aula", "B"}, {"mesma_aula", "A"}, {"outro_aluno", ""}};
  int codigo = 9201;
  for (const Estrada& e : estradas) {
    SCOPED_TRACE(e.nome);
    const QString a = atencao(codigo, QStringLiteral("A"));
    QString w = mostra(hub, a, QStringLiteral("Atenção"));
    ASSERT_FALSE(w.isEmpty()) << "the lesson did not show";
    for (int vez = 0; vez < 2; ++vez) ASSERT_TRUE(acerta(w, vez == 0 ? 0 : 3));
    ASSERT_TRUE(passo(w));  // the second answer taken
    saveScreenshot(x_.display(), QStringLiteral("estrada_%1_duas_recompensas").arg(QLatin1String(e.nome)));
    hub.clear();

    const QString seguinte = QString::fromLatin1(e.seguinte);
    int passos = 0;
    if (seguinte.isEmpty()) {
      // The hub's ask as its pupil changes: the row empties on the screen and
      // the lesson goes on with what it shows.
      bool pediu = false;
      const QImage depois = actAndSettle(
          x_.display(), QString(), [&] { pediu = hub.sendTo(caption::Player, MSG_HISTORICO, QString()); });
      ASSERT_TRUE(pediu);
      EXPECT_FALSE(depois.isNull()) << "the row did not empty on the screen";
      passos = 2;
    } else {
      w = mostra(hub, seguinte == QLatin1String("A") ? a : atencao(codigo + 1, QStringLiteral("B")),
                 QStringLiteral("Atenção"));
      ASSERT_FALSE(w.isEmpty());
    }
    // The first pupil's answers went to the hub as that lesson's.
    ASSERT_EQ(hub.count(MSG_HISTORICO), 1);
    EXPECT_EQ(hub.texts(MSG_HISTORICO).front().count(QStringLiteral(",A;")), 2);
    saveScreenshot(x_.display(), QStringLiteral("estrada_%1_depois").arg(QLatin1String(e.nome)));
    int certas = 0;
    while (hub.count(MSG_PROXIMA) == 0 && certas < 8) {
      if (!acerta(w, certas == 0 ? passos : 3)) break;
      ++certas;
    }
    EXPECT_EQ(certas, 5) << "the lesson ended after " << certas << " right answers";
    ASSERT_EQ(hub.count(MSG_PROXIMA), 1);
    EXPECT_EQ(hub.texts(MSG_PROXIMA).front().count(QStringLiteral(",A;")), seguinte.isEmpty() ? 7 : 5);
    codigo += 10;
  }
}

// The road from (10, 50) out to (80, 50) and back along the same street to
// (20, 50), walked with the arrow keys, each step seen on the screen: fourteen
// to the right, then twelve back. Where the road comes back along itself the
// steps back are steps along it, and its end completes the path: the right
// answer and the path go to the hub with the request for the next lesson.
TEST_F(EstradasNaTela, ARoadOutAndBackIsWalkedWithTheArrowKeysToItsEnd) {
  if (skipped_) return;
  FakeHub hub(caption::ScriptManager);
  const QString cnf = box_.configWithoutFlight();
  ASSERT_FALSE(cnf.isEmpty());
  ASSERT_TRUE(box_.startPlayer({QStringLiteral("/HOOK:"), cnf}));
  const QString w =
      mostra(hub, espacial("PERCURSO", 9174, QStringLiteral("10/50&80/50&20/50"), QStringLiteral("0.1")),
             QStringLiteral("Percurso"));
  ASSERT_FALSE(w.isEmpty()) << "the path did not show";
  const QPoint carro = twipsPoint(240 + 847, 6000 + 547);
  EXPECT_FALSE(actAndSettle(x_.display(), w, [&] { xdo_.click(w, carro.x(), carro.y()); }).isNull())
      << "choosing the car showed nothing";
  int passos = 0;
  const auto anda = [&](const QString& tecla, int vezes) {
    for (int i = 0; i < vezes && hub.count(MSG_PROXIMA) == 0; ++i) {
      const QImage antes = grabDisplay(x_.display(), w);
      xdo_.key(w, {tecla});
      if (!waitForPictureChange(x_.display(), w, antes, 5000).isNull()) ++passos;
    }
  };
  anda(QStringLiteral("Right"), 14);
  saveScreenshot(x_.display(), QStringLiteral("estrada_ida_e_volta_na_ponta"), w);
  anda(QStringLiteral("Left"), 11);
  // One step short of its end, back at the start of the street: the road goes on.
  saveScreenshot(x_.display(), QStringLiteral("estrada_ida_e_volta_um_passo_antes"), w);
  EXPECT_EQ(hub.count(MSG_PROXIMA), 0);
  anda(QStringLiteral("Left"), 1);
  ASSERT_TRUE(hub.waitFor(MSG_PROXIMA, 1, 20000)) << "the road was not walked to its end: " << passos
                                                  << " steps seen; " << box_.msgboxLog().toStdString();
  EXPECT_EQ(passos, 26);
  const QString texto = hub.texts(MSG_PROXIMA).front();
  EXPECT_TRUE(texto.contains(QStringLiteral("A;")) && texto.contains(QStringLiteral(";Pontos=100Percurso=")))
      << texto.toStdString();
  EXPECT_EQ(box_.msgboxLog(), QString());
}

}  // namespace
}  // namespace tavelo::test
