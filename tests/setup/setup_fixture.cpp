/*
 * Builds the file layout the installer tests run on and gives the static file helpers they share.
 * The constructor writes the installation disc's origin, the companion disc and the existing
 * database in the destination. It then points TAVELO_SYSDIR, TAVELO_SETUP_DIR and TAVELO_CD at
 * those folders through the sandbox, and executaSetup runs the installer as a process inside it.
 */
#include "tests/setup/setup_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace tavelo::test {

QByteArray atalhoRoteiros() {
  return "[Desktop Entry]\nType=Application\nName=Tavelo - Roteiros\nExec=kestal\nTerminal=false\n";
}

SetupFixture::SetupFixture() {
  const QString o = origem();
  grava(o + "/Arqs/leia.txt", "novo");
  grava(o + "/Arqs/.oculto", "oculto novo");
  grava(o + "/DBZUDUDO/Jogos/jogo1.txt", "jogo novo");
  QDir().mkpath(o + "/Ruvo_MM/Fig/S/_");
  QDir().mkpath(o + "/Ruvo_MM/Fig/C/S");
  QDir().mkpath(o + "/Ruvo_MM/Fig/B");
  grava(o + "/Atalhos/Linux/tavelo-roteiros.desktop", atalhoRoteiros());
  grava(o + "/Atalhos/Linux/VELHO.DESKTOP", atalhoRoteiros());
  // Lines of a short, a five-letter and a long name; the long one sits in its
  // first letter's folder; CR LF as the disc's tools write it.
  grava(o + "/LstArqs.cfg",
        "\\Ruvo_MM\\Fig\\S\\_\\SOL.GIF\r\n\\Ruvo_MM\\Fig\\C\\S\\CASAS.GIF\r\n\\Ruvo_MM\\Fig\\B\\BORBOLETA."
        "GIF\r\n\r\n");

  const QString c = companheiro();
  // The figures are written here in lowercase while LstArqs.cfg names them in capitals; borboleta
  // has nine letters, so it sits straight in fig and not in a bucket.
  grava(c + "/ruvo_cnf.txt", "RUVO_MM=D:\\ruvo_mm\r\n");
  grava(c + "/ruvo_mm/fig/s/_/sol.gif", "GIF89a sol");
  grava(c + "/ruvo_mm/fig/c/s/casas.gif", "GIF89a casas");
  grava(c + "/ruvo_mm/fig/borboleta.gif", "GIF89a borboleta");

  // The setup tests delete this database to make the installer stop with its message.
  grava(destino() + "/ruvo.mdb", "banco");
  QDir().mkpath(desktop());
  box.setEnv("TAVELO_SYSDIR", sistema());
  box.setEnv("TAVELO_SETUP_DIR", disco());
  box.setEnv("TAVELO_CD", companheiro());
}

// If an earlier call left the file read-only, owner write is added first so it can be overwritten.
// On a failed open, ASSERT_TRUE fails the test and returns. A mode of -1 keeps the created bits,
// while 0444, for example, makes the file read-only.
void SetupFixture::grava(const QString& arquivo, const QByteArray& conteudo, int modo) {
  QDir().mkpath(QFileInfo(arquivo).absolutePath());
  QFile f(arquivo);
  if (f.exists()) f.setPermissions(f.permissions() | QFile::WriteOwner);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << arquivo.toStdString();
  f.write(conteudo);
  f.close();
  if (modo >= 0) ::chmod(QFile::encodeName(arquivo).constData(), mode_t(modo));
}

QByteArray SetupFixture::le(const QString& arquivo) {
  QFile f(arquivo);
  // An unreadable or missing file gives "<ausente>", so it never matches expected contents.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

int SetupFixture::modo(const QString& caminho) {
  struct stat st;
  // lstat reads a link's own bits; the 07777 mask drops the file-type bits.
  if (::lstat(QFile::encodeName(caminho).constData(), &st) != 0) return -1;
  return int(st.st_mode & 07777);
}

QStringList SetupFixture::arvore(const QString& pasta) {
  QStringList nomes;
  QDirIterator it(pasta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) nomes << QDir(pasta).relativeFilePath(it.next());
  // Sorted so that comparing two trees does not depend on the order the directory lists its
  // entries.
  nomes.sort();
  return nomes;
}

int SetupFixture::executaSetup(const QStringList& ambiente) {
  QProcess* p = box.start("setup", {}, {}, 2, ambiente);
  // The finished form stays up three seconds before it ends.
  if (!p || !test::PlayerSandbox::waitForExit(p, 30000)) return -1;
  return p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
}

}  // namespace tavelo::test
