/*
 * Reads and writes classes, pupils and their class links in the pupils' database, always with
 * bound SQL parameters. Reads go through consulta and come back as empty lists or nullopt when no
 * rows return. Writes of more than one statement run inside a BD transaction that is cancelled on
 * the first fault, so either all of them apply or none does. Codes of new rows come back from
 * db::exec, and 0 means refused throughout.
 */
#include "blocks/registro.h"

#include <QDateTime>

#include "common/db/bd.h"
#include "common/db/engine.h"
#include "common/db/login_check.h"

namespace tavelo::zududo {
namespace {

db::Result consulta(const BD& bd, const QString& sql, const QVariantList& params = {}) {
  db::Result r;
  // When db::select returns true the rows are cleared, so every caller sees that outcome as no
  // rows at all.
  if (db::select(bd.Source(), sql, params, r)) r.rows.clear();
  return r;
}

// Expects the four columns in the order the class queries select them: code, name, teacher, stored
// hash.
ClasseRegistro classeDe(const std::vector<QVariant>& l) {
  return {l[0].toInt(), l[1].toString(), l[2].toString(), l[3].toString()};
}

}  // namespace

QList<ClasseRegistro> Registro::classes() const {
  QList<ClasseRegistro> r;
  for (const auto& l :
       consulta(bd_, QStringLiteral("SELECT CL_Cod, CL_Nome, CL_Prof, CL_Senha FROM CL_Classes ORDER BY CL_Nome, CL_Cod"))
           .rows)
    r << classeDe(l);
  return r;
}

QList<AlunoRegistro> Registro::alunos() const {
  QList<AlunoRegistro> r;
  for (const auto& l : consulta(bd_, QStringLiteral("SELECT AL_Cod, AL_Nome FROM AL_Alunos ORDER BY AL_Nome, AL_Cod")).rows)
    r << AlunoRegistro{l[0].toInt(), l[1].toString()};
  return r;
}

std::optional<ClasseRegistro> Registro::classe(qint32 codigo) const {
  const db::Result r = consulta(
      bd_, QStringLiteral("SELECT CL_Cod, CL_Nome, CL_Prof, CL_Senha FROM CL_Classes WHERE CL_Cod = ?"), {codigo});
  if (r.rows.empty()) return std::nullopt;
  return classeDe(r.rows.front());
}

std::optional<AlunoRegistro> Registro::aluno(qint32 codigo) const {
  const db::Result r = consulta(bd_, QStringLiteral("SELECT AL_Cod, AL_Nome FROM AL_Alunos WHERE AL_Cod = ?"), {codigo});
  if (r.rows.empty()) return std::nullopt;
  return AlunoRegistro{r.rows.front()[0].toInt(), r.rows.front()[1].toString()};
}

QList<Ligacao> Registro::ligacoes(qint32 classe) const {
  // The LEFT JOIN only supplies the pupil's name for ordering, so links whose pupil row is missing
  // still come back. %1 takes either nothing or the class filter.
  const QString sql = QStringLiteral(
      "SELECT CLxAL.AL_Cod, CLxAL.CL_Cod, CLxAL.CLxAL_DataIngr FROM CLxAL LEFT JOIN AL_Alunos ON "
      "AL_Alunos.AL_Cod = CLxAL.AL_Cod %1 ORDER BY AL_Alunos.AL_Nome, CLxAL.AL_Cod, CLxAL.CL_Cod");
  const db::Result r = classe == 0 ? consulta(bd_, sql.arg(QString()))
                                   : consulta(bd_, sql.arg(QStringLiteral("WHERE CLxAL.CL_Cod = ?")), {classe});
  QList<Ligacao> l;
  for (const auto& c : r.rows)
    l << Ligacao{c[0].toInt(), c[1].toInt(), QDate::fromString(c[2].toString().left(10), Qt::ISODate)};
  return l;
}

QList<AlunoRegistro> Registro::alunosDaClasse(qint32 classe) const {
  QList<AlunoRegistro> r;
  for (const auto& l : consulta(bd_,
                                QStringLiteral("SELECT CLxAL.AL_Cod, AL_Alunos.AL_Nome FROM AL_Alunos INNER JOIN CLxAL "
                                               "ON AL_Alunos.AL_Cod = CLxAL.AL_Cod WHERE CLxAL.CL_Cod = ? "
                                               "ORDER BY AL_Alunos.AL_Nome, CLxAL.AL_Cod"),
                                {classe})
                           .rows)
    r << AlunoRegistro{l[0].toInt(), l[1].toString()};
  return r;
}

qint32 Registro::gravaClasse(qint32 codigo, const QString& nome, const QString& professor,
                             const std::optional<QString>& senhaDigitada) {
  if (!bd_.TransacaoInicio()) return 0;
  // For an insert, db::exec writes the new row's code into novo; for an update novo keeps the
  // given code.
  qint64 novo = codigo;
  db::Fault f;
  if (codigo == 0) {
    f = db::exec(bd_.Source(), QStringLiteral("INSERT INTO CL_Classes (CL_Nome, CL_Prof, CL_Senha) VALUES (?, ?, ?)"),
                 {nome, professor, hashPassword(senhaDigitada.value_or(QString()))}, &novo);
  } else if (senhaDigitada) {
    f = db::exec(bd_.Source(),
                 QStringLiteral("UPDATE CL_Classes SET CL_Nome = ?, CL_Prof = ?, CL_Senha = ? WHERE CL_Cod = ?"),
                 {nome, professor, hashPassword(*senhaDigitada), codigo});
  } else {
    f = db::exec(bd_.Source(), QStringLiteral("UPDATE CL_Classes SET CL_Nome = ?, CL_Prof = ? WHERE CL_Cod = ?"),
                 {nome, professor, codigo});
  }
  // Any fault cancels the transaction and returns 0, and a failed commit returns 0 too.
  if (f) {
    bd_.TransacaoCancela();
    return 0;
  }
  if (!bd_.TransacaoFim()) return 0;
  return qint32(novo);
}

bool Registro::classeTemAlunos(qint32 codigo) const {
  return !consulta(bd_, QStringLiteral("SELECT AL_Cod FROM CLxAL WHERE CL_Cod = ? LIMIT 1"), {codigo}).rows.empty();
}

bool Registro::apagaClasse(qint32 codigo) {
  // A class with any link is refused. The delete itself is a single statement, so it runs without
  // a transaction.
  if (classeTemAlunos(codigo)) return false;
  return !db::exec(bd_.Source(), QStringLiteral("DELETE FROM CL_Classes WHERE CL_Cod = ?"), {codigo});
}

qint32 Registro::gravaAluno(qint32 codigo, const QString& nomeDado, qint32 classeMostrada, qint32 classe) {
  QString nome = nomeDado;
  nome.remove(QLatin1Char('\''));
  if (!bd_.TransacaoInicio()) return 0;
  qint64 cod = codigo;
  // On insert cod takes the new pupil's code, so the link statements below use the right code for
  // new and existing pupils alike.
  db::Fault f = codigo == 0
                    ? db::exec(bd_.Source(), QStringLiteral("INSERT INTO AL_Alunos (AL_Nome) VALUES (?)"), {nome}, &cod)
                    : db::exec(bd_.Source(), QStringLiteral("UPDATE AL_Alunos SET AL_Nome = ? WHERE AL_Cod = ?"),
                               {nome, codigo});
  // The link shown moves to the class chosen (or goes, with no class); the
  // pupil's links to other classes stay.
  if (!f && classeMostrada != 0)
    f = db::exec(bd_.Source(), QStringLiteral("DELETE FROM CLxAL WHERE AL_Cod = ? AND CL_Cod = ?"),
                 {qint32(cod), classeMostrada});
  // INSERT OR REPLACE replaces a row that the new one conflicts with instead of failing, and gives
  // it the current date and time.
  if (!f && classe != 0)
    f = db::exec(bd_.Source(),
                 QStringLiteral("INSERT OR REPLACE INTO CLxAL (AL_Cod, CL_Cod, CLxAL_DataIngr) VALUES (?, ?, ?)"),
                 {qint32(cod), classe, QDateTime::currentDateTime()});
  if (f) {
    bd_.TransacaoCancela();
    return 0;
  }
  if (!bd_.TransacaoFim()) return 0;
  return qint32(cod);
}

bool Registro::apagaAluno(qint32 codigo) {
  if (!bd_.TransacaoInicio()) return false;
  // Links are deleted first so no CLxAL row is left pointing at a deleted pupil; a fault in either
  // statement rolls both back.
  db::Fault f = db::exec(bd_.Source(), QStringLiteral("DELETE FROM CLxAL WHERE AL_Cod = ?"), {codigo});
  if (!f) f = db::exec(bd_.Source(), QStringLiteral("DELETE FROM AL_Alunos WHERE AL_Cod = ?"), {codigo});
  if (f) {
    bd_.TransacaoCancela();
    return false;
  }
  return bd_.TransacaoFim();
}

}  // namespace tavelo::zududo
