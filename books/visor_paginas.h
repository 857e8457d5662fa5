#pragma once
// The preview's page viewer `WWW`: shows a printed page written to a file and
// prints it, with or without the print dialog, or opens the page set-up.
#include <QString>
#include <QWidget>

class QTextBrowser;

namespace tavelo::vudero {

class VisorDePaginas : public QWidget {
  Q_OBJECT

 public:
  explicit VisorDePaginas(QWidget* parent = nullptr);

  // Shows the page of that file (a native path).
  void navega(const QString& arquivo);
  QString pagina() const { return arquivo_; }
  // Prints the page shown: with the print dialog, or straight to the printer.
  void imprime(bool comDialogo);
  // The page set-up dialog.
  void configuraPagina();
  QTextBrowser* navegador() const { return navegador_; }

 private:
  QTextBrowser* navegador_;
  QString arquivo_;
};

}  // namespace tavelo::vudero
