/*
 * Checks a figure-list text with the importer's own reading of it: each line goes through
 * linhasDaLista and leLinhaFigura, its target parts and every place lugaresFigura gives for its
 * name are held to stay below the suite folder kDestino or the disc folder kBase, and the first
 * broken rule comes back as a message. figureListSeeds and mutateFigureLine give the random test
 * its starting lines and one random edit at a time.
 */
#include "tests/setup/figure_list_check.h"

#include <QDir>
#include <QRegularExpression>

#include "setup/core/importa_imagens.h"

namespace tavelo::setup {
namespace {

// Fixed folders that mix "/" and "\\" the way the installer's folder texts do; places are judged
// by their prefix against these.
const QString kDestino = QStringLiteral("/sistema\\Tavelo2001");
const QString kBase = QStringLiteral("/cd/ruvo_mm\\fig\\");

// A name that stays where it is put: not empty, ".", "..", and no separator or zero.
bool nomeSimples(const QString& n) {
  return !n.isEmpty() && n != QLatin1String(".") && n != QLatin1String("..") &&
         !n.contains(QLatin1Char('/')) && !n.contains(QLatin1Char('\\')) && !n.contains(QChar(0));
}

// Empty when every name is simple and the names, joined, stay below a folder; otherwise a message
// that starts with onde.
QString nomesFora(const QStringList& nomes, const QString& onde) {
  for (const QString& n : nomes) {
    if (!nomeSimples(n))
      return onde + QStringLiteral(": name \"") + n + QStringLiteral("\" leaves its folder");
  }
  // Joined below a folder, they must stay below it once the path is cleaned.
  const QString junto = QDir::cleanPath(QStringLiteral("/pasta/") + nomes.join(QLatin1Char('/')));
  // An empty list cleans "/pasta/" down to "/pasta", which lacks the "/pasta/" prefix, so an empty
  // list is reported as outside.
  if (!junto.startsWith(QLatin1String("/pasta/"))) return onde + QStringLiteral(": ") + junto + " is outside";
  return {};
}

}  // namespace

QString checkFigureList(const QString& text) {
  for (const QString& line : linhasDaLista(text)) {
    const std::optional<LinhaFigura> l = leLinhaFigura(line);
    // Lines the reader rejects are never imported, so there is nothing to check.
    if (!l) continue;
    if (l->destino.isEmpty()) return QStringLiteral("an empty target for \"") + line + '"';
    if (QString p = nomesFora(l->destino, QStringLiteral("target")); !p.isEmpty()) return p;
    for (const LugarFigura& lugar : lugaresFigura(l->nome, kBase, kDestino)) {
      if (lugar.caminho.contains(QChar(0))) return QStringLiteral("a zero character in a figure place");
      // An installed place must start with kDestino and a backslash, and its parts in
      // lugar.instalada must each be simple names.
      if (!lugar.instalada.isEmpty()) {
        if (!lugar.caminho.startsWith(kDestino + '\\'))
          return "installed place " + lugar.caminho + " is outside";
        if (QString p = nomesFora(lugar.instalada, QStringLiteral("installed place")); !p.isEmpty()) return p;
      } else if (lugar.caminho.startsWith(kBase)) {
        static const QRegularExpression sep(QStringLiteral("[\\\\/]"));
        // The rest after kBase is split on either separator with empty parts dropped, so
        // "S\\_\\SOL.GIF" gives S, _ and SOL.GIF, and a doubled separator adds no empty name.
        const QStringList nomes = lugar.caminho.mid(kBase.size()).split(sep, Qt::SkipEmptyParts);
        if (QString p = nomesFora(nomes, QStringLiteral("disc place")); !p.isEmpty()) return p;
      } else {
        // A bare name would be found wherever the installer runs.
        return QStringLiteral("figure place \"") + lugar.caminho +
               QStringLiteral("\" is neither on the disc nor in the suite folder");
      }
    }
  }
  return {};
}

QStringList figureListSeeds() {
  return {
      QStringLiteral("\\Ruvo_MM\\Fig\\S\\_\\SOL.GIF"),
      QStringLiteral("\\Ruvo_MM\\Fig\\B\\BORBOLETA.GIF"),
      QStringLiteral("\\Arqs\\mapa-2.bmp"),
      QStringLiteral("/Arqs/./x.gif  "),
      QStringLiteral("\\..\\SOL.GIF"),
      QStringLiteral("C:\\SOL.GIF"),
      QStringLiteral("\\\\srv\\a.gif"),
      QStringLiteral("..-.GIF"),
  };
}

// Makes exactly one edit: it inserts a piece from pecas, removes 1 to 3 characters from a random
// start, or inserts one character with a code from 1 to 255. The insert position ranges over
// 0..size, so the end can be reached, and a removal on an empty line leaves it unchanged.
QString mutateFigureLine(const QString& line, QRandomGenerator& rng) {
  static const QString pecas[] = {
      "\\", "/",  "..", ".", "-",      ":", ".GIF", ".gif", "C:", QString(QChar(0)),
      " ",  "\r", "\n", "_", "\\..\\", "é", "A",    "\\\\"};
  QString t = line;
  const int pos = t.isEmpty() ? 0 : int(rng.bounded(t.size() + 1));
  switch (rng.bounded(3)) {
    case 0: t.insert(pos, pecas[rng.bounded(int(std::size(pecas)))]); break;
    case 1:
      if (!t.isEmpty()) t.remove(int(rng.bounded(t.size())), int(rng.bounded(1, 4)));
      break;
    default: t.insert(pos, QChar(char16_t(rng.bounded(1, 256)))); break;
  }
  return t;
}

}  // namespace tavelo::setup
