#pragma once
// The pupil register of the history window, without its widgets: the pupils
// by name, one at a time, each with the class of its first link. Steps go one
// past either end (empty fields, position 0), as the register always did.
// Reads and changes go through the shared register and its actions
// (common/pupils), so a saved pupil is linked by its own key, never looked up
// again by its name, and a read that fails is told and changes nothing.
#include <QList>
#include <QString>
#include <QtGlobal>

#include "common/pupils/acoes.h"
#include "common/pupils/navegador.h"
#include "common/pupils/registro.h"

namespace tavelo::lessons {

struct VistaAluno {
  QString nome;
  qint32 classe = 0;  // the class of the pupil's link; 0 without one
  QString nomeClasse;
  QString posicao;  // "3 / 25", or "Novo" while a pupil is being added
};

class CadastroAlunos {
 public:
  explicit CadastroAlunos(pupils::AcoesCadastro& acoes) : acoes_(acoes) {}

  // Opening the panel: the classes and the pupils are read afresh and the
  // panel stands on the current pupil (the first one for 0 or a pupil not
  // found). False (told) when they could not be read: nothing changed.
  [[nodiscard]] bool abre(qint32 alunoAtual);
  // The classes read with the pupils.
  const QList<pupils::Classe>& classes() const { return classes_; }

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
  // Stores what was changed of the pupil shown (or the new one) and moves its
  // first link to classe (0: no class, which removes that link); the link's
  // entry date becomes today. All or nothing; a save not made was told
  // (Falhou), and the pupil it was meant for stays shown.
  Gravacao grava(const QString& nome, qint32 classe);

  // Deletes the pupil shown with all its links (in every class), then shows
  // the first pupil. False (told) when nothing was deleted: the pupil stays shown.
  [[nodiscard]] bool apaga();

  // The code of the pupil shown (0 at either end or while adding).
  qint32 alunoMostrado() const;

 private:
  pupils::Releitura releitura();
  void aplica(const pupils::Resultado& r);
  void vaiPara(qint32 aluno);
  VistaAluno vista();

  pupils::AcoesCadastro& acoes_;
  pupils::Navegador<pupils::Aluno> alunos_{pupils::Bordas::UmAlem};
  QList<pupils::Classe> classes_;
  std::optional<QList<pupils::Aluno>> lidos_;
  std::optional<QList<pupils::Classe>> classesLidas_;
};

}  // namespace tavelo::lessons
