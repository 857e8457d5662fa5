#pragma once
// The composition activity ("COMPOR"): item 1's picture is the board, whose
// regions its parts' contours mark; the other items are pieces the pupil
// browses, selects, clicks or places, each placed one shown in a slot laid over
// the board. Up to four rulers measure things on the picture. The judging of
// each click is RegrasComposicao's; the form carries out what it answers.
#include <QPushButton>
#include <QTextEdit>
#include <QVector>

#include "player/activities/composition/regras_composicao.h"
#include "player/activities/ruler/regua.h"
#include "player/activities/shared/forma_atividade.h"
#include "player/activities/shared/formas.h"
#include "player/activities/shared/imagem.h"

class QLabel;

namespace tavelo::player {

class Compor : public FormaAtividade {
  Q_OBJECT
 public:
  explicit Compor(ActivityContract& contrato);
  QString kind() const override { return QStringLiteral("COMPOR"); }

  QVector<ImagemClicavel*> P;  // 0 the board, 1 to 6 the parts row
  QVector<Forma*> Fundo;       // 0 to 6, the frames behind the parts
  QVector<ImagemClicavel*> C;  // 0 to 6, the slots
  QVector<QLabel*> L;          // 1 to 7 (index 0 unused), the step texts
  QVector<Regua*> Reg;         // 1 to 4 (index 0 unused)
  ImagemClicavel* IFundo;
  QTextEdit* Txt;
  QPushButton* C_Ant;
  QPushButton* C_Pro;

  // The form's state and its judge (reset at every load).
  RegrasComposicao regras;

  void Ajusta_Txt(const QString& texto);
  void Prepara_Etapa(int s);
  void Proximo_Item();

  void P_MouseDown(int index, int botao, int shift, double x, double y);
  void C_Click(int index);
  void L_MouseDown(int index, int botao, int shift, double x, double y);
  void C_Ant_Click();
  void C_Pro_Click();
  void Help_Click();
  void Limpa_Click();
  void Ok_Click();
  void Memoria_Click() {}

  void Reg_MouseDown(int index, int botao, int shift, double x, double y);
  void Reg_MouseMove(int index, int botao, int shift, double x, double y);
  void IFundo_MouseDown(int botao, int shift, double x, double y);
  void IFundo_MouseMove(int botao, int shift, double x, double y);

  // The item a slot or a part shows (its tag), 0 for none.
  static int tagOf(const QWidget* w);

 protected:
  void prepareLoad() override;
  bool Inicia_Atividade() override;
  void resetControls() override;
  void ownKey(int& codigo) override;
  bool swallowsKeysWhileBusy() const override { return true; }

 private:
  void preparaVariante(int atividade, int modo);
  void preparaReguas();
  // Keeps ruler k inside the board and off the rulers placed before it.
  void poeReguaNoQuadro(int k);
  void mostraParte(int k, bool visivel);
  void borda(QLabel* imagem, bool comBorda);
  // Carries out the judge's answer in order; stops once an answer has ended
  // or replaced the lesson.
  void executa(const RegrasComposicao::Efeitos& efeitos);
  void Posiciona_Casa(int i, int j, int k, int jc, int modo);
  void Posiciona_Casa_Rotulo(int i, int j, int k);
  void Posiciona_Casa_Ponto(int i, int j, int k, int jc, int x, int y);
  RegrasComposicao::Contexto contexto() const;
  QRectF tabuleiro() const;
  // Windowed controls stay above the mouse layer, as they were drawn.
  void elevaJanelas();
  void desabilita(QWidget* w, bool desabilitado);

  // One more at each load: an answer that loaded the form again for another
  // lesson leaves the rest of an older click's work undone.
  int carga_ = 0;
};

}  // namespace tavelo::player
