/*
 * Draws a fixed set of named pictures with QPainter and writes demonstration media files: GIF
 * images encoded by hand, and WAV sounds that are either spoken by espeak-ng or generated as a
 * tone. desenhaFigura looks a name up in the drawing table and paints it on a white 340x220
 * canvas. gravaGif reduces that image to at most 256 colours through paletaGif and indexa, then
 * writes the GIF blocks and an LZW stream made only of literal codes. gravaSom tries the speech
 * synthesizer and falls back to gravaTom. caminhoFigura and caminhoSom build the folder layout,
 * and every writer creates the target folder before writing.
 */
#include "manager/demo/midia.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QHash>
#include <QSet>

#include <climits>
#include <QProcess>
#include <QStandardPaths>
#include <QtMath>

#include <functional>
#include <map>

namespace tavelo::demo {

namespace {

// The proportions of the picture boxes that show a passing item.
constexpr int kLargura = 340;
constexpr int kAltura = 220;

QPointF centro() { return {kLargura / 2.0, kAltura / 2.0}; }

// Ten vertices alternate the outer radius (even i) and the inner one, 36 degrees apart. The
// default giro of -90 puts the first outer tip straight up, since Qt's y axis points down: with
// c=(170,118) and externo 100 the first point is (170,18).
QPolygonF estrelaEm(QPointF c, double externo, double interno, double giro = -90) {
  QPolygonF p;
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 ? interno : externo;
    const double a = qDegreesToRadians(giro + i * 36.0);
    p << QPointF(c.x() + r * qCos(a), c.y() + r * qSin(a));
  }
  return p;
}

// Each drawing relies on desenhaFigura having set Qt::NoPen on a white canvas, and lays its shapes
// out around centro(), which is (170,110).
void bola(QPainter& p) {
  p.setBrush(QColor(220, 30, 30));
  p.drawEllipse(centro(), 90, 90);
  p.setBrush(QColor(255, 170, 170));
  p.drawEllipse(centro() - QPointF(35, 35), 18, 18);
}

void quadrado(QPainter& p) {
  p.setBrush(QColor(30, 90, 220));
  p.drawRect(QRectF(centro() - QPointF(85, 85), QSizeF(170, 170)));
}

void estrela(QPainter& p) {
  p.setBrush(QColor(250, 210, 20));
  p.drawPolygon(estrelaEm(centro() + QPointF(0, 8), 100, 40));
}

void coracao(QPainter& p) {
  QPainterPath h;
  const QPointF c = centro();
  h.moveTo(c.x(), c.y() + 90);
  h.cubicTo(c.x() - 150, c.y() - 10, c.x() - 70, c.y() - 120, c.x(), c.y() - 45);
  h.cubicTo(c.x() + 70, c.y() - 120, c.x() + 150, c.y() - 10, c.x(), c.y() + 90);
  p.setBrush(QColor(235, 60, 130));
  p.drawPath(h);
}

// A crescent: the full disc minus a slightly smaller disc shifted right and up, on a dark blue
// fill that covers the white canvas.
void lua(QPainter& p) {
  p.fillRect(QRect(0, 0, kLargura, kAltura), QColor(20, 30, 80));
  QPainterPath cheia;
  cheia.addEllipse(centro(), 90, 90);
  QPainterPath sombra;
  sombra.addEllipse(centro() + QPointF(45, -25), 85, 85);
  p.setBrush(QColor(250, 240, 170));
  p.drawPath(cheia.subtracted(sombra));
}

// Twelve rays, one every 30 degrees, run from radius 75 to 104 and are drawn with the pen. The pen
// is then cleared again so the disc of radius 62 is filled without an outline.
void sol(QPainter& p) {
  p.setPen(QPen(QColor(250, 150, 0), 10, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 12; ++i) {
    const double a = qDegreesToRadians(i * 30.0);
    p.drawLine(centro() + QPointF(75 * qCos(a), 75 * qSin(a)), centro() + QPointF(104 * qCos(a), 104 * qSin(a)));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 190, 0));
  p.drawEllipse(centro(), 62, 62);
}

void nuvem(QPainter& p) {
  p.fillRect(QRect(0, 0, kLargura, kAltura), QColor(150, 200, 250));
  p.setBrush(Qt::white);
  const QPointF c = centro();
  p.drawEllipse(c + QPointF(-60, 15), 55, 45);
  p.drawEllipse(c + QPointF(0, -15), 65, 60);
  p.drawEllipse(c + QPointF(60, 15), 55, 45);
  // The rectangle fills the hollow between the three ellipses and ends at their lower edge (y+60),
  // giving the cloud a flat base.
  p.drawRect(QRectF(c.x() - 60, c.y() + 10, 120, 50));
}

void arvore(QPainter& p) {
  p.setBrush(QColor(120, 70, 20));
  p.drawRect(QRectF(centro().x() - 18, centro().y() + 10, 36, 100));
  p.setBrush(QColor(30, 150, 40));
  p.drawEllipse(centro() + QPointF(0, -35), 85, 75);
}

void peixe(QPainter& p) {
  const QPointF c = centro() + QPointF(-20, 0);
  p.setBrush(QColor(250, 130, 30));
  p.drawPolygon(QPolygonF({c + QPointF(70, 0), c + QPointF(140, -60), c + QPointF(140, 60)}));
  p.drawEllipse(c, 95, 60);
  p.setBrush(Qt::white);
  p.drawEllipse(c + QPointF(-50, -15), 14, 14);
  p.setBrush(Qt::black);
  p.drawEllipse(c + QPointF(-53, -15), 6, 6);
}

void casa(QPainter& p) {
  const QPointF c = centro();
  p.setBrush(QColor(240, 220, 160));
  p.drawRect(QRectF(c.x() - 90, c.y() - 20, 180, 120));
  p.setBrush(QColor(190, 40, 30));
  p.drawPolygon(QPolygonF({c + QPointF(-115, -20), c + QPointF(0, -105), c + QPointF(115, -20)}));
  p.setBrush(QColor(110, 60, 20));
  p.drawRect(QRectF(c.x() - 22, c.y() + 35, 44, 65));
}

void flor(QPainter& p) {
  const QPointF c = centro() + QPointF(0, -20);
  p.setPen(QPen(QColor(30, 140, 40), 10));
  p.drawLine(c, c + QPointF(0, 140));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 90, 220));
  for (int i = 0; i < 6; ++i) {
    const double a = qDegreesToRadians(i * 60.0);
    p.drawEllipse(c + QPointF(50 * qCos(a), 50 * qSin(a)), 35, 35);
  }
  p.setBrush(QColor(255, 210, 0));
  p.drawEllipse(c, 32, 32);
}

void premio(QPainter& p) {
  const QPointF c = centro() + QPointF(0, 20);
  p.setBrush(QColor(30, 90, 220));
  p.drawPolygon(QPolygonF({c + QPointF(-50, -60), c + QPointF(-20, -130), c + QPointF(10, -60)}));
  p.setBrush(QColor(220, 30, 30));
  p.drawPolygon(QPolygonF({c + QPointF(-10, -60), c + QPointF(20, -130), c + QPointF(50, -60)}));
  p.setBrush(QColor(240, 190, 30));
  p.drawEllipse(c, 75, 75);
  p.setBrush(QColor(255, 230, 120));
  p.drawPolygon(estrelaEm(c, 50, 20));
}

void triste(QPainter& p) {
  const QPointF c = centro();
  p.setBrush(QColor(170, 180, 200));
  p.drawEllipse(c, 100, 100);
  p.setBrush(Qt::black);
  p.drawEllipse(c + QPointF(-35, -25), 10, 14);
  p.drawEllipse(c + QPointF(35, -25), 10, 14);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::black, 8, Qt::SolidLine, Qt::RoundCap));
  // Angles are in sixteenths of a degree. The span from 20 to 160 degrees counterclockwise is the
  // upper part of the ellipse, so the mouth droops at its ends.
  p.drawArc(QRectF(c.x() - 45, c.y() + 25, 90, 60), 20 * 16, 140 * 16);
}

// Built once, on first use; its keys are the only names desenhaFigura can draw.
const std::map<QString, std::function<void(QPainter&)>>& desenhos() {
  static const std::map<QString, std::function<void(QPainter&)>> mapa = {
      {"bola", bola},   {"quadrado", quadrado}, {"estrela", estrela}, {"coracao", coracao},
      {"lua", lua},     {"sol", sol},           {"nuvem", nuvem},     {"arvore", arvore},
      {"peixe", peixe}, {"casa", casa},         {"flor", flor},       {"premio", premio},
      {"triste", triste},
  };
  return mapa;
}

// Creates the file's folder and its parents, and answers true when the folder exists afterwards,
// so each writer fails before opening the file.
bool garantePasta(const QString& arquivo) { return QDir().mkpath(QFileInfo(arquivo).absolutePath()); }

// The image's own colours when they are 256 or fewer; otherwise a 6x6x6 colour
// cube with 40 greys, each pixel taking the nearest (no dithering, which would
// stripe the flat areas of a drawing).
QList<QRgb> paletaGif(const QImage& imagem) {
  // Converting to RGB32 lets each pixel be read as one QRgb straight from the scan line.
  const QImage rgb = imagem.convertToFormat(QImage::Format_RGB32);
  QList<QRgb> cores;
  QSet<QRgb> vistas;
  // The scan stops as soon as a 257th colour turns up, which is enough to know that the fallback
  // palette is needed.
  for (int y = 0; y < rgb.height() && cores.size() <= 256; ++y) {
    const QRgb* linha = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width() && cores.size() <= 256; ++x) {
      if (!vistas.contains(linha[x])) {
        vistas.insert(linha[x]);
        cores << linha[x];
      }
    }
  }
  if (cores.size() <= 256) return cores;
  cores.clear();
  // Six levels per channel (0, 51, ..., 255) give 216 colours; the 40 greys from 6 to 240 bring
  // the table to exactly 256.
  for (int r = 0; r < 6; ++r) {
    for (int g = 0; g < 6; ++g) {
      for (int b = 0; b < 6; ++b) cores << qRgb(r * 51, g * 51, b * 51);
    }
  }
  for (int i = 1; i <= 40; ++i) cores << qRgb(i * 6, i * 6, i * 6);
  return cores;
}

}  // namespace

// Files are spread by the first and fifth letters of the name, with '_' when the name is shorter
// than five: "estrela" gives Fig/e/e/estrela.GIF and "sol" gives Fig/s/_/sol.GIF.
QString caminhoFigura(const QString& pastaMidia, const QString& nome) {
  const QString quinta = nome.size() >= 5 ? nome.mid(4, 1) : QStringLiteral("_");
  return QDir(pastaMidia).filePath(QStringLiteral("Fig/%1/%2/%3.GIF").arg(nome.left(1), quinta, nome));
}

// Sounds are grouped by the first letter only: "bola" gives Som/b/bola.WAV.
QString caminhoSom(const QString& pastaMidia, const QString& nome) {
  return QDir(pastaMidia).filePath(QStringLiteral("Som/%1/%2.WAV").arg(nome.left(1), nome));
}

// An unknown name gives a null image, which gravaGif refuses. The pen is cleared before the
// drawing runs so that shapes are filled without outlines; sol and flor set their own pen.
QImage desenhaFigura(const QString& nome) {
  const auto it = desenhos().find(nome);
  if (it == desenhos().end()) return QImage();
  QImage imagem(kLargura, kAltura, QImage::Format_RGB32);
  imagem.fill(Qt::white);
  QPainter p(&imagem);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  it->second(p);
  return imagem;
}

namespace {

// The picture on paletaGif's colours, each pixel taking the nearest one.
QImage indexa(const QImage& imagem) {
  const QImage rgb = imagem.convertToFormat(QImage::Format_RGB32);
  const QList<QRgb> paleta = paletaGif(rgb);
  QImage indexada(rgb.size(), QImage::Format_Indexed8);
  indexada.setColorTable(paleta);
  QHash<QRgb, uchar> perto;
  for (int y = 0; y < rgb.height(); ++y) {
    const QRgb* origem = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    uchar* destino = indexada.scanLine(y);
    for (int x = 0; x < rgb.width(); ++x) {
      // Alpha is forced to opaque so that the key matches palette entries built with qRgb.
      const QRgb c = origem[x] | 0xFF000000u;
      // Nearest indices are cached per colour, so the search over the palette runs once per
      // distinct colour rather than once per pixel.
      auto it = perto.constFind(c);
      if (it == perto.constEnd()) {
        int melhor = 0;
        int menor = INT_MAX;
        // Uses squared RGB distance, and the strict < keeps the lowest index on ties. When the
        // palette is the image's own colours, each colour finds itself at distance 0.
        for (int i = 0; i < paleta.size(); ++i) {
          const int dr = qRed(c) - qRed(paleta[i]), dg = qGreen(c) - qGreen(paleta[i]),
                    db = qBlue(c) - qBlue(paleta[i]);
          const int d = dr * dr + dg * dg + db * db;
          if (d < menor) {
            menor = d;
            melhor = i;
          }
        }
        it = perto.insert(c, uchar(melhor));
      }
      destino[x] = *it;
    }
  }
  return indexada;
}

}  // namespace

// Writes, in order: the GIF89a header, a logical screen the size of the image, a 256-entry global
// colour table padded with black, one image descriptor with no local table, and the pixel data. It
// fails on a null image, on a folder that cannot be made, or on a short write.
bool gravaGif(const QImage& imagem, const QString& arquivo) {
  if (imagem.isNull() || !garantePasta(arquivo)) return false;
  const QImage indexada = indexa(imagem);
  QByteArray gif("GIF89a");
  // GIF stores 16-bit values low byte first, so 340 is written as 0x54, 0x01.
  const auto palavra = [&gif](int v) {
    gif.append(char(v & 0xFF));
    gif.append(char((v >> 8) & 0xFF));
  };
  palavra(indexada.width());
  palavra(indexada.height());
  gif.append(char(0xF7));  // a global table of 256 colours
  // Background colour index and pixel aspect ratio, both 0.
  gif.append(char(0));
  gif.append(char(0));
  const QList<QRgb> cores = indexada.colorTable();
  for (int i = 0; i < 256; ++i) {
    const QRgb c = i < cores.size() ? cores[i] : qRgb(0, 0, 0);
    gif.append(char(qRed(c)));
    gif.append(char(qGreen(c)));
    gif.append(char(qBlue(c)));
  }
  // 0x2C opens the image descriptor: left and top 0, the full size, then a packed byte of 0 (no
  // local table, not interlaced).
  gif.append(char(0x2C));
  palavra(0);
  palavra(0);
  palavra(indexada.width());
  palavra(indexada.height());
  gif.append(char(0));
  gif.append(char(8));  // LZW minimum code size

  // Every code is 9 bits: a clear code before the table would grow to 10 bits.
  constexpr int kLimpa = 256;
  constexpr int kFim = 257;
  QByteArray dados;
  quint32 acumulado = 0;
  int bits = 0;
  // Codes are packed least significant bit first, as GIF requires. Fewer than 8 bits remain
  // between calls, so the accumulator never holds more than 16.
  const auto emite = [&](int codigo) {
    acumulado |= quint32(codigo) << bits;
    bits += 9;
    while (bits >= 8) {
      dados.append(char(acumulado & 0xFF));
      acumulado >>= 8;
      bits -= 8;
    }
  };
  // After a clear, the decoder adds one table entry for each code after the first, starting at
  // 258. A clear after every 250 pixels keeps the next entry below 512, the point where codes
  // would widen.
  int desdeLimpa = 0;
  emite(kLimpa);
  for (int y = 0; y < indexada.height(); ++y) {
    const uchar* linha = indexada.constScanLine(y);
    for (int x = 0; x < indexada.width(); ++x) {
      if (desdeLimpa == 250) {
        emite(kLimpa);
        desdeLimpa = 0;
      }
      emite(linha[x]);
      ++desdeLimpa;
    }
  }
  emite(kFim);
  // The last partial byte, padded with zero bits.
  if (bits > 0) dados.append(char(acumulado & 0xFF));
  // Image data is split into sub-blocks of at most 255 bytes, each led by its length. A
  // zero-length block then ends the data, and 0x3B ends the file.
  for (qsizetype i = 0; i < dados.size(); i += 255) {
    const QByteArray bloco = dados.mid(i, 255);
    gif.append(char(bloco.size()));
    gif.append(bloco);
  }
  gif.append(char(0));
  gif.append(char(0x3B));

  QFile f(arquivo);
  return f.open(QIODevice::WriteOnly) && f.write(gif) == gif.size() && f.flush();
}

bool gravaSom(const QString& arquivo, const QString& texto) {
  if (!garantePasta(arquivo)) return false;
  // espeak-ng is looked up on PATH; with voice pt-br at speed 140 it writes the WAV straight to
  // arquivo.
  const QString sintetizador = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
  if (!sintetizador.isEmpty()) {
    QProcess p;
    p.start(sintetizador, {"-v", "pt-br", "-s", "140", "-w", arquivo, texto});
    // Success needs a normal exit with code 0 within 30 seconds and a file larger than 44 bytes,
    // the size of a WAV header with no samples (the header gravaTom writes is also 44 bytes).
    if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
        QFileInfo(arquivo).size() > 44) {
      return true;
    }
    // Stops a process still running after the timeout. Any file it left behind is truncated when
    // gravaTom opens it for writing.
    p.kill();
    p.waitForFinished(5000);
  }
  // Without the synthesizer, or when it fails, a 400 ms tone at 660 Hz is written instead.
  return gravaTom(arquivo, 660.0, 400);
}

// Writes a mono 16-bit PCM WAV at 22050 Hz. For 400 ms that is 8820 samples and 17640 data bytes,
// so the RIFF size is 36 + 17640 = 17676.
bool gravaTom(const QString& arquivo, double frequencia, int milissegundos) {
  if (!garantePasta(arquivo)) return false;
  constexpr quint32 taxa = 22050;
  const quint32 amostras = taxa * quint32(milissegundos) / 1000;
  QFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly)) return false;
  QDataStream s(&f);
  s.setByteOrder(QDataStream::LittleEndian);
  const quint32 dados = amostras * 2;
  s.writeRawData("RIFF", 4);
  s << quint32(36 + dados);
  s.writeRawData("WAVEfmt ", 8);
  // fmt chunk: size 16, format 1 (PCM), 1 channel, the sample rate, a byte rate of rate*2, block
  // align 2, and 16 bits per sample.
  s << quint32(16) << quint16(1) << quint16(1) << taxa << quint32(taxa * 2) << quint16(2) << quint16(16);
  s.writeRawData("data", 4);
  s << dados;
  for (quint32 i = 0; i < amostras; ++i) {
    // A short fade at both ends keeps the tone from clicking.
    const double borda = qMin(1.0, qMin(i, amostras - i) / 400.0);
    // A peak of 12000 out of 32767 keeps the samples well clear of clipping.
    s << qint16(12000 * borda * qSin(2 * M_PI * frequencia * i / taxa));
  }
  return s.status() == QDataStream::Ok && f.flush();
}

}  // namespace tavelo::demo
