/*
 * Builds the splash window as a frameless tool window with centred text above a twenty-step
 * progress bar. Atualiza_Progresso resets the bar for each new text and puts the window on top
 * when it first appears; Avanca_Progresso then moves the bar forward.
 */
#include "drawing/forms/fini.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "common/ui/stay_on_top.h"

namespace tavelo::drawing {

FIni::FIni(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("FIni"));
  auto* l = new QVBoxLayout(this);
  LblCarrega = new QLabel(this);
  LblCarrega->setObjectName(QStringLiteral("LblCarrega"));
  LblCarrega->setAlignment(Qt::AlignCenter);
  Barra = new QProgressBar(this);
  Barra->setObjectName(QStringLiteral("Barra"));
  Barra->setRange(0, 20);
  l->addWidget(LblCarrega);
  l->addWidget(Barra);
  setFixedSize(320, 90);
}

void FIni::Atualiza_Progresso(const QString& texto) {
  // The bar is reset before the text changes, so a new stage never shows the last stage's
  // progress.
  Barra->setValue(0);
  LblCarrega->setText(texto);
  if (!isVisible()) {
    setStaysOnTop(this, true);
    show();
  }
  Barra->setValue(1);
}

// The bar clamps at its maximum: from 18, a step of 5 gives 20. QProgressBar ignores values
// outside its range, so without the clamp the bar would stay at 18.
void FIni::Avanca_Progresso(int passos) { Barra->setValue(qMin(Barra->maximum(), Barra->value() + passos)); }

int FIni::valor() const { return Barra->value(); }
QString FIni::texto() const { return LblCarrega->text(); }

}  // namespace tavelo::drawing
