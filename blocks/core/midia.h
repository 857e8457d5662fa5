#pragma once
// Copying a script's media: the figure and sound names of each lesson text,
// looked up in the media folder (RUVO_MM, else the disc's) and copied into a
// folder the teacher names once per run. Only a name's file-name part is used
// and every copy lands inside the chosen folder.
#include <QString>
#include <QStringList>

#include <functional>

#include "blocks/core/state.h"

namespace tavelo {
class Tavelo_Ruvo;
}

namespace tavelo::blocks {

// The figures (field 11 of each piece, field 9 of each option) and sounds
// (field 12 of each piece) a lesson text names, in the text's order.
struct NomesMidia {
  QStringList figuras;
  QStringList sons;
};
NomesMidia nomesMidia(const QString& texto);

// The file-name part of a media name ("" for "." or ".." or an empty part).
QString parteNomeArquivo(const QString& nome);

// Asks for a folder: prompt, title and proposed answer; "" when cancelled.
using PerguntaPasta =
    std::function<QString(const QString& prompt, const QString& titulo, const QString& padrao)>;

// The folder first proposed for the copies: "FigurasTavelo" in the user's home.
QString pastaDestinoProposta();

class CopiaMidia {
 public:
  CopiaMidia(const Tavelo_Ruvo& cfg, mDravin& estado, PerguntaPasta pergunta);

  // Copies every figure and sound a lesson text names.
  void CopiaMidiaRoteiro(const QString& texto);
  void CopiaFiguras(const QString& nome);
  void CopiaSons(const QString& nome);

  // Files copied and files named but not copied since the counts were cleared.
  int copiados() const { return copiados_; }
  int falhas() const { return falhas_; }
  void zeraContagem() { copiados_ = falhas_ = 0; }

 private:
  // Asks for the destination once per run (the origin when the destination is known and the origin is not).
  void perguntaPastas();
  bool copia(const QString& origem, const QString& destino, int niveis);

  const Tavelo_Ruvo& cfg_;
  mDravin& st_;
  PerguntaPasta pergunta_;
  int copiados_ = 0;
  int falhas_ = 0;
};

}  // namespace tavelo::blocks
