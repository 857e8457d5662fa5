#pragma once
// The history window's two block surfaces: the block register
// ("Construção de Zududo", FrmCadProf) that groups scripts of the lesson tree
// into numbered blocks of a class, and the block panel ("Zududo:",
// FrmZududo) with one button per block of the current class, whose scripts
// take the main window straight to their lessons. Controls carry their
// names: txtNomeBloco, CmbNBloco, CmbProf, LstZududo, TxtZududoResult,
// CmdBlPri, CmdBlAnt, CmdBlProx, CmdBlUlt, CmdBlNovo, CmdBlCancela,
// CmdBlSalvar, CmdBlExcluir, CmdExcluirBl, FrmCmdZududo, CmdLisBloco_0 ...
// CmdLisBloco_17, lstrotZududo.
#include <QObject>
#include <QRect>

#include <array>

#include "common/pupils/registro.h"
#include "lessons/core/blocos.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QToolButton;
class QWidget;

namespace tavelo {
class BD;
}

namespace tavelo::lessons {

class LessonsCore;

class BlocosHist : public QObject {
  Q_OBJECT
 public:
  // Both frames are made hidden in pai, at lugar (pixels).
  BlocosHist(LessonsCore& core, BD& bd, QWidget* pai, const QRect& lugar);
  ~BlocosHist() override;

  // The history window's action 6: the register on the current class's blocks.
  // The block register on the current class's first block; the teacher list
  // shows the classes read by the window's action.
  void abreCadastro(const QList<pupils::Classe>& classes);
  // The block panel of the current class (false: no class chosen, said so).
  bool cmdZududo_Click();
  // The block buttons of the current class; false (said) when its blocks could not be read.
  bool AssociaZududo();
  void CmdLisBloco_Click(int indice);
  void lstrotZududo_Click();
  // A 2112 reply fills the list of the surface that asked for it (dono): the
  // register's (CarregaLstBlcs) or the panel's (CompletaLstRotZududo).
  void MontaListaBlocos(int dono, const QString& texto);
  void CarregaLstBlcs(const QString& texto);
  void CompletaLstRotZududo(const QString& texto);
  // A right click on a script button while the register shows.
  bool blocoEmEdicao() const;
  void adicionaAoBloco(const QString& linha);
  void esconde();
  // A new block still pending is dropped.
  void descarta();

  void CmdBlNovo_Click();
  void CmdBlCancela_Click();
  void CmdBlSalvar_Click();
  void CmdBlExcluir_Click();
  void CmdExcluirBl_Click();

  QGroupBox* FrmCadProf;
  QLineEdit* txtNomeBloco;
  QComboBox* CmbNBloco;
  QComboBox* CmbProf;
  QListWidget* LstZududo;
  QLineEdit* TxtZududoResult;
  QToolButton* CmdBlPri;
  QToolButton* CmdBlAnt;
  QToolButton* CmdBlProx;
  QToolButton* CmdBlUlt;
  QToolButton* CmdBlNovo;
  QToolButton* CmdBlCancela;
  QToolButton* CmdBlSalvar;
  QToolButton* CmdBlExcluir;
  QToolButton* CmdExcluirBl;

  QGroupBox* FrmZududo;
  QGroupBox* FrmCmdZududo;
  std::array<QToolButton*, kMaximoBlocos> CmdLisBloco{};
  QListWidget* lstrotZududo;

 private:
  void montaCadastro(QWidget* pai, const QRect& lugar);
  void montaPainel(QWidget* pai, const QRect& lugar);
  void mostra(const VistaBloco& v);
  void mostraBotoes(const QList<BotaoBloco>& blocos);
  void preencheProfessores(const QList<pupils::Classe>& classes);
  qint32 classeDoProfessor() const;
  bool guardaNome();
  void modoNovo(bool sim);

  LessonsCore& core_;
  BD& bd_;
  CadastroBlocos blocos_;
  // The owners of the two surfaces' requests (canal.h): a surface that asks
  // again, or shows another block, takes nothing it asked for before.
  int donoCadastro_;
  int donoPainel_;
};

}  // namespace tavelo::lessons
