#pragma once
// The pairing activity ("COMPARAÇÃO", stored as "COMPARA"): the lesson's first
// five items are shown twice, in two groups of five places; the pupil clicks
// an item and then its partner in the other group. Right pairs stand one above
// the other. The mode decides the shuffles, the part group 2 shows and whether
// group 2 is hidden; mode 6 is an ordering exercise. In variant 2 the pupil
// types each item's name.
#include <QPushButton>
#include <QTimer>
#include <QVector>

#include <optional>

#include "player/activities/pairing/regras_pareamento.h"
#include "player/activities/shared/caixa_texto.h"
#include "player/activities/shared/forma_atividade.h"
#include "player/activities/shared/imagem.h"

namespace tavelo::player {

class Compara : public FormaAtividade {
  Q_OBJECT
 public:
  explicit Compara(ActivityContract& contrato);
  QString kind() const override { return QStringLiteral("COMPARA"); }

  QWidget* Frame3D2;                   // group 1, places 1 to 5
  QWidget* Frame3D1;                   // group 2, places 6 to 10
  QVector<ImagemClicavel*> P;          // 1 to 10 (index 0 unused)
  QVector<CaixaTexto*> T;              // 1 to 10 (index 0 unused)
  QVector<ImagemClicavel*> AnimGrupo;  // Anim(1) and Anim(2) (index 0 unused)
  QTimer* TmrTempoVideo;
  QTimer* TmrGravaMarcaVideo;

  RegrasPareamento regras;

  // The form's state, kept from load to load.
  bool Digitando = false;
  int Pedido_Digitacao = 0;  // 0 none, 1 clear, 2 check
  int Item_Digitado = 0;

  void Confere_Par(int lugar);
  void CA_PedeEscrita(int lugar, int item, int parte);
  void Mostra2(ImagemClicavel* figura, QLabel* anim, CaixaTexto* caixa, int i, int j, int lugar, bool video);
  void Mostra_Item(int lugar, int item, bool comFigura, int tipo);
  double Tamanho_Fonte(int lugar);
  void Ok_Click();
  void Limpa_Click();
  // The state colours of a place's text box.
  void Muda_Estado(int lugar, int estado);
  // Whether a place shows its item's text.
  bool mostraTextoDe(int lugar) const;
  int Parte_Do_Item(int lugar) const { return RegrasPareamento::parteDoItem(lugar, state().Modo); }
  bool Item_Visivel(int lugar) const;

 protected:
  bool Inicia_Atividade() override;
  void resetControls() override;
  void ownKey(int& codigo) override;

 private:
  void passoDeOrdem(const RegrasPareamento::Clique& c, bool ocupadoAntes);
  void parCerto(const RegrasPareamento::Clique& c, bool ocupadoAntes);
  // Ends the lesson once no right answer is left to give and no name waits.
  void confereFim();
  void pintaEstados();
  // Answers the open prompt's request (Pedido_Digitacao): clear, or check the typed name.
  void atendePedido();

  // The open typed-name prompt: its place, the expected name, and what it
  // gives back when it closes (the busy flag, the buttons shown).
  struct Prompt {
    int lugar = 0;
    QString esperado;
    bool ocupadoAntes = false;
    bool limpaVisivel = false, memoriaVisivel = false, okVisivel = false;
  };
  std::optional<Prompt> prompt_;
  // Counts the starts: a prompt or a click that sees it change was overtaken by
  // a restart or another lesson.
  int starts_ = 0;
};

}  // namespace tavelo::player
