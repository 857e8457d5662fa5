#pragma once
// The allowed-scripts list and its file "RotSelec.cfg": the codes of the
// scripts that may run, each followed by CR LF, in the order they were chosen
// (a code may stand twice); the empty list allows every script. The file holds
// exactly the list.
#include <QString>
#include <QtGlobal>

namespace tavelo::blocks {

inline const QString kTituloSelecionador = QStringLiteral("Selecionador de Roteiros");

// Whether a script may run: the list is empty, or one of its lines is the code
// (whole lines: 12 is not allowed by 112).
bool roteiroAutorizado(const QString& lista, qint32 codigo);

// Where the list is written: DIRTAVELO's "RotSelec.cfg" when that key is set,
// else the Windows folder's "\TAVELO2001\RotSelec.cfg".
QString arquivoSelecaoGravacao(const QString& dirTavelo, const QString& windows);
// Where it is read: DIRTAVELO's file when the key is set and the file exists,
// else the Windows folder's when it exists; "" when neither does.
QString arquivoSelecaoLeitura(const QString& dirTavelo, const QString& windows);

}  // namespace tavelo::blocks
