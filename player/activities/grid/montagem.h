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
  QString Palavra;  // as written (escreveLetras): "!" before each given letter, "^" for "$", "<>" for "<"
  int Direcao = 2;  // 2 across, 1 down
  int Inicio = 0;
  // The lesson item whose word this is (0: a word new to the lesson), and
  // whether it reads as that item was laid: the item's stored text goes back.
  int Item = 0;
  bool Intacta = false;
  // The item text "Palavra$Inicio$Direcao".
  QString texto() const;
};

// The grid as the authoring screen laid the lesson's words: its columns, the
// cells once laid, and the word text (as the grid read it) of each item laid
// (index: the item; empty for an item laid nowhere). A save compares the
// cells with it: what the author did not touch goes back as it came.
struct GradeCarregada {
  int colunas = 0;
  std::vector<Celula> celulas;  // index: the cell
  std::vector<QString> itens;   // index: the item
  // The record of the cells as they stand, for the items' texts given.
  static GradeCarregada registra(const ModeloCelulas& celulas, std::vector<QString> itens);
  // Whether it speaks of this grid: one of the same columns (rows added or
  // taken away keep every cell's number; other columns leave it behind).
  bool vale(const ModeloCelulas& celulas) const;
  // The cell as it was laid (an empty one past the grid as it was then).
  const Celula& celula(qint64 i) const;
};

// Montagem_Fim's scan and Monta_Palavras over the cells: rows top to bottom,
// each row left to right. A letter typed down never starts nor continues an
// across word, a letter typed across never a down word; a crossing cell (or
// one whose direction is unknown) either. A filled cell starts an across word
// when its right neighbour continues it, a down word when the cell below
// continues it and it was typed down or is a crossing (an unknown one only
// when it starts nothing else). A letter that starts no word of either
// direction is a word of one letter, across. The cells stay as they are, so a
// save that no hub took can be repeated with the same result.
//
// With the grid as it was laid (`carga`, of the same size), each laid item is
// read first along its own cells: untouched, it goes back as it came; with
// letters changed on its cells, only those change (letters the grid has no
// cell for stay); its cells are then taken for its direction, so that no other
// word reads through them. An item with a letter erased, or lengthened by a
// letter typed beside an end, is left to the scan: the scanned word that
// overlaps it in its direction becomes its word. The other scanned words are
// new to the lesson.
std::vector<PalavraGrade> colhePalavras(const ModeloCelulas& celulas, const GradeCarregada* carga = nullptr);

// The lesson items the authoring screen lays no word for: their texts hold
// markers that only play fills in (temMarcador). They are saved as the lesson
// held them; a word that merely holds a "<" is laid and edited as any other.
bool temMarcadores(const QString& textoItem);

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
  // Record k up to the lesson's item count is item k's figure (a figure
  // inserted on this screen takes the number after the highest in use, and
  // with it that item when the lesson has one); the records after them are
  // figures new to the lesson.
  std::vector<FiguraGrade> figuras;
  // Item k (index k) had its word laid on the grid; an item not laid (no
  // start cell, markers) is saved as the lesson held it. Empty: every item
  // with a word text and no markers was laid.
  std::vector<char> itensPostos;
};

// ---- What the lesson cannot carry ------------------------------------------------------
// The grid's own marks in a word's text: "!" before a given letter, "^" for a
// "$", and "%" between a cell's letter and its direction; and what the
// lesson's reader changes: "@" (the word is cut there), "`" and "~" (read as
// "," and ":"). A letter typed as one of them would not read back as typed.
const QStringList& marcasDaGrade();
// The first field of the authoring screen holding what the lesson cannot
// carry, as the message that names it: a cell's letter (the grid's marks), a
// word (the lesson text's tags across its letters), a figure's or a sound's
// name, the background's name, the attached lesson's name. Empty when none.
// Cells as the grid was laid (`carga`) and words that go back as their items
// came are the lesson's own: they are not looked at.
QString campoRecusado(const ModeloCelulas& celulas, const TelaMontagem& tela, const QString& aulaAnexada,
                      const GradeCarregada* carga = nullptr);

// AcertaVetAula: every part (i, j) of the lesson into the working copy, in
// row order, stopping at the first part that lies outside the copy.
void AcertaVetAula(const lesson::PieceTable& pecas, lesson::PieceTable& copia);
// Monta_Lista up to the lesson text: the modes, the working copy sized and
// filled (the cases of the lesson's table against the items), and the copy
// made the lesson's pieces. An item keeps its row: each word harvested from
// the cells goes back to its item (a word the harvest could not tie to one, to
// the lesson item laid at the same first cell in the same direction), its
// stored text unchanged when the word reads back as laid, each figure record
// to its item, so that every word keeps its own figure, sound and outline. What is new pairs as the lesson's
// items pair: new words in reading order and new figures in their order go first to items that lack one (an
// empty item takes one of each), then to items of their own.
void Monta_Lista(const TelaMontagem& tela, lesson::Aula& aula, lesson::PieceTable& copia);

}  // namespace tavelo::player::grade
