#pragma once
// The grid exercise ("CRUZADA"): crosswords with given letters and picture
// clues that speak, and number, clock and verb grids whose contents the marker
// engine draws at every start. In play the pupil types or marks cells and
// presses the end button; in authoring the teacher types the words, places
// figures and sends the lesson back to the hub.
//
// The cells are one painted picture (PFundo) over the cell model; figures and
// handles are its child controls. The form's fields live as long as the player:
// a load resets what ZeraVar resets, and keeps the cursor's last cell, the
// typing direction, the figure move and resize modes and the marker engine's
// position flag.
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVector>

#include <array>
#include <vector>

#include "player/activities/grid/celulas.h"
#include "player/activities/grid/controles_figura.h"
#include "player/activities/grid/figuras.h"
#include "player/activities/grid/grade_fundo.h"
#include "player/activities/grid/marcadores.h"
#include "player/activities/grid/montagem.h"
#include "player/activities/shared/forma_atividade.h"
#include "player/core/authoring_contract.h"

namespace tavelo::lesson {
class f_Editor;
}

namespace tavelo::player {

class Cruzada : public FormaAtividade, public AuthoringWork {
  Q_OBJECT
 public:
  Cruzada(ActivityContract& contrato, AuthoringContract& autoria);
  ~Cruzada() override;
  QString kind() const override { return QStringLiteral("CRUZADA"); }
  // The authoring screen's work: what a save would send differs from what it
  // would have sent when the screen opened (or was last stored).
  bool holdsAuthorsWork() const override;
  // The save of the end button's "Sim" (Montagem_Fim) without the lesson's end.
  bool saveEdits() override;
  void giveUpEdits() override { abandonada_ = true; }

  // ---- Controls (objectName = the name) -------------------------------------
  grade::GradeFundo* PFundo;
  QPushButton* BtFim;
  QComboBox* CmbModoExec;
  QPushButton* cmdEditor;
  QPushButton* CmdArquivos;  // its "Tag" property names the teaching document
  QPushButton* CmdExecuta;
  // Figure n: the picture Imagem(n), inside the frame Figura(n) in authoring.
  QVector<grade::ControleFigura*> Imagem{nullptr};
  QVector<QWidget*> Figura{nullptr};
  // The resize handles 1 to 4.
  std::array<grade::ControleFigura*, 5> Borda{};
  // The print page: the logo, the title, the maker line and the rule under them.
  QWidget* Pic_Print;
  QLabel* Img_Logo;
  QLabel* Lbl_Titulo;
  QLabel* Lbl_Autor;
  QFrame* Ln_Titulo;
  QPointer<lesson::f_Editor> editor;

  // ---- Authoring panel ------------------------------------------------------
  // TbrDirec: button 1 "Horizontal" (across), 2 "Vertical" (down), one pressed.
  QWidget* TbrDirec;
  QButtonGroup* grupoDirecao;
  QPushButton* Horizontal;
  QPushButton* Vertical;
  // "Inserir Figura e Som:": the selected figure's name and its sound's, each
  // with its number in the "codigo" property ("0" for none).
  QWidget* FrmDados;
  QPushButton* Cmd_Fig;
  QLineEdit* Txt_Fig;
  QPushButton* Cmd_Som;
  QLineEdit* Txt_Som;
  // The activity and the lesson's modes.
  QWidget* FrmAtMd;
  QLabel* Lbl4;
  QComboBox* Cmb_Atividade;
  QLabel* Lbl3;
  QListWidget* Lst_Modo;
  QPushButton* Cmd_Insere;
  QPushButton* Cmd_Retira;
  // A new mode entry: its number and letters.
  QWidget* Frm_Modo;
  QComboBox* Cmb_Modo;
  QPushButton* Cmd_Ok;
  QPushButton* Cmd_Cancel;
  QCheckBox* Chk_Texto;
  QCheckBox* Chk_Figura;
  QCheckBox* Chk_Som;
  // The background and the attached lesson, each with its number in "codigo".
  QWidget* FrmFundo;
  QPushButton* Cmd_Fundo;
  QLineEdit* Txt_Fundo;
  QWidget* FrmAula;
  QPushButton* CmdAula;
  QLineEdit* TxtAula;
  // Lesson type and size.
  QLabel* LblTipo;
  QComboBox* CmbTipo;
  QLabel* Lbl5;
  QComboBox* Cmb_Linhas;
  QLabel* Lbl6;
  QComboBox* Cmb_Colunas;
  QPushButton* Cmd_ListaFig;
  // The popup menus and their entries.
  QMenu* mnFig;
  QAction* mnInsereFig;
  QAction* mnCancelaFig;
  QMenu* mnSom;
  QAction* mnInsereSom;
  QAction* mnRetiraSom;
  QAction* mnTocaSom;
  QAction* mnCancelaSom;
  QMenu* mnFundo;
  QAction* mnInsereFundo;
  QAction* mnApagaFundo;
  QAction* mnCancelaFundo;
  QMenu* mnExecAula;
  QAction* mnInsereAula;
  QAction* mnRetiraAula;
  QAction* mnCancelaAula;

  // ---- Fields ---------------------------------------------------------------
  // The cells (Letra), the current and previous cell and the typing direction.
  grade::ModeloCelulas Letra;
  // The marker engine: Operacoes and PosicoesAcertadas.
  grade::MotorMarcadores motor;
  // Figures are numbered by their item: figure k, its controls and its record
  // FigSom[k] belong to item k; a figure inserted in authoring takes the number
  // after the highest in use (NumFigs).
  int NumFigs = 0;
  int FigSelecionada = 0;
  bool MovendoFigura = false;
  bool RedimensionandoFigura = false;
  int DeslocX = 0;
  int DeslocY = 0;
  // FigSom(0 ..): the figure records; their places in twips beside them, and
  // the place each record's rectangle text was made from.
  std::vector<grade::FiguraGrade> FigSom;
  QVector<QRectF> lugarFigura{QRectF()};
  QVector<QRectF> lugarGravado{QRectF()};
  bool Iniciando = false;
  // The clock the marker engine reads (tests fix it).
  std::function<QDateTime()> relogio;

  int Linhas() const { return Letra.geometria().Linhas(); }
  int Colunas() const { return Letra.geometria().Colunas(); }
  int Celulas() const { return Letra.Celulas(); }

  // ---- Operations -----------------------------------------------------------
  void ZeraVar();
  void Tamanho_Celulas();
  void Acerta_Fonte();
  void Coloca_Linhas();
  bool Fim_Aula();
  void Marca_Celula(int i);
  void BtFim_Click();
  void CmbModoExec_Click();
  void CmdExecuta_Click();
  void CmdArquivos_Click();
  void cmdEditor_Click();
  // Printing: the grid on the print page under its title, the form printed as
  // an image, everything back in place.
  void CR_Imprime() override;

  // Authoring panel (cruzada_painel.cpp).
  void Monta_Tela_Montagem();
  void Cmb_Atividade_Click();
  void Cmb_Modo_Click();
  void Cmb_Linhas_Click();
  void Cmb_Colunas_Click();
  void CmbTipo_Click();
  void Lst_Modo_Click();
  void Cmd_Insere_Click();
  void Cmd_Ok_Click();
  void Cmd_Cancel_Click();
  void Cmd_Retira_Click();
  void Cmd_Fig_Click();
  void Cmd_Som_Click();
  void Cmd_Fundo_Click();
  void cmdAula_Click();
  void Cmd_ListaFig_Click();
  // Figures, sounds, background and attached lesson (cruzada_insercao.cpp).
  void ChamaFiguras();
  void BotaoClick(int tipo);
  void mnInsereFig_Click();
  void mnCancelaFig_Click();
  void mnInsereSom_Click();
  void mnRetiraSom_Click();
  void mnTocaSom_Click();
  void mnInsereFundo_Click();
  void mnApagaFundo_Click();
  void mnInsereAula_Click();
  void mnRetiraAula_Click();
  // Saving (cruzada_insercao.cpp): the words, the lesson and its sending;
  // Montagem_Fim ends the lesson once a hub stored it, Monta_Lista says
  // whether one did.
  void Montagem_Fim();
  bool Monta_Lista();
  // The lesson text a save would send now, built without touching the lesson.
  QString textoDaTela() const;
  // The lesson attached or taken away on this screen, put in a lesson's options.
  void poeAnexo(lesson::Aula& aula) const;
  // The authoring screen as the lesson builder reads it.
  grade::TelaMontagem telaMontagem() const;
  // The words the last save took (Palavras).
  std::vector<grade::PalavraGrade> Palavras;

  void Letra_Click(int i);
  void Letra_DblClick(int i);
  void PFundo_MouseDown(Qt::MouseButton botao, double x, double y);
  // The characters a key types (Form_KeyPress).
  void Form_KeyPress(QChar caractere);

  // Figures.
  // Creates the controls of figure n (NumFigs becomes at least n).
  void Cria_Fig(int n);
  // Records figure k from item k's piece and places it by the item's rectangle.
  void Alinha_Fig(int k);
  void Coloca_Bordas();
  void Tira_Bordas();
  void Tira_Fig();
  void ApagaFigSom();
  int TamanhoFigSom() const { return FigSom.empty() ? 0 : static_cast<int>(FigSom.size()) - 1; }
  void Imagem_MouseDown(int i, Qt::MouseButton botao, double x, double y);
  void Imagem_MouseMove(int i, double x, double y);
  void Imagem_DblClick(int i);
  void Borda_MouseDown(int k);
  void Borda_MouseMove(int k, double x, double y);
  // The end of a play of the authoring preview (MM_Done with code 1).
  void MM_Done(int codigo);
  // The sound the preview holds ("" none) and whether it plays.
  QString previaArquivo;
  bool previaTocando = false;

 protected:
  bool Inicia_Atividade() override;
  void resetControls() override;
  void ownKey(int& codigo) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Monta_Grade();
  void Acerta_Numeros();
  // The items' word texts, as the judging reads them again.
  QStringList textosDosItens() const;
  // Places figure n's controls from its place in twips.
  void posicionaFigura(int n);
  void descarregaFiguras();
  // Shows the correction list on the lesson's mode (play).
  void mostraCorrecao();
  // The authoring panel (cruzada_painel.cpp).
  void montaPainel();
  void escondePainel();
  void iniciaMontagem();
  // Lays the grid out again for new counts or a new width.
  void refazGrade();
  // Selects the list entry of a value, adding it when the list lacks it.
  static void escolhe(QComboBox* lista, const QString& valor);
  void mostraDirecao();
  bool focoNaFigura() const;
  // Figures (cruzada_figuras.cpp).
  void removeFiguraSelecionada();
  void paraPrevia();
  void tocaPrevia();

  // The marker engine's numbers: the core's random source, reseeded once a start.
  class SorteioDoNucleo : public grade::Sorteio {
   public:
    explicit SorteioDoNucleo(RandomSource& fonte) : fonte_(fonte) {}
    void Randomize() override { fonte_.Randomize(); }
    double Rnd() override { return fonte_.Rnd(); }

   private:
    RandomSource& fonte_;
  };
  // A figure's rectangle text made again from its place, only when the place
  // changed: read back and written anew it would drift by a point.
  void gravaRetangulo(int n);

  // What the authoring panel reaches of the core beside the play contract.
  AuthoringContract& autoria_;
  SorteioDoNucleo sorteio_;
  grade::Tamanho linhasColunas_;
  // Authoring: the lesson's pieces as they came, and which items' words the
  // grid laid (index: the item).
  lesson::PieceTable pecasDaCarga_;
  std::vector<char> itensPostos_;
  // Authoring: the grid as the lesson's words were laid on it.
  grade::GradeCarregada gradeCarregada_;
  double larguraFundo_ = grade::LarguraNormal;
  // Authoring: what a save would have sent as the screen opened or was last
  // stored, and whether the author gave his edits up.
  QString inicial_;
  bool abandonada_ = false;
  // Authoring: the lesson attached (or, with no name, taken away) on this
  // screen; the lesson takes it when it is saved, not before.
  std::optional<grade::AulaAnexada> anexoNaTela_;
  QMetaObject::Connection fimPrevia_;
};

// A picture file of the grid (a suite path), or a null picture when there is
// none or it is not a picture.
QPixmap carregaFiguraGrade(const QString& caminho);

}  // namespace tavelo::player
