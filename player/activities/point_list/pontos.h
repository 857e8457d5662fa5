#pragma once
// An ordered list of points with a fixed room: the path activity keeps the
// author's reference path (room for 100) and the pupil's path (500) in two of
// them. Points are numbered from 1 to Num(); index 0 exists but never belongs
// to the list. A new list has no room: it takes no point until Seta_Nro_Pontos.
//
// A point that finds the list full is dropped and reported through the
// reporter ("Não há espaço"; a message box unless another reporter is given):
// once per operation, however many points it refuses (see Lote).
#include <QString>

#include <functional>
#include <vector>

namespace tavelo::player {

// A nearest point: its distance and index (found: the list had a point).
struct PontoMaisProximo {
  float distancia = 0;
  int indice = 0;
  bool achou = false;
};

class pontos {
 public:
  using Reporter = std::function<void(const QString&)>;

  // The text reported for a point that finds the list full.
  static QString semEspaco() { return QStringLiteral("Não há espaço"); }

  // Reports through a message box.
  pontos();
  explicit pontos(Reporter aviso);

  // Room for points 1..n, keeping the points stored; a list longer than n is cut to n.
  void Seta_Nro_Pontos(int n);
  int capacidade() const { return capacidade_; }

  // Point i (0..capacity); a caller's index outside reads 0 and writes nothing.
  float X(int i) const;
  float Y(int i) const;
  void Seta(int i, float x, float y);
  int Num() const { return num_; }

  // Inserts the point at position p (moving p and the points after it one up),
  // or appends it when p is 0. A p beyond the list becomes 0 for the caller
  // too. False, after the report, when the list is full.
  bool Inclui_Ponto(int& p, float x, float y);
  // Appends a point (Inclui_Ponto at 0).
  bool Inclui_Ponto(float x, float y) {
    int p = 0;
    return Inclui_Ponto(p, x, y);
  }

  // The distance between points i and j (in double precision, given in single).
  float Distancia(int i, int j) const;
  // The distance from point i to (x, y), worked out the same way.
  float distanciaAte(int i, float x, float y) const;

  // Halves the segment that ends at point k, again and again, until no two
  // neighbours from k - 1 to the old point k lie farther apart than the limit.
  // Nothing for k outside 2..Num() or a limit of 0 or less; a full list stops
  // the halving where it is.
  void Interpola_P(int k, int limite);
  // The same on every segment, from the last one down.
  void Interpola(int limite);

  // The point nearest to (x, y) as "distance|index" (the earlier point on a
  // tie; the distance written so that it reads back to the same float); the
  // empty text for an empty list.
  QString Distancia_Min(float x, float y) const;
  // The point nearest to (x, y) among point `de` (1 at least) and the points
  // after it that lie at most `alcance` further along the list (the lengths of
  // its segments added from `de`): the road ahead of a point reached. The
  // earlier point on a tie; a distance that is not a number wins nothing
  // unless it is the first. Nothing found for an empty list.
  PontoMaisProximo maisProximoAdiante(float x, float y, int de, double alcance) const;

  // Empties the list; the room stays.
  void Zera_Pontos() { num_ = 0; }

  // One operation of many points (a path read, a thickening): while a Lote
  // lives the points refused are only noted, and its end reports once when any
  // was. Lotes nest; the outermost one reports.
  class Lote {
   public:
    explicit Lote(pontos& lista) : lista_(lista) { ++lista_.lote_; }
    ~Lote();
    Lote(const Lote&) = delete;
    Lote& operator=(const Lote&) = delete;

   private:
    pontos& lista_;
  };

 private:
  struct Ponto {
    float x = 0;
    float y = 0;
  };
  bool dentro(int i) const { return i >= 0 && i <= capacidade_; }

  std::vector<Ponto> pontos_;  // indices 0..capacidade_
  int num_ = 0;
  int capacidade_ = 0;
  Reporter aviso_;
  int lote_ = 0;          // open Lotes
  bool recusou_ = false;  // a point was refused inside them
};

// The nearest point's distance and index read back from Distancia_Min's text.
PontoMaisProximo lePontoMaisProximo(const QString& texto);

}  // namespace tavelo::player
