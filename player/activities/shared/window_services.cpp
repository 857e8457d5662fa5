/*
 * Widget versions of the lesson coordinate conversions, placing the pointer on a control, and
 * opening files for the forms. Perc_X and its kin pass the control's current size in twips to the
 * numeric overloads. Executa_Programa looks in pasta first and then in the system folder plus
 * pasta. A name ending in .exe must be an installed program; any other name is opened as a
 * document. The calling window stops being topmost only just before a launch is tried, and the
 * result is Shell_Aberto, Shell_Falhou or 0.
 */
#include "player/activities/shared/window_services.h"

#include <QCursor>
#include <QFileInfo>
#include <QVariant>
#include <QWidget>

#include <cmath>

#include "common/ui/stay_on_top.h"
#include "common/util/launcher.h"
#include "common/util/msgbox.h"
#include "common/util/util_ambiente.h"
#include "common/util/util_texto.h"

namespace tavelo::player {

namespace {

bool ehPrograma(const QString& nome) { return nome.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive); }
float larguraTwips(const QWidget* c) { return static_cast<float>(c->width() * TwipsPorPixel); }
float alturaTwips(const QWidget* c) { return static_cast<float>(c->height() * TwipsPorPixel); }
}  // namespace

float Perc_X(float x, const QWidget* controle) { return Perc_X(x, larguraTwips(controle)); }
float Perc_Y(float y, const QWidget* controle) { return Perc_Y(y, alturaTwips(controle)); }
float Perc_X2(float pct, const QWidget* controle) { return Perc_X2(pct, larguraTwips(controle)); }
float Perc_Y2(float pct, const QWidget* controle) { return Perc_Y2(pct, alturaTwips(controle)); }

void Aponta_Controle(const QWidget* controle) {
  if (!controle) return;
  const QRect r(controle->mapToGlobal(QPoint(0, 0)), controle->size());
  // The centre of the window rectangle, rounded halves to even.
  const double cx = (r.left() + r.left() + r.width()) / 2.0;
  const double cy = (r.top() + r.top() + r.height()) / 2.0;
  QCursor::setPos(static_cast<int>(std::nearbyint(cx)), static_cast<int>(std::nearbyint(cy)));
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
      // After the message the result is 0, the same as for an empty name, and the window stays
      // topmost.
      MsgBox(Mensagem_Programa_Ausente(nome), vbOKOnly + vbInformation);
      return 0;
    }
    setStaysOnTop(janela, false);
    // The working folder is the folder of the program named in the parsed call.
    return Executa_Externo(caminho, 1, false, QFileInfo(chamada.program).path()) ? Shell_Aberto
                                                                                 : Shell_Falhou;
  }
  QString caminho;
  if (utilTexto().ExisteArquivo(pasta + nome)) {
    caminho = pasta + nome;
  } else if (utilTexto().ExisteArquivo(noSistema)) {
    caminho = noSistema;
  } else {
    // A document found nowhere returns 0 with no message, and the window stays topmost.
    return 0;
  }
  setStaysOnTop(janela, false);
  return openDocument(caminho) ? Shell_Aberto : Shell_Falhou;
}

int Abre_Material_Didatico(const QString& nomeDado, QWidget* janela) {
  // The checks run on the result of Nome_Na_Pasta, so an empty result or a program name opens
  // nothing.
  const QString nome = Nome_Na_Pasta(nomeDado);
  if (nome.isEmpty() || ehPrograma(nome)) return 0;
  return Executa_Programa(nome, janela, QStringLiteral("\\Tavelo2001\\Arqs\\"));
}

}  // namespace tavelo::player
