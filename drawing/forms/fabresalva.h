#pragma once
// FAbreSalva: the small chooser of drawing text files (".vdx"), opening
// ("Abrir:") or saving ("Salvar:"): a drive list (this platform's places: the
// root, the user's home and documents, mounted media), the folder shown above
// its folders, its ".vdx" files and the name box.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tavelo::drawing {

class DrawingCore;

class FAbreSalva : public QDialog {
  Q_OBJECT
 public:
  FAbreSalva(DrawingCore& programa, bool salvar, const QString& pasta = QString(), QWidget* parent = nullptr);

  QString pasta() const { return pasta_; }
  // Moves the folder and file lists to a native folder.
  void Dir_Change(const QString& pasta);
  void Drive_Change(const QString& unidade);
  void CmdAbrir_Click();
  void CmdSalvar_Click();
  QLineEdit* caminho() const { return TxtPath; }
  QListWidget* arquivos() const { return File; }
  QComboBox* unidades() const { return Drive; }
  QLabel* pastaAtual() const { return LblPasta; }

  // The places of the drive list, native folders without repeats: the root,
  // home, documents, then the media mounted under /media, /run/media and /mnt.
  static QStringList lugares();

 private:
  // The drive list's entry that holds the folder, -1 when none.
  int lugarDe(const QString& pasta) const;

  DrawingCore& p_;
  QComboBox* Drive;
  QLabel* LblPasta;
  QListWidget* Dir;
  QListWidget* File;
  QLineEdit* TxtPath;
  QString pasta_;
};

}  // namespace tavelo::drawing
