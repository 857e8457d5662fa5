#pragma once
// The register of classes, teachers and pupils over the pupils' database:
// what fAlunos shows and changes. Rows are named by their keys (two pupils of
// one name stay two pupils), every value is bound, and a class password is
// only ever stored as its hash.
#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace tavelo {
class BD;
}

namespace tavelo::zududo {

struct ClasseRegistro {
  qint32 codigo = 0;
  QString nome;
  QString professor;
  QString senha;  // the stored hash
};

struct AlunoRegistro {
  qint32 codigo = 0;
  QString nome;
};

// A pupil in a class (a row of CLxAL).
struct Ligacao {
  qint32 aluno = 0;
  qint32 classe = 0;
  QDate ingresso;
};

class Registro {
 public:
  explicit Registro(BD& bd) : bd_(bd) {}

  // All classes by name; all pupils by name.
  QList<ClasseRegistro> classes() const;
  QList<AlunoRegistro> alunos() const;
  std::optional<ClasseRegistro> classe(qint32 codigo) const;
  std::optional<AlunoRegistro> aluno(qint32 codigo) const;
  // The links of a class (0: of every class), by pupil name.
  QList<Ligacao> ligacoes(qint32 classe = 0) const;
  // The pupils of a class, by name.
  QList<AlunoRegistro> alunosDaClasse(qint32 classe) const;

  // Saves a class (codigo 0: a new one) and returns its code, 0 when the
  // database refused. senhaDigitada: the password box's text when it was
  // edited (its hash is stored, even of an empty text); nullopt keeps the
  // stored hash (a new class then gets the hash of the empty text).
  qint32 gravaClasse(qint32 codigo, const QString& nome, const QString& professor,
                     const std::optional<QString>& senhaDigitada);
  bool classeTemAlunos(qint32 codigo) const;
  // Deletes a class that has no pupils; false otherwise.
  bool apagaClasse(qint32 codigo);

  // Saves a pupil (codigo 0: a new one; apostrophes are removed from the name)
  // with its class link: the link to classeMostrada (0: none) moves to classe,
  // dated today, or goes when classe is 0. Returns the pupil's code, 0 when refused.
  qint32 gravaAluno(qint32 codigo, const QString& nome, qint32 classeMostrada, qint32 classe);
  // Deletes the pupil and its links in one transaction.
  bool apagaAluno(qint32 codigo);

 private:
  BD& bd_;
};

}  // namespace tavelo::zududo
