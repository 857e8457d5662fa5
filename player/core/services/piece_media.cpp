#include "player/core/services/piece_media.h"

#include "common/lesson/estr_peca.h"
#include "player/core/services/contexto.h"
#include "player/core/services/media_lookup.h"
#include "player/core/services/pieces.h"

namespace tavelo::player {

namespace {
bool opcao(QChar letra) {
  const Nucleo* n = contextoServicos().nucleo;
  // The letters are upper case, as the core's Opcao_Figura, Opcao_Som and
  // Opcao_Texto read them: "f", "s" and "t" ask for nothing.
  return n && n->Opcoes_Modo.contains(letra);
}
}  // namespace

namespace {
const lesson::PieceTable& pecas() { return lesson::EstrPeca().Pecas; }
qint16 nPecas() {
  const Nucleo* n = contextoServicos().nucleo;
  return n ? n->N_Pecas : 0;
}
}  // namespace

QString Texto_Peca(int i, int j) { return Texto_Peca(pecas(), i, j); }
QString Figura_Peca(int i, int j) { return Figura_Peca(pecas(), i, j); }
QString Figura2_Peca(int i, int j) { return Figura2_Peca(pecas(), i, j); }
qint16 Valor_Peca(int i, int j) { return Valor_Peca(pecas(), i, j); }
QString Opcao_Peca(int i, int j) { return Opcao_Peca(pecas(), i, j); }
QString Poligono_Peca(int i, int j) { return Poligono_Peca(pecas(), i, j); }
int Conta_SubPecas(int i) { return Conta_SubPecas(pecas(), i); }
qint16 Peca_Alvo() { return Peca_Alvo(pecas()); }
float Numero_Opcao(int k) { return Numero_Opcao(lesson::EstrPeca().Opcoes, k); }
QString Texto_Opcao(int k) { return Texto_Opcao(lesson::EstrPeca().Opcoes, k); }
QString Texto2_Opcao(int k) { return Texto2_Opcao(lesson::EstrPeca().Opcoes, k); }

void Embaralha_Pecas(int n) { Embaralha_Pecas(lesson::EstrPeca().Pecas, n, nPecas()); }
void Embaralha_Todas() { Embaralha_Pecas(1); }
void Embaralha_SubPecas(int i, int n) { Embaralha_SubPecas(lesson::EstrPeca().Pecas, i, n); }
void Inverte_Pecas(int n) { Inverte_Pecas(lesson::EstrPeca().Pecas, n); }
void Troca_Pecas(int a, int b) { Troca_Pecas(lesson::EstrPeca().Pecas, a, b); }

void Redimensiona_Itens(int n, lesson::PieceTable& tabela) {
  qint16 itens = nPecas();
  Redimensiona_Itens(n, tabela, itens);
  if (Nucleo* nucleo = contextoServicos().nucleo) nucleo->N_Pecas = itens;
}

void Junta_Tabelas(const lesson::PieceTable& tabela1, const lesson::PieceTable& tabela2) {
  Junta_Tabelas(tabela1, tabela2, lesson::EstrPeca().Pecas);
}

Montagem& montagem() {
  static Montagem m;
  return m;
}

void Monta_Pecas_Montagem() {
  Montagem& m = montagem();
  Monta_Pecas_Montagem(pecas(), m.Pecas_Montagem, m.Linhas_Montagem, m.Colunas_Montagem);
}

QString Caminho_Figura_Nucleo(const QString& nome) {
  const Nucleo* n = contextoServicos().nucleo;
  if (!n) return QString();
  return Caminho_Figura(nome, n->Dir_Fig, n->Cfg.Path_Figs, Base_Midia(n->Dir_Exe));
}

QString Caminho_Figura_Peca(int i, int j) { return Caminho_Figura_Nucleo(Figura_Peca(i, j)); }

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
