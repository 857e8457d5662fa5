/*
 * Serves the player's choice-lesson chooser over message 2121. It reads the kind-27 scripts and
 * lessons into two named sets, finds or starts the player, and answers each tagged request.
 * IniciaEscolha either sends at once to a player window already found, or launches the player and
 * waits for its window, going on through the gate. Every reply goes through send to the handle
 * kept in the shared state. TrataEscolha filters the lessons by the script code, takes the rows
 * and clears the filter, or builds one lesson's authoring text. A failed read is told through
 * Avisos instead of being sent.
 */
#include "manager/core/choice_lessons.h"

#include "common/config/tavelo_ruvo.h"
#include "common/db/bd.h"
#include "common/lesson/lesson_numbers.h"
#include "common/transport/mod_kestal.h"
#include "common/util/handler_gate.h"
#include "common/util/launcher.h"
#include "common/util/msgbox.h"
#include "common/util/text_routines.h"
#include "common/util/util_ambiente.h"
#include "common/util/util_texto.h"
#include "common/util/window_wait.h"
#include "manager/core/avisos.h"
#include "manager/core/catalog_sets.h"
#include "manager/core/lesson_text.h"
#include "manager/core/state.h"

namespace tavelo::manager {
namespace {

const QString kAulas = QStringLiteral("RSRotAuEscolha");
const QString kRoteiros = QStringLiteral("rsRotEscolha");

}  // namespace

// Kind 27 is passed as a parameter; GROUP BY folds a lesson that appears several times in a script
// into one row, ordered by its first position, MIN(ROAU_Seq).
bool ChoiceLessons::AbreAulasEscolha() {
  // One row per choice lesson of a script, in script order.
  return bd_.openWithParameters(
      QStringLiteral(
          "SELECT ROxAU.RO_Cod, RO_Roteiros.RO_Nome, AU_Aulas.AU_Cod, AU_Aulas.AU_Nome FROM RO_Roteiros "
          "INNER JOIN ROxAU ON RO_Roteiros.RO_Cod = ROxAU.RO_Cod "
          "INNER JOIN AU_Aulas ON AU_Aulas.AU_Cod = ROxAU.AU_Cod WHERE AU_Aulas.TA_Cod = ? "
          "GROUP BY ROxAU.RO_Cod, RO_Roteiros.RO_Nome, AU_Aulas.AU_Cod, AU_Aulas.AU_Nome "
          "ORDER BY RO_Roteiros.RO_Nome, ROxAU.RO_Cod, MIN(ROxAU.ROAU_Seq), AU_Aulas.AU_Cod"),
      kAulas, {27}, 3, 3, 1, false);
}

db::Lido<QString> ChoiceLessons::ListaRoteirosEscolha() {
  const bool aberto = bd_.openWithParameters(
      QStringLiteral("SELECT DISTINCT ROxAU.RO_Cod, RO_Roteiros.RO_Nome FROM RO_Roteiros "
                     "INNER JOIN ROxAU ON RO_Roteiros.RO_Cod = ROxAU.RO_Cod "
                     "INNER JOIN AU_Aulas ON AU_Aulas.AU_Cod = ROxAU.AU_Cod WHERE AU_Aulas.TA_Cod = ? "
                     "ORDER BY RO_Roteiros.RO_Nome, ROxAU.RO_Cod"),
      kRoteiros, {27}, 3, 3, 1, false);
  // A failed open answers the failure, so an empty text is left only for a script list that really
  // is empty.
  if (!aberto) return bd_.FalhaDeLeitura(kRoteiros);
  return todasAsLinhas(bd_, kRoteiros);
}

// The handle is stored even when zero, so later sends go to the window last found or started; a
// window titled RUVO, if any, is brought forward after the player.
void ChoiceLessons::placePlayer(qint32 h) {
  st_.hWndRuvo = h;
  if (h > 0) utilAmbiente().TrazJanela(h);
  const qint32 ruvo = utilAmbiente().AchaJanela(QStringLiteral("RUVO"), 2);
  if (ruvo > 0) utilAmbiente().TrazJanela(ruvo);
}

void ChoiceLessons::IniciaEscolha(const QString& texto) {
  const qint32 h = utilAmbiente().AchaJanela(caption::Player, 2);
  if (h != 0) {
    placePlayer(h);
    send(texto);
    return;
  }
  // The configured folder, ruvo.exe, the configuration path, an empty /Hook: and /MNT:, which
  // starts the player in choice mode.
  const QString linha = cfg_.Config(QStringLiteral("RUVO_EXE")) + QStringLiteral("\\ruvo.exe /cnf:") +
                        cfg_.caminhoArquivo() + QStringLiteral(" /Hook: /MNT:");
  const ProgramCall call = parseProgramCall(linha);
  // A player that cannot be started is told in a notice naming its file, and nothing is sent.
  if (!programRunner().run(call)) {
    MsgAviso(Mensagem_Programa_Ausente(utilTexto().NomeDoArquivo(call.program)), vbOKOnly + vbInformation);
    return;
  }
  // A player started cold needs a moment before it can take the list.
  waitForWindow(caption::Player, 2, windowWaitMs_, &waits_, [this, texto](qint32 found) {
    // The wait's callback captures texto by value as it may run later from the event loop; found 0
    // means no window appeared in time and the communication notice is shown instead of sending.
    gate_.run([this, texto, found] {
      placePlayer(found);
      if (found == 0) {
        MsgAviso(MsgProblemaComunicacao, vbInformation, TituloGanchos);
        return;
      }
      send(texto);
    });
  });
}

void ChoiceLessons::send(const QString& texto) {
  ModKestal::SendCopyData(st_.hWndRuvo, st_.hWndKestal, MSG_ESCOLHA, texto);
}

void ChoiceLessons::TrataEscolha(const QString& texto) {
  const UtilTexto& ut = utilTexto();
  // The tag is what lies between "(" and the first ")", the number follows: for "(CODROT)12" the
  // tag is CODROT and n is 12.
  const QString tag = ut.Depois(ut.Antes(texto, QStringLiteral(")")), QStringLiteral("("));
  const QString resto = ut.Depois(texto, QStringLiteral(")"));
  const double n = leadingNumber(resto);
  if (tag == QLatin1String("CODROT")) {
    // A code of zero or less, or text with no leading number, gets no reply.
    if (n <= 0) return;
    // The lessons are read even when the manager was not started in choice
    // mode, and again when their last read failed.
    if (!bd_.ExisteAlias(kAulas) && !AbreAulasEscolha()) {
      // Reached when the set was absent and opening it again failed; the pick gets no reply, and
      // the next pick tries the read again.
      avisos_.avisaLeitura(bd_.FalhaDeLeitura(kAulas));
      return;
    }
    // The filter is cleared right after the rows are taken, so the set is left unfiltered for the
    // next pick.
    filtraIguais(bd_, kAulas, {{QStringLiteral("RO_Cod"), n}});
    const QString linhas = todasAsLinhas(bd_, kAulas);
    filtraIguais(bd_, kAulas, {});
    send(QStringLiteral("(LSTAULAS)") +
         (linhas.isEmpty() ? QStringLiteral("Não Existe Aulas no Roteiro") : linhas));
  } else if (tag == QLatin1String("CARAULA")) {
    // A code of zero or less, or one not fitting 32 bits, sends "(VETAULA)" with no lesson text.
    const auto codigo = n > 0 ? lesson::toInt32(n) : std::nullopt;
    QString aula;
    if (codigo) {
      const auto lida = texts_.LeTextoAutoria(*codigo);
      if (!lida) {
        // Never a lesson without the rows that could not be read.
        avisos_.avisa(MensagemAulaNaoLida(*codigo, lida.falha()));
        return;
      }
      aula = *lida;
    }
    send(QStringLiteral("(VETAULA)") + aula);
  }
}

}  // namespace tavelo::manager
