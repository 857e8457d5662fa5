#pragma once
// The conditioning activity ("CONDICIONA"): keys of the keyboard stand for the
// lesson's items (an item stands for every character of its text). In mode 1
// every key shows and sounds its item; in mode 2 the operator presents an item
// from the list and the pupil's next key is judged. The form is not topmost.
#include <QLabel>
#include <QPushButton>

#include "player/activities/shared/caixa_texto.h"
#include "player/activities/shared/forma_atividade.h"
#include "player/activities/shared/formas.h"
#include "player/activities/shared/imagem.h"
#include "player/activities/shared/lista.h"

namespace tavelo::player {

class Condic : public FormaAtividade {
  Q_OBJECT
 public:
  explicit Condic(ActivityContract& contrato);
  QString kind() const override { return QStringLiteral("CONDICIONA"); }
  bool staysOnTop() const override { return false; }

  ImagemClicavel* P;   // the stimulus
  QWidget* Controles;  // the operator's list, hidden in mode 1
  ListaClique* Lis;
  QLabel* Label1;
  CaixaTexto* Entrada;  // takes the pupil's keys, out of sight
  ImagemClicavel* anima;
  Linha* Line1;

  // The item presented in mode 2 and waiting for its key (0: none). Kept from
  // load to load: a restart while an item waits keeps it expected.
  int esperado = 0;
  // Mode 2: the items answered right in the lesson of respondidosDaAula_; once
  // every item that can be answered is, the lesson is done.
  QList<int> respondidos;
  int respondidosDaAula = -1;

  void Entrada_KeyPress(QChar c);
  void Trata_Tecla(QChar c);
  void Lis_Click();
  void Apresenta_Item(int i);
  // The item a character stands for (0: none).
  int Item_Da_Tecla(QChar c) const;
  // The texts of part 1 of the items, item 1 first.
  QStringList textos() const;
  // The items some character stands for (mode 2's answers).
  QList<int> respondiveis() const;

 protected:
  bool Inicia_Atividade() override;
  void resetControls() override;
  void ownKey(int& codigo) override;
};

}  // namespace tavelo::player
