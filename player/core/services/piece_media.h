#pragma once
// The piece media of the lesson being played, resolved with the core's folders:
// the figure folder Dir_Fig, the sound folder Dir_Som, the extra folders of the
// feedback settings (Path_Figs) and the programs folder Dir_Exe.
#include <QString>

namespace tavelo::player {

// The file of a figure name, or the empty text.
QString Caminho_Figura_Nucleo(const QString& nome);
// The file of piece (i, j)'s figure, or the empty text.
QString Caminho_Figura_Peca(int i, int j);
// The file of piece (i, j)'s sound, or the empty text.
QString Som_Peca(int i, int j);

// The presentation letters of the applied mode: "T" texts, "S" sounds, "F" figures.
bool Opcao_Texto_Modo();
bool Opcao_Som_Modo();
bool Opcao_Figura_Modo();

}  // namespace tavelo::player
