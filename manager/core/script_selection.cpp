/*
 * Builds the "RSTudo" selection of ready scripts in one of three ways (one game, one course, every
 * course) and reads lists beside it from the shared BD object, which holds every set under its
 * alias name. SelecionaRoteiros records the query and values of each selection that opens, so that
 * a later selection that fails can put the earlier one back into the alias. ListaAulasRoteiro
 * switches the shared ManagerState into authoring mode before it lists a script's lessons.
 * AulasRoteiroMidia reads from whatever selection is current. The two sinks are called only when
 * they are set.
 */
#include "manager/core/script_selection.h"

#include "common/config/tavelo_ruvo.h"
#include "common/db/bd.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/text_routines.h"
#include "common/util/util_texto.h"
#include "manager/core/avisos.h"
#include "manager/core/catalog_sets.h"
#include "manager/core/command_line.h"
#include "manager/core/script_runner.h"
#include "manager/core/state.h"

namespace tavelo::manager {
namespace {

// The alias the selection is read under; AulasRoteiroMidia looks scripts up in the same alias, so
// both must name the same set.
const QString kTudo = QStringLiteral("RSTudo");

// The selection's columns and the joins from a script up to its disciplines.
const QString kColunas = QStringLiteral(
    "SELECT DISTINCT PRxDI.DI_Cod, PR_Projeto.PR_Cod, TO_Topicos.TO_Cod, TE_Temas.TE_Cod, ROxCL.RO_Cod, "
    "RO_Roteiros.NI_Cod, RO_Roteiros.DI_Cod, RO_Roteiros.FI_Cod, RO_Roteiros.SO_Cod, RO_Roteiros.RO_Nome");
// Inner joins only: a script that lacks any link up to a project with a discipline, or that has no
// ROxCL row, never enters the selection. The DISTINCT in kColunas folds the rows a script gets
// from several ROxCL links, since CL_Cod is not a column.
const QString kCaminho = QStringLiteral(
    " FROM PR_Projeto INNER JOIN PRxDI ON PR_Projeto.PR_Cod = PRxDI.PR_Cod "
    "INNER JOIN TO_Topicos ON PR_Projeto.PR_Cod = TO_Topicos.PR_Cod "
    "INNER JOIN TE_Temas ON TO_Topicos.TO_Cod = TE_Temas.TO_Cod "
    "INNER JOIN RO_Roteiros ON TE_Temas.TE_Cod = RO_Roteiros.TE_Cod "
    "INNER JOIN ROxCL ON ROxCL.RO_Cod = RO_Roteiros.RO_Cod ");
// A stable order: by name, then the codes that tell equal names apart.
const QString kOrdem = QStringLiteral(" ORDER BY RO_Roteiros.RO_Nome, ROxCL.RO_Cod, PRxDI.DI_Cod");

}  // namespace

db::Fault ScriptSelection::SelecionaRoteiros(const QString& arg, const QString& verbo) {
  const UtilTexto& ut = utilTexto();
  // Opened quietly: the caller tells of a failure as it is its own.
  const auto abre = [&](const QString& sql, const QVariantList& valores) -> db::Fault {
    // Values bind positionally to the "?" marks, so each query's list holds one entry per mark:
    // one for the game or course query, none for every course.
    if (bd_.openWithParameters(sql, kTudo, valores, 3, 3, 1, false)) {
      // feita_ is set only here, after a successful open, so it only ever holds a query that has
      // been read.
      feita_ = Selecao{sql, valores};
      return {};
    }
    // When the engine reports no failure of its own, a provider fault with a fixed text is built,
    // so a failed read never returns an empty fault.
    db::Fault f = bd_.FalhaDeLeitura(kTudo);
    if (!f) f = db::Fault{db::kProvider, QStringLiteral("a seleção de roteiros não pôde ser lida")};
    // Nothing was changed: the selection made before stays, and its query
    // goes back into the alias (read now, or by the next list that needs it).
    if (feita_ && !bd_.openWithParameters(feita_->sql, kTudo, feita_->valores, 3, 3, 1, false))
      bd_.Log(QStringLiteral("RSTudo - a seleção anterior será lida de novo"));
    // The failure returned is the new query's, even when reopening the earlier one also failed;
    // that second failure only reaches the log.
    return f;
  };
  if (verbo.contains(QStringLiteral("Manu"))) {
    // The game code is read with leadingNumber from what ut.Depois gives for "=" in arg, and is
    // bound as a double.
    const double jogo = leadingNumber(ut.Depois(arg, QStringLiteral("=")));
    // The game query adds JG_Cod as an eleventh column and joins through the script's lessons;
    // DISTINCT folds the several lessons of one script that share the filtered game.
    if (const db::Fault f =
            abre(kColunas + QStringLiteral(", AU_Aulas.JG_Cod") + kCaminho +
                     QStringLiteral("INNER JOIN ROxAU ON RO_Roteiros.RO_Cod = ROxAU.RO_Cod "
                                    "INNER JOIN AU_Aulas ON AU_Aulas.AU_Cod = ROxAU.AU_Cod "
                                    "WHERE AU_Aulas.JG_Cod = ? AND RO_Roteiros.RO_Pronta <> 0") +
                     kOrdem + QStringLiteral(", AU_Aulas.JG_Cod"),
                 {jogo}))
      return f;
    // The sink fires only after a successful open and only when selecaoRespondida accepts verbo; a
    // read that fails returns above and sends nothing.
    if (selecaoRespondida(verbo) && selected_) selected_();
    return {};
  }
  // A non-empty arg whose leading number is not 0 filters on that course. An empty arg, or one
  // that reads as 0, selects every ready script with a non-null course link.
  const double curso = leadingNumber(arg);
  const db::Fault f =
      !arg.isEmpty() && curso != 0
          ? abre(kColunas + kCaminho +
                     QStringLiteral("WHERE ROxCL.CL_Cod = ? AND RO_Roteiros.RO_Pronta <> 0") + kOrdem,
                 {curso})
          : abre(kColunas + kCaminho +
                     QStringLiteral("WHERE ROxCL.CL_Cod IS NOT NULL AND RO_Roteiros.RO_Pronta <> 0") + kOrdem,
                 {});
  if (f) return f;
  if (selecaoRespondida(verbo) && selected_) selected_();
  return {};
}

bool ScriptSelection::ListaAulasRoteiro(qint16 codigo) {
  // A read that fails is no script that is not there.
  if (const db::Fault f = runner_.releRoteiros()) {
    avisos_.avisaLeitura(f);
    return false;
  }
  // From here on the state changes even when the script turns out to have no lessons: authoring
  // mode stays on and RoteiroAtual holds the code asked for.
  runner_.leaveScript();
  st_.ModoMT = true;
  st_.RoteiroAtual = codigo;
  st_.OpcaoMarcas.clear();
  const QString cursor = QStringLiteral("ROxAU");
  // The count comes from a filter on the ROxAU set, so n counts the script's lesson links, and a
  // lesson listed twice counts twice.
  filtraIguais(bd_, cursor, {{QStringLiteral("RO_Cod"), codigo}});
  const qint32 n = bd_.NumeroTotalDeRegistros(cursor);
  // When that alias exists, its filter is cleared so that "RSRot" shows all its records again.
  if (bd_.ExisteAlias(QStringLiteral("RSRot"))) filtraIguais(bd_, QStringLiteral("RSRot"), {});
  if (n < 1) {
    if (status_) status_(QStringLiteral("Roteiro nao encontrado !!!"));
    return false;
  }
  const QString lista = QStringLiteral("rsLstAula");
  // Lessons come in script order (ROAU_Seq), with AU_Cod breaking ties; the code is widened to
  // qint32 for binding.
  if (bd_.openWithParameters(
          QStringLiteral("SELECT AU_Aulas.AU_Cod, AU_Aulas.AU_Nome FROM AU_Aulas INNER JOIN "
                         "ROxAU ON AU_Aulas.AU_Cod = ROxAU.AU_Cod WHERE ROxAU.RO_Cod = ? "
                         "ORDER BY ROxAU.ROAU_Seq, AU_Aulas.AU_Cod"),
          lista, {qint32(codigo)}, 3, 3, 1, false))
    return true;
  // This failure is told to the user here, unlike a failed selection, whose caller tells it.
  avisos_.avisaLeitura(bd_.FalhaDeLeitura(lista));
  return false;
}

db::Lido<QString> ScriptSelection::AulasRoteiroMidia(const QString& texto) {
  // Text that codigoInteiro does not take as a whole number gives an empty reply rather than a
  // failure.
  const auto codigo = codigoInteiro(texto);
  if (!codigo) return QString();
  const auto selecao = conjunto(bd_, kTudo);
  if (!selecao) return selecao.falha();
  // The figure and sound sets are checked before the script is looked up, so their read failure is
  // returned even for a script outside the selection.
  if (const db::Fault f = conjuntos(bd_, {QStringLiteral("RSFig"), QStringLiteral("RSSom")})) return f;
  // No selection at all (false from conjunto) and a code not in the selection both give an empty
  // reply.
  if (!*selecao || !achaIgual(bd_, QStringLiteral("RO_Cod"), *codigo, kTudo)) return QString();
  const qint32 fig = numero32(campoTexto(bd_, QStringLiteral("FI_Cod"), kTudo));
  const qint32 som = numero32(campoTexto(bd_, QStringLiteral("SO_Cod"), kTudo));
  // The code is echoed as the text that came in, not as parsed. The file names found for FI_Cod
  // and SO_Cod go through cfg_.N_Fig and cfg_.N_Som.
  return QString(texto + kTab + campoTexto(bd_, QStringLiteral("RO_Nome"), kTudo) + kTab +
                 cfg_.N_Fig(bd_.findEqual(QStringLiteral("FI_Cod"), fig, QStringLiteral("RSFig"),
                                          QStringLiteral("FI_NomeArq"), false)) +
                 kTab +
                 cfg_.N_Som(bd_.findEqual(QStringLiteral("SO_Cod"), som, QStringLiteral("RSSom"),
                                          QStringLiteral("SO_NomeArq"), false)) +
                 kCrLf);
}

db::Lido<QString> ScriptSelection::ListaManuaisJogos() {
  const QString manual = QStringLiteral("Manual");
  const QString jogos = QStringLiteral("Jogos");
  // One row per lesson of each script under the manuals' project, ready or not.
  const bool aberto = bd_.openWithParameters(
      QStringLiteral(
          "SELECT ROxAU.AU_Cod, PR_Projeto.PR_Cod, PR_Projeto.PR_Nome, RO_Roteiros.RO_Cod, "
          "RO_Roteiros.RO_Nome, AU_Aulas.JG_Cod FROM PR_Projeto "
          "INNER JOIN TO_Topicos ON PR_Projeto.PR_Cod = TO_Topicos.PR_Cod "
          "INNER JOIN TE_Temas ON TO_Topicos.TO_Cod = TE_Temas.TO_Cod "
          "INNER JOIN RO_Roteiros ON TE_Temas.TE_Cod = RO_Roteiros.TE_Cod "
          "INNER JOIN DI_Disciplinas ON DI_Disciplinas.DI_Cod = RO_Roteiros.DI_Cod "
          "INNER JOIN NI_Niveis ON NI_Niveis.NI_Cod = RO_Roteiros.NI_Cod "
          "INNER JOIN ROxAU ON RO_Roteiros.RO_Cod = ROxAU.RO_Cod "
          "INNER JOIN AU_Aulas ON AU_Aulas.AU_Cod = ROxAU.AU_Cod "
          "WHERE PR_Projeto.PR_Cod = ? ORDER BY RO_Roteiros.RO_Nome, RO_Roteiros.RO_Cod, ROxAU.ROAU_Seq"),
      manual, {52}, 3, 3, 1, false);
  // If either open fails, that set's read failure is returned and no partial list is built.
  if (!aberto) return bd_.FalhaDeLeitura(manual);
  if (!bd_.openWithParameters(QStringLiteral("Select * from JG_Jogos"), jogos, {}, 3, 3, 1, false))
    return bd_.FalhaDeLeitura(jogos);
  QString reply;
  bd_.MoveParaComecoDeArquivo(manual);
  while (!bd_.FimDeArquivo(manual)) {
    const QString nome = campoTexto(bd_, QStringLiteral("RO_Nome"), manual);
    // A game whose JG_Nome equals the script's name gives the first column of its JG_Jogos row;
    // with none the field stays empty.
    const QString jogo =
        achaIgual(bd_, QStringLiteral("JG_Nome"), nome, jogos) ? campoTexto(bd_, 0, jogos) : QString();
    // Five tabs leave four empty fields between the name and the code. For example, script "Soma"
    // with code 7 and a matching game whose first column is 3 gives "Soma\t\t\t\t\t7\t3" then CR
    // LF. The rows are per lesson, so a three-lesson script repeats its line three times.
    reply += nome + QString(5, QLatin1Char('\t')) + campoTexto(bd_, QStringLiteral("RO_Cod"), manual) + kTab +
             jogo + kCrLf;
    bd_.MoveProximoRegistro(manual);
  }
  return reply;
}

}  // namespace tavelo::manager
