#include "books/page_viewer.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "common/util/ansi.h"

namespace tavelo::vudero {

PageViewer::PageViewer(QWidget* parent) : QWidget(parent), navegador_(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("WWW"));
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(navegador_);
}

void PageViewer::openPage(const QString& arquivo) {
  arquivo_ = arquivo;
  QFile f(arquivo);
  navegador_->setHtml(f.open(QIODevice::ReadOnly) ? fromAnsi(f.readAll()) : QString());
}

// PENDING: printing goes through the shared print seam once it is on main.
void PageViewer::print(bool) {}
void PageViewer::pageSetup() {}

}  // namespace tavelo::vudero
