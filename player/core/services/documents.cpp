#include "player/core/services/documents.h"

#include <QFileInfo>
#include <QObject>
#include <QVariant>
#include <QWidget>

#include "common/ui/stay_on_top.h"
#include "common/util/launcher.h"
#include "common/util/msgbox.h"
#include "common/util/paths.h"
#include "common/util/util_ambiente.h"
#include "common/util/util_texto.h"

namespace tavelo::player {

namespace {

bool ehPrograma(const QString& nome) { return nome.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive); }

// The program's own name as the lesson gives it, without its folder.
QString nomeDoPrograma(const QString& caminho) {
  const int barra = std::max(caminho.lastIndexOf(QLatin1Char('\\')), caminho.lastIndexOf(QLatin1Char('/')));
  return caminho.mid(barra + 1);
}

}  // namespace

bool Programa_Instalado(const ProgramCall& chamada) {
  const QFileInfo f(chamada.program);
  return f.isAbsolute() && f.isFile() && f.isExecutable();
}

ProgramCall Chamada_Externa(const QString& dirExe, const QString& programa, const QStringList& argumentos) {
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

int Executa_Programa(const QObject* botao, QWidget* janela, const QString& pasta) {
  return Executa_Programa(botao ? botao->property("Tag").toString() : QString(), janela, pasta);
}

int Executa_Programa(const QString& nome, QWidget* janela, const QString& pasta) {
  if (nome.isEmpty()) return 0;
  const QString noSistema = utilAmbiente().PastaSistema() + pasta + nome;
  if (ehPrograma(nome)) {
    // An outside program runs only when installed here under its own name.
    const QString caminho = utilTexto().ExisteArquivo(pasta + nome) || !utilTexto().ExisteArquivo(noSistema)
                                ? pasta + nome
                                : noSistema;
    const ProgramCall chamada = parseProgramCall(caminho);
    if (!Programa_Instalado(chamada)) {
      MsgBox(Mensagem_Programa_Ausente(nome), vbOKOnly + vbInformation);
      return 0;
    }
    setStaysOnTop(janela, false);
    return Executa_Externo(caminho, 1, false, QFileInfo(chamada.program).path()) ? Shell_Aberto
                                                                                 : Shell_Falhou;
  }
  QString caminho;
  if (utilTexto().ExisteArquivo(pasta + nome)) {
    caminho = pasta + nome;
  } else if (utilTexto().ExisteArquivo(noSistema)) {
    caminho = noSistema;
  } else {
    return 0;
  }
  setStaysOnTop(janela, false);
  return openDocument(caminho) ? Shell_Aberto : Shell_Falhou;
}

int Abre_Material_Didatico(const QString& nomeDado, QWidget* janela) {
  QString nome = nomeDado.mid(
      std::max(nomeDado.lastIndexOf(QLatin1Char('\\')), nomeDado.lastIndexOf(QLatin1Char('/'))) + 1);
  nome = nome.mid(nome.lastIndexOf(QLatin1Char(':')) + 1);
  if (nome.isEmpty() || nome.contains(QLatin1String("..")) || ehPrograma(nome)) return 0;
  return Executa_Programa(nome, janela, QStringLiteral("\\Tavelo2001\\Arqs\\"));
}

}  // namespace tavelo::player
