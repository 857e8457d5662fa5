/*
 * Shows a fixed-size print preview window: a command frame with four buttons, previous and next
 * buttons beside it, and a stack of kPaginas PageViewer widgets, one per page. imprimeBaralho and
 * imprimeHistoria let the stories print functions write page files into arquivos_ and fill
 * paginacao_. carrega then points each viewer at its page, and atualiza shows the page in view and
 * enables the paging buttons. Page clicks change paginacao_ first and then call atualiza. Printing
 * one page goes through that page's viewer; printing all pages joins their texts into one document
 * that is printed through a viewer made for the call.
 */
#include "stories/forms/fimpr.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>

#include "common/html/page_text.h"
#include "common/ui/controles.h"
#include "common/ui/page_viewer.h"
#include "common/ui/stay_on_top.h"
#include "common/util/colors.h"
#include "common/util/msgbox.h"
#include "common/util/twips.h"
#include "common/util/util_texto.h"
#include "stories/forms/pic_quadro.h"

namespace tavelo::stories {

namespace {

// A printer, alone or with a stack of pages behind it.
QIcon iconeImpressora(bool todas) {
  // The icon is 22 by 22 on a transparent ground; with todas, two offset squares are drawn first,
  // so the page and printer body drawn after them overlap them like a stack.
  QPixmap p(22, 22);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setPen(Qt::black);
  if (todas) {
    g.setBrush(Qt::white);
    g.drawRect(9, 1, 9, 9);
    g.drawRect(7, 3, 9, 9);
  }
  g.setBrush(Qt::white);
  g.drawRect(6, 5, 10, 7);
  g.setBrush(QColor(0x80, 0x80, 0x80));
  g.drawRect(2, 11, 18, 7);
  g.setBrush(Qt::white);
  g.drawRect(6, 15, 10, 5);
  return QIcon(p);
}

}  // namespace

FImpr::FImpr() {
  setObjectName(QStringLiteral("FImpr"));
  setWindowTitle(QStringLiteral("Impressão"));
  // Closing deletes the window, so FP's QPointer to it turns null and the next print builds a new
  // preview.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(twipsSize(11370, 8595));

  // The four buttons sit 370 wide on one row at 240 inside this frame, 420 apart (360, 780, 1200,
  // 1620).
  Cmds = new QGroupBox(QStringLiteral("Operação do Sistema"), this);
  Cmds->setObjectName(QStringLiteral("Cmds"));
  Cmds->setGeometry(twipsRect(180, 60, 2055, 705));
  Cmds->setAutoFillBackground(true);
  QPalette pal = Cmds->palette();
  pal.setColor(QPalette::Window, colorFromBgr(0xC0FFFF));
  Cmds->setPalette(pal);
  QStyle* s = style();
  CmdConfigpag = formButton(Cmds, QStringLiteral("CmdConfigpag"),
                            {.dica = QStringLiteral("Configurar Página"),
                             .figura = s->standardIcon(QStyle::SP_FileDialogDetailedView),
                             .tamanhoFigura = QSize(20, 20),
                             .lugar = QRectF(360, 240, 370, 370)});
  Imprimir = formButton(Cmds, QStringLiteral("Imprimir"),
                        {.dica = QStringLiteral("Imprime a página atual"),
                         .figura = iconeImpressora(false),
                         .tamanhoFigura = QSize(20, 20),
                         .lugar = QRectF(780, 240, 370, 370)});
  Fecha = formButton(Cmds, QStringLiteral("Fecha"),
                     {.dica = QStringLiteral("Voltar"),
                      .figura = s->standardIcon(QStyle::SP_ArrowBack),
                      .tamanhoFigura = QSize(20, 20),
                      .lugar = QRectF(1200, 240, 370, 370)});
  cmdImprTodas = formButton(Cmds, QStringLiteral("cmdImprTodas"),
                            {.dica = QStringLiteral("Imprime todas as páginas"),
                             .figura = iconeImpressora(true),
                             .tamanhoFigura = QSize(20, 20),
                             .lugar = QRectF(1620, 240, 370, 370)});
  // The paging buttons are children of the window, not of Cmds, so they sit to the right of the
  // frame.
  cmdAnterior = formButton(this, QStringLiteral("cmdAnterior"),
                           {.dica = QStringLiteral("Página Anterior"),
                            .figura = s->standardIcon(QStyle::SP_ArrowLeft),
                            .tamanhoFigura = QSize(20, 20),
                            .lugar = QRectF(2340, 180, 540, 490)});
  cmdProximo = formButton(this, QStringLiteral("cmdProximo"),
                          {.dica = QStringLiteral("Próxima Página"),
                           .figura = s->standardIcon(QStyle::SP_ArrowRight),
                           .tamanhoFigura = QSize(20, 20),
                           .lugar = QRectF(3000, 180, 540, 490)});

  paginas = new QStackedWidget(this);
  paginas->setObjectName(QStringLiteral("www"));
  paginas->setGeometry(twipsRect(0, 840, 11355, 7740));
  // Slot 0 stays null so that www_[p] is the viewer of page p for p from 1 to kPaginas; the stack
  // index is one less, so page 3 is www_[3] and stack index 2.
  www_.append(nullptr);
  for (int p = 1; p <= kPaginas; ++p) {
    auto* v = new PageViewer(paginas);
    v->setObjectName(QStringLiteral("www(%1)").arg(p));
    paginas->addWidget(v);
    www_.append(v);
  }

  connect(cmdProximo, &QPushButton::clicked, this, &FImpr::cmdProximo_Click);
  connect(cmdAnterior, &QPushButton::clicked, this, &FImpr::cmdAnterior_Click);
  connect(Imprimir, &QPushButton::clicked, this, &FImpr::Imprimir_Click);
  connect(cmdImprTodas, &QPushButton::clicked, this, &FImpr::cmdImprTodas_Click);
  connect(CmdConfigpag, &QPushButton::clicked, this, &FImpr::CmdConfigpag_Click);
  connect(Fecha, &QPushButton::clicked, this, &FImpr::Fecha_Click);
  // Runs before any print, so the stack and paging buttons already follow paginacao_; with no page
  // in view (visivel() below 1) the stack is hidden.
  atualiza();
}

FImpr::~FImpr() = default;

// Any p outside 1..kPaginas gives null, so slot 0 is never returned.
PageViewer* FImpr::www(int p) const { return p >= 1 && p <= kPaginas ? www_[p] : nullptr; }

void FImpr::imprimeBaralho(const StoryBoard& quadro, const MarcaImpressao& marca) {
  // The pages must be written and paginacao_ filled before carrega, which reads paginacao_.local
  // for every page.
  stories::imprimeBaralho(quadro, marca, arquivos_, paginacao_);
  carrega();
}

void FImpr::imprimeHistoria(const StoryBoard& quadro, const MarcaImpressao& marca) {
  stories::imprimeHistoria(quadro, marca, arquivos_, paginacao_);
  carrega();
}

void FImpr::carrega() {
  // Every one of the kPaginas viewers is navigated, whether or not paginacao_ has that page.
  for (int p = 1; p <= kPaginas; ++p) www_[p]->Navigate(paginacao_.local(p));
  atualiza();
}

void FImpr::atualiza() {
  // visivel() counts from 1 and the stack from 0: visivel() of 2 shows index 1; below 1 the index
  // is left as is and the whole stack is hidden.
  if (paginacao_.visivel() >= 1) paginas->setCurrentIndex(paginacao_.visivel() - 1);
  paginas->setVisible(paginacao_.visivel() >= 1);
  cmdProximo->setEnabled(paginacao_.proximoHabilitado());
  cmdAnterior->setEnabled(paginacao_.anteriorHabilitado());
}

void FImpr::mostra() {
  // Stays on top is set before show, and raise brings the window forward if it was already open.
  setStaysOnTop(this, true);
  show();
  raise();
}

void FImpr::cmdProximo_Click() {
  paginacao_.cmdProximo_Click();
  atualiza();
}

void FImpr::cmdAnterior_Click() {
  paginacao_.cmdAnterior_Click();
  atualiza();
}

// www_ is 1-based like visivel(), so the viewer is indexed without the offset that the stack needs
// in atualiza.
void FImpr::Imprimir_Click() {
  // No printer, a cancelled dialog: nothing to say, as the browser's own print.
  if (paginacao_.visivel() >= 1) www_[paginacao_.visivel()]->ExecWB(6, 0);
}

void FImpr::cmdImprTodas_Click() {
  // Any answer but Yes leaves without printing.
  if (MsgBox(QStringLiteral("Deseja todas as páginas?"), vbYesNo + vbExclamation,
             QStringLiteral("IMPRESSÃO")) != vbYes) {
    return;
  }
  // The pages go as one job, one sheet each: a printer or a PDF gets one
  // document of as many pages, not a job per page.
  QStringList textos;
  // Only pages that paginacao_ has are read, in page order, from the files at their local paths.
  for (int p = 1; p <= kPaginas; ++p)
    if (paginacao_.temPagina(p)) textos << utilTexto().LeArquivo(paginacao_.local(p));
  // With no page to print nothing is written or printed.
  if (textos.isEmpty()) return;
  const QString todas =
      arquivos_.writePage(pagesAsOneDocument(textos, QStringLiteral("Impressão de Histórias")));
  // An empty path from writePage stops the print.
  if (todas.isEmpty()) return;
  // The viewer lives only for this call; it loads the joined document and prints it.
  PageViewer folhas;
  folhas.Navigate(todas);
  folhas.ExecWB(6, 2);
}

// Through page 1 whichever page is in view: the layout holds for every page.
void FImpr::CmdConfigpag_Click() { www_[1]->ExecWB(8, 0); }

void FImpr::Fecha_Click() { close(); }

}  // namespace tavelo::stories
