#pragma once
// The private folder of a program's printed pages and their pictures: made for
// this user alone (mode 0700, under the temporary place) when first asked for,
// and removed with every file in it when the object goes (the program's end).
// Names inside it never collide with another program's or another run's; a
// folder that cannot be made gives empty names, and the callers say so as they
// say a page that could not be written.
#include <QString>
#include <QStringList>

#include <memory>

class QTemporaryDir;

namespace tavelo {

class PageFolder {
 public:
  struct Options {
    // The folder's name; its Xs are filled in at random. Empty: the program's
    // name and "-XXXXXX".
    QString name = QStringLiteral("tavelo-paginas-XXXXXX");
    // Digits of the file number, zero-filled ("TMP0001"); 0: as many as it takes.
    int digits = 0;
    // Pages in UTF-8, declared in the page where it has a title; else Windows-1252.
    bool utf8 = true;
  };

  PageFolder();
  explicit PageFolder(Options options);
  ~PageFolder();
  PageFolder(const PageFolder&) = delete;
  PageFolder& operator=(const PageFolder&) = delete;

  // The folder's native path; "" when it cannot be made.
  QString folder() const;
  // A new unused file name in the folder, "TMP<n>" and the extension (".PNG");
  // "" when the folder cannot be made.
  QString newFile(const QString& extension);
  // Writes the page to a new "TMP<n>.HTML" and returns its path; "" when it
  // could not be written.
  QString writePage(const QString& html);
  // Every name handed out since the last removeFiles, in order.
  const QStringList& files() const { return files_; }
  // Removes the files handed out so far; the folder stays for the next ones.
  void removeFiles();

 private:
  Options options_;
  mutable std::unique_ptr<QTemporaryDir> dir_;
  QStringList files_;
  int counter_ = 0;
};

}  // namespace tavelo
