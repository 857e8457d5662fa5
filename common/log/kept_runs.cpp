#include "common/log/kept_runs.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cmath>
#include <limits>

#include "common/util/paths.h"
#include "common/util/util_ambiente.h"

namespace tavelo {
namespace {

const QString kLista = QStringLiteral("respostasGuardadas");

// Links followed, a link whose target is gone too; what is not there is kept as given.
QString resolvido(const QString& caminho, int saltos) {
  const QString limpo = QDir::cleanPath(QFileInfo(caminho).absoluteFilePath());
  const QFileInfo info(limpo);
  if (info.exists()) return info.canonicalFilePath();
  if (info.isSymLink() && saltos < 16) return resolvido(info.symLinkTarget(), saltos + 1);
  const QString pai = info.path();
  if (pai == limpo || info.fileName().isEmpty()) return limpo;
  const QString base = resolvido(pai, saltos);
  return base.endsWith(QLatin1Char('/')) ? base + info.fileName() : base + QLatin1Char('/') + info.fileName();
}

std::optional<qint64> inteiro(const QJsonValue& v, double minimo, double maximo) {
  if (!v.isDouble()) return std::nullopt;
  const double d = v.toDouble();
  if (!(d >= minimo && d <= maximo) || d != std::floor(d)) return std::nullopt;
  return qint64(d);
}

}  // namespace

QString keptRunsFile() {
  return utilAmbiente().PastaSistema() + QStringLiteral("/Tavelo2001/RespostasGuardadas.json");
}

QString bancoDasGuardadas(const QString& arquivo) {
  if (arquivo.trimmed().isEmpty()) return QString();
  return resolvido(nativePath(arquivo), 0);
}

bool mesmoBanco(const QString& a, const QString& b) {
  const QString x = bancoDasGuardadas(a), y = bancoDasGuardadas(b);
  // Each is resolved as the file is found now, a name kept while its folder
  // was away too; what is still away is compared as the suite finds names,
  // in any letter case.
  return !x.isEmpty() && x.compare(y, Qt::CaseInsensitive) == 0;
}

QByteArray keptRunsText(const QList<KeptRun>& runs) {
  QJsonArray lista;
  for (const KeptRun& k : runs) {
    QJsonObject o{{QStringLiteral("banco"), k.banco},
                  {QStringLiteral("id"), k.id},
                  {QStringLiteral("aluno"), k.run.aluno},
                  {QStringLiteral("classe"), k.run.classe},
                  {QStringLiteral("roteiro"), k.run.roteiro},
                  {QStringLiteral("data"), k.run.data.toString(Qt::ISODateWithMs)},
                  {QStringLiteral("respostas"), k.run.respostas}};
    if (k.linha > 0) o.insert(QStringLiteral("linha"), double(k.linha));
    lista.append(o);
  }
  return QJsonDocument(QJsonObject{{kLista, lista}}).toJson(QJsonDocument::Indented);
}

std::optional<QList<KeptRun>> readKeptRuns(const QByteArray& text) {
  QJsonParseError erro{};
  const QJsonDocument doc = QJsonDocument::fromJson(text, &erro);
  if (erro.error != QJsonParseError::NoError || !doc.isObject() || !doc.object().value(kLista).isArray())
    return std::nullopt;
  const auto codigo = [](const QJsonValue& v) -> std::optional<qint32> {
    const auto n = inteiro(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    return n ? std::optional<qint32>(qint32(*n)) : std::nullopt;
  };
  QList<KeptRun> runs;
  QSet<QString> ids;
  for (const QJsonValue& v : doc.object().value(kLista).toArray()) {
    const QJsonObject o = v.toObject();
    const auto aluno = codigo(o.value(QStringLiteral("aluno")));
    const auto classe = codigo(o.value(QStringLiteral("classe")));
    const auto roteiro = codigo(o.value(QStringLiteral("roteiro")));
    const QDateTime data =
        QDateTime::fromString(o.value(QStringLiteral("data")).toString(), Qt::ISODateWithMs);
    const QString banco = o.value(QStringLiteral("banco")).toString();
    if (!aluno || *aluno <= 0 || !classe || !roteiro || !data.isValid() || banco.isEmpty() ||
        !o.value(QStringLiteral("respostas")).isString())
      continue;
    KeptRun k{banco, LogRun{*aluno, *classe, *roteiro, o.value(QStringLiteral("respostas")).toString(), data},
              o.value(QStringLiteral("id")).toString()};
    // Each run by an id of its own: it leaves the file alone, never with another.
    // One the file does not give (an earlier version's file) is made from the
    // run itself, so that every read names it alike until the file is written
    // again with it: a run read twice is one run.
    if (k.id.isEmpty() || ids.contains(k.id)) {
      const QString base =
          k.id.isEmpty()
              ? QString::fromLatin1(QCryptographicHash::hash(QJsonDocument(o).toJson(QJsonDocument::Compact),
                                                             QCryptographicHash::Sha1)
                                        .toHex())
              : k.id;
      k.id = base;
      for (int n = 2; ids.contains(k.id); ++n) k.id = base + QStringLiteral("-%1").arg(n);
    }
    ids.insert(k.id);
    // A row code that cannot be one is no row: the run is looked for as never committed.
    k.linha = inteiro(o.value(QStringLiteral("linha")), 1, 9007199254740992.0).value_or(0);
    runs.append(k);
  }
  return runs;
}

}  // namespace tavelo
