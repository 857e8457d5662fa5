#pragma once
// A small installation for the pickers' tests, in a temporary folder (its path
// holds no "-", which would cut a figure name): a configuration file naming the
// media folder and the lesson database, figures and sounds in the media
// folder's buckets, and the database rows that give two of them their codes.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "common/config/tavelo_ruvo.h"
#include "common/db/bd.h"
#include "common/schema/abertura.h"

namespace tavelo::test {

class InstalacaoTeste {
 public:
  explicit InstalacaoTeste(bool comBanco = true)
      : dir_(QDir::tempPath() + QStringLiteral("/seletoresXXXXXX")) {
    figura(QStringLiteral("Fig/b/_/bola.gif"), Qt::blue);   // lower case on disk: answered in capitals
    figura(QStringLiteral("Fig/c/_/casa.GIF"), Qt::red);    // no row: code 0
    figura(QStringLiteral("Fig/b/_/bola.bmp"), Qt::green);  // not a GIF: not offered
    figura(QStringLiteral("Fig/bgbola.gif"), Qt::yellow);   // a longer name that holds "bola"
    arquivo(QStringLiteral("Som/b/bola.wav"), "RIFF");
    arquivo(QStringLiteral("Som/s/sino.WAV"), "RIFF");
    arquivo(QStringLiteral("Som/l/leia.txt"), "texto");
    QFile cfg(caminhoConfiguracao());
    if (cfg.open(QIODevice::WriteOnly))
      cfg.write(QStringLiteral("RUVO_MM=%1\r\nRUVO_MDB=%2\r\n").arg(midia(), dir_.path()).toUtf8());
    cfg.close();
    if (!comBanco) return;
    {
      BD bd;
      schema::abreBanco(bd, schema::Banco::Aulas, dir_.filePath(QStringLiteral("RUVO.MDB")),
                        SourceMode::Create);
    }
    {
      QSqlDatabase db =
          QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("instalacao_teste"));
      db.setDatabaseName(dir_.filePath(QStringLiteral("RUVO.MDB")));
      if (db.open()) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("INSERT INTO FI_Figuras VALUES (9001, 'bola')"));
        q.exec(QStringLiteral("INSERT INTO SO_Sons VALUES (9101, 'BOLA.WAV')"));
        q.exec(QStringLiteral("INSERT INTO SO_Sons VALUES (9102, 'sino')"));
      }
      db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("instalacao_teste"));
  }

  QString pasta() const { return dir_.path(); }
  QString midia() const { return dir_.filePath(QStringLiteral("Ruvo_MM")); }
  QString caminhoConfiguracao() const { return dir_.filePath(QStringLiteral("RUVO_CNF.TXT")); }
  // A file of the media folder ("Fig/b/_/bola.gif").
  QString emMidia(const QString& relativo) const { return midia() + QLatin1Char('/') + relativo; }

  Tavelo_Ruvo configuracao() const {
    Tavelo_Ruvo cfg;
    cfg.Init(caminhoConfiguracao());
    return cfg;
  }

 private:
  void figura(const QString& relativo, Qt::GlobalColor cor) {
    QDir().mkpath(QFileInfo(emMidia(relativo)).path());
    QImage img(320, 200, QImage::Format_RGB32);
    img.fill(cor);
    img.save(emMidia(relativo), relativo.endsWith(QLatin1String("bmp")) ? "BMP" : "PNG");
  }
  void arquivo(const QString& relativo, const QByteArray& conteudo) {
    QDir().mkpath(QFileInfo(emMidia(relativo)).path());
    QFile f(emMidia(relativo));
    if (f.open(QIODevice::WriteOnly)) f.write(conteudo);
  }

  QTemporaryDir dir_;
};

}  // namespace tavelo::test
