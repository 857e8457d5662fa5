#pragma once
// The same/different activity ("DISCRIMINA"), driven by an operator: a pair
// of stimuli is chosen from the list, then presented in one of the operator's
// orders, each declaring the answer expected; the pupil answers "Igual" or
// "Diferente". A right answer presents the lesson's "right" piece and is
// rewarded by the core; a wrong one presents the "wrong" piece and is only
// recorded, without punishment.
#include <QLabel>
#include <QPushButton>
#include <QVector>

#include "player/activities/shared/caixa_texto.h"
#include "player/activities/shared/forma_atividade.h"
#include "player/activities/shared/imagem.h"
#include "player/activities/shared/lista.h"

namespace tavelo::player {

class Discri : public FormaAtividade {
  Q_OBJECT
 public:
  explicit Discri(ActivityContract& contrato);
  QString kind() const override { return QStringLiteral("DISCRIMINA"); }

  QVector<ImagemClicavel*> P;  // 1 and 2 (index 0 unused)
  QVector<CaixaTexto*> T;      // 1 and 2 (index 0 unused)
  QPushButton* Igual;
  QPushButton* Diferente;
  ImagemClicavel* ImgAcerto;  // objectName "Acerto": the right-answer feedback
  ImagemClicavel* ImgErro;    // objectName "Erro": the wrong-answer feedback
  QWidget* Controles;
  ListaClique* Lis;
  QLabel* Label1;
  QPushButton* B11;
  QPushButton* b12;
  QPushButton* b22;
  QPushButton* B1;
  QPushButton* B2;

  // The item whose pair is on screen (0 until the first choice) and the answer
  // expected (RegrasDiscri::Esperada).
  int Item_Atual = 0;
  int Resposta_Esperada = 0;

  void Lis_Click();
  void Mostra_Par(int item);
  void Comando_Operador(int codigo);
  // Presents stimulus k of the current pair in place lugar (1 or 2).
  void Mostra_Estimulo(int lugar, int k);
  void Igual_Click();
  void Diferente_Click();
  void Limpa_Click();
  void Resposta_Certa();
  void Resposta_Errada();

 protected:
  bool Inicia_Atividade() override;
  void resetControls() override;
  void ownKey(int& codigo) override;

 private:
  void comandoSeLivre(int codigo);
  // The answer buttons take a click only while an answer is expected, and
  // look so: a click that would be ignored shows it is not asked for.
  void esperaResposta(int esperada);
  void botaoDeResposta(QPushButton* botao, const QString& chave, const QString& padrao);
};

}  // namespace tavelo::player
