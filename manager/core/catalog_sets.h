#pragma once
// Small helpers shared by the manager's lists: the lesson-tree catalogue's
// presence, request fields read as whole numbers, and finds and filters by
// typed values, so that nothing a peer sends becomes criterion or SQL text.
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <initializer_list>
#include <optional>

#include "common/db/leitura.h"

namespace tavelo {
class BD;
}

namespace tavelo::manager {

inline const QString kCrLf = QStringLiteral("\r\n");
inline const QString kTab = QStringLiteral("\t");

// A set the manager keeps open (read at start, or by an earlier request), as
// it is needed: true when it can be read (read again first when its last
// read failed, so that everything works again as soon as the database
// answers); false when it was never opened (a manager started with a script
// code has no catalogue); the failure when it still cannot be read.
db::Lido<bool> conjunto(BD& bd, const QString& alias);
// The same for several sets: the first failure, or none. A set never opened
// is no failure here.
db::Fault conjuntos(BD& bd, std::initializer_list<QString> aliases);

// The catalogue ("RSDisc", "RSProj" ... and the selection "RSTudo") exists
// only in a manager started without a script code: true when it was opened,
// whether or not its last read went through.
bool temCatalogo(BD& bd);

// A request field that is a whole number and nothing else (blanks around it
// allowed) fitting 32 bits; none for "", "5x", "1 or 1=1", "2.5".
std::optional<qint32> codigoInteiro(const QString& field);

// The first `count` fields of text cut at sep, each a whole number; none when
// one is missing or is not one.
std::optional<QList<qint32>> codigosInteiros(const QString& text, const QString& sep, int count);

// Finds the first record (from the first, inside the set's filter) whose field
// equals the value; true when one was found (the set then stands on it).
bool achaIgual(BD& bd, const QString& field, const QVariant& value, const QString& alias);

// Filters the set on every field = value at once (an empty list clears it).
void filtraIguais(BD& bd, const QString& alias, const QList<QPair<QString, QVariant>>& iguais);

// The values of a whole-number field over the set's visible records (one pass:
// many "is there a record with this code" tests at the price of one).
QSet<qint64> valoresDe(BD& bd, const QString& alias, const QString& field);

// The set's visible records indexed by a whole-number field: the first record
// of each value. Valid until the set is reopened, filtered or sorted.
class IndiceCodigo {
 public:
  IndiceCodigo(BD& bd, const QString& alias, const QString& field);
  // Puts the set on the first record with the code; false (the set unmoved)
  // when there is none.
  bool vaiPara(qint64 code);

 private:
  BD& bd_;
  QString alias_;
  QHash<qint64, int> first_;
};

// A field of the current record as the record set writes it ("" for null).
QString campoTexto(BD& bd, const QVariant& field, const QString& alias);

// Every record of the set from the first, columns joined by TAB, each row
// closed by CR LF; "" for an empty set.
QString todasAsLinhas(BD& bd, const QString& alias);

}  // namespace tavelo::manager
