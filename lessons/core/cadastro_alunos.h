#pragma once
// The pupil register of the history window, without its widgets: the pupils
// of "Alunos" record by record, each with the class of its first link row in
// CLxAL. Classes are named by their code (32 bits) all the way, and a saved
// pupil is linked by the key of its own stored row, never looked up again by
// its name, so that two pupils of one name keep their own classes.
#include <QString>
#include <QtGlobal>

namespace tavelo {
class BD;
}

namespace tavelo::siltra {

struct VistaAluno {
  QString nome;
  qint32 classe = 0;    // the class of the pupil's link; 0 without one
  QString nomeClasse;
  QString posicao;      // "3 / 25", or "Novo" while a pupil is being added
};

class CadastroAlunos {
 public:
  explicit CadastroAlunos(BD& bd) : bd_(bd) {}

  // Opening the panel: the pupils stand on the current pupil (the first one
  // for 0) and the links are read afresh.
  void abre(qint32 alunoAtual);

  VistaAluno Atualiza_Aluno();
  VistaAluno primeiro();
  VistaAluno anterior();
  VistaAluno proximo();
  VistaAluno ultimo();

  // A new pupil: the record waits for its save or its cancel.
  VistaAluno novo();
  VistaAluno cancela();
  bool adicionando() const { return adicionando_; }

  enum class Gravacao { Gravado, SemNome, Falhou };
  // Stores the name into the pupil shown (or the new one) and links it to
  // classe (0: no class, which removes its link); the link's entry date
  // becomes today. All or nothing: a refused write leaves the database as it
  // was and a new pupil still pending.
  Gravacao grava(const QString& nome, qint32 classe);

  // Deletes the pupil shown and its link to classe (the class shown), then
  // shows the first pupil. False when nothing was deleted.
  bool apaga(qint32 classe);

  // The code of the pupil shown (0 at either end or while adding).
  qint32 alunoMostrado();

 private:
  VistaAluno vista();
  bool achaLink(qint32 aluno);

  BD& bd_;
  bool adicionando_ = false;
};

}  // namespace tavelo::siltra
