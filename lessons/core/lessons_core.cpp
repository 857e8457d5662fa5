#include "lessons/core/lessons_core.h"

#include "common/transport/cod_mensagem.h"
#include "common/util/msgbox.h"
#include "lessons/core/historico.h"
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
  vigiaGerente_.setInterval(kVigiaGerente);
  // A look like any handler: after the one running, never inside it.
  connect(&vigiaGerente_, &QTimer::timeout, this, [this] { gate_.run([this] { acompanhaGerente(); }); });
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
  // Whose a reply is counts where it comes, in the manager's order; whether
  // its request is still current counts when it is handled.
  const CanalGerente::Chegada chegada = canal_.chega(codigo, texto);
  if (gerente_.enviando()) return trata(wParam, codigo, texto, chegada);
  // The dispatcher takes every message: queued, it is certain to run.
  return gate_.deliver(
      codigo, [this, wParam, codigo, texto, chegada] { return trata(wParam, codigo, texto, chegada); },
      [] { return true; });
}

bool LessonsCore::TrataWM_COPYDATA(qint32 wParam, quint32 codigo, const QString& texto) {
  return trata(wParam, codigo, texto, canal_.chega(codigo, texto));
}

bool LessonsCore::trata(qint32 /*wParam*/, quint32 codigo, const QString& texto,
                        const CanalGerente::Chegada& chegada) {
  // A reply no request owes, or whose request was replaced or forgotten
  // since (judged now, however long it waited behind a box), is taken and
  // dropped: it fills no list that is not its own.
  if (!canal_.atual(chegada)) return true;
  // A selection answers the course it was asked for.
  const auto curso = cursosPedidos_.find(chegada.pedido);
  const std::optional<QString> cursoPedido =
      codigo == MSG_ROTEIROS_SELECIONADOS && curso != cursosPedidos_.end() ? std::optional(curso->second)
                                                                           : std::nullopt;
  if (cursoPedido) cursosPedidos_.erase(curso);
  // The manager could not read what was asked (it said why): no list, no change.
  // A sheet's request ends with it all the same.
  if (chegada.resposta && texto == RespostaSemLeitura && codigo != MSG_ROTEIROS_DISCIPLINA) return true;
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
      // Which list a block's scripts fill is its request's.
      if (janelas_) janelas_->MontaListaBlocos(chegada.dono, t);
      break;
    case MSG_LISTA_CURSOS:
      if (janelas_) janelas_->CompletaCmbCursos(t);
      break;
    case MSG_ROTEIROS_SELECIONADOS:
      if (cursoPedido) estado_.curso = *cursoPedido;
      Image1_Click();
      break;
    case MSG_NOMES_DISCIPLINAS:
      if (janelas_) janelas_->CompletaLstDisc(t);
      break;
    case MSG_ROTEIROS_DISCIPLINA:
      // Which sheet a part fills is its request's.
      if (janelas_) janelas_->MontaPlanilhaDisciplina(chegada.dono, t);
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

void LessonsCore::pedeLista(quint32 codigo, const QString& texto, bool substitui) {
  canal_.pede(donoArvore_, codigo, texto, CaptionInteira, substitui);
}

void LessonsCore::pedeSelecao(const QString& texto) {
  canal_.pede(donoSelecao_, MSG_SELECIONA_ROTEIROS, texto, CaptionPrefixo, false);
}

void LessonsCore::escolheCurso(qint32 codigo) {
  const QString curso = QString::number(codigo);
  // Kept before the request goes: its answer (2114) may come inside the send.
  const int pedido = canal_.proximoPedido();
  cursosPedidos_[pedido] = curso;
  if (canal_.pede(donoSelecao_, MSG_SELECIONA_ROTEIROS, pedidoCurso(codigo), CaptionPrefixo, false) != 0)
    return;
  // With no manager there is nobody to ask: the next one starts with it.
  cursosPedidos_.erase(pedido);
  estado_.curso = curso;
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
  pedeLista(MSG_LISTA_DISCIPLINAS, estado_.filtro);
  if (respostaDisciplinas_)
    terminaEspera();
  else
    reenvio_.start();
}

void LessonsCore::reenvia() {
  if (!respostaDisciplinas_ && relogio_.elapsed() < esperaMaxima_) {
    // A started manager publishes its window a while after it starts.
    if (canal_.presente()) {
      ++pedidos_;
      // The same request again: whichever reply comes first shows the list.
      pedeLista(MSG_LISTA_DISCIPLINAS, estado_.filtro, false);
    }
  }
  if (respostaDisciplinas_ || relogio_.elapsed() >= esperaMaxima_) terminaEspera();
}

void LessonsCore::informaAluno(qint32 aluno, qint32 classe, qint32 escolhidoEm) {
  // The teacher's choice: the answer still owed to the question before is
  // no longer whom the runner shows.
  perguntaAluno_ = false;
  alunoProprio_ = true;
  estado_.aluno = aluno;
  estado_.classe = classe;
  // Her word, from where she chose: the manager tells it from the runner's
  // telling of its scripts' pupil, which changes no run of the manager's own.
  if (escolhidoEm != 0 && canal_.escolha(escolhidoEm, MSG_ALUNO, QString::number(aluno)))
    canal_.escolha(escolhidoEm, MSG_CLASSE, QString::number(classe));
  // Told to the manager up now; without one, to the next that comes.
  gerenteInformado_ = 0;
  acompanhaGerente();
  if (!vigiaGerente_.isActive()) vigiaGerente_.start();
}

bool LessonsCore::executaRoteiro(qint32 codigo) {
  // Without a pupil the manager logs nothing of the run: said before it starts.
  if (estado_.aluno == 0 &&
      MsgBox(QStringLiteral("Nenhum aluno foi selecionado: as respostas deste roteiro não serão "
                            "gravadas.\r\nDeseja executá-lo assim mesmo?"),
             vbYesNo + vbExclamation, QStringLiteral("Roteiro sem aluno")) != vbYes)
    return false;
  // The run is the pupil's the runner shows now: a late answer to its
  // question of whom the manager had changes her no more.
  perguntaAluno_ = false;
  const qint32 janela = gerente_.janela();
  if (!dizAluno()) return false;
  gerenteInformado_ = janela;
  return canal_.envia(MSG_EXECUTA_ROTEIRO, QString::number(codigo));
}

bool LessonsCore::dizAluno() {
  return canal_.envia(MSG_ALUNO, QString::number(estado_.aluno)) &&
         canal_.envia(MSG_CLASSE, QString::number(estado_.classe));
}

void LessonsCore::acompanhaGerente() {
  const qint32 janela = gerente_.janela();
  if (janela == 0 || janela == gerenteInformado_) return;
  if (alunoProprio_) {
    if (dizAluno()) gerenteInformado_ = janela;
    return;
  }
  // The runner has chosen nobody: the manager keeps the pupil and class it
  // has (its command line's, a script it runs for them) and says which, once
  // the first wait is over. The answer may come inside the send.
  if (!estado_.primeiraAtivacao) return;
  perguntaAluno_ = true;
  if (canal_.envia(MSG_ALUNO, QString()))
    gerenteInformado_ = janela;
  else
    perguntaAluno_ = false;
}

void LessonsCore::terminaEspera() {
  reenvio_.stop();
  estado_.primeiraAtivacao = true;
  // The manager is told whom the teacher chose, or asked whom it has; so is
  // every manager whose window comes later (closed or killed, and started
  // again by hand while the runner stays open).
  acompanhaGerente();
  if (!vigiaGerente_.isActive()) vigiaGerente_.start();
}

void LessonsCore::alunoDoGerente(quint32 codigo, const QString& texto) {
  // The manager's answer to the runner's question after its first wait.
  if (!perguntaAluno_) return;
  const std::optional<qint32> n = inteiro32(texto.trimmed());
  if (!n) return;
  if (codigo == MSG_ALUNO) {
    estado_.aluno = *n;
  } else {
    estado_.classe = *n;
    perguntaAluno_ = false;
    // The manager's pupil is the runner's now, told to any manager that comes.
    if (estado_.aluno != 0) alunoProprio_ = true;
    if (janelas_) janelas_->mostraAlunoDoGerente(estado_.aluno, estado_.classe);
  }
}

}  // namespace tavelo::lessons
