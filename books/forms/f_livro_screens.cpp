// F_Livro: the book read into the form, the screen grid, the cells of a
// screen, the footer, paging and the word search.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTextBlock>
#include <QTextEdit>

#include "books/core/paging.h"
#include "books/core/word_search.h"
#include "books/forms/f_livro.h"
#include "books/forms/page_area.h"
#include "common/ui/page_viewer.h"
#include "common/ui/stay_on_top.h"
#include "common/util/colors.h"
#include "common/util/msgbox.h"
#include "common/util/paths.h"
#include "common/util/text_routines.h"
#include "common/util/twips.h"
#include "common/util/util_ambiente.h"
#include "common/util/util_texto.h"

namespace tavelo::books {

namespace {

// Stored page texts and figure lists put CR LF between lines; the text boxes are given plain line
// feeds instead.
const QString kCrLf = QStringLiteral("\r\n");
// The sound and animation buttons of a cell, in twips.
constexpr double kLadoBotao = 375;
// The sound and animation buttons' colours: light yellow without a sound or script, blue with one.
const QColor kSemSom = colorFromBgr(0xC0FFFF);
const QColor kComSom = colorFromBgr(RGB(30, 180, 250));

// The style sheet replaces whatever style sheet the button had before.
void poeCor(QPushButton* b, const QColor& cor) {
  b->setStyleSheet(QStringLiteral("background-color: %1;").arg(cor.name()));
}

// The stored text's position in a box that shows each CR LF as one line end.
int posicaoNaCaixa(const QString& texto, int posicao) {
  // Each CR LF before the position counts as one character in the box. Example: in "ab\r\ncd",
  // position 5 (the d) has one CR LF before it and becomes 4, which is the d in "ab\ncd".
  // Positions outside the text are clamped to 0 or to its length.
  const int ate = std::clamp(posicao, 0, static_cast<int>(texto.size()));
  return ate - static_cast<int>(texto.left(ate).count(kCrLf));
}

}  // namespace

// An empty path gives a null pixmap without reaching the disk; a file that cannot be read also
// gives a null pixmap.
QPixmap F_Livro::picture(const QString& caminho) const {
  if (caminho.isEmpty()) return QPixmap();
  return QPixmap(nativePath(caminho));
}

void F_Livro::Monta_Livro() {
  Titulo->setProperty("Tag", QString());
  // The flag stays false while the book is being rebuilt and is set again only at the end.
  estado_.Livro_Carregado = false;
  books::Monta_Livro(estado_.aula, estado_.livro);
  Tab->setCaption(estado_.livro.Titulo);
  Titulo->setText(estado_.livro.Titulo);
  Fundo->setProperty("Tag", estado_.livro.Fundo);
  const QPixmap fundo = picture(estado_.cfg.N_Fig(estado_.livro.Fundo));
  // A book whose background is not found shows none, not the last book's.
  if (!fundo.isNull())
    Fundo->setPixmap(fundo);
  else
    Fundo->clear();
  // Only the figures of up to the first three pages are cached here; the figures of later pages
  // load when Mostra_Pagina first shows them. The min keeps k within a book with fewer pages.
  for (int k = 1; k <= std::min(3, estado_.livro.NPaginas()); ++k)
    Carrega_Imagens(estado_.livro.page(k).Figura, kCrLf);
  estado_.Livro_Carregado = true;
}

void F_Livro::Carrega_Imagens(const QString& figuras, const QString& separador) {
  const UtilTexto& ut = utilTexto();
  for (const QString& nome : figuras.split(separador)) {
    // Names already in Img are skipped, so a name appearing twice is looked up only once.
    if (nome.isEmpty() || Img.contains(nome)) continue;
    // Folders are searched in order: the RUVO_MM fig folder, then the MM_ALT fig folder when that
    // setting has a value, otherwise a fixed fig folder under the Windows folder.
    QString caminho =
        estado_.cfg.Nome_Fig(nome, estado_.cfg.Config(QStringLiteral("RUVO_MM")) + QStringLiteral("\\fig\\"));
    if (caminho.isEmpty()) {
      const QString alternativa = estado_.cfg.Config(QStringLiteral("MM_ALT"));
      caminho = !alternativa.isEmpty()
                    ? estado_.cfg.Nome_Fig(nome, alternativa + QStringLiteral("\\fig\\"))
                    : estado_.cfg.Nome_Fig(nome, utilAmbiente().PastaWindows() +
                                                     QStringLiteral("\\TAVELO2001\\Ruvo_MM\\fig\\"));
    }
    // When no folder has the figure, fundo.gif from the RUVO_CFG folder is loaded in its place and
    // cached under the requested name.
    if (caminho.isEmpty())
      caminho = estado_.cfg.Config(QStringLiteral("RUVO_CFG")) + QStringLiteral("\\fundo.gif");
    // A name whose file is not found stays out of Img and is searched for again on the next call.
    if (!ut.ExisteArquivo(caminho)) continue;
    const QPixmap p = picture(caminho);
    // The cache is keyed by the figure's name, not its path.
    if (!p.isNull()) Img.insert(nome, p);
  }
}

// The controls are set before the grid is built because Monta_Paginas reads the lines and columns
// from TL and TC. A minimized window skips the build and leaves Montado unchanged.
void F_Livro::Mostra_Livro() {
  hide();
  setStaysOnTop(this, true);
  if (!isMinimized()) {
    Acerta_Controles();
    Monta_Paginas();
    Mostra_Pagina();
    estado_.Montado = true;
  }
  show();
}

void F_Livro::Acerta_Controles() {
  move(pixels(50), pixels(50));
  if (isMinimized()) return;
  TL->setText(QString::number(estado_.livro.Linhas));
  // TL and TC show the book's own counts; the spin values use 1 in place of 0.
  VL->setValue(estado_.livro.Linhas == 0 ? 1 : estado_.livro.Linhas);
  TC->setText(QString::number(estado_.livro.Colunas));
  VC->setValue(estado_.livro.Colunas == 0 ? 1 : estado_.livro.Colunas);
  if (estado_.Montagem) {
    Cmds->hide();
    // In authoring, the window is fixed at 9240 twips plus the menu bar's height.
    setFixedHeight(pixels(9240) + menuBar->sizeHint().height());
    FrmMontagem->show();
    for (QWidget* w : std::initializer_list<QWidget*>{RMD, TMD, VMD, RSMD, TSMD, VSMD}) w->show();
    TMD->setText(estado_.livro.Modo);
    const double modo = leadingNumber(estado_.livro.Modo);
    // The mode's leading number is held to 1..9: a number of 12 sets 9, and one of 0 or below sets
    // 1. The submode is treated the same way.
    VMD->setValue(modo <= 0 ? 1 : static_cast<int>(std::min(modo, 9.0)));
    VSMD->move(VSMD->x(), pixels(30));
    TSMD->setText(estado_.livro.SubModo);
    const double subModo = leadingNumber(estado_.livro.SubModo);
    VSMD->setValue(subModo <= 0 ? 1 : static_cast<int>(std::min(subModo, 9.0)));
  }
}

int F_Livro::Celulas_Por_Pagina() {
  return books::Celulas_Por_Pagina(estado_.livro.Linhas, estado_.livro.Colunas);
}

void F_Livro::Indice_Pagina2() {
  // PagTela becomes the screen number on which page Atual starts.
  estado_.PagTela = books::Indice_Pagina2(estado_.Atual, Celulas_Por_Pagina());
}

// Creates cell k's figure, text box, sound button and animation button on Tab, each tagged with
// the Index property k and hidden. Callers pass k equal to the current list size, so index k in
// all four lists is the same cell. The text box is editable only in authoring.
void F_Livro::loadCell(int k) {
  auto* pic = new FiguraCelula(Tab);
  pic->setObjectName(QStringLiteral("Pic"));
  pic->installEventFilter(this);
  auto* txt = new QTextEdit(Tab);
  txt->setObjectName(QStringLiteral("Txt"));
  txt->setAcceptRichText(false);
  txt->setReadOnly(!estado_.Montagem);
  auto* som = new QPushButton(Tab);
  som->setObjectName(QStringLiteral("Som"));
  som->setIcon(style()->standardIcon(QStyle::SP_MediaVolume));
  // A reader sees what each picture button does; authoring names the sound instead.
  som->setToolTip(QStringLiteral("Ouvir o som da página"));
  som->setFocusPolicy(Qt::NoFocus);
  som->installEventFilter(this);
  auto* anima = new QPushButton(Tab);
  anima->setObjectName(QStringLiteral("CmdAnima"));
  anima->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
  anima->setToolTip(QStringLiteral("Ver a animação da página"));
  anima->setFocusPolicy(Qt::NoFocus);
  for (QWidget* w : std::initializer_list<QWidget*>{pic, txt, som, anima}) {
    w->setProperty("Index", k);
    w->hide();
  }
  // The lambdas capture k, so each handler learns which cell sent it.
  connect(txt, &QTextEdit::textChanged, this, [this, k] { Txt_Change(k); });
  connect(anima, &QPushButton::clicked, this, [this, k] { CmdAnima_Click(k); });
  Pic.append(pic);
  Txt.append(txt);
  Som.append(som);
  CmdAnima.append(anima);
}

// Removes every cell except cell 0, last first, taking one widget from each list per step so the
// four lists stay the same length. Each widget loses its filter and its connections to the form
// before its deferred deletion.
void F_Livro::unloadCells() {
  while (Pic.size() > 1) {
    for (QWidget* w : std::initializer_list<QWidget*>{Pic.takeLast(), Txt.takeLast(), Som.takeLast(),
                                                      CmdAnima.takeLast()}) {
      w->hide();
      w->removeEventFilter(this);
      w->disconnect(this);
      w->deleteLater();
    }
  }
}

void F_Livro::Monta_Paginas() {
  int linhas = 0;
  int colunas = 0;
  Monta_Paginas(linhas, colunas);
}

// A 0 in either argument takes the book's count, and the result is at least 1. Both values are
// written back to the caller. The grid's size comes from these arguments, while the layout type
// reads TL and TC.
void F_Livro::Monta_Paginas(int& linhas, int& colunas) {
  if (linhas == 0) linhas = estado_.livro.Linhas;
  if (colunas == 0) colunas = estado_.livro.Colunas;
  linhas = std::max(linhas, 1);
  colunas = std::max(colunas, 1);
  const MedidasCelula m = Calcula_Medidas(tabWidth(), tabHeight(), linhas, colunas);
  unloadCells();
  // Cell 0 stays hidden while the grid is rebuilt and is shown again at the end.
  for (QWidget* w : std::initializer_list<QWidget*>{Pic[0], Txt[0], Som[0], CmdAnima[0]}) w->hide();
  const bool tabVisivel = !Tab->isHidden();
  Tab->hide();
  // For a reader, the background goes under the cells.
  if (!estado_.Montagem) Fundo->lower();

  GridLayout g;
  g.colunas = static_cast<int>(leadingNumber(TC->text()));
  g.linhas = static_cast<int>(leadingNumber(TL->text()));
  g.kind = layoutKind(estado_.livro.Modo, g.colunas, g.linhas);
  g.tabWidth = tabWidth();
  g.tabHeight = tabHeight();
  // A lesson without a mode 1 gives activity code 0.
  g.activityCode = estado_.aula.Modos.contains(1) ? estado_.aula.Modos(1).CodAtividade : 0;
  g.buttonWidth = kLadoBotao;
  g.buttonHeight = kLadoBotao;
  const QString chave = backgroundKey(g.kind);
  // The lines and columns controls follow the layout of the book shown: a
  // one-page book has no grid to change, a two-page book has.
  for (QWidget* w : std::initializer_list<QWidget*>{TL, TC, VC, VL, RC, RL})
    w->setVisible(g.kind != LayoutKind::OnePage);

  // Cells are filled column by column. Example: 2 lines and 3 columns make 6 cells, with k = 0 and
  // 1 in column 1 and k = 2 and 3 in column 2.
  const int total = linhas * colunas;
  int k = 0;
  for (int i = 1; i <= colunas; ++i) {
    for (int j = 1; j <= linhas; ++j) {
      const CellLayout l = cellLayout(g, Ajusta_Limites(j, i, m), k);
      place(Pic[k], l.figure);
      place(Txt[k], l.text);
      place(Som[k], l.sound);
      place(CmdAnima[k], l.animation);
      // The background's picture is loaded on first need and shown from the next cell on.
      if (Img.contains(chave)) {
        Fundo->setPixmap(Img.value(chave));
      } else {
        Carrega_Imagens(chave, kCrLf);
      }
      switch (g.kind) {
        case LayoutKind::OnePage: break;
        case LayoutKind::TwoPagesOneCell:
          if (!estado_.Montagem) {
            // The book's frame lies over the figures; text boxes and buttons stay above it.
            Fundo->raise();
            for (QWidget* w : std::initializer_list<QWidget*>{Txt[k], Som[k], CmdAnima[k]}) w->raise();
          }
          break;
        case LayoutKind::TwoPagesGrid: Fundo->lower(); break;
      }
      ++k;
      // After unloadCells the lists hold one cell, so each step creates cell k for the next pass;
      // after the loop the lists hold exactly total cells.
      if (k < total && Pic.size() != total) loadCell(k);
    }
  }
  // Cells may lie over the header strip, so the bar is raised above them.
  Tab->tabBar()->raise();
  for (QWidget* w : std::initializer_list<QWidget*>{Pic[0], Txt[0], Som[0], CmdAnima[0]}) w->show();
  // Tab keeps the visibility it had before the rebuild.
  Tab->setVisible(tabVisivel);
}

void F_Livro::setSoundButtonColour(QPushButton* botao) {
  // An empty Tag, meaning no sound, gives the light colour.
  poeCor(botao, botao->property("Tag").toString().isEmpty() ? kSemSom : kComSom);
}

// Cell i shows page Atual + i; cells past the last page are hidden. Updates are suspended while
// the cells are filled, and filling_ is set while the text boxes are filled, which fires their
// textChanged.
void F_Livro::Mostra_Pagina() {
  if (estado_.Atual < 1) estado_.Atual = 1;
  // A stopped play's moving figure belongs to the screen it was played on.
  ImgAnim->hide();
  filling_ = true;
  Tab->setUpdatesEnabled(false);
  const UtilTexto& ut = utilTexto();
  for (int i = 0; i < Pic.size(); ++i) {
    const int p = estado_.Atual + i;
    QLabel* pic = Pic[i];
    // The earlier page's picture is cleared first, because the pixmap().isNull() checks below
    // decide which source to try.
    pic->clear();
    if (!estado_.livro.hasPage(p)) {
      for (QWidget* w : std::initializer_list<QWidget*>{pic, Txt[i], Som[i], CmdAnima[i]}) w->hide();
      continue;
    }
    const PaginaLivro& pg = estado_.livro.page(p);
    if (!pg.Figura.isEmpty()) {
      if (!Img.contains(pg.Figura)) Carrega_Imagens(pg.Figura, kCrLf);
      if (Img.contains(pg.Figura)) pic->setPixmap(Img.value(pg.Figura));
    }
    if (pic->pixmap().isNull()) {
      // When the cache has nothing for the name, the path from N_Fig is tried directly.
      const QPixmap p2 = picture(estado_.cfg.N_Fig(pg.Figura));
      if (!p2.isNull()) pic->setPixmap(p2);
    }
    // A page without a picture of its own (an animated one) shows its script's first figure.
    if (pic->pixmap().isNull()) showInitialFigure(i, pg.Animacao);
    // The Tag keeps the figure's name even when no picture was found.
    pic->setProperty("Tag", pg.Figura);
    if (estado_.Montagem) {
      // The match is case-sensitive: "SOL.GIF" shows as "SOL", while ".gif" stays in the name.
      pic->setToolTip(ut.NomeDoArquivo(pg.Figura).replace(QStringLiteral(".GIF"), QString()));
      Som[i]->setToolTip(pg.Som);
    } else {
      Som[i]->setToolTip(QStringLiteral("Ouvir o som da página"));
    }
    Som[i]->setProperty("Tag", pg.Som);
    CmdAnima[i]->setProperty("Tag", pg.Animacao);
    setSoundButtonColour(Som[i]);
    if (estado_.Montagem) {
      poeCor(CmdAnima[i], pg.Animacao.isEmpty() ? kSemSom : kComSom);
      Som[i]->show();
      CmdAnima[i]->show();
    } else {
      // A reader sees a sound or animation button only when the page has one; authoring shows
      // both, coloured by whether they are set.
      Som[i]->setVisible(!pg.Som.isEmpty());
      CmdAnima[i]->setVisible(!pg.Animacao.isEmpty());
    }
    QString texto = pg.Texto;
    // Each stored CR LF becomes one line end; posicaoNaCaixa maps stored positions across this
    // change.
    texto.replace(kCrLf, QStringLiteral("\n"));
    Txt[i]->setPlainText(texto);
    Txt[i]->show();
    pic->show();
  }
  Tab->setUpdatesEnabled(true);
  filling_ = false;
}

void F_Livro::Mostra_Rodape() {
  Rodape->setText(QStringLiteral("Página: %1 / %2")
                      .arg(estado_.PagTela)
                      .arg(screenCount(estado_.livro.NPaginas(), Celulas_Por_Pagina())));
}

void F_Livro::selectInCell(int celula, int inicio, int tamanho) {
  // A cell out of range, or one with no page on the screen, selects nothing.
  if (celula < 0 || celula >= Txt.size() || !estado_.livro.hasPage(estado_.Atual + celula)) return;
  const QString& texto = estado_.livro.page(estado_.Atual + celula).Texto;
  QTextEdit* caixa = Txt[celula];
  QTextCursor c = caixa->textCursor();
  // Example: selecting "cd" in "ab\r\ncd" (start 4, size 2) gives box positions 3 and 5 in
  // "ab\ncd".
  const int a = posicaoNaCaixa(texto, inicio);
  const int b = posicaoNaCaixa(texto, inicio + tamanho);
  // characterCount includes the document's final paragraph separator, so the last usable cursor
  // position is one less.
  const int fim = caixa->document()->characterCount() - 1;
  c.setPosition(std::clamp(a, 0, fim));
  c.setPosition(std::clamp(b, 0, fim), QTextCursor::KeepAnchor);
  caixa->setTextCursor(c);
  caixa->ensureCursorVisible();
}

void F_Livro::Vai_Pagina(double tela, int celula, int inicioSelecao, int tamanhoSelecao) {
  // Screens outside 1..5000, and a NaN, are ignored.
  if (!(tela > 0 && tela <= 5000)) return;
  if (const std::optional<int> t =
          firstPageOfScreen(tela, estado_.Atual, Celulas_Por_Pagina(), estado_.livro.NPaginas())) {
    estado_.Atual = *t;
    Mostra_Pagina();
    Indice_Pagina2();
    Mostra_Rodape();
  }
  // When firstPageOfScreen gives nothing, the screen stays as it was, but the selection is still
  // tried on the current screen; a cell of -1 selects nothing.
  if (celula >= 0) selectInCell(celula, inicioSelecao, tamanhoSelecao);
}

void F_Livro::CmdPrimeiro_Click() {
  estado_.Atual = 1;
  Para_Animacao();
  Para_Som();
  Mostra_Pagina();
  Indice_Pagina2();
  Mostra_Rodape();
}

void F_Livro::BFrente_Click() {
  // The button is disabled while the step runs and is enabled again at the end, whichever branch
  // was taken.
  BFrente->setEnabled(false);
  Para_Animacao();
  Para_Som();
  // One screen forward is Celulas_Por_Pagina pages further on.
  const int t = estado_.Atual + Celulas_Por_Pagina();
  if (Pagina_Existe(t, estado_.livro.NPaginas())) {
    estado_.Atual = t;
    Mostra_Pagina();
    Indice_Pagina2();
  } else if (estado_.Aula_Avulsa) {
    hide();
  } else {
    Operacao_Click(0);
  }
  Mostra_Rodape();
  BFrente->setEnabled(true);
}

void F_Livro::BAtras_Click() {
  BAtras->setEnabled(false);
  Para_Animacao();
  Para_Som();
  const int c = Celulas_Por_Pagina();
  const int t = estado_.Atual - c;
  // Indice_Pagina decides whether the previous screen's first page exists. When it does not, the
  // window is hidden, or Operacao_Click(2) is run.
  if (Indice_Pagina(t, c)) {
    estado_.Atual = t;
    Mostra_Pagina();
    Indice_Pagina2();
  } else if (estado_.Aula_Avulsa) {
    hide();
  } else {
    Operacao_Click(2);
  }
  Mostra_Rodape();
  BAtras->setEnabled(true);
}

void F_Livro::CmdUltimo_Click() {
  Para_Animacao();
  Para_Som();
  // The last screen's number is the screen count.
  Vai_Pagina(screenCount(estado_.livro.NPaginas(), Celulas_Por_Pagina()), -1, 0, 0);
}

void F_Livro::Rodape_Click() {
  const QString resposta =
      InputBox(QStringLiteral("Número da Página: "), QStringLiteral("Pagina"), QStringLiteral("1"));
  // An answer whose leading number is 0 or above 5000 changes nothing.
  Vai_Pagina(leadingNumber(resposta), -1, 0, 0);
}

void F_Livro::CmdPesquisa_Click(int index) {
  const int n = Celulas_Por_Pagina();
  const QString palavra =
      InputBox(QStringLiteral("Digite a palavra: "), QStringLiteral("Pesquisa"), QString());
  // Cancelling, or entering an empty word, ends the search before it starts.
  if (palavra.isEmpty()) return;
  QStringList textos;
  // The texts are passed in page order, so a hit's page index matches the book's pages.
  for (const PaginaLivro& p : estado_.livro.Paginas) textos << p.Texto;
  WordSearch pesquisa(textos, palavra, index == 1, n);
  bool achou = false;
  while (const std::optional<SearchHit> a = pesquisa.next()) {
    Vai_Pagina(a->screen, a->cell, a->selectionStart, a->selectionLength);
    achou = true;
    // Answering anything but yes stops at the current hit. Running out of hits after at least one
    // ends without a message.
    if (MsgBox(QStringLiteral("Localizar Próxima Palavra ?"), vbYesNo, QStringLiteral("Pesquisa")) != vbYes)
      return;
  }
  if (!achou) MsgBox(QStringLiteral("Não encontrei a palavra"), vbInformation);
}

}  // namespace tavelo::books
