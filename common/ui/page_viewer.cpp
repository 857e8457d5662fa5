/*
 * Wraps QTextBrowser so that suite page files open as HTML, whatever their extension. Their text
 * is decoded and their paths resolved in loadResource, drive-letter picture URLs are read from
 * disk, and the viewer's numbered print commands go to the print seam.
 */
#include "common/ui/page_viewer.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>
#include <QUrl>

#include "common/html/page_text.h"
#include "common/util/paths.h"

namespace tavelo {

namespace {

constexpr int kImprime = 6;
constexpr int kConfiguraPagina = 8;
constexpr int kSemPerguntar = 2;

}  // namespace

PageViewer::PageViewer(QWidget* parent) : QTextBrowser(parent) {
  setOpenLinks(true);
  setOpenExternalLinks(true);
}

// The name is kept as given, even when empty, so LocationName and ExecWB see exactly what was
// navigated to.
void PageViewer::Navigate(const QString& arquivo) {
  location_ = arquivo;
  if (arquivo.isEmpty()) {
    setSource(QUrl());
    clear();
    return;
  }
  // An absolute path makes the URL comparable with source(), so navigating to the page already
  // shown is recognised.
  const QString native = QFileInfo(nativePath(arquivo)).absoluteFilePath();
  const QUrl url = QUrl::fromLocalFile(native);
  // The same file written again shows its new text.
  if (url == source()) {
    reload();
  } else {
    // Pages of any extension (the player's are ".TMP") are HTML.
    setSource(url, QTextDocument::HtmlResource);
  }
}

QVariant PageViewer::loadResource(int type, const QUrl& name) {
  if (name.isLocalFile() && type == QTextDocument::HtmlResource) {
    QFile f(name.toLocalFile());
    // An unreadable file gives an empty resource, and the view shows no page.
    if (!f.open(QIODevice::ReadOnly)) return QVariant();
    // Relative paths in the page are resolved against the folder of the page file itself.
    return resolvePagePaths(decodePage(f.readAll()), QFileInfo(f.fileName()).absolutePath());
  }
  // A picture named by a drive path reaches here as a URL of a one-letter scheme.
  if (type == QTextDocument::ImageResource && name.scheme().size() == 1) {
    QFile f(nativePath(name.scheme() + QLatin1Char(':') + name.path()));
    return f.open(QIODevice::ReadOnly) ? QVariant(f.readAll()) : QVariant();
  }
  return QTextBrowser::loadResource(type, name);
}

PrintOutcome PageViewer::ExecWB(int comando, int opcao) {
  if (comando == kConfiguraPagina) {
    // No page needs to be shown for the page set-up.
    return {tavelo::pageSetup(this) ? PrintStatus::Printed : PrintStatus::Cancelled, QString()};
  }
  // Any other command, or a print with nothing navigated to, returns the default outcome.
  if (comando != kImprime || location_.isEmpty()) return {};
  QString titulo = document()->metaInformation(QTextDocument::DocumentTitle);
  // Without a title element the file's base name is used, e.g. "RELATO.TMP" gives "RELATO".
  if (titulo.isEmpty()) titulo = QFileInfo(nativePath(location_)).completeBaseName();
  // Any option other than 2 shows the print dialog.
  const PrintPrompt pergunta = opcao == kSemPerguntar ? PrintPrompt::WithoutDialog : PrintPrompt::WithDialog;
  return tavelo::print(PrintJob::document(document(), titulo), pergunta, this);
}

}  // namespace tavelo
