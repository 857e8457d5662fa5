/*
 * Answers the catalogue list requests of the script tree: disciplines, then projects, topics,
 * themes, levels and scripts, each narrowed by the codes of the path chosen so far. lista opens
 * the catalogue sets, filters the selection set to the rows equal to that path, and then lists the
 * requested level's rows whose codes the filtered selection still holds, so only branches that
 * lead to a script appear. Each line is a code, a text column, a figure path and a sound path
 * joined by TABs. A database without a catalogue gets an empty reply, and a failure to open the
 * sets is answered as that failure.
 */
#include "manager/core/lesson_tree.h"

#include <array>

#include "common/config/tavelo_ruvo.h"
#include "common/db/bd.h"
#include "common/transport/cod_mensagem.h"
#include "manager/core/catalog_sets.h"
#include "manager/core/command_line.h"

namespace tavelo::manager {
namespace {

// The selection set that every list reads; lista filters it by the path before it lists anything.
const QString kTudo = QStringLiteral("RSTudo");

// The selection's columns that the path fills, in path order.
const std::array<QString, 6> kChaves{QStringLiteral("PRxDI.DI_Cod"), QStringLiteral("PR_Cod"),
                                     QStringLiteral("TO_Cod"),       QStringLiteral("TE_Cod"),
                                     QStringLiteral("NI_Cod"),       QStringLiteral("RO_Roteiros.DI_Cod")};

}  // namespace

// Builds the line of the alias's current row: code, column campo, figure path and sound path. fim
// is CRLF for a whole line, or TAB when the caller appends more (levels add their difficulty).
QString LessonTree::MontaLinhaLista(qint32 codigo, const QString& alias, const QVariant& campo,
                                    const QString& fim) {
  // A null media code is 0, which names no row.
  const qint32 fig = numero32(campoTexto(bd_, QStringLiteral("FI_Cod"), alias));
  const qint32 som = numero32(campoTexto(bd_, QStringLiteral("SO_Cod"), alias));
  // Each media code's path is looked up in RSFig or RSSom once and kept in figuras_ or sons_, so
  // later rows with the same code, 0 included, reuse it.
  auto figura = figuras_.find(fig);
  if (figura == figuras_.end())
    figura =
        figuras_.insert(fig, cfg_.N_Fig(bd_.findEqual(QStringLiteral("FI_Cod"), fig, QStringLiteral("RSFig"),
                                                      QStringLiteral("FI_NomeArq"), false)));
  auto somPath = sons_.find(som);
  if (somPath == sons_.end())
    somPath =
        sons_.insert(som, cfg_.N_Som(bd_.findEqual(QStringLiteral("SO_Cod"), som, QStringLiteral("RSSom"),
                                                   QStringLiteral("SO_NomeArq"), false)));
  return QString::number(codigo) + kTab + campoTexto(bd_, campo, alias) + kTab + *figura + kTab + *somPath +
         fim;
}

QString LessonTree::filhos(const QString& alias, const QString& parentColumn, qint32 parent,
                           const QString& codeColumn, const QString& key) {
  QString reply;
  // achaIgual puts the cursor on the parent's first child; a parent with no children gives an
  // empty reply.
  if (!achaIgual(bd_, parentColumn, parent, alias)) return reply;
  // Which codes the filtered selection holds, read once for all children.
  const QSet<qint64> comRoteiro = valoresDe(bd_, kTudo, key);
  // The catalogue sets are ordered by their parent: its children stand together.
  while (!bd_.FimDeArquivo(alias) && numero32(campoTexto(bd_, parentColumn, alias)) == parent) {
    const qint32 code = numero32(campoTexto(bd_, codeColumn, alias));
    // A child whose code the filtered selection lacks leads to no script and is left out.
    if (comRoteiro.contains(code)) reply += MontaLinhaLista(code, alias, 1, kCrLf);
    bd_.MoveProximoRegistro(alias);
  }
  return reply;
}

db::Fault LessonTree::conjuntosDaArvore() {
  return conjuntos(bd_, {kTudo, QStringLiteral("RSDisc"), QStringLiteral("RSProj"), QStringLiteral("RSTop"),
                         QStringLiteral("RSTema"), QStringLiteral("RSNiv"), QStringLiteral("RSFig"),
                         QStringLiteral("RSSom")});
}

db::Lido<QString> LessonTree::ListaDisciplinas(const QString& filtro) {
  novaResposta();
  // A database without a catalogue answers an empty list, not a failure.
  if (!temCatalogo(bd_)) return QString();
  if (const db::Fault f = conjuntosDaArvore()) return f;
  const QString disc = QStringLiteral("RSDisc");
  const QSet<qint64> comRoteiro = valoresDe(bd_, kTudo, kChaves[0]);
  QString reply;
  bd_.MoveParaComecoDeArquivo(disc);
  // Every discipline row is walked; a non-empty filter keeps only rows whose DI_Filtro equals it.
  while (!bd_.FimDeArquivo(disc)) {
    // The filter word is compared exactly, whatever the column's collation.
    const bool filtroOk = filtro.isEmpty() || campoTexto(bd_, QStringLiteral("DI_Filtro"), disc) == filtro;
    const qint32 code = numero32(campoTexto(bd_, QStringLiteral("DI_Cod"), disc));
    if (filtroOk && comRoteiro.contains(code)) reply += MontaLinhaLista(code, disc, 1, kCrLf);
    bd_.MoveProximoRegistro(disc);
  }
  return reply;
}

db::Lido<QString> LessonTree::lista(quint32 code, const QString& texto) {
  // Disciplines take no path; their text is the filter word.
  if (code == MSG_LISTA_DISCIPLINAS) return ListaDisciplinas(texto);
  novaResposta();
  if (code < MSG_LISTA_PROJETOS || code > MSG_LISTA_ROTEIROS || !temCatalogo(bd_)) return QString();
  if (const db::Fault f = conjuntosDaArvore()) return f;
  // Each code past MSG_LISTA_PROJETOS takes one more path code: projects take one,
  // MSG_LISTA_PROJETOS+2 takes three. When the text does not yield them, the reply is empty.
  const int campos = int(code - MSG_LISTA_PROJETOS) + 1;
  const auto path = codigosInteiros(texto, QStringLiteral(";"), campos);
  if (!path) return QString();
  QList<QPair<QString, QVariant>> filtro;
  // The i-th path code is paired with kChaves[i]; for example, the path "3;7" filters PRxDI.DI_Cod
  // = 3 and PR_Cod = 7.
  for (int i = 0; i < campos; ++i) filtro.append({kChaves[size_t(i)], (*path)[i]});
  filtraIguais(bd_, kTudo, filtro);

  switch (code) {
    case MSG_LISTA_PROJETOS:
      // Children are listed under the path code of their parent; projects use the discipline,
      // path[0].
      return filhos(QStringLiteral("RSProj"), QStringLiteral("DI_Cod"), (*path)[0], QStringLiteral("PR_Cod"),
                    QStringLiteral("PR_Cod"));
    case MSG_LISTA_TOPICOS:
      return filhos(QStringLiteral("RSTop"), QStringLiteral("PR_Cod"), (*path)[1], QStringLiteral("TO_Cod"),
                    QStringLiteral("TO_Cod"));
    case MSG_LISTA_TEMAS:
      return filhos(QStringLiteral("RSTema"), QStringLiteral("TO_Cod"), (*path)[2], QStringLiteral("TE_Cod"),
                    QStringLiteral("TE_Cod"));
    // Levels hang under no parent: every level row is walked and kept when the selection uses it,
    // and its line adds NI_Sigla, then NI_Dificuldade.
    case MSG_LISTA_NIVEIS: {
      const QString niv = QStringLiteral("RSNiv");
      const QSet<qint64> comRoteiro = valoresDe(bd_, kTudo, QStringLiteral("NI_Cod"));
      QString reply;
      bd_.MoveParaComecoDeArquivo(niv);
      while (!bd_.FimDeArquivo(niv)) {
        const qint32 nivel = numero32(campoTexto(bd_, QStringLiteral("NI_Cod"), niv));
        if (comRoteiro.contains(nivel))
          reply += MontaLinhaLista(nivel, niv, QStringLiteral("NI_Sigla"), kTab) +
                   campoTexto(bd_, QStringLiteral("NI_Dificuldade"), niv) + kCrLf;
        bd_.MoveProximoRegistro(niv);
      }
      return reply;
    }
    case MSG_LISTA_DISC_ROTEIRO: {
      const QString disc = QStringLiteral("RSDisc");
      // Disciplines again, this time matched by the scripts' own DI_Cod column rather than the
      // project one.
      const QSet<qint64> comRoteiro = valoresDe(bd_, kTudo, kChaves[5]);
      QString reply;
      bd_.MoveParaComecoDeArquivo(disc);
      while (!bd_.FimDeArquivo(disc)) {
        const qint32 d = numero32(campoTexto(bd_, QStringLiteral("DI_Cod"), disc));
        if (comRoteiro.contains(d)) reply += MontaLinhaLista(d, disc, 1, kCrLf);
        bd_.MoveProximoRegistro(disc);
      }
      return reply;
    }
    default: {  // MSG_LISTA_ROTEIROS: every script of the filtered selection
      QString reply;
      // Here the selection itself is walked: each remaining row gives its RO_Cod and RO_Nome.
      bd_.MoveParaComecoDeArquivo(kTudo);
      while (!bd_.FimDeArquivo(kTudo)) {
        reply += MontaLinhaLista(numero32(campoTexto(bd_, QStringLiteral("RO_Cod"), kTudo)), kTudo,
                                 QStringLiteral("RO_Nome"), kCrLf);
        bd_.MoveProximoRegistro(kTudo);
      }
      return reply;
    }
  }
}

}  // namespace tavelo::manager
