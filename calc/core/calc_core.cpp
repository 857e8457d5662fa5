// The calculator's dispatcher, navigation and close sequence.
#include "calc/core/calc_core.h"

#include <utility>

#include "calc/core/command_line.h"
#include "calc/core/exercicio.h"
#include "calc/core/gravacao.h"
#include "calc/core/planilha.h"
#include "common/lesson/formato_aula.h"
#include "common/lesson/marcas_texto.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/ansi.h"
#include "common/util/msgbox.h"
#include "common/util/text_routines.h"

namespace tavelo::calc {

CalcCore::CalcCore(CalcHost& host, RandomSource fonte)
    : sorteio(std::move(fonte)), host_(host), cfg_(Tavelo_Ruvo::Options::forCalculator()) {
  // The calculator form is loaded, hidden, from the start.
  janela(Form::Calc).carregada = true;
}

void CalcCore::LeParametros(const QList<LessonItem>& itens) {
  const CommandLine linha = readCommandLine(itens);
  for (const QString& arquivo : linha.configFiles) cfg_.Init(arquivo, QStringLiteral("\\CADASTROS.MDB"));
  if (linha.codAula) aula.CodAula = codAulaDaLinha_ = *linha.codAula;
  if (linha.montagem) estado.Em_Montagem = true;
  if (linha.codAluno) estado.Cod_Aluno = *linha.codAluno;
}

bool CalcCore::aceita(quint32 codigo) {
  return codigo == MSG_TEXTO_AULA || codigo == MSG_ENCERRA || codigo == MSG_ESTADO_ROTEIRO ||
         codigo == MSG_DADOS_JOGO;
}

bool CalcCore::TrataWM_COPYDATA(quint32 codigo, const QString& texto) {
  // A message that waited behind the program's end finds nothing to act on.
  if (encerrado_) return false;
  switch (codigo) {
    case MSG_TEXTO_AULA: recebeAula(texto); return true;
    case MSG_ENCERRA: encerraPorHub(); return true;
    case MSG_ESTADO_ROTEIRO: {
      const QString t = texto.toUpper();
      if (t == QLatin1String("PRIMEIRA")) estado.Primeira_Aula = true;
      if (t == QLatin1String("ULTIMA")) estado.Ultima_Aula = true;
      return true;
    }
    case MSG_DADOS_JOGO:
      Monta_Jogos(texto);
      atualiza();
      return true;
    default: return false;
  }
}

bool CalcCore::reabreEstaEdicao(const QString& texto) const {
  const auto minha = lesson::Le_Revisao(aula.Revisao);
  return lesson::Reabre_Edicao(texto, minha ? minha->edicao : lesson::EdicaoSemRevisao);
}

void CalcCore::recebeAula(QString texto) {
  // The lesson reopened for this editing's author, who kept what another
  // machine stored rather than save his edits over it, takes their place;
  // a lesson of the hub's that waited for authoring then goes on, as it
  // would after a save.
  const bool reaberta = reabreEstaEdicao(texto);
  if (reaberta && aulaEmEspera_)
    host_.depois([this, espera = *std::exchange(aulaEmEspera_, std::nullopt)] {
      if (!encerrado_) recebeAula(espera);
    });
  if (edicoesPendentes() && !reaberta) {
    // Authoring holds edits not yet saved: the new lesson waits for authoring
    // to end (saved, or dropped by the author), so that it replaces nothing.
    aulaEmEspera_ = texto;
    fimDoHubPendente_ = false;
    return;
  }
  estado.Encerrando = false;
  ecoEnviado_ = false;
  saiuDaAula_ = false;
  // A hub that sends a lesson is there: an end held for the last one is over.
  fimDoHubPendente_ = false;
  ++geracao_;
  const qsizetype cmd = texto.indexOf(QLatin1String("CMDEXEC"));
  if (cmd >= 0) texto.truncate(cmd);
  // Each lesson is read whole into a lesson of its own: a text that names no
  // code has the one the command line gave, never the last lesson's. A text
  // the reader cannot take sets up an empty lesson: activity 2, mode 1.
  lesson::Aula nova;
  nova.CodAula = codAulaDaLinha_;
  if (!nova.Le_TextoAula(texto).accepted) {
    nova = lesson::Aula();
    nova.CodAula = codAulaDaLinha_;
  }
  aula = std::move(nova);
  sorteio.Randomize();
  Prepara_Aula();
  atualiza();
  host_.enviaAoHub(MSG_DADOS_JOGO, QString(), false);
}

void CalcCore::navegaCalc(bool proxima) {
  esconde(Form::Calc);
  // The answer key belongs to the lesson left.
  descarrega(Form::Confere);
  estado.Modificado = estado.Primeira_Aula = estado.Ultima_Aula = false;
  (proxima ? calc.Bt_AnteriorHabilitado : calc.Bt_ProximaHabilitado) = true;
  atualiza();
  saiuDaAula_ = true;
  host_.enviaAoHub(proxima ? MSG_PROXIMA : MSG_ANTERIOR, QString(), false);
}

void CalcCore::navegaPlan(bool proxima) {
  esconde(Form::Calc);
  esconde(Form::Plan);
  descarrega(Form::Confere);
  estado.Primeira_Aula = estado.Ultima_Aula = false;
  (proxima ? plan.CmdAnteriorHabilitado : plan.CmdProximaHabilitado) = true;
  atualiza();
  saiuDaAula_ = true;
  host_.enviaAoHub(proxima ? MSG_PROXIMA : MSG_ANTERIOR, QString(), false);
}

void CalcCore::CmdFim_Click() {
  estado.Primeira_Aula = estado.Ultima_Aula = false;
  plan.CmdProximaHabilitado = plan.CmdAnteriorHabilitado = true;
  if (estado.Em_Montagem) {
    mostra(Form::Calc);
  } else {
    esconde(Form::Plan);
    if (estado.Modo == 3) esconde(Form::Calc);
    ZeraPlanilha(plan);
  }
  atualiza();
}

void CalcCore::Bt_Fechar_Click() {
  if (estado.Modo == 3)
    esconde(Form::Calc);
  else
    Finaliza();
  atualiza();
}

void CalcCore::Finaliza() {
  // Unloading the worksheet from here must not ask again.
  if (finalizando_) return;
  finalizando_ = true;
  struct Fim {
    bool& flag;
    ~Fim() { flag = false; }
  } fim{finalizando_};

  int resposta = vbNo;
  std::optional<QString> gravada;  // the lesson text the manager took
  if (estado.Em_Montagem) {
    resposta = MsgBox(QStringLiteral("Deseja salvar as alterações?"), vbYesNoCancel);
    if (resposta == vbCancel) return;
  }
  estado.Modificado = estado.Primeira_Aula = estado.Ultima_Aula = false;
  if (estado.Em_Montagem) {
    if (resposta == vbYes) {
      // Built on a copy: a save not taken leaves the lesson as it came, so the
      // screen's edits stay the only edits (and putting them back undoes them).
      lesson::Aula editada = aula;
      gravaEdicao(editada, Edicao{calc.Cmb_Atividade + 1, calc.Cmb_Modo + 1}, exercicio, plan);
      const lesson::TextoConferido texto = lesson::Monta_TextoAula_Conferido(editada);
      if (!texto.aceito()) {
        MsgBox(texto.mensagem(), vbExclamation);
        atualiza();
        return;
      }
      // A message carries at most MaxTextoMensagem bytes: a longer lesson is
      // refused here with its own reason, and the edits stay on screen.
      if (toAnsi(texto.texto).size() > MaxTextoMensagem) {
        MsgBox(MsgAulaGrandeDemais, vbExclamation);
        atualiza();
        return;
      }
      // Only the script manager saves lessons: without it the edits stay on screen.
      if (!host_.enviaAoHub(MSG_GRAVA_AULA, texto.texto, true)) {
        atualiza();
        return;
      }
      aula = std::move(editada);
      gravada = texto.texto;
    } else {
      estado.Encerrando = true;
      esconde(Form::Confere);
      esconde(Form::Calc);
      esconde(Form::Plan);
      atualiza();
    }
  }
  calc.CmdPlanilhaVisivel = false;
  descarrega(Form::Plan);
  descarrega(Form::Editor);
  descarrega(Form::Confere);
  esconde(Form::Calc);
  atualiza();
  verificaFim();
  fimDoHubAdiado();
  if (aulaEmEspera_ && !janela(Form::Calc).visivel) {
    QString texto = *std::exchange(aulaEmEspera_, std::nullopt);
    // The lesson that waited may be the one just saved: it was sent before the
    // save, so it opens as saved, or authoring it again would undo the save.
    if (gravada && mesmaAula(texto, aula.CodAula)) texto = *gravada;
    host_.depois([this, texto] {
      if (!encerrado_) recebeAula(texto);
    });
  }
}

bool CalcCore::mesmaAula(QString texto, float codAula) {
  const qsizetype cmd = texto.indexOf(QLatin1String("CMDEXEC"));
  if (cmd >= 0) texto.truncate(cmd);
  lesson::Aula a;
  return a.Le_TextoAula(texto).accepted && a.CodAula == codAula;
}

QString CalcCore::textoDaEdicao() const {
  lesson::Aula copia = aula;
  gravaEdicao(copia, Edicao{calc.Cmb_Atividade + 1, calc.Cmb_Modo + 1}, exercicio, plan);
  return copia.Monta_TextoAula();
}

bool CalcCore::edicoesPendentes() const {
  return estado.Em_Montagem && !encerrado_ && janela(Form::Calc).visivel && textoDaEdicao() != edicaoInicial_;
}

void CalcCore::fimDoHubAdiado() {
  if (!fimDoHubPendente_ || janela(Form::Calc).visivel) return;
  fimDoHubPendente_ = false;
  encerraPorHub(true);
}

bool CalcCore::fechaCalc(bool programa) {
  if (estado.Modo == 3 && !estado.Em_Montagem) estado.Encerrando = true;
  if (!estado.Encerrando) {
    if (!programa) {
      Finaliza();
      calc.CmdPlanilhaVisivel = false;
      atualiza();
      return false;
    }
    return true;
  }
  if (estado.Modo == 3) {
    esconde(Form::Calc);
    return true;
  }
  ecoEncerra();
  unhook();
  descarrega(Form::Confere);
  descarrega(Form::Plan);
  descarrega(Form::Editor);
  return true;
}

bool CalcCore::fechaPlan(bool programa) {
  if (estado.Encerrando) {
    ecoEncerra();
    unhook();
    Finaliza();
    descarrega(Form::Editor);
    descarrega(Form::Confere);
    return true;
  }
  // The program's own unload (the end of a lesson screen) closes the sheet.
  if (programa) return true;
  if (estado.Em_Montagem) {
    Finaliza();
    return false;
  }
  esconde(Form::Plan);
  if (estado.Modo == 3) esconde(Form::Calc);
  atualiza();
  return false;
}

void CalcCore::encerraPorHub(bool perdido) {
  if (edicoesPendentes()) {
    // The author's edits outlive the hub: nothing ends; the author hears that
    // the hub is gone once its sender has its answer, and the save goes to
    // whichever manager is there when authoring ends.
    // The hub's 2071 and its window found gone are one end: the author hears of it once.
    if (std::exchange(fimDoHubPendente_, true)) return;
    host_.depois([] { MsgBox(MsgEdicaoGuardada, vbInformation, TituloCalculadora); });
    return;
  }
  // A hub that is gone gets no answer.
  if (perdido) ecoEnviado_ = true;
  estado.Encerrando = true;
  unhook();
  descarrega(Form::Plan);
  descarrega(Form::Calc);
  descarrega(Form::Confere);
  descarrega(Form::Editor);
  // The hub's 2071 is always answered, once.
  ecoEncerra();
  atualiza();
  verificaFim();
}

void CalcCore::ecoEncerra() {
  // After next or previous the hub has the run: past the script's end it has
  // logged it already, and an answer now would log it a second time.
  if (ecoEnviado_ || saiuDaAula_) return;
  ecoEnviado_ = true;
  host_.enviaAoHub(MSG_ENCERRA, QString(), false);
}

void CalcCore::unhook() {
  if (unhooked_) return;
  unhooked_ = true;
  host_.unhook();
}

void CalcCore::descarrega(Form form) {
  Janela& j = janela(form);
  if (!j.carregada) return;
  // An unload in progress is not started again from its own close handling.
  const int bit = 1 << int(form);
  if (descarregando_ & bit) return;
  descarregando_ |= bit;
  bool continua = true;
  if (form == Form::Calc) continua = fechaCalc(true);
  if (form == Form::Plan) continua = fechaPlan(true);
  descarregando_ &= ~bit;
  if (!continua) return;
  j = Janela{};
  if (form == Form::Plan) plan = PlanFace{};
  if (form == Form::Confere) gabarito.clear();
  atualiza();
}

bool CalcCore::fechaPeloUsuario(Form form) {
  const int bit = 1 << int(form);
  descarregando_ |= bit;
  const bool continua = form == Form::Calc ? fechaCalc(false) : fechaPlan(false);
  descarregando_ &= ~bit;
  if (continua) {
    janela(form) = Janela{};
    if (form == Form::Plan) plan = PlanFace{};
  }
  atualiza();
  verificaFim();
  return continua;
}

void CalcCore::fimDaSessao() {
  if (encerrado_) return;
  if (estado.Em_Montagem && janela(Form::Calc).visivel) {
    // The author is asked as the calculator's close asks; the edits he keeps
    // keep the program with them.
    Finaliza();
    if (encerrado_ || janela(Form::Calc).visivel) return;
  }
  // A calculator that never had a lesson has no hub to tell.
  if (geracao_ == 0) ecoEnviado_ = true;
  // Nothing the hub sent is set up any more, and an end it held is this one.
  aulaEmEspera_.reset();
  fimDoHubPendente_ = false;
  encerraPorHub();
}

void CalcCore::verificaFim() {
  if (encerrado_) return;
  if (unhooked_ || (!janela(Form::Calc).carregada && !janela(Form::Plan).carregada)) {
    encerrado_ = true;
    host_.encerraPrograma();
  }
}

void CalcCore::mostra(Form form, bool topo) {
  Janela& j = janela(form);
  j.carregada = j.visivel = true;
  if (topo) j.noTopo = true;
  frente_[std::size_t(form)] = true;
  atualiza();
}

void CalcCore::esconde(Form form) {
  janela(form).visivel = false;
  atualiza();
}

void CalcCore::noTopo(Form form, bool topo) { janela(form).noTopo = topo; }

}  // namespace tavelo::calc
