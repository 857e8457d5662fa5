#pragma once
// The script manager's state for the whole run: one instance, read and written
// by every part of the manager (start-up, dispatcher, script walk, text
// assembly, answer log). Window handles are those of the message registry.
#include <QString>
#include <QtGlobal>

namespace tavelo::manager {

struct ManagerState {
  qint32 RoteiroAtual = 0;  // RO_Cod of the current script
  qint16 AulaAtual = 0;     // AU_Cod of the lesson being run
  qint32 AlunoAtual = 0;    // the current run's pupil; 0 = none
  qint32 ClasseAtual = 0;   // the current run's class
  // The pupil and class a teacher chose last for the manager's own runs (both
  // of one teacher's choice, as far as it told them), else its command
  // line's: what its own starts (command line, its form, a script handed over
  // without a pupil) are filed under. AlunoDado: a pupil was given or chosen
  // at all (0 included); without one those starts wait for their pupil.
  qint32 AlunoInformado = 0;
  qint32 ClasseInformada = 0;
  bool AlunoDado = false;
  QString CursoAtual;  // current course
  // Answers of the current script, each lesson's text followed by ":"; whose
  // they are is the answer log's (HubAnswers).
  QString Respostas;
  bool ModoMT = false;     // authoring mode
  bool ModoVideo = false;  // started programs get " /video:"
  bool SemRoteiro = true;  // no script code came on the command line
  bool CadastroAberto = false;
  bool SemEspera = false;  // the next HTML lesson does not wait
  bool JogosSemArquivo = false;
  bool EletroLigado = false;    // EEG mode (option EL)
  QString PrefixoMarcas;        // the recordings' prefix
  qint16 ContadorMarcas = 1;    // the number of the next recording
  bool GravacaoAberta = false;  // a recording has started and not ended
  QString DirEletro;            // DIR_ELETRO: Roteiros.txt
  QString DirMarcas;            // DIR_MARCAS: the marks files
  QString DirWinmap;            // DIR_WINMAP: controle.txt
  QString OpcaoMarcas;          // " /AM:" and the marks file in EEG mode, else ""
  // The current run (a script, or a lesson started by code) has its row: a
  // further end without new answers (a 2071 before the next past the last
  // lesson, a second next past it) writes none. One run is one row.
  bool runLogged = false;

  qint32 hWndKestal = 0;
  qint32 hWndRuvo = 0;
  qint32 hWndVudero = 0;
  qint32 hWndCalc = 0;
  qint32 hWndFrel = 0;
  qint32 hWndDesenho = 0;
  qint32 hWndAtual = 0;
};

}  // namespace tavelo::manager
