#include "lessons/core/canal.h"

#include "common/transport/cod_mensagem.h"

namespace tavelo::lessons {

quint32 CanalGerente::respostaDe(quint32 codigo, const QString& texto) {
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
    case MSG_NOMES_DISCIPLINAS:
    case MSG_ROTEIROS_DISCIPLINA:
    case MSG_MANUAIS_JOGOS: return codigo;
    case MSG_SELECIONA_ROTEIROS:
      return selecaoRespondida(texto.section(QLatin1Char('\t'), 1, 1)) ? quint32(MSG_ROTEIROS_SELECIONADOS)
                                                                       : 0;
    default: return 0;
  }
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
    if (substitui) desde_[dono] = numero;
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
    case MSG_MANUAIS_JOGOS: c.resposta = true; break;
    default: return c;
  }
  auto& fila = devidos_[codigo];
  if (fila.empty()) return c;
  const Devido d = fila.front();
  // A sheet's parts answer its request until the text that ends it.
  if (codigo != MSG_ROTEIROS_DISCIPLINA || texto.isEmpty() || texto == RespostaSemLeitura) fila.pop_front();
  c.dono = d.dono;
  c.pedido = d.pedido;
  const auto desde = desde_.find(d.dono);
  c.atual = desde == desde_.end() || d.pedido >= desde->second;
  return c;
}

int CanalGerente::devidos() const {
  int n = 0;
  for (const auto& [codigo, fila] : devidos_) n += int(fila.size());
  return n;
}

}  // namespace tavelo::lessons
