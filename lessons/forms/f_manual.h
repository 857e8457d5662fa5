#pragma once
// FManual ("Manuais"): the games' manuals the script manager lists (2118).
// The main window's tree can be narrowed to the scripts of the selected game,
// set back to all scripts, and a game's manual script or the general manual
// lesson run at once. While it shows, the main window's home keeps the tree
// on the selected game. Controls carry their names: LstJogo, CmdSelec,
// CmdTodos, CmdManuGeral, CmdFecha.
#include <QWidget>

class QListWidget;
class QToolButton;

namespace tavelo::lessons {

class LessonsCore;

class FManual : public QWidget {
  Q_OBJECT
 public:
  FManual(LessonsCore& core, QWidget* principal, QWidget* parent = nullptr);
  ~FManual() override;

  // Asks for the list again; the selected game stays selected.
  void Form_Activate();
  // Adds the reply's rows that the list does not hold yet.
  void CompletaLstManual(const QString& texto);
  // The selected row whole ("" when none).
  QString jogoSelecionado() const;

  void CmdSelec_Click();
  void CmdTodos_Click();
  void CmdManuGeral_Click();
  void LstJogo_DblClick();

  QListWidget* LstJogo;
  QToolButton* CmdSelec;
  QToolButton* CmdTodos;
  QToolButton* CmdManuGeral;
  QToolButton* CmdFecha;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Form_Unload: hidden first, then the course's scripts are asked for again.
  void closeEvent(QCloseEvent* event) override;

 private:
  LessonsCore& core_;
  QWidget* principal_;
  // The owner of the window's requests (canal.h).
  int dono_;
  QString selecionado_;
  bool posicionada_ = false;
};

}  // namespace tavelo::lessons
