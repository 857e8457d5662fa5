/*
 * Drives the drawing editor's lesson cycle. It reads a start-up line into the shared EstadoEditor,
 * opens the databases once, loads a lesson into desenho_ and shows it, and answers the hub's
 * messages. A parameter line comes from start-up, from a lesson code, or from MSG_TEXTO_AULA, and
 * passes through LeParametros into st_. Inicia_Editor then sets the folders, copies the modes to
 * objetos_, opens the banks on first need and loads the lesson. The screen is reached only through
 * tela_, and every call checks it, so the program still runs without one.
 */
#include "drawing/core/editor/programa.h"

#include "common/lesson/lesson_numbers.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/games_reply.h"
#include "common/util/launcher.h"
#include "common/util/msgbox.h"
#include "common/util/util_ambiente.h"
#include "common/util/util_texto.h"
#include "drawing/core/editor/parametros.h"
#include "drawing/core/model/carga.h"
#include "drawing/core/model/texto_desenho.h"

namespace tavelo::drawing {

// objetos_, ferramentas_ and paletas_ take the members listed before them here. The bank callbacks
// forward to tela_ only when a screen is attached, so opening the banks without one skips progress
// and clipboard work.
ProgramaDesenho::ProgramaDesenho()
    : cfg_(Tavelo_Ruvo::Options::forDrawingEditor()),
      bancos_(cfg_),
      servicos_(bancos_, cfg_),
      objetos_(desenho_, servicos_),
      ferramentas_(objetos_, desenho_, marcas_, st_),
      paletas_(objetos_, desenho_, marcas_, st_, ferramentas_) {
  bancos_.avancaProgresso = [this](int passos) {
    if (tela_) tela_->Avanca_Progresso(passos);
  };
  bancos_.limpaAreaTransferencia = [this] {
    if (tela_) tela_->limpaAreaTransferencia();
  };
}

ProgramaDesenho::~ProgramaDesenho() = default;

// Each call builds fresh actions that the line's reading may call: loading the configuration,
// opening a pupil's drawings and reading a text drawing. The mark settings found in the line are
// then copied to marcas_.
void ProgramaDesenho::LeParametros(const QString& linha) {
  AcoesParametros acoes;
  acoes.carregaConfiguracao = [this](const QString& arquivo) {
    cfg_.Init(arquivo, QStringLiteral("\\CADASTROS.MDB"));
  };
  acoes.carregaDesenhosAluno = [this](qint32 aluno) { bancos_.Carrega_Desenhos_Aluno(aluno); };
  acoes.leTextoDesenho = [this](const QString& arquivo) {
    // A positive count from Le_Texto_Desenho shows the 200-object limit message.
    if (Le_Texto_Desenho(utilTexto().LeArquivo(arquivo), desenho_) > 0)
      MsgBox(QStringLiteral("Não é mais possivel incluir mais Objetos.\r\nA quantidade máxima são 200."),
             vbOKOnly);
  };
  drawing::LeParametros(linha, st_, acoes);
  marcas_.ativas = st_.MarcasAtivas;
  marcas_.arquivo = st_.ArquivoMarcas;
}

// Answers false only when RUVO.MDB is not in the configured folder. A run that is not hooked to a
// hub counts as standalone (Avulso).
bool ProgramaDesenho::inicia(const QString& linha) {
  LeParametros(linha);
  st_.UsuarioDaLinha = st_.ModoAluno;
  const QString ruvo = cfg_.Config(QStringLiteral("RUVO_MDB")) + QStringLiteral("\\RUVO.MDB");
  if (!utilTexto().ExisteArquivo(ruvo)) {
    MsgBox(QStringLiteral("Execute o CD-ROM \"Tavelo\" ao menos UMA VEZ para utilizar este sistema!"),
           vbCritical, QStringLiteral("Zudozir"));
    return false;
  }
  st_.Fechando = false;
  st_.TemPlacaSom = cfg_.VerificarPlacaSom();
  st_.Avulso = !st_.Enganchado;
  return true;
}

void ProgramaDesenho::iniciaEnganchado() {
  // The line is "/AU:" plus the lesson code, and " /AL:" plus the pupil code when there is one. A
  // lesson code of 0 or below loads nothing.
  if (st_.CodigoAula > 0) {
    QString linha = QStringLiteral("/AU:") + lesson::singleText(st_.CodigoAula);
    if (st_.CodigoAluno != 0) linha += QStringLiteral(" /AL:") + lesson::singleText(st_.CodigoAluno);
    Inicia_Editor(linha);
  }
}

void ProgramaDesenho::Acerta_Pastas() {
  st_.PastaMM = cfg_.Config(QStringLiteral("RUVO_MM"));
  st_.PastaFig = st_.PastaMM + QStringLiteral("\\fig\\");
  st_.PastaSom = st_.PastaMM + QStringLiteral("\\som\\");
  servicos_.pastaFig = st_.PastaFig;
}

// Order matters: the folders depend on the configuration the line may load, and objetos_ must know
// the modes before a text lesson is shown. A text lesson skips the databases. Carrega_Aula may
// replace a zero lesson code in st_ with the first lesson's code.
void ProgramaDesenho::Inicia_Editor(const QString& linha) {
  st_.LinhaParametros = linha;
  LeParametros(linha);
  Acerta_Pastas();
  objetos_.ModoAluno = st_.ModoAluno;
  objetos_.ModoTexto = st_.ModoTexto;
  if (st_.ModoTexto) {
    mostraAula();
    return;
  }
  if (!st_.BancosAbertos) {
    bancos_.Abre_Bancos(desenho_);
    st_.BancosAbertos = true;
  }
  if (tela_) {
    tela_->processaEventos();
    tela_->Atualiza_Progresso(QStringLiteral("Abrindo Editor de Desenhos"));
  }
  marcas_.limpa();
  Carrega_Aula(st_.CodigoAula, desenho_, bancos_);
  if (tela_) {
    tela_->Avanca_Progresso(2);
    mostraAula();
    tela_->Avanca_Progresso(1);
    tela_->fechaProgresso();
  }
}

// Answers true for the three codes handled here and false for any other, leaving those to the
// caller.
bool ProgramaDesenho::TrataWM_COPYDATA(qint32, quint32 codigo, const QString& texto) {
  switch (codigo) {
    case MSG_TEXTO_AULA: {
      // The pupil, name and closed flags are cleared before the line is read, so none carries over
      // from the previous lesson unless the new line sets it.
      st_.ModoTexto = false;
      st_.CodigoAluno = 0;
      st_.NomeDesenho.clear();
      st_.DesenhoNomeado = false;
      st_.AulaFechada = false;
      Inicia_Editor(QStringLiteral("/AU:") + texto);
      // A lesson without a pupil leaves no earlier pupil's drawings open to be written.
      if (st_.CodigoAluno == 0) bancos_.Fecha_Desenhos_Aluno();
      // The ready message goes to a hub only when one is there.
      if (tela_) tela_->avisaHubPronto();
      return true;
    }
    case MSG_DADOS_JOGO: Monta_Jogos(texto); return true;
    case MSG_ENCERRA:
      st_.Fechando = true;
      if (tela_) tela_->fecha();
      return true;
    default: return false;
  }
}

void ProgramaDesenho::Monta_Jogos(const QString& texto) {
  // An answer that does not parse, or a missing screen, leaves the games button as it is.
  const std::optional<GameEntry> jogo = parseGamesReply(texto);
  if (jogo && tela_) tela_->botaoJogos(jogo->file, jogo->name, jogo->visible);
}

bool ProgramaDesenho::enviaHub(quint32 codigo) { return tela_ && tela_->enviaHub(codigo); }

// In a standalone run the program ends and no hub is told. Otherwise the objects are cleared, the
// hub hears the lesson ended, and the window hides.
void ProgramaDesenho::Encerra_Aula() {
  if (st_.Avulso) {
    if (encerraPrograma) encerraPrograma();
    return;
  }
  objetos_.Apaga();
  enviaHub(MSG_ENCERRA);
  if (tela_) tela_->esconde();
}

void ProgramaDesenho::mostraAula() {
  if (tela_) tela_->IniciaAula();
  marcaSalvo();
}

// Builds one text picture of the drawing. It starts with objetos_.lista(), then adds an
// "id|file|figure" line per object in stack order. The last line has no newline and holds the
// background colour, background file, and the header's figure and sound files, joined by "|".
QString ProgramaDesenho::retrato() const {
  QString r = objetos_.lista();
  for (const int id : objetos_.pilha())
    r += QString::number(id) + u'|' + objetos_.elemento(id).arquivo + u'|' + objetos_.Figura(id) + u'\n';
  return r + QString::number(objetos_.corFundo()) + u'|' + objetos_.arquivoFundo() + u'|' +
         desenho_.cabecalho.FI_NomeArq + u'|' + desenho_.cabecalho.SO_NomeArq;
}

void ProgramaDesenho::navega(quint32 codigo) {
  // The arrows end the lesson as a close does: a changed drawing is not dropped unasked.
  if (!st_.MarcasAtivas && !perguntaSalvar(false)) return;
  Encerra_Aula();
  if (st_.Avulso) return;
  // Pending events run between ending the lesson and sending the direction to the hub.
  if (tela_) tela_->processaEventos();
  enviaHub(codigo);
}

void ProgramaDesenho::Bt_Anterior_Click() { navega(MSG_ANTERIOR); }
void ProgramaDesenho::Bt_Proxima_Click() { navega(MSG_PROXIMA); }

void ProgramaDesenho::CmdJogos_Click(const QString& arquivo) {
  if (!tela_) return;
  // The installation's games folder, else the one of the key DBZUDUDO.
  if (tela_->abreJogo(arquivo, QStringLiteral("\\TAVELO2001\\DBZUDUDO\\Jogos\\"))) return;
  // The second folder is tried only when the first did not open the game and DBZUDUDO is set.
  const QString dbzududo = cfg_.Config(QStringLiteral("DBZUDUDO"));
  if (!dbzududo.isEmpty()) tela_->abreJogo(arquivo, dbzududo + QStringLiteral("\\Jogos\\"));
}

}  // namespace tavelo::drawing
