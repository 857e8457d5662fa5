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

namespace tavelo::siltra {

class F;
class FHist;
class SiltraCore;

class JanelasProfessor : public QObject, public JanelasSiltra {
  Q_OBJECT
 public:
  JanelasProfessor(SiltraCore& core, BD& bd, const Tavelo_Ruvo& cfg, F& f);
  ~JanelasProfessor() override;

  // The main window's history button: the pupils' database is opened before
  // the history window first shows; then it is shown or hidden.
  void CmdFHist_Click();
  // The history window, made when create is true and none exists yet.
  FHist* historico(bool cria = false);
  // The runner's shut-down: every window goes.
  void fecha();

  // JanelasSiltra
  bool manualVisivel() const override { return false; }
  QString jogoSelecionado() const override { return {}; }
  void CompletaLstManual(const QString&) override {}
  void CarregaLst(const QString& texto) override;
  void CarregaLstBlcs(const QString&) override {}
  void CompletaLstRotZududo(const QString&) override {}
  void CompletaCmbCursos(const QString& texto) override;
  bool blocoEmEdicao() const override { return false; }
  void adicionaAoBloco(const QString&) override {}
  void CompletaLstDisc(const QString&) override {}
  void MontaPlanilhaDisciplina(const QString&) override {}
  void ultimoRoteiro(const QString&, const QString&) override {}

 private:
  SiltraCore& core_;
  BD& bd_;
  const Tavelo_Ruvo& cfg_;
  F& f_;
  QPointer<FHist> hist_;
};

}  // namespace tavelo::siltra
