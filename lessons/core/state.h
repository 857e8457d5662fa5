#pragma once
// The lesson runner's run state: one copy for the whole run, read and written
// by the main window, the dispatcher and the teacher's windows.
#include <QString>
#include <QtGlobal>

#include <array>

#include "lessons/core/niveis.h"

namespace tavelo::lessons {

// The ids of the path chosen in the lesson tree, one per level.
enum Caminho : int {
  kDisciplina = 0,
  kProjeto = 1,
  kTopico = 2,
  kTema = 3,
  kOpcaoNivel = 4,
  kSegundaDisciplina = 5,
  kRoteiro = 6,
};

struct EstadoSiltra {
  bool placaSom = false;
  QString nivelAtual = kNivelDisc;   // the code of the level whose list is on screen
  QString prefixo = kPrefixoTitulo;  // the window caption starts with it
  QString filtro = QStringLiteral("EX");
  QString curso;
  qint32 aluno = 0;
  qint32 classe = 0;
  // The class's name as it was chosen ("Selecionar"), for the caption.
  QString nomeClasse;
  bool primeiraAtivacao = false;  // the first list has been asked for and came (or the wait ended)
  bool cadastroAberto = false;    // the pupils' database is open
  std::array<qint32, 7> caminho{};
  // The picture paths of the items on screen, each followed by ";".
  QString listaFiguras;
  // The script button chosen last at the script level: the gauges window shows it.
  QString ultimoRoteiroFigura;
  QString ultimoRoteiroNome;
  // The class password was accepted (the teacher's windows).
  bool professorAdmitido = false;
  // The manuals window narrowed (or emptied) the tree: closing it brings the
  // course's tree back. Otherwise the teacher's place stays as it is.
  bool arvoreDoManual = false;
};

// What the dispatcher keeps of the last message.
struct RegistroMensagem {
  QString texto;
  qint16 nivel = 0;  // 1 to 8: the level whose list is shown; 0 until the first list
  quint32 codigo = 0;
};

}  // namespace tavelo::lessons
