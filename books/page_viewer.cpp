#include "books/page_viewer.h"

#include <QFile>
#include <QImage>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "common/util/ansi.h"
#include "common/util/paths.h"

namespace tavelo::vudero {

namespace {

// Image sources of the printed pages are the suite's paths ("\" and drive
// letters): they are found through nativePath.
class Navegador : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;

 protected:
  QVariant loadResource(int tipo, const QUrl& nome) override {
    if (tipo == QTextDocument::ImageResource) {
      const QString caminho = QUrl::fromPercentEncoding(nome.toEncoded());
      const QImage imagem(nativePath(caminho));
      if (!imagem.isNull()) return imagem;
    }
    return QTextBrowser::loadResource(tipo, nome);
  }
};

}  // namespace

PageViewer::PageViewer(QWidget* parent) : QWidget(parent), browser_(new Navegador(this)) {
  setObjectName(QStringLiteral("WWW"));
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(browser_);
}

void PageViewer::openPage(const QString& arquivo) {
  file_ = arquivo;
  QFile f(arquivo);
  browser_->setHtml(f.open(QIODevice::ReadOnly) ? fromAnsi(f.readAll()) : QString());
}

// PENDING: printing goes through the shared print seam once it is on main.
void PageViewer::print(bool) {}
void PageViewer::pageSetup() {}

}  // namespace tavelo::vudero
