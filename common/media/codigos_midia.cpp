/*
 * Reads the figure and sound codes of the lesson database into two hashes keyed by file name, and
 * answers a code for a name. leCodigos(cfg) finds the database from the configuration, opens it
 * read-only and passes it to leCodigos(bd). That function fills figuras and then sons through
 * leTabela, and the first table that fails stops the read with its fault. Keys are lower-cased
 * names from nomeDoArquivo, so codigo lowers its argument the same way before the lookup.
 */
#include "common/media/codigos_midia.h"

#include <QFileInfo>

#include <algorithm>

#include "common/config/tavelo_ruvo.h"
#include "common/db/bd.h"
#include "common/schema/abertura.h"
#include "common/util/paths.h"

namespace tavelo::media {
namespace {

db::Fault leTabela(BD& bd, const QString& sql, QHash<QString, qint32>& destino) {
  const db::Lido<db::Linhas> linhas = db::linhas(bd.Source(), sql);
  if (!linhas) return linhas.falha();
  for (const auto& l : *linhas) {
    // Both the folder and the extension are dropped, so "C:\Fig\Casa.Azul.bmp" and "casa.wav" both
    // key as "casa". A row whose path yields an empty name is skipped.
    const QString nome = nomeDoArquivo(l[1].toString()).toLower();
    // A name with several rows keeps its first code.
    if (!nome.isEmpty() && !destino.contains(nome)) destino.insert(nome, l[0].toInt());
  }
  return {};
}

}  // namespace

QString nomeDoArquivo(const QString& caminho) {
  // lastIndexOf gives -1 when there is no separator, so mid(0) keeps the whole string. Taking the
  // larger of the two indexes lets mixed paths such as "a/b\Casa.bmp" split at the last separator
  // of either kind.
  const qsizetype barra =
      std::max(caminho.lastIndexOf(QLatin1Char('/')), caminho.lastIndexOf(QLatin1Char('\\')));
  return caminho.mid(barra + 1).section(QLatin1Char('.'), 0, 0);
}

qint32 CodigosMidia::codigo(Tipo tipo, const QString& nome) const {
  // A name with no row gives 0, the same code the header gives to a file that is not in the
  // database.
  return (tipo == Tipo::Figura ? figuras : sons).value(nome.toLower(), 0);
}

db::Lido<CodigosMidia> leCodigos(BD& bd) {
  CodigosMidia c;
  if (db::Fault f =
          leTabela(bd, QStringLiteral("SELECT FI_Cod, FI_NomeArq FROM FI_Figuras ORDER BY rowid"), c.figuras))
    return f;
  if (db::Fault f =
          leTabela(bd, QStringLiteral("SELECT SO_Cod, SO_NomeArq FROM SO_Sons ORDER BY rowid"), c.sons))
    return f;
  return c;
}

db::Lido<CodigosMidia> leCodigos(const Tavelo_Ruvo& cfg) {
  const QString pasta = cfg.Config(QStringLiteral("RUVO_MDB"));
  if (pasta.trimmed().isEmpty()) return CodigosMidia{};
  const QString banco = pasta + QStringLiteral("\\RUVO.MDB");
  // A missing database is no codes: the picker still offers the files.
  if (!QFileInfo(nativePath(banco)).isFile()) return CodigosMidia{};
  BD bd;
  QString erro;
  if (!schema::abreBanco(bd, schema::Banco::Aulas, banco, SourceMode::ReadOnly, &erro))
    return db::Fault{db::kProvider, erro};
  return leCodigos(bd);
}

QString avisoCodigos(const db::Fault& f) {
  QString t = QStringLiteral(
      "Os códigos das figuras e dos sons não puderam ser lidos do banco de dados de aulas: eles serão lidos "
      "de novo na escolha.");
  if (!f.description.isEmpty()) t += QLatin1Char(' ') + f.description;
  return t;
}

}  // namespace tavelo::media
