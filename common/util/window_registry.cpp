#include "common/util/window_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace tavelo {
namespace {

// A caption file larger than this is not a caption: it is skipped unread.
constexpr qint64 MaxCaptionFileSize = 64 * 1024;

bool fillSocketAddress(const QString& path, sockaddr_un& address) {
  const QByteArray native = QFile::encodeName(path);
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (native.size() >= qsizetype(sizeof address.sun_path)) return false;
  std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
  return true;
}

// The handle named by a caption file "<handle>.caption", written canonically; 0 otherwise.
qint32 handleOfCaptionFile(const QString& fileName) {
  if (!fileName.endsWith(QLatin1String(".caption"))) return 0;
  const QString base = fileName.chopped(int(sizeof ".caption") - 1);
  bool ok = false;
  const qint32 handle = base.toInt(&ok);
  if (!ok || handle <= 0 || QString::number(handle) != base) return 0;
  return handle;
}

// The temporary name of a socket being published: "<handle>.<pid>.tmp".
QString bindingPath(const QString& folder, qint32 handle, pid_t pid) {
  return folder + QStringLiteral("/%1.%2.tmp").arg(handle).arg(pid);
}

// The process that is publishing under a temporary name; 0 when the name is none.
pid_t publisherOf(const QString& fileName) {
  if (!fileName.endsWith(QLatin1String(".tmp"))) return 0;
  const QStringList parts = fileName.chopped(4).split(QLatin1Char('.'));
  bool handleOk = false, pidOk = false;
  if (parts.size() != 2) return 0;
  (void)parts[0].toInt(&handleOk);
  const int pid = parts[1].toInt(&pidOk);
  return handleOk && pidOk && pid > 0 ? pid_t(pid) : 0;
}

// Gives the socket its name unless another window's socket has it.
bool renameNoReplace(const QByteArray& from, const QByteArray& to) {
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without that kind of rename: a link never replaces either.
  if (::link(from.constData(), to.constData()) != 0) return false;
  ::unlink(from.constData());
  return true;
}

// The plain sender: nothing of this program is served while it waits, which is
// right for a program that publishes no window.
bool sendFrameBlocking(qint32 handle, quint32 code, quint32 wParam, const QByteArray& text) {
  const int fd = connectWindow(handle);
  if (fd < 0) return false;
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  const QByteArray frame = encodeFrame(code, wParam, text);
  qsizetype written = 0;
  while (written < frame.size()) {
    const ssize_t n = ::send(fd, frame.constData() + written, size_t(frame.size() - written), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += n;
  }
  char answer[4];
  ssize_t got = -1;
  if (written == frame.size()) {
    do {
      got = ::recv(fd, answer, sizeof answer, MSG_WAITALL);
    } while (got < 0 && errno == EINTR);
  }
  ::close(fd);
  return got == sizeof answer && qFromLittleEndian<quint32>(answer) != 0;
}

FrameSender& installedSender() {
  static FrameSender sender;
  return sender;
}

}  // namespace

QString windowRegistryFolder() {
  QString folder = qEnvironmentVariable("TAVELO_RUNTIME_DIR");
  if (folder.isEmpty()) {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    folder = runtime.isEmpty() ? QStringLiteral("/tmp/tavelo-%1").arg(::getuid())
                               : runtime + QStringLiteral("/tavelo");
  }
  const QByteArray native = QFile::encodeName(folder);
  struct stat st {};
  if (::lstat(native.constData(), &st) != 0 && errno == ENOENT) {
    if (::mkdir(native.constData(), 0700) != 0 && errno == ENOENT) {
      QDir().mkpath(QFileInfo(folder).absolutePath());
      ::mkdir(native.constData(), 0700);
    }
  }
  // lstat: a symbolic link planted in the folder's place is never followed.
  if (::lstat(native.constData(), &st) != 0 || S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode)) {
    qWarning("window registry: cannot use the folder %s", native.constData());
    return {};
  }
  if (st.st_uid != ::getuid()) {
    qWarning("window registry: the folder %s belongs to another user", native.constData());
    return {};
  }
  if ((st.st_mode & 0077) != 0 && ::chmod(native.constData(), 0700) != 0) return {};
  return folder;
}

QString windowSocketPath(const QString& folder, qint32 handle) {
  return folder + QLatin1Char('/') + QString::number(handle);
}

QString windowCaptionPath(const QString& folder, qint32 handle) {
  return folder + QLatin1Char('/') + QString::number(handle) + QStringLiteral(".caption");
}

QByteArray encodeFrame(quint32 code, quint32 wParam, const QByteArray& text) {
  QByteArray frame(FrameHeaderSize, Qt::Uninitialized);
  qToLittleEndian<quint32>(code, frame.data());
  qToLittleEndian<quint32>(wParam, frame.data() + 4);
  qToLittleEndian<quint32>(quint32(text.size()), frame.data() + 8);
  frame.append(text);
  return frame;
}

FrameHeader decodeFrameHeader(const char* bytes) {
  return {qFromLittleEndian<quint32>(bytes), qFromLittleEndian<quint32>(bytes + 4),
          qFromLittleEndian<quint32>(bytes + 8)};
}

int connectWindow(qint32 handle) {
  if (handle <= 0) return -1;
  const QString folder = windowRegistryFolder();
  if (folder.isEmpty()) return -1;
  const QString path = windowSocketPath(folder, handle);
  const QByteArray native = QFile::encodeName(path);
  struct stat before {};
  if (::lstat(native.constData(), &before) != 0) {
    // A caption without its socket is what a dead window leaves behind.
    if (errno == ENOENT) QFile::remove(windowCaptionPath(folder, handle));
    return -1;
  }
  if (!S_ISSOCK(before.st_mode) || before.st_uid != ::getuid()) return -1;
  sockaddr_un address;
  if (!fillSocketAddress(path, address)) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  int rc;
  do {
    rc = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int error = errno;
    ::close(fd);
    if (error == ECONNREFUSED) {
      // Nobody listens: the process died. Remove only the socket we tried, not a
      // newer one that took its name meanwhile.
      struct stat now {};
      if (::lstat(native.constData(), &now) == 0 && now.st_ino == before.st_ino &&
          now.st_dev == before.st_dev)
        removeWindowEntry(folder, handle);
    }
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  return fd;
}

bool writeWindowCaption(const QString& folder, qint32 handle, const QString& caption) {
  QSaveFile file(windowCaptionPath(folder, handle));
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(caption.toUtf8());
  return file.commit();
}

void removeWindowEntry(const QString& folder, qint32 handle) {
  // The caption goes first, so that the entry is never found half removed.
  QFile::remove(windowCaptionPath(folder, handle));
  ::unlink(QFile::encodeName(windowSocketPath(folder, handle)).constData());
}

qint32 findWindow(const QString& caption, int mode) {
  const QString folder = windowRegistryFolder();
  if (folder.isEmpty()) return 0;
  // Plain directory calls: a lookup reads every caption, and Qt's file classes
  // cost several times as much per file.
  DIR* dir = ::opendir(QFile::encodeName(folder).constData());
  if (!dir) return 0;
  struct Entry {
    qint32 handle;
    timespec modified;
  };
  std::vector<Entry> entries;
  const int dirFd = ::dirfd(dir);
  while (const dirent* item = ::readdir(dir)) {
    const qint32 handle = handleOfCaptionFile(QString::fromLocal8Bit(item->d_name));
    struct stat st {};
    if (handle == 0 || ::fstatat(dirFd, item->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(st.st_mode) && st.st_size <= MaxCaptionFileSize) entries.push_back({handle, st.st_mtim});
  }
  // The most recently published or renamed window first.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.modified.tv_sec != b.modified.tv_sec) return a.modified.tv_sec > b.modified.tv_sec;
    if (a.modified.tv_nsec != b.modified.tv_nsec) return a.modified.tv_nsec > b.modified.tv_nsec;
    return a.handle < b.handle;
  });
  const QByteArray wanted = caption.toUtf8();
  QByteArray published(MaxCaptionFileSize, Qt::Uninitialized);
  qint32 found = 0;
  for (const Entry& entry : entries) {
    const QByteArray name = QByteArray::number(entry.handle) + ".caption";
    const int fd = ::openat(dirFd, name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    const ssize_t size = ::read(fd, published.data(), size_t(published.size()));
    ::close(fd);
    if (size < 0) continue;
    const QByteArrayView text(published.constData(), size);
    // Compared as UTF-8 bytes: a prefix of the text is a prefix of its bytes.
    const bool matches = mode == 0 ? text.startsWith(wanted) : text == QByteArrayView(wanted);
    if (!matches) continue;
    const int live = connectWindow(entry.handle);
    if (live < 0) continue;
    ::close(live);
    found = entry.handle;
    break;
  }
  ::closedir(dir);
  return found;
}

QString windowCaption(qint32 handle) {
  const QString folder = windowRegistryFolder();
  if (folder.isEmpty() || handle <= 0) return {};
  QFile file(windowCaptionPath(folder, handle));
  if (file.size() > MaxCaptionFileSize || !file.open(QIODevice::ReadOnly)) return {};
  const QString caption = QString::fromUtf8(file.readAll());
  file.close();
  // A caption left behind by a window that is gone names nobody.
  const int live = connectWindow(handle);
  if (live < 0) return {};
  ::close(live);
  return caption;
}

int removeStaleWindows() {
  const QString folder = windowRegistryFolder();
  if (folder.isEmpty()) return 0;
  DIR* dir = ::opendir(QFile::encodeName(folder).constData());
  if (!dir) return 0;
  std::vector<qint32> handles;
  while (const dirent* item = ::readdir(dir)) {
    const QString name = QString::fromLocal8Bit(item->d_name);
    // A socket half published is left to its process while that one lives.
    if (const pid_t publisher = publisherOf(name)) {
      if (::kill(publisher, 0) != 0 && errno == ESRCH)
        ::unlink(QFile::encodeName(folder + QLatin1Char('/') + name).constData());
      continue;
    }
    qint32 handle = handleOfCaptionFile(name);
    if (handle == 0) handle = handleOfCaptionFile(name + QStringLiteral(".caption"));  // a socket's name
    if (handle != 0) handles.push_back(handle);
  }
  ::closedir(dir);
  std::sort(handles.begin(), handles.end());
  handles.erase(std::unique(handles.begin(), handles.end()), handles.end());
  int removed = 0;
  for (const qint32 handle : handles) {
    // A live window answers the connection (and drops it unread); a dead
    // one's entry is removed by the attempt.
    const int fd = connectWindow(handle);
    if (fd >= 0) {
      ::close(fd);
    } else if (!QFile::exists(windowCaptionPath(folder, handle)) &&
               !QFile::exists(windowSocketPath(folder, handle))) {
      ++removed;
    }
  }
  return removed;
}

int listenWindowSocket(const QString& folder, qint32 handle) {
  const QString temporary = bindingPath(folder, handle, ::getpid());
  const QByteArray native = QFile::encodeName(temporary);
  sockaddr_un address;
  if (!fillSocketAddress(temporary, address)) {
    errno = ENAMETOOLONG;
    return -1;
  }
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  ::unlink(native.constData());  // a leftover of an earlier try of this process
  const QByteArray final = QFile::encodeName(windowSocketPath(folder, handle));
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, SOMAXCONN) != 0 || ::chmod(native.constData(), 0600) != 0 ||
      !renameNoReplace(native, final)) {
    const int error = errno;
    ::close(fd);
    ::unlink(native.constData());
    errno = error;
    return -1;
  }
  return fd;
}

void setFrameSender(FrameSender sender) { installedSender() = std::move(sender); }

bool sendFrame(qint32 handle, quint32 code, quint32 wParam, const QByteArray& text) {
  if (handle <= 0 || quint32(text.size()) > MaxFrameText) return false;
  if (const FrameSender& sender = installedSender()) return sender(handle, code, wParam, text);
  return sendFrameBlocking(handle, code, wParam, text);
}

bool sendWindowCommand(qint32 handle, WindowCommand command) { return sendFrame(handle, command, 0, {}); }

}  // namespace tavelo
