#pragma once
// The calculator's state without widgets: the module variables the program
// keeps for its lifetime, and what each form shows (its "face"): the forms
// draw these and forward their events, so every rule about what is shown,
// enabled or captioned can be read and tested here.
#include <QString>
#include <QtGlobal>

#include "calc/core/cell_grid.h"
#include "calc/core/teclado.h"

namespace tavelo::calc {

// The module state a lesson starts from: set up anew for each lesson (a lesson
// that came after another holds what the same lesson holds in a calculator
// just started).
struct EstadoDaAula {
  bool Modificado = false;  // the next build draws from the kept authored texts
  qint16 Atividade = 0;
  qint16 Modo = 0;
  qint16 Tipo_Tela = 0;  // 1 calculator alone, 2 with the exercise grid, 3 worksheet
  bool Formato_Reais = false;
  QString Lista_Formulas;
  bool operator==(const EstadoDaAula&) const = default;
};

// Module state: the program's own, and the lesson's.
struct EstadoCalc : EstadoDaAula {
  bool Em_Montagem = false;  // authoring (item MT); never cleared
  float Cod_Aluno = 0;       // item AL; kept, read nowhere else
  // What the hub said of the next lesson it sends: the first or the last of
  // its script; taken by that lesson's set-up.
  bool Primeira_Aula = false;
  bool Ultima_Aula = false;
  bool Encerrando = false;  // the program is closing
};

// Widths of the calculator form, in twips.
inline constexpr int LarguraEstreita = 6120;
inline constexpr int LarguraLarga = 10995;
inline constexpr int LarguraMontagem = 11010;

// The games button of both forms.
struct BotaoJogos {
  bool visivel = false;
  QString tag;      // the game's instruction file
  QString toolTip;  // the game's name
  bool operator==(const BotaoJogos&) const = default;
};

// What the calculator form F_Calc shows besides its keypad.
struct CalcFace {
  int largura = LarguraEstreita;  // twips
  QString Bt_Confere = QStringLiteral("Confere");
  // Authoring's "Apaga Planilha" takes the place of "Modifica" too, so that it
  // reads in one line; "Modifica" would redraw the grid from the lesson as it
  // came and lose the author's edits.
  int Bt_ConfereLargura = 735;  // twips
  bool Bt_ModificaVisivel = true;
  QString Bt_Fim = QStringLiteral("Termina");
  bool Bt_FimVisivel = true;
  int Bt_FimLeft = 9120;  // twips
  int Bt_FimTop = 6240;
  bool Bt_FecharVisivel = true;
  bool Bt_FecharHabilitado = true;
  bool Bt_AnteriorVisivel = true;
  bool Bt_ProximaVisivel = true;
  bool Bt_AnteriorHabilitado = true;
  bool Bt_ProximaHabilitado = true;
  bool CmdPlanilhaVisivel = false;
  bool CmdExibicaoVisivel = true;
  bool CmdExibicaoPlanilha = true;  // the button shows ImgPlan's picture (else ImgCalc's)
  bool CmdArquivosVisivel = false;
  QString CmdArquivosTag;
  double alturaFita = 5415;  // twips
  bool Frm_ColunasVisivel = false;
  int Cmb_Coluna = 0;  // "A".."D"
  QString Txt_Coluna;
  bool combosVisiveis = false;  // Lbl_Atividade, Cmb_Atividade, Lbl_Modo, Cmb_Modo
  int Cmb_Atividade = -1;       // item index: "1", "2"; -1 none
  int Cmb_Modo = -1;            // item index: "1", "2", "3"; -1 none
  BotaoJogos jogos;
  bool operator==(const CalcFace&) const = default;
};

// What the worksheet form F_Plan shows.
struct PlanFace {
  CellGrid grade{20, 10, 1};
  bool gradeVisivel = true;
  QString TxtInstruc;
  QString txtArqv;
  QString CmdEditorTag;
  QString CmdArquivosTag;
  bool CmdArquivosVisivel = false;
  bool OptReais = false;
  bool Frm_ColunasVisivel = false;
  int Cmb_Coluna = 0;  // "A".."J"
  QString Txt_Coluna;
  QString CmdConfere = QStringLiteral("Confere");
  bool CmdModificaVisivel = true;
  bool CmdAnteriorVisivel = true;
  bool CmdProximaVisivel = true;
  bool CmdAnteriorHabilitado = true;
  bool CmdProximaHabilitado = true;
  bool txtArqvVisivel = false;  // with lblArquiv
  BotaoJogos jogos;
  bool operator==(const PlanFace&) const = default;
};

// The four forms and their windows.
enum class Form { Calc, Plan, Confere, Editor };

struct Janela {
  bool carregada = false;  // loaded (its content exists)
  bool visivel = false;
  bool noTopo = false;  // always on top
  bool operator==(const Janela&) const = default;
};

}  // namespace tavelo::calc
