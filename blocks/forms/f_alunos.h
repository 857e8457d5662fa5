#pragma once
// fAlunos: the register. The teacher chooses the current class and pupil
// (told to the script manager), keeps the pupils and their class, and the
// classes with their teacher and password. Changing the register asks the
// class's teacher for the class password first (Login).
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include "common/pupils/acoes.h"
#include "common/pupils/navegador.h"
#include "common/pupils/registro.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavelo {
class Login;
}

namespace tavelo::blocks {

class Program;

class FAlunos : public QWidget, private pupils::Escolha {
  Q_OBJECT
 public:
  explicit FAlunos(Program& programa);
  ~FAlunos() override;

  // The options buttons 1 to 6 (also called by the login once the password is accepted).
  void CmdAluno_Click(int index);

  // Selection frame.
  void CmbClasse_Escolhida();
  void CmdSelecionar_Click();
  // Pupils' register.
  void Atualiza_Aluno();
  void CmdAulaInicio_Click();
  void CmdAulaVolta_Click();
  void CmdAulaFrente_Click();
  void CmdAulaUltimo_Click();
  void CmdAulaNova_Click();
  void CmdAulaCancela_Click();
  void CmdAulaGrava_Click();
  void CmdAulaApaga_Click();
  // Classes' register.
  void cmdCadClasses_Click();
  void Atualiza_Classe();
  void CmdProfPrim_Click();
  void CmdProfAnt_Click();
  void CmdProfProx_Click();
  void CmdProfUlt_Click();
  void CmdProfNovo_Click();
  void CmdProfCancela_Click();
  void CmdProfSalvar_Click();
  void CmdProfExcluir_Click();

  QPushButton* CmdAluno(int i) const { return CmdAluno_[i]; }
  QGroupBox* FrmSel() const { return FrmSel_; }
  QComboBox* CmbClasse() const { return CmbClasse_; }
  QComboBox* CmbAluno() const { return CmbAluno_; }
  QPushButton* CmdSelecionar() const { return CmdSelecionar_; }
  QGroupBox* FrmCadAluno() const { return FrmCadAluno_; }
  QLineEdit* TxtAluno() const { return TxtAluno_; }
  QComboBox* CmbAluClasses() const { return CmbAluClasses_; }
  QLineEdit* TxtAulaInf() const { return TxtAulaInf_; }
  QPushButton* CmdAulaCancela() const { return CmdAulaCancela_; }
  QPushButton* CmdAulaApaga() const { return CmdAulaApaga_; }
  QGroupBox* frmClasses() const { return frmClasses_; }
  QLineEdit* TxtNomeClasse() const { return TxtNomeClasse_; }
  QLineEdit* TxtNomeProf() const { return TxtNomeProf_; }
  QLineEdit* TxtProfSenh() const { return TxtProfSenh_; }
  QLineEdit* TxtProfResult() const { return TxtProfResult_; }
  QPushButton* CmdProfCancela() const { return CmdProfCancela_; }
  QPushButton* CmdProfExcluir() const { return CmdProfExcluir_; }
  Login* login() const;
  pupils::Registro& registro() { return registro_; }
  pupils::AcoesCadastro& acoes() { return acoes_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The current pupil and class are the program's (CodAluno, CodClasse);
  // none is the generic pupil and class.
  qint32 nenhum() const override { return 9999; }
  pupils::Escolhido atual() const override;
  void escolhe(const pupils::Escolhido& e) override;
  void renomeia(const pupils::Escolhido& e) override;

  void pedeSenha(int index, const QList<pupils::Classe>& classes);
  void abreSelecao(const QList<pupils::Classe>& classes);
  void abreCadastro(const QList<pupils::Classe>& classes);
  // The reads that show the register afresh, into what is shown once the
  // action says so (mostra).
  pupils::Releitura releLigacoes(qint32 filtro);
  pupils::Releitura releClasses();
  void mostra(const pupils::Resultado& r);
  void preencheClasses(QComboBox* c, const QList<pupils::Classe>& classes);
  void mostraClasseEm(QComboBox* c, qint32 codigo);
  qint32 classeDe(const QComboBox* c) const;
  // The new record given up: the cancel button goes, the delete button comes back.
  void terminaNovoAluno();
  void terminaNovaClasse();

  Program& programa_;
  pupils::Registro registro_;
  pupils::AcoesCadastro acoes_{registro_, *this};
  QPointer<Login> login_;
  // The pupils' register browses the links of the class chosen (all for 0).
  pupils::Navegador<pupils::Ligacao> ligacoes_{pupils::Bordas::Param};
  qint32 filtroClasse_ = 0;
  pupils::Navegador<pupils::Classe> classes_{pupils::Bordas::Param};
  // Read for the register's last change, shown once the change is done.
  std::optional<QList<pupils::Ligacao>> ligacoesLidas_;
  std::optional<QList<pupils::Classe>> classesLidas_;
  // The pupils of the class looked at in the selection could not be read:
  // that class cannot be chosen until they are.
  std::optional<db::Fault> alunosNaoLidos_;
  bool senhaEditada_ = false;

  QPushButton* CmdAluno_[7]{};
  QPushButton* CmdFecha_;
  QGroupBox* FrmSel_;
  QComboBox* CmbClasse_;
  QComboBox* CmbAluno_;
  QPushButton* CmdSelecionar_;
  QGroupBox* FrmCadAluno_;
  QLineEdit* TxtAluno_;
  QComboBox* CmbAluClasses_;
  QLineEdit* TxtAulaInf_;
  QPushButton* CmdAulaCancela_;
  QPushButton* CmdAulaApaga_;
  QGroupBox* frmClasses_;
  QLineEdit* TxtNomeClasse_;
  QLineEdit* TxtNomeProf_;
  QLineEdit* TxtProfSenh_;
  QLineEdit* TxtProfResult_;
  QPushButton* CmdProfCancela_;
  QPushButton* CmdProfExcluir_;
};

}  // namespace tavelo::blocks
