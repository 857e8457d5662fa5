// FHist's register panel (FrmCadAluno): the pupils with their class, and the
// class fields that "Classes" shows and hides.
#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "common/ui/controles.h"
#include "common/util/msgbox.h"
#include "lessons/core/cadastro.h"
#include "lessons/core/lessons_core.h"
#include "lessons/forms/f_hist.h"

namespace tavelo::lessons {
// Builds the register panel on a grid: pupil name, class box and pupil navigation row in rows 0 to
// 2, the "Classes" button in row 3, then the class fields and class navigation row in rows 4 to 7.
// All class widgets start hidden, and cmdCadClasses_Click toggles them. Navigation buttons send
// the view that alunos_ or classes_ returns to mostraAluno or mostraClasse, and the other buttons
// go to the _Click handlers.
void FHist::montaCadastro() {
  FrmCadAluno = new QGroupBox(QStringLiteral("Cadastro de Aluno"), this);
  FrmCadAluno->setObjectName(QStringLiteral("FrmCadAluno"));
  auto* g = new QGridLayout(FrmCadAluno);

  TxtAluno = new QLineEdit(FrmCadAluno);
  TxtAluno->setObjectName(QStringLiteral("TxtAluno"));
  CmbAluClasses = new QComboBox(FrmCadAluno);
  CmbAluClasses->setObjectName(QStringLiteral("CmbAluClasses"));
  TxtAulaInf = new QLineEdit(FrmCadAluno);
  TxtAulaInf->setObjectName(QStringLiteral("TxtAulaInf"));
  // Shows only the register's position text (VistaAluno::posicao), so the user cannot edit it.
  TxtAulaInf->setReadOnly(true);
  TxtAulaInf->setAlignment(Qt::AlignCenter);
  CmdAulaInicio =
      formButton<QToolButton>(FrmCadAluno, QStringLiteral("CmdAulaInicio"),
                              {.texto = QStringLiteral("|<"), .dica = QStringLiteral("Primeiro Registro")});
  CmdAulaVolta =
      formButton<QToolButton>(FrmCadAluno, QStringLiteral("CmdAulaVolta"),
                              {.texto = QStringLiteral("<"), .dica = QStringLiteral("Registro Anterior")});
  CmdAulaFrente =
      formButton<QToolButton>(FrmCadAluno, QStringLiteral("CmdAulaFrente"),
                              {.texto = QStringLiteral(">"), .dica = QStringLiteral("Próximo Registro")});
  CmdAulaUltimo =
      formButton<QToolButton>(FrmCadAluno, QStringLiteral("CmdAulaUltimo"),
                              {.texto = QStringLiteral(">|"), .dica = QStringLiteral("Último Registro")});
  CmdAulaNova = formButton<QToolButton>(
      FrmCadAluno, QStringLiteral("CmdAulaNova"),
      {.texto = QStringLiteral("Novo"), .dica = QStringLiteral("Cria um Novo Registro")});
  CmdAulaCancela = formButton<QToolButton>(
      FrmCadAluno, QStringLiteral("CmdAulaCancela"),
      {.texto = QStringLiteral("Cancela"), .dica = QStringLiteral("Cancela a Adição")});
  CmdAulaApaga = formButton<QToolButton>(
      FrmCadAluno, QStringLiteral("CmdAulaApaga"),
      {.texto = QStringLiteral("Exclui"), .dica = QStringLiteral("Exclui o Registro Atual")});
  CmdAulaGrava = formButton<QToolButton>(
      FrmCadAluno, QStringLiteral("CmdAulaGrava"),
      {.texto = QStringLiteral("Salva"), .dica = QStringLiteral("Salva os Dados Atuais")});
  // Cancel appears only while a new pupil is being added; mostraAdicaoAluno shows and hides it.
  CmdAulaCancela->hide();

  g->addWidget(new QLabel(QStringLiteral("Nome do Aluno"), FrmCadAluno), 0, 0);
  g->addWidget(TxtAluno, 0, 1, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Classes"), FrmCadAluno), 1, 0);
  g->addWidget(CmbAluClasses, 1, 1, 1, 3);
  auto* nav = new QHBoxLayout;
  // The row runs first, previous, position text, next, last, then new, cancel, delete and save.
  for (QWidget* w : {static_cast<QWidget*>(CmdAulaInicio), static_cast<QWidget*>(CmdAulaVolta),
                     static_cast<QWidget*>(TxtAulaInf), static_cast<QWidget*>(CmdAulaFrente),
                     static_cast<QWidget*>(CmdAulaUltimo), static_cast<QWidget*>(CmdAulaNova),
                     static_cast<QWidget*>(CmdAulaCancela), static_cast<QWidget*>(CmdAulaApaga),
                     static_cast<QWidget*>(CmdAulaGrava)})
    nav->addWidget(w);
  g->addLayout(nav, 2, 0, 1, 4);

  cmdCadClasses = new QPushButton(QStringLiteral("Classes"), FrmCadAluno);
  cmdCadClasses->setObjectName(QStringLiteral("cmdCadClasses"));
  cmdCadClasses->setToolTip(QStringLiteral("Cadastra Novas Classes"));
  g->addWidget(cmdCadClasses, 3, 0);

  Label2 = new QLabel(QStringLiteral("Nome da Classe"), FrmCadAluno);
  TxtNomeClasse = new QLineEdit(FrmCadAluno);
  TxtNomeClasse->setObjectName(QStringLiteral("TxtNomeClasse"));
  LblNomeProf = new QLabel(QStringLiteral("Nome do Professor"), FrmCadAluno);
  TxtNomeProf = new QLineEdit(FrmCadAluno);
  TxtNomeProf->setObjectName(QStringLiteral("TxtNomeProf"));
  LblSenhaOrg = new QLabel(QStringLiteral("Digite a Senha"), FrmCadAluno);
  TxtProfSenh = new QLineEdit(FrmCadAluno);
  TxtProfSenh->setObjectName(QStringLiteral("TxtProfSenh"));
  // The box never shows a stored password; mostraClasse and CmdProfNovo_Click clear it. Only a
  // real edit, tracked in senhaEditada_, changes the stored password.
  TxtProfSenh->setEchoMode(QLineEdit::Password);
  TxtProfResult = new QLineEdit(FrmCadAluno);
  TxtProfResult->setObjectName(QStringLiteral("TxtProfResult"));
  TxtProfResult->setReadOnly(true);
  TxtProfResult->setAlignment(Qt::AlignCenter);
  CmdProfPrim =
      formButton<QToolButton>(FrmCadAluno, QStringLiteral("CmdProfPrim"),
                              {.texto = QStringLiteral("|<"), .dica = QStringLiteral("Primeiro Registro")});
  CmdProfAnt =
      formButton<QToolButton>(FrmCadAluno, QStringLiteral("CmdProfAnt"),
                              {.texto = QStringLiteral("<"), .dica = QStringLiteral("Registro Anterior")});
  CmdProfProx =
      formButton<QToolButton>(FrmCadAluno, QStringLiteral("CmdProfProx"),
                              {.texto = QStringLiteral(">"), .dica = QStringLiteral("Próximo Registro")});
  CmdProfUlt =
      formButton<QToolButton>(FrmCadAluno, QStringLiteral("CmdProfUlt"),
                              {.texto = QStringLiteral(">|"), .dica = QStringLiteral("Último Registro")});
  CmdProfNovo = formButton<QToolButton>(
      FrmCadAluno, QStringLiteral("CmdProfNovo"),
      {.texto = QStringLiteral("Novo"), .dica = QStringLiteral("Cria um Novo Registro")});
  CmdProfCancela = formButton<QToolButton>(
      FrmCadAluno, QStringLiteral("CmdProfCancela"),
      {.texto = QStringLiteral("Cancela"), .dica = QStringLiteral("Cancela a Adição")});
  CmdProfExcluir = formButton<QToolButton>(
      FrmCadAluno, QStringLiteral("CmdProfExcluir"),
      {.texto = QStringLiteral("Exclui"), .dica = QStringLiteral("Exclui o Registro Atual")});
  CmdProfSalvar = formButton<QToolButton>(
      FrmCadAluno, QStringLiteral("CmdProfSalvar"),
      {.texto = QStringLiteral("Salva"), .dica = QStringLiteral("Salva os Dados Atuais")});
  g->addWidget(Label2, 4, 0);
  g->addWidget(TxtNomeClasse, 4, 1, 1, 3);
  g->addWidget(LblNomeProf, 5, 0);
  g->addWidget(TxtNomeProf, 5, 1, 1, 3);
  g->addWidget(LblSenhaOrg, 6, 0);
  g->addWidget(TxtProfSenh, 6, 1, 1, 3);
  auto* navClasse = new QHBoxLayout;
  // The class navigation row is hidden like the fields below it. CmdProfCancela is not in
  // cmdCadClasses_Click's toggle list, so only mostraAdicaoClasse ever shows it.
  for (QWidget* w : {static_cast<QWidget*>(CmdProfPrim), static_cast<QWidget*>(CmdProfAnt),
                     static_cast<QWidget*>(TxtProfResult), static_cast<QWidget*>(CmdProfProx),
                     static_cast<QWidget*>(CmdProfUlt), static_cast<QWidget*>(CmdProfNovo),
                     static_cast<QWidget*>(CmdProfCancela), static_cast<QWidget*>(CmdProfExcluir),
                     static_cast<QWidget*>(CmdProfSalvar)}) {
    navClasse->addWidget(w);
    w->hide();
  }
  g->addLayout(navClasse, 7, 0, 1, 4);
  for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(TxtNomeClasse),
                     static_cast<QWidget*>(LblNomeProf), static_cast<QWidget*>(TxtNomeProf),
                     static_cast<QWidget*>(LblSenhaOrg), static_cast<QWidget*>(TxtProfSenh)})
    w->hide();

  // Each navigation call moves the register's cursor and returns the view of the record it lands
  // on, which the panel then shows.
  connect(CmdAulaInicio, &QToolButton::clicked, this, [this] { mostraAluno(alunos_.primeiro()); });
  connect(CmdAulaVolta, &QToolButton::clicked, this, [this] { mostraAluno(alunos_.anterior()); });
  connect(CmdAulaFrente, &QToolButton::clicked, this, [this] { mostraAluno(alunos_.proximo()); });
  connect(CmdAulaUltimo, &QToolButton::clicked, this, [this] { mostraAluno(alunos_.ultimo()); });
  connect(CmdAulaNova, &QToolButton::clicked, this, &FHist::CmdAulaNova_Click);
  connect(CmdAulaCancela, &QToolButton::clicked, this, &FHist::CmdAulaCancela_Click);
  connect(CmdAulaGrava, &QToolButton::clicked, this, &FHist::CmdAulaGrava_Click);
  connect(CmdAulaApaga, &QToolButton::clicked, this, &FHist::CmdAulaApaga_Click);
  connect(cmdCadClasses, &QPushButton::clicked, this, &FHist::cmdCadClasses_Click);
  connect(CmdProfPrim, &QToolButton::clicked, this, [this] { mostraClasse(classes_.primeiro()); });
  connect(CmdProfAnt, &QToolButton::clicked, this, [this] { mostraClasse(classes_.anterior()); });
  connect(CmdProfProx, &QToolButton::clicked, this, [this] { mostraClasse(classes_.proximo()); });
  connect(CmdProfUlt, &QToolButton::clicked, this, [this] { mostraClasse(classes_.ultimo()); });
  connect(CmdProfNovo, &QToolButton::clicked, this, &FHist::CmdProfNovo_Click);
  connect(CmdProfCancela, &QToolButton::clicked, this, &FHist::CmdProfCancela_Click);
  connect(CmdProfSalvar, &QToolButton::clicked, this, &FHist::CmdProfSalvar_Click);
  connect(CmdProfExcluir, &QToolButton::clicked, this, &FHist::CmdProfExcluir_Click);
  // The password box is write-only: any edit, even to empty, is stored.
  connect(TxtProfSenh, &QLineEdit::textEdited, this, [this] { senhaEditada_ = true; });
}

// The order matters. The pupils are read first, starting at the run state's current pupil. The
// classes register then gets the class list that read produced. The class box is filled before
// mostraAluno, because mostraAluno looks up the pupil's class among the box's item data.
void FHist::abreCadastro() {
  // The pupils and classes read afresh; not read (told), the panel does not open.
  if (!alunos_.abre(core_.estado().aluno)) return;
  // Both registers start from the one class list read by alunos_.abre, so the class box and the
  // class fields agree.
  classes_.define(alunos_.classes());
  FrmCadAluno->show();
  preencheClasses(CmbAluClasses, alunos_.classes());
  // The class fields always open on the first class, whichever pupil is current.
  mostraClasse(classes_.primeiro());
  mostraAluno(alunos_.Atualiza_Aluno());
}

void FHist::mostraAluno(const VistaAluno& v) {
  // Class id 0 means no class. findData gives -1 for an id the box does not hold, and
  // setCurrentIndex(-1) leaves the box empty. For example, class 7 stored at item 2 selects item
  // 2, while class 0 or an unlisted id selects nothing.
  const int i = v.classe != 0 ? CmbAluClasses->findData(v.classe) : -1;
  CmbAluClasses->setCurrentIndex(i);
  // A letter typed for the pupil shown before must not join the next one's:
  // the box's search would look for both letters and keep its class.
  CmbAluClasses->view()->keyboardSearch(QString());
  TxtAluno->setText(v.nome);
  TxtAulaInf->setText(v.posicao);
}

void FHist::mostraClasse(const VistaClasse& v) {
  TxtNomeClasse->setText(v.nome);
  TxtNomeProf->setText(v.professor);
  // Clearing the box and resetting the flag means that moving between classes never counts as a
  // password edit.
  TxtProfSenh->clear();
  senhaEditada_ = false;
  TxtProfResult->setText(v.posicao);
}

// While adding, Cancel is shown and Delete is disabled, so the record behind the new one cannot be
// deleted mid-add.
void FHist::mostraAdicaoAluno(bool sim) {
  CmdAulaCancela->setVisible(sim);
  CmdAulaApaga->setEnabled(!sim);
}

void FHist::mostraAdicaoClasse(bool sim) {
  CmdProfCancela->setVisible(sim);
  CmdProfExcluir->setEnabled(!sim);
}

void FHist::CmdAulaNova_Click() {
  // The register enters adding mode and returns only the position text to show. The class box is
  // left as it was, so its selection carries over to the new pupil.
  const VistaAluno v = alunos_.novo();
  mostraAdicaoAluno(true);
  // The new pupil keeps the class shown before.
  TxtAluno->clear();
  // The choice panel's pupil box is also emptied of any typed name.
  CmbAluno->setEditText(QString());
  TxtAulaInf->setText(v.posicao);
  TxtAluno->setFocus();
}

void FHist::CmdAulaCancela_Click() {
  mostraAluno(alunos_.cancela());
  mostraAdicaoAluno(false);
}

void FHist::CmdAulaGrava_Click() {
  // An empty name is refused before adding mode ends, so Cancel stays available and the user can
  // type a name or cancel.
  if (TxtAluno->text().isEmpty()) {
    MsgBox(QStringLiteral("Digite o nome do aluno"));
    return;
  }
  // Adding mode is left on screen before the save, whether or not the save succeeds.
  mostraAdicaoAluno(false);
  // With no class selected (index -1), 0 is saved, meaning the pupil has no class.
  const qint32 classe = CmbAluClasses->currentIndex() >= 0 ? CmbAluClasses->currentData().toInt() : 0;
  // A save not made was told by the register's action; the panel shows what is stored.
  alunos_.grava(TxtAluno->text(), classe);
  // The class box is refilled from the register's list before the pupil is shown, so mostraAluno
  // can find the saved class.
  preencheClasses(CmbAluClasses, alunos_.classes());
  mostraAluno(alunos_.Atualiza_Aluno());
}

void FHist::CmdAulaApaga_Click() {
  // Any answer but Yes leaves the pupil untouched.
  if (MsgBox(QStringLiteral("Deseja Apagar o Aluno ?"), vbYesNo) != vbYes) return;
  // The pupil goes with its links to every class, so that no class is left
  // holding a pupil that no longer exists; the current pupil deleted, none
  // is chosen and the manager hears of it. A delete not made was told: the
  // pupil stays as shown.
  if (!alunos_.apaga()) return;
  // Shows the pupil the register now holds as current after the delete.
  mostraAluno(alunos_.Atualiza_Aluno());
}

// The button toggles the class fields. Each time, the classes are reread, any unfinished class
// addition is dropped, and the first class is shown before the widgets flip.
void FHist::cmdCadClasses_Click() {
  // Classes added or changed elsewhere show from the first class on; not
  // read (told), the fields stay as they were.
  if (!classes_.le()) return;
  // A pending addition is cancelled here, so hiding the fields never leaves a half-made class or a
  // visible Cancel behind.
  if (classes_.adicionando()) {
    classes_.cancela();
    mostraAdicaoClasse(false);
  }
  mostraClasse(classes_.primeiro());
  // isHidden reads each widget's own hidden flag, so passing it to setVisible shows the hidden
  // widgets and hides the shown ones. All fourteen widgets flip together because they always share
  // one state.
  for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(TxtNomeClasse),
                     static_cast<QWidget*>(LblNomeProf), static_cast<QWidget*>(TxtNomeProf),
                     static_cast<QWidget*>(LblSenhaOrg), static_cast<QWidget*>(TxtProfSenh),
                     static_cast<QWidget*>(CmdProfPrim), static_cast<QWidget*>(CmdProfAnt),
                     static_cast<QWidget*>(TxtProfResult), static_cast<QWidget*>(CmdProfProx),
                     static_cast<QWidget*>(CmdProfUlt), static_cast<QWidget*>(CmdProfSalvar),
                     static_cast<QWidget*>(CmdProfNovo), static_cast<QWidget*>(CmdProfExcluir)})
    w->setVisible(w->isHidden());
}

// Starts a new class with empty fields. senhaEditada_ goes back to false, so a password box left
// untouched saves no password.
void FHist::CmdProfNovo_Click() {
  const VistaClasse v = classes_.novo();
  TxtNomeClasse->clear();
  TxtNomeProf->clear();
  TxtProfSenh->clear();
  senhaEditada_ = false;
  TxtNomeClasse->setFocus();
  TxtProfResult->setText(v.posicao);
  mostraAdicaoClasse(true);
}

void FHist::CmdProfCancela_Click() {
  mostraClasse(classes_.cancela());
  mostraAdicaoClasse(false);
}

void FHist::CmdProfSalvar_Click() {
  // An empty class name is refused before adding mode ends, keeping Cancel on screen.
  if (TxtNomeClasse->text().isEmpty()) {
    MsgBox(QStringLiteral("Digite o nome da classe!"), vbInformation, QStringLiteral("Cadastro de Classes"));
    return;
  }
  mostraAdicaoClasse(false);
  // An unedited box passes nullopt, so the register gets no password and the stored one is kept. A
  // box edited down to empty passes an empty string, which is stored.
  const std::optional<QString> senha =
      senhaEditada_ ? std::optional<QString>(TxtProfSenh->text()) : std::nullopt;
  // A save not made was told by the register's action.
  classes_.grava(TxtNomeClasse->text(), TxtNomeProf->text(), senha);
  // The pupil panel's class list follows the register.
  const qint32 escolhida = CmbAluClasses->currentIndex() >= 0 ? CmbAluClasses->currentData().toInt() : 0;
  // The pupil's selected class id is taken before the refill and restored by id afterwards. If
  // that class is no longer in the list, findData gives -1 and the box is left empty.
  preencheClasses(CmbAluClasses, classes_.classes());
  CmbAluClasses->setCurrentIndex(escolhida != 0 ? CmbAluClasses->findData(escolhida) : -1);
  mostraClasse(classes_.Atualiza_Classe());
}

void FHist::CmdProfExcluir_Click() {
  // With no class shown (id 0), there is nothing to delete, so the click does nothing.
  if (classes_.classeMostrada() == 0) return;
  const QString professor = TxtNomeProf->text();
  // Refused with its message while pupils are linked to it; a delete not
  // made was told; the current class deleted, none is chosen.
  if (!classes_.apaga([&professor] {
        return MsgBox(QStringLiteral("Deseja Apagar o Professor(a) ") + professor + QStringLiteral(" ?"),
                      vbOKCancel) == vbOK;
      }))
    return;
  // After a delete, the pupil panel's class box is refilled from the register, and the class
  // fields show the class the register now holds as current.
  preencheClasses(CmbAluClasses, classes_.classes());
  mostraClasse(classes_.Atualiza_Classe());
}

}  // namespace tavelo::lessons
