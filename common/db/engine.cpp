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

// Every connection goes through a file system layer of its own: the default
// one, but for the files' shared-memory methods, which it does not have. WAL
// keeps its index in that memory, and the engine refuses to use WAL without
// it (SQLITE_CANTOPEN): so no connection of the suite puts a file in WAL or
// writes through it, whoever switched the file and in whatever order, before
// or after it opened, on a local disk or through a share.
constexpr char kVfs[] = "tavelo";

// The refusal of a file another program holds in WAL: the engine's
// SQLITE_CANTOPEN with a subcode of our own, that no other failure carries.
constexpr int kHeldInWal = SQLITE_CANTOPEN | (0x54 << 8);

struct VfsSemMemoria {
  sqlite3_vfs vfs{};
  sqlite3_vfs* real = nullptr;
  std::mutex mutex;
  // Each of the default layer's method tables, copied without shared memory.
  std::vector<std::pair<const sqlite3_io_methods*, std::unique_ptr<sqlite3_io_methods>>> metodos;
};

VfsSemMemoria& vfsSemMemoria() {
  static VfsSemMemoria v;
  return v;
}

int abreSemMemoria(sqlite3_vfs*, sqlite3_filename nome, sqlite3_file* arquivo, int flags, int* saida) {
  VfsSemMemoria& v = vfsSemMemoria();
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

// Registers the layer once; false when the engine has no default layer.
bool registraVfs() {
  static const bool feito = [] {
    VfsSemMemoria& v = vfsSemMemoria();
    v.real = sqlite3_vfs_find(nullptr);
    if (!v.real) return false;
    v.vfs = *v.real;
    v.vfs.zName = kVfs;
    v.vfs.pNext = nullptr;
    v.vfs.xOpen = &abreSemMemoria;
    return sqlite3_vfs_register(&v.vfs, 0) == SQLITE_OK;
  }();
  return feito;
}

// Whether the file is in WAL, or a log of WAL beside it holds pages the
// file does not: its header's write and read versions (bytes 18 and 19) are
// 2 in WAL, 1 with the rollback journal.
bool emWal(const QString& path) {
  if (QFileInfo::exists(path + QStringLiteral("-wal"))) return true;
  // The header is read through the engine's own file: a file this program
  // opened and closed by itself would drop every lock the program's
  // connections hold on it (locks of the file system belong to the process).
  sqlite3* h = nullptr;
  bool wal = false;
  if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_file* arquivo = nullptr;
    unsigned char cabecalho[20] = {};
    if (sqlite3_file_control(h, "main", SQLITE_FCNTL_FILE_POINTER, &arquivo) == SQLITE_OK && arquivo &&
        arquivo->pMethods && arquivo->pMethods->xRead(arquivo, cabecalho, 20, 0) == SQLITE_OK)
      wal = cabecalho[18] == 2 || cabecalho[19] == 2;
  }
  sqlite3_close(h);
  return wal;
}

QString arquivoDe(sqlite3* h) {
  const char* nome = h ? sqlite3_db_filename(h, "main") : nullptr;
  return nome ? QString::fromUtf8(nome) : QString();
}

Fault providerFault(sqlite3* h) {
  // Without shared memory the engine cannot open a file in WAL: another
  // program switched it (or still holds it) in WAL since this connection opened it.
  if ((sqlite3_errcode(h) & 0xFF) == SQLITE_CANTOPEN) {
    const QString path = arquivoDe(h);
    if (!path.isEmpty() && emWal(path)) return Fault{kProvider, heldInWalMessage(path), kHeldInWal};
  }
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

// A file left in WAL (the mode persists in the file) is switched to the
// rollback journal by a connection of the default layer, which can still
// read its log; while another program holds it in WAL it cannot be, and the
// refusal says so.
constexpr int kEsperaTrocaMs = 2000;

Fault deixaWal(const QString& path, QString (*mensagem)(const QString&) = &heldInWalMessage) {
  if (path.isEmpty() || !QFileInfo(path).isFile() || !emWal(path)) return {};
  sqlite3* h = nullptr;
  const QByteArray nome = QFile::encodeName(path);
  if (sqlite3_open_v2(nome.constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(h);
    return {};  // the connection of its own says why
  }
  // A program that holds the file in WAL holds it until it closes: the wait
  // only covers another program of the suite switching it back at the same moment.
  sqlite3_busy_timeout(h, kEsperaTrocaMs);
  const auto modo = [h](const char* sql) {
    Statement s;
    if (sqlite3_prepare_v2(h, sql, -1, &s.st, nullptr) != SQLITE_OK || sqlite3_step(s.st) != SQLITE_ROW)
      return QString();
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.st, 0)));
  };
  Fault f;
  if (modo("PRAGMA journal_mode=DELETE").compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
    f = Fault{kProvider, mensagem(path), kHeldInWal};
  sqlite3_close(h);
  return f;
}

// A statement refused because another program held the file in WAL runs
// again once that program has let it go: the file is switched back first.
// Inside a transaction too (a read transaction, a row's savepoint): a
// connection that has read or written the file holds a lock on it, which no
// other program can switch to WAL under it; so a refused statement finds its
// transaction holding nothing read yet, and it runs on as if begun now.
template <typename Passo>
Fault retomandoWal(sqlite3* h, Passo passo) {
  Fault f = passo();
  if (!heldInWal(f) || !h) return f;
  if (deixaWal(arquivoDe(h))) return f;
  return passo();
}

}  // namespace

bool refusedStatement(const Fault& f) { return f.engineCode == SQLITE_ERROR; }

namespace {

// Between the refusal's cause and what to do about it.
const QString kAntesDoRemedio = QStringLiteral("\r\n\r\n");

QString heldInWalCause(const QString& path) {
  return QStringLiteral(
             "O banco de dados %1 está aberto no modo WAL por outro programa (uma versão anterior do TAVELO "
             "ou outra ferramenta, nesta ou em outra máquina). Usá-lo assim poderia perder ou corromper os "
             "dados das máquinas que o compartilham, por isso ele não foi usado.")
      .arg(QDir::toNativeSeparators(path));
}

}  // namespace

QString heldInWalMessage(const QString& path) {
  return heldInWalCause(path) + kAntesDoRemedio +
         QStringLiteral(
             "Feche esse programa: o TAVELO volta a usar o banco de dados assim que ele for fechado, sem "
             "precisar ser aberto de novo.");
}

QString heldInWalAtOpenMessage(const QString& path) {
  return heldInWalCause(path) + kAntesDoRemedio +
         QStringLiteral("Feche esse programa e depois abra de novo o programa do TAVELO que deu este aviso.");
}

bool heldInWal(const Fault& f) { return f && f.engineCode == kHeldInWal; }

QString faultCause(const Fault& f) {
  if (!heldInWal(f)) return f.description;
  const qsizetype fim = f.description.indexOf(kAntesDoRemedio);
  return fim < 0 ? f.description : f.description.left(fim);
}

namespace {

bool& walParaComparar() {
  static bool on = false;
  return on;
}

}  // namespace

void setWalForComparison(bool on) { walParaComparar() = on; }

QString dataSourceOf(const QString& connectionString) {
  static const QRegularExpression re(QStringLiteral("(?:^|;)\\s*Data Source\\s*=\\s*([^;]*)"),
                                     QRegularExpression::CaseInsensitiveOption);
  const auto m = re.match(connectionString);
  return (m.hasMatch() ? m.captured(1) : connectionString).trimmed();
}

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
  const bool wal = walParaComparar() && mode != OpenMode::ReadOnly;
  if (!wal) {
    if (!registraVfs()) return Fault{kProvider, QStringLiteral("Motor de banco de dados sem suporte.")};
    // A file left in WAL is switched back first, unless another program holds it so:
    // no connection is made, and whether to try again is the program's.
    if (Fault f = deixaWal(path, &heldInWalAtOpenMessage)) return f;
  }
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
  db.setDatabaseName(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                     QStringLiteral("?mode=") + QLatin1String(uriMode) +
                     (wal ? QString() : QStringLiteral("&vfs=") + QLatin1String(kVfs)));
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
  // A file opened for writing that the system lets us only read (a read-only
  // mount) is refused here, as a folder that cannot be written, not at the first write.
  if (mode != OpenMode::ReadOnly && sqlite3_db_readonly(h, "main") == 1)
    return fail(Fault{kProvider, QString::fromUtf8(sqlite3_errstr(SQLITE_CANTOPEN))});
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
    Result set;
    if (Fault f = select(
            db,
            wal ? QStringLiteral("PRAGMA journal_mode=WAL") : QStringLiteral("PRAGMA journal_mode=DELETE"),
            {}, set))
      return fail(f);
    // The rollback journal is only safe from a power cut when every commit reaches the disk.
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
  sqlite3* h = handleOf(db);
  return retomandoWal(h, [&]() -> Fault {
    Statement s;
    if (Fault f = prepare(h, sql, s)) return f;
    readColumns(s.st, out);
    return {};
  });
}

Fault select(const QSqlDatabase& db, const QString& sql, const QVariantList& params, Result& out) {
  sqlite3* h = handleOf(db);
  return retomandoWal(h, [&]() -> Fault {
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
  });
}

Fault selectFlat(const QSqlDatabase& db, const QString& sql, const QVariantList& params, int keyCount,
                 std::vector<ResultColumn>& columns, QList<QVariant>& cells, std::vector<qint64>& keys,
                 int& rows) {
  sqlite3* h = handleOf(db);
  return retomandoWal(h, [&]() -> Fault {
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
  });
}

Fault exec(const QSqlDatabase& db, const QString& sql, const QVariantList& params, qint64* lastInsertId,
           int* changes) {
  sqlite3* h = handleOf(db);
  return retomandoWal(h, [&]() -> Fault {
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
  });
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
