#pragma once
// The contract between the player core and its activity forms: the one header a
// form includes. What a form may rely on:
// - The core creates each form once, by kind, and keeps it: unloading hides the
//   form and resets its controls (descarrega), never deletes it, so the form's
//   own members keep their values into the next load. A form never unloads
//   itself.
// - Form_Load stores the form's kind in Atividade_Carregada, makes it topmost
//   (unless topo() is false) and runs Inicia_Atividade, which lays out and shows
//   the form and returns false when the lesson does not suit it. The core then
//   reports the refusal and goes on with the hub's next lesson.
// - Acerto, Proximo_Passo and Teclas_Globais may unload the form (and load it
//   again) before they return: code after them touches only the form's own
//   members, and checks carregado() before touching its controls or timers.
// - Every key reaches Teclas_Globais first; a key it used comes back as 0.
// - Ocupado: while it is set, the hot keys (but F12) and the panel ignore input;
//   the forms test it first in every handler.
#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "common/lesson/estr_peca.h"
#include "common/util/text_routines.h"
#include "player/core/nucleo.h"
#include "player/core/services/coordinates.h"
#include "player/core/services/documents.h"
#include "player/core/services/media_lookup.h"
#include "player/core/services/piece_media.h"
#include "player/core/services/pieces.h"
#include "player/core/services/presentation.h"
#include "player/core/services/random_source.h"
#include "player/core/services/sound.h"
#include "player/core/services/video.h"

class QScrollBar;

namespace tavelo::player {

// ---- The base of every activity form ----------------------------------------
class FormaAtividade : public QWidget {
  Q_OBJECT
 public:
  explicit FormaAtividade(QWidget* parent = nullptr);

  // The kind string the form stores in Atividade_Carregada ("ATENÇÃO" ...).
  virtual QString tipo() const = 0;
  // False for a form that must not stay on top.
  virtual bool topo() const { return true; }

  // Loads the form: kind stored, topmost, start routine. Returns its result.
  bool Form_Load();
  // Unloads: hides the form and resets its controls; members stay.
  void Form_Unload();
  bool carregado() const { return carregado_; }

  // The form's key handling: Teclas_Globais first, then the form's own keys
  // while not Ocupado.
  void Form_KeyDown(int& codigo);

  // Called when player 1's reward row is cleared while this form is loaded.
  virtual void recompensasLimpas() {}
  // The form's own print (the grid form's); the panel's print button calls it
  // for the kind "CRUZADA".
  virtual void CR_Imprime() {}

  // Controls every activity form has: the button strip and the moving image.
  QWidget* Fr_Ctr = nullptr;
  QLabel* Anim = nullptr;

 protected:
  // Preparation before the start routine (the form's own Form_Load steps).
  virtual void preparaCarga() {}
  // The start routine: lays out and shows the form; false refuses the lesson.
  virtual bool Inicia_Atividade() = 0;
  // Puts the controls back as designed (timers off, pictures cleared).
  virtual void descarrega() {}
  // The form's own keys, called while not Ocupado with a key Teclas_Globais left.
  virtual void teclaPropria(int& codigo) { Q_UNUSED(codigo); }

  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool carregado_ = false;
};

// ---- Services ----------------------------------------------------------------
// Piece access and shuffles, presentation and animation, sound and video,
// coordinates and regions, media lookup, documents (the services' headers
// above), and the suite's text routines.

// ---- Lesson state and lesson data -------------------------------------------
// nucleo() (nucleo.h) holds the core state the forms read and write;
// lesson::EstrPeca() holds the pieces, modes and options.
inline lesson::Aula& Aula() { return lesson::EstrPeca(); }

// ---- Answers ---------------------------------------------------------------
void Acerto(bool com_som = true);
void Erro();
void Proximo_Passo();
void Registra_Acerto();
void Registra_Erro();
void Marca_Tempo();
void Grava_Marca(int codigo, const QString& texto = QString());
// A random whole number from 1 to n (1 for n below 1).
int Sorteia(int n);

// ---- Frame, modes, hot keys, hub -------------------------------------------
void Sempre_Visivel(QWidget* form);
void Teclas_Globais(int& codigo);
void Limita_SubModo(int n);
bool Opcao_Figura();
bool Opcao_Som();
bool Opcao_Texto();
void Ajuda();
void Pede_Aula(double codigo);
void Encerra_Sessao();
void Interrompe_Aula();
void Limpa_Recompensas();

// ---- Control panel members the forms touch ----------------------------------
// Where an activity form is placed: the top-left corner below the panel.
QPoint posicaoAtividade();
// Whether the control panel is shown (the lesson still runs).
bool painelVisivel();
QScrollBar* S_SubModo();
QLabel* L_SubModo();

}  // namespace tavelo::player
