#pragma once
// The pupil register of the history window, without its widgets: the pupils
// by name, one at a time, each with the class of its first link. Steps go one
// past either end (empty fields, position 0), as the register always did.
// Reads and writes go through the shared register (common/pupils), so a
// saved pupil is linked by its own key, never looked up again by its name.
#include <QString>
#include <QtGlobal>

#include "common/pupils/navegador.h"
#include "common/pupils/registro.h"

namespace tavelo {
class BD;
}

namespace tavelo::lessons {

struct VistaAluno {
  QString nome;
  qint32 classe = 0;  // the class of the pupil's link; 0 without one
  QString nomeClasse;
  QString posicao;  // "3 / 25", or "Novo" while a pupil is being added
};

class CadastroAlunos {
 public:
  explicit CadastroAlunos(BD& bd);

  // Opening the panel: the pupils are read afresh and stand on the current
  // pupil (the first one for 0 or a pupil not found).
  void abre(qint32 alunoAtual);

  VistaAluno Atualiza_Aluno();
  VistaAluno primeiro();
  VistaAluno anterior();
  VistaAluno proximo();
  VistaAluno ultimo();

  // A new pupil: it waits for its save or its cancel.
  VistaAluno novo();
  VistaAluno cancela();
  bool adicionando() const { return alunos_.adicionando(); }

  enum class Gravacao { Gravado, SemNome, Falhou };
  // Stores the name into the pupil shown (or the new one) and moves its first
  // link to classe (0: no class, which removes that link); the link's entry
  // date becomes today. All or nothing: a refused write leaves the database
  // as it was.
  [[nodiscard]] Gravacao grava(const QString& nome, qint32 classe);

  // Deletes the pupil shown with all its links (in every class), then shows
  // the first pupil. False when nothing was deleted: the pupil stays shown.
  [[nodiscard]] bool apaga();

  // The code of the pupil shown (0 at either end or while adding).
  qint32 alunoMostrado() const;

 private:
  void le();
  void vaiPara(qint32 aluno);
  VistaAluno vista();

  BD& bd_;
  pupils::Registro registro_;
  pupils::Navegador<pupils::Aluno> alunos_{pupils::Bordas::UmAlem};
};

}  // namespace tavelo::lessons
