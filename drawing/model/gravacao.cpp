/*
 * Writes the header row of a pupil's drawing into the RSDesenho set of the register database. An
 * existing drawing, found by its code, only has its date set to today; a new one gets a row with
 * its name, pupil, class, base lesson, date, colour code, drawer letter when marks are on, and
 * text. The new row's key is read back into codigo, and the set is refreshed after either write.
 */
#include "drawing/model/gravacao.h"

#include <QDate>

#include "drawing/model/numeros.h"

namespace tavelo::drawing {

namespace {
const QString kDesenho = QStringLiteral("RSDesenho");

// The date is stored as text, year, month and day, zero padded.
QString hoje() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
}  // namespace

bool Grava_Cabecalho_Desenho(float& codigo, qint32 aluno, float classe, const QString& nome, bool novo,
                             const Desenho& d, const OrigemDesenho& origem, BancosDesenho& b) {
  BD& banco = b.BancoCadastros;
  if (!novo) {
    // No row with this code means nothing is written and the save reports false.
    if (banco.findEqual(QStringLiteral("DS_Cod"), inteiro32(codigo), kDesenho, 0, false).isEmpty()) return false;
    banco.RegistroTroca(QStringLiteral("DS_Data"), hoje(), kDesenho);
    const bool ok = banco.RegistroAtualiza(kDesenho);
    // The set is refreshed even when the update failed; the result still reports the update.
    banco.ReAtualizaRecordSet(kDesenho);
    return ok;
  }
  banco.RegistroAdiciona(kDesenho);
  banco.RegistroInclui(QStringLiteral("DS_Nome"), nome, kDesenho);
  banco.RegistroInclui(QStringLiteral("AL_Cod"), aluno, kDesenho);
  banco.RegistroInclui(QStringLiteral("CL_Cod"), inteiro32(classe), kDesenho);
  banco.RegistroInclui(QStringLiteral("DS_AulaBase"), origem.aulaBase, kDesenho);
  banco.RegistroInclui(QStringLiteral("DS_Data"), hoje(), kDesenho);
  banco.RegistroInclui(QStringLiteral("CR_Cod"), b.codigoCor(d.cabecalho.CR_Rgb), kDesenho);
  if (origem.marcasAtivas) banco.RegistroInclui(QStringLiteral("DS_Gaveta"), origem.gaveta, kDesenho);
  banco.RegistroInclui(QStringLiteral("DS_Texto"), d.cabecalho.DS_Texto, kDesenho);
  if (!banco.RegistroAtualiza(kDesenho)) return false;
  // The key of the row just written: reading it back by name would give the
  // first drawing of that name (every marks-mode save shares one name).
  codigo = float(BancosDesenho::numero(banco, QStringLiteral("DS_Cod"), kDesenho));
  banco.ReAtualizaRecordSet(kDesenho);
  // A key of zero or less counts as a failed save even though the row was written.
  return codigo > 0;
}

}  // namespace tavelo::drawing
