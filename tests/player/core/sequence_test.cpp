// The hub's messages in orders nobody planned, through the real core, its panel
// and a test form: the next lesson or the end arriving inside the player's own
// reports to the hub, during every wait of a right or a wrong answer's
// feedback, while each of the player's boxes is open, and the time limit
// during the last reward's flight. What arrives waits for the work it came
// into, runs once and in order afterwards, and acts on the lesson it was meant
// for; nothing of the old lesson's feedback reaches the new one or the hub.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>
#include <utility>

#include <gtest/gtest.h>

#include "common/util/launcher.h"
#include "common/util/msgbox.h"
#include "common/util/sound_device.h"
#include "player/core/core_session.h"
#include "player/forms/forms_setup.h"
#include "player/forms/panel/ctr.h"
#include "player/forms/services/rewards.h"
#include "player/forms/startup/player_application.h"
#include "support/input.h"

namespace tavelo::player {
namespace {

using sessao::CoreSession;
using sessao::lessonText;
using sessao::mode;

// A message of the hub for the player.
struct Mensagem {
  quint32 codigo;
  QString texto;
};

// What the player looked like at one moment.
struct Retrato {
  int inicios = 0;
  bool encerrado = false;
  int proximas = 0;
  bool operator==(const Retrato&) const = default;
};

void PrintTo(const Retrato& r, std::ostream* os) {
  *os << "{starts " << r.inicios << ", ended " << r.encerrado << ", 2069s " << r.proximas << "}";
}

class Sequencia : public CoreSession {
 protected:
  void SetUp() override {
    // The hub answers from inside its dispatcher, while the player's send
    // waits, as the manager does: the next lesson inside the 2069 that asks.
    hub_.replies().add([this](quint32 codigo, const QString&) -> QList<::tavelo::test::Reply> {
      if (codigo == quando_) entrega();
      return {};
    });
  }

  // The next time the player sends `codigo`, the hub delivers `mensagens`.
  void aoReceber(quint32 codigo, const QList<Mensagem>& mensagens) {
    quando_ = codigo;
    pendentes_ = mensagens;
  }
  // Delivers what is pending to the player's dispatcher, as its window would,
  // and notes what the player looked like just before and just after.
  void entrega() {
    const QList<Mensagem> m = std::exchange(pendentes_, {});
    quando_ = 0;
    if (m.isEmpty()) return;
    antesDaEntrega_ = retrato();
    for (const Mensagem& e : m) respostas_ << core_.TrataWM_COPYDATA(hub_.handle(), e.codigo, e.texto);
    depoisDaEntrega_ = retrato();
    entregue_ = true;
  }
  Retrato retrato() const { return {core_.coreState().lessonStarts, core_.ended(), hub_.count(MSG_PROXIMA)}; }

  void clica(QAbstractButton* botao) { QTest::mouseClick(botao, Qt::LeftButton); }

  // Lesson B: seven items and its own first mode, 3.
  const QString licaoB_ = lessonText(7, {mode(3)}) + QStringLiteral("<TA>teste");
  const Mensagem proxima_{MSG_TEXTO_AULA, licaoB_};
  const Mensagem fim_{MSG_ENCERRA, QString()};

  // What the lesson after the sequence must show: lesson B running, or the
  // player ended with nothing left on the screen.
  void confereDepois(const Mensagem& m, int iniciosAntes) {
    const CoreState& n = core_.coreState();
    if (m.codigo == MSG_TEXTO_AULA) {
      EXPECT_EQ(n.lessonStarts, iniciosAntes + 1) << "lesson B did not start once";
      EXPECT_EQ(n.N_Pecas, 7);
      EXPECT_EQ(n.Modo, 3);
      EXPECT_TRUE(forma_.loaded());
      EXPECT_TRUE(core_.panelVisible());
      EXPECT_FALSE(n.Ocupado);
      EXPECT_FALSE(n.Proxima_Pedida) << "lesson B starts with the old lesson's request";
      EXPECT_FALSE(core_.ended());
    } else {
      EXPECT_TRUE(core_.ended());
      EXPECT_FALSE(forma_.loaded());
      EXPECT_FALSE(core_.panelVisible());
    }
  }

  quint32 quando_ = 0;
  QList<Mensagem> pendentes_;
  bool entregue_ = false;
  Retrato antesDaEntrega_, depoisDaEntrega_;
  QList<bool> respostas_;
};

// ---- Inside the player's own reports ---------------------------------------------

struct Relato {
  const char* name;
  quint32 envio;  // the report the hub answers inside
  std::function<void(Sequencia&, CoreSession&)> acao;
};

class InsideAReport : public Sequencia, public ::testing::WithParamInterface<std::tuple<Relato, quint32>> {
 public:
  PlayerCore& core() { return core_; }
  sessao::TestForm& forma() { return forma_; }
  void clicaEm(QAbstractButton* b) { clica(b); }
  void iniciaA() { startLesson(lessonText(3, {mode(1)})); }
};

const Relato kRelatos[] = {
    {"NextButton", MSG_PROXIMA,
     [](Sequencia& s, CoreSession&) {
       auto& t = static_cast<InsideAReport&>(s);
       t.clicaEm(t.core().panel().Proxima);
     }},
    {"PreviousButton", MSG_ANTERIOR,
     [](Sequencia& s, CoreSession&) {
       auto& t = static_cast<InsideAReport&>(s);
       t.clicaEm(t.core().panel().Anterior);
     }},
    // A restart reports the answers so far with 2111.
    {"RestartButton", MSG_HISTORICO,
     [](Sequencia& s, CoreSession&) {
       auto& t = static_cast<InsideAReport&>(s);
       t.clicaEm(t.core().panel().Modifica);
     }},
    // The last reward of the row asks for the next lesson from inside Acerto.
    {"FullRow", MSG_PROXIMA,
     [](Sequencia& s, CoreSession&) {
       auto& t = static_cast<InsideAReport&>(s);
       t.core().coreState().Recompensas1 = 4;
       t.clicaEm(t.forma().certo);
     }},
};

TEST_P(InsideAReport, TheHubsMessageWaitsForTheWorkThatSentTheReport) {
  const auto& [relato, codigo] = GetParam();
  iniciaA();
  ASSERT_TRUE(forma_.loaded());
  clica(forma_.certo);  // an answer, so that every report carries one
  const int inicios = core_.coreState().lessonStarts;
  const Mensagem m = codigo == MSG_TEXTO_AULA ? proxima_ : fim_;
  aoReceber(relato.envio, {m});
  relato.acao(*this, *this);
  ASSERT_TRUE(entregue_) << "the player sent no " << relato.envio;
  // Nothing of it ran inside the report: the lesson was the same, the player not ended.
  EXPECT_EQ(depoisDaEntrega_, antesDaEntrega_);
  EXPECT_EQ(respostas_, QList<bool>{true});
  EXPECT_EQ(hub_.count(relato.envio), 1);
  confereDepois(m, inicios);
}

INSTANTIATE_TEST_SUITE_P(Reports, InsideAReport,
                         ::testing::Combine(::testing::ValuesIn(kRelatos),
                                            ::testing::Values(quint32(MSG_TEXTO_AULA), quint32(MSG_ENCERRA))),
                         [](const ::testing::TestParamInfo<std::tuple<Relato, quint32>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == MSG_TEXTO_AULA ? "_NextLesson" : "_End");
                         });

// The ready message (2123) is sent while the lesson starts: what the hub sends
// inside it acts once the start has finished, so a lesson ended there leaves no
// form loaded and started.
TEST_F(Sequencia, InsideTheReadyMessageTheStartFinishesFirst) {
  for (const Mensagem& m : {proxima_, fim_}) {
    SCOPED_TRACE(m.codigo);
    const int inicios = core_.coreState().lessonStarts;
    respostas_.clear();
    aoReceber(MSG_DADOS_JOGO, {m});
    startLesson(lessonText(3, {mode(1)}));
    ASSERT_TRUE(entregue_);
    EXPECT_EQ(depoisDaEntrega_, antesDaEntrega_);
    EXPECT_EQ(respostas_, QList<bool>{true});
    confereDepois(m, inicios + 1);
    entregue_ = false;
  }
  // Ended: a lesson sent now plays nothing.
  core_.TrataWM_COPYDATA(hub_.handle(), MSG_TEXTO_AULA, licaoB_);
  EXPECT_FALSE(forma_.loaded());
}

// The activity loaded again (the pupil's F2, the next step after a right
// answer) says it is ready as a start does, and the teacher's new script may
// send its first lesson inside that message: the reload finishes, then that
// lesson starts once, and the old one is not loaded again over it.
TEST_F(Sequencia, InsideARestartsReadyMessageTheNewLessonStartsOnceTheRestartIsDone) {
  const std::pair<const char*, std::function<void()>> recargas[] = {
      {"F2", [this] { clica(core_.panel().Modifica); }},
      {"a right answer's next step", [this] { core_.Proximo_Passo(); }},
  };
  for (const auto& [nome, recarrega] : recargas) {
    SCOPED_TRACE(nome);
    startLesson(lessonText(3, {mode(1)}));
    ASSERT_TRUE(forma_.loaded());
    clica(forma_.certo);
    const int inicios = core_.coreState().lessonStarts;
    const int cargas = forma_.cargas;
    entregue_ = false;
    respostas_.clear();
    aoReceber(MSG_DADOS_JOGO, {proxima_});
    {
      // The pupil's click or key is one event of the program's loop.
      const HandlerGate::EventScope evento(core_.gate());
      recarrega();
    }
    ASSERT_TRUE(entregue_) << "the activity loaded again without a ready message";
    EXPECT_EQ(depoisDaEntrega_, antesDaEntrega_) << "the new lesson ran inside the restart";
    EXPECT_EQ(respostas_, QList<bool>{true});
    confereDepois(proxima_, inicios);
    EXPECT_EQ(forma_.cargas, cargas + 2) << "the restart's load, then the new lesson's, and no other";
    // The pupil's keys are the new lesson's now.
    clica(forma_.errado);
    EXPECT_EQ(core_.coreState().Respostas.count(QStringLiteral(",E;")), 1);
    EXPECT_EQ(core_.coreState().Respostas.count(QStringLiteral(",A;")), 0);
  }
}

// ---- During every wait of the feedback ---------------------------------------------------

struct Espera {
  const char* name;
  const char* retornos;  // the feedback settings
  int recompensas;       // player 1's count before the answer
  bool certo;            // the answer: right or wrong
  bool pulso;            // the wait is the reward image's pulse after its flight
};

const Espera kEsperas[] = {
    // The last reward flies in: it would fill the row and ask for the next lesson.
    {"LastRewardsFlight", "[ACERTO]\r\nINC_RECO: 1\r\n[RECOMPENSA]\r\nMAX: 5\r\nANIMA: 1\r\n", 4, true,
     false},
    {"RewardImagesPulse", "[ACERTO]\r\nINC_RECO: 1\r\n[RECOMPENSA]\r\nMAX: 5\r\nANIMA: 1\r\n", 4, true, true},
    {"PunishmentsFlight", "[ERRO]\r\nINC_PUNI: 2\r\n[RECOMPENSA]\r\nMAX: 5\r\nANIMA: 0\r\n", 2, false, false},
    // The row is full: its action's frames, then (the marks box ticked) the next lesson.
    {"FullRowsActionFrames",
     "[ACERTO]\r\nINC_RECO: 1\r\nANIMAÇÃO: 1-TEMPO=2;ANIMAÇÃO=feliz\r\n[RECOMPENSA]\r\nMAX: 5\r\nANIMA: "
     "0\r\n",
     5, true, false},
    {"WrongAnswersActionFrames",
     "[ERRO]\r\nINC_PUNI: 1\r\nANIMAÇÃO: 1-TEMPO=2;ANIMAÇÃO=triste\r\n[RECOMPENSA]\r\nMAX: 5\r\nANIMA: 0\r\n",
     0, false, false},
};

// Calls back once, from the event loop, when the reward image is painted
// after its flight has ended: the image's pulse is running then.
class Pulso : public QObject {
 public:
  Pulso(PlayerCore& core, QLabel* imagem, std::function<void()> acao) : core_(core), acao_(std::move(acao)) {
    imagem->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    const Anim* anim = core_.services().currentAnim();
    if (e->type() == QEvent::Paint && anim && !anim->T->isActive() && acao_)
      QTimer::singleShot(0, this, std::exchange(acao_, {}));
    return false;
  }

 private:
  PlayerCore& core_;
  std::function<void()> acao_;
};

class DuringAWait : public Sequencia, public ::testing::WithParamInterface<std::tuple<Espera, quint32>> {
 protected:
  void TearDown() override { core_.services().setAnimObserver({}); }
};

TEST_P(DuringAWait, TheHubsMessageWaitsAndTheFeedbackStopsForIt) {
  const auto& [espera, codigo] = GetParam();
  retornos_ = QString::fromUtf8(espera.retornos).toLatin1();  // an ANSI file, as the player reads it
  startLesson(lessonText(3, {mode(1)}), QStringLiteral("/HOOK: /AM:") + box_.path(QStringLiteral("m.mar")));
  ASSERT_TRUE(forma_.loaded());
  core_.coreState().Recompensas1 = static_cast<qint16>(espera.recompensas);
  const int inicios = core_.coreState().lessonStarts;
  const Mensagem m = codigo == MSG_TEXTO_AULA ? proxima_ : fim_;
  pendentes_ = {m};
  bool naEspera = false;
  std::unique_ptr<Pulso> pulso;
  if (espera.pulso) {
    pulso = std::make_unique<Pulso>(core_, core_.panel().Rec[4], [&] {
      naEspera = core_.services().currentAnim() != nullptr;
      entrega();
    });
    // The pupil's click on the flying figure ends the flight early.
    int quadros = 0;
    core_.services().setAnimObserver([&](const QRect&, int) {
      if (++quadros == 2) QTest::mouseClick(core_.services().currentAnim()->PP, Qt::LeftButton);
    });
  } else {
    int quadros = 0;
    core_.services().setAnimObserver([&](const QRect&, int) {
      if (++quadros != 2) return;
      naEspera = true;
      entrega();
    });
  }
  clica(espera.certo ? forma_.certo : forma_.errado);
  ASSERT_TRUE(entregue_ && naEspera) << "the wait did not come";
  EXPECT_EQ(depoisDaEntrega_, antesDaEntrega_) << "the message ran inside the feedback";
  EXPECT_EQ(respostas_, QList<bool>{true});
  // The feedback stopped at its wait: the old lesson asked for no next one
  // and its count was not carried on; the answer given goes to the hub once,
  // as the lesson goes, as that lesson's.
  EXPECT_EQ(hub_.count(MSG_PROXIMA), 0);
  ASSERT_EQ(hub_.count(MSG_HISTORICO), 1);
  EXPECT_TRUE(hub_.texts(MSG_HISTORICO).front().startsWith(espera.certo ? "0,A;;" : "0,E;;"))
      << hub_.texts(MSG_HISTORICO).front().toStdString();
  confereDepois(m, inicios);
  EXPECT_FALSE(QApplication::overrideCursor()) << "the busy pointer outlives the feedback";
}

INSTANTIATE_TEST_SUITE_P(Waits, DuringAWait,
                         ::testing::Combine(::testing::ValuesIn(kEsperas),
                                            ::testing::Values(quint32(MSG_TEXTO_AULA), quint32(MSG_ENCERRA))),
                         [](const ::testing::TestParamInfo<std::tuple<Espera, quint32>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == MSG_TEXTO_AULA ? "_NextLesson" : "_End");
                         });

// The time limit runs out while the last reward flies: the lesson is finished
// once (its answers with 2111), and the flight does not go on to fill the row
// and ask for the next lesson with the same answers.
TEST_F(Sequencia, TheTimeLimitDuringTheLastRewardsFlightFinishesTheLessonOnce) {
  retornos_ = "[ACERTO]\r\nINC_RECO: 1\r\n[RECOMPENSA]\r\nMAX: 5\r\nANIMA: 1\r\n";
  const QString aa = writeFile(QStringLiteral("aa.txt"), "1\r\n\r\n4\r\n\r\n0\r\n2=600\r\nAna\r\nRui\r\n");
  startLesson(lessonText(3, {mode(1)}), QStringLiteral("/HOOK: /AA:") + aa);
  ASSERT_TRUE(forma_.loaded());
  core_.panel().Aluno[1]->setText(QStringLiteral("Ana"));
  ASSERT_EQ(core_.coreState().Recompensas1, 4);
  int quadros = 0;
  bool concluida = false;
  core_.services().setAnimObserver([&](const QRect&, int) {
    ++quadros;
    // The limit's next tick passes it.
    if (quadros == 1) {
      core_.coreState().Tempo_Limite = 0;
      core_.panel().Tempo_Max->start(1);
    }
    if (quadros > 1 && !concluida) concluida = hub_.count(MSG_HISTORICO) == 1;
  });
  clica(forma_.certo);
  core_.services().setAnimObserver({});
  EXPECT_TRUE(concluida) << "the limit did not run out during the flight";
  EXPECT_EQ(hub_.count(MSG_HISTORICO), 1);
  EXPECT_EQ(hub_.texts(MSG_HISTORICO).value(0), QStringLiteral("0,A,Ana;;;4;0;0"));
  EXPECT_EQ(hub_.count(MSG_PROXIMA), 0) << "the flight asked for the next lesson after the lesson ended";
  EXPECT_EQ(core_.coreState().Recompensas1, 4);
  EXPECT_FALSE(forma_.loaded());
  EXPECT_FALSE(core_.coreState().Ocupado);
}

// ---- While each box is open ---------------------------------------------------------------

// Answers each box after delivering, while it is open, what the test gives it.
class CaixaQueEntrega {
 public:
  explicit CaixaQueEntrega(std::function<void()> naCaixa)
      : naCaixa_(std::move(naCaixa)),
        antes_(setMessageBoxHandler([this](const QString& texto, int estilo, const QString&) {
          textos << texto;
          if (naCaixa_) std::exchange(naCaixa_, {})();
          return defaultAnswer(estilo);
        })) {}
  ~CaixaQueEntrega() { setMessageBoxHandler(antes_); }
  QStringList textos;

 private:
  std::function<void()> naCaixa_;
  MessageBoxHandler antes_;
};

struct Caixa {
  const char* name;
  const char* texto;  // what the box says
  std::function<void(Sequencia&)> abre;
};

class WhileABoxIsOpen : public Sequencia, public ::testing::WithParamInterface<Caixa> {
 public:
  PlayerCore& core() { return core_; }
  sessao::TestForm& forma() { return forma_; }
  ::tavelo::test::FakeHub& hub() { return hub_; }
  void clicaEm(QAbstractButton* b) { clica(b); }
  void iniciaA() { startLesson(lessonText(3, {mode(1)})); }
  QString pasta(const QString& nome) { return box_.path(nome); }
};

const Caixa kCaixas[] = {
    {"LessonItsFormRefuses", "não pôde ser iniciada",
     [](Sequencia& s) {
       auto& t = static_cast<WhileABoxIsOpen&>(s);
       t.forma().recusa = true;
       t.iniciaA();
     }},
    {"ErrorInAHandler", "interrompida por um erro",
     [](Sequencia& s) {
       auto& t = static_cast<WhileABoxIsOpen&>(s);
       t.iniciaA();
       t.clicaEm(t.forma().certo);
       deliverGuarded(&t.core(), []() -> bool { throw std::out_of_range("item 9"); });
     }},
    {"NoHubForTheNextLesson", "Problemas na comunicação",
     [](Sequencia& s) {
       auto& t = static_cast<WhileABoxIsOpen&>(s);
       t.iniciaA();
       t.hub().setCaption(QStringLiteral("Outro programa"));
       t.clicaEm(t.core().panel().Proxima);
     }},
    // The games list names a program that is not installed here.
    {"GameNotInstalled", "JOGO9.EXE",
     [](Sequencia& s) {
       auto& t = static_cast<WhileABoxIsOpen&>(s);
       QDir().mkpath(t.pasta(QStringLiteral("sistema/TAVELO2001/DBZUDUDO/Jogos")));
       QFile jogo(t.pasta(QStringLiteral("sistema/TAVELO2001/DBZUDUDO/Jogos/JOGO9.EXE")));
       EXPECT_TRUE(jogo.open(QIODevice::WriteOnly));
       jogo.close();
       t.iniciaA();
       t.core().TrataWM_COPYDATA(0, MSG_DADOS_JOGO, QStringLiteral("1#JOGO9.EXE;Corrida;Um jogo"));
       t.clicaEm(t.core().panel().CmdJogos[0]);
     }},
};

TEST_P(WhileABoxIsOpen, TheHubsMessagesWaitForItThenRunInOrder) {
  qputenv("TAVELO_SYSDIR", box_.path(QStringLiteral("sistema")).toUtf8());
  RecordingProgramRunner programas;
  int inicios = -1;
  CaixaQueEntrega caixa([&] {
    inicios = core_.coreState().lessonStarts;
    pendentes_ = {proxima_, fim_};
    entrega();
  });
  GetParam().abre(*this);
  qunsetenv("TAVELO_SYSDIR");
  ASSERT_TRUE(entregue_) << "no box was shown";
  EXPECT_TRUE(caixa.textos.value(0).contains(QString::fromUtf8(GetParam().texto)))
      << caixa.textos.value(0).toStdString();
  EXPECT_EQ(depoisDaEntrega_, antesDaEntrega_) << "a message ran while the box was open";
  EXPECT_EQ(respostas_, (QList<bool>{true, true}));
  // In order, once the box closed: lesson B started once, then the end.
  QApplication::processEvents();
  EXPECT_EQ(core_.coreState().lessonStarts, inicios + 1);
  EXPECT_TRUE(core_.ended());
  EXPECT_FALSE(forma_.loaded());
  // A next-lesson request made for the lesson before the box stays with it.
  for (const QString& t : hub_.texts(MSG_PROXIMA)) EXPECT_NE(t, QStringLiteral(";;0"));
  EXPECT_TRUE(programas.calls.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Boxes, WhileABoxIsOpen, ::testing::ValuesIn(kCaixas),
                         [](const ::testing::TestParamInfo<Caixa>& info) {
                           return std::string(info.param.name);
                         });

// ---- An error in the start of a lesson that waited -------------------------------------------

// Lesson B comes inside the 2069 of the teacher's ">>" and waits for that
// click's work; then its start fails. The error is handled as that of a lesson
// that came while the player was idle: the player says so and asks for the
// next lesson, where it used to end the whole program at the click's end.
TEST_F(Sequencia, AnErrorInTheStartOfALessonThatWaitedStopsThatLessonAlone) {
  startLesson(lessonText(3, {mode(1)}));
  ASSERT_TRUE(forma_.loaded());
  forma_.falha = true;
  aoReceber(MSG_PROXIMA, {proxima_});
  clica(core_.panel().Proxima);
  ASSERT_TRUE(entregue_);
  EXPECT_EQ(respostas_, QList<bool>{true});
  // The player's application object delivers the event loop's events so.
  EXPECT_FALSE(deliverGuarded(&core_, [] {
    QCoreApplication::sendPostedEvents();
    return true;
  })) << "the error did not reach the player's handling";
  EXPECT_EQ(core_.coreState().N_Pecas, 7) << "lesson B did not start";
  EXPECT_EQ(hub_.count(MSG_PROXIMA), 2) << "B's stop was not reported";
  EXPECT_TRUE(
      boxes_.prompts().join(QLatin1Char('|')).contains(QStringLiteral("interrompida por um erro (item 9)")))
      << boxes_.prompts().join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(forma_.loaded());
  EXPECT_FALSE(core_.panelVisible());
  // The player goes on: the next lesson plays.
  forma_.falha = false;
  startLesson(lessonText(3, {mode(1)}));
  EXPECT_TRUE(forma_.loaded());
}

// ---- While a lesson's start redraws the rewards ---------------------------------------------------

// A folder for media files whose path the lookup takes whole (no "-" in it).
class Midia {
 public:
  Midia() : dir_(QDir::tempPath() + QStringLiteral("/midiaXXXXXX")) {}
  QString figura() {
    const QString arquivo = dir_.filePath(QStringLiteral("estrela.png"));
    QImage estrela(16, 16, QImage::Format_RGB32);
    estrela.fill(Qt::yellow);
    estrela.save(arquivo, "PNG");
    return arquivo;
  }
  QString som() {
    QFile f(dir_.filePath(QStringLiteral("palmas.wav")));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("RIFF");
    return f.fileName();
  }

 private:
  QTemporaryDir dir_;
};

struct Redesenho {
  const char* name;
  std::function<void(Ctr&)> acao;  // what the teacher does, twice over, while the row is redrawn
  bool limpa;                      // it clears the row
};

const Redesenho kRedesenhos[] = {
    {"NextButton", [](Ctr& p) { ::tavelo::test::clickThrough(p.Proxima); }, false},
    {"F3", [](Ctr& p) { QTest::keyClick(&p, Qt::Key_F3); }, false},
    {"EndButton", [](Ctr& p) { ::tavelo::test::clickThrough(p.Termina); }, false},
    {"F7", [](Ctr& p) { QTest::keyClick(&p, Qt::Key_F7); }, true},
    {"ClearButton", [](Ctr& p) { ::tavelo::test::clickThrough(p.Limpa_Reco); }, true},
};

class WhileTheRowIsRedrawn : public Sequencia, public ::testing::WithParamInterface<Redesenho> {};

// Lesson B starts with three rewards of player 1 kept (its players' state
// file), which the start redraws one by one, each image pulsing for a moment.
// B does not show yet: ">>" and the end, meant for the lesson that went, do
// not stop it (the hub, which sent B, would never send another), and B starts
// and takes the pupil's answer. F7 clears the row for good: the redraw does
// not draw the rewards back.
TEST_P(WhileTheRowIsRedrawn, TheLessonAndItsRowFollowWhatTheTeacherDid) {
  const Redesenho& r = GetParam();
  Midia midia;
  retornos_ =
      ("[ACERTO]\r\nINC_RECO: 1\r\n[RECOMPENSA]\r\nMAX: 5\r\nANIMA: 0\r\nFIGURAS: " + midia.figura() + "\r\n")
          .toLatin1();
  const QString aa = writeFile(QStringLiteral("aa.txt"), "1\r\n\r\n3\r\n");
  bool naPausa = false;
  QObject dono;
  QTimer::singleShot(0, &dono, [&] {
    // The first wait of the start that lets events through: the first image's pulse.
    naPausa = core_.services().currentAnim() != nullptr && !core_.panel().Rec[0]->pixmap().isNull();
    r.acao(core_.panel());
    r.acao(core_.panel());
  });
  startLesson(lessonText(3, {mode(1)}), QStringLiteral("/HOOK: /AA:") + aa);
  ASSERT_TRUE(naPausa) << "the teacher acted outside the redraw";
  // The pupil answers in B if it shows (a window never shown takes no click).
  if (forma_.windowHandle()) ::tavelo::test::clickThrough(forma_.certo);

  const CoreState& n = core_.coreState();
  QStringList linha;
  for (const QLabel* imagem : core_.panel().Rec) linha << (imagem->pixmap().isNull() ? "-" : "*");
  EXPECT_EQ(hub_.count(MSG_PROXIMA) + hub_.count(MSG_ENCERRA), 0) << "B was stopped before it showed";
  EXPECT_TRUE(forma_.loaded());
  EXPECT_TRUE(core_.panelVisible());
  EXPECT_EQ(n.Respostas.toStdString(), "0,A;");
  if (r.limpa) {
    // The answer's reward is the one reward there is.
    EXPECT_EQ(n.Recompensas1, 1);
    EXPECT_EQ(linha.join(QString()).toStdString(), "*----");
  } else {
    EXPECT_EQ(n.Recompensas1, 4);
    EXPECT_EQ(linha.join(QString()).toStdString(), "****-");
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, WhileTheRowIsRedrawn, ::testing::ValuesIn(kRedesenhos),
                         [](const ::testing::TestParamInfo<Redesenho>& info) {
                           return std::string(info.param.name);
                         });

// Lesson B comes while a reward of lesson A flies in with its sound: A's
// feedback stops, and its sound with it, rather than playing on into B.
TEST_F(Sequencia, ALessonSentDuringARewardsFlightSilencesItsSound) {
  DispositivoSomGravador som;
  Midia midia;
  retornos_ =
      ("[ACERTO]\r\nINC_RECO: 1\r\n[RECOMPENSA]\r\nMAX: 5\r\nANIMA: 1\r\nSOM: " + midia.som() + "\r\n")
          .toLatin1();
  startLesson(lessonText(3, {mode(1)}));
  ASSERT_TRUE(forma_.loaded());
  core_.coreState().Placa_Som = true;
  const int inicios = core_.coreState().lessonStarts;
  pendentes_ = {proxima_};
  bool tocava = false;
  int quadros = 0;
  core_.services().setAnimObserver([&](const QRect&, int) {
    if (++quadros != 2) return;
    tocava = som.tocando;
    entrega();
  });
  clica(forma_.certo);
  core_.services().setAnimObserver({});
  ASSERT_TRUE(entregue_);
  EXPECT_TRUE(tocava) << "the reward played no sound";
  EXPECT_FALSE(som.tocando) << "A's reward sound plays on into lesson B";
  confereDepois(proxima_, inicios);
}

// The marks box ticked while the marks file has no name (an AM item with a
// file, then an empty one): marks are not written, and nothing beeps for them.
TEST_F(Sequencia, WithoutAMarksFileNameTheTickedBoxRecordsNothing) {
  int bipes = 0;
  const std::function<void()> campainha = setBeeper([&] { ++bipes; });
  const QString marcas = box_.path(QStringLiteral("m.mar"));
  startLesson(lessonText(3, {mode(1)}), QStringLiteral("/HOOK: /AM:%1 /AM:").arg(marcas));
  ASSERT_TRUE(core_.panel().Grava->isChecked());
  ASSERT_TRUE(forma_.loaded());
  clica(forma_.certo);
  clica(core_.panel().Proxima);
  setBeeper(campainha);
  EXPECT_EQ(core_.coreState().Respostas, QStringLiteral("0,A;"));
  EXPECT_EQ(hub_.count(MSG_PROXIMA), 1);
  EXPECT_EQ(bipes, 0);
  EXPECT_FALSE(QFile::exists(marcas));
}

// ---- The end and the last window ---------------------------------------------------------------

// Runs the program's event loop until it quits or the time is up: 0 when it
// quit. As in the player, the last window closing does not end it by itself.
int rodaAteSair(int ms) {
  QTimer limite;
  limite.setSingleShot(true);
  QObject::connect(&limite, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  limite.start(ms);
  const bool antes = QApplication::quitOnLastWindowClosed();
  QApplication::setQuitOnLastWindowClosed(false);
  const int saida = QApplication::exec();
  QApplication::setQuitOnLastWindowClosed(antes);
  return saida;
}

// The hub's end during a reward's flight: the player ends once the feedback
// is over and the program quits, instead of finding the flight's window open
// and running on without a window.
TEST_F(Sequencia, TheEndDuringAFlightQuitsTheProgramAfterIt) {
  retornos_ = "[ACERTO]\r\nINC_RECO: 1\r\n[RECOMPENSA]\r\nMAX: 5\r\nANIMA: 1\r\n";
  startLesson(lessonText(3, {mode(1)}));
  hub_.window()->hide();
  int quadros = 0;
  core_.services().setAnimObserver([&](const QRect&, int) {
    if (++quadros == 2) core_.TrataWM_COPYDATA(hub_.handle(), MSG_ENCERRA, QString());
  });
  QObject dono;
  QTimer::singleShot(0, &dono, [&] { clica(forma_.certo); });
  EXPECT_EQ(rodaAteSair(20000), 0) << "the player did not quit after its end";
  core_.services().setAnimObserver({});
  EXPECT_TRUE(core_.ended());
}

// A window of the program still open when the end comes keeps it until that
// window goes; then it quits.
TEST_F(Sequencia, AfterTheEndTheProgramQuitsWithItsLastWindow) {
  startLesson(lessonText(3, {mode(1)}));
  hub_.window()->hide();
  QWidget figura;
  figura.setWindowTitle(QStringLiteral("figura"));
  figura.show();
  QObject dono;
  QTimer::singleShot(0, &dono, [&] {
    core_.TrataWM_COPYDATA(hub_.handle(), MSG_ENCERRA, QString());
    QTimer::singleShot(0, &figura, &QWidget::close);
  });
  EXPECT_EQ(rodaAteSair(20000), 0) << "the player did not quit with its last window";
  EXPECT_TRUE(core_.ended());
}

}  // namespace
}  // namespace tavelo::player
