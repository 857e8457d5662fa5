// The path's editor: opening it changes nothing (only "sim" is stored as
// "SIM"), the questions' controls follow the variant, the pieces' fields lock
// with their figure, its keys stay out of the hot keys, and "Não" empties the
// extra result before the session ends.
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "common/transport/hub.h"
#include "player/activities/path/percurso.h"
#include "player/activities/spatial/spatial_fixture.h"
#include "player/core/services/pieces.h"
#include "tests/manager/real_manager.h"

namespace tavelo::player::test {
namespace {

lesson::Aula licaoComPerguntas(int variante, const QString& direcoes = QStringLiteral("sim")) {
  return aulaDe(3, 5, variante, 1, QStringLiteral("FS"), [&](lesson::PieceTable& p) {
    p(1, 1).Figura = QStringLiteral("campo");
    p(1, 2).Figura = QStringLiteral("fim");
    p(1, 3).Figura = QStringLiteral("escala");
    p(1, 3).Texto = direcoes;
    p(1, 4).Som = QStringLiteral("pergunta");
    p(1, 4).Texto = QStringLiteral("3");
    p(1, 4).Contorno = QStringLiteral("0/0&50/0&50/100&0/100");
    p(1, 5).Texto = QStringLiteral("2");  // a second answer without its question's sound
    p(1, 5).Contorno = QStringLiteral("5/5&9/5&9/9");
    p(2, 1).Figura = QStringLiteral("carro01");
    p(2, 1).Contorno = QStringLiteral("10/50&30/50");
    p(2, 1).Texto = QStringLiteral("0.2");
    p(2, 2).Texto = QStringLiteral("80");
  });
}

class PathEditor : public SpatialFixture {
 protected:
  Percurso& editor(const lesson::Aula& a) {
    return start<Percurso>(a, QStringLiteral("PERCURSO"), QStringLiteral(" /MT:"));
  }
  lesson::PieceTable& copia() { return core_.services().authoringCopy().Pecas_Montagem; }
  // The lesson the hub was sent to store, read back; false when it does not read.
  bool guardada(lesson::Aula& lida) {
    QString texto = hub_->texts(MSG_GRAVA_AULA).value(0);
    return lida.Le_TextoAula(texto).accepted;
  }
  static void trigger(QMenu* m, const QString& item) {
    QAction* a = m->findChild<QAction*>(item);
    ASSERT_NE(a, nullptr) << item.toStdString();
    a->trigger();
  }
};

TEST_F(PathEditor, OpeningChangesNothingButASimStoredAsItReads) {
  struct Case {
    int variante;
    const char* direcoes;
    const char* mostra;
    const char* guarda;
  };
  const Case cases[] = {
      {2, "sim", "Sim", "SIM"}, {3, "Sx", "Sim", "Sx"}, {2, "NÃO", "Não", "NÃO"}, {1, "", "Não", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direcoes);
    const lesson::Aula a = licaoComPerguntas(c.variante, QString::fromUtf8(c.direcoes));
    Percurso& f = editor(a);
    ASSERT_TRUE(f.loaded());
    lesson::PieceTable esperada;
    Monta_Pecas_Montagem(a.Pecas, esperada, 7, 10);
    esperada(1, 3).Texto = QString::fromUtf8(c.guarda);
    EXPECT_EQ(copia(), esperada);
    EXPECT_EQ(f.Cmb_Direc->currentText(), QString::fromUtf8(c.mostra));
    EXPECT_FALSE(f.PC->isVisible());
    EXPECT_EQ(f.Txt_Velocidade[1]->text(), QStringLiteral("0.2"));
    EXPECT_EQ(f.Txt_Tamanho[1]->text(), QStringLiteral("80"));
    EXPECT_EQ(f.Txt_Contorno[1]->text(), QStringLiteral("10/50&30/50"));
    EXPECT_TRUE(f.Txt_Velocidade[2]->isReadOnly());  // no figure: locked
    EXPECT_EQ(f.Txt_Pergunta[1]->text(), QStringLiteral("pergunta"));
    // The stored answers show in their controls.
    EXPECT_EQ(f.Cmb_Certa[1]->currentText(), QStringLiteral("3"));
    EXPECT_EQ(f.Txt_ContCerto[1]->text(), QStringLiteral("0/0&50/0&50/100&0/100"));
    clickAtTwips(named(f, QStringLiteral("IFundo")), QPointF(100, 100));  // the options frame
    const bool perguntas = c.variante >= 2;
    EXPECT_EQ(f.Lbl_Pergunta[1]->isVisible(), perguntas);
    EXPECT_EQ(f.Cmb_Certa[1]->isVisible(), c.variante == 2);
    EXPECT_EQ(f.Txt_ContCerto[1]->isVisible(), c.variante == 3);
    EXPECT_FALSE(f.Cmb_Certa[2]->isVisible());  // no sound for question 2
    int f10 = 121;
    core_.Teclas_Globais(f10);  // end this lesson before the next case
  }
}

TEST_F(PathEditor, ChangingTheVariantShowsAndClearsTheQuestionsAnswers) {
  Percurso& f = editor(licaoComPerguntas(2));
  clickAtTwips(named(f, QStringLiteral("IFundo")), QPointF(100, 100));
  f.quadro->Cmb_Atividade->setCurrentIndex(0);
  f.quadro->Cmb_Atividade->activated(0);
  for (QWidget* w : {static_cast<QWidget*>(f.Lbl_Pergunta[1]), static_cast<QWidget*>(f.Cmb_Certa[1]),
                     static_cast<QWidget*>(f.Cmd_Certo[2])})
    EXPECT_FALSE(w->isVisible());
  f.quadro->Cmb_Atividade->setCurrentIndex(2);
  f.quadro->Cmb_Atividade->activated(2);
  EXPECT_EQ(f.Lbl_Certa[2]->text(), QStringLiteral("Area Certa:"));
  EXPECT_TRUE(f.Txt_ContCerto[1]->isVisible());
  EXPECT_EQ(copia()(1, 5).Contorno, QString());  // question 2 has no sound: its area goes
  EXPECT_EQ(copia()(1, 4).Contorno, QStringLiteral("0/0&50/0&50/100&0/100"));
  // Choosing a right piece writes it only where the variant asks for one.
  f.quadro->Cmb_Atividade->setCurrentIndex(1);
  f.quadro->Cmb_Atividade->activated(1);
  f.Cmb_Certa[1]->setCurrentIndex(4);
  f.Cmb_Certa[1]->activated(4);
  EXPECT_EQ(copia()(1, 4).Texto, QStringLiteral("5"));
}

TEST_F(PathEditor, APiecesFieldsFollowItsFigure) {
  Percurso& f = editor(licaoComPerguntas(1));
  f.Cmd_FigPeca[2]->click();
  f.mnFigPeca->hide();
  QGuiApplication::clipboard()->setText(QStringLiteral("lixo.bmp\t3"));
  trigger(f.mnFigPeca, QStringLiteral("mnInsereFigPeca"));
  EXPECT_EQ(boxesWith(QStringLiteral("Figura não Selecionda ou Inválida!")), 1);
  EXPECT_TRUE(f.Txt_Velocidade[2]->isReadOnly());
  QGuiApplication::clipboard()->setText(QStringLiteral("/x/figs/sol.GIF\t8"));
  trigger(f.mnFigPeca, QStringLiteral("mnInsereFigPeca"));
  EXPECT_EQ(copia()(3, 1).Figura, QStringLiteral("sol"));
  EXPECT_FALSE(f.Txt_Velocidade[2]->isReadOnly());
  EXPECT_TRUE(f.Cmd_Contorno[2]->isEnabled());
  EXPECT_EQ(corDe(f.C[2]), cor("sol"));
  f.Txt_Tamanho[2]->setText(QStringLiteral("60"));
  EXPECT_EQ(copia()(3, 2).Texto, QStringLiteral("60"));
  EXPECT_FALSE(copia()(3, 2).Nova);
  f.Txt_Contorno[2]->setText(QStringLiteral("1/1&2/2"));
  trigger(f.mnFigPeca, QStringLiteral("mnApagaFigPeca"));
  EXPECT_TRUE(copia()(3, 1).Nova);
  EXPECT_EQ(copia()(3, 1).Contorno, QString());
  EXPECT_EQ(copia()(3, 2).Texto, QString());
  EXPECT_TRUE(f.Txt_Contorno[2]->isReadOnly());
  EXPECT_FALSE(f.Cmd_SomPeca[2]->isEnabled());
  // The lesson's own figures go without taking item 1 with them.
  trigger(f.mnFiguraFinal, QStringLiteral("mnApagaFiguraFinal"));
  EXPECT_EQ(copia()(1, 2).Figura, QString());
  EXPECT_FALSE(copia()(1, 2).Nova);
  // A question's sound removed takes its answers with it.
  trigger(f.mnPergunta1, QStringLiteral("mnApagaPergunta1"));
  EXPECT_TRUE(copia()(1, 4).Nova);
  EXPECT_EQ(copia()(1, 4).Texto, QString());
  EXPECT_EQ(copia()(1, 4).Som, QString());
}

TEST_F(PathEditor, ItsKeysStayOutOfTheHotKeys) {
  Percurso& f = editor(licaoComPerguntas(1));
  EXPECT_EQ(key(f, 114), 114);  // F3 would move to the next lesson
  EXPECT_EQ(key(f, 39), 39);
  EXPECT_TRUE(f.loaded());
  EXPECT_EQ(f.conducao.Direcao, 0);
}

TEST_F(PathEditor, NoEmptiesTheExtraResultAndYesSavesTheCopy) {
  hub_.emplace(caption::ScriptManager);
  Percurso& f = editor(licaoComPerguntas(2));
  core_.setResultado_Extra(QStringLiteral("Pontos=3"));
  boxes_.setNextAnswer(vbNo);
  f.quadro->Cmd_Fim->click();
  ASSERT_EQ(hub_->count(MSG_ENCERRA), 1);
  EXPECT_FALSE(hub_->texts(MSG_ENCERRA).front().contains(QStringLiteral("Pontos")));
  EXPECT_EQ(hub_->count(MSG_GRAVA_AULA), 0);

  // The revision the lesson was given out with goes back with it.
  lesson::Aula dada = licaoComPerguntas(2);
  dada.Revisao = QStringLiteral("REV=3;ED=4");
  Percurso& g = editor(dada);
  g.Txt_Velocidade[1]->setText(QStringLiteral("0.3"));
  boxes_.setNextAnswer(vbYes);
  g.quadro->Cmd_Fim->click();
  ASSERT_EQ(hub_->count(MSG_GRAVA_AULA), 1);
  lesson::Aula lida;
  ASSERT_TRUE(guardada(lida));
  EXPECT_EQ(lida.Revisao, QStringLiteral("REV=3;ED=4"));
  EXPECT_EQ(lida.Pecas(2, 1).Texto, QStringLiteral("0.3"));
  EXPECT_EQ(lida.Pecas(1, 3).Texto, QStringLiteral("SIM"));
  EXPECT_EQ(lida.Pecas(1, 4).Texto, QStringLiteral("3"));
  EXPECT_EQ(lida.Modos(1).CodAtividade, 2);
  EXPECT_EQ(hub_->count(MSG_ENCERRA), 2);
}

TEST_F(PathEditor, YesKeepsAnActivityNumberTheListDoesNotOffer) {
  hub_.emplace(caption::ScriptManager);
  Percurso& f = editor(licaoComPerguntas(7));
  ASSERT_EQ(f.quadro->Cmb_Atividade->currentIndex(), -1);
  boxes_.setNextAnswer(vbYes);
  f.quadro->Cmd_Fim->click();
  ASSERT_EQ(hub_->count(MSG_GRAVA_AULA), 1);
  lesson::Aula lida;
  ASSERT_TRUE(guardada(lida));
  EXPECT_EQ(lida.Modos(1).CodAtividade, 7);
}

TEST_F(PathEditor, YesRefusesAFieldTheLessonTextCannotHoldAndStaysOpen) {
  hub_.emplace(caption::ScriptManager);
  Percurso& f = editor(licaoComPerguntas(2));
  f.Txt_Velocidade[1]->setText(QStringLiteral("0.3<PÇ>"));
  boxes_.setNextAnswer(vbYes);
  f.quadro->Cmd_Fim->click();
  EXPECT_EQ(hub_->count(MSG_GRAVA_AULA), 0);
  EXPECT_EQ(hub_->count(MSG_ENCERRA), 0);
  EXPECT_TRUE(f.loaded());
  EXPECT_EQ(boxesWith(QStringLiteral("\"Texto da peça 2, parte 1\" não pode conter: <PÇ>")), 1);
  // Mended, it is saved.
  f.Txt_Velocidade[1]->setText(QStringLiteral("0.3"));
  boxes_.setNextAnswer(vbYes);
  f.quadro->Cmd_Fim->click();
  EXPECT_EQ(hub_->count(MSG_GRAVA_AULA), 1);
}

// A road typed beyond the play area (0 to 100 both ways) would start and
// never end: "Sim" refuses it with its piece named, stores nothing and the
// editor stays open with the road as typed; a road to the area's very edge
// is stored.
TEST_F(PathEditor, YesRefusesARoadBeyondThePlayAreaAndStaysOpen) {
  hub_.emplace(caption::ScriptManager);
  Percurso& f = editor(licaoComPerguntas(2));
  QLineEdit* caminho = f.Txt_Contorno[1];
  const auto digita = [&](const QString& texto) {
    caminho->setFocus();
    QTest::keyClick(caminho, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(caminho, texto);
    ASSERT_EQ(caminho->text(), texto);
  };
  for (const char* fora : {"10/50&60/50&130/50", "10/50&60/-5", "-1/50&60/50"}) {
    SCOPED_TRACE(fora);
    digita(QString::fromLatin1(fora));
    boxes_.clear();
    boxes_.setNextAnswer(vbYes);
    f.quadro->Cmd_Fim->click();
    EXPECT_EQ(hub_->count(MSG_GRAVA_AULA), 0);
    EXPECT_EQ(hub_->count(MSG_ENCERRA), 0);
    ASSERT_TRUE(f.loaded());
    EXPECT_EQ(caminho->text(), QString::fromLatin1(fora));
    EXPECT_EQ(boxesWith(QStringLiteral("O caminho da Peça 1 sai da área do jogo")), 1);
  }
  digita(QStringLiteral("0/50&60/50&100/100"));
  boxes_.setNextAnswer(vbYes);
  f.quadro->Cmd_Fim->click();
  ASSERT_EQ(hub_->count(MSG_GRAVA_AULA), 1);
  lesson::Aula lida;
  ASSERT_TRUE(guardada(lida));
  EXPECT_EQ(lida.Pecas(2, 1).Contorno, QStringLiteral("0/50&60/50&100/100"));
}

// The real manager refuses the edited path (its lesson database does not have
// the lesson): the refusal is said and the editor stays open with its edits.
TEST_F(PathEditor, ARefusedSaveKeepsTheEditorOpen) {
  manager::test::RealManager gerenciador;
  QString erro;
  ASSERT_TRUE(gerenciador.start(&erro)) << erro.toStdString();
  Percurso& f = editor(licaoComPerguntas(2));
  f.Txt_Velocidade[1]->setText(QStringLiteral("0.3"));
  boxes_.clear();
  boxes_.setNextAnswer(vbYes);
  f.quadro->Cmd_Fim->click();
  ASSERT_FALSE(boxes_.shown().isEmpty());
  EXPECT_EQ(boxes_.shown().back().prompt, MsgAulaRecusada);
  ASSERT_TRUE(f.loaded());
  EXPECT_EQ(f.Txt_Velocidade[1]->text(), QStringLiteral("0.3"));
  EXPECT_TRUE(gerenciador.boxes().contains(QStringLiteral("não foi gravada")))
      << gerenciador.boxes().toStdString();
}

}  // namespace
}  // namespace tavelo::player::test
