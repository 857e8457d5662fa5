#pragma once
// The block runner's state for the whole run (the module mDravin): one
// instance, read and written by the start-up, the block files, the script walk,
// the answer log and every window. Window handles are those of the message
// registry.
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "blocks/core/blocos.h"

namespace tavelo::blocks {

// The script being walked, as its button started it: its lessons, code, name
// and discipline stay its own whatever block or discipline is opened while it
// runs, until another script starts.
struct RoteiroEmCurso {
  bool iniciado = false;  // a script button started one
  int indice = 0;         // its index in its block (the ready reply names it)
  RegRoteiro roteiro;
  QString disciplina;
};

struct mDravin {
  QString ArqConfig;          // the configuration file loaded
  QString Nivel;              // level code, the folder of its block files ("F1" when none is given)
  QString NomeNivel;          // level name of the captions; only a known "/NIVEL:" sets it
  bool MultiUsuario = false;  // "/ESCOLAS:", "/ESC:" or "/ESCOLA:" was given
  QString NomeClasse;         // "/NOMECLASSE:"
  qint32 CodClasse = 0;       // current class (9999, the generic one, after start-up)
  qint32 CodAluno = 0;        // current pupil (9999 after start-up)
  bool Autorizado = false;    // the class password was accepted
  int BotaoDica = -1;         // button under the pointer whose tip shows; -1 none
  int CodDisc = 0;            // discipline last clicked (1 to 10)
  QString NomeDisc;

  QList<RegBloco> VetZududo;      // the level's block files
  QStringList Meses;              // month option k's caption at index k - 1
  QString TagMes;                 // the side panel's month frame tag: the chosen option's number
  QString TextoBloco;             // the open block file's text
  QList<RegRoteiro> VetRoteiros;  // its scripts, entry 0 empty

  int RotAtual = 0;        // the running script's index in VetRoteiros
  int AulaAtual = 0;       // its current lesson
  RoteiroEmCurso EmCurso;  // the running script itself, which the walk follows
  qint32 CodRoteiro = 0;
  QString NomeRoteiro;
  bool RoteiroIniciado = false;
  // Answer texts collected for the running script, each followed by ":";
  // whose they are is the answer log's (HubAnswers).
  QString RespostasRoteiro;
  bool ExecDireta = false;  // the last lesson request asked for no waiting
  QString DadosCopia;       // the text of the last message whose code was above 0

  qint32 hWndRuvo = 0, hWndDesenho = 0, hWndFrel = 0, hWndVudero = 0, hWndCalc = 0, hWndAtual = 0;

  bool SelecionandoRoteiros = false;
  QString RoteirosSelecionados;  // allowed scripts: codes, each followed by CR LF; empty allows all
  QString DirOrigemMidia, DirDestinoMidia;
};

}  // namespace tavelo::blocks
