#include "tests/manager/kestal_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include "common/schema/schema.h"

namespace tavelo::manager::test {
namespace {

// A private connection for the duration of fn.
template <typename Fn>
auto withDatabase(const QString& file, Fn fn) {
  const QString name = QUuid::createUuid().toString();
  auto result = [&] {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(file);
    db.open();
    // A fixture's rows need no power-cut safety: without a sync per statement
    // a sweep's hundreds of fresh starts stop waiting on the disk.
    QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=OFF"));
    return fn(db);
  }();
  QSqlDatabase::removeDatabase(name);
  return result;
}

// A fresh database of the suite's schema at path. Each kind is made once per
// process and copied: the schema's own commits wait on the disk, and a sweep
// lays out an installation for every run.
void freshDatabase(const QString& path, bool (*make)(const QString&, QString*)) {
  if (QFileInfo::exists(path)) {
    make(path, nullptr);  // an existing file is brought up to date, as before
    return;
  }
  static QTemporaryDir made;
  const QString original = made.filePath(QFileInfo(path).fileName());
  if (!QFileInfo::exists(original)) make(original, nullptr);
  QFile::copy(original, path);
}

}  // namespace

Installation makeInstallation(const QString& root) {
  Installation in;
  in.root = root;
  in.dataDir = root + QStringLiteral("/dados");
  in.sysDir = root + QStringLiteral("/sistema");
  in.runDir = root + QStringLiteral("/janelas");
  in.binDir = root + QStringLiteral("/programas");
  in.cfgFile = in.dataDir + QStringLiteral("/RUVO_CNF.TXT");
  in.msgLog = root + QStringLiteral("/caixas.txt");
  in.eletroDir = root + QStringLiteral("/eletro");
  in.marcasDir = root + QStringLiteral("/marcas");
  in.winmapDir = root + QStringLiteral("/winmap");
  for (const QString& d : {in.dataDir, in.sysDir + QStringLiteral("/Tavelo2001/Arqs"), in.runDir, in.binDir,
                           in.eletroDir, in.marcasDir, in.winmapDir})
    QDir().mkpath(d);
  QFile cfg(in.cfgFile);
  cfg.open(QIODevice::WriteOnly);
  cfg.write(QStringLiteral("RUVO_MDB=%1\r\nRUVO_CAD=%1\r\nRUVO_EXE=%2\r\nRUVO_MM=%1\r\n"
                           "DIR_ELETRO=%3\r\nDIR_MARCAS=%4\r\nDIR_WINMAP=%5\r\n")
                .arg(in.dataDir, in.binDir, in.eletroDir, in.marcasDir, in.winmapDir)
                .toUtf8());
  cfg.close();
  freshDatabase(in.ruvoMdb(), &schema::criaBancoAulas);
  freshDatabase(in.cadastrosMdb(), &schema::criaBancoCadastros);
  return in;
}

bool runSql(const QString& dbFile, const QStringList& statements, QString* error) {
  return withDatabase(dbFile, [&](QSqlDatabase& db) {
    QSqlQuery q(db);
    for (const QString& s : statements) {
      if (!q.exec(s)) {
        if (error) *error = q.lastError().text() + QStringLiteral(" in ") + s;
        return false;
      }
    }
    return true;
  });
}

QStringList queryRows(const QString& dbFile, const QString& sql) {
  return withDatabase(dbFile, [&](QSqlDatabase& db) {
    QStringList rows;
    QSqlQuery q(db);
    if (!q.exec(sql)) return rows;
    while (q.next()) {
      QStringList cols;
      for (int i = 0; i < q.record().count(); ++i) cols << q.value(i).toString();
      rows << cols.join(QLatin1Char('\t'));
    }
    return rows;
  });
}

QString buildFolder(const char* setting, const QString& fromTests) {
  const QString value = qEnvironmentVariable(setting);
  return value.isEmpty() ? QCoreApplication::applicationDirPath() + fromTests : value;
}

QStringList lessonFixture() {
  return {
      "INSERT INTO FI_Figuras VALUES (1, 'gato.bmp'), (2, 'casa.bmp')",
      "INSERT INTO SO_Sons VALUES (1, 'miau.wav')",
      "INSERT INTO AN_Animacoes VALUES (1, 'ANIM1', 'pula')",
      // Kind 90 has three commands, 91 none; 92 runs through a scheme whose
      // name differs from the player's only in letter case.
      "INSERT INTO EX_EsquemasExecucao VALUES (90, 'ruvo', '{RUVO_EXE}\\Ruvo.exe')",
      "INSERT INTO TA_TiposAula VALUES (90, 'Tres Comandos', 'd', 1, 0), (91, 'Sem Comandos', 'd', 1, 0), "
      "(92, 'Estranho', 'd', 90, 0)",
      "INSERT INTO CM_ComplementosDeAula VALUES (903, 90, 'CMD C', 3), (901, 90, 'CMD A', 1), (902, 90, 'CMD "
      "B', 2)",
      "INSERT INTO AU_Aulas VALUES (101, 'Aula um', 90, 0), (102, 'Aula dois', 91, 0), (103, 'Aula tres', "
      "90, 0), "
      "(104, 'Aula estranha', 92, 0), (105, 'Aula vazia', 91, 0), (106, 'Sem tipo', 0, 0), (110, 'Pagina', "
      "18, 0)",
      // Lesson 101: piece 1 with three sub-pieces (the third names a missing
      // figure), piece 2 with one; a null text.
      "INSERT INTO SP_SubPecas VALUES (101, 2, 1, 0, 0, 0, 4, '0', 'quatro', '')",
      "INSERT INTO SP_SubPecas VALUES (101, 1, 1, 0, 1, 1, 1, '0', 'um', '10/10&20/20')",
      "INSERT INTO SP_SubPecas VALUES (101, 1, 3, 0, 7, 0, 3, '0', 'tres', '')",
      "INSERT INTO SP_SubPecas VALUES (101, 1, 2, 1, 2, 0, 2, '-1', NULL, '')",
      "INSERT INTO SP_SubPecas VALUES (102, 1, 1, 0, 2, 0, 5, '0', 'dois', '')",
      "INSERT INTO SP_SubPecas VALUES (103, 1, 1, 0, 1, 0, 6, '0', 'tres', '')",
      "INSERT INTO SP_SubPecas VALUES (110, 1, 1, 0, 0, 0, 0, '0', 'pagina.htm', '')",
      "INSERT INTO SM_SubModos VALUES (101, 2, 1, 2, 0, -1, 0, 7)",
      "INSERT INTO SM_SubModos VALUES (103, 1, 2, 1, 0, 0, 0, 0)",
      "INSERT INTO SM_SubModos VALUES (101, 1, 1, 1, -1, 0, -1, 3)",
      "INSERT INTO OA_OpcoesDeAula VALUES (101, 902, 2, 102, 'texto op')",
      "INSERT INTO OA_OpcoesDeAula VALUES (103, 901, 0, 0, 'x')",
      "INSERT INTO RO_Roteiros VALUES (39, 'Antes', 0, 0, 1, 1, 1, -1), (40, 'Tres aulas', 0, 0, 1, 1, 1, "
      "-1), "
      "(41, 'Estranho', 0, 0, 1, 1, 1, -1), (50, 'Pagina', 0, 0, 1, 1, 1, -1)",
      "INSERT INTO ROxAU VALUES (40, 103, 3), (40, 101, 1), (39, 105, 1), (40, 102, 2), (41, 104, 1), (50, "
      "110, 1), (50, 102, 2)",
  };
}

}  // namespace tavelo::manager::test
