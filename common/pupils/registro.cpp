#include "common/pupils/registro.h"

#include <QDateTime>

#include "common/db/bd.h"
#include "common/db/engine.h"
#include "common/db/login_check.h"
#include "common/db/transaction.h"
#include "common/schema/schema.h"
#include "common/util/clock.h"

namespace tavelo::pupils {
namespace {

db::Result consulta(const BD& bd, const QString& sql, const QVariantList& params = {}) {
  db::Result r;
  if (db::select(bd.Source(), sql, params, r)) r.rows.clear();
  return r;
}

Classe classeDe(const std::vector<QVariant>& l) {
  return {l[0].toInt(), l[1].toString(), l[2].toString(), l[3].toString()};
}

QList<Aluno> alunosDe(const db::Result& r) {
  QList<Aluno> l;
  for (const auto& c : r.rows) l << Aluno{c[0].toInt(), c[1].toString()};
  return l;
}

QString hoje() { return schema::textoData(QDateTime(Clock::today(), QTime(0, 0))); }

// Runs the steps in one transaction: all of them, or none when one is refused
// or the commit fails (the guard rolls back; nothing is left open behind it).
template <typename Passos>
bool emTransacao(BD& bd, Passos passos) {
  db::Transaction t(bd);
  if (!t.began() || !passos()) return false;
  return t.commit();
}

}  // namespace

QList<Classe> Registro::classes() const {
  QList<Classe> r;
  for (const auto& l :
       consulta(bd_, QStringLiteral("SELECT CL_Cod, CL_Nome, CL_Prof, CL_Senha FROM CL_Classes "
                                    "ORDER BY CL_Nome, CL_Cod"))
           .rows)
    r << classeDe(l);
  return r;
}

QList<Aluno> Registro::alunos() const {
  return alunosDe(
      consulta(bd_, QStringLiteral("SELECT AL_Cod, AL_Nome FROM AL_Alunos ORDER BY AL_Nome, AL_Cod")));
}

std::optional<Classe> Registro::classe(qint32 codigo) const {
  const db::Result r = consulta(
      bd_, QStringLiteral("SELECT CL_Cod, CL_Nome, CL_Prof, CL_Senha FROM CL_Classes WHERE CL_Cod = ?"),
      {codigo});
  if (r.rows.empty()) return std::nullopt;
  return classeDe(r.rows.front());
}

std::optional<Aluno> Registro::aluno(qint32 codigo) const {
  const QList<Aluno> a = alunosDe(
      consulta(bd_, QStringLiteral("SELECT AL_Cod, AL_Nome FROM AL_Alunos WHERE AL_Cod = ?"), {codigo}));
  if (a.isEmpty()) return std::nullopt;
  return a.front();
}

QList<Ligacao> Registro::ligacoes(qint32 classe) const {
  const QString sql = QStringLiteral(
      "SELECT CLxAL.AL_Cod, CLxAL.CL_Cod, CLxAL.CLxAL_DataIngr FROM CLxAL LEFT JOIN AL_Alunos ON "
      "AL_Alunos.AL_Cod = CLxAL.AL_Cod %1 ORDER BY AL_Alunos.AL_Nome, CLxAL.AL_Cod, CLxAL.CL_Cod");
  const db::Result r = classe == 0
                           ? consulta(bd_, sql.arg(QString()))
                           : consulta(bd_, sql.arg(QStringLiteral("WHERE CLxAL.CL_Cod = ?")), {classe});
  QList<Ligacao> l;
  for (const auto& c : r.rows)
    l << Ligacao{c[0].toInt(), c[1].toInt(), QDate::fromString(c[2].toString().left(10), Qt::ISODate)};
  return l;
}

QList<Aluno> Registro::alunosDaClasse(qint32 classe) const {
  return alunosDe(
      consulta(bd_,
               QStringLiteral("SELECT CLxAL.AL_Cod, AL_Alunos.AL_Nome FROM AL_Alunos INNER JOIN CLxAL "
                              "ON AL_Alunos.AL_Cod = CLxAL.AL_Cod WHERE CLxAL.CL_Cod = ? "
                              "ORDER BY AL_Alunos.AL_Nome, CLxAL.AL_Cod"),
               {classe}));
}

qint32 Registro::classeDoAluno(qint32 aluno) const {
  const db::Result r = consulta(
      bd_, QStringLiteral("SELECT CL_Cod FROM CLxAL WHERE AL_Cod = ? ORDER BY rowid LIMIT 1"), {aluno});
  return r.rows.empty() ? 0 : r.rows.front()[0].toInt();
}

qint32 Registro::gravaClasse(qint32 codigo, const QString& nome, const QString& professor,
                             const std::optional<QString>& senhaDigitada) {
  qint64 gravada = codigo;
  const bool ok = emTransacao(bd_, [&] {
    int mudadas = 0;
    db::Fault f;
    if (codigo == 0) {
      f = db::exec(bd_.Source(),
                   QStringLiteral("INSERT INTO CL_Classes (CL_Nome, CL_Prof, CL_Senha) VALUES (?, ?, ?)"),
                   {nome, professor, hashPassword(senhaDigitada.value_or(QString()))}, &gravada, &mudadas);
    } else if (senhaDigitada) {
      f = db::exec(
          bd_.Source(),
          QStringLiteral("UPDATE CL_Classes SET CL_Nome = ?, CL_Prof = ?, CL_Senha = ? WHERE CL_Cod = ?"),
          {nome, professor, hashPassword(*senhaDigitada), codigo}, nullptr, &mudadas);
    } else {
      f = db::exec(bd_.Source(),
                   QStringLiteral("UPDATE CL_Classes SET CL_Nome = ?, CL_Prof = ? WHERE CL_Cod = ?"),
                   {nome, professor, codigo}, nullptr, &mudadas);
    }
    // A class deleted meanwhile by another program is not saved.
    return !f && mudadas == 1;
  });
  return ok ? qint32(gravada) : 0;
}

bool Registro::classeTemAlunos(qint32 codigo) const {
  return !consulta(bd_, QStringLiteral("SELECT AL_Cod FROM CLxAL WHERE CL_Cod = ? LIMIT 1"), {codigo})
              .rows.empty();
}

bool Registro::apagaClasse(qint32 codigo) {
  return emTransacao(bd_, [&] {
    if (classeTemAlunos(codigo)) return false;
    int mudadas = 0;
    return !db::exec(bd_.Source(), QStringLiteral("DELETE FROM CL_Classes WHERE CL_Cod = ?"), {codigo},
                     nullptr, &mudadas) &&
           mudadas == 1;
  });
}

qint32 Registro::gravaAluno(qint32 codigo, const QString& nomeDado, qint32 classeAnterior, qint32 classe) {
  QString nome = nomeDado;
  if (apostrofos_ == Apostrofos::Retirados) nome.remove(QLatin1Char('\''));
  qint64 gravado = codigo;
  const bool ok = emTransacao(bd_, [&] {
    int mudadas = 0;
    const db::Fault f =
        codigo == 0
            ? db::exec(bd_.Source(), QStringLiteral("INSERT INTO AL_Alunos (AL_Nome) VALUES (?)"), {nome},
                       &gravado, &mudadas)
            : db::exec(bd_.Source(), QStringLiteral("UPDATE AL_Alunos SET AL_Nome = ? WHERE AL_Cod = ?"),
                       {nome, codigo}, nullptr, &mudadas);
    if (f || mudadas != 1) return false;
    const qint32 aluno = qint32(gravado);
    // The link edited in place keeps its place among the pupil's links.
    const QString link = QStringLiteral(
        "rowid = (SELECT rowid FROM CLxAL WHERE AL_Cod = ? AND CL_Cod = ? ORDER BY rowid LIMIT 1)");
    // The table has no key of its own: a link to the class may be there
    // already (the lesson runner's), and a second would count the pupil twice.
    bool jaLigado = false;
    if (classe != 0 && classe != classeAnterior) {
      db::Result r;
      if (db::select(bd_.Source(),
                     QStringLiteral("SELECT 1 FROM CLxAL WHERE AL_Cod = ? AND CL_Cod = ? LIMIT 1"),
                     {aluno, classe}, r))
        return false;
      jaLigado = !r.rows.empty();
    }
    mudadas = 0;
    if (classeAnterior != 0 && classeAnterior != classe && (classe == 0 || jaLigado)) {
      if (db::exec(bd_.Source(), QStringLiteral("DELETE FROM CLxAL WHERE ") + link, {aluno, classeAnterior},
                   nullptr, &mudadas))
        return false;
      return true;
    }
    if (classeAnterior != 0) {
      if (db::exec(bd_.Source(),
                   QStringLiteral("UPDATE CLxAL SET CL_Cod = ?, CLxAL_DataIngr = ? WHERE ") + link,
                   {classe, hoje(), aluno, classeAnterior}, nullptr, &mudadas))
        return false;
    }
    if (jaLigado) return true;
    if (classe != 0 && mudadas == 0)
      return !db::exec(bd_.Source(),
                       QStringLiteral("INSERT INTO CLxAL (AL_Cod, CL_Cod, CLxAL_DataIngr) VALUES (?, ?, ?)"),
                       {aluno, classe, hoje()});
    return true;
  });
  return ok ? qint32(gravado) : 0;
}

bool Registro::apagaAluno(qint32 codigo) {
  return emTransacao(bd_, [&] {
    int mudadas = 0;
    return !db::exec(bd_.Source(), QStringLiteral("DELETE FROM CLxAL WHERE AL_Cod = ?"), {codigo}) &&
           !db::exec(bd_.Source(), QStringLiteral("DELETE FROM AL_Alunos WHERE AL_Cod = ?"), {codigo},
                     nullptr, &mudadas) &&
           mudadas == 1;
  });
}

}  // namespace tavelo::pupils
