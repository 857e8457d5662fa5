/*
 * Holds the history window: a column of six numbered action buttons on the left and several panels
 * on the right in one shared rectangle (pupil selection, history list, courses, pupil registration
 * and those of BlocosHist), which escondePaineis hides before an action opens one. AlunoClick
 * reads the classes, drops pending additions and asks admissao_ which step applies: a message, the
 * teacher's login, or executa, which shows a panel or sends a request. Requests travel over the
 * core's channel under donoHistorico_ and donoCursos_, and CarregaLst and CompletaCmbCursos take
 * the replies. Selecting a pupil takes codes from the combos' item data through acoes_.seleciona,
 * and escolhe stores them in the core state and passes them to informaAluno.
 */
#include "lessons/forms/f_hist.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "common/db/bd.h"
#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"
#include "common/ui/login.h"  // IWYU pragma: keep
#include "common/util/msgbox.h"
#include "common/util/twips.h"
#include "lessons/core/cadastro.h"
#include "lessons/core/lessons_core.h"
#include "lessons/core/linhas.h"
#include "lessons/forms/ao_lado.h"
#include "lessons/forms/blocos_hist.h"
#include "lessons/forms/icones.h"

namespace tavelo::lessons {
namespace {

// Tooltip, button text and icon of one action; button i uses kAcoes[i - 1], since the buttons are
// numbered 1 to 6.
struct Acao {
  const char* dica;
  const char* legenda;
  Icone icone;
};
// The window and its panels, in twips.
constexpr int kLargura = 9120, kAltura = 6600;
// Every panel and BlocosHist share this rectangle: the actions frame runs from 120 to 3240 twips,
// leaving a 120-twip gap before the panels at 3360.
constexpr int kPainelEsquerda = 3360, kPainelTopo = 120, kPainelLargura = 5640, kPainelAltura = 6360;

const std::array<Acao, 6> kAcoes{{
    {"Histórico de Aulas", "Histórico de Aulas", Icone::Historico},
    {"Selecionar Aluno", "Selecionar Aluno", Icone::Inicio},
    {"Cadastrar Aluno", "Cadastrar Aluno", Icone::Visualiza},
    {"Desempenho do Aluno", "Desempenho do ALuno", Icone::Desempenho},
    {"Selecionar Curso", "Selecionar Curso", Icone::Estrela},
    {"Cadastrar Zududo", "Cadastrar Professor", Icone::Historias},
}};

}  // namespace

// admissao_ starts from the core state's professorAdmitido. Separate channel owners for the
// history and the courses let a new history request forget only the history's reply. The panels
// must exist before the loop that places them and before escondePaineis.
FHist::FHist(LessonsCore& core, BD& bd, QWidget* principal, QWidget* parent)
    : QWidget(parent, Qt::Window),
      core_(core),
      bd_(bd),
      principal_(principal),
      admissao_(core.estado().professorAdmitido),
      registro_(bd),
      donoHistorico_(core.canal().novoDono()),
      donoCursos_(core.canal().novoDono()) {
  setObjectName(QStringLiteral("FHist"));
  setWindowTitle(QStringLiteral("Histórico"));
  setFixedSize(twipsSize(kLargura, kAltura));
  montaOpcoes();
  montaSelecao();
  montaHistorico();
  montaCursos();
  montaCadastro();
  // The panels share one place right of the actions; one shows at a time.
  for (QWidget* w : {static_cast<QWidget*>(FrmSel), static_cast<QWidget*>(FrmHistor),
                     static_cast<QWidget*>(FrmCursos), static_cast<QWidget*>(FrmCadAluno)})
    w->setGeometry(twipsRect(kPainelEsquerda, kPainelTopo, kPainelLargura, kPainelAltura));
  // BlocosHist gets the same rectangle as the other panels, so its panels replace them in place.
  blocos_ = new BlocosHist(core_, bd_, this,
                           twipsRect(kPainelEsquerda, kPainelTopo, kPainelLargura, kPainelAltura));
  // Form_Load: only the actions show. The performance chart comes with its window.
  escondePaineis();
  CmdAluno[kAcaoDesempenho]->setEnabled(false);
}

// Only a non-empty function enables the performance button, and executa checks it again before
// calling it.
void FHist::setAbreDesempenho(std::function<void()> f) {
  abreDesempenho_ = std::move(f);
  CmdAluno[kAcaoDesempenho]->setEnabled(static_cast<bool>(abreDesempenho_));
}

FHist::~FHist() {
  // Unloaded, the window takes nothing it asked for.
  core_.canal().esquece(donoHistorico_);
  core_.canal().esquece(donoCursos_);
  if (login_) delete login_.data();
}

// Buttons are stacked 780 twips apart from 360: button 1 at 360 and button 6 at 4260, which ends
// at 4950 with its 690 height, above CmdFecha at 5520. The number i is captured by value for
// AlunoClick.
void FHist::montaOpcoes() {
  FrmAluno = new QGroupBox(QStringLiteral("Opções"), this);
  FrmAluno->setObjectName(QStringLiteral("FrmAluno"));
  FrmAluno->setGeometry(twipsRect(120, 120, 3120, 6360));
  for (int i = 1; i <= 6; ++i) {
    const Acao& a = kAcoes[size_t(i - 1)];
    auto* b = new QToolButton(FrmAluno);
    b->setObjectName(QStringLiteral("CmdAluno_%1").arg(i));
    b->setToolTip(QString::fromUtf8(a.dica));
    b->setText(QString::fromUtf8(a.legenda));
    b->setIcon(QIcon(icone(a.icone, pixels(600))));
    b->setIconSize(QSize(pixels(540), pixels(540)));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    b->setGeometry(twipsRect(120, 360 + (i - 1) * 780, 2880, 690));
    connect(b, &QToolButton::clicked, this, [this, i] { AlunoClick(i); });
    CmdAluno[size_t(i)] = b;
  }
  CmdFecha = new QToolButton(FrmAluno);
  CmdFecha->setObjectName(QStringLiteral("CmdFecha"));
  CmdFecha->setToolTip(QStringLiteral("Fecha Histórico"));
  CmdFecha->setIcon(QIcon(icone(Icone::Fecha, pixels(600))));
  CmdFecha->setIconSize(QSize(pixels(540), pixels(540)));
  CmdFecha->setAutoRaise(true);
  CmdFecha->setGeometry(twipsRect(2400, 5520, 600, 600));
  connect(CmdFecha, &QToolButton::clicked, this, &QWidget::close);
}

void FHist::montaSelecao() {
  FrmSel = new QGroupBox(QStringLiteral("Selecionar Aluno"), this);
  FrmSel->setObjectName(QStringLiteral("FrmSel"));
  CmbClasse = new QComboBox(FrmSel);
  CmbClasse->setObjectName(QStringLiteral("CmbClasse"));
  CmbAluno = new QComboBox(FrmSel);
  CmbAluno->setObjectName(QStringLiteral("CmbAluno"));
  // Editable so a name can be typed; alunoEscolhido resolves the typed text against the list.
  CmbAluno->setEditable(true);
  CmdSelecionar = new QPushButton(QStringLiteral("Selecionar"), FrmSel);
  CmdSelecionar->setObjectName(QStringLiteral("CmdSelecionar"));
  CmdSelecionar->setToolTip(QStringLiteral("Seleciona Aluno e Classe"));
  auto* lblClasse = new QLabel(QStringLiteral("Classe(s)"), FrmSel);
  lblClasse->setObjectName(QStringLiteral("LblClasse"));
  lblClasse->setGeometry(twipsRect(240, 420, 1200, 300));
  CmbClasse->setGeometry(twipsRect(1440, 360, 3960, 390));
  auto* lblAluno = new QLabel(QStringLiteral("Aluno"), FrmSel);
  lblAluno->setObjectName(QStringLiteral("Label1"));
  lblAluno->setGeometry(twipsRect(240, 1020, 1200, 300));
  CmbAluno->setGeometry(twipsRect(1440, 960, 3960, 390));
  CmdSelecionar->setGeometry(twipsRect(3900, 1620, 1500, 450));
  // activated fires only on a user's choice, so the setCurrentIndex in executa does not list
  // pupils a second time.
  connect(CmbClasse, &QComboBox::activated, this, [this] {
    CmbClasse_Change();
    // The click on a class makes the pupil list available.
    if (!CmbClasse->currentText().isEmpty()) {
      CmbAluno->setEnabled(true);
      CmbAluno->setEditText(QString());
    }
  });
  connect(CmdSelecionar, &QPushButton::clicked, this, &FHist::CmdSelecionar_Click);
}

void FHist::montaHistorico() {
  FrmHistor = new QGroupBox(QStringLiteral("Histórico"), this);
  FrmHistor->setObjectName(QStringLiteral("FrmHistor"));
  LstRot = new QListWidget(FrmHistor);
  LstRot->setObjectName(QStringLiteral("LstRot"));
  LstRot->setGeometry(twipsRect(120, 360, 5400, 5280));
  cmdhist = new QToolButton(FrmHistor);
  cmdhist->setObjectName(QStringLiteral("cmdhist"));
  cmdhist->setToolTip(QStringLiteral("Histórico do Aluno"));
  cmdhist->setIcon(QIcon(icone(Icone::Historico, pixels(480))));
  cmdhist->setGeometry(twipsRect(120, 5700, 540, 540));
  connect(LstRot, &QListWidget::itemClicked, this, &FHist::LstRot_Click);
  cmdZududo = new QToolButton(FrmHistor);
  cmdZududo->setObjectName(QStringLiteral("cmdZududo"));
  cmdZududo->setToolTip(QStringLiteral("Zududo de Atividades"));
  cmdZududo->setIcon(QIcon(icone(Icone::Historias, pixels(480))));
  cmdZududo->setGeometry(twipsRect(720, 5700, 540, 540));
  // Brings the history list back over BlocosHist's FrmZududo.
  connect(cmdhist, &QToolButton::clicked, this, [this] {
    FrmHistor->show();
    LstRot->show();
    blocos_->FrmZududo->hide();
  });
  connect(cmdZududo, &QToolButton::clicked, this, [this] {
    // The other panels are hidden only when cmdZududo_Click returns true; otherwise the panels
    // stay as they were.
    if (!blocos_->cmdZududo_Click()) return;
    for (QWidget* w : {static_cast<QWidget*>(FrmSel), static_cast<QWidget*>(FrmCadAluno),
                       static_cast<QWidget*>(FrmCursos), static_cast<QWidget*>(FrmHistor)})
      w->hide();
  });
}

void FHist::montaCursos() {
  FrmCursos = new QGroupBox(QStringLiteral("Cursos"), this);
  FrmCursos->setObjectName(QStringLiteral("FrmCursos"));
  CmbClassific = new QComboBox(FrmCursos);
  CmbClassific->setObjectName(QStringLiteral("CmbClassific"));
  ChkTodosCursos = new QCheckBox(QStringLiteral("Todos Cursos"), FrmCursos);
  ChkTodosCursos->setObjectName(QStringLiteral("ChkTodosCursos"));
  CmdSelecionarCurso = new QPushButton(QStringLiteral("Selecionar"), FrmCursos);
  CmdSelecionarCurso->setObjectName(QStringLiteral("CmdSelecionarCurso"));
  CmdSelecionarCurso->setToolTip(QStringLiteral("Seleciona Cursos"));
  LblNumeroRoteiros = new QLabel(FrmCursos);
  LblNumeroRoteiros->setObjectName(QStringLiteral("LblNumeroRoteiros"));
  auto* lblCursos = new QLabel(QStringLiteral("Cursos"), FrmCursos);
  lblCursos->setObjectName(QStringLiteral("LblCursos"));
  lblCursos->setGeometry(twipsRect(240, 420, 1200, 300));
  CmbClassific->setGeometry(twipsRect(1440, 360, 3960, 390));
  ChkTodosCursos->setGeometry(twipsRect(1440, 960, 2400, 300));
  CmdSelecionarCurso->setGeometry(twipsRect(3900, 1620, 1500, 450));
  LblNumeroRoteiros->setGeometry(twipsRect(240, 2280, 5160, 300));
  // Choosing a course unticks "Todos Cursos".
  connect(CmbClassific, &QComboBox::activated, this, [this] { ChkTodosCursos->setChecked(false); });
  connect(CmdSelecionarCurso, &QPushButton::clicked, this, &FHist::CmdSelecionarCurso_Click);
}

void FHist::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The window is placed only at its first show with a main window; later shows keep wherever the
  // user moved it.
  if (posicionada_ || !principal_) return;
  // Beside the main window: its top, 15 twips right of its right edge.
  posicionada_ = true;
  poeAoLado(this, principal_);
}

void FHist::keyPressEvent(QKeyEvent* event) {
  // Esc closes the window, as it closes the runner's other windows.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void FHist::closeEvent(QCloseEvent* event) {
  // Form_Unload: a pending new record is dropped and the teacher must log in again.
  if (alunos_.adicionando()) alunos_.cancela();
  if (classes_.adicionando()) classes_.cancela();
  blocos_->descarta();
  admissao_.cancela();
  if (login_) login_->hide();
  event->accept();
}

// LstRot is hidden apart from its frame, so every path that shows the history also shows the list.
void FHist::escondePaineis() {
  if (blocos_) blocos_->esconde();
  for (QWidget* w :
       {static_cast<QWidget*>(FrmSel), static_cast<QWidget*>(FrmCadAluno), static_cast<QWidget*>(LstRot),
        static_cast<QWidget*>(FrmCursos), static_cast<QWidget*>(FrmHistor)})
    w->hide();
}

// The order matters: the classes come first, since their count and the teacher of the current
// class (matched by code, empty when none matches) feed admissao_. Sound, panels and pending
// additions are cleared before the step is decided, whatever that step turns out to be.
void FHist::AlunoClick(int indice) {
  const EstadoSiltra& e = core_.estado();
  // Whether a class exists decides the password, and the class's teacher is
  // asked for: a list that cannot be read opens nothing (told), never a
  // protected action without the password.
  const auto classes = acoes_.le(registro_.classes());
  if (!classes) return;
  QString professor;
  for (const pupils::Classe& c : *classes)
    if (c.codigo == e.classe) professor = c.professor;
  core_.som().ParaSom();
  escondePaineis();
  // The comma operator hides the addition form first and then cancels the pending record.
  if (alunos_.adicionando()) mostraAdicaoAluno(false), alunos_.cancela();
  if (classes_.adicionando()) mostraAdicaoClasse(false), classes_.cancela();
  blocos_->descarta();
  switch (admissao_.pede(indice, e.aluno, e.classe, qint32(classes->size()))) {
    case AdmissaoProfessor::Passo::SemAluno: MsgBox(QStringLiteral("Selecione um Aluno primeiro")); return;
    case AdmissaoProfessor::Passo::SemClasse:
      MsgBox(QStringLiteral("Selecione uma classe primeiro"), vbInformation, QStringLiteral("Histórico"));
      return;
    // The login's aceito callback later calls AlunoClick again with the tag, the action number set
    // in pedeSenha.
    case AdmissaoProfessor::Passo::PedeSenha: pedeSenha(indice, professor); return;
    case AdmissaoProfessor::Passo::Executa: executa(indice, *classes, professor); return;
  }
}

void FHist::pedeSenha(int indice, const QString& professor) {
  // The login's classes read afresh (a class changed since is not met
  // stale); not read (told), the login does not show.
  if (!acoes_.leClassesDoLogin()) return;
  // The login is built once, on the first password request, with callbacks into the core state and
  // admissao_; later requests reuse it.
  if (!login_) {
    LoginContext ctx;
    ctx.classeEscolhida = [this] { return core_.estado().classe; };
    ctx.setAutorizado = [this](bool sim) { sim ? admissao_.aceita() : admissao_.cancela(); };
    ctx.aceito = [this](int tag) { AlunoClick(tag); };
    ctx.commaInPrompt = true;
    login_ = new Login(bd_, std::move(ctx), this);
    login_->setWindowFlag(Qt::Window);
  }
  // Each request refreshes the prompt with the class's teacher and stores the action number as the
  // tag; the login is non-modal, so the history window stays usable beside it.
  login_->lblLabels(0)->setText(promptSenha(professor));
  login_->setTag(QString::number(indice));
  login_->setModal(false);
  login_->show();
  login_->raise();
}

void FHist::executa(int indice, const QList<pupils::Classe>& classes, const QString& professor) {
  EstadoSiltra& e = core_.estado();
  switch (indice) {
    case kAcaoHistorico:
      FrmHistor->show();
      LstRot->show();
      HistoricoAluno();
      break;
    case kAcaoSelecao: {
      preencheClasses(CmbClasse, classes);
      // The current class is picked by its code; findData gives -1 for a code not in the list, and
      // class 0 also gives -1, leaving the combo empty.
      CmbClasse->setCurrentIndex(e.classe != 0 ? CmbClasse->findData(e.classe) : -1);
      // Pupils that cannot be read keep the selection panel hidden; the failure was already
      // counted by listaAlunos.
      if (!listaAlunos()) return;
      const int a = CmbAluno->findData(e.aluno);
      if (a >= 0)
        CmbAluno->setCurrentIndex(a);
      else
        CmbAluno->setEditText(QString());
      CmbClasse->setEnabled(true);
      FrmSel->show();
      break;
    }
    case kAcaoCadastro: abreCadastro(); break;
    case kAcaoDesempenho:
      if (abreDesempenho_) abreDesempenho_();
      break;
    case kAcaoBlocos: blocos_->abreCadastro(classes); break;
    case kAcaoCursos:
      // The course list is asked with the teacher's name; the panel shows at once, and
      // CompletaCmbCursos fills the combo when the reply comes.
      core_.canal().pede(donoCursos_, MSG_LISTA_CURSOS, professor, CaptionPrefixo);
      FrmCursos->show();
      break;
    default: break;
  }
}

void FHist::preencheClasses(QComboBox* combo, const QList<pupils::Classe>& classes) {
  combo->clear();
  // The combo lists the classes by name with their 32-bit code as item data.
  for (const pupils::Classe& c : classes) combo->addItem(c.nome, c.codigo);
}

qint32 FHist::classeDoCombo(QComboBox* combo) const {
  // The class chosen is the item's code, never a name looked up again.
  return combo->currentIndex() >= 0 && !combo->currentText().isEmpty() ? combo->currentData().toInt() : 0;
}

bool FHist::listaAlunos() {
  // A class looked at lists its pupils; only "Selecionar" makes it the
  // current one, and tells the manager.
  CmbAluno->clear();
  CmbAluno->setEditText(QString());
  // With no class chosen the list is asked for class 0.
  const auto alunos = registro_.alunosDaClasse(classeDoCombo(CmbClasse));
  if (!alunos) {
    // The failure is kept so CmdSelecionar_Click can report it again instead of selecting from a
    // list that was never filled; a successful listing clears it.
    alunosNaoLidos_ = alunos.falha();
    acoes_.contaFalha(alunos.falha());
    return false;
  }
  alunosNaoLidos_.reset();
  for (const pupils::Aluno& a : *alunos) CmbAluno->addItem(a.nome, a.codigo);
  CmbAluno->setCurrentIndex(-1);
  CmbAluno->setEditText(QString());
  return true;
}

void FHist::CmbClasse_Change() { listaAlunos(); }

int FHist::alunoEscolhido() const {
  const QString texto = CmbAluno->currentText();
  // The current index counts only while its text still equals the edit text: picking "Ana" and
  // then typing "Ana Paula" drops the index and falls back to a search by name.
  const int i = CmbAluno->currentIndex();
  if (i >= 0 && CmbAluno->itemText(i) == texto) return i;
  // A name typed: the pupil of that name, when the class has one alone.
  int achado = -1;
  for (int k = 0; k < CmbAluno->count(); ++k) {
    // The search ignores case; a second match gives -1, and no match also gives -1.
    if (CmbAluno->itemText(k).compare(texto, Qt::CaseInsensitive) != 0) continue;
    if (achado >= 0) return -1;
    achado = k;
  }
  return achado;
}

void FHist::CmdSelecionar_Click() {
  const qint32 classe = classeDoCombo(CmbClasse);
  // A class whose pupils could not be read: its pupil cannot have been chosen.
  if (classe > 0 && alunosNaoLidos_) {
    acoes_.contaFalha(*alunosNaoLidos_);
    return;
  }
  // With no class chosen, a selection of class 0 and pupil 0 goes ahead; with a class but no pupil
  // text, the pupil stays 0.
  pupils::Escolhido e{0, classe, QString(), CmbClasse->currentText()};
  if (classe > 0 && !CmbAluno->currentText().isEmpty()) {
    const int i = alunoEscolhido();
    if (i < 0) {
      MsgBox(QStringLiteral("Escolha o aluno na lista."), vbInformation, QStringLiteral("Selecionar Aluno"));
      return;
    }
    // The pupil chosen is the item's code: of two pupils of one name, the one picked.
    e.aluno = CmbAluno->itemData(i).toInt();
    e.nomeAluno = CmbAluno->itemText(i);
  }
  acoes_.seleciona(e);
}

// The current codes and class name, with an empty pupil name.
pupils::Escolhido FHist::atual() const {
  const EstadoSiltra& e = core_.estado();
  return {e.aluno, e.classe, QString(), e.nomeClasse};
}

void FHist::escolhe(const pupils::Escolhido& escolhido) {
  EstadoSiltra& e = core_.estado();
  // Computed before the state is overwritten; choosing the same pupil and class again keeps the
  // list and any history reply still owed.
  const bool outro = escolhido.aluno != e.aluno || escolhido.classe != e.classe;
  // The caption is renamed before the codes change.
  renomeia(escolhido);
  e.aluno = escolhido.aluno;
  e.classe = escolhido.classe;
  // What was asked for the pupil chosen before is not this one's.
  if (outro) {
    core_.canal().esquece(donoHistorico_);
    LstRot->clear();
  }
  core_.informaAluno(e.aluno, e.classe, ModKestal::handleOf(this));
}

void FHist::renomeia(const pupils::Escolhido& escolhido) {
  core_.estado().nomeClasse = escolhido.nomeClasse;
  if (principal_) principal_->setWindowTitle(legendaAluno(escolhido.nomeAluno, escolhido.nomeClasse));
}

// The caption uses the pupil resolved from the combo, or an empty name when the typed text matches
// none or several.
void FHist::AtualizaNomeAluno() {
  const QString nome = alunoEscolhido() >= 0 ? CmbAluno->itemText(alunoEscolhido()) : QString();
  if (principal_) principal_->setWindowTitle(legendaAluno(nome, CmbClasse->currentText()));
}

void FHist::HistoricoAluno() {
  LstRot->clear();
  // The history asked for before is not this one.
  core_.canal().esquece(donoHistorico_);
  const EstadoSiltra& e = core_.estado();
  // A log that cannot be read is said; nothing is asked of the manager.
  const auto texto = acoes_.le(textoHistorico(bd_, e.aluno, e.classe));
  // An empty log sends nothing, so the list stays empty.
  if (texto && !texto->isEmpty()) core_.canal().pede(donoHistorico_, MSG_HISTORICO, *texto, CaptionPrefixo);
}

void FHist::CarregaLst(const QString& texto) {
  // Every piece between CR LF becomes a line, the empty one after the last included.
  for (const QString& l : pedacos(texto)) {
    auto* item = new QListWidgetItem(l.section(kTab, 0, 0), LstRot);
    item->setData(Qt::UserRole, l);
  }
  LstRot->show();
}

void FHist::LstRot_Click() {
  const QListWidgetItem* item = LstRot->currentItem();
  if (!item) return;
  // The whole line kept in UserRole goes to the core, not only its visible first field.
  core_.escolheLinhaHistorico(item->data(Qt::UserRole).toString());
}

void FHist::CompletaCmbCursos(const QString& texto) {
  // The combo is filled only once; later replies only show the panel again, so the courses of the
  // first reply are kept.
  if (CmbClassific->count() == 0) {
    for (const Curso& c : cursosDaResposta(texto)) CmbClassific->addItem(c.nome, c.codigo);
  }
  FrmCursos->show();
  CmbClassific->show();
  CmbClassific->raise();
}

void FHist::CmdSelecionarCurso_Click() {
  const int i = CmbClassific->currentIndex();
  qint32 codigo = i >= 0 ? CmbClassific->itemData(i).toInt() : 0;
  if (ChkTodosCursos->isChecked()) codigo = 0;
  core_.escolheCurso(codigo);
}

}  // namespace tavelo::lessons
