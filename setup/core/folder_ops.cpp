/*
 * Works on files and folders through open folder descriptors, to copy an installation. OpenFolder
 * holds a directory descriptor and the path used in messages. child, match and openBeneath walk
 * down by name without following links, and entries lists names in sorted order. writeReplacing
 * and writeNew write a source descriptor into a temporary file beside the target and rename it
 * into place, so the target name only ever appears complete. copyFolder does this down a tree,
 * matching existing names regardless of case, and clearReadOnly gives the owner write permission
 * across a tree. Failures come back as a Falha with the path and the error number.
 */
#include "setup/core/folder_ops.h"

#include <QFile>
#include <QHash>
#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tavelo::setup {
namespace {

QString decode(const QByteArray& name) { return QFile::decodeName(name); }

// Always returns false, so callers can return its result directly. A null falha drops the details.
bool fail(Falha* falha, const QString& path, int erro) {
  if (falha) *falha = Falha{path, erro};
  return false;
}

// A file descriptor closed with the object.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now, so that a late write error is seen; the error number or 0.
  int close() {
    const int r = fd_ >= 0 ? ::close(fd_) : 0;
    fd_ = -1;
    // The descriptor is given up even when close fails, so the destructor never closes it a second
    // time.
    return r == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Copies the whole of in (from its start) to out; 0 or the error number.
int copyData(int in, int out) {
  // Both phases share offset, so the fallback reads on from where the kernel copy stopped.
  loff_t offset = 0;
  bool kernelCopy = true;
  while (kernelCopy) {
    // Copies up to 1 GiB per call; a return of 0 means the end of the input.
    const ssize_t n = ::copy_file_range(in, &offset, out, nullptr, 1 << 30, 0);
    if (n == 0) return 0;
    if (n > 0) continue;
    if (errno == EINTR) continue;
    // Not every pair of file systems takes the kernel's copy; plain reads and
    // writes finish the job from where it stopped.
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP && errno != EBADF &&
        errno != EPERM)
      return errno;
    kernelCopy = false;
  }
  static constexpr size_t kBuffer = 256 * 1024;
  QByteArray buffer(kBuffer, Qt::Uninitialized);
  for (;;) {
    // pread reads at the explicit offset, not at the descriptor's own position.
    const ssize_t n = ::pread(in, buffer.data(), kBuffer, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return 0;
    offset += n;
    // Short writes are resumed until the whole chunk is out.
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(out, buffer.constData() + done, size_t(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      done += w;
    }
  }
}

// A new temporary file in the folder, with the mode (less the umask).
int createTemporary(const OpenFolder& folder, mode_t mode, QByteArray* name) {
  // Each name comes from a random 64-bit number in hex. With O_EXCL a name already in use fails
  // with EEXIST, and a new one is drawn, up to 100 times. Any other error returns -1 at once with
  // errno set; after 100 clashes errno is still EEXIST.
  for (int attempt = 0; attempt < 100; ++attempt) {
    *name = ".tavelo-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + ".tmp";
    const int fd =
        ::openat(folder.fd(), name->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Writes the source into a temporary file of the folder; its name, or empty
// with the failure described.
QByteArray writeTemporary(int source, const OpenFolder& folder, const QByteArray& name, mode_t extraBits,
                          Falha* falha) {
  struct stat st;
  if (::fstat(source, &st) != 0) {
    fail(falha, folder.pathOf(name), errno);
    return {};
  }
  QByteArray temporary;
  // The temporary takes only the source's rwx bits, dropping setuid, setgid and sticky, less the
  // umask.
  Fd out(createTemporary(folder, st.st_mode & 0777, &temporary));
  if (out.get() < 0) {
    fail(falha, folder.pathOf(name), errno);
    return {};
  }
  int erro = copyData(source, out.get());
  // Extra bits are added after the copy with fchmod, which the umask does not affect; made holds
  // the mode as the file was created.
  if (erro == 0 && extraBits) {
    struct stat made;
    if (::fstat(out.get(), &made) != 0 || ::fchmod(out.get(), (made.st_mode & 07777) | extraBits) != 0)
      erro = errno;
  }
  // A close error counts only when the copy succeeded, so the first error is the one reported.
  if (const int closing = out.close(); erro == 0) erro = closing;
  // On any failure the temporary is removed, and the failure names the target rather than the
  // temporary.
  if (erro != 0) {
    ::unlinkat(folder.fd(), temporary.constData(), 0);
    fail(falha, folder.pathOf(name), erro);
    return {};
  }
  return temporary;
}

}  // namespace

QString Falha::texto() const { return QString::fromLocal8Bit(::strerror(erro)); }

OpenFolder::~OpenFolder() {
  if (fd_ >= 0) ::close(fd_);
}

// The moved-from object gives up its descriptor, so only one of the two closes it.
OpenFolder::OpenFolder(OpenFolder&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) {
  other.fd_ = -1;
}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    other.fd_ = -1;
  }
  return *this;
}

// On failure fd_ stays negative but the path is set, so messages still name the folder.
OpenFolder OpenFolder::open(const QString& path, Falha* falha) {
  OpenFolder f;
  f.path_ = path;
  f.fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (f.fd_ < 0) fail(falha, path, errno);
  return f;
}

QString OpenFolder::pathOf(const QByteArray& name) const {
  // A trailing slash is not doubled: "/a/" and "/a" with "b" both give "/a/b".
  if (path_.endsWith(QLatin1Char('/'))) return path_ + decode(name);
  return path_ + QLatin1Char('/') + decode(name);
}

// Reopens "." through the descriptor, giving an independent descriptor for the same folder even if
// its path has changed. A closed folder gives a closed copy that keeps the path.
OpenFolder OpenFolder::duplicate() const {
  OpenFolder f;
  f.path_ = path_;
  if (fd_ >= 0) f.fd_ = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return f;
}

OpenFolder OpenFolder::child(const QByteArray& name, Falha* falha) const {
  OpenFolder f;
  f.path_ = pathOf(name);
  // Only a plain single name is taken. An empty name, ".", ".." or a name with a slash would not
  // name a child, and is refused as ENOENT.
  if (fd_ < 0 || name.isEmpty() || name == "." || name == ".." || name.contains('/')) {
    fail(falha, f.path_, ENOENT);
    return f;
  }
  // With O_NOFOLLOW, a link in place of the child is refused rather than followed.
  f.fd_ = ::openat(fd_, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (f.fd_ < 0) fail(falha, f.path_, errno);
  return f;
}

QList<QByteArray> OpenFolder::entries(Falha* falha) const {
  QList<QByteArray> names;
  // A listing reads through its own descriptor: the folder's stays usable.
  const int fd = fd_ >= 0 ? ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
  if (fd < 0) {
    fail(falha, path_, fd_ >= 0 ? errno : EBADF);
    return names;
  }
  // fdopendir takes over fd, which closedir then closes; fd is closed directly only when fdopendir
  // fails.
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    fail(falha, path_, errno);
    ::close(fd);
    return names;
  }
  while (const dirent* e = ::readdir(dir)) {
    const QByteArray name(e->d_name);
    if (name != "." && name != "..") names.append(name);
  }
  ::closedir(dir);
  // Names are sorted by their bytes, so the order does not depend on the directory's own order.
  std::sort(names.begin(), names.end());
  return names;
}

bool OpenFolder::stat(const QByteArray& name, struct stat* st) const {
  // AT_SYMLINK_NOFOLLOW describes a link itself, not what it points to, and a dangling link still
  // counts as present.
  return fd_ >= 0 && !name.isEmpty() && ::fstatat(fd_, name.constData(), st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool OpenFolder::has(const QByteArray& name) const {
  struct stat st;
  return stat(name, &st);
}

// The exact name wins; otherwise the first entry, in sorted order, that matches it ignoring case.
// For example, "Fig" finds "FIG" when there is no "Fig". An empty name or one with a slash finds
// nothing.
QByteArray OpenFolder::match(const QString& name) const {
  const QByteArray exact = QFile::encodeName(name);
  if (name.isEmpty() || exact.contains('/')) return {};
  if (has(exact)) return exact;
  for (const QByteArray& e : entries()) {
    if (decode(e).compare(name, Qt::CaseInsensitive) == 0) return e;
  }
  return {};
}

OpenFolder openBeneath(const OpenFolder& root, const QStringList& components, Falha* falha) {
  // The walk starts from a copy, so reassigning here never closes root's descriptor.
  OpenFolder here = root.duplicate();
  if (!here.isOpen()) {
    fail(falha, root.path(), errno);
    return here;
  }
  for (const QString& c : components) {
    const QByteArray name = here.match(c);
    if (name.isEmpty()) {
      // No entry matched, so the message shows the name as asked.
      fail(falha, here.path() + QLatin1Char('/') + c, ENOENT);
      return OpenFolder();
    }
    // child fills falha itself when it fails.
    here = here.child(name, falha);
    if (!here.isOpen()) return here;
  }
  return here;
}

int openSource(const OpenFolder& folder, const QByteArray& name, Falha* falha) {
  // A link as the last name fails to open. O_NONBLOCK keeps the open from waiting on a pipe or
  // device. After the fstat, anything but a regular file is refused: a folder as EISDIR, anything
  // else as EINVAL.
  const int fd = ::openat(folder.fd(), name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    fail(falha, folder.pathOf(name), errno);
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int erro = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    fail(falha, folder.pathOf(name), erro);
    return -1;
  }
  return fd;
}

// The same checks on a whole native path; only its last component is kept from being a link.
int openSource(const QString& nativePath, Falha* falha) {
  const int fd =
      ::open(QFile::encodeName(nativePath).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    fail(falha, nativePath, errno);
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int erro = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    fail(falha, nativePath, erro);
    return -1;
  }
  return fd;
}

bool writeReplacing(int source, const OpenFolder& folder, const QByteArray& name, Falha* falha) {
  const QByteArray temporary = writeTemporary(source, folder, name, 0, falha);
  if (temporary.isEmpty()) return false;
  // renameat replaces any existing entry in one step, so readers see either the old file or the
  // whole new one.
  if (::renameat(folder.fd(), temporary.constData(), folder.fd(), name.constData()) != 0) {
    const int erro = errno;
    ::unlinkat(folder.fd(), temporary.constData(), 0);
    return fail(falha, folder.pathOf(name), erro);
  }
  return true;
}

bool writeNew(int source, const OpenFolder& folder, const QByteArray& name, mode_t extraBits, Falha* falha) {
  // An existing name, a dangling link included, is refused at once. The no-replace rename below
  // still refuses a name that appears in the meantime.
  if (folder.has(name)) return fail(falha, folder.pathOf(name), EEXIST);
  const QByteArray temporary = writeTemporary(source, folder, name, extraBits, falha);
  if (temporary.isEmpty()) return false;
  int erro = 0;
  if (::renameat2(folder.fd(), temporary.constData(), folder.fd(), name.constData(), RENAME_NOREPLACE) != 0) {
    erro = errno;
    // File systems without the no-replace rename still refuse to link over a name.
    if (erro == EINVAL || erro == ENOSYS || erro == EOPNOTSUPP) {
      // The link fails with EEXIST when the name is taken. The temporary is removed in both cases,
      // since after a successful link the new name holds the data.
      erro = ::linkat(folder.fd(), temporary.constData(), folder.fd(), name.constData(), 0) == 0 ? 0 : errno;
      ::unlinkat(folder.fd(), temporary.constData(), 0);
    } else {
      ::unlinkat(folder.fd(), temporary.constData(), 0);
    }
  }
  return erro == 0 || fail(falha, folder.pathOf(name), erro);
}

bool copyFolder(const OpenFolder& source, const OpenFolder& target, Falha* falha) {
  Falha listing;
  const QList<QByteArray> names = source.entries(&listing);
  // A listing failure stops the copy at once; entries that vanish before their stat are skipped.
  if (listing.erro != 0) return fail(falha, listing.caminho, listing.erro);

  // The target's entries before the copy, by name ignoring case: a source
  // name takes the place of one of these, never of another source name.
  QHash<QString, QByteArray> before;
  bool indexed = false;
  // A name that exists exactly in the target is used as it is. Otherwise the target is indexed
  // once, at the first miss, by case-folded name, and an entry that differs only in case is used
  // instead. For example, source "fig" over a target holding "FIG" goes into "FIG".
  auto targetName = [&](const QByteArray& name) {
    if (target.has(name)) return name;
    if (!indexed) {
      for (const QByteArray& e : target.entries()) before.insert(decode(e).toCaseFolded(), e);
      indexed = true;
    }
    return before.value(decode(name).toCaseFolded(), name);
  };

  for (const QByteArray& name : names) {
    struct stat st;
    if (!source.stat(name, &st)) continue;
    if (S_ISDIR(st.st_mode)) {
      const QByteArray alvo = targetName(name);
      struct stat ts;
      bool exists = target.stat(alvo, &ts);
      // A link in the target where a folder goes is removed and a real folder made, so the copy
      // never writes through the link.
      if (exists && S_ISLNK(ts.st_mode)) {
        if (::unlinkat(target.fd(), alvo.constData(), 0) != 0) return fail(falha, target.pathOf(alvo), errno);
        exists = false;
      }
      if (!exists && ::mkdirat(target.fd(), alvo.constData(), 0777) != 0) {
        return fail(falha, target.pathOf(alvo), errno);
      }
      // A file standing where a folder goes stops the copy with ENOTDIR.
      if (exists && !S_ISDIR(ts.st_mode)) return fail(falha, target.pathOf(alvo), ENOTDIR);
      const OpenFolder from = source.child(name, falha);
      if (!from.isOpen()) return false;
      const OpenFolder to = target.child(alvo, falha);
      if (!to.isOpen()) return false;
      // Recurses one level per nested folder. A failure anywhere stops the whole copy with that
      // failure, and what was already copied stays.
      if (!copyFolder(from, to, falha)) return false;
    } else if (S_ISREG(st.st_mode)) {
      const int in = openSource(source, name, falha);
      if (in < 0) return false;
      // Each file replaces the target's entry as a whole, through a temporary file.
      const bool ok = writeReplacing(in, target, targetName(name), falha);
      ::close(in);
      if (!ok) return false;
    }
    // Links, devices, pipes and sockets are not part of an installation.
  }
  return true;
}

void clearReadOnly(const OpenFolder& root, const std::function<void()>& afterFolder) {
  // Folders still to be walked, as names below root: each is opened afresh
  // step by step, so a folder replaced by a link meanwhile is not entered.
  QList<QList<QByteArray>> fila{{}};
  // fila grows while it is walked, breadth first; each entry is the list of names from root. A
  // folder that cannot be reopened is skipped, but afterFolder still runs for it.
  for (qsizetype p = 0; p < fila.size(); ++p) {
    const QList<QByteArray> here = fila[p];
    OpenFolder folder = root.duplicate();
    for (const QByteArray& name : here) {
      if (!folder.isOpen()) break;
      folder = folder.child(name);
    }
    if (folder.isOpen()) {
      for (const QByteArray& name : folder.entries()) {
        // PAGEFILE.SYS, in any case, is left untouched.
        if (decode(name).compare(QLatin1String("PAGEFILE.SYS"), Qt::CaseInsensitive) == 0) continue;
        struct stat st;
        // Links are neither entered nor changed.
        if (!folder.stat(name, &st) || S_ISLNK(st.st_mode)) continue;
        if (S_ISDIR(st.st_mode)) fila.append(here + QList<QByteArray>{name});
        // Only folders and regular files that lack the owner's write bit are changed, and their
        // other bits are kept.
        if ((st.st_mode & S_IWUSR) || !(S_ISDIR(st.st_mode) || S_ISREG(st.st_mode))) continue;
        const mode_t mode = (st.st_mode & 07777) | S_IWUSR;
        // Failures other than the unsupported no-follow change are ignored, and the walk goes on.
        if (::fchmodat(folder.fd(), name.constData(), mode, AT_SYMLINK_NOFOLLOW) != 0 &&
            (errno == EOPNOTSUPP || errno == ENOTSUP)) {
          // Without /proc the no-follow change is done on a descriptor.
          const int fd =
              ::openat(folder.fd(), name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
          if (fd >= 0) {
            ::fchmod(fd, mode);
            ::close(fd);
          }
        }
      }
    }
    if (afterFolder) afterFolder();
  }
}

}  // namespace tavelo::setup
