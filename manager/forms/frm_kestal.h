#pragma once
// FrmKestal: the manager's main window, captioned "Gerenciador de Roteiros do
// Tavelo" (the caption the other programs find it by). It stays hidden unless
// the option FORM is given; the tray icon's menu closes the program. It drives
// the start-up and the closing of the manager's core (Program owns both).
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

#include "manager/core/manager_core.h"

class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QSystemTrayIcon;
class QTimer;
class QToolButton;
class QGroupBox;

namespace tavelo::manager {

class FrmSplash;
class FAssPeca;

class FrmKestal : public QWidget {
  Q_OBJECT
 public:
  // engancha publishes the window to the other programs (the transport's
  // hook); the start-up calls it once the lesson database is open.
  FrmKestal(ManagerCore& core, FrmSplash* splash, std::function<void()> engancha);
  ~FrmKestal() override;

  // The start-up: options, configuration, databases, tray, hook, the script of
  // ROT. False when the manager cannot work (the lesson database did not open):
  // it has shown its message and closed.
  bool Form_Load(const QString& commandLine);
  // The closing sequence; runs once. The program goes on running: the menu,
  // 2062 and a fatal failure close and then end it (encerra).
  void FecharKestal();
  // The menu's "Fechar": closes, then ends the program.
  void Fechar() { encerra(0); }

  ManagerCore& core() { return core_; }
  // The piece assembly form, once "Material Extra" has opened it.
  FAssPeca* f_AssPeca() const { return assPeca_; }

  QLabel* imgLogo = nullptr;
  QListView* LstAulas = nullptr;
  QPushButton* CmdMontar = nullptr;
  QToolButton* CmdArquivos = nullptr;
  QLineEdit* TxtRot = nullptr;
  QPushButton* CmdRot = nullptr;
  QGroupBox* FrmTabelas = nullptr;
  std::array<QLabel*, 3> LblBD{};
  QLabel* LblStatus = nullptr;
  QMenu* MnuTavelo = nullptr;

  // The tray icon; null on a desktop without a tray.
  QSystemTrayIcon* bandeja() const { return tray_; }
  // Whether the desktop has a tray. TAVELO_BANDEJA ("1" there is one, "0"
  // there is none) overrides what the desktop says.
  static bool temBandeja();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CmdMontar_Click();
  void montar();
  void CmdRot_Click();
  void CmdArquivos_Click();
  void LstAulas_DblClick();
  void MnuFechar_Click();
  // Closes and, once the closing is done, ends the program with codigo.
  void encerra(int codigo);
  void IconeBandeja(int modo);
  // A run has ended: without a tray nothing would show the manager, so it
  // closes once no program that drives it and none of its own windows is left.
  void fimDoRoteiro();
  void verificaFim();
  bool alguemPrecisa() const;

  FrmSplash* splash_;
  FAssPeca* assPeca_ = nullptr;
  ManagerCore& core_;
  std::function<void()> engancha_;
  QSystemTrayIcon* tray_ = nullptr;
  QTimer* fim_ = nullptr;
  bool closed_ = false;
  bool fechado_ = false;  // the closing has run to its end
  int saida_ = -1;        // the exit code once closed; -1: the program goes on
};

}  // namespace tavelo::manager
