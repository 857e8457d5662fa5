/*
 * Decodes the serial mouse's three-byte packets and turns them into pointer moves and left-button
 * events on the player's widgets. Each readyRead appends the port's bytes to pendente_, and
 * takePackets removes the whole packets from the front, leaving an unfinished one for the next
 * read. aplica moves the system cursor by each packet's deltas. It sends a press or release only
 * when the button bit differs from the one kept in botao_. Opening or closing the port drops any
 * buffered bytes.
 */
#include "player/forms/panel/mouse_serial.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QSerialPort>
#include <QWidget>

#include "common/util/paths.h"

namespace tavelo::player {

// Byte 0 gives dx's top bits (bits 0–1, times 64) and dy's (bits 2–3, times 16), plus the button
// in bit 0x20. Example: b0 0x43 and b1 0x3F give dx 3*64+63 = 255, which becomes −1.
std::optional<MousePacket> decodePacket(const QByteArray& bytes) {
  if (bytes.size() < 3) return std::nullopt;
  const auto b0 = static_cast<quint8>(bytes[0]);
  const auto b1 = static_cast<quint8>(bytes[1]);
  const auto b2 = static_cast<quint8>(bytes[2]);
  if (!(b0 & 0x40)) return std::nullopt;
  MousePacket p;
  p.dx = (b0 & 3) * 64 + b1;
  p.dy = (b0 & 12) * 16 + b2;
  // Sums from 128 to 255 stand for −128 to −1.
  if (p.dx >= 128) p.dx -= 256;
  if (p.dy >= 128) p.dy -= 256;
  p.botao = (b0 & 32) != 0;
  return p;
}

// Example: pending bytes 0x05 0x40 0x01 0x02 0x41. The 0x05 is dropped, 0x40 0x01 0x02 gives dx 1
// and dy 2, and 0x41 stays for the next read.
QList<MousePacket> takePackets(QByteArray& pendente) {
  QList<MousePacket> pacotes;
  for (;;) {
    // Bytes out of step are dropped up to the next one that starts a packet
    // (bit 0x40), so the packet that follows a stray byte still counts.
    qsizetype inicio = 0;
    while (inicio < pendente.size() && !(static_cast<quint8>(pendente[inicio]) & 0x40)) ++inicio;
    pendente.remove(0, inicio);
    if (pendente.size() < 3) return pacotes;
    const std::optional<MousePacket> p = decodePacket(pendente.left(3));
    pendente.remove(0, 3);
    if (p) pacotes.append(*p);
  }
}

// For example, n 1 reads the TAVELO_COM1 setting and falls back to /dev/ttyS0.
QString serialPortDevice(int n) {
  return tavelo::setting(QStringLiteral("TAVELO_COM%1").arg(n).toLatin1().constData(),
                         QStringLiteral("/dev/ttyS%1").arg(n - 1));
}

SerialPointer::SerialPointer(QObject* parent) : QObject(parent), porta_(new QSerialPort(this)) {
  connect(porta_, &QSerialPort::readyRead, this, &SerialPointer::recebe);
}

SerialPointer::~SerialPointer() = default;

// An n of 0 or less only closes. A failed open returns with the port closed and botao_ kept.
void SerialPointer::abre(int n) {
  fecha();
  if (n <= 0) return;
  porta_->setPortName(serialPortDevice(n));
  // The serial mouse speaks 1200 baud, 7 data bits, no parity, one stop bit.
  porta_->setBaudRate(QSerialPort::Baud1200);
  porta_->setDataBits(QSerialPort::Data7);
  porta_->setParity(QSerialPort::NoParity);
  porta_->setStopBits(QSerialPort::OneStop);
  if (!porta_->open(QIODevice::ReadOnly)) return;
  pendente_.clear();
}

void SerialPointer::fecha() {
  if (porta_->isOpen()) porta_->close();
  pendente_.clear();
}

bool SerialPointer::aberto() const { return porta_->isOpen(); }

void SerialPointer::recebe() {
  pendente_ += porta_->readAll();
  for (const MousePacket& p : takePackets(pendente_)) aplica(p);
}

// The button event goes to the widget under the pointer after the move, so a packet that moves and
// presses clicks at the new place. With no widget there, botao_ still changes, so no stray release
// is sent later. pacoteAplicado is emitted for every packet.
void SerialPointer::aplica(const MousePacket& p) {
  if (p.dx != 0 || p.dy != 0) QCursor::setPos(QCursor::pos() + QPoint(p.dx, p.dy));
  if (p.botao != botao_) {
    botao_ = p.botao;
    const QPoint global = QCursor::pos();
    if (QWidget* alvo = QApplication::widgetAt(global)) {
      const QPointF local = alvo->mapFromGlobal(QPointF(global));
      QMouseEvent ev(p.botao ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, local, QPointF(global),
                     Qt::LeftButton, p.botao ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(alvo, &ev);
    }
  }
  emit pacoteAplicado();
}

}  // namespace tavelo::player
