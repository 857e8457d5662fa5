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
#include <QString>
#include <QtGlobal>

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
  // blanks, "55") and answers its path; "" without a marks folder.
  QString NovoArquivoMarcas();
  // Adds CR LF, the script's name, TAB and the recording's name to Roteiros.txt.
  void AnotaRoteiro(const QString& nomeRoteiro);
  // controle.txt's end form; the counter goes one on whatever happens.
  void FinalizaEletro();
  // "Unidade '<folder>' não encontrada!" CR LF "Este programa será fechado."
  QString mensagemPastaAusente() const;

 private:
  // The folder's file, or "" when the folder setting is empty.
  static QString arquivo(const QString& pasta, const QString& nome);

  ManagerState& st_;
  Tavelo_Ruvo& cfg_;
};

}  // namespace tavelo::manager
