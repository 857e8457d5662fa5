#pragma once
// The block runner's dispatcher driven by any bytes: message sequences of
// codes 2059 to 2129 whose texts are the lesson programs' replies (as the
// demo's player sends them) or mutations of them, with script buttons clicked,
// blocks opened and the answer log's writes refused and taken again between
// them. Shared by the libFuzzer target and, where there is no libFuzzer, a
// bounded random test.
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace tavelo::blocks::test {

// The replies the texts start from.
QStringList respostasSemente();
// What is wrong after running the input through a fresh core, closed at the
// end; empty when the run held: no fault, AulaAtual always within its script
// (0 to n + 1), and every answer text the walk collected (each one unique)
// written once, in a row of the script it was given in and of the pupil and
// class of that moment, unless that script has no code or there was no pupil;
// no other answer text written.
QString verificaMensagens(const std::uint8_t* dados, std::size_t tamanho);

}  // namespace tavelo::blocks::test
