#pragma once
// Pictures of what a user sees, kept beside the tests' other artefacts so that
// a mend can be shown before and after: windows side by side, a printed PDF's
// pages rendered back, an open list drawn where it drops down.
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QListWidget>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

namespace tavelo::test {

// The pictures in a row (or a column), tops (or left sides) aligned, on white.
inline QImage juntaFotos(const QList<QImage>& fotos, Qt::Orientation sentido = Qt::Horizontal,
                         int espaco = 8) {
  int largura = 0, altura = 0;
  for (const QImage& f : fotos) {
    if (sentido == Qt::Horizontal) {
      largura += f.width() + espaco;
      altura = qMax(altura, f.height());
    } else {
      altura += f.height() + espaco;
      largura = qMax(largura, f.width());
    }
  }
  QImage junta(qMax(1, largura), qMax(1, altura), QImage::Format_RGB32);
  junta.fill(Qt::white);
  QPainter p(&junta);
  int pos = 0;
  for (const QImage& f : fotos) {
    if (sentido == Qt::Horizontal) {
      p.drawImage(pos, 0, f);
      pos += f.width() + espaco;
    } else {
      p.drawImage(0, pos, f);
      pos += f.height() + espaco;
    }
  }
  return junta;
}

// A line of text above a picture, to say what it shows.
inline QImage comLegenda(const QImage& foto, const QString& legenda) {
  QImage com(qMax(foto.width(), 10 * int(legenda.size())), foto.height() + 22, QImage::Format_RGB32);
  com.fill(Qt::white);
  QPainter p(&com);
  p.setPen(Qt::black);
  p.drawText(QRect(4, 0, com.width() - 8, 20), Qt::AlignLeft | Qt::AlignVCenter, legenda);
  p.drawImage(0, 22, foto);
  return com;
}

// The window as it shows, and under it the list of one of its combo boxes as
// it drops down (an open list cannot be grabbed with its window offscreen).
inline QImage comListaAberta(QWidget& janela, const QComboBox& caixa) {
  QListWidget lista;
  lista.setFont(caixa.font());
  for (int i = 0; i < caixa.count(); ++i) lista.addItem(caixa.itemText(i));
  lista.setCurrentRow(caixa.currentIndex());
  lista.resize(qMax(caixa.width(), lista.sizeHintForColumn(0) + 8),
               lista.sizeHintForRow(0) * qMax(1, caixa.count()) + 2 * lista.frameWidth());
  return juntaFotos({janela.grab().toImage(),
                     comLegenda(lista.grab().toImage(), QStringLiteral("A lista de ") + caixa.objectName() +
                                                            QStringLiteral(" aberta:"))},
                    Qt::Vertical);
}

// Every page of a PDF as pdftoppm renders it at dpi, in order; empty when
// pdftoppm is missing or fails.
inline QList<QImage> paginasPdf(const QByteArray& pdf, int dpi = 50) {
  const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  QTemporaryDir dir;
  if (pdftoppm.isEmpty() || !dir.isValid()) return {};
  QFile f(dir.filePath(QStringLiteral("doc.pdf")));
  if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size()) return {};
  f.close();
  QProcess p;
  p.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), f.fileName(),
                     dir.filePath(QStringLiteral("p"))});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  QList<QImage> paginas;
  const QStringList arquivos =
      QDir(dir.path()).entryList({QStringLiteral("p-*.png")}, QDir::Files, QDir::Name);
  for (const QString& a : arquivos) paginas.append(QImage(dir.filePath(a)));
  return paginas;
}

inline QList<QImage> paginasPdf(const QString& arquivo, int dpi = 50) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? paginasPdf(f.readAll(), dpi) : QList<QImage>();
}

// Print jobs one under the other, each as the row of its pages, named by
// its place among the jobs and its number of pages.
inline QImage fotoDosTrabalhos(const QList<QByteArray>& trabalhos, int dpi = 40) {
  QList<QImage> linhas;
  for (int i = 0; i < trabalhos.size(); ++i) {
    const QList<QImage> paginas = paginasPdf(trabalhos[i], dpi);
    linhas << comLegenda(juntaFotos(paginas), QStringLiteral("Trabalho de impressão %1 de %2: %3 página(s)")
                                                  .arg(i + 1)
                                                  .arg(trabalhos.size())
                                                  .arg(paginas.size()));
  }
  return juntaFotos(linhas, Qt::Vertical, 16);
}

// Saves the picture as <nome> in the build tree's artefacts/<area> folder.
inline bool guardaFoto(const QImage& foto, const QString& area, const QString& nome) {
  const QString pasta = qEnvironmentVariable("TAVELO_TEST_BIN_DIR") + QStringLiteral("/artefacts/") + area;
  return QDir().mkpath(pasta) && !foto.isNull() && foto.save(pasta + QLatin1Char('/') + nome);
}

}  // namespace tavelo::test
