// The program's commands on whole drawings: saving and opening (lessons, pupil
// drawings, drawing text files), the pickers' answers, the lesson's sound and
// the window's close.
#include <QFile>
#include <QFileInfo>

#include "common/db/leitura.h"
#include "common/transport/mod_kestal.h"
#include "common/util/ansi.h"
#include "common/util/launcher.h"
#include "common/util/marks_writer.h"
#include "common/util/msgbox.h"
#include "common/util/paths.h"
#include "common/util/picker_answer.h"
#include "common/util/sound_device.h"
#include "common/util/text_routines.h"
#include "common/util/util_texto.h"
#include "drawing/core/drawing_core.h"
#include "drawing/core/model/carga.h"
#include "drawing/core/model/gravacao.h"
#include "drawing/core/model/numeros.h"
#include "drawing/core/model/texto_desenho.h"

namespace tavelo::drawing {

namespace {

// A file's name without its folder, cut before its first ".".
QString nomeCurto(const QString& caminho) {
  const qsizetype i = std::max(caminho.lastIndexOf(QLatin1Char('\\')), caminho.lastIndexOf(QLatin1Char('/')));
  return caminho.mid(i + 1).section(QLatin1Char('.'), 0, 0);
}

const QString kLimite =
    QStringLiteral("Não é mais possivel incluir mais Objetos.\r\nA quantidade máxima são 200.");

// Calls a save's fim, when there is one.
void termina(const DrawingCore::AoSalvar& fim, bool salvo) {
  if (fim) fim(salvo);
}

}  // namespace

void DrawingCore::CmdFimMontagem_Click(AoSalvar fim) {
  // A lesson that was never read whole has nothing to be saved over what is stored.
  if (!aulaMostrada_) {
    MsgBox(QStringLiteral("Nenhuma aula foi aberta: nada foi gravado."), vbExclamation);
    return termina(fim, false);
  }
  objetos_.Monta_Vetores();
  bool reabrir = false;
  const bool salvo = Grava_Aula(st_.CodigoAula, desenho_, bancos_, &reabrir);
  if (salvo) marcaSalvo();
  if (tela_) tela_->fechaProgresso();
  guardadaMantida_ = reabrir;
  if (reabrir) reabreGuardado(true);
  termina(fim, salvo);
}

void DrawingCore::reabreGuardado(bool aula) {
  // The author kept what another machine stored: the screen shows it now, as stored.
  float codigo = st_.CodigoAula;
  QString falha;
  if (aula) {
    if (const db::Fault f = Carrega_Aula(codigo, desenho_, bancos_)) falha = db::mensagemDeLeitura(f);
  } else {
    const db::Lido<bool> carregado = Carrega_Desenho(codigo, desenho_, bancos_);
    if (!carregado)
      falha = db::mensagemDeLeitura(carregado.falha());
    else if (!*carregado)
      falha = QStringLiteral("Erro na abertura da aula!");
  }
  if (!falha.isEmpty()) {
    MsgBox(falha, vbCritical);
    return;
  }
  st_.CodigoAula = codigo;
  const bool antes = std::exchange(reabrindo_, true);
  mostraAula();
  reabrindo_ = antes;
}

bool DrawingCore::desenhosDoAluno() {
  const qint32 aluno = inteiro32(st_.CodigoAluno);
  if (aluno <= 0) return false;
  if (bancos_.cadastrosAbertos() && bancos_.alunoAberto() == aluno) return true;
  // An open that failed before is tried again at each need; said once until it works.
  const bool abertos = bancos_.Carrega_Desenhos_Aluno(aluno);
  if (abertos) avisoAluno_ = false;
  return abertos;
}

bool DrawingCore::gravaDesenho(bool novo) {
  if (!aulaMostrada_) {
    MsgBox(QStringLiteral("Nenhum desenho foi aberto: nada foi gravado."), vbExclamation);
    return false;
  }
  desenhosDoAluno();
  if (tela_) tela_->Atualiza_Progresso(QStringLiteral("Salvando Zudozir"));
  // A save that stores nothing has told the user why.
  bool reabrir = false;
  const bool salvo =
      Grava_Desenho(st_.CodigoAula, st_.NomeDesenho, inteiro32(st_.CodigoAluno), st_.CodigoClasse, novo,
                    desenho_, OrigemDesenho{st_.AulaBase, st_.MarcasAtivas, st_.Gaveta}, bancos_, &reabrir);
  if (salvo) marcaSalvo();
  if (tela_) tela_->fechaProgresso();
  guardadaMantida_ = reabrir;
  if (reabrir) reabreGuardado(false);
  return salvo;
}

void DrawingCore::Salvar(AoSalvar fim) {
  if (st_.PodeEditar) {
    // A free drawing goes to its file; only authoring writes the lesson.
    if (st_.ModoAluno)
      Salva_Arquivo(std::move(fim));
    else
      CmdFimMontagem_Click(std::move(fim));
  } else if (st_.DesenhoNomeado) {
    objetos_.Monta_Vetores();
    termina(fim, gravaDesenho(st_.MarcasAtivas));
  } else {
    Salvar_Como(std::move(fim));
  }
}

void DrawingCore::Salvar_Como(AoSalvar fim) {
  desenhosDoAluno();
  // Without a pupil to store it for, no name is asked for a drawing that cannot be saved.
  if (const QString motivo = Motivo_Sem_Desenho(inteiro32(st_.CodigoAluno), bancos_); !motivo.isEmpty()) {
    MsgBox(motivo, vbExclamation);
    return termina(fim, false);
  }
  const NomeAnterior anterior{st_.NomeDesenho, st_.DesenhoNomeado};
  st_.NomeDesenho.clear();
  perguntaNome(QStringLiteral("Entre com o nome da aula:"), anterior, std::move(fim));
}

void DrawingCore::perguntaNome(const QString& pergunta, const NomeAnterior& anterior, AoSalvar fim) {
  if (!tela_) return respostaNome(QString(), anterior, std::move(fim));
  tela_->perguntaTexto(
      pergunta, QStringLiteral("Nome da Aula"),
      [this, anterior, fim](const QString& resposta) { respostaNome(resposta, anterior, fim); });
}

void DrawingCore::respostaNome(const QString& resposta, const NomeAnterior& anterior, AoSalvar fim) {
  const QString nome = resposta.trimmed();
  // Without a drawing stored under the new name, the drawing keeps the name
  // and the naming it had: a later "Salvar" then never writes under a code
  // that is not its own.
  const auto semNome = [this, &anterior, &fim] {
    st_.NomeDesenho = anterior.nome;
    st_.DesenhoNomeado = anterior.nomeado;
    termina(fim, false);
  };
  if (nome.isEmpty()) {
    if (!silencio()) MsgBox(QStringLiteral("Nome da aula vazio! Não pode ser gravado!"), vbCritical);
    return semNome();
  }
  // The pupil's drawings as stored now: another machine may have given the name meanwhile.
  const db::Lido<qint32> existente = bancos_.codigoDoDesenho(inteiro32(st_.CodigoAluno), nome);
  if (!existente) {
    MsgBox(db::mensagemDeLeitura(existente.falha()), vbCritical);
    return semNome();
  }
  if (*existente > 0)
    return perguntaNome(QStringLiteral("Aula já existente. Entre com um novo nome para aula:"), anterior,
                        std::move(fim));
  st_.NomeDesenho = nome;
  st_.DesenhoNomeado = true;
  objetos_.Monta_Vetores();
  if (gravaDesenho(true)) return termina(fim, true);
  semNome();
}

void DrawingCore::Salva_Arquivo(AoSalvar fim) {
  if (!st_.DesenhoNomeado) {
    if (tela_)
      tela_->abreDialogoArquivo(true, std::move(fim));
    else
      termina(fim, false);
    return;
  }
  termina(fim, gravaArquivo(st_.NomeDesenho));
}

bool DrawingCore::gravaArquivo(const QString& caminho) {
  objetos_.Monta_Vetores();
  if (utilTexto().GravaArquivo(caminho, Monta_Texto_Desenho(desenho_))) {
    marcaSalvo();
    return true;
  }
  MsgBox(QStringLiteral("O arquivo \"%1\" não pôde ser gravado: o desenho não foi salvo.").arg(caminho),
         vbCritical);
  return false;
}

void DrawingCore::ImgSalvar_Click(AoSalvar fim) {
  ferramentas_.ZeraEstados();
  if (st_.PodeEditar && st_.ModoAluno)
    Salva_Arquivo(std::move(fim));
  else
    Salvar(std::move(fim));
}

void DrawingCore::mnSalvar_Click() { Salvar(); }

bool DrawingCore::leArquivoDesenho(const QString& caminho, Desenho& destino) {
  // A file that cannot be read is no empty drawing: the drawing shown stays,
  // and nothing empty can be saved over the file.
  QFile arquivo(nativePath(caminho));
  if (!QFileInfo(arquivo.fileName()).isFile() || !arquivo.open(QIODevice::ReadOnly)) {
    MsgBox(QStringLiteral("O arquivo \"%1\" não pôde ser lido: o desenho não foi aberto.").arg(caminho),
           vbCritical);
    return false;
  }
  const QByteArray bytes = arquivo.readAll();
  if (arquivo.error() != QFileDevice::NoError) {
    MsgBox(QStringLiteral("O arquivo \"%1\" não pôde ser lido: o desenho não foi aberto.").arg(caminho),
           vbCritical);
    return false;
  }
  Desenho lido = destino;
  if (Le_Texto_Desenho(fromTextFile(bytes), lido) > 0) MsgBox(kLimite, vbOKOnly);
  lido.guardado = Guardado{kTextoDesenho, QString()};
  destino = std::move(lido);
  return true;
}

bool DrawingCore::abreArquivo(const QString& caminho) {
  if (!leArquivoDesenho(caminho, desenho_)) return false;
  st_.NomeDesenho = caminho;
  st_.DesenhoNomeado = true;
  mostraAula();
  return true;
}

bool DrawingCore::abreDesenhoAluno(const QString& nome) {
  // The pupil's drawings as stored now; a read that fails changes nothing (said).
  if (!desenhosDoAluno()) {
    MsgBox(QStringLiteral("Erro na abertura da aula!"), vbCritical);
    return false;
  }
  const db::Lido<qint32> codigo = bancos_.codigoDoDesenho(inteiro32(st_.CodigoAluno), nome);
  if (!codigo) {
    MsgBox(db::mensagemDeLeitura(codigo.falha()), vbCritical);
    return false;
  }
  if (*codigo == 0) {
    MsgBox(QStringLiteral("Erro na abertura da aula!"), vbCritical);
    return false;
  }
  float lido = float(*codigo);
  const db::Lido<bool> carregado = Carrega_Desenho(lido, desenho_, bancos_);
  if (!carregado) {
    MsgBox(db::mensagemDeLeitura(carregado.falha()), vbCritical);
    return false;
  }
  if (!*carregado) {
    MsgBox(QStringLiteral("Erro na abertura da aula!"), vbCritical);
    return false;
  }
  st_.NomeDesenho = nome;
  st_.CodigoAula = lido;
  st_.DesenhoNomeado = true;
  mostraAula();
  return true;
}

// --- pickers ---

void DrawingCore::chamaSeletor(const QString& programa) {
  const QString linha = cfg_.Config(QStringLiteral("RUVO_EXE")) + QLatin1Char('\\') + programa +
                        QLatin1Char(' ') + cfg_.caminhoArquivo();
  // An outside program of the suite: when it is not installed the editor says so and goes on.
  if (!utilTexto().Executa(linha, 1, false)) MsgBox(Mensagem_Programa_Ausente(programa), vbInformation);
}

void DrawingCore::Chama_Figuras() {
  // The drawing shown again as stored keeps the picker its authoring started.
  if (reabrindo_) return;
  chamaSeletor(QStringLiteral("LUMBRA.EXE"));
}
void DrawingCore::Chama_Figuras_Arquivo() { chamaSeletor(QStringLiteral("QUENDA.EXE")); }

void DrawingCore::Insere_Figura() {
  QString nome = seletor::arquivoDaResposta(tela_ ? tela_->areaTransferencia() : QString());
  if (!st_.ModoAluno) nome = nomeCurto(nome);
  if (servicos_.arquivoFundo(nome).isEmpty())
    MsgBox(QStringLiteral("Figura inválida!"), vbCritical);
  else
    objetos_.Figura_Fundo(nome);
  if (tela_) tela_->limpaAreaTransferencia();
}

void DrawingCore::Insere_Som() {
  const QString nome = nomeCurto(seletor::arquivoDaResposta(tela_ ? tela_->areaTransferencia() : QString()));
  if (nome.isEmpty() || cfg_.N_Som(nome).isEmpty())
    MsgBox(QStringLiteral("Formato de som inválido!"), vbCritical);
  else
    objetos_.Som_Inicial(nome);
  if (tela_) tela_->limpaAreaTransferencia();
}

// --- sound ---

void DrawingCore::Toca_Som(const QString& som) {
  if (som.isEmpty() || !st_.TemPlacaSom) return;
  if (st_.MarcasAtivas) marcas_.Registra_Evento(40);
  QString caminho = som.toUpper();
  if (!caminho.contains(QLatin1Char('\\')) && !caminho.contains(QLatin1Char('/'))) {
    // A sound name: the media folder's file of that name (a name that finds none is tried as it is).
    const QString achado = cfg_.N_Som(caminho);
    if (!achado.isEmpty()) caminho = achado;
  }
  const QString tipo = Tipo_Dispositivo(caminho);
  if (tipo.isEmpty()) {
    const qsizetype barra =
        std::max(caminho.lastIndexOf(QLatin1Char('\\')), caminho.lastIndexOf(QLatin1Char('/')));
    MsgBox(
        QStringLiteral("Formato de arquivo de som desconhecido: ") + caminho.mid(barra + 1).section(u'.', 1),
        vbOKOnly);
  } else {
    tipoSom_ = tipo;
  }
  DispositivoSom& d = soundDevice();
  if (dispositivoLigado_ != &d) {
    dispositivoLigado_ = &d;
    QObject::connect(&d, &DispositivoSom::Concluido, &contexto_, [this] {
      tocando_ = false;
      if (tela_) tela_->estadoSom(false);
    });
  }
  d.Stop();
  d.Close();
  d.Open(caminho, tipoSom_);
  d.Play();
}

void DrawingCore::Para_Som() {
  if (st_.MarcasAtivas) marcas_.Registra_Evento(41);
  soundDevice().Stop();
}

void DrawingCore::ImgSom_Click() {
  ferramentas_.ZeraEstados();
  if (!tocando_) {
    Toca_Som(desenho_.cabecalho.SO_NomeArq);
    tocando_ = true;
    if (tela_) tela_->estadoSom(true);
  } else {
    Para_Som();
  }
}

// --- closing ---

void DrawingCore::perguntaSalvar(bool sempre, std::function<void()> segue, std::function<void()> fica,
                                 bool doHub) {
  const bool mudou = alterado();
  if (!mudou && !sempre) return segue();
  // The suite's box: its wait serves only the program's messages, which the
  // gate keeps queued until the box and the handler that asked have ended.
  const int r = MsgBox(QStringLiteral("Deseja salvar esta aula antes de sair?"), vbYesNoCancel + vbQuestion);
  if (r == vbCancel) {
    if (fica) fica();
    return;
  }
  if (r != vbYes) return segue();
  // A save that did not happen (a dialog cancelled, a write refused) keeps a changed drawing open.
  guardadaMantida_ = false;
  AoSalvar depois = [this, mudou, segue, fica, doHub](bool salvo) {
    if (salvo || !mudou || (doHub && std::exchange(guardadaMantida_, false)))
      segue();
    else if (fica)
      fica();
  };
  if (st_.modo() == EstadoEditor::Modo::Montagem)
    CmdFimMontagem_Click(std::move(depois));
  else if (st_.modo() == EstadoEditor::Modo::Aluno)
    ImgSalvar_Click(std::move(depois));
  else
    Salvar(std::move(depois));
}

void DrawingCore::gravaMarcas(bool saida) {
  if (marcas_.Grava_Eventos()) {
    avisoMarcas_ = false;
    return;
  }
  // Where the file is left behind, only the last try speaks: no promise of a next lesson.
  if (!saida) avisaMarcasGuardadas();
}

void DrawingCore::avisaMarcasGuardadas() {
  // Said once; the lines wait, go with the next lesson's, and get a last try at the end.
  if (avisoMarcas_ || !marcas_.pendentes()) return;
  avisoMarcas_ = true;
  MsgBox(
      QStringLiteral("As marcas de eventos não puderam ser gravadas no arquivo \"%1\". Elas ficam guardadas "
                     "e o editor tenta gravá-las de novo com as da próxima atividade e ao ser fechado.")
          .arg(marcas_.arquivo),
      vbExclamation);
}

void DrawingCore::ultimaTentativaMarcas(const QString& manter) {
  const QStringList perdidos = marcas_.ultimaTentativa(manter);
  if (!marcas_.pendentes()) avisoMarcas_ = false;
  if (!perdidos.isEmpty()) MsgBox(marksNotWrittenMessage(perdidos), vbExclamation);
}

void DrawingCore::encerra() {
  ultimaTentativaMarcas(QString());
  if (encerraPrograma) encerraPrograma();
}

void DrawingCore::fechaMarcas(std::function<void()> segue, std::function<void()> fica, bool saida) {
  if (!st_.MarcasAtivas || st_.PodeEditar) return segue();
  // The marks once per close: the lines collected since the last close are
  // written as they were collected, this close's 99 last.
  if (!st_.AulaFechada) {
    st_.AulaFechada = true;
    marcas_.Registra_Evento(99);
    gravaMarcas(saida);
    salvaNoFecho_ = true;
  }
  if (!salvaNoFecho_) return segue();
  Salvar([this, segue, fica, saida](bool salvo) {
    // A drawing with nowhere to go (no pupil, or one the register no longer
    // holds) has been said by its save, and the close goes on: no later close
    // could store it. Any other save that did not happen keeps the lesson.
    bool semDestino = false;
    if (!salvo && fica) Motivo_Sem_Desenho(inteiro32(st_.CodigoAluno), bancos_, &semDestino);
    if (salvo || !fica || semDestino) {
      salvaNoFecho_ = false;
      return segue();
    }
    // The lesson stays, and its marks file with it: marks that wait, wait for
    // it. It is not closed: what the pupil does next is marked, and written
    // by its next close, before the save is tried again.
    st_.AulaFechada = false;
    if (saida) avisaMarcasGuardadas();
    fica();
  });
}

bool DrawingCore::marcasPorFechar() const {
  return aulaMostrada_ && salvaSemPerguntar() && (!st_.AulaFechada || salvaNoFecho_);
}

bool DrawingCore::Form_QueryUnload() { return fechaJanela(false); }

void DrawingCore::fimDaSessao() {
  // The hub's close is ending the program already.
  if (st_.Fechando) return;
  // Nothing shown (a hooked editor between lessons): nothing to close.
  if (!aulaMostrada_) {
    ModKestal::Unhook();
    return encerra();
  }
  fechaJanela(true);
}

bool DrawingCore::fechaJanela(bool fim) {
  soundDevice().Stop();
  // A text still being typed is part of the drawing that goes.
  objetos_.Tira_CaixaTexto();
  // 0 while asking, 1 when the close went through at once, 2 when it waits.
  auto passo = std::make_shared<int>(0);
  const auto fecha = [this, passo, fim] {
    // A pupil's drawing its save did not store keeps the window open.
    fechaMarcas(
        [this, passo, fim] {
          // A standalone editor ends with its lesson's end.
          const bool termina = fim && !st_.Avulso;
          if (!st_.Fechando) Encerra_Aula();
          if (*passo == 0) *passo = 1;
          if (termina) {
            ModKestal::Unhook();
            encerra();
          }
        },
        [] {}, st_.Avulso || st_.Fechando || fim);
  };
  if (salvaSemPerguntar() || st_.Fechando) {
    fecha();
  } else {
    // A pupil's or an author's drawing is always asked about; any other one when it changed.
    const bool sempre = (st_.CodigoAluno > 0 || st_.PodeEditar) && !st_.ModoTexto;
    perguntaSalvar(sempre, fecha);
  }
  if (*passo == 1) return true;
  *passo = 2;
  return false;
}

}  // namespace tavelo::drawing
