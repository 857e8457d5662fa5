/*
 * Holds the history window's rules: the password guard on its actions, the pupil's recent log rows
 * as the manager reads them, and readers for the course list and a reply line's path fields. The
 * guard works only through the run state's admitted flag it refers to. Its answer therefore
 * depends on what earlier pede, aceita and cancela calls left in that flag.
 */
#include "lessons/core/historico.h"

#include <QDateTime>
#include <QStringList>

#include "common/db/bd.h"
#include "lessons/core/cadastro.h"
#include "lessons/core/linhas.h"
#include "lessons/core/numeros.h"

namespace tavelo::lessons {

AdmissaoProfessor::Passo AdmissaoProfessor::pede(int indice, qint32 aluno, qint32 classe, qint32 classes) {
  // This check comes first, so a performance request without a pupil leaves the admitted flag as
  // it was.
  if (indice == kAcaoDesempenho && aluno == 0) return Passo::SemAluno;
  const bool protegida = indice == kAcaoCadastro || indice == kAcaoCursos || indice == kAcaoBlocos;
  // Example: action 5 with classes 2 and not yet admitted gives PedeSenha when class 7 is chosen
  // and SemClasse when class is 0. With classes 0 the same action runs.
  if (protegida && !admitido_ && classes >= 1) return classe != 0 ? Passo::PedeSenha : Passo::SemClasse;
  // Actions 1, 2 and 4 clear admission once they pass, so the next protected action asks for the
  // password again. Protected actions leave admission set.
  if (indice == kAcaoHistorico || indice == kAcaoSelecao || indice == kAcaoDesempenho) admitido_ = false;
  return Passo::Executa;
}

QString promptSenha(const QString& professor) {
  return QStringLiteral("Professor(a) ") + professor.toUpper() + QStringLiteral(", digite sua senha.");
}

db::Lido<QString> textoHistorico(BD& bd, qint32 aluno, qint32 classe) {
  // Nothing is read without both codes, and the empty text returned is a success, not a failure.
  if (aluno == 0 || classe == 0) return QString();
  return db::le(bd.Source(),
                QStringLiteral("SELECT * FROM LG_LogAulas WHERE LG_Aluno = ? AND LG_Classe = ? "
                               "ORDER BY LG_Data DESC LIMIT 20"),
                {aluno, classe})
      .mapa([](const db::Result& r) {
        // The date column is written as the database object writes a date.
        std::vector<bool> data;
        // Each column is flagged as a date by its declared type, once per read rather than once
        // per value.
        for (const db::ResultColumn& c : r.columns)
          data.push_back(c.declType.contains(QStringLiteral("DATE"), Qt::CaseInsensitive) ||
                         c.declType.contains(QStringLiteral("TIME"), Qt::CaseInsensitive));
        QString texto;
        for (const auto& linha : r.rows) {
          for (size_t i = 0; i < linha.size(); ++i) {
            if (i > 0) texto += kTab;
            const QVariant& v = linha[i];
            // A null cell writes nothing, but its TAB was already added, so later columns keep
            // their places.
            if (v.isNull()) continue;
            QDateTime d;
            if (data[i]) {
              d = QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
              if (!d.isValid())
                d = QDateTime(QDate::fromString(v.toString(), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
            }
            if (!d.isValid())
              texto += v.toString();
            else
              texto += d.toString(d.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy")
                                                          : QStringLiteral("dd/MM/yyyy HH:mm:ss"));
          }
          texto += kCrLf;
        }
        return texto;
      });
}

QString legendaAluno(const QString& nomeAluno, const QString& textoClasse) {
  return QStringLiteral("Tavelo | ") + nomeAluno + QStringLiteral(" (") + textoClasse + QStringLiteral(") ");
}

QStringList linhasNaoVazias(const QString& texto) {
  QStringList r;
  for (const QString& l : pedacos(texto))
    if (!l.isEmpty()) r << l;
  return r;
}

QList<Curso> cursosDaResposta(const QString& texto) {
  QList<Curso> r;
  for (const QString& l : linhasNaoVazias(texto)) {
    const QStringList f = l.split(kTab);
    r.append({campo(f, 1), numeroInicial(campo(f, 2))});
  }
  return r;
}

QString pedidoCurso(qint32 codigo) {
  // Code 0 sends an empty first field ("\tClick"), the all-courses request; code 12 sends
  // "12\tClick".
  return (codigo != 0 ? QString::number(codigo) : QString()) + kTab + QStringLiteral("Click");
}

std::array<EntradaCaminho, 6> caminhoDaLinha(const QString& linha) {
  const QStringList f = linha.split(kTab);
  constexpr std::array<int, 6> kIds{7, 11, 15, 19, 23, 28};
  std::array<EntradaCaminho, 6> r;
  for (size_t k = 0; k < kIds.size(); ++k) {
    const int i = kIds[k];
    // Each level takes four consecutive fields: the id at i, then name, picture and sound at i+1
    // to i+3. The last level starts at 28, not 27.
    r[k] = {inteiro32(campo(f, i)).value_or(0), campo(f, i + 1), campo(f, i + 2), campo(f, i + 3)};
  }
  return r;
}

}  // namespace tavelo::lessons
