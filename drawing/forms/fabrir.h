#pragma once
// FAbrir ("Abertura de aulas do aluno"): the pupil's saved drawings by name and
// date, sortable by either column, searched by the beginning of a name; "Abrir"
// opens the chosen one in the editor.
#include <QDialog>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace tavelo::drawing {

class DrawingCore;

class FAbrir : public QDialog {
  Q_OBJECT
 public:
  FAbrir(DrawingCore& programa, QWidget* parent = nullptr);
  QTreeWidget* lista() const { return LsvAulas; }
  QLineEdit* procura() const { return TxtProcura; }
  // The pupil's drawings could be read: the dialog has its list.
  bool lido() const { return lido_; }
  void CmdAbrir_Click();
  // The search box's text changed (searching only while it has the focus, as typed).
  void TxtProcura_Change(const QString& texto);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  DrawingCore& p_;
  QTreeWidget* LsvAulas;
  QLineEdit* TxtProcura;
  bool procurando_ = false;
  bool lido_ = true;
  int coluna_ = -1;
  Qt::SortOrder ordem_ = Qt::DescendingOrder;
};

}  // namespace tavelo::drawing
