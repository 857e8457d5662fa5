// The grid exercises in the real player on a virtual X display, cells clicked
// and letters typed by xdotool: against a recording manager in this test, a
// crossword and a number grid with a wrong end press and a correction, and an
// authored grid saved once a hub takes it; the real manager running the demo
// script to the pupil's log row, opening its crossword for authoring and
// storing the save, and storing each of its four grids unchanged from an open
// and save. Screenshots of the grids are kept in the build's test artefacts.
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/lesson/estr_peca.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/twips.h"
#include "demo/catalogo.h"
#include "demo/instalacao.h"
#include "support/fake_hub.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/x_tools.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo {
namespace {

using test::FakeHub;
using test::PlayerSandbox;
using test::VirtualDisplay;
using test::Xdo;

const QString kJanela = QStringLiteral("^Palavras Cruzadas$");
const QString kSeletor = QStringLiteral("^Lumbra - Figuras e Sons$");

// The middle of cell i of a grid of rows x cols on a picture of the given width,
// in the form's pixels (the picture stands at 240, 120 twips).
QPoint centroDaCelula(int i, int linhas, int colunas, double largura = 8700) {
  const double w = largura / colunas, h = 6525.0 / linhas;
  const int r = (i - 1) / colunas, c = (i - 1) % colunas;
  return twipsPoint(240 + c * w + w / 2, 120 + r * h + h / 2);
}
const QPoint kBtFim = twipsRect(9120, 3180, 2535, 495).center();

QString licao(const QString& tamanho, const QStringList& itens, int modo) {
  lesson::Aula a;
  a.Pecas.redim(static_cast<int>(itens.size()) + 1, 1);
  a.Pecas(1, 1).Texto = tamanho;
  for (int k = 0; k < itens.size(); ++k) a.Pecas(k + 2, 1).Texto = itens[k];
  a.Modos.redim(1);
  a.Modos(1).CodAtividade = 1;
  a.Modos(1).CodModo = static_cast<std::int16_t>(modo);
  a.Opcoes.redim(1);
  return a.Monta_TextoAula() + QStringLiteral("<TA>CRUZADA");
}

struct GradeNaTela : ::testing::Test {
  std::unique_ptr<VirtualDisplay> x;
  PlayerSandbox box;
  std::unique_ptr<Xdo> xdo;

  void SetUp() override {
    if (!test::requireOrSkip({"Xvfb", "xdotool"})) return;
    x = std::make_unique<VirtualDisplay>();
    ASSERT_FALSE(x->display().isEmpty()) << "the virtual display did not start";
    box.setDisplay(x->display());
    xdo = std::make_unique<Xdo>(x->display());
  }
  void clica(const QString& w, QPoint p) { xdo->click(w, p.x(), p.y()); }
  // Sends a lesson and waits for the grid's window showing it, painted: its
  // place changed from before the lesson, then stayed the same for a moment.
  QString mostra(FakeHub& hub, const QString& texto) {
    const QImage antes = test::grabDisplay(x->display());
    EXPECT_TRUE(hub.sendTo(caption::Player, MSG_TEXTO_AULA, texto));
    const QString w = xdo->waitForWindow(kJanela, 20000);
    if (w.isEmpty()) return w;
    EXPECT_FALSE(test::waitForChangeToSettle(x->display(), w, antes.copy(xdo->geometry(w))).isNull())
        << "the grid was not painted";
    return w;
  }
  // The end button, and the screen once it shows the answer judged (the
  // rewards are set at once) and has settled.
  void termina(const QString& w) {
    EXPECT_FALSE(test::actAndSettle(
                     x->display(), w, [&] { clica(w, kBtFim); }, 500)
                     .isNull())
        << "the end showed nothing";
  }
  // The demo installation's feedback settings, rewards set at once: no test
  // here looks at their flight.
  void semVoo() { ASSERT_TRUE(test::rewardsWithoutFlight(box.path("dados") + "/ruvo.cfg")); }
  // The end button on a grid the pupil has made right: the lesson ends by
  // itself, and the hub has its n-th next-lesson report.
  bool acaba(FakeHub& hub, const QString& w, int n) {
    clica(w, kBtFim);
    return hub.waitFor(MSG_PROXIMA, n, 10000);
  }
  // The end button on a grid the pupil has made right, under the real
  // manager: the window shows the next lesson by itself.
  bool acabaESegue(const QString& w) {
    const QImage antes = test::grabDisplay(x->display(), w);
    clica(w, kBtFim);
    return FakeHub::waitUntil(
        [&] {
          const QString agora = xdo->window(kJanela);
          return !agora.isEmpty() && test::grabDisplay(x->display(), agora) != antes &&
                 !test::waitForStillPicture(x->display(), agora, 300, 10000).isNull();
        },
        30000);
  }
  // F3 until the window shows another lesson.
  bool avanca(const QString& w) {
    const QImage antes = test::grabDisplay(x->display(), w);
    for (int vez = 0; vez < 10; ++vez) {
      xdo->key(w, {QStringLiteral("F3")});
      if (FakeHub::waitUntil(
              [&] {
                const QString agora = xdo->window(kJanela);
                return !agora.isEmpty() && test::grabDisplay(x->display(), agora) != antes;
              },
              3000))
        return true;
    }
    return false;
  }
};

TEST_F(GradeNaTela, ACrosswordAndANumberGridPlayedWithTheKeyboard) {
  if (!xdo) return;
  FakeHub hub(caption::ScriptManager);
  const QString cnf = box.configWithoutFlight();
  ASSERT_FALSE(cnf.isEmpty());
  ASSERT_TRUE(box.startPlayer({QStringLiteral("/HOOK:"), cnf}));

  QString w = mostra(
      hub, licao(QStringLiteral("10/10"), {QStringLiteral("C!ASA$23$2"), QStringLiteral("LA$14$1")}, 2));
  ASSERT_FALSE(w.isEmpty()) << "the grid did not show";
  clica(w, centroDaCelula(23, 10, 10));
  xdo->type(w, QStringLiteral("cas"));  // the given A takes no letter
  clica(w, kBtFim);                     // cell 26 is still empty: wrong
  xdo->key(w, {QStringLiteral("a")});
  clica(w, centroDaCelula(14, 10, 10));
  xdo->type(w, QStringLiteral("l"));
  test::saveScreenshot(x->display(), QStringLiteral("grade_cruzada"), w);
  ASSERT_TRUE(acaba(hub, w, 1)) << "the grid judged right did not end the lesson";
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+,E;\\d+,A;;;0$"))
                  .match(hub.texts(MSG_PROXIMA).front())
                  .hasMatch())
      << hub.texts(MSG_PROXIMA).front().toStdString();

  // 47 + 35 in columns: the pupil types 82 under them.
  w = mostra(hub, licao(QStringLiteral("10/12"),
                        {QStringLiteral("<FI47>1$16$2"), QStringLiteral("<OP+>1$26$2"),
                         QStringLiteral("<FI35>1$28$2"), QStringLiteral("!-!-!-!-$38$2"),
                         QStringLiteral("<RES>1$52$2")},
                        2));
  ASSERT_FALSE(w.isEmpty());
  clica(w, centroDaCelula(52, 10, 12));
  xdo->type(w, QStringLiteral("28"));
  clica(w, kBtFim);
  clica(w, centroDaCelula(52, 10, 12));
  xdo->type(w, QStringLiteral("82"));
  test::saveScreenshot(x->display(), QStringLiteral("grade_conta"), w);
  ASSERT_TRUE(acaba(hub, w, 2)) << "the sum judged right did not end the lesson";
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+,E;\\d+,A;;;0$"))
                  .match(hub.texts(MSG_PROXIMA).at(1))
                  .hasMatch())
      << hub.texts(MSG_PROXIMA).at(1).toStdString();
}

// The demo's "Marque as vogais" (mode 5) under a recording manager: the
// vowels marked with the C of CASA by mistake, "Fim": only the C turns red,
// every vowel keeps its mark; one click takes the C's mark back and "Fim"
// judges the grid right.
TEST_F(GradeNaTela, TheVowelsGridChangesOnlyTheWrongCellAndTakesTheCorrection) {
  if (!xdo) return;
  FakeHub hub(caption::ScriptManager);
  const QString cnf = box.configWithoutFlight();
  ASSERT_FALSE(cnf.isEmpty());
  ASSERT_TRUE(box.startPlayer({QStringLiteral("/HOOK:"), cnf}));
  const demo::Aula* vogais = demo::aula(9164);
  ASSERT_NE(vogais, nullptr);
  QString tamanho;
  QStringList itens;
  for (const demo::Peca& p : vogais->pecas) {
    if (p.peca == 1)
      tamanho = p.texto;
    else
      itens << p.texto;
  }
  ASSERT_EQ(vogais->modos.value(0).modo, 5);
  const QString w = mostra(hub, licao(tamanho, itens, 5));
  ASSERT_FALSE(w.isEmpty()) << "the grid did not show";

  // The colour of cell i, beside its letter.
  const auto cor = [&](const QImage& tela, int i) {
    const QPoint meio = centroDaCelula(i, 10, 10);
    return tela.pixelColor(meio - twipsPoint(870 / 3, 652 / 3)).rgb() & 0xFFFFFF;
  };
  const QRgb vermelho = 0xFF0000, ciano = 0x80FFFF, lavanda = 0xC0C0FF, branco = 0xFFFFFF, laranja = 0xFFC080;
  const QList<int> vogaisDaGrade{13, 15, 33, 35, 53, 54, 74};
  const QList<int> marcadas = QList<int>{12} + vogaisDaGrade;
  QImage tela = test::actAndSettle(x->display(), w, [&] {
    for (int celula : marcadas) clica(w, centroDaCelula(celula, 10, 10));
  });
  for (int celula : marcadas)
    ASSERT_TRUE(cor(tela, celula) == ciano || cor(tela, celula) == lavanda)
        << "cell " << celula << " unmarked";
  termina(w);
  tela = test::grabDisplay(x->display(), w);
  test::saveScreenshot(x->display(), QStringLiteral("grade_vogais_errada"), w);
  EXPECT_EQ(cor(tela, 12), vermelho);
  for (int celula : vogaisDaGrade)
    EXPECT_TRUE(cor(tela, celula) == ciano || cor(tela, celula) == lavanda)
        << celula << " " << std::hex << cor(tela, celula);
  for (int celula : {14, 32, 34, 52, 72, 73, 75}) EXPECT_EQ(cor(tela, celula), branco) << celula;

  // One click takes the C's mark back.
  EXPECT_FALSE(test::actAndSettle(x->display(), w, [&] { clica(w, centroDaCelula(12, 10, 10)); }).isNull());
  tela = test::grabDisplay(x->display(), w);
  EXPECT_EQ(cor(tela, 12), laranja);
  for (int celula : vogaisDaGrade) EXPECT_EQ(cor(tela, celula), ciano) << celula;
  test::saveScreenshot(x->display(), QStringLiteral("grade_vogais_corrigida"), w);
  ASSERT_TRUE(acaba(hub, w, 1)) << "the vowels marked did not end the lesson";
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+,E;\\d+,A;;;0$"))
                  .match(hub.texts(MSG_PROXIMA).front())
                  .hasMatch())
      << hub.texts(MSG_PROXIMA).front().toStdString();
}

// Authoring under a recording manager: a word typed, a letter made given by a
// double click, the end button saved with no hub (the message, the screen
// stays) and again with the manager there: one 2119 whose lesson holds the
// grid, then 2071.
TEST_F(GradeNaTela, AnAuthoredGridIsSavedOnceAHubTakesIt) {
  if (!xdo) return;
  FakeHub hub(QStringLiteral("Gravador de testes"));
  ASSERT_TRUE(box.startPlayer({QStringLiteral("/HOOK:"), QStringLiteral("/MT:")}));
  const QString w = mostra(hub, licao(QStringLiteral("10/10"), {QStringLiteral("C!ASA$23$2")}, 1));
  ASSERT_FALSE(w.isEmpty()) << "the grid did not show";
  clica(w, centroDaCelula(41, 10, 10));
  xdo->type(w, QStringLiteral("sol"));
  const QPoint o = centroDaCelula(42, 10, 10);
  xdo->run({QStringLiteral("mousemove"), QStringLiteral("--window"), w, QString::number(o.x()),
            QString::number(o.y()), QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
            QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
  // The cursor leaves the word.
  EXPECT_FALSE(test::actAndSettle(x->display(), w, [&] { clica(w, centroDaCelula(60, 10, 10)); }).isNull());
  test::saveScreenshot(x->display(), QStringLiteral("grade_montagem"), w);

  // The save question is answered Yes (its default); no hub takes the lesson. The communication
  // message waited for is the one after the question: on a busy machine another may come before.
  clica(w, kBtFim);
  ASSERT_TRUE(FakeHub::waitUntil(
      [&] {
        const QString log = box.msgboxLog();
        const qsizetype pergunta = log.indexOf(QStringLiteral("Deseja gravar as alterações antes de sair?"));
        return pergunta >= 0 &&
               log.indexOf(QStringLiteral("Problemas na comunicação com os programas do TAVELO"), pergunta) >=
                   0;
      },
      10000))
      << box.msgboxLog().toStdString();
  EXPECT_TRUE(box.msgboxLog().contains(QStringLiteral("Deseja gravar as alterações antes de sair?")));
  EXPECT_FALSE(xdo->window(kJanela).isEmpty());
  EXPECT_EQ(hub.count(MSG_ENCERRA), 0);

  hub.setCaption(caption::ScriptManager);
  clica(w, kBtFim);
  ASSERT_TRUE(hub.waitFor(MSG_GRAVA_AULA, 1, 10000));
  ASSERT_TRUE(hub.waitFor(MSG_ENCERRA, 1, 10000));
  lesson::Aula a;
  QString texto = hub.texts(MSG_GRAVA_AULA).front();
  ASSERT_TRUE(a.Le_TextoAula(texto).accepted);
  ASSERT_EQ(a.Pecas.ubound(1), 3);
  EXPECT_EQ(a.Pecas(1, 1).Texto, QStringLiteral("10/10"));
  EXPECT_EQ(a.Pecas(2, 1).Texto, QStringLiteral("C!ASA$23$2"));
  EXPECT_EQ(a.Pecas(3, 1).Texto, QStringLiteral("s!ol$41$2"));  // as typed
  ASSERT_EQ(a.Modos.ubound(), 1);
  EXPECT_EQ(a.Modos(1).CodModo, 1);
}

// A word holding "<" before a marker's letters, typed by the author on the
// screen; the hub sends another lesson over the edited grid: the player asks
// (answered with its default, "Sim") and the word is stored before the next
// lesson shows. The stored lesson, opened again, shows the word as typed; in
// a pupil's player it lays the word's cells, and the word typed is right.
TEST_F(GradeNaTela, AnAuthorsWordIsAskedForStoredAndPlaysAsTyped) {
  if (!xdo) return;
  FakeHub hub(caption::ScriptManager);
  ASSERT_TRUE(box.startPlayer({QStringLiteral("/HOOK:"), QStringLiteral("/MT:")}));
  QString w = mostra(hub, licao(QStringLiteral("10/10"), {}, 2));
  ASSERT_FALSE(w.isEmpty()) << "the grid did not show";
  clica(w, centroDaCelula(12, 10, 10));
  xdo->type(w, QStringLiteral("B<V"));
  clica(w, centroDaCelula(16, 10, 10));
  EXPECT_FALSE(test::actAndSettle(x->display(), w, [&] { xdo->type(w, QStringLiteral("2<OP")); }).isNull());
  test::saveScreenshot(x->display(), QStringLiteral("grade_palavra_digitada"), w);
  hub.clear();

  EXPECT_TRUE(hub.sendTo(caption::Player, MSG_TEXTO_AULA,
                         licao(QStringLiteral("10/10"), {QStringLiteral("CASA$23$2")}, 2)));
  ASSERT_TRUE(hub.waitFor(MSG_GRAVA_AULA, 1, 20000)) << box.msgboxLog().toStdString();
  EXPECT_TRUE(box.msgboxLog().contains(QStringLiteral("Deseja gravar as alterações antes de sair?")));
  ASSERT_TRUE(hub.waitFor(MSG_DADOS_JOGO, 1, 20000)) << "the next lesson did not start";
  EXPECT_EQ(hub.messages().front().code, MSG_GRAVA_AULA);
  lesson::Aula a;
  QString guardada = hub.texts(MSG_GRAVA_AULA).front();
  ASSERT_TRUE(a.Le_TextoAula(guardada).accepted);
  QStringList itens;
  for (int i = 2; i <= a.Pecas.ubound(1); ++i) itens << a.Pecas(i, 1).Texto;
  // A "<" is written "<>": no marker and no tag reads it.
  EXPECT_EQ(itens, QStringList({QStringLiteral("B<>V$12$2"), QStringLiteral("2<>OP$16$2")}));
  test::saveScreenshot(x->display(), QStringLiteral("grade_proxima_aula"), w);

  // Opened again: the words as typed.
  const QString texto = a.Monta_TextoAula() + QStringLiteral("<TA>CRUZADA");
  w = mostra(hub, texto);
  ASSERT_FALSE(w.isEmpty());
  test::saveScreenshot(x->display(), QStringLiteral("grade_palavra_reaberta"), w);
  EXPECT_TRUE(hub.sendTo(caption::Player, MSG_ENCERRA, QString()));
  ASSERT_TRUE(box.waitForExit()) << "the authoring player did not end";

  // Played: the pupil types the words over their cells.
  const QString cnf = box.configWithoutFlight();
  ASSERT_FALSE(cnf.isEmpty());
  ASSERT_TRUE(box.startPlayer({QStringLiteral("/HOOK:"), cnf}));
  hub.clear();
  w = mostra(hub, texto);
  ASSERT_FALSE(w.isEmpty()) << "the grid did not play";
  EXPECT_FALSE(box.msgboxLog().contains(QStringLiteral("Marcador"))) << box.msgboxLog().toStdString();
  clica(w, centroDaCelula(12, 10, 10));
  xdo->type(w, QStringLiteral("B<V"));
  clica(w, centroDaCelula(16, 10, 10));
  xdo->type(w, QStringLiteral("2<OP"));
  test::saveScreenshot(x->display(), QStringLiteral("grade_palavra_jogada"), w);
  // Judged right, the grid ends by itself.
  ASSERT_TRUE(acaba(hub, w, 1));
  EXPECT_TRUE(
      QRegularExpression(QStringLiteral("^\\d+,A;;;0$")).match(hub.texts(MSG_PROXIMA).front()).hasMatch())
      << hub.texts(MSG_PROXIMA).front().toStdString();
}

// The manager runs script 9006: the pupil fills the crossword, which brings
// the addition by itself; the teacher passes the addition and the clock grid
// over with F3; the vowels marked end the script.
TEST_F(GradeNaTela, TheManagerRunsTheDemoGridScriptToItsLogRow) {
  if (!xdo) return;
  qputenv("TAVELO_SYSDIR", box.path(QStringLiteral("sistema")).toUtf8());
  QString cfg, erro;
  ASSERT_TRUE(
      demo::instala({box.path("dados"), test::programPath("kestal").section('/', 0, -2)}, &cfg, &erro))
      << erro.toStdString();
  semVoo();
  box.setEnv("TAVELO_SYSDIR", box.path("sistema"));
  box.setEnv("TAVELO_DATA_DIR", box.path("dados"));
  const demo::Roteiro* roteiro = demo::roteiro(9006);
  ASSERT_NE(roteiro, nullptr);
  QProcess* kestal =
      box.start("kestal",
                {"/cfg:" + cfg, QStringLiteral("/ROT:9006"), QString("/ALU:%1").arg(demo::kAluno),
                 QString("/CLASSE:%1").arg(demo::kClasse)},
                caption::ScriptManager);
  ASSERT_NE(kestal, nullptr);

  QString w = xdo->waitForWindow(kJanela, 60000);
  ASSERT_FALSE(w.isEmpty()) << "the crossword did not show";
  ASSERT_FALSE(test::waitForPaintedWindow(x->display(), w).isNull()) << "the crossword was not painted";
  test::saveScreenshot(x->display(), QStringLiteral("grade_demo_cruzada"), w);
  const struct {
    int celula;
    const char* palavra;
  } palavras[] = {{15, "flor"}, {23, "casa"}, {27, "bola"}, {42, "estrela"}, {72, "lua"}, {77, "sol"}};
  for (const auto& p : palavras) {
    clica(w, centroDaCelula(p.celula, 10, 10));
    xdo->type(w, QString::fromLatin1(p.palavra));
  }
  ASSERT_FALSE(test::waitForStillPicture(x->display(), w).isNull());
  test::saveScreenshot(x->display(), QStringLiteral("grade_demo_cruzada_feita"), w);
  ASSERT_TRUE(acabaESegue(w)) << "the addition did not come";

  // The addition and the clock grid are passed over; the vowels are marked.
  w = xdo->waitForWindow(kJanela, 30000);
  test::saveScreenshot(x->display(), QStringLiteral("grade_demo_conta"), w);
  ASSERT_TRUE(avanca(w)) << "the clock grid did not come";
  w = xdo->waitForWindow(kJanela, 30000);
  test::saveScreenshot(x->display(), QStringLiteral("grade_demo_hora"), w);
  ASSERT_TRUE(avanca(w)) << "the vowels did not come";
  w = xdo->waitForWindow(kJanela, 30000);
  ASSERT_FALSE(w.isEmpty());
  for (int celula : {13, 15, 33, 35, 53, 54, 74}) clica(w, centroDaCelula(celula, 10, 10));
  ASSERT_FALSE(test::waitForStillPicture(x->display(), w).isNull());
  test::saveScreenshot(x->display(), QStringLiteral("grade_demo_vogais"), w);
  clica(w, kBtFim);

  const QString cadastros = box.path("dados") + "/CADASTROS.MDB";
  QStringList linhas;
  ASSERT_TRUE(FakeHub::waitUntil(
      [&] {
        linhas = manager::test::queryRows(cadastros,
                                          "SELECT RO_Cod, LG_Resp FROM LG_LogAulas WHERE LG_Aluno <> 9999 "
                                          "AND RO_Cod = 9006 ORDER BY LG_Cod");
        return !linhas.isEmpty();
      },
      60000))
      << "no log row was written";
  const QStringList campos = linhas.front().split('\t');
  ASSERT_EQ(campos.size(), 2);
  EXPECT_EQ(campos[0].toInt(), 9006);
  EXPECT_TRUE(
      QRegularExpression(QStringLiteral("^\\d+,A;;;0:;;0:;;0:\\d+,A;;;0:$")).match(campos[1]).hasMatch())
      << campos[1].toStdString();
  qunsetenv("TAVELO_SYSDIR");
}

// The real manager in authoring (/EDITA) runs the demo crossword: words typed
// before and after words that carry figures (in the first row, between
// ESTRELA and LUA, in the free bottom row), a figure taken from the picker
// and the end button's Yes store the lesson in the lesson database, record by
// record as authored: each of the demo's words with its own figure, sound,
// outline and given letters, then the new words, the first with the figure.
TEST_F(GradeNaTela, TheManagerOpensTheDemoCrosswordForAuthoringAndStoresItsSave) {
  if (!xdo) return;
  qputenv("TAVELO_SYSDIR", box.path(QStringLiteral("sistema")).toUtf8());
  QString cfg, erro;
  ASSERT_TRUE(
      demo::instala({box.path("dados"), test::programPath("kestal").section('/', 0, -2)}, &cfg, &erro))
      << erro.toStdString();
  const QString aulas = box.path("dados") + "/RUVO.MDB";
  const auto registros = [&] {
    return manager::test::queryRows(
        aulas,
        "SELECT SP_Texto, FI_Cod, SO_Cod, SP_Contorno FROM SP_SubPecas WHERE AU_Cod = "
        "9161 AND SP_SeqSubPeca = 1 ORDER BY SP_SeqPeca");
  };
  const QStringList autorados = registros();
  ASSERT_GE(autorados.size(), 7);
  box.setEnv("TAVELO_SYSDIR", box.path("sistema"));
  box.setEnv("TAVELO_DATA_DIR", box.path("dados"));
  QProcess* kestal = box.start("kestal",
                               {"/cfg:" + cfg, QString("/ALU:%1").arg(demo::kAluno),
                                QString("/CLASSE:%1").arg(demo::kClasse), QStringLiteral("/EDITA")},
                               caption::ScriptManager);
  ASSERT_NE(kestal, nullptr);
  // As the manager's lesson list does: run lesson 9161, here asked by a peer.
  FakeHub pedido(QStringLiteral("Tavelo | teste"));
  ASSERT_TRUE(pedido.sendTo(caption::ScriptManager, MSG_EXECUTA_AULA, QStringLiteral("9161")));
  const QString w = xdo->waitForWindow(kJanela, 60000);
  ASSERT_FALSE(w.isEmpty()) << "the crossword did not show";
  ASSERT_FALSE(test::waitForPaintedWindow(x->display(), w).isNull()) << "the crossword was not painted";
  test::saveScreenshot(x->display(), QStringLiteral("grade_demo_montagem_aberta"), w);
  for (const auto& [celula, palavra] :
       {std::pair{1, QStringLiteral("OI")}, std::pair{65, QStringLiteral("PA")},
        std::pair{91, QStringLiteral("MAR")}}) {
    clica(w, centroDaCelula(celula, 10, 10));
    EXPECT_FALSE(test::actAndSettle(x->display(), w, [&] { xdo->type(w, palavra); }).isNull())
        << palavra.toStdString() << " did not show";
  }
  // A figure from the suite's picker: "Lumbra", "bola" typed and Enter; then
  // the current cell (100, free) and the figure box's menu, "Insere".
  clica(w, twipsRect(240, 7500, 555, 495).center());
  const QString lumbra = xdo->waitForWindow(kSeletor, 30000);
  ASSERT_FALSE(lumbra.isEmpty()) << "the figure picker did not show";
  xdo->type(lumbra, QStringLiteral("bola"));
  xdo->key(lumbra, {QStringLiteral("Return")});
  ASSERT_TRUE(FakeHub::waitUntil([&] { return xdo->window(kSeletor).isEmpty(); }, 30000));
  clica(w, centroDaCelula(100, 10, 10));
  const QString pid = xdo->run({QStringLiteral("getwindowpid"), w});
  const auto janelas = [&] {
    return xdo->run({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
        .size();
  };
  const auto antes = janelas();
  clica(w, twipsRect(3420 + 60, 7260 + 240, 315, 315).center());
  ASSERT_TRUE(FakeHub::waitUntil([&] { return janelas() > antes; }, 10000)) << "the figure menu did not open";
  EXPECT_FALSE(test::actAndSettle(
                   x->display(), w,
                   [&] {
                     xdo->run({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Return")});
                   })
                   .isNull())
      << "the figure did not show";
  test::saveScreenshot(x->display(), QStringLiteral("grade_demo_montagem"), w);
  clica(w, kBtFim);  // the save question's default is Yes

  QStringList salvos;
  ASSERT_TRUE(FakeHub::waitUntil(
      [&] {
        salvos = registros();
        return salvos.size() == autorados.size() + 3;
      },
      30000))
      << salvos.join(QLatin1Char('|')).toStdString() << "\n"
      << box.msgboxLog().toStdString();
  for (int k = 0; k < autorados.size(); ++k) EXPECT_EQ(salvos[k], autorados[k]) << "record " << k + 1;
  EXPECT_EQ(salvos.value(autorados.size()).section(QLatin1Char('\t'), 0, 0), QStringLiteral("OI$1$2"));
  EXPECT_EQ(salvos.value(autorados.size() + 1).section(QLatin1Char('\t'), 0, 0), QStringLiteral("PA$65$2"));
  EXPECT_EQ(salvos.value(autorados.size() + 2).section(QLatin1Char('\t'), 0, 0), QStringLiteral("MAR$91$2"));
  // The new figure goes with the first new word, laid inside the grid.
  const QStringList nova = salvos.value(autorados.size()).split(QLatin1Char('\t'));
  ASSERT_EQ(nova.size(), 4) << salvos.value(autorados.size()).toStdString();
  EXPECT_NE(nova[1].toInt(), 0) << "no figure record";
  const QStringList pontos = nova[3].split(QRegularExpression(QStringLiteral("[/&]")));
  ASSERT_EQ(pontos.size(), 4) << nova[3].toStdString();
  for (const QString& v : pontos) {
    EXPECT_GE(v.toInt(), 0) << nova[3].toStdString();
    EXPECT_LE(v.toInt(), 100) << nova[3].toStdString();
  }
  qunsetenv("TAVELO_SYSDIR");
}

// The real manager opens each of the demo's four grids for authoring; each is
// saved through "Fim" with no edit, and the lesson's records come back as the
// demo stored them (the written sum keeps its given signs).
TEST_F(GradeNaTela, TheManagerStoresEachDemoGridUnchangedFromAnOpenAndSave) {
  if (!xdo) return;
  qputenv("TAVELO_SYSDIR", box.path(QStringLiteral("sistema")).toUtf8());
  QString cfg, erro;
  ASSERT_TRUE(
      demo::instala({box.path("dados"), test::programPath("kestal").section('/', 0, -2)}, &cfg, &erro))
      << erro.toStdString();
  const QString aulas = box.path("dados") + "/RUVO.MDB";
  const auto registros = [&](int codigo) {
    return manager::test::queryRows(
        aulas, QStringLiteral("SELECT SP_SeqPeca, SP_SeqSubPeca, SP_Texto, FI_Cod, SO_Cod, SP_Contorno, "
                              "SP_Identificador, SP_Opcao, AN_Cod FROM SP_SubPecas WHERE AU_Cod = %1 "
                              "ORDER BY SP_SeqPeca, SP_SeqSubPeca")
                   .arg(codigo));
  };
  const auto modos = [&](int codigo) {
    return manager::test::queryRows(
        aulas, QStringLiteral("SELECT SM_Sequencia, AT_Cod, MD_Cod, SM_Figura, SM_Texto, SM_Som FROM "
                              "SM_SubModos WHERE AU_Cod = %1 ORDER BY SM_Sequencia")
                   .arg(codigo));
  };
  box.setEnv("TAVELO_SYSDIR", box.path("sistema"));
  box.setEnv("TAVELO_DATA_DIR", box.path("dados"));
  QProcess* kestal = box.start("kestal",
                               {"/cfg:" + cfg, QString("/ALU:%1").arg(demo::kAluno),
                                QString("/CLASSE:%1").arg(demo::kClasse), QStringLiteral("/EDITA")},
                               caption::ScriptManager);
  ASSERT_NE(kestal, nullptr);
  FakeHub pedido(QStringLiteral("Tavelo | teste"));
  for (int codigo : {9161, 9162, 9163, 9164}) {
    SCOPED_TRACE(codigo);
    const QStringList autorados = registros(codigo), modosAutorados = modos(codigo);
    ASSERT_GE(autorados.size(), 2);
    ASSERT_FALSE(modosAutorados.isEmpty());
    ASSERT_TRUE(pedido.sendTo(caption::ScriptManager, MSG_EXECUTA_AULA, QString::number(codigo)));
    const QString w = xdo->waitForWindow(kJanela, 60000);
    ASSERT_FALSE(w.isEmpty()) << "the grid did not show";
    ASSERT_FALSE(test::waitForPaintedWindow(x->display(), w).isNull()) << "the grid was not painted";
    test::saveScreenshot(x->display(), QStringLiteral("grade_demo_montagem_%1").arg(codigo), w);
    clica(w, kBtFim);  // the save question's default is Yes
    // The authoring screen goes once the manager has taken the save.
    ASSERT_TRUE(FakeHub::waitUntil([&] { return xdo->window(kJanela).isEmpty(); }, 30000))
        << box.msgboxLog().toStdString();
    const auto linhas = [](const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); };
    EXPECT_EQ(linhas(registros(codigo)), linhas(autorados));
    EXPECT_EQ(linhas(modos(codigo)), linhas(modosAutorados));
  }
  qunsetenv("TAVELO_SYSDIR");
}

}  // namespace
}  // namespace tavelo
