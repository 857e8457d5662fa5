#pragma once
// Shared by the fuzz target and the random-text test: sample texts, a mutation
// step, and what must hold for any text taken as a rich page text, as an
// animation script (read and played on a clock moved by hand) and as a book
// read and sent back.
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace tavelo::books::test {

// Rich texts, scripts and books to start from.
QStringList sementesLivro();

// One random edit: a token of the three grammars, a random character, a span
// deleted or doubled.
QString mutaTexto(const QString& texto, QRandomGenerator& rng);

// Each returns what went wrong, empty when nothing did.
QString verificaRtf(const QString& texto);
QString verificaRoteiro(const QString& texto);
QString verificaLivro(const QString& texto);

// All three.
QString verificaTudo(const QString& texto);

}  // namespace tavelo::books::test
