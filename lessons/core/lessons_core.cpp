#include "lessons/core/lessons_core.h"

#include "common/transport/cod_mensagem.h"
#include "lessons/core/janelas.h"
#include "lessons/core/linhas.h"
#include "lessons/core/niveis.h"
#include "lessons/core/numeros.h"

namespace tavelo::lessons {

LessonsCore::LessonsCore(Gerente& gerente, SomSiltra& som, QObject* parent)
    : QObject(parent), gerente_(gerente), som_(som) {
  // Boxes and dialogs of the lesson runner hold this gate while they are open.
  HandlerGate::setProgram(&gate_);
  reenvio_.setInterval(kIntervaloPedido);
  connect(&reenvio_, &QTimer::timeout, this, &LessonsCore::reenvia);
  IniciaTabelas();
}

LessonsCore::~LessonsCore() {
  if (&HandlerGate::program() == &gate_) HandlerGate::setProgram(nullptr);
}

void LessonsCore::IniciaTabelas() {
  estado_.nivelAtual = kNivelDisc;
  estado_.prefixo = kPrefixoTitulo;
  estado_.filtro = QStringLiteral("EX");
  hover_.limpa();
}

void LessonsCore::notificaBotao(int k) {
  if (observador_) observador_->botaoMudou(k);
}
void LessonsCore::notificaSequencia(int k) {
  if (observador_) observador_->sequenciaMudou(k);
}
void LessonsCore::notificaOpcoes() {
  if (observador_) observador_->opcoesMudaram();
}
void LessonsCore::notificaRotulos() {
  if (observador_) observador_->rotulosMudaram();
}
void LessonsCore::notificaProgresso() {
  if (observador_) observador_->progressoMudou();
}

// --- messages ---

bool LessonsCore::recebe(qint32 wParam, quint32 codigo, const QString& texto) {
  // Whose a sheet's part is counts where it comes, in the manager's order.
  const int dono = codigo == MSG_ROTEIROS_DISCIPLINA ? chegaPlanilha(texto) : 0;
  if (gerente_.enviando()) return trata(wParam, codigo, texto, dono);
  // The dispatcher takes every message: queued, it is certain to run.
  return gate_.deliver(
      codigo, [this, wParam, codigo, texto, dono] { return trata(wParam, codigo, texto, dono); },
      [] { return true; });
}

bool LessonsCore::TrataWM_COPYDATA(qint32 wParam, quint32 codigo, const QString& texto) {
  return trata(wParam, codigo, texto, codigo == MSG_ROTEIROS_DISCIPLINA ? chegaPlanilha(texto) : 0);
}

bool LessonsCore::pedePlanilha(int dono, const QString& texto) {
  // A manager started since owes nothing of the one before.
  const qint32 gerente = gerente_.janela(CaptionPrefixo);
  if (gerente == 0) return false;
  if (gerente != gerentePlanilhas_) {
    planilhasPedidas_.clear();
    gerentePlanilhas_ = gerente;
  }
  planilhasPedidas_.append(dono);
  if (gerente_.envia(MSG_ROTEIROS_DISCIPLINA, texto, CaptionPrefixo)) return true;
  // Not taken: nothing of it can come.
  planilhasPedidas_.removeOne(dono);
  return false;
}

int LessonsCore::chegaPlanilha(const QString& texto) {
  if (planilhasPedidas_.isEmpty()) return 0;
  const int dono = planilhasPedidas_.front();
  if (texto.isEmpty() || texto == FimPlanilhaSemLeitura) planilhasPedidas_.pop_front();
  return dono;
}

bool LessonsCore::trata(qint32 /*wParam*/, quint32 codigo, const QString& texto, int dono) {
  registro_.codigo = codigo;
  registro_.texto = codigo > 0 ? texto : QString();
  // Builders below may nest further messages: each reads its own copy.
  const QString t = registro_.texto;
  switch (codigo) {
    case MSG_LISTA_DISCIPLINAS: respostaDisciplinas_ = true; [[fallthrough]];
    case MSG_LISTA_PROJETOS:
    case MSG_LISTA_TOPICOS:
    case MSG_LISTA_TEMAS:
    case MSG_LISTA_NIVEIS:
    case MSG_LISTA_DISC_ROTEIRO:
    case MSG_LISTA_ROTEIROS:
    case MSG_SELECIONA_ROTEIROS:
      registro_.nivel = static_cast<qint16>(codigo - MSG_LISTA_DISCIPLINAS + 1);
      passoLista();
      break;
    case MSG_AULAS_ROTEIRO: MontaRoteirosBloco(); break;
    case MSG_HISTORICO:
      if (janelas_) janelas_->CarregaLst(t);
      break;
    case MSG_HISTORICO_ZUDUDO:
      if (janelas_) {
        janelas_->CarregaLstBlcs(t);
        janelas_->CompletaLstRotZududo(t);
      }
      break;
    case MSG_LISTA_CURSOS:
      if (janelas_) janelas_->CompletaCmbCursos(t);
      break;
    case MSG_ROTEIROS_SELECIONADOS: Image1_Click(); break;
    case MSG_NOMES_DISCIPLINAS:
      if (janelas_) janelas_->CompletaLstDisc(t);
      break;
    case MSG_ROTEIROS_DISCIPLINA:
      // A reply no sheet asked for fills none.
      if (janelas_ && dono != 0) janelas_->MontaPlanilhaDisciplina(dono, t);
      break;
    case MSG_MANUAIS_JOGOS:
      if (janelas_) janelas_->CompletaLstManual(t);
      break;
    case MSG_ALUNO:
    case MSG_CLASSE: alunoDoGerente(codigo, t); break;
    default: passoLista(); break;
  }
  return true;
}

void LessonsCore::passoLista() {
  const int nivel = registro_.nivel;
  if (registro_.texto.size() < 2 || nivel < 1 || nivel > 7) return;
  tela_.tipo = campoTabela(kTitulosListas, nivel);
  estado_.nivelAtual = campoTabela(kCodigosNiveis, nivel);
  tela_.tipoTag = QString::number(nivel);
  notificaRotulos();
  if (nivel == 5)
    MontaNiveis();
  else
    MontaBotoes();
}

// --- first activation ---

void LessonsCore::primeiraAtivacao() {
  if (ativacaoIniciada_) return;
  ativacaoIniciada_ = true;
  respostaDisciplinas_ = false;
  relogio_.start();
  ++pedidos_;
  // A reply comes inside the send; a busy manager answers later, and the
  // timer asks again until the reply has come.
  gerente_.envia(MSG_LISTA_DISCIPLINAS, estado_.filtro);
  if (respostaDisciplinas_)
    terminaEspera();
  else
    reenvio_.start();
}

void LessonsCore::reenvia() {
  if (!respostaDisciplinas_ && relogio_.elapsed() < esperaMaxima_) {
    // A started manager publishes its window a while after it starts.
    if (gerente_.janela() != 0) {
      ++pedidos_;
      gerente_.envia(MSG_LISTA_DISCIPLINAS, estado_.filtro);
    }
  }
  if (respostaDisciplinas_ || relogio_.elapsed() >= esperaMaxima_) terminaEspera();
}

void LessonsCore::informaAluno(qint32 aluno, qint32 classe) {
  estado_.alunoInformado = aluno;
  gerente_.envia(MSG_ALUNO, QString::number(aluno));
  gerente_.envia(MSG_CLASSE, QString::number(classe));
}

void LessonsCore::terminaEspera() {
  reenvio_.stop();
  estado_.primeiraAtivacao = true;
  // The runner has chosen nobody: the manager keeps the pupil and class it
  // has (its command line's, a script it runs for them) and says which.
  gerente_.envia(MSG_ALUNO, QString());
}

void LessonsCore::alunoDoGerente(quint32 codigo, const QString& texto) {
  // The manager's answer to the runner's question after its first wait.
  const std::optional<qint32> n = inteiro32(texto.trimmed());
  if (!n) return;
  if (codigo == MSG_ALUNO) {
    estado_.aluno = *n;
    estado_.alunoInformado = *n;
  } else {
    estado_.classe = *n;
    if (janelas_) janelas_->mostraAlunoDoGerente(estado_.aluno, estado_.classe);
  }
}

}  // namespace tavelo::lessons
