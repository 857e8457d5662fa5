#pragma once
// The blocks of scripts of a class (BL_Zududo, with their scripts in BLxRO),
// without widgets: browsing a class's blocks, the 2112 request of a block's
// scripts, and saving and deleting. A block's class is the class chosen in the
// teacher list (its code, never a teacher's name looked up again); a number is
// taken when the class has a block or script rows under it; renumbering a block
// moves its scripts along; deleting a block deletes all of its script rows; a
// save is one transaction, rolled back as a whole when a write is refused.
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

#include "common/db/leitura.h"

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

  VistaBloco novo();
  VistaBloco cancela();
  bool adicionando() const { return adicionando_; }
  // Whether there is a block to work on: a new one, or a stored one shown.
  [[nodiscard]] bool temRegistro();

  enum class Gravacao { Gravada, PrecisaNovo, Incompleta, NumeroUsado, SemClasse, NaoLida, Falhou };
  // Stores the shown (or new) block as block numero of classe with its name,
  // and adds the scripts of the lines (field 6 their code) that the class has
  // in none of its blocks yet. Whether the class is still there and the
  // number free are read inside the save: SemClasse (another machine deleted
  // the class) and NumeroUsado write nothing; NaoLida: one of them could not
  // be read (falha()); nothing was written.
  [[nodiscard]] Gravacao grava(qint32 classe, const QString& nome, int numero, const QStringList& linhas);
  // Deletes the shown block and every script row of it. A refused delete
  // leaves the block shown.
  [[nodiscard]] bool apaga();
  // Takes the script out of the class's blocks.
  [[nodiscard]] bool removeRoteiro(qint32 classe, qint32 roteiro);

  // The block panel: the class's blocks numbered 1 to 18, by number.
  db::Lido<QList<BotaoBloco>> blocosDaClasse(qint32 classe);
  // The 2112 request of the scripts of block numero of the class.
  db::Lido<QString> pedidoDoBloco(qint32 classe, int numero);
  // The failure of the last read that stopped a save.
  const db::Fault& falha() const { return falha_; }

 private:
  VistaBloco vista();
  db::Lido<bool> numeroUsado(qint32 classe, int numero, int exceto);
  // Reads the class's blocks into the register's set; false (said by the
  // database object) when it could not.
  [[nodiscard]] bool releBlocos();

  BD& bd_;
  qint32 classeAberta_ = 0;
  qint32 blocoClasse_ = 0;  // the shown block's class and number, as loaded
  int blocoNumero_ = 0;
  bool adicionando_ = false;
  db::Fault falha_;
};

}  // namespace tavelo::lessons
