#include "manager/core/script_sets.h"

#include "common/db/bd.h"
#include "manager/core/state.h"

namespace tavelo::manager {

// A set that does not open has shown the database object's message; the texts
// built from it are then read for each lesson alone, so nothing stops here.

void AbreModosRoteiro(BD& bd, const ManagerState& st, qint32 codigo) {
  // Ordered by sequence too, so that a lesson's modes come in their stored order.
  static const QString todos = QStringLiteral("Select * from SM_SubModos order by AU_Cod, SM_Sequencia");
  if (st.ModoMT) {
    (void)bd.Records_Set(todos, QStringLiteral("RSSubM"), QString(), 1, 3, 1);
  } else if (codigo == 0) {
    (void)bd.Records_Set(todos, QStringLiteral("RSSubM"), QString(), 3, 3, 1);
  } else {
    // A lesson that the script lists twice has its modes read once: the set
    // is the modes of the script's lessons, not of its rows. Ordered so that
    // each lesson's modes stand together, as the text assembly reads them.
    (void)bd.openWithParameters(
        QStringLiteral("SELECT SM_SubModos.* FROM SM_SubModos WHERE SM_SubModos.AU_Cod IN "
                       "(SELECT ROxAU.AU_Cod FROM ROxAU WHERE ROxAU.RO_Cod = ?) "
                       "ORDER BY SM_SubModos.AU_Cod, SM_SubModos.SM_Sequencia"),
        QStringLiteral("RSSubM"), {codigo}, 1, 3, 1);
  }
}

void AbrePecasRoteiro(BD& bd, const ManagerState& st, qint32 codigo) {
  // The sub-pieces of the script's lessons, each lesson once however often
  // the script lists it, with the script code as a 14th column.
  static const QString query = QStringLiteral(
      "SELECT SP_SubPecas.*, FI_Figuras.FI_NomeArq, SO_Sons.SO_NomeArq, AN_Animacoes.AN_Compilada, "
      "? AS RO_Cod FROM (((AU_Aulas INNER JOIN SP_SubPecas ON AU_Aulas.AU_Cod = SP_SubPecas.AU_Cod) "
      "LEFT JOIN FI_Figuras ON SP_SubPecas.FI_Cod = FI_Figuras.FI_Cod) "
      "LEFT JOIN SO_Sons ON SP_SubPecas.SO_Cod = SO_Sons.SO_Cod) "
      "LEFT JOIN AN_Animacoes ON SP_SubPecas.AN_Cod = AN_Animacoes.AN_Cod "
      "WHERE AU_Aulas.AU_Cod IN (SELECT ROxAU.AU_Cod FROM ROxAU WHERE ROxAU.RO_Cod = ?) "
      "ORDER BY SP_SubPecas.AU_Cod, SP_SubPecas.SP_SeqPeca, SP_SubPecas.SP_SeqSubPeca");
  if (st.ModoMT) {
    (void)bd.openWithParameters(query, QStringLiteral("RSPeca"), {codigo, codigo}, 1, 3, 1);
    (void)bd.Records_Set(QStringLiteral("Select * from OA_OpcoesdeAula order by AU_Cod"),
                         QStringLiteral("RSOpcao"), QString(), 1, 3, 1);
    (void)bd.Records_Set(QStringLiteral("Select * from AN_Animacoes"), QStringLiteral("RSAni"), QString(), 1,
                         3, 1);
  } else {
    (void)bd.openWithParameters(query, QStringLiteral("RSSubP"), {codigo, codigo}, 3, 1, 1);
  }
}

}  // namespace tavelo::manager
