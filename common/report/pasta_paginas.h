#pragma once
// The private folder of a program's printed pages and their pictures: made
// for this user alone (QTemporaryDir) when the program first writes a page,
// and removed with everything in it when the object goes (the program's end).
// Names inside it never collide with another program's or another run's.
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace tavelo::relatorio {

class PastaPaginas {
 public:
  PastaPaginas();
  ~PastaPaginas();
  PastaPaginas(const PastaPaginas&) = delete;
  PastaPaginas& operator=(const PastaPaginas&) = delete;

  // Writes the page (UTF-8, declared in the page) to a new "TMP<n>.HTML" and
  // returns its native path; "" when it could not be written.
  QString gravaPagina(const QString& html);
  // A new file name in the folder for a picture ("TMP<n>" and the extension,
  // ".PNG"); "" when the folder cannot be made.
  QString novoArquivo(const QString& extensao);
  // The folder; "" when it cannot be made.
  QString pasta();

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  int contador_ = 0;
};

}  // namespace tavelo::relatorio
