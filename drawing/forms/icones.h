#pragma once
// The pictures of the editor's buttons, drawn by code: the tools, the
// rotation arrows, undo, the picture menu and the title strip's product picture.
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace tavelo::drawing {

// A tool button: 1..9 the object tools, 11 select, 12 move, 13 bucket.
QIcon iconeFerramenta(int ferramenta);
// Named buttons: "fundo", "exclui", "duplica", "frente", "atras", "undo",
// "seta_1".."seta_4" (up, left, right, down), "anterior", "proxima", "jogos".
QIcon iconeBotao(const QString& nome);
// A picture of the picture menu: "novo", "cenario", "abrir", "clipboard",
// "salvar", "salvarcomo", "imprimir", "som", "parasom".
QPixmap figuraMenu(const QString& nome);
// The product picture of the title strip.
QPixmap figuraTavelo();

}  // namespace tavelo::drawing
