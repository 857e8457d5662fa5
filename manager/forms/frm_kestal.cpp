/*
 * Builds the manager's main window and ties it to ManagerCore. Status and database sinks update
 * its labels, a fatal or remote close request ends it, and the buttons' work runs through the
 * core's gate. Form_Load starts the manager in a fixed order. Closing goes through encerra and
 * FecharKestal, which keep the first exit code and quit the application only after the core has
 * finished closing. Without a tray icon, the end of a script starts a 250 ms poll that closes the
 * manager once nothing needs it.
 */
#include "manager/forms/frm_kestal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/transport/mod_kestal.h"
#include "common/util/util_ambiente.h"
#include "manager/forms/f_ass_peca.h"
#include "manager/forms/frm_splash.h"

namespace tavelo::manager {

FrmKestal::FrmKestal(ManagerCore& core, FrmSplash* splash, std::function<void()> engancha)
    : splash_(splash), core_(core), engancha_(std::move(engancha)) {
  setObjectName(QStringLiteral("FrmKestal"));
  setWindowTitle(caption::ScriptManager);
  setWindowIcon(QIcon(logoKestal(64)));

  imgLogo = new QLabel(this);
  imgLogo->setObjectName(QStringLiteral("imgLogo"));
  imgLogo->setPixmap(logoKestal(64));
  LstAulas = new QListView(this);
  LstAulas->setObjectName(QStringLiteral("LstAulas"));
  LstAulas->setFont(QFont(QStringLiteral("Arial")));
  CmdMontar = new QPushButton(QStringLiteral("Montar"), this);
  CmdMontar->setObjectName(QStringLiteral("CmdMontar"));
  CmdArquivos = new QToolButton(this);
  CmdArquivos->setObjectName(QStringLiteral("CmdArquivos"));
  CmdArquivos->setToolTip(QStringLiteral("Material Extra"));
  CmdArquivos->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
  TxtRot = new QLineEdit(this);
  TxtRot->setObjectName(QStringLiteral("TxtRot"));
  CmdRot = new QPushButton(QStringLiteral("Roteiro"), this);
  CmdRot->setObjectName(QStringLiteral("CmdRot"));
  FrmTabelas = new QGroupBox(this);
  FrmTabelas->setObjectName(QStringLiteral("FrmTabelas"));
  auto* tabelas = new QVBoxLayout(FrmTabelas);
  const std::array<QString, 3> names{QStringLiteral("Execução de Aulas"), QStringLiteral("Peças"),
                                     QStringLiteral("Log de Alunos")};
  for (int i = 0; i < 3; ++i) {
    LblBD[size_t(i)] = new QLabel(names[size_t(i)], FrmTabelas);
    LblBD[size_t(i)]->setObjectName(QStringLiteral("LblBD_%1").arg(i));
    tabelas->addWidget(LblBD[size_t(i)]);
  }
  LblStatus = new QLabel(this);
  LblStatus->setObjectName(QStringLiteral("LblStatus"));
  MnuTavelo = new QMenu(QStringLiteral("&Tavelo"), this);
  MnuTavelo->setObjectName(QStringLiteral("MnuTavelo"));
  QAction* fechar = MnuTavelo->addAction(QStringLiteral("&Fechar"));
  fechar->setObjectName(QStringLiteral("MnuFechar"));

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(imgLogo);
  top->addWidget(FrmTabelas);
  layout->addLayout(top);
  auto* row = new QHBoxLayout;
  row->addWidget(TxtRot);
  row->addWidget(CmdRot);
  row->addWidget(CmdMontar);
  row->addWidget(CmdArquivos);
  layout->addLayout(row);
  layout->addWidget(LstAulas);
  layout->addWidget(LblStatus);

  connect(CmdMontar, &QPushButton::clicked, this, &FrmKestal::CmdMontar_Click);
  connect(CmdRot, &QPushButton::clicked, this, &FrmKestal::CmdRot_Click);
  connect(CmdArquivos, &QToolButton::clicked, this, &FrmKestal::CmdArquivos_Click);
  connect(LstAulas, &QListView::doubleClicked, this, &FrmKestal::LstAulas_DblClick);
  connect(fechar, &QAction::triggered, this, &FrmKestal::MnuFechar_Click);

  // Both status sinks write to the same label, so the latest message from either one is what
  // shows.
  core_.runner().setStatusSink([this](const QString& t) { LblStatus->setText(t); });
  core_.selection().setStatusSink([this](const QString& t) { LblStatus->setText(t); });
  // The index picks one of the three LblBD labels, in the order of the names above.
  core_.database().setIndicatorSink([this](int i) {
    LblBD[size_t(i)]->setStyleSheet(QStringLiteral("color: #00c000;"));  // the indicator turns green
  });
  // A fatal failure closes the manager with exit code 1 (at start-up Form_Load answers false).
  core_.setFatalRequest([this] { encerra(1); });
  // 2062 arrives inside the sender's send: the form unloads once that has returned.
  core_.setCloseRequest([this] { QTimer::singleShot(0, this, &FrmKestal::MnuFechar_Click); });
  fim_ = new QTimer(this);
  fim_->setInterval(250);
  connect(fim_, &QTimer::timeout, this, &FrmKestal::verificaFim);
  core_.runner().setEndSink([this] { fimDoRoteiro(); });
}

// Setting TAVELO_BANDEJA to "1" or "0" forces the answer; any other value, or none, asks Qt
// whether a system tray exists.
bool FrmKestal::temBandeja() {
  const QByteArray seam = qgetenv("TAVELO_BANDEJA");
  if (seam == "1") return true;
  if (seam == "0") return false;
  return QSystemTrayIcon::isSystemTrayAvailable();
}

// With a tray icon the manager stays resident after a script; otherwise the poll in verificaFim
// decides when to close.
void FrmKestal::fimDoRoteiro() {
  if (tray_ || closed_) return;
  fim_->start();
}

void FrmKestal::verificaFim() {
  // Another lesson has started meanwhile: the manager is at work again.
  if (closed_ || !core_.runner().ended()) {
    fim_->stop();
    return;
  }
  // Keeps polling while a window needs the manager, a handler is running, or a launch is pending;
  // it closes only on a tick where none of these holds.
  if (alguemPrecisa() || core_.gate().busy() || core_.runner().launchPending()) return;
  fim_->stop();
  MnuFechar_Click();
}

// The manager is needed while its own window or the file form is shown, or while a lesson runner,
// a block runner or the lesson editor window can be found.
bool FrmKestal::alguemPrecisa() const {
  if (isVisible() || (assPeca_ && assPeca_->isVisible())) return true;
  UtilAmbiente& ua = utilAmbiente();
  return ua.AchaJanela(caption::LessonRunnerPrefix, 0) != 0 ||
         ua.AchaJanela(caption::BlockRunnerPrefix, 0) != 0 || ua.AchaJanela(caption::LessonEditor, 2) != 0;
}

FrmKestal::~FrmKestal() { FecharKestal(); }

// The database must open before engancha_ runs. If it fails, the manager closes and answers false
// before anything is hooked.
bool FrmKestal::Form_Load(const QString& commandLine) {
  imgLogo->raise();
  LstAulas->hide();
  const CommandOptions options = core_.LeParametros(commandLine);
  if (options.form) show();
  core_.LeCursoCfg();
  // The splash paints itself at once: no event loop runs before the hook.
  splash_->begin(1);
  IconeBandeja(0);
  if (!core_.AbreBancoAulas()) {
    FecharKestal();
    return false;
  }
  splash_->end();
  TxtRot->setText(ManagerCore::LeCodRot());
  engancha_();
  // Hooked from here on: the start's own work runs through the gate like any handler.
  core_.gate().run([this, &options] {
    // The command line's script, in authoring only with /EDITA.
    if (core_.state().RoteiroAtual > 0)
      core_.runner().ExecutaRoteiro(core_.state().RoteiroAtual, 0, Voz::Professor, core_.state().ModoMT);
    if (!core_.fatal()) core_.afterLoad(options);
  });
  // Also false when the script or afterLoad reported a fatal failure during start-up.
  return !core_.fatal();
}

// Mode 0 creates the icon once, mode 2 removes it, and any other value does nothing.
void FrmKestal::IconeBandeja(int modo) {
  if (modo == 0) {
    if (!temBandeja() || tray_) return;
    tray_ = new QSystemTrayIcon(windowIcon(), this);
    tray_->setToolTip(windowTitle().left(63));
    // The menu opens on the right button only.
    tray_->setContextMenu(MnuTavelo);
    tray_->show();
  } else if (modo == 2 && tray_) {
    tray_->hide();
    delete tray_;
    tray_ = nullptr;
  }
}

// closed_ makes this run only once, whether the call comes from encerra, the destructor or a
// failed start.
void FrmKestal::FecharKestal() {
  if (closed_) return;
  closed_ = true;
  fim_->stop();
  IconeBandeja(2);
  // The window stays published until the manager has closed: a closing asked
  // inside a handler waits for it, and the programs' last messages (a lesson's
  // end with its answers) must still reach the manager. The program ends only
  // then, so that nothing taken is left undone.
  core_.FecharKestal([this] {
    splash_->hide();
    ModKestal::Unhook();
    core_.state().hWndKestal = 0;
    fechado_ = true;
    // saida_ stays negative when closing came without encerra, as from the destructor or a failed
    // Form_Load, and then no exit is requested here.
    if (saida_ >= 0) QCoreApplication::exit(saida_);
  });
}

// The first code asked for is kept: after encerra(1) from a fatal failure, a later window close
// asking for 0 still exits with 1. If closing has already finished, it exits now; if it is still
// under way, the completion in FecharKestal exits with saida_.
void FrmKestal::encerra(int codigo) {
  if (saida_ < 0) saida_ = codigo;
  if (!closed_)
    FecharKestal();
  else if (fechado_)
    QCoreApplication::exit(saida_);
}

void FrmKestal::closeEvent(QCloseEvent* event) {
  encerra(0);
  event->accept();
}

void FrmKestal::CmdMontar_Click() {
  core_.gate().run([this] {
    // The DoProfessor object stays in scope for the whole handler, around montar.
    const Avisos::DoProfessor clique(core_.avisos());
    montar();
  });
}

// Acts as a toggle. A visible list is hidden and the button reads "Montar" again. Otherwise the
// lessons of the script typed in TxtRot are listed, and the button reads "Voltar" unless that
// listing fails.
void FrmKestal::montar() {
  if (LstAulas->isVisible()) {
    LstAulas->hide();
    CmdMontar->setText(QStringLiteral("Montar"));
    return;
  }
  LblStatus->clear();
  CmdMontar->setText(QStringLiteral("Voltar"));
  if (!core_.selection().ListaAulasRoteiro(numero16(TxtRot->text()))) {
    CmdMontar->setText(QStringLiteral("Montar"));
    return;
  }
  core_.BDAulas().List_Set(LstAulas, QStringLiteral("rsLstAula"), QStringLiteral("AU_Nome"));
  LstAulas->show();
}

void FrmKestal::CmdRot_Click() {
  // The code is read at click time and copied into the lambda, so a gate that runs it later still
  // uses that text.
  const QString codigo = TxtRot->text();
  core_.gate().run([this, codigo] {
    const Avisos::DoProfessor clique(core_.avisos());
    ManagerCore::GravaCodRot(codigo);
    LblStatus->clear();
    // A pupil's script: it leaves the authoring of "Montar".
    core_.runner().ExecutaRoteiro(numero32(codigo));
  });
}

void FrmKestal::CmdArquivos_Click() {
  // One form, not modal: the manager keeps serving messages while it is open.
  if (!assPeca_) assPeca_ = new FAssPeca(core_.BDAulas(), this, &core_.gate());
  assPeca_->show();
  assPeca_->raise();
}

void FrmKestal::LstAulas_DblClick() {
  core_.gate().run([this] {
    const Avisos::DoProfessor clique(core_.avisos());
    qint16 code = 0;
    // Without a valid, non-empty selection the code stays 0, and ExecutaAulaAvulsa is still called
    // with it.
    if (LstAulas->currentIndex().isValid() && !LstAulas->currentIndex().data().toString().isEmpty())
      code = numero16(core_.BDAulas().List_Cod(LstAulas, QStringLiteral("rsLstAula")).toString());
    core_.runner().ExecutaAulaAvulsa(code, QString());
  });
}

void FrmKestal::MnuFechar_Click() { encerra(0); }

}  // namespace tavelo::manager
