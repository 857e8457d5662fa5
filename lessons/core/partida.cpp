#include "lessons/core/partida.h"

#include "common/config/tavelo_ruvo.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/cmdline.h"
#include "common/util/launcher.h"
#include "common/util/msgbox.h"
#include "common/util/util_ambiente.h"
#include "common/util/util_texto.h"
#include "lessons/core/gerente.h"
#include "lessons/core/numeros.h"

namespace tavelo::lessons {

ParametrosSiltra LeParametros(const QString& linha, EstadoSiltra& estado) {
  ParametrosSiltra p;
  for (const CommandItem& item : commandLineItems(linha)) {
    const QString chave = item.key.toUpper();
    const QString& valor = item.value;
    if (chave == QLatin1String("CFG")) {
      p.temCfg = true;
      p.cfg = valor;
    } else if (chave == QLatin1String("ALU") || chave == QLatin1String("AL")) {
      if (const auto v = inteiro32(valor)) estado.aluno = *v;
    } else if (chave == QLatin1String("CLASSE") || chave == QLatin1String("CLA") ||
               chave == QLatin1String("CL")) {
      if (const auto v = inteiro32(valor)) estado.classe = *v;
    } else if (chave == QLatin1String("CURSO")) {
      estado.curso = valor;
    } else if (chave == QLatin1String("FILTRO")) {
      estado.filtro = valor;
    } else if (chave == QLatin1String("EL")) {
      estado.filtro.clear();
      p.el = true;
    }
  }
  return p;
}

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

void LigaGerenciador(const EstadoSiltra& estado, const Tavelo_Ruvo& cfg, Gerente& gerente) {
  if (gerente.janela(CaptionInteira) != 0) {
    gerente.envia(MSG_SELECIONA_ROTEIROS, estado.curso);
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
