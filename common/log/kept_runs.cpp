#include "common/log/kept_runs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

#include "common/util/util_ambiente.h"

namespace tavelo {
namespace {

const QString kLista = QStringLiteral("respostasGuardadas");

}  // namespace

QString keptRunsFile() {
  return utilAmbiente().PastaSistema() + QStringLiteral("/Tavelo2001/RespostasGuardadas.json");
}

QByteArray keptRunsText(const QList<KeptRun>& runs) {
  QJsonArray lista;
  for (const KeptRun& k : runs)
    lista.append(QJsonObject{{QStringLiteral("banco"), k.banco},
                             {QStringLiteral("aluno"), k.run.aluno},
                             {QStringLiteral("classe"), k.run.classe},
                             {QStringLiteral("roteiro"), k.run.roteiro},
                             {QStringLiteral("data"), k.run.data.toString(Qt::ISODateWithMs)},
                             {QStringLiteral("respostas"), k.run.respostas}});
  return QJsonDocument(QJsonObject{{kLista, lista}}).toJson(QJsonDocument::Indented);
}

std::optional<QList<KeptRun>> readKeptRuns(const QByteArray& text) {
  QJsonParseError erro{};
  const QJsonDocument doc = QJsonDocument::fromJson(text, &erro);
  if (erro.error != QJsonParseError::NoError || !doc.isObject() || !doc.object().value(kLista).isArray())
    return std::nullopt;
  const auto codigo = [](const QJsonValue& v) -> std::optional<qint32> {
    if (!v.isDouble()) return std::nullopt;
    const double d = v.toDouble();
    if (!(d >= std::numeric_limits<qint32>::min() && d <= std::numeric_limits<qint32>::max()) ||
        d != std::floor(d))
      return std::nullopt;
    return qint32(d);
  };
  QList<KeptRun> runs;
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
    runs.append(
        {banco, LogRun{*aluno, *classe, *roteiro, o.value(QStringLiteral("respostas")).toString(), data}});
  }
  return runs;
}

}  // namespace tavelo
