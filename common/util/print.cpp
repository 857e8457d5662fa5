/*
 * Routes each print job to one destination and writes PDFs with one shared page layout. A single
 * static PrintState holds the test handler, the installed back end, the layout and the live
 * recorder. print() tries them in order: the handler, the TAVELO_PRINT_PDF setting, a back end
 * that reports a printer, then a new PDF in the documents folder. renderPdf is the only place a
 * PDF writer is set up; printToPdf uses it for files and RecordingPrinter for memory buffers. Each
 * RecordingPrinter restores the handler it replaced, so recorders unwind correctly only when
 * destroyed in reverse order of creation.
 */
#include "common/util/print.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextDocument>

#include <memory>

#include "common/util/paths.h"

namespace tavelo {

namespace {

struct PrintState {
  PrintHandler handler;
  std::unique_ptr<PrinterBackend> backend;
  QPageLayout layout{QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                     QPageLayout::Millimeter};
  // Set only while a RecordingPrinter lives; pageSetup counts requests through it while a handler
  // is installed.
  RecordingPrinter* recorder = nullptr;
};

// A function-local static, built on first use whatever order other files initialise in.
PrintState& state() {
  static PrintState s;
  return s;
}

// Renders into a PDF writer on the device (a file or a buffer).
bool renderPdf(const PrintJob& job, QIODevice* out) {
  // A job without a render function fails before the writer touches the device.
  if (!job.render) return false;
  QPdfWriter writer(out);
  writer.setTitle(job.title);
  writer.setCreator(QStringLiteral("Tavelo"));
  writer.setResolution(300);
  writer.setPageLayout(state().layout);
  return job.render(writer);
}

}  // namespace

PrintJob PrintJob::document(const QTextDocument* document, const QString& title) {
  // The lambda keeps the raw pointer, so the document must still exist when the job renders; a
  // null one renders as a failure.
  return {title, [document](QPagedPaintDevice& device) {
            if (!document) return false;
            document->print(&device);
            return true;
          }};
}

PrintJob PrintJob::images(const QList<QImage>& pictures, const QString& title) {
  return {title, [pictures](QPagedPaintDevice& device) {
            QPainter painter;
            if (!painter.begin(&device)) return false;
            // The painter works in device pixels over the printable area.
            const QRectF page(0, 0, device.width(), device.height());
            for (qsizetype i = 0; i < pictures.size(); ++i) {
              // newPage comes before every picture but the first, so N pictures give N pages; a
              // null picture still takes its page, left blank.
              if (i > 0 && !device.newPage()) return false;
              const QImage& picture = pictures[i];
              if (picture.isNull()) continue;
              // Pictures are taken at the screen's 96 dots per inch; larger ones are scaled down to fit.
              QSizeF size = QSizeF(picture.size()) * (device.logicalDpiX() / 96.0);
              if (size.width() > page.width() || size.height() > page.height())
                size.scale(page.size(), Qt::KeepAspectRatio);
              // Centred across the page, with its top edge on the page's top.
              const QRectF target(page.left() + (page.width() - size.width()) / 2, page.top(), size.width(),
                                  size.height());
              painter.drawImage(target, picture);
            }
            return painter.end();
          }};
}

QPageLayout pageLayout() { return state().layout; }

void setPageLayout(const QPageLayout& layout) {
  // An invalid layout is ignored and the previous one stays.
  if (layout.isValid()) state().layout = layout;
}

QString pdfFileFor(const QString& title) {
  QString base = title;
  // Path separators, characters Windows forbids in names and control characters become "_", so the
  // title stays a single name in the folder.
  base.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]")), QStringLiteral("_"));
  base = base.trimmed();
  // A title that ends up empty or starting with a dot (a hidden file, "..") gets the default name.
  if (base.isEmpty() || base.startsWith(QLatin1Char('.'))) base = QStringLiteral("Impressão");
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty()) folder = QDir::homePath();
  QDir().mkpath(folder);
  QString file = QDir(folder).filePath(base + QStringLiteral(".pdf"));
  // Numbering starts at 2: "Nota.pdf", then "Nota (2).pdf", "Nota (3).pdf".
  for (int n = 2; QFileInfo::exists(file); ++n) {
    file = QDir(folder).filePath(QStringLiteral("%1 (%2).pdf").arg(base).arg(n));
  }
  return file;
}

PrintOutcome printToPdf(const PrintJob& job, const QString& file) {
  const QString native = nativePath(file);
  // Creates the folder, so a path into a missing folder still works.
  QDir().mkpath(QFileInfo(native).absolutePath());
  QFile out(native);
  if (!out.open(QIODevice::WriteOnly)) return {PrintStatus::Failed, QString()};
  const bool ok = renderPdf(job, &out);
  // Closed before the remove, so a failed render leaves no partial file behind.
  out.close();
  if (!ok) {
    out.remove();
    return {PrintStatus::Failed, QString()};
  }
  return {PrintStatus::Printed, native};
}

PrintOutcome print(const PrintJob& job, PrintPrompt prompt, QWidget* parent) {
  PrintState& s = state();
  // A test handler overrides everything, the setting and the back end included.
  if (s.handler) return s.handler(job, prompt);
  const QString fixed = setting("TAVELO_PRINT_PDF");
  if (!fixed.isEmpty()) return printToPdf(job, fixed);
  // A back end that reports NoPrinter falls through to the documents-folder PDF.
  if (s.backend && s.backend->availability() == PrinterBackend::Availability::Printer) {
    return s.backend->print(job, prompt, parent);
  }
  return printToPdf(job, pdfFileFor(job.title));
}

bool pageSetup(QWidget* parent) {
  PrintState& s = state();
  if (s.handler) {
    // Under a handler no dialog is shown; only the count records the request.
    if (s.recorder) ++s.recorder->pageSetups;
    return false;
  }
  if (!setting("TAVELO_PRINT_PDF").isEmpty() || !s.backend) return false;
  return s.backend->pageSetup(parent);
}

void setPrinterBackend(PrinterBackend* backend) { state().backend.reset(backend); }

PrintHandler setPrintHandler(PrintHandler handler) {
  // The old handler is handed back so the caller can restore it.
  PrintHandler old = std::move(state().handler);
  state().handler = std::move(handler);
  return old;
}

RecordingPrinter::RecordingPrinter() {
  previous_ = setPrintHandler([this](const PrintJob& job, PrintPrompt prompt) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const bool ok = renderPdf(job, &buffer);
    // Every print is recorded, a failed render included, with its pages counted from the buffer.
    prints.append({job.title, prompt, buffer.data(), pdfPageCount(buffer.data())});
    // The test's chosen answer is returned only when the render succeeded.
    return PrintOutcome{ok ? answer : PrintStatus::Failed, QString()};
  });
  state().recorder = this;
}

RecordingPrinter::~RecordingPrinter() {
  state().recorder = nullptr;
  setPrintHandler(std::move(previous_));
}

int pdfPageCount(const QByteArray& pdf) {
  // Qt writes each page object uncompressed with "/Type /Page" (the page tree is "/Type /Pages").
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
  int n = 0;
  // Latin-1 maps each byte to one character, so binary streams in the PDF cannot break the match.
  for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next()) ++n;
  return n;
}

}  // namespace tavelo
