#pragma once
// The path activity ("PERCURSO"): the pupil chooses one of up to six pieces,
// whose figure is placed at the start of a path the author drew over the
// background, and steers it along the path with the keys, a joystick or the
// mouse. Leaving the path or going back costs points and is undone; each new
// point of the path earns points; the end of the path inside the figure
// completes it: a right answer in variant 1, one or two spoken questions in
// variants 2 (answered by a piece) and 3 (by an area of the background). In
// authoring mode the same form is the lesson's editor (percurso_editor.cpp).
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVector>

#include <array>
#include <memory>

#include "player/activities/path/area_percurso.h"
#include "player/activities/path/regras_percurso.h"
#include "player/activities/point_list/pontos.h"
#include "player/activities/shared/controles.h"
#include "player/activities/shared/imagem.h"
#include "player/activities/spatial/forma_espacial.h"

namespace tavelo::player {

class Percurso : public FormaEspacial {
  Q_OBJECT
 public:
  Percurso(ActivityContract& contrato, AuthoringContract& autoria);

  // The play area's design inner size, in twips.
  static constexpr double kLarguraPic = 11475;
  static constexpr double kAlturaPic = 5385;

  // ---- Play controls ------------------------------------------------------------------
  AreaPercurso* Pic;       // the play area; the moving figure C(0) lies inside it
  ImagemClicavel* IFundo;  // over the play area, takes the presses
  QWidget* PicPos;         // over C(0) once a piece is chosen: where the pointer goes
  ImagemClicavel* Img_Escala;
  QProgressBar* PB;  // points
  QProgressBar* PC;  // progress along the path
  QTimer* Timer1;
  QPushButton* Calculadora;

  // ---- The editor (authoring mode) ------------------------------------------------------
  QLineEdit *Txt_Fundo, *Txt_Final, *Txt_SomInicial, *Txt_SomFinal, *Txt_FigEscala;
  QPushButton *Cmd_Fundo, *Cmd_Final, *Cmd_SomInicial, *Cmd_SomFinal, *Cmd_FigEscala;
  QComboBox* CmbSomC;
  QComboBox* Cmb_Direc;
  QVector<QLabel*> Lbl_Pergunta, Lbl_Certa;                                                 // 1 to 2
  QVector<QLineEdit*> Txt_Pergunta, Txt_ContCerto;                                          // 1 to 2
  QVector<QPushButton*> Cmd_Pergunta, Cmd_Certo;                                            // 1 to 2
  QVector<QComboBox*> Cmb_Certa;                                                            // 1 to 2
  QVector<QLineEdit*> Txt_FigPeca, Txt_SomPeca, Txt_Velocidade, Txt_Contorno, Txt_Tamanho;  // 1 to 6
  QVector<QPushButton*> Cmd_FigPeca, Cmd_SomPeca, Cmd_Contorno;                             // 1 to 6
  QMenu *mnFiguraFundo, *mnFiguraFinal, *mnSomInic, *mnSomFim, *mnFigEscala, *mnPergunta1, *mnPergunta2,
      *mnFigPeca, *mnSomPeca;

  // ---- The form's state -------------------------------------------------------------------
  std::unique_ptr<pontos> Percurso_Ref;    // the reference path (room for 100)
  std::unique_ptr<pontos> Percurso_Aluno;  // every position the figure's centre reached (500)
  std::array<bool, 3> Perguntou{};         // questions 1 and 2 asked
  std::array<bool, 3> Respondida{};        // questions 1 and 2 answered: one judged answer each
  QString Nome_Base;
  QString Gira;
  bool Arrastando = false;
  int Desloc_X = 0, Desloc_Y = 0;
  int Mouse_X = 0, Mouse_Y = 0;
  double Velocidade = 0;
  int Peca_Atual = 0;
  bool completo = false;  // the path is complete: no further steps
  // The figure, points, progress and the last point reached.
  RegrasPercurso::Estado estado;

  // ---- Play ----------------------------------------------------------------------------
  void Acerta_Image();
  void C_Click(int k) override;
  void Timer1_Timer();
  void Move_Fig(int& direcao);
  bool Fim() const;
  void IFundo_MouseDown(int botao, double x, double y);
  void IFundo_MouseMove(int botao, double x, double y);
  void Ok_Click();
  void Calculadora_Click();
  void Toca_Pergunta(int n);
  void Termina_Aula();
  // Draws the points of a list in a colour of the 16-colour palette (1 blue, 4 red).
  void Paint_Points(const pontos& lista, int cor);

  // What keeps a lesson of these pieces from being played in the variant, as
  // the start refuses it and the editor's save too; empty when it can be.
  QString recusaDe(const lesson::PieceTable& pecas, int atividade, int nPecas);

  // ---- Editor ----------------------------------------------------------------------------
  // The picker's answer into a field: true when taken (kind 1 figure, 2 sound).
  bool InsereFigSom(QLineEdit* caixa, int item, int parte, int tipo);
  void ApagaFigura(QLineEdit* caixa, int item, int parte);
  void ApagaSom(QLineEdit* caixa, int item, int parte);
  void BloqueiaEdicao(int k);
  void PermiteEdicao(int k);
  void Cmb_Atividade_Click();
  void Cmd_Contorno_Click(int k);
  void Cmd_Certo_Click(int q);
  void Cmb_Visualiza_Click(int indice);

 protected:
  void prepareLoad() override;
  bool Inicia_Atividade() override;
  void resetControls() override;
  void ownKey(int& codigo) override;
  // The editor takes every key for its boxes: the hot keys do not act there.
  bool takesGlobalKeys() const override { return !state().Em_Montagem; }

 private:
  void place();
  void completa();
  void mostraGiro(int direcao, bool arrastado);
  void mostraBarras();
  // The play area's units of a press on IFundo given in twips.
  QPointF unidades(double x, double y) const;
  void criaEditor();
  void preencheEditor();
  void mostraPerguntas(bool escrever);
  void mostraFigura(QLabel* onde, const QString& nome);
  void piecePictureChanged(int k);
};

}  // namespace tavelo::player
