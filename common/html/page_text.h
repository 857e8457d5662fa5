#pragma once
// Reading the suite's HTML pages for the page viewer: pages are written in
// Windows-1252 (a page that declares another encoding, or starts with a byte
// order mark, is read in that one), and their pictures are named by suite
// paths ("C:\...\x.TMP", a native path, or a name beside the page) that the
// viewer must find on this machine.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tavelo {

// The page's text from its bytes: a byte order mark, else a charset its
// <meta> declares (one this machine knows), else valid UTF-8, else Windows-1252.
QString decodePage(const QByteArray& bytes);

// The page with every src and background attribute that names a file turned
// into a file URL of the native path: absolute suite paths through nativePath,
// relative ones from the page's folder (a native folder). Values that are
// already URLs (http:, file:, data: ...) or anchors stay as they are.
QString resolvePagePaths(const QString& html, const QString& pageFolder);

// The file URL text of one such value; empty for a value that stays as it is.
QString pageFileUrl(const QString& value, const QString& pageFolder);

// Several pages of the suite as one page that prints each on a sheet of its
// own: the bodies in order, each after the first starting a new sheet, under
// the title. A print of several pages is then one job of as many sheets.
QString pagesAsOneDocument(const QStringList& pages, const QString& title);

}  // namespace tavelo
