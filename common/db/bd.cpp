// Connections, slots and aliases, reading, moves, searches and editing.
#include "common/db/bd.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QPixmap>
#include <QUuid>
#include <QWidget>

#include <cmath>

#include "common/db/bd_p.h"
#include "common/db/dialect.h"
#include "common/db/engine.h"
#include "common/util/msgbox.h"
#include "common/util/paths.h"

namespace tavelo {

using db::Fault;
using db::RecordSet;

namespace dbtext {

QString toText(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return QString("");
  switch (v.metaType().id()) {
    case QMetaType::QDateTime: {
      const QDateTime dt = v.toDateTime();
      if (dt.time() == QTime(0, 0)) return dt.toString(QStringLiteral("dd/MM/yyyy"));
      if (dt.date() == QDate(1899, 12, 30)) return dt.toString(QStringLiteral("HH:mm:ss"));
      return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::Double:
      return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QByteArray:
      return QString::fromLatin1(v.toByteArray());
    default:
      return v.toString();
  }
}

double leadingNumber(const QString& text) {
  // Scanned by hand: alias resolution reads every alias text this way.
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n && text[i].isSpace()) ++i;
  QString t;
  if (i < n && (text[i] == u'-' || text[i] == u'+')) t += text[i++];
  while (i < n && text[i] == u' ') ++i;
  bool digits = false;
  while (i < n && text[i] >= u'0' && text[i] <= u'9') t += text[i++], digits = true;
  if (i < n && text[i] == u'.') {
    t += text[i++];
    while (i < n && text[i] >= u'0' && text[i] <= u'9') t += text[i++], digits = true;
  }
  if (!digits) return 0;
  if (i + 1 < n && (text[i] == u'e' || text[i] == u'E')) {
    qsizetype j = i + 1;
    QString e = QStringLiteral("e");
    if (j < n && (text[j] == u'-' || text[j] == u'+')) e += text[j++];
    if (j < n && text[j] >= u'0' && text[j] <= u'9') {
      while (j < n && text[j] >= u'0' && text[j] <= u'9') e += text[j++];
      t += e;
    }
  }
  bool ok = false;
  const double d = t.toDouble(&ok);
  return ok ? d : 0;
}

bool isEmptyValue(const QVariant& v) { return !v.isValid(); }

bool isEmptyText(const QVariant& v) { return !v.isValid() || v.isNull() || v.toString().isEmpty(); }

}  // namespace dbtext

using dbtext::isEmptyText;
using dbtext::isEmptyValue;
using dbtext::toText;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool isNumberType(const QVariant& v) {
  switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long:
      return true;
    default:
      return false;
  }
}

Fault noField(const QVariant& field) { return db::fieldNotFound(field.toString()); }

// A table name alone (or in brackets) opens the whole table.
QString commandText(const QString& tabela, int tipoTabela) {
  static const QRegularExpression bare(QStringLiteral("^\\s*(\\[[^\\]]+\\]|[\\w]+)\\s*$"),
                                       QRegularExpression::UseUnicodePropertiesOption);
  const auto m = bare.match(tabela);
  if (m.hasMatch() || tipoTabela == 2) {
    QString name = m.hasMatch() ? m.captured(1) : tabela.trimmed();
    if (name.startsWith(u'[')) name = name.mid(1, name.size() - 2);
    name.replace(u'"', QStringLiteral("\"\""));
    return QStringLiteral("SELECT * FROM \"%1\"").arg(name);
  }
  return db::translateJetSql(tabela);
}

}  // namespace

db::RecordSet* BD::Impl::recordSet(int slot, Fault& fault) const {
  if (Tabelas.empty() || slot < 1 || slot >= int(Tabelas.size())) {
    fault = Fault{db::kSubscript, QStringLiteral("Subscrito fora do intervalo")};
    return nullptr;
  }
  RecordSet* rs = Tabelas[size_t(slot)].get();
  if (!rs) {
    fault = Fault{91, QStringLiteral("Variável de objeto não definida")};
    return nullptr;
  }
  if (!rs->isOpen()) {
    fault = Fault{db::kClosed, QStringLiteral("A operação não é permitida quando o objeto está fechado.")};
    return nullptr;
  }
  return rs;
}

BD::BD() : d(std::make_unique<Impl>()) {}

BD::~BD() {
  for (auto& rs : d->Tabelas)
    if (rs) rs->close();
  d->Tabelas.clear();
  for (auto& c : d->Conexoes) c = QSqlDatabase();
  for (const QString& name : d->connectionNames) db::closeDatabase(name);
}

// ---------------------------------------------------------------- reporting

void BD::Reporta_Erro(const QVariant& Alias, int Numero, const QString& Texto, const QString& NomeRotina) {
  const int slot = Resolve_Alias(Alias, true);
  if (Numero == 0) return;
  QString text = Texto;
  int icon = vbCritical;
  if (Numero == db::kNoField) {
    text += kCrLf + QStringLiteral("O nome do campo não esta na tabela !!!");
  } else if (Numero == db::kNoCurrentRecord || Numero == db::kNotAllowed || Numero == db::kProvider) {
    icon = vbInformation;
  }
  MsgBox(text, vbOKOnly + icon, toText(Alias) + QStringLiteral(" - ") + NomeRotina);
  Fault f;
  if (RecordSet* rs = d->recordSet(slot, f); rs && rs->editMode() >= db::kEditInProgress) rs->cancelUpdate();
}

db::RecordSet* BD::setOrReport(const QVariant& Alias, const QString& member) {
  Fault f;
  RecordSet* rs = d->recordSet(Resolve_Alias(Alias, true), f);
  if (!rs) reportUntrapped(Alias, f, member);
  return rs;
}

void BD::reportUntrapped(const QVariant& Alias, const Fault& f, const QString& member) {
  if (!f) return;
  QString text = f.description;
  if (f.number == db::kNoField) text += kCrLf + QStringLiteral("O nome do campo não esta na tabela !!!");
  MsgBox(text, vbOKOnly + vbCritical, toText(Alias) + QStringLiteral(" - ") + member);
}

// ---------------------------------------------------------------- connections

QString BD::Linha_Conexao() {
  d->TabelaAtual = 0;
  return d->PrefixoConexao.isEmpty() ? QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=")
                                     : d->PrefixoConexao;
}

void BD::Linha_Conexao(const QVariant& vNewValue) { d->PrefixoConexao = vNewValue.toString(); }

QSqlDatabase BD::Source() const { return d->Conexoes[0]; }

bool BD::Source(const QVariant& vNewValue) {
  const QString text = vNewValue.toString();
  const int c = d->ConexaoAtual;
  d->Conexoes[c] = QSqlDatabase();  // the previous one is released; its record sets keep it
  d->transactionDepth[c] = 0;
  const QString connection = text.toUpper().contains(u"PROVIDER") ? text : Linha_Conexao() + text;
  d->TextosConexao[c] = text;
  const QString name = QStringLiteral("tavelo_bd_") + QUuid::createUuid().toString(QUuid::Id128);
  QSqlDatabase db;
  const Fault f = db::openDatabase(connection, name, db);
  d->TabelaAberta = false;
  d->PrefixoConexao.clear();
  if (f) {
    reportUntrapped(db::dataSourceOf(connection), f, QStringLiteral("Source"));
    return false;
  }
  d->connectionNames << name;
  d->Conexoes[c] = db;
  return true;
}

void BD::SourceAtual(int Num) { d->ConexaoAtual = (Num == 0 || Num == 1) ? Num : 0; }

void BD::Fechar() {
  // Every slot and the connection close, whatever state each slot is in.
  for (auto& rs : d->Tabelas)
    if (rs) rs->close();
  d->Tabelas.clear();
  d->NomesTabelas.clear();
  const int c = d->ConexaoAtual;
  if (d->Conexoes[c].isValid()) {
    const QString name = d->Conexoes[c].connectionName();
    d->Conexoes[c] = QSqlDatabase();
    d->transactionDepth[c] = 0;
    // Every copy of the connection closes with it; the name goes with the object.
    if (d->connectionNames.contains(name)) {
      QSqlDatabase db = QSqlDatabase::database(name, false);
      db.close();
    }
  }
}

void BD::FechaTabela(const QVariant& Alias) {
  const int slot = Resolve_Alias(Alias, false);
  if (slot >= 2 && slot <= d->slotCount()) {
    if (auto& rs = d->Tabelas[size_t(slot)]) rs->close();
    d->Tabelas[size_t(slot)].reset();
    d->NomesTabelas[size_t(slot)].clear();
  }
}

bool BD::Records_Set(const QString& Tabela, const QVariant& Alias, const QString& Cod_String, int Abertura, int Rede,
                     int TipoTabela) {
  return openSlot(Tabela, Alias, {}, Cod_String, Abertura, Rede, TipoTabela);
}

bool BD::openWithParameters(const QString& Tabela, const QVariant& Alias, const QVariantList& Parametros,
                            int Abertura, int Rede, int TipoTabela) {
  return openSlot(Tabela, Alias, Parametros, QString(), Abertura, Rede, TipoTabela);
}

bool BD::openSlot(const QString& Tabela, const QVariant& Alias, const QVariantList& params, const QString& Cod_String,
                  int Abertura, int Rede, int TipoTabela) {
  Q_UNUSED(Abertura);  // every cursor is a client-side static one
  const int slot = Resolve_Alias(Alias, false);
  auto failBox = [&](const Fault& f) {
    MsgBox(Tabela + kCrLf + QString::number(f.number) + u'\t' + f.description, vbOKOnly, toText(Alias));
    return false;
  };
  if (slot < 1) return failBox(Fault{db::kSubscript, QStringLiteral("Subscrito fora do intervalo")});
  if (slot >= int(d->Tabelas.size())) {
    d->Tabelas.resize(size_t(slot) + 1);
    d->NomesTabelas.resize(size_t(slot) + 1);
  }
  QCoreApplication::processEvents();
  auto rs = std::make_shared<RecordSet>();
  d->Tabelas[size_t(slot)] = rs;
  if (!Tabela.isEmpty()) {
    rs->cacheSize = 10;
    if (!d->Conexoes[d->ConexaoAtual].isValid())
      return failBox(Fault{db::kClosed, QStringLiteral("A operação não é permitida quando o objeto está fechado.")});
    if (Fault f = rs->open(d->Conexoes[d->ConexaoAtual], commandText(Tabela, TipoTabela), params, Rede == 1))
      return failBox(f);
    if (!Cod_String.isEmpty()) {
      QString error;
      auto c = db::Criterion::parse(Cod_String, &error);
      if (!c) return failBox(Fault{db::kProvider, error});
      if (Fault f = rs->bindCriterion(*c)) return failBox(f);
      if (!rs->find(*c, rs->position() < 0 ? 0 : rs->position())) rs->moveFirst();
    }
  }
  if (Alias.metaType().id() == QMetaType::QString && !Alias.toString().isEmpty())
    d->NomesTabelas[size_t(slot)] = Alias.toString();
  d->TabelaAberta = true;
  return true;
}

int BD::Resolve_Alias(const QVariant& Alias, bool Log) {
  if (!Alias.isValid()) return d->TabelaAtual;
  QString name;
  double number = 0;
  if (Alias.metaType().id() == QMetaType::QString) {
    name = *static_cast<const QString*>(Alias.constData());
    if (name.isEmpty()) return d->TabelaAtual;
    // Only a text that starts like a number is read as one.
    qsizetype i = 0;
    while (i < name.size() && name[i].isSpace()) ++i;
    if (i < name.size() && (name[i].isDigit() || name[i] == u'-' || name[i] == u'+' || name[i] == u'.'))
      number = dbtext::leadingNumber(name);
  } else if (isNumberType(Alias)) {
    number = Alias.toDouble();
  } else {
    name = Alias.toString();
    number = dbtext::leadingNumber(name);
  }
  if (number > 0) {
    const double slot = std::nearbyint(number);  // halves to the even slot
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
  for (int i = 1; i < int(d->NomesTabelas.size()); ++i)
    if (d->NomesTabelas[size_t(i)].compare(name, Qt::CaseInsensitive) == 0) {
      d->TabelaAtual = i;
      return i;
    }
  if (!Log) {
    d->TabelaAtual = d->slotCount() + 1;
    return d->TabelaAtual;
  }
  MsgBox(QStringLiteral("Tabela não especificada !!!!  (") + name + QStringLiteral(")") + kCrLf +
             QStringLiteral("Como padrão será selecionda ") + QStringLiteral("a Primeira Tabela da Lista"),
         vbOKOnly);
  return 1;
}

bool BD::ExisteAlias(const QVariant& st) const {
  const QString name = st.toString();
  for (size_t i = 1; i < d->NomesTabelas.size(); ++i)
    if (!d->NomesTabelas[i].isEmpty() && d->NomesTabelas[i].compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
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
  for (size_t i = 1; i < d->NomesTabelas.size(); ++i) out += d->NomesTabelas[i] + kCrLf;
  return out;
}

db::RecordSet* BD::GetRecordSet(const QVariant& Alias) {
  const int slot = Resolve_Alias(Alias, true);
  if (d->Tabelas.empty() || slot < 1 || slot >= int(d->Tabelas.size())) {
    Reporta_Erro(Alias, db::kSubscript, QStringLiteral("Subscrito fora do intervalo"), QStringLiteral("GetRecordSet"));
    return nullptr;
  }
  return d->Tabelas[size_t(slot)].get();
}

void BD::DefineCache(int Num, const QVariant& Alias) {
  Fault f;
  if (RecordSet* rs = d->recordSet(Resolve_Alias(Alias, true), f)) rs->cacheSize = Num;
  else reportUntrapped(Alias, f, QStringLiteral("DefineCache"));
}

void BD::SeekEx(const QVariant& Alias) { Resolve_Alias(Alias, true); }

void BD::Log(const QString& Mensagem) {
  d->TextoLog += QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + u'\t' + Mensagem + kCrLf;
}

QString BD::TextoLog() const { return d->TextoLog; }

void BD::setFieldErrorsSilent(bool silent) { d->fieldErrorsSilent = silent; }

// ---------------------------------------------------------------- reading

QVariant BD::Campo(const QVariant& NomeCampo, const QVariant& Alias, const QVariant& nvBookMark) {
  if (isEmptyValue(NomeCampo) || !d->TabelaAberta) return QVariant();
  const int slot = Resolve_Alias(Alias, true);
  auto report = [&](const Fault& f) -> QVariant {
    if (d->fieldErrorsSilent) return QString("");
    Reporta_Erro(Alias, f.number, f.description + kCrLf + QStringLiteral("Campo (") + toText(NomeCampo) + u')',
                 QStringLiteral("Campo"));
    return QVariant();
  };
  Fault f;
  RecordSet* rs = d->recordSet(slot, f);
  if (!rs) return report(f);
  if (rs->bof() || rs->eof()) return QString("");
  if (nvBookMark.metaType().id() == QMetaType::QString ? !nvBookMark.toString().isEmpty()
                                                        : nvBookMark.isValid() && !nvBookMark.isNull()) {
    if (Fault g = rs->setBookmark(nvBookMark.toInt())) return report(g);
  }
  const int i = rs->fieldIndex(NomeCampo);
  if (i < 0) return report(noField(NomeCampo));
  const QVariant v = rs->value(i);
  return (!v.isValid() || v.isNull()) ? QVariant(QString("")) : v;
}

void BD::CampoImagem(QWidget* pct, const QVariant& NomeCampo, const QVariant& Alias, const QVariant& nvBookMark) {
  if (isEmptyValue(NomeCampo) || !d->TabelaAberta) return;
  const int slot = Resolve_Alias(Alias, true);
  auto report = [&](const Fault& f) {
    Reporta_Erro(Alias, f.number, f.description + kCrLf + QStringLiteral("Campo (") + toText(NomeCampo) + u')',
                 QStringLiteral("CampoImagem"));
  };
  Fault f;
  RecordSet* rs = d->recordSet(slot, f);
  if (!rs) return report(f);
  if (rs->bof() || rs->eof()) return;
  if (!isEmptyText(nvBookMark))
    if (Fault g = rs->setBookmark(nvBookMark.toInt())) return report(g);
  const int i = rs->fieldIndex(NomeCampo);
  if (i < 0) return report(noField(NomeCampo));
  const QByteArray bytes = rs->value(i).toByteArray();
  if (bytes.isEmpty() || !pct) return;
  QPixmap pixmap;
  if (!pixmap.loadFromData(bytes))
    return report(Fault{db::kProvider, QStringLiteral("Formato de imagem inválido")});
  pct->setProperty("pixmap", pixmap);
}

QString BD::NomeCampo(int Campo, const QVariant& Alias, const QString& Deli) {
  RecordSet* rs = setOrReport(Alias, QStringLiteral("NomeCampo"));
  if (!rs) return QString();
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
  return rs->bof() && rs->eof();
}

bool BD::TabelaVazia(const QVariant& Alias) {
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
  if (rs && (rs->bof() || rs->eof()))
    f = Fault{db::kNoCurrentRecord, QStringLiteral("Não há registro atual.")};
  if (!rs || f) {
    Reporta_Erro(slot, f.number, f.description, QStringLiteral("RetornaRegistroString"));
    return QString();
  }
  QString out;
  int taken = 0;
  while (!rs->eof() && (QuantidadeDeLinhas < 1 || taken < QuantidadeDeLinhas)) {
    for (int i = 0; i < rs->fieldCount(); ++i) {
      if (i > 0) out += DeliColuna;
      out += toText(rs->value(i));
    }
    out += DeliLinha;
    ++taken;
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
  d->Marca = rs->bookmark();
  return true;
}

void BD::returnToMark() {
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
  criterion = criterion.toUpper();
  const int slot = Resolve_Alias(Alias, true);
  auto fail = [&](const Fault& f) {
    if (!fromFirst) reportUntrapped(Alias, f, label);
    else if (mostraErro) Reporta_Erro(Alias, f.number, f.description, label);
    return QString("");
  };
  Fault f;
  RecordSet* rs = d->recordSet(slot, f);
  if (!rs) return fail(f);
  if (rs->bof() && rs->eof()) return QString("");
  if (!rs->bof() && !rs->eof() && rs->editMode() == db::kEditInProgress) rs->cancelUpdate();
  if (fromFirst) f = rs->moveFirst();
  else f = rs->moveNext();
  if (f) return fail(f);
  if (!criterion.contains(QStringLiteral("LIKE"))) {
    const int eq = criterion.indexOf(u'=');
    if (eq < 0 || criterion.mid(eq + 1).trimmed().isEmpty()) return QString("");
  }
  QString error;
  auto c = db::Criterion::parse(criterion, &error);
  if (!c) return fail(Fault{db::kProvider, QStringLiteral("Critério inválido: ") + error});
  if (Fault g = rs->bindCriterion(*c)) return fail(g);
  return searchBoundOn(rs, c, Alias, CampoDeRetorno, mostraErro, fromFirst);
}

QString BD::searchBound(const std::shared_ptr<db::Criterion>& c, const QVariant& Alias, const QVariant& CampoDeRetorno,
                        bool mostraErro) {
  const int slot = Resolve_Alias(Alias, true);
  Fault f;
  RecordSet* rs = d->recordSet(slot, f);
  if (rs && !(rs->bof() && rs->eof())) {
    if (!rs->bof() && !rs->eof() && rs->editMode() == db::kEditInProgress) rs->cancelUpdate();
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
  rs->find(*c, std::max(0, rs->position()), true);
  if (rs->eof()) return QString("");
  const bool number = isNumberType(CampoDeRetorno);
  if (number && CampoDeRetorno.toDouble() < 0) {
    QString out;
    for (int i = 0; i < rs->fieldCount(); ++i) out += toText(rs->value(i)) + u'\t';
    return out;
  }
  const int i = rs->fieldIndex(CampoDeRetorno);
  if (i < 0) {
    if (!fromFirst) reportUntrapped(Alias, noField(CampoDeRetorno), QStringLiteral("LocalizarProxima"));
    else if (mostraErro)
      Reporta_Erro(Alias, db::kNoField, noField(CampoDeRetorno).description, QStringLiteral("Pesquisa"));
    return QString("");
  }
  return toText(rs->value(i));
}

QString BD::Pesquisa(QString& String_SQL, const QVariant& Alias, const QVariant& CampoDeRetorno, bool mostraErro) {
  return search(String_SQL, Alias, CampoDeRetorno, mostraErro, true, QStringLiteral("Pesquisa"));
}

QString BD::Pesquisa(const QString& String_SQL, const QVariant& Alias, const QVariant& CampoDeRetorno,
                     bool mostraErro) {
  QString copy = String_SQL;
  return search(copy, Alias, CampoDeRetorno, mostraErro, true, QStringLiteral("Pesquisa"));
}

QString BD::LocalizarProxima(QString& String_SQL, const QVariant& Alias, const QVariant& CampoDeRetorno) {
  return search(String_SQL, Alias, CampoDeRetorno, true, false, QStringLiteral("LocalizarProxima"));
}

QString BD::LocalizarProxima(const QString& String_SQL, const QVariant& Alias, const QVariant& CampoDeRetorno) {
  QString copy = String_SQL;
  return search(copy, Alias, CampoDeRetorno, true, false, QStringLiteral("LocalizarProxima"));
}

QString BD::findEqual(const QString& field, const QVariant& value, const QVariant& Alias,
                      const QVariant& CampoDeRetorno, bool mostraErro) {
  return searchBound(db::Criterion::equals(field, value), Alias, CampoDeRetorno, mostraErro);
}

void BD::Filtro(const QString& String_SQL, const QVariant& Alias) {
  if (!Alias.isValid() || (Alias.metaType().id() == QMetaType::QString && Alias.toString().isEmpty())) return;
  Fault f;
  RecordSet* rs = d->recordSet(Resolve_Alias(Alias, true), f);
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
  Fault f;
  RecordSet* rs = d->recordSet(Resolve_Alias(Alias, true), f);
  if (rs) f = rs->requery();
  if (f && mostraErro) Reporta_Erro(Alias, f.number, f.description, QStringLiteral("Registro reAtualizaRecordSet"));
  return !f;
}

void BD::RecordSetResync(const QVariant& Alias, qint32 opcao, qint32 valor) {
  Q_UNUSED(opcao);
  Q_UNUSED(valor);
  const int slot = Resolve_Alias(Alias, true);
  if (slot <= 0) return;
  Fault f;
  RecordSet* rs = d->recordSet(slot, f);
  if (rs) f = rs->resync();
  if (f) Reporta_Erro(Alias, f.number, f.description, QString());
}

// ---------------------------------------------------------------- editing

void BD::RegistroAdiciona(const QVariant& Alias, bool mostraErro) {
  const int slot = Resolve_Alias(Alias, true);
  Fault f;
  RecordSet* rs = d->recordSet(slot, f);
  if (rs) {
    if (rs->recordCount() == 0) ReAtualizaRecordSet(slot, true);
    if (!rs->bof() && !rs->eof()) d->Marca = rs->bookmark();
    f = rs->addNew();
  }
  if (f && mostraErro) Reporta_Erro(Alias, f.number, f.description, QStringLiteral("RegistroAdiciona"));
}

void BD::RegistroInclui(const QVariant& Campo, const QVariant& NovoValor, const QVariant& Alias) {
  if (NovoValor.isValid() && NovoValor.isNull()) return;  // a null value leaves the field alone
  Fault f;
  RecordSet* rs = d->recordSet(Resolve_Alias(Alias, true), f);
  if (rs) {
    const int i = rs->fieldIndex(Campo);
    if (i < 0) f = noField(Campo);
    else f = rs->setValue(i, isEmptyText(NovoValor) ? QVariant(QString("")) : NovoValor);
  }
  reportUntrapped(Alias, f, QStringLiteral("RegistroInclui"));
}

void BD::RegistroTroca(const QVariant& Campo, const QVariant& NovoValor, const QVariant& Alias, qint32 TipoDado,
                       bool mostraErro) {
  Q_UNUSED(mostraErro);  // a failed change ends silently either way; RegistroAtualiza reports
  Fault f;
  RecordSet* rs = d->recordSet(Resolve_Alias(Alias, true), f);
  if (!rs) return;
  const int i = rs->fieldIndex(Campo);
  if (i < 0) return;
  if (isEmptyText(NovoValor)) {
    rs->setValue(i, QString(""));
    return;
  }
  QVariant v;
  switch (TipoDado) {
    case 0: v = NovoValor; break;
    case 1: v = toText(NovoValor); break;
    case 2: v = dbtext::leadingNumber(NovoValor.toString()); break;
    case 3: {
      bool b = false;
      if (NovoValor.metaType().id() == QMetaType::QString) {
        const QString s = NovoValor.toString().trimmed();
        bool ok = false;
        const double n = s.toDouble(&ok);
        if (ok) b = n != 0;
        else if (s.compare(u"True", Qt::CaseInsensitive) == 0 || s.compare(u"Verdadeiro", Qt::CaseInsensitive) == 0) b = true;
        else if (s.compare(u"False", Qt::CaseInsensitive) == 0 || s.compare(u"Falso", Qt::CaseInsensitive) == 0) b = false;
        else return;  // not a boolean: the change is not made
      } else {
        b = NovoValor.toBool() || NovoValor.toDouble() != 0;
      }
      v = QVariant(b);
      break;
    }
    default:
      return;
  }
  rs->setValue(i, v);
}

void BD::RegistroSalvaBinario(const QVariant& Campo, const QString& Arquivo, const QVariant& Alias) {
  Fault f;
  RecordSet* rs = d->recordSet(Resolve_Alias(Alias, true), f);
  if (!rs) return;
  QFile file(nativePath(Arquivo));
  if (!file.open(QIODevice::ReadOnly)) return;
  const QByteArray bytes = file.readAll();
  file.close();
  const int i = rs->fieldIndex(Campo);
  if (i < 0) return;
  rs->setValue(i, bytes);
}

bool BD::RegistroAtualiza(const QVariant& Alias, bool mostraErro) {
  Fault f;
  RecordSet* rs = d->recordSet(Resolve_Alias(Alias, true), f);
  // The edit of an existing record is stored, as is a new record.
  if (rs) f = rs->update();
  if (f && mostraErro) Reporta_Erro(Alias, f.number, f.description, QStringLiteral("Registro Atualiza"));
  return !f;
}

void BD::RegistroApaga(const QVariant& Alias, qint32 Tipo, bool Mensagem, const QString& TextoMensagem) {
  Q_UNUSED(Tipo);  // only the current record is ever deleted
  const QString question = TextoMensagem.isEmpty() ? QStringLiteral("Deseja apagar o registro atual") : TextoMensagem;
  const int slot = Resolve_Alias(Alias, true);
  if (Mensagem && MsgBox(question, vbYesNo, QStringLiteral("Deletar Registro")) == vbNo) return;
  Fault f;
  RecordSet* rs = d->recordSet(slot, f);
  if (rs) f = rs->deleteCurrent();
  if (!f && Mensagem) {
    if (!rs->eof()) f = rs->moveNext();
    else if (!rs->bof()) f = rs->movePrevious();
    else f = rs->moveLast();
  }
  if (f) Reporta_Erro(Alias, f.number, f.description, QStringLiteral("RegistroApaga"));
}

void BD::CancelaEdicao(const QVariant& Alias, qint32 opcao) {
  Q_UNUSED(opcao);
  Fault f;
  RecordSet* rs = d->recordSet(Resolve_Alias(Alias, true), f);
  if (!rs) return reportUntrapped(Alias, f, QStringLiteral("CancelaEdicao"));
  if (rs->editMode() != db::kEditInProgress) return;
  rs->cancelUpdate();
  returnToMark();
}

void BD::CancelaAdicao(const QVariant& Alias, qint32 opcao) {
  Q_UNUSED(opcao);
  Fault f;
  RecordSet* rs = d->recordSet(Resolve_Alias(Alias, true), f);
  if (!rs) return reportUntrapped(Alias, f, QStringLiteral("CancelaAdicao"));
  if (rs->editMode() != db::kEditAdd) return;
  rs->cancelUpdate();
  returnToMark();
}

bool BD::TransacaoInicio() {
  const int c = d->ConexaoAtual;
  int& depth = d->transactionDepth[c];
  // A transaction inside another becomes a savepoint; the first takes the
  // write lock at once so that two programs never wait on each other.
  const QString sql = depth == 0 ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT tavelo_t%1").arg(depth);
  const Fault f = db::exec(d->Conexoes[c], sql);
  if (f) {
    reportUntrapped(QString(), f, QStringLiteral("TransacaoInicio"));
    return false;
  }
  ++depth;
  return true;
}

bool BD::TransacaoFim() {
  const int c = d->ConexaoAtual;
  int& depth = d->transactionDepth[c];
  const QString sql = depth <= 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE tavelo_t%1").arg(depth - 1);
  const Fault f = db::exec(d->Conexoes[c], sql);
  if (f) {
    reportUntrapped(QString(), f, QStringLiteral("TransacaoFim"));
    return false;
  }
  depth = std::max(0, depth - 1);
  return true;
}

bool BD::TransacaoCancela() {
  const int c = d->ConexaoAtual;
  int& depth = d->transactionDepth[c];
  Fault f;
  if (depth <= 1) {
    f = db::exec(d->Conexoes[c], QStringLiteral("ROLLBACK"));
  } else {
    f = db::exec(d->Conexoes[c], QStringLiteral("ROLLBACK TO tavelo_t%1").arg(depth - 1));
    if (!f) f = db::exec(d->Conexoes[c], QStringLiteral("RELEASE tavelo_t%1").arg(depth - 1));
  }
  if (f) {
    reportUntrapped(QString(), f, QStringLiteral("TransacaoCancela"));
    return false;
  }
  depth = std::max(0, depth - 1);
  return true;
}

}  // namespace tavelo
