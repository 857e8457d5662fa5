#include "common/media/codigos_midia.h"

#include <QFileInfo>

#include <algorithm>

#include "common/config/tavelo_ruvo.h"
#include "common/db/bd.h"
#include "common/schema/abertura.h"
#include "common/util/paths.h"

namespace tavelo::media {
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

}  // namespace tavelo::media
