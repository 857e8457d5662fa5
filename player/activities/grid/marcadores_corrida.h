#pragma once
// One start of the marker engine: the passes over the items and the rules they
// share. Internal to the engine's sources.
#include "player/activities/grid/marcadores.h"

namespace tavelo::player::grade {

struct MotorMarcadores::Corrida {
  Corrida(MotorMarcadores& motor, lesson::PieceTable& tabela, const Ambiente& ambiente);

  MotorMarcadores& m;
  lesson::PieceTable& pecas;
  const Ambiente& amb;
  bool parou = false;  // an operator or partial-result marker without index stopped the engine
  bool temParciais = false;

  // ---- Items ---------------------------------------------------------------
  int ultimoItem() const;
  bool existe(int k) const { return k >= 2 && k <= ultimoItem(); }
  QString& texto(int k) { return pecas(k, 1).Texto; }
  QString& guardado(int k) { return pecas(k, 1).Opcao; }
  bool fresco(int k);
  // Pass 1 reads a fresh item's cleaned text, else its kept text.
  QString lePasso1(int k, bool* ehFresco);
  // Passes 2 and 3 read the kept text when there is one (or no text), else the cleaned text.
  QString lePasso2(int k, bool* ehFresco);
  // Keeps a fresh item's text before its first rewrite.
  void guarda(int k);
  // Moves an item: its current text, and its kept text when it has one.
  void move(int k, int novo, bool tambemGuardado, bool maiusculas = false);

  // ---- Markers -------------------------------------------------------------
  static QString nome(const QString& texto);
  // The index after "<" & name & ">" in the word; none when it is not a 16-bit number of 0 or more.
  static std::optional<int> indice(const QString& texto, const QString& nome);
  Operacao& operacao(int i);
  void deixaEventos() const {
    if (amb.deixaEventos) amb.deixaEventos();
  }
  double rnd() { return amb.sorteio ? amb.sorteio->Rnd() : 0.0; }
  void erroIndice(const QString& nome);

  // ---- Pass 1 (marcadores.cpp) ----------------------------------------------
  void passo1();
  void regraNumero(int k, const QString& t);
  void regraOperador(int k, const QString& t);
  void regraCopia(int k, const QString& t);
  void regraHora(int k, const QString& t);
  void regraTempoVerbal(int k, const QString& t);
  void regraComparaHora(int k, const QString& t);
  // A drawn or fixed number for an operand marker's name (capitals).
  std::optional<qint32> numero(const QString& nomeMaiusculo);
  int horaGuardada() const;

  // ---- Passes 2 and 3 (resultados.cpp) -------------------------------------
  void passo2();
  void passo3();
  void Acerta_Result(const QString& t, int k);
  void AcertaDivisaoExata(int i, int k, const QString& tail);
  QString Decomp_Num(const QString& t, int k);
  void trocaPalavras(int a, int b);
  // An operand drawn 0 that must divide: drawn again from its marker; false for a fixed 0.
  bool redesenhaZero(qint32& valor, int peca);

  // ---- Position adjustment (posicoes.cpp) -----------------------------------
  void AcertaPosDecomp(int k);
  void AcertaPos(int i);
  void AcertaPosRes(int i);
  void fasePosicoes();
};

}  // namespace tavelo::player::grade
