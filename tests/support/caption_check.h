#pragma once
// Finds the texts that do not show whole in their controls: captions of
// buttons, check boxes and labels, group box titles, the headers and cells of
// tables, the texts of line edits and combo boxes. A text that breaks over
// lines (word wrap, or the suite's style breaking a caption at blanks) fits when
// its lines fit the control's text rectangle, each word and the lines' height.
#include <QList>
#include <QPair>
#include <QRect>
#include <QString>

class QWidget;

namespace tavelo::test {

struct TextoCortado {
  QString controle;  // the path of object names from the form down
  QString texto;
  int precisa = 0;  // width (or height) the text needs, in pixels
  int cabe = 0;     // what the control gives it
  QString medida;   // "largura" or "altura"
};

// Every text under raiz (raiz included) that does not fit, hidden controls
// included: they show later on the same form.
QList<TextoCortado> textosCortados(const QWidget* raiz);

// One line per text, for a test's failure message.
QString descreve(const QList<TextoCortado>& cortados);

// Two controls that lie one over the other on screen.
struct Sobreposicao {
  QString a;  // the paths of object names from the form down
  QString b;
  QRect onde;  // the part they share, in the form's coordinates
};

// A pair of controls, by object name, whose overlap the form's design means
// (a button laid over the bottom of a list); the order does not matter.
using ParDesenhado = QPair<QString, QString>;

// Every two named controls under raiz, children of one parent and both shown,
// whose visible parts share more than a pixel each way (what lies outside its
// parent is not seen), unless the pair is one the design means.
QList<Sobreposicao> controlesSobrepostos(const QWidget* raiz, const QList<ParDesenhado>& desenhados = {});

// One line per pair, for a test's failure message.
QString descreve(const QList<Sobreposicao>& sobrepostos);

}  // namespace tavelo::test
