#pragma once
// FIni: the editor's splash window, a text and a progress bar over the other
// windows while a lesson opens or a drawing is saved.
#include <QWidget>

class QLabel;
class QProgressBar;

namespace tavelo::drawing {

class FIni : public QWidget {
  Q_OBJECT
 public:
  explicit FIni(QWidget* parent = nullptr);
  // Shows the window with the text and an empty bar.
  void Atualiza_Progresso(const QString& texto);
  // The bar moves on, up to its maximum.
  void Avanca_Progresso(int passos);
  int valor() const;
  QString texto() const;

 private:
  QLabel* LblCarrega;
  QProgressBar* Barra;
};

}  // namespace tavelo::drawing
