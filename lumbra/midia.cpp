/*
 * Builds the picker's catalogue by walking the configured media folders. varre adds one item for
 * each matching file found under one folder and its subfolders, reading each item's code from the
 * given codes. catalogoMidia calls it for the figure and sound folders, then sorts the whole list
 * so that figures come before sounds.
 */
#include "lumbra/midia.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

#include "common/config/tavelo_ruvo.h"
#include "common/util/paths.h"

namespace tavelo::lumbra {
namespace {

void varre(const QString& base, const QString& pasta, const QString& extensao, Tipo tipo,
           const CodigosMidia& codigos, QList<ItemMidia>& itens) {
  // An empty folder setting or a folder that does not exist adds nothing, rather than failing.
  if (pasta.isEmpty()) return;
  const QString raiz = nativePath(pasta);
  if (!QFileInfo(raiz).isDir()) return;
  const QDir relativo(nativePath(base));
  QDirIterator it(raiz, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo f(it.next());
    // The extension match ignores case, so "a.GIF" counts as well as "a.gif".
    if (f.suffix().compare(extensao, Qt::CaseInsensitive) != 0) continue;
    ItemMidia m;
    m.tipo = tipo;
    m.nome = nomeDoArquivo(f.fileName());
    // The folder is taken relative to base, not to pasta, so it keeps the kind's folder at its
    // head: a file in base\Fig\b gives "Fig/b".
    m.pasta = QDir::cleanPath(relativo.relativeFilePath(f.absolutePath()));
    m.caminho = f.absoluteFilePath();
    m.codigo = codigos.codigo(tipo, m.nome);
    itens << m;
  }
}

}  // namespace

QList<ItemMidia> catalogoMidia(const Tavelo_Ruvo& cfg, const CodigosMidia& codigos) {
  QList<ItemMidia> itens;
  const QString mm = cfg.Config(QStringLiteral("RUVO_MM"));
  const QString alt = cfg.Config(QStringLiteral("MM_ALT"));
  if (!mm.isEmpty()) {
    varre(mm, mm + QStringLiteral("\\Fig"), QStringLiteral("gif"), Tipo::Figura, codigos, itens);
    varre(mm, mm + QStringLiteral("\\Som"), QStringLiteral("wav"), Tipo::Som, codigos, itens);
  }
  // MM_ALT is skipped when it equals RUVO_MM, so the same figures are not listed twice. Only
  // figures are taken from it.
  if (!alt.isEmpty() && alt != mm)
    varre(alt, alt + QStringLiteral("\\Fig"), QStringLiteral("gif"), Tipo::Figura, codigos, itens);
  // Within each kind, items are ordered by name ignoring case, then by folder compared with case.
  // The stable sort keeps the scan order for full ties.
  std::stable_sort(itens.begin(), itens.end(), [](const ItemMidia& a, const ItemMidia& b) {
    if (a.tipo != b.tipo) return a.tipo == Tipo::Figura;
    const int n = a.nome.compare(b.nome, Qt::CaseInsensitive);
    return n != 0 ? n < 0 : a.pasta < b.pasta;
  });
  return itens;
}

}  // namespace tavelo::lumbra
