#pragma once
// The pickers (lumbra, quenda) running for an installation: processes of the
// build's pickers whose command line names its configuration file. A picker
// started for a program ends with it; a fixture that holds a SemSeletoresNoFim
// before its sandbox checks that, once the sandbox has ended its programs.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "support/sandbox.h"
#include "support/wait.h"

namespace tavelo::test {

inline int seletoresDe(const QString& cfg) {
  QStringList programas;
  for (const char* p : {"lumbra", "quenda"})
    programas << QFileInfo(programPath(QString::fromLatin1(p))).canonicalFilePath();
  int n = 0;
  for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool numero = false;
    pid.toInt(&numero);
    if (!numero) continue;
    const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    if (!programas.contains(exe)) continue;
    QFile linha(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (linha.open(QIODevice::ReadOnly) && linha.readAll().contains(cfg.toUtf8())) ++n;
  }
  return n;
}

// Counts the installation's pickers when it is set (none may run yet) and
// when it goes (none may be left).
class SemSeletoresNoFim {
 public:
  void instalacao(const QString& cfg) {
    cfg_ = cfg;
    EXPECT_EQ(seletoresDe(cfg_), 0);
  }
  ~SemSeletoresNoFim() {
    if (cfg_.isEmpty()) return;
    EXPECT_TRUE(waitFor([this] { return seletoresDe(cfg_) == 0; }, 10000))
        << seletoresDe(cfg_) << " picker(s) outlived the programs that started them";
  }

 private:
  QString cfg_;
};

}  // namespace tavelo::test
