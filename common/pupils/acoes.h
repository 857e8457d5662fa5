#pragma once
// The register's actions as a teacher takes them, the same in both runners:
// saving and deleting a pupil or a class, choosing the current pupil and
// class, and what becomes of the choice when its pupil or class is deleted.
// The windows only show, ask their own questions and call these.
//
// What callers may rely on:
// - A read that fails is told with the engine's message (db::mensagemDeLeitura)
//   and the action goes no further: nothing changed, nothing chosen.
// - A change and the reads that show its result (Releitura) are one
//   transaction: when such a read fails, the change is rolled back and told.
// - A save refused, a record deleted meanwhile by another program, and an
//   item both changed here and there are each told; for the last the teacher
//   is asked whether to write over what is stored (the default: no). Nothing
//   is ever said to be saved that was not.
// - A choice goes by codes. The current choice follows every change made to
//   its pupil or class, as stored once the change is made (read inside its
//   transaction): a pupil moved to another class is chosen in that class, one
//   left without a class or deleted leaves her class chosen without a pupil, a
//   class deleted leaves none chosen; a new name shows in the caption. The
//   program (and through it the hub) hears of each change of the codes.
// - No transaction is open while a box shows.
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

#include "common/db/leitura.h"
#include "common/pupils/registro.h"

namespace tavelo::pupils {

// A pupil and class as chosen, with the names the choice showed.
struct Escolhido {
  qint32 aluno = 0;
  qint32 classe = 0;
  QString nomeAluno;
  QString nomeClasse;
};

// What a program keeps as its current pupil and class.
class Escolha {
 public:
  virtual ~Escolha() = default;
  // The code that means "none chosen", for the pupil and for the class: the
  // block runner's generic 9999, the lesson runner's 0.
  virtual qint32 nenhum() const = 0;
  virtual Escolhido atual() const = 0;
  // Makes e current (the program's state and caption) and tells the script manager.
  virtual void escolhe(const Escolhido& e) = 0;
  // The current pupil and class keep their codes under these names (the caption).
  virtual void renomeia(const Escolhido& e) = 0;
};

// The reads that list what a window shows after a change, kept by the
// window; their failure, or none. What they read is shown only when the
// action's answer says so (releu): a change rolled back takes it with it.
using Releitura = std::function<db::Fault()>;

// How an action ended.
struct Resultado {
  std::optional<qint32> codigo;  // the row saved or deleted, once that is done
  bool releu = false;            // the Releitura's last read is what is stored: show it

  bool feita() const { return codigo.has_value(); }
};

class AcoesCadastro {
 public:
  AcoesCadastro(Registro& registro, Escolha& escolha) : registro_(registro), escolha_(escolha) {}

  // The value read; a failed read is told and gives nullopt.
  template <typename T>
  std::optional<T> le(const db::Lido<T>& lido) const {
    if (!lido) {
      contaFalha(lido.falha());
      return std::nullopt;
    }
    return *lido;
  }
  void contaFalha(const db::Fault& f) const;

  // The choice of "Selecionar": a class and one of its pupils, by their codes
  // (0: none); without a class, neither is chosen.
  void seleciona(const Escolhido& e);

  // Saves a pupil (lido: as read; codigo 0 for a new one).
  Resultado gravaAluno(const Aluno& lido, qint32 classeLida, const QString& nome, qint32 classe,
                       const Releitura& releitura);
  // Deletes a pupil with all its links.
  Resultado apagaAluno(qint32 codigo, const Releitura& releitura);
  // Saves a class (lida: as read; codigo 0 for a new one).
  Resultado gravaClasse(const Classe& lida, const QString& nome, const QString& professor,
                        const std::optional<QString>& senha, const Releitura& releitura);
  // Deletes a class no pupil is linked to, after confirma (the teacher's yes).
  Resultado apagaClasse(qint32 codigo, const std::function<bool()>& confirma, const Releitura& releitura);

  // The classes as the class login reads them (login_check.h), read afresh
  // before it shows, so that a class changed since is not met stale; false
  // (told) when they could not be read: the login does not show.
  [[nodiscard]] bool leClassesDoLogin();

  Registro& registro() { return registro_; }

 private:
  enum class Tipo { Aluno, Classe };
  // Runs the change and the reads that show it in one transaction.
  Mudanca emUmaVez(const std::function<Mudanca()>& mudanca, const Releitura& releitura);
  // A save not made, told; true to try again over what is stored.
  bool conta(const Mudanca& m, Tipo tipo, Sobre sobre, const Releitura& releitura);
  // Reads what is stored to show it, outside any change; a failure is told.
  void releia(const Releitura& releitura);
  template <typename Grava>
  Resultado grava(Tipo tipo, const Releitura& releitura, Grava grava);
  // Reads what is stored of the current pupil and class (inside the change's
  // transaction) and keeps the choice that follows it, applied by segue().
  db::Fault acompanha();
  void segue();

  Registro& registro_;
  Escolha& escolha_;
  bool releu_ = false;
  std::optional<Escolhido> seguida_;
};

}  // namespace tavelo::pupils
