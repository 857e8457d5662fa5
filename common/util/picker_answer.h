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
//   an empty answer (an empty outline empties the contour).
#include <QList>
#include <QPointF>
#include <QString>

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

// The argument that starts a tool as the keeper of an answer (see entregaResposta).
inline const QString ArgumentoGuarda = QStringLiteral("--guarda-resposta");

// Puts the answer on the clipboard so that it outlives the tool. On X11 a text
// lives only while its program serves it and a bare X server has no clipboard
// manager: a detached copy of the tool (started with ArgumentoGuarda and the
// text) takes the answer over and serves it until another program owns the
// clipboard. True when the answer is held by the keeper, so the tool may end;
// false when it is held by this process only (other platforms, or no keeper).
bool entregaResposta(const QString& texto);
// The keeper's own run: holds the text on the clipboard until another program
// takes the clipboard; the process's exit code.
int guardaResposta(const QString& texto);
// Leaves the clipboard empty (the answer of Cancel).
void respostaVazia();

}  // namespace tavelo::seletor
