#include "lessons/core/canal.h"

#include "common/transport/cod_mensagem.h"

namespace tavelo::lessons {

namespace {

// The manager's replies to the runner's requests: one list for what a request
// owes and for what a message that comes is.
bool ehResposta(quint32 codigo) {
  switch (codigo) {
    case MSG_LISTA_DISCIPLINAS:
    case MSG_LISTA_PROJETOS:
    case MSG_LISTA_TOPICOS:
    case MSG_LISTA_TEMAS:
    case MSG_LISTA_NIVEIS:
    case MSG_LISTA_DISC_ROTEIRO:
    case MSG_LISTA_ROTEIROS:
    case MSG_AULAS_ROTEIRO:
    case MSG_HISTORICO:
    case MSG_HISTORICO_ZUDUDO:
    case MSG_LISTA_CURSOS:
    case MSG_ROTEIROS_SELECIONADOS:
    case MSG_NOMES_DISCIPLINAS:
    case MSG_ROTEIROS_DISCIPLINA:
    case MSG_MANUAIS_JOGOS: return true;
    default: return false;
  }
}

}  // namespace

quint32 CanalGerente::respostaDe(quint32 codigo, const QString& texto) {
  // A list is asked for with its own code; the selection is answered by another.
  if (codigo == MSG_SELECIONA_ROTEIROS)
    return selecaoRespondida(texto.section(QLatin1Char('\t'), 1, 1)) ? quint32(MSG_ROTEIROS_SELECIONADOS) : 0;
  return codigo != MSG_ROTEIROS_SELECIONADOS && ehResposta(codigo) ? codigo : 0;
}

void CanalGerente::esquece(int dono) {
  if (dono != 0) desde_[dono] = pedidos_ + 1;
}

int CanalGerente::pede(int dono, quint32 codigo, const QString& texto, int modo, bool substitui) {
  const quint32 resposta = respostaDe(codigo, texto);
  const qint32 janela = gerente_.janela(modo);
  if (janela == 0) return 0;
  // A manager started since owes nothing of the one before.
  if (janela != janela_) {
    devidos_.clear();
    janela_ = janela;
  }
  const int numero = ++pedidos_;
  // Owed before it goes: its reply may come inside the send.
  if (resposta != 0) {
    if (substitui && dono != 0) desde_[dono] = numero;
    devidos_[resposta].push_back({dono, numero});
  }
  if (gerente_.envia(codigo, texto, modo)) return numero;
  // Not taken: nothing of it can come.
  if (resposta != 0) {
    auto& fila = devidos_[resposta];
    for (auto it = fila.begin(); it != fila.end(); ++it)
      if (it->pedido == numero) {
        fila.erase(it);
        break;
      }
  }
  return 0;
}

CanalGerente::Chegada CanalGerente::chega(quint32 codigo, const QString& texto) {
  Chegada c;
  if (!ehResposta(codigo)) return c;
  c.resposta = true;
  auto& fila = devidos_[codigo];
  if (fila.empty()) return c;
  const Devido d = fila.front();
  // A sheet's parts answer its request until the text that ends it.
  if (codigo != MSG_ROTEIROS_DISCIPLINA || texto.isEmpty() || texto == RespostaSemLeitura) fila.pop_front();
  c.devida = true;
  c.dono = d.dono;
  c.pedido = d.pedido;
  return c;
}

bool CanalGerente::atual(const Chegada& c) const {
  if (!c.resposta) return true;
  if (!c.devida) return false;
  if (c.dono == 0) return true;
  const auto desde = desde_.find(c.dono);
  return desde == desde_.end() || c.pedido >= desde->second;
}

int CanalGerente::devidos() const {
  int n = 0;
  for (const auto& [codigo, fila] : devidos_) n += int(fila.size());
  return n;
}

}  // namespace tavelo::lessons
