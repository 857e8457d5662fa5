/*
 * Implements the register of classes, pupils and their CLxAL links on the database handle held in
 * bd_. Every read goes through le, which returns a db::Lido so that a failed query carries its
 * fault, and mapa turns the rows into the values callers get. Every change runs its steps through
 * emTransacao. Inside the transaction the steps read the record again, compare it with the copy
 * the caller read, and write with escreve. Each step reports its outcome as a Mudanca, and only a
 * Feita result is committed. In gravaClasse and gravaAluno, Sobre decides whether a conflict stops
 * the save or is written over.
 */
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

using Estado = Mudanca::Estado;

// Every read of the register passes through here, on the handle's Source(), with its values bound
// as parameters.
db::Lido<db::Linhas> le(const BD& bd, const QString& sql, const QVariantList& params = {}) {
  return db::linhas(bd.Source(), sql, params);
}

// Expects the columns in the order CL_Cod, CL_Nome, CL_Prof, CL_Senha, as each class query selects
// them.
Classe classeDe(const std::vector<QVariant>& l) {
  return {l[0].toInt(), l[1].toString(), l[2].toString(), l[3].toString()};
}

// The third column is optional, so queries that select only code and name, as aluno() does, get
// classe 0. A NULL third column, as alunos() gives for a pupil with no link, also reads as 0
// through toInt.
QList<Aluno> alunosDe(const db::Linhas& linhas) {
  QList<Aluno> l;
  for (const auto& c : linhas) l << Aluno{c[0].toInt(), c[1].toString(), c.size() > 2 ? c[2].toInt() : 0};
  return l;
}

// Today at midnight, in the text form schema::textoData gives; every link date written here comes
// from it.
QString hoje() { return schema::textoData(QDateTime(Clock::today(), QTime(0, 0))); }

// Builds a result of one state; codigo stays 0 unless a saved row's key is given.
Mudanca com(Estado e, qint32 codigo = 0) {
  Mudanca m;
  m.estado = e;
  m.codigo = codigo;
  return m;
}

// A read inside a change failed; its fault is kept so the caller can tell it apart from a refused
// write.
Mudanca naoLida(const db::Fault& f) {
  Mudanca m = com(Estado::NaoLida);
  m.falha = f;
  return m;
}

// Runs the steps in one transaction: all of them, or none when one is not
// done or the commit fails (the guard rolls back; nothing is left open behind it).
template <typename Passos>
Mudanca emTransacao(BD& bd, Passos passos) {
  db::Transaction t(bd);
  // A failure to begin or to commit reports the transaction's own fault, as Recusada.
  const auto recusada = [&t] {
    Mudanca r = com(Estado::Recusada);
    r.falha = t.falha();
    return r;
  };
  if (!t.began()) return recusada();
  Mudanca m = passos();
  // Any state other than Feita returns before the commit, so the guard discards the writes already
  // made.
  if (!m.feita()) return m;
  if (!t.commit()) return recusada();
  return m;
}

// A write: true when the database took it.
bool escreve(BD& bd, const QString& sql, const QVariantList& params, qint64* id = nullptr,
             int* mudadas = nullptr) {
  // db::exec's answer is negated because it converts to true when the write failed. id receives
  // the key of the row an INSERT made, and mudadas the count of rows touched, each only when asked
  // for.
  return !db::exec(bd.Source(), sql, params, id, mudadas);
}

// A link of the pupil as CLxAL holds it: the row's key and its class.
struct LinkGuardado {
  // rowid names the exact CLxAL row, so a link can be updated or deleted without matching on pupil
  // and class.
  qint64 rowid = 0;
  qint32 classe = 0;
  // Comes from a LEFT JOIN, so it is empty when the link's class row is gone.
  QString nomeClasse;
};

}  // namespace

db::Lido<QList<Classe>> Registro::classes() const {
  return le(bd_, QStringLiteral("SELECT CL_Cod, CL_Nome, CL_Prof, CL_Senha FROM CL_Classes "
                                "ORDER BY CL_Nome, CL_Cod"))
      .mapa([](const db::Linhas& linhas) {
        QList<Classe> r;
        for (const auto& l : linhas) r << classeDe(l);
        return r;
      });
}

db::Lido<QList<Aluno>> Registro::alunos() const {
  // With the class of each pupil's first link, so that browsing reads nothing more.
  return le(bd_, QStringLiteral("SELECT AL_Alunos.AL_Cod, AL_Alunos.AL_Nome, "
                                "(SELECT CL_Cod FROM CLxAL WHERE CLxAL.AL_Cod = AL_Alunos.AL_Cod "
                                "ORDER BY CLxAL.rowid LIMIT 1) FROM AL_Alunos "
                                "ORDER BY AL_Alunos.AL_Nome, AL_Alunos.AL_Cod"))
      .mapa(alunosDe);
}

// An empty result maps to nullopt, so a missing class differs from a failed read.
db::Lido<std::optional<Classe>> Registro::classe(qint32 codigo) const {
  return le(bd_, QStringLiteral("SELECT CL_Cod, CL_Nome, CL_Prof, CL_Senha FROM CL_Classes WHERE CL_Cod = ?"),
            {codigo})
      .mapa([](const db::Linhas& l) {
        return l.empty() ? std::optional<Classe>() : std::optional<Classe>(classeDe(l.front()));
      });
}

db::Lido<bool> Registro::existeClasse(const BD& bd, qint32 codigo) {
  return le(bd, QStringLiteral("SELECT 1 FROM CL_Classes WHERE CL_Cod = ?"), {codigo})
      .mapa([](const db::Linhas& l) { return !l.empty(); });
}

db::Lido<std::optional<Aluno>> Registro::aluno(qint32 codigo) const {
  return le(bd_, QStringLiteral("SELECT AL_Cod, AL_Nome FROM AL_Alunos WHERE AL_Cod = ?"), {codigo})
      .mapa([](const db::Linhas& l) {
        const QList<Aluno> a = alunosDe(l);
        return a.isEmpty() ? std::optional<Aluno>() : std::optional<Aluno>(a.front());
      });
}

db::Lido<QList<Ligacao>> Registro::ligacoes(qint32 classe) const {
  const QString sql = QStringLiteral(
      "SELECT CLxAL.AL_Cod, CLxAL.CL_Cod, CLxAL.CLxAL_DataIngr, AL_Alunos.AL_Nome FROM CLxAL LEFT JOIN "
      "AL_Alunos ON AL_Alunos.AL_Cod = CLxAL.AL_Cod %1 ORDER BY AL_Alunos.AL_Nome, CLxAL.AL_Cod, "
      "CLxAL.CL_Cod");
  // With classe 0 the placeholder is filled with nothing and no parameter is bound; otherwise it
  // becomes a WHERE with one bound value.
  const auto lidas = classe == 0 ? le(bd_, sql.arg(QString()))
                                 : le(bd_, sql.arg(QStringLiteral("WHERE CLxAL.CL_Cod = ?")), {classe});
  return lidas.mapa([](const db::Linhas& linhas) {
    QList<Ligacao> l;
    // Only the first ten characters of the date column, the ISO day, are parsed, so any stored
    // time of day is dropped. A pupil row missing from the LEFT JOIN gives an empty name.
    for (const auto& c : linhas)
      l << Ligacao{c[0].toInt(), c[1].toInt(), QDate::fromString(c[2].toString().left(10), Qt::ISODate),
                   c[3].toString()};
    return l;
  });
}

db::Lido<QList<Aluno>> Registro::alunosDaClasse(qint32 classe) const {
  return le(bd_,
            QStringLiteral("SELECT CLxAL.AL_Cod, AL_Alunos.AL_Nome, CLxAL.CL_Cod FROM AL_Alunos INNER JOIN "
                           "CLxAL ON AL_Alunos.AL_Cod = CLxAL.AL_Cod WHERE CLxAL.CL_Cod = ? "
                           "ORDER BY AL_Alunos.AL_Nome, CLxAL.AL_Cod"),
            {classe})
      .mapa(alunosDe);
}

db::Lido<qint32> Registro::classeDoAluno(qint32 aluno) const {
  // Ordering by rowid makes "first" the earliest link made, the same class that alunos() shows.
  return le(bd_, QStringLiteral("SELECT CL_Cod FROM CLxAL WHERE AL_Cod = ? ORDER BY rowid LIMIT 1"), {aluno})
      .mapa([](const db::Linhas& l) { return l.empty() ? 0 : l.front()[0].toInt(); });
}

// LIMIT 1 because one link is enough to answer.
db::Lido<bool> Registro::classeTemAlunos(qint32 codigo) const {
  return le(bd_, QStringLiteral("SELECT AL_Cod FROM CLxAL WHERE CL_Cod = ? LIMIT 1"), {codigo})
      .mapa([](const db::Linhas& l) { return !l.empty(); });
}

db::Lido<bool> Registro::alunoNaClasse(qint32 aluno, qint32 classe) const {
  return le(bd_, QStringLiteral("SELECT AL_Cod FROM CLxAL WHERE AL_Cod = ? AND CL_Cod = ? LIMIT 1"),
            {aluno, classe})
      .mapa([](const db::Linhas& l) { return !l.empty(); });
}

db::Fault Registro::abreClassesDoLogin() {
  // Quiet: the caller tells the failure as the register's reads are told.
  if (bd_.openWithParameters(QStringLiteral("SELECT *  FROM CL_Classes ORDER BY CL_Nome"), kClassesDoLogin,
                             {}, 3, 3, 1, false))
    return {};
  // The handle's own read fault is passed on when it has one; otherwise a provider fault with a
  // fixed message stands for the failure.
  if (const db::Fault f = bd_.FalhaDeLeitura(kClassesDoLogin)) return f;
  return db::Fault{db::kProvider, QStringLiteral("as classes não puderam ser lidas")};
}

Mudanca Registro::gravaClasse(const Classe& lida, const QString& nome, const QString& professor,
                              const std::optional<QString>& senhaDigitada, Sobre sobre) {
  return emTransacao(bd_, [&]() -> Mudanca {
    // A new class is inserted with the hash of the typed password, or of the empty text when none
    // was typed, and its new key is returned.
    if (lida.codigo == 0) {
      qint64 nova = 0;
      if (!escreve(bd_,
                   QStringLiteral("INSERT INTO CL_Classes (CL_Nome, CL_Prof, CL_Senha) VALUES (?, ?, ?)"),
                   {nome, professor, hashPassword(senhaDigitada.value_or(QString()))}, &nova))
        return com(Estado::Recusada);
      return com(Estado::Feita, qint32(nova));
    }
    // Read again inside the transaction, so the comparison below sees what other programs have
    // committed.
    const auto guardada = classe(lida.codigo);
    if (!guardada) return naoLida(guardada.falha());
    // Deleted meanwhile by another program: not made again here.
    if (!*guardada) return com(Estado::Apagada);
    const Classe& agora = **guardada;
    // Only what the author changed is written; an item changed elsewhere too stops the save.
    Mudanca conflito = com(Estado::Conflito);
    QStringList campos;
    QVariantList valores;
    // An item the author left as read is not written. One they changed is always queued, and it is
    // also a conflict when the stored value now differs from both. For example, read "A", typed
    // "B", stored "C" gives "Nome da Classe: C", while stored "B" gives no conflict. Under
    // Sobrepoe the queued value is still written.
    const auto campo = [&](const char* coluna, const QString& rotulo, const QString& antes,
                           const QString& depois, const QString& guardado) {
      if (depois == antes) return;
      if (guardado != antes && guardado != depois)
        conflito.alteracoes << rotulo + QStringLiteral(": ") + guardado;
      campos << QString::fromLatin1(coluna) + QStringLiteral(" = ?");
      valores << depois;
    };
    campo("CL_Nome", QStringLiteral("Nome da Classe"), lida.nome, nome, agora.nome);
    campo("CL_Prof", QStringLiteral("Nome do Professor"), lida.professor, professor, agora.professor);
    // Hashes are salted, so the stored hash is checked against the typed word instead of being
    // compared with a new hash; a password changed elsewhere to the same word is no conflict.
    if (senhaDigitada) {
      // The password changed elsewhere to another word than the one typed here.
      if (agora.senha != lida.senha && !verifyPassword(*senhaDigitada, agora.senha))
        conflito.alteracoes << QStringLiteral("Senha");
      campos << QStringLiteral("CL_Senha = ?");
      valores << hashPassword(*senhaDigitada);
    }
    if (!conflito.alteracoes.isEmpty() && sobre == Sobre::Confere) return conflito;
    // Nothing changed, so the result is Feita with no write.
    if (campos.isEmpty()) return com(Estado::Feita, lida.codigo);
    int mudadas = 0;
    // The key goes last, matching the WHERE placeholder that follows the SET list.
    valores << lida.codigo;
    if (!escreve(bd_,
                 QStringLiteral("UPDATE CL_Classes SET ") + campos.join(QStringLiteral(", ")) +
                     QStringLiteral(" WHERE CL_Cod = ?"),
                 valores, nullptr, &mudadas))
      return com(Estado::Recusada);
    // No row updated means the class was deleted between the read and the write.
    return com(mudadas == 1 ? Estado::Feita : Estado::Apagada, lida.codigo);
  });
}

Mudanca Registro::apagaClasse(qint32 codigo) {
  return emTransacao(bd_, [&]() -> Mudanca {
    // Checked inside the same transaction as the delete.
    const auto temAlunos = classeTemAlunos(codigo);
    if (!temAlunos) return naoLida(temAlunos.falha());
    if (*temAlunos) return com(Estado::ComAlunos);
    int mudadas = 0;
    if (!escreve(bd_, QStringLiteral("DELETE FROM CL_Classes WHERE CL_Cod = ?"), {codigo}, nullptr, &mudadas))
      return com(Estado::Recusada);
    // Zero rows deleted means the class was already gone, reported as Apagada.
    return com(mudadas == 1 ? Estado::Feita : Estado::Apagada, codigo);
  });
}

Mudanca Registro::gravaAluno(const Aluno& lido, qint32 classeLida, const QString& nomeDado, qint32 classe,
                             Sobre sobre) {
  QString nome = nomeDado;
  // Stripped before the transaction, so every comparison below uses the name as it would be
  // stored.
  if (apostrofos_ == Apostrofos::Retirados) nome.remove(QLatin1Char('\''));
  return emTransacao(bd_, [&]() -> Mudanca {
    Mudanca conflito = com(Estado::Conflito);
    qint32 aluno = lido.codigo;
    bool mudaNome = true;
    // A new pupil always writes its name. An existing pupil writes it only when the author changed
    // it and the stored name is not already the new one. When the stored name also differs from
    // the one read, that is a conflict.
    if (aluno != 0) {
      const auto guardado = this->aluno(aluno);
      if (!guardado) return naoLida(guardado.falha());
      if (!*guardado) return com(Estado::Apagada);
      const QString agora = (*guardado)->nome;
      mudaNome = nome != lido.nome && nome != agora;
      if (mudaNome && agora != lido.nome) conflito.alteracoes << QStringLiteral("Nome do Aluno: ") + agora;
    }
    // The pupil's links as stored now, in the order they were made.
    QList<LinkGuardado> links;
    if (aluno != 0) {
      const auto lidos =
          le(bd_,
             QStringLiteral(
                 "SELECT CLxAL.rowid, CLxAL.CL_Cod, CL_Classes.CL_Nome FROM CLxAL LEFT JOIN CL_Classes "
                 "ON CL_Classes.CL_Cod = CLxAL.CL_Cod WHERE CLxAL.AL_Cod = ? ORDER BY CLxAL.rowid"),
             {aluno});
      if (!lidos) return naoLida(lidos.falha());
      // links is not changed after this loop, so the pointers that linkDe hands out stay valid for
      // the rest of the save.
      for (const auto& l : *lidos) links << LinkGuardado{l[0].toLongLong(), l[1].toInt(), l[2].toString()};
    }
    const auto linkDe = [&](qint32 c) -> const LinkGuardado* {
      for (const LinkGuardado& l : links)
        if (l.classe == c) return &l;
      return nullptr;
    };
    // lida is the stored link to the class the author read; jaLigado is a link that already goes
    // to the target class.
    const LinkGuardado* lida = classeLida != 0 ? linkDe(classeLida) : nullptr;
    const LinkGuardado* jaLigado = classe != 0 ? linkDe(classe) : nullptr;
    const bool mudaClasse = classe != classeLida;
    // The class as read is no longer the pupil's: another program moved or
    // dropped the link (or gave the pupil a class it had not).
    const bool mudadaFora = lido.codigo != 0 && (classeLida != 0 ? lida == nullptr : !links.isEmpty());
    // Another program may have done what this save does.
    const bool jaComoQuer = classe != 0 ? jaLigado != nullptr : links.isEmpty();
    // Example: the pupil was read in class 5, moved elsewhere to 7, and is now saved into 9.
    // mudaClasse and mudadaFora both hold and no link to 9 exists, so the conflict names the
    // pupil's first class now. Had the other program moved the pupil to 9, there would be nothing
    // to report.
    if (mudaClasse && mudadaFora && !jaComoQuer)
      conflito.alteracoes << QStringLiteral("Classe: ") +
                                 (links.isEmpty() ? QString() : links.front().nomeClasse);
    if (!conflito.alteracoes.isEmpty() && sobre == Sobre::Confere) return conflito;
    // The class is read inside the save: one deleted meanwhile takes no pupil,
    // who would belong to no class that can be chosen.
    if (classe != 0) {
      const auto existe = existeClasse(bd_, classe);
      if (!existe) return naoLida(existe.falha());
      // Checked after the conflict test, so a conflict is reported first. SemClasse leaves even a
      // new pupil unwritten, since the transaction is not committed.
      if (!*existe) return com(Estado::SemClasse);
    }

    int mudadas = 0;
    if (aluno == 0) {
      qint64 novo = 0;
      if (!escreve(bd_, QStringLiteral("INSERT INTO AL_Alunos (AL_Nome) VALUES (?)"), {nome}, &novo))
        return com(Estado::Recusada);
      // The link INSERT below uses this new key.
      aluno = qint32(novo);
    } else if (mudaNome) {
      if (!escreve(bd_, QStringLiteral("UPDATE AL_Alunos SET AL_Nome = ? WHERE AL_Cod = ?"), {nome, aluno},
                   nullptr, &mudadas))
        return com(Estado::Recusada);
      // No row renamed means the pupil was deleted meanwhile.
      if (mudadas != 1) return com(Estado::Apagada);
    }

    // This also covers a new pupil saved with no class: classe and classeLida are both 0, so only
    // the pupil row is written.
    if (!mudaClasse) {
      // Kept in its class: the link is dated again, when it is still there.
      if (lida && !escreve(bd_, QStringLiteral("UPDATE CLxAL SET CLxAL_DataIngr = ? WHERE rowid = ?"),
                           {hoje(), lida->rowid}))
        return com(Estado::Recusada);
      return com(Estado::Feita, aluno);
    }
    // The link that moves: the one read, or, written over, the pupil's class now.
    const LinkGuardado* origem =
        lida ? lida : (sobre == Sobre::Sobrepoe && mudadaFora && !links.isEmpty() ? &links.front() : nullptr);
    bool ok = true;
    // origem equals jaLigado only when the earliest link, taken under Sobrepoe, already goes to
    // the target; it is kept, so the pupil stays linked to that class once.
    if (classe == 0 || jaLigado) {
      // Dropped, or moved into a class the pupil is in already: the link goes.
      if (origem && origem != jaLigado)
        ok = escreve(bd_, QStringLiteral("DELETE FROM CLxAL WHERE rowid = ?"), {origem->rowid});
    } else if (origem) {
      // Moved in place, so that it keeps its place among the pupil's links.
      ok = escreve(bd_, QStringLiteral("UPDATE CLxAL SET CL_Cod = ?, CLxAL_DataIngr = ? WHERE rowid = ?"),
                   {classe, hoje(), origem->rowid});
    } else {
      // A new pupil, or one whose read link is gone without Sobrepoe, gets a fresh link dated
      // today.
      ok = escreve(bd_, QStringLiteral("INSERT INTO CLxAL (AL_Cod, CL_Cod, CLxAL_DataIngr) VALUES (?, ?, ?)"),
                   {aluno, classe, hoje()});
    }
    return ok ? com(Estado::Feita, aluno) : com(Estado::Recusada);
  });
}

Mudanca Registro::apagaAluno(qint32 codigo) {
  return emTransacao(bd_, [&]() -> Mudanca {
    int mudadas = 0;
    // The links go first, then the pupil. mudadas counts only pupil rows, so a pupil already gone
    // gives Apagada.
    if (!escreve(bd_, QStringLiteral("DELETE FROM CLxAL WHERE AL_Cod = ?"), {codigo}) ||
        !escreve(bd_, QStringLiteral("DELETE FROM AL_Alunos WHERE AL_Cod = ?"), {codigo}, nullptr, &mudadas))
      return com(Estado::Recusada);
    return com(mudadas == 1 ? Estado::Feita : Estado::Apagada, codigo);
  });
}

}  // namespace tavelo::pupils
