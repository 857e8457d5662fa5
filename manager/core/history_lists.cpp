#include "manager/core/history_lists.h"

#include <array>

#include "common/db/bd.h"
#include "common/util/ansi.h"
#include "common/util/util_texto.h"
#include "manager/core/catalog_sets.h"
#include "manager/core/command_line.h"
#include "manager/core/lesson_tree.h"
#include "manager/core/script_selection.h"
#include "manager/core/state.h"

namespace tavelo::manager {
namespace {

const QString kTudo = QStringLiteral("RSTudo");
const QString kDisc = QStringLiteral("RSDisc");

}  // namespace

db::Fault HistoryLists::conjuntosDoCaminho() {
  if (!temCatalogo(bd_)) return {};
  return conjuntos(bd_,
                   {kTudo, kDisc, QStringLiteral("RSProj"), QStringLiteral("RSTop"), QStringLiteral("RSTema"),
                    QStringLiteral("RSNiv"), QStringLiteral("RSFig"), QStringLiteral("RSSom")});
}

db::Lido<QString> HistoryLists::CompletaHistorico(const QString& texto) {
  tree_.novaResposta();
  // A name or a path that could not be read would pass for a script that is not ready.
  if (const db::Fault f = conjuntos(bd_, {QStringLiteral("RSRot")})) return f;
  if (const db::Fault f = conjuntosDoCaminho()) return f;
  QString reply;
  qint32 ultimo = 0;
  // Indexes read once for all rows: a history is up to 20 rows, a block's many.
  IndiceCodigo nomes(bd_, QStringLiteral("RSRot"), QStringLiteral("RO_Cod"));
  IndiceCodigo selecao(bd_, kTudo, QStringLiteral("RO_Cod"));
  for (const QString& linha : texto.split(kCrLf)) {
    const QStringList campos = linha.split(kTab);
    qint32 codigo = numero32(campos.value(5));
    if (codigo <= 16) codigo = numero32(campos.value(4));
    if (codigo <= 0 || codigo == ultimo) continue;
    ultimo = codigo;
    const QString nome = nomes.vaiPara(codigo)
                             ? campoTexto(bd_, QStringLiteral("RO_Nome"), QStringLiteral("RSRot"))
                             : QString();
    reply += nome + QString(5, QLatin1Char('\t')) + QString::number(codigo) + kTab +
             caminho(codigo, selecao) + kCrLf;
  }
  return reply;
}

db::Lido<QString> HistoryLists::CaminhoRoteiro(qint32 codigo) {
  tree_.novaResposta();
  if (const db::Fault f = conjuntosDoCaminho()) return f;
  IndiceCodigo selecao(bd_, kTudo, QStringLiteral("RO_Cod"));
  return caminho(codigo, selecao);
}

QString HistoryLists::caminho(qint32 codigo, IndiceCodigo& selecao) {
  if (!temCatalogo(bd_) || !selecao.vaiPara(codigo)) return QString();
  struct Parte {
    QString coluna;  // of the selection
    QString alias;
    QString chave;
    bool nivel;
  };
  const std::array<Parte, 6> partes{{
      {QStringLiteral("PRxDI.DI_Cod"), kDisc, QStringLiteral("DI_Cod"), false},
      {QStringLiteral("PR_Cod"), QStringLiteral("RSProj"), QStringLiteral("PR_Cod"), false},
      {QStringLiteral("TO_Cod"), QStringLiteral("RSTop"), QStringLiteral("TO_Cod"), false},
      {QStringLiteral("TE_Cod"), QStringLiteral("RSTema"), QStringLiteral("TE_Cod"), false},
      {QStringLiteral("NI_Cod"), QStringLiteral("RSNiv"), QStringLiteral("NI_Cod"), true},
      {QStringLiteral("RO_Roteiros.DI_Cod"), kDisc, QStringLiteral("DI_Cod"), false},
  }};
  // The codes first: the look-ups below do not move the selection, but a
  // record read whole is what the path stands for.
  std::array<qint32, 6> codigos{};
  for (size_t i = 0; i < partes.size(); ++i) codigos[i] = numero32(campoTexto(bd_, partes[i].coluna, kTudo));
  QString caminho;
  for (size_t i = 0; i < partes.size(); ++i) {
    const Parte& p = partes[i];
    if (!achaIgual(bd_, p.chave, codigos[i], p.alias)) {
      caminho += QString(p.nivel ? 5 : 4, QLatin1Char('\t'));
    } else if (p.nivel) {
      caminho += tree_.MontaLinhaLista(codigos[i], p.alias, QStringLiteral("NI_Sigla"), kTab) +
                 campoTexto(bd_, QStringLiteral("NI_Dificuldade"), p.alias) + kTab;
    } else {
      caminho += tree_.MontaLinhaLista(codigos[i], p.alias, 1, kTab);
    }
  }
  return caminho;
}

db::Lido<QString> HistoryLists::ListaCursos() {
  const QString cursos = QStringLiteral("Classific");
  const auto lido = conjunto(bd_, cursos);
  if (!lido) return lido.falha();
  if (!*lido) return QString();
  QString reply;
  bd_.MoveParaComecoDeArquivo(cursos);
  while (!bd_.FimDeArquivo(cursos)) {
    reply += campoTexto(bd_, QStringLiteral("CL_Nome"), cursos) + kTab +
             campoTexto(bd_, QStringLiteral("CL_Cod"), cursos) + kCrLf;
    bd_.MoveProximoRegistro(cursos);
  }
  return reply;
}

db::Lido<QString> HistoryLists::NomesDisciplinas() {
  if (!temCatalogo(bd_)) return QString();
  if (const db::Fault f = conjuntos(bd_, {kDisc})) return f;
  QString reply;
  bd_.MoveParaComecoDeArquivo(kDisc);
  while (!bd_.FimDeArquivo(kDisc)) {
    reply += campoTexto(bd_, QStringLiteral("DI_Nome"), kDisc) + QString(5, QLatin1Char('\t')) +
             campoTexto(bd_, QStringLiteral("DI_Cod"), kDisc) + kCrLf;
    bd_.MoveProximoRegistro(kDisc);
  }
  return reply;
}

db::Lido<QString> HistoryLists::RoteirosDisciplina(const QString& texto) {
  if (!temCatalogo(bd_)) return QString();
  // The report reads every course's scripts; the selection the teacher made
  // (her course) comes back whatever happened: one left failed keeps its
  // query, and the next list reads that again.
  const auto antes = selection_.feita();
  const auto reply = roteirosDisciplina(texto);
  if (const db::Fault f = selection_.repoe(antes))
    bd_.Log(QStringLiteral("RSTudo - a seleção do curso será lida de novo: ") + f.description);
  return reply;
}

db::Lido<QString> HistoryLists::roteirosDisciplina(const QString& texto) {
  const qsizetype fim = texto.indexOf(kCrLf);
  const qint32 disc = numero32(fim < 0 ? texto : texto.left(fim));
  const QStringList linhas = fim < 0 ? QStringList() : texto.mid(fim + kCrLf.size()).split(kCrLf);

  // A selection that could not be read would answer a report without its runs.
  if (const db::Fault f = selection_.SelecionaRoteiros(QString(), QString())) return f;
  if (const db::Fault f = conjuntos(bd_, {kDisc})) return f;
  if (disc != 0) filtraIguais(bd_, kTudo, {{QStringLiteral("RO_Roteiros.DI_Cod"), disc}});
  // Report rows run to thousands: the selection is indexed once.
  IndiceCodigo selecao(bd_, kTudo, QStringLiteral("RO_Cod"));
  // A line's script in the selection: its name (and the selection on it), or none.
  auto roteiro = [&](const QStringList& campos) -> std::optional<QString> {
    const auto codigo = codigoInteiro(campos.value(1));
    if (!codigo || !selecao.vaiPara(*codigo)) return std::nullopt;
    return campoTexto(bd_, QStringLiteral("RO_Nome"), kTudo);
  };
  auto nomeDisciplina = [&](qint32 d) {
    return bd_.findEqual(QStringLiteral("DI_Cod"), d, kDisc, QStringLiteral("DI_Nome"), false);
  };

  QString reply;
  if (disc != 0) {
    reply = nomeDisciplina(disc) + QStringLiteral("#") + kCrLf;
    for (const QString& linha : linhas) {
      if (linha.isEmpty()) continue;
      const QStringList campos = linha.split(kTab);
      if (const auto nome = roteiro(campos))
        reply += campos.value(0) + kTab + *nome + kTab + campos.value(3) + kCrLf;
    }
  } else {
    QString trabalho;
    for (const QString& linha : linhas) {
      if (linha.isEmpty()) continue;
      const QStringList campos = linha.split(kTab);
      const auto nome = roteiro(campos);
      if (!nome) continue;
      const qint32 d = numero32(campoTexto(bd_, QStringLiteral("RO_Roteiros.DI_Cod"), kTudo));
      if (d <= 0) continue;
      trabalho += nomeDisciplina(d) + QStringLiteral("#") + campos.value(0) + kTab + *nome + kTab +
                  campos.value(3) + kCrLf;
    }
    if (!trabalho.isEmpty()) {
      const UtilTexto& ut = utilTexto();
      // Lines of one discipline together, the groups in the order of their names.
      const QString ordenado = ut.ProcessaLinhas(trabalho, kCrLf, QStringLiteral("#"), 1, 0, true);
      QString atual;
      bool primeiro = true;
      for (const QString& linha : ordenado.split(kCrLf)) {
        if (linha.isEmpty()) continue;
        const QString nome = ut.Antes(linha, QStringLiteral("#"));
        if (primeiro || nome != atual) reply += nome + QStringLiteral("#") + kCrLf;
        primeiro = false;
        atual = nome;
        reply += ut.Depois(linha, QStringLiteral("#")) + kCrLf;
      }
    }
  }
  return reply;
}

QStringList HistoryLists::partesRoteirosDisciplina(const QString& resposta, qsizetype limite) {
  if (toAnsi(resposta).size() <= limite) return {resposta};
  QStringList partes;
  QString parte, cabeca;
  qsizetype tamanho = 0;
  // The heading last written to the part, with no row under it yet.
  bool soCabeca = false;
  for (const QString& l : resposta.split(kCrLf)) {
    if (l.isEmpty()) continue;
    const QString linha = l + kCrLf;
    const qsizetype t = toAnsi(linha).size();
    // Rows hold TABs and no "#"; a heading is a name and "#".
    const bool titulo = !l.contains(kTab) && l.endsWith(QLatin1Char('#'));
    if (!parte.isEmpty() && tamanho + t > limite) {
      // A heading never closes a part: it opens the next one with its rows.
      if (soCabeca) parte.chop(cabeca.size());
      if (!parte.isEmpty()) partes << parte;
      parte.clear();
      tamanho = 0;
      if (!titulo && !cabeca.isEmpty()) {
        parte = cabeca;
        tamanho = toAnsi(cabeca).size();
      }
    }
    parte += linha;
    tamanho += t;
    soCabeca = titulo;
    if (titulo) cabeca = linha;
  }
  if (!parte.isEmpty()) partes << parte;
  return partes;
}

}  // namespace tavelo::manager
