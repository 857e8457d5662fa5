#pragma once
// F_Html, "Impressão": the print preview of the printing programs. Its browser
// control w shows the page; the buttons print it (with the print dialog), open
// the page set-up and close the preview; the preparation panel PctPrepImpr
// ("Preparando" / "Impressão") is what the window shows while a picture for the
// page is being prepared. The preview stays above the other windows. Closing it
// unloads it (the widget is deleted): the next print makes a new one, at its
// designed place and size.
//
// The controls are public, as the programs that prepare a print hide, move and
// show them while they build the page.
#include <QWidget>

class QLabel;
class QToolButton;

namespace tavelo {

class PageViewer;

class F_Html : public QWidget {
  Q_OBJECT
 public:
  explicit F_Html(QWidget* parent = nullptr);

  PageViewer* w;
  QToolButton* CmdImprime;
  QToolButton* CmdConfigpag;
  QToolButton* CmdFecha;
  QWidget* PctPrepImpr;
  QLabel* Label1;
  QLabel* Label2;

  void CmdImprime_Click();
  void CmdConfigpag_Click();
  void CmdFecha_Click();

 protected:
  // The page fills the window below the buttons, whatever its size.
  void resizeEvent(QResizeEvent* event) override;
  // Esc closes the preview, as it closes the suite's other windows.
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tavelo
