#pragma once
// The installer's file operations. None follows a symbolic link below the
// folder it starts from: each step opens one name relative to an open folder
// with O_NOFOLLOW, so a link found in the installed tree or on the disc is
// never walked, read or written through, and nothing outside the tree changes.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>

namespace tavelo::setup {

// Where an operation failed: the native path and the system's error number.
struct Falha {
  QString caminho;
  int erro = 0;
  // The system's own text for the error.
  QString texto() const;
};

// An open folder (a descriptor), closed with the object.
class OpenFolder {
 public:
  OpenFolder() = default;
  ~OpenFolder();
  OpenFolder(OpenFolder&& other) noexcept;
  OpenFolder& operator=(OpenFolder&& other) noexcept;
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;

  // The folder at a native path. Links in the path itself are followed: it is
  // the place the user chose, and only what lies below it is confined.
  static OpenFolder open(const QString& path, Falha* falha = nullptr);

  bool isOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // The native path, for messages.
  const QString& path() const { return path_; }
  QString pathOf(const QByteArray& name) const;

  // The same folder through a descriptor of its own.
  OpenFolder duplicate() const;
  // The child folder of that name; not open when it is missing, not a folder
  // or a link.
  OpenFolder child(const QByteArray& name, Falha* falha = nullptr) const;
  // The names of the entries, "." and ".." left out, in byte order.
  QList<QByteArray> entries(Falha* falha = nullptr) const;
  // The entry's status, the entry itself when it is a link; false when there is none.
  bool stat(const QByteArray& name, struct stat* st) const;
  bool has(const QByteArray& name) const;
  // The name of the entry called name ignoring letter case, an exact match
  // first; empty when there is none.
  QByteArray match(const QString& name) const;

 private:
  int fd_ = -1;
  QString path_;
};

// The folder reached from root through the components, each matched ignoring
// letter case; not open when one is missing, not a folder, or a link.
OpenFolder openBeneath(const OpenFolder& root, const QStringList& components, Falha* falha = nullptr);

// A regular file opened for reading without following a link in its last
// name; -1 (with the failure) otherwise. The caller closes it.
int openSource(const OpenFolder& folder, const QByteArray& name, Falha* falha = nullptr);
int openSource(const QString& nativePath, Falha* falha = nullptr);

// Writes the contents of the open source file into folder/name through a
// temporary file and a rename: a file or link of that name is replaced, never
// written through. The new file takes the source's permission bits (less the
// umask), as a plain copy does.
bool writeReplacing(int source, const OpenFolder& folder, const QByteArray& name, Falha* falha);

// Writes the contents of the open source file into a new file folder/name:
// false, with nothing changed, when anything of that name exists. Creates no
// folder. The extra permission bits are added to the source's.
bool writeNew(int source, const OpenFolder& folder, const QByteArray& name, mode_t extraBits, Falha* falha);

// Copies every file and folder below source into target: folders are created,
// files replaced. A target entry named like a source one ignoring letter case
// takes its place; links on either side are not followed (a link in the
// source is left out, one in the target is replaced). Stops at the first
// failure, which it describes.
bool copyFolder(const OpenFolder& source, const OpenFolder& target, Falha* falha);

// Gives the owner write permission on every file and folder below root,
// breadth first; links are left alone and failures skipped. afterFolder runs
// once each folder's entries are done.
void clearReadOnly(const OpenFolder& root, const std::function<void()>& afterFolder = {});

}  // namespace tavelo::setup
