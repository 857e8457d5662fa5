// The core inside the test program, with a fake hub in the same program: the
// panel's buttons and the hot keys, the texts sent with next, previous, end and
// restart, the next step after a full row, and the time limit.
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <stdexcept>
#include <tuple>

#include <gtest/gtest.h>

#include "common/transport/cod_mensagem.h"
#include "common/transport/hub_watch.h"
#include "common/transport/mod_kestal.h"
#include "common/util/handler_gate.h"
#include "common/util/launcher.h"
#include "common/util/window_registry.h"
#include "player/activities/shared/forma_atividade.h"
#include "player/core/core_session.h"
#include "player/core/player_core.h"
#include "player/forms/panel/ctr.h"
#include "player/forms/services/rewards.h"
#include "player/forms/startup/player_application.h"
#include "support/input.h"
#include "support/peer_process.h"
#include "support/wait.h"

namespace tavelo::player {
namespace {

using sessao::CoreSession;
using sessao::lessonText;
using sessao::mode;
using sessao::TestForm;

TEST_F(CoreSession, LessonStartLoadsTheFormAndShowsThePanel) {
  startLesson(lessonText(4, {mode(1)}));
  EXPECT_EQ(forma_.cargas, 1);  // the nested restarts load it once
  EXPECT_TRUE(forma_.loaded());
  EXPECT_TRUE(core_.panelVisible());
  EXPECT_EQ(core_.coreState().N_Pecas, 4);
  EXPECT_EQ(core_.coreState().Atividade_Carregada, QStringLiteral("TESTE"));
  // Ready once, though applying the first mode restarts the activity inside the start.
  EXPECT_EQ(hub_.count(MSG_DADOS_JOGO), 1);
  EXPECT_EQ(core_.coreState().Cfg.Max_Reco, 5);  // the shipped default, no file named
}

struct NavCase {
  const char* name;
  std::function<void(PlayerCore&)> acao;
  quint32 codigo;
};

void PrintTo(const NavCase& c, std::ostream* os) { *os << c.name; }

class CoreNavigation : public CoreSession, public ::testing::WithParamInterface<NavCase> {};

TEST_P(CoreNavigation, SendsTheAnswersAndStopsTheLesson) {
  startLesson(lessonText(3, {mode(1)}));
  core_.Acerto(true);
  core_.Acerto(false);
  core_.coreState().Resultado_Extra = QStringLiteral("Pontos=2");
  EXPECT_EQ(core_.coreState().Recompensas1, 2);
  GetParam().acao(core_);
  ASSERT_EQ(hub_.count(GetParam().codigo), 1);
  // The stop clears player 1's rewards before the text is made.
  EXPECT_EQ(hub_.texts(GetParam().codigo).front(), QStringLiteral("0,A;0,A;;Pontos=2;0"));
  EXPECT_FALSE(forma_.loaded());
  EXPECT_FALSE(core_.panelVisible());
  EXPECT_EQ(hub_.count(MSG_HISTORICO), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Panel, CoreNavigation,
    ::testing::Values(NavCase{"Next", [](PlayerCore& c) { c.panel().Proxima->click(); }, MSG_PROXIMA},
                      NavCase{"Previous", [](PlayerCore& c) { c.panel().Anterior->click(); }, MSG_ANTERIOR},
                      NavCase{"End", [](PlayerCore& c) { c.panel().Termina->click(); }, MSG_ENCERRA},
                      NavCase{"F3",
                              [](PlayerCore& c) {
                                int k = 114;
                                c.Teclas_Globais(k);
                              },
                              MSG_PROXIMA},
                      NavCase{"F4",
                              [](PlayerCore& c) {
                                int k = 115;
                                c.Teclas_Globais(k);
                              },
                              MSG_ANTERIOR},
                      NavCase{"F10",
                              [](PlayerCore& c) {
                                int k = 121;
                                c.Teclas_Globais(k);
                              },
                              MSG_ENCERRA}),
    [](const ::testing::TestParamInfo<NavCase>& info) { return std::string(info.param.name); });

TEST_F(CoreSession, BusyPanelAndKeysDoNothing) {
  startLesson(lessonText(3, {mode(1)}));
  core_.coreState().Ocupado = true;
  core_.panel().Proxima->click();
  int f3 = 114;
  core_.Teclas_Globais(f3);
  EXPECT_EQ(f3, 114);  // not consumed
  int f12 = 123;
  core_.Teclas_Globais(f12);
  EXPECT_EQ(f12, 0);  // F12 always acts
  core_.coreState().Ocupado = false;
  EXPECT_EQ(hub_.count(MSG_PROXIMA), 0);
  EXPECT_TRUE(forma_.loaded());
}

TEST_F(CoreSession, AFormThatKeepsItsKeysGetsTheHotKeysItself) {
  startLesson(lessonText(3, {mode(1)}));
  forma_.teclasGlobais = false;
  int f12 = 123;
  forma_.Form_KeyDown(f12);
  EXPECT_EQ(f12, 123);
  EXPECT_EQ(forma_.teclas, QList<int>{123});
  EXPECT_TRUE(forma_.loaded());  // F12 did not end the lesson
  forma_.teclasGlobais = true;
  forma_.teclas.clear();
  int f3 = 114;
  forma_.Form_KeyDown(f3);
  EXPECT_EQ(f3, 0);  // the player's hot key took it
  EXPECT_TRUE(forma_.teclas.isEmpty());
}

TEST_F(CoreSession, AnEditedLessonGoesToTheHubWith2119) {
  startLesson(lessonText(3, {mode(1)}));
  const QString editada = lessonText(5, {mode(2)});
  EXPECT_EQ(core_.sendEditedLesson(editada), AuthoringContract::Saved::Stored);
  ASSERT_EQ(hub_.count(MSG_GRAVA_AULA), 1);
  EXPECT_EQ(hub_.texts(MSG_GRAVA_AULA).front(), editada);
  EXPECT_TRUE(boxes_.shown().isEmpty());
}

TEST_F(CoreSession, RestartReportsTheAnswersSoFar) {
  startLesson(lessonText(3, {mode(1)}));
  int f2 = 113;
  core_.Teclas_Globais(f2);
  EXPECT_EQ(hub_.count(MSG_HISTORICO), 0);  // no answers yet: nothing to report
  EXPECT_EQ(forma_.cargas, 2);
  core_.Acerto(true);
  core_.panel().Modifica->click();
  ASSERT_EQ(hub_.count(MSG_HISTORICO), 1);
  EXPECT_EQ(hub_.texts(MSG_HISTORICO).front(), QStringLiteral("0,A;;;1"));
  EXPECT_EQ(forma_.cargas, 3);
  EXPECT_TRUE(forma_.loaded());
}

TEST_F(CoreSession, NextStepRestartsUnlessTheLessonMovedOn) {
  startLesson(lessonText(3, {mode(1)}));
  core_.Proximo_Passo();
  EXPECT_EQ(hub_.count(MSG_HISTORICO), 1);
  EXPECT_EQ(forma_.cargas, 2);

  core_.coreState().Recompensas1 = 4;  // the next right answer fills the row
  core_.Proximo_Passo();
  EXPECT_EQ(hub_.count(MSG_PROXIMA), 1);
  EXPECT_EQ(hub_.texts(MSG_PROXIMA).front(), QStringLiteral("0,A;0,A;;;0"));
  // No second report of the same answers, and the ended lesson stays unloaded.
  EXPECT_EQ(hub_.count(MSG_HISTORICO), 1);
  EXPECT_EQ(forma_.cargas, 2);
  EXPECT_FALSE(forma_.loaded());
  EXPECT_TRUE(core_.coreState().Proxima_Pedida);
}

TEST_F(CoreSession, ARefusedStartIsReportedAndTheNextLessonAskedFor) {
  forma_.recusa = true;
  startLesson(lessonText(3, {mode(1)}));
  EXPECT_EQ(forma_.cargas, 1);
  EXPECT_FALSE(forma_.loaded());
  EXPECT_TRUE(hub_.waitFor(MSG_PROXIMA));
  EXPECT_EQ(hub_.texts(MSG_PROXIMA).front(), QStringLiteral(";;0"));
  ASSERT_EQ(boxes_.shown().size(), 1);
  EXPECT_TRUE(boxes_.shown().front().prompt.contains(QStringLiteral("teste")));
  forma_.recusa = false;
}

// The task done ends the lesson as a won lesson ends, whatever the reward row
// shows: its answers go once with the next-lesson request. The presses before
// the last one, and the answers the request carries (seconds aside):
TEST_F(CoreSession, TheTaskDoneEndsTheLessonOnceWhateverTheRewards) {
  struct Caso {
    const char* nome;
    QStringList antes;  // "Certo" or "Errado"
    const char* respostas;
  };
  const Caso casos[] = {
      {"at once", {}, "A;"},
      {"a reward taken back", {"Certo", "Errado", "Certo"}, "A;E;A;A;"},
      {"the row filled by the last answer", {"Certo", "Certo", "Certo", "Certo"}, "A;A;A;A;A;"},
      {"mistakes only", {"Errado", "Errado"}, "E;E;A;"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    hub_.clear();
    core_.coreState().Recompensas1 = 0;
    startLesson(lessonText(3, {mode(1)}));
    ASSERT_TRUE(forma_.loaded());
    for (const QString& b : c.antes)
      ::tavelo::test::clickThrough(b == QLatin1String("Certo") ? forma_.certo : forma_.errado);
    EXPECT_EQ(hub_.count(MSG_PROXIMA), 0);
    ::tavelo::test::clickThrough(forma_.feito);
    ASSERT_EQ(hub_.count(MSG_PROXIMA), 1);
    const QString resultado = hub_.texts(MSG_PROXIMA).front();
    EXPECT_EQ(QString(resultado).remove(QRegularExpression(QStringLiteral("\\d+,"))),
              QString::fromUtf8(c.respostas) + QStringLiteral(";;0"));
    EXPECT_FALSE(forma_.loaded());
    EXPECT_TRUE(core_.coreState().Proxima_Pedida);
  }
}

// A text the lesson reader rejects: the player says so in a box, and shows
// its panel and tells the hub it is ready as for a text that names no kind.
TEST_F(CoreSession, ALessonTextThePlayerRejectsIsSaidToThePupil) {
  core_.coreState().Linha_Comando = QStringLiteral("/HOOK:") + settings();
  core_.TrataWM_COPYDATA(0, MSG_TEXTO_AULA, QStringLiteral("(abc;x)<SPÇ><TA>teste"));
  EXPECT_FALSE(forma_.loaded());
  ASSERT_EQ(boxes_.shown().size(), 1);
  EXPECT_TRUE(boxes_.shown().front().prompt.contains(QStringLiteral("não pôde ser lida")));
  EXPECT_TRUE(core_.panelVisible());
  EXPECT_GE(hub_.count(MSG_DADOS_JOGO), 1);
}

struct KeyEffect {
  const char* name;
  int codigo;
  std::function<void(PlayerCore&)> prepara;
  std::function<void(PlayerCore&, TestForm&)> confere;
};

void PrintTo(const KeyEffect& c, std::ostream* os) { *os << c.name; }

class CoreHotKeys : public CoreSession, public ::testing::WithParamInterface<KeyEffect> {};

TEST_P(CoreHotKeys, KeyHasItsEffect) {
  const QString aa = writeFile(QStringLiteral("aa.txt"),
                               "9\r\n\r\n2\r\n0;0\r\n1\r\n1\r\nAna /3B\006Bia\006Caio\r\nRui\006Eva\r\n");
  startLesson(lessonText(3, {mode(1), mode(2, QStringLiteral("3")), mode(4)}),
              QStringLiteral("/HOOK: /AA:") + aa);
  GetParam().prepara(core_);
  int codigo = GetParam().codigo;
  core_.Teclas_Globais(codigo);
  GetParam().confere(core_, forma_);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CoreHotKeys,
    ::testing::Values(
        KeyEffect{"F7ClearsPlayerOne", 118, [](PlayerCore& c) { c.coreState().Recompensas2 = 2; },
                  [](PlayerCore& c, TestForm&) {
                    EXPECT_EQ(c.coreState().Recompensas1, 0);
                    EXPECT_EQ(c.coreState().Recompensas2, 2);
                  }},
        KeyEffect{"ClearButtonClearsBoth", 0, [](PlayerCore& c) { c.panel().Limpa_Reco->click(); },
                  [](PlayerCore& c, TestForm&) {
                    EXPECT_EQ(c.coreState().Recompensas1, 0);
                    EXPECT_EQ(c.coreState().Recompensas2, 0);
                  }},
        KeyEffect{"F6NextModeF5Back", 117, [](PlayerCore&) {},
                  [](PlayerCore& c, TestForm& f) {
                    EXPECT_EQ(c.coreState().Indice_Modo, 2);
                    EXPECT_EQ(c.coreState().Modo, 2);
                    EXPECT_EQ(c.coreState().SubModo, 3);
                    EXPECT_EQ(c.panel().L_Modo->text(), QStringLiteral("2: 2-"));
                    EXPECT_TRUE(f.loaded());
                    int f5 = 116;
                    c.Teclas_Globais(f5);
                    EXPECT_EQ(c.coreState().Indice_Modo, 1);
                    c.Teclas_Globais(f5 = 116);  // already the first: nothing
                    EXPECT_EQ(c.coreState().Indice_Modo, 1);
                  }},
        KeyEffect{"F9AndF11StepTheSubMode", 117, [](PlayerCore&) {},
                  [](PlayerCore& c, TestForm&) {
                    int f11 = 122;
                    c.Teclas_Globais(f11);  // the mode's own sub-mode is the maximum: nothing
                    EXPECT_EQ(c.coreState().SubModo, 3);
                    int f9 = 120;
                    c.Teclas_Globais(f9);
                    EXPECT_EQ(c.coreState().SubModo, 2);
                    EXPECT_EQ(c.panel().S_SubModo->maximum(), 2);  // applying it lowers the maximum
                    EXPECT_EQ(c.panel().L_SubModo->text(), QStringLiteral("2"));
                  }},
        KeyEffect{"ScrollLockTogglesTheSecondRow", 145, [](PlayerCore& c) { c.panel().P_Rec2->show(); },
                  [](PlayerCore& c, TestForm&) { EXPECT_FALSE(c.panel().P_Rec2->isVisible()); }},
        KeyEffect{"LetterEPicksPlayerOnesThirdName", 'E', [](PlayerCore&) {},
                  [](PlayerCore& c, TestForm&) {
                    EXPECT_EQ(c.coreState().Jogador, 1);
                    EXPECT_EQ(c.panel().Aluno[1]->text(), QStringLiteral("Caio"));
                    EXPECT_TRUE(c.panel().Aluno[1]->isVisible());
                    EXPECT_FALSE(c.panel().Aluno[2]->isVisible());
                  }},
        KeyEffect{"LetterSPicksPlayerTwosSecondName", 'S', [](PlayerCore&) {},
                  [](PlayerCore& c, TestForm&) {
                    EXPECT_EQ(c.coreState().Jogador, 2);
                    EXPECT_EQ(c.panel().Aluno[2]->text(), QStringLiteral("Eva"));
                    c.Erro();
                    EXPECT_EQ(c.coreState().Respostas, QStringLiteral("0,E,Eva;"));
                    EXPECT_EQ(c.coreState().Recompensas2,
                              0);  // the wrong answer took player 2's one reward back
                  }},
        KeyEffect{"LetterKBeyondTheListGivesAnEmptyName", 'K', [](PlayerCore&) {},
                  [](PlayerCore& c, TestForm&) { EXPECT_EQ(c.panel().Aluno[2]->text(), QString()); }}),
    [](const ::testing::TestParamInfo<KeyEffect>& info) { return std::string(info.param.name); });

TEST_F(CoreSession, ModesOfTheLessonAndTheSubModeLimit) {
  lesson::ModoAula tf = mode(1, QStringLiteral("2"));
  tf.ComTexto = tf.ComFigura = true;
  lesson::ModoAula s = mode(4);
  s.ComSom = true;
  s.CodAtividade = 9;  // only the first record's code is the variant
  startLesson(lessonText(3, {mode(1), tf, s}));
  EXPECT_EQ(core_.coreState().Lista_Modos, QStringLiteral("1;1,2-TF;4-S"));
  EXPECT_EQ(core_.coreState().Atividade, 1);
  EXPECT_FALSE(core_.panel().S_SubModo->isVisible());  // mode 1 has no sub-mode
  EXPECT_EQ(core_.panel().S_Modo->maximum(), 3);

  core_.panel().S_Modo->setValue(2);  // the scroll bar applies the mode
  EXPECT_EQ(core_.coreState().Modo, 1);
  EXPECT_EQ(core_.coreState().SubModo, 2);
  EXPECT_EQ(core_.coreState().Opcoes_Modo, QStringLiteral("TF"));
  EXPECT_TRUE(core_.Opcao_Texto() && core_.Opcao_Figura() && !core_.Opcao_Som());
  EXPECT_EQ(core_.panel().L_Modo->text(), QStringLiteral("2: 1-TF"));

  core_.Limita_SubModo(1);
  EXPECT_EQ(core_.coreState().SubModo, 1);
  EXPECT_EQ(core_.panel().S_SubModo->maximum(), 1);
  EXPECT_EQ(core_.panel().L_SubModo->text(), QStringLiteral("1"));
  core_.Limita_SubModo(0);
  EXPECT_EQ(core_.coreState().SubModo, 0);
  EXPECT_TRUE(core_.panel().L_SubModo->isHidden());
  EXPECT_TRUE(forma_.loaded());
}

// A pupil's change of mode or sub-mode (by the bars or the keys) or her
// restart: the activity starts again once, in the mode she chose. The hub
// gets the answers so far and one ready; the form loads once and the marks
// file gets its ready mark and one start mark, even when the mode moves the
// sub-mode bar, which applies the mode again.
struct ModeChange {
  const char* name;
  std::function<void(PlayerCore&)> prepara;  // before the answer (the mode she is in)
  std::function<void(PlayerCore&)> troca;
  int indice, subModo;
};

void PrintTo(const ModeChange& c, std::ostream* os) { *os << c.name; }

class CoreModeChange : public CoreSession, public ::testing::WithParamInterface<ModeChange> {};

TEST_P(CoreModeChange, StartsTheActivityOnceInTheModeChosen) {
  const QString marks = box_.path(QStringLiteral("modos.mar"));
  startLesson(lessonText(3, {mode(1), mode(2, QStringLiteral("3")), mode(4)}),
              QStringLiteral("/HOOK: /AM:") + marks);
  if (GetParam().prepara) GetParam().prepara(core_);
  QFile f(marks);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Append));
  const qint64 antes = f.size();
  core_.Registra_Acerto();
  hub_.clear();
  const int cargas = forma_.cargas;

  GetParam().troca(core_);
  EXPECT_EQ(core_.coreState().Indice_Modo, GetParam().indice);
  EXPECT_EQ(core_.coreState().SubModo, GetParam().subModo);
  EXPECT_EQ(forma_.cargas, cargas + 1);
  EXPECT_TRUE(forma_.loaded());
  QList<quint32> codigos;
  for (const auto& m : hub_.messages()) codigos << m.code;
  EXPECT_EQ(codigos, (QList<quint32>{MSG_HISTORICO, MSG_DADOS_JOGO}));
  f.seek(antes);
  QStringList depois;
  for (const QString& linha :
       QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
    depois << linha.mid(12).trimmed();
  EXPECT_EQ(depois.join(QLatin1Char('|')).toStdString(), "21|1|0");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CoreModeChange,
    ::testing::Values(
        ModeChange{
            "BarToAModeWithoutSubMode", {}, [](PlayerCore& c) { c.panel().S_Modo->setValue(3); }, 3, 0},
        ModeChange{"BarToAModeWithASubMode", {}, [](PlayerCore& c) { c.panel().S_Modo->setValue(2); }, 2, 3},
        ModeChange{"F6ToAModeWithASubMode",
                   {},
                   [](PlayerCore& c) {
                     int f6 = 117;
                     c.Teclas_Globais(f6);
                   },
                   2,
                   3},
        ModeChange{
            "SubModeBar", [](PlayerCore& c) { c.panel().S_Modo->setValue(2); },
            [](PlayerCore& c) { c.panel().S_SubModo->triggerAction(QAbstractSlider::SliderSingleStepSub); },
            2, 2},
        ModeChange{"F5BackToTheSubModeBarsMaximum",
                   [](PlayerCore& c) {
                     c.panel().S_Modo->setValue(2);
                     int f9 = 120;
                     c.Teclas_Globais(f9);  // the bar at 2, its maximum 2
                     c.panel().S_Modo->setValue(3);
                   },
                   [](PlayerCore& c) {
                     int f5 = 116;
                     c.Teclas_Globais(f5);
                   },
                   2, 3},
        ModeChange{"F2KeepsTheMode", [](PlayerCore& c) { c.panel().S_Modo->setValue(2); },
                   [](PlayerCore& c) {
                     int f2 = 113;
                     c.Teclas_Globais(f2);
                   },
                   2, 3}),
    [](const ::testing::TestParamInfo<ModeChange>& info) { return std::string(info.param.name); });

// The games list comes from the hub: its file is one of the games folder,
// however the text names it.
TEST_F(CoreSession, TheGamesButtonOpensOnlyAFileOfTheGamesFolder) {
  const QString sistema = box_.path(QStringLiteral("sistema"));
  ASSERT_TRUE(QDir().mkpath(sistema + QStringLiteral("/TAVELO2001/DBZUDUDO/Jogos")));
  writeFile(QStringLiteral("sistema/TAVELO2001/segredo.txt"), "x");
  writeFile(QStringLiteral("sistema/TAVELO2001/DBZUDUDO/Jogos/manual.txt"), "x");
  qputenv("TAVELO_SYSDIR", sistema.toUtf8());
  RecordingDocumentOpener documentos;
  RecordingProgramRunner programas;
  startLesson(lessonText(3, {mode(1)}));
  for (const char* tag : {"..\\..\\segredo.txt", "../../segredo.txt", "..\\..\\..\\bin\\sh.exe"}) {
    core_.TrataWM_COPYDATA(0, MSG_DADOS_JOGO, QStringLiteral("1#%1;Segredo").arg(QString::fromLatin1(tag)));
    QTest::mouseClick(core_.panel().CmdJogos[0], Qt::LeftButton);
  }
  EXPECT_TRUE(documentos.opened.isEmpty()) << documentos.opened.join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(programas.calls.isEmpty());
  // A path in the tag names the game of that file name in the games folder.
  core_.TrataWM_COPYDATA(0, MSG_DADOS_JOGO, QStringLiteral("1#outra\\pasta\\manual.txt;Manual"));
  QTest::mouseClick(core_.panel().CmdJogos[0], Qt::LeftButton);
  qunsetenv("TAVELO_SYSDIR");
  EXPECT_EQ(documentos.opened,
            QStringList{sistema + QStringLiteral("/TAVELO2001/DBZUDUDO/Jogos/manual.txt")});
}

// A lesson that comes while the player is busy (a form's own animation, a
// marked video's flag) starts idle, with its own first mode applied, even
// when the teacher had moved the mode bar in the lesson before; the hot keys
// and the panel take input again.
TEST_F(CoreSession, ALessonArrivingWhileBusyStartsIdleInItsFirstMode) {
  startLesson(lessonText(3, {mode(1), mode(2), mode(4)}));
  core_.panel().S_Modo->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  ASSERT_EQ(core_.coreState().Modo, 2);
  core_.setOcupado(true);
  startLesson(lessonText(5, {mode(7), mode(8)}));
  EXPECT_FALSE(core_.coreState().Ocupado);
  EXPECT_EQ(core_.coreState().Indice_Modo, 1);
  EXPECT_EQ(core_.coreState().Modo, 7);
  EXPECT_EQ(core_.panel().L_Modo->text(), QStringLiteral("1: 7-"));
  EXPECT_EQ(core_.panel().S_Modo->value(), 1);
  EXPECT_EQ(core_.panel().S_Modo->maximum(), 2);
  ASSERT_TRUE(forma_.loaded());
  QTest::keyClick(&forma_, Qt::Key_F3);
  EXPECT_EQ(hub_.count(MSG_PROXIMA), 1);
}

TEST_F(CoreSession, TheGamesListFillsTheGamesButton) {
  startLesson(lessonText(3, {mode(1)}));
  QPushButton* jogo = core_.panel().CmdJogos[0];
  core_.TrataWM_COPYDATA(0, MSG_DADOS_JOGO,
                         QStringLiteral("12#JOGO1.EXE;Corrida;Um jogo\r\nJOGO2.EXE;Outro;x\r\n"));
  EXPECT_TRUE(jogo->isVisible());
  EXPECT_EQ(jogo->property("Tag").toString(), QStringLiteral("JOGO1.EXE"));
  EXPECT_EQ(jogo->toolTip(), QStringLiteral("Corrida"));
  EXPECT_FALSE(core_.panel().CmdJogos[1]->isVisible());
  core_.TrataWM_COPYDATA(0, MSG_DADOS_JOGO, QString());
  EXPECT_FALSE(jogo->isVisible());
  EXPECT_EQ(jogo->toolTip(), QString());
  // Codes the player does not handle change nothing.
  for (quint32 codigo : {2059u, 2062u, 2122u, 0u, 9999u})
    core_.TrataWM_COPYDATA(0, codigo, QStringLiteral("ESCONDE"));
  EXPECT_TRUE(forma_.loaded());
  core_.TrataWM_COPYDATA(0, MSG_ESCOLHA, QStringLiteral("(ROTS)"));
  EXPECT_TRUE(core_.coreState().Em_Escolha);
}

TEST_F(CoreSession, MarksAreWrittenOnlyWhileTheBoxIsTicked) {
  const QString marks = box_.path(QStringLiteral("m.mar"));
  startLesson(lessonText(3, {mode(1)}), QStringLiteral("/HOOK: /AM:") + marks);
  EXPECT_TRUE(core_.panel().Grava->isChecked());
  core_.Acerto(true);
  core_.Erro();
  core_.panel().Grava->click();  // a click never clears the box
  EXPECT_TRUE(core_.panel().Grava->isChecked());
  core_.Interrompe_Aula();
  QFile f(marks);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList codes =
      QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  QStringList tail;
  for (const QString& line : codes) tail << line.mid(12).trimmed();
  // The form's ready mark, then the start's own mark once, written after
  // loading the form.
  EXPECT_EQ(tail.join(QLatin1Char('|')), QStringLiteral("1|0|21|20|22"));
}

TEST_F(CoreSession, TheTimeLimitFinishesTheLessonWithItsResult) {
  const QString aa = writeFile(QStringLiteral("aa.txt"), "1\r\n\r\n0\r\n\r\n0\r\n2=1\r\nAna\r\nRui\r\n");
  startLesson(lessonText(3, {mode(1)}), QStringLiteral("/HOOK: /AA:") + aa);
  EXPECT_TRUE(core_.panel().Tempo_Max->isActive());
  EXPECT_EQ(core_.panel().tempo.ticks(), 0);
  core_.panel().Aluno[1]->setText(QStringLiteral("Ana"));
  core_.Acerto(true);
  ASSERT_TRUE(hub_.waitFor(MSG_HISTORICO, 1, 15000));
  EXPECT_EQ(hub_.texts(MSG_HISTORICO).front(), QStringLiteral("0,A,Ana;;;1;0;0"));
  EXPECT_FALSE(forma_.loaded());
  EXPECT_FALSE(core_.panel().Tempo_Max->isActive());
  EXPECT_EQ(core_.coreState().Recompensas1, 1);  // the rows are kept
  EXPECT_EQ(hub_.count(MSG_PROXIMA), 0);

  // The next lesson gets its whole time again.
  startLesson(lessonText(3, {mode(1)}), QStringLiteral("/HOOK: /AA:") + aa);
  EXPECT_EQ(core_.panel().tempo.ticks(), 0);
  EXPECT_TRUE(forma_.loaded());
  EXPECT_TRUE(core_.timeBar().isVisible());
  // Moving on stops the limit, and its bar goes with it: it never reports a
  // lesson that already ended, and no bar is left to keep the player running.
  core_.panel().Proxima->click();
  EXPECT_FALSE(core_.panel().Tempo_Max->isActive());
  EXPECT_FALSE(core_.timeBar().isVisible());
}

TEST_F(CoreSession, AnErrorInAHandlerStopsTheLessonAndKeepsItsAnswers) {
  startLesson(lessonText(3, {mode(1)}));
  core_.Acerto(true);
  const bool entregue = deliverGuarded(&core_, []() -> bool { throw std::out_of_range("item 9"); });
  EXPECT_FALSE(entregue);
  ASSERT_EQ(hub_.count(MSG_PROXIMA), 1);
  EXPECT_EQ(hub_.texts(MSG_PROXIMA).front(), QStringLiteral("0,A;;;0"));
  EXPECT_FALSE(forma_.loaded());
  ASSERT_EQ(boxes_.shown().size(), 1);
  EXPECT_TRUE(boxes_.shown().front().prompt.contains(QStringLiteral("item 9")));
  // A delivery that throws nothing goes through untouched.
  EXPECT_TRUE(deliverGuarded(&core_, [] { return true; }));
  EXPECT_EQ(hub_.count(MSG_PROXIMA), 1);
}

// The hub replaces the lesson (another lesson: the teacher's script, a form's
// link, the walk's next lesson) or ends the player (the hub closes) while the
// pupil plays: what she answered since the lesson's last report goes to the
// hub first, as that lesson's, ahead of the new lesson's ready message; what
// was reported already is not sent again.
class LessonGoes : public CoreSession, public ::testing::WithParamInterface<bool> {};

TEST_P(LessonGoes, ItsAnswersSinceTheLastReportGoToTheHubFirst) {
  const bool fim = GetParam();
  startLesson(lessonText(3, {mode(1)}));
  QTest::mouseClick(forma_.certo, Qt::LeftButton);
  QTest::mouseClick(core_.panel().Modifica, Qt::LeftButton);  // F2: reports the answer so far
  ASSERT_EQ(hub_.texts(MSG_HISTORICO), QStringList{"0,A;;;1"});
  QTest::mouseClick(forma_.errado, Qt::LeftButton);
  const qsizetype antes = hub_.messages().size();
  if (fim)
    core_.TrataWM_COPYDATA(0, MSG_ENCERRA, QString());
  else
    startLesson(lessonText(2, {mode(2)}));
  ASSERT_GT(hub_.messages().size(), antes);
  EXPECT_EQ(hub_.messages()[antes].code, quint32(MSG_HISTORICO)) << "the report comes first";
  EXPECT_EQ(hub_.texts(MSG_HISTORICO), (QStringList{"0,A;;;1", "0,A;0,E;;;0"}));
  if (fim) return;
  EXPECT_EQ(hub_.messages().back().code, quint32(MSG_DADOS_JOGO)) << "then the new lesson is ready";
  // A lesson left with nothing new to report sends nothing more.
  QTest::mouseClick(forma_.certo, Qt::LeftButton);
  QTest::mouseClick(core_.panel().Modifica, Qt::LeftButton);
  startLesson(lessonText(2, {mode(1)}));
  core_.TrataWM_COPYDATA(0, MSG_ENCERRA, QString());
  EXPECT_EQ(hub_.texts(MSG_HISTORICO), (QStringList{"0,A;;;1", "0,A;0,E;;;0", "0,A;;;1"}));
}

INSTANTIATE_TEST_SUITE_P(AnotherLessonOrTheEnd, LessonGoes, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "TheHubEnds" : "AnotherLesson"; });

// The activity's final result, written after the last answer (a path walked,
// the memory form's last item), is the lesson's as much as an answer: the
// lesson that goes reports it though no answer came since the last report.
TEST_F(CoreSession, TheFinalResultWithoutANewAnswerGoesToTheHubWhenTheLessonGoes) {
  startLesson(lessonText(3, {mode(1)}));
  QTest::mouseClick(forma_.certo, Qt::LeftButton);
  QTest::mouseClick(core_.panel().Modifica, Qt::LeftButton);
  ASSERT_EQ(hub_.count(MSG_HISTORICO), 1);
  core_.coreState().Resultado_Extra = QStringLiteral("12/40&30/45");
  startLesson(lessonText(2, {mode(1)}));
  ASSERT_EQ(hub_.count(MSG_HISTORICO), 2);
  EXPECT_TRUE(hub_.texts(MSG_HISTORICO).back().startsWith(QStringLiteral("0,A;;12/40&30/45;")))
      << hub_.texts(MSG_HISTORICO).back().toStdString();
}

// The roads by which a hub takes the lesson from the player: its next
// lesson, its end, its ask for what the pupil answered (its pupil changes).
struct HubRoad {
  const char* name;
  std::function<void(CoreSession&, PlayerCore&)> road;
};

void PrintTo(const HubRoad& r, std::ostream* os) { *os << r.name; }

const HubRoad kHubRoads[] = {
    {"AnotherLesson", [](CoreSession& s, PlayerCore&) { s.anotherLesson(); }},
    {"TheHubEnds",
     [](CoreSession& s, PlayerCore& c) { c.TrataWM_COPYDATA(s.hubHandle(), MSG_ENCERRA, QString()); }},
    {"TheHubAsks",
     [](CoreSession& s, PlayerCore& c) { c.TrataWM_COPYDATA(s.hubHandle(), MSG_HISTORICO, QString()); }},
};

// The activity's final result with no answer in the lesson (a path walked
// without a question): every road out of the lesson reports it, as the
// pupil's own ">>" does.
class FinalResultOnly : public CoreSession, public ::testing::WithParamInterface<HubRoad> {};

TEST_P(FinalResultOnly, GoesToTheHubOnEveryRoadOut) {
  startLesson(lessonText(3, {mode(1)}), QStringLiteral("/HOOK:"), hub_.handle());
  core_.coreState().Resultado_Extra = QStringLiteral("PERCURSO9");
  GetParam().road(*this, core_);
  EXPECT_EQ(hub_.texts(MSG_HISTORICO), QStringList{";PERCURSO9;0"});
}

INSTANTIATE_TEST_SUITE_P(Roads, FinalResultOnly, ::testing::ValuesIn(kHubRoads),
                         [](const auto& info) { return std::string(info.param.name); });

// A report the lesson's hub did not take (it answered false) is not
// reported: its answers are still the lesson's, and the next road out of the
// lesson brings them to the hub; once a hub took them they go no more.
struct RefusedReport {
  const char* name;
  quint32 code;
  std::function<void(PlayerCore&)> send;
  QString text;  // the report, one right answer in it
};

void PrintTo(const RefusedReport& r, std::ostream* os) { *os << r.name; }

class ReportNotTaken : public CoreSession,
                       public ::testing::WithParamInterface<std::tuple<RefusedReport, HubRoad>> {};

TEST_P(ReportNotTaken, IsReportedAgainOnTheLessonsNextRoad) {
  const auto& [refused, road] = GetParam();
  startLesson(lessonText(3, {mode(1)}), QStringLiteral("/HOOK:"), hub_.handle());
  QTest::mouseClick(forma_.certo, Qt::LeftButton);
  hub_.refuse(refused.code);
  refused.send(core_);
  ASSERT_EQ(hub_.count(refused.code), 1) << "the report was sent";
  hub_.take(refused.code);
  hub_.clear();
  road.road(*this, core_);
  EXPECT_EQ(hub_.texts(MSG_HISTORICO), QStringList{refused.text});
  // Taken now: the lesson that goes next reports nothing of it.
  hub_.clear();
  anotherLesson();
  EXPECT_EQ(hub_.count(MSG_HISTORICO), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, ReportNotTaken,
    ::testing::Combine(
        ::testing::Values(
            RefusedReport{"Restart", MSG_HISTORICO,
                          [](PlayerCore& c) { QTest::mouseClick(c.panel().Modifica, Qt::LeftButton); },
                          "0,A;;;1"},
            RefusedReport{"Next", MSG_PROXIMA, [](PlayerCore& c) { c.panel().Proxima->click(); }, "0,A;;;0"},
            RefusedReport{"End", MSG_ENCERRA, [](PlayerCore& c) { c.panel().Termina->click(); }, "0,A;;;0"}),
        ::testing::ValuesIn(kHubRoads)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// A hub whose pupil or class changes asks the player (2111) for what the
// pupil answered since the last report: it comes at once, inside the ask,
// and only once; a hub whose lesson the player does not show is not told.
TEST_F(CoreSession, TheLessonsHubAskingGetsTheAnswersNotReportedYet) {
  QWidget outro;
  outro.setWindowTitle(QStringLiteral("Série: 3"));
  const qint32 outroHub = ModKestal::handleOf(&outro);
  startLesson(lessonText(3, {mode(1)}), QStringLiteral("/HOOK:"), hub_.handle());
  QTest::mouseClick(forma_.errado, Qt::LeftButton);
  ASSERT_EQ(hub_.count(MSG_HISTORICO), 0);
  EXPECT_FALSE(core_.TrataWM_COPYDATA(outroHub, MSG_HISTORICO, QString()));
  EXPECT_EQ(hub_.count(MSG_HISTORICO), 0);
  EXPECT_TRUE(core_.TrataWM_COPYDATA(hub_.handle(), MSG_HISTORICO, QString()));
  EXPECT_EQ(hub_.texts(MSG_HISTORICO), QStringList{"0,E;;;0"});
  EXPECT_TRUE(core_.TrataWM_COPYDATA(hub_.handle(), MSG_HISTORICO, QString()));
  EXPECT_EQ(hub_.count(MSG_HISTORICO), 1) << "nothing new to report";
  EXPECT_TRUE(forma_.loaded()) << "the lesson goes on";
}

// Two hubs gave the player lessons: the one of hub A (the test's recording
// hub), then the one of hub B, which shows. A's end (A closes) is taken and
// the player goes on with B's lesson, of which A hears nothing; B's end ends it.
TEST_F(CoreSession, AHubsEndEndsOnlyItsOwnLesson) {
  QWidget outro;
  outro.setWindowTitle(QStringLiteral("Série: 3"));
  const qint32 b = ModKestal::handleOf(&outro);
  startLesson(lessonText(3, {mode(1)}), QStringLiteral("/HOOK:"), hub_.handle());
  startLesson(lessonText(3, {mode(1)}), QStringLiteral("/HOOK:"), b);
  hub_.clear();
  EXPECT_TRUE(core_.TrataWM_COPYDATA(hub_.handle(), MSG_ENCERRA, QString()));
  ASSERT_TRUE(forma_.loaded()) << "A's end ended B's lesson";
  QTest::mouseClick(forma_.errado, Qt::LeftButton);
  QTest::mouseClick(core_.panel().Modifica, Qt::LeftButton);
  EXPECT_TRUE(core_.TrataWM_COPYDATA(b, MSG_ENCERRA, QString()));
  EXPECT_FALSE(forma_.loaded()) << "the lesson's own hub did not end it";
  EXPECT_TRUE(hub_.messages().isEmpty()) << "A heard of B's lesson";
}

// The teacher starts another script as the pupil acts on the lesson she sees:
// her keys, the panel's ">>" and her answers that reach the player while the
// new lesson starts, before it shows, were meant for the lesson that went.
// They stop nothing and count for nothing; once the new lesson shows, her
// keys are its own.
TEST_F(CoreSession, WhatThePupilDoesWhileTheNextLessonStartsIsNotTheNewLessons) {
  startLesson(lessonText(3, {mode(1)}));
  ASSERT_TRUE(forma_.loaded());
  QTest::mouseClick(forma_.certo, Qt::LeftButton);
  QTest::mouseClick(core_.panel().Modifica, Qt::LeftButton);  // F2: the answer is reported
  ASSERT_EQ(hub_.texts(MSG_HISTORICO), QStringList{"0,A;;;1"});
  const auto pupila = [&] {
    if (forma_.certo->isVisible()) QTest::mouseClick(forma_.certo, Qt::LeftButton);
    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    QApplication::sendEvent(&forma_, &f3);
    if (core_.panel().Proxima->isVisible()) core_.panel().Proxima->click();
  };
  const int inicios = core_.coreState().lessonStarts;
  int noInicio = 0;
  // In the start's first wait (the rewards shown again), and as it says it is
  // ready. A start that waits for nothing leaves the call unrun: it goes with
  // this case, never into the next one's waits.
  QObject estaVez;
  QTimer::singleShot(0, &estaVez, [&] {
    if (core_.coreState().lessonStarts == inicios + 1) ++noInicio;
    pupila();
  });
  hub_.onMessage([&](const ::tavelo::test::HubMessage& m) {
    if (m.code != MSG_DADOS_JOGO || core_.coreState().lessonStarts != inicios + 1 || forma_.loaded()) return;
    ++noInicio;
    pupila();
  });
  startLesson(lessonText(2, {mode(1)}));
  hub_.onMessage({});
  ASSERT_GE(noInicio, 1) << "the pupil never acted during the start";
  EXPECT_EQ(hub_.count(MSG_PROXIMA), 0) << "the new lesson was stopped by the old one's key";
  EXPECT_TRUE(forma_.loaded());
  EXPECT_TRUE(core_.coreState().Respostas.isEmpty()) << core_.coreState().Respostas.toStdString();
  EXPECT_EQ(hub_.texts(MSG_HISTORICO), QStringList{"0,A;;;1"});
  QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
  QApplication::sendEvent(&forma_, &f3);
  EXPECT_EQ(hub_.count(MSG_PROXIMA), 1);
}

// Feedback that flies (a reward, a punishment, the wrong answer's frames for a
// second) with the pupil's clicks and keys arriving in the middle of it: the
// pointer shows they are refused for the whole feedback, nothing acts on them
// meanwhile, and input that goes on after it is taken.
class FeedbackInput : public CoreSession {
 protected:
  void SetUp() override {
    retornos_ = QStringLiteral(
                    "[ACERTO]\r\nINC_RECO: 1\r\n[ERRO]\r\nINC_PUNI: 1\r\n"
                    "ANIMAÇÃO: 1-TEMPO=1;ANIMAÇÃO=triste\r\n"
                    "[RECOMPENSA]\r\nMAX: 5\r\nANIMA: 1\r\n")
                    .toLatin1();  // an ANSI file, as the player reads it
    startLesson(lessonText(3, {mode(1)}));
    ASSERT_TRUE(forma_.loaded());
  }
  void TearDown() override { core_.services().setAnimObserver({}); }
  bool ponteiroOcupado() const {
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
  }
  void tecla(int qt, bool repetida = false) {
    QKeyEvent e(QEvent::KeyPress, qt, Qt::NoModifier, QString(), repetida);
    QApplication::sendEvent(&forma_, &e);
  }
  void clique() { QTest::mouseClick(&forma_, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5)); }
  int quadros_ = 0;
  QList<bool> ocupado_;
};

TEST_F(FeedbackInput, ClickF3AndClickDuringAFlightAreRefusedAndShown) {
  core_.services().setAnimObserver([&](const QRect&, int) {
    if (quadros_++ != 1) return;
    ocupado_ << ponteiroOcupado();
    clique();
    tecla(Qt::Key_F3);
    clique();
    ocupado_ << ponteiroOcupado();
    // Still the same lesson: F3 did not ask for the next one.
    EXPECT_EQ(hub_.count(MSG_PROXIMA), 0);
    // The pupil's click on the figure ends the flight early.
    QTest::mouseClick(core_.services().currentAnim()->PP, Qt::LeftButton);
  });
  core_.Acerto(true);
  EXPECT_EQ(ocupado_, (QList<bool>{true, true}));
  EXPECT_LT(quadros_, 30);
  EXPECT_FALSE(ponteiroOcupado());
  EXPECT_EQ(core_.coreState().Recompensas1, 1);
  EXPECT_EQ(hub_.count(MSG_PROXIMA), 0);
  EXPECT_TRUE(forma_.loaded());
  // The punishment flies the reward away: the same there.
  quadros_ = 0;
  ocupado_.clear();
  core_.Erro();
  EXPECT_EQ(ocupado_, (QList<bool>{true, true}));
  EXPECT_EQ(core_.coreState().Recompensas1, 0);
  EXPECT_FALSE(ponteiroOcupado());
  EXPECT_EQ(hub_.count(MSG_PROXIMA), 0);
}

TEST_F(FeedbackInput, AWrongAnswerWithNoRewardShowsItsFramesAndAHeldKeyActsAfterThem) {
  QRect janela;
  core_.services().setAnimObserver([&](const QRect& r, int) {
    ++quadros_;
    janela = r;
    ocupado_ << ponteiroOcupado();
    // F3 held down: its first press and its repeats meet the busy player.
    tecla(Qt::Key_F3, quadros_ > 1);
  });
  core_.Erro();
  EXPECT_EQ(core_.coreState().Respostas, QStringLiteral("0,E;"));
  ASSERT_GT(quadros_, 0) << "the wrong answer showed no frames";
  EXPECT_FALSE(ocupado_.contains(false)) << "input looked welcome during the frames";
  EXPECT_TRUE(forma_.frameGeometry().united(core_.panel().frameGeometry()).contains(janela))
      << "the frames leave the lesson";
  EXPECT_EQ(hub_.count(MSG_PROXIMA), 0);
  EXPECT_FALSE(ponteiroOcupado());
  // The key's next repeat, once the frames are gone, is taken.
  tecla(Qt::Key_F3, true);
  EXPECT_EQ(hub_.count(MSG_PROXIMA), 1);
  EXPECT_FALSE(forma_.loaded());
}

TEST_F(FeedbackInput, TheLessonEndingDuringAFlightLeavesNoBusyPlayer) {
  core_.services().setAnimObserver([&](const QRect&, int) {
    if (quadros_++ != 2) return;
    // The time limit runs out while the reward flies; then a click and F3.
    core_.Tempo_Esgotado();
    clique();
    tecla(Qt::Key_F3);
    QTest::mouseClick(core_.services().currentAnim()->PP, Qt::LeftButton);
  });
  core_.Acerto(true);
  EXPECT_GT(quadros_, 2);
  EXPECT_FALSE(forma_.loaded());
  EXPECT_FALSE(core_.coreState().Ocupado);
  EXPECT_FALSE(ponteiroOcupado()) << "the busy pointer outlives the lesson";
  EXPECT_EQ(hub_.count(MSG_HISTORICO), 1);
  EXPECT_EQ(hub_.count(MSG_PROXIMA), 0);
}

// The hub's next lesson comes while a reward flies after the pupil's click (the
// click's handler still runs, so the lesson waits in the gate), and the teacher
// moves the sub-mode bar meanwhile: the old lesson is over and does not start
// again. Its answer is reported once, as it goes, and only then is the new
// lesson ready.
TEST_F(FeedbackInput, ALessonWaitingToReplaceThisOneIsNotStartedAgainDuringAFlight) {
  const QString licao = lessonText(3, {mode(1, QStringLiteral("2"))});
  int cargas = forma_.cargas;
  startLesson(licao);
  const int porInicio = forma_.cargas - cargas;
  cargas = forma_.cargas;
  const int inicios = core_.coreState().lessonStarts;
  ASSERT_TRUE(core_.panel().S_SubModo->isVisible());
  qsizetype naChegada = -1;
  core_.services().setAnimObserver([&](const QRect&, int) {
    if (quadros_++ != 1) return;
    EXPECT_TRUE(core_.TrataWM_COPYDATA(0, MSG_TEXTO_AULA, licao + QStringLiteral("<TA>teste")));
    naChegada = hub_.messages().size();
    core_.panel().S_SubModo->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QTest::mouseClick(core_.services().currentAnim()->PP, Qt::LeftButton);
  });
  {
    const HandlerGate::EventScope clique(core_.gate());
    QTest::mouseClick(forma_.certo, Qt::LeftButton);
  }
  ASSERT_GE(naChegada, 0) << "no reward flew";
  EXPECT_EQ(core_.coreState().lessonStarts, inicios + 1) << "the new lesson does not run";
  EXPECT_EQ(forma_.cargas, cargas + porInicio) << "the old lesson was started again";
  ASSERT_GT(hub_.messages().size(), naChegada);
  EXPECT_EQ(hub_.messages()[naChegada].code, quint32(MSG_HISTORICO));
  ASSERT_EQ(hub_.count(MSG_HISTORICO), 1);
  EXPECT_TRUE(hub_.texts(MSG_HISTORICO).front().startsWith("0,A;;"))
      << hub_.texts(MSG_HISTORICO).front().toStdString();
  for (qsizetype i = naChegada + 1; i < hub_.messages().size(); ++i)
    EXPECT_EQ(hub_.messages()[i].code, quint32(MSG_DADOS_JOGO)) << i;
}

// The hub closes while a feedback runs after the pupil's click (its end waits
// in the gate behind the click's handler): a closing hub does not wait for the
// end to run, so the answer goes to it at once, inside the end's send, and
// only once.
TEST_F(FeedbackInput, TheHubsEndDuringAFlightTakesTheAnswerAtOnce) {
  int naChegada = -1;
  core_.services().setAnimObserver([&](const QRect&, int) {
    if (quadros_++ != 1) return;
    EXPECT_TRUE(core_.TrataWM_COPYDATA(0, MSG_ENCERRA, QString()));
    naChegada = hub_.count(MSG_HISTORICO);
    QTest::mouseClick(core_.services().currentAnim()->PP, Qt::LeftButton);
  });
  {
    const HandlerGate::EventScope clique(core_.gate());
    QTest::mouseClick(forma_.certo, Qt::LeftButton);
  }
  EXPECT_EQ(naChegada, 1) << "the answer waited for the end to run";
  ASSERT_EQ(hub_.count(MSG_HISTORICO), 1);
  EXPECT_TRUE(hub_.texts(MSG_HISTORICO).front().startsWith("0,A;;"))
      << hub_.texts(MSG_HISTORICO).front().toStdString();
  EXPECT_FALSE(forma_.loaded()) << "the end did not run";
}

// Hub A's lesson shows and the pupil has just answered (its feedback runs)
// when hub B's lesson arrives and waits in the gate; then A closes. A's end
// no longer counts, B's lesson being the one the player shows next: the
// player goes on, but A still gets the answer given in its lesson, at once,
// inside its end; B's lesson then starts, and A hears nothing of it.
TEST_F(FeedbackInput, AHubsEndBehindAnotherHubsLessonTakesItsAnswersAndThePlayerGoesOn) {
  QWidget outro;
  outro.setWindowTitle(QStringLiteral("Série: 3"));
  const qint32 b = ModKestal::handleOf(&outro);
  startLesson(lessonText(3, {mode(1)}), QStringLiteral("/HOOK:"), hub_.handle());
  ASSERT_TRUE(forma_.loaded());
  hub_.clear();
  const int inicios = core_.coreState().lessonStarts;
  int naChegada = -1;
  core_.services().setAnimObserver([&](const QRect&, int) {
    if (quadros_++ != 1) return;
    EXPECT_TRUE(
        core_.TrataWM_COPYDATA(b, MSG_TEXTO_AULA, lessonText(2, {mode(1)}) + QStringLiteral("<TA>teste")));
    EXPECT_TRUE(core_.TrataWM_COPYDATA(hub_.handle(), MSG_ENCERRA, QString()));
    naChegada = hub_.count(MSG_HISTORICO);
    QTest::mouseClick(core_.services().currentAnim()->PP, Qt::LeftButton);
  });
  {
    const HandlerGate::EventScope clique(core_.gate());
    QTest::mouseClick(forma_.certo, Qt::LeftButton);
  }
  ASSERT_TRUE(test::waitFor([&] { return core_.coreState().lessonStarts == inicios + 1; }))
      << "B's lesson did not start";
  EXPECT_EQ(naChegada, 1) << "the answer waited for the feedback";
  ASSERT_EQ(hub_.count(MSG_HISTORICO), 1);
  EXPECT_TRUE(hub_.texts(MSG_HISTORICO).front().startsWith("0,A;;"))
      << hub_.texts(MSG_HISTORICO).front().toStdString();
  EXPECT_TRUE(forma_.loaded()) << "the player ended with A";
  EXPECT_EQ(hub_.messages().size(), 1) << "A heard of B's lesson";
}

// Two hubs gave the player lessons: hub B's (the test's recording hub) shows
// and the pupil has just answered wrong when the player is held, by the
// answer's frames or by a box (the games button's program is missing). Hub
// A, a process of its own, gives the player a lesson that waits; A goes
// (killed, so that the transport's watch gives its end, or closing with its
// own end) and B closes, in either order. B gets the answer at once, inside
// its end, and once; A hears nothing of it.
enum class Segura { Quadros, Caixa };
enum class HubsSaem { AMortoBFecha, AFechaBFecha, BFechaAMorto };

void PrintTo(Segura s, std::ostream* os) {
  *os << (s == Segura::Quadros ? "held by the frames" : "held by a box");
}
void PrintTo(HubsSaem h, std::ostream* os) {
  *os << (h == HubsSaem::AMortoBFecha   ? "A killed, then B closes"
          : h == HubsSaem::AFechaBFecha ? "A closes, then B closes"
                                        : "B closes, then A killed");
}

class OutroHubSeVai : public FeedbackInput,
                      public ::testing::WithParamInterface<std::tuple<Segura, HubsSaem>> {
 protected:
  void TearDown() override {
    hub_.onMessage({});
    qunsetenv("TAVELO_SYSDIR");
    FeedbackInput::TearDown();
  }
};

TEST_P(OutroHubSeVai, TheLessonsHubGetsItsAnswerOnceAtItsClose) {
  const auto [espera, saida] = GetParam();
  test::PeerProcess a(box_, QStringLiteral("Série: 3"));
  ASSERT_TRUE(a.started());
  const qint32 hubA = findWindow(QStringLiteral("Série: 3"), 2);
  ASSERT_NE(hubA, 0);
  // The transport's watch gives the end of a hub that is gone to the window
  // hooked in this process, the recording hub's: it goes on to the player, as
  // the player's own hooked window takes it.
  bool fimDeAPerdido = false;
  hub_.onMessage([&](const test::HubMessage& m) {
    if (m.code != MSG_ENCERRA || m.wParam != hubA || !ModKestal::hubLost()) return;
    fimDeAPerdido = true;
    core_.TrataWM_COPYDATA(hubA, MSG_ENCERRA, QString());
  });
  startLesson(lessonText(3, {mode(1)}), QStringLiteral("/HOOK:"), hubA);
  startLesson(lessonText(3, {mode(1)}), QStringLiteral("/HOOK:"), hub_.handle());
  ASSERT_TRUE(forma_.loaded());
  hub_.clear();

  const auto aVai = [&] {
    if (saida == HubsSaem::AFechaBFecha) {
      EXPECT_TRUE(core_.TrataWM_COPYDATA(hubA, MSG_ENCERRA, QString()));
      return;
    }
    a.process()->kill();
    ASSERT_TRUE(a.process()->waitForFinished(10000));
    // The watch finds A's window gone and gives its end.
    EXPECT_TRUE(test::waitFor([&] { return fimDeAPerdido; }, 10 * ModKestal::HubCheckMs));
  };
  int naChegada = -1;
  bool segurado = false;
  const auto enquantoSegura = [&] {
    segurado = true;
    EXPECT_TRUE(
        core_.TrataWM_COPYDATA(hubA, MSG_TEXTO_AULA, lessonText(2, {mode(1)}) + QStringLiteral("<TA>teste")));
    if (saida != HubsSaem::BFechaAMorto) aVai();
    EXPECT_TRUE(core_.TrataWM_COPYDATA(hub_.handle(), MSG_ENCERRA, QString()));
    naChegada = hub_.count(MSG_HISTORICO);
    if (saida == HubsSaem::BFechaAMorto) aVai();
  };
  if (espera == Segura::Quadros) {
    core_.services().setAnimObserver([&](const QRect&, int) {
      if (quadros_++ != 1) return;
      enquantoSegura();
      QTest::mouseClick(core_.services().currentAnim()->PP, Qt::LeftButton);
    });
    const HandlerGate::EventScope clique(core_.gate());
    QTest::mouseClick(forma_.errado, Qt::LeftButton);
  } else {
    {
      const HandlerGate::EventScope clique(core_.gate());
      QTest::mouseClick(forma_.errado, Qt::LeftButton);
    }
    const QString sistema = box_.path(QStringLiteral("sistema"));
    ASSERT_TRUE(QDir().mkpath(sistema + QStringLiteral("/TAVELO2001/DBZUDUDO/Jogos")));
    writeFile(QStringLiteral("sistema/TAVELO2001/DBZUDUDO/Jogos/jogo.exe"), "x");
    qputenv("TAVELO_SYSDIR", sistema.toUtf8());
    core_.TrataWM_COPYDATA(hub_.handle(), MSG_DADOS_JOGO, QStringLiteral("1#jogo.exe;Jogo"));
    boxes_.whileOpen(Mensagem_Programa_Ausente(QStringLiteral("jogo.exe")), enquantoSegura);
    const HandlerGate::EventScope clique(core_.gate());
    QTest::mouseClick(core_.panel().CmdJogos[0], Qt::LeftButton);
  }
  ASSERT_TRUE(segurado) << "the player was not held";
  EXPECT_EQ(naChegada, 1) << "B's end did not take the answer at once";
  ASSERT_EQ(hub_.count(MSG_HISTORICO), 1);
  EXPECT_TRUE(hub_.texts(MSG_HISTORICO).front().startsWith("0,E;"))
      << hub_.texts(MSG_HISTORICO).front().toStdString();
  // What waited has run: A's lesson let go (A gone) or shown (A only closing).
  test::waitFor([&] { return !core_.gate().busy(); });
  EXPECT_EQ(hub_.count(MSG_HISTORICO), 1) << "B got the answer twice";
  for (const test::HubMessage& m : a.messages())
    EXPECT_FALSE(m.code == MSG_HISTORICO || m.code == MSG_PROXIMA || m.code == MSG_ENCERRA)
        << "A heard of B's lesson: " << m.code;
}

std::string nomeDoCaso(const ::testing::TestParamInfo<std::tuple<Segura, HubsSaem>>& i) {
  const HubsSaem saida = std::get<1>(i.param);
  const char* como = saida == HubsSaem::AMortoBFecha   ? "AKilledThenBCloses"
                     : saida == HubsSaem::AFechaBFecha ? "AClosesThenBCloses"
                                                       : "BClosesThenAKilled";
  return std::string(std::get<0>(i.param) == Segura::Quadros ? "Frames_" : "Box_") + como;
}

INSTANTIATE_TEST_SUITE_P(Casos, OutroHubSeVai,
                         ::testing::Combine(::testing::Values(Segura::Quadros, Segura::Caixa),
                                            ::testing::Values(HubsSaem::AMortoBFecha, HubsSaem::AFechaBFecha,
                                                              HubsSaem::BFechaAMorto)),
                         nomeDoCaso);

// The teacher chooses another pupil right after the pupil's answer, while its
// feedback still runs: the hub's ask is answered at once with that answer,
// which stays the pupil's who gave it, and the lesson goes on.
TEST_F(FeedbackInput, TheHubsAskDuringAFlightTakesTheAnswerAtOnce) {
  int naChegada = -1;
  core_.services().setAnimObserver([&](const QRect&, int) {
    if (quadros_++ != 1) return;
    EXPECT_TRUE(core_.TrataWM_COPYDATA(0, MSG_HISTORICO, QString()));
    naChegada = hub_.count(MSG_HISTORICO);
  });
  {
    const HandlerGate::EventScope clique(core_.gate());
    QTest::mouseClick(forma_.certo, Qt::LeftButton);
  }
  EXPECT_EQ(naChegada, 1) << "the answer waited for the feedback";
  ASSERT_EQ(hub_.count(MSG_HISTORICO), 1);
  EXPECT_TRUE(hub_.texts(MSG_HISTORICO).front().startsWith("0,A;;"))
      << hub_.texts(MSG_HISTORICO).front().toStdString();
  EXPECT_TRUE(forma_.loaded());
}

}  // namespace
}  // namespace tavelo::player
