// The program's commands on whole drawings: saving and opening (lessons, pupil
// drawings, drawing text files), the pickers' answers, the lesson's sound and
// the window's close.
#include "common/util/ansi.h"
#include "common/util/launcher.h"
#include "common/util/msgbox.h"
#include "common/util/picker_answer.h"
#include "common/util/sound_device.h"
#include "common/util/text_routines.h"
#include "common/util/util_texto.h"
#include "drawing/core/editor/programa.h"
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

}  // namespace

void ProgramaDesenho::CmdFimMontagem_Click() {
  objetos_.Monta_Vetores();
  if (Grava_Aula(st_.CodigoAula, desenho_, bancos_)) marcaSalvo();
  if (tela_) tela_->fechaProgresso();
}

void ProgramaDesenho::gravaDesenho(bool novo) {
  if (tela_) tela_->Atualiza_Progresso(QStringLiteral("Salvando Zudozir"));
  // A save that stores nothing has told the user why.
  if (Grava_Desenho(st_.CodigoAula, st_.NomeDesenho, inteiro32(st_.CodigoAluno), st_.CodigoClasse, novo,
                    desenho_, OrigemDesenho{st_.AulaBase, st_.MarcasAtivas, st_.Gaveta}, bancos_))
    marcaSalvo();
  if (tela_) tela_->fechaProgresso();
}

void ProgramaDesenho::Salvar() {
  if (st_.PodeEditar) {
    // A free drawing goes to its file; only authoring writes the lesson.
    if (st_.ModoAluno)
      Salva_Arquivo();
    else
      CmdFimMontagem_Click();
  } else if (st_.DesenhoNomeado) {
    objetos_.Monta_Vetores();
    gravaDesenho(st_.MarcasAtivas);
  } else {
    Salvar_Como();
  }
}

void ProgramaDesenho::Salvar_Como() {
  // Without a pupil to store it for, no name is asked for a drawing that cannot be saved.
  if (const QString motivo = Motivo_Sem_Desenho(inteiro32(st_.CodigoAluno), bancos_); !motivo.isEmpty()) {
    MsgBox(motivo, vbExclamation);
    return;
  }
  const QString anterior = st_.NomeDesenho;
  st_.NomeDesenho.clear();
  auto vazio = [&] {
    MsgBox(QStringLiteral("Nome da aula vazio! Não pode ser gravado!"), vbCritical);
    if (st_.DesenhoNomeado) st_.NomeDesenho = anterior;
  };
  QString nome = tela_ ? tela_->perguntaTexto(QStringLiteral("Entre com o nome da aula:"),
                                              QStringLiteral("Nome da Aula"))
                       : QString();
  nome = nome.trimmed();
  if (nome.isEmpty()) return vazio();
  while (leadingNumber(bancos_.BancoCadastros.findEqual(QStringLiteral("DS_Nome"), nome,
                                                        QStringLiteral("RSDesenho"), 0, false)) > 0) {
    nome = tela_
               ->perguntaTexto(QStringLiteral("Aula já existente. Entre com um novo nome para aula:"),
                               QStringLiteral("Nome da Aula"))
               .trimmed();
    if (nome.isEmpty()) return vazio();
  }
  st_.NomeDesenho = nome;
  st_.DesenhoNomeado = true;
  objetos_.Monta_Vetores();
  gravaDesenho(true);
}

void ProgramaDesenho::Salva_Arquivo() {
  if (!st_.DesenhoNomeado) {
    if (tela_) tela_->abreDialogoArquivo(true);
    return;
  }
  gravaArquivo(st_.NomeDesenho);
}

bool ProgramaDesenho::gravaArquivo(const QString& caminho) {
  objetos_.Monta_Vetores();
  if (utilTexto().GravaArquivo(caminho, Monta_Texto_Desenho(desenho_))) {
    marcaSalvo();
    return true;
  }
  MsgBox(QStringLiteral("O arquivo \"%1\" não pôde ser gravado: o desenho não foi salvo.").arg(caminho),
         vbCritical);
  return false;
}

void ProgramaDesenho::ImgSalvar_Click() {
  ferramentas_.ZeraEstados();
  if (st_.PodeEditar && st_.ModoAluno)
    Salva_Arquivo();
  else
    Salvar();
}

void ProgramaDesenho::mnSalvar_Click() { Salvar(); }

bool ProgramaDesenho::abreArquivo(const QString& caminho) {
  st_.NomeDesenho = caminho;
  st_.DesenhoNomeado = true;
  if (Le_Texto_Desenho(utilTexto().LeArquivo(caminho), desenho_) > 0) MsgBox(kLimite, vbOKOnly);
  mostraAula();
  return true;
}

bool ProgramaDesenho::abreDesenhoAluno(const QString& nome) {
  const qint32 codigo = inteiro32(leadingNumber(bancos_.BancoCadastros.findEqual(
      QStringLiteral("DS_Nome"), nome, QStringLiteral("RSDesenho"), QStringLiteral("DS_Cod"), false)));
  if (codigo == 0) {
    MsgBox(QStringLiteral("Erro na abertura da aula!"), vbCritical);
    return false;
  }
  st_.NomeDesenho = nome;
  st_.CodigoAula = float(codigo);
  st_.DesenhoNomeado = true;
  Carrega_Desenho(st_.CodigoAula, desenho_, bancos_);
  mostraAula();
  return true;
}

// --- pickers ---

void ProgramaDesenho::chamaSeletor(const QString& programa) {
  const QString linha = cfg_.Config(QStringLiteral("RUVO_EXE")) + QLatin1Char('\\') + programa +
                        QLatin1Char(' ') + cfg_.caminhoArquivo();
  // An outside program of the suite: when it is not installed the editor says so and goes on.
  if (!utilTexto().Executa(linha, 1, false)) MsgBox(Mensagem_Programa_Ausente(programa), vbInformation);
}

void ProgramaDesenho::Chama_Figuras() { chamaSeletor(QStringLiteral("LUMBRA.EXE")); }
void ProgramaDesenho::Chama_Figuras_Arquivo() { chamaSeletor(QStringLiteral("QUENDA.EXE")); }

void ProgramaDesenho::Insere_Figura() {
  QString nome = seletor::arquivoDaResposta(tela_ ? tela_->areaTransferencia() : QString());
  if (!st_.ModoAluno) nome = nomeCurto(nome);
  if (servicos_.arquivoFundo(nome).isEmpty())
    MsgBox(QStringLiteral("Figura inválida!"), vbCritical);
  else
    objetos_.Figura_Fundo(nome);
  if (tela_) tela_->limpaAreaTransferencia();
}

void ProgramaDesenho::Insere_Som() {
  const QString nome = nomeCurto(seletor::arquivoDaResposta(tela_ ? tela_->areaTransferencia() : QString()));
  if (nome.isEmpty() || cfg_.N_Som(nome).isEmpty())
    MsgBox(QStringLiteral("Formato de som inválido!"), vbCritical);
  else
    objetos_.Som_Inicial(nome);
  if (tela_) tela_->limpaAreaTransferencia();
}

// --- sound ---

void ProgramaDesenho::Toca_Som(const QString& som) {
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
  if (tela_) tela_->processaEventos();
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

void ProgramaDesenho::Para_Som() {
  if (st_.MarcasAtivas) marcas_.Registra_Evento(41);
  soundDevice().Stop();
}

void ProgramaDesenho::ImgSom_Click() {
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

bool ProgramaDesenho::perguntaSalvar(bool sempre) {
  const bool mudou = alterado();
  if (!mudou && !sempre) return true;
  const int r = MsgBox(QStringLiteral("Deseja salvar esta aula antes de sair?"), vbYesNoCancel + vbQuestion);
  if (r == vbCancel) return false;
  if (r != vbYes) return true;
  if (st_.modo() == EstadoEditor::Modo::Montagem)
    CmdFimMontagem_Click();
  else if (st_.modo() == EstadoEditor::Modo::Aluno)
    ImgSalvar_Click();
  else
    Salvar();
  // A save that did not happen (a dialog cancelled, a write refused) keeps the drawing open.
  return !(mudou && alterado());
}

bool ProgramaDesenho::Form_QueryUnload() {
  soundDevice().Stop();
  if (!st_.MarcasAtivas && !st_.Fechando) {
    // A pupil's or an author's drawing is always asked about; any other one when it changed.
    const bool sempre = (st_.CodigoAluno > 0 || st_.PodeEditar) && !st_.ModoTexto;
    if (!perguntaSalvar(sempre)) return false;
  }
  if (st_.MarcasAtivas && !st_.PodeEditar && !st_.AulaFechada) {
    st_.AulaFechada = true;
    marcas_.Registra_Evento(99);
    marcas_.Grava_Eventos();
    Salvar();
  }
  if (!st_.Fechando) Encerra_Aula();
  return true;
}

}  // namespace tavelo::drawing
