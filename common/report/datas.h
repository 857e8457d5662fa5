#pragma once
// The report windows' date boxes: a date typed "dd/mm/yy" with "_" where
// nothing was typed yet, read or refused, and the same date as the boxes show
// it while they lack the focus ("dd-mmm-yy", the month's Portuguese
// abbreviation).
#include <QDate>
#include <QString>

namespace tavelo::report {

struct DataDigitada {
  enum Estado { Incompleta, Invalida, Valida } estado = Incompleta;
  QDate data;
};
// Years 00 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999.
DataDigitada leDataDigitada(const QString& texto);
// The box's text of a date: "dd/MM/yy".
QString textoDataDigitada(const QDate& data);
// "05-mar-24".
QString textoDataMesAbreviado(const QDate& data);

// The text of an empty box.
inline const QString kCaixaVazia = QStringLiteral("__/__/__");

}  // namespace tavelo::report
