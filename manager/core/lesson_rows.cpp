/*
 * Reads one lesson's stored rows and its revision, and keys them for a save to compare. leAula
 * opens a deferred read transaction unless one is already open. leLinhas runs the sub-piece, mode,
 * command and option queries in that order, then reads the revision, so rows and revision come
 * from one snapshot. LeituraAula::linhas turns the results into maps keyed by piece and part, mode
 * sequence, and command with its occurrence, setting aside the rowids of repeated keys. The
 * revision helpers read RV_RevisoesAula, write it and mark it seen, while mesmoValor and
 * valorLegivel compare and show values for a save's questions.
 */
#include "manager/core/lesson_rows.h"

#include <QMetaType>
#include <QRandomGenerator>
#include <QSysInfo>

#include <cmath>

#include "manager/core/command_line.h"

namespace tavelo::manager {
namespace {

// The sub-pieces with their figure, sound and animation; one whose figure,
// sound or animation row is missing stays listed, with an empty name.
const QString kPecas = QStringLiteral(
    "SELECT SP_SubPecas.rowid, SP_SubPecas.AU_Cod, SP_SubPecas.SP_SeqPeca, SP_SubPecas.SP_SeqSubPeca, "
    "SP_SubPecas.AN_Cod, SP_SubPecas.FI_Cod, SP_SubPecas.SO_Cod, SP_SubPecas.SP_Identificador, "
    "SP_SubPecas.SP_Opcao, SP_SubPecas.SP_Texto, SP_SubPecas.SP_Contorno, FI_Figuras.FI_NomeArq, "
    "SO_Sons.SO_NomeArq, AN_Animacoes.AN_Compilada FROM SP_SubPecas %1"
    "LEFT JOIN FI_Figuras ON FI_Figuras.FI_Cod = SP_SubPecas.FI_Cod "
    "LEFT JOIN SO_Sons ON SO_Sons.SO_Cod = SP_SubPecas.SO_Cod "
    "LEFT JOIN AN_Animacoes ON AN_Animacoes.AN_Cod = SP_SubPecas.AN_Cod "
    "WHERE SP_SubPecas.AU_Cod = ? "
    "ORDER BY SP_SubPecas.SP_SeqPeca, SP_SubPecas.SP_SeqSubPeca, SP_SubPecas.rowid");

// Ordering by sequence, then rowid, makes a later row of the same sequence the one linhas keeps.
const QString kModos = QStringLiteral(
    "SELECT rowid, AU_Cod, SM_Sequencia, AT_Cod, MD_Cod, SM_Figura, SM_Texto, SM_Som, SM_Opcao "
    "FROM SM_SubModos WHERE AU_Cod = ? ORDER BY SM_Sequencia, rowid");

// A kind of 0 (or below) has no commands, whatever the table holds for it.
const QString kComandos = QStringLiteral(
    "SELECT CM_ComplementosDeAula.TA_Cod, CM_ComplementosDeAula.CM_Nome, CM_ComplementosDeAula.CM_Cod "
    "FROM CM_ComplementosDeAula INNER JOIN AU_Aulas ON AU_Aulas.TA_Cod = CM_ComplementosDeAula.TA_Cod "
    "WHERE AU_Aulas.AU_Cod = ? AND AU_Aulas.TA_Cod > 0 "
    "ORDER BY CM_ComplementosDeAula.CM_Seq, CM_ComplementosDeAula.rowid");

// The inner join drops options whose command row is gone; each CASE gives null when OA_Aula is not
// above 0 or FI_Cod is below 1, so no lookup runs for those.
const QString kOpcoes = QStringLiteral(
    "SELECT OA.rowid, OA.AU_Cod, CM.CM_Cod, CM.CM_Seq, CM.CM_Nome, OA.FI_Cod, OA.OA_Aula, OA.OA_Texto, "
    "CASE WHEN OA.OA_Aula > 0 THEN (SELECT AU_Nome FROM AU_Aulas WHERE AU_Aulas.AU_Cod = OA.OA_Aula) END, "
    "CASE WHEN OA.FI_Cod >= 1 THEN (SELECT FI_NomeArq FROM FI_Figuras WHERE FI_Figuras.FI_Cod = OA.FI_Cod) "
    "END FROM OA_OpcoesDeAula OA INNER JOIN CM_ComplementosDeAula CM ON CM.CM_Cod = OA.CM_Cod "
    "WHERE OA.AU_Cod = ? ORDER BY CM.CM_Seq, OA.rowid");

// Key columns go through their text and numero32, whatever type the engine returned for them.
qint32 inteiro(const QVariant& v) { return numero32(db::textoDoValor(v)); }

// The range is inclusive and stops at the row's end; linhas takes 4..10 of a sub-piece row, which
// are the seven columns AN_Cod to SP_Contorno of kPecas.
QVariantList colunas(const std::vector<QVariant>& linha, size_t de, size_t ate) {
  QVariantList out;
  for (size_t c = de; c <= ate && c < linha.size(); ++c) out << linha[c];
  return out;
}

// Only these engine types count as numbers in mesmoValor; a text "1" is compared as text.
bool numerico(const QVariant& v) {
  switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
  }
}

}  // namespace

// The order must match the columns colunas copies in linhas: indexes 4..10 of kPecas, 3..8 of
// kModos and 5..7 of kOpcoes.
const QStringList& colunasPeca() {
  static const QStringList c{QStringLiteral("AN_Cod"),     QStringLiteral("FI_Cod"),
                             QStringLiteral("SO_Cod"),     QStringLiteral("SP_Identificador"),
                             QStringLiteral("SP_Opcao"),   QStringLiteral("SP_Texto"),
                             QStringLiteral("SP_Contorno")};
  return c;
}

const QStringList& colunasModo() {
  static const QStringList c{QStringLiteral("AT_Cod"),    QStringLiteral("MD_Cod"),
                             QStringLiteral("SM_Figura"), QStringLiteral("SM_Texto"),
                             QStringLiteral("SM_Som"),    QStringLiteral("SM_Opcao")};
  return c;
}

const QStringList& colunasOpcao() {
  static const QStringList c{QStringLiteral("FI_Cod"), QStringLiteral("OA_Aula"), QStringLiteral("OA_Texto")};
  return c;
}

LinhasDaAula LeituraAula::linhas() const {
  LinhasDaAula l;
  // The rows come in the text's order: a later row of a key is the one shown.
  const auto guarda = [](auto& mapa, const auto& chave, LinhaAula linha, std::vector<qint64>& ocultas) {
    // For piece (2,1) stored twice with rowids 5 and 9 (rowid order), 5 is put in pecasOcultas and
    // 9's values stay under the key.
    const auto [it, nova] = mapa.try_emplace(chave, linha);
    if (nova) return;
    ocultas.push_back(it->second.rowid);
    it->second = std::move(linha);
  };
  for (const auto& r : pecas.rows)
    guarda(l.pecas, ChavePeca{inteiro(r[2]), inteiro(r[3])}, LinhaAula{r[0].toLongLong(), colunas(r, 4, 10)},
           l.pecasOcultas);
  for (const auto& r : modos.rows) {
    guarda(l.modos, inteiro(r[2]), LinhaAula{r[0].toLongLong(), colunas(r, 3, 8)}, l.modosOcultos);
    // Counts every mode row, hidden ones included, so a save can tell the lesson held more rows
    // than the modes it received.
    ++l.linhasDeModo;
  }
  std::map<qint64, int> vistas;
  for (const auto& r : opcoes.rows) {
    const qint64 comando = r[2].toLongLong();
    // Options are never replaced: each row of a command gets the next ordinal, so command 7's rows
    // become (7,1) and (7,2), and no option is hidden.
    l.opcoes.try_emplace({comando, ++vistas[comando]}, LinhaAula{r[0].toLongLong(), colunas(r, 5, 7)});
  }
  return l;
}

db::Lido<RevisaoGuardada> leRevisao(const QSqlDatabase& db, qint32 code) {
  // A file that could not be brought to this version has no revisions: every
  // lesson in it is at revision 0.
  const auto tabela = db::linhas(
      db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'RV_RevisoesAula'"));
  // A failing lookup passes its fault to the caller instead of reading as revision 0.
  if (!tabela) return tabela.falha();
  if (tabela->empty()) return RevisaoGuardada{};
  // Read by name: a file whose revisions name no machine yet (one that could
  // not be brought to this version) reads as stored by nobody known.
  const auto r = db::le(db, QStringLiteral("SELECT * FROM RV_RevisoesAula WHERE AU_Cod = ?"), {code});
  if (!r) return r.falha();
  // A lesson with no revision row reads as revision 0, edition 0 and no machine.
  if (r->rows.empty()) return RevisaoGuardada{};
  RevisaoGuardada g;
  // Only the first row is read; any of these columns that is absent keeps its default.
  for (size_t c = 0; c < r->columns.size(); ++c) {
    const QString& nome = r->columns[c].name;
    const QVariant& v = r->rows.front()[c];
    if (nome.compare(QLatin1String("RV_Revisao"), Qt::CaseInsensitive) == 0) g.revisao = v.toLongLong();
    if (nome.compare(QLatin1String("RV_Edicao"), Qt::CaseInsensitive) == 0) g.edicao = v.toLongLong();
    if (nome.compare(QLatin1String("RV_Maquina"), Qt::CaseInsensitive) == 0) g.maquina = db::textoDoValor(v);
    if (nome.compare(QLatin1String("RV_Vistas"), Qt::CaseInsensitive) == 0) g.vistas = db::textoDoValor(v);
  }
  return g;
}

db::Fault gravaRevisao(const QSqlDatabase& db, qint32 code, qint64 edicao) {
  // Each write draws a new revision number with novaEdicao and records this machine's name with
  // the editing.
  return db::exec(db,
                  QStringLiteral("INSERT OR REPLACE INTO RV_RevisoesAula (AU_Cod, RV_Revisao, RV_Edicao, "
                                 "RV_Maquina) VALUES (?, ?, ?, ?)"),
                  {code, novaEdicao(), edicao, maquinaAtual()});
}

db::Fault gravaVista(const QSqlDatabase& db, qint32 code, qint64 edicao) {
  // Appends a space and the editing number, the form vistaPor searches; it only changes an
  // existing row of the lesson.
  return db::exec(
      db, QStringLiteral("UPDATE RV_RevisoesAula SET RV_Vistas = RV_Vistas || ' ' || ? WHERE AU_Cod = ?"),
      {QString::number(edicao), code});
}

bool vistaPor(const QString& vistas, qint64 edicao) {
  // Padding both ends makes only whole numbers match: in " 12 345", editing 34 is not found but
  // 345 is; editing 0 never matches.
  return edicao != 0 &&
         (vistas + QLatin1Char(' ')).contains(QLatin1Char(' ') + QString::number(edicao) + QLatin1Char(' '));
}

QString maquinaAtual() {
  const QString dada = qEnvironmentVariable("TAVELO_MAQUINA");
  // An unset or empty TAVELO_MAQUINA falls back to the host name.
  return dada.isEmpty() ? QSysInfo::machineHostName() : dada;
}

qint64 novaEdicao() {
  qint64 n = 0;
  while (n == 0) n = qint64(QRandomGenerator::system()->generate64() >> 1);
  return n;
}

namespace {

db::Lido<LeituraAula> leLinhas(const QSqlDatabase& db, qint32 code, bool comAula) {
  LeituraAula a;
  // With comAula the inner join is placed before the left joins, so sub-piece rows of a code
  // missing from AU_Aulas are left out.
  const QString pecas = kPecas.arg(
      comAula ? QStringLiteral("INNER JOIN AU_Aulas ON AU_Aulas.AU_Cod = SP_SubPecas.AU_Cod ") : QString());
  auto r = db::le(db, pecas, {code});
  if (!r) return r.falha();
  a.pecas = *r;
  r = db::le(db, kModos, {code});
  if (!r) return r.falha();
  a.modos = *r;
  r = db::le(db, kComandos, {code});
  if (!r) return r.falha();
  a.comandos = *r;
  // A kind without commands carries no options: its texts end at "<VOA>".
  if (!a.comandos.rows.empty()) {
    r = db::le(db, kOpcoes, {code});
    if (!r) return r.falha();
    a.opcoes = *r;
  }
  // Read after the rows and in the same transaction, so the revision describes these rows.
  const auto revisao = leRevisao(db, code);
  if (!revisao) return revisao.falha();
  a.revisao = revisao->revisao;
  a.edicao = revisao->edicao;
  a.maquina = revisao->maquina;
  a.vistas = revisao->vistas;
  return a;
}

}  // namespace

db::Lido<LeituraAula> leAula(const QSqlDatabase& db, qint32 code, bool comAula) {
  // Inside a transaction already (a save's), its snapshot serves.
  if (db::inTransaction(db)) return leLinhas(db, code, comAula);
  // Otherwise one read transaction: no other machine's save falls between
  // the rows and their revision.
  if (const db::Fault f = db::exec(db, QStringLiteral("BEGIN DEFERRED"))) return f;
  auto lida = leLinhas(db, code, comAula);
  // Only read: ending it cannot lose anything.
  (void)db::exec(db, QStringLiteral("COMMIT"));
  // If the commit left the transaction open, it is rolled back so the connection holds nothing
  // after the read.
  if (db::inTransaction(db)) (void)db::exec(db, QStringLiteral("ROLLBACK"));
  return lida;
}

bool mesmoValor(const QVariant& a, const QVariant& b) {
  const bool nulo = !a.isValid() || a.isNull();
  // Invalid and null are both "no value": either one equals only another, and never "" or 0.
  if (nulo || !b.isValid() || b.isNull()) return nulo && (!b.isValid() || b.isNull());
  // Int 1 and double 1.0 are equal; int 1 and text "1" are compared through their text.
  if (numerico(a) && numerico(b)) return a.toDouble() == b.toDouble();
  return db::textoDoValor(a) == db::textoDoValor(b);
}

QString valorLegivel(const QVariant& v) {
  const QString t = db::textoDoValor(v);
  if (t.isEmpty()) return QStringLiteral("nada");
  // Text longer than 40 characters shows its first 37 followed by "...", so at most 40 appear
  // between the quotes.
  return QLatin1Char('"') + (t.size() > 40 ? t.left(37) + QStringLiteral("...") : t) + QLatin1Char('"');
}

}  // namespace tavelo::manager
