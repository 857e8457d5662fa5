#pragma once
// Editing the book in authoring mode, apart from the form: the figure picker's
// answers, inserting and deleting pages, the figure, background and sound
// menus, sorting the pages by their first lines, erasing the book and storing
// a cell's typed text.
#include <QList>
#include <QString>

#include <functional>

#include "books/core/book.h"

namespace tavelo::books {

// The figure picker's answer (the clipboard's text): the name before the first
// TAB (the whole text without one) and the number after it, to the nearest
// whole number within 16 bits.
struct PickerAnswer {
  QString name;
  qint16 number = 0;
};
PickerAnswer readPickerAnswer(const QString& textoDaAreaDeTransferencia);

// Inserts a page after page pos (nome not empty) or deletes page pos (nome
// empty; a book keeps at least one page). A new page holds the figure, or with
// animacao the script and its code.
void Insere_Figura(QList<PaginaLivro>& paginas, int pos, const QString& name, bool animation, int codigo);

// The figure menu's entries.
enum FigureMenuEntry { FigureInsert = 1, FigureDelete = 2, FigureReplace = 3, FigureCancel = 4 };

// What the figure menu did.
struct FigureMenuResult {
  bool done = false;        // false: the answer was refused, nothing changed
  bool nextScreen = false;  // the new page starts the next screen: page forward
  int first = 1;            // the first page shown afterwards
};

// The media folders' file for a name (the configuration's N_Fig or N_Som);
// empty when they hold none.
using AchaMidia = std::function<QString(const QString&)>;

// The name a page keeps for a picked file: the file's name without its
// extension when the media folders give that very file for it, so that the
// book finds it in any installation; otherwise the answer's name as it stands.
QString nomeNaPagina(const QString& nomeDaResposta, const AchaMidia& achaNaMidia);

// The figure menu on the cell `celula` of the screen starting at `atual`; a
// figure is kept under nomeNaPagina with achaFigura.
FigureMenuResult Men1(QList<PaginaLivro>& paginas, int entrada, const QString& resposta, int first, int cell,
                      int celulas, const AchaMidia& achaFigura = {});

// The background menu's entries and result: the new background file (empty
// for none), or nothing when the menu changes nothing.
enum BackgroundMenuEntry { BackgroundSet = 0, BackgroundClear = 1, BackgroundCancel = 2 };
struct BackgroundMenuResult {
  bool changes = false;
  QString path;
};
// caminhoEncontrado is the file that the figure folder gives for the answer's
// name; only a GIF file (its extension in any letter case) is taken.
BackgroundMenuResult MF1(int entrada, const QString& caminhoEncontrado);

// The sound menu's "Insere Som": the answer's name when it holds ".WAV" (in
// any letter case), else empty (refused); kept under nomeNaPagina with achaSom.
QString soundOfAnswer(const QString& resposta, const AchaMidia& achaSom = {});

// The first line of a page text: up to its first CR LF (the whole text without one).
QString firstLine(const QString& text);

// Sorts the pages by their first lines, ignoring letter case by Portuguese
// rules. Each place takes the least of the remaining pages by exchange, so
// pages with equal first lines keep the order that exchange gives them.
void Ordena_Texto(QList<PaginaLivro>& paginas);

// A cell's text as typed, stored in its page: line ends become CR LF.
QString typedPageText(const QString& textoDaCaixa);

}  // namespace tavelo::books
