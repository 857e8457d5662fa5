// The calculator's lesson set-up, its screens and the events of its forms.
#include "calc/core/avaliador.h"
#include "calc/core/calc_core.h"
#include "calc/core/exercicio.h"
#include "calc/core/planilha.h"

namespace tavelo::calc {

void CalcCore::comecaAula() {
  // The answer key and the scratch sheet belong to the lesson they were opened on.
  descarrega(Form::Confere);
  descarrega(Form::Editor);
  static_cast<EstadoDaAula&>(estado) = EstadoDaAula{};
  static_cast<DadosDaAula&>(*this) = DadosDaAula{};
  teclado.novaAula();
}

void CalcCore::Prepara_Aula() {
  comecaAula();
  if (aula.Estrutura_Vazia(lesson::EstruturaModos)) {
    estado.Atividade = 2;
    estado.Modo = 1;
  } else {
    estado.Atividade = aula.Modos(1).CodAtividade;
    estado.Modo = aula.Modos(1).CodModo;
  }
  // The last lesson's worksheet does not stay over a lesson of another kind.
  if (estado.Modo != 3) descarrega(Form::Plan);
  Monta_Tela();
  calc.Bt_FimVisivel = true;
  calc.CmdPlanilhaVisivel = false;
  calc.Bt_FecharVisivel = true;
  // Authoring's activity combo sets the width; its combos take the grid button's place.
  calc.CmdExibicaoVisivel = !estado.Em_Montagem;
  calc.Bt_AnteriorHabilitado = !estado.Primeira_Aula;
  calc.Bt_ProximaHabilitado = !estado.Ultima_Aula;
  mostra(Form::Calc, true);
  ativaCalc();
  if (estado.Modo == 3) {
    calc.Bt_FecharVisivel = true;
    calc.CmdExibicaoVisivel = false;
    mostra(Form::Plan, true);
    plan.CmdProximaHabilitado = !estado.Ultima_Aula;
    plan.CmdAnteriorHabilitado = !estado.Primeira_Aula;
  }
  // The hub's word on the first and last lesson was this lesson's: a lesson it
  // sends later says its own.
  estado.Primeira_Aula = estado.Ultima_Aula = false;
  // What authoring would save untouched: anything else is an edit.
  if (estado.Em_Montagem) edicaoInicial_ = textoDaEdicao();
  host_.focaVisor();
}

void CalcCore::Monta_Tela() {
  estado.Lista_Formulas.clear();
  // The extra material is this lesson's own: none when its cell (1,1) names none.
  calc.CmdArquivosTag = Opcao_Celula(aula, 1, 1);
  calc.CmdArquivosVisivel = false;
  // Nothing of the last lesson stays on either grid; authoring shows, and
  // saves under any activity and mode the combos choose, this lesson's own
  // cells on both.
  const int a = estado.Atividade, m = estado.Modo;
  const bool comGrade = a == 2 && (m == 1 || m == 2);
  const bool comPlanilha = a == 1 && m == 3;
  if (estado.Em_Montagem) {
    EstadoCalc montagem = estado;
    montagem.Modo = 1;
    if (!comGrade) Monta_Grid(aula, exercicio, montagem, sorteio);
    // The sheet's content only: its form loads when it is shown.
    if (!comPlanilha) Monta_Grid_Plan(aula, plan, montagem, sorteio);
  }
  if (comGrade) {
    Monta_Grid(aula, exercicio, estado, sorteio);
    calc.Bt_Confere = QStringLiteral("Confere");
    calc.largura = LarguraLarga;
    estado.Tipo_Tela = 2;
  } else if (a == 1 && (m == 1 || m == 2)) {
    calc.Bt_Confere = QStringLiteral("Confere");
    calc.largura = LarguraEstreita;
    estado.Tipo_Tela = 1;
  } else if (comPlanilha) {
    janela(Form::Plan).carregada = true;
    Monta_Grid_Plan(aula, plan, estado, sorteio);
  } else if (m == 3 && !estado.Em_Montagem) {
    // A worksheet screen without a sheet of its own shows an empty one.
    Acerta_Grid(plan, estado);
    calc.Bt_Confere = QStringLiteral("Planilha");
    calc.largura = LarguraEstreita;
    estado.Tipo_Tela = 3;
  }
  if (estado.Em_Montagem)
    Tela_Montagem();
  else
    Tela_Execucao();
}

void CalcCore::Tela_Execucao() {
  calc.alturaFita = 5670;
  calc.CmdArquivosVisivel = !calc.CmdArquivosTag.isEmpty();
  calc.Bt_ProximaVisivel = calc.Bt_AnteriorVisivel = true;
  calc.Bt_Fim = QStringLiteral("Termina");
  if (estado.Atividade == 1)
    calc.Bt_FimVisivel = false;
  else
    calc.Bt_FecharVisivel = false;
  calc.CmdExibicaoVisivel = true;
  if (estado.Tipo_Tela == 1) calc.CmdExibicaoPlanilha = true;
  if (estado.Tipo_Tela == 2) calc.CmdExibicaoPlanilha = false;
  if (estado.Tipo_Tela == 3) calc.CmdPlanilhaVisivel = true;
}

void CalcCore::Tela_Montagem() {
  calc.Bt_Confere = QStringLiteral("Apaga Planilha");
  calc.Bt_ConfereLargura = 1695;
  calc.Bt_ModificaVisivel = false;
  calc.CmdExibicaoVisivel = false;
  calc.Bt_Fim = QStringLiteral("Fim da Montagem");
  calc.Frm_ColunasVisivel = true;
  Cmb_Coluna_Click(0);
  calc.Bt_FecharHabilitado = false;
  calc.combosVisiveis = true;
  // The mode first: the activity's click reads the mode combo, which must be
  // this lesson's and not the last one's.
  if (estado.Modo >= 1 && estado.Modo <= 3) calc.Cmb_Modo = estado.Modo - 1;
  if (estado.Atividade >= 1 && estado.Atividade <= 2) Cmb_Atividade_Click(estado.Atividade - 1);
  if (estado.Modo == 2) mostra(Form::Plan);
  if (estado.Modo == 3) {
    calc.CmdPlanilhaVisivel = true;
    mostra(Form::Plan, true);
  }
}

void CalcCore::ativaCalc() {
  if (estado.Modo != 3) return;
  calc.largura = LarguraEstreita;
  calc.Bt_Confere = QStringLiteral("Planilha");
  estado.Tipo_Tela = 3;
  // Authoring ends with "Fim da Montagem": the narrow screen holds it where the
  // activity combo puts it for a narrow screen.
  if (estado.Em_Montagem) {
    calc.Bt_FimLeft = 3840;
    calc.Bt_FimTop = 5160;
  }
}

void CalcCore::Cmb_Atividade_Click(int item) {
  calc.Cmb_Atividade = item;
  // The mode combo is read as it stands: the screen is not rebuilt.
  if (item == 0 && calc.Cmb_Modo != 2) {
    calc.largura = LarguraEstreita;
    calc.Bt_FimLeft = 3840;
    calc.Bt_FimTop = 5160;
  } else {
    calc.largura = LarguraMontagem;
    calc.Bt_FimLeft = 9120;
    calc.Bt_FimTop = 6240;
  }
  atualiza();
}

void CalcCore::CmdExibicao_Click() {
  if (estado.Tipo_Tela != 2) {
    calc.largura = LarguraMontagem;
    estado.Tipo_Tela = 2;
    calc.CmdExibicaoPlanilha = false;
  } else {
    calc.largura = LarguraEstreita;
    estado.Tipo_Tela = 1;
    calc.CmdExibicaoPlanilha = true;
  }
  atualiza();
}

void CalcCore::Bt_Confere_Click() {
  if (calc.Bt_Confere == QLatin1String("Confere") && !estado.Em_Montagem) {
    mostraGabarito();
  } else if (calc.Bt_Confere == QLatin1String("Planilha")) {
    mostra(Form::Plan);
  } else if (estado.Em_Montagem) {
    // "Apaga Planilha" empties the exercise grid being authored.
    exercicio.clear();
  }
  atualiza();
}

void CalcCore::mostraGabarito() {
  // Where it opens is known before it shows.
  posicaoGabarito = estado.Modo == 1   ? PosicaoGabarito::AoLadoDaCalculadora
                    : estado.Modo == 2 ? PosicaoGabarito::AlinhadaADireita
                                       : PosicaoGabarito::Nenhuma;
  gabarito.clear();
  Acerta_Gabarito(aula, gabarito, estado);
  mostra(Form::Confere, true);
}

void CalcCore::Bt_Modifica_Click() {
  // The answer key open belongs to the numbers being replaced; the grid's
  // formula cells are listed again as it is rebuilt.
  descarrega(Form::Confere);
  estado.Modificado = true;
  estado.Lista_Formulas.clear();
  Monta_Grid(aula, exercicio, estado, sorteio);
  atualiza();
}

void CalcCore::Cmb_Coluna_Click(int item) {
  if (item < 0 || item >= exercicio.cols()) return;
  calc.Cmb_Coluna = item;
  calc.Txt_Coluna = exercicio.text(0, item);
  atualiza();
}

void CalcCore::Txt_Coluna_Change(const QString& texto) {
  calc.Txt_Coluna = texto;
  exercicio.setText(0, calc.Cmb_Coluna, texto);
  atualiza();
}

void CalcCore::Form_Click() {
  teclado.Em_Grade = false;
  host_.focaVisor();
}

void CalcCore::teclaSolta(const Tecla& tecla) {
  if (estado.Em_Montagem) return;
  if (tecla.acao == TeclaAcao::Ponto && teclado.Em_Grade) {
    const QString t = exercicio.text(exercicio.row, exercicio.col);
    if (virgulaDecimal(t) != t) exercicio.setText(exercicio.row, exercicio.col, virgulaDecimal(t));
  } else {
    teclado.tecla(tecla);
  }
  atualiza();
}

void CalcCore::gradeFoco(bool dentro) {
  teclado.Em_Grade = dentro;
  if (!dentro) host_.focaVisor();
}

void CalcCore::editaCelula(CellGrid& grade, bool planilha) {
  const int row = grade.row, col = grade.col;
  const quint64 aulaDaCaixa = geracao_;
  const QString mostrado = grade.text(row, col);
  host_.caixaDeEntrada(
      QStringLiteral("Entre com a valor da célula selecionada:"), mostrado,
      [this, planilha, row, col, aulaDaCaixa, mostrado](const std::optional<QString>& resposta) {
        // The answer belongs to the cell of the lesson the box was opened on;
        // a box cancelled leaves the pupil's cell as it was.
        if (!resposta || aulaDaCaixa != geracao_ || encerrado_) return;
        CellGrid& g = planilha ? plan.grade : exercicio;
        if (!g.contains(row, col)) return;
        // OK on the box unchanged changes nothing: the cell keeps its text.
        if (*resposta == mostrado) return;
        g.setText(row, col, virgulaDecimal(*resposta));
        atualiza();
      });
}

void CalcCore::teclaCelula(CellGrid& grade, QChar tecla) {
  QString t = grade.text(grade.row, grade.col);
  if (tecla == u'\b') {
    if (!t.isEmpty()) t.chop(1);
  } else if (tecla.isPrint()) {
    // Keys that type no character (Enter, Esc) leave the cell as it is.
    t += tecla;
  }
  grade.setText(grade.row, grade.col, t);
  atualiza();
}

void CalcCore::gradeDuploClique() { editaCelula(exercicio, false); }
void CalcCore::gradeTecla(QChar tecla) { teclaCelula(exercicio, tecla); }
void CalcCore::planDuploClique() { editaCelula(plan.grade, true); }
void CalcCore::planTecla(QChar tecla) { teclaCelula(plan.grade, tecla); }

void CalcCore::CmdConfere_Click() {
  if (estado.Em_Montagem)
    ApagaPlanilha(aula, plan);
  else
    Avalia_Formula(plan.grade, estado.Lista_Formulas, estado.Modo, estado.Formato_Reais);
  atualiza();
}

void CalcCore::CmdModifica_Click() {
  estado.Modificado = true;
  estado.Lista_Formulas.clear();
  Monta_Grid_Plan(aula, plan, estado, sorteio);
  atualiza();
}

void CalcCore::Plan_CmdPlanilha_Click() { mostra(Form::Calc, true); }

void CalcCore::CmdEditor_Click() { mostra(Form::Editor, true); }

void CalcCore::OptReais_Click(bool marcado) {
  plan.OptReais = marcado;
  if (aula.Pecas.isDimensioned() && aula.Pecas.contains(1, 1))
    aula.Pecas(1, 1).Contorno = marcado ? QStringLiteral("-1") : QStringLiteral("0");
  atualiza();
}

void CalcCore::Plan_Cmb_Coluna_Click(int item) {
  if (item < 0 || item >= plan.grade.cols()) return;
  plan.Cmb_Coluna = item;
  plan.Txt_Coluna = plan.grade.text(0, item);
  atualiza();
}

void CalcCore::Plan_Txt_Coluna_Change(const QString& texto) {
  plan.Txt_Coluna = texto;
  plan.grade.setText(0, plan.Cmb_Coluna, texto);
  atualiza();
}

void CalcCore::txtArqv_GotFocus(const QString& texto) {
  plan.txtArqv = texto;
  if (aula.Pecas.isDimensioned() && aula.Pecas.contains(21, 3)) aula.Pecas(21, 3).Texto = texto;
}

}  // namespace tavelo::calc
