#pragma once
// The teacher's windows of the lesson runner as its core and main window
// reach them: each is made when it is first asked for, beside the main
// window, and all go when the runner shuts down.
#include <QObject>
#include <QPointer>

#include "lessons/core/janelas.h"

namespace tavelo {
class BD;
class Tavelo_Ruvo;
}  // namespace tavelo

namespace tavelo::lessons {

class F;
class FDesemp;
class FGraficos;
class FHist;
class FManual;
class LessonsCore;

class JanelasProfessor : public QObject, public JanelasSiltra {
  Q_OBJECT
 public:
  // Enables the main window's teacher buttons and takes their clicks.
  JanelasProfessor(LessonsCore& core, BD& bd, const Tavelo_Ruvo& cfg, F& f);
  ~JanelasProfessor() override;

  // The main window's buttons. History: the pupils' database is opened
  // before the history window first shows, then it is shown or hidden.
  void CmdFHist_Click();
  void CmdDesempenho_Click();
  void Command1_Click();
  // The history window's performance action: the chart window, modal.
  void abreGraficos();

  // The windows, made when cria is true and none exists yet.
  FHist* historico(bool cria = false);
  FDesemp* desempenho(bool cria = false);
  FGraficos* graficos() const;
  FManual* manual(bool cria = false);
  // The runner's shut-down: every window goes.
  void fecha();

  // JanelasSiltra
  bool manualVisivel() const override;
  QString jogoSelecionado() const override;
  void CompletaLstManual(const QString& texto) override;
  void CarregaLst(const QString& texto) override;
  void MontaListaBlocos(int dono, const QString& texto) override;
  void CompletaCmbCursos(const QString& texto) override;
  bool blocoEmEdicao() const override;
  void adicionaAoBloco(const QString& linha) override;
  void CompletaLstDisc(const QString& texto) override;
  void MontaPlanilhaDisciplina(int dono, const QString& texto) override;
  void ultimoRoteiro(const QString& figura, const QString& nome) override;
  void mostraAlunoDoGerente(qint32 aluno, qint32 classe) override;

 private:
  bool abreCadastro();
  // The chart window's page: the chart when it shows, else the sheet.
  QString paginaDesempenho();

  LessonsCore& core_;
  BD& bd_;
  const Tavelo_Ruvo& cfg_;
  F& f_;
  QPointer<FHist> hist_;
  QPointer<FDesemp> desemp_;
  QPointer<FGraficos> graficos_;
  QPointer<FManual> manual_;
};

}  // namespace tavelo::lessons
