#include "calc/forms/program.h"

#include <QApplication>
#include <QEvent>
#include <QInputDialog>
#include <QScreen>
#include <QTimer>

#include "calc/forms/f_calc.h"
#include "calc/forms/f_confere.h"
#include "calc/forms/f_plan.h"
#include "common/transport/hub.h"
#include "common/transport/hub_watch.h"
#include "common/transport/mod_kestal.h"
#include "common/ui/f_editor.h"
#include "common/ui/stay_on_top.h"
#include "common/util/cmdline.h"
#include "common/util/handler_gate.h"

namespace tavelo::calc {

Program::Program(RandomSource sorteio) : core_(*this, std::move(sorteio)) {
  calc_ = std::make_unique<F_Calc>(core_);
  plan_ = std::make_unique<F_Plan>(core_);
  confere_ = std::make_unique<F_Confere>(core_);
  editor_ = std::make_unique<lesson::f_Editor>();
  editor_->installEventFilter(this);
}

Program::~Program() = default;

void Program::inicia(const QString& linhaComando) {
  core_.LeParametros(lessonItems(linhaComando));
  hWnd_ = ModKestal::handleOf(calc_.get());
  ModKestal::Hook(
      hWnd_, [this](qint32 de, quint32 codigo, const QString& texto) { return recebe(codigo, texto, de); });
  // The worksheet is found by its caption too.
  ModKestal::handleOf(plan_.get());
  atualiza();
}

bool Program::recebe(quint32 codigo, const QString& texto, qint32 de) {
  if (!CalcCore::aceita(codigo)) return false;
  // The lesson that comes back inside the save's answer settles the author's
  // edits; it waits in the gate like any lesson, and takes their place.
  const bool reaberta = gravando_ && codigo == MSG_TEXTO_AULA && core_.reabreEstaEdicao(texto);
  if (reaberta) reabertaNoEnvio_ = true;
  // A hub that closes ends only its own lessons: another hub's end is taken
  // and the calculator goes on with the lesson it holds; one that waits is
  // judged again when it runs.
  const LessonTicket fim = codigo == MSG_ENCERRA ? hub_.endArrives(de) : LessonTicket{};
  if (codigo == MSG_ENCERRA && fim.n == 0) return true;
  HandlerGate& gate = HandlerGate::program();
  if (codigo == MSG_ENCERRA && ModKestal::hubLost()) {
    // The hub's window is gone: its end is this timer's own work, with nobody
    // waiting for an answer.
    gate.run([this, fim] {
      if (hub_.endEnds(fim)) core_.hubPerdido();
    });
    return true;
  }
  if (codigo == MSG_TEXTO_AULA && !reaberta) {
    // A lesson that an end waiting would close unseen is refused; another
    // hub's is not behind that end, which it leaves without effect.
    if (hub_.lessonBehindEnd(de)) return false;
    // A hub's lesson is the calculator's from its arrival on (the lesson sent
    // back as stored in the edits' place is the same lesson, its hub unchanged).
    const LessonTicket aula = hub_.accepts(de);
    const bool tomada = gate.deliver(
        codigo,
        [this, codigo, texto, aula] {
          if (!hub_.comesOut(aula)) return true;
          // The hub that sent the lesson hears what the calculator says of it.
          if (!core_.encerrado()) hub_.shows(aula);
          return core_.TrataWM_COPYDATA(codigo, texto);
        },
        [this] { return !core_.encerrado(); });
    if (!tomada) hub_.drops(aula);
    return tomada;
  }
  const bool tomada = gate.deliver(
      codigo,
      [this, codigo, texto, fim] {
        if (codigo == MSG_ENCERRA && !hub_.endEnds(fim)) return true;
        return core_.TrataWM_COPYDATA(codigo, texto);
      },
      [this] { return !core_.encerrado(); }, MSG_ENCERRA);
  if (fim.n != 0 && !tomada) hub_.endEnds(fim);
  return tomada;
}

bool Program::enviaAoHub(quint32 codigo, const QString& texto, bool soGerenciador) {
  if (codigo == MSG_GRAVA_AULA) {
    gravando_ = true;
    reabertaNoEnvio_ = false;
    const bool gravada = enviaAulaAoGerenciador(hWnd_, texto, [this] { return reabertaNoEnvio_; });
    gravando_ = false;
    return gravada;
  }
  if (soGerenciador) return sendToHub(hWnd_, codigo, texto, HubTarget::ManagerOnly);
  return hub_.send(hWnd_, codigo, texto);
}

void Program::unhook() { ModKestal::Unhook(); }

void Program::encerraPrograma() {
  // After the running handler: the hub's send must get its answer first. An
  // exit, not a quit: the application takes a quit for the desktop's.
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

void Program::caixaDeEntrada(const QString& prompt, const QString& padrao,
                             std::function<void(const std::optional<QString>&)> resposta) {
  QWidget* pai = QApplication::activeWindow();
  auto* caixa = new QInputDialog(pai ? pai : calc_.get());
  caixa->setObjectName(QStringLiteral("CaixaDeEntrada"));
  caixa->setAttribute(Qt::WA_DeleteOnClose);
  caixa->setLabelText(prompt);
  caixa->setTextValue(padrao);
  // Messages wait while the box is open; the answer is taken when it closes.
  auto aberta = std::make_shared<HandlerGate::Hold>(HandlerGate::program().hold());
  connect(caixa, &QDialog::finished, this, [caixa, aberta, resposta = std::move(resposta)](int resultado) {
    resposta(resultado == QDialog::Accepted ? std::optional<QString>(caixa->textValue()) : std::nullopt);
    aberta->release();
  });
  caixa->open();
}

void Program::depois(std::function<void()> trabalho) {
  // After the running handler and anything it left waiting: through the gate,
  // from the event loop.
  QTimer::singleShot(0, this, [trabalho = std::move(trabalho)] { HandlerGate::program().run(trabalho); });
}

void Program::aplicaJanela(QWidget* w, Form form) {
  const Janela& j = core_.janela(form);
  if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != j.noTopo) setStaysOnTop(w, j.noTopo);
  const bool frente = core_.tomaPedidoDeFrente(form);
  if (j.visivel && (!w->isVisible() || frente)) {
    // Shown, or asked for again while another form covers it ("Volta para Calculadora").
    w->show();
    w->raise();
    w->activateWindow();
  } else if (!j.visivel && w->isVisible()) {
    w->hide();
  }
}

void Program::atualiza() {
  if (atualizando_) return;
  atualizando_ = true;
  calc_->sync();
  plan_->sync();
  confere_->sync();
  if (core_.janela(Form::Confere).visivel && !confere_->isVisible()) {
    // The answer key never covers the keypad: beside the calculator where the
    // screen has room (right, else left), otherwise over its exercise grid.
    const QRect c = calc_->frameGeometry();
    const int largura = confere_->frameGeometry().width();
    const int sobreAGrade = c.left() + c.width() - largura;
    if (core_.posicaoGabarito == PosicaoGabarito::AoLadoDaCalculadora) {
      const QRect tela = calc_->screen() ? calc_->screen()->availableGeometry() : QRect();
      int left = c.right() + 1;
      if (tela.isValid() && left + largura > tela.right() + 1) left = c.left() - largura;
      if (tela.isValid() && left < tela.left()) left = sobreAGrade;
      confere_->move(left, c.top());
    }
    if (core_.posicaoGabarito == PosicaoGabarito::AlinhadaADireita) confere_->move(sobreAGrade, c.top());
  }
  aplicaJanela(calc_.get(), Form::Calc);
  aplicaJanela(plan_.get(), Form::Plan);
  aplicaJanela(confere_.get(), Form::Confere);
  aplicaJanela(editor_.get(), Form::Editor);
  // A scratch sheet unloaded (with its lesson) goes with what was written on
  // it: the next one is a new sheet.
  const bool rascunho = core_.janela(Form::Editor).carregada;
  if (rascunhoCarregado_ && !rascunho) {
    editor_.release()->deleteLater();
    editor_ = std::make_unique<lesson::f_Editor>();
    editor_->installEventFilter(this);
  }
  rascunhoCarregado_ = rascunho;
  atualizando_ = false;
}

void Program::focaVisor() { calc_->Foco_Visor(); }

bool Program::eventFilter(QObject* watched, QEvent* event) {
  // The editor hides itself (its OK button): the core hears of it.
  if (watched == editor_.get() && event->type() == QEvent::Hide && !atualizando_)
    core_.janela(Form::Editor).visivel = false;
  return QObject::eventFilter(watched, event);
}

}  // namespace tavelo::calc
