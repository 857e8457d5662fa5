#pragma once
// CanalGerente: the one way the lesson runner's windows talk to the script
// manager, and the one place where each reply finds the request it answers.
//
// What callers may rely on:
// - Every message to the manager goes through pede; a request whose code has
//   a reply (respostaDe) owes one, any other owes nothing.
// - The manager answers every request it takes, once, in the order it took
//   them: at once inside the send, or once it is free. A reply therefore
//   answers the first request of its reply code still owed when it comes.
// - Each window or surface that asks is an owner (novoDono). A reply reaches
//   the owner of its request, and only while that request is current when
//   the reply is handled (atual), which may be well after it came (a box
//   was open): not when the owner asked again since (a request that
//   replaces), nor when it was told to forget what it asked (esquece: its
//   window closed, another pupil chosen, a new block begun).
// - A reply no request owes (the manager sends none such) reaches nobody.
// - A performance sheet's reply (2116) comes in parts and ends with an empty
//   text, or with RespostaSemLeitura alone: its request is owed until its end.
// - A manager started since owes nothing of the one before.
// - The text RespostaSemLeitura alone is the manager's word that it could not
//   read what was asked (it says why in its own notice): no list.
#include <QString>
#include <QtGlobal>

#include <deque>
#include <map>

#include "lessons/core/gerente.h"

namespace tavelo::lessons {

class CanalGerente {
 public:
  explicit CanalGerente(Gerente& gerente) : gerente_(gerente) {}

  // The code of the reply a request owes; 0 when it owes none.
  static quint32 respostaDe(quint32 codigo, const QString& texto);

  // A new owner of requests.
  int novoDono() { return ++donos_; }
  // What dono asked so far reaches it no more.
  void esquece(int dono);

  // Sends a message of dono (0 for a message that owes nothing). substitui:
  // the request replaces those dono still owes; false: it is answered with
  // them (the parts of one sheet, a first list asked again until it comes).
  // The request's number (above 0), or 0 when nothing was delivered.
  int pede(int dono, quint32 codigo, const QString& texto, int modo = CaptionInteira, bool substitui = true);
  // The manager's window is there.
  bool presente(int modo = CaptionInteira) const { return gerente_.janela(modo) != 0; }
  // The number the next request will have.
  int proximoPedido() const { return pedidos_ + 1; }
  // A message that owes no reply.
  bool envia(quint32 codigo, const QString& texto, int modo = CaptionInteira) {
    return pede(0, codigo, texto, modo) != 0;
  }
  // The teacher's choice (2109, 2110), sent from the window she made it in
  // (its handle de); it owes no reply.
  bool escolha(qint32 de, quint32 codigo, const QString& texto) {
    return gerente_.enviaDe(de, codigo, texto, CaptionInteira);
  }

  // What a message from the manager is, counted as it comes: whose a reply
  // is goes by the manager's order, so it is told at once.
  struct Chegada {
    bool resposta = false;  // a reply code: it answers a request, or reaches nothing
    bool devida = false;    // a request owed it (of dono, possibly 0: a message that owes no owner)
    int dono = 0;           // the owner of the request it answers
    int pedido = 0;         // that request's number
  };
  Chegada chega(quint32 codigo, const QString& texto);
  // Whether the reply reaches its owner now, as it is handled: a reply that
  // answers nothing owed, or a request its owner replaced or forgot since
  // it came, reaches nobody. Any other message is taken as it is.
  bool atual(const Chegada& c) const;

  // Requests owed now (for the tests).
  int devidos() const;

 private:
  struct Devido {
    int dono = 0;
    int pedido = 0;
  };

  Gerente& gerente_;
  int donos_ = 0;
  int pedidos_ = 0;
  // For each owner, the number of its first request still current.
  std::map<int, int> desde_;
  // The requests owed, by reply code, in the order they went.
  std::map<quint32, std::deque<Devido>> devidos_;
  qint32 janela_ = 0;
};

}  // namespace tavelo::lessons
