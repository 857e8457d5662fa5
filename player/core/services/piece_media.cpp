#include "player/core/services/piece_media.h"

#include "common/lesson/estr_peca.h"
#include "player/core/services/contexto.h"
#include "player/core/services/media_lookup.h"
#include "player/core/services/pieces.h"

namespace tavelo::player {

namespace {
bool opcao(QChar letra) {
  const Nucleo* n = contextoServicos().nucleo;
  return n && n->Opcoes_Modo.contains(letra, Qt::CaseInsensitive);
}
}  // namespace

QString Caminho_Figura_Nucleo(const QString& nome) {
  const Nucleo* n = contextoServicos().nucleo;
  if (!n) return QString();
  return Caminho_Figura(nome, n->Dir_Fig, n->Cfg.Path_Figs, Base_Midia(n->Dir_Exe));
}

QString Caminho_Figura_Peca(int i, int j) { return Caminho_Figura_Nucleo(Figura_Peca(lesson::EstrPeca().Pecas, i, j)); }

QString Som_Peca(int i, int j) {
  Nucleo* n = contextoServicos().nucleo;
  if (!n) return QString();
  return Caminho_Som(Nome_Som_Peca(lesson::EstrPeca().Pecas, i, j), n->Dir_Som, n->Cfg.Path_Figs,
                     Base_Midia(n->Dir_Exe));
}

bool Opcao_Texto_Modo() { return opcao(QLatin1Char('T')); }
bool Opcao_Som_Modo() { return opcao(QLatin1Char('S')); }
bool Opcao_Figura_Modo() { return opcao(QLatin1Char('F')); }

}  // namespace tavelo::player
