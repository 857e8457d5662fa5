#pragma once
// The rows of the script manager's replies as the lesson runner reads them.
// Rows end with CR LF and their fields are TAB-separated; a missing field reads
// as the empty text.
#include <QList>
#include <QString>
#include <QStringList>

namespace tavelo::lessons {

inline const QString kCrLf = QStringLiteral("\r\n");
inline const QString kTab = QStringLiteral("\t");

// Field i (1-based) of a list of fields; empty beyond it.
inline QString campo(const QStringList& campos, int i) {
  return i >= 1 && i <= campos.size() ? campos[i - 1] : QString();
}
// Field i of a text cut at the separator.
QString campo(const QString& texto, int i, const QString& separador);

// The number of CR LF pairs in a text (the rows a reply counts).
int contaLinhas(const QString& texto);
// The pieces of a text cut at every CR LF, the empty piece after the last one included.
QStringList pedacos(const QString& texto);

// A row of the lists of levels 1 to 4, 6 and 7, and of the 2097 reply.
struct LinhaLista {
  QString codigo;  // field 1, as sent (the button's Tag)
  QString nome;    // field 2
  QString figura;  // field 3: the picture's path, or empty
  QString som;     // field 4: the sound's path, or empty
};
LinhaLista leLinhaLista(const QString& linha);

// A row of the level-5 reply (level options and the story row).
struct LinhaNivel {
  QString codigo;  // NI_Cod
  QString sigla;   // NI_Sigla
  QString figura;
  QString som;
  QString numero;  // NI_Dificuldade: 1 to 8 an option, 9 the story
  // The option's place: the number minus 1 to the nearest whole number;
  // 0 to 7 an option button, 8 the story, anything else nothing.
  int indice() const;
};
LinhaNivel leLinhaNivel(const QString& linha);

// Whether a level-5 reply says stories exist: a field "AP" between two TABs.
bool temHistorias(const QString& texto);

}  // namespace tavelo::lessons
