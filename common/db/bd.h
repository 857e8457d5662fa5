#pragma once
// BD: the one object through which a program reaches its databases.
//
// Contract for callers:
// - A new object has no connection and no record sets. `Source(path)` opens a
//   connection (a Jet connection string, or a plain path to which the Jet prefix
//   is added) to an existing SQLite file; a missing file is created (empty) only
//   when the caller asks for it with SourceMode::Create. SourceMode::ReadOnly
//   opens an existing file that the object never writes: its record sets
//   refuse changes and its transactions take no write lock. Two connections
//   (0 and 1) can be held; `SourceAtual` picks the current one.
// - Record sets live in numbered slots (1..n) and are addressed by an alias: a
//   name (compared ignoring letter case), a slot number (a number, or a text
//   whose leading digits give a number above 0), or the empty text for the slot
//   used last. An unknown name shows "Tabela não especificada !!!!  (" ... and
//   the member works on slot 1.
// - A record set is a client-side cursor: the rows of its query are held in
//   memory with their row keys; moves, finds, filters and sorts happen there;
//   edits go back to the database row by row with bound parameters.
// - SQL texts in the Jet dialect are accepted and rewritten for
//   SQLite (see dialect.h). Criteria of `Pesquisa`, `LocalizarProxima` and
//   `Filtro` are parsed and evaluated in memory: their values never become SQL.
// - No member throws. A failure shows the fixed message box titled with the
//   alias, " - " and the member's label (through tavelo::MsgBox) and the member
//   answers an empty result. Members given a `mostraErro` of false stay silent.
// - A record being edited or added is never dropped by a member that replaces,
//   closes or searches its set (Records_Set on its alias, FechaTabela, Fechar,
//   ReAtualizaRecordSet, Pesquisa, findEqual, LocalizarProxima): it is stored
//   first, and when it cannot be stored the member shows why (unless told to
//   keep quiet) and leaves the set, and the edit, as they were.
// - A RegistroAtualiza that fails keeps the record it could not store, pending,
//   so that the caller can try again, cancel it or report it.
// - No member runs the event loop: while a member works, no message of another
//   program, no timer and no input is handled. Only a message box shown for a
//   failure waits for the user.
// - Source does not replace a connection that has a transaction open: the
//   caller ends the transaction first (see transaction.h).
// - Bound lists, grids and combos answer codes from the record set they were
//   filled from, even after their alias has been opened again.
// - A change to a set that cannot be written (opened read-only, a computed
//   field, a query whose rows are not table rows) is reported at the change,
//   and RegistroAtualiza then answers false.
// - Booleans are stored as -1 and 0.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

#include "common/db/recordset.h"

class QAbstractItemView;
class QComboBox;
class QListView;
class QTableView;
class QWidget;

namespace tavelo {

// How Source opens a file (see the contract above).
enum class SourceMode { Existing, Create, ReadOnly };

class BD {
 public:
  BD();
  ~BD();
  BD(const BD&) = delete;
  BD& operator=(const BD&) = delete;

  // --- connections, slots and aliases ---

  // The connection prefix; reading it also makes the current slot 0.
  QString Linha_Conexao();
  void Linha_Conexao(const QVariant& vNewValue);

  // Connection 0, whatever SourceAtual selected (invalid before any Source write).
  QSqlDatabase Source() const;
  // Opens a new current connection to an existing file; true when it opened. A
  // failure (a missing file included) shows its message titled "Source" and
  // leaves the object without that connection.
  // A connection with a transaction open is not replaced: false, with its message.
  [[nodiscard]] bool Source(const QVariant& vNewValue);
  [[nodiscard]] bool Source(const QVariant& vNewValue, SourceMode mode);
  // mostraErro false: a failure is only logged and kept (FalhaDaConexao), for
  // a caller that tells it in its own way (a background writer's retries).
  [[nodiscard]] bool Source(const QVariant& vNewValue, SourceMode mode, bool mostraErro);
  void SourceAtual(int Num = 0);
  // Whether the current connection is open.
  [[nodiscard]] bool isConnected() const;
  // Why the last Source of the current connection failed; number 0 when it opened.
  [[nodiscard]] const db::Fault& FalhaDaConexao() const;

  // Closes every slot and the current connection; false, with everything left
  // open, when a pending edit cannot be stored or a transaction is open on the
  // connection (its writes wait for the caller's commit or rollback).
  [[nodiscard]] bool Fechar();
  // Closes one slot (2 or above); slot 1 and unknown names are left alone.
  // False when the slot's pending edit cannot be stored (the slot stays open).
  [[nodiscard]] bool FechaTabela(const QVariant& Alias);

  // Opens a table name or a query text into the alias's slot. Cod_String, when
  // given, is a criterion found forwards from the first record (first record
  // when nothing matches). Abertura: cursor type; Rede: lock type (1 read-only);
  // TipoTabela: command options. True when the set opened. Tables named by an
  // alias in the query, and SELECT DISTINCTROW, give writable sets.
  [[nodiscard]] bool Records_Set(const QString& Tabela, const QVariant& Alias,
                                 const QString& Cod_String = QString(), int Abertura = 3, int Rede = 3,
                                 int TipoTabela = 1);
  // The bound form: "?" placeholders in Tabela take Parametros in order, so that
  // codes and texts from outside never become SQL text.
  // mostraErro false: a set that does not open is only logged (a background
  // writer's retries show no box).
  [[nodiscard]] bool openWithParameters(const QString& Tabela, const QVariant& Alias,
                                        const QVariantList& Parametros, int Abertura = 3, int Rede = 3,
                                        int TipoTabela = 1, bool mostraErro = true);

  int Resolve_Alias(const QVariant& Alias, bool Log = true);
  // True when st names a set that is open and was read: false for an unknown
  // name and for a set whose last opening or re-read failed.
  [[nodiscard]] bool ExisteAlias(const QVariant& st) const;
  // Reads again, with its own query and values (its filter and sort kept), a
  // set whose last opening or re-read failed; true when st then names an open
  // set (at once when it already did). A name that names no set answers false
  // and shows nothing; mostraErro false: a read that fails again is only logged.
  [[nodiscard]] bool Reabre(const QVariant& st, bool mostraErro = false);
  // The failure of the last opening or re-read of the set st names; none
  // (number 0) when it was read, or when st names no set.
  [[nodiscard]] db::Fault FalhaDeLeitura(const QVariant& st) const;
  QString NomeAlias(const QVariant& Alias = QString());
  QString TabelasAbertas() const;
  // The slot's record set (null when the slot holds none); owned by the object.
  db::RecordSet* GetRecordSet(const QVariant& Alias = QString());
  void DefineCache(int Num, const QVariant& Alias = QString());
  void SeekEx(const QVariant& Alias = QString());
  void Log(const QString& Mensagem);
  // The log text so far: one dated line per Log call.
  QString TextoLog() const;
  // The script manager's copy: Campo reports nothing and a field that cannot be
  // read answers the empty text.
  void setFieldErrorsSilent(bool silent);

  // --- reading, navigation and search ---

  // The field's value of the current record (a name ignoring case, or a number
  // from 0); the empty text before the first or after the last record and for a
  // null value; the empty value when NomeCampo is empty or no set was opened.
  QVariant Campo(const QVariant& NomeCampo, const QVariant& Alias = QString(),
                 const QVariant& nvBookMark = QString());
  // Loads a picture stored in a binary field into a label (or any widget with
  // a "pixmap" property). Built with the forms kit (common/ui/bd_bound.cpp).
  void CampoImagem(QWidget* pct, const QVariant& NomeCampo, const QVariant& Alias = QString(),
                   const QVariant& nvBookMark = QString());
  // Campo -1: every field name, each followed by Deli, the last Deli removed.
  QString NomeCampo(int Campo = 0, const QVariant& Alias = QString(), const QString& Deli = "\r\n");
  QVariant ModoEdicao(const QVariant& Alias);
  bool FimDeArquivo(const QVariant& Alias = QString());
  bool ComecoDeArquivo(const QVariant& Alias = QString());
  bool RecordSetVazia(const QVariant& Alias = QString());
  bool TabelaVazia(const QVariant& Alias = QString());
  qint32 NumeroTotalDeRegistros(const QVariant& Alias = QString());
  qint32 Posicao(const QVariant& Alias = QString());
  qint32 PosicaoRegistroAtual(const QVariant& Alias = QString());
  QString RetornaRegistroString(int QuantidadeDeLinhas = 0, const QVariant& Alias = QString(),
                                const QString& DeliColuna = "\t", const QString& DeliLinha = "\r\n");
  void MoveProximoRegistro(const QVariant& Alias = QString());
  void MoveRegistroAnterior(const QVariant& Alias = QString());
  void MoveParaComecoDeArquivo(const QVariant& Alias = QString());
  void MoveParaFimDeArquivo(const QVariant& Alias = QString());
  // Iniciar: 0 from the current record, 1 from the first, 2 from the last.
  void Mover(qint32 NumeroDeRegistros, qint32 Iniciar = 0, const QVariant& Alias = QString());
  bool MarcaPosicao(const QVariant& Alias = QString());
  void VoltaPosicao(const QVariant& Alias = QString());

  // Searches from the first record for the criterion ("FIELD = value", LIKE,
  // AND/OR ...) and answers the field CampoDeRetorno of the record found (a
  // negative number: every field, each followed by TAB). The criterion is put
  // in capitals; the overload taking a variable writes the capitals back.
  QString Pesquisa(QString& String_SQL, const QVariant& Alias, const QVariant& CampoDeRetorno = 0,
                   bool mostraErro = true);
  QString Pesquisa(const QString& String_SQL, const QVariant& Alias, const QVariant& CampoDeRetorno = 0,
                   bool mostraErro = true);
  // The same search going on after the current record.
  QString LocalizarProxima(QString& String_SQL, const QVariant& Alias, const QVariant& CampoDeRetorno = 0);
  QString LocalizarProxima(const QString& String_SQL, const QVariant& Alias,
                           const QVariant& CampoDeRetorno = 0);
  // The bound form of Pesquisa: the first record whose field equals the value.
  QString findEqual(const QString& field, const QVariant& value, const QVariant& Alias,
                    const QVariant& CampoDeRetorno = 0, bool mostraErro = true);
  // Sets (or with an empty criterion clears) the set's filter; an empty alias
  // does nothing.
  void Filtro(const QString& String_SQL, const QVariant& Alias = QString());
  // The bound form of Filtro: the records whose field equals the value.
  void filterEqual(const QString& field, const QVariant& value, const QVariant& Alias);
  // "FIELD [ASC|DESC], ..."; the empty text restores the query's order.
  void Sort(const QString& ListaDeOrdenacao = QString(), const QVariant& Alias = QString());
  // Reads the set again from the database (storing a pending edit first);
  // true when it did. A read that fails closes the set and marks its alias as
  // one that did not open: it refuses reads and edits instead of reading as an
  // empty set, ExisteAlias answers false, and the next ReAtualizaRecordSet,
  // Reabre or Records_Set on the alias reads it again. A pending edit that
  // cannot be stored leaves the set as it was.
  [[nodiscard]] bool ReAtualizaRecordSet(const QVariant& Alias = QString(), bool mostraErro = true);
  void RecordSetResync(const QVariant& Alias = QString(), qint32 opcao = 1, qint32 valor = 2);

  // --- editing and transactions ---

  void RegistroAdiciona(const QVariant& Alias = QString(), bool mostraErro = true);
  void RegistroInclui(const QVariant& Campo, const QVariant& NovoValor, const QVariant& Alias = QString());
  // TipoDado: 0 unchanged, 1 text, 2 the leading number, 3 boolean, other: nothing.
  void RegistroTroca(const QVariant& Campo, const QVariant& NovoValor, const QVariant& Alias = QString(),
                     qint32 TipoDado = 0, bool mostraErro = true);
  void RegistroSalvaBinario(const QVariant& Campo, const QString& Arquivo, const QVariant& Alias = QString());
  // Stores the record being added or edited; true when it was stored (or
  // nothing was pending); false when a change since the last store was refused.
  // A record that could not be stored stays pending (shown or not).
  [[nodiscard]] bool RegistroAtualiza(const QVariant& Alias = QString(), bool mostraErro = true);
  // Deletes the current record (after the question, with Mensagem); true when
  // it was deleted, false when it was refused (its message shown) or the
  // answer was No.
  [[nodiscard]] bool RegistroApaga(const QVariant& Alias = QString(), qint32 Tipo = 1, bool Mensagem = false,
                                   const QString& TextoMensagem = QString());
  void CancelaEdicao(const QVariant& Alias = QString(), qint32 opcao = 1);
  void CancelaAdicao(const QVariant& Alias = QString(), qint32 opcao = 1);
  // The current connection's transaction; a transaction begun inside another
  // is a savepoint of it. Prefer db::Transaction (transaction.h), which never
  // leaves one open. mostraErro false: a failure is answered, not shown.
  // A failure box met while a transaction is open waits until every
  // transaction of the object has ended (committed or rolled back).
  [[nodiscard]] bool TransacaoInicio(bool mostraErro = true);
  [[nodiscard]] bool TransacaoFim(bool mostraErro = true);
  [[nodiscard]] bool TransacaoCancela(bool mostraErro = true);
  // Whether the current connection has a transaction open.
  [[nodiscard]] bool transacaoAberta() const;
  // Why the last of the three members above that failed did (shown or not),
  // so that a caller that keeps quiet can say why; number 0 once one succeeds.
  [[nodiscard]] const db::Fault& FalhaDaTransacao() const;
  // How long a statement of the current connection waits for another
  // program's write lock before it fails (milliseconds); answers the old value.
  int setBusyTimeout(int ms);

  // --- data-bound controls, text lists and copying ---
  // The controls' members are built with the forms kit (common/ui/bd_bound.cpp):
  // a program that binds controls links tavelo_ui; this library has no widgets.

  void Grid_Set(QTableView* Grid, const QVariant& Alias = QString(), qint32 col0Width = 0,
                qint32 col1Width = 0);
  void Grid_Zera(QTableView* Grid);
  QVariant Grid_Cod(QTableView* Grid, const QVariant& Alias);
  // Lists the field vCampo (the first field when empty; the overload taking a
  // variable writes that name back) of every record of the set.
  void Combo_Set(QComboBox* Combo, const QVariant& AliasDataSource, QString& vCampo,
                 const QVariant& vBoundColumn = QString());
  void Combo_Set(QComboBox* Combo, const QVariant& AliasDataSource, const QString& vCampo = QString(),
                 const QVariant& vBoundColumn = QString());
  void Combo_Zera(QComboBox* Combo);
  QVariant Combo_Cod(QComboBox* Combo, const QVariant& Alias);
  void List_Set(QListView* List, const QVariant& AliasDataSource, QString& vCampo,
                const QVariant& vBoundColumn = QString());
  void List_Set(QListView* List, const QVariant& AliasDataSource, const QString& vCampo = QString(),
                const QVariant& vBoundColumn = QString());
  void List_Zera(QListView* List);
  QVariant List_Cod(QListView* List, const QVariant& Alias);
  // Shows the field Campo of the set's current record in a widget's user
  // property (a line edit's text, a check box's state ...), following moves.
  void Obj_Set(QWidget* O, const QVariant& Alias, const QString& Campo);
  QString lista(const QVariant& Alias = QString(), const QString& Campo = QString(),
                const QVariant& Deli = "\r\n", const QString& campos = QString(),
                const QString& deli_campos = ";");
  void CopiaRegistro(const QVariant& AliasOrigem, const QVariant& AliasDestino);
  void CopiaTabela(const QVariant& AliasOrigem, const QVariant& AliasDestino, bool AutoIncremental = false);

 private:
  // Shows the fixed message of a failure (Reporta_Erro) and cancels the set's
  // pending edit, unless keepEdit.
  void Reporta_Erro(const QVariant& Alias, int Numero, const QString& Texto, const QString& NomeRotina,
                    bool keepEdit = false);
  // Stores the slot's pending edit before the member replaces or closes the
  // set; false, with the member's message and the edit kept, when it cannot.
  bool storeBeforeClosing(int slot, const QString& member);
  // Shows a failure's message box, or only logs it when it comes from a
  // database that did not open and whose failure was already told.
  void avisa(const QString& texto, int botoes, const QString& titulo);
  // Shows the boxes held back while a transaction was open, once none is.
  void mostraAvisosAdiados();
  // The message of a member that has no trap of its own.
  void reportUntrapped(const QVariant& Alias, const db::Fault& f, const QString& member);
  // The alias's open record set; null, with the member's message shown, when there is none.
  db::RecordSet* setOrReport(const QVariant& Alias, const QString& member);
  QString search(QString& criterion, const QVariant& Alias, const QVariant& CampoDeRetorno, bool mostraErro,
                 bool fromFirst, const QString& label);
  QString searchBound(const std::shared_ptr<db::Criterion>& c, const QVariant& Alias,
                      const QVariant& CampoDeRetorno, bool mostraErro);
  QString searchBoundOn(db::RecordSet* rs, const std::shared_ptr<db::Criterion>& c, const QVariant& Alias,
                        const QVariant& CampoDeRetorno, bool mostraErro, bool fromFirst);
  bool openSlot(const QString& Tabela, const QVariant& Alias, const QVariantList& params,
                const QString& Cod_String, int Abertura, int Rede, int TipoTabela, bool mostraErro = true);
  // Reads a slot's set again (a set whose read failed included); a failure
  // marks the slot as one that did not open.
  db::Fault releSlot(int slot);
  void returnToMark();
  // The connection's transactions down to depth `ate` were rolled back: no
  // set of it keeps a pending edit, and the sets whose rows were read or
  // changed inside are read again (a read that fails leaves the alias as one
  // that did not open, logged).
  void revertidaAte(int c, int ate);

 public:
  struct Impl;

 private:
  std::unique_ptr<Impl> d;
};

}  // namespace tavelo
