#pragma once
// The class register of the history window, without its widgets: the
// classes by name, one at a time, through the shared register and its
// actions (common/pupils). The fields write into the class they show (its
// code is kept); delete and the position after a save use that code too,
// never "the first class of that teacher". The password is never shown: the
// box starts empty, an untouched box keeps the stored password, an edited
// one (even to empty) stores the salted hash of its text.
#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

#include "common/pupils/acoes.h"
#include "common/pupils/navegador.h"
#include "common/pupils/registro.h"

namespace tavelo::lessons {

struct VistaClasse {
  QString nome;
  QString professor;
  QString posicao;  // "2 / 7", or "Novo" while a class is being added
};

class CadastroClasses {
 public:
  explicit CadastroClasses(pupils::AcoesCadastro& acoes) : acoes_(acoes) {}

  // The classes as read (the pupil panel's opening reads them).
  void define(const QList<pupils::Classe>& classes);
  // Reads the classes afresh; false (told) when they could not be read.
  [[nodiscard]] bool le();
  const QList<pupils::Classe>& classes() const { return classes_.itens(); }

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
  // senha: nullopt when the password box was not edited. A save not made was told.
  Gravacao grava(const QString& nome, const QString& professor, const std::optional<QString>& senha);

  // Deletes the class shown (when no pupil is linked to it, and confirma
  // says yes) and shows the first. False (told, unless the teacher said no)
  // when nothing was deleted: the class stays shown.
  [[nodiscard]] bool apaga(const std::function<bool()>& confirma);

 private:
  pupils::Releitura releitura();
  void aplica(const pupils::Resultado& r);
  void vaiPara(qint32 classe);
  VistaClasse vista();

  pupils::AcoesCadastro& acoes_;
  pupils::Navegador<pupils::Classe> classes_{pupils::Bordas::UmAlem};
  std::optional<QList<pupils::Classe>> lidas_;
};

}  // namespace tavelo::lessons
