/*
 * Prepares the suite's stored pages for the viewer. decodePage chooses how a page's bytes become
 * text. resolvePagePaths scans the tags for src and background values and hands each one to
 * pageFileUrl, which undoes the entity escaping, decides whether the value is a file path and
 * returns its file URL. The file URL is escaped again for its attribute. pagesAsOneDocument joins
 * the bodies of several pages under one head.
 */
#include "common/html/page_text.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringConverter>
#include <QUrl>

#include "common/util/ansi.h"
#include "common/util/paths.h"

namespace tavelo {

namespace {

QString decodeEntities(QString v) {
  // &amp; is replaced last, so each value is decoded only once: "&amp;lt;" becomes "&lt;", not
  // "<".
  v.replace(QLatin1String("&quot;"), QLatin1String("\""));
  v.replace(QLatin1String("&#39;"), QLatin1String("'"));
  v.replace(QLatin1String("&lt;"), QLatin1String("<"));
  v.replace(QLatin1String("&gt;"), QLatin1String(">"));
  v.replace(QLatin1String("&amp;"), QLatin1String("&"));
  return v;
}

QString escapeAttribute(QString v) {
  // "&" is done first so that the "&quot;" inserted next is not escaped again; only these two need
  // escaping inside a double-quoted value.
  v.replace(QLatin1Char('&'), QLatin1String("&amp;"));
  v.replace(QLatin1Char('"'), QLatin1String("&quot;"));
  return v;
}

bool isDriveStart(const QString& v) {
  // Example: "C:\x" counts as a drive start, but a non-ASCII letter before the colon does not.
  return v.size() >= 2 && v[0].isLetter() && v[0].unicode() < 128 && v[1] == QLatin1Char(':');
}

}  // namespace

QString decodePage(const QByteArray& bytes) {
  if (const auto bom = QStringConverter::encodingForData(bytes)) {
    QStringDecoder decoder(*bom);
    return decoder.decode(bytes);
  }
  // A declared encoding counts only when this machine knows it.
  static const QRegularExpression meta(
      QStringLiteral("<meta[^>]*charset\\s*=\\s*[\"']?\\s*([A-Za-z0-9_.:-]+)"),
      QRegularExpression::CaseInsensitiveOption);
  // Only the first 1024 bytes are searched. They are read as Latin-1 so that every byte becomes
  // one character, whatever the page's real encoding is.
  const QRegularExpressionMatch m = meta.match(QString::fromLatin1(bytes.left(1024)));
  if (m.hasMatch()) {
    // An unknown charset name gives an invalid decoder, and the page falls through to the UTF-8 or
    // Windows-1252 rule.
    QStringDecoder decoder(m.captured(1).toLatin1().constData());
    if (decoder.isValid()) return decoder.decode(bytes);
  }
  // Without either, the rule of every text file: valid UTF-8, else Windows-1252.
  return fromTextFile(bytes);
}

QString pageFileUrl(const QString& raw, const QString& pageFolder) {
  const QString value = decodeEntities(raw).trimmed();
  if (value.isEmpty() || value.startsWith(QLatin1Char('#'))) return QString();
  // A scheme of two or more letters is a URL; one letter is a drive.
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  if (!isDriveStart(value) && scheme.match(value).hasMatch()) return QString();
  QString path = value;
  const bool absolute =
      isDriveStart(value) || value.startsWith(QLatin1Char('\\')) || value.startsWith(QLatin1Char('/'));
  if (!absolute) {
    // Example: "img\a.gif" in folder "/p" becomes "/p/img/a.gif".
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    path = QDir(pageFolder).filePath(path);
  }
  const QString native = nativePath(path);
  // When nativePath gives an empty result, the attribute keeps its original text.
  if (native.isEmpty()) return QString();
  // cleanPath collapses ".." and doubled separators; FullyEncoded percent-encodes characters such
  // as spaces, so "a b.gif" becomes "a%20b.gif".
  return QUrl::fromLocalFile(QDir::cleanPath(native)).toString(QUrl::FullyEncoded);
}

QString resolvePagePaths(const QString& html, const QString& pageFolder) {
  // An attribute of a tag, after the tag's other attributes (quoted values never
  // hold a src of their own).
  static const QRegularExpression attribute(
      QStringLiteral("(<[A-Za-z](?:[^<>\"']|\"[^\"<>]*\"|'[^'<>]*')*?\\s)(src|background)(\\s*=\\s*)(\"([^\"<"
                     ">]*)\"|'([^'<>]*)'|([^\\s\"'<>]+))"),
      QRegularExpression::CaseInsensitiveOption);
  QString out;
  out.reserve(html.size());
  qsizetype done = 0;
  for (auto it = attribute.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    // Group 5 holds a double-quoted value, group 6 a single-quoted one and group 7 a bare one.
    const int which = m.hasCaptured(5) ? 5 : (m.hasCaptured(6) ? 6 : 7);
    const QString url = pageFileUrl(m.captured(which), pageFolder);
    // Skipping leaves done where it was, so the unchanged match is copied as written with the text
    // that follows.
    if (url.isEmpty()) continue;
    // Everything up to the value, including the attribute name and the "=", is copied as written;
    // the value is always rewritten in double quotes.
    out += QStringView(html).mid(done, m.capturedStart(4) - done);
    out += QLatin1Char('"') + escapeAttribute(url) + QLatin1Char('"');
    done = m.capturedEnd(4);
  }
  // This copies the text after the last rewritten value, or the whole page when no value was
  // rewritten.
  out += QStringView(html).mid(done);
  return out;
}

QString pagesAsOneDocument(const QStringList& pages, const QString& title) {
  // An empty list gives an empty string, not an empty page.
  if (pages.isEmpty()) return QString();
  // The suite's pages are one head and one body each; some leave the body open.
  const auto corpo = [](const QString& pagina) {
    const qsizetype abre = pagina.indexOf(QLatin1String("<BODY"), 0, Qt::CaseInsensitive);
    // The body starts after the ">" that closes the BODY tag; a page without one is taken from its
    // start.
    const qsizetype inicio = abre < 0 ? 0 : pagina.indexOf(QLatin1Char('>'), abre) + 1;
    qsizetype fim = pagina.lastIndexOf(QLatin1String("</BODY>"), -1, Qt::CaseInsensitive);
    // When there is no "</BODY>", or it comes before the body's start, the body runs to the page's
    // end.
    if (fim < inicio) fim = pagina.size();
    return pagina.mid(inicio, fim - inicio);
  };
  QString texto = QStringLiteral("<HTML> \r\n<TITLE>") + title.toHtmlEscaped() +
                  QStringLiteral("</TITLE>\r\n<BODY bgcolor=#FFFFFF>\r\n");
  for (qsizetype i = 0; i < pages.size(); ++i) {
    // The first body is not wrapped, so the print does not begin with a blank sheet.
    if (i == 0)
      texto += corpo(pages[i]);
    else
      texto += QStringLiteral("<DIV style=\"page-break-before: always\">") + corpo(pages[i]) +
               QStringLiteral("</DIV>\r\n");
  }
  // This closes the page the same way Html::FinalizaHtml does, without a line end.
  return texto + QStringLiteral("</BODY></HTML>");
}

}  // namespace tavelo
