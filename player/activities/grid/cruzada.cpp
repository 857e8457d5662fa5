// The grid form: its controls, the lesson start in both roles, the cells'
// keys and clicks, judging at the end button, and the play screen's buttons.
#include "player/activities/grid/cruzada.h"
#include "common/ui/controles.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImageReader>
#include <QKeyEvent>

#include "common/ui/f_editor.h"
#include "common/util/clock.h"
#include "common/util/msgbox.h"
#include "common/util/paths.h"

namespace tavelo::player {

using grade::Cor;

namespace {

// Builds a child widget with its object name and geometry and keeps it out of focus, so the form
// holds the keys; a caller that needs focus sets it back afterwards, as the mode list does.
template <class W>
W* controle(QWidget* pai, const char* nome, QRect onde) {
  auto* w = new W(pai);
  w->setObjectName(QString::fromUtf8(nome));
  w->setGeometry(onde);
  w->setFocusPolicy(Qt::NoFocus);
  return w;
}

}  // namespace

// The format is read from the file's content, not its suffix. An empty path or an unreadable file
// gives a null pixmap, which callers pass on as having no picture.
QPixmap carregaFiguraGrade(const QString& caminho) {
  if (caminho.isEmpty()) return QPixmap();
  QImageReader leitor(nativePath(caminho));
  leitor.setDecideFormatFromContent(true);
  const QImage imagem = leitor.read();
  return imagem.isNull() ? QPixmap() : QPixmap::fromImage(imagem);
}

// Every mouse slot wired below first checks Ocupado, so clicks that arrive while a start or a
// marker rewrite runs are dropped.
Cruzada::Cruzada(ActivityContract& contrato, AuthoringContract& autoria)
    : FormaAtividade(contrato), autoria_(autoria), sorteio_(contrato.services().random()) {
  setObjectName(QStringLiteral("Cruzada"));
  setWindowTitle(QStringLiteral("Palavras Cruzadas"));
  setFixedSize(twipsSize(11910, 8640));
  // The form holds the keys; its buttons and the grid picture never take them.
  setFocusPolicy(Qt::StrongFocus);

  PFundo = new grade::GradeFundo(Letra, this);
  PFundo->setGeometry(twipsRect(240, 120, grade::LarguraNormal, grade::AlturaFundo));
  BtFim =
      formButton(this, QStringLiteral("BtFim"),
                 {.texto = QStringLiteral("Fim"), .lugar = QRectF(9120, 3180, 2535, 495), .semFoco = true});
  CmbModoExec = controle<QComboBox>(this, "CmbModoExec", twipsRect(9120, 3780, 2535, 360));
  CmbModoExec->addItems({QStringLiteral("Corrige a cada letra."), QStringLiteral("Corrige no final."),
                         QStringLiteral("Não corrige.")});
  CmbModoExec->setFocusPolicy(Qt::StrongFocus);
  CmbModoExec->hide();
  CmdExecuta = formButton(
      this, QStringLiteral("CmdExecuta"),
      {.texto = QStringLiteral("Executa Aula"), .lugar = QRectF(240, 7320, 1215, 855), .semFoco = true});
  CmdArquivos = formButton(
      this, QStringLiteral("CmdArquivos"),
      {.texto = QStringLiteral("Arquivo"), .lugar = QRectF(9120, 7320, 1215, 855), .semFoco = true});
  CmdArquivos->hide();
  cmdEditor = formButton(
      this, QStringLiteral("cmdEditor"),
      {.texto = QStringLiteral("Editor"), .lugar = QRectF(10440, 7320, 1215, 855), .semFoco = true});
  cmdEditor->setToolTip(QStringLiteral("Editor de grade"));

  // The handles are numbered 1 to 4 so each index matches its slot in Borda; slot 0 stays null.
  // They are children of PFundo, so their positions are in the grid picture's frame, and they stay
  // hidden until a figure is selected.
  for (int k = 1; k <= 4; ++k) {
    auto* b = new grade::ControleFigura(k, PFundo);
    b->setObjectName(QStringLiteral("Borda%1").arg(k));
    b->setAutoFillBackground(true);
    QPalette p = b->palette();
    p.setColor(QPalette::Window, Qt::black);
    b->setPalette(p);
    b->resize(twipsSize(grade::LadoBorda, grade::LadoBorda));
    b->hide();
    connect(b, &grade::ControleFigura::pressionado, this, [this](int k2, Qt::MouseButton, double, double) {
      if (!state().Ocupado) Borda_MouseDown(k2);
    });
    connect(b, &grade::ControleFigura::movido, this, [this](int k2, double x, double y) {
      if (!state().Ocupado) Borda_MouseMove(k2, x, y);
    });
    Borda[size_t(k)] = b;
  }

  Pic_Print = new QWidget(this);
  Pic_Print->setObjectName(QStringLiteral("Pic_Print"));
  Pic_Print->setAutoFillBackground(true);
  Pic_Print->hide();
  Img_Logo = new QLabel(Pic_Print);
  Img_Logo->setObjectName(QStringLiteral("Img_Logo"));
  Lbl_Titulo = new QLabel(Pic_Print);
  Lbl_Titulo->setObjectName(QStringLiteral("Lbl_Titulo"));
  Lbl_Autor = new QLabel(Pic_Print);
  Lbl_Autor->setObjectName(QStringLiteral("Lbl_Autor"));
  Ln_Titulo = new QFrame(Pic_Print);
  Ln_Titulo->setObjectName(QStringLiteral("Ln_Titulo"));
  montaPainel();

  // The cell model reaches the form only through these hooks; each one calls into the core, the
  // figure state or the panel.
  grade::ModeloCelulas::Ganchos g;
  g.beep = [] { QApplication::beep(); };
  g.marca = [this](int codigo) { core().Grava_Marca(codigo); };
  g.figuraSelecionada = [this] { return FigSelecionada != 0; };
  g.tiraFigura = [this] { removeFiguraSelecionada(); };
  // In authoring, a click on a cell drops the figure selection. It clears the figure and sound
  // fields and removes the handles. It takes focus back so the next keys reach the cells, and it
  // stops any preview sound.
  g.cliqueMontagem = [this] {
    FigSelecionada = 0;
    ApagaFigSom();
    Tira_Bordas();
    setFocus();
    paraPrevia();
  };
  g.direcaoMudou = [this] { mostraDirecao(); };
  Letra.setGanchos(std::move(g));

  connect(PFundo, &grade::GradeFundo::celulaClicada, this, [this](int i) {
    if (!state().Ocupado) Letra_Click(i);
  });
  connect(PFundo, &grade::GradeFundo::celulaDuploClique, this, [this](int i) {
    if (!state().Ocupado) Letra_DblClick(i);
  });
  connect(PFundo, &grade::GradeFundo::fundoPressionado, this, [this](Qt::MouseButton b, double x, double y) {
    if (!state().Ocupado) PFundo_MouseDown(b, x, y);
  });
  connect(BtFim, &QPushButton::clicked, this, &Cruzada::BtFim_Click);
  connect(CmbModoExec, &QComboBox::activated, this, [this] { CmbModoExec_Click(); });
  connect(CmdExecuta, &QPushButton::clicked, this, &Cruzada::CmdExecuta_Click);
  connect(CmdArquivos, &QPushButton::clicked, this, &Cruzada::CmdArquivos_Click);
  connect(cmdEditor, &QPushButton::clicked, this, &Cruzada::cmdEditor_Click);
}

// editor is a QPointer, so data() is null once the editor is gone, and deleting null does nothing.
Cruzada::~Cruzada() { delete editor.data(); }

// ---- Start -------------------------------------------------------------------------

void Cruzada::ZeraVar() {
  // Default geometry puts the pitch back. A current cell of 0 means none is current. The direction
  // and the cursor's last cell are left alone.
  Letra.FocoTxtFig = false;
  Letra.dimensiona(grade::Geometria());
  Letra.CelulaAtual = 0;
  NumFigs = 0;
  FigSelecionada = 0;
  DeslocX = 0;
  DeslocY = 0;
  ApagaFigSom();
  FigSom.clear();
}

bool Cruzada::Inicia_Atividade() {
  // The marker operations start again from one empty entry at each start.
  motor.Operacoes.assign(1, grade::Operacao{});
  // Ocupado is set so clicks and keys are ignored during set-up, and the form is hidden so a
  // half-built layout is never seen.
  core().setOcupado(true);
  Iniciando = true;
  hide();
  Letra.reinicia();
  ZeraVar();
  // An activity of 0 is stored as 1 before the role is passed to the model.
  if (state().Atividade == 0) autoria_.setAtividade(1);
  Letra.setPapel(state().Em_Montagem, state().Modo);

  // Piece 1's value picks the layout: the background's width and where the end button and the mode
  // list stand.
  const int tipo = services().Valor_Peca(1, 1);
  const grade::Disposicao d = grade::disposicaoDoTipo(tipo);
  larguraFundo_ = d.larguraFundo;
  PFundo->setGeometry(twipsRect(240, 120, larguraFundo_, grade::AlturaFundo));
  BtFim->move(twipsPoint(d.btFim.x(), d.btFim.y()));
  CmbModoExec->move(twipsPoint(d.cmbModoExec.x(), d.cmbModoExec.y()));
  PFundo->setPicture(carregaFiguraGrade(services().Caminho_Figura_Peca(1, 1)));

  // Only activity 1 reads a size header. A refusal clears Iniciando and Ocupado before it returns
  // false, so the form is not left busy.
  if (state().Atividade == 1) {
    const grade::Tamanho t = grade::tamanhoDoCabecalho(services().Texto_Peca(1, 1));
    if (const QString recusa = grade::recusaDoTamanho(t); !recusa.isEmpty()) {
      // More cells than a grid can number: the lesson is refused.
      core().setMotivo_Recusa(recusa);
      Iniciando = false;
      core().setOcupado(false);
      return false;
    }
    linhasColunas_ = t;
    Tamanho_Celulas();
    // FigSom starts with two empty records, sized only after the size check has passed.
    FigSom.assign(2, grade::FiguraGrade{});
  }
  core().setOcupado(false);

  if (state().Em_Montagem) {
    iniciaMontagem();
  } else {
    // In play the template turns white and opaque, so each cell Monta_Grade creates from it copies
    // that look.
    grade::Celula& modelo = Letra.celula(0);
    modelo.opaco = true;
    modelo.cor = Cor::Branco;
    cmdEditor->show();
    CmdExecuta->show();
    if (state().Modo == 2 && state().Atividade == 1) core().Limpa_Recompensas();
    // The markers rewrite the pieces before Monta_Grade reads them, so the grid is laid from the
    // drawn values.
    mostraCorrecao();
    Acerta_Numeros();
    Monta_Grade();
  }
  show();
  const QString som = services().Som_Peca(1, 1);
  if (!som.isEmpty()) services().Toca_Som(som, false);
  setFocus();
  // Mark code 1 is written only after the form is shown and focused.
  if (state().Marcando) core().Grava_Marca(1);
  Iniciando = false;
  PFundo->update();
  return true;
}

// Maps the lesson's mode to a list entry. Modes 1 and 2 give entries 0 and 1, and modes 3 and 4
// give entries 1 and 2; for example, mode 4 selects entry 2, "Não corrige.". A mode below 1
// selects nothing but still shows the list.
void Cruzada::mostraCorrecao() {
  const int modo = state().Modo;
  if (modo >= 5) {
    CmbModoExec->hide();
    return;
  }
  const int indice = modo == 1 || modo == 2 ? modo - 1 : modo == 3 || modo == 4 ? modo - 2 : -1;
  CmbModoExec->setCurrentIndex(indice);
  // Selecting the entry re-runs the list's click so that mode and model agree. Mode 3 is ignored
  // there and keeps its value.
  if (indice >= 0) CmbModoExec_Click();
  CmbModoExec->show();
}

void Cruzada::Tamanho_Celulas() {
  // The mode is set first because dimensiona chooses the template's border and opacity by mode;
  // the font is then fitted to the new cell height.
  Letra.setModo(state().Modo);
  Letra.dimensiona(grade::Geometria(linhasColunas_.linhas, linhasColunas_.colunas, larguraFundo_));
  Acerta_Fonte();
}

void Cruzada::Acerta_Fonte() {
  // The font is fitted to the template's height plus SobraCelula. The callback measures the form
  // font's line height in twips at each point size tried.
  const double alturaModelo = Letra.geometria().AlturaCelula() + grade::SobraCelula;
  PFundo->setTamanhoFonte(grade::tamanhoDaFonte(alturaModelo, [this](int pontos) {
    QFont f = font();
    f.setPointSize(pontos);
    return twips(QFontMetrics(f).height());
  }));
}

void Cruzada::Coloca_Linhas() {
  Letra.colocaLinhas();
  PFundo->update();
}

void Cruzada::Acerta_Numeros() {
  grade::MotorMarcadores::Ambiente a;
  a.sorteio = &sorteio_;
  // A clock set in relogio replaces the system clock, so the drawn values can be fixed.
  a.agora = relogio ? relogio : [] { return Clock::now(); };
  a.horaMarcada = [this] { return state().Hora_Marcada; };
  a.setHoraMarcada = [this](const QDateTime& h) { core().setHora_Marcada(h); };
  a.erro = [](const QString& texto, const QString& titulo) { MsgBox(texto, vbCritical, titulo); };
  // The markers rewrite the lesson's pieces inside its start: nothing else runs meanwhile.
  a.deixaEventos = {};
  // The engine gets the piece table by reference inside the callback, and a is still alive there,
  // which the capture by reference needs.
  services().Reescreve_Pecas([&](lesson::PieceTable& pecas) { motor.Acerta_Numeros(pecas, a); });
}

void Cruzada::Monta_Grade() {
  const QString documento = services().Poligono_Peca(1, 1);
  // The teaching document is the pupil's: in authoring its button would stand under the panel.
  if (!documento.isEmpty() && !state().Em_Montagem) {
    CmdArquivos->setProperty("Tag", documento);
    CmdArquivos->show();
  }
  // Authoring: the word text of each item laid (index: the item).
  std::vector<QString> postos;
  // Item k reads piece k + 1; piece 1 is the grid's own header, figure and sound.
  for (int k = 1; k <= state().N_Pecas - 1; ++k) {
    const QString figura = services().Caminho_Figura_Peca(k + 1, 1);
    // In authoring a figure whose file this machine lacks is kept, shown by
    // its frame and name, so that saving the lesson keeps it too.
    const bool semArquivo =
        figura.isEmpty() && state().Em_Montagem && !services().Figura_Peca(k + 1, 1).isEmpty();
    if (!figura.isEmpty() || semArquivo) {
      Cria_Fig(k);
      Alinha_Fig(k);
      if (semArquivo) {
        Imagem[k]->setFrameShape(QFrame::Box);
        Imagem[k]->setText(services().Figura_Peca(k + 1, 1));
      } else {
        Imagem[k]->setPixmap(carregaFiguraGrade(figura));
      }
    }
    const QString texto = services().Texto_Peca(k + 1, 1);
    if (!state().Em_Montagem) {
      Letra.preencheItem(texto);
      continue;
    }
    // Markers are filled in only in play: laid as they are written they would
    // cover other items' cells and read back as words. The save keeps them.
    const int postas = grade::temMarcadores(texto) ? 0 : Letra.preencheItem(texto);
    // itensPostos_ grows on demand so index k is valid. It holds 1 only when the item laid at
    // least one cell, so an item with markers holds 0.
    if (static_cast<int>(itensPostos_.size()) <= k) itensPostos_.resize(size_t(k) + 1, 0);
    itensPostos_[size_t(k)] = postas > 0 ? 1 : 0;
    if (postas > 0) {
      if (static_cast<int>(postos.size()) <= k) postos.resize(size_t(k) + 1);
      postos[size_t(k)] = texto;
    }
  }
  // The grid is recorded as loaded, with each laid item's text at its item index and empty strings
  // elsewhere.
  if (state().Em_Montagem) gradeCarregada_ = grade::GradeCarregada::registra(Letra, std::move(postos));
  PFundo->update();
}

// Same order as Monta_Grade, but the list starts at item 1: entry 0 is item 1, which is piece 2.
QStringList Cruzada::textosDosItens() const {
  QStringList textos;
  for (int k = 1; k <= state().N_Pecas - 1; ++k) textos << services().Texto_Peca(k + 1, 1);
  return textos;
}

// Clears what one lesson left for the next. The document's Tag is emptied so an old path is never
// reopened, and the end button is enabled again because a passed grid disables it.
void Cruzada::resetControls() {
  if (editor) editor->close();
  paraPrevia();
  descarregaFiguras();
  Tira_Bordas();
  Letra.reinicia();
  CmdArquivos->hide();
  CmdArquivos->setProperty("Tag", QString());
  CmbModoExec->hide();
  BtFim->setEnabled(true);
  PFundo->setPicture(QPixmap());
  escondePainel();
}

// ---- Judging and the end button ------------------------------------------------------

bool Cruzada::Fim_Aula() {
  // confere only repaints the model, so the picture needs an update to show the new colours.
  const int erradas = Letra.confere(textosDosItens());
  PFundo->update();
  return erradas == 0;
}

void Cruzada::BtFim_Click() {
  if (state().Ocupado) return;
  // In authoring, Yes saves with the button disabled so it cannot be pressed again while the save
  // runs. No gives the edits up and ends the session. Cancel does nothing.
  if (state().Em_Montagem) {
    const int resposta =
        MsgBox(QStringLiteral("Deseja gravar as alterações antes de sair?"), vbYesNoCancel + vbInformation);
    if (resposta == vbYes) {
      BtFim->setEnabled(false);
      Montagem_Fim();
      // A save no hub took keeps the screen for another try.
      if (loaded()) BtFim->setEnabled(true);
    } else if (resposta == vbNo) {
      giveUpEdits();
      core().Encerra_Sessao();
    }
    return;
  }
  if (Fim_Aula()) {
    core().Acerto(true);
    // A full reward row has ended the lesson and unloaded this form already;
    // otherwise the grid judged right leaves the pupil nothing to do.
    if (!loaded()) return;
    BtFim->setEnabled(false);
    core().Tarefa_Cumprida();
  } else {
    core().Erro();
  }
}

// ---- Cells ---------------------------------------------------------------------------

void Cruzada::Marca_Celula(int i) {
  Letra.Marca_Celula(i);
  PFundo->update();
}

void Cruzada::Letra_Click(int i) {
  Letra.Letra_Click(i);
  PFundo->update();
}

void Cruzada::Letra_DblClick(int i) {
  Letra.Letra_DblClick(i);
  PFundo->update();
}

void Cruzada::PFundo_MouseDown(Qt::MouseButton, double x, double y) {
  // Only authoring reacts to the background. The point, in twips, becomes the cell under it.
  if (!state().Em_Montagem) return;
  Marca_Celula(Letra.geometria().Celula_Do_Ponto(x, y));
}

void Cruzada::ownKey(int& codigo) {
  // Whether the figure's name box has focus is refreshed before each key, so the model can tell
  // typing for the name from typing for the cells.
  Letra.FocoTxtFig = focoNaFigura();
  Letra.Form_KeyDown(codigo);
  PFundo->update();
}

void Cruzada::Form_KeyPress(QChar caractere) {
  if (state().Ocupado || !loaded()) return;
  Letra.FocoTxtFig = focoNaFigura();
  Letra.Form_KeyPress(caractere);
  PFundo->update();
}

void Cruzada::keyPressEvent(QKeyEvent* event) {
  // Backspace and Delete have codes on this form only.
  int codigo = event->key() == Qt::Key_Backspace ? 8 : event->key() == Qt::Key_Delete ? 46 : 0;
  if (codigo != 0)
    Form_KeyDown(codigo);
  else
    FormaAtividade::keyPressEvent(event);
  // The typed character, as the form's character event has it: printable ones only.
  const QString texto = event->text();
  if (texto.size() == 1 && texto[0].isPrint() && event->key() != Qt::Key_Backspace &&
      event->key() != Qt::Key_Delete)
    Form_KeyPress(texto[0]);
}

// ---- Play-screen buttons -------------------------------------------------------------

void Cruzada::CmbModoExec_Click() {
  const int modo = state().Modo;
  // Mode 3 and modes from 5 are never changed from the list.
  if (modo >= 5 || modo == 3) return;
  const int indice = CmbModoExec->currentIndex();
  // Entry 0 stores mode 1, entry 1 stores mode 2 and entry 2 stores mode 4. For example, picking
  // "Não corrige." in mode 1 writes 4 both to the lesson and to the model. Focus goes back to the
  // form so typing continues in the cells.
  const int novo = indice == 0 ? 1 : indice == 1 ? 2 : indice == 2 ? 4 : modo;
  autoria_.setModo(static_cast<qint16>(novo));
  Letra.setModo(novo);
  if (isVisible()) setFocus();
}

void Cruzada::CmdExecuta_Click() {
  if (state().Ocupado) return;
  // Asks the core for the lesson that option 1 names.
  core().Pede_Aula(services().Numero_Opcao(1));
}

void Cruzada::CmdArquivos_Click() {
  if (state().Ocupado) return;
  Abre_Material_Didatico(CmdArquivos->property("Tag").toString(), this);
}

void Cruzada::cmdEditor_Click() {
  if (state().Ocupado) return;
  // The scratch pad is the form's: it goes when the form unloads (the lesson
  // stops), and never keeps the player running after the script.
  if (!editor) editor = new lesson::f_Editor(this);
  core().Sempre_Visivel(editor);
  editor->show();
}

}  // namespace tavelo::player
