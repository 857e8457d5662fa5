#include "lessons/core/desempenho.h"

#include <QDateTime>

#include <algorithm>

#include "common/db/bd.h"
#include "common/schema/schema.h"
#include "lessons/core/linhas.h"
#include "lessons/core/numeros.h"

namespace tavelo::siltra {
namespace {

const QString kColunas = QStringLiteral(
    "SELECT LG_LogAulas.LG_Data, LG_LogAulas.RO_Cod, LG_LogAulas.AU_Cod, LG_LogAulas.LG_Resp, "
    "LG_LogAulas.LG_Aluno, LG_LogAulas.LG_Classe From LG_LogAulas ");

QString inicioDoDia(const QDate& d) { return schema::textoData(QDateTime(d, QTime(0, 0))); }

// Opens the runs of the pupil between the two moments into "RSAux".
bool abreRuns(BD& bd, const QDate& inicio, const QDate& fim, qint32 aluno, qint32 classe) {
  QString sql = kColunas + QStringLiteral(
                               "Where LG_LogAulas.LG_Data >= ? And LG_LogAulas.LG_Data <= ? And "
                               "LG_LogAulas.LG_Aluno = ? and LG_LogAulas.LG_Resp <> ''");
  QVariantList p{inicioDoDia(inicio), inicioDoDia(fim), aluno};
  if (classe != 0) {
    sql += QStringLiteral(" and LG_LogAulas.LG_Classe = ?");
    p << classe;
  }
  sql += QStringLiteral(" ORDER BY LG_LogAulas.LG_Data DESC");
  return bd.openWithParameters(sql, QStringLiteral("RSAux"), p);
}

QString dataDoLog(const QVariant& v) {
  QDateTime d = v.toDateTime();
  if (!d.isValid()) d = QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : v.toString();
}

}  // namespace

DataDigitada leDataDigitada(const QString& texto) {
  DataDigitada r;
  if (texto.contains(QLatin1Char('_'))) return r;
  r.estado = DataDigitada::Invalida;
  const QStringList p = texto.split(QLatin1Char('/'));
  if (p.size() != 3) return r;
  bool okD = false, okM = false, okA = false;
  const int dia = p[0].trimmed().toInt(&okD), mes = p[1].trimmed().toInt(&okM);
  int ano = p[2].trimmed().toInt(&okA);
  if (!okD || !okM || !okA) return r;
  // Two-digit years: 00-29 this century, 30-99 the last one.
  if (p[2].trimmed().size() <= 2) ano += ano < 30 ? 2000 : 1900;
  const QDate d(ano, mes, dia);
  if (!d.isValid()) return r;
  r.estado = DataDigitada::Valida;
  r.data = d;
  return r;
}

QString textoDataDigitada(const QDate& data) { return data.toString(QStringLiteral("dd/MM/yy")); }

QString linhasPeriodo(BD& bd, const QDate& inicio, const QDate& fim, qint32 aluno, qint32 classe) {
  if (!abreRuns(bd, inicio, fim, aluno, classe)) return QString();
  const QString rs = QStringLiteral("RSAux");
  QString texto;
  bd.MoveParaComecoDeArquivo(rs);
  while (!bd.FimDeArquivo(rs)) {
    QStringList c{dataDoLog(bd.Campo(QStringLiteral("LG_Data"), rs))};
    for (const char* campo : {"RO_Cod", "AU_Cod", "LG_Resp", "LG_Aluno", "LG_Classe"})
      c << bd.Campo(QString::fromLatin1(campo), rs).toString();
    texto += c.join(kTab) + kCrLf;
    bd.MoveProximoRegistro(rs);
  }
  return texto;
}

Planilha montaPlanilha(const QString& resposta) {
  Planilha p;
  AnswerCounts sub, total;
  bool aberta = false;
  auto fecha = [&] {
    if (!aberta) return;
    p.porDisciplina.append(sub);
    if (sub.right > 0 || sub.wrong > 0) {
      p.linhas.append({QStringLiteral(" "), QStringLiteral("**** TOTAL ****"), QString::number(sub.right),
                       QString::number(sub.wrong)});
      p.linhas.append({QStringLiteral(" "), QString(), QString(), QString()});
    }
    sub = {};
  };
  for (const QString& l : pedacos(resposta)) {
    if (l.isEmpty()) continue;
    if (l.count(QLatin1Char('#')) == 1) {
      fecha();
      const QString nome = l.section(QLatin1Char('#'), 0, 0);
      if (nome.isEmpty()) {
        aberta = false;
        break;
      }
      aberta = true;
      p.disciplinas << nome;
      p.linhas.append({nome, QString(), QString(), QString()});
      p.linhas.append({QStringLiteral("====="), QString(), QString(), QString()});
      continue;
    }
    const QStringList f = l.split(kTab);
    const AnswerCounts c = countAnswers(campo(f, 3));
    p.linhas.append({campo(f, 1), campo(f, 2), QString::number(c.right), QString::number(c.wrong)});
    sub.right += c.right;
    sub.wrong += c.wrong;
    total.right += c.right;
    total.wrong += c.wrong;
  }
  fecha();
  if (total.right >= 1 || total.wrong >= 1) {
    p.linhas.append({QStringLiteral(" "), QStringLiteral("**** TOTAL GERAL ****"), QString::number(total.right),
                     QString::number(total.wrong)});
    p.linhas.append({QStringLiteral(" "), QString(), QString(), QString()});
  }
  return p;
}

QString rotuloGrafico(const QString& disciplina) { return disciplina.left(21); }

std::optional<DesempenhoHoje> desempenhoDoDia(BD& bd, qint32 aluno, qint32 classe, const QDate& dia) {
  if (!abreRuns(bd, dia, dia.addDays(1), aluno, classe)) return std::nullopt;
  const QString rs = QStringLiteral("RSAux");
  bd.MoveParaComecoDeArquivo(rs);
  if (bd.FimDeArquivo(rs)) return std::nullopt;
  DesempenhoHoje d;
  d.ultimo = countAnswers(bd.Campo(QStringLiteral("LG_Resp"), rs).toString());
  while (!bd.FimDeArquivo(rs)) {
    const AnswerCounts c = countAnswers(bd.Campo(QStringLiteral("LG_Resp"), rs).toString());
    d.hoje.right += c.right;
    d.hoje.wrong += c.wrong;
    bd.MoveProximoRegistro(rs);
  }
  return d;
}

int percentual(int parte, int total) {
  if (parte <= 0 || total <= 0) return 0;
  return static_cast<int>(arredondaPar(static_cast<double>(parte) / total * 100.0));
}

int limitaGauge(int valor) { return std::clamp(valor, 0, 100); }

}  // namespace tavelo::siltra
