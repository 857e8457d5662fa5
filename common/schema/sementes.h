#pragma once
// The seed rows of each table: what a new database holds so that the suite
// works on it (launch table, lesson kinds and their commands, the drawing
// editor's colours and object types).
#include <QList>
#include <QString>
#include <QVariantList>

#include "common/schema/schema.h"

namespace tavelo::schema {

// The rows of a table in column order; empty for a table without seeds.
QList<QVariantList> linhasSemente(Banco banco, const QString& tabela);

// The palette that the first drawing databases were seeded with; a CR_Cores
// still holding exactly these rows is given the button palette (nothing else
// ever writes the table).
QList<QVariantList> coresAntigas();

}  // namespace tavelo::schema
