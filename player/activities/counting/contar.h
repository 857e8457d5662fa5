#pragma once
// The counting activity ("CONTAR", window "Contagem"): picture 1 holds figures
// to count, picture 2 is a box whose areas must end up holding the right
// figures in the right numbers. By the mode the pupil carries figures into the
// areas (picked up with one click, laid down with the next), types the count,
// answers with the check mark or the X, takes more pieces, or clicks figures.
// The figures and their judging live in RegrasContagem; this form shows them.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVector>

#include "common/ui/f_editor.h"
#include "player/activities/counting/regras_contagem.h"
#include "player/activities/shared/caixa_texto.h"
#include "player/activities/shared/control_array.h"
#include "player/activities/shared/forma_atividade.h"
#include "player/activities/shared/imagem.h"
#include "player/activities/shared/superficie_carga.h"

namespace tavelo::player {

class CONTAR : public FormaAtividade {
  Q_OBJECT
 public:
  explicit CONTAR(ActivityContract& contrato);
  ~CONTAR() override;
  QString kind() const override { return QStringLiteral("CONTAR"); }

  QVector<ImagemClicavel*> P;      // 1 the figures' picture, 2 the box (index 0 unused)
  ControlArray<ImagemClicavel> C;  // the figures, made once per form and kept
  SuperficieCarga* I_Base;
  QPlainTextEdit* TxtProblema;
  QLabel* Label;
  CaixaTexto* T;
  QVector<QPushButton*> Bt;  // 1 the check mark, 2 the X (index 0 unused)
  QPushButton* BtMais;
  QLabel* Label1;
  QLineEdit* TPeca;
  QPushButton* CmdArquivos;
  QPushButton* cmdEditor;
  QPushButton* Calculadora;
  QLabel* ImLixeira;

  RegrasContagem regras;

  // The scratch pad the editor button shows (made on first use).
  lesson::f_Editor* editor() const { return editor_; }

  void C_MouseDown(int index);
  void I_Base_MouseMove(double x, double y);
  void I_Base_MouseDown(double x, double y);
  void Bt_Click(int index);
  void BtMais_Click();
  void confere_texto();
  void Ok_Click();
  void Limpa_Click();
  void CmdArquivos_Click();
  void cmdEditor_Click();
  void Calculadora_Click();

 protected:
  bool Inicia_Atividade() override;
  void resetControls() override;
  void ownKey(int& codigo) override;
  bool swallowsKeysWhileBusy() const override { return true; }

 private:
  void MontaTela();
  // Makes the figure images up to the last figure and shows each new one's picture.
  void Monta_Figs(int primeira);
  // Puts figure image f where the rules have it, shown and enabled as they say.
  void mostraFigura(int f);
  void desabilitaFiguras();
  void aplicaQueda(const RegrasContagem::Queda& q);

  QPointer<lesson::f_Editor> editor_;
};

}  // namespace tavelo::player
