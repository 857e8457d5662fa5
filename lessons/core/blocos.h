#pragma once
// The blocks of scripts of a class (BL_Zududo, with their scripts in BLxRO),
// without widgets: browsing a class's blocks, the 2112 request of a block's
// scripts, and saving and deleting. A block's class is the class chosen in the
// teacher list (its code, never a teacher's name looked up again); a number is
// taken when the class has a block or script rows under it; renumbering a block
// moves its scripts along; deleting a block deletes all of its script rows; a
// save is one transaction, rolled back as a whole when a write is refused.
//
// Another machine may change the register between the moment a block is shown
// and the teacher's save, delete or removal of a script. Each of them reads the
// block as stored inside its transaction (by its row, whatever number or class
// it has now) and compares it with the block as it was shown:
// - a save writes only what the teacher changed (name, number, class) and adds
//   only the scripts she added; what the other machine changed and she did not
//   stays, its renumbering and its move included, and a script it removed does
//   not come back. An item both changed differently stops the save (Conflito,
//   with what is stored now) unless told to write over it;
// - a delete of a block changed since it was shown stops the same way;
// - a block deleted meanwhile takes no save and no removal (Apagada);
// - the block's scripts always move with its stored number and class, so that
//   no script is ever left under a block that does not exist.
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

#include "common/db/leitura.h"
#include "common/pupils/registro.h"

namespace tavelo {
class BD;
}

namespace tavelo::lessons {

inline constexpr int kMaximoBlocos = 18;

struct VistaBloco {
  QString nome;
  QString numero;     // "1" when the block has none
  qint32 classe = 0;  // the block's class (0: none shown)
  QString posicao;    // "2 / 5", or "Novo" while a block is being added
  QString pedido;     // the 2112 request of its scripts ("" when it has none)
  // The block's scripts could not be read: no request (the failure, to be told).
  std::optional<db::Fault> falha;
};

// One button of the block panel: block numero (1 to 18) and its name.
struct BotaoBloco {
  int numero = 0;
  QString nome;
};

// The 2112 request line of one BLxRO row.
QString linhaPedidoBloco(int bloco, qint32 roteiro, qint32 classe);

class CadastroBlocos {
 public:
  explicit CadastroBlocos(BD& bd) : bd_(bd) {}

  // The register opens on the first block of the class; nullopt when the
  // blocks could not be read (the database object said why).
  std::optional<VistaBloco> abre(qint32 classe);
  VistaBloco Atualiza_Bloco();
  VistaBloco primeiro();
  VistaBloco anterior();
  VistaBloco proximo();
  VistaBloco ultimo();

  // The class's blocks read again, standing on the block shown (on the first
  // when it is no longer the class's): what is stored, after a change not made.
  VistaBloco relidos();

  VistaBloco novo();
  VistaBloco cancela();
  bool adicionando() const { return adicionando_; }
  // Whether there is a block to work on: a new one, or a stored one shown.
  [[nodiscard]] bool temRegistro();

  enum class Gravacao {
    Gravada,
    PrecisaNovo,
    Incompleta,
    NumeroUsado,
    SemClasse,
    NaoLida,
    Falhou,
    Apagada,   // the block shown was deleted by another machine meanwhile
    Conflito,  // another machine changed what the teacher changes too (alteracoes())
  };
  // Stores the shown (or new) block as block numero of classe with its name,
  // and adds the scripts of the lines (field 6 their code) that the teacher
  // added to the block shown and that the class has in none of its blocks
  // yet. Whether the class is still there, the block as stored and the number
  // free are read inside the save: SemClasse (another machine deleted the
  // class), Apagada, Conflito and NumeroUsado write nothing; NaoLida: one of
  // them could not be read (falha()); Falhou: a write was refused (falha()
  // says why when the transaction did not begin or end).
  [[nodiscard]] Gravacao grava(qint32 classe, const QString& nome, int numero, const QStringList& linhas,
                               pupils::Sobre sobre = pupils::Sobre::Confere);
  // Deletes the shown block and every script row it has now: Gravada, or
  // Apagada (gone already), Conflito (changed since it was shown), NaoLida,
  // Falhou. A delete not made leaves the block shown.
  [[nodiscard]] Gravacao apaga(pupils::Sobre sobre = pupils::Sobre::Confere);
  // Takes the script out of the block shown, wherever another machine has
  // moved the block since: Gravada (also when the block no longer holds it,
  // and for a script that was only a line the teacher added), Apagada (the
  // block shown was deleted meanwhile: nothing to take it from), NaoLida,
  // Falhou.
  [[nodiscard]] Gravacao removeRoteiro(qint32 roteiro);
  // Whether the script was among the block's when it was shown (false for a
  // new block): one that was not is only a line the teacher added.
  [[nodiscard]] bool mostrado(qint32 roteiro) const;
  // The row of the block shown (0: none, or a new block): the lines the
  // teacher added belong to that block only.
  [[nodiscard]] qint64 blocoMostrado() const { return !adicionando_ && mostrado_ ? mostrado_->chave : 0; }

  // The block panel: the class's blocks numbered 1 to 18, by number.
  db::Lido<QList<BotaoBloco>> blocosDaClasse(qint32 classe);
  // The 2112 request of the scripts of block numero of the class.
  db::Lido<QString> pedidoDoBloco(qint32 classe, int numero);
  // The failure of the last read or write that stopped a save, a delete or a removal.
  const db::Fault& falha() const { return falha_; }
  // Conflito: each item changed elsewhere, as "what: value stored now".
  const QStringList& alteracoes() const { return alteracoes_; }

 private:
  // A block as shown, or as stored now: its row, number, class and name, and
  // the codes of its scripts.
  struct Bloco {
    qint64 chave = 0;
    int numero = 0;
    qint32 classe = 0;
    QString nome;
    QList<qint32> roteiros;
  };
  VistaBloco vista();
  // The register's set stands on the block of that row, else on its first.
  void paraOBloco(qint64 chave);
  // The block of that row as stored now (nullopt: no such row), with its scripts.
  db::Lido<std::optional<Bloco>> guardado(qint64 chave);
  // Whether a block other than the row exceto, or script rows under another
  // number than (classe, numero) of the block exceto, take number numero of classe.
  db::Lido<bool> numeroUsado(qint32 classe, int numero, const std::optional<Bloco>& exceto);
  // How the class is named to the teacher: its teacher and name.
  db::Lido<QString> nomeDaClasse(qint32 classe);
  // Reads the class's blocks into the register's set; false (said by the
  // database object) when it could not.
  [[nodiscard]] bool releBlocos();

  BD& bd_;
  qint32 classeAberta_ = 0;
  std::optional<Bloco> mostrado_;  // the block shown, as it was read
  bool adicionando_ = false;
  db::Fault falha_;
  QStringList alteracoes_;
};

}  // namespace tavelo::lessons
