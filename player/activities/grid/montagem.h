#pragma once
// The grid's authoring without widgets: the mode list's entries, the column
// list of each lesson type, the figure picker's clipboard answers, the harvest
// of the typed words from the cells, and the lesson built from the screen
// through the working copy of the piece table.
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "common/lesson/estr_peca.h"
#include "player/activities/grid/celulas.h"
#include "player/activities/grid/figuras.h"

namespace tavelo::player::grade {

// ---- Mode entries ----------------------------------------------------------------
// The start's entry of a lesson mode: a blank, the number, and "-" with the
// letters T, F, S only when the mode has one (" 2-TF", " 3").
QString entradaDoModo(const lesson::ModoAula& modo);
// The entry "ok" appends: the chosen number, "-", the ticked letters ("3-" with none).
QString entradaDoOk(const QString& modo, bool texto, bool figura, bool som);
// Both forms read alike: the number is the entry's leading number, each
// letter counts wherever it stands.
lesson::ModoAula modoDaEntrada(const QString& entrada, int atividade);

// ---- Size and type lists -----------------------------------------------------------
// The column list for a type: "Normal" keeps "10" to "20"; "Extendido" runs on to "30".
QStringList listaDeColunas(const QStringList& atual, bool extendido);

// ---- The figure picker's answer: "<path><TAB><number>" ---------------------------------
struct RespostaSeletor {
  QString caminho;  // before the first tab
  QString numero;   // after the first tab
  QString nome;     // the path's file name, cut before its first "."
};
RespostaSeletor leResposta(const QString& texto);
// A lesson to attach: the text holds a tab and a number above 0 after it.
struct AulaAnexada {
  QString nome;
  QString codigo;
  qint32 numero = 0;
};
std::optional<AulaAnexada> leAulaAnexada(const QString& texto);
// A background answer is refused when its path ends in "WAV" (any case).
bool fundoAceito(const RespostaSeletor& r, const QString& texto);

// ---- Harvest ----------------------------------------------------------------------
struct PalavraGrade {
  QString Palavra;  // "!" before each given letter, "^" for each "$"
  int Direcao = 2;  // 2 across, 1 down
  int Inicio = 0;
  // The item text "Palavra$Inicio$Direcao".
  QString texto() const;
};
// Montagem_Fim's scan and Monta_Palavras over the cells: rows top to bottom,
// each row left to right; a filled cell not yet taken starts a word. The
// cells themselves stay as they are (the cut of their expected texts happens
// on a copy), so a save that no hub took can be repeated with the same result.
std::vector<PalavraGrade> colhePalavras(const ModeloCelulas& celulas);

// ---- The lesson ------------------------------------------------------------------
// The head piece's fields from the panel.
struct Cabecalho {
  QString linhas, colunas;  // the chosen entries of the size lists
  QString fundo;            // background name
  QString codFundo;         // its number as text
  qint16 tipo = 0;          // 0 "Normal", 1 "Extendido"
};
struct TelaMontagem {
  QStringList modos;  // Lst_Modo's entries in order
  QString atividade;  // Cmb_Atividade's chosen entry
  Cabecalho cabecalho;
  std::vector<PalavraGrade> palavras;
  // FigSom: index 0 unused; a record with an empty name is a removed figure.
  std::vector<FiguraGrade> figuras;
};

// ---- What the lesson cannot carry ------------------------------------------------------
// The grid's own marks in a word's text: "!" before a given letter, "^" for a
// "$", and "%" between a cell's letter and its direction. A letter typed as one
// of them would read back as the mark.
const QStringList& marcasDaGrade();
// The first field of the authoring screen holding what the lesson cannot
// carry, as the message that names it: a cell's letter (the grid's marks), a
// word (the lesson text's tags across its letters), a figure's or a sound's
// name, the background's name, the attached lesson's name. Empty when none.
QString campoRecusado(const ModeloCelulas& celulas, const TelaMontagem& tela, const QString& aulaAnexada);

// AcertaVetAula: every part (i, j) of the lesson into the working copy, in
// row order, stopping at the first part that lies outside the copy.
void AcertaVetAula(const lesson::PieceTable& pecas, lesson::PieceTable& copia);
// Monta_Lista up to the lesson text: the modes, the lesson's own table emptied
// beyond the words and figures, the working copy sized and filled (the four
// cases), and the copy made the lesson's pieces.
void Monta_Lista(const TelaMontagem& tela, lesson::Aula& aula, lesson::PieceTable& copia);

}  // namespace tavelo::player::grade
