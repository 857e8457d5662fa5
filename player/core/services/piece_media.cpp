// The piece services on the lesson being played: the routines of pieces.h on
// the core's lesson and item count, with media resolved in the core's folders.
#include <cmath>

#include "common/lesson/estr_peca.h"
#include "player/core/services/media_lookup.h"
#include "player/core/services/pieces.h"
#include "player/core/services/player_services.h"

namespace tavelo::player {

// Every routine below reads the lesson, its item count and its folders from the host given here at
// the time of the call.
PlayerServices::PlayerServices(ServiceHost& ambiente) : amb_(ambiente) {}

// Cutting the sound connection keeps its signal from reaching the services after they are
// destroyed. The animation generation also moves on by one.
PlayerServices::~PlayerServices() {
  QObject::disconnect(som_.ligacao);
  ++geracaoAnimacoes_;
}

// Each piece accessor hands the host's current Pecas table to the matching free routine.
// Chave_Peca takes the indexes first and the table last.
QString PlayerServices::Texto_Peca(int i, int j) const { return player::Texto_Peca(amb_.aula().Pecas, i, j); }
QString PlayerServices::Figura_Peca(int i, int j) const {
  return player::Figura_Peca(amb_.aula().Pecas, i, j);
}
QString PlayerServices::Figura2_Peca(int i, int j) const {
  return player::Figura2_Peca(amb_.aula().Pecas, i, j);
}
qint16 PlayerServices::Valor_Peca(int i, int j) const { return player::Valor_Peca(amb_.aula().Pecas, i, j); }
QString PlayerServices::Opcao_Peca(int i, int j) const { return player::Opcao_Peca(amb_.aula().Pecas, i, j); }
QString PlayerServices::Poligono_Peca(int i, int j) const {
  return player::Poligono_Peca(amb_.aula().Pecas, i, j);
}
QString PlayerServices::Chave_Peca(int i, int j) const { return player::Chave_Peca(i, j, amb_.aula().Pecas); }
int PlayerServices::Conta_SubPecas(int i) const { return player::Conta_SubPecas(amb_.aula().Pecas, i); }
qint16 PlayerServices::Peca_Alvo() const { return player::Peca_Alvo(amb_.aula().Pecas); }
float PlayerServices::Numero_Opcao(int k) const { return player::Numero_Opcao(amb_.aula().Opcoes, k); }
QString PlayerServices::Texto_Opcao(int k) const { return player::Texto_Opcao(amb_.aula().Opcoes, k); }
QString PlayerServices::Texto2_Opcao(int k) const { return player::Texto2_Opcao(amb_.aula().Opcoes, k); }

void PlayerServices::Embaralha_Pecas(int n) {
  // Shuffles bound their range by the host's item count and draw from the services' own
  // aleatorio_, not the core's random source.
  player::Embaralha_Pecas(amb_.aula().Pecas, n, amb_.N_Pecas(), aleatorio_);
}
void PlayerServices::Embaralha_Todas() { Embaralha_Pecas(1); }
void PlayerServices::Embaralha_SubPecas(int i, int n) {
  player::Embaralha_SubPecas(amb_.aula().Pecas, i, n, aleatorio_);
}
void PlayerServices::Inverte_Pecas(int n) { player::Inverte_Pecas(amb_.aula().Pecas, n); }
void PlayerServices::Troca_Pecas(int a, int b) { player::Troca_Pecas(amb_.aula().Pecas, a, b); }

// tabela picks which of the lesson's tables to resize. The item count goes in as a copy, the
// routine may change it, and the result is written back to the host.
void PlayerServices::Redimensiona_Itens(int n, lesson::PieceTable lesson::Aula::*tabela) {
  qint16 itens = amb_.N_Pecas();
  player::Redimensiona_Itens(n, amb_.aula().*tabela, itens);
  amb_.setN_Pecas(itens);
}
// Copying Pecas_Iniciais over Pecas undoes the shuffles, swaps and rewrites made since.
void PlayerServices::Restaura_Pecas() { amb_.aula().Pecas = amb_.aula().Pecas_Iniciais; }
void PlayerServices::Reescreve_Pecas(const std::function<void(lesson::PieceTable&)>& reescrita) {
  reescrita(amb_.aula().Pecas);
}

void PlayerServices::Junta_Tabelas(const lesson::PieceTable& tabela1, const lesson::PieceTable& tabela2) {
  player::Junta_Tabelas(tabela1, tabela2, amb_.aula().Pecas);
}

void PlayerServices::Monta_Pecas_Montagem() {
  player::Monta_Pecas_Montagem(amb_.aula().Pecas, montagem_.Pecas_Montagem, montagem_.Linhas_Montagem,
                               montagem_.Colunas_Montagem);
}

// The lookup uses the host's figure folder, its Path_Figs list and the media base taken from
// Dir_Exe. The sound lookups also search the Path_Figs list.
QString PlayerServices::Caminho_Figura_Nucleo(const QString& nome) const {
  return Caminho_Figura(nome, amb_.Dir_Fig(), amb_.Path_Figs(), Base_Midia(amb_.Dir_Exe()));
}

QString PlayerServices::Caminho_Figura_Peca(int i, int j) const {
  return Caminho_Figura_Nucleo(Figura_Peca(i, j));
}

QString PlayerServices::Caminho_Som_Nucleo(const QString& nome) const {
  // The lookup adds its "\" to this local copy only, so the host's sound folder stays as it is.
  QString dirSom = amb_.Dir_Som();
  return Caminho_Som(nome, dirSom, amb_.Path_Figs(), Base_Midia(amb_.Dir_Exe()));
}

QString PlayerServices::Som_Peca(int i, int j) {
  // The lookup completes the sound folder with its final "\", and the core keeps it so.
  QString dirSom = amb_.Dir_Som();
  const QString caminho = Caminho_Som(Nome_Som_Peca(amb_.aula().Pecas, i, j), dirSom, amb_.Path_Figs(),
                                      Base_Midia(amb_.Dir_Exe()));
  // The folder is written back only when the lookup changed it, that is, when it lacked a final
  // separator.
  if (dirSom != amb_.Dir_Som()) amb_.setDir_Som(dirSom);
  return caminho;
}

bool PlayerServices::Opcao_Texto_Modo() const { return modeAsks(amb_.Opcoes_Modo(), QLatin1Char('T')); }
bool PlayerServices::Opcao_Som_Modo() const { return modeAsks(amb_.Opcoes_Modo(), QLatin1Char('S')); }
bool PlayerServices::Opcao_Figura_Modo() const { return modeAsks(amb_.Opcoes_Modo(), QLatin1Char('F')); }

int PlayerServices::Sorteia(int n) {
  // Below 1 the answer is 1. Otherwise, floor(n*Rnd)+1 falls in 1..n: n = 6 with Rnd 0.5 gives 4.
  // A draw of n+1 becomes 0 through the modulo and then 1.
  if (n < 1) return 1;
  int r = static_cast<int>(std::floor(n * aleatorio_.Rnd())) + 1;
  r = r % (n + 1);
  if (r > n || r == 0) r = 1;
  return r;
}

}  // namespace tavelo::player
