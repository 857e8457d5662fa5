#include "blocks/core/blocks_core.h"

#include <QDir>
#include <QFileInfo>

#include "blocks/core/command_line.h"
#include "blocks/core/selecao.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/msgbox.h"
#include "common/util/paths.h"
#include "common/util/util_ambiente.h"
#include "common/util/util_texto.h"

namespace tavelo::blocks {
namespace {

const QString kCadastro = QStringLiteral("\\CADASTROS.MDB");

// The disc's root as a prefix, cut at its first zero character.
QString discRoot() { return utilTexto().Antes(utilAmbiente().UnidadeCD(5), QString(QChar(0))); }

bool folderExists(const QString& suitePath) { return QFileInfo(nativePath(suitePath)).isDir(); }

// The ".kbx" names of a folder (letter case ignored), as the file system lists them.
QStringList blockFiles(const QString& folder) {
  const QString nativo = nativePath(folder);
  if (!QFileInfo(nativo).isDir()) return {};
  return QDir(nativo).entryList({QStringLiteral("*.kbx")}, QDir::Files, QDir::Unsorted);
}

}  // namespace

BlocksCore::BlocksCore(BlocksHost& host, LessonPrograms& programas)
    : host_(host),
      programas_(programas),
      cfg_(Tavelo_Ruvo::Options::forPlayer()),
      respostas_(st_.RespostasRoteiro, log_, [this] { return donoAgora(); }) {
  // Boxes and dialogs of the block runner hold this gate while they are open.
  HandlerGate::setProgram(&gate_);
  // A run without a script code is not logged.
  respostas_.setScriptRequired(true);
  preparaLog();
}

BlocksCore::~BlocksCore() {
  if (&HandlerGate::program() == &gate_) HandlerGate::setProgram(nullptr);
}

QString BlocksCore::windowsFolder() const { return utilAmbiente().PastaWindows(); }

bool BlocksCore::perguntaGerenciador() {
  if (programas_.find(caption::ScriptManager, 2) == 0) return true;
  return MsgBox(QStringLiteral("Este programa já está sendo executado.\r\nDeseja executá-lo mesmo assim"),
                vbYesNo + vbInformation, QStringLiteral("Atenção")) != vbNo;
}

bool BlocksCore::LeParametros(const QString& linha) {
  const UtilTexto& ut = utilTexto();
  if (linha.contains(QStringLiteral("/?"))) MsgBox(textoAjuda(), vbOKOnly + vbInformation, kTituloAjuda);
  QString cd = discRoot();
  const LinhaDeComando l0 = leLinha(linha, cd);
  if (!l0.semCD) {
    while (!ut.ExisteArquivo(cd + QStringLiteral("ruvo_cnf.txt"))) {
      if (MsgBox(textoInsiraCD(), vbOKCancel + vbInformation, kTituloCDAusente) == vbCancel) {
        MsgBox(kFimDoPrograma, vbOKOnly, kTituloCDAusente);
        return false;
      }
      cd = discRoot();  // a disc put in meanwhile
    }
  }
  const LinhaDeComando l = leLinha(linha, cd);
  linhaTemCfg_ = l.temCfg;
  bool carregada = false;
  for (const CommandItem& item : l.itens) {
    const QString chave = item.key.toUpper();
    if (chave == QLatin1String("CFG")) {
      if (ut.ExisteArquivo(item.value)) {
        cfg_.Init(item.value, kCadastro);
        st_.ArqConfig = item.value;
        carregada = true;
      }
    } else if (chave == QLatin1String("NIVEL")) {
      st_.Nivel = item.value;
      if (const auto nome = nomeNivel(item.value)) st_.NomeNivel = *nome;
    } else if (chave == QLatin1String("ESCOLAS") || chave == QLatin1String("ESC") ||
               chave == QLatin1String("ESCOLA")) {
      st_.MultiUsuario = true;
    } else if (chave == QLatin1String("CLASSE")) {
      if (const auto n = numeroLong(item.value)) st_.CodClasse = *n;
    } else if (chave == QLatin1String("NOMECLASSE")) {
      st_.NomeClasse = item.value;
    }
  }
  if (!carregada) {
    const QString doCD = cd + QStringLiteral("ruvo_cnf.txt");
    if (!ut.ExisteArquivo(doCD)) {
      CriaConfiguracao();
      const QString padrao = arquivoConfiguracaoPadrao(windowsFolder());
      cfg_.Init(padrao, kCadastro);
      st_.ArqConfig = padrao;
    } else {
      // "/CFG:" named a missing file while the disc holds one: the disc's is
      // loaded, rather than running with no configuration at all.
      cfg_.Init(doCD, kCadastro);
      st_.ArqConfig = doCD;
    }
  }
  if (st_.Nivel.isEmpty()) st_.Nivel = QStringLiteral("F1");
  return true;
}

void BlocksCore::CriaConfiguracao() {
  const UtilTexto& ut = utilTexto();
  const QString w = windowsFolder();
  const QString cd = discRoot();
  const QString texto = textoConfiguracaoPadrao(w, cd, ut.ExisteArquivo(cd + QStringLiteral("cfg\\Ruvo.cfg")),
                                                folderExists(cd + QStringLiteral("ruvo_mm\\")), linhaTemCfg_,
                                                cfg_.Config(QStringLiteral("RUVO_CAD")));
  const QString arquivo = arquivoConfiguracaoPadrao(w);
  // The suite's folder under the system folder is ours to make.
  QDir().mkpath(nativePath(w + QStringLiteral("\\TAVELO2001")));
  UtilAmbiente& ua = utilAmbiente();
  ua.DefineArquivo(arquivo);
  if (ua.ArquivoMarcado()) ua.TiraSomenteLeitura(arquivo);
  ut.ApagaArquivo(arquivo);
  ut.GravaArquivo(arquivo, texto);
}

bool BlocksCore::CarregaZududo() {
  const UtilTexto& ut = utilTexto();
  const QString w = windowsFolder();
  const QString primeira = cfg_.Config(QStringLiteral("DBZUDUDO")) + QLatin1Char('\\') + st_.Nivel;
  const QString segunda = w + QStringLiteral("\\TAVELO2001\\DBZUDUDO\\") + st_.Nivel;
  QString pasta = primeira;
  QStringList nomes = blockFiles(primeira);
  if (nomes.isEmpty()) {
    pasta = segunda;
    nomes = blockFiles(segunda);
  }
  if (nomes.isEmpty()) {
    MsgBox(QStringLiteral("Diretório não encontrado\r\nExecute o programa de Instalação"), vbInformation,
           segunda + QStringLiteral("\\*.kbx"));
    return false;
  }
  st_.VetZududo.clear();
  st_.Meses.clear();
  for (const NomeBloco& n : agrupaPorMes(nomes)) {
    RegBloco b;
    b.mes = n.mes;
    b.disciplina = NomeDisciplina(disciplinaDoArquivo(n.nome, st_.Nivel));
    const QString doSistema = segunda + QLatin1Char('\\') + n.nome;
    b.caminho = ut.ExisteArquivo(doSistema) ? doSistema
                                            : cfg_.Config(QStringLiteral("DBZUDUDO")) + QLatin1Char('\\') +
                                                  st_.Nivel + QLatin1Char('\\') + n.nome;
    const QString texto = ut.LeArquivo(b.caminho);
    b.objetivo = textoEntre(texto, QStringLiteral("<OBJ>"), QStringLiteral("</OBJ>"));
    while (st_.Meses.size() < n.mes) st_.Meses << QString();
    st_.Meses[n.mes - 1] = textoEntre(texto, QStringLiteral("<TM>"), QStringLiteral("</TM>"));
    st_.VetZududo << b;
  }
  return true;
}

void BlocksCore::LeRoteirosSelecionados() {
  const QString arquivo = arquivoSelecaoLeitura(cfg_.Config(QStringLiteral("DIRTAVELO")), windowsFolder());
  if (!arquivo.isEmpty()) st_.RoteirosSelecionados = utilTexto().LeArquivo(arquivo);
}

void BlocksCore::chkSelec(bool marcado) {
  if (marcado) {
    st_.SelecionandoRoteiros = true;
    st_.RoteirosSelecionados.clear();
    return;
  }
  const bool vazia = st_.RoteirosSelecionados.isEmpty();
  const int resposta =
      vazia ? MsgBox(QStringLiteral("Confirma a exclusão da lista dos Roteiros Selecionado"),
                     vbYesNo + vbInformation, QStringLiteral("Exclusão da Lista"))
            : MsgBox(QStringLiteral("Confirma a substituição da lista dos Roteiros Selecionado"),
                     vbYesNo + vbInformation, QStringLiteral("Substituição da Lista"));
  if (resposta == vbYes) {
    const QString arquivo = arquivoSelecaoGravacao(cfg_.Config(QStringLiteral("DIRTAVELO")), windowsFolder());
    QDir().mkpath(QFileInfo(nativePath(arquivo)).absolutePath());
    if (!utilTexto().GravaArquivo(arquivo, st_.RoteirosSelecionados)) {
      // Said so: the list read back below is the one stored before.
      MsgBox(QStringLiteral("Não foi possível gravar a lista dos Roteiros Selecionados em ") + arquivo,
             vbExclamation, kTituloSelecionador);
    }
  }
  LeRoteirosSelecionados();
  st_.SelecionandoRoteiros = false;
}

void BlocksCore::iniciaEstado() {
  st_.RotAtual = 1;
  st_.AulaAtual = 1;
  st_.CodAluno = 9999;
  st_.CodClasse = 9999;
}

BlocksCore::Abertura BlocksCore::AbreBloco(int mes, int disciplina) {
  const int i = procuraBloco(st_.VetZududo, NomeDisciplina(QString::number(disciplina)), mes);
  if (i < 0) return Abertura::NaoDisponivel;
  const QString caminho = st_.VetZududo[i].caminho;
  if (!utilTexto().ExisteArquivo(caminho)) {
    MsgBox(QStringLiteral("Arquivo não encontrado!"), vbOKOnly);
    host_.encerraPrograma();
    return Abertura::ArquivoAusente;
  }
  st_.TextoBloco = utilTexto().LeArquivo(caminho);
  CarregaRoteiros();
  return Abertura::Aberto;
}

void BlocksCore::CarregaRoteiros() { st_.VetRoteiros = parseRoteiros(st_.TextoBloco); }

void BlocksCore::incluiRoteiro(int index) {
  st_.RoteiroIniciado = true;
  if (index < 1 || index >= st_.VetRoteiros.size()) return;
  st_.RoteirosSelecionados += QString::number(st_.VetRoteiros[index].codigo) + QStringLiteral("\r\n");
  MsgBox(QStringLiteral("Roteiro Incluído"), vbInformation, kTituloSelecionador);
}

bool BlocksCore::executaRoteiro(int index) {
  st_.RoteiroIniciado = true;
  if (index < 1 || index >= st_.VetRoteiros.size()) {
    st_.RotAtual = index;
    st_.AulaAtual = 1;
    return false;
  }
  const qint32 codigo = st_.VetRoteiros[index].codigo;
  const QString nome = st_.VetRoteiros[index].nome;
  // A refused script is not walked: the script and lesson on screen stay
  // the running ones, so the next message from that lesson goes on with it.
  if (!roteiroAutorizado(st_.RoteirosSelecionados, codigo)) {
    MsgBox(QStringLiteral("Roteiro não autorizado"), vbInformation, kTituloSelecionador);
    return false;
  }
  st_.RotAtual = index;
  st_.AulaAtual = 1;
  // Its runs make no rows: the teacher hears so before the pupil answers.
  if (codigo <= 0)
    MsgAviso(QStringLiteral("O roteiro \"%1\" não tem código (CODROT:) no arquivo do bloco: as respostas dos "
                            "alunos neste roteiro não serão gravadas.")
                 .arg(nome),
             vbExclamation);
  // Answers of a script left without its end belong to that script.
  if (!st_.RespostasRoteiro.isEmpty()) GravaLog();
  respostas_.newRun();
  st_.CodRoteiro = codigo;
  st_.NomeRoteiro = nome;
  // From here on the walk follows this script, whatever block or discipline
  // is opened before it ends.
  st_.EmCurso = RoteiroEmCurso{true, index, st_.VetRoteiros[index], st_.NomeDisc};
  if (st_.EmCurso.roteiro.aulas.size() > 1) {
    RegAula& primeira = st_.EmCurso.roteiro.aulas[1];
    ExecutaAula(primeira.linha, primeira.programa);
    // The script button's call writes a looked-up lesson and its kind back
    // into the block's table as well.
    if (index < st_.VetRoteiros.size() && st_.VetRoteiros[index].aulas.size() > 1) {
      st_.VetRoteiros[index].aulas[1].linha = st_.EmCurso.roteiro.aulas[1].linha;
      st_.VetRoteiros[index].aulas[1].programa = st_.EmCurso.roteiro.aulas[1].programa;
    }
  }
  return true;
}

void BlocksCore::fecha(std::function<void()> depois) {
  if (fechando_) return;
  // What waits in the gate (answered true) is handled as the close's: filed,
  // the walk left where it is.
  fechando_ = true;
  gate_.run([this, depois = std::move(depois)] { avisaFechamento(depois); });
}

void BlocksCore::avisaFechamento(std::function<void()> depois) {
  fechando_ = true;
  {
    // Whatever the lesson programs report while the close waits for the
    // others is taken inside the wait: the player's last result inside the
    // end it is sent, or inside the manager's end when the manager, told to
    // close, ends it first.
    const HandlerGate::Takes relatos(gate_,
                                     {MSG_PROXIMA, MSG_ANTERIOR, MSG_ENCERRA, MSG_HISTORICO, MSG_DADOS_JOGO});
    const qint32 gerenciador = programas_.find(caption::ScriptManager, 2);
    if (gerenciador != 0) programas_.send(gerenciador, MSG_FECHA, QString());
    for (qint32 h : {st_.hWndRuvo, st_.hWndVudero, st_.hWndCalc, st_.hWndFrel, st_.hWndDesenho})
      if (h > 0) programas_.send(h, MSG_ENCERRA, QString());
  }
  terminaFechamento(depois);
}

void BlocksCore::terminaFechamento(const std::function<void()>& depois) {
  // A report sent while the close's sends waited, but not read there (it
  // crossed the end the close sent), is read now and queued like any other.
  programas_.serveArrived();
  // Every report taken (answered true) is filed before the log's last chance:
  // those still waiting in the gate run first, and whatever they bring in turn.
  if (gate_.queued() > 0) {
    gate_.run([this, depois] { terminaFechamento(depois); });
    return;
  }
  fechado_ = true;
  fechaLog();
  if (depois) depois();
}

}  // namespace tavelo::blocks
