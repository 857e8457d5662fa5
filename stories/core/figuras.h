#pragma once
// The story's figures: each name looked up once per story, each file decoded
// once and shared by the palette, the cells and the preview, and each scaled
// copy kept for the size it is painted at. A lesson may carry tens of
// thousands of sub-pieces naming a handful of files.
#include <QCache>
#include <QHash>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <functional>

namespace tavelo::stories {

class FigurasHistoria {
 public:
  // nFig: the configuration's figure lookup (a suite path, or empty).
  explicit FigurasHistoria(std::function<QString(const QString&)> nFig);

  // A new story begins: names are looked up again (the media folders may have
  // changed); decoded files stay while the cache has room for them.
  void novaHistoria();

  // N_Fig of the name, remembered for the story.
  QString arquivo(const QString& nome);
  // The file's picture; null for an empty name or a file that does not decode.
  QPixmap figura(const QString& arquivo);
  // The picture fitted into the size, keeping its proportions.
  QPixmap ajustada(const QString& arquivo, QSize tamanho);
  // How many files were decoded so far.
  int decodificacoes() const { return decodificacoes_; }

 private:
  std::function<QString(const QString&)> nFig_;
  QHash<QString, QString> nomes_;
  QCache<QString, QPixmap> figuras_;
  QHash<QString, QPixmap> ajustadas_;
  int decodificacoes_ = 0;
};

}  // namespace tavelo::stories
