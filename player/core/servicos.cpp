/*
 * Gives the answer and feedback routines one set of calls into the presentation services. Most
 * calls forward unchanged. tocaSomNome first resolves a name against the core's sound, figure and
 * program folders. Executa_Acoes turns an action text into ordered sound and animation steps.
 */
#include "player/core/servicos.h"

#include <QStringList>

#include "player/core/config_retorno.h"
#include "player/core/nucleo.h"
#include "player/core/services/documents.h"
#include "player/core/services/media_lookup.h"
#include "player/core/services/rewards.h"
#include "player/core/services/sound.h"

namespace tavelo::player {

void mostraRecompensa(int indice, bool comSom) { Mostra_Recompensa(indice, comSom); }

void mostraPunicao(int indice) { Mostra_Punicao(indice); }

void tocaSomNome(const QString& nome) {
  Nucleo& n = nucleo();
  QString dirSom = n.Dir_Som;
  Toca_Som(Caminho_Som(nome, dirSom, n.Cfg.Path_Figs, Base_Midia(n.Dir_Exe)));
}

void paraSom() { Para_Som(); }

void animaQuadros(const QString& figuras, int segundos) { Anima_Quadros(figuras, segundos); }

void executaPrograma(QWidget* controle, QWidget* janela, const QString& pasta) {
  Executa_Programa(controle, janela, pasta);
}

// Items are read in text order, so a TEMPO applies only to the animations after it. For example,
// "TEMPO=3;ANIMAÇÃO=a,b;MCI=x" gives an animation of "a,b" that waits 3, then the sound "x" with a
// wait of 0.
QList<PassoAcao> passosAcao(const QString& texto) {
  QList<PassoAcao> passos;
  int espera = 0;
  for (const QString& item : texto.split(QLatin1Char(';'))) {
    if (item.isEmpty()) continue;
    const qsizetype igual = item.indexOf(QLatin1Char('='));
    // Keys match whatever their case or surrounding blanks; an item without "=" is a key with an
    // empty value.
    const QString chave = (igual < 0 ? item : item.left(igual)).trimmed().toUpper();
    const QString valor = igual < 0 ? QString() : item.mid(igual + 1);
    if (chave == QLatin1String("TEMPO")) {
      espera = numeroInteiro(valor);
    } else if (chave == QLatin1String("MCI")) {
      passos.append({PassoAcao::Som, valor.trimmed(), 0});
    } else if (chave == QStringLiteral("ANIMAÇÃO")) {
      passos.append({PassoAcao::Animacao, valor, espera});
    }
  }
  return passos;
}

void Executa_Acoes(const QString& texto) {
  for (const PassoAcao& p : passosAcao(texto)) {
    if (p.tipo == PassoAcao::Som) {
      tocaSomNome(p.valor);
    } else {
      animaQuadros(p.valor, p.espera);
    }
  }
  // Runs after the last step, so a sound started by an MCI item stops when the action text ends.
  paraSom();
}

}  // namespace tavelo::player
