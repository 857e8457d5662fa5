/*
 * A fixed-size notice dialog that tells the user to connect to the internet. Its OK button accepts
 * the dialog, and the paint handler draws a vertical gradient behind the label and the button.
 */
#include "blocks/forms/f_atencao.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

#include "common/util/twips.h"

namespace tavelo::blocks {

FAtencao::FAtencao(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fAtencao"));
  setWindowTitle(QStringLiteral("Zududo de Atividades"));
  // Accepting or closing the dialog deletes it, so callers create it with new and never delete it
  // themselves.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(twipsSize(5200, 2600));
  LblConect_ = new QLabel(QStringLiteral("Você deve se CONECTAR À INTERNET e tentar novamente!"), this);
  LblConect_->setObjectName(QStringLiteral("LblConect"));
  LblConect_->setWordWrap(true);
  LblConect_->setAlignment(Qt::AlignCenter);
  QFont f = LblConect_->font();
  f.setPointSize(12);
  f.setBold(true);
  LblConect_->setFont(f);
  LblConect_->setGeometry(twipsRect(300, 300, 4600, 1200));
  cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
  cmdOK_->setObjectName(QStringLiteral("cmdOK"));
  cmdOK_->setGeometry(twipsRect(2000, 1800, 1200, 450));
  connect(cmdOK_, &QPushButton::clicked, this, &FAtencao::cmdOK_Click);
}

void FAtencao::paintEvent(QPaintEvent*) {
  // ImgFundo: a soft band behind the notice.
  QPainter p(this);
  // The gradient runs from top to bottom over the current height, so it stretches to whatever size
  // the widget has.
  QLinearGradient g(0, 0, 0, height());
  g.setColorAt(0, QColor(255, 250, 220));
  g.setColorAt(1, QColor(250, 215, 150));
  p.fillRect(rect(), g);
}

}  // namespace tavelo::blocks
