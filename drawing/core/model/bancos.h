#pragma once
// The drawing editor's three database objects and their record sets:
//   BancoDesenho    Zudozir.MDB (lessons, palette, object types, its own figures)
//   BancoRuvo       RUVO.MDB (figure and sound names, read only)
//   BancoCadastros  CADASTROS.MDB (the pupil's drawings), opened for the first pupil
//
// What callers may rely on:
// - Zudozir.MDB and CADASTROS.MDB are created with their schema when missing;
//   RUVO.MDB must exist (the program checks before opening).
// - Every read is checked: a set that did not open, or a read that failed,
//   is never taken for an empty table. Opening answers false (the database
//   object has said why) and is tried again at the next need; the reads of
//   the pupil's register answer the engine's failure.
// - "Table order" is rowid order: "RSCor" is read so.
// - A lesson's or drawing's rows are selected by "DS_Cod = ?" (bound), never
//   through a filter left on a set; lookups by name are bound as well.
// - Lookups (read when the databases were opened) answer 0 or the empty text
//   when nothing is found; empty numeric columns read 0.
#include <QString>
#include <QVariant>

#include <functional>

#include "common/db/bd.h"
#include "common/db/leitura.h"
#include "drawing/core/model/desenho.h"

namespace tavelo {
class Tavelo_Ruvo;
}

namespace tavelo::drawing {

class BancosDesenho {
 public:
  explicit BancosDesenho(const Tavelo_Ruvo& configuracao);
  BancosDesenho(const BancosDesenho&) = delete;
  BancosDesenho& operator=(const BancosDesenho&) = delete;

  BD BancoDesenho;
  BD BancoRuvo;
  BD BancoCadastros;

  // Called where the editor empties the clipboard (a picker's stale answer).
  std::function<void()> limpaAreaTransferencia;
  // The start-up progress bar: so many steps forward.
  std::function<void(int)> avancaProgresso;

  // Opens the connections to Zudozir.MDB and RUVO.MDB (once): false when one
  // cannot be made or opened (said by the database object).
  [[nodiscard]] bool conecta();
  // Connects, reads the lookups (figures, sounds, colours, object types and
  // activities) and fills the palette of the drawing. False when a connection
  // or a read failed (said by the database object): nothing counts as open
  // then, and the next call tries again.
  [[nodiscard]] bool Abre_Bancos(Desenho& d);
  bool abertos() const { return abertos_; }
  // How many drawing activities the database lists (read when opened).
  int atividades() const { return atividades_; }

  // Opens (or for another pupil re-opens) the pupil's drawings. False when
  // they did not open: no pupil's drawings count as open then, and the next
  // call tries again.
  bool Carrega_Desenhos_Aluno(qint32 aluno);
  // Closes them: a lesson without a pupil keeps no pupil's drawings open.
  void Fecha_Desenhos_Aluno();
  // CADASTROS.MDB is open.
  bool cadastrosAbertos() const { return cadastros_; }
  // The pupil whose drawings are open; 0 when none are.
  qint32 alunoAberto() const { return aluno_; }

  // The register of CADASTROS.MDB (open): the pupil is there.
  [[nodiscard]] db::Lido<bool> alunoCadastrado(qint32 aluno);
  // The class a new drawing of the pupil is filed under: the class given when
  // the register has it, else the pupil's latest class; 0 when there is none.
  [[nodiscard]] db::Lido<qint32> classeDoAluno(qint32 aluno, qint32 classe);

  // The pupil's drawings as stored now, in table order.
  struct DesenhoAluno {
    qint32 codigo = 0;
    QString nome;
    QString data;  // yyyy-MM-dd
  };
  [[nodiscard]] db::Lido<QList<DesenhoAluno>> desenhosDoAluno(qint32 aluno);
  // The code of the pupil's first drawing of that name (letter case ignored); 0 for none.
  [[nodiscard]] db::Lido<qint32> codigoDoDesenho(qint32 aluno, const QString& nome);

  // Re-opens an alias of a database object on the rows of one drawing; false
  // (said by the database object) when they could not be read.
  [[nodiscard]] bool abrePorCodigo(BD& banco, const QString& alias, const QString& tabela, qint32 codigo,
                                   const QString& ordem = QStringLiteral("rowid"));

  // Lookups.
  QString nomeFigura(qint32 fiCod);          // RUVO.MDB, else Zudozir.MDB
  QString nomeSom(qint32 soCod);             // RUVO.MDB only
  qint32 rgbCor(qint32 crCod);               // Zudozir.MDB's CR_Cores
  qint32 codigoCor(qint32 rgb);              // the first CR_Cores row of that colour
  qint32 codigoFigura(const QString& nome);  // RUVO.MDB, else Zudozir.MDB
  qint32 codigoSom(const QString& nome);     // RUVO.MDB only
  QString nomeTipo(qint32 tpCod);

  // A field of the current row of a set read as a number (0 for an empty one).
  static double numero(BD& banco, const QString& campo, const QString& alias);
  static QString texto(BD& banco, const QString& campo, const QString& alias);

  void progresso(int passos) {
    if (avancaProgresso) avancaProgresso(passos);
  }
  void limpaClipboard() {
    if (limpaAreaTransferencia) limpaAreaTransferencia();
  }

  // Database paths as the suite writes them.
  QString caminhoDesenhos() const;
  QString caminhoRuvo() const;
  QString caminhoCadastros() const;

 private:
  bool abreAluno(qint32 aluno);

  const Tavelo_Ruvo& cfg_;
  bool abertos_ = false;
  int atividades_ = 0;
  bool cadastros_ = false;
  qint32 aluno_ = 0;
};

}  // namespace tavelo::drawing
