/*
 * Finds the teaching material and help document on disk and starts the suite's outside programs.
 * Lookups go through procura, which tries DBZUDUDO's folder before the suite's. Starts go through
 * the program runner, and a failed start shows the missing-program message. conexaoAtiva asks Qt's
 * network information and treats any doubt as connected.
 */
#include "blocks/core/material.h"

#include <QFileInfo>
#include <QNetworkInformation>

#include "common/util/launcher.h"
#include "common/util/msgbox.h"
#include "common/util/paths.h"

namespace tavelo::blocks {
namespace {

bool existe(const QString& caminho) { return QFileInfo(nativePath(caminho)).isFile(); }

// With dbZududo "C:\Z" and arquivo "help.doc", this returns "C:\Z\help.doc" when that file exists,
// else the suite's copy when present, else "".
QString procura(const PastasMaterial& p, const QString& arquivo) {
  if (!p.dbZududo.isEmpty() && existe(p.dbZududo + QLatin1Char('\\') + arquivo))
    return p.dbZududo + QLatin1Char('\\') + arquivo;
  const QString reserva = p.suite + QStringLiteral("\\DBZUDUDO\\") + arquivo;
  return existe(reserva) ? reserva : QString();
}

// Starts an outside program of the suite's folder with its arguments, each
// one whole (a folder with blanks stays one argument); its message when it is
// not there.
bool chamaExterno(const QString& programa, const QStringList& argumentos, const QString& nome) {
  ProgramCall call;
  // Only the parsed program is kept, so the argument list is passed as given and never split again
  // on blanks.
  call.program = parseProgramCall(programa).program;
  call.arguments = argumentos;
  // A relative program is never run; it gets the same message as a failed start.
  if (QFileInfo(call.program).isAbsolute() && programRunner().run(call)) return true;
  MsgBox(Mensagem_Programa_Ausente(nome), vbInformation);
  return false;
}

}  // namespace

QString indiceMaterial(const PastasMaterial& p) { return procura(p, QStringLiteral("MatDid\\index.htm")); }
QString documentoAjuda(const PastasMaterial& p) { return procura(p, QStringLiteral("help.doc")); }

QString mensagemMaterialAusente() {
  return QStringLiteral("Arquivo não encontrado\r\nFaça o download do material didático em\r\n") +
         enderecoInternet() + QStringLiteral(" e instale-o.");
}

bool desenhoInstalado(const PastasMaterial& p) {
  return !p.dirTavelo.isEmpty() && existe(p.dirTavelo + QStringLiteral("\\exe\\Tromil.exe"));
}

bool chamaDesenho(const PastasMaterial& p, const QString& arqConfig) {
  if (desenhoInstalado(p)) {
    // Started by bare name with the configuration in use, while the fallback below passes the
    // suite's default configuration file.
    ProgramCall call = parseProgramCall(QStringLiteral("zudozir.exe"));
    call.arguments = {QStringLiteral("/cfg:") + arqConfig, QStringLiteral("/user:")};
    if (programRunner().run(call)) return true;
    MsgBox(Mensagem_Programa_Ausente(QStringLiteral("zudozir")), vbInformation);
    return false;
  }
  // With neither drawing program present, this returns false and shows no message.
  if (!existe(p.suite + QStringLiteral("\\exe\\Tromil.exe"))) return false;
  return chamaExterno(
      p.suite + QStringLiteral("\\exe\\Tromil.exe"),
      {QStringLiteral("/cfg:") + p.suite + QStringLiteral("\\ruvo_cnf.txt"), QStringLiteral("/user:")},
      QStringLiteral("Tromil"));
}

bool chamaLancador(const PastasMaterial& p, const QString& nivel) {
  return chamaExterno(p.suite + QStringLiteral("\\exe\\Tavelo2001.exe"), {QStringLiteral("/BLOCO:") + nivel},
                      QStringLiteral("Tavelo2001"));
}

bool conexaoAtiva() {
  // When no backend can be loaded, or reachability cannot be read, the machine counts as
  // connected; Unknown also counts as online.
  if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend()) return true;
  const QNetworkInformation* n = QNetworkInformation::instance();
  if (!n || !n->supports(QNetworkInformation::Feature::Reachability)) return true;
  const QNetworkInformation::Reachability r = n->reachability();
  return r == QNetworkInformation::Reachability::Online || r == QNetworkInformation::Reachability::Unknown;
}

QString enderecoInternet() { return QStringLiteral("http://www.tavelo.example"); }

}  // namespace tavelo::blocks
