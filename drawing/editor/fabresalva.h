#pragma once
// FAbreSalva: the small chooser of drawing text files (".vdx"), opening
// ("Abrir:") or saving ("Salvar:"): a drive list (this platform's mount
// points), the folders of the chosen folder, its ".vdx" files and the name box.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tavelo::drawing {

class ProgramaDesenho;

class FAbreSalva : public QDialog {
  Q_OBJECT
 public:
  FAbreSalva(ProgramaDesenho& programa, bool salvar, const QString& pasta = QString(), QWidget* parent = nullptr);

  QString pasta() const { return pasta_; }
  // Moves the folder and file lists to a native folder.
  void Dir_Change(const QString& pasta);
  void Drive_Change(const QString& unidade);
  void CmdAbrir_Click();
  void CmdSalvar_Click();
  QLineEdit* caminho() const { return TxtPath; }
  QListWidget* arquivos() const { return File; }

 private:
  ProgramaDesenho& p_;
  QComboBox* Drive;
  QListWidget* Dir;
  QListWidget* File;
  QLineEdit* TxtPath;
  QString pasta_;
};

}  // namespace tavelo::drawing
