#pragma once
// The memory family ("MEMÓRIA", window "Jogo da memória"): a model item at the
// top and up to five places below it. By the lesson's variant the pupil finds
// the model among the places, types its name, compares values, or explores the
// places; by the mode something is hidden after the exposure time. A right
// answer mostly moves to the next model through the core's next-step rule,
// which reloads this form: the list of models still to come (Lista_Alvos)
// lives in the form object from load to load and belongs to one lesson.
#include <QPushButton>
#include <QTimer>
#include <QVector>

#include "player/activities/memory/regras_memoria.h"
#include "player/activities/shared/caixa_texto.h"
#include "player/activities/shared/forma_atividade.h"
#include "player/activities/shared/imagem.h"

namespace tavelo::player {

class Memo : public FormaAtividade {
  Q_OBJECT
 public:
  explicit Memo(ActivityContract& contrato);
  QString kind() const override { return QStringLiteral("MEMÓRIA"); }

  QWidget* Frame3D1;           // the model area
  QWidget* Frame3D2;           // the band of the places
  QVector<ImagemClicavel*> P;  // 0 the model, 1 to 5 the places
  QVector<CaixaTexto*> T;      // 0 the model's text (the typed answer), 1 to 5 the places'
  QLabel* Anim2;
  QVector<QPushButton*> BtAcerto;  // 1 right, 2 wrong (index 0 unused)
  QTimer* TmrTempoVideo;
  QTimer* TmrGravaMarcaVideo;

  // The models still to come, each followed by ";", and what they name.
  QString Lista_Alvos;
  int Tipo_Lista = 0;
  // Per load.
  int Item_Alvo = 0;
  int Tempo_Exposicao = 0;
  QString Marca_Achado;

  void Zera_Variaveis();
  void Disabilita_Click(bool habilita);
  void Mostra_Cartao(int lugar, int item, bool comTexto, bool comFigura);
  double Ajusta_Fonte(int lugar);
  void Confere_Resposta(int index);
  void P_Click(int index);
  void T_Click(int index);
  void Ok_Click();
  void Limpa_Click();
  void Help_Click();
  void BtAcerto_Click(int index);
  // Whether place k was found before (variant 6 marks it "Ok").
  bool achado(int lugar) const { return !tagLugar_.value(lugar).isEmpty(); }
  // The lesson start the list of models was built in.
  int listaDaAula() const { return listaDaAula_; }

 protected:
  void prepareLoad() override { Zera_Variaveis(); }
  bool Inicia_Atividade() override;
  void resetControls() override;
  void ownKey(int& codigo) override;
  void rewardsCleared() override { Lista_Alvos.clear(); }

 private:
  // The fields PosicaoVetor compares, item by item, for a kind of list.
  QStringList camposDaLista(int tipo) const;
  QString nomeDaLista(int tipo, int item) const;
  void constroiLista();
  // A right answer of the variants that go model by model: the next model,
  // or, for the lesson's last one, the lesson's end.
  void passoCerto();
  // Whether no right place is left unfound (variant 6).
  bool todosAchados() const;
  // What the mode hides once the exposure time has passed.
  void esconde(RegrasMemoria::Esconde e);
  void focaDigitado();

  QVector<QString> tagLugar_;
  int starts_ = 0;
  // The model of this load is the last of its round: found, nothing is left.
  bool ultimoModelo_ = false;
  // Variant 4: the steps done in the lesson of passosDaAula_.
  int passos_ = 0;
  int passosDaAula_ = -1;
  int listaDaAula_ = -1;
  bool mudandoTexto_ = false;
};

}  // namespace tavelo::player
