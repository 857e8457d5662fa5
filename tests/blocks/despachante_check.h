#pragma once
// The block runner's dispatcher driven by any bytes: message sequences of
// codes 2059 to 2129 whose texts are the lesson programs' replies (as the
// demo's player sends them) or mutations of them, with script buttons clicked
// and blocks opened between them. Shared by the libFuzzer target and, where
// there is no libFuzzer, a bounded random test.
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace tavelo::blocks::test {

// The replies the texts start from.
QStringList respostasSemente();
// What is wrong after running the input through a fresh core; empty when the
// run held: no fault, and AulaAtual always within its script (0 to n + 1).
QString verificaMensagens(const std::uint8_t* dados, std::size_t tamanho);

}  // namespace tavelo::blocks::test
