#include "lessons/core/cadastro.h"

#include <QFileInfo>

#include "common/config/tavelo_ruvo.h"
#include "common/db/bd.h"
#include "common/db/engine.h"
#include "common/schema/schema.h"
#include "common/util/msgbox.h"
#include "common/util/paths.h"
#include "lessons/core/state.h"

namespace tavelo::lessons {

QString caminhoCadastro(const Tavelo_Ruvo& cfg) {
  QString path = cfg.Config(QStringLiteral("RUVO_CAD")) + QStringLiteral("\\Cadastros.mdb");
  if (!path.contains(QStringLiteral(":\\"))) path.replace(QLatin1Char(':'), QStringLiteral(":\\"));
  return path;
}

bool abreConjuntos(BD& bd) {
  // A set that does not open has shown its message and refuses until read
  // again; the windows read what they show afresh (the login its classes).
  return bd.Records_Set(QStringLiteral("Select AL_Cod,AL_Nome from AL_Alunos order by AL_Nome"), kAlunos) &&
         bd.Records_Set(QStringLiteral("SELECT *  FROM CL_Classes ORDER BY CL_Nome"), kClasses) &&
         bd.Records_Set(QStringLiteral("SELECT * FROM BLxRO"), kBlocoRoteiros) &&
         bd.Records_Set(QStringLiteral("SELECT * FROM BL_Zududo"), kBlocos);
}

bool AbreCadastro(BD& bd, const Tavelo_Ruvo& cfg, EstadoSiltra& estado) {
  if (estado.cadastroAberto) return true;
  const QString pasta = cfg.Config(QStringLiteral("RUVO_CAD"));
  const QString path = caminhoCadastro(cfg);
  // Never made here: one that is not there (its share not mounted) cannot be
  // reached, and the database object says where it looked.
  const bool aberto = !pasta.trimmed().isEmpty() &&
                      bd.Source(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path);
  if (!aberto) {
    // A database another program holds in WAL was said as such: no error of the configuration.
    if (!db::heldInWal(bd.FalhaDaConexao()))
      MsgBox(QStringLiteral("Erro no arquivo de Configuração no Cadastro de Alunos !!!"), vbCritical);
    return false;
  }
  // The database is open even when a set is not: each window reads its own.
  if (!abreConjuntos(bd))
    bd.Log(QStringLiteral("AbreCadastro: os conjuntos do cadastro não foram todos lidos"));
  estado.cadastroAberto = true;
  return true;
}

}  // namespace tavelo::lessons
