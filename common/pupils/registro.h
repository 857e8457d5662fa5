#pragma once
// The register of the pupils' database (CL_Classes, AL_Alunos, CLxAL): the
// classes with their teacher and password, the pupils, and the links that
// put a pupil into a class. Shared by the block runner and the lesson runner;
// neither runs SQL of its own on these tables.
//
// What callers may rely on:
// - Rows are named by their keys: two pupils (or classes) of one name stay two.
// - Every value reaches SQL bound, never pasted into it.
// - A class password is only ever stored as its salted hash (login_check.h).
// - Each change is one transaction: a write the database refuses leaves the
//   tables as they were, and the call reports it (0 or false); the report
//   must be read (a refused save is said to the teacher).
// - A pupil is linked to a class at most once by these writes.
// - A link's entry date is the day it was written (midnight).
#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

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
};

// A pupil in a class: one row of CLxAL.
struct Ligacao {
  qint32 aluno = 0;
  qint32 classe = 0;
  QDate ingresso;
};

// Whether the apostrophes typed in a pupil's name are stored.
enum class Apostrofos { Mantidos, Retirados };

class Registro {
 public:
  explicit Registro(BD& bd, Apostrofos apostrofos = Apostrofos::Mantidos)
      : bd_(bd), apostrofos_(apostrofos) {}

  // All classes, all pupils, by name (then code).
  QList<Classe> classes() const;
  QList<Aluno> alunos() const;
  std::optional<Classe> classe(qint32 codigo) const;
  std::optional<Aluno> aluno(qint32 codigo) const;
  // The links of a class (0: of every class), by pupil name.
  QList<Ligacao> ligacoes(qint32 classe = 0) const;
  // The pupils of a class, by name.
  QList<Aluno> alunosDaClasse(qint32 classe) const;
  // The class of the pupil's first link, in the order the links were made; 0 without one.
  qint32 classeDoAluno(qint32 aluno) const;

  // Saves a class (codigo 0: a new one) and returns its code, 0 when refused.
  // senhaDigitada: the password box's text when it was edited (its hash is
  // stored, even of the empty text); nullopt keeps the stored hash, and a new
  // class then gets the hash of the empty text.
  [[nodiscard]] qint32 gravaClasse(qint32 codigo, const QString& nome, const QString& professor,
                                   const std::optional<QString>& senhaDigitada);
  bool classeTemAlunos(qint32 codigo) const;
  // Deletes a class that no pupil is linked to; false otherwise.
  [[nodiscard]] bool apagaClasse(qint32 codigo);

  // Saves a pupil (codigo 0: a new one) and returns its code, 0 when refused.
  // Its link to classeAnterior (0: none) moves to classe, dated today, or goes
  // when classe is 0; with no such link one is made for classe. A link to
  // classe that is already there (another program made it) is kept, and the
  // link moved goes instead of doubling it. The pupil's links to other classes stay.
  [[nodiscard]] qint32 gravaAluno(qint32 codigo, const QString& nome, qint32 classeAnterior, qint32 classe);
  // Deletes the pupil and every link it has, in one transaction.
  [[nodiscard]] bool apagaAluno(qint32 codigo);

 private:
  BD& bd_;
  Apostrofos apostrofos_;
};

}  // namespace tavelo::pupils
