// Lessons the real player cannot play, sent over the wire to it on a virtual
// display as a hub sends them: the hub has its answer to each at once, while
// the box that says why the lesson cannot play is still on the screen; a
// lesson sent while a box is up waits for it; the boxes are closed with a key,
// as a teacher closes them, and then a lesson that plays starts. Pictures in
// the build's artefacts (artefacts/e2e).
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

#include "common/lesson/estr_peca.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/ansi.h"
#include "common/util/twips.h"
#include "common/util/window_registry.h"
#include "player/licao_teste.h"
#include "support/fake_hub.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/x_tools.h"

namespace tavelo::test {
namespace {

// A counting lesson of nine figures of one kind, more than the layout of its
// first variant holds: the form says so in a box of its own, then the player
// says that the lesson cannot start in another.
QString countingTooMany() {
  lesson::Aula a;
  a.Pecas.redim(4, 13);
  a.Pecas(1, 1).Texto = QStringLiteral("Bolas");
  a.Pecas(1, 2).Texto = QStringLiteral("3");
  a.Pecas(1, 3).Texto = QStringLiteral("1 Ponha as bolas na caixa");
  a.Pecas(2, 1).Texto = QStringLiteral("9");
  a.Pecas(2, 1).Figura = QStringLiteral("bola");
  a.Pecas(4, 1).Texto = QStringLiteral("9");
  a.Modos.redim(1);
  a.Modos(1).CodAtividade = 1;
  a.Modos(1).CodModo = 3;
  a.Modos(1).ComTexto = true;
  a.Opcoes.redim(1);
  a.CodAula = 78;
  return a.Monta_TextoAula() + QStringLiteral("<TA>CONTAR");
}

// A picture written as a PNG file: a disc of the colour on white.
QString picture(const QString& arquivo, const QColor& cor) {
  QImage img(120, 120, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setBrush(cor);
  p.drawEllipse(10, 10, 100, 100);
  p.end();
  img.save(arquivo, "PNG");
  return arquivo;
}

// An attention lesson whose three items all show the target (the figure
// given): every sighting the pupil clicks is right, whichever item shows.
QString attentionAllTargets(const QString& figura) {
  lesson::Aula a;
  a.Pecas.redim(3, 1);
  for (int i = 1; i <= 3; ++i) a.Pecas(i, 1).Figura = figura;
  a.Pecas(2, 1).Opcao = QStringLiteral("@");
  a.Modos.redim(1);
  a.Modos(1).CodAtividade = 1;
  a.Modos(1).CodModo = 1;
  a.Modos(1).ComFigura = true;
  a.Opcoes.redim(1);
  a.Opcoes(1).Texto = QStringLiteral("0");
  a.CodAula = 79;
  return a.Monta_TextoAula() + QStringLiteral("<TA>ATENÇÃO");
}

// A hub's send of one message, the answer waited for while this program goes
// on serving its own windows (the fake hub answers the player's ready message
// meanwhile). The answer, or nothing once the time is up or the connection
// closed without one.
class Envio {
 public:
  Envio(qint32 para, qint32 de, quint32 codigo, const QString& texto) : fd_(connectWindow(para)) {
    if (fd_ < 0) return;
    const QByteArray quadro = encodeFrame(codigo, quint32(de), toAnsi(texto));
    qsizetype escrito = 0;
    while (escrito < quadro.size()) {
      const ssize_t n =
          ::send(fd_, quadro.constData() + escrito, size_t(quadro.size() - escrito), MSG_NOSIGNAL);
      if (n > 0) {
        escrito += n;
        continue;
      }
      pollfd p{fd_, POLLOUT, 0};
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && ::poll(&p, 1, 1000) >= 0) continue;
      ::close(std::exchange(fd_, -1));
      return;
    }
  }
  ~Envio() {
    if (fd_ >= 0) ::close(fd_);
  }
  Envio(const Envio&) = delete;
  Envio& operator=(const Envio&) = delete;

  std::optional<quint32> resposta(int limiteMs) {
    FakeHub::waitUntil([&] { return lido() || fd_ < 0; }, limiteMs);
    if (bytes_.size() < 4) return std::nullopt;
    return qFromLittleEndian<quint32>(bytes_.constData());
  }

 private:
  bool lido() {
    while (bytes_.size() < 4) {
      char b[4];
      const ssize_t n = ::recv(fd_, b, size_t(4 - bytes_.size()), MSG_DONTWAIT);
      if (n > 0) {
        bytes_.append(b, n);
        continue;
      }
      if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        ::close(std::exchange(fd_, -1));
        return false;
      }
      return false;
    }
    return true;
  }
  int fd_ = -1;
  QByteArray bytes_;
};

// What the player's boxes are called: the title all its lesson boxes carry.
const QString kCaixa = QStringLiteral("^Ruvo$");

class LessonBoxesOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!requireOrSkip({QStringLiteral("Xvfb"), QStringLiteral("xdotool")})) {
      skipped_ = true;
      return;
    }
    ASSERT_FALSE(x_.display().isEmpty()) << "the virtual display did not start";
    box_.setDisplay(x_.display());
  }

  // Sends a lesson and waits, with a bound far above what an answer takes,
  // for the player's answer; no key is pressed meanwhile, so an answer that
  // comes at all came while the player's boxes stayed up.
  std::optional<quint32> sendLesson(const QString& texto) {
    Envio envio(player_, hub_.handle(), MSG_TEXTO_AULA, texto);
    return envio.resposta(20000);
  }

  // The box that is up, painted; its picture is kept under the name. Empty
  // when none shows.
  QString boxShowing(const QString& nome) {
    const QString w = xdo_.waitForWindow(kCaixa, 20000);
    if (w.isEmpty()) return w;
    EXPECT_FALSE(waitForPaintedWindow(x_.display(), w, 300, 20000).isNull());
    saveScreenshot(x_.display(), nome);
    return w;
  }

  // Closes the box with the key a teacher presses; true once it has gone.
  bool closeWithKey(const QString& w) {
    if (!xdo_.key(w, {QStringLiteral("Return")})) return false;
    return FakeHub::waitUntil([&] { return !xdo_.windows(kCaixa).contains(w); }, 20000);
  }

  // How many marks of the code the player has written.
  int marks(const QString& codigo) const {
    QFile f(marks_);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    int n = 0;
    for (const QString& linha : QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n")))
      n += linha.mid(12).trimmed() == codigo ? 1 : 0;
    return n;
  }
  // Clicks at p in the window until the player has written n marks of the
  // code: a click that meets the player busy (a reward's pulse) does nothing,
  // and the pupil clicks again.
  bool clickUntil(const QString& w, QPoint p, const QString& codigo, int n) {
    for (int vez = 0; vez < 20 && marks(codigo) < n; ++vez) {
      xdo_.click(w, p.x(), p.y());
      FakeHub::waitUntil([&] { return marks(codigo) >= n; }, 2000);
    }
    return marks(codigo) >= n;
  }

  bool skipped_ = false;
  VirtualDisplay x_;
  PlayerSandbox box_;
  Xdo xdo_{x_.display()};
  FakeHub hub_{caption::ScriptManager};
  qint32 player_ = 0;
  QString marks_ = box_.path(QStringLiteral("aula.mar"));
  QTemporaryDir midia_{QDir::tempPath() + QStringLiteral("/caixasXXXXXX")};
};

TEST_F(LessonBoxesOnScreen, EachLessonIsAnsweredWhileItsBoxShowsAndTheNextPlaysOnceItIsClosed) {
  if (skipped_) return;
  // Rewards set at once (no flight), with a figure of their own; the media
  // lie where the player's lookup takes a path whole (no "-" in it).
  ASSERT_TRUE(midia_.isValid());
  const QString premio = picture(midia_.filePath(QStringLiteral("premio.png")), QColor(230, 60, 60));
  QFile retornos(midia_.filePath(QStringLiteral("ruvo.cfg")));
  ASSERT_TRUE(retornos.open(QIODevice::WriteOnly));
  retornos.write(
      ("[ACERTO]\r\nINC_RECO: 1\r\n[RECOMPENSA]\r\nMAX: 5\r\nANIMA: 0\r\nFIGURAS: " + premio + "\r\n")
          .toLatin1());
  retornos.close();
  QFile cnf(midia_.filePath(QStringLiteral("RUVO_CNF.TXT")));
  ASSERT_TRUE(cnf.open(QIODevice::WriteOnly));
  cnf.write(("RUVO_CFG=" + midia_.path() + "\r\n").toUtf8());
  cnf.close();
  const QString cfg = QStringLiteral("/CNF:") + cnf.fileName();
  // The player's boxes are drawn on the display, not written to the sandbox's log.
  ASSERT_TRUE(box_.startPlayer({QStringLiteral("/HOOK:"), cfg, QStringLiteral("/AM:") + marks_},
                               {QStringLiteral("TAVELO_MSGBOX_LOG=")}));
  player_ = findWindow(caption::Player, 2);
  ASSERT_NE(player_, 0);

  // The attention activity plays its first variant only.
  const std::optional<quint32> recusada =
      sendLesson(attentionLesson(3, 2, 2) + QStringLiteral("<TA>ATENÇÃO"));
  ASSERT_TRUE(recusada.has_value()) << "the hub had no answer while the player's box showed";
  EXPECT_EQ(*recusada, 1u);
  const QString caixa1 = boxShowing(QStringLiteral("aula_recusada"));
  ASSERT_FALSE(caixa1.isEmpty()) << "the player said nothing of the lesson it could not start";

  // The next lesson comes while that box is up: answered at once, it waits.
  const int prontos = hub_.count(MSG_DADOS_JOGO);
  const std::optional<quint32> contagem = sendLesson(countingTooMany());
  ASSERT_TRUE(contagem.has_value()) << "the hub had no answer while the player's box showed";
  EXPECT_EQ(*contagem, 1u);
  EXPECT_EQ(hub_.count(MSG_DADOS_JOGO), prontos) << "the lesson started while the box was up";
  EXPECT_TRUE(xdo_.windows(kCaixa).contains(caixa1));

  // Closed: the counting lesson starts, says why it cannot play, and is refused.
  ASSERT_TRUE(closeWithKey(caixa1));
  EXPECT_TRUE(hub_.waitFor(MSG_DADOS_JOGO, prontos + 1));
  const QString caixa2 = boxShowing(QStringLiteral("aula_contagem_sem_lugar"));
  ASSERT_FALSE(caixa2.isEmpty());
  ASSERT_TRUE(closeWithKey(caixa2));
  const QString caixa3 = boxShowing(QStringLiteral("aula_contagem_recusada"));
  ASSERT_FALSE(caixa3.isEmpty());
  ASSERT_TRUE(closeWithKey(caixa3));
  // The refused attention lesson was replaced before it asked for another;
  // the counting lesson asks once its boxes are closed.
  ASSERT_TRUE(hub_.waitFor(MSG_PROXIMA, 1));
  EXPECT_EQ(hub_.count(MSG_PROXIMA), 1);

  // A lesson that plays, played to its end: five sightings of the target
  // fill the reward row, which asks the hub for the next lesson.
  const std::optional<quint32> boa = sendLesson(
      attentionAllTargets(picture(midia_.filePath(QStringLiteral("estrela.png")), QColor(240, 200, 40))));
  ASSERT_TRUE(boa.has_value());
  EXPECT_EQ(*boa, 1u);
  const QString atencao = xdo_.waitForWindow(QStringLiteral("^Atenção$"));
  ASSERT_FALSE(atencao.isEmpty()) << "the lesson that plays did not show";
  EXPECT_FALSE(waitForPaintedWindow(x_.display(), atencao, 300, 20000).isNull());
  saveScreenshot(x_.display(), QStringLiteral("aula_depois_das_caixas"));
  EXPECT_TRUE(xdo_.windows(kCaixa).isEmpty());
  const QPoint item = twipsRect(480, 480, 4250, 2750).center();
  const QPoint proximo = twipsRect(10680, 1200, 1095, 735).center();
  for (int certos = 1; certos <= 5; ++certos) {
    ASSERT_TRUE(clickUntil(atencao, item, QStringLiteral("21"), certos))
        << "sighting " << certos << " not taken";
    if (certos == 4) saveScreenshot(x_.display(), QStringLiteral("aula_quatro_recompensas"));
    if (certos < 5) {
      ASSERT_TRUE(clickUntil(atencao, proximo, QStringLiteral("2"), marks(QStringLiteral("2")) + 1));
    }
  }
  ASSERT_TRUE(hub_.waitFor(MSG_PROXIMA, 2)) << "the full row did not ask for the next lesson";
  EXPECT_EQ(hub_.texts(MSG_PROXIMA).last().count(QStringLiteral(",A;")), 5)
      << hub_.texts(MSG_PROXIMA).last().toStdString();
  EXPECT_TRUE(FakeHub::waitUntil([&] { return xdo_.windows(QStringLiteral("^Atenção$")).isEmpty(); }));
  EXPECT_EQ(box_.player().state(), QProcess::Running);

  hub_.sendTo(caption::Player, MSG_ENCERRA, QString());
  EXPECT_TRUE(box_.waitForExit());
}

}  // namespace
}  // namespace tavelo::test
