#include "lessons/core/partida.h"

#include "common/config/tavelo_ruvo.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/launcher.h"
#include "common/util/msgbox.h"
#include "common/util/util_ambiente.h"
#include "common/util/util_texto.h"
#include "lessons/core/canal.h"

namespace tavelo::lessons {

bool carregaConfiguracao(const ParametrosSiltra& p, Tavelo_Ruvo& cfg) {
  QString origem = p.cfg;
  if (!p.temCfg) {
    origem = utilTexto().Antes(utilAmbiente().UnidadeCD(5), QString(QChar(0)));
    if (origem.isEmpty()) {
      MsgBox(kMensagemSemCD, vbCritical + vbOKOnly, kTituloPrograma);
      return false;
    }
  }
  if (!cfg.Init(origem, QStringLiteral("\\CADASTROS.MDB"))) return false;
  // The file the EEG program reads is written by the manager for the scripts
  // run; EL starts afresh. Without the folder setting there is nothing to delete.
  const QString eletro = cfg.Config(QStringLiteral("DIR_ELETRO"));
  if (p.el && !eletro.isEmpty()) utilTexto().ApagaArquivo(eletro + QStringLiteral("\\Roteiros.txt"));
  return true;
}

bool outraInstancia() { return utilAmbiente().AchaJanela(caption::LessonRunnerPrefix, 0) != 0; }

void LigaGerenciador(const EstadoSiltra& estado, const Tavelo_Ruvo& cfg, CanalGerente& canal) {
  // A manager that runs selects the course's scripts (it owes no reply).
  if (canal.presente(CaptionInteira)) {
    canal.envia(MSG_SELECIONA_ROTEIROS, estado.curso);
    return;
  }
  // The manager is the suite's own program: found beside this one, else in the
  // configured programs folder, else on PATH; its items go as separate
  // arguments, so a course or a path with blanks stays whole.
  ProgramCall chamada;
  chamada.program =
      parseProgramCall(cfg.Config(QStringLiteral("RUVO_EXE")) + QStringLiteral("\\Kestal.exe")).program;
  chamada.arguments = {QStringLiteral("/cfg:") + cfg.caminhoArquivo(),
                       QStringLiteral("/Curso:") + estado.curso};
  chamada.style = 1;
  programRunner().run(chamada);
}

}  // namespace tavelo::lessons
