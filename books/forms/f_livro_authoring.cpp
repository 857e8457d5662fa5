// F_Livro: authoring: the grid, activity and mode controls, sorting, erasing,
// the title, typed texts, the figure picker and the figure, background and
// sound menus.
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

#include "books/core/page_edits.h"
#include "books/forms/f_livro.h"
#include "books/forms/page_area.h"
#include "common/util/launcher.h"
#include "common/util/msgbox.h"
#include "common/util/paths.h"

namespace tavelo::books {

namespace {

// Every figure, background and sound menu below takes the picker's answer from the system
// clipboard's text, read at the moment the menu item is chosen.
QString respostaDoSeletor() { return QGuiApplication::clipboard()->text(); }

}  // namespace

// The line count goes from the scroll bar into the book and its text box. Only a built book
// (Montado) is laid out again, and the bar stays disabled from the first step to the last.
void F_Livro::VL_Change() {
  VL->setEnabled(false);
  estado_.livro.Linhas = VL->value();
  TL->setText(QString::number(estado_.livro.Linhas));
  if (estado_.Montado) {
    // Any screen but the first is left for screen 1 before the grid is rebuilt, so the new grid
    // starts from the book's first cell.
    if (estado_.PagTela != 1) Vai_Pagina(1, -1, 0, 0);
    Monta_Paginas();
    Mostra_Pagina();
    Mostra_Rodape();
  }
  VL->setEnabled(true);
}

// The same as VL_Change, for the column count.
void F_Livro::VC_Change() {
  VC->setEnabled(false);
  estado_.livro.Colunas = VC->value();
  TC->setText(QString::number(estado_.livro.Colunas));
  if (estado_.Montado) {
    if (estado_.PagTela != 1) Vai_Pagina(1, -1, 0, 0);
    Monta_Paginas();
    Mostra_Pagina();
    Mostra_Rodape();
  }
  VC->setEnabled(true);
}

// The activity is kept in the book as text, for example 2 as "2".
void F_Livro::VMD_Change() {
  estado_.livro.Modo = QString::number(VMD->value());
  TMD->setText(estado_.livro.Modo);
  // Activity 2 is one page per screen.
  if (VMD->value() == 2) {
    // Only the book's counts and the text boxes become 1 by 1. The bars keep their old values, so
    // VL_Change and VC_Change do not run here.
    VC->setEnabled(false);
    VL->setEnabled(false);
    estado_.livro.Linhas = 1;
    estado_.livro.Colunas = 1;
    TL->setText(QStringLiteral("1"));
    TC->setText(QStringLiteral("1"));
  } else {
    VC->setEnabled(true);
    VL->setEnabled(true);
  }
  // Unlike the line and column handlers, this lays a built book out again from the screen it is
  // on.
  if (estado_.Montado) {
    Monta_Paginas();
    Mostra_Pagina();
  }
}

// The mode is only recorded as text. Nothing is laid out again.
void F_Livro::VSMD_Change() {
  estado_.livro.SubModo = QString::number(VSMD->value());
  TSMD->setText(estado_.livro.SubModo);
}

// Any answer but OK leaves the book as it is.
void F_Livro::CmdOrdena_Click() {
  if (MsgBox(QStringLiteral("Confirma a Ordenação da Primeira Linha do Texto"), vbOKCancel + vbInformation,
             QStringLiteral("Ordenação")) != vbOK)
    return;
  // The pages as they are now are sorted, typed texts and an erase included,
  // and go into the pieces that the book is read back from, with the activity
  // and mode the controls show now.
  Ordena_Texto(estado_.livro.Paginas);
  // The title is taken from the page area's caption, so a title set by double click goes into the
  // pieces.
  estado_.livro.Titulo = Tab->caption();
  buildPieces(estado_.livro, VMD->value(), VSMD->value(), estado_.aula);
  // The hub hears of the new data, and the book is rebuilt from the pieces and shown again.
  Avisa_Gerenciador();
}

void F_Livro::Apaga_Click() {
  // The book is left with one empty page. The first screen is shown, and cell 0 is then emptied by
  // hand.
  estado_.livro.Paginas = {PaginaLivro()};
  CmdPrimeiro_Click();
  Pic[0]->clear();
  // While filling_ is set, Txt_Change ignores the clear, so it does not write back into the page.
  filling_ = true;
  Txt[0]->clear();
  filling_ = false;
  Som[0]->setProperty("Tag", QString());
  setSoundButtonColour(Som[0]);
  Pic[0]->raise();
  unloadCells();
}

// Double click does nothing outside authoring mode. Cancel gives the empty text, so Cancel clears
// the title in the label, the caption and the book.
void F_Livro::Tab_DblClick() {
  if (!estado_.Montagem) return;
  const QString titulo =
      InputBox(QStringLiteral("Titulo da História"), QStringLiteral("Titulo"), Tab->caption());
  Titulo->setText(titulo);
  Tab->setCaption(titulo);
  estado_.livro.Titulo = titulo;
}

// A typed text goes into page Atual + index: with Atual 4 and cell 2 that is page 6. It is ignored
// before a book is loaded, while cells are being filled, for an index outside the text boxes, and
// for a page the book does not have.
void F_Livro::Txt_Change(int index) {
  if (!estado_.Livro_Carregado || filling_ || index < 0 || index >= Txt.size()) return;
  const int r = estado_.Atual + index;
  if (!estado_.livro.hasPage(r)) return;
  estado_.livro.page(r).Texto = typedPageText(Txt[index]->toPlainText());
}

void F_Livro::CmdLumbra_Click() {
  ProgramCall chamada =
      parseProgramCall(estado_.cfg.Config(QStringLiteral("RUVO_EXE")) + QStringLiteral("\\Lumbra.exe"));
  // The configuration file in the lesson database's folder is the picker's one argument.
  chamada.arguments = {
      nativePath(estado_.cfg.Config(QStringLiteral("RUVO_MDB")) + QStringLiteral("\\ruvo_cnf.txt"))};
  // The picker runs only from an absolute path to an executable file. Otherwise the user is told
  // and nothing runs.
  const QFileInfo programa(chamada.program);
  if (!programa.isAbsolute() || !programa.isExecutable()) {
    MsgBox(Mensagem_Programa_Ausente(QStringLiteral("Lumbra.exe")), vbOKOnly + vbInformation);
    return;
  }
  programRunner().run(chamada);
}

// Right click in authoring mode only. The cell is remembered in Celula_Figura, which Men1_Click
// uses.
void F_Livro::Pic_MouseDown(int index, Qt::MouseButton botao) {
  if (botao != Qt::RightButton || !estado_.Montagem) return;
  estado_.Celula_Figura = index;
  Menu1->popup(QCursor::pos());
}

void F_Livro::Fundo_MouseDown(Qt::MouseButton botao) {
  if (botao != Qt::RightButton || !estado_.Montagem) return;
  MF->popup(QCursor::pos());
}

// books::Men1 does the page work, from the clipboard answer, the first cell shown, the chosen cell
// and the cells per page. Figure names resolve through N_Fig. A result not done leaves the screen
// alone.
void F_Livro::Men1_Click(int index) {
  const FigureMenuResult r =
      books::Men1(estado_.livro.Paginas, index, respostaDoSeletor(), estado_.Atual, estado_.Celula_Figura,
                  Celulas_Por_Pagina(), [this](const QString& nome) { return estado_.cfg.N_Fig(nome); });
  if (!r.done) return;
  // An insert that fills the screen moves on to the next screen. Any other item but cancel redraws
  // from r.first. The footer is refreshed in every done case, cancel included.
  if (index == FigureInsert && r.nextScreen) {
    BFrente_Click();
  } else if (index != FigureCancel) {
    estado_.Atual = r.first;
    Mostra_Pagina();
    Indice_Pagina2();
  }
  Mostra_Rodape();
}

// The answer's name is looked up as a figure under RUVO_MM's fig folder. books::MF1 decides
// whether the background changes.
void F_Livro::MF1_Click(int index) {
  const QString nome = readPickerAnswer(respostaDoSeletor()).name;
  const QString caminho =
      estado_.cfg.Nome_Fig(nome, estado_.cfg.Config(QStringLiteral("RUVO_MM")) + QStringLiteral("\\fig\\"));
  const BackgroundMenuResult r = books::MF1(index, caminho);
  if (!r.changes) return;
  // An empty path clears the background. The Tag and the book take the path in both cases, so an
  // empty path removes the background from the book.
  if (r.path.isEmpty()) {
    Fundo->clear();
  } else {
    Fundo->setPixmap(QPixmap(nativePath(r.path)));
  }
  Fundo->setProperty("Tag", r.path);
  estado_.livro.Fundo = r.path;
}

// The cell is the one Som_MouseDown remembered in Botao_Som. An index outside the sound buttons
// does nothing. The page is Atual + c.
void F_Livro::MS1_Click(int index) {
  const int c = estado_.Botao_Som;
  if (c < 0 || c >= Som.size()) return;
  const int p = estado_.Atual + c;
  switch (index) {
    case 0: {
      const QString nome =
          soundOfAnswer(respostaDoSeletor(), [this](const QString& n) { return estado_.cfg.N_Som(n); });
      // An empty answer or a missing page leaves the button and the book as they are. A new sound
      // resets CodSom to 0.
      if (nome.isEmpty() || !estado_.livro.hasPage(p)) return;
      Som[c]->setProperty("Tag", nome);
      setSoundButtonColour(Som[c]);
      estado_.livro.page(p).Som = nome;
      estado_.livro.page(p).CodSom = 0;
      break;
    }
    case 1: Toca_Som(Som[c]->property("Tag").toString()); break;
    case 2:
      // The button's Tag is cleared even when the book has no such page.
      Som[c]->setProperty("Tag", QString());
      if (estado_.livro.hasPage(p)) {
        estado_.livro.page(p).Som.clear();
        estado_.livro.page(p).CodSom = 0;
      }
      setSoundButtonColour(Som[c]);
      break;
    case 3: Para_Som(); break;
    default: break;
  }
}

}  // namespace tavelo::books
