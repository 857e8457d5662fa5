/*
 * Three caches stand between the board and the disk: names mapped to files for the current story,
 * decoded pictures in a cache bounded by pixel size, and scaled copies keyed by file and size,
 * which are kept until the next story.
 */
#include "stories/core/figuras.h"

#include <QImageReader>

#include "common/util/paths.h"

namespace tavelo::stories {

namespace {
// Decoded figures kept, in kilobytes of pixels.
constexpr qsizetype kCacheKb = 128 * 1024;
}  // namespace

FigurasHistoria::FigurasHistoria(std::function<QString(const QString&)> nFig)
    : nFig_(std::move(nFig)), figuras_(kCacheKb) {}

void FigurasHistoria::novaHistoria() {
  nomes_.clear();
  ajustadas_.clear();
}

QString FigurasHistoria::arquivo(const QString& nome) {
  if (nome.isEmpty() || !nFig_) return {};
  auto it = nomes_.constFind(nome);
  // A name whose lookup gives an empty text is remembered too, so it is not looked up again during
  // this story.
  if (it == nomes_.constEnd()) it = nomes_.insert(nome, nFig_(nome));
  return it.value();
}

QPixmap FigurasHistoria::figura(const QString& arquivo) {
  if (arquivo.isEmpty()) return {};
  if (const QPixmap* p = figuras_.object(arquivo)) return *p;
  QImageReader leitor(nativePath(arquivo));
  leitor.setAutoTransform(true);
  auto* p = new QPixmap(QPixmap::fromImage(leitor.read()));
  ++decodificacoes_;
  // The copy is taken before the insert, because QCache deletes an object at once when its cost
  // exceeds the whole budget.
  const QPixmap copia = *p;
  // The cost is in kilobytes of 32-bit pixels, at least 1: a 1000 by 500 picture costs 1953 of the
  // 131072 allowed.
  figuras_.insert(arquivo, p, std::max<qsizetype>(1, qsizetype(p->width()) * p->height() * 4 / 1024));
  return copia;
}

QPixmap FigurasHistoria::ajustada(const QString& arquivo, QSize tamanho) {
  if (arquivo.isEmpty() || tamanho.isEmpty()) return {};
  const QString chave = arquivo + QLatin1Char('\n') + QString::number(tamanho.width()) + QLatin1Char('x') +
                        QString::number(tamanho.height());
  if (auto it = ajustadas_.constFind(chave); it != ajustadas_.constEnd()) return it.value();
  const QPixmap original = figura(arquivo);
  const QPixmap p =
      original.isNull() ? QPixmap() : original.scaled(tamanho, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  // A file that does not decode is remembered here as a null picture as well.
  ajustadas_.insert(chave, p);
  return p;
}

}  // namespace tavelo::stories
