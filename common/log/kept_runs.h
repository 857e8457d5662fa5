#pragma once
// The runs of the answer log that a program could not write, kept in a file
// of this machine (AnswerLogWriter) until a program on the same pupils'
// database has written them.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavelo {

struct LogRun {
  qint32 aluno = 0;    // LG_Aluno
  qint32 classe = 0;   // LG_Classe
  qint32 roteiro = 0;  // RO_Cod
  QString respostas;   // LG_Resp, as the program stores it
  QDateTime data;      // LG_Data: the end of the run
  bool operator==(const LogRun&) const = default;
};

// A run kept on this machine for the pupils' database it belongs to.
struct KeptRun {
  QString banco;  // the database's file (bancoDasGuardadas)
  LogRun run;
  QString id;  // this kept run, among the file's others
  // The LG_Cod of the row a program was committing for it when it last
  // changed the file (0: none): a run whose row is there under that code,
  // with its values, was written, and leaves the file without a second row.
  qint64 linha = 0;
  bool operator==(const KeptRun&) const = default;
};

// The file of this machine where the runs no program could write are kept:
// in the suite's system folder (TAVELO_SYSDIR).
QString keptRunsFile();
// The pupils' database as its kept runs are tagged and matched: the file
// (a suite path or a native one) as this machine resolves it now, each
// name's letter case as found, links followed; the part not there now (a
// share gone) as given.
QString bancoDasGuardadas(const QString& arquivo);
// Whether two tags name one database, whatever was there when each was made.
bool mesmoBanco(const QString& a, const QString& b);
// The file's text, and back: nullopt for a text that is not such a file.
// A run without a pupil or a date is no run and is not read; one without an
// id is given one.
QByteArray keptRunsText(const QList<KeptRun>& runs);
std::optional<QList<KeptRun>> readKeptRuns(const QByteArray& text);

}  // namespace tavelo
