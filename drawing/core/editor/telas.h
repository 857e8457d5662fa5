#pragma once
// The editor's three screens as a table: for a mode and the flags that change
// it, which controls each layout shows or hides and where it puts them (twips,
// left then top, inside their frame). A layout touches only what it names, so
// a control shown by one lesson stays shown for the next unless hidden here.
#include <QList>
#include <QPoint>
#include <QString>

#include <optional>

#include "drawing/core/state.h"

namespace tavelo::drawing {

struct PassoTela {
  QString controle;               // the control's objectName
  std::optional<bool> visivel;    // shown or hidden; unset: left as it is
  std::optional<QPoint> posicao;  // twips; unset: left where it is
  bool operator==(const PassoTela&) const = default;
};

struct CondicaoTela {
  EstadoEditor::Modo modo = EstadoEditor::Modo::Execucao;
  bool marcasAtivas = false;
  bool comAluno = false;  // a pupil code above 0
  bool modoTexto = false;
};

// The steps of Tela_Execucao, Tela_User or Tela_Montagem, in order. The
// stamp slots' emptying, the background and the current colour are the
// caller's (they are not controls' places).
QList<PassoTela> passosTela(const CondicaoTela& c);

// Places of the picture-menu buttons (twips inside the menu strip).
inline constexpr int kLarguraBotaoMenu = 1100;
QPoint posicaoBotaoMenu(const QString& controle);

}  // namespace tavelo::drawing
