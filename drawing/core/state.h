#pragma once
// The drawing editor's program state: what its command line and the hub's
// lesson messages set, read by every part of the editor.
#include <QString>

namespace tavelo::drawing {

struct EstadoEditor {
  float CodigoAula = 0;     // AU: the lesson's (or the pupil drawing's) code
  qint32 AulaBase = 0;      // AU as a whole number: the base lesson of a pupil drawing
  float CodigoAluno = 0;    // AL; a lesson message sets 0
  float CodigoClasse = 0;   // CL
  QString NomeAula;         // NA, in capitals
  bool Enganchado = false;  // HOOK
  bool Avulso = false;      // started without HOOK: ending a lesson ends the program
  bool PodeEditar = false;  // MT or USER; never cleared
  bool ModoAluno = false;   // USER
  bool ModoTexto = false;   // STR: the drawing came from a text file
  // USER on the program's own command line holds for the whole run, so that a
  // hooked start's second parse does not turn a free drawing into authoring.
  bool UsuarioDaLinha = false;
  bool MarcasAtivas = false;  // AM
  QString ArquivoMarcas;
  QString NomeDesenho;  // name the drawing is saved under
  bool DesenhoNomeado = false;
  QString Gaveta;           // first character of the marks file's name
  QString LinhaParametros;  // the options line last given to Inicia_Editor
  bool BancosAbertos = false;
  bool Fechando = false;  // closing on the hub's request
  // The close's marks and saving ran for this lesson: the pupil's close and
  // the hub's later 2071 both close the window, and they run once per lesson
  // (again after a close whose save did not happen kept the lesson).
  bool AulaFechada = false;
  bool TemPlacaSom = false;
  QString PastaMM, PastaFig, PastaSom;

  enum class Modo { Execucao, Aluno, Montagem };
  Modo modo() const { return !PodeEditar ? Modo::Execucao : (ModoAluno ? Modo::Aluno : Modo::Montagem); }
};

}  // namespace tavelo::drawing
