#pragma once
// The class register of the history window, without its widgets. The fields
// write into the class they were loaded from (its CL_Cod is kept), whatever
// record the pupil panel has since moved "rsClasses" to; delete and the
// position after a save use that code too, never "the first class of that
// teacher". The password is never shown: the box starts empty, an untouched
// box keeps the stored password, an edited one (even to empty) stores the
// salted hash of its text.
#include <QString>
#include <QtGlobal>

#include <optional>

namespace tavelo {
class BD;
}

namespace tavelo::siltra {

struct VistaClasse {
  QString nome;
  QString professor;
  QString posicao;  // "2 / 7", or "Novo" while a class is being added
};

class CadastroClasses {
 public:
  explicit CadastroClasses(BD& bd) : bd_(bd) {}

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
  qint32 classeMostrada() const { return classe_; }

  enum class Gravacao { Gravada, SemNome, Falhou };
  // senha: nullopt when the password box was not edited.
  Gravacao grava(const QString& nome, const QString& professor, const std::optional<QString>& senha);

  // Whether a pupil is linked to the class shown (it cannot be deleted then).
  bool temAlunos();
  // Deletes the class shown (when no pupil is linked to it) and shows the first.
  bool apaga();

 private:
  VistaClasse vista();
  void volta();

  BD& bd_;
  qint32 classe_ = 0;
  bool adicionando_ = false;
};

}  // namespace tavelo::siltra
