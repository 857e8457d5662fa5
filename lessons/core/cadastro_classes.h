#pragma once
// The class register of the history window, without its widgets: the
// classes by name, one at a time, through the shared register
// (common/pupils). The fields write into the class they show (its code is
// kept); delete and the position after a save use that code too, never "the
// first class of that teacher". The password is never shown: the box starts
// empty, an untouched box keeps the stored password, an edited one (even to
// empty) stores the salted hash of its text.
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

#include "common/pupils/registro.h"

namespace tavelo {
class BD;
}

namespace tavelo::lessons {

struct VistaClasse {
  QString nome;
  QString professor;
  QString posicao;  // "2 / 7", or "Novo" while a class is being added
};

class CadastroClasses {
 public:
  explicit CadastroClasses(BD& bd);

  // The class fields show the current class (Atualiza_Classe).
  VistaClasse Atualiza_Classe();
  VistaClasse primeiro();
  VistaClasse anterior();
  VistaClasse proximo();
  VistaClasse ultimo();

  VistaClasse novo();
  VistaClasse cancela();
  bool adicionando() const { return adicionando_; }
  // The code of the class the fields show (0: none, or a new one).
  qint32 classeMostrada() const;

  enum class Gravacao { Gravada, SemNome, Falhou };
  // senha: nullopt when the password box was not edited.
  [[nodiscard]] Gravacao grava(const QString& nome, const QString& professor,
                               const std::optional<QString>& senha);

  // Whether a pupil is linked to the class shown (it cannot be deleted then).
  [[nodiscard]] bool temAlunos();
  // Deletes the class shown (when no pupil is linked to it) and shows the
  // first. False when nothing was deleted: the class stays shown.
  [[nodiscard]] bool apaga();

 private:
  void le();
  void vaiPara(qint32 classe);
  VistaClasse vista();

  BD& bd_;
  pupils::Registro registro_;
  QList<pupils::Classe> classes_;
  int pos_ = 0;  // 1 to n; 0 before the first, n + 1 past the last
  bool adicionando_ = false;
};

}  // namespace tavelo::lessons
