#pragma once
// The class register of the history window, without its widgets: the
// classes by name, one at a time, through the shared register
// (common/pupils). The fields write into the class they show (its code is
// kept); delete and the position after a save use that code too, never "the
// first class of that teacher". The password is never shown: the box starts
// empty, an untouched box keeps the stored password, an edited one (even to
// empty) stores the salted hash of its text.
#include <QString>
#include <QtGlobal>

#include <optional>

#include "common/pupils/navegador.h"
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
  bool adicionando() const { return classes_.adicionando(); }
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
  pupils::Navegador<pupils::Classe> classes_{pupils::Bordas::UmAlem};
};

}  // namespace tavelo::lessons
