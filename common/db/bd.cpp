// Connections, slots and aliases: the object's state, opening and closing
// connections and record sets, alias resolution and the error reporter.
#include "common/db/bd.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

#include <cmath>
#include <utility>

#include "common/db/bd_p.h"
#include "common/db/dialect.h"
#include "common/db/engine.h"
#include "common/db/query_keys.h"
#include "common/util/clock.h"
#include "common/util/msgbox.h"

namespace tavelo {

using db::Fault;
using db::isEmptyText;
using db::isEmptyValue;
using db::isNumberType;
using db::RecordSet;
using db::toText;

namespace {

// The folders whose databases failed to open and were told, in this program.
QSet<QString>& foldersTold() {
  // Shared by every BD object in the process, so once a folder has been told, every object only
  // logs that folder's failures.
  static QSet<QString> folders;
  return folders;
}

QString folderOf(const QString& file) {
  QString f = file;
  f.replace(u'\\', u'/');
  // Example: "C:\Dados\Alunos.mdb" gives "c:/dados". A name without a separator gives the empty
  // text, so all such files share one entry.
  return f.left(std::max(0, int(f.lastIndexOf(u'/')))).toLower();
}

// A table name alone (or in brackets) opens the whole table.
QString commandText(const QString& tabela, int tipoTabela) {
  // Matches one bracketed name, or one run of word characters, with surrounding spaces; anything
  // else is taken as a query.
  static const QRegularExpression bare(QStringLiteral("^\\s*(\\[[^\\]]+\\]|[\\w]+)\\s*$"),
                                       QRegularExpression::UseUnicodePropertiesOption);
  const auto m = bare.match(tabela);
  // tipoTabela 2 makes the whole trimmed text a table name, even when it holds spaces or other
  // characters.
  if (m.hasMatch() || tipoTabela == 2) {
    QString name = m.hasMatch() ? m.captured(1) : tabela.trimmed();
    if (name.startsWith(u'[')) name = name.mid(1, name.size() - 2);
    // Inner double quotes are doubled so the name stays one quoted identifier: [Notas "A"] becomes
    // "Notas ""A""".
    name.replace(u'"', QStringLiteral("\"\""));
    return QStringLiteral("SELECT * FROM \"%1\"").arg(name);
  }
  return db::translateJetSql(tabela);
}

}  // namespace

bool BD::Impl::naConexao(const db::RecordSet& rs, int c) const {
  // Compared by connection name, since Source gives each opened database a unique name.
  return Conexoes[c].isValid() && rs.database().connectionName() == Conexoes[c].connectionName();
}

void BD::Impl::marcaTransacao(int c) {
  // Records every open set on connection c with its current version, as one list pushed per call
  // onto that connection's stack.
  std::vector<MarcaConjunto> m;
  for (const auto& rs : Tabelas)
    if (rs && rs->isOpen() && naConexao(*rs, c)) m.push_back({rs, rs->version()});
  marcas[c].push_back(std::move(m));
}

void BD::Impl::confirmaAte(int c, int ate) {
  while (int(marcas[c].size()) > std::max(0, ate)) marcas[c].pop_back();
}

db::RecordSet* BD::Impl::recordSet(int slot, Fault& fault) const {
  // Slot 0 never holds a set; slots start at 1.
  if (Tabelas.empty() || slot < 1 || slot >= int(Tabelas.size())) {
    fault = Fault{db::kSubscript, QStringLiteral("Subscrito fora do intervalo")};
    return nullptr;
  }
  RecordSet* rs = Tabelas[size_t(slot)].get();
  if (!rs) {
    fault = Fault{91, QStringLiteral("Variável de objeto não definida")};
    return nullptr;
  }
  // A slot that exists but is closed, as after a failed open, gets kClosed rather than being
  // returned.
  if (!rs->isOpen()) {
    fault = Fault{db::kClosed, QStringLiteral("A operação não é permitida quando o objeto está fechado.")};
    return nullptr;
  }
  return rs;
}

BD::BD() : d(std::make_unique<Impl>()) {}

BD::~BD() {
  // Boxes still held by a transaction nobody ended are only logged: no box from a destructor.
  for (const Impl::Aviso& a : d->avisosAdiados) Log(a.titulo + QStringLiteral(": ") + a.texto);
  // Record sets close before the connection handles are dropped and the engine names are closed.
  for (auto& rs : d->Tabelas)
    if (rs) rs->close();
  d->Tabelas.clear();
  for (auto& c : d->Conexoes) c = QSqlDatabase();
  // Only the names this object opened are closed.
  for (const QString& name : d->connectionNames) db::closeDatabase(name);
}

// ---------------------------------------------------------------- reporting

void BD::Reporta_Erro(const QVariant& Alias, int Numero, const QString& Texto, const QString& NomeRotina,
                      bool keepEdit) {
  // Resolved before the zero check, so even Numero 0 moves the current slot to the alias.
  const int slot = Resolve_Alias(Alias, true);
  if (Numero == 0) return;
  QString text = Texto;
  int icon = vbCritical;
  if (Numero == db::kNoField) {
    text += kCrLf + QStringLiteral("O nome do campo não esta na tabela !!!");
  } else if (Numero == db::kNoCurrentRecord || Numero == db::kNotAllowed || Numero == db::kProvider) {
    icon = vbInformation;
  }
  avisa(text, vbOKOnly + icon, toText(Alias) + QStringLiteral(" - ") + NomeRotina);
  // Unless keepEdit is set, a set left mid-edit has its edit cancelled, so the next call does not
  // start inside that edit.
  if (keepEdit) return;
  Fault f;
  if (RecordSet* rs = d->recordSet(slot, f); rs && rs->editMode() >= db::kEditInProgress) rs->cancelUpdate();
}

db::RecordSet* BD::setOrReport(const QVariant& Alias, const QString& member) {
  Fault f;
  RecordSet* rs = d->recordSet(Resolve_Alias(Alias, true), f);
  // recordSet always sets a fault when it returns null, so a failure here is always reported.
  if (!rs) reportUntrapped(Alias, f, member);
  return rs;
}

void BD::reportUntrapped(const QVariant& Alias, const Fault& f, const QString& member) {
  if (!f) return;
  QString text = f.description;
  if (f.number == db::kNoField) text += kCrLf + QStringLiteral("O nome do campo não esta na tabela !!!");
  avisa(text, vbOKOnly + vbCritical, toText(Alias) + QStringLiteral(" - ") + member);
}

void BD::avisa(const QString& texto, int botoes, const QString& titulo) {
  // When the current connection failed in Source, messages only go to the log, so one missing
  // database does not set off a chain of boxes.
  if (d->semConexao && !d->Conexoes[d->ConexaoAtual].isValid()) {
    Log(titulo + QStringLiteral(": ") + texto);
    return;
  }
  // Inside a transaction, messages wait in avisosAdiados until mostraAvisosAdiados runs.
  if (d->transacaoEmCurso()) {
    d->avisosAdiados.append({texto, botoes, titulo});
    return;
  }
  MsgBox(texto, botoes, titulo);
}

void BD::mostraAvisosAdiados() {
  if (d->transacaoEmCurso()) return;
  // Taken out first: a box's own failure report must not loop over this list.
  const QList<Impl::Aviso> avisos = std::exchange(d->avisosAdiados, {});
  for (const Impl::Aviso& a : avisos) MsgBox(a.texto, a.botoes, a.titulo);
}

// ---------------------------------------------------------------- connections

QString BD::Linha_Conexao() {
  // Reading the prefix also sets the current slot to 0.
  d->TabelaAtual = 0;
  return d->PrefixoConexao.isEmpty() ? QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=")
                                     : d->PrefixoConexao;
}

void BD::Linha_Conexao(const QVariant& vNewValue) { d->PrefixoConexao = vNewValue.toString(); }

QSqlDatabase BD::Source() const { return d->Conexoes[0]; }

bool BD::Source(const QVariant& vNewValue) { return Source(vNewValue, SourceMode::Existing); }

bool BD::Source(const QVariant& vNewValue, SourceMode mode) { return Source(vNewValue, mode, true); }

bool BD::Source(const QVariant& vNewValue, SourceMode mode, bool mostraErro) {
  const QString text = vNewValue.toString();
  const int c = d->ConexaoAtual;
  // Releasing a connection inside its transaction would leave the transaction,
  // and its write lock, with the record sets that still hold the connection.
  if (d->transactionDepth[c] > 0) {
    const Fault aberta{db::kNotAllowed,
                       QStringLiteral("Há uma transação aberta nesta conexão: ela precisa terminar "
                                      "antes que outra conexão seja aberta.")};
    if (mostraErro)
      reportUntrapped(QStringLiteral("Source"), aberta, QStringLiteral("Source"));
    else
      Log(QStringLiteral("Source: ") + aberta.description);
    return false;
  }
  d->Conexoes[c] = QSqlDatabase();  // the previous one is released; its record sets keep it
  d->transactionDepth[c] = 0;
  d->readOnlyConnection[c] = mode == SourceMode::ReadOnly;
  // A text naming a provider is a whole connection line. Any other text is a data source appended
  // to the prefix, and the prefix is cleared after this attempt.
  const QString connection = text.toUpper().contains(u"PROVIDER") ? text : Linha_Conexao() + text;
  d->TextosConexao[c] = text;
  // Each attempt gets a fresh unique connection name, so no two connections share one.
  const QString name = QStringLiteral("tavelo_bd_") + QUuid::createUuid().toString(QUuid::Id128);
  QSqlDatabase db;
  const db::OpenMode how = mode == SourceMode::Create     ? db::OpenMode::Create
                           : mode == SourceMode::ReadOnly ? db::OpenMode::ReadOnly
                                                          : db::OpenMode::Existing;
  const Fault f = db::openDatabase(connection, name, how, db);
  d->TabelaAberta = false;
  d->PrefixoConexao.clear();
  d->semConexao = false;
  d->falhaDaConexao[c] = f;
  if (f) {
    // One message for a folder whose databases cannot be opened (a read-only
    // or missing data folder): the next database of the same folder is only logged.
    const QString folder = folderOf(db::dataSourceOf(connection));
    // Each folder is shown once. A later failure in the same folder, or any failure with
    // mostraErro false, only goes to the log.
    if (!mostraErro || foldersTold().contains(folder)) {
      Log(db::dataSourceOf(connection) + QStringLiteral(" - Source: ") + f.description);
    } else {
      foldersTold().insert(folder);
      reportUntrapped(db::dataSourceOf(connection), f, QStringLiteral("Source"));
    }
    d->semConexao = true;
    return false;
  }
  // A success clears the folder, so a new failure there is shown again.
  foldersTold().remove(folderOf(db::dataSourceOf(connection)));
  d->connectionNames << name;
  d->Conexoes[c] = db;
  d->busyTimeoutMs[c] = db::kBusyTimeoutMs;
  return true;
}

// Only connections 0 and 1 exist; any other number selects 0.
void BD::SourceAtual(int Num) { d->ConexaoAtual = (Num == 0 || Num == 1) ? Num : 0; }

bool BD::isConnected() const { return d->Conexoes[d->ConexaoAtual].isOpen(); }

const db::Fault& BD::FalhaDaConexao() const { return d->falhaDaConexao[d->ConexaoAtual]; }

bool BD::storeBeforeClosing(int slot, const QString& member) {
  // An empty or out-of-range slot has nothing to store and counts as success.
  if (slot < 1 || slot > d->slotCount() || !d->Tabelas[size_t(slot)]) return true;
  RecordSet* rs = d->Tabelas[size_t(slot)].get();
  if (!rs->isOpen() || !rs->hasPendingEdit()) return true;
  const Fault f = rs->storePending();
  if (!f) return true;
  const QString name = d->NomesTabelas[size_t(slot)];
  // The slot is named by its alias when it has one, else by its number.
  reportUntrapped(name.isEmpty() ? QVariant(slot) : QVariant(name), f, member);
  return false;
}

bool BD::Fechar() {
  // Closing inside a transaction would drop its writes with the connection.
  if (d->transactionDepth[d->ConexaoAtual] > 0) {
    reportUntrapped(
        QStringLiteral("Fechar"),
        Fault{db::kNotAllowed, QStringLiteral("Há uma transação aberta nesta conexão: ela precisa "
                                              "terminar antes que a conexão seja fechada.")},
        QStringLiteral("Fechar"));
    return false;
  }
  // Each pending edit is stored first. The first failure stops Fechar with everything still open.
  for (int slot = 1; slot <= d->slotCount(); ++slot)
    if (!storeBeforeClosing(slot, QStringLiteral("Fechar"))) return false;
  // Every slot and the connection close, whatever state each slot is in.
  for (auto& rs : d->Tabelas)
    if (rs) rs->close();
  d->Tabelas.clear();
  d->NomesTabelas.clear();
  d->slotsFalhos.clear();
  const int c = d->ConexaoAtual;
  if (d->Conexoes[c].isValid()) {
    const QString name = d->Conexoes[c].connectionName();
    d->Conexoes[c] = QSqlDatabase();
    d->transactionDepth[c] = 0;
    d->marcas[c].clear();
    // Runs after the depth is zeroed and the marks are cleared for this connection.
    mostraAvisosAdiados();
    // Every copy of the connection closes with it; the name goes with the object.
    if (d->connectionNames.contains(name)) {
      QSqlDatabase db = QSqlDatabase::database(name, false);
      db.close();
    }
  }
  return true;
}

bool BD::FechaTabela(const QVariant& Alias) {
  const int slot = Resolve_Alias(Alias, false);
  // FechaTabela never closes slot 1 or a slot past the last, and still returns true for them.
  if (slot >= 2 && slot <= d->slotCount()) {
    if (!storeBeforeClosing(slot, QStringLiteral("FechaTabela"))) return false;
    if (auto& rs = d->Tabelas[size_t(slot)]) rs->close();
    d->Tabelas[size_t(slot)].reset();
    d->NomesTabelas[size_t(slot)].clear();
    d->slotsFalhos.remove(slot);
  }
  return true;
}

bool BD::Records_Set(const QString& Tabela, const QVariant& Alias, const QString& Cod_String, int Abertura,
                     int Rede, int TipoTabela) {
  return openSlot(Tabela, Alias, {}, Cod_String, Abertura, Rede, TipoTabela);
}

bool BD::openWithParameters(const QString& Tabela, const QVariant& Alias, const QVariantList& Parametros,
                            int Abertura, int Rede, int TipoTabela, bool mostraErro) {
  return openSlot(Tabela, Alias, Parametros, QString(), Abertura, Rede, TipoTabela, mostraErro);
}

bool BD::openSlot(const QString& Tabela, const QVariant& Alias, const QVariantList& params,
                  const QString& Cod_String, int Abertura, int Rede, int TipoTabela, bool mostraErro) {
  Q_UNUSED(Abertura);  // every cursor is a client-side static one
  const int slot = Resolve_Alias(Alias, false);
  auto failBox = [&](const Fault& f) {
    // The failure is kept per slot, so ExisteAlias answers false and Reabre can retry.
    if (slot >= 1) d->slotsFalhos.insert(slot, f);
    const QString texto = Tabela + kCrLf + QString::number(f.number) + u'\t' + f.description;
    if (mostraErro)
      avisa(texto, vbOKOnly, toText(Alias));
    else
      Log(toText(Alias) + QStringLiteral(": ") + texto);
    return false;
  };
  if (slot < 1) return failBox(Fault{db::kSubscript, QStringLiteral("Subscrito fora do intervalo")});
  if (slot >= int(d->Tabelas.size())) {
    // Both vectors grow together, so a slot index is valid in each.
    d->Tabelas.resize(size_t(slot) + 1);
    d->NomesTabelas.resize(size_t(slot) + 1);
  }
  // A pending edit in the slot's old set is stored first; if that fails, the old set stays in
  // place.
  if (!storeBeforeClosing(slot, QStringLiteral("Records_Set"))) return false;
  auto rs = std::make_shared<RecordSet>();
  // The old set is replaced before opening, so a failed open leaves a closed set in the slot, not
  // the old rows.
  d->Tabelas[size_t(slot)] = rs;
  // The alias names its slot whether or not the set opens: an alias that did
  // not open then refuses reads and edits, instead of landing on slot 1.
  if (Alias.metaType().id() == QMetaType::QString && !Alias.toString().isEmpty())
    d->NomesTabelas[size_t(slot)] = Alias.toString();
  if (!Tabela.isEmpty()) {
    rs->cacheSize = 10;
    if (!d->Conexoes[d->ConexaoAtual].isValid())
      return failBox(
          Fault{db::kClosed, QStringLiteral("A operação não é permitida quando o objeto está fechado.")});
    const int c = d->ConexaoAtual;
    // Rede 1 or a read-only connection opens the set read-only; a DISTINCTROW text is flagged to
    // the record set.
    if (Fault f = rs->open(d->Conexoes[c], commandText(Tabela, TipoTabela), params,
                           Rede == 1 || d->readOnlyConnection[c], db::isDistinctRow(Tabela)))
      return failBox(f);
    if (!Cod_String.isEmpty()) {
      QString error;
      auto c = db::Criterion::parse(Cod_String, &error);
      Fault f = c ? rs->bindCriterion(*c) : Fault{db::kProvider, error};
      if (f) {
        rs->close();  // not opened as asked: the alias refuses like any that did not open
        return failBox(f);
      }
      // The criterion moves the set to its first match from the current row, or from row 0. With
      // no match the set goes to its first row.
      if (!rs->find(*c, rs->position() < 0 ? 0 : rs->position())) rs->moveFirst();
    }
  }
  d->slotsFalhos.remove(slot);
  d->TabelaAberta = true;
  return true;
}

int BD::Resolve_Alias(const QVariant& Alias, bool Log) {
  // An invalid or empty alias keeps the current slot.
  if (!Alias.isValid()) return d->TabelaAtual;
  QString name;
  double number = 0;
  if (Alias.metaType().id() == QMetaType::QString) {
    name = *static_cast<const QString*>(Alias.constData());
    if (name.isEmpty()) return d->TabelaAtual;
    // Only a text that starts like a number is read as one.
    qsizetype i = 0;
    while (i < name.size() && name[i].isSpace()) ++i;
    // Example: " 3" and "-2" are read as numbers and "Notas" is not. A number that is not positive
    // falls through to the name search.
    if (i < name.size() && (name[i].isDigit() || name[i] == u'-' || name[i] == u'+' || name[i] == u'.'))
      number = db::contiguousLeadingNumber(name);
  } else if (isNumberType(Alias)) {
    number = Alias.toDouble();
  } else {
    name = Alias.toString();
    number = db::contiguousLeadingNumber(name);
  }
  if (number > 0) {
    // Example: 2.5 gives slot 2 and 3.5 gives slot 4.
    const double slot = std::nearbyint(number);  // halves to the even slot
    // A slot past the 16-bit signed range falls back to 1.
    if (slot > 32767) {
      d->TabelaAtual = 1;
      return 1;
    }
    d->TabelaAtual = int(slot);
    return d->TabelaAtual;
  }
  if (d->NomesTabelas.empty()) {
    d->TabelaAtual = 1;
    return 1;
  }
  // Names compare ignoring case. The first match wins, so a duplicated alias only reaches its
  // lower slot.
  for (int i = 1; i < int(d->NomesTabelas.size()); ++i)
    if (d->NomesTabelas[size_t(i)].compare(name, Qt::CaseInsensitive) == 0) {
      d->TabelaAtual = i;
      return i;
    }
  if (!Log) {
    // Without logging, an unknown name takes the slot one past slotCount, which openSlot then
    // grows into.
    d->TabelaAtual = d->slotCount() + 1;
    return d->TabelaAtual;
  }
  // With logging, an unknown name warns and resolves to 1 without changing the current slot.
  avisa(QStringLiteral("Tabela não especificada !!!!  (") + name + QStringLiteral(")") + kCrLf +
            QStringLiteral("Como padrão será selecionda ") + QStringLiteral("a Primeira Tabela da Lista"),
        vbOKOnly, QString());
  return 1;
}

// Unlike Resolve_Alias, it never moves the current slot, reads no numbers and gives 0 when no name
// matches.
int BD::Impl::slotNamed(const QString& name) const {
  for (int i = 1; i < int(NomesTabelas.size()); ++i)
    if (!NomesTabelas[size_t(i)].isEmpty() && NomesTabelas[size_t(i)].compare(name, Qt::CaseInsensitive) == 0)
      return i;
  return 0;
}

bool BD::ExisteAlias(const QVariant& st) const {
  const int slot = d->slotNamed(st.toString());
  // An alias whose open failed counts as absent, even though its name holds a slot.
  return slot >= 1 && !d->slotsFalhos.contains(slot);
}

db::Fault BD::FalhaDeLeitura(const QVariant& st) const {
  const int slot = d->slotNamed(st.toString());
  return slot >= 1 ? d->slotsFalhos.value(slot) : db::Fault{};
}

bool BD::Reabre(const QVariant& st, bool mostraErro) {
  const QString name = st.toString();
  const int slot = d->slotNamed(name);
  if (slot < 1) return false;
  // Only a failed slot is read again; a working one returns true at once.
  if (!d->slotsFalhos.contains(slot)) return true;
  d->TabelaAtual = slot;
  if (const Fault f = releSlot(slot)) {
    if (mostraErro)
      reportUntrapped(st, f, QStringLiteral("Reabre"));
    else
      Log(name + QStringLiteral(" - Reabre: ") + f.description);
    return false;
  }
  return true;
}

db::Fault BD::releSlot(int slot) {
  RecordSet* rs = slot >= 1 && slot <= d->slotCount() ? d->Tabelas[size_t(slot)].get() : nullptr;
  if (!rs) return Fault{db::kSubscript, QStringLiteral("Subscrito fora do intervalo")};
  const bool wasOpen = rs->isOpen();
  Fault f = rs->requery();
  if (!f) {
    d->slotsFalhos.remove(slot);
    d->TabelaAberta = true;
  } else if ((wasOpen && !rs->isOpen()) || d->slotsFalhos.contains(slot)) {
    // The rows are gone with the failed read: the alias refuses, as one that did not open.
    d->slotsFalhos.insert(slot, f);
  }
  return f;
}

QString BD::NomeAlias(const QVariant& Alias) {
  const int slot = Resolve_Alias(Alias, true);
  if (slot < 1 || slot >= int(d->NomesTabelas.size())) {
    reportUntrapped(Alias, Fault{db::kSubscript, QStringLiteral("Subscrito fora do intervalo")}, "NomeAlias");
    return QString();
  }
  return d->NomesTabelas[size_t(slot)];
}

QString BD::TabelasAbertas() const {
  QString out;
  // One line per slot from 1, empty names included, so line positions match slot numbers.
  for (size_t i = 1; i < d->NomesTabelas.size(); ++i) out += d->NomesTabelas[i] + kCrLf;
  return out;
}

db::RecordSet* BD::GetRecordSet(const QVariant& Alias) {
  const int slot = Resolve_Alias(Alias, true);
  // Unlike recordSet, this returns a null or closed set in a valid slot as it is.
  if (d->Tabelas.empty() || slot < 1 || slot >= int(d->Tabelas.size())) {
    Reporta_Erro(Alias, db::kSubscript, QStringLiteral("Subscrito fora do intervalo"),
                 QStringLiteral("GetRecordSet"));
    return nullptr;
  }
  return d->Tabelas[size_t(slot)].get();
}

void BD::DefineCache(int Num, const QVariant& Alias) {
  Fault f;
  if (RecordSet* rs = d->recordSet(Resolve_Alias(Alias, true), f))
    rs->cacheSize = Num;
  else
    reportUntrapped(Alias, f, QStringLiteral("DefineCache"));
}

// Only moves the current slot to the alias.
void BD::SeekEx(const QVariant& Alias) { Resolve_Alias(Alias, true); }

void BD::Log(const QString& Mensagem) {
  // Each entry carries the program clock's time and ends with CR LF; the log is kept in memory and
  // only grows.
  d->TextoLog += Clock::now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + u'\t' + Mensagem + kCrLf;
}

QString BD::TextoLog() const { return d->TextoLog; }

void BD::setFieldErrorsSilent(bool silent) { d->fieldErrorsSilent = silent; }

}  // namespace tavelo
