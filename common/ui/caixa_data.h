#pragma once
// CaixaData: a report window's date box. The teacher types "dd/mm/yy" (the
// mask keeps "_" where nothing was typed); text() and displayText() are
// always that typed form. While the box lacks the focus it may show a valid
// date another way (Exibicao), as the runner's report asks.
#include <QLineEdit>

#include "common/report/datas.h"

namespace tavelo::report {

class CaixaData : public QLineEdit {
  Q_OBJECT
 public:
  // How a valid date shows while the box lacks the focus.
  enum class Exibicao { Digitada, MesAbreviado };

  explicit CaixaData(Exibicao exibicao, QWidget* parent = nullptr);

  DataDigitada data() const { return leDataDigitada(displayText()); }
  bool vazia() const { return displayText() == kCaixaVazia; }
  // What the box shows now: the typed form while it has the focus (or the
  // date is not valid), else the date as Exibicao says.
  QString textoExibido() const;

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  Exibicao exibicao_;
  bool foco_ = false;
};

}  // namespace tavelo::report
