#include "lessons/forms/program.h"

#include <QApplication>
#include <QTimer>

#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"
#include "common/util/twips.h"
#include "lessons/core/partida.h"
#include "lessons/forms/f.h"
#include "lessons/forms/janelas_professor.h"

namespace tavelo::lessons {

Program::Program()
    : cfg_(Tavelo_Ruvo::Options::forLessonRunner()),
      gerente_([] { return ModKestal::hookedWindow(); }),
      core_(gerente_, som_) {}

Program::~Program() { FinalizaPrograma(); }

int Program::Main(const QString& linhaComando) {
  som_.setPlacaSom(cfg_.VerificarPlacaSom());
  core_.estado().placaSom = som_.placaSom();
  if (outraInstancia()) return 0;

  core_.IniciaTabelas();
  const ParametrosSiltra p = LeParametros(linhaComando, core_.estado());
  if (!carregaConfiguracao(p, cfg_)) return 1;
  core_.setConfiguracao(&cfg_);

  f_ = std::make_unique<F>(core_);
  f_->setAoFechar([this] { fecha(); });
  janelas_ = std::make_unique<JanelasProfessor>(core_, bd_, cfg_, *f_);
  core_.setJanelas(janelas_.get());
  f_->move(twipsPoint(100, 40));
  f_->show();
  // The receiver is in place before the first request: the manager answers inside it.
  ModKestal::Hook(f_.get(), [this](qint32 wParam, quint32 codigo, const QString& texto) {
    return core_.recebe(wParam, codigo, texto);
  });
  ligado_ = true;
  LigaGerenciador(core_.estado(), cfg_, core_.canal());
  f_->T.start();
  // The first list is asked for once the window is up and the event loop runs.
  QTimer::singleShot(0, &core_, [this] { core_.primeiraAtivacao(); });
  return kContinua;
}

void Program::fecha() {
  if (f_) f_->hide();
  FinalizaPrograma();
  QCoreApplication::exit(0);
}

void Program::FinalizaPrograma() {
  if (!ligado_) return;
  ligado_ = false;
  core_.canal().envia(MSG_FECHA, QString());
  if (f_) f_->T.stop();
  core_.setJanelas(nullptr);
  if (janelas_) janelas_->fecha();
  som_.ParaSom();
  // The hook goes with the database: a message that comes later finds no receiver.
  if (bd_.ExisteAlias(QStringLiteral("Alunos")) || bd_.ExisteAlias(QStringLiteral("RSClasses")))
    (void)bd_.Fechar();
  ModKestal::Unhook();
}

}  // namespace tavelo::lessons
