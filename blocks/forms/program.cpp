#include "blocks/forms/program.h"

#include <QApplication>
#include <QInputDialog>
#include <QPushButton>
#include <QTimer>

#include "blocks/core/blocos.h"
#include "blocks/forms/f_alunos.h"
#include "blocks/forms/f_aux.h"
#include "blocks/forms/f_graficos.h"
#include "blocks/forms/f_princip.h"
#include "blocks/forms/f_zududo.h"
#include "common/transport/mod_kestal.h"
#include "common/util/handler_gate.h"

namespace tavelo::blocks {

Program::Program(LessonPrograms* programas) {
  if (!programas) {
    sistema_ = std::make_unique<SystemPrograms>();
    programas = sistema_.get();
  }
  programas_ = programas;
  core_ = std::make_unique<BlocksCore>(*this, *programas_);
  saida_ = [] { QCoreApplication::exit(0); };
  pergunta_ = [](const QString& prompt, const QString& titulo, const QString& padrao) {
    bool ok = false;
    // A modal question inside the copy's click: while it is open, messages,
    // the writer's retries and the windows' steps wait for the gate (they
    // queue behind the click); only painting and the tips' timers run here.
    const HandlerGate::Hold aberta = HandlerGate::program().hold();
    const QString r = QInputDialog::getText(nullptr, titulo, prompt, QLineEdit::Normal, padrao, &ok);
    return ok ? r : QString();
  };
  copia_ = std::make_unique<CopiaMidia>(core_->Configuracao(), core_->estado(),
                                        [this](const QString& p, const QString& t, const QString& d) {
                                          return pergunta_ ? pergunta_(p, t, d) : QString();
                                        });
}

FAlunos& Program::fAlunos() {
  if (!alunos_) alunos_ = std::make_unique<FAlunos>(*this);
  return *alunos_;
}

FGraficos& Program::fGraficos() {
  if (!graficos_) graficos_ = std::make_unique<FGraficos>(*this);
  return *graficos_;
}

Program::~Program() {
  if (hWnd_ != 0 && ModKestal::hookedWindow() == hWnd_) ModKestal::Unhook();
}

bool Program::Main(const QString& linhaComando) {
  BlocksCore& c = *core_;
  if (!c.perguntaGerenciador()) return false;
  if (!c.LeParametros(linhaComando)) return false;
  // A read-only database is copied first, so that the run writes into the copy.
  c.CopiaCadastro();
  c.AbreCadastro();
  c.estado().RotAtual = 1;
  c.estado().AulaAtual = 1;
  if (!c.CarregaZududo()) return false;

  principal_ = std::make_unique<FPrincip>(*this);
  roteiros_ = std::make_unique<FZududo>(*this);
  aux_ = std::make_unique<FAux>(*this);
  aux_->criaMeses(c.estado().Meses);
  // The script window is the one published and hooked; the side panel's
  // announcement below is sent from it.
  roteiros_->setWindowTitle(QStringLiteral("Série: ") + c.estado().NomeNivel);
  hWnd_ = ModKestal::handleOf(roteiros_.get());
  ModKestal::Hook(hWnd_, [this](qint32 wParam, quint32 code, const QString& texto) {
    return core_->recebe(code, texto, wParam);
  });
  if (sistema_) sistema_->setSender(hWnd_);
  aux_->Form_Load();
  roteiros_->Form_Load();

  c.LeRoteirosSelecionados();
  c.iniciaEstado();
  principal_->acertaBotao();
  principal_->show();
  aux_->raise();
  return true;
}

void Program::emHandler(std::function<void()> work) { core_->gate().run(std::move(work)); }

void Program::AbreBloco(int mes, int disciplina) {
  // A block parsed again replaces the script table: never inside another handler.
  emHandler([this, mes, disciplina] { abreBloco(mes, disciplina); });
}

void Program::abreBloco(int mes, int disciplina) {
  const BlocksCore::Abertura a = core_->AbreBloco(mes, disciplina);
  if (a == BlocksCore::Abertura::ArquivoAusente) return;
  principal_->hide();
  roteiros_->show();
  roteiros_->raise();
  roteiros_->activateWindow();
  roteiros_->CmdManual()->setProperty("tag", QString::number(disciplina));
  if (a == BlocksCore::Abertura::NaoDisponivel) {
    roteiros_->semRoteiros();
    return;
  }
  roteiros_->setTitulo(QStringLiteral("Roteiros de ") + NomeDisciplina(QString::number(estado().CodDisc)));
  roteiros_->mostraRoteiros();
}

void Program::encerra() {
  if (encerrando_) return;
  encerrando_ = true;
  // What was taken before (answered true) is handled first, as the close's:
  // it runs ahead in the gate's queue. The windows go once the core has closed.
  core_->fecha([this] { fecha(); });
}

void Program::fechaPrincipal() {
  if (principal_ && aux_->chkSelec()->isChecked()) aux_->chkSelec()->setChecked(false);
  if (principal_)
    encerra();
  else
    saida_();
}

void Program::fecha() {
  ModKestal::Unhook();
  hWnd_ = 0;
  roteiros_->TmrRot()->stop();
  aux_->hide();
  if (alunos_) alunos_->hide();
  if (graficos_) graficos_->hide();
  roteiros_->hide();
  principal_->hide();
  QTimer::singleShot(0, this, [this] { saida_(); });
}

void Program::fechaRoteiros() {
  // 2062 arrives inside its sender's send: the window closes once that has returned.
  if (roteiros_) QTimer::singleShot(0, roteiros_.get(), [this] { roteiros_->close(); });
}

void Program::focaRoteiros() {
  if (roteiros_ && roteiros_->isVisible()) roteiros_->activateWindow();
}

void Program::encerraPrograma() {
  QTimer::singleShot(0, this, [this] {
    if (principal_)
      encerra();
    else
      saida_();
  });
}

}  // namespace tavelo::blocks
