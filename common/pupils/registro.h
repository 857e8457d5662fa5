#pragma once
// The register of the pupils' database (CL_Classes, AL_Alunos, CLxAL): the
// classes with their teacher and password, the pupils, and the links that
// put a pupil into a class. Shared by the block runner and the lesson runner;
// neither runs SQL of its own on these tables.
//
// What callers may rely on:
// - Rows are named by their keys: two pupils (or classes) of one name stay two.
// - Every value reaches SQL bound, never pasted into it.
// - Every read gives the rows or the engine's failure (db::Lido): a read that
//   failed never passes for "no rows", "no class" or "no pupils".
// - A class password is only ever stored as its salted hash (login_check.h).
// - Each change is one transaction: a change that cannot read what it decides
//   on, or whose write the database refuses, leaves the tables as they were,
//   and the call says which (Mudanca); the answer must be read.
// - A save writes only what its author changed since the record was read
//   (the record as read is given with it), and leaves what another program
//   or machine stored since. Where both changed the same item the save is
//   not made (Conflito, with what is stored now) unless told to write over it.
// - A pupil is linked to a class at most once by these writes.
// - A link's entry date is the day it was written (midnight).
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

#include "common/db/leitura.h"

namespace tavelo {
class BD;
}

namespace tavelo::pupils {

struct Classe {
  qint32 codigo = 0;
  QString nome;
  QString professor;
  QString senha;  // the stored hash
};

struct Aluno {
  qint32 codigo = 0;
  QString nome;
  // alunos(): the class of the pupil's first link (0 without one);
  // alunosDaClasse(): the class asked for.
  qint32 classe = 0;
};

// A pupil in a class: one row of CLxAL, with the pupil's name.
struct Ligacao {
  qint32 aluno = 0;
  qint32 classe = 0;
  QDate ingresso;
  QString nome;
};

// What a change did.
struct [[nodiscard]] Mudanca {
  enum class Estado {
    Feita,
    NaoLida,    // a read it decides on failed (falha)
    Recusada,   // the database refused a write (or the transaction)
    Apagada,    // the record is no longer there (deleted by another program)
    Conflito,   // another program changed an item this save changes too
    ComAlunos,  // a class that pupils are linked to is kept
    SemClasse,  // the class a pupil is saved into is no longer there (deleted by another program)
  };
  Estado estado = Estado::Recusada;
  qint32 codigo = 0;  // Feita: the code of the row saved
  db::Fault falha;
  // Conflito: each item changed elsewhere, as "what: value stored now".
  QStringList alteracoes;

  bool feita() const { return estado == Estado::Feita; }
};

// Whether a save stops where another program changed an item it changes too.
enum class Sobre { Confere, Sobrepoe };

// Whether the apostrophes typed in a pupil's name are stored.
enum class Apostrofos { Mantidos, Retirados };

class Registro {
 public:
  explicit Registro(BD& bd, Apostrofos apostrofos = Apostrofos::Mantidos)
      : bd_(bd), apostrofos_(apostrofos) {}

  // All classes, all pupils, by name (then code).
  db::Lido<QList<Classe>> classes() const;
  db::Lido<QList<Aluno>> alunos() const;
  // nullopt: no such row.
  db::Lido<std::optional<Classe>> classe(qint32 codigo) const;
  db::Lido<std::optional<Aluno>> aluno(qint32 codigo) const;
  // The links of a class (0: of every class), by pupil name.
  db::Lido<QList<Ligacao>> ligacoes(qint32 classe = 0) const;
  // The pupils of a class, by name.
  db::Lido<QList<Aluno>> alunosDaClasse(qint32 classe) const;
  // The class of the pupil's first link, in the order the links were made; 0 without one.
  db::Lido<qint32> classeDoAluno(qint32 aluno) const;
  db::Lido<bool> classeTemAlunos(qint32 codigo) const;
  // Whether the pupil has a link to the class.
  db::Lido<bool> alunoNaClasse(qint32 aluno, qint32 classe) const;

  // Opens the set through which the class login reads the teachers and the
  // passwords (login_check.h), read afresh; its failure, or none.
  db::Fault abreClassesDoLogin();

  // Saves a class: lida is the class as it was read (codigo 0: a new one).
  // senhaDigitada: the password box's text when it was edited (its hash is
  // stored, even of the empty text); nullopt keeps the stored hash, and a new
  // class then gets the hash of the empty text.
  Mudanca gravaClasse(const Classe& lida, const QString& nome, const QString& professor,
                      const std::optional<QString>& senhaDigitada, Sobre sobre = Sobre::Confere);
  // Deletes a class that no pupil is linked to (ComAlunos otherwise).
  Mudanca apagaClasse(qint32 codigo);

  // Saves a pupil: lido is the pupil as it was read (codigo 0: a new one),
  // classeLida the class of its link then (0: none). Its link to classeLida
  // moves to classe, dated today, or goes when classe is 0; with no such link
  // one is made for classe. A link to classe that is already there (another
  // program made it) is kept, and the link moved goes instead of doubling it.
  // The pupil's links to other classes stay. A class left as it was only
  // dates the link again (when it is still there). A class that is no longer
  // there (another program deleted it) takes no pupil: nothing is saved (SemClasse).
  Mudanca gravaAluno(const Aluno& lido, qint32 classeLida, const QString& nome, qint32 classe,
                     Sobre sobre = Sobre::Confere);
  // Deletes the pupil and every link it has, in one transaction.
  Mudanca apagaAluno(qint32 codigo);

  BD& bd() const { return bd_; }

 private:
  BD& bd_;
  Apostrofos apostrofos_;
};

}  // namespace tavelo::pupils
