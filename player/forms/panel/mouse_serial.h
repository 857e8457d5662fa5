#pragma once
// The second pointer on a serial port: three-byte packets of the two-button
// serial mouse (the first byte has bit 0x40 set). decodePacket is the pure
// decoder; SerialPointer reads the port and moves the pointer on the player's
// own windows, pressing and releasing on the widget under it. The packets'
// button bit is the mouse's left button, and it clicks as the left button, so
// that the pupil's pointer presses buttons and answers as the main mouse does.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPoint>

#include <optional>

class QSerialPort;

namespace tavelo::player {

struct MousePacket {
  int dx = 0;
  int dy = 0;
  bool botao = false;
  bool operator==(const MousePacket&) const = default;
};

// Decodes one packet; nullopt when byte 0 lacks bit 0x40 (out of step) or fewer
// than three bytes are given.
std::optional<MousePacket> decodePacket(const QByteArray& bytes);

// The whole packets at the front of the bytes received so far, taken out of
// them; bytes out of step before a packet's first byte are dropped, and an
// unfinished packet stays for the next read.
QList<MousePacket> takePackets(QByteArray& pendente);

// The device of serial port n: the environment setting TAVELO_COM<n> when set,
// else /dev/ttyS<n-1>.
QString serialPortDevice(int n);

class SerialPointer : public QObject {
  Q_OBJECT
 public:
  explicit SerialPointer(QObject* parent = nullptr);
  ~SerialPointer() override;

  // Opens port n (closing any open one); a port that cannot be opened leaves
  // the pointer off, silently.
  void abre(int n);
  void fecha();
  bool aberto() const;

  // Applies one decoded packet: moves the pointer and presses or releases.
  void aplica(const MousePacket& p);

 signals:
  void pacoteAplicado();

 private:
  void recebe();
  QSerialPort* porta_;
  QByteArray pendente_;
  bool botao_ = false;
};

}  // namespace tavelo::player
