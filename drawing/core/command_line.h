#pragma once
// The drawing editor's options line: items "/KEY:value" cut by the suite's
// item rule (a "/" inside a path stays in the value). Keys ignore letter case;
// values are kept as written (paths), NA in capitals; an item without ":" is
// ignored. Items apply from left to right; a later item wins.
//
//   CFG  configuration file          AU  lesson code        AL  pupil code
//   CL   class code                  NA  lesson name        HOOK  started by a hub
//   USER pupil's free drawing        MT  authoring          STR  a drawing text file
//   AM   marks file (event marks on, a name for the marks-mode saves)
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

#include "drawing/core/state.h"

namespace tavelo::drawing {

struct ItemOpcao {
  QString chave;  // in capitals
  QString valor;
};

// The items of a line that carry a ":".
QList<ItemOpcao> itensOpcoes(const QString& linha);

// What parsing asks of the rest of the editor, as each item is met.
struct AcoesParametros {
  std::function<void(const QString& arquivo)> carregaConfiguracao;  // CFG
  std::function<void(qint32 aluno)> carregaDesenhosAluno;           // AL other than 0
  std::function<void(const QString& arquivo)> leTextoDesenho;       // STR
  std::function<QDateTime()> agora;                                 // AM's name; the clock by default
};

// Applies a line to the state. ModoAluno and ModoTexto hold only for this
// line (USER of the program's own line excepted); the rest keeps its values.
void LeParametros(const QString& linha, EstadoEditor& estado, const AcoesParametros& acoes = {});

// The marks-mode name of a drawing: "Eletro_" + lesson + "_" + the marks
// file's name up to its first "." + "_" + date "dd-MM-yyyy" + "_" + time "HH-mm-ss".
QString nomeMarcas(float codigoAula, const QString& arquivoMarcas, const QDateTime& quando);

}  // namespace tavelo::drawing
