#pragma once
// FHist: the lesson runner's teacher window beside the main window. Its six
// actions (history, pupil and class choice, the pupil and class registers,
// the performance chart, the course, the blocks of scripts), three of them
// behind the class password asked through the shared Login, not modal.
// Controls carry their names as objectName: CmdAluno_1 ... CmdAluno_6,
// FrmSel, CmbClasse, CmbAluno, CmdSelecionar, FrmHistor, LstRot, FrmCursos,
// CmbClassific, ChkTodosCursos, CmdSelecionarCurso, FrmCadAluno, TxtAluno,
// CmbAluClasses, TxtAulaInf, CmdAula*, cmdCadClasses, TxtNomeClasse,
// TxtNomeProf, TxtProfSenh, TxtProfResult, CmdProf*, CmdFecha.
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "common/pupils/acoes.h"
#include "common/pupils/registro.h"
#include "lessons/core/cadastro_alunos.h"
#include "lessons/core/cadastro_classes.h"
#include "lessons/core/historico.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

#include "common/ui/login.h"

namespace tavelo {
class BD;
}  // namespace tavelo

namespace tavelo::lessons {

class BlocosHist;
class LessonsCore;

class FHist : public QWidget, private pupils::Escolha {
  Q_OBJECT
 public:
  FHist(LessonsCore& core, BD& bd, QWidget* principal, QWidget* parent = nullptr);
  ~FHist() override;

  // The six actions (1 to 6); the accepted password calls it again.
  void AlunoClick(int indice);
  void AtualizaNomeAluno();
  void HistoricoAluno();
  void CarregaLst(const QString& texto);
  void CompletaCmbCursos(const QString& texto);

  // What the performance action opens (the chart window, modal).
  // Until it is given, the performance button stays disabled.
  void setAbreDesempenho(std::function<void()> f);
  // The block register and the block panel.
  BlocosHist* blocos() const { return blocos_; }
  // The login asking for the class password (null while none was asked).
  Login* login() const { return login_; }

  // Panels.
  QGroupBox* FrmAluno;
  QGroupBox* FrmSel;
  QGroupBox* FrmHistor;
  QGroupBox* FrmCursos;
  QGroupBox* FrmCadAluno;
  // Actions.
  std::array<QToolButton*, 7> CmdAluno{};  // 1 to 6
  QToolButton* CmdFecha;
  // Pupil and class choice.
  QComboBox* CmbClasse;
  QComboBox* CmbAluno;
  QPushButton* CmdSelecionar;
  // History.
  QListWidget* LstRot;
  QToolButton* cmdhist;
  QToolButton* cmdZududo;
  // Course.
  QComboBox* CmbClassific;
  QCheckBox* ChkTodosCursos;
  QPushButton* CmdSelecionarCurso;
  QLabel* LblNumeroRoteiros;
  // Pupil register.
  QLineEdit* TxtAluno;
  QComboBox* CmbAluClasses;
  QLineEdit* TxtAulaInf;
  QToolButton* CmdAulaInicio;
  QToolButton* CmdAulaVolta;
  QToolButton* CmdAulaFrente;
  QToolButton* CmdAulaUltimo;
  QToolButton* CmdAulaNova;
  QToolButton* CmdAulaCancela;
  QToolButton* CmdAulaApaga;
  QToolButton* CmdAulaGrava;
  // Class register.
  QPushButton* cmdCadClasses;
  QLabel* Label2;
  QLineEdit* TxtNomeClasse;
  QLabel* LblNomeProf;
  QLineEdit* TxtNomeProf;
  QLabel* LblSenhaOrg;
  QLineEdit* TxtProfSenh;
  QLineEdit* TxtProfResult;
  QToolButton* CmdProfPrim;
  QToolButton* CmdProfAnt;
  QToolButton* CmdProfProx;
  QToolButton* CmdProfUlt;
  QToolButton* CmdProfNovo;
  QToolButton* CmdProfCancela;
  QToolButton* CmdProfExcluir;
  QToolButton* CmdProfSalvar;

  // Handlers, public for the tests as the user's clicks.
  void CmbClasse_Change();
  void CmdSelecionar_Click();
  void LstRot_Click();
  void CmdSelecionarCurso_Click();
  void CmdAulaNova_Click();
  void CmdAulaCancela_Click();
  void CmdAulaGrava_Click();
  void CmdAulaApaga_Click();
  void cmdCadClasses_Click();
  void CmdProfNovo_Click();
  void CmdProfCancela_Click();
  void CmdProfSalvar_Click();
  void CmdProfExcluir_Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The current pupil and class are the run state's; none is 0.
  qint32 nenhum() const override { return 0; }
  pupils::Escolhido atual() const override;
  void escolhe(const pupils::Escolhido& e) override;
  void renomeia(const pupils::Escolhido& e) override;

  void montaOpcoes();
  void montaSelecao();
  void montaHistorico();
  void montaCursos();
  void montaCadastro();
  void escondePaineis();
  void executa(int indice, const QList<pupils::Classe>& classes, const QString& professor);
  void pedeSenha(int indice, const QString& professor);
  void abreCadastro();
  // Lists the pupils of the class chosen in CmbClasse; false (told) when
  // they could not be read: that class cannot be chosen until they are.
  bool listaAlunos();
  // The pupil list's item chosen: the item picked, or the one item whose
  // name was typed; -1 for a typed name that is no item's or several's.
  int alunoEscolhido() const;
  void mostraAluno(const VistaAluno& v);
  void mostraClasse(const VistaClasse& v);
  void preencheClasses(QComboBox* combo, const QList<pupils::Classe>& classes);
  qint32 classeDoCombo(QComboBox* combo) const;
  void mostraAdicaoAluno(bool sim);
  void mostraAdicaoClasse(bool sim);

  LessonsCore& core_;
  BD& bd_;
  QWidget* principal_;
  AdmissaoProfessor admissao_;
  pupils::Registro registro_;
  pupils::AcoesCadastro acoes_{registro_, *this};
  CadastroAlunos alunos_{acoes_};
  CadastroClasses classes_{acoes_};
  std::optional<db::Fault> alunosNaoLidos_;
  QPointer<Login> login_;
  BlocosHist* blocos_ = nullptr;
  // The owners of the window's requests (canal.h): the history of the
  // current pupil, and the courses.
  int donoHistorico_;
  int donoCursos_;
  std::function<void()> abreDesempenho_;
  bool senhaEditada_ = false;
  bool posicionada_ = false;
};

}  // namespace tavelo::lessons
