#pragma once
// Block files: one month's scripts of one level and discipline, in a text file
// "MMYYDDLL.kbx" (month, year, discipline, level) of the level's folder,
// Windows-1252 with CR LF lines. The performance report reads the same files.
//
// Layout (every search finds the first occurrence; a missing key gives the
// empty text):
//   <TM>month caption</TM>  <OBJ>objective</OBJ>
//   [ROT<1>]                 script 1: "NomeRot =", "CODROT:", "FIG:", "SOM:",
//                            "<DESC>...</DESC>", "NIVEL:", "DISC:" (each value
//                            runs to the line's end)
//   [<1>1]                   lesson 1 of script 1: "Nome =", "Linha =" (up to
//                            CR LF TAB "Tipo = "), "Tipo = " (up to a TAB),
//                            "Jogo = " (up to "#")
// Scripts and lessons are numbered from 1; entry 0 of each table stays empty.
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tavelo::blocks {

// One lesson of a script.
struct RegAula {
  QString codigo;  // the lesson's code, from its line
  QString nome;
  QString linha;     // the lesson text sent to the lesson program
  QString programa;  // "Ruvo", "Zudozir", "Frel", "Vudero", "Dicionario", "Calc", "Calculadora", "HTML"
  QString jogo;      // the game text of the ready reply
};

// One script of a block.
struct RegRoteiro {
  qint32 codigo = 0;
  QString nome;
  QString figura;  // figure name of its button ("" for a "CALC" store)
  QString descricao;
  QString dica;          // name, " - ", description ("" for a "CALC" store)
  QList<RegAula> aulas;  // entry 0 empty; empty when the section held no lesson table
  bool botao = false;    // it gets a button (its name is not "CALC")
};

// One block file of the level.
struct RegBloco {
  int mes = 0;         // number of the month option its month produced (from 1)
  QString disciplina;  // NomeDisciplina of its discipline code
  QString caminho;     // suite path of the file
  QString objetivo;
};

// The level's block files as the start-up lists them.
struct IndiceBlocos {
  QList<RegBloco> blocos;  // in name order
  QStringList meses;       // caption of month option k at index k - 1
  QString pasta;           // the folder that held them ("" when none did)
  QString padrao;          // the second folder's pattern, for the message when none did
};

// The discipline name of a code: two letters ("MA") or a number 1 to 10
// (leading zeros allowed), compared in capitals; "" for any other code.
QString NomeDisciplina(const QString& codigo);

// The text between the first `abre` and the `fecha` after it; "" when either is missing.
QString textoEntre(const QString& texto, const QString& abre, const QString& fecha);

// The value of a key in a section: the text after the key's first occurrence up
// to the next CR LF (the rest of the section when none follows); "" when the key is missing.
QString valorChave(const QString& secao, const QString& chave);

// Section i of the block's scripts (after "[ROT<i>]", up to "[ROT<i+1>]" or the end).
QString secaoRoteiro(const QString& bloco, int i);

// The code of a lesson line: its text before the first "<SPÇ>", after the
// first ")", read as a number ("0" when none).
QString codigoAula(const QString& linha);

// Parses a block text into its scripts (entry 0 empty). figura reads the
// figure names as they stand; the buttons are the forms' business.
QList<RegRoteiro> parseRoteiros(const QString& bloco);

// A script section parsed (index i); empty lesson table when it has none.
RegRoteiro parseRoteiro(const QString& secao, int i);

// The lesson of that code in the block's last script: its line, "<TIPO>" and
// its kind; "" when none has that code.
QString BuscaAulaCodigo(const QList<RegRoteiro>& roteiros, const QString& texto);

// The month number of a block file name (its first two characters); 0 when
// they are not two digits.
int mesDoArquivo(const QString& nome);

// The discipline code of a block file name: the two characters before the
// level followed by "." (upper-cased), "" when the level is not there.
QString disciplinaDoArquivo(const QString& nome, const QString& nivel);

// Orders and groups block file names: names not starting with two digits are
// left out, the rest sorted in ascending order (ignoring letter case); each
// name's month option number follows the months as they change along the list.
struct NomeBloco {
  QString nome;
  int mes = 0;  // option number, from 1
};
QList<NomeBloco> agrupaPorMes(const QStringList& nomes);

// The tip of a discipline button: the discipline, " - " and the objective of
// the first block of that discipline (ignoring case) in the month option; "" when none.
QString DicaBloco(const QList<RegBloco>& blocos, const QString& disciplina, int mes);

// The first block of exactly that discipline name in the month option; -1 when none.
int procuraBloco(const QList<RegBloco>& blocos, const QString& disciplina, int mes);

}  // namespace tavelo::blocks
