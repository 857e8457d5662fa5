// Authoring a grid: the figure picker and its clipboard answers (figures,
// sounds, background, attached lesson), and saving the screen as a lesson
// sent to the hub.
#include <QClipboard>
#include <QGuiApplication>

#include "common/lesson/marcas_texto.h"
#include "common/util/msgbox.h"
#include "common/util/sound_device.h"
#include "common/util/text_routines.h"
#include "player/activities/grid/cruzada.h"

namespace tavelo::player {

namespace {

QString textoDaAreaDeTransferencia() {
  const QClipboard* area = QGuiApplication::clipboard();
  return area ? area->text() : QString();
}

void esvaziaAreaDeTransferencia() {
  if (QClipboard* area = QGuiApplication::clipboard()) area->clear();
}

void esvazia(QLineEdit* caixa) {
  caixa->clear();
  caixa->setProperty("codigo", QStringLiteral("0"));
}

qint32 numeroDoCodigo(const QLineEdit* caixa) {
  const double v = leadingNumber(caixa->property("codigo").toString());
  return v >= -2147483648.0 && v <= 2147483647.0 ? static_cast<qint32>(v) : 0;
}

}  // namespace

// ---- The figure picker ---------------------------------------------------------------------

void Cruzada::ChamaFiguras() {
  // The picker answers on the clipboard; the form never waits for it. When it
  // is not installed its message shows and editing goes on.
  Executa_Externo(
      Chamada_Externa(state().Dir_Exe, QStringLiteral("Lumbra.exe"), {state().Configuracao.caminhoArquivo()}),
      QStringLiteral("Lumbra.exe"));
}

void Cruzada::mnInsereFig_Click() {
  const QString texto = textoDaAreaDeTransferencia();
  const grade::RespostaSeletor r = grade::leResposta(texto);
  if (texto.isEmpty() || r.nome.isEmpty()) {
    MsgBox(QStringLiteral("Figura não Selecionada ou Inválida"), vbInformation);
    return;
  }
  Txt_Fig->setText(r.nome);
  Txt_Fig->setProperty("codigo", r.numero);
  BotaoClick(1);
}

void Cruzada::mnCancelaFig_Click() { esvazia(Txt_Fig); }

void Cruzada::BotaoClick(int tipo) {
  if (tipo == 1) {
    const QString arquivo = services().Caminho_Figura_Nucleo(Txt_Fig->text());
    // A file that is not a picture is as good as none.
    const QPixmap figura = carregaFiguraGrade(arquivo);
    if (arquivo.isEmpty() || figura.isNull()) {
      esvaziaAreaDeTransferencia();
      MsgBox(QStringLiteral("Nome Inválido"), vbCritical);
      esvazia(Txt_Fig);
      return;
    }
    // The figure lies on the free cells around the current one, never over a
    // letter: on a letter it is refused, and the picker's answer stays on the
    // clipboard for a free cell.
    const int celula = Letra.CelulaAtual > 0 ? Letra.CelulaAtual : 1;
    const std::optional<QString> retangulo = grade::retanguloDaFiguraNova(
        QSizeF(twips(figura.width()), twips(figura.height())), celula, Letra.geometria(),
        // A word's cells: its letters, and a given cell without one (a closing "!").
        [this](int i) { return Letra.existe(i) && (!Letra.celula(i).texto.isEmpty() || Letra.ehDada(i)); });
    const std::optional<QRectF> lugar =
        retangulo ? grade::retanguloDoTexto(*retangulo, larguraFundo_, grade::AlturaFundo) : std::nullopt;
    if (!lugar) {
      MsgBox(
          QStringLiteral("A figura não pode cobrir as letras das palavras. Clique numa casa vazia da grade "
                         "e insira a figura de novo."),
          vbExclamation);
      return;
    }
    esvaziaAreaDeTransferencia();
    // The number after the highest in use: no figure of the lesson loses its record.
    const int n = NumFigs + 1;
    Cria_Fig(n);
    if (static_cast<int>(FigSom.size()) <= n) FigSom.resize(size_t(n) + 1);
    FigSom[size_t(n)] = grade::FiguraGrade{};
    lugarFigura[n] = *lugar;
    lugarGravado[n] = *lugar;
    posicionaFigura(n);
    Imagem[n]->setPixmap(figura);
    FigSelecionada = n;
    Coloca_Bordas();
    grade::FiguraGrade& f = FigSom[size_t(n)];
    f.Nome = Txt_Fig->text();
    f.CodFigura = numeroDoCodigo(Txt_Fig);
    f.Retangulo = *retangulo;
    return;
  }
  esvaziaAreaDeTransferencia();
  if (tipo == 2) {
    const QString arquivo =
        Txt_Som->text().isEmpty() ? QString() : services().Caminho_Som_Nucleo(Txt_Som->text());
    const int n = FigSelecionada;
    if (!arquivo.isEmpty() && n >= 1 && n < static_cast<int>(FigSom.size())) {
      FigSom[size_t(n)].Som = Txt_Som->text();
      FigSom[size_t(n)].CodSom = numeroDoCodigo(Txt_Som);
      paraPrevia();
      previaArquivo = arquivo;
      mnTocaSom->setEnabled(true);
    } else {
      esvazia(Txt_Som);
      mnTocaSom->setEnabled(false);
      MsgBox(QStringLiteral("Som Inválido ou Inexistente"), vbCritical);
    }
  }
}

void Cruzada::mnInsereSom_Click() {
  if (FigSelecionada == 0) {
    // The frame stays: hiding it would leave no way to insert a figure later.
    MsgBox(QStringLiteral("É necessario que alguma figura esteja selecionada"), vbCritical);
    return;
  }
  const QString texto = textoDaAreaDeTransferencia();
  const grade::RespostaSeletor r = grade::leResposta(texto);
  if (texto.isEmpty() || r.nome.isEmpty()) {
    MsgBox(QStringLiteral("Som não Selecionado ou Inválido"), vbInformation);
    return;
  }
  Txt_Som->setText(r.nome);
  Txt_Som->setProperty("codigo", r.numero);
  BotaoClick(2);
}

void Cruzada::mnRetiraSom_Click() {
  esvazia(Txt_Som);
  paraPrevia();
  previaArquivo.clear();
  mnTocaSom->setEnabled(false);
  // The figure loses its sound too, so that the removal is saved.
  const int n = FigSelecionada;
  if (n >= 1 && n < static_cast<int>(FigSom.size())) {
    FigSom[size_t(n)].Som.clear();
    FigSom[size_t(n)].CodSom = 0;
  }
}

void Cruzada::mnTocaSom_Click() {
  if (previaTocando)
    paraPrevia();
  else
    tocaPrevia();
}

void Cruzada::mnInsereFundo_Click() {
  const QString texto = textoDaAreaDeTransferencia();
  const grade::RespostaSeletor r = grade::leResposta(texto);
  const QPixmap figura = grade::fundoAceito(r, texto) ? carregaFiguraGrade(r.caminho) : QPixmap();
  // A path that holds no picture is refused like a sound: the old background stays.
  if (figura.isNull()) {
    MsgBox(QStringLiteral("Figura não Selecionada ou Inválida!"), vbInformation);
    return;
  }
  PFundo->setPicture(figura);
  Txt_Fundo->setText(r.nome);
  Txt_Fundo->setProperty("codigo", r.numero);
}

void Cruzada::mnApagaFundo_Click() {
  esvazia(Txt_Fundo);
  PFundo->setPicture(QPixmap());
}

void Cruzada::mnInsereAula_Click() {
  const std::optional<grade::AulaAnexada> a = grade::leAulaAnexada(textoDaAreaDeTransferencia());
  if (!a) return;
  esvaziaAreaDeTransferencia();
  TxtAula->setProperty("codigo", a->codigo);
  TxtAula->setText(a->nome);
  anexoNaTela_ = *a;
}

void Cruzada::mnRetiraAula_Click() {
  TxtAula->clear();
  TxtAula->setProperty("codigo", QStringLiteral("0"));
  anexoNaTela_ = grade::AulaAnexada{};
}

void Cruzada::poeAnexo(lesson::Aula& aula) const {
  if (!anexoNaTela_) return;
  if (anexoNaTela_->nome.isEmpty()) {
    if (!aula.Opcoes.contains(1)) return;
    aula.Opcoes(1).NomeAula.clear();
    aula.Opcoes(1).CodAulaOpcao = 0;
    aula.Opcoes(1).Comando = true;
    return;
  }
  if (!aula.Opcoes.contains(1)) aula.Opcoes.redim(1, true);
  aula.Opcoes(1).CodAulaOpcao = anexoNaTela_->numero;
  aula.Opcoes(1).NomeAula = anexoNaTela_->nome;
  aula.Opcoes(1).Comando = false;
}

// ---- Saving --------------------------------------------------------------------------------

void Cruzada::Montagem_Fim() {
  if (saveEdits()) core().Encerra_Sessao();
}

bool Cruzada::saveEdits() {
  if (Lst_Modo->count() == 0) {
    MsgBox(QStringLiteral("Modo não especificado!\r\nSelecione um modo e salve a aula novamente!"),
           vbCritical);
    return false;
  }
  // A crossword its start would refuse is not stored: the same words say why.
  if (Cmb_Atividade->currentText() == QLatin1String("1")) {
    const QString recusa = grade::recusaDoTamanho(
        grade::tamanhoDoCabecalho(Cmb_Linhas->currentText() + QLatin1Char('/') + Cmb_Colunas->currentText()));
    if (!recusa.isEmpty()) {
      MsgBox(recusa, vbExclamation);
      return false;
    }
  }
  // Each save starts from no words: a save no hub took may be repeated.
  Palavras = grade::colhePalavras(Letra, &gradeCarregada_);
  // What was typed or pasted that the lesson cannot carry is named before
  // anything is written; the screen stays for it to be mended.
  const QString recusa = grade::campoRecusado(Letra, telaMontagem(), TxtAula->text(), &gradeCarregada_);
  if (!recusa.isEmpty()) {
    MsgBox(recusa, vbExclamation);
    return false;
  }
  if (!Monta_Lista()) return false;
  inicial_ = textoDaTela();
  return true;
}

bool Cruzada::holdsAuthorsWork() const {
  return loaded() && state().Em_Montagem && !abandonada_ && textoDaTela() != inicial_;
}

QString Cruzada::textoDaTela() const {
  grade::TelaMontagem tela = telaMontagem();
  tela.palavras = grade::colhePalavras(Letra, &gradeCarregada_);
  lesson::Aula aula = core().Aula();
  aula.Pecas = pecasDaCarga_;
  poeAnexo(aula);
  lesson::PieceTable copia;
  grade::Monta_Lista(tela, aula, copia);
  return aula.Monta_TextoAula();
}

grade::TelaMontagem Cruzada::telaMontagem() const {
  grade::TelaMontagem tela;
  for (int k = 0; k < Lst_Modo->count(); ++k) tela.modos << Lst_Modo->item(k)->text();
  tela.atividade = Cmb_Atividade->currentText();
  tela.cabecalho.linhas = Cmb_Linhas->currentText();
  tela.cabecalho.colunas = Cmb_Colunas->currentText();
  tela.cabecalho.fundo = Txt_Fundo->text();
  tela.cabecalho.codFundo = Txt_Fundo->property("codigo").toString();
  tela.cabecalho.tipo = static_cast<qint16>(std::max(0, CmbTipo->currentIndex()));
  tela.palavras = Palavras;
  tela.figuras = FigSom;
  tela.itensPostos = itensPostos_;
  return tela;
}

bool Cruzada::Monta_Lista() {
  // Built on a copy: the player's lesson becomes the edited one only once a
  // hub stored it, so that a save no hub took leaves the edits on the screen
  // alone, and the author's "Não" gives them up.
  lesson::Aula editada = core().Aula();
  editada.Pecas = pecasDaCarga_;
  poeAnexo(editada);
  lesson::PieceTable pecas;
  grade::Monta_Lista(telaMontagem(), editada, pecas);
  const lesson::TextoConferido texto = lesson::Monta_TextoAula_Conferido(editada);
  if (!texto.aceito()) {
    MsgBox(texto.mensagem(), vbExclamation);
    return false;
  }
  // Without a hub that takes it the communication message has been shown and
  // the screen stays for another try.
  switch (autoria_.sendEditedLesson(texto.texto)) {
    case AuthoringContract::Saved::NotStored: return false;
    case AuthoringContract::Saved::KeptStored:
      // The lesson another save stored is the player's now and takes the
      // screen's place: the edits go.
      giveUpEdits();
      return false;
    case AuthoringContract::Saved::Stored: break;
  }
  autoria_.authoringLesson() = std::move(editada);
  AuthoringCopy& copia = services().authoringCopy();
  copia.Pecas_Montagem = std::move(pecas);
  copia.Linhas_Montagem = static_cast<qint16>(copia.Pecas_Montagem.ubound(1));
  copia.Colunas_Montagem = static_cast<qint16>(copia.Pecas_Montagem.ubound(2));
  return true;
}

}  // namespace tavelo::player
