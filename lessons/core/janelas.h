#pragma once
// The teacher's windows as the main window and the dispatcher reach them: the
// history form (registers, pupil choice, history, courses, blocks), the
// performance chart, the gauges and the game manuals. Each window is made
// (hidden) when it is first asked for.
#include <QString>

namespace tavelo::lessons {

class JanelasSiltra {
 public:
  virtual ~JanelasSiltra() = default;

  // FManual: shown, and the selected line of its game list ("" when none).
  virtual bool manualVisivel() const = 0;
  virtual QString jogoSelecionado() const = 0;
  virtual void CompletaLstManual(const QString& texto) = 0;

  // FHist.
  virtual void CarregaLst(const QString& texto) = 0;
  // A block's scripts (2112) for the surface that asked for them (dono: the
  // block register's list, or the block panel's).
  virtual void MontaListaBlocos(int dono, const QString& texto) = 0;
  virtual void CompletaCmbCursos(const QString& texto) = 0;
  // The block register (FrmCadProf) is shown; a script line goes into its list.
  virtual bool blocoEmEdicao() const = 0;
  virtual void adicionaAoBloco(const QString& linha) = 0;

  // FGraficos.
  virtual void CompletaLstDisc(const QString& texto) = 0;
  // A part of the reply to a request of the sheet of dono; the empty text ends that request's reply.
  virtual void MontaPlanilhaDisciplina(int dono, const QString& texto) = 0;

  // FDesemp: the script chosen last (its picture's path and its name).
  virtual void ultimoRoteiro(const QString& figura, const QString& nome) = 0;

  // The main window: the pupil and class the manager has (the runner chose
  // none), named in its caption as a choice of the runner's would be.
  virtual void mostraAlunoDoGerente(qint32 aluno, qint32 classe) = 0;
};

}  // namespace tavelo::lessons
