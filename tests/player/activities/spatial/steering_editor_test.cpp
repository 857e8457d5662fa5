// The steering game's editor on the authoring frame: opening it changes
// nothing, each edit goes into the working copy, the mode list, the outside
// picker and outline tool, and the closing question that sends the edited
// lesson to the hub (2119).
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "common/util/launcher.h"
#include "common/util/paths.h"
#include "player/activities/spatial/spatial_fixture.h"
#include "player/activities/steering/v_game.h"
#include "player/core/services/pieces.h"

namespace tavelo::player::test {
namespace {

lesson::Aula licaoEditada() {
  // Editor slot k shows piece (k+1, 1): Txt_FigPc[1] is 'bola', and Txt_SomPc[2] is 'outra'. Piece
  // (1,1) holds the field, the opening sound, Valor 1, a square contour and the points text '2'.
  lesson::Aula a = aulaDe(3, 1, 1, 1, QStringLiteral("TFS"), [](lesson::PieceTable& p) {
    p(1, 1).Figura = QStringLiteral("campo");
    p(1, 1).Som = QStringLiteral("ola");
    p(1, 1).Valor = 1;
    p(1, 1).Contorno = QStringLiteral("0/0&50/0&50/100&0/100");
    p(1, 1).Texto = QStringLiteral("2");
    p(2, 1).Figura = QStringLiteral("bola");
    p(2, 1).Texto = QStringLiteral("1");
    p(3, 1).Figura = QStringLiteral("sol");
    p(3, 1).Som = QStringLiteral("outra");
  });
  // A second mode with sound set, so the mode list opens as '1-TFS' and '2-S'.
  a.Modos.redim(2, true);
  a.Modos(2).CodAtividade = 1;
  a.Modos(2).CodModo = 2;
  a.Modos(2).ComSom = true;
  return a;
}

// The "new" flag (last field) of piece record (i, j) of a lesson text.
QString flagOf(const QString& texto, int i, int j) {
  // Records are split on '<PÇ>' and fields on '<SPÇ>'. Only records of exactly 14 fields count,
  // with fields 1 and 2 matched against i and j. '?' means no such record was found.
  for (const QString& registro : texto.split(QStringLiteral("<PÇ>"))) {
    const QStringList campos = registro.split(QStringLiteral("<SPÇ>"));
    if (campos.size() == 14 && campos[1] == QString::number(i) && campos[2] == QString::number(j))
      return campos[13];
  }
  return QStringLiteral("?");
}

class SteeringEditor : public SpatialFixture {
 protected:
  V_Game& editor(const lesson::Aula& a = licaoEditada()) {
    // The ' /MT:' item opens the form in its editing frame, which has quadro and the mode list;
    // the game tests start it without the item.
    return start<V_Game>(a, QStringLiteral("V_GAME"), QStringLiteral(" /MT:"));
  }
  // The authoring copy that edits write into. Tests read it after each edit, not just the form's
  // boxes.
  lesson::PieceTable& copia() { return core_.services().authoringCopy().Pecas_Montagem; }
  static void clipboard(const QString& t) { QGuiApplication::clipboard()->setText(t); }
  // Actions are found by object name. ASSERT_NE inside a void helper returns only from the helper,
  // so the test goes on with the failure recorded.
  static void trigger(QMenu* m, const char* item) {
    QAction* a = m->findChild<QAction*>(QString::fromUtf8(item));
    ASSERT_NE(a, nullptr) << item;
    a->trigger();
  }
};

TEST_F(SteeringEditor, OpeningTheEditorChangesNothing) {
  const lesson::Aula a = licaoEditada();
  V_Game& f = editor(a);
  ASSERT_TRUE(f.loaded());
  lesson::PieceTable esperada;
  // The expected copy comes from the same Monta_Pecas_Montagem call with room for 7 by 10. If the
  // two are equal, opening the editor changed no piece.
  Monta_Pecas_Montagem(a.Pecas, esperada, 7, 10);
  EXPECT_EQ(copia(), esperada);
  EXPECT_EQ(f.Txt_Fundo->text(), QStringLiteral("campo"));
  EXPECT_EQ(f.Txt_SomInicial->text(), QStringLiteral("ola"));
  EXPECT_EQ(f.Txt_FigFinal->text(), QString());
  // Valor 1 of piece (1,1) shows as 'Não'. Activating index 0 later writes Valor 0.
  EXPECT_EQ(f.CmbSomC->currentText(), QStringLiteral("Não"));
  EXPECT_EQ(f.Txt_Contorno[1]->text(), a.Pecas(1, 1).Contorno);
  EXPECT_EQ(f.TxtPontua[1]->text(), QStringLiteral("2"));
  EXPECT_EQ(f.Txt_FigPc[1]->text(), QStringLiteral("bola"));
  EXPECT_EQ(f.Txt_Velocidade[1]->text(), QStringLiteral("1"));
  EXPECT_FALSE(f.Txt_Velocidade[1]->isReadOnly());
  EXPECT_EQ(f.Txt_SomPc[2]->text(), QStringLiteral("outra"));
  // Pieces the lesson lacks: empty, locked, their figures shown to be clicked.
  EXPECT_TRUE(f.Txt_Velocidade[3]->isReadOnly());
  EXPECT_FALSE(f.Cmd_SomPc[3]->isEnabled());
  // All six figure slots show, whether or not the lesson has their piece, so any of them can be
  // clicked to be filled.
  for (int k = 1; k <= 6; ++k) EXPECT_TRUE(f.C[k]->isVisible()) << k;
  EXPECT_EQ(f.quadro->Lst_Modo->count(), 2);
  EXPECT_EQ(f.quadro->Lst_Modo->item(0)->text(), QStringLiteral("1-TFS"));
  EXPECT_EQ(f.quadro->Lst_Modo->item(1)->text(), QStringLiteral("2-S"));
  EXPECT_TRUE(f.quadro->Cmd_Fim->isVisible());
  EXPECT_EQ(corDe(f.P), cor("campo"));
  EXPECT_FALSE(f.Timer1->isActive());
  // The field's press shows the options; a figure's click its piece's frame.
  EXPECT_FALSE(f.quadro->Frm_Montagem->isVisible());
  press(f, QStringLiteral("P"), 0, Qt::RightButton);
  EXPECT_TRUE(f.quadro->Frm_Montagem->isVisible());
  press(f, QStringLiteral("C"), 5);
  EXPECT_TRUE(f.quadro->Frm_Peca[5]->isVisible());
  // Typing into the editor's boxes is not taken as steering.
  EXPECT_EQ(key(f, '1'), '1');
}

// Valor 7 and activity 4 are values the combos do not list, so they show no selection (index -1).
TEST_F(SteeringEditor, AValueNoComboOffersShowsNoSelection) {
  lesson::Aula a = licaoEditada();
  a.Pecas(1, 1).Valor = 7;
  a.Modos(1).CodAtividade = 4;
  V_Game& f = editor(a);
  ASSERT_TRUE(f.loaded());
  EXPECT_EQ(f.CmbSomC->currentIndex(), -1);
  EXPECT_EQ(f.quadro->Cmb_Atividade->currentIndex(), -1);
}

TEST_F(SteeringEditor, EditsGoStraightIntoTheWorkingCopy) {
  V_Game& f = editor();
  // Points box k writes the Texto of piece (1, k), so box 2 goes to (1,2), and Nova stays false.
  f.TxtPontua[2]->setText(QStringLiteral("5"));
  EXPECT_EQ(copia()(1, 2).Texto, QStringLiteral("5"));
  EXPECT_FALSE(copia()(1, 2).Nova);
  // Speed box k writes the Texto of piece (k+1, 1).
  f.Txt_Velocidade[1]->setText(QStringLiteral("0.5"));
  EXPECT_EQ(copia()(2, 1).Texto, QStringLiteral("0.5"));
  f.CmbSomC->activated(0);
  EXPECT_EQ(copia()(1, 1).Valor, 0);

  // A new figure for piece 4 unlocks it; the clipboard is cleared.
  QTest::mousePress(f.Cmd_FigPc[4], Qt::LeftButton);
  // The click sets Peca_Atual. The menu is then hidden so that its action can be triggered
  // directly.
  QTest::mouseRelease(f.Cmd_FigPc[4], Qt::LeftButton);
  f.mnFigPcs->hide();
  EXPECT_EQ(f.Peca_Atual, 4);
  // The name loses its folder and extension, and the number after the tab becomes the code: 'lua'
  // and 77 land in piece (5,1), which is slot 4's piece.
  clipboard(QStringLiteral("C:\\Figs\\L\\lua.gif\t77"));
  trigger(f.mnFigPcs, "mnInsereFigPçs");
  EXPECT_EQ(copia()(5, 1).Figura, QStringLiteral("lua"));
  EXPECT_EQ(copia()(5, 1).CodFigura, 77);
  EXPECT_FALSE(copia()(5, 1).Nova);
  EXPECT_EQ(f.Txt_FigPc[4]->text(), QStringLiteral("lua"));
  EXPECT_EQ(corDe(f.C[4]), cor("lua"));
  EXPECT_FALSE(f.Txt_Velocidade[4]->isReadOnly());
  EXPECT_TRUE(f.Cmd_SomPc[4]->isEnabled());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());

  // A refused answer leaves the box, the picture and the copy as they were.
  clipboard(QStringLiteral("lixo"));
  trigger(f.mnFigPcs, "mnInsereFigPçs");
  EXPECT_EQ(boxesWith(QStringLiteral("Figura não Selecionada ou Inválida!")), 1);
  EXPECT_EQ(f.Txt_FigPc[4]->text(), QStringLiteral("lua"));
  EXPECT_EQ(corDe(f.C[4]), cor("lua"));
  EXPECT_EQ(copia()(5, 1).Figura, QStringLiteral("lua"));

  // A sound for it, then removing its figure empties and locks the rest.
  f.Peca_Atual = 4;
  clipboard(QStringLiteral("C:\\Sons\\O\\ola.wav\t5"));
  trigger(f.mnSomPcs, "mnInsereSomPçs");
  EXPECT_EQ(copia()(5, 1).Som, QStringLiteral("ola"));
  f.Txt_Velocidade[4]->setText(QStringLiteral("2"));
  // Deleting the figure flags the piece new again and empties its figure, speed and sound in both
  // the copy and the boxes.
  trigger(f.mnFigPcs, "mnApagaFigPçs");
  EXPECT_TRUE(copia()(5, 1).Nova);
  EXPECT_EQ(copia()(5, 1).Figura, QString());
  EXPECT_EQ(copia()(5, 1).Texto, QString());
  EXPECT_EQ(copia()(5, 1).Som, QString());
  EXPECT_EQ(f.Txt_SomPc[4]->text(), QString());
  EXPECT_TRUE(f.Txt_Velocidade[4]->isReadOnly());
  EXPECT_TRUE(f.C[4]->pixmap().isNull());

  // Removing a figure that is not there says so and changes nothing.
  trigger(f.mnFigFinal, "mnApagaFinal");
  EXPECT_EQ(boxesWith(QStringLiteral("Não há nenhuma figura inserida!")), 1);
  trigger(f.mnSomFim, "mnApagaSomFim");
  EXPECT_EQ(boxesWith(QStringLiteral("Não há nenhuma Som inserido!")), 1);
  // Removing the background empties its name and code; the preview ends on the final figure.
  copia()(1, 1).CodFigura = 12;
  trigger(f.mnFigFundo, "mnApagaFundo");
  EXPECT_EQ(copia()(1, 1).Figura, QString());
  EXPECT_EQ(copia()(1, 1).CodFigura, 0);
  EXPECT_FALSE(copia()(1, 1).Nova);
  EXPECT_EQ(f.quadro->Cmb_Visualiza->currentIndex(), 1);
}

TEST_F(SteeringEditor, TheModeList) {
  V_Game& f = editor();
  QuadroMontagem& q = *f.quadro;
  press(f, QStringLiteral("P"), 0);  // the options frame
  q.Cmd_Insere->click();
  EXPECT_TRUE(q.Frm_Modo->isVisible());
  q.Cmb_Modo->setCurrentIndex(1);
  q.Cmd_Ok->click();  // no letter ticked
  EXPECT_FALSE(q.Frm_Modo->isVisible());
  // Confirming with no letter ticked still adds the mode, shown as '2-' in row 2.
  EXPECT_EQ(q.Lst_Modo->item(2)->text(), QStringLiteral("2-"));
  EXPECT_FALSE(q.Cmd_Retira->isEnabled());
  q.Lst_Modo->setCurrentRow(0);
  // Setting the row alone does not enable removal. The list's Click signal must be emitted, as a
  // user's click would.
  emit q.Lst_Modo->Click();
  ASSERT_TRUE(q.Cmd_Retira->isEnabled());
  q.Cmd_Retira->click();
  EXPECT_EQ(q.Lst_Modo->count(), 2);
  EXPECT_EQ(q.Lst_Modo->item(0)->text(), QStringLiteral("2-S"));
  EXPECT_FALSE(q.Cmd_Retira->isEnabled());
}

TEST_F(SteeringEditor, YesSendsTheEditedLessonAndEndsOnceTheHubTookIt) {
  hub_.emplace(caption::ScriptManager);
  V_Game& f = editor();
  f.TxtPontua[1]->setText(QStringLiteral("4"));
  f.quadro->Lst_Modo->setCurrentRow(0);
  emit f.quadro->Lst_Modo->Click();
  // Removing row 0 leaves one mode, which is saved as the lesson's mode 1 with CodModo 2.
  f.quadro->Cmd_Retira->click();  // only "2-S" stays
  boxes_.setNextAnswer(vbYes);
  f.quadro->Cmd_Fim->click();
  ASSERT_EQ(hub_->count(MSG_GRAVA_AULA), 1);
  const QString texto = hub_->texts(MSG_GRAVA_AULA).front();
  lesson::Aula lida;
  QString lido = texto;
  // The text is read from the copy lido, so texto stays as it was sent for flagOf below.
  ASSERT_TRUE(lida.Le_TextoAula(lido).accepted);
  EXPECT_EQ(lida.CodAula, 9141);
  // The saved table keeps the working copy's 7 by 10 room, not the lesson's 3 by 1.
  EXPECT_EQ(lida.Pecas.ubound(1), 7);
  EXPECT_EQ(lida.Pecas.ubound(2), 10);
  EXPECT_EQ(lida.Pecas(1, 1).Texto, QStringLiteral("4"));
  EXPECT_EQ(lida.Pecas(2, 1).Figura, QStringLiteral("bola"));
  // A piece the lesson never had goes flagged new, so the save leaves it out.
  EXPECT_EQ(flagOf(texto, 5, 1), QStringLiteral("-1"));
  EXPECT_EQ(flagOf(texto, 2, 1), QStringLiteral("0"));
  ASSERT_EQ(lida.Modos.ubound(), 1);
  EXPECT_EQ(lida.Modos(1).CodModo, 2);
  EXPECT_TRUE(lida.Modos(1).ComSom);
  EXPECT_FALSE(lida.Modos(1).ComFigura);
  // The session ends after the save, in that order.
  ASSERT_EQ(hub_->count(MSG_ENCERRA), 1);
  const QList<tavelo::test::HubMessage>& m = hub_->messages();
  // Each index ends as the last message of its code. The asserts above make sure neither stays -1.
  int grava = -1, encerra = -1;
  for (int i = 0; i < m.size(); ++i) {
    if (m[i].code == MSG_GRAVA_AULA) grava = i;
    if (m[i].code == MSG_ENCERRA) encerra = i;
  }
  EXPECT_LT(grava, encerra);
  EXPECT_FALSE(f.loaded());
}

TEST_F(SteeringEditor, WithoutAHubTheMessageShowsAndEditingGoesOn) {
  V_Game& f = editor();
  boxes_.clear();  // the lesson start's own reports found no hub either
  boxes_.setNextAnswer(vbYes);
  f.quadro->Cmd_Fim->click();
  // With no hub the save cannot be sent. The form stays loaded and Cmd_Fim stays visible, so the
  // author can try again.
  EXPECT_EQ(boxesWith(QStringLiteral("Problemas na comunicação com os programas do TAVELO")), 1);
  EXPECT_TRUE(f.loaded());
  EXPECT_TRUE(f.quadro->Cmd_Fim->isVisible());
}

TEST_F(SteeringEditor, AnEmptyModeListAndCancelKeepTheEditorOpen) {
  hub_.emplace(caption::ScriptManager);
  V_Game& f = editor();
  boxes_.setNextAnswer(vbCancel);
  f.quadro->Cmd_Fim->click();
  EXPECT_TRUE(f.loaded());
  // Removing row 0 twice empties the two-mode list.
  for (int i = 0; i < 2; ++i) {
    f.quadro->Lst_Modo->setCurrentRow(0);
    emit f.quadro->Lst_Modo->Click();
    f.quadro->Cmd_Retira->click();
  }
  boxes_.setNextAnswer(vbYes);
  f.quadro->Cmd_Fim->click();
  // With no mode left, Yes only reports, and neither the save nor the end is sent.
  EXPECT_EQ(boxesWith(QStringLiteral("Não há nenhum Modo selecionado!")), 1);
  EXPECT_TRUE(f.loaded());
  EXPECT_EQ(hub_->count(MSG_GRAVA_AULA), 0);
  EXPECT_EQ(hub_->count(MSG_ENCERRA), 0);
  // "Não" ends at once, saving nothing.
  boxes_.setNextAnswer(vbNo);
  f.quadro->Cmd_Fim->click();
  EXPECT_FALSE(f.loaded());
  EXPECT_EQ(hub_->count(MSG_GRAVA_AULA), 0);
  EXPECT_EQ(hub_->count(MSG_ENCERRA), 1);
}

TEST_F(SteeringEditor, ThePickerGetsTheConfigurationFileAsItsOneArgument) {
  V_Game& f = editor();
  // The runner's calls list records each launch as a program, its arguments and a wait flag.
  RecordingProgramRunner runner;
  f.quadro->Cmd_ListaFig->click();  // not installed: its message, nothing started
  EXPECT_EQ(boxesWith(Mensagem_Programa_Ausente(QStringLiteral("Lumbra.exe"))), 1);
  EXPECT_TRUE(runner.calls.isEmpty());
  // Writing 'lumbra' into the programs folder lets the next click find it. It is started without
  // waiting, unlike the outline tool below.
  const QString lumbra = programa(QStringLiteral("lumbra"));
  f.quadro->Cmd_ListaFig->click();
  ASSERT_EQ(runner.calls.size(), 1);
  EXPECT_EQ(runner.calls[0].program, lumbra);
  EXPECT_EQ(runner.calls[0].arguments, QStringList{cfg_});  // blanks and all, one argument
  EXPECT_FALSE(runner.calls[0].wait);
}

TEST_F(SteeringEditor, TheOutlineToolsAnswerBecomesTheContour) {
  V_Game& f = editor();
  const QString ravesk = programa(QStringLiteral("ravesk"));
  {
    // Each tool object lives only in its block, so each click is answered by the object made for
    // it.
    OutlineTool ferramenta(QStringLiteral("10/10&90/10&90/90"));
    f.Cmd_Contorno[2]->click();
    ASSERT_EQ(ferramenta.calls.size(), 1);
    EXPECT_EQ(ferramenta.calls[0].program, ravesk);
    // The outline tool is waited for. Its one argument is a GIF file that exists while it runs.
    EXPECT_TRUE(ferramenta.calls[0].wait);
    ASSERT_EQ(ferramenta.calls[0].arguments.size(), 1);
    EXPECT_TRUE(ferramenta.calls[0].arguments[0].endsWith(QStringLiteral(".GIF"), Qt::CaseInsensitive));
    EXPECT_TRUE(QFile::exists(ferramenta.calls[0].arguments[0]));
  }
  EXPECT_EQ(f.Txt_Contorno[2]->text(), QStringLiteral("10/10&90/10&90/90"));
  EXPECT_EQ(copia()(1, 2).Contorno, QStringLiteral("10/10&90/10&90/90"));
  {
    OutlineTool nada{QString()};  // its "Cancelar" answers nothing: the contour stays
    f.Cmd_Contorno[2]->click();
  }
  EXPECT_EQ(f.Txt_Contorno[2]->text(), QStringLiteral("10/10&90/10&90/90"));
  EXPECT_EQ(copia()(1, 2).Contorno, QStringLiteral("10/10&90/10&90/90"));
}

TEST_F(SteeringEditor, CancelEndsTheOutlineToolsWait) {
  V_Game& f = editor();
  // This ravesk sleeps for 30 seconds. Only the cancel button can end the wait, and the click must
  // return within 15 seconds with the contour unchanged.
  programa(QStringLiteral("ravesk"), "#!/bin/sh\nsleep 30\n");
  const QString antes = copia()(1, 1).Contorno;
  // dono is the context of the single-shot timer. If dono is destroyed before 300 ms pass, Qt
  // drops the call.
  QObject dono;
  QTimer::singleShot(300, &dono, [] {
    // Every top-level widget is searched, and only a visible one's Cmd_CancelaContorno is clicked.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* b = w->findChild<QPushButton*>(QStringLiteral("Cmd_CancelaContorno")); b && w->isVisible())
        b->click();
    }
  });
  QElapsedTimer relogio;
  relogio.start();
  f.Cmd_Contorno[1]->click();
  EXPECT_LT(relogio.elapsed(), 15000);
  EXPECT_EQ(copia()(1, 1).Contorno, antes);
  EXPECT_EQ(f.Txt_Contorno[1]->text(), antes);
}

}  // namespace
}  // namespace tavelo::player::test
