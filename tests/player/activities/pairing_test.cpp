// The pairing activity: places, parts and what is drawn by mode, partners,
// typed names, each click's effect on the places, and the form run by the
// core on a lesson, its typed-name prompt included.
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "player/activities/form_fixture.h"
#include "player/activities/pairing/compara.h"
#include "player/activities/pairing/regras_pareamento.h"

namespace tavelo::player {
namespace {

using Regras = RegrasPareamento;
using Tipo = RegrasPareamento::Tipo;
using Itens = std::array<Regras::Item, Regras::kLugares + 1>;

TEST(PairingRules, PlacesPartsAndWhatIsDrawn) {
  for (int lugar = 1; lugar <= 10; ++lugar) {
    EXPECT_EQ(Regras::colunaDoItem(lugar), lugar > 5 ? 2 : 1);
    for (int modo = 0; modo <= 7; ++modo) {
      EXPECT_EQ(Regras::parteDoItem(lugar, modo), (modo == 3 || modo == 4) && lugar > 5 ? 2 : 1);
      const bool grupo2Visivel = modo != 5 && modo != 6;
      EXPECT_EQ(Regras::itemVisivel(lugar, modo, QString()), lugar <= 5 || grupo2Visivel) << lugar << modo;
      // An item with an option text is drawn only in group 2.
      EXPECT_EQ(Regras::itemVisivel(lugar, modo, QStringLiteral("x")), lugar > 5 && grupo2Visivel);
    }
  }
  for (int modo = 0; modo <= 7; ++modo) EXPECT_EQ(Regras::embaralhaGrupo2(modo), modo == 2 || modo == 4);
}

TEST(PairingRules, PartnersAndTypedNames) {
  const auto item = [](int v, const char* t) { return Regras::Item{v, QString::fromUtf8(t), {}}; };
  EXPECT_TRUE(Regras::parceiros(item(0, "casa"), item(0, "casa")));
  EXPECT_FALSE(Regras::parceiros(item(0, "casa"), item(0, "Casa")));
  EXPECT_TRUE(Regras::parceiros(item(4, "a"), item(4, "b")));
  EXPECT_FALSE(Regras::parceiros(item(0, "a"), item(4, "a")));
  EXPECT_FALSE(Regras::parceiros(item(3, "a"), item(4, "a")));

  struct Case {
    const char *digitado, *esperado;
    bool certo;
  };
  const Case cases[] = {{"CASA", "casa", true}, {"minha casa azul", "Casa", true},
                        {"cas", "casa", false}, {"", "", true},
                        {"", "casa", false},    {"ação", "AÇÃO", true}};
  for (const Case& c : cases)
    EXPECT_EQ(Regras::confereDigitado(QString::fromUtf8(c.digitado), QString::fromUtf8(c.esperado)), c.certo)
        << c.digitado;
}

// Items with values 1 to 5 in group 1 (places 1..5) and 5 to 1 in group 2.
Itens crossed(const QString& opcaoDoLugar2 = {}) {
  Itens itens{};
  for (int k = 1; k <= 5; ++k) {
    itens[k] = {k, QStringLiteral("t%1").arg(k), k == 2 ? opcaoDoLugar2 : QString()};
    itens[11 - k] = {k, QStringLiteral("t%1").arg(k), {}};
  }
  return itens;
}

TEST(PairingRules, SelectingPairingAndTheirStates) {
  Regras r;
  r.inicia(1, 1, true, crossed());
  Regras::Clique c = r.julga(1);
  EXPECT_EQ(c.tipo, Tipo::Seleciona);
  r.aplica(c);
  EXPECT_EQ(r.estado(1), Regras::Selecionado);
  c = r.julga(3);  // the same group: the selection moves
  EXPECT_EQ(c.tipo, Tipo::Seleciona);
  EXPECT_EQ(c.anterior, 1);
  r.aplica(c);
  EXPECT_EQ(r.estado(1), Regras::Livre);
  EXPECT_EQ(r.marcado(), 3);
  c = r.julga(7);  // value 4 against 3: wrong, the selection stays
  EXPECT_EQ(c.tipo, Tipo::ParErrado);
  r.aplica(c);
  EXPECT_EQ(r.marcado(), 3);
  c = r.julga(8);  // value 3: right; item 3 moves under place 8, to place 3
  ASSERT_EQ(c.tipo, Tipo::ParCerto);
  EXPECT_EQ(c.L, 3);
  EXPECT_EQ(c.R, 8);
  EXPECT_EQ(c.t, 3);
  r.aplica(c);
  EXPECT_EQ(r.estado(3), Regras::Pareado);
  EXPECT_EQ(r.estado(8), Regras::Pareado);
  EXPECT_EQ(r.marcado(), 0);
  EXPECT_EQ(r.julga(3).tipo, Tipo::Bipe);  // a paired place is not free

  // A group-2 selection paired from group 1: the group-1 item moves under it.
  r.aplica(r.julga(10));  // value 1
  c = r.julga(1);
  ASSERT_EQ(c.tipo, Tipo::ParCerto);
  EXPECT_EQ(c.L, 1);
  EXPECT_EQ(c.R, 10);
  EXPECT_EQ(c.t, 5);
  r.aplica(c);
  EXPECT_EQ(r.item(5).valor, 1);
  EXPECT_EQ(r.item(1).valor, 5);
  EXPECT_EQ(r.estado(5), Regras::Pareado);
  EXPECT_EQ(r.estado(1), Regras::Livre);
}

TEST(PairingRules, AGroupOneItemWithAnOptionIsNeverARightSecondClick) {
  Regras r;
  r.inicia(1, 1, true, crossed(QStringLiteral("x")));
  r.aplica(r.julga(9));  // value 2, partner of place 2
  EXPECT_EQ(r.julga(2).tipo, Tipo::ParErrado);
}

TEST(PairingRules, ModeSixPutsTheItemsInTheLessonsOrder) {
  Regras r;
  Itens itens{};
  // Group 1 shuffled (3, 1, 2, 5, 4), group 2 in the lesson's order 1..5.
  const int grupo1[] = {3, 1, 2, 5, 4};
  for (int k = 1; k <= 5; ++k) {
    itens[k] = {grupo1[k - 1], {}, {}};
    itens[k + 5] = {k, {}, {}};
  }
  r.inicia(6, 1, false, itens);
  EXPECT_EQ(r.julga(7).tipo, Tipo::OrdemErrada);  // a click in group 2
  EXPECT_EQ(r.julga(1).tipo, Tipo::OrdemErrada);  // value 3 is not the first
  Regras::Clique c = r.julga(2);                  // value 1
  ASSERT_EQ(c.tipo, Tipo::OrdemCerta);
  EXPECT_EQ(c.ordem, 1);
  EXPECT_EQ(c.k, 6);
  r.aplica(c);
  EXPECT_EQ(r.ordemAtual(), 1);
  EXPECT_EQ(r.item(1).valor, 1);  // the picked item goes to place 1...
  EXPECT_EQ(r.item(2).valor, 3);  // ...and place 1's item takes its place
  EXPECT_EQ(r.estado(1), Regras::Pareado);
  EXPECT_EQ(r.estado(6), Regras::Pareado);
  EXPECT_EQ(r.estado(2), Regras::Livre);
  EXPECT_EQ(r.julga(3).tipo, Tipo::OrdemCerta);  // value 2 comes next
}

class PairingForm : public test::FormFixture {
 protected:
  Compara& startPairing(int modo, int atividade = 1, int itens = 5,
                        const QString& letras = QStringLiteral("FT")) {
    lesson::Aula a = test::lessonOf(itens, 2, atividade, modo, letras);
    const char* nomes[] = {"um", "dois", "tres", "quatro", "cinco", "seis", "sete", "oito"};
    for (int i = 1; i <= itens; ++i) {
      a.Pecas(i, 1).Texto = QString::fromUtf8(nomes[i - 1]);
      a.Pecas(i, 1).Valor = static_cast<std::int16_t>(i);
      a.Pecas(i, 2).Texto = QStringLiteral("parte 2 de %1").arg(i);
    }
    return start<Compara>(a, QStringLiteral("COMPARAÇÃO"));
  }
  // The group-2 place of the partner of a group-1 place.
  static int partner(const Compara& f, int lugar) {
    for (int q = 6; q <= 10; ++q)
      if (f.regras.item(q).valor == f.regras.item(lugar).valor) return q;
    return 0;
  }
};

TEST_F(PairingForm, ShortAndLongLessonsMakeTwoGroupsOfFive) {
  for (int itens : {3, 8}) {
    Compara& f = startPairing(1, 1, itens);
    ASSERT_TRUE(f.loaded()) << itens;
    EXPECT_EQ(core_.Aula().Pecas_Iniciais.ubound(1), 5) << itens;
    EXPECT_EQ(core_.Aula().Pecas.ubound(1), 10) << itens;
    // Group 2 keeps the lesson's order in mode 1.
    for (int q = 6; q <= 8; ++q) EXPECT_EQ(f.T[q]->text(), f.regras.item(q).texto) << itens;
    EXPECT_EQ(f.regras.item(6).valor, 1) << itens;
  }
}

TEST_F(PairingForm, RightPairsStandOneAboveTheOther) {
  recordMarks();
  Compara& f = startPairing(1);
  f.Confere_Par(2);
  EXPECT_EQ(f.regras.estado(2), RegrasPareamento::Selecionado);
  EXPECT_EQ(f.T[2]->palette().color(QPalette::Base), QColor(0, 255, 255));
  const int q = partner(f, 2);
  const int errada = q == 6 ? 7 : 6;
  f.Confere_Par(errada);
  EXPECT_EQ(answers(), QStringLiteral("0,E;"));
  f.Confere_Par(q);
  EXPECT_EQ(answers(), QStringLiteral("0,E;0,A;"));
  EXPECT_EQ(state().Resultado_Extra, QStringLiteral("2"));
  // The item moved to the place under its partner, shown there, both paired.
  EXPECT_EQ(f.regras.item(q - 5).valor, f.regras.item(q).valor);
  EXPECT_EQ(f.T[q - 5]->text(), f.regras.item(q).texto);
  EXPECT_EQ(f.regras.estado(q - 5), RegrasPareamento::Pareado);
  EXPECT_EQ(f.T[q]->palette().color(QPalette::Base), QColor(0, 255, 0));
  EXPECT_EQ(core_.services().Valor_Peca(q - 5, 1), core_.services().Valor_Peca(q, 1));
  EXPECT_EQ(marks(), QStringLiteral("1|0|10|11|20|11|21"));
}

TEST_F(PairingForm, DigitKeysClickGroupTwo) {
  Compara& f = startPairing(1);
  f.Confere_Par(1);
  const int q = partner(f, 1);
  EXPECT_EQ(key(f, 49 + q - 6), 49 + q - 6);
  EXPECT_EQ(answers(), QStringLiteral("0,A;"));
  state().Ocupado = true;
  emit f.P[2]->clicked();
  key(f, 51);
  state().Ocupado = false;
  EXPECT_EQ(f.regras.marcado(), 0);
}

TEST_F(PairingForm, ModesFiveAndSixDrawNoGroupTwoAndSixOrders) {
  Compara& f = startPairing(6);
  for (int q = 6; q <= 10; ++q) EXPECT_EQ(f.T[q]->text(), QString()) << q;
  f.Confere_Par(7);
  EXPECT_EQ(answers(), QStringLiteral("0,E;"));
  int primeiro = 1;
  while (f.regras.item(primeiro).valor != 1) ++primeiro;
  f.Confere_Par(primeiro);
  EXPECT_EQ(answers(), QStringLiteral("0,E;0,A;"));
  EXPECT_EQ(f.regras.ordemAtual(), 1);
  EXPECT_EQ(f.T[6]->text(), QStringLiteral("um"));  // the next group-2 place revealed
  EXPECT_EQ(f.T[1]->text(), QString());             // and the group-1 place emptied
}

TEST_F(PairingForm, TypedNamesAreJudgedInThePrompt) {
  Compara& f = startPairing(1, 2);
  EXPECT_EQ(f.T[1]->text(), QString());  // variant 2: group 1 starts without names
  EXPECT_FALSE(f.T[6]->text().isEmpty());
  const QString nome = f.regras.item(1).texto;
  // The click opens the prompt and returns; the pupil's keys and buttons answer it.
  QTest::mouseClick(f.T[1], Qt::LeftButton);
  ASSERT_TRUE(f.Digitando);
  EXPECT_FALSE(state().Ocupado);
  EXPECT_FALSE(f.T[2]->isEnabled());
  QTest::keyClicks(f.T[1], QStringLiteral("xx"));
  QTest::mouseClick(f.Ok, Qt::LeftButton);  // wrong
  EXPECT_EQ(answers(), QStringLiteral("0,E;"));
  QTest::mouseClick(f.Limpa, Qt::LeftButton);
  EXPECT_EQ(f.T[1]->text(), QString());
  f.T[1]->setText(QStringLiteral("é ") + nome.toUpper());
  EXPECT_EQ(key(f, 13), 13);  // Enter checks
  EXPECT_FALSE(f.Digitando);
  EXPECT_EQ(answers(), QStringLiteral("0,E;0,A;"));
  EXPECT_EQ(f.T[1]->text(), nome);
  EXPECT_TRUE(f.regras.mostraTexto(1));
  EXPECT_TRUE(f.T[2]->isEnabled());
  EXPECT_FALSE(state().Ocupado);
  // The named item pairs without a second prompt or a second right answer.
  f.Confere_Par(partner(f, 1));
  EXPECT_EQ(answers(), QStringLiteral("0,E;0,A;"));
  EXPECT_FALSE(f.Digitando);
}

TEST_F(PairingForm, FThreeDuringThePromptEndsIt) {
  Compara& f = startPairing(1, 2);
  f.Confere_Par(3);
  ASSERT_TRUE(f.Digitando);
  EXPECT_EQ(key(f, 114), 0);  // F3: next lesson
  EXPECT_FALSE(f.loaded());
  EXPECT_FALSE(f.Digitando);
  EXPECT_FALSE(state().Ocupado);
}

TEST_F(PairingForm, FTwoDuringThePromptRestartsWithMembersKept) {
  Compara& f = startPairing(1, 2);
  f.Confere_Par(4);
  ASSERT_TRUE(f.Digitando);
  EXPECT_EQ(key(f, 113), 0);
  EXPECT_TRUE(f.loaded());
  EXPECT_FALSE(f.Digitando);
  EXPECT_EQ(f.Item_Digitado, 4);  // a member the start does not set keeps its value
  EXPECT_EQ(f.regras.marcado(), 0);
  EXPECT_FALSE(state().Ocupado);
  EXPECT_EQ(f.findChild<QTimer*>(QStringLiteral("TmrGravaMarcaVideo")), f.TmrGravaMarcaVideo);
  EXPECT_EQ(f.findChild<QWidget*>(QStringLiteral("Memoria")), f.Memoria);
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Pareamento"));
}

// The prompt waits for the pupil without holding the program: a lesson the
// hub sends meanwhile replaces it at once.
TEST_F(PairingForm, TheHubsLessonDuringThePromptReplacesIt) {
  Compara& f = startPairing(1, 2);
  // Were the prompt a wait inside the click, F3 would end it here.
  QTimer fuga;
  fuga.setSingleShot(true);
  QObject::connect(&fuga, &QTimer::timeout, &f, [&] {
    ADD_FAILURE() << "the click that opened the prompt did not return";
    key(f, 114);
  });
  fuga.start(5000);
  QTest::mouseClick(f.T[2], Qt::LeftButton);
  fuga.stop();
  ASSERT_TRUE(f.Digitando);
  const int inicios = state().lessonStarts;
  lesson::Aula outra = test::lessonOf(5, 2, 1, 1, QStringLiteral("FT"));
  for (int i = 1; i <= 5; ++i) outra.Pecas(i, 1).Texto = QStringLiteral("nome %1").arg(i);
  send(outra, QStringLiteral("COMPARAÇÃO"));
  EXPECT_EQ(state().lessonStarts, inicios + 1);
  EXPECT_TRUE(f.loaded());
  EXPECT_FALSE(f.Digitando);
  EXPECT_FALSE(state().Ocupado);
  for (int k = 1; k <= 10; ++k) EXPECT_TRUE(f.T[k]->isEnabled()) << k;
}

}  // namespace
}  // namespace tavelo::player
