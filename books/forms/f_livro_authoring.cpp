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

QString respostaDoSeletor() { return QGuiApplication::clipboard()->text(); }

}  // namespace

void F_Livro::VL_Change() {
  VL->setEnabled(false);
  livro.Linhas = VL->value();
  TL->setText(QString::number(livro.Linhas));
  if (Montado) {
    if (PagTela != 1) Vai_Pagina(1, -1, 0, 0);
    Monta_Paginas();
    Mostra_Pagina();
    Mostra_Rodape();
  }
  VL->setEnabled(true);
}

void F_Livro::VC_Change() {
  VC->setEnabled(false);
  livro.Colunas = VC->value();
  TC->setText(QString::number(livro.Colunas));
  if (Montado) {
    if (PagTela != 1) Vai_Pagina(1, -1, 0, 0);
    Monta_Paginas();
    Mostra_Pagina();
    Mostra_Rodape();
  }
  VC->setEnabled(true);
}

void F_Livro::VMD_Change() {
  livro.Modo = QString::number(VMD->value());
  TMD->setText(livro.Modo);
  // Activity 2 is one page per screen.
  if (VMD->value() == 2) {
    VC->setEnabled(false);
    VL->setEnabled(false);
    livro.Linhas = 1;
    livro.Colunas = 1;
    TL->setText(QStringLiteral("1"));
    TC->setText(QStringLiteral("1"));
  } else {
    VC->setEnabled(true);
    VL->setEnabled(true);
  }
  if (Montado) {
    Monta_Paginas();
    Mostra_Pagina();
  }
}

void F_Livro::VSMD_Change() {
  livro.SubModo = QString::number(VSMD->value());
  TSMD->setText(livro.SubModo);
}

void F_Livro::CmdOrdena_Click() {
  if (MsgBox(QStringLiteral("Confirma a Ordenação da Primeira Linha do Texto"), vbOKCancel + vbInformation,
             QStringLiteral("Ordenação")) != vbOK)
    return;
  // The pages as they are now are sorted, typed texts and an erase included,
  // and go into the pieces that the book is read back from, with the activity
  // and mode the controls show now.
  Ordena_Texto(livro.Paginas);
  livro.Titulo = Tab->caption();
  buildPieces(livro, VMD->value(), VSMD->value(), aula);
  Avisa_Gerenciador();
}

void F_Livro::Apaga_Click() {
  livro.Paginas = {PaginaLivro()};
  CmdPrimeiro_Click();
  Pic[0]->clear();
  filling_ = true;
  Txt[0]->clear();
  filling_ = false;
  Som[0]->setProperty("Tag", QString());
  setSoundButtonColour(Som[0]);
  Pic[0]->raise();
  unloadCells();
}

void F_Livro::Tab_DblClick() {
  if (!Montagem) return;
  const QString titulo =
      InputBox(QStringLiteral("Titulo da História"), QStringLiteral("Titulo"), Tab->caption());
  Titulo->setText(titulo);
  Tab->setCaption(titulo);
  livro.Titulo = titulo;
}

void F_Livro::Txt_Change(int index) {
  if (!Livro_Carregado || filling_ || index < 0 || index >= Txt.size()) return;
  const int r = Atual + index;
  if (!livro.hasPage(r)) return;
  livro.page(r).Texto = typedPageText(Txt[index]->toPlainText());
}

void F_Livro::CmdLumbra_Click() {
  ProgramCall chamada =
      parseProgramCall(cfg.Config(QStringLiteral("RUVO_EXE")) + QStringLiteral("\\Lumbra.exe"));
  // The configuration file in the lesson database's folder is the picker's one argument.
  chamada.arguments = {nativePath(cfg.Config(QStringLiteral("RUVO_MDB")) + QStringLiteral("\\ruvo_cnf.txt"))};
  const QFileInfo programa(chamada.program);
  if (!programa.isAbsolute() || !programa.isExecutable()) {
    MsgBox(Mensagem_Programa_Ausente(QStringLiteral("Lumbra.exe")), vbOKOnly + vbInformation);
    return;
  }
  programRunner().run(chamada);
}

void F_Livro::Pic_MouseDown(int index, Qt::MouseButton botao) {
  if (botao != Qt::RightButton || !Montagem) return;
  Celula_Figura = index;
  Menu1->popup(QCursor::pos());
}

void F_Livro::Fundo_MouseDown(Qt::MouseButton botao) {
  if (botao != Qt::RightButton || !Montagem) return;
  MF->popup(QCursor::pos());
}

void F_Livro::Men1_Click(int index) {
  const FigureMenuResult r =
      books::Men1(livro.Paginas, index, respostaDoSeletor(), Atual, Celula_Figura, Celulas_Por_Pagina());
  if (!r.done) return;
  if (index == FigureInsert && r.nextScreen) {
    BFrente_Click();
  } else if (index != FigureCancel) {
    Atual = r.first;
    Mostra_Pagina();
    Indice_Pagina2();
  }
  Mostra_Rodape();
}

void F_Livro::MF1_Click(int index) {
  const QString nome = readPickerAnswer(respostaDoSeletor()).name;
  const QString caminho =
      cfg.Nome_Fig(nome, cfg.Config(QStringLiteral("RUVO_MM")) + QStringLiteral("\\fig\\"));
  const BackgroundMenuResult r = books::MF1(index, caminho);
  if (!r.changes) return;
  if (r.path.isEmpty()) {
    Fundo->clear();
  } else {
    Fundo->setPixmap(QPixmap(nativePath(r.path)));
  }
  Fundo->setProperty("Tag", r.path);
  livro.Fundo = r.path;
}

void F_Livro::MS1_Click(int index) {
  const int c = Botao_Som;
  if (c < 0 || c >= Som.size()) return;
  const int p = Atual + c;
  switch (index) {
    case 0: {
      const QString nome = soundOfAnswer(respostaDoSeletor());
      if (nome.isEmpty() || !livro.hasPage(p)) return;
      Som[c]->setProperty("Tag", nome);
      setSoundButtonColour(Som[c]);
      livro.page(p).Som = nome;
      livro.page(p).CodSom = 0;
      break;
    }
    case 1: Toca_Som(Som[c]->property("Tag").toString()); break;
    case 2:
      Som[c]->setProperty("Tag", QString());
      if (livro.hasPage(p)) {
        livro.page(p).Som.clear();
        livro.page(p).CodSom = 0;
      }
      setSoundButtonColour(Som[c]);
      break;
    case 3: Para_Som(); break;
    default: break;
  }
}

}  // namespace tavelo::books
