#include "common/ui/f_editor.h"

#include <QBrush>
#include <QColor>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/lesson/editor_cells.h"
#include "common/util/handler_gate.h"

namespace tavelo::lesson {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kDefaultRows = 11;
const QColor kLightRed(255, 0, 0);  // colour 12 of the classic 16-colour palette

}  // namespace

f_Editor::f_Editor(QWidget* parent)
    : QDialog(parent),
      grid_(new QTableWidget(kDefaultRows, EditorColumns, this)),
      apagar_(new QPushButton(QStringLiteral("Apagar"), this)),
      ok_(new QPushButton(QStringLiteral("OK"), this)) {
  setObjectName(QStringLiteral("f_Editor"));
  setWindowTitle(QStringLiteral("Editor"));
  grid_->setObjectName(QStringLiteral("Grd_Grid"));
  apagar_->setObjectName(QStringLiteral("cmdApagar"));
  ok_->setObjectName(QStringLiteral("cmdOK"));

  // Cells are written only by the key and double-click handlers.
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->setMinimumSectionSize(1);
  for (int c = 0; c < EditorColumns - 1; ++c) grid_->setColumnWidth(c, 200 / kTwipsPerPixel);
  grid_->setColumnWidth(EditorColumns - 1, 3000 / kTwipsPerPixel);
  grid_->setCurrentCell(0, 0);
  grid_->installEventFilter(this);
  // Enter never clears what was typed: "Apagar" is pressed only on purpose.
  apagar_->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(apagar_);
  buttons->addWidget(ok_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_);
  layout->addLayout(buttons);

  inputBox_ = [this](const QString& prompt, const QString& defaultText) {
    // A box, a nested wait: a message of another program that arrives while it
    // is open waits in the program's gate until it has closed, as for MsgBox.
    const HandlerGate::Hold aberta = HandlerGate::program().hold();
    // No title: the box shows the program's name, as a bare input box did.
    return QInputDialog::getText(this, QString(), prompt, QLineEdit::Normal, defaultText);
  };

  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { Grd_Grid_DblClick(); });
  connect(apagar_, &QPushButton::clicked, this, &f_Editor::cmdApagar_Click);
  connect(ok_, &QPushButton::clicked, this, &f_Editor::cmdOK_Click);
}

void f_Editor::setRows(int rows) { grid_->setRowCount(std::max(rows, 1)); }

QString f_Editor::Texto(int row, int col) const {
  const QTableWidgetItem* item = grid_->item(row, col);
  return item ? item->text() : QString();
}

void f_Editor::setTexto(int row, int col, const QString& text) {
  QTableWidgetItem* item = grid_->item(row, col);
  if (!item) {
    item = new QTableWidgetItem;
    grid_->setItem(row, col, item);
  }
  item->setText(text);
}

void f_Editor::Grd_Grid_DblClick() {
  const int row = std::max(grid_->currentRow(), 0);
  const int col = std::max(grid_->currentColumn(), 0);
  const QString answer =
      inputBox_(QStringLiteral("Entre com a valor da célula selecionada:"), Texto(row, col));
  setTexto(row, col, cellValueFromAnswer(answer));
}

void f_Editor::Grd_Grid_KeyPress(QChar key) {
  const int row = std::max(grid_->currentRow(), 0);
  const int col = std::max(grid_->currentColumn(), 0);
  const CellKeyResult r = cellKeyPress(Texto(row, col), key, row, col, grid_->rowCount());
  setTexto(row, col, r.text);
  if (r.painted) {
    QTableWidgetItem* item = grid_->item(row, col);
    item->setFont(grid_->font());
    item->setForeground(QBrush(kLightRed));
  }
  if (r.row != row || r.col != col) grid_->setCurrentCell(r.row, r.col);
}

void f_Editor::cmdApagar_Click() { grid_->clearContents(); }

void f_Editor::cmdOK_Click() { hide(); }

bool f_Editor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keys that type a character go to the cell; the others (arrows, Tab) move as usual.
    if (key->key() == Qt::Key_Backspace) {
      Grd_Grid_KeyPress(u'\b');
      return true;
    }
    // Enter in a cell types nothing and presses no button of the dialog.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return true;
    const QString typed = key->text();
    if (!typed.isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab &&
        typed.at(0).isPrint()) {
      Grd_Grid_KeyPress(typed.at(0));
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace tavelo::lesson
