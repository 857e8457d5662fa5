#pragma once
// What the answer and feedback routines use of the presentation services
// (rewards, frame animations, sounds), in one place.
#include <QList>
#include <QString>

class QWidget;

namespace tavelo::player {

// Draws a reward on image indice (0 to 4) of the current player's row.
void mostraRecompensa(int indice, bool comSom);
// Takes the reward of image indice away.
void mostraPunicao(int indice);
// Resolves a sound name and plays it once.
void tocaSomNome(const QString& nome);
void paraSom();
// Shows a ","-list of figures as a frame animation, waiting at most segundos
// (0: until a click or a key).
void animaQuadros(const QString& figuras, int segundos);

// Opens the document named by the control's tag in pasta, the window janela
// no longer kept on top.
void executaPrograma(QWidget* controle, QWidget* janela, const QString& pasta);

// One step of an action text: a sound to start, or a frame animation with the
// seconds it waits at most (0: until a click or a key).
struct PassoAcao {
  enum Tipo { Som, Animacao } tipo;
  QString valor;
  int espera = 0;
  bool operator==(const PassoAcao&) const = default;
};

// The steps of an action text ("TEMPO=..;MCI=..;ANIMAÇÃO=.."): TEMPO sets the
// wait of the animations after it; empty and unknown items are passed over.
QList<PassoAcao> passosAcao(const QString& texto);

// Runs one action text of the feedback settings, then stops the sound.
void Executa_Acoes(const QString& texto);

}  // namespace tavelo::player
