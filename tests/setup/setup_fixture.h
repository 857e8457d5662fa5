#pragma once
// Two discs and a user for the installer's tests, in a process sandbox (its
// own home, XDG folders and message-box log):
//   disco/        the installation disc: Lunetra/Tavelo2001 with Arqs, DBZUDUDO/Jogos,
//                 Ruvo_MM/Fig buckets, Atalhos/Linux launchers and LstArqs.cfg
//   companheiro/  the companion disc: ruvo_cnf.txt and ruvo_mm/fig with the figures
//   sistema/      the system folder, with the companion installation's Tavelo2001/ruvo.mdb
// and a desktop folder in the sandbox's home.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/stat.h>

#include <ostream>

#include "support/sandbox.h"

// Readable failures: Qt texts as texts. Found by argument lookup, so global.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
  *os << '{';
  for (const QString& s : l) *os << " \"" << s.toStdString() << '"';
  *os << " }";
}

namespace tavelo::test {

class SetupFixture {
 public:
  SetupFixture();

  QString raiz() const { return box.path("raiz"); }
  QString disco() const { return raiz() + "/disco"; }
  QString origem() const { return disco() + "/Lunetra/Tavelo2001"; }
  QString companheiro() const { return raiz() + "/companheiro"; }
  QString sistema() const { return raiz() + "/sistema"; }
  QString destino() const { return sistema() + "/Tavelo2001"; }
  QString desktop() const { return box.homeDir() + "/Desktop"; }
  QString aplicativos() const { return box.homeDir() + "/.local/share/applications"; }

  // Writes a file (its folders made), with the permission bits when given.
  static void grava(const QString& arquivo, const QByteArray& conteudo, int modo = -1);
  static QByteArray le(const QString& arquivo);
  static int modo(const QString& caminho);  // permission bits, the link itself for a link
  // Every entry below the folder, as relative paths, links not followed.
  static QStringList arvore(const QString& pasta);

  // Runs build/bin/setup to its end on these discs and folders ("NAME=value"
  // items change a setting); its exit code, or -1 when it did not end
  // normally within the time.
  int executaSetup(const QStringList& ambiente = {});
  // The message-box log as written (empty when no box was shown).
  QString mensagens() const { return box.msgboxLog(); }
  QString erros() const { return box.errors("setup"); }

  test::PlayerSandbox box;
};

// The launcher on the fixture's disc.
QByteArray atalhoRoteiros();

}  // namespace tavelo::test
