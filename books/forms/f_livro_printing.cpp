// F_Livro: the print preview, printing the page shown and printing all pages.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

#include "books/core/paging.h"
#include "books/forms/f_livro.h"
#include "books/forms/page_area.h"
#include "common/html/page_text.h"
#include "common/ui/controles.h"
#include "common/ui/page_viewer.h"
#include "common/util/msgbox.h"
#include "common/util/twips.h"

namespace tavelo::books {

namespace {

// The print buttons' pictures: a sheet under a magnifying glass (the preview),
// a printer, a printer with a stack of sheets (all pages). Drawn here so that
// no theme turns the preview into an information sign.
enum class Figura { Previa, Impressora, Todas };

QIcon iconeImpressao(Figura f) {
  // Each icon is 32 by 32 pixels on a transparent ground. The preview sheet carries four lines, at
  // y 8, 12, 16 and 20, under a glass of radius 7 centred at (20, 18).
  QPixmap p(32, 32);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(Qt::black, 1.5));
  if (f == Figura::Previa) {
    g.setBrush(Qt::white);
    g.drawRect(QRectF(4, 2, 18, 24));
    for (int y = 8; y <= 20; y += 4) g.drawLine(QPointF(8, y), QPointF(18, y));
    g.setBrush(QColor(200, 230, 255, 200));
    g.drawEllipse(QPointF(20, 18), 7, 7);
    g.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(25, 23), QPointF(30, 28));
    return QIcon(p);
  }
  if (f == Figura::Todas) {
    g.setBrush(Qt::white);
    // The sheets are drawn from the back (k = 2, at 15,5) to the front (k = 0, at 9,1), so the
    // front sheet covers the others.
    for (int k = 2; k >= 0; --k) g.drawRect(QRectF(9 + 3 * k, 1 + 2 * k, 14, 10));
  } else {
    g.setBrush(Qt::white);
    g.drawRect(QRectF(9, 4, 14, 10));
  }
  // Both printer icons share the grey body and the white sheet coming out below it.
  g.setBrush(QColor(0x80, 0x80, 0x80));
  g.drawRect(QRectF(3, 14, 26, 10));
  g.setBrush(Qt::white);
  g.drawRect(QRectF(9, 20, 14, 8));
  return QIcon(p);
}

}  // namespace

void F_Livro::createPrintControls() {
  // The viewer covers the client area from 720 twips down, 11775 by 7575 twips, and stays hidden
  // until a preview opens.
  WWW = new PageViewer(area);
  WWW->setObjectName(QStringLiteral("WWW"));
  WWW->setGeometry(twipsRect(0, 720, 11775, 7575));
  WWW->hide();
  // Each button is 615 by 495 twips (41 by 33 pixels at 15 twips a pixel), with its picture 12
  // pixels smaller each way, 29 by 21. CmdConfigpag sits where Vizualiza is, and the others follow
  // 720 twips apart.
  Vizualiza = formButton(area, QStringLiteral("Vizualiza"),
                         {.dica = QStringLiteral("Visualizar a Impressão"),
                          .figura = iconeImpressao(Figura::Previa),
                          .tamanhoFigura = twipsSize(615, 495) - QSize(12, 12),
                          .lugar = QRectF(3000, 105, 615, 495),
                          .semFoco = true});
  CmdConfigpag = formButton(area, QStringLiteral("CmdConfigpag"),
                            {.dica = QStringLiteral("Configurar Página"),
                             .figura = style()->standardIcon(QStyle::SP_FileDialogListView),
                             .tamanhoFigura = twipsSize(615, 495) - QSize(12, 12),
                             .lugar = QRectF(3000, 120, 615, 495),
                             .semFoco = true});
  Imprimir = formButton(area, QStringLiteral("Imprimir"),
                        {.dica = QStringLiteral("Imprime a página atual"),
                         .figura = iconeImpressao(Figura::Impressora),
                         .tamanhoFigura = twipsSize(615, 495) - QSize(12, 12),
                         .lugar = QRectF(3720, 120, 615, 495),
                         .semFoco = true});
  Fecha = formButton(area, QStringLiteral("Fecha"),
                     {.dica = QStringLiteral("Voltar"),
                      .figura = style()->standardIcon(QStyle::SP_ArrowBack),
                      .tamanhoFigura = twipsSize(615, 495) - QSize(12, 12),
                      .lugar = QRectF(4440, 120, 615, 495),
                      .semFoco = true});
  cmdImprTodas = formButton(area, QStringLiteral("cmdImprTodas"),
                            {.dica = QStringLiteral("Imprime todas as páginas"),
                             .figura = iconeImpressao(Figura::Todas),
                             .tamanhoFigura = twipsSize(615, 495) - QSize(12, 12),
                             .lugar = QRectF(5160, 120, 615, 495),
                             .semFoco = true});
  cmdAnterior = formButton(area, QStringLiteral("cmdAnterior"),
                           {.dica = QStringLiteral("Página Anterior"),
                            .figura = style()->standardIcon(QStyle::SP_ArrowLeft),
                            .tamanhoFigura = twipsSize(615, 495) - QSize(12, 12),
                            .lugar = QRectF(5880, 120, 615, 495),
                            .semFoco = true});
  cmdProximo = formButton(area, QStringLiteral("cmdProximo"),
                          {.dica = QStringLiteral("Próxima Página"),
                           .figura = style()->standardIcon(QStyle::SP_ArrowRight),
                           .tamanhoFigura = twipsSize(615, 495) - QSize(12, 12),
                           .lugar = QRectF(6600, 120, 615, 495),
                           .semFoco = true});
  // Only Vizualiza shows at start. The other buttons appear with the preview.
  for (QWidget* w :
       std::initializer_list<QWidget*>{CmdConfigpag, Imprimir, Fecha, cmdImprTodas, cmdAnterior, cmdProximo})
    w->hide();
  connect(Vizualiza, &QPushButton::clicked, this, &F_Livro::Vizualiza_Click);
  connect(CmdConfigpag, &QPushButton::clicked, this, &F_Livro::CmdConfigpag_Click);
  connect(Imprimir, &QPushButton::clicked, this, &F_Livro::Imprimir_Click);
  connect(Fecha, &QPushButton::clicked, this, &F_Livro::Fecha_Click);
  connect(cmdImprTodas, &QPushButton::clicked, this, &F_Livro::cmdImprTodas_Click);
  connect(cmdAnterior, &QPushButton::clicked, this, &F_Livro::cmdAnterior_Click);
  connect(cmdProximo, &QPushButton::clicked, this, &F_Livro::cmdProximo_Click);
}

// The preview counts as open exactly while the viewer is not hidden. Opening, paging and closing
// all go by this.
bool F_Livro::previewAberto() const { return !WWW->isHidden(); }

// The figure lookup holds this form and the given folder, so the context must not outlive the
// form.
PrintContext F_Livro::printContext(const QString& ultimaPasta) const {
  PrintContext c;
  c.title = Tab->caption();
  c.logo = estado_.cfg.N_Fig(QStringLiteral("tavelo"));
  c.figure = [this, ultimaPasta](const QString& nome) {
    return printFigureFile(estado_.cfg, nome, ultimaPasta);
  };
  return c;
}

void F_Livro::applyPrintGrid(int linhas, int colunas, bool setsColumns, bool setsLines) {
  // With neither flag set, the book's counts change directly and the bars are left alone.
  if (!setsColumns && !setsLines) {
    estado_.livro.Linhas = linhas;
    estado_.livro.Colunas = colunas;
    return;
  }
  // The controls' change handlers lay the screen out as for the user's change
  // (and take the book back to its first screen).
  if (setsColumns) {
    estado_.livro.Colunas = colunas;
    VC->setValue(colunas);
  }
  if (setsLines) {
    estado_.livro.Linhas = linhas;
    VL->setValue(linhas);
  }
}

void F_Livro::Vizualiza_Click() {
  // The book's own view is saved as the preview opens; paging the preview
  // builds it again from the print grid, which must not replace that view.
  if (!previewAberto()) {
    estado_.Atual_Salvo = estado_.Atual;
    estado_.Colunas_Salvo = estado_.livro.Colunas;
    estado_.Linhas_Salvo = estado_.livro.Linhas;
  }
  // printGrid chooses the print grid from the book's current lines and columns.
  const PrintGrid g = printGrid(estado_.livro.Linhas, estado_.livro.Colunas);
  applyPrintGrid(g.linhas, g.colunas, g.setsColumns, g.setsLines);
  // The screen is rebuilt on the print grid, so Celulas_Por_Pagina below counts cells of the print
  // grid.
  Monta_Paginas();
  for (QAction* a : {ConfPag, ImpAtual, ImpTodas}) a->setEnabled(true);
  VisuPag->setText(QStringLiteral("Voltar"));
  WWW->setGeometry(twipsRect(0, 720, 11775, 7575));
  // One page file at a time: the one shown before is no longer needed.
  if (!previewPage_.isEmpty()) QFile::remove(previewPage_);
  // The page is built from the first cell shown, with figures looked up under \Ruvo_MM\fig\.
  previewPage_ = printFolder_.writePage(previewPageHtml(estado_.livro, estado_.Atual, Celulas_Por_Pagina(),
                                                        estado_.livro.Colunas,
                                                        printContext(QStringLiteral("\\Ruvo_MM\\fig\\"))));
  WWW->Navigate(previewPage_);
  WWW->raise();
  // The preview's buttons and the viewer come up over the page area. Vizualiza hides, and
  // CmdConfigpag takes its place.
  for (QWidget* w : std::initializer_list<QWidget*>{Fecha, Imprimir, WWW, CmdConfigpag, cmdAnterior,
                                                    cmdProximo, cmdImprTodas}) {
    w->show();
    w->raise();
  }
  Vizualiza->hide();
}

void F_Livro::VisuPag_Click() {
  // The menu item toggles, and its text follows: "Voltar" while open, "Visualizar Impressão" once
  // closed.
  if (previewAberto()) {
    Fecha_Click();
  } else {
    Vizualiza_Click();
  }
}

void F_Livro::Imprimir_Click() {
  // The viewer's ExecWB(6, 0) runs only while the preview is open. Either way, Vizualiza comes
  // back in CmdConfigpag's place while the rest of the preview stays up.
  if (previewAberto()) WWW->ExecWB(6, 0);
  CmdConfigpag->hide();
  Vizualiza->show();
}

void F_Livro::ImpAtual_Click() { Imprimir_Click(); }

// The command goes to the viewer whether or not the preview is open.
void F_Livro::CmdConfigpag_Click() { WWW->ExecWB(8, 0); }

void F_Livro::ImpTodas_Click() { cmdImprTodas_Click(); }

void F_Livro::cmdImprTodas_Click() {
  // Only Atual is saved here. Columns and lines come back at the end from the values the last
  // preview opening saved.
  estado_.Atual_Salvo = estado_.Atual;
  const QStringList folhas =
      allPagesSheets(estado_.livro, estado_.livro.Colunas, printContext(QStringLiteral("\\Arqs\\fig\\")));
  // With no sheets, nothing is shown or printed, and only the restore below runs.
  if (!folhas.isEmpty()) {
    // The first sheet is shown before the question. The viewer now counts as an open preview, so
    // the next Fecha_Click restores the saved view and removes the files.
    WWW->Navigate(printFolder_.writePage(folhas.first()));
    WWW->raise();
    WWW->show();
    if (MsgBox(QStringLiteral("Deseja imprimir todas as páginas?"), vbYesNo + vbExclamation,
               QStringLiteral("IMPRESSÃO TOTAL")) == vbYes) {
      // All sheets go as one job: one document of as many pages, not a job per sheet.
      const QString titulo = Tab->caption().trimmed();
      // A blank title gives the document the name "Vosk".
      WWW->Navigate(printFolder_.writePage(
          pagesAsOneDocument(folhas, titulo.isEmpty() ? QStringLiteral("Vosk") : titulo)));
      WWW->ExecWB(6, 2);
    }
  }
  estado_.Atual = estado_.Atual_Salvo;
  estado_.livro.Colunas = estado_.Colunas_Salvo;
  estado_.livro.Linhas = estado_.Linhas_Salvo;
}

void F_Livro::Fecha_Click() {
  // Whether the preview was open is read before the viewer hides, since the hide changes
  // previewAberto.
  const bool aberto = previewAberto();
  for (QWidget* w : std::initializer_list<QWidget*>{Fecha, Imprimir, CmdConfigpag, WWW, cmdProximo,
                                                    cmdAnterior, cmdImprTodas})
    w->hide();
  Vizualiza->show();
  for (QAction* a : {ConfPag, ImpAtual, ImpTodas}) a->setEnabled(false);
  VisuPag->setText(QStringLiteral("Visualizar Impressão"));
  // Only a preview that was open restores the view saved when it opened.
  if (aberto) {
    estado_.Atual = estado_.Atual_Salvo;
    estado_.livro.Linhas = estado_.Linhas_Salvo;
    estado_.livro.Colunas = estado_.Colunas_Salvo;
    // The bars are set only while the authoring frame and both bars show.
    if (!VC->isHidden() && !VL->isHidden() && !FrmMontagem->isHidden()) {
      VC->setValue(estado_.livro.Colunas);
      VL->setValue(estado_.livro.Linhas);
    }
    // The screen behind the preview was laid out for printing: back to the book's own grid.
    Monta_Paginas();
    // Every printed page is removed and previewPage_ is cleared, so the next opening does not try
    // to remove a file already gone.
    printFolder_.removeFiles();
    previewPage_.clear();
  }
  // The redraw runs on every call, also when no preview was open, as when Avisa_Gerenciador closes
  // it.
  Mostra_Pagina();
  Indice_Pagina2();
  Mostra_Rodape();
}

void F_Livro::cmdProximo_Click() {
  // The next preview page starts one screen on. With Atual 0 on a 2 by 2 print grid, t is 4,
  // checked against the book's page count.
  const int t = estado_.Atual + Celulas_Por_Pagina();
  if (Pagina_Existe(t, estado_.livro.NPaginas())) {
    estado_.Atual = t;
    Mostra_Pagina();
    Indice_Pagina2();
    cmdAnterior->setEnabled(true);
    // The preview is written again for the new screen. Since it is open, the saved view stays the
    // one from the first opening.
    Vizualiza_Click();
  } else {
    // At the end, the button only disables itself, and the preview stays on its page.
    cmdProximo->setEnabled(false);
  }
}

void F_Livro::cmdAnterior_Click() {
  const int c = Celulas_Por_Pagina();
  // With Atual 4 and 4 cells, t is 0. Indice_Pagina decides whether that start is a page.
  const int t = estado_.Atual - c;
  if (Indice_Pagina(t, c)) {
    estado_.Atual = t;
    Mostra_Pagina();
    Indice_Pagina2();
    cmdProximo->setEnabled(true);
    Vizualiza_Click();
  } else {
    cmdAnterior->setEnabled(false);
  }
}

}  // namespace tavelo::books
