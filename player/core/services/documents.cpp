/*
 * Opens documents and starts outside programs through the shared launcher. A program counts only
 * as an absolute path to an existing executable file; otherwise the missing-program message shows
 * and the call gives false.
 */
#include "player/core/services/documents.h"

#include <QFileInfo>
#include <QObject>
#include <QVariant>

#include <algorithm>

#include "common/util/launcher.h"
#include "common/util/msgbox.h"
#include "common/util/paths.h"
#include "common/util/util_ambiente.h"
#include "common/util/util_texto.h"

namespace tavelo::player {

namespace {

// The program's own name as the lesson gives it, without its folder.
QString nomeDoPrograma(const QString& caminho) {
  // The larger of the two indexes is the last separator of either kind. With none it is -1, so
  // mid(0) keeps the whole text.
  const int barra = std::max(caminho.lastIndexOf(QLatin1Char('\\')), caminho.lastIndexOf(QLatin1Char('/')));
  return caminho.mid(barra + 1);
}

}  // namespace

QString Nome_Na_Pasta(const QString& nome) {
  // The largest of the three cuts is the last separator, so "C:\jogos\x.doc" gives "x.doc". A name
  // that ends in a separator gives the empty text.
  const qsizetype corte = std::max({nome.lastIndexOf(QLatin1Char('\\')), nome.lastIndexOf(QLatin1Char('/')),
                                    nome.lastIndexOf(QLatin1Char(':'))});
  const QString parte = nome.mid(corte + 1);
  return parte.contains(QLatin1String("..")) ? QString() : parte;
}

bool Programa_Instalado(const ProgramCall& chamada) {
  const QFileInfo f(chamada.program);
  return f.isAbsolute() && f.isFile() && f.isExecutable();
}

ProgramCall Chamada_Externa(const QString& dirExe, const QString& programa, const QStringList& argumentos) {
  // The given list replaces the parsed arguments whole, so blanks inside one value never split it.
  ProgramCall c = parseProgramCall(dirExe + QLatin1Char('\\') + programa);
  c.arguments = argumentos;
  return c;
}

bool Executa_Externo(const ProgramCall& chamada, const QString& programa) {
  if (!Programa_Instalado(chamada)) {
    MsgBox(Mensagem_Programa_Ausente(programa), vbOKOnly + vbInformation);
    return false;
  }
  return programRunner().run(chamada);
}

int Abre_Documento(const QString& documento, const QString& pasta) {
  if (documento.isEmpty() || pasta.isEmpty()) {
    MsgBox(QStringLiteral("Arquivo Nao Encontrado"), vbOKOnly);
    return 0;
  }
  return openDocument(documento) ? Shell_Aberto : Shell_Falhou;
}

bool Executa_Externo(const QString& linhaComando, int estilo, bool espera, const QString& pasta) {
  ProgramCall chamada = parseProgramCall(linhaComando);
  if (chamada.program.isEmpty()) return false;
  if (!Programa_Instalado(chamada)) {
    // The message names the program by the command line up to and including ".exe", with the
    // folder stripped: "C:\P\Lumbra.exe x" gives "Lumbra.exe".
    const int exe = linhaComando.indexOf(QLatin1String(".exe"), 0, Qt::CaseInsensitive);
    const QString nome = exe < 0 ? chamada.program : nomeDoPrograma(linhaComando.left(exe + 4).trimmed());
    MsgBox(Mensagem_Programa_Ausente(nome), vbOKOnly + vbInformation);
    return false;
  }
  chamada.style = estilo;
  chamada.wait = espera;
  chamada.folder = pasta.isEmpty() ? QString() : nativePath(pasta);
  return programRunner().run(chamada);
}

}  // namespace tavelo::player
