#include "lumbra/midia.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

#include "common/config/tavelo_ruvo.h"
#include "common/db/bd.h"
#include "common/schema/abertura.h"
#include "common/util/paths.h"

namespace tavelo::lumbra {
namespace {

void leTabela(BD& bd, const QString& sql, const QString& alias, QHash<QString, qint32>& destino) {
  if (!bd.Records_Set(sql, alias)) return;
  const db::RecordSet* rs = bd.GetRecordSet(alias);
  if (!rs) return;
  for (int r = 0; r < rs->recordCount(); ++r) {
    const QString nome = nomeDoArquivo(rs->valueAt(r, 1).toString()).toLower();
    // A name with several rows keeps its first code.
    if (!nome.isEmpty() && !destino.contains(nome)) destino.insert(nome, rs->valueAt(r, 0).toInt());
  }
}

void varre(const QString& base, const QString& pasta, const QString& extensao, Tipo tipo,
           const CodigosMidia& codigos, QList<ItemMidia>& itens) {
  if (pasta.isEmpty()) return;
  const QString raiz = nativePath(pasta);
  if (!QFileInfo(raiz).isDir()) return;
  const QDir relativo(nativePath(base));
  QDirIterator it(raiz, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo f(it.next());
    if (f.suffix().compare(extensao, Qt::CaseInsensitive) != 0) continue;
    ItemMidia m;
    m.tipo = tipo;
    m.nome = nomeDoArquivo(f.fileName());
    m.pasta = QDir::cleanPath(relativo.relativeFilePath(f.absolutePath()));
    m.caminho = f.absoluteFilePath();
    m.codigo = codigos.codigo(tipo, m.nome);
    itens << m;
  }
}

}  // namespace

QString nomeDoArquivo(const QString& caminho) {
  const qsizetype barra =
      std::max(caminho.lastIndexOf(QLatin1Char('/')), caminho.lastIndexOf(QLatin1Char('\\')));
  return caminho.mid(barra + 1).section(QLatin1Char('.'), 0, 0);
}

qint32 CodigosMidia::codigo(Tipo tipo, const QString& nome) const {
  return (tipo == Tipo::Figura ? figuras : sons).value(nome.toLower(), 0);
}

CodigosMidia leCodigos(const Tavelo_Ruvo& cfg) {
  CodigosMidia c;
  const QString pasta = cfg.Config(QStringLiteral("RUVO_MDB"));
  if (pasta.trimmed().isEmpty()) return c;
  const QString banco = pasta + QStringLiteral("\\RUVO.MDB");
  // A missing database is no codes: the picker still offers the files.
  if (!QFileInfo(nativePath(banco)).isFile()) return c;
  BD bd;
  if (!schema::abreBanco(bd, schema::Banco::Aulas, banco, SourceMode::ReadOnly)) return c;
  leTabela(bd, QStringLiteral("Select FI_Cod, FI_NomeArq from FI_Figuras"), QStringLiteral("RSFig"),
           c.figuras);
  leTabela(bd, QStringLiteral("Select SO_Cod, SO_NomeArq from SO_Sons"), QStringLiteral("RSSom"), c.sons);
  return c;
}

QList<ItemMidia> catalogoMidia(const Tavelo_Ruvo& cfg, const CodigosMidia& codigos) {
  QList<ItemMidia> itens;
  const QString mm = cfg.Config(QStringLiteral("RUVO_MM"));
  const QString alt = cfg.Config(QStringLiteral("MM_ALT"));
  if (!mm.isEmpty()) {
    varre(mm, mm + QStringLiteral("\\Fig"), QStringLiteral("gif"), Tipo::Figura, codigos, itens);
    varre(mm, mm + QStringLiteral("\\Som"), QStringLiteral("wav"), Tipo::Som, codigos, itens);
  }
  if (!alt.isEmpty() && alt != mm)
    varre(alt, alt + QStringLiteral("\\Fig"), QStringLiteral("gif"), Tipo::Figura, codigos, itens);
  std::stable_sort(itens.begin(), itens.end(), [](const ItemMidia& a, const ItemMidia& b) {
    if (a.tipo != b.tipo) return a.tipo == Tipo::Figura;
    const int n = a.nome.compare(b.nome, Qt::CaseInsensitive);
    return n != 0 ? n < 0 : a.pasta < b.pasta;
  });
  return itens;
}

}  // namespace tavelo::lumbra
