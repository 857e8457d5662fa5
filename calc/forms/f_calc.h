#pragma once
// F_Calc: the calculator form. It draws the core's keypad, tape, chart,
// exercise grid and face, and forwards its buttons, keys and grid events to
// the core. Keys are read on release by one filter over the whole form, as the
// form saw them before its controls.
#include <QHash>
#include <QString>
#include <QWidget>

#include <array>

class QChartView;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace tavelo::calc {

class CalcCore;

class F_Calc : public QWidget {
  Q_OBJECT
 public:
  explicit F_Calc(CalcCore& core, QWidget* parent = nullptr);

  // Draws the core's state.
  void sync();
  void Foco_Visor();

  QTableWidget* Grd_Grid() const { return Grd_Grid_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QPushButton* botao(const QString& nome, const QString& texto, int l, int t, int w, int h);
  void syncChart();

  CalcCore& core_;
  bool syncing_ = false;
  QLineEdit* Txt_Visor_;
  QChartView* Crt_Grafico_;
  std::array<QPushButton*, 10> Bt_Number_{};
  std::array<QPushButton*, 5> Bt_Operador_{};  // 1..4
  QPushButton* Bt_Ponto_;
  QPushButton* Bt_Igual_;
  QPushButton* Bt_Limpa_;
  QListWidget* Lst_Visor_;
  QLabel* Lbl_Apaga_;
  QToolButton* Bt_ApagaLista_;
  QPushButton* Bt_Fechar_;
  QToolButton* CmdExibicao_;
  QPushButton* CmdPlanilha_;
  QLabel* Lbl_Atividade_;
  QComboBox* Cmb_Atividade_;
  QLabel* Lbl_Modo_;
  QComboBox* Cmb_Modo_;
  QTableWidget* Grd_Grid_;
  QGroupBox* Frm_Colunas_;
  QComboBox* Cmb_Coluna_;
  QLineEdit* Txt_Coluna_;
  QToolButton* CmdJogos_;
  QToolButton* CmdArquivos_;
  QPushButton* Bt_Confere_;
  QPushButton* Bt_Modifica_;
  QPushButton* Bt_Anterior_;
  QPushButton* Bt_Proxima_;
  QPushButton* Bt_Fim_;
  QHash<quint32, QString> produzido_;  // the text each pressed key produced
  bool chartEmpty_ = false;
  std::array<double, 3> chartShown_{};
};

}  // namespace tavelo::calc
