// The second pointer on a pseudo-terminal: packets written to it move the
// pointer over the running player's windows and click, so a pupil answers and
// moves on with it alone.
#include <QDir>
#include <QFile>

#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "common/transport/cod_mensagem.h"
#include "player/licao_teste.h"
#include "support/fake_hub.h"
#include "support/sandbox.h"

namespace tavelo::test {
namespace {

// One packet of the two-button serial mouse.
QByteArray pacote(int dx, int dy, bool botao) {
  const int x = dx & 0xff;
  const int y = dy & 0xff;
  QByteArray p(3, 0);
  p[0] = char(0x40 | (botao ? 0x20 : 0) | ((y >> 6) << 2) | (x >> 6));
  p[1] = char(x & 0x3f);
  p[2] = char(y & 0x3f);
  return p;
}

class Pty {
 public:
  Pty() {
    char name[256] = {};
    ok_ = ::openpty(&master_, &slave_, name, nullptr, nullptr) == 0;
    name_ = QString::fromLocal8Bit(name);
  }
  ~Pty() {
    if (ok_) {
      ::close(master_);
      ::close(slave_);
    }
  }
  bool ok() const { return ok_; }
  QString name() const { return name_; }
  void write(const QByteArray& bytes) {
    ASSERT_EQ(::write(master_, bytes.constData(), bytes.size()), bytes.size());
  }
  // Moves by (dx, dy) in packets of at most 100 in each direction.
  void move(int dx, int dy) {
    while (dx != 0 || dy != 0) {
      const int sx = std::clamp(dx, -100, 100);
      const int sy = std::clamp(dy, -100, 100);
      write(pacote(sx, sy, false));
      dx -= sx;
      dy -= sy;
    }
  }
  void click() {
    write(pacote(0, 0, true));
    write(pacote(0, 0, false));
  }

 private:
  int master_ = -1, slave_ = -1;
  bool ok_ = false;
  QString name_;
};

TEST(SerialPointer, PacketsMoveThePointerAndClickOnThePlayer) {
  Pty pty;
  ASSERT_TRUE(pty.ok());
  PlayerSandbox box;
  FakeHub hub(caption::ScriptManager);

  // The feedback settings name port 1; port 1 is the pseudo-terminal.
  QFile cnf(box.path(QStringLiteral("RUVO_CNF.TXT")));
  ASSERT_TRUE(cnf.open(QIODevice::WriteOnly));
  cnf.write(QStringLiteral("[ruvo]\r\nRUVO_CFG=%1\r\n")
                .arg(QDir::toNativeSeparators(box.path(QString())))
                .toUtf8());
  cnf.close();
  QFile cfg(box.path(QStringLiteral("ruvo.cfg")));
  ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
  cfg.write("[RECOMPENSA]\r\nMAX: 5\r\n[ACERTO]\r\nINC_RECO: 1\r\n[GERAIS]\r\nMOUSE2: 1\r\n");
  cfg.close();
  ASSERT_TRUE(box.startPlayer({QStringLiteral("/HOOK:"), QStringLiteral("/cnf:") + cnf.fileName()},
                              {QStringLiteral("TAVELO_COM1=") + pty.name()}));
  ASSERT_TRUE(
      hub.sendTo(caption::Player, MSG_TEXTO_AULA, attentionLesson(3, 2) + QStringLiteral("<TA>ATENÇÃO")));
  ASSERT_TRUE(hub.waitFor(MSG_DADOS_JOGO));

  // The offscreen screen starts the pointer at (10, 10). The panel lies at the
  // top (48 pixels high, 2 above the screen), its next button at about
  // (70..130, 7..37); the attention form lies below it from y = 46: its passing
  // item spans (32, 78) to (315, 261), its next-item button (712, 126) to (785, 175).
  pty.move(163, 160);  // onto the passing item (item 1; the target is item 2)
  pty.click();
  pty.move(575, -20);  // onto the next-item button
  pty.click();
  pty.move(-575, 20);  // back onto the passing item, now the target
  pty.click();
  pty.move(-73, -150);  // onto the panel's next button
  pty.click();

  ASSERT_TRUE(hub.waitFor(MSG_PROXIMA));
  EXPECT_EQ(hub.texts(MSG_PROXIMA).front(), QStringLiteral("0,E;0,A;;;0"));
  EXPECT_EQ(box.player().state(), QProcess::Running);
}

}  // namespace
}  // namespace tavelo::test
