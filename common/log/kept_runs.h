#pragma once
// The runs of the answer log that a program could not write when it closed,
// kept in a file of this machine (AnswerLogWriter::closeOut) until a program
// on the same pupils' database takes them (AnswerLogWriter::takeKept).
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
  QString banco;  // the database's file, as this machine names it
  LogRun run;
  bool operator==(const KeptRun&) const = default;
};

// The file of this machine where the runs no program could write are kept:
// in the suite's system folder (TAVELO_SYSDIR).
QString keptRunsFile();
// The file's text, and back: nullopt for a text that is not such a file.
// A run without a pupil or a date is no run and is not read.
QByteArray keptRunsText(const QList<KeptRun>& runs);
std::optional<QList<KeptRun>> readKeptRuns(const QByteArray& text);

}  // namespace tavelo
