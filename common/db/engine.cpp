#include "common/db/engine.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

#include <sqlite3.h>
#include <sys/statfs.h>

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "common/db/criteria.h"
#include "common/util/ordem_nomes.h"
#include "common/util/paths.h"

namespace tavelo::db {

namespace {

sqlite3* handleOf(const QSqlDatabase& db) {
  if (!db.isOpen() || !db.driver()) return nullptr;
  QVariant v = db.driver()->handle();
  if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(v.data());
}

// The connections to a database on a network folder go through a file system
// layer of their own: the default one, but for the files' shared-memory
// methods, which it does not have. WAL keeps its index in that memory, which
// other machines cannot see, and the engine refuses to use WAL without it
// (SQLITE_CANTOPEN): so such a connection never writes through WAL, whoever
// switches the file to it and in whatever order, before or after it opened.
constexpr char kVfsRede[] = "tavelo-rede";

struct VfsRede {
  sqlite3_vfs vfs{};
  sqlite3_vfs* real = nullptr;
  std::mutex mutex;
  // Each of the default layer's method tables, copied without shared memory.
  std::vector<std::pair<const sqlite3_io_methods*, std::unique_ptr<sqlite3_io_methods>>> metodos;
};

VfsRede& vfsRede() {
  static VfsRede v;
  return v;
}

int abreSemMemoria(sqlite3_vfs*, sqlite3_filename nome, sqlite3_file* arquivo, int flags, int* saida) {
  VfsRede& v = vfsRede();
  const int rc = v.real->xOpen(v.real, nome, arquivo, flags, saida);
  if (rc != SQLITE_OK || !arquivo->pMethods) return rc;
  const std::lock_guard<std::mutex> trava(v.mutex);
  for (const auto& [original, copia] : v.metodos)
    if (original == arquivo->pMethods) {
      arquivo->pMethods = copia.get();
      return rc;
    }
  auto copia = std::make_unique<sqlite3_io_methods>(*arquivo->pMethods);
  // Version 1 has neither shared memory nor memory-mapped pages.
  copia->iVersion = 1;
  copia->xShmMap = nullptr;
  copia->xShmLock = nullptr;
  copia->xShmBarrier = nullptr;
  copia->xShmUnmap = nullptr;
  copia->xFetch = nullptr;
  copia->xUnfetch = nullptr;
  v.metodos.emplace_back(arquivo->pMethods, std::move(copia));
  arquivo->pMethods = v.metodos.back().second.get();
  return rc;
}

// Registers the network folders' layer once; false when the engine has no default layer.
bool registraVfsRede() {
  static const bool feito = [] {
    VfsRede& v = vfsRede();
    v.real = sqlite3_vfs_find(nullptr);
    if (!v.real) return false;
    v.vfs = *v.real;
    v.vfs.zName = kVfsRede;
    v.vfs.pNext = nullptr;
    v.vfs.xOpen = &abreSemMemoria;
    return sqlite3_vfs_register(&v.vfs, 0) == SQLITE_OK;
  }();
  return feito;
}

bool viaRede(sqlite3* h) {
  sqlite3_vfs* vfs = nullptr;
  return h && sqlite3_file_control(h, "main", SQLITE_FCNTL_VFS_POINTER, &vfs) == SQLITE_OK &&
         vfs == &vfsRede().vfs;
}

Fault providerFault(sqlite3* h) {
  // Through a network folder the engine cannot open a WAL database: another
  // program switched the file to WAL since this connection opened it.
  if ((sqlite3_errcode(h) & 0xFF) == SQLITE_CANTOPEN && viaRede(h))
    return Fault{kProvider, walOnShareMessage(QString::fromUtf8(sqlite3_db_filename(h, "main"))),
                 SQLITE_CANTOPEN};
  return Fault{kProvider, QString::fromUtf8(sqlite3_errmsg(h)), sqlite3_errcode(h) & 0xFF};
}

Fault bindAll(sqlite3_stmt* st, const QVariantList& params) {
  const int n = sqlite3_bind_parameter_count(st);
  if (n != params.size())
    return Fault{kProvider,
                 QStringLiteral("Número de parâmetros incorreto (%1 para %2)").arg(params.size()).arg(n)};
  for (int i = 0; i < n; ++i) {
    const QVariant v = toStorage(params[i]);
    int rc = SQLITE_OK;
    if (v.isNull() || !v.isValid()) {
      rc = sqlite3_bind_null(st, i + 1);
    } else {
      switch (v.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Long: rc = sqlite3_bind_int64(st, i + 1, v.toLongLong()); break;
        case QMetaType::Double:
        case QMetaType::Float: rc = sqlite3_bind_double(st, i + 1, v.toDouble()); break;
        case QMetaType::QByteArray: {
          const QByteArray b = v.toByteArray();
          rc = sqlite3_bind_blob64(st, i + 1, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
          break;
        }
        default: {
          const QString s = v.toString();
          rc = sqlite3_bind_text16(st, i + 1, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
        }
      }
    }
    if (rc != SQLITE_OK) return providerFault(sqlite3_db_handle(st));
  }
  return {};
}

QVariant columnValue(sqlite3_stmt* st, int i) {
  switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: {
      const qint64 v = sqlite3_column_int64(st, i);
      if (v >= INT_MIN && v <= INT_MAX) return QVariant(int(v));
      return QVariant(qlonglong(v));
    }
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, i));
    case SQLITE_BLOB: {
      const void* p = sqlite3_column_blob(st, i);
      return QVariant(QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(st, i)));
    }
    case SQLITE_NULL: return QVariant();
    default: {
      const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
      return QVariant(QString::fromUtf8(p, sqlite3_column_bytes(st, i)));
    }
  }
}

// LIKE ignores letter case beyond ASCII too, as stored lesson queries expect.
void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (argc < 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  const auto text = [](sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
  };
  sqlite3_result_int(ctx, Criterion::like(text(argv[1]), text(argv[0]), false) ? 1 : 0);
}

// The suite's text columns are declared COLLATE NOCASE: on its connections
// that collation is the Portuguese order of names, so ORDER BY, comparisons,
// DISTINCT and GROUP BY of names follow it. No index of the schema holds a
// text column, so no stored index depends on the engine's own NOCASE. It is
// registered in both encodings: the engine takes the one in the file's own
// encoding, and would keep its own NOCASE for an encoding we left out.
int nomesCollationUtf8(void*, int n1, const void* s1, int n2, const void* s2) {
  return comparaNomes(QString::fromUtf8(static_cast<const char*>(s1), n1),
                      QString::fromUtf8(static_cast<const char*>(s2), n2));
}

int nomesCollationUtf16(void*, int n1, const void* s1, int n2, const void* s2) {
  return comparaNomes(QStringView(static_cast<const char16_t*>(s1), n1 / 2),
                      QStringView(static_cast<const char16_t*>(s2), n2 / 2));
}

QString text16(const void* p) { return p ? QString(static_cast<const QChar*>(p)) : QString(); }

void readColumns(sqlite3_stmt* st, std::vector<ResultColumn>& out) {
  const int n = sqlite3_column_count(st);
  out.clear();
  out.reserve(size_t(n));
  for (int i = 0; i < n; ++i) {
    ResultColumn c;
    c.name = text16(sqlite3_column_name16(st, i));
    c.table = text16(sqlite3_column_table_name16(st, i));
    c.origin = text16(sqlite3_column_origin_name16(st, i));
    c.declType = text16(sqlite3_column_decltype16(st, i));
    out.push_back(std::move(c));
  }
}

struct Statement {
  sqlite3_stmt* st = nullptr;
  ~Statement() { sqlite3_finalize(st); }
};

Fault prepare(sqlite3* h, const QString& sql, Statement& s) {
  if (!h) return Fault{kClosed, QStringLiteral("A conexão não está aberta.")};
  const void* tail = nullptr;
  if (sqlite3_prepare16_v2(h, sql.utf16(), int(sql.size() * 2), &s.st, &tail) != SQLITE_OK)
    return providerFault(h);
  if (!s.st) return Fault{kProvider, QStringLiteral("Comando vazio.")};
  return {};
}

}  // namespace

bool isNetworkFileSystemType(qint64 fsType) {
  // The kernel's magic numbers (linux/magic.h and the filesystems' own sources).
  static constexpr quint32 network[] = {
      0x6969,      // NFS
      0x517B,      // SMB
      0xFF534D42,  // CIFS
      0xFE534D42,  // SMB2
      0x564C,      // NCP
      0x73757245,  // Coda
      0x5346414F,  // AFS
      0x6B414653,  // kAFS
      0x00C36400,  // Ceph
      0x01021997,  // 9P
      0x0BD00BD0,  // Lustre
      0x47504653,  // GPFS
      0x7461636F,  // OCFS2
      0x01161970,  // GFS2
      0x13661366,  // OrangeFS
      0x65735546,  // FUSE: sshfs, GlusterFS and the like can be shared; a local one loses only WAL's speed
  };
  const quint32 type = quint32(quint64(fsType) & 0xFFFFFFFFu);
  for (quint32 n : network)
    if (n == type) return true;
  return false;
}

namespace {

FileSystemProbe& fileSystemProbe() {
  static FileSystemProbe probe;
  return probe;
}

}  // namespace

FileSystemProbe setFileSystemProbe(FileSystemProbe probe) {
  return std::exchange(fileSystemProbe(), std::move(probe));
}

FileSystemKind fileSystemKindOf(const QString& path) {
  const QString folder = QFileInfo(path).absolutePath();
  if (const FileSystemProbe& probe = fileSystemProbe()) return probe(folder);
  // The programs a test starts as processes are told the same way, by folder.
  for (const QString& rede : qEnvironmentVariable("TAVELO_PASTAS_DE_REDE").split(u':', Qt::SkipEmptyParts))
    if (QDir::cleanPath(folder) == QDir::cleanPath(rede) ||
        QDir::cleanPath(folder).startsWith(QDir::cleanPath(rede) + u'/'))
      return FileSystemKind::Network;
  struct statfs info {};
  if (::statfs(QFile::encodeName(folder).constData(), &info) != 0) return FileSystemKind::Local;
  return isNetworkFileSystemType(qint64(info.f_type)) ? FileSystemKind::Network : FileSystemKind::Local;
}

QString journalModeFor(const QString& path) {
  return fileSystemKindOf(path) == FileSystemKind::Network ? QStringLiteral("DELETE") : QStringLiteral("WAL");
}

bool refusedStatement(const Fault& f) { return f.engineCode == SQLITE_ERROR; }

QString walOnShareMessage(const QString& path) {
  return QStringLiteral(
             "O banco de dados %1 está numa pasta de rede, e outro programa o mantém aberto no modo WAL "
             "(provavelmente na máquina que compartilha a pasta, abrindo-o pelo seu disco local). Gravar "
             "nele "
             "por esta pasta poderia perder ou corromper dados, por isso ele não foi aberto.\r\n\r\n"
             "Feche os programas do TAVELO em todas as máquinas e abra-os de novo, em todas elas (também na "
             "que compartilha a pasta) pela pasta compartilhada.")
      .arg(QDir::toNativeSeparators(path));
}

QString dataSourceOf(const QString& connectionString) {
  static const QRegularExpression re(QStringLiteral("(?:^|;)\\s*Data Source\\s*=\\s*([^;]*)"),
                                     QRegularExpression::CaseInsensitiveOption);
  const auto m = re.match(connectionString);
  return (m.hasMatch() ? m.captured(1) : connectionString).trimmed();
}

namespace {

// A database a local program left in WAL (the mode persists in the file) is
// switched to the rollback journal by a connection of the default layer,
// which can still read its log; while another program holds it in WAL it
// cannot be, and is not opened through the share.
Fault deixaWal(const QString& path) {
  if (!QFileInfo(path).isFile()) return {};
  sqlite3* h = nullptr;
  const QByteArray nome = QFile::encodeName(path);
  if (sqlite3_open_v2(nome.constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(h);
    return {};  // the connection of its own says why
  }
  sqlite3_busy_timeout(h, kBusyTimeoutMs);
  const auto modo = [h](const char* sql) {
    Statement s;
    if (sqlite3_prepare_v2(h, sql, -1, &s.st, nullptr) != SQLITE_OK || sqlite3_step(s.st) != SQLITE_ROW)
      return QString();
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.st, 0)));
  };
  Fault f;
  if (modo("PRAGMA journal_mode").compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0 &&
      modo("PRAGMA journal_mode=DELETE").compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0)
    f = Fault{kProvider, walOnShareMessage(path)};
  sqlite3_close(h);
  return f;
}

}  // namespace

Fault openDatabase(const QString& connectionString, const QString& connectionName, OpenMode mode,
                   QSqlDatabase& out) {
  const QString path = nativePath(dataSourceOf(connectionString));
  auto missing = [&] {
    return Fault{kProvider, QStringLiteral("Não foi possível encontrar o arquivo '%1'.").arg(path)};
  };
  if (path.isEmpty() || !QFileInfo(path).absoluteDir().exists()) return missing();
  if (mode != OpenMode::Create && !QFileInfo(path).isFile()) return missing();
  // The file is named by a URI so that its mode also holds if it disappears
  // meanwhile: "rw" and "ro" never create a file, "rwc" does.
  const char* uriMode = mode == OpenMode::Create ? "rwc" : mode == OpenMode::ReadOnly ? "ro" : "rw";
  // A database on a network folder is written without WAL, through the layer
  // that cannot use it; one left in WAL by a local program is switched first.
  const QString wanted = journalModeFor(path);
  const bool rede = mode != OpenMode::ReadOnly && wanted != QLatin1String("WAL");
  if (rede) {
    if (!registraVfsRede()) return Fault{kProvider, QStringLiteral("Motor de banco de dados sem suporte.")};
    if (Fault f = deixaWal(path)) return f;
  }
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
  db.setDatabaseName(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                     QStringLiteral("?mode=") + QLatin1String(uriMode) +
                     (rede ? QStringLiteral("&vfs=") + QLatin1String(kVfsRede) : QString()));
  QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_URI").arg(kBusyTimeoutMs);
  if (mode == OpenMode::ReadOnly) options += QStringLiteral(";QSQLITE_OPEN_READONLY");
  db.setConnectOptions(options);
  auto fail = [&](const Fault& f) {
    if (db.isOpen()) db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName);
    return f;
  };
  if (!db.open()) return fail(QFileInfo(path).isFile() ? Fault{kProvider, db.lastError().text()} : missing());
  sqlite3* h = handleOf(db);
  if (!h) return fail(Fault{kProvider, QStringLiteral("Motor de banco de dados sem suporte.")});
  sqlite3_busy_timeout(h, kBusyTimeoutMs);
  sqlite3_create_function_v2(h, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &likeFunction,
                             nullptr, nullptr, nullptr);
  if (sqlite3_create_collation_v2(h, "NOCASE", SQLITE_UTF8, nullptr, &nomesCollationUtf8, nullptr) !=
          SQLITE_OK ||
      sqlite3_create_collation_v2(h, "NOCASE", SQLITE_UTF16_ALIGNED, nullptr, &nomesCollationUtf16,
                                  nullptr) != SQLITE_OK)
    return fail(providerFault(h));
  // A file that is not a database is refused here, not at its first query.
  Result probe;
  if (Fault f = select(db, QStringLiteral("SELECT count(*) FROM sqlite_master"), {}, probe)) return fail(f);
  if (mode != OpenMode::ReadOnly) {
    // The engine answers the mode it is in: another program holding the file
    // open keeps it in its own mode whatever was asked.
    Result set;
    QString journal;
    if (!select(db, QStringLiteral("PRAGMA journal_mode=") + wanted, {}, set) && !set.rows.empty())
      journal = set.rows.front().front().toString();
    Result now;
    if (journal.isEmpty() && !select(db, QStringLiteral("PRAGMA journal_mode"), {}, now) && !now.rows.empty())
      journal = now.rows.front().front().toString();
    // WAL keeps its index in one machine's shared memory: written through a
    // network folder it loses or corrupts other machines' writes.
    if (wanted != QLatin1String("WAL") && journal.compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0)
      return fail(Fault{kProvider, walOnShareMessage(path)});
    // The rollback journal is only safe from a power cut when every commit reaches the disk.
    const bool wal = journal.compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
    (void)exec(db,
               wal ? QStringLiteral("PRAGMA synchronous=NORMAL") : QStringLiteral("PRAGMA synchronous=FULL"));
  }
  out = db;
  return {};
}

void closeDatabase(const QString& connectionName) {
  {
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(connectionName);
}

Fault describe(const QSqlDatabase& db, const QString& sql, std::vector<ResultColumn>& out) {
  Statement s;
  if (Fault f = prepare(handleOf(db), sql, s)) return f;
  readColumns(s.st, out);
  return {};
}

Fault select(const QSqlDatabase& db, const QString& sql, const QVariantList& params, Result& out) {
  sqlite3* h = handleOf(db);
  Statement s;
  if (Fault f = prepare(h, sql, s)) return f;
  if (Fault f = bindAll(s.st, params)) return f;
  readColumns(s.st, out.columns);
  out.rows.clear();
  const int n = int(out.columns.size());
  for (;;) {
    const int rc = sqlite3_step(s.st);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) return providerFault(h);
    std::vector<QVariant> row;
    row.reserve(size_t(n));
    for (int i = 0; i < n; ++i) row.push_back(columnValue(s.st, i));
    out.rows.push_back(std::move(row));
  }
  return {};
}

Fault selectFlat(const QSqlDatabase& db, const QString& sql, const QVariantList& params, int keyCount,
                 std::vector<ResultColumn>& columns, QList<QVariant>& cells, std::vector<qint64>& keys,
                 int& rows) {
  sqlite3* h = handleOf(db);
  Statement s;
  if (Fault f = prepare(h, sql, s)) return f;
  if (Fault f = bindAll(s.st, params)) return f;
  readColumns(s.st, columns);
  cells.clear();
  keys.clear();
  rows = 0;
  const int n = int(columns.size());
  for (;;) {
    const int rc = sqlite3_step(s.st);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) return providerFault(h);
    for (int i = 0; i < keyCount && i < n; ++i) keys.push_back(sqlite3_column_int64(s.st, i));
    for (int i = keyCount; i < n; ++i) cells.push_back(columnValue(s.st, i));
    ++rows;
  }
  return {};
}

Fault exec(const QSqlDatabase& db, const QString& sql, const QVariantList& params, qint64* lastInsertId,
           int* changes) {
  sqlite3* h = handleOf(db);
  Statement s;
  if (Fault f = prepare(h, sql, s)) return f;
  if (Fault f = bindAll(s.st, params)) return f;
  int rc;
  while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) return providerFault(h);
  if (lastInsertId) *lastInsertId = sqlite3_last_insert_rowid(h);
  if (changes) *changes = sqlite3_changes(h);
  return {};
}

bool setBusyTimeout(const QSqlDatabase& db, int ms) {
  sqlite3* h = handleOf(db);
  return h && sqlite3_busy_timeout(h, ms) == SQLITE_OK;
}

bool inTransaction(const QSqlDatabase& db) {
  sqlite3* h = handleOf(db);
  return h && sqlite3_get_autocommit(h) == 0;
}

QVariant toStorage(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return QVariant();
  switch (v.metaType().id()) {
    case QMetaType::Bool: return QVariant(v.toBool() ? -1 : 0);
    case QMetaType::QDateTime:
      return QVariant(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    case QMetaType::QDate: return QVariant(v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    case QMetaType::QTime: return QVariant(v.toTime().toString(QStringLiteral("HH:mm:ss")));
    default: return v;
  }
}

}  // namespace tavelo::db
