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

// Piece 1 walks its road; piece 3, the right answer of question 1, has none.
lesson::Aula licaoComPerguntas(int variante, const QString& direcoes = QStringLiteral("sim")) {
  return aulaDe(4, 5, variante, 1, QStringLiteral("FS"), [&](lesson::PieceTable& p) {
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
    p(4, 1).Figura = QStringLiteral("lua");
  });
}

class PathEditor : public SpatialFixture {
 protected:
  // A pupil walks piece 1's road (level, left to right) with the right arrow
  // and answers question 1 right: true once the lesson has ended.
  bool alunoTermina(PlayerCore& aluno) {
    auto* f = static_cast<Percurso*>(aluno.forms()->formForLoadedKind(QStringLiteral("PERCURSO")));
    if (!f || !f->loaded()) return false;
    press(*f, QStringLiteral("C"), 1);
    // Variant 1 ends with the road walked; its form goes with the lesson.
    for (int i = 0; i < 40 && f->loaded() && !f->completo; ++i) {
      key(*f, 39);
      f->Timer1_Timer();
    }
    if (f->loaded() && !f->completo) return false;
    if (aluno.coreState().Atividade == 3) {
      press(*f, QStringLiteral("Ok"));
      // The left half is question 1's right area.
      clickAtTwips(f->IFundo, QPointF(twips(f->IFundo->width()) * 0.2, twips(f->IFundo->height()) * 0.5));
    }
    return !f->loaded() && aluno.coreState().Proxima_Pedida;
  }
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

// An activity number the list does not offer shows no choice and is kept:
// the path has no such variant, so "Sim" refuses it as the start would, and
// stores the lesson once the author chose one.
TEST_F(PathEditor, YesRefusesAnActivityNumberThePathDoesNotHave) {
  hub_.emplace(caption::ScriptManager);
  Percurso& f = editor(licaoComPerguntas(7));
  ASSERT_EQ(f.quadro->Cmb_Atividade->currentIndex(), -1);
  boxes_.setNextAnswer(vbYes);
  f.quadro->Cmd_Fim->click();
  EXPECT_EQ(hub_->count(MSG_GRAVA_AULA), 0);
  EXPECT_EQ(boxesWith(QStringLiteral("O percurso não tem a atividade 7")), 1);
  ASSERT_TRUE(f.loaded());
  f.quadro->Cmb_Atividade->setCurrentIndex(1);
  f.quadro->Cmb_Atividade->activated(1);
  boxes_.setNextAnswer(vbYes);
  f.quadro->Cmd_Fim->click();
  ASSERT_EQ(hub_->count(MSG_GRAVA_AULA), 1);
  lesson::Aula lida;
  ASSERT_TRUE(guardada(lida));
  EXPECT_EQ(lida.Modos(1).CodAtividade, 2);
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

// The outline tool's "Cancelar" (it answers nothing) leaves a piece's road
// and a question's right area as they were, in their boxes and in the working
// copy; an answer it gives takes the road's place. The lesson stored plays to
// its end with the road answered.
TEST_F(PathEditor, CancelInTheOutlineToolChangesNoRoadNorArea) {
  hub_.emplace(caption::ScriptManager);
  programa(QStringLiteral("ravesk"));
  Percurso& f = editor(licaoComPerguntas(3));
  const QString estrada = QStringLiteral("10/50&30/50"), area = QStringLiteral("0/0&50/0&50/100&0/100");
  {
    OutlineTool cancelar{QString()};
    f.Cmd_Contorno[1]->click();
    f.Cmd_Certo[1]->click();
    EXPECT_EQ(cancelar.calls.size(), 2);
  }
  EXPECT_EQ(f.Txt_Contorno[1]->text(), estrada);
  EXPECT_EQ(copia()(2, 1).Contorno, estrada);
  EXPECT_EQ(f.Txt_ContCerto[1]->text(), area);
  EXPECT_EQ(copia()(1, 4).Contorno, area);
  const QString outra = QStringLiteral("10/50&45/50");
  {
    OutlineTool responde{outra};
    f.Cmd_Contorno[1]->click();
  }
  EXPECT_EQ(f.Txt_Contorno[1]->text(), outra);
  EXPECT_EQ(copia()(2, 1).Contorno, outra);
  boxes_.setNextAnswer(vbYes);
  f.quadro->Cmd_Fim->click();
  ASSERT_EQ(hub_->count(MSG_GRAVA_AULA), 1);
  lesson::Aula lida;
  ASSERT_TRUE(guardada(lida));
  EXPECT_EQ(lida.Pecas(2, 1).Contorno, outra);
  EXPECT_EQ(lida.Pecas(1, 4).Contorno, area);
  const auto aluno = playerDoAluno(hub_->texts(MSG_GRAVA_AULA).front(), QStringLiteral("PERCURSO"));
  EXPECT_TRUE(alunoTermina(*aluno));
}

// A piece not shown, or one that does not move, is never walked: its road
// beyond the play area is stored, and the pupil's player plays the lesson.
// The only piece that moves, left without a road, is refused at the save in
// the words the start says too, and the editor keeps the author's edits.
TEST_F(PathEditor, OnlyThePiecesThePupilWalksNeedARoadInThePlayArea) {
  hub_.emplace(caption::ScriptManager);
  lesson::Aula a = licaoComPerguntas(1);
  a.Pecas(3, 1).Contorno = QStringLiteral("10/50&140/50");  // piece 2: no figure
  a.Pecas(4, 1).Contorno = QStringLiteral("50/50&150/50");  // piece 3: does not move
  a.Pecas(4, 1).Texto = QStringLiteral("0");
  Percurso& f = editor(a);
  boxes_.setNextAnswer(vbYes);
  f.quadro->Cmd_Fim->click();
  ASSERT_EQ(hub_->count(MSG_GRAVA_AULA), 1) << boxes_.prompts().join(QLatin1Char('|')).toStdString();
  {
    const auto aluno = playerDoAluno(hub_->texts(MSG_GRAVA_AULA).front(), QStringLiteral("PERCURSO"));
    EXPECT_TRUE(alunoTermina(*aluno)) << boxes_.prompts().join(QLatin1Char('|')).toStdString();
  }

  Percurso& g = editor(a);
  QLineEdit* caminho = g.Txt_Contorno[1];
  caminho->setFocus();
  QTest::keyClick(caminho, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(caminho, Qt::Key_Delete);
  ASSERT_EQ(copia()(2, 1).Contorno, QString());
  boxes_.clear();
  boxes_.setNextAnswer(vbYes);
  g.quadro->Cmd_Fim->click();
  EXPECT_EQ(hub_->count(MSG_GRAVA_AULA), 1);
  const QString recusa =
      QStringLiteral("A Peça 1 não tem caminho: o caminho precisa de dois pontos em lugares diferentes.");
  EXPECT_EQ(boxesWith(recusa), 1) << boxes_.prompts().join(QLatin1Char('|')).toStdString();
  ASSERT_TRUE(g.loaded());
  EXPECT_EQ(caminho->text(), QString());
  EXPECT_EQ(copia()(2, 1).Contorno, QString());
  const auto aluno = playerDoAluno(g.quadro->textoDaTela(), QStringLiteral("PERCURSO"));
  EXPECT_EQ(
      boxesWith(QStringLiteral("A atividade \"PERCURSO\" não pôde ser iniciada com esta aula.\n") + recusa),
      1);
}

}  // namespace
}  // namespace tavelo::player::test
