/*
 * Writes a text into a lesson's first sub-piece. cmdSalvar_Click opens the lesson's sub-pieces,
 * together with the lesson and lesson-type names, into "rsIncPeca" through AbrePeca. IncluiPeca
 * then finds the row that has piece 1 and sub-piece 1, and writes the text in a column chosen by
 * the lesson type, inside a transaction. The answer is the lesson's name and type name, or a
 * notice when the lesson has no rows.
 */
#include "manager/core/ass_peca.h"

#include "common/db/bd.h"
#include "common/db/leitura.h"
#include "common/db/transaction.h"
#include "common/util/msgbox.h"
#include "manager/core/catalog_sets.h"
#include "manager/core/command_line.h"

namespace tavelo::manager {
namespace {

const QString kPeca = QStringLiteral("rsIncPeca");

}  // namespace

std::optional<QString> AssPeca::cmdSalvar_Click(const QString& codAula, const QString& arquivo) {
  // An empty code or text gives no answer and no message.
  if (codAula.isEmpty() || arquivo.isEmpty()) return std::nullopt;
  // A failed open shows the read failure and gives no answer, so IncluiPeca only runs on an opened
  // set.
  if (!AbrePeca(numero32(codAula))) {
    MsgBox(db::mensagemDeLeitura(bd_.FalhaDeLeitura(kPeca)), vbExclamation);
    return std::nullopt;
  }
  return IncluiPeca(arquivo);
}

bool AssPeca::AbrePeca(qint32 codAula) {
  return bd_.openWithParameters(
      QStringLiteral(
          "SELECT SP_SubPecas.*, AU_Aulas.AU_Nome, TA_TiposAula.TA_Nome, TA_TiposAula.TA_Cod "
          "FROM SP_SubPecas INNER JOIN AU_Aulas ON AU_Aulas.AU_Cod = SP_SubPecas.AU_Cod "
          "INNER JOIN TA_TiposAula ON TA_TiposAula.TA_Cod = AU_Aulas.TA_Cod WHERE AU_Aulas.AU_Cod = ?"),
      kPeca, {codAula}, 3, 3, 1, false);
}

QString AssPeca::IncluiPeca(const QString& texto) {
  if (bd_.NumeroTotalDeRegistros(kPeca) < 1) return QStringLiteral("Aulas não encontrada ou Vazia.");
  bd_.MoveParaComecoDeArquivo(kPeca);
  const qint32 tipo = numero32(campoTexto(bd_, QStringLiteral("TA_Cod"), kPeca));
  const QString info = campoTexto(bd_, QStringLiteral("AU_Nome"), kPeca) + QStringLiteral(" - ") +
                       campoTexto(bd_, QStringLiteral("TA_Nome"), kPeca);
  QString coluna;
  // Type 20 writes SP_Contorno, and types 13 and 22 write SP_Opcao. Any other type writes nothing
  // and only returns the names.
  if (tipo == 20)
    coluna = QStringLiteral("SP_Contorno");
  else if (tipo == 13 || tipo == 22)
    coluna = QStringLiteral("SP_Opcao");
  else
    return info;
  // The scan starts at the first row. If no row has SP_SeqPeca 1 and SP_SeqSubPeca 1, nothing is
  // written.
  while (!bd_.FimDeArquivo(kPeca) &&
         !(numero32(campoTexto(bd_, QStringLiteral("SP_SeqPeca"), kPeca)) == 1 &&
           numero32(campoTexto(bd_, QStringLiteral("SP_SeqSubPeca"), kPeca)) == 1))
    bd_.MoveProximoRegistro(kPeca);
  if (bd_.FimDeArquivo(kPeca)) return info;

  bool gravado = false;
  db::Fault falha;
  {
    db::Transaction t(bd_);
    if (t.began()) {
      bd_.RegistroTroca(coluna, texto, kPeca, 1, false);
      // The commit is tried only after the update succeeds. If either fails, the edit is
      // cancelled.
      gravado = bd_.RegistroAtualiza(kPeca, false) && t.commit();
      if (!gravado) bd_.CancelaEdicao(kPeca);
    }
    // The fault is taken before the transaction leaves scope, so the message can report it after
    // the rollback.
    falha = t.falha();
  }  // not committed: rolled back here
  // Every path past this point returns info as well. Only the message box tells of a failed write.
  if (gravado) return info;
  // A refused write keeps nothing: the row as it was, the set read again, and
  // the teacher told, once the transaction is over. A read that fails leaves
  // the set refusing: it is opened afresh for the next text (AbrePeca).
  if (!bd_.ReAtualizaRecordSet(kPeca, false)) bd_.Log(kPeca + QStringLiteral(" não pôde ser lido de novo"));
  MsgBox(db::mensagemDeGravacao(
             QStringLiteral("O texto não foi gravado na aula: o banco de aulas recusou a gravação."), falha),
         vbExclamation);
  return info;
}

}  // namespace tavelo::manager
