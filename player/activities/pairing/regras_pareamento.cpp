#include "player/activities/pairing/regras_pareamento.h"

#include <utility>

namespace tavelo::player {

void RegrasPareamento::inicia(int modo, int atividade, bool opcaoTexto,
                              const std::array<Item, kLugares + 1>& itens) {
  modo_ = modo;
  marcado_ = 0;
  ordem_ = 0;
  estados_.fill(Livre);
  mostraTexto_.fill(atividade != 2 && opcaoTexto);
  mostraTexto_[0] = false;
  itens_ = itens;
}

RegrasPareamento::Clique RegrasPareamento::julga(int lugar) const {
  Clique c;
  c.lugar = lugar;
  if (lugar < 1 || lugar > kLugares) return c;
  // An empty frame holds nothing to pick, pair or put in order.
  if (itens_[lugar].vazio) return c;
  if (marcado_ == 0) {
    if (estados_[lugar] != Livre) return c;
    if (modo_ == 6) {
      const int k = ordem_ + 6;
      // Group 2 holds the lesson's order: the pupil picks the items in that order.
      if (lugar <= 5 && k <= kLugares && !itens_[k].vazio && itens_[lugar].valor == itens_[k].valor) {
        c.tipo = Tipo::OrdemCerta;
        c.ordem = ordem_ + 1;
        c.k = c.ordem + 5;
      } else {
        c.tipo = Tipo::OrdemErrada;
      }
      return c;
    }
    c.tipo = Tipo::Seleciona;
    return c;
  }
  if (colunaDoItem(lugar) == colunaDoItem(marcado_)) {
    if (estados_[lugar] != Livre) return c;
    c.tipo = Tipo::Seleciona;
    c.anterior = marcado_;
    return c;
  }
  // The other group: a place already paired is no partner any more (paired
  // again it would count a second right answer for one pair).
  if (estados_[lugar] == Pareado) return c;
  const bool certo = parceiros(itens_[lugar], itens_[marcado_]) && itens_[lugar].opcao.isEmpty();
  if (!certo) {
    c.tipo = Tipo::ParErrado;
    return c;
  }
  c.tipo = Tipo::ParCerto;
  c.R = lugar > 5 ? lugar : marcado_;
  c.L = lugar > 5 ? marcado_ : lugar;
  c.t = c.R - 5;
  return c;
}

bool RegrasPareamento::restaAlgo() const {
  if (modo_ == 6) {
    const int k = ordem_ + 6;
    // The lesson's order ends at its last item: a padded frame asks for nothing.
    if (k > kLugares || itens_[k].vazio) return false;
    for (int lugar = 1; lugar <= 5; ++lugar) {
      if (estados_[lugar] != Pareado && !itens_[lugar].vazio && itens_[lugar].valor == itens_[k].valor)
        return true;
    }
    return false;
  }
  // A pair is right when the second place clicked has no option text: either
  // order of the two clicks will do.
  for (int l = 1; l <= 5; ++l) {
    if (estados_[l] == Pareado) continue;
    for (int r = 6; r <= kLugares; ++r) {
      if (estados_[r] == Pareado) continue;
      if (parceiros(itens_[l], itens_[r]) && (itens_[l].opcao.isEmpty() || itens_[r].opcao.isEmpty()))
        return true;
    }
  }
  return false;
}

void RegrasPareamento::troca(int a, int b) {
  if (a == b) return;
  std::swap(itens_[a], itens_[b]);
  std::swap(estados_[a], estados_[b]);
  std::swap(mostraTexto_[a], mostraTexto_[b]);
}

void RegrasPareamento::aplica(const Clique& c) {
  switch (c.tipo) {
    case Tipo::Bipe:
    case Tipo::ParErrado: break;
    case Tipo::Seleciona:
      if (c.anterior) estados_[c.anterior] = Livre;
      estados_[c.lugar] = Selecionado;
      marcado_ = c.lugar;
      break;
    case Tipo::ParCerto:
      estados_[marcado_] = Livre;
      // The pair stands one above the other: group 1's item moves under R.
      troca(c.t, c.L);
      estados_[c.t] = Pareado;
      estados_[c.R] = Pareado;
      marcado_ = 0;
      break;
    case Tipo::OrdemCerta:
      ordem_ = c.ordem;
      std::swap(itens_[c.ordem], itens_[c.lugar]);
      estados_[c.lugar] = Livre;
      estados_[c.ordem] = Pareado;
      estados_[c.k] = Pareado;
      marcado_ = 0;
      break;
    case Tipo::OrdemErrada:
      estados_[c.lugar] = Livre;
      marcado_ = 0;
      break;
  }
}

}  // namespace tavelo::player
