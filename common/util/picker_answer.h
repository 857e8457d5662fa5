#pragma once
// The answers that the suite's figure and sound picker (lumbra), file picker
// (quenda) and outline tool (ravesk) leave on the clipboard, written once for
// the tools that give them and the authoring screens that read them.
//
// - A figure, a sound or a file: one line, the chosen file's full path, a TAB
//   and the item's code ("/home/ana/.local/share/tavelo/Ruvo_MM/Fig/b/_/bola.GIF<TAB>9001").
//   The extension is written in capitals, as the readers test ".GIF" and ".WAV"
//   (a file is found ignoring letter case when it is touched). The code is the
//   lesson database's FI_Cod or SO_Cod of the file's name, 0 for a file
//   without a row. Readers take the file part before the first TAB and the
//   code after it; the grid cuts the name from the path, the others use what
//   their screen needs (the name, the path, the file name with extension).
// - An outline: its points in lesson percent (x from the left, y from the
//   bottom of the picture), each "x/y", joined by "&", at most one decimal
//   with "." as the mark ("10/90&55.5/90&55.5/20"). A closed outline ends on
//   its first point again.
// - Nothing chosen (Cancel): the clipboard is left empty; every reader refuses
//   an empty answer (an empty outline leaves the contour as it was).
//
// How long an answer is held: on X11 a text lives only while its program
// serves it, and a bare X server has no clipboard manager, so the answer is
// handed to a keeper (a detached copy of the tool) and the tool ends. A keeper,
// or a tool that holds its own answer, serves it to every reader as often as
// it is read, and ends as soon as the X server names another owner of the
// clipboard: a new answer (whose keeper takes it over), another program's
// copy, or a reader that clears it. So at most one keeper lives on a display,
// and no time ends it.
#include <QList>
#include <QPointF>
#include <QRect>
#include <QString>

#include <functional>

namespace tavelo::seletor {

// The programs as the callers' command lines name them; each is started with
// one argument: the configuration file for the pickers, the background
// picture's file for the outline tool.
inline const QString ProgramaFiguras = QStringLiteral("Lumbra.exe");
inline const QString ProgramaArquivos = QStringLiteral("Quenda.exe");
inline const QString ProgramaContorno = QStringLiteral("Ravesk.exe");

// The answer for a file: its path with the extension in capitals, a TAB, the code.
QString respostaArquivo(const QString& caminho, qint32 codigo);
// The file part of an answer: the text before the first TAB (all of it without one).
QString arquivoDaResposta(const QString& resposta);
// The code part: the text after the first TAB (empty without one).
QString codigoDaResposta(const QString& resposta);

// The answer for an outline of points already in lesson percent.
QString respostaContorno(const QList<QPointF>& pontos);
// A point of a picture of that size (pixels, y downwards) in lesson percent.
QPointF emPercentual(const QPointF& pixel, const QSizeF& tamanho);

// The argument that starts a tool as the keeper of an answer: the tool's
// program, ArgumentoGuarda and the text.
inline const QString ArgumentoGuarda = QStringLiteral("--guarda-resposta");
// How long a tool waits for its keeper, while the keeper runs, to take the
// answer over: only a keeper that hangs is given up on at this limit.
inline constexpr int EsperaGuardaMs = 60000;

// Before the application object is made: on a Wayland desktop that also runs
// an X server (XWayland: DISPLAY is set) and with no platform chosen, the tool
// runs on X11, where its answer can outlive it. Without XWayland the platform
// stays, and only a tool that may hold its own answer (the pickers) gives one.
void preferX11();

// Puts the answer on the clipboard and hands it to a keeper, without running a
// nested event loop: `pronto` is called once from the event loop, true when a
// keeper holds the answer (the tool may end), false when this process holds it
// only (not X11, no keeper could start, or it ended or hung without taking it).
void entregaResposta(const QString& texto, std::function<void(bool guardada)> pronto);
// After entregaResposta answered false: this process goes on serving the
// answer under the keeper's rules and quits the application when they end it.
void continuaGuardando();
// The keeper's own run: holds the text on the clipboard under the rules above;
// the process's exit code (1 when it could not take the clipboard).
int guardaResposta(const QString& texto);
// Leaves the clipboard empty (the answer of Cancel).
void respostaVazia();

// The window that started the tool, in screen coordinates: the desktop's
// active window, else the one with the keyboard focus, as the tool starts (its
// caller started it from a click or a key). Empty when it cannot be told (not
// X11, no window, the tool's own).
QRect janelaQueChamou();
// Where a window of that size goes: within the screen's free area, beside the
// caller (right of it, else left, below, above), shrunk to the free area when
// larger; over the caller only when no side has room; centred without a caller.
QRect lugarAoLado(const QRect& chamador, const QSize& tamanho, const QRect& tela);
// The free area of the screen that holds most of the caller (the primary
// screen without a caller).
QRect telaDe(const QRect& chamador);

}  // namespace tavelo::seletor
