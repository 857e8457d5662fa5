#include "manager/core/script_selection.h"

#include "common/config/tavelo_ruvo.h"
#include "common/db/bd.h"
#include "common/util/text_routines.h"
#include "common/util/util_texto.h"
#include "manager/core/catalog_sets.h"
#include "manager/core/command_line.h"
#include "manager/core/script_runner.h"
#include "manager/core/state.h"

namespace tavelo::manager {
namespace {

const QString kTudo = QStringLiteral("RSTudo");

// The selection's columns and the joins from a script up to its disciplines.
const QString kColunas = QStringLiteral(
    "SELECT DISTINCT PRxDI.DI_Cod, PR_Projeto.PR_Cod, TO_Topicos.TO_Cod, TE_Temas.TE_Cod, ROxCL.RO_Cod, "
    "RO_Roteiros.NI_Cod, RO_Roteiros.DI_Cod, RO_Roteiros.FI_Cod, RO_Roteiros.SO_Cod, RO_Roteiros.RO_Nome");
const QString kCaminho = QStringLiteral(
    " FROM PR_Projeto INNER JOIN PRxDI ON PR_Projeto.PR_Cod = PRxDI.PR_Cod "
    "INNER JOIN TO_Topicos ON PR_Projeto.PR_Cod = TO_Topicos.PR_Cod "
    "INNER JOIN TE_Temas ON TO_Topicos.TO_Cod = TE_Temas.TO_Cod "
    "INNER JOIN RO_Roteiros ON TE_Temas.TE_Cod = RO_Roteiros.TE_Cod "
    "INNER JOIN ROxCL ON ROxCL.RO_Cod = RO_Roteiros.RO_Cod ");
// A stable order: by name, then the codes that tell equal names apart.
const QString kOrdem = QStringLiteral(" ORDER BY RO_Roteiros.RO_Nome, ROxCL.RO_Cod, PRxDI.DI_Cod");

}  // namespace

void ScriptSelection::SelecionaRoteiros(const QString& arg, const QString& verbo) {
  const UtilTexto& ut = utilTexto();
  if (verbo.contains(QStringLiteral("Manu"))) {
    const double jogo = leadingNumber(ut.Depois(arg, QStringLiteral("=")));
    // A selection that does not open has shown its message; the lists are then empty.
    (void)bd_.openWithParameters(
        kColunas + QStringLiteral(", AU_Aulas.JG_Cod") + kCaminho +
            QStringLiteral("INNER JOIN ROxAU ON RO_Roteiros.RO_Cod = ROxAU.RO_Cod "
                           "INNER JOIN AU_Aulas ON AU_Aulas.AU_Cod = ROxAU.AU_Cod "
                           "WHERE AU_Aulas.JG_Cod = ? AND RO_Roteiros.RO_Pronta <> 0") +
            kOrdem + QStringLiteral(", AU_Aulas.JG_Cod"),
        kTudo, {jogo});
    if (!verbo.contains(QStringLiteral("BOTAO")) && selected_) selected_();
    return;
  }
  const double curso = leadingNumber(arg);
  if (!arg.isEmpty() && curso != 0) {
    (void)bd_.openWithParameters(kColunas + kCaminho +
                                     QStringLiteral("WHERE ROxCL.CL_Cod = ? AND RO_Roteiros.RO_Pronta <> 0") +
                                     kOrdem,
                                 kTudo, {curso});
  } else {
    (void)bd_.openWithParameters(
        kColunas + kCaminho +
            QStringLiteral("WHERE ROxCL.CL_Cod IS NOT NULL AND RO_Roteiros.RO_Pronta <> 0") + kOrdem,
        kTudo, {});
  }
  if (verbo == QLatin1String("Click") && selected_) selected_();
}

bool ScriptSelection::ListaAulasRoteiro(qint16 codigo) {
  runner_.leaveScript();
  st_.ModoMT = true;
  st_.RoteiroAtual = codigo;
  st_.OpcaoMarcas.clear();
  const QString cursor = QStringLiteral("ROxAU");
  filtraIguais(bd_, cursor, {{QStringLiteral("RO_Cod"), codigo}});
  const qint32 n = bd_.NumeroTotalDeRegistros(cursor);
  if (bd_.ExisteAlias(QStringLiteral("RSRot"))) filtraIguais(bd_, QStringLiteral("RSRot"), {});
  if (n < 1) {
    if (status_) status_(QStringLiteral("Roteiro nao encontrado !!!"));
    return false;
  }
  runner_.CarregaRoteiro(codigo);
  return bd_.openWithParameters(
      QStringLiteral("SELECT AU_Aulas.AU_Cod, AU_Aulas.AU_Nome FROM AU_Aulas INNER JOIN ROxAU ON "
                     "AU_Aulas.AU_Cod = ROxAU.AU_Cod WHERE ROxAU.RO_Cod = ? "
                     "ORDER BY ROxAU.ROAU_Seq, AU_Aulas.AU_Cod"),
      QStringLiteral("rsLstAula"), {qint32(codigo)});
}

QString ScriptSelection::AulasRoteiroMidia(const QString& texto) {
  const auto codigo = codigoInteiro(texto);
  if (!codigo || !bd_.ExisteAlias(kTudo) || !achaIgual(bd_, QStringLiteral("RO_Cod"), *codigo, kTudo))
    return QString();
  const qint32 fig = numero32(campoTexto(bd_, QStringLiteral("FI_Cod"), kTudo));
  const qint32 som = numero32(campoTexto(bd_, QStringLiteral("SO_Cod"), kTudo));
  return texto + kTab + campoTexto(bd_, QStringLiteral("RO_Nome"), kTudo) + kTab +
         cfg_.N_Fig(bd_.findEqual(QStringLiteral("FI_Cod"), fig, QStringLiteral("RSFig"),
                                  QStringLiteral("FI_NomeArq"), false)) +
         kTab +
         cfg_.N_Som(bd_.findEqual(QStringLiteral("SO_Cod"), som, QStringLiteral("RSSom"),
                                  QStringLiteral("SO_NomeArq"), false)) +
         kCrLf;
}

QString ScriptSelection::ListaManuaisJogos() {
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
      manual, {52});
  if (!aberto || !bd_.Records_Set(QStringLiteral("Select * from JG_Jogos"), jogos)) return QString();
  QString reply;
  bd_.MoveParaComecoDeArquivo(manual);
  while (!bd_.FimDeArquivo(manual)) {
    const QString nome = campoTexto(bd_, QStringLiteral("RO_Nome"), manual);
    const QString jogo =
        achaIgual(bd_, QStringLiteral("JG_Nome"), nome, jogos) ? campoTexto(bd_, 0, jogos) : QString();
    reply += nome + QString(5, QLatin1Char('\t')) + campoTexto(bd_, QStringLiteral("RO_Cod"), manual) + kTab +
             jogo + kCrLf;
    bd_.MoveProximoRegistro(manual);
  }
  return reply;
}

}  // namespace tavelo::manager
