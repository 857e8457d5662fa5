// The real player's authoring screens on a virtual display (the grid's panel,
// the steering game's and the path's editors), started for a lesson by a hub
// that is a process of its own; the hub is killed in the middle of an edit.
// The player keeps the screen with the edit and says that the hub is gone;
// the author's save, given with xdotool, goes to the next hub that appears,
// and the player then ends. Pictures in the build's artefacts (artefacts/e2e).
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include "common/lesson/estr_peca.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/twips.h"
#include "support/fake_hub.h"
#include "support/peer_process.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/x_tools.h"

namespace tavelo::test {
namespace {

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

struct Tela {
  const char* name;
  const char* janela;    // the form's caption
  QPoint peca;           // where piece 1 is pressed to show its fields (none for the grid)
  QPoint edicao;         // where the edit is typed
  QPoint fim;            // the end button
  const char* digitado;  // what is typed
  const char* esperado;  // what the saved lesson holds for it
};

void PrintTo(const Tela& t, std::ostream* os) { *os << t.name; }

const Tela kTelas[] = {
    // Cell 41 of a 10 x 10 grid on its picture at 240, 120 twips (8700 x 6525).
    {"Grid",
     "Palavras Cruzadas",
     {},
     twipsPoint(240 + 435, 120 + 4 * 652.5 + 326),
     twipsRect(9120, 3180, 2535, 495).center(),
     "sol",
     "sol$41$2"},
    // Piece 1's speed box in its frame (the frame at 240, 3720; the box at 720, 1560 in it).
    {"SteeringEditor", "Jogo de direção", twipsPoint(240 + 847, 6000 + 547),
     twipsPoint(240 + 720 + 480, 3720 + 1560 + 150), twipsRect(10080, 7440, 1815, 375).center(), "0.7",
     "0.7"},
    // The path's frame lies at 240, 2880.
    {"PathEditor", "Percurso", twipsPoint(240 + 847, 6000 + 547),
     twipsPoint(240 + 720 + 480, 2880 + 1560 + 150), twipsRect(10080, 7440, 1815, 375).center(), "0.7",
     "0.7"},
};

QString licao(const Tela& t, const QTemporaryDir& dir) {
  lesson::Aula a;
  const QString nome = QString::fromLatin1(t.name);
  if (nome == QLatin1String("Grid")) {
    a.Pecas.redim(2, 1);
    a.Pecas(1, 1).Texto = QStringLiteral("10/10");
    a.Pecas(2, 1).Texto = QStringLiteral("CASA$23$2");
  } else {
    const bool jogo = nome == QLatin1String("SteeringEditor");
    a.Pecas.redim(3, jogo ? 1 : 2);
    a.Pecas(1, 1).Figura = figura(dir, QStringLiteral("campo"), {767, 365}, QColor(120, 200, 120));
    a.Pecas(1, 1).Contorno = QStringLiteral("10/10&50/10&50/90&10/90");
    if (!jogo)
      a.Pecas(1, 2).Figura = figura(dir, QStringLiteral("chegada"), {765, 359}, QColor(250, 220, 60));
    a.Pecas(2, 1).Figura = figura(dir, QStringLiteral("carro"), {68, 44}, QColor(210, 40, 40));
    a.Pecas(2, 1).Texto = QStringLiteral("0.5");
    if (!jogo) a.Pecas(2, 1).Contorno = QStringLiteral("10/50&60/50");
    a.Pecas(3, 1).Figura = figura(dir, QStringLiteral("lua"), {68, 44}, QColor(40, 40, 200));
  }
  a.Modos.redim(1);
  a.Modos(1).CodAtividade = 1;
  a.Modos(1).CodModo = 1;
  a.Modos(1).ComFigura = true;
  a.Opcoes.redim(1);
  a.CodAula = 9171;
  const char* tipo = nome == QLatin1String("Grid")             ? "CRUZADA"
                     : nome == QLatin1String("SteeringEditor") ? "V_GAME"
                                                               : "PERCURSO";
  return a.Monta_TextoAula() + QStringLiteral("<TA>") + QString::fromLatin1(tipo);
}

// A text as a reply fixture writes it.
QString emFixture(QString texto) {
  return texto.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
      .replace(QLatin1Char('\t'), QStringLiteral("\\t"))
      .replace(QLatin1Char('\r'), QStringLiteral("\\r"))
      .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

class AuthoringHubKilled : public ::testing::TestWithParam<Tela> {
 protected:
  void SetUp() override {
    if (!requireOrSkip({QStringLiteral("Xvfb"), QStringLiteral("xdotool")})) {
      skipped_ = true;
      return;
    }
    ASSERT_FALSE(x_.display().isEmpty()) << "the virtual display did not start";
    box_.setDisplay(x_.display());
  }
  bool skipped_ = false;
  VirtualDisplay x_;
  PlayerSandbox box_;
  Xdo xdo_{x_.display()};
  QTemporaryDir figuras_{QDir::tempPath() + QStringLiteral("/autoriaXXXXXX")};
};

TEST_P(AuthoringHubKilled, TheEditStaysAndItsSaveGoesToTheNextHub) {
  if (skipped_) return;
  const Tela& t = GetParam();
  const QString cfg = box_.configWithoutFlight();
  ASSERT_FALSE(cfg.isEmpty());
  // The hub sends the lesson when this test asks it to (2099).
  PeerProcess gerente(box_, caption::ScriptManager,
                      QStringLiteral("2099\t*\t2060\t") + emFixture(licao(t, figuras_)), caption::Player);
  ASSERT_TRUE(gerente.started());
  ASSERT_TRUE(box_.startPlayer({QStringLiteral("/HOOK:"), cfg, QStringLiteral("/MT:")}));
  {
    FakeHub pedido(QStringLiteral("Tavelo | teste"));
    ASSERT_TRUE(pedido.sendTo(caption::ScriptManager, 2099, QString()));
  }
  ASSERT_TRUE(gerente.waitFor(MSG_DADOS_JOGO)) << "the lesson did not start";
  const QString w = xdo_.waitForWindow(QStringLiteral("^%1$").arg(QString::fromUtf8(t.janela)));
  ASSERT_FALSE(w.isEmpty()) << t.janela << " did not show";
  ASSERT_FALSE(waitForPaintedWindow(x_.display(), w, 300, 30000).isNull());

  // The author's edit.
  if (!t.peca.isNull()) {
    EXPECT_FALSE(actAndSettle(x_.display(), w, [&] { xdo_.click(w, t.peca.x(), t.peca.y()); }).isNull());
  }
  EXPECT_FALSE(actAndSettle(x_.display(), w,
                            [&] {
                              xdo_.click(w, t.edicao.x(), t.edicao.y());
                              if (!t.peca.isNull()) xdo_.key(w, {QStringLiteral("ctrl+a")});
                              xdo_.type(w, QString::fromLatin1(t.digitado));
                            })
                   .isNull())
      << "the edit showed nothing";

  // The hub is killed: the player stays with the edit and says so.
  gerente.process()->kill();
  ASSERT_TRUE(gerente.process()->waitForFinished(10000));
  EXPECT_TRUE(FakeHub::waitUntil(
      [&] {
        return box_.msgboxLog().contains(
            QStringLiteral("Problemas na comunicação com os programas do TAVELO"));
      },
      15000))
      << "the player did not say that its hub is gone";
  EXPECT_EQ(box_.player().state(), QProcess::Running) << "the player ended with the author's edit";
  EXPECT_FALSE(xdo_.window(QStringLiteral("^%1$").arg(QString::fromUtf8(t.janela))).isEmpty());
  saveScreenshot(x_.display(),
                 QStringLiteral("autoria_sem_hub_%1").arg(QString::fromLatin1(t.name).toLower()), w);

  // The next hub appears; the end button's question is answered with its
  // default, "Sim": the save goes to that hub, and the player ends.
  FakeHub proximo(caption::ScriptManager);
  xdo_.click(w, t.fim.x(), t.fim.y());
  ASSERT_TRUE(proximo.waitFor(MSG_GRAVA_AULA, 1, 20000)) << box_.msgboxLog().toStdString();
  lesson::Aula a;
  QString texto = proximo.texts(MSG_GRAVA_AULA).front();
  ASSERT_TRUE(a.Le_TextoAula(texto).accepted);
  QStringList textos;
  for (int i = 1; i <= a.Pecas.ubound(1); ++i) textos << a.Pecas(i, 1).Texto;
  EXPECT_TRUE(textos.contains(QString::fromLatin1(t.esperado)))
      << textos.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(box_.waitForExit(20000)) << "the player did not end after the save";
  EXPECT_EQ(proximo.count(MSG_ENCERRA), 0) << "the next hub heard the end of a lesson it never ran";
}

INSTANTIATE_TEST_SUITE_P(Screens, AuthoringHubKilled, ::testing::ValuesIn(kTelas),
                         [](const ::testing::TestParamInfo<Tela>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tavelo::test
