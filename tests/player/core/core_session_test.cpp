// The core inside the test program, with a fake hub in the same program: the
// panel's buttons and the hot keys, the texts sent with next, previous, end and
// restart, the next step after a full row, and the time limit.
#include <QFile>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "common/transport/cod_mensagem.h"
#include "player/core/aula.h"
#include "player/core/ctr.h"
#include "player/core/finicial.h"
#include "support/fake_hub.h"
#include "support/recording_msgbox.h"
#include "support/sandbox.h"

namespace tavelo::player {
namespace {

using test::FakeHub;
using test::PlayerSandbox;

// An activity form that only counts its loads.
class FormaTeste : public FormaAtividade {
 public:
  QString tipo() const override { return QStringLiteral("TESTE"); }
  int cargas = 0;
  bool recusa = false;

 protected:
  bool Inicia_Atividade() override {
    ++cargas;
    show();
    Grava_Marca(1);
    return !recusa;
  }
};

// A lesson of n items with the given modes ("mode,option,letters" each).
QString licao(int n, const QList<lesson::ModoAula>& modos) {
  lesson::Aula a;
  a.Pecas.redim(n, 1);
  a.Modos.redim(static_cast<int>(modos.size()));
  for (int k = 0; k < modos.size(); ++k) a.Modos(k + 1) = modos[k];
  a.Opcoes.redim(1);
  return a.Monta_TextoAula();
}

lesson::ModoAula modo(int codigo, const QString& opcao = QString()) {
  lesson::ModoAula m;
  m.CodAtividade = 1;
  m.CodModo = static_cast<std::int16_t>(codigo);
  m.Opcao = opcao;
  return m;
}

class CoreSession : public ::testing::Test {
 protected:
  void SetUp() override {
    nucleo() = Nucleo();
    inicial_.setWindowTitle(caption::Player);
    defineJanelaInicial(&inicial_);
    instalaServicos();
    defineFabricaAtividades([this](const QString& t) { return t == QLatin1String("TESTE") ? &forma_ : nullptr; });
    defineFormaPorTipo([this](const QString& t) { return t == QLatin1String("TESTE") ? &forma_ : nullptr; });
    Ctr& ctr = Ctr::instance();
    ctr.Grava->setChecked(false);
    ctr.P_Rec2->hide();
    Ctr::defineSemEvento(ctr.S_Modo, 1);
    Ctr::defineSemEvento(ctr.S_SubModo, 1);
  }
  void TearDown() override {
    Interrompe_Aula();
    Ctr::instance().Tempo_Max->stop();
    forma_.Form_Unload();
  }

  // Writes a file of the test's folder and gives its path.
  QString arquivo(const QString& nome, const QByteArray& conteudo) {
    QFile f(box_.path(nome));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    return f.fileName();
  }

  // Lesson settings without reward flights, so answers follow one another at once.
  QString configuracao() {
    arquivo(QStringLiteral("ruvo.cfg"),
            "[ACERTO]\r\nINC_RECO: 1\r\n[ERRO]\r\nINC_PUNI: 1\r\n[RECOMPENSA]\r\nMAX: 5\r\nANIMA: 0\r\n");
    return QStringLiteral(" /cnf:") +
           arquivo(QStringLiteral("RUVO_CNF.TXT"),
                   QStringLiteral("[ruvo]\r\nRUVO_CFG=%1\r\n").arg(box_.path(QString())).toUtf8());
  }

  void inicia(const QString& texto, const QString& linha = QStringLiteral("/HOOK:")) {
    nucleo().Linha_Comando = linha + configuracao();
    TrataWM_COPYDATA(0, MSG_TEXTO_AULA, texto + QStringLiteral("<TA>teste"));
  }

  test::RecordingMessageBoxes boxes_;
  PlayerSandbox box_;
  FakeHub hub_{caption::ScriptManager};
  QWidget inicial_;
  FormaTeste forma_;
};

TEST_F(CoreSession, LessonStartLoadsTheFormAndShowsThePanel) {
  inicia(licao(4, {modo(1)}));
  EXPECT_EQ(forma_.cargas, 1);  // the nested restarts load it once
  EXPECT_TRUE(forma_.carregado());
  EXPECT_TRUE(painelVisivel());
  EXPECT_EQ(nucleo().N_Pecas, 4);
  EXPECT_EQ(nucleo().Atividade_Carregada, QStringLiteral("TESTE"));
  EXPECT_GE(hub_.count(MSG_DADOS_JOGO), 1);
  EXPECT_EQ(nucleo().Cfg.Max_Reco, 5);  // the shipped default, no file named
}

struct NavCase {
  const char* name;
  std::function<void()> acao;
  quint32 codigo;
};

void PrintTo(const NavCase& c, std::ostream* os) { *os << c.name; }

class CoreNavigation : public CoreSession, public ::testing::WithParamInterface<NavCase> {};

TEST_P(CoreNavigation, SendsTheAnswersAndStopsTheLesson) {
  inicia(licao(3, {modo(1)}));
  Acerto(true);
  Acerto(false);
  nucleo().Resultado_Extra = QStringLiteral("Pontos=2");
  EXPECT_EQ(nucleo().Recompensas1, 2);
  GetParam().acao();
  ASSERT_EQ(hub_.count(GetParam().codigo), 1);
  // The stop clears player 1's rewards before the text is made.
  EXPECT_EQ(hub_.texts(GetParam().codigo).front(), QStringLiteral("0,A;0,A;;Pontos=2;0"));
  EXPECT_FALSE(forma_.carregado());
  EXPECT_FALSE(painelVisivel());
  EXPECT_EQ(hub_.count(MSG_HISTORICO), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Panel, CoreNavigation,
    ::testing::Values(NavCase{"Next", [] { Ctr::instance().Proxima->click(); }, MSG_PROXIMA},
                      NavCase{"Previous", [] { Ctr::instance().Anterior->click(); }, MSG_ANTERIOR},
                      NavCase{"End", [] { Ctr::instance().Termina->click(); }, MSG_ENCERRA},
                      NavCase{"F3", [] { int k = 114; Teclas_Globais(k); }, MSG_PROXIMA},
                      NavCase{"F4", [] { int k = 115; Teclas_Globais(k); }, MSG_ANTERIOR},
                      NavCase{"F10", [] { int k = 121; Teclas_Globais(k); }, MSG_ENCERRA}),
    [](const ::testing::TestParamInfo<NavCase>& info) { return std::string(info.param.name); });

TEST_F(CoreSession, BusyPanelAndKeysDoNothing) {
  inicia(licao(3, {modo(1)}));
  nucleo().Ocupado = true;
  Ctr::instance().Proxima->click();
  int f3 = 114;
  Teclas_Globais(f3);
  EXPECT_EQ(f3, 114);  // not consumed
  int f12 = 123;
  Teclas_Globais(f12);
  EXPECT_EQ(f12, 0);  // F12 always acts
  nucleo().Ocupado = false;
  EXPECT_EQ(hub_.count(MSG_PROXIMA), 0);
  EXPECT_TRUE(forma_.carregado());
}

TEST_F(CoreSession, RestartReportsTheAnswersSoFar) {
  inicia(licao(3, {modo(1)}));
  int f2 = 113;
  Teclas_Globais(f2);
  EXPECT_EQ(hub_.count(MSG_HISTORICO), 0);  // no answers yet: nothing to report
  EXPECT_EQ(forma_.cargas, 2);
  Acerto(true);
  Ctr::instance().Modifica->click();
  ASSERT_EQ(hub_.count(MSG_HISTORICO), 1);
  EXPECT_EQ(hub_.texts(MSG_HISTORICO).front(), QStringLiteral("0,A;;;1"));
  EXPECT_EQ(forma_.cargas, 3);
  EXPECT_TRUE(forma_.carregado());
}

TEST_F(CoreSession, NextStepRestartsUnlessTheLessonMovedOn) {
  inicia(licao(3, {modo(1)}));
  Proximo_Passo();
  EXPECT_EQ(hub_.count(MSG_HISTORICO), 1);
  EXPECT_EQ(forma_.cargas, 2);

  nucleo().Recompensas1 = 4;  // the next right answer fills the row
  Proximo_Passo();
  EXPECT_EQ(hub_.count(MSG_PROXIMA), 1);
  EXPECT_EQ(hub_.texts(MSG_PROXIMA).front(), QStringLiteral("0,A;0,A;;;0"));
  // No second report of the same answers, and the ended lesson stays unloaded.
  EXPECT_EQ(hub_.count(MSG_HISTORICO), 1);
  EXPECT_EQ(forma_.cargas, 2);
  EXPECT_FALSE(forma_.carregado());
  EXPECT_TRUE(nucleo().Proxima_Pedida);
}

TEST_F(CoreSession, ARefusedStartIsReportedAndTheNextLessonAskedFor) {
  forma_.recusa = true;
  inicia(licao(3, {modo(1)}));
  EXPECT_EQ(forma_.cargas, 1);
  EXPECT_FALSE(forma_.carregado());
  EXPECT_TRUE(hub_.waitFor(MSG_PROXIMA));
  EXPECT_EQ(hub_.texts(MSG_PROXIMA).front(), QStringLiteral(";;0"));
  ASSERT_EQ(boxes_.shown().size(), 1);
  EXPECT_TRUE(boxes_.shown().front().prompt.contains(QStringLiteral("teste")));
  forma_.recusa = false;
}

struct KeyEffect {
  const char* name;
  int codigo;
  std::function<void()> prepara;
  std::function<void(FormaTeste&)> confere;
};

void PrintTo(const KeyEffect& c, std::ostream* os) { *os << c.name; }

class CoreHotKeys : public CoreSession, public ::testing::WithParamInterface<KeyEffect> {};

TEST_P(CoreHotKeys, KeyHasItsEffect) {
  const QString aa = arquivo(QStringLiteral("aa.txt"), "9\r\n\r\n2\r\n0;0\r\n1\r\n1\r\nAna /3B\006Bia\006Caio\r\nRui\006Eva\r\n");
  inicia(licao(3, {modo(1), modo(2, QStringLiteral("3")), modo(4)}), QStringLiteral("/HOOK: /AA:") + aa);
  GetParam().prepara();
  int codigo = GetParam().codigo;
  Teclas_Globais(codigo);
  GetParam().confere(forma_);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CoreHotKeys,
    ::testing::Values(
        KeyEffect{"F7ClearsPlayerOne", 118, [] { nucleo().Recompensas2 = 2; },
                  [](FormaTeste&) {
                    EXPECT_EQ(nucleo().Recompensas1, 0);
                    EXPECT_EQ(nucleo().Recompensas2, 2);
                  }},
        KeyEffect{"ClearButtonClearsBoth", 0, [] { Ctr::instance().Limpa_Reco->click(); },
                  [](FormaTeste&) {
                    EXPECT_EQ(nucleo().Recompensas1, 0);
                    EXPECT_EQ(nucleo().Recompensas2, 0);
                  }},
        KeyEffect{"F6NextModeF5Back", 117, [] {},
                  [](FormaTeste& f) {
                    EXPECT_EQ(nucleo().Indice_Modo, 2);
                    EXPECT_EQ(nucleo().Modo, 2);
                    EXPECT_EQ(nucleo().SubModo, 3);
                    EXPECT_EQ(Ctr::instance().L_Modo->text(), QStringLiteral("2: 2-"));
                    EXPECT_TRUE(f.carregado());
                    int f5 = 116;
                    Teclas_Globais(f5);
                    EXPECT_EQ(nucleo().Indice_Modo, 1);
                    Teclas_Globais(f5 = 116);  // already the first: nothing
                    EXPECT_EQ(nucleo().Indice_Modo, 1);
                  }},
        KeyEffect{"F9AndF11StepTheSubMode", 117, [] {},
                  [](FormaTeste&) {
                    int f11 = 122;
                    Teclas_Globais(f11);  // the mode's own sub-mode is the maximum: nothing
                    EXPECT_EQ(nucleo().SubModo, 3);
                    int f9 = 120;
                    Teclas_Globais(f9);
                    EXPECT_EQ(nucleo().SubModo, 2);
                    EXPECT_EQ(Ctr::instance().S_SubModo->maximum(), 2);  // applying it lowers the maximum
                    EXPECT_EQ(Ctr::instance().L_SubModo->text(), QStringLiteral("2"));
                  }},
        KeyEffect{"ScrollLockTogglesTheSecondRow", 145, [] { Ctr::instance().P_Rec2->show(); },
                  [](FormaTeste&) { EXPECT_FALSE(Ctr::instance().P_Rec2->isVisible()); }},
        KeyEffect{"LetterEPicksPlayerOnesThirdName", 'E', [] {},
                  [](FormaTeste&) {
                    EXPECT_EQ(nucleo().Jogador, 1);
                    EXPECT_EQ(Ctr::instance().Aluno[1]->text(), QStringLiteral("Caio"));
                    EXPECT_TRUE(Ctr::instance().Aluno[1]->isVisible());
                    EXPECT_FALSE(Ctr::instance().Aluno[2]->isVisible());
                  }},
        KeyEffect{"LetterSPicksPlayerTwosSecondName", 'S', [] {},
                  [](FormaTeste&) {
                    EXPECT_EQ(nucleo().Jogador, 2);
                    EXPECT_EQ(Ctr::instance().Aluno[2]->text(), QStringLiteral("Eva"));
                    Erro();
                    EXPECT_EQ(nucleo().Respostas, QStringLiteral("0,E,Eva;"));
                    EXPECT_EQ(nucleo().Recompensas2, 0);  // the wrong answer took player 2's one reward back
                  }},
        KeyEffect{"LetterKBeyondTheListGivesAnEmptyName", 'K', [] {},
                  [](FormaTeste&) { EXPECT_EQ(Ctr::instance().Aluno[2]->text(), QString()); }}),
    [](const ::testing::TestParamInfo<KeyEffect>& info) { return std::string(info.param.name); });

TEST_F(CoreSession, ModesOfTheLessonAndTheSubModeLimit) {
  lesson::ModoAula tf = modo(1, QStringLiteral("2"));
  tf.ComTexto = tf.ComFigura = true;
  lesson::ModoAula s = modo(4);
  s.ComSom = true;
  s.CodAtividade = 9;  // only the first record's code is the variant
  inicia(licao(3, {modo(1), tf, s}));
  EXPECT_EQ(nucleo().Lista_Modos, QStringLiteral("1;1,2-TF;4-S"));
  EXPECT_EQ(nucleo().Atividade, 1);
  EXPECT_FALSE(Ctr::instance().S_SubModo->isVisible());  // mode 1 has no sub-mode
  EXPECT_EQ(Ctr::instance().S_Modo->maximum(), 3);

  Ctr::instance().S_Modo->setValue(2);  // the scroll bar applies the mode
  EXPECT_EQ(nucleo().Modo, 1);
  EXPECT_EQ(nucleo().SubModo, 2);
  EXPECT_EQ(nucleo().Opcoes_Modo, QStringLiteral("TF"));
  EXPECT_TRUE(Opcao_Texto() && Opcao_Figura() && !Opcao_Som());
  EXPECT_EQ(Ctr::instance().L_Modo->text(), QStringLiteral("2: 1-TF"));

  Limita_SubModo(1);
  EXPECT_EQ(nucleo().SubModo, 1);
  EXPECT_EQ(Ctr::instance().S_SubModo->maximum(), 1);
  EXPECT_EQ(Ctr::instance().L_SubModo->text(), QStringLiteral("1"));
  Limita_SubModo(0);
  EXPECT_EQ(nucleo().SubModo, 0);
  EXPECT_TRUE(Ctr::instance().L_SubModo->isHidden());
  EXPECT_TRUE(forma_.carregado());
}

TEST_F(CoreSession, TheGamesListFillsTheGamesButton) {
  inicia(licao(3, {modo(1)}));
  QPushButton* jogo = Ctr::instance().CmdJogos[0];
  TrataWM_COPYDATA(0, MSG_DADOS_JOGO, QStringLiteral("12#JOGO1.EXE;Corrida;Um jogo\r\nJOGO2.EXE;Outro;x\r\n"));
  EXPECT_TRUE(jogo->isVisible());
  EXPECT_EQ(jogo->property("Tag").toString(), QStringLiteral("JOGO1.EXE"));
  EXPECT_EQ(jogo->toolTip(), QStringLiteral("Corrida"));
  EXPECT_FALSE(Ctr::instance().CmdJogos[1]->isVisible());
  TrataWM_COPYDATA(0, MSG_DADOS_JOGO, QString());
  EXPECT_FALSE(jogo->isVisible());
  EXPECT_EQ(jogo->toolTip(), QString());
  // Codes the player does not handle change nothing.
  for (quint32 codigo : {2059u, 2062u, 2122u, 0u, 9999u}) TrataWM_COPYDATA(0, codigo, QStringLiteral("ESCONDE"));
  EXPECT_TRUE(forma_.carregado());
  TrataWM_COPYDATA(0, MSG_ESCOLHA, QStringLiteral("(ROTS)"));
  EXPECT_TRUE(nucleo().Em_Escolha);
}

TEST_F(CoreSession, MarksAreWrittenOnlyWhileTheBoxIsTicked) {
  const QString marks = box_.path(QStringLiteral("m.mar"));
  inicia(licao(3, {modo(1)}), QStringLiteral("/HOOK: /AM:") + marks);
  EXPECT_TRUE(Ctr::instance().Grava->isChecked());
  Acerto(true);
  Erro();
  Ctr::instance().Grava->click();  // a click never clears the box
  EXPECT_TRUE(Ctr::instance().Grava->isChecked());
  Interrompe_Aula();
  QFile f(marks);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList codes = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  QStringList tail;
  for (const QString& line : codes) tail << line.mid(12).trimmed();
  // The form's ready mark, then mark 0 twice: the lesson start's nested
  // restart and the outer load both write it after loading the form.
  EXPECT_EQ(tail.join(QLatin1Char('|')), QStringLiteral("1|0|0|21|20|22"));
}

TEST_F(CoreSession, TheTimeLimitFinishesTheLessonWithItsResult) {
  const QString aa = arquivo(QStringLiteral("aa.txt"), "1\r\n\r\n0\r\n\r\n0\r\n2=1\r\nAna\r\nRui\r\n");
  inicia(licao(3, {modo(1)}), QStringLiteral("/HOOK: /AA:") + aa);
  EXPECT_TRUE(Ctr::instance().Tempo_Max->isActive());
  EXPECT_EQ(Ctr::instance().tempo.ticks(), 0);
  Ctr::instance().Aluno[1]->setText(QStringLiteral("Ana"));
  Acerto(true);
  ASSERT_TRUE(hub_.waitFor(MSG_HISTORICO, 1, 15000));
  EXPECT_EQ(hub_.texts(MSG_HISTORICO).front(), QStringLiteral("0,A,Ana;;;1;0;0"));
  EXPECT_FALSE(forma_.carregado());
  EXPECT_FALSE(Ctr::instance().Tempo_Max->isActive());
  EXPECT_EQ(nucleo().Recompensas1, 1);  // the rows are kept
  EXPECT_EQ(hub_.count(MSG_PROXIMA), 0);

  // The next lesson gets its whole time again.
  inicia(licao(3, {modo(1)}), QStringLiteral("/HOOK: /AA:") + aa);
  EXPECT_EQ(Ctr::instance().tempo.ticks(), 0);
  EXPECT_TRUE(forma_.carregado());
  // Moving on stops the limit: it never reports a lesson that already ended.
  Ctr::instance().Proxima->click();
  EXPECT_FALSE(Ctr::instance().Tempo_Max->isActive());
}

}  // namespace
}  // namespace tavelo::player
