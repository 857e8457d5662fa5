/*
 * Writes the demo's figures and sounds, and works out where they go. caminhoFigura and caminhoSom
 * build the paths. gravaFigura sends GIF names to gravaGif, which runs indexa (built on paletaGif)
 * to bring the picture down to at most 256 palette entries, then writes the GIF bytes itself using
 * uncompressed 9-bit codes. gravaSom tries the espeak-ng synthesizer and falls back to gravaTom,
 * which writes a PCM WAV tone. Each writer first creates the file's folder.
 */
#include "demo/midia.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QtMath>

#include <climits>

namespace tavelo::demo {

namespace {

// mkpath also succeeds when the folder already exists, so writing over an existing layout works.
bool garantePasta(const QString& arquivo) { return QDir().mkpath(QFileInfo(arquivo).absolutePath()); }

// A pixel at most half covered is left out of a GIF: it shows what lies behind.
bool transparente(QRgb c) { return qAlpha(c) < 128; }

// The image's own opaque colours when they are `maximo` or fewer; otherwise a
// 6x6x6 colour cube with greys up to `maximo`, each pixel taking the nearest
// (no dithering, which would stripe the flat areas of a drawing).
QList<QRgb> paletaGif(const QImage& argb, int maximo) {
  QList<QRgb> cores;
  QSet<QRgb> vistas;
  // The scan stops as soon as one colour past maximo is found; the image's own colours no longer
  // fit and the cube replaces them.
  for (int y = 0; y < argb.height() && cores.size() <= maximo; ++y) {
    const QRgb* linha = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width() && cores.size() <= maximo; ++x) {
      if (transparente(linha[x])) continue;
      // Forcing the alpha byte makes a partly transparent pixel count as its opaque colour, the
      // form the palette holds.
      const QRgb c = linha[x] | 0xFF000000u;
      if (!vistas.contains(c)) {
        vistas.insert(c);
        cores << c;
      }
    }
  }
  if (cores.size() <= maximo) return cores;
  cores.clear();
  for (int r = 0; r < 6; ++r) {
    for (int g = 0; g < 6; ++g) {
      for (int b = 0; b < 6; ++b) cores << qRgb(r * 51, g * 51, b * 51);
    }
  }
  // The cube gives 216 entries. Greys 6, 12, 18 ... fill the rest: 39 of them up to 234 for maximo
  // 255, and 40 up to 240 for 256.
  for (int i = 1; cores.size() < maximo; ++i) cores << qRgb(i * 6, i * 6, i * 6);
  return cores;
}

}  // namespace

QString caminhoFigura(const QString& pastaMidia, const QString& nome) {
  // Example: "BOLA1" gives Fig/B/1/BOLA1.GIF and "CASA" gives Fig/C/_/CASA.GIF; a name of nine or
  // more characters sits directly in Fig.
  if (nome.size() >= 9) return QDir(pastaMidia).filePath(QStringLiteral("Fig/%1.GIF").arg(nome));
  const QString quinta = nome.size() >= 5 ? nome.mid(4, 1) : QStringLiteral("_");
  return QDir(pastaMidia).filePath(QStringLiteral("Fig/%1/%2/%3.GIF").arg(nome.left(1), quinta, nome));
}

QString caminhoSom(const QString& pastaMidia, const QString& nome) {
  return QDir(pastaMidia).filePath(QStringLiteral("Som/%1/%2.WAV").arg(nome.left(1), nome));
}

namespace {

// The picture on paletaGif's colours, each pixel taking the nearest one; a
// picture with transparent pixels gets one more entry, `transparente`, for them.
QImage indexa(const QImage& imagem, int& indiceTransparente) {
  const QImage argb = imagem.convertToFormat(QImage::Format_ARGB32);
  bool temTransparente = false;
  for (int y = 0; y < argb.height() && !temTransparente; ++y) {
    const QRgb* linha = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width() && !temTransparente; ++x) temTransparente = transparente(linha[x]);
  }
  // One slot is held back when there is transparency, so the opaque colours plus the transparent
  // entry still fit in 256 and the index fits a byte.
  QList<QRgb> paleta = paletaGif(argb, temTransparente ? 255 : 256);
  indiceTransparente = -1;
  if (temTransparente) {
    indiceTransparente = int(paleta.size());
    paleta << qRgba(0, 0, 0, 0);
  }
  QImage indexada(argb.size(), QImage::Format_Indexed8);
  indexada.setColorTable(paleta);
  QHash<QRgb, uchar> perto;
  // The transparent entry is left out of the nearest-colour search, so an opaque pixel never maps
  // onto it.
  const int opacas = temTransparente ? int(paleta.size()) - 1 : int(paleta.size());
  for (int y = 0; y < argb.height(); ++y) {
    const QRgb* origem = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    uchar* destino = indexada.scanLine(y);
    for (int x = 0; x < argb.width(); ++x) {
      if (transparente(origem[x])) {
        destino[x] = uchar(indiceTransparente);
        continue;
      }
      const QRgb c = origem[x] | 0xFF000000u;
      // perto caches each distinct colour's nearest index, so the palette search runs once per
      // colour, not once per pixel.
      auto it = perto.constFind(c);
      if (it == perto.constEnd()) {
        int melhor = 0;
        int menor = INT_MAX;
        for (int i = 0; i < opacas; ++i) {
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

bool gravaGif(const QImage& imagem, const QString& arquivo) {
  if (imagem.isNull() || !garantePasta(arquivo)) return false;
  int indiceTransparente = -1;
  const QImage indexada = indexa(imagem, indiceTransparente);
  QByteArray gif("GIF89a");
  const auto palavra = [&gif](int v) {
    gif.append(char(v & 0xFF));
    gif.append(char((v >> 8) & 0xFF));
  };
  palavra(indexada.width());
  palavra(indexada.height());
  // 0xF7 means a global table with 8-bit colour resolution and 2^(7+1) = 256 entries; the two zero
  // bytes are the background index and the aspect ratio.
  gif.append(char(0xF7));  // a global table of 256 colours
  gif.append(char(0));
  gif.append(char(0));
  const QList<QRgb> cores = indexada.colorTable();
  // The table is always 256 entries, padded with black, to match the size the flags declare.
  for (int i = 0; i < 256; ++i) {
    const QRgb c = i < cores.size() ? cores[i] : qRgb(0, 0, 0);
    gif.append(char(qRed(c)));
    gif.append(char(qGreen(c)));
    gif.append(char(qBlue(c)));
  }
  if (indiceTransparente >= 0) {
    // A graphic control extension naming the transparent colour.
    gif.append(char(0x21));
    gif.append(char(0xF9));
    gif.append(char(4));
    // Flag 0x01 marks the transparent index as in use; then come the zero delay, the index and the
    // block terminator.
    gif.append(char(0x01));
    palavra(0);
    gif.append(char(indiceTransparente));
    gif.append(char(0));
  }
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
  const auto emite = [&](int codigo) {
    // Codes are packed least significant bit first; at most 7 leftover bits plus 9 new ones are
    // held at a time.
    acumulado |= quint32(codigo) << bits;
    bits += 9;
    while (bits >= 8) {
      dados.append(char(acumulado & 0xFF));
      acumulado >>= 8;
      bits -= 8;
    }
  };
  int desdeLimpa = 0;
  emite(kLimpa);
  for (int y = 0; y < indexada.height(); ++y) {
    const uchar* linha = indexada.constScanLine(y);
    for (int x = 0; x < indexada.width(); ++x) {
      // After a clear the decoder adds one entry per code after the first, starting at 258. 250
      // codes reach 507, which stays below 512, where codes would widen to 10 bits.
      if (desdeLimpa == 250) {
        emite(kLimpa);
        desdeLimpa = 0;
      }
      emite(linha[x]);
      ++desdeLimpa;
    }
  }
  emite(kFim);
  if (bits > 0) dados.append(char(acumulado & 0xFF));
  // Sub-blocks carry at most 255 bytes, each preceded by its length; the zero after them ends the
  // image and 0x3B ends the file.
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

bool gravaFigura(const QImage& imagem, const QString& arquivo) {
  // The extension is compared without case. Any other extension leaves the format to QImage::save.
  if (QFileInfo(arquivo).suffix().compare(QLatin1String("GIF"), Qt::CaseInsensitive) == 0) {
    return gravaGif(imagem, arquivo);
  }
  return !imagem.isNull() && garantePasta(arquivo) && imagem.save(arquivo);
}

bool gravaSom(const QString& arquivo, const QString& texto) {
  if (!garantePasta(arquivo)) return false;
  const QString sintetizador = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
  if (!sintetizador.isEmpty()) {
    QProcess p;
    // The pt-br voice at speed 140, written to the file instead of played.
    p.start(sintetizador, {"-v", "pt-br", "-s", "140", "-w", arquivo, texto});
    if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
        QFileInfo(arquivo).size() > 44) {
      return true;
    }
    // A synthesizer still running after the wait is stopped before the tone overwrites its file.
    p.kill();
    p.waitForFinished(5000);
  }
  return gravaTom(arquivo, 660.0, 400);
}

bool gravaTom(const QString& arquivo, double frequencia, int milissegundos) {
  if (!garantePasta(arquivo)) return false;
  constexpr quint32 taxa = 22050;
  // For the 400 ms fallback: 22050 * 400 / 1000 = 8820 samples, or 17640 data bytes.
  const quint32 amostras = taxa * quint32(milissegundos) / 1000;
  QFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly)) return false;
  QDataStream s(&f);
  s.setByteOrder(QDataStream::LittleEndian);
  const quint32 dados = amostras * 2;
  s.writeRawData("RIFF", 4);
  // The RIFF size counts what follows this field: 36 bytes of "WAVE", fmt chunk and data header,
  // plus the samples.
  s << quint32(36 + dados);
  s.writeRawData("WAVEfmt ", 8);
  // The fmt chunk is 16 bytes: PCM (1), one channel, the rate, byte rate rate*2, block align 2,
  // and 16 bits.
  s << quint32(16) << quint16(1) << quint16(1) << taxa << quint32(taxa * 2) << quint16(2) << quint16(16);
  s.writeRawData("data", 4);
  s << dados;
  for (quint32 i = 0; i < amostras; ++i) {
    // A short fade at both ends keeps the tone from clicking.
    const double borda = qMin(1.0, qMin(i, amostras - i) / 400.0);
    s << qint16(12000 * borda * qSin(2 * M_PI * frequencia * i / taxa));
  }
  return s.status() == QDataStream::Ok && f.flush();
}

}  // namespace tavelo::demo
