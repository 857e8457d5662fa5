// Reading, moves and search: field values and names, the state of a set,
// moves and marks, searches by criterion, filters, sort orders and requeries.
#include "common/db/bd.h"
#include "common/db/bd_p.h"
#include "common/util/msgbox.h"

namespace tavelo {

using db::Fault;
using db::isEmptyText;
using db::isEmptyValue;
using db::isNumberType;
using db::RecordSet;
using db::toText;

// ---------------------------------------------------------------- reading

QVariant BD::Campo(const QVariant& NomeCampo, const QVariant& Alias, const QVariant& nvBookMark) {
  // Without a field name, or while no table is open, the result is an invalid value and nothing is
  // reported.
  if (isEmptyValue(NomeCampo) || !d->TabelaAberta) return QVariant();
  const int slot = Resolve_Alias(Alias, true);
  // Failures come back as empty text, with no report, while field errors are silent; otherwise
  // they are reported with the field name added on a new line, and the result is an invalid value.
  auto report = [&](const Fault& f) -> QVariant {
    if (d->fieldErrorsSilent) return QString("");
    Reporta_Erro(Alias, f.number,
                 f.description + kCrLf + QStringLiteral("Campo (") + toText(NomeCampo) + u')',
                 QStringLiteral("Campo"));
    return QVariant();
  };
  Fault f;
  RecordSet* rs = d->recordSet(slot, f);
  if (!rs) return report(f);
  // With no current record the result is empty text and no failure is reported.
  if (rs->bof() || rs->eof()) return QString("");
  // A bookmark counts as given when it is a non-empty text, or any other valid non-null value; it
  // is read with toInt, so the text "12" moves to bookmark 12 before the field is read.
  if (nvBookMark.metaType().id() == QMetaType::QString ? !nvBookMark.toString().isEmpty()
                                                       : nvBookMark.isValid() && !nvBookMark.isNull()) {
    if (Fault g = rs->setBookmark(nvBookMark.toInt())) return report(g);
  }
  const int i = rs->fieldIndex(NomeCampo);
  if (i < 0) return report(noField(NomeCampo));
  const QVariant v = rs->value(i);
  // Null field values come back as empty text, never as an invalid value.
  return (!v.isValid() || v.isNull()) ? QVariant(QString("")) : v;
}

QString BD::NomeCampo(int Campo, const QVariant& Alias, const QString& Deli) {
  RecordSet* rs = setOrReport(Alias, QStringLiteral("NomeCampo"));
  if (!rs) return QString();
  // Campo -1 returns every column name joined by Deli: columns CODIGO and NOME with ";" give
  // "CODIGO;NOME".
  if (Campo == -1) {
    QStringList names;
    for (int i = 0; i < rs->fieldCount(); ++i) names << rs->column(i).name;
    return names.join(Deli);
  }
  if (Campo < 0 || Campo >= rs->fieldCount()) {
    reportUntrapped(Alias, noField(Campo), QStringLiteral("NomeCampo"));
    return QString();
  }
  return rs->column(Campo).name;
}

QVariant BD::ModoEdicao(const QVariant& Alias) {
  RecordSet* rs = setOrReport(Alias, QStringLiteral("ModoEdicao"));
  if (!rs) return QVariant();
  // With no current record the edit mode is an invalid value, not a number.
  if (rs->bof() || rs->eof()) return QVariant();
  return QVariant(qint32(rs->editMode()));
}

bool BD::FimDeArquivo(const QVariant& Alias) {
  RecordSet* rs = setOrReport(Alias, QStringLiteral("FimDeArquivo"));
  if (!rs) return false;
  return rs->eof();
}

bool BD::ComecoDeArquivo(const QVariant& Alias) {
  RecordSet* rs = setOrReport(Alias, QStringLiteral("ComecoDeArquivo"));
  if (!rs) return false;
  return rs->bof();
}

bool BD::RecordSetVazia(const QVariant& Alias) {
  RecordSet* rs = setOrReport(Alias, QStringLiteral("RecordSetVazia"));
  if (!rs) return false;
  // A set is empty only when it is at both its start and its end.
  return rs->bof() && rs->eof();
}

bool BD::TabelaVazia(const QVariant& Alias) {
  // No failure is reported here: a slot without an open set counts as an empty table.
  Fault f;
  RecordSet* rs = d->recordSet(Resolve_Alias(Alias, true), f);
  return !rs || rs->recordCount() == 0;
}

qint32 BD::NumeroTotalDeRegistros(const QVariant& Alias) {
  RecordSet* rs = setOrReport(Alias, QStringLiteral("NumeroTotalDeRegistros"));
  if (!rs) return 0;
  return rs->recordCount();
}

qint32 BD::Posicao(const QVariant& Alias) {
  RecordSet* rs = setOrReport(Alias, QStringLiteral("Posicao"));
  // -1 when the set cannot be reached, while PosicaoRegistroAtual gives 0 then and raises any
  // negative position to 0.
  if (!rs) return -1;
  return rs->absolutePosition();
}

qint32 BD::PosicaoRegistroAtual(const QVariant& Alias) {
  Fault f;
  RecordSet* rs = d->recordSet(Resolve_Alias(Alias, true), f);
  if (!rs) return 0;
  return std::max(0, rs->absolutePosition());
}

QString BD::RetornaRegistroString(int QuantidadeDeLinhas, const QVariant& Alias, const QString& DeliColuna,
                                  const QString& DeliLinha) {
  const int slot = Resolve_Alias(Alias, true);
  Fault f;
  RecordSet* rs = d->recordSet(slot, f);
  // Being at the start or end counts as having no current record, and that is reported like a
  // missing set.
  if (rs && (rs->bof() || rs->eof()))
    f = Fault{db::kNoCurrentRecord, QStringLiteral("Não há registro atual.")};
  if (!rs || f) {
    Reporta_Erro(slot, f.number, f.description, QStringLiteral("RetornaRegistroString"));
    return QString();
  }
  QString out;
  int taken = 0;
  // Rows are read from the current record onward: a count below 1 takes every remaining row. Two
  // rows (1, "A") and (2, "B") with ";" and "|" give "1;A|2;B|". The set stays on the record after
  // the last row taken.
  while (!rs->eof() && (QuantidadeDeLinhas < 1 || taken < QuantidadeDeLinhas)) {
    for (int i = 0; i < rs->fieldCount(); ++i) {
      if (i > 0) out += DeliColuna;
      out += toText(rs->value(i));
    }
    out += DeliLinha;
    ++taken;
    // A failed move is reported and ends the loop, and the text built so far is still returned.
    if (Fault g = rs->moveNext()) {
      Reporta_Erro(slot, g.number, g.description, QStringLiteral("RetornaRegistroString"));
      break;
    }
  }
  return out;
}

// ---------------------------------------------------------------- moves

void BD::MoveProximoRegistro(const QVariant& Alias) {
  Fault f;
  RecordSet* rs = d->recordSet(Resolve_Alias(Alias, true), f);
  // At the end of the set the move is skipped silently; only a missing set or a failed move is
  // reported.
  if (rs && !rs->eof()) f = rs->moveNext();
  if (f) Reporta_Erro(Alias, f.number, f.description, QString());
}

void BD::MoveRegistroAnterior(const QVariant& Alias) {
  Fault f;
  RecordSet* rs = d->recordSet(Resolve_Alias(Alias, true), f);
  if (rs && !rs->bof()) f = rs->movePrevious();
  if (f) Reporta_Erro(Alias, f.number, f.description, QString());
}

void BD::MoveParaComecoDeArquivo(const QVariant& Alias) {
  Fault f;
  RecordSet* rs = d->recordSet(Resolve_Alias(Alias, true), f);
  // An empty set is not moved; that is no failure.
  if (rs && !(rs->bof() && rs->eof())) f = rs->moveFirst();
  if (f) Reporta_Erro(Alias, f.number, f.description, QString());
}

void BD::MoveParaFimDeArquivo(const QVariant& Alias) {
  Fault f;
  RecordSet* rs = d->recordSet(Resolve_Alias(Alias, true), f);
  if (rs && !(rs->bof() && rs->eof())) f = rs->moveLast();
  if (f) Reporta_Erro(Alias, f.number, f.description, QString());
}

void BD::Mover(qint32 NumeroDeRegistros, qint32 Iniciar, const QVariant& Alias) {
  // The alias is resolved before the count is checked, so it is resolved even when a zero or
  // negative count moves nothing.
  const int slot = Resolve_Alias(Alias, true);
  if (NumeroDeRegistros <= 0) return;
  Fault f;
  RecordSet* rs = d->recordSet(slot, f);
  if (rs) f = rs->move(NumeroDeRegistros, Iniciar);
  if (f) Reporta_Erro(slot, f.number, f.description, QStringLiteral("Mover"));
}

bool BD::MarcaPosicao(const QVariant& Alias) {
  RecordSet* rs = setOrReport(Alias, QStringLiteral("MarcaPosicao"));
  if (!rs) return false;
  if (rs->bof() || rs->eof()) return false;
  // One mark is kept for the whole object, not per slot; VoltaPosicao and returnToMark later apply
  // it to the current slot.
  d->Marca = rs->bookmark();
  return true;
}

void BD::returnToMark() {
  // Only a mark above 0 is used; without one the current set goes to its first record instead.
  if (d->Marca.isValid() && d->Marca.toInt() > 0) {
    Fault f;
    RecordSet* rs = d->recordSet(d->TabelaAtual, f);
    if (rs) f = rs->setBookmark(d->Marca.toInt());
    if (f) Reporta_Erro(d->TabelaAtual, f.number, f.description, QStringLiteral("VoltaPosicao"));
  } else {
    MoveParaComecoDeArquivo(QString());
  }
}

void BD::VoltaPosicao(const QVariant& Alias) {
  // The resolved slot number is not kept: the mark is applied to d->TabelaAtual, whatever set that
  // is then.
  Resolve_Alias(Alias, true);
  if (d->Marca.isValid() && d->Marca.toInt() > 0) {
    Fault f;
    RecordSet* rs = d->recordSet(d->TabelaAtual, f);
    if (rs) f = rs->setBookmark(d->Marca.toInt());
    if (f) Reporta_Erro(Alias, f.number, f.description, QStringLiteral("VoltaPosicao"));
  } else {
    MoveParaComecoDeArquivo(QString());
  }
}

// ---------------------------------------------------------------- searches

QString BD::search(QString& criterion, const QVariant& Alias, const QVariant& CampoDeRetorno, bool mostraErro,
                   bool fromFirst, const QString& label) {
  if (criterion.isEmpty()) return QString("");
  // The criterion is put in capitals in the caller's own string, which is why the const overloads
  // pass a copy.
  criterion = criterion.toUpper();
  const int slot = Resolve_Alias(Alias, true);
  // A search from the current record reports every failure; one from the first record reports only
  // when mostraErro is set.
  auto fail = [&](const Fault& f) {
    if (!fromFirst)
      reportUntrapped(Alias, f, label);
    else if (mostraErro)
      Reporta_Erro(Alias, f.number, f.description, label);
    return QString("");
  };
  Fault f;
  RecordSet* rs = d->recordSet(slot, f);
  if (!rs) return fail(f);
  if (rs->bof() && rs->eof()) return QString("");
  // A record being edited is stored before the search moves off it; one that
  // cannot be stored stays, with the set where it was.
  if (Fault g = rs->storePending()) {
    if (!fromFirst)
      reportUntrapped(Alias, g, label);
    else if (mostraErro)
      Reporta_Erro(Alias, g.number, g.description, label, true);
    return QString("");
  }
  // A search from the current record starts on the next one, so repeated calls walk the matches in
  // turn.
  if (fromFirst)
    f = rs->moveFirst();
  else
    f = rs->moveNext();
  if (f) return fail(f);
  // Without LIKE the criterion needs "=" with something after it: "NOME=" gives empty text without
  // any search.
  if (!criterion.contains(QStringLiteral("LIKE"))) {
    const int eq = criterion.indexOf(u'=');
    if (eq < 0 || criterion.mid(eq + 1).trimmed().isEmpty()) return QString("");
  }
  QString error;
  auto c = db::Criterion::parse(criterion, &error);
  // A parse failure is reported as a provider fault with the parser's message.
  if (!c) return fail(Fault{db::kProvider, QStringLiteral("Critério inválido: ") + error});
  if (Fault g = rs->bindCriterion(*c)) return fail(g);
  return searchBoundOn(rs, c, Alias, CampoDeRetorno, mostraErro, fromFirst);
}

QString BD::searchBound(const std::shared_ptr<db::Criterion>& c, const QVariant& Alias,
                        const QVariant& CampoDeRetorno, bool mostraErro) {
  const int slot = Resolve_Alias(Alias, true);
  Fault f;
  RecordSet* rs = d->recordSet(slot, f);
  // Storing, moving to the first record and binding run in that order, each only if the one before
  // succeeded; an empty set gives empty text at once.
  if (rs && !(rs->bof() && rs->eof())) {
    if (Fault g = rs->storePending()) {
      if (mostraErro) Reporta_Erro(Alias, g.number, g.description, QStringLiteral("Pesquisa"), true);
      return QString("");
    }
    f = rs->moveFirst();
    if (!f) f = rs->bindCriterion(*c);
  } else if (rs) {
    return QString("");
  }
  if (f) {
    if (mostraErro) Reporta_Erro(Alias, f.number, f.description, QStringLiteral("Pesquisa"));
    return QString("");
  }
  return searchBoundOn(rs, c, Alias, CampoDeRetorno, mostraErro, true);
}

QString BD::searchBoundOn(db::RecordSet* rs, const std::shared_ptr<db::Criterion>& c, const QVariant& Alias,
                          const QVariant& CampoDeRetorno, bool mostraErro, bool fromFirst) {
  // The search starts at the current position, raised to 0, so the set is left on the match, or at
  // its end when none is found.
  rs->find(*c, std::max(0, rs->position()), true);
  if (rs->eof()) return QString("");
  const bool number = isNumberType(CampoDeRetorno);
  // A negative number as the return field gives every value of the match, each followed by a tab:
  // "1\tANA\t".
  if (number && CampoDeRetorno.toDouble() < 0) {
    QString out;
    for (int i = 0; i < rs->fieldCount(); ++i) out += toText(rs->value(i)) + u'\t';
    return out;
  }
  const int i = rs->fieldIndex(CampoDeRetorno);
  if (i < 0) {
    if (!fromFirst)
      reportUntrapped(Alias, noField(CampoDeRetorno), QStringLiteral("LocalizarProxima"));
    else if (mostraErro)
      Reporta_Erro(Alias, db::kNoField, noField(CampoDeRetorno).description, QStringLiteral("Pesquisa"));
    return QString("");
  }
  return toText(rs->value(i));
}

QString BD::Pesquisa(QString& String_SQL, const QVariant& Alias, const QVariant& CampoDeRetorno,
                     bool mostraErro) {
  return search(String_SQL, Alias, CampoDeRetorno, mostraErro, true, QStringLiteral("Pesquisa"));
}

QString BD::Pesquisa(const QString& String_SQL, const QVariant& Alias, const QVariant& CampoDeRetorno,
                     bool mostraErro) {
  // The caller's string is left unchanged here; the reference overload above puts it in capitals.
  QString copy = String_SQL;
  return search(copy, Alias, CampoDeRetorno, mostraErro, true, QStringLiteral("Pesquisa"));
}

QString BD::LocalizarProxima(QString& String_SQL, const QVariant& Alias, const QVariant& CampoDeRetorno) {
  // Searches from the current record always report their failures.
  return search(String_SQL, Alias, CampoDeRetorno, true, false, QStringLiteral("LocalizarProxima"));
}

QString BD::LocalizarProxima(const QString& String_SQL, const QVariant& Alias,
                             const QVariant& CampoDeRetorno) {
  QString copy = String_SQL;
  return search(copy, Alias, CampoDeRetorno, true, false, QStringLiteral("LocalizarProxima"));
}

QString BD::findEqual(const QString& field, const QVariant& value, const QVariant& Alias,
                      const QVariant& CampoDeRetorno, bool mostraErro) {
  // A null or missing value gives an IS NULL criterion, not an equality.
  return searchBound(db::Criterion::equals(field, value), Alias, CampoDeRetorno, mostraErro);
}

void BD::Filtro(const QString& String_SQL, const QVariant& Alias) {
  // An invalid alias or an empty text alias leaves the filter as it is; a number alias, 0
  // included, goes on.
  if (!Alias.isValid() || (Alias.metaType().id() == QMetaType::QString && Alias.toString().isEmpty())) return;
  Fault f;
  RecordSet* rs = d->recordSet(Resolve_Alias(Alias, true), f);
  // The filter is always cleared first, so an empty text only removes the filter, and an empty set
  // keeps none.
  if (rs) f = rs->setFilter(QString());
  if (!f && !String_SQL.isEmpty() && !(rs->bof() && rs->eof())) {
    f = rs->moveFirst();
    if (!f) f = rs->setFilter(String_SQL);
  }
  reportUntrapped(Alias, f, QStringLiteral("Filtro"));
}

void BD::filterEqual(const QString& field, const QVariant& value, const QVariant& Alias) {
  RecordSet* rs = setOrReport(Alias, QStringLiteral("Filtro"));
  if (!rs) return;
  auto c = db::Criterion::equals(field, value);
  // The field is bound to the set's columns before the filter is set, so an unknown field leaves
  // the set unfiltered and is reported.
  Fault f = rs->bindCriterion(*c);
  if (!f) f = rs->setFilter(std::shared_ptr<const db::Criterion>(c));
  reportUntrapped(Alias, f, QStringLiteral("Filtro"));
}

void BD::Sort(const QString& ListaDeOrdenacao, const QVariant& Alias) {
  const int slot = Resolve_Alias(Alias, true);
  Fault f;
  RecordSet* rs = d->recordSet(slot, f);
  if (rs) f = rs->setSort(ListaDeOrdenacao);
  if (f) Reporta_Erro(slot, f.number, f.description, QStringLiteral("Sort"));
}

bool BD::ReAtualizaRecordSet(const QVariant& Alias, bool mostraErro) {
  const int slot = Resolve_Alias(Alias, true);
  Fault f;
  RecordSet* rs = d->recordSet(slot, f);
  // A pending edit that cannot be stored is kept (the reporter would drop it).
  if (rs && rs->hasPendingEdit()) {
    if (Fault g = rs->storePending()) {
      if (mostraErro) reportUntrapped(Alias, g, QStringLiteral("Registro reAtualizaRecordSet"));
      return false;
    }
  }
  // A set whose last read failed is read again too: that is how its alias opens again.
  if (rs || d->slotsFalhos.contains(slot)) f = releSlot(slot);
  if (f && mostraErro)
    Reporta_Erro(Alias, f.number, f.description, QStringLiteral("Registro reAtualizaRecordSet"));
  // True only when the set was read again or had nothing to re-read.
  return !f;
}

void BD::RecordSetResync(const QVariant& Alias, qint32 opcao, qint32 valor) {
  // The option and value are ignored: every resync is the same.
  Q_UNUSED(opcao);
  Q_UNUSED(valor);
  const int slot = Resolve_Alias(Alias, true);
  // A slot of 0 or below does nothing and reports nothing.
  if (slot <= 0) return;
  Fault f;
  RecordSet* rs = d->recordSet(slot, f);
  if (rs) f = rs->resync();
  if (f) Reporta_Erro(Alias, f.number, f.description, QString());
}

}  // namespace tavelo
