#pragma once
// The EEG control and marks files of research recordings (option EL). Every
// script run is one recording: controle.txt in the mapping program's folder
// says when it starts (with the recording's name) and when it ends, a marks
// file per recording gets its first line here and the player's marks after
// it, and Roteiros.txt pairs each script run with its marks file. Windows-1252,
// CR LF lines, every file written whole.
//
// An empty folder setting is a missing folder: nothing is written there
// (never at the file system's root). A missing mapping program's folder is
// fatal at a recording's start, as the mapping program could not follow.
// Roteiros.txt only grows: a line that cannot be written waits and goes first
// with the next, and the manager's close gives it a last try.
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "common/util/marks_writer.h"

namespace tavelo {
class Tavelo_Ruvo;
}

namespace tavelo::manager {

struct ManagerState;

class Eletro {
 public:
  Eletro(ManagerState& state, Tavelo_Ruvo& cfg) : st_(state), cfg_(cfg) {}

  // EL's value "a,b,c": EEG mode on, the prefix (b's last character without
  // trailing blanks, then a in at least two digits), the counter (c; 0 is 1),
  // the three folders from DIR_ELETRO, DIR_MARCAS and DIR_WINMAP, and
  // Roteiros.txt deleted.
  void Configura(const QString& valor);

  // The current recording: the prefix followed by the counter.
  QString NomeGravacao() const;
  // controle.txt's start form; false when the mapping program's folder does not exist.
  bool IniciaEletro(const QString& nomeArquivo, const QString& nome);
  // Creates the recording's marks file with its first line (the clock, three
  // blanks, "55") and answers its path; "" without a marks folder. criado:
  // false when the file could not be written.
  QString NovoArquivoMarcas(bool* criado = nullptr);
  // "O arquivo de marcas "<path>" não pôde ser criado: a marca do início da
  // gravação não foi gravada nele."
  static QString mensagemMarcasNaoCriadas(const QString& arquivo);
  // Adds CR LF, the script's name, TAB and the recording's name to Roteiros.txt,
  // after the lines that still wait for it.
  void AnotaRoteiro(const QString& nomeRoteiro);
  // The manager's close: the lines of Roteiros.txt still waiting get their
  // last try. The message naming the recordings it could not add, or "".
  QString encerra();
  // controle.txt's end form; the counter goes one on whatever happens.
  void FinalizaEletro();
  // "Unidade '<folder>' não encontrada!" CR LF "Este programa será fechado."
  QString mensagemPastaAusente() const;

 private:
  // The folder's file, or "" when the folder setting is empty.
  static QString arquivo(const QString& pasta, const QString& nome);

  ManagerState& st_;
  Tavelo_Ruvo& cfg_;
  MarksWriter roteiros_;
  // The recordings whose Roteiros.txt line still waits, in order.
  QStringList naoAnotadas_;
};

}  // namespace tavelo::manager
