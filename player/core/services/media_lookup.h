#pragma once
// The player's own lookup of lesson media: pieces name figures and sounds by
// short names; these routines turn a name into an existing file. Paths are the
// suite's texts ("\" and drive letters, or native ones); a candidate counts
// when it is an existing file (UtilTexto's ExisteArquivo), letter case aside.
#include <QString>

namespace tavelo::player {

// The program media base: the upper-cased programs folder before its first
// "EXE" (the whole text when it holds none), so "C:\X\EXE\" gives "C:\X\".
QString Base_Midia(const QString& ruvoExe);

// The figure file of a name, or the empty text. A "-" suffix is cut; a name with
// "." is a file path used as written. Otherwise the name is tried with ".GIF"
// then ".BMP" in its letter bucket and in every folder of the ";" list, each
// relative folder first below the program media figure folder, then below
// dirFig, then as written.
QString Caminho_Figura(const QString& nome, const QString& dirFig, const QString& lista,
                       const QString& baseMidia);

// The sound file of a name (".WAV"), or the empty text: first the bucket of its
// first letter below the program media sound folder, then below dirSom and below
// each listed folder inside dirSom. A missing trailing "\" is added to dirSom.
QString Caminho_Som(const QString& nome, QString& dirSom, const QString& lista, const QString& baseMidia);

}  // namespace tavelo::player
