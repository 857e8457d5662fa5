#pragma once
// The path activity's rules, apart from its form. The play area runs from 0 to
// 100 both ways, y down; the moving figure C(0) is placed in those units. A
// lesson point (x from the left, y from the bottom) is (x, 100 - y) there.
//
// One step moves the figure by a key's direction (5 units per axis, only while
// its centre stays strictly inside the area) or to where a drag asks, however
// slowly; every step that happens is recorded in the pupil's path. A step is
// judged along the road in its order, against the reference points from the
// last one reached on, as far along as the step's own length could walk (and
// the road's width twice): one more than 10 units from all of them (off the
// road, back along it beyond its width, or across the grass to a later leg) is
// refused (30 points off, the figure back); a drag is judged at every unit it
// moves. A step that reaches a new reference point earns 5 points. The path is
// complete when its last point lies inside the figure and the figure came
// there along the road.
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>

#include "common/lesson/estr_peca.h"
#include "player/activities/point_list/pontos.h"
#include "player/activities/spatial/geometry.h"

namespace tavelo::player {

class RegrasPercurso {
 public:
  using Caixa = spatial::Caixa;

  // The points of a path text ("x/y" joined by "&", start first; "," or "." as
  // decimal mark). An empty text is the single point (0, 0); a trailing "&"
  // adds nothing, as in a region.
  static QList<QPointF> leCaminho(const QString& texto);

  // The room of the reference path in play.
  static constexpr int kPontosReferencia = 100;
  // The reference path of a road as play keeps it, in a list of that room:
  // its points in order, thickened so that no two neighbours lie more than 10
  // units apart as far as the room allows (the last segments first: a road
  // too long keeps its first segments as drawn). A point the list has no room
  // for is told once.
  static void montaReferencia(const QString& texto, pontos& referencia);
  // Whether a road, so thickened, fits the reference path's room: one that
  // does not loses points, and its first segments stay too long to walk.
  static bool cabeNaReferencia(const QString& texto);

  // The progress maximum from the text of piece (k+1, 2): its number, 100 when empty.
  static int maximoProgresso(const QString& texto);
  // Progress per reference point: the maximum over the number of points, to
  // the nearest whole number (halves to even); 0 without points.
  static int passoProgresso(int maximo, int pontosReferencia);

  // The figure's centre in lesson coordinates, exact and with rounded halves.
  static QPointF centro(const Caixa& figura);
  static QPointF centroArredondado(const Caixa& figura);

  // The direction a drag asks for: 6/4 for right/left beyond 1 unit, +3/-3
  // for down/up beyond 1 unit, summed from 5; 5 when the figure is there.
  static int direcaoDoMouse(const Caixa& figura, int mouseX, int mouseY);

  // The end test: the reference path's last point inside the figure's rectangle.
  static bool fim(const pontos& referencia, const Caixa& figura);

  // What one step did.
  struct Passo {
    bool moveu = false;       // the figure took the step (before any undo)
    int giro = 0;             // the direction whose turning picture to show; 0 none
    bool arrastado = false;   // a drag step (its turning picture name ends in "r")
    bool registrado = false;  // a position was judged (d was not 0)
    bool recusado = false;    // off the path or backwards: beep, points off, figure back
    bool completo = false;    // the path's end lies in the figure
  };
  // The state a step changes.
  struct Estado {
    Caixa figura;
    int ultimoIndice = 0;
    int pontos = 0;     // PB, 0..100
    int progresso = 0;  // PC (may pass 100 when the maximum does)
    int passoPC = 0;
    int maximoPC = 100;
  };
  // A drag in progress: the Left and Top it asks for.
  struct Arrasto {
    int mouseX = 0;
    int mouseY = 0;
  };
  // One step in direction d (by reference: a drag sets it); a null drag means
  // the keys' step.
  static Passo passo(int& d, Estado& e, pontos& referencia, pontos& aluno, const Arrasto* arrasto);
  // The path is done: its end lies in the figure, and the figure got there
  // along the road (a road of at least two points).
  static bool fimDoCaminho(const pontos& referencia, const Estado& e);

  // The extra result of a completed path: "Pontos=<progress>Percurso=<x/y&...>",
  // each pupil point as the whole parts of its numbers.
  static QString resultado(int progresso, const pontos& aluno);

  // A press over the play area (units) in lesson coordinates.
  static QPointF emPercentual(QPointF area) { return {area.x(), 100 - area.y()}; }
  // Whether a point in lesson coordinates lies on the figure (its rectangle,
  // corners rounded to whole numbers).
  static bool sobreAFigura(const Caixa& figura, QPointF percentual);

  // Variant 2: the piece clicked is right when it is the number in the question's text.
  static bool pecaCerta(int k, const QString& textoPergunta);

  // Whether a piece of the speed text moves: no text (the timer keeps its
  // interval), or seconds per step ("," or "." as decimal mark) that give a
  // timer interval.
  static bool anda(const QString& velocidade);

  // Whether a path text is a road to walk: two points at least, not all in
  // one place, and every one where the figure can come (naArea).
  static bool temCaminho(const QString& texto);
  // Whether every point of a path text lies in the play area, 0 to 100 both
  // ways (its edges too): a road beyond it can never be walked to its end.
  static bool naArea(const QString& texto);
  // What a lesson offers the pupil: its variant, the roads of the pieces shown
  // (k = 1 to 6, empty for a piece not shown), the questions' texts and areas
  // (pieces (1,4) and (1,5)) and whether question 2 is asked.
  struct Licao {
    int atividade = 1;
    QList<bool> mostradas;    // index k - 1: piece k has a figure
    QList<QString> caminhos;  // index k - 1: piece k's road
    QList<bool> andam;        // index k - 1: piece k moves (its speed); all when empty
    QString texto1, texto2, area1, area2;
    bool pergunta2 = false;
  };
  // The lesson as the pupil gets it from a piece table of nPecas items (the
  // pieces are items 2 to 7 at most); pergunta2: question 2 has its sound.
  static Licao licaoDe(const lesson::PieceTable& pecas, int atividade, int nPecas, bool pergunta2);
  // What keeps the lesson from being done, in the words that the player's
  // refusal at its start and the editor's refusal at its save both say,
  // naming the piece or the question at fault; empty when it can be done: a
  // piece that moves along a road (and none shown that moves along one beyond
  // the play area, or along one too long for the reference path's room), and
  // in variants 2 and 3 each question asked has a right answer among what the
  // pupil can click (a piece shown, an area holding a point). Another variant
  // is refused.
  static QString recusa(const Licao& l, const std::function<bool(const QString&)>& regiaoComPontos);

  // The turning direction's text of the editor ("Sim"/"Não") for a stored
  // text, and the text to store instead ("" keeps what is stored): play turns
  // for a text starting with "S"; "sim" in any other letter case is stored "SIM".
  struct Direcoes {
    bool sim = false;
    QString guardar;
  };
  static Direcoes direcoesDoTexto(const QString& texto);
};

}  // namespace tavelo::player
