// Printing the grid: the grid as it stands (letters, colours, figures) on the
// form's print page under a title, the form printed as an image with no
// dialog, and everything put back.
#include <QPainter>

#include "common/util/print.h"
#include "player/activities/grid/cruzada.h"

namespace tavelo::player {

namespace {

// The print page's small picture (75 x 72 pixels): the suite's letter on a tile.
QPixmap logo() {
  QPixmap p(75, 72);
  p.fill(Qt::white);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setBrush(QColor(40, 110, 190));
  g.setPen(Qt::NoPen);
  g.drawRoundedRect(QRectF(4, 4, 67, 64), 12, 12);
  g.setPen(Qt::white);
  QFont f(QStringLiteral("Arial"));
  f.setBold(true);
  f.setPixelSize(44);
  g.setFont(f);
  g.drawText(QRectF(4, 4, 67, 64), Qt::AlignCenter, QStringLiteral("T"));
  return p;
}

QFont arial(int pontos, bool negrito) {
  QFont f(QStringLiteral("Arial"));
  f.setPointSize(pontos);
  f.setBold(negrito);
  return f;
}

}  // namespace

void Cruzada::CR_Imprime() {
  services().Espera(1);
  if (!loaded()) return;
  const QPoint lugar = PFundo->pos();
  const bool comCorrecao = !CmbModoExec->isHidden();
  CmbModoExec->hide();

  const int largura = width();
  Pic_Print->setGeometry(0, 0, largura, height());
  Img_Logo->setGeometry(twipsRect(420, 180, 1125, 1080));
  if (Img_Logo->pixmap().isNull()) Img_Logo->setPixmap(logo());
  Lbl_Titulo->setFont(arial(20, true));
  Lbl_Titulo->setText(QStringLiteral("Tavelo - Palavras Cruzadas"));
  Lbl_Titulo->setAlignment(Qt::AlignCenter);
  Lbl_Titulo->resize(twipsSize(5325, 480));
  Lbl_Titulo->move((largura - Lbl_Titulo->width()) / 2, pixels(360));
  Lbl_Autor->setFont(arial(12, false));
  Lbl_Autor->setText(QStringLiteral("Tavelo - programas de ensino com aulas interativas"));
  Lbl_Autor->setAlignment(Qt::AlignCenter);
  Lbl_Autor->resize(twipsSize(6720, 270));
  Lbl_Autor->move((largura - Lbl_Autor->width()) / 2, pixels(960));
  Ln_Titulo->setFrameShape(QFrame::HLine);
  Ln_Titulo->setGeometry(0, pixels(1320), largura, 2);

  PFundo->setParent(Pic_Print);
  PFundo->move((largura - PFundo->width()) / 2, Ln_Titulo->y() + pixels(300));
  PFundo->show();
  Pic_Print->show();
  Pic_Print->raise();
  const QImage pagina = grab().toImage();
  tavelo::print(PrintJob::images({pagina}, QStringLiteral("Tavelo - Palavras Cruzadas")),
                PrintPrompt::WithoutDialog, this);

  // The grid goes back whatever the print did.
  PFundo->setParent(this);
  PFundo->move(lugar);
  PFundo->lower();
  PFundo->show();
  Pic_Print->hide();
  CmbModoExec->setVisible(comCorrecao);
}

}  // namespace tavelo::player
