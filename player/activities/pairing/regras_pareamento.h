#pragma once
// The pairing activity's rules, apart from its form: the ten places (group 1
// is places 1 to 5, group 2 places 6 to 10), which part and which places each
// mode shows, partners, the state of each place and what a click on a place
// does: select, pair (right or wrong), or, in mode 6, put the next item in
// order. Place k shows item k of the piece table; the rules keep their own copy
// of what they judge by (each item's value, text and option of part 1) and
// exchange it as the form exchanges the items.
#include <QString>

#include <array>

namespace tavelo::player {

class RegrasPareamento {
 public:
  static constexpr int kLugares = 10;
  enum Estado : int { Livre = 0, Selecionado = 1, Pareado = 2 };

  // What the rules judge an item by: its part 1's value, text and option
  // text; and whether it is an empty frame (a place the form padded, or an
  // item whose part 1 holds nothing to see, hear or judge by).
  struct Item {
    int valor = 0;
    QString texto;
    QString opcao;
    bool vazio = false;
  };

  static int colunaDoItem(int lugar) { return lugar > 5 ? 2 : 1; }
  // The part a place shows: 2 in modes 3 and 4 for group 2.
  static int parteDoItem(int lugar, int modo) { return (modo == 3 || modo == 4) && lugar > 5 ? 2 : 1; }
  // Modes 2 and 4 shuffle group 2 on its own; the others keep the lesson's order.
  static bool embaralhaGrupo2(int modo) { return modo == 2 || modo == 4; }
  // Whether a place is drawn: group 2 is hidden in modes 5 and 6, and an item
  // of group 1 with an option text is never drawn.
  static bool itemVisivel(int lugar, int modo, const QString& opcao) {
    return (lugar <= 5 || (modo != 5 && modo != 6)) && (opcao.isEmpty() || lugar > 5);
  }
  // Partners: equal values when either has one, else equal texts. An empty
  // frame is nobody's partner: two of them would make a pair of nothing.
  static bool parceiros(const Item& a, const Item& b) {
    if (a.vazio || b.vazio) return false;
    return a.valor != 0 || b.valor != 0 ? a.valor == b.valor : a.texto == b.texto;
  }
  // A typed name is right when it holds the expected text, letter case aside.
  static bool confereDigitado(const QString& digitado, const QString& esperado) {
    return digitado.toUpper().contains(esperado.toUpper());
  }

  // A start: every place free, nothing selected, nothing in order; in variant 2
  // the pupil types the names, so no place shows its text yet.
  void inicia(int modo, int atividade, bool opcaoTexto, const std::array<Item, kLugares + 1>& itens);

  enum class Tipo {
    Bipe,         // a place that is not free, or an empty frame: nothing recorded
    Seleciona,    // the place becomes the selection (the old one, if any, free again)
    ParCerto,     // a right pair
    ParErrado,    // a wrong pair: the selection stays
    OrdemCerta,   // mode 6: the next item in order
    OrdemErrada,  // mode 6: any other click
  };
  struct Clique {
    Tipo tipo = Tipo::Bipe;
    int lugar = 0;
    int anterior = 0;         // Seleciona: the place selected before (0: none)
    int L = 0, R = 0, t = 0;  // ParCerto: the group-1 and group-2 places and R's row partner
    int ordem = 0, k = 0;     // OrdemCerta: Ordem_Atual after the step and the place revealed
  };
  // What a click on a place does, judged on the state as it is.
  Clique julga(int lugar) const;
  // Whether a right answer is left to give: a right pair between a place of
  // each group not yet paired, or in mode 6 the next item in order among the
  // places not yet put in order. None left: the pupil has done the lesson
  // (or, at the start, the lesson asks for nothing that can be done).
  bool restaAlgo() const;
  // Applies a judged click to the state (and to the rules' copy of the items).
  void aplica(const Clique& c);

  int modo() const { return modo_; }
  int marcado() const { return marcado_; }
  int ordemAtual() const { return ordem_; }
  int estado(int lugar) const { return estados_.at(lugar); }
  bool mostraTexto(int lugar) const { return mostraTexto_.at(lugar); }
  void setMostraTexto(int lugar, bool mostra) { mostraTexto_.at(lugar) = mostra; }
  const Item& item(int lugar) const { return itens_.at(lugar); }

 private:
  void troca(int a, int b);

  int modo_ = 1;
  int marcado_ = 0;
  int ordem_ = 0;
  std::array<int, kLugares + 1> estados_{};
  std::array<bool, kLugares + 1> mostraTexto_{};
  std::array<Item, kLugares + 1> itens_{};
};

}  // namespace tavelo::player
