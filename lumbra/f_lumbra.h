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

#include <functional>
#include <optional>

#include "lumbra/midia.h"

namespace tavelo::lumbra {

class F_Lumbra : public QWidget {
  Q_OBJECT
 public:
  // Reads the lesson database's codes of the items (see codigos_midia.h).
  using LeitorCodigos = std::function<db::Lido<CodigosMidia>()>;
  // The items with their codes; with a reader the window reads the codes
  // itself. Codes that could not be read are said in the window, read again
  // when an item is chosen, and never answered as 0: a choice whose codes
  // still cannot be read gives no answer and says why.
  explicit F_Lumbra(const QList<ItemMidia>& itens, LeitorCodigos leitor = {}, QWidget* parent = nullptr);

  QTabWidget* TabMidia;
  QTreeWidget* LstFiguras;
  QTreeWidget* LstSons;
  QLineEdit* TxtProcura;
  QLabel* ImgPrevia;
  QPushButton* CmdToca;
  QPushButton* CmdOk;
  QPushButton* CmdCancela;
  QLabel* LblAviso;  // the codes could not be read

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

  // Reads the codes into the items and the lists; false (said in the window,
  // and with the engine's message when caixa) when they could not be read.
  bool leCodigos(bool caixa);

  QList<ItemMidia> itens_;
  LeitorCodigos leitor_;
  bool codigosLidos_ = true;
  bool terminado_ = false;
};

}  // namespace tavelo::lumbra
