#pragma once
// The figure and sound picker's window: the installation's figures and sounds
// by name and folder in two lists, a search by name, the preview of a figure
// and a play button for a sound. OK (Enter, or a double click) gives the chosen
// item's answer; Cancel (Esc, or closing the window) gives none.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWidget>

#include <optional>

#include "lumbra/midia.h"

namespace tavelo::lumbra {

class F_Lumbra : public QWidget {
  Q_OBJECT
 public:
  explicit F_Lumbra(const QList<ItemMidia>& itens, QWidget* parent = nullptr);

  QTabWidget* TabMidia;
  QTreeWidget* LstFiguras;
  QTreeWidget* LstSons;
  QLineEdit* TxtProcura;
  QLabel* ImgPrevia;
  QPushButton* CmdToca;
  QPushButton* CmdOk;
  QPushButton* CmdCancela;

  // The item of the current row of the list shown; none without one.
  std::optional<ItemMidia> escolhido() const;
  // The picker's answer for the item chosen now (see common/util/picker_answer.h).
  std::optional<QString> resposta() const;

  void Ok_Click();
  void Cancela_Click();
  void Toca_Click();

 signals:
  void respondido(const QString& resposta);
  void cancelado();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QTreeWidget* listaAtual() const;
  void filtra(const QString& texto);
  void mostraEscolhido();

  QList<ItemMidia> itens_;
  bool terminado_ = false;
};

}  // namespace tavelo::lumbra
