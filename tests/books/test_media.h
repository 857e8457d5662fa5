#pragma once
// A configuration file and a media folder for the book viewer's tests: a few
// figures of one colour each (so that a test can tell which one a cell shows),
// the default figure "fundo.gif" and one sound, in a folder of the test's own.
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include "common/util/util_texto.h"
#include "demo/midia.h"

namespace tavelo::books::test {

inline QImage figuraDeCor(const QColor& cor, int width = 60, int height = 40) {
  QImage img(width, height, QImage::Format_RGB32);
  img.fill(cor);
  return img;
}

inline QString comPasta(const QString& arquivo) {
  QDir().mkpath(QFileInfo(arquivo).path());
  return arquivo;
}

// Lays the folder out; the configuration file's path, or empty when a file could not be written.
inline QString preparaMidia(const QString& pasta) {
  const QString mm = pasta + QStringLiteral("/mm");
  for (const auto& [nome, cor] : QList<std::pair<QString, QColor>>{{"gato", Qt::red},
                                                                   {"cao", Qt::blue},
                                                                   {"livro", Qt::yellow},
                                                                   {"livro2", Qt::cyan},
                                                                   {"tavelo", Qt::magenta},
                                                                   {"estrela", Qt::green}}) {
    if (!demo::gravaGif(figuraDeCor(cor), comPasta(demo::caminhoFigura(mm, nome)))) return {};
  }
  if (!demo::gravaGif(figuraDeCor(Qt::gray), pasta + QStringLiteral("/fundo.gif"))) return {};
  if (!demo::gravaTom(comPasta(demo::caminhoSom(mm, QStringLiteral("miau"))), 440, 50)) return {};
  const QString cfg = pasta + QStringLiteral("/RUVO_CNF.TXT");
  const QString texto =
      QStringLiteral("RUVO_MM=%1\r\nRUVO_CFG=%2\r\nRUVO_EXE=%3\r\nRUVO_MDB=%2\r\nDBZUDUDO=%4\r\n")
          .arg(mm, pasta, pasta + QStringLiteral("/programas"), pasta + QStringLiteral("/Zududo"));
  return utilTexto().GravaArquivo(cfg, texto) ? cfg : QString();
}

}  // namespace tavelo::books::test
