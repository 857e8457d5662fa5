// The pupil's answers with the real programs together on a virtual display:
// the player with the script manager, the player with the block runner, the
// player with the manager and two block runners open at once (beside the
// calculator, the drawing editor and the book viewer, each hub closed and
// started again at any moment), and the lesson runner with the manager and
// the player. A driver, from a seed it prints (TAVELO_SEED gives it
// again), acts as the pupil and as the teacher at random moments for a
// bounded time (TAVELO_RANDOM_SECONDS): the pupil answers the conditioning
// lesson with its keys (the operator's figure, then its letter: right, or
// another letter: wrong), restarts the activity, moves on, back or ends; the
// teacher starts another script at either hub (now and then right on the
// heels of a pupil's key), chooses another pupil or class at any moment
// (right after a wrong answer included, with nothing reported before), ticks
// the block runner's figure copy and clicks a script, asks for sheets and
// closes their window at once, opens and closes the lesson runner over the
// script the manager runs, and closes the manager while the pupil plays; the
// lesson database now and then cannot be read as the pupil steps on. Every
// program's handlers are slowed at their edges by random delays
// (TAVELO_TEST_DELAY), so that reports and lessons cross on their way. A
// last set runs three teacher programs at once (the lesson runner, kestal's
// command line and the block runner) at the programs' own speed, and their
// closes alone, a row of a table each.
//
// The oracle is the pupil's: every answer the player marked in its marks file
// (one line per right or wrong answer, as the pupil gave it) is in the answer
// log exactly once, in a row of the hub whose lesson it was given in, under
// that lesson's script and the pupil and class that hub had chosen at the
// moment she answered; each script goes on from the lesson the pupil is in;
// and each sheet counts exactly the runs of its own pupil, class and period.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QWidget>

#include <csignal>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include "common/transport/hub_watch.h"
#include "common/transport/mod_kestal.h"
#include "common/util/ansi.h"
#include "common/util/twips.h"
#include "common/util/window_registry.h"
#include "demo/catalogo.h"
#include "demo/instalacao.h"
#include "lessons/core/grade.h"
#include "manager/core/manager_core.h"
#include "support/demo_install.h"
#include "support/peer_process.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/wait.h"
#include "support/x_tools.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo {
namespace {

using manager::test::queryRows;
using manager::test::runSql;

// The scripts of the test: A's first lesson is the conditioning, where the
// pupil answers; its other lessons and B's take no answer from her. Each
// lesson has a form of its own, so that the screen tells which one shows.
constexpr int kRoteiroA = 9091;
constexpr int kRoteiroB = 9092;
const QString kCondicionamento = QStringLiteral("Condicionamento");
const QString kDomino = QStringLiteral("Dominó");
const QString kPares = QStringLiteral("Pareamento");
const QString kQuebra = QStringLiteral("Quebra-cabeça");
const QStringList kFormas{kCondicionamento, kDomino, kPares, kQuebra};
// A second pupil of the demo class.
constexpr int kBia = 9002;
// The longest a handler waits at each edge, in milliseconds.
constexpr int kAtrasoMaximo = 120;
// The screen still for this long: the programs are done with what came.
constexpr int kQuieto = 300;

struct Dono {
  bool bloco = false;  // a row of the block runner (else the manager's)
  qint32 aluno = 0;
  qint32 classe = 0;
  qint32 roteiro = 0;
  auto operator<=>(const Dono&) const = default;
};

struct Contas {
  int certas = 0;
  int erradas = 0;
  bool operator==(const Contas&) const = default;
};

QString texto(const Dono& d) {
  return QStringLiteral("%1: pupil %2, class %3, script %4")
      .arg(d.bloco ? QStringLiteral("block runner") : QStringLiteral("manager"))
      .arg(d.aluno)
      .arg(d.classe)
      .arg(d.roteiro);
}
QString texto(const Contas& c) { return QStringLiteral("%1 right, %2 wrong").arg(c.certas).arg(c.erradas); }

// The answers of a logged text as the pupil gave them: every record
// "seconds,A;" or "seconds,E;" of its lesson texts.
Contas contaRegistros(const QString& resp) {
  Contas c;
  static const QRegularExpression registro(QStringLiteral("(?:^|[;:>])(-?[0-9]+),([AE]);"));
  QString resto = resp.contains(QLatin1String("<rot>")) ? resp.section(QStringLiteral("<rot>"), 1) : resp;
  for (const QString& licao : resto.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
    static const QRegularExpression inicio(QStringLiteral("^-?[0-9]+,([AE]);"));
    QString t = licao;
    for (QRegularExpressionMatch m; (m = inicio.match(t)).hasMatch(); t = t.mid(m.capturedLength()))
      (m.captured(1) == QLatin1String("A") ? c.certas : c.erradas) += 1;
  }
  return c;
}

// Which lesson comes after each one of script A with next (F3) and previous
// (F4); empty: none (past the script's end, or before its start).
QString depois(const QString& forma, bool proxima) {
  if (forma == kCondicionamento) return proxima ? kDomino : QString();
  if (forma == kDomino) return proxima ? kPares : kCondicionamento;
  if (forma == kPares) return proxima ? QString() : kDomino;
  return QString();
}

// The hubs, as indexes of what each has chosen: the manager, the block
// runner, and a second block runner (another level) beside it.
constexpr int kGerente = 0;
constexpr int kBloco = 1;
constexpr int kBloco2 = 2;

class JuntosNaTela : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::requireOrSkip({QStringLiteral("Xvfb"), QStringLiteral("xdotool"), QStringLiteral("xev"),
                              QStringLiteral("xprop")})) {
      pulado_ = true;
      return;
    }
    bool ok = false;
    semente_ = qEnvironmentVariableIntValue("TAVELO_SEED", &ok);
    if (!ok) semente_ = QRandomGenerator::global()->bounded(1, 1 << 30);
    rng_.seed(quint32(semente_));
    const int segundos = qEnvironmentVariableIntValue("TAVELO_RANDOM_SECONDS", &ok);
    duracaoMs_ = (ok && segundos > 0 ? segundos : 40) * 1000;
    std::cout << "seed " << semente_ << " (TAVELO_SEED=" << semente_ << " runs it again)" << std::endl;
    RecordProperty("seed", semente_);

    tela_ = std::make_unique<test::VirtualDisplay>();
    ASSERT_FALSE(tela_->display().isEmpty()) << "the virtual display did not start";
    xdo_ = std::make_unique<test::Xdo>(tela_->display());
    box_.setDisplay(tela_->display());
    box_.setEnv(QStringLiteral("TAVELO_SYSDIR"), box_.path(QStringLiteral("sistema")));
    box_.setEnv(QStringLiteral("TAVELO_DATA_DIR"), dados());
    if (atrasaMensagens())
      box_.setEnv(QStringLiteral("TAVELO_TEST_DELAY"),
                  QStringLiteral("%1:%2").arg(semente_).arg(kAtrasoMaximo));
    box_.setEnv(QStringLiteral("TMPDIR"), paginas());
    QDir().mkpath(paginas());
    QString erro;
    const QString bin = QFileInfo(test::programPath(QStringLiteral("kestal"))).path();
    ASSERT_TRUE(test::instalaDemo({dados(), bin}, &cfg_, &erro)) << erro.toStdString();
    ASSERT_TRUE(runSql(
        dados() + QStringLiteral("/RUVO.MDB"),
        {QStringLiteral(
             "INSERT INTO RO_Roteiros (RO_Cod, RO_Nome, FI_Cod, SO_Cod, TE_Cod, NI_Cod, DI_Cod, "
             "RO_Pronta) SELECT %1, 'Letras e pecas', FI_Cod, SO_Cod, TE_Cod, NI_Cod, DI_Cod, RO_Pronta "
             "FROM RO_Roteiros WHERE RO_Cod = %3 UNION ALL SELECT %2, 'Quebra', FI_Cod, SO_Cod, "
             "TE_Cod, NI_Cod, DI_Cod, RO_Pronta FROM RO_Roteiros WHERE RO_Cod = %3")
             .arg(kRoteiroA)
             .arg(kRoteiroB)
             .arg(demo::kRoteiro),
         QStringLiteral("INSERT INTO ROxAU (RO_Cod, AU_Cod, ROAU_Seq) VALUES (%1, 9121, 1), (%1, 9125, 2), "
                        "(%1, 9126, 3), (%2, 9122, 1)")
             .arg(kRoteiroA)
             .arg(kRoteiroB),
         // In the demo's course, as its scripts: the runner's sheets name their runs.
         QStringLiteral("INSERT INTO ROxCL (RO_Cod, CL_Cod) SELECT %1, CL_Cod FROM ROxCL WHERE RO_Cod = %3 "
                        "UNION ALL SELECT %2, CL_Cod FROM ROxCL WHERE RO_Cod = %3")
             .arg(kRoteiroA)
             .arg(kRoteiroB)
             .arg(demo::kRoteiro)},
        &erro))
        << erro.toStdString();
    ASSERT_TRUE(runSql(
        cadastros(),
        {QStringLiteral("INSERT INTO AL_Alunos (AL_Cod, AL_Nome) VALUES (%1, 'Bia')").arg(kBia),
         QStringLiteral("INSERT INTO CLxAL (AL_Cod, CL_Cod) VALUES (%1, %2)").arg(kBia).arg(demo::kClasse)},
        &erro))
        << erro.toStdString();
    logAntes_ = int(queryRows(cadastros(), QStringLiteral("SELECT LG_Cod FROM LG_LogAulas")).size());
    // The teacher's messages (as the lesson runner sends them) come from a window of the test.
    professor_.setWindowTitle(QStringLiteral("Professor de teste"));
    hProfessor_ = ModKestal::handleOf(&professor_);
    pronto_ = true;
  }

  // Whether every program's handlers are slowed at their edges (else they run at their own speed).
  virtual bool atrasaMensagens() const { return true; }

  QString dados() const { return box_.path(QStringLiteral("dados")); }
  QString cadastros() const { return dados() + QStringLiteral("/CADASTROS.MDB"); }
  QString paginas() const { return box_.path(QStringLiteral("paginas")); }
  QString marcas() const { return box_.path(QStringLiteral("marcas/pupila.mar")); }

  void anota(const QString& s) { diario_ << s; }
  int sorteia(int n) { return n <= 1 ? 0 : int(rng_.bounded(n)); }
  bool chance(int porCento) { return sorteia(100) < porCento; }

  // The player, started first so that it marks every answer in its file; the
  // hubs find it by its caption.
  bool iniciaPlayer() {
    QDir().mkpath(QFileInfo(marcas()).path());
    return box_.startPlayer(
        {QStringLiteral("/HOOK:"), QStringLiteral("/cnf:") + cfg_, QStringLiteral("/AM:") + marcas()}, {},
        60000);
  }

  // The right (true) and wrong answers the player has marked so far, in order.
  QList<bool> marcadas() const {
    QFile f(marcas());
    QList<bool> r;
    if (!f.open(QIODevice::ReadOnly)) return r;
    for (const QByteArray& linha : f.readAll().split('\n')) {
      const QByteArray t = linha.trimmed();
      if (t.endsWith(" 21") || t == "21") r << true;
      if (t.endsWith(" 20") || t == "20") r << false;
    }
    return r;
  }

  // How many times the player has loaded a lesson's activity (a lesson started
  // or restarted): a key or click the player took shows there, where a window
  // shown again after a feedback would mislead.
  int cargas() const {
    QFile f(marcas());
    if (!f.open(QIODevice::ReadOnly)) return 0;
    int n = 0;
    for (const QByteArray& linha : f.readAll().split('\n'))
      if (const QByteArray t = linha.trimmed(); t == "0" || t.endsWith(" 0")) ++n;
    return n;
  }

  // The lesson form that shows (its title) and its window; empty when none.
  std::pair<QString, QString> forma() const {
    for (const QString& t : kFormas)
      if (const QString w = xdo_->window(QStringLiteral("^%1$").arg(t)); !w.isEmpty()) return {t, w};
    return {};
  }
  // The screen once it stays the same for a moment.
  bool sossega(int ms = 20000) {
    return !test::waitForStillPicture(tela_->display(), QString(), kQuieto, ms).isNull();
  }
  // Until that form shows (empty: none) and stays a while; whether it did.
  bool esperaForma(const QString& titulo, int ms = 30000) {
    const bool veio = test::waitFor([&] { return forma().first == titulo; }, ms);
    sossega();
    // A walk that went one lesson too far shows the right one only for a moment.
    test::waitFor([] { return false; }, 1500);
    return veio && forma().first == titulo;
  }

  // The teacher's message to a program, from the test's window.
  bool envia(const QString& caption, int modo, quint32 codigo, const QString& texto) {
    const qint32 h = findWindow(caption, modo);
    return h != 0 && ModKestal::SendCopyData(h, hProfessor_, codigo, texto);
  }

  // A window asked to close, as a window manager's close button does.
  void fechaJanela(const QString& janela) {
    QProcess fecha;
    fecha.setProcessEnvironment(box_.environment());
    fecha.start(test::programPath(QStringLiteral("close_window")), {janela});
    if (!fecha.waitForFinished(10000)) problemas_ << QStringLiteral("close_window did not end");
  }

  // --- the pupil ---

  // The conditioning's operator list shows (mode 2), in the list's place.
  // Told by the list's white box, which mode 1 does not show: a picture
  // taken before the lesson was drawn whole can tell nothing wrong.
  bool modo2(const QString& w) {
    const QImage l =
        test::grabDisplay(tela_->display(), w).copy(pixels(9240), pixels(120), pixels(2535), pixels(5295));
    return test::colourShare(l, Qt::white, 15) > 0.3;
  }
  // The operator list brought up (F6) on a conditioning lesson just started.
  bool calibra() {
    const auto [t, w] = forma();
    if (t != kCondicionamento) return false;
    for (int i = 0; i < 5 && !modo2(w); ++i) {
      xdo_->key(w, {QStringLiteral("F6")});
      test::waitFor([&] { return modo2(w); }, 3000);
      sossega();
    }
    return modo2(w);
  }

  // A key of the pupil on the lesson that shows. The player takes no key while
  // a wrong answer's sad face shows: the pupil waits for it to go.
  void tecla(const QString& w, const QString& k) {
    esperaFace();
    xdo_->key(w, {k});
  }
  void esperaFace() {
    if (std::exchange(faceTriste_, false)) test::waitFor([] { return false; }, 1300);
  }

  // The pupil answers the conditioning lesson: the operator's first figure
  // (the ball), then its letter (right) or another (wrong). Each answer the
  // player marks is the pupil's and class's chosen now, in script A. logo:
  // what the teacher does the moment the player has marked the answer, its
  // feedback still running.
  void responde(const QString& w, bool certo, const std::function<void()>& logo = {}) {
    // The sad face of a wrong answer stays a second over the lesson, the list under it.
    esperaFace();
    // The pupil looks at her lesson: a teacher's window opened over it since
    // (the runner's history, the block runner) would hide its list.
    if (forma().second == w && !modo2(w)) {
      xdo_->run({QStringLiteral("windowraise"), w});
      sossega();
    }
    for (int i = 0; i < 3 && forma().second == w && !modo2(w); ++i) {
      tecla(w, QStringLiteral("F6"));
      sossega();
    }
    if (forma().second != w || !modo2(w)) return;
    const qsizetype antes = marcadas().size();
    const int carregadas = cargas();
    // A click or key the player did not take (busy a moment longer than the
    // screen showed) is given again: until it marks an answer, none was given.
    for (int i = 0; i < 3 && marcadas().size() == antes && forma().second == w; ++i) {
      xdo_->run({QStringLiteral("windowraise"), w});
      xdo_->click(w, pixels(9240 + 120 + 600), pixels(120 + 360 + 120));
      sossega();
      xdo_->type(w, certo ? QStringLiteral("b") : QStringLiteral("c"));
      test::waitFor([&] { return marcadas().size() > antes; }, 5000);
    }
    if (logo && marcadas().size() > antes) {
      conta();
      logo();
    }
    // A right answer's reward flies for seconds, the lesson kept above the
    // other windows, and ends with the activity loaded again (or the next
    // lesson): the pupil and the teacher wait for that load, so that a
    // teacher's click lands on the runner and that load is never taken for
    // its effect. The lesson hidden while it loads again is not that load:
    // it shows a moment later, above a runner just clicked.
    if (const QList<bool> m = marcadas(); m.size() > antes && m.last())
      test::waitFor([&] { return cargas() > carregadas; }, 30000);
    conta();
    sossega();
  }
  // Under whom an answer given now is filed: the hub of the player's lesson,
  // the pupil and class it has chosen, script A's code there.
  virtual Dono donoDaResposta() const {
    return Dono{hub_ != kGerente, escolhas_[hub_].aluno, escolhas_[hub_].classe, codigoDeA(hub_)};
  }
  // The answers marked since the last count, given to the pupil and class chosen.
  void conta() {
    const QList<bool> m = marcadas();
    for (qsizetype i = marcasContadas_; i < m.size(); ++i) {
      Contas& c = dadas_[donoDaResposta()];
      (m[i] ? c.certas : c.erradas) += 1;
      faceTriste_ = !m[i];
      anota(QStringLiteral("  the player marks a %1 answer").arg(m[i] ? "right" : "wrong"));
    }
    marcasContadas_ = m.size();
  }

  // A pupil's key that moves the walk, and where it must lead: the lesson
  // after (F3) or before (F4) the one shown, none past either end.
  void anda(const QString& titulo, const QString& w, bool proxima) {
    const QString k = proxima ? QStringLiteral("F3") : QStringLiteral("F4");
    anota(QStringLiteral("the pupil presses %1 on %2").arg(k, titulo));
    // A lesson whose hub has sent another program a lesson since moves nothing.
    const QString esperada =
        roteiroAtual_ == kRoteiroA && !licaoSubstituida() ? depois(titulo, proxima) : QString();
    // Past the script's last lesson, or before its first, the run is over at its hub.
    const bool acaba = !licaoSubstituida() && esperada.isEmpty();
    const int carregadas = cargas();
    // A key given while the player is busy with a feedback ends the feedback
    // and does nothing more: given again.
    bool foi = false;
    for (int i = 0; i < 3 && !foi; ++i) {
      tecla(w, k);
      foi = test::waitFor([&] { return forma().first != titulo || cargas() > carregadas; }, 8000);
      conta();
    }
    if (!foi) return;
    if (acaba) fimDoRun();
    if (!esperaForma(esperada))
      problemas_ << QStringLiteral("%1 on %2 of script %3 shows \"%4\" instead of \"%5\"")
                        .arg(k, titulo)
                        .arg(roteiroAtual_)
                        .arg(forma().first, esperada);
  }

  // --- the teacher ---

  virtual void comeca(int roteiro) = 0;
  // The pupil's key (given by tecla) and the teacher's start of a script at
  // once: the key first, the teacher's message right after.
  // Whether the teacher's start reached the hub.
  virtual bool cruza(int roteiro, const std::function<void()>& tecla) {
    tecla();
    comeca(roteiro);
    return true;
  }
  // The pupil restarts the activity (F2) and the player has loaded it again:
  // a restart hides the lesson for a moment, and a teacher's click in that
  // moment would land on the lesson shown again.
  void reinicia(const QString& w) {
    const int carregadas = cargas();
    for (int i = 0; i < 3; ++i) {
      sossega();
      tecla(w, QStringLiteral("F2"));
      if (test::waitFor([&] { return cargas() > carregadas; }, 8000)) break;
    }
    sossega();
  }
  // The walk's first lesson after a script the teacher started without a
  // pupil's key on its way.
  void confereInicio(int roteiro) {
    roteiroAtual_ = roteiro;
    const QString primeira = roteiro == kRoteiroA ? kCondicionamento : kQuebra;
    if (!esperaForma(primeira))
      problemas_ << QStringLiteral("script %1 started on \"%2\", not on its first lesson \"%3\"")
                        .arg(roteiro)
                        .arg(forma().first, primeira);
  }

  // One random step of pupil or teacher.
  void passo() {
    conta();
    const auto [t, w] = forma();
    const int r = sorteia(100);
    if (t.isEmpty() || r < 12) {
      const int roteiro = chance(60) ? kRoteiroA : kRoteiroB;
      if (!t.isEmpty() && chance(50)) {
        // The pupil's key and the teacher's click at once: they cross.
        static const QStringList teclas{QStringLiteral("F3"), QStringLiteral("F2"), QStringLiteral("b"),
                                        QStringLiteral("F10")};
        const QString k = teclas[sorteia(int(teclas.size()))];
        anota(QStringLiteral("the pupil presses %1 on %2 as the teacher starts script %3")
                  .arg(k, t)
                  .arg(roteiro));
        teclaCruzada_ = k;
        const bool comecou = cruza(roteiro, [&] { tecla(w, k); });
        teclaCruzada_.clear();
        test::waitFor([] { return false; }, 1500);
        sossega();
        conta();
        // Whichever the programs take first, a script the teacher started
        // begins at its first lesson; the pupil's next may reach that lesson
        // once it shows, and her end may close the player.
        if (comecou && k != QLatin1String("F10")) {
          roteiroAtual_ = roteiro;
          const QString primeira = roteiro == kRoteiroA ? kCondicionamento : kQuebra;
          QStringList aceitas{primeira};
          if (k == QLatin1String("F3")) aceitas << depois(primeira, true);
          const bool veio = test::waitFor([&] { return aceitas.contains(forma().first); }, 30000);
          sossega();
          test::waitFor([] { return false; }, 1500);
          if (!veio || !aceitas.contains(forma().first))
            problemas_ << QStringLiteral("script %1 started on \"%2\", not on its first lesson \"%3\"")
                              .arg(roteiro)
                              .arg(forma().first, primeira);
          return;
        }
        if (const QString f = forma().first; !f.isEmpty()) {
          roteiroAtual_ = f == kQuebra ? kRoteiroB : kRoteiroA;
          anota(QStringLiteral("  script %1 shows, on %2").arg(roteiroAtual_).arg(f));
        }
        return;
      }
      anota(QStringLiteral("the teacher starts script %1").arg(roteiro));
      comeca(roteiro);
      conta();
      confereInicio(roteiro);
      return;
    }
    if (r < 18) return outroAluno();
    if (r < 22) return acaoPropria();
    if (t == kCondicionamento && r < 75) {
      const bool certo = chance(55);
      anota(QStringLiteral("the pupil answers %1").arg(certo ? "right" : "wrong"));
      // Now and then the teacher chooses another pupil or class at once,
      // while the wrong answer's sad face still shows.
      if (!certo && chance(30)) return responde(w, certo, [this] { outroAluno(); });
      return responde(w, certo);
    }
    if (r < 82) {
      anota(QStringLiteral("the pupil presses F2 on %1").arg(t));
      reinicia(w);
      return conta();
    }
    if (r < 96) return anda(t, w, chance(75));
    anota(QStringLiteral("the pupil presses F10 on %1").arg(t));
    tecla(w, QStringLiteral("F10"));
    test::waitFor([&] { return forma().first.isEmpty(); }, 5000);
    sossega();
    conta();
    if (forma().first.isEmpty() && !licaoSubstituida()) fimDoRun();
  }

  // Another pupil or class, whatever the player has reported.
  virtual void outroAluno() {
    conta();
    if (chance(70)) {
      static const QList<qint32> alunos{demo::kAluno, kBia, 0};
      aluno_ = alunos[sorteia(int(alunos.size()))];
      anota(QStringLiteral("the teacher chooses pupil %1").arg(aluno_));
      envia(caption::ScriptManager, 2, MSG_ALUNO, QString::number(aluno_));
    } else {
      classe_ = chance(70) ? demo::kClasse : 31;
      anota(QStringLiteral("the teacher chooses class %1").arg(classe_));
      envia(caption::ScriptManager, 2, MSG_CLASSE, QString::number(classe_));
    }
  }
  // What only this hub's teacher does.
  virtual void acaoPropria() {}
  // The code under which a hub files script A's runs.
  virtual int codigoDeA(int) const { return kRoteiroA; }
  // The hub of the player's lesson has sent another lesson program a lesson since.
  virtual bool licaoSubstituida() const { return false; }
  // What this test does once at a step of its own choosing, instead of a
  // random step; false: nothing at this one.
  virtual bool marco(int) { return false; }
  // The pupil left the script of the player's lesson (F10, or past its first
  // or last lesson): its run is over at its hub.
  virtual void fimDoRun() {}

  // The pupil and teacher for the test's time, then the hub's end; the log checked.
  void joga(const std::function<void()>& fim) {
    // The pupil starts by answering the lesson shown, whatever comes then.
    if (const auto [t, w] = forma(); t == kCondicionamento) {
      const bool certo = chance(50);
      anota(QStringLiteral("the pupil answers %1").arg(certo ? "right" : "wrong"));
      responde(w, certo);
    }
    QElapsedTimer relogio;
    relogio.start();
    int passos = 0;
    while (relogio.elapsed() < duracaoMs_ && problemas_.isEmpty()) {
      if (!marco(passos)) passo();
      ++passos;
    }
    test::saveScreenshot(tela_->display(), QStringLiteral("juntos_%1_fim").arg(nome()));
    anota(QStringLiteral("the end, after %1 steps").arg(passos));
    conta();
    fim();
    conta();
    confereLog();
  }

  virtual QString nome() const = 0;

  // Every answer marked is in the log once, under its owner; no other row holds one.
  void confereLog() {
    QMap<Dono, Contas> logadas;
    QStringList linhas;
    test::waitFor(
        [&] {
          linhas = queryRows(cadastros(), QStringLiteral("SELECT LG_Aluno, LG_Classe, RO_Cod, LG_Resp FROM "
                                                         "LG_LogAulas ORDER BY LG_Cod"))
                       .mid(logAntes_);
          logadas.clear();
          for (const QString& l : linhas) {
            const QStringList f = l.split(QLatin1Char('\t'));
            const QString resp = f.mid(3).join(QLatin1Char('\t'));
            const Contas c = contaRegistros(resp);
            if (c.certas + c.erradas == 0) continue;
            Contas& t = logadas[Dono{resp.contains(QLatin1String("<rot>")), f.value(0).toInt(),
                                     f.value(1).toInt(), f.value(2).toInt()}];
            t.certas += c.certas;
            t.erradas += c.erradas;
          }
          QMap<Dono, Contas> esperadas;
          for (auto it = dadas_.cbegin(); it != dadas_.cend(); ++it)
            if (it.key().aluno > 0 && (it->certas + it->erradas) > 0) esperadas.insert(it.key(), *it);
          return logadas == esperadas;
        },
        15000);
    QStringList erros = problemas_;
    for (auto it = dadas_.cbegin(); it != dadas_.cend(); ++it) {
      if (it.key().aluno <= 0) continue;
      const Contas l = logadas.value(it.key());
      if (l != *it)
        erros << QStringLiteral("%1: given %2, logged %3").arg(texto(it.key()), texto(*it), texto(l));
    }
    for (auto it = logadas.cbegin(); it != logadas.cend(); ++it)
      if (!dadas_.contains(it.key()) || it.key().aluno <= 0)
        erros << QStringLiteral("%1: nothing given, logged %2").arg(texto(it.key()), texto(*it));
    const int total = [&] {
      int n = 0;
      for (const Contas& c : dadas_) n += c.certas + c.erradas;
      return n;
    }();
    std::cout << nome().toStdString() << ": " << total << " answers marked, " << linhas.size() << " rows"
              << std::endl;
    if (qEnvironmentVariableIsSet("TAVELO_DIARIO_TMP"))
      std::cout << diario_.join(QLatin1Char('\n')).toStdString() << "\n--- rows\n"
                << linhas.join(QLatin1Char('\n')).toStdString() << std::endl;
    EXPECT_GT(total, 0) << "seed " << semente_ << ": the pupil gave no answer\n--- steps\n"
                        << diario_.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(erros.isEmpty()) << "seed " << semente_ << "\n"
                                 << erros.join(QLatin1Char('\n')).toStdString() << "\n--- rows\n"
                                 << linhas.join(QLatin1Char('\n')).toStdString() << "\n--- steps\n"
                                 << diario_.join(QLatin1Char('\n')).toStdString();
  }

  bool pulado_ = false;
  bool pronto_ = false;
  int semente_ = 0;
  QRandomGenerator rng_;
  qint64 duracaoMs_ = 40000;
  test::PlayerSandbox box_;
  std::unique_ptr<test::VirtualDisplay> tela_;
  std::unique_ptr<test::Xdo> xdo_;
  QString cfg_;
  QWidget professor_;
  qint32 hProfessor_ = 0;
  int logAntes_ = 0;
  // The pupil and class each hub has chosen; the hub whose lesson the player shows.
  struct Escolha {
    qint32 aluno = 0;
    qint32 classe = 0;
  };
  Escolha escolhas_[3] = {{demo::kAluno, demo::kClasse}, {9999, 9999}, {9999, 9999}};
  int hub_ = kGerente;
  qint32& aluno_ = escolhas_[kGerente].aluno;
  qint32& classe_ = escolhas_[kGerente].classe;
  int roteiroAtual_ = 0;
  qsizetype marcasContadas_ = 0;
  bool faceTriste_ = false;
  QMap<Dono, Contas> dadas_;
  QStringList problemas_;
  QStringList diario_;
  // The pupil's key that crosses the teacher's start now (empty: none).
  QString teclaCruzada_;
};

// --- the player with the script manager ---

class ComOGerenciador : public JuntosNaTela {
 protected:
  QString nome() const override { return QStringLiteral("gerenciador"); }
  void comeca(int roteiro) override {
    envia(caption::ScriptManager, 2, MSG_EXECUTA_ROTEIRO, QString::number(roteiro));
  }
  QString ruvoMdb() const { return dados() + QStringLiteral("/RUVO.MDB"); }
  // The manager for the pupil and class chosen (pupil 0 named when none is:
  // a manager told no pupil at all waits for the first one named).
  QProcess* iniciaGerenciador() {
    QStringList args{QStringLiteral("/cfg:") + cfg_};
    args << QStringLiteral("/ALU:%1").arg(std::max(aluno_, 0)) << QStringLiteral("/CLASSE:%1").arg(classe_);
    kestal_ = box_.start(QStringLiteral("kestal"), args, caption::ScriptManager, 2, {}, 60000);
    return kestal_;
  }
  // The lesson database cannot be read (its lessons' table out of place) as
  // the pupil presses F3 on a lesson of script A; read again a few seconds
  // later: the lesson after comes to her without another key. False when the
  // lesson shown has no lesson after it in script A (nothing done).
  bool falhaNoPasso() {
    const auto [t, w] = forma();
    const QString seguinte = depois(t, true);
    if (roteiroAtual_ != kRoteiroA || seguinte.isEmpty()) return false;
    anota(QStringLiteral("the lesson database cannot be read as the pupil presses F3 on %1").arg(t));
    QString erro;
    if (!runSql(ruvoMdb(), {QStringLiteral("ALTER TABLE AU_Aulas RENAME TO AU_Aulas_fora")}, &erro)) {
      anota(QStringLiteral("  (the table could not be moved: %1)").arg(erro));
      return false;
    }
    bool foi = false;
    for (int i = 0; i < 3 && !foi; ++i) {
      tecla(w, QStringLiteral("F3"));
      foi = test::waitFor([&] { return forma().first != t; }, 8000);
      conta();
    }
    // The manager's step fails meanwhile, and is tried again.
    test::waitFor([] { return false; }, 3000);
    const bool devolvida =
        runSql(ruvoMdb(), {QStringLiteral("ALTER TABLE AU_Aulas_fora RENAME TO AU_Aulas")}, &erro);
    if (!devolvida) {
      problemas_ << QStringLiteral("the lessons' table could not be put back: ") + erro;
      return true;
    }
    anota(QStringLiteral("  the lesson database answers again"));
    if (!foi) return true;
    if (!esperaForma(seguinte, 30000))
      problemas_ << QStringLiteral(
                        "F3 on %1 with the database failing leaves the pupil with \"%2\", not \"%3\"")
                        .arg(t, forma().first, seguinte);
    return true;
  }
  // The lesson runner opened over the script the manager runs: it has chosen
  // nobody, so the manager's pupil and class stay, and its caption names them.
  void abreSiltra() {
    anota(QStringLiteral("the lesson runner opens over the running script"));
    siltra_ = box_.start(QStringLiteral("siltra"), {QStringLiteral("/cfg:") + cfg_},
                         caption::LessonRunnerPrefix, 0, {}, 60000);
    if (!siltra_) {
      problemas_ << QStringLiteral("the lesson runner did not start: ") +
                        box_.errors(QStringLiteral("siltra"));
      return;
    }
    if (aluno_ > 0 && xdo_->waitForWindow(QStringLiteral("^Tavelo \\| .+ \\(.+\\) $"), 30000).isEmpty())
      problemas_ << QStringLiteral("the lesson runner does not show the manager's pupil %1").arg(aluno_);
    sossega();
  }
  // The lesson runner closes, and the manager with it (its 2062), and the
  // player with the manager; the manager and the player start again, on the
  // pupil and class chosen, and the teacher starts script A.
  void fechaSiltra() {
    anota(QStringLiteral("the lesson runner closes, the manager and the player with it"));
    conta();
    siltra_->terminate();
    EXPECT_TRUE(test::PlayerSandbox::waitForExit(siltra_, 60000)) << "the runner did not close";
    siltra_ = nullptr;
    EXPECT_TRUE(test::PlayerSandbox::waitForExit(kestal_, 60000)) << "the manager did not close";
    EXPECT_TRUE(test::waitFor([] { return findWindow(caption::Player, 2) == 0; }, 60000))
        << "the player did not close with it";
    conta();
    if (!iniciaPlayer() || !iniciaGerenciador()) {
      problemas_ << QStringLiteral("the manager and the player did not start again");
      return;
    }
    comeca(kRoteiroA);
    confereInicio(kRoteiroA);
  }
  void acaoPropria() override {
    if (chance(60)) {
      falhaNoPasso();
      return;
    }
    if (!siltra_)
      abreSiltra();
    else
      fechaSiltra();
  }
  // Every run opens the lesson runner over the script, closes it (and the
  // manager with it) and fails a read at a step, each at a step of its own
  // seed's choosing; the runner may be opened again by a random step.
  bool marco(int passo) override {
    if (passo == 0) {
      abreNoPasso_ = 2 + sorteia(6);
      fechaNoPasso_ = abreNoPasso_ + 3 + sorteia(8);
      falhaNoPasso_ = 1 + sorteia(12);
    }
    if (passo == abreNoPasso_ && !siltra_) {
      abreSiltra();
      return true;
    }
    if (passo >= fechaNoPasso_ && siltra_ && !fechouSiltra_) {
      fechouSiltra_ = true;
      fechaSiltra();
      return true;
    }
    if (passo >= falhaNoPasso_ && !falhou_) {
      falhou_ = falhaNoPasso();
      return falhou_;
    }
    return false;
  }
  QProcess* kestal_ = nullptr;
  QProcess* siltra_ = nullptr;
  int abreNoPasso_ = -1;
  int fechaNoPasso_ = -1;
  int falhaNoPasso_ = -1;
  bool fechouSiltra_ = false;
  bool falhou_ = false;
};

TEST_F(ComOGerenciador, EveryAnswerOnceUnderItsScriptPupilAndClass) {
  if (pulado_) return;
  ASSERT_TRUE(pronto_);
  ASSERT_TRUE(iniciaPlayer());
  ASSERT_NE(iniciaGerenciador(), nullptr) << box_.errors(QStringLiteral("kestal")).toStdString();
  comeca(kRoteiroA);
  confereInicio(kRoteiroA);
  ASSERT_TRUE(calibra()) << "the conditioning's operator list did not show";
  test::saveScreenshot(tela_->display(), QStringLiteral("juntos_gerenciador_condicionamento"));
  joga([&] {
    // The manager closes (the lesson runner's 2062, or the runner's own
    // close when it is open) while the pupil plays: now and then right
    // after an answer given on the conditioning lesson.
    const auto [t, w] = forma();
    if (t != kCondicionamento) {
      comeca(kRoteiroA);
      esperaForma(kCondicionamento);
    }
    if (const auto [t2, w2] = forma(); t2 == kCondicionamento) {
      anota(QStringLiteral("the pupil answers wrong, then the manager closes"));
      responde(w2, false);
    }
    if (siltra_) {
      siltra_->terminate();
      EXPECT_TRUE(test::PlayerSandbox::waitForExit(siltra_, 60000)) << "the runner did not close";
    } else {
      envia(caption::ScriptManager, 2, MSG_FECHA, QString());
    }
    EXPECT_TRUE(test::PlayerSandbox::waitForExit(kestal_, 60000)) << "the manager did not close";
    EXPECT_TRUE(test::waitFor([] { return findWindow(caption::Player, 2) == 0; }, 60000))
        << "the player did not close with it";
    conta();
  });
}

// --- the player with the block runner ---

class ComOZududo : public JuntosNaTela {
 protected:
  QString nome() const override { return QStringLiteral("zududo"); }
  // The middle of a control placed in twips on its window.
  static QPoint em(int esquerda, int topo, int largura, int altura) {
    return twipsRect(esquerda, topo, largura, altura).center();
  }
  // A script of a block: its code, name and lessons, each with its kind.
  struct RoteiroDoBloco {
    int codigo;
    QString nome;
    QList<std::pair<int, QString>> aulas;
  };
  // The scripts of a level's block, in the order of their buttons: A and B,
  // played in the player.
  virtual QList<RoteiroDoBloco> roteirosDoBloco(const QString&) const {
    const QString ruvo = QStringLiteral("Ruvo");
    return {{kRoteiroA, QStringLiteral("Letras e pecas"), {{9121, ruvo}, {9125, ruvo}, {9126, ruvo}}},
            {kRoteiroB, QStringLiteral("Quebra"), {{9122, ruvo}}}};
  }
  // The game a lesson of a script names in the block (its reply to the
  // player's ready message), as the block file writes it; none by default.
  virtual QString jogoDe(int /*roteiro*/, int /*aula*/) const { return QString(); }
  QString jogoNoBloco(int roteiro, int aula) const {
    const QString jogo = jogoDe(roteiro, aula);
    return jogo.isEmpty() ? QString() : QStringLiteral("\tJogo = ") + jogo + QLatin1Char('#');
  }
  // The block of March and April's mathematics of a level: its scripts, made
  // of the demo's lessons as the manager's own text builder writes them (the
  // drawing editor's line is its lesson's code).
  bool escreveBloco(const QString& nivel = QStringLiteral("F1")) {
    manager::ManagerCore k;
    k.LeParametros(QStringLiteral("/cfg:") + cfg_);
    if (!k.AbreBancoAulas()) return false;
    auto linha = [&](int aula, const QString& tipo) {
      if (tipo == QLatin1String("Ruvo"))
        return k.texts().TextoAulaBanco(qint16(aula)) + QStringLiteral("<TA>") +
               k.runner().NomeTipoAula(aula);
      if (tipo == QLatin1String("Zudozir")) return QString::number(aula);
      return k.texts().TextoAulaBanco(qint16(aula));
    };
    QStringList l{QStringLiteral("<TM>Março</TM>"), QStringLiteral("<OBJ>Letras e peças</OBJ>")};
    int i = 0;
    for (const auto& [codigo, nomeRoteiro, aulas] : roteirosDoBloco(nivel)) {
      const QString n = QString::number(++i);
      l << QStringLiteral("[ROT<%1>]").arg(n) << QStringLiteral("NomeRot =") + nomeRoteiro
        << QStringLiteral("CODROT:%1").arg(codigo) << QStringLiteral("FIG:premio") << QStringLiteral("SOM:")
        << QStringLiteral("<DESC>") + nomeRoteiro + QStringLiteral("</DESC>")
        << QStringLiteral("NIVEL:") + nivel << QStringLiteral("DISC:MA");
      for (int j = 0; j < aulas.size(); ++j)
        l << QStringLiteral("[<%1>%2]").arg(n).arg(j + 1) << QStringLiteral("Nome =%1").arg(aulas[j].first)
          << QStringLiteral("Linha =") + linha(aulas[j].first, aulas[j].second)
          << QStringLiteral("\tTipo = ") + aulas[j].second + jogoNoBloco(codigo, aulas[j].first);
    }
    const QByteArray bytes = toAnsi(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    QDir().mkpath(dados() + QStringLiteral("/Zududo/") + nivel);
    for (const QString& mes : {QStringLiteral("0325MA"), QStringLiteral("0425MA")}) {
      QFile f(dados() + QStringLiteral("/Zududo/%1/%2%1.kbx").arg(nivel, mes));
      if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) return false;
    }
    return true;
  }
  // The block runner's window that shows (the main screen or the scripts' window).
  QString zududo() const { return xdo_->window(QStringLiteral("^Série: ")); }
  // The scripts' window, kept from when it opened: its caption is the main
  // screen's too, and a click meant for it never goes there.
  QString roteiros() const { return roteiros_.isEmpty() ? zududo() : roteiros_; }
  QString roteiros_;
  // The block runner on its main screen, the block of mathematics opened: its
  // scripts' window shows. Null (said) when it did not come.
  // caixasNaTela: its boxes on the screen, where the teacher answers them
  // (else each takes its first button).
  // extras: further items of its command line.
  QProcess* iniciaZududo(bool caixasNaTela = true, const QString& nivel = QStringLiteral("F1"),
                         const QStringList& extras = {}) {
    if (!escreveBloco(nivel)) {
      ADD_FAILURE() << "the block file was not written";
      return nullptr;
    }
    QProcess* processo =
        box_.start(QStringLiteral("zududo"),
                   QStringList{QStringLiteral("/CD"), QStringLiteral("/CFG:") + cfg_,
                               QStringLiteral("/NIVEL:") + nivel} +
                       extras,
                   legendaDoBloco(nivel), 2,
                   caixasNaTela ? QStringList{QStringLiteral("TAVELO_MSGBOX_LOG=")} : QStringList{}, 60000);
    if (!processo) {
      ADD_FAILURE() << box_.errors(QStringLiteral("zududo")).toStdString();
      return nullptr;
    }
    const QString janelas = QStringLiteral("^%1$").arg(QRegularExpression::escape(legendaDoBloco(nivel)));
    QString principal;
    if (!test::waitFor([&] { return !(principal = xdo_->window(janelas)).isEmpty(); }, 30000)) {
      ADD_FAILURE() << "no main screen";
      return nullptr;
    }
    principal_ = principal;
    sossega();
    const QPoint matematica = em(315, 945, 1275, 1275);
    xdo_->click(principal, matematica.x(), matematica.y());
    QString roteiros;
    if (!test::waitFor([&] { return !(roteiros = xdo_->window(janelas)).isEmpty() && roteiros != principal; },
                       20000)) {
      ADD_FAILURE() << "no scripts' window";
      return nullptr;
    }
    roteiros_ = roteiros;
    sossega();
    return processo;
  }
  // The caption of a level's block runner (both its windows).
  static QString legendaDoBloco(const QString& nivel) {
    return nivel == QLatin1String("F2") ? QStringLiteral("Série: Fundamental II")
                                        : QStringLiteral("Série: Fundamental I");
  }
  // The main screen of the block runner started last.
  QString principal_;
  // The window raised above the others where a spot of it (p, inside it) is:
  // the pointer there is on it. False when another program keeps its window
  // above for longer than a teacher waits.
  bool acimaEm(const QString& w, QPoint p) {
    return test::waitFor(
        [&] {
          xdo_->run({QStringLiteral("windowraise"), w});
          xdo_->run({QStringLiteral("mousemove"), QStringLiteral("--window"), w, QString::number(p.x()),
                     QString::number(p.y())});
          return xdo_->run({QStringLiteral("getmouselocation"), QStringLiteral("--shell")})
                     .section(QStringLiteral("WINDOW="), 1)
                     .trimmed() == w;
        },
        10000);
  }
  // The pupil ends the lesson (F10): what she answered is reported.
  void terminaAula() {
    if (const auto [t, w] = forma(); !t.isEmpty()) {
      for (int i = 0; i < 3 && !forma().first.isEmpty(); ++i) {
        sossega();
        tecla(w, QStringLiteral("F10"));
        test::waitFor([&] { return forma().first.isEmpty(); }, 5000);
      }
      conta();
    }
  }
  // The teacher's click on a script's button, once the scripts' window is
  // above the lesson where she clicks (and then, at once, what comes with
  // it); whether she could click it.
  bool clicaRoteiro(int roteiro, const std::function<void()>& logo = {}) {
    // Script A on the first button, B on the second, the block's others after them.
    int k = 1;
    const QList<RoteiroDoBloco> todos = roteirosDoBloco(QStringLiteral("F1"));
    for (int i = 0; i < todos.size(); ++i)
      if (todos[i].codigo == roteiro) k = i;
    if (roteiro == kRoteiroA) k = 0;
    static const int colunas[] = {240, 2220, 4380, 6540};
    static const int linhas[] = {540, 2460};
    const QPoint p = em(colunas[k % 4], linhas[k / 4], 1275, 1275);
    const QString w = roteiros();
    // The scripts' window above the lesson, as the teacher's click brings
    // it; while the player keeps its lesson above it a moment longer (a
    // reward's flight) a click there would be the pupil's: the teacher waits.
    if (!acimaEm(w, p)) return false;
    xdo_->click(w, p.x(), p.y());
    if (logo) logo();
    return true;
  }
  void comeca(int roteiro) override {
    // A click the runner did not take is given again: until the player loads
    // a lesson anew, nothing started.
    const int carregadas = cargas();
    bool clicou = false;
    for (int i = 0; i < 3; ++i) {
      if (!clicaRoteiro(roteiro)) continue;
      clicou = true;
      if (test::waitFor([&] { return !forma().first.isEmpty() && cargas() > carregadas; }, 5000)) return;
    }
    if (!clicou) {
      test::saveScreenshot(tela_->display(), QStringLiteral("juntos_zududo_roteiros_abaixo"));
      problemas_ << QStringLiteral("the scripts' window stayed below the lesson: script %1 not clicked")
                        .arg(roteiro);
    }
  }
  // The click first, the pupil's key right after it: a key first would have
  // the player show its lesson again above the button being clicked.
  bool cruza(int roteiro, const std::function<void()>& tecla) override {
    esperaFace();
    return clicaRoteiro(roteiro, tecla);
  }
  void outroAluno() override { outroAlunoDoBloco(); }
  // The block runner's teacher chooses another pupil or class, whatever the
  // player has reported (at the second block runner beside it, its own).
  void outroAlunoDoBloco(int hub = kBloco) {
    conta();
    Escolha& e = escolhas_[hub];
    const QString legenda = legendaDoBloco(hub == kBloco2 ? QStringLiteral("F2") : QStringLiteral("F1"));
    if (chance(70)) {
      static const QList<qint32> alunos{9999, demo::kAluno, kBia, 0};
      e.aluno = alunos[sorteia(int(alunos.size()))];
      anota(QStringLiteral("%1's teacher chooses pupil %2").arg(legenda).arg(e.aluno));
      envia(legenda, 2, MSG_ALUNO, QString::number(e.aluno));
    } else {
      e.classe = chance(70) ? 9999 : demo::kClasse;
      anota(QStringLiteral("%1's teacher chooses class %2").arg(legenda).arg(e.classe));
      envia(legenda, 2, MSG_CLASSE, QString::number(e.classe));
    }
  }
  // The figures' copy box ticked and a script clicked while the pupil is in a
  // lesson of script A, the question answered "Não": the walk goes on from
  // the pupil's lesson.
  void acaoPropria() override {
    const auto [t, w] = forma();
    if (roteiroAtual_ != kRoteiroA || t.isEmpty() || t == kQuebra) return;
    anota(
        QStringLiteral("the teacher ticks the figures' copy, clicks a script and answers Não, on %1").arg(t));
    const QString meses = xdo_->window(QStringLiteral("^Meses$"));
    if (meses.isEmpty()) return;
    xdo_->run({QStringLiteral("windowraise"), meses});
    const QPoint copia = em(60, 6660, 300, 300);
    xdo_->click(meses, copia.x(), copia.y());
    sossega();
    const QString z = roteiros();
    xdo_->run({QStringLiteral("windowraise"), z});
    const QPoint botao = em(2220, 540, 1275, 1275);
    xdo_->click(z, botao.x(), botao.y());
    // "Deseja Copiar as Figuras deste Roteiro ?": Não.
    const QString pergunta = xdo_->waitForWindow(QStringLiteral("^Zududo$"), 10000);
    if (pergunta.isEmpty()) {
      test::saveScreenshot(tela_->display(), QStringLiteral("juntos_zududo_copia"));
      problemas_ << QStringLiteral("the copy's question did not show: ") + box_.msgboxLog();
      return;
    }
    xdo_->key(pergunta, {QStringLiteral("Escape")});
    test::waitFor([&] { return xdo_->window(QStringLiteral("^Zududo$")).isEmpty(); }, 10000);
    xdo_->run({QStringLiteral("windowraise"), meses});
    xdo_->click(meses, copia.x(), copia.y());
    sossega();
    if (const auto [t2, w2] = forma(); !t2.isEmpty()) anda(t2, w2, true);
  }
};

TEST_F(ComOZududo, EveryAnswerOnceUnderItsScriptPupilAndClass) {
  if (pulado_) return;
  ASSERT_TRUE(pronto_);
  ASSERT_TRUE(iniciaPlayer());
  hub_ = kBloco;
  QProcess* processo = iniciaZududo();
  ASSERT_NE(processo, nullptr);
  comeca(kRoteiroA);
  confereInicio(kRoteiroA);
  ASSERT_TRUE(calibra()) << "the conditioning's operator list did not show";
  joga([&] { terminaAula(); });
  processo->kill();
}

// --- the player with the hubs open together ---

// The second block runner's scripts A and B (the same lessons as the first's).
constexpr int kRoteiroA2 = 9093;
constexpr int kRoteiroB2 = 9094;
// Scripts of one lesson that runs in another lesson program, at every hub.
constexpr int kRoteiroCalc = 9095;
constexpr int kRoteiroDesenho = 9096;
constexpr int kRoteiroLivro = 9097;

// The manager and two block runners (levels F1 and F2: a teacher's double
// start) open together with the player. The teacher starts scripts at any of
// them, among them scripts whose lesson runs in the calculator, the drawing
// editor or the book viewer (the player keeps the lesson it shows, and what
// the pupil answers there stays that lesson's), chooses pupils and classes
// at each, and closes a hub at any moment of a lesson: the manager by the
// message the lesson runner sends it, a block runner by its windows, its
// scripts' window first or its main screen at once (it tells the manager to
// close too). What closed starts again and the pupil goes on; at the end
// every hub closes, in a random order. Each lesson's answers are its own
// hub's, under what that hub had chosen when the pupil answered: none lost
// in a close, none filed twice.
class ComOsDois : public ComOZududo {
 protected:
  QString nome() const override { return QStringLiteral("os dois"); }

  void SetUp() override {
    ComOZududo::SetUp();
    if (pulado_ || !pronto_) return;
    pronto_ = false;
    QString erro;
    ASSERT_TRUE(runSql(
        dados() + QStringLiteral("/RUVO.MDB"),
        {QStringLiteral(
             "INSERT INTO RO_Roteiros (RO_Cod, RO_Nome, FI_Cod, SO_Cod, TE_Cod, NI_Cod, DI_Cod, "
             "RO_Pronta) SELECT %1, 'Calculadora', FI_Cod, SO_Cod, TE_Cod, NI_Cod, DI_Cod, RO_Pronta "
             "FROM RO_Roteiros WHERE RO_Cod = %4 UNION ALL SELECT %2, 'Desenho', FI_Cod, SO_Cod, "
             "TE_Cod, NI_Cod, DI_Cod, RO_Pronta FROM RO_Roteiros WHERE RO_Cod = %4 UNION ALL SELECT "
             "%3, 'Livro', FI_Cod, SO_Cod, TE_Cod, NI_Cod, DI_Cod, RO_Pronta FROM RO_Roteiros WHERE "
             "RO_Cod = %4")
             .arg(kRoteiroCalc)
             .arg(kRoteiroDesenho)
             .arg(kRoteiroLivro)
             .arg(demo::kRoteiro),
         QStringLiteral("INSERT INTO ROxAU (RO_Cod, AU_Cod, ROAU_Seq) VALUES (%1, 9221, 1), (%2, 9101, 1), "
                        "(%3, 9211, 1)")
             .arg(kRoteiroCalc)
             .arg(kRoteiroDesenho)
             .arg(kRoteiroLivro)},
        &erro))
        << erro.toStdString();
    corredores_[kBloco].nivel = QStringLiteral("F1");
    corredores_[kBloco2].nivel = QStringLiteral("F2");
    pronto_ = true;
  }

  // Each block runner's block: its scripts A and B, then the other programs' three.
  QList<RoteiroDoBloco> roteirosDoBloco(const QString& nivel) const override {
    QList<RoteiroDoBloco> r = ComOZududo::roteirosDoBloco(nivel);
    if (nivel == QLatin1String("F2")) {
      r[0].codigo = kRoteiroA2;
      r[1].codigo = kRoteiroB2;
    }
    r << RoteiroDoBloco{kRoteiroCalc, QStringLiteral("Calculadora"), {{9221, QStringLiteral("Calc")}}}
      << RoteiroDoBloco{kRoteiroDesenho, QStringLiteral("Desenho"), {{9101, QStringLiteral("Zudozir")}}}
      << RoteiroDoBloco{kRoteiroLivro, QStringLiteral("Livro"), {{9211, QStringLiteral("Vudero")}}};
    return r;
  }
  int codigoDeA(int hub) const override { return hub == kBloco2 ? kRoteiroA2 : kRoteiroA; }
  bool licaoSubstituida() const override { return substituida_; }

  static QString hubTexto(int hub) {
    return hub == kGerente ? QStringLiteral("manager")
           : hub == kBloco ? QStringLiteral("block runner F1")
                           : QStringLiteral("block runner F2");
  }
  int hubAoAcaso() { return sorteia(3); }

  // The manager, on the pupil and class it had chosen (pupil 0 named when
  // none was: a manager told no pupil at all waits for the first one named).
  bool iniciaGerenciador() {
    Escolha& e = escolhas_[kGerente];
    if (e.aluno <= 0) e = {0, 0};
    QStringList args{QStringLiteral("/cfg:") + cfg_};
    args << QStringLiteral("/ALU:%1").arg(e.aluno) << QStringLiteral("/CLASSE:%1").arg(e.classe);
    kestal_ = box_.start(QStringLiteral("kestal"), args, caption::ScriptManager, 2, {}, 60000);
    if (!kestal_)
      problemas_ << QStringLiteral("the manager did not start: ") + box_.errors(QStringLiteral("kestal"));
    return kestal_ != nullptr;
  }
  // A block runner on its block of mathematics, its question whether to go on
  // beside the manager answered yes. Alone in its class, it tells the manager
  // (when one is up) its generic pupil and class.
  bool iniciaBloco(int hub) {
    Corredor& c = corredores_[hub];
    c.processo = iniciaZududo(false, c.nivel);
    if (!c.processo) {
      problemas_ << QStringLiteral("the %1 did not start").arg(hubTexto(hub));
      return false;
    }
    c.principal = principal_;
    c.roteiros = roteiros_;
    // Alone in its class, it files under the generic pupil; what it tells
    // the manager of it changes nothing there.
    escolhas_[hub] = {9999, 9999};
    return true;
  }

  // Script roteiro (A or B) at one of the hubs, chosen at random; the answers
  // marked before are the hub's whose lesson showed.
  void comeca(int roteiro) override {
    conta();
    hub_ = hubAoAcaso();
    substituida_ = false;
    anota(QStringLiteral("  (at the %1)").arg(hubTexto(hub_)));
    deuAula_[hub_] = true;
    if (hub_ == kGerente) {
      envia(caption::ScriptManager, 2, MSG_EXECUTA_ROTEIRO, QString::number(roteiro));
      return;
    }
    roteiros_ = corredores_[hub_].roteiros;
    ComOZududo::comeca(roteiro);
  }
  bool cruza(int roteiro, const std::function<void()>& tecla) override {
    const int outro = hubAoAcaso();
    anota(QStringLiteral("  (at the %1)").arg(hubTexto(outro)));
    bool comecou = true;
    if (outro == kGerente) {
      tecla();
      envia(caption::ScriptManager, 2, MSG_EXECUTA_ROTEIRO, QString::number(roteiro));
    } else {
      roteiros_ = corredores_[outro].roteiros;
      comecou = ComOZududo::cruza(roteiro, tecla);
    }
    // The pupil's key crossing the start answers the lesson that went.
    test::waitFor([] { return false; }, 1500);
    sossega();
    conta();
    if (comecou) {
      hub_ = outro;
      substituida_ = false;
      deuAula_[outro] = true;
    }
    return comecou;
  }
  void outroAluno() override {
    const int hub = hubAoAcaso();
    if (hub != kGerente) return outroAlunoDoBloco(hub);
    conta();
    Escolha& e = escolhas_[kGerente];
    if (chance(70)) {
      static const QList<qint32> alunos{demo::kAluno, kBia, 9999, 0};
      e.aluno = alunos[sorteia(int(alunos.size()))];
      anota(QStringLiteral("the manager's teacher chooses pupil %1").arg(e.aluno));
      envia(caption::ScriptManager, 2, MSG_ALUNO, QString::number(e.aluno));
    } else {
      e.classe = chance(70) ? demo::kClasse : 9999;
      anota(QStringLiteral("the manager's teacher chooses class %1").arg(e.classe));
      envia(caption::ScriptManager, 2, MSG_CLASSE, QString::number(e.classe));
    }
  }

  // A script whose lesson runs in the calculator, the drawing editor or the
  // book viewer, at one of the hubs: the program shows it (started on its
  // first use). At the hub of the player's lesson it replaces that lesson:
  // the pupil's next there moves nothing, and what she answers is still that
  // lesson's.
  void outroPrograma() {
    struct Programa {
      int roteiro;
      QString legenda;
      QString foto;
    };
    static const QList<Programa> programas{
        {kRoteiroCalc, caption::Calculator, QStringLiteral("calculadora")},
        {kRoteiroDesenho, caption::DrawingEditor, QStringLiteral("desenho")},
        {kRoteiroLivro, caption::BookViewer, QStringLiteral("livro")}};
    const Programa& p = programas[sorteia(int(programas.size()))];
    const int hub = hubAoAcaso();
    conta();
    anota(QStringLiteral("the teacher starts script %1 (%2's lesson) at the %3")
              .arg(p.roteiro)
              .arg(p.legenda, hubTexto(hub)));
    if (hub == kGerente) {
      envia(caption::ScriptManager, 2, MSG_EXECUTA_ROTEIRO, QString::number(p.roteiro));
    } else {
      roteiros_ = corredores_[hub].roteiros;
      esperaFace();
      if (!clicaRoteiro(p.roteiro)) {
        problemas_
            << QStringLiteral("the %1's script %2 could not be clicked").arg(hubTexto(hub)).arg(p.roteiro);
        return;
      }
    }
    if (hub == hub_) substituida_ = true;
    const QString janela =
        xdo_->waitForWindow(QStringLiteral("^%1$").arg(QRegularExpression::escape(p.legenda)), 60000);
    if (janela.isEmpty()) {
      problemas_ << QStringLiteral("%1 did not show the %2's lesson").arg(p.legenda, hubTexto(hub));
      return;
    }
    xdo_->run({QStringLiteral("windowraise"), janela});
    sossega();
    if (!fotografados_.contains(p.foto)) {
      fotografados_ << p.foto;
      test::saveScreenshot(tela_->display(), QStringLiteral("juntos_os_dois_%1").arg(p.foto));
    }
    // The pupil goes back to the lesson the player shows.
    if (const auto [t, w] = forma(); !t.isEmpty()) xdo_->run({QStringLiteral("windowraise"), w});
    sossega();
    conta();
  }

  // The teacher closes a hub (not a kill): the manager by the lesson runner's
  // message, a block runner by its windows in either order. A block runner
  // tells the manager to close too; a hub that closes ends the player when
  // it shows that hub's lesson, and no other. What closed starts again when
  // reinicia.
  void fechaHub(int hub, bool reinicia) {
    conta();
    // The player ends with a hub that closes (or the manager a block runner
    // closes with it) when it shows that hub's lesson, and stays with another
    // hub's. A player that ended its lesson shows none: when a hub that
    // closes gave it one, either is right.
    const auto fecha = [&](int h) { return deuAula_[h] && (h == hub || (h == kGerente && kestal_)); };
    const bool comAula = !forma().first.isEmpty();
    const bool fechaPlayer = comAula && fecha(hub_);
    const bool decidido = comAula || !(fecha(kGerente) || fecha(kBloco) || fecha(kBloco2));
    const bool havia = findWindow(caption::Player, 2) != 0;
    QList<QProcess*> fecham;
    if (hub == kGerente) {
      anota(QStringLiteral("the teacher closes the manager"));
      if (kestal_) fecham << kestal_;
      envia(caption::ScriptManager, 2, MSG_FECHA, QString());
    } else {
      Corredor& c = corredores_[hub];
      if (!c.processo) return;
      fecham << c.processo;
      if (kestal_) fecham << kestal_;
      if (chance(50)) {
        anota(QStringLiteral("the teacher closes the %1's scripts' window, then its main screen")
                  .arg(hubTexto(hub)));
        fechaJanela(c.roteiros);
        if (!test::waitFor([&] { return xdo_->windows(QStringLiteral("^Série: ")).contains(c.principal); },
                           10000))
          problemas_ << QStringLiteral("the %1's main screen did not come back").arg(hubTexto(hub));
        sossega();
      } else {
        anota(QStringLiteral("the teacher closes the %1's main screen at once").arg(hubTexto(hub)));
      }
      fechaJanela(c.principal);
    }
    for (QProcess* p : fecham)
      if (!test::PlayerSandbox::waitForExit(p, 60000))
        problemas_ << QStringLiteral("a program did not close with the %1").arg(hubTexto(hub));
    if (fecham.contains(kestal_)) {
      kestal_ = nullptr;
      deuAula_[kGerente] = false;
    }
    deuAula_[hub] = false;
    if (hub != kGerente) corredores_[hub].processo = nullptr;
    if (fechaPlayer) {
      if (!test::PlayerSandbox::waitForExit(&box_.player(), 60000))
        problemas_ << QStringLiteral("the player did not close with the %1").arg(hubTexto(hub));
      for (bool& d : deuAula_) d = false;
    }
    sossega();
    const bool semPlayer = findWindow(caption::Player, 2) == 0;
    if (semPlayer) {
      anota(QStringLiteral("  the player closed with it"));
      for (bool& d : deuAula_) d = false;
    }
    if (havia && decidido && semPlayer != fechaPlayer)
      problemas_ << QStringLiteral("the player %1 with the %2")
                        .arg(semPlayer ? QStringLiteral("closed, showing a lesson of a hub that stays,")
                                       : QStringLiteral("stayed open"),
                             hubTexto(hub));
    conta();
    if (!reinicia) return;
    if (semPlayer && !iniciaPlayer()) problemas_ << QStringLiteral("the player did not start again");
    if (!kestal_) iniciaGerenciador();
    if (hub != kGerente) iniciaBloco(hub);
    anota(QStringLiteral("  started again"));
  }

  // The close comes now and then right as the pupil answers the
  // conditioning, its feedback still running and nothing reported yet.
  void fechaNoMeio(int hub, bool reinicia) {
    const auto [t, w] = forma();
    if (t != kCondicionamento || chance(40)) return fechaHub(hub, reinicia);
    const bool certo = chance(50);
    anota(QStringLiteral("the pupil answers %1, and the teacher closes a hub at once")
              .arg(certo ? "right" : "wrong"));
    bool fechou = false;
    responde(w, certo, [&] {
      fechou = true;
      fechaHub(hub, reinicia);
    });
    if (!fechou) fechaHub(hub, reinicia);
  }
  void acaoPropria() override {
    if (chance(70))
      outroPrograma();
    else
      fechaNoMeio(hubAoAcaso(), true);
  }
  // Every run starts another program's lesson and closes a hub, each at a
  // step of its own seed's choosing; random steps may do both again.
  bool marco(int passo) override {
    if (passo == 0) {
      outroNoPasso_ = 1 + sorteia(6);
      fechaNoPasso_ = outroNoPasso_ + 2 + sorteia(10);
    }
    if (passo == outroNoPasso_) {
      outroPrograma();
      return true;
    }
    if (passo == fechaNoPasso_) {
      fechaNoMeio(hubAoAcaso(), true);
      return true;
    }
    return false;
  }

  // The end: every hub closes, in a random order, the first maybe as the
  // pupil answers.
  void fechaTudo() {
    QList<int> hubs{kGerente, kBloco, kBloco2};
    bool primeiro = true;
    while (!hubs.isEmpty()) {
      const int hub = hubs.takeAt(sorteia(int(hubs.size())));
      if (hub == kGerente && !kestal_) continue;
      if (std::exchange(primeiro, false))
        fechaNoMeio(hub, false);
      else
        fechaHub(hub, false);
    }
  }

  struct Corredor {
    QString nivel;
    QProcess* processo = nullptr;
    QString principal;
    QString roteiros;
  };
  Corredor corredores_[3];
  QProcess* kestal_ = nullptr;
  // Each hub has given the player that runs a lesson since either started.
  bool deuAula_[3] = {};
  // Another program's lesson went out at the hub of the player's lesson since it started.
  bool substituida_ = false;
  QStringList fotografados_;
  int outroNoPasso_ = -1;
  int fechaNoPasso_ = -1;
};

TEST_F(ComOsDois, EveryAnswerOnceUnderTheHubScriptPupilAndClassOfItsLesson) {
  if (pulado_) return;
  ASSERT_TRUE(pronto_);
  ASSERT_TRUE(iniciaPlayer());
  ASSERT_TRUE(iniciaGerenciador());
  ASSERT_TRUE(iniciaBloco(kBloco));
  ASSERT_TRUE(iniciaBloco(kBloco2));
  comeca(kRoteiroA);
  confereInicio(kRoteiroA);
  ASSERT_TRUE(calibra()) << "the conditioning's operator list did not show";
  joga([&] {
    fechaTudo();
    // A player that ended its lesson, or got none since it started again, stays: the pupil closes it.
    if (findWindow(caption::Player, 2) != 0) {
      anota(QStringLiteral("the pupil closes the player"));
      box_.player().terminate();
      EXPECT_TRUE(test::PlayerSandbox::waitForExit(&box_.player(), 60000)) << "the player did not close";
    }
  });
}

// A hub killed while the player is held behind a box. The pupil plays the
// block runner's script A, whose first lesson names a game this machine has
// no program for; the manager, a stand-in of its own, gave the player a
// lesson before. She answers right (reported as the activity starts again),
// then wrong, and clicks the games button: the box that says the game's
// program is missing holds the player. The manager sends its next lesson
// (it waits behind the box) and is killed; the teacher closes the block
// runner, which asks the player for its lesson's last answers as it goes;
// the box is closed after. Every answer is logged once, under the block
// runner's script, pupil and class.
class HubMortoAtrasDaCaixa : public ComOsDois {
 protected:
  QString nome() const override { return QStringLiteral("hub morto"); }
  bool atrasaMensagens() const override { return false; }
  QString jogoDe(int roteiro, int aula) const override {
    return roteiro == kRoteiroA && aula == 9121 ? QStringLiteral("jogo.exe;Jogo") : QString();
  }
  // The games button of the player's panel (the first after its six
  // buttons, each 60 pixels wide but "F7:Limpa", 70, six pixels apart).
  static QPoint botaoDeJogos() { return QPoint(4 + 5 * (60 + 6) + (70 + 6) + 30, 2 + 15); }
};

TEST_F(HubMortoAtrasDaCaixa, TheOtherHubsLastAnswerIsLoggedAtItsClose) {
  if (pulado_) return;
  ASSERT_TRUE(pronto_);
  // The game the block names is there, but no program that runs.
  const QString jogos = dados() + QStringLiteral("/Zududo/Jogos");
  ASSERT_TRUE(QDir().mkpath(jogos));
  {
    QFile jogo(jogos + QStringLiteral("/jogo.exe"));
    ASSERT_TRUE(jogo.open(QIODevice::WriteOnly) && jogo.write("jogo\n") == 5);
  }
  // The player's boxes on the screen, where the pupil closes them.
  QDir().mkpath(QFileInfo(marcas()).path());
  ASSERT_TRUE(box_.startPlayer(
      {QStringLiteral("/HOOK:"), QStringLiteral("/cnf:") + cfg_, QStringLiteral("/AM:") + marcas()},
      {QStringLiteral("TAVELO_MSGBOX_LOG=")}, 60000));
  ASSERT_TRUE(iniciaBloco(kBloco)) << problemas_.join(QLatin1Char('\n')).toStdString();
  // The manager: it sends the player a lesson when the teacher asks (2099).
  test::PeerProcess gerente(box_, caption::ScriptManager,
                            QStringLiteral("2099\t*\t2060\t(0,0)<VAA>(0)<VOA>\n"), caption::Player);
  ASSERT_TRUE(gerente.started());
  const auto aulaDoGerente = [&](int n) {
    EXPECT_TRUE(envia(caption::ScriptManager, 2, 2099, QString()));
    return test::waitFor([&] {
      int tomadas = 0;
      for (const test::PeerEvent& e : test::readPeerLog(gerente.logPath()))
        if (e.tag == QLatin1String("SENT") && e.text == QString::number(MSG_TEXTO_AULA) && e.wParam == 1)
          ++tomadas;
      return tomadas >= n;
    });
  };
  anota(QStringLiteral("the manager gives the player a lesson"));
  ASSERT_TRUE(aulaDoGerente(1)) << "the player did not take the manager's lesson";
  ASSERT_TRUE(gerente.waitFor(MSG_DADOS_JOGO)) << "the manager's lesson did not start";

  anota(QStringLiteral("the teacher starts script A at the block runner"));
  hub_ = kBloco;
  roteiros_ = corredores_[kBloco].roteiros;
  ComOZududo::comeca(kRoteiroA);
  confereInicio(kRoteiroA);
  ASSERT_TRUE(calibra()) << "the conditioning's operator list did not show\n"
                         << problemas_.join(QLatin1Char('\n')).toStdString();
  anota(QStringLiteral("the pupil answers right, then wrong"));
  responde(forma().second, true);
  responde(forma().second, false);
  ASSERT_EQ(marcadas().size(), 2) << "the pupil's answers were not marked";
  esperaFace();

  anota(QStringLiteral("the pupil clicks the games button: a box says its program is missing"));
  const QString painel = xdo_->window(QStringLiteral("^Ctr$"));
  ASSERT_FALSE(painel.isEmpty()) << "no panel";
  xdo_->run({QStringLiteral("windowraise"), painel});
  xdo_->click(painel, botaoDeJogos().x(), botaoDeJogos().y());
  const QString caixa = xdo_->waitForWindow(QStringLiteral("^ruvo$"), 20000);
  if (caixa.isEmpty()) test::saveScreenshot(tela_->display(), QStringLiteral("hub_morto_sem_caixa"));
  ASSERT_FALSE(caixa.isEmpty()) << "the games button's box did not show";
  test::saveScreenshot(tela_->display(), QStringLiteral("hub_morto_caixa"));

  anota(QStringLiteral("the manager sends its next lesson, and is killed"));
  ASSERT_TRUE(aulaDoGerente(2)) << "the manager's next lesson was not taken behind the box";
  gerente.process()->kill();
  ASSERT_TRUE(gerente.process()->waitForFinished(10000));
  // Past the hub watch's look at the manager's window: the lesson shown is
  // the block runner's, and the player goes on.
  EXPECT_FALSE(test::PlayerSandbox::waitForExit(&box_.player(), 3 * ModKestal::HubCheckMs))
      << "the manager's death ended the block runner's lesson";

  anota(QStringLiteral("the teacher closes the block runner"));
  QProcess* bloco = corredores_[kBloco].processo;
  fechaJanela(corredores_[kBloco].principal);
  EXPECT_TRUE(test::PlayerSandbox::waitForExit(bloco, 60000)) << "the block runner did not close";
  anota(QStringLiteral("the pupil closes the box"));
  EXPECT_TRUE(xdo_->key(caixa, {QStringLiteral("Return")}));
  EXPECT_TRUE(test::waitFor([&] { return !xdo_->windows(QStringLiteral("^ruvo$")).contains(caixa); }))
      << "the box did not close";
  const bool terminou = test::PlayerSandbox::waitForExit(&box_.player(), 60000);
  if (!terminou) test::saveScreenshot(tela_->display(), QStringLiteral("hub_morto_player_ficou"));
  EXPECT_TRUE(terminou) << "the player outlived its lesson's hub";
  conta();
  confereLog();
}

// --- the lesson runner with the manager and the player ---

class ComOSiltra : public JuntosNaTela {
 protected:
  QString nome() const override { return QStringLiteral("siltra"); }
  static QPoint ponto(int x, int y) { return {pixels(x), pixels(y)}; }
  QString siltra() const { return xdo_->window(QStringLiteral("^Tavelo \\|")); }
  // A click on a spot of a window brought above the others, and the screen settled.
  void clica(const QString& w, QPoint p) {
    xdo_->run({QStringLiteral("windowraise"), w});
    xdo_->click(w, p.x(), p.y());
    sossega();
  }
  // The teacher picks a script: the lesson runner asks the manager to run it.
  void comeca(int roteiro) override {
    envia(caption::ScriptManager, 2, MSG_EXECUTA_ROTEIRO, QString::number(roteiro));
  }
  // The history window, opened from the runner's page button when it is not shown.
  QString historico() {
    QString h = xdo_->window(QStringLiteral("^Histórico$"));
    if (!h.isEmpty()) return h;
    const QString w = siltra();
    if (w.isEmpty()) return {};
    clica(w, ponto(10100, 7100));
    return xdo_->waitForWindow(QStringLiteral("^Histórico$"), 10000);
  }
  // "Selecionar Aluno": the demo class and its first or second pupil; the
  // runner's caption names whom the manager was told.
  void outroAluno() override {
    conta();
    const QString h = historico();
    if (h.isEmpty()) {
      problemas_ << QStringLiteral("the history window did not open");
      return;
    }
    const int k = 1 + sorteia(2);
    clica(h, ponto(1680, 1605));
    clica(h, ponto(6780, 675));
    xdo_->key(h, {QStringLiteral("D"), QStringLiteral("Return")});
    sossega();
    clica(h, ponto(6000, 1275));
    for (int i = 0; i < k; ++i) xdo_->key(h, {QStringLiteral("Down")});
    sossega();
    clica(h, ponto(8010, 1965));
    test::waitFor([] { return false; }, 1000);
    const QString legenda = QStringLiteral("^Tavelo \\| .+ \\(Demonstra.*\\) $");
    if (xdo_->waitForWindow(legenda, 10000).isEmpty()) return;
    const bool bia = !xdo_->window(QStringLiteral("^Tavelo \\| Bia ")).isEmpty();
    aluno_ = bia ? kBia : demo::kAluno;
    classe_ = demo::kClasse;
    anota(QStringLiteral("the teacher selects pupil %1 in the history window").arg(aluno_));
  }
  // A sheet of the pupil's last 30 days, all disciplines: now and then its
  // window closed at once (its reply still owed by a busy manager), else its
  // page read: the grand total counts exactly the pupil's runs of the period.
  void acaoPropria() override {
    const QString h = historico();
    if (h.isEmpty()) return;
    clica(h, ponto(1680, 120 + 360 + 3 * 780 + 345));
    const QString g = xdo_->waitForWindow(QStringLiteral("^Gráfico de Desempenho"), 10000);
    if (g.isEmpty()) {
      problemas_ << QStringLiteral("the chart window did not open");
      return;
    }
    const Contas antes = doPeriodo();
    xdo_->run({QStringLiteral("windowraise"), g});
    const QPoint todas = ponto(1380, 5370);
    xdo_->click(g, todas.x(), todas.y());
    if (chance(40)) {
      anota(QStringLiteral("the teacher asks for a sheet of pupil %1 and closes its window at once")
                .arg(aluno_));
      clica(g, ponto(10680 + 300, 6000 + 300));
      return;
    }
    anota(QStringLiteral("the teacher reads the sheet of pupil %1").arg(aluno_));
    sossega();
    clica(g, ponto(1380 + 300, 5880 + 300));  // the sheet
    const QDateTime agora = QDateTime::currentDateTime();
    clica(g, ponto(9960 + 300, 6000 + 300));  // its page, in the runner's window
    const QString pagina = paginaDepois(agora);
    const Contas depois = doPeriodo();
    if (pagina.isEmpty()) {
      problemas_ << QStringLiteral("the sheet's page was not written");
    } else {
      const std::optional<Contas> total = totalGeral(pagina);
      if (!total) {
        problemas_ << QStringLiteral("the sheet's page has no grand total");
      } else if (*total != antes && *total != depois) {
        test::saveScreenshot(tela_->display(), QStringLiteral("juntos_siltra_planilha"));
        problemas_ << QStringLiteral(
                          "the sheet of pupil %1 counts %2; the pupil's runs of the period count %3")
                          .arg(aluno_)
                          .arg(texto(*total), texto(antes));
      }
    }
    const QString w = siltra();
    clica(w, ponto(8400 + 2 * 700 + 300, 6800 + 700 + 300));  // the page closed: the chart window is back
    if (const QString g2 = xdo_->waitForWindow(QStringLiteral("^Gráfico de Desempenho"), 10000);
        !g2.isEmpty())
      clica(g2, ponto(10680 + 300, 6000 + 300));
  }
  // The right and wrong answers of the chosen pupil's runs in the chart's
  // default period (from 30 days ago to the start of tomorrow), in the chosen class.
  Contas doPeriodo() const {
    const QDate hoje = QDate::currentDate();
    Contas c;
    for (const QString& resp :
         queryRows(cadastros(),
                   QStringLiteral(
                       "SELECT LG_Resp FROM LG_LogAulas WHERE LG_Aluno = %1 AND LG_Classe = %2 AND LG_Data "
                       ">= '%3' AND LG_Data < '%4' AND LG_Resp <> ''")
                       .arg(aluno_)
                       .arg(classe_)
                       .arg(hoje.addDays(-30).toString(QStringLiteral("yyyy-MM-dd")),
                            hoje.addDays(1).toString(QStringLiteral("yyyy-MM-dd"))))) {
      const Contas r = contaRegistros(resp);
      c.certas += r.certas;
      c.erradas += r.erradas;
    }
    return c;
  }
  // The text of the newest page the runner wrote after that moment.
  QString paginaDepois(const QDateTime& momento) {
    QString achada;
    test::waitFor(
        [&] {
          QDateTime maisNova = momento.addSecs(-1);
          QDirIterator it(paginas(), {QStringLiteral("*.HTML"), QStringLiteral("*.html")}, QDir::Files,
                          QDirIterator::Subdirectories);
          while (it.hasNext()) {
            const QFileInfo f(it.next());
            if (f.lastModified() > maisNova) {
              maisNova = f.lastModified();
              achada = f.filePath();
            }
          }
          return !achada.isEmpty();
        },
        10000);
    QFile f(achada);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  // The grand total of a sheet's page; 0 and 0 when it counted nothing.
  static std::optional<Contas> totalGeral(const QString& html) {
    QString t = html;
    t.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    t.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    const qsizetype i = t.indexOf(QStringLiteral("TOTAL GERAL"));
    if (i < 0)
      return t.contains(QStringLiteral("Nome do Roteiro")) ? std::optional<Contas>(Contas{}) : std::nullopt;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("TOTAL GERAL[^0-9]*([0-9]+)[^0-9]+([0-9]+)")).match(t, i);
    if (!m.hasMatch()) return std::nullopt;
    return Contas{m.captured(1).toInt(), m.captured(2).toInt()};
  }
};

TEST_F(ComOSiltra, EveryAnswerOnceUnderItsScriptPupilAndClassAndEverySheetItsOwn) {
  if (pulado_) return;
  ASSERT_TRUE(pronto_);
  ASSERT_TRUE(iniciaPlayer());
  QProcess* siltraProc = box_.start(QStringLiteral("siltra"), {QStringLiteral("/cfg:") + cfg_},
                                    caption::LessonRunnerPrefix, 0, {}, 60000);
  ASSERT_NE(siltraProc, nullptr) << box_.errors(QStringLiteral("siltra")).toStdString();
  ASSERT_TRUE(test::waitFor([&] { return findWindow(caption::ScriptManager, 2) != 0; }, 60000))
      << "the runner did not start the manager";
  // The runner's first list came; the manager it started has no pupil and
  // no class, and the runner, which chose nobody, changed nothing.
  test::waitFor([] { return false; }, 3000);
  sossega();
  aluno_ = 0;
  classe_ = 0;
  outroAluno();
  comeca(kRoteiroA);
  confereInicio(kRoteiroA);
  ASSERT_TRUE(calibra()) << "the conditioning's operator list did not show";
  joga([&] {
    // The runner closes, and the manager with it, while the pupil plays.
    if (const auto [t, w] = forma(); t == kCondicionamento) {
      anota(QStringLiteral("the pupil answers right, then the runner closes"));
      responde(w, true);
    }
    siltraProc->terminate();
    EXPECT_TRUE(test::PlayerSandbox::waitForExit(siltraProc, 60000)) << "the runner did not close";
    EXPECT_TRUE(test::waitFor([] { return findWindow(caption::ScriptManager, 2) == 0; }, 60000))
        << "the manager did not close with the runner";
    conta();
  });
}

// --- three teacher programs: the lesson runner, kestal's command line and the block runner ---

// A script of one lesson in the story board, beside the other programs' three.
constexpr int kRoteiroHistoria = 9098;
// The demo's steering game alone: a lesson with an editor, which the teacher
// opens in the manager's "Montar" and the pupil then plays.
constexpr int kRoteiroMontar = 9099;
constexpr int kAulaMontar = 9141;
const QString kJogo = QStringLiteral("Jogo de direção");
// The test's scripts stand in the lesson runner's tree under a discipline of
// their own, each with a figure of its own: a button tells its script.
constexpr int kDisciplinaDoTeste = 9090;
const QString kFiguraDaDisciplina = QStringLiteral("lua");
// The lesson runner's level options: the frame and its first option (Dif_0), in twips.
constexpr int kFrameEsquerda = 180, kFrameTopo = 4140;
constexpr int kDif0Esquerda = 555, kDif0Topo = 240, kDifLargura = 435, kDifAltura = 375;
// The lesson runner's width, in twips, and its button "Volta ao início".
constexpr int kLarguraSiltra = 12000;
const QPoint kInicioSiltra{8700, 7100};
// A grid button showing a figure differs from it by about 1000 to 2500 (a
// narrow one up to about 5500); any other button, or none, by far more.
constexpr double kParecida = 5000;

// The teacher programs that start scripts: the lesson runner, kestal's
// command line (its close: another program's 2062 to the manager) and the
// block runner.
enum Professor { kPeloSiltra, kPelaLinha, kPeloBloco, kPeloFormulario };
// The roads of a pupil's script after "Montar": the lesson runner's button,
// kestal handed over, the form's "Roteiro", kestal's own command line (the
// manager closed and started again with the script).
enum Caminho { kPeloSiltraDepois, kEntregue, kPeloFormularioDepois, kPelaLinhaPropria, kCaminhos };

// The manager, the block runner and the lesson runner open together with the
// player, at the programs' own speed (no delay added to any message). Three
// teacher programs start scripts: the lesson runner by the buttons of its
// tree (the manager runs them), the teacher at the command line by starting
// kestal with the script, a pupil and a class (handed to the manager that
// runs, or a manager that starts with it), and the block runner by its
// buttons; scripts of the player, and of the calculator, the drawing editor,
// the book viewer and the story board. Pupils are chosen in the lesson
// runner's "Selecionar Aluno", in the block runner's register (when it runs
// for many users; alone it files under the generic pupil and tells the
// manager so at its start) and on kestal's command line. Any teacher program
// closes at any moment, never killed: the lesson runner by its windows (it
// closes the manager), the block runner by its windows in either order (it
// closes the manager too), the manager by another program's 2062; what
// closed opens again, the manager by hand, now and then with a script.
//
// The oracle: every answer the pupil gave is logged once, by the hub of her
// lesson, under script A and the pupil and class of the teacher program that
// started that script (as chosen there when she answered); a hub's close ends
// exactly the lesson programs that show a lesson it gave out, the others stay
// with theirs; and the player's walk at a hub that stays still moves on.
class ComOsTres : public ComOZududo {
 protected:
  // The lesson programs, as indexes of what each shows.
  enum Programa { kRuvo, kCalc, kDesenho, kLivro, kHistoria, kProgramas };
  // Where a program's lesson came from: the hub that sent it and, at the
  // manager, the teacher program that started its script and the run.
  struct Origem {
    int hub = -1;  // kGerente or kBloco; -1: no hub's lesson
    int professor = kPelaLinha;
    int run = 0;  // the manager's run (runsG_)
  };
  // A run of the manager's, as its rule files it: the lesson runner's (its
  // pupil, changed by the runner's word only) or the manager's own (kestal's
  // command line, its form: the teacher's last choice, changed by each new
  // one; started with no pupil known it waits, and the first teacher's word
  // is its pupil from its start).
  struct RunG {
    int professor = kPelaLinha;
    Escolha dono{};
    bool aguarda = false;
  };
  // A script whose one lesson another lesson program shows.
  struct Outro {
    Programa programa;
    int roteiro;
    QString legenda;
    QString foto;
  };
  static const QList<Outro>& outros() {
    static const QList<Outro> l{
        {kCalc, kRoteiroCalc, caption::Calculator, QStringLiteral("calculadora")},
        {kDesenho, kRoteiroDesenho, caption::DrawingEditor, QStringLiteral("desenho")},
        {kLivro, kRoteiroLivro, caption::BookViewer, QStringLiteral("livro")},
        {kHistoria, kRoteiroHistoria, caption::StoryBoard, QStringLiteral("historias")}};
    return l;
  }
  static QString legendaDe(int programa) {
    for (const Outro& o : outros())
      if (o.programa == programa) return o.legenda;
    return caption::Player;
  }
  // A teacher program as it starts a script, and as it closes.
  static QString professorTexto(int p) {
    return p == kPeloSiltra       ? QStringLiteral("the lesson runner")
           : p == kPelaLinha      ? QStringLiteral("kestal's command line")
           : p == kPeloFormulario ? QStringLiteral("the manager's form")
                                  : QStringLiteral("the block runner");
  }
  static QString fechoTexto(int p) {
    return p == kPelaLinha ? QStringLiteral("the manager (another program's 2062)") : professorTexto(p);
  }
  static QString hubTexto(int hub) {
    return hub == kGerente ? QStringLiteral("manager")
           : hub == kBloco ? QStringLiteral("block runner")
                           : QStringLiteral("no hub");
  }
  // The figure of each script's button in the lesson runner: figures the
  // runner's buttons show close to the picture, far from one another.
  static QString figuraDe(int roteiro) {
    switch (roteiro) {
      case kRoteiroA: return QStringLiteral("estrela");
      case kRoteiroB: return QStringLiteral("arvore");
      case kRoteiroCalc: return QStringLiteral("coracao");
      case kRoteiroDesenho: return QStringLiteral("premio");
      case kRoteiroLivro: return QStringLiteral("peixe");
      case kRoteiroMontar: return QStringLiteral("casa");
      default: return QStringLiteral("nuvem");
    }
  }
  static QList<int> roteirosDoTeste() {
    return {kRoteiroA,     kRoteiroB,        kRoteiroCalc,  kRoteiroDesenho,
            kRoteiroLivro, kRoteiroHistoria, kRoteiroMontar};
  }

  QString nome() const override { return QStringLiteral("os tres"); }
  bool atrasaMensagens() const override { return false; }

  void SetUp() override {
    ComOZududo::SetUp();
    if (pulado_ || !pronto_) return;
    pronto_ = false;
    QStringList sql;
    // The other programs' scripts, ready in the demo's course as A and B.
    for (const Outro& o : outros())
      sql << QStringLiteral(
                 "INSERT INTO RO_Roteiros (RO_Cod, RO_Nome, FI_Cod, SO_Cod, TE_Cod, NI_Cod, DI_Cod, "
                 "RO_Pronta) "
                 "SELECT %1, '%2', FI_Cod, SO_Cod, TE_Cod, NI_Cod, DI_Cod, RO_Pronta FROM RO_Roteiros "
                 "WHERE RO_Cod = %3")
                 .arg(o.roteiro)
                 .arg(o.foto)
                 .arg(demo::kRoteiro)
          << QStringLiteral(
                 "INSERT INTO ROxCL (RO_Cod, CL_Cod) SELECT %1, CL_Cod FROM ROxCL WHERE RO_Cod = %2")
                 .arg(o.roteiro)
                 .arg(demo::kRoteiro);
    // The steering game's script, in the demo's course too.
    sql << QStringLiteral(
               "INSERT INTO RO_Roteiros (RO_Cod, RO_Nome, FI_Cod, SO_Cod, TE_Cod, NI_Cod, DI_Cod, RO_Pronta) "
               "SELECT %1, 'Jogo', FI_Cod, SO_Cod, TE_Cod, NI_Cod, DI_Cod, RO_Pronta FROM RO_Roteiros "
               "WHERE RO_Cod = %2")
               .arg(kRoteiroMontar)
               .arg(demo::kRoteiro)
        << QStringLiteral("INSERT INTO ROxCL (RO_Cod, CL_Cod) SELECT %1, CL_Cod FROM ROxCL WHERE RO_Cod = %2")
               .arg(kRoteiroMontar)
               .arg(demo::kRoteiro);
    sql << QStringLiteral(
               "INSERT INTO ROxAU (RO_Cod, AU_Cod, ROAU_Seq) VALUES (%1, 9221, 1), (%2, 9101, 1), "
               "(%3, 9211, 1), (%4, 9231, 1), (%5, %6, 1)")
               .arg(kRoteiroCalc)
               .arg(kRoteiroDesenho)
               .arg(kRoteiroLivro)
               .arg(kRoteiroHistoria)
               .arg(kRoteiroMontar)
               .arg(kAulaMontar)
        << QStringLiteral(
               "INSERT INTO DI_Disciplinas (DI_Cod, DI_Nome, DI_Filtro, FI_Cod, SO_Cod) SELECT %1, 'Testes', "
               "'EX', FI_Cod, 0 FROM FI_Figuras WHERE FI_NomeArq = '%2'")
               .arg(kDisciplinaDoTeste)
               .arg(kFiguraDaDisciplina);
    for (const int r : roteirosDoTeste())
      sql << QStringLiteral(
                 "UPDATE RO_Roteiros SET DI_Cod = %1, FI_Cod = (SELECT FI_Cod FROM FI_Figuras WHERE "
                 "FI_NomeArq = '%2') WHERE RO_Cod = %3")
                 .arg(kDisciplinaDoTeste)
                 .arg(figuraDe(r))
                 .arg(r);
    QString erro;
    ASSERT_TRUE(runSql(dados() + QStringLiteral("/RUVO.MDB"), sql, &erro)) << erro.toStdString();
    pronto_ = true;
  }

  // The block's scripts: A and B, then one for each other lesson program.
  QList<RoteiroDoBloco> roteirosDoBloco(const QString& nivel) const override {
    QList<RoteiroDoBloco> r = ComOZududo::roteirosDoBloco(nivel);
    r << RoteiroDoBloco{kRoteiroCalc, QStringLiteral("Calculadora"), {{9221, QStringLiteral("Calc")}}}
      << RoteiroDoBloco{kRoteiroDesenho, QStringLiteral("Desenho"), {{9101, QStringLiteral("Zudozir")}}}
      << RoteiroDoBloco{kRoteiroLivro, QStringLiteral("Livro"), {{9211, QStringLiteral("Vudero")}}}
      << RoteiroDoBloco{kRoteiroHistoria, QStringLiteral("Historias"), {{9231, QStringLiteral("Frel")}}};
    return r;
  }

  // An answer is filed by the hub of the player's lesson: at the block
  // runner under its pupil and class, at the manager under its run's (one
  // that waits for its pupil keeps it apart, as run -n, until it has one).
  Dono donoDaResposta() const override {
    const Origem& o = origens_[kRuvo];
    if (o.hub == kBloco) return Dono{true, escolhas_[kBloco].aluno, escolhas_[kBloco].classe, kRoteiroA};
    if (o.hub != kGerente) return Dono{false, 0, 0, kRoteiroA};
    const RunG r = runsG_.value(o.run);
    if (r.aguarda) return Dono{false, -o.run, 0, kRoteiroA};
    return Dono{false, r.dono.aluno, r.dono.classe, kRoteiroA};
  }

  // --- the manager's rule of whose a run is ---

  // A manager starts (by hand, kestal's command line, or the runner): it
  // knows the pupil of its command line only; a lesson runner open with a
  // pupil chosen tells it its pupil as soon as it sees its window.
  // comCatalogo: started without a script, it reads the lesson tree the
  // runner lists (one started with a script lists nothing to the runner).
  void gerenteNovo(const std::optional<Escolha>& linha, bool forma, bool comCatalogo) {
    escolhaG_ = linha;
    siltraG_.reset();
    runG_ = 0;
    formaG_ = forma;
    catalogoG_ = comCatalogo;
  }
  void siltraVeGerente() {
    if (siltra_ && gerenteAberto()) siltraAoGerente();
  }
  // A run of the manager starts: the runner's, under its pupil; the
  // manager's own, under the teacher's last choice, else the pupil the runner
  // told, else waiting for its pupil.
  void runNovo(int professor, const std::optional<Escolha>& daLinha = std::nullopt) {
    RunG r;
    r.professor = professor;
    if (professor == kPeloSiltra)
      r.dono = doSiltra_;
    else if (daLinha)
      r.dono = *daLinha;
    else if (escolhaG_)
      r.dono = *escolhaG_;
    else if (siltraG_)
      r.dono = *siltraG_;
    else
      r.aguarda = true;
    runG_ = ++ultimoRunG_;
    runsG_[runG_] = r;
    anota(QStringLiteral("  the manager's run %1 is %2")
              .arg(runG_)
              .arg(r.aguarda ? QStringLiteral("waiting for its pupil")
                             : QStringLiteral("pupil %1's, class %2").arg(r.dono.aluno).arg(r.dono.classe)));
  }
  // A run that waits takes its first pupil from its start: what was answered
  // in it is hers.
  void preenche(const Escolha& e) {
    RunG& r = runsG_[runG_];
    conta();
    const Dono espera{false, -runG_, 0, kRoteiroA};
    if (const auto it = dadas_.find(espera); it != dadas_.end()) {
      Contas& c = dadas_[Dono{false, e.aluno, e.classe, kRoteiroA}];
      c.certas += it->certas;
      c.erradas += it->erradas;
      dadas_.erase(dadas_.find(espera));
    }
    r.aguarda = false;
    r.dono = e;
    anota(QStringLiteral("  the manager's run %1 is pupil %2's from its start").arg(runG_).arg(e.aluno));
  }
  // The teacher's choice reaches the manager (the runner's "Selecionar", a
  // pupil handed over by kestal): its own run takes it from now.
  void escolhaAoGerente(const Escolha& e) {
    if (!gerenteAberto()) return;
    escolhaG_ = e;
    if (runG_ == 0 || runsG_[runG_].professor == kPeloSiltra) return;
    if (runsG_[runG_].aguarda)
      preenche(e);
    else
      runsG_[runG_].dono = e;
  }
  // The lesson runner tells the manager its pupil: the runner's run takes it,
  // a run of the manager's own that waits takes it from its start.
  void siltraAoGerente() {
    if (!gerenteAberto() || !siltra_) return;
    siltraG_ = doSiltra_;
    if (runG_ == 0) return;
    RunG& r = runsG_[runG_];
    if (r.professor == kPeloSiltra)
      r.dono = doSiltra_;
    else if (r.aguarda)
      preenche(doSiltra_);
  }
  void fimDoRun() override {
    const Origem& o = origens_[kRuvo];
    if (o.hub == kGerente && o.run == runG_ && runG_ != 0) runsG_[runG_].aguarda = false;
  }
  bool licaoSubstituida() const override { return substituida_; }

  bool gerenteAberto() const { return findWindow(caption::ScriptManager, 2) != 0; }
  // The manager closed: its runs are over.
  void gerenteFechou() {
    runG_ = 0;
    escolhaG_.reset();
    siltraG_.reset();
    formaG_ = false;
  }
  // The player, started again by the test when a close ended it: the hubs
  // find it, and its marks go on in the same file.
  bool garantePlayer() {
    if (findWindow(caption::Player, 2) != 0) return true;
    anota(QStringLiteral("  the player starts again"));
    origens_[kRuvo] = {};
    substituida_ = false;
    if (iniciaPlayer()) return true;
    problemas_ << QStringLiteral("the player did not start again");
    return false;
  }

  // --- kestal's command line ---

  virtual Escolha escolhaDaLinha() {
    // Now and then none: the manager logs nothing of that run.
    static const QList<Escolha> e{{demo::kAluno, demo::kClasse}, {kBia, demo::kClasse}, {9999, 9999}};
    return chance(10) ? Escolha{} : e[sorteia(int(e.size()))];
  }
  // What a kestal command line gave: its script, whether it named a pupil,
  // the pupil and class, the form; and whether it went to the manager that ran.
  struct Linha {
    int roteiro = 0;
    bool comAluno = false;
    Escolha e{};
    bool forma = false;
    bool entregue = false;
  };
  // kestal started by the teacher: with a script it hands the script (and
  // its pupil and class, when it names them) to the manager that runs, or
  // starts as the manager and runs it; without one it hands over a pupil, or
  // is the manager started by hand (now and then showing its form).
  // forma: the manager it starts shows its form (-1: now and then).
  bool kestal(int roteiro, const Escolha& e, bool comAluno, int forma = -1) {
    Linha l;
    l.roteiro = roteiro;
    l.e = e;
    l.comAluno = comAluno;
    l.entregue = gerenteAberto();
    l.forma = !l.entregue && (forma < 0 ? chance(40) : forma == 1);
    QStringList args{QStringLiteral("/cfg:") + cfg_};
    if (roteiro != 0) args << QStringLiteral("/ROT:%1").arg(roteiro);
    if (l.comAluno)
      args << QStringLiteral("/ALU:%1").arg(e.aluno) << QStringLiteral("/CLASSE:%1").arg(e.classe);
    if (l.forma) args << QStringLiteral("/FORM:");
    linhaDada_ = l;
    anota(QStringLiteral("  kestal %1 (%2)")
              .arg(args.mid(1).join(QLatin1Char(' ')), l.entregue
                                                           ? QStringLiteral("handed to the manager that runs")
                                                           : QStringLiteral("the manager starts")));
    QProcess* p = box_.start(QStringLiteral("kestal"), args, l.entregue ? QString() : caption::ScriptManager,
                             2, {}, 60000);
    if (!p) {
      problemas_ << QStringLiteral("kestal did not start: ") + box_.errors(QStringLiteral("kestal"));
      return false;
    }
    if (!l.entregue) return true;
    if (!test::PlayerSandbox::waitForExit(p, 30000)) {
      problemas_ << QStringLiteral("kestal started again did not hand its script over and end");
      return false;
    }
    return true;
  }
  // What the last kestal command line did to the manager's runs: a manager
  // started with it (its script the manager's own run), or handed over (its
  // pupil the teacher's choice, then its script a run of the manager's own).
  void aplicaLinha() {
    const Linha& l = linhaDada_;
    if (!l.entregue) {
      gerenteNovo(l.comAluno ? std::optional<Escolha>(l.e) : std::nullopt, l.forma, l.roteiro == 0);
      if (l.roteiro != 0) runNovo(kPelaLinha);
      siltraVeGerente();
      return;
    }
    if (l.comAluno) escolhaAoGerente(l.e);
    if (l.roteiro != 0) runNovo(kPelaLinha, l.comAluno ? std::optional<Escolha>(l.e) : std::nullopt);
  }
  // The manager closed, started again by hand, now and then with a pupil and class.
  void reabreGerente() {
    anota(QStringLiteral("the teacher starts the manager by hand"));
    const Escolha e = chance(50) ? escolhaDaLinha() : Escolha{};
    if (kestal(0, e, e.aluno > 0)) aplicaLinha();
  }
  // A teacher at the command line hands the manager that runs a pupil and
  // class (kestal without a script): the manager's own run is hers from now.
  void alunoNaLinha() {
    conta();
    Escolha e = escolhaDaLinha();
    if (e.aluno == 0) e.classe = demo::kClasse;
    anota(QStringLiteral("the teacher hands the manager pupil %1 at the command line").arg(e.aluno));
    if (kestal(0, e, true)) aplicaLinha();
  }

  // --- the lesson runner ---

  static QPoint ponto(int x, int y) { return {pixels(x), pixels(y)}; }
  QString siltra() const { return xdo_->window(QStringLiteral("^Tavelo \\|")); }
  // A click on a spot of a window brought above the others, the screen settled after.
  bool clicaAcima(const QString& w, QPoint p) {
    if (!acimaEm(w, p)) return false;
    xdo_->click(w, p.x(), p.y());
    sossega();
    return true;
  }
  // The demo's picture of that name.
  QImage figura(const QString& nome) {
    if (const auto it = figuras_.constFind(nome); it != figuras_.cend()) return *it;
    QDirIterator it(dados(), {nome + QStringLiteral(".*")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
      if (const QImage img(it.next()); !img.isNull()) return figuras_[nome] = img;
    return {};
  }
  // Picture and button brought to the same small size, compared colour by colour.
  static double distancia(const QImage& a, const QImage& b) {
    const QSize s(16, 16);
    const QImage x = a.scaled(s).convertToFormat(QImage::Format_RGB32);
    const QImage y = b.scaled(s).convertToFormat(QImage::Format_RGB32);
    double d = 0;
    for (int i = 0; i < s.height(); ++i)
      for (int j = 0; j < s.width(); ++j) {
        const QRgb p = x.pixel(j, i), q = y.pixel(j, i);
        d += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
      }
    return d;
  }
  // The runner's grid button (in a picture of its window) most like a
  // figure: how far it is from the figure, and how far the next nearest is.
  struct Achado {
    QRect botao;
    double distancia = std::numeric_limits<double>::max();
    double seguinte = std::numeric_limits<double>::max();
    // The button shows the figure: near it, or (a narrow figure, drawn in its
    // proportions) nearer by half than any other button.
    bool mostra() const {
      return distancia < kParecida || (distancia < 2 * kParecida && 2 * distancia < seguinte);
    }
  };
  Achado botaoComFigura(const QImage& tela, const QString& nome) {
    const QImage alvo = figura(nome);
    Achado a;
    if (alvo.isNull() || tela.isNull()) return a;
    // The buttons stand on the runner's grid; the order of a list is the manager's.
    const int colunas = lessons::colunasGrade(kLarguraSiltra);
    for (int k = 0; k < colunas * 2; ++k) {
      const QPoint p = lessons::posicaoBotao(k, colunas);
      const QRect r(pixels(p.x()), pixels(p.y()), pixels(lessons::kLadoBotao), pixels(lessons::kLadoBotao));
      if (!tela.rect().contains(r)) continue;
      const QImage botao = tela.copy(r.adjusted(2, 2, -2, -2));
      // The demo's figures are drawn on a transparent background: the button's own shows through.
      QImage sobre(alvo.size(), QImage::Format_RGB32);
      sobre.fill(botao.pixelColor(0, 0));
      QPainter(&sobre).drawImage(0, 0, alvo);
      const double d = distancia(botao, sobre);
      if (d < a.distancia) {
        a.seguinte = a.distancia;
        a.distancia = d;
        a.botao = r;
      } else {
        a.seguinte = std::min(a.seguinte, d);
      }
    }
    return a;
  }
  // The runner's window above the others, and its picture; null when it stays below.
  QImage siltraNaFrente(const QString& w) {
    if (!acimaEm(w, ponto(lessons::kEsquerdaGrade - 200, lessons::kTopoGrade - 200))) return {};
    return test::grabDisplay(tela_->display(), w);
  }
  bool mostra(const QString& w, const QString& nome) {
    return botaoComFigura(siltraNaFrente(w), nome).mostra();
  }
  bool esperaFigura(const QString& w, const QString& nome) {
    return test::waitFor([&] { return mostra(w, nome); }, 30000);
  }
  // The scripts' screen of the test's discipline.
  bool mostraOsRoteiros(const QString& w) {
    const QImage tela = siltraNaFrente(w);
    for (const int r : roteirosDoTeste())
      if (!botaoComFigura(tela, figuraDe(r)).mostra()) return false;
    return true;
  }
  // The runner on the test's scripts: walked there from its first level
  // (the discipline, the level's first option, the test's discipline) when
  // it shows anything else.
  bool siltraNosRoteiros() {
    const QString w = siltra();
    if (w.isEmpty()) return false;
    for (int i = 0; i < 3; ++i) {
      if (mostraOsRoteiros(w)) return true;
      if (!clicaAcima(w, ponto(kInicioSiltra.x(), kInicioSiltra.y())) ||
          !esperaFigura(w, QStringLiteral("atencao")))
        continue;
      clicaAcima(w, botaoComFigura(siltraNaFrente(w), QStringLiteral("atencao")).botao.center());
      // The level's options show where the list stood.
      test::waitFor([&] { return !mostra(w, QStringLiteral("atencao")); }, 20000);
      sossega();
      clicaAcima(w, ponto(kFrameEsquerda + kDif0Esquerda + kDifLargura / 2,
                          kFrameTopo + kDif0Topo + kDifAltura / 2));
      if (!esperaFigura(w, kFiguraDaDisciplina)) continue;
      clicaAcima(w, botaoComFigura(siltraNaFrente(w), kFiguraDaDisciplina).botao.center());
      if (test::waitFor([&] { return mostraOsRoteiros(w); }, 20000)) {
        if (!fotografados_.contains(QStringLiteral("siltra"))) {
          fotografados_ << QStringLiteral("siltra");
          test::saveScreenshot(tela_->display(), QStringLiteral("juntos_os_tres_siltra_roteiros"), w);
        }
        return true;
      }
    }
    test::saveScreenshot(tela_->display(), QStringLiteral("juntos_os_tres_siltra_perdido"));
    QStringList longe;
    const QImage tela = siltraNaFrente(w);
    for (const int r : roteirosDoTeste())
      longe << QStringLiteral("%1 %2").arg(figuraDe(r)).arg(botaoComFigura(tela, figuraDe(r)).distancia);
    anota(QStringLiteral("  the lesson runner does not show the test's scripts (%1)").arg(longe.join(", ")));
    return false;
  }
  // The teacher clicks a script's button in the runner (then, at once, what
  // comes with it); whether she could.
  bool clicaNoSiltra(int roteiro, const std::function<void()>& logo = {}) {
    if (!siltraNosRoteiros()) return false;
    const QString w = siltra();
    const QRect b = botaoComFigura(siltraNaFrente(w), figuraDe(roteiro)).botao;
    if (!acimaEm(w, b.center())) return false;
    xdo_->click(w, b.center().x(), b.center().y());
    if (logo) logo();
    return true;
  }
  // The history window, opened from the runner's page button when it is not shown.
  QString historico() {
    if (const QString h = xdo_->window(QStringLiteral("^Histórico$")); !h.isEmpty()) return h;
    const QString w = siltra();
    if (w.isEmpty()) return {};
    clicaAcima(w, ponto(10100, 7100));
    return xdo_->waitForWindow(QStringLiteral("^Histórico$"), 10000);
  }
  // "Selecionar Aluno": the demo class and no pupil, its first or its second;
  // the runner's caption names whom it chose.
  // qual: 0 no pupil, 1 the first, 2 the second; at random when not given.
  void escolheNoSiltra(int qual = -1) {
    conta();
    const QString h = historico();
    if (h.isEmpty()) {
      problemas_ << QStringLiteral("the history window did not open");
      return;
    }
    const int k = qual >= 0 ? qual : chance(15) ? 0 : 1 + sorteia(2);
    clicaAcima(h, ponto(1680, 1605));
    clicaAcima(h, ponto(6780, 675));
    xdo_->key(h, {QStringLiteral("D"), QStringLiteral("Return")});
    sossega();
    clicaAcima(h, ponto(6000, 1275));
    for (int i = 0; i < k; ++i) xdo_->key(h, {QStringLiteral("Down")});
    sossega();
    clicaAcima(h, ponto(8010, 1965));
    const QList<std::pair<QString, qint32>> legendas{
        {QStringLiteral("^Tavelo \\| Bia \\(Demonstra.*\\) $"), kBia},
        {QStringLiteral("^Tavelo \\| Aluno de demonstra.* \\(Demonstra.*\\) $"), demo::kAluno},
        {QStringLiteral("^Tavelo \\|  \\(Demonstra.*\\) $"), 0}};
    std::optional<qint32> aluno;
    test::waitFor(
        [&] {
          for (const auto& [legenda, codigo] : legendas)
            if (!xdo_->window(legenda).isEmpty()) aluno = codigo;
          return aluno.has_value();
        },
        10000);
    if (!aluno) {
      test::saveScreenshot(tela_->display(), QStringLiteral("juntos_os_tres_siltra_aluno"));
      problemas_ << QStringLiteral("the lesson runner's caption names no pupil of the demo class");
      return;
    }
    doSiltra_ = {*aluno, demo::kClasse};
    anota(QStringLiteral("the lesson runner's teacher selects pupil %1").arg(*aluno));
    // Her choice goes to the manager from the history window, then the
    // runner's pupil from its main window.
    escolhaAoGerente(doSiltra_);
    siltraAoGerente();
  }
  // The runner opened (it starts the manager when none runs), its first list
  // shown, a pupil chosen at once (qual as for escolheNoSiltra).
  bool abreSiltra(int qual = -1) {
    // A manager started with a script lists no tree to the runner: the
    // teacher closes it first, and the runner starts one.
    if (gerenteAberto() && !catalogoG_) fechaProfessor(kPelaLinha, false);
    const bool comGerente = gerenteAberto();
    anota(QStringLiteral("the teacher opens the lesson runner%1")
              .arg(comGerente ? QString() : QStringLiteral(", which starts the manager")));
    siltra_ = box_.start(QStringLiteral("siltra"), {QStringLiteral("/cfg:") + cfg_},
                         caption::LessonRunnerPrefix, 0, {}, 60000);
    if (!siltra_) {
      problemas_ << QStringLiteral("the lesson runner did not start: ") +
                        box_.errors(QStringLiteral("siltra"));
      return false;
    }
    if (!esperaFigura(siltra(), QStringLiteral("atencao"))) {
      test::saveScreenshot(tela_->display(), QStringLiteral("juntos_os_tres_siltra_sem_lista"));
      problemas_ << QStringLiteral("the lesson runner's first list did not come");
      return false;
    }
    // A manager it started knows no pupil; one that ran is asked whom it
    // has, which changes nothing.
    if (!comGerente) gerenteNovo(std::nullopt, false, true);
    doSiltra_ = {};
    escolheNoSiltra(qual);
    return true;
  }

  // --- the block runner ---

  // The block runner on its block of mathematics, alone in its class (the
  // generic pupil, told to the manager at its start) or for many users.
  // multi: for many users (-1: now and then).
  bool abreBloco(int multi = -1) {
    multi_ = multi < 0 ? chance(50) : multi == 1;
    anota(QStringLiteral("the teacher opens the block runner%1")
              .arg(multi_ ? QStringLiteral(" for many users") : QString()));
    bloco_ = iniciaZududo(false, QStringLiteral("F1"),
                          multi_ ? QStringList{QStringLiteral("/ESCOLA:")} : QStringList{});
    if (!bloco_) {
      problemas_ << QStringLiteral("the block runner did not start");
      return false;
    }
    roteirosBloco_ = roteiros_;
    escolhas_[kBloco] = {9999, 9999};
    return true;
  }
  // A combo box of the block runner opened, the letter picking its first
  // entry that starts with it and Return choosing it there (chosen as a
  // click on it would: the class shown already chosen again lists its pupils).
  void escolheNaLista(const QString& w, QPoint combo, const QString& letra) {
    // Above the lesson, which a reward's flight brings up again now and then.
    acimaEm(w, combo);
    xdo_->click(w, combo.x(), combo.y());
    xdo_->menuKey({letra, QStringLiteral("Return")});
    test::waitFor([&] { return !xdo_->keyboardGrabbed(); }, 10000);
  }
  // The block runner's register, "Selecionar Aluno": the demo class and no
  // pupil, its first or its second; the main screen's caption names her.
  void escolheNoBloco() {
    conta();
    const QString painel = xdo_->window(QStringLiteral("^Meses$"));
    if (painel.isEmpty()) {
      problemas_ << QStringLiteral("the block runner's side panel is not shown");
      return;
    }
    clicaAcima(painel, em(2000, 6660, 600, 600));
    const QString w = xdo_->waitForWindow(QStringLiteral("^Cadastros$"), 15000);
    if (w.isEmpty()) {
      problemas_ << QStringLiteral("the block runner's register did not open");
      return;
    }
    const int k = chance(15) ? 0 : 1 + sorteia(2);
    clicaAcima(w, em(200 + 1060, 360, 1020, 700));
    escolheNaLista(w, em(300, 1900, 4000, 360), QStringLiteral("D"));
    sossega();
    if (k > 0)
      escolheNaLista(w, em(300, 2650, 4000, 360), k == 1 ? QStringLiteral("A") : QStringLiteral("B"));
    sossega();
    if (!fotografados_.contains(QStringLiteral("cadastro"))) {
      fotografados_ << QStringLiteral("cadastro");
      test::saveScreenshot(tela_->display(), QStringLiteral("juntos_os_tres_cadastro"), w);
    }
    clicaAcima(w, em(4600, 2600, 1600, 450));
    const QString legenda = k == 0   ? QStringLiteral("^Série: Fundamental I$")
                            : k == 1 ? QStringLiteral("^Série: Fundamental I \\| Aluno de demonstra")
                                     : QStringLiteral("^Série: Fundamental I \\| Bia$");
    const bool nomeada = test::waitFor(
        [&] {
          return xdo_->run({QStringLiteral("getwindowname"), principal_})
              .contains(QRegularExpression(legenda));
        },
        10000);
    // A class chosen with no pupil files under the generic pupil in that class.
    escolhas_[kBloco] = {k == 0 ? 9999 : k == 1 ? demo::kAluno : kBia, demo::kClasse};
    anota(QStringLiteral("the block runner's teacher selects pupil %1").arg(escolhas_[kBloco].aluno));
    if (!nomeada) {
      test::saveScreenshot(tela_->display(), QStringLiteral("juntos_os_tres_cadastro_sem_nome"));
      problemas_ << QStringLiteral("the block runner's caption does not name the pupil chosen (%1)")
                        .arg(xdo_->run({QStringLiteral("getwindowname"), principal_}));
    }
    fechaJanela(w);
    sossega();
  }

  // --- starting scripts ---

  int professorAoAcaso() {
    QList<int> p{kPelaLinha};
    if (siltra_) p << kPeloSiltra;
    if (bloco_) p << kPeloBloco;
    if (!formulario().isEmpty()) p << kPeloFormulario;
    return p[sorteia(int(p.size()))];
  }
  // The script goes out from a teacher program, the pupil's key (when given)
  // crossing it: at the command line the key first, at the runners the
  // click first (a key first would have the player show its lesson again
  // above the button). Whether it went out.
  bool daOrdem(int professor, int roteiro, const std::function<void()>& tecla) {
    switch (professor) {
      case kPelaLinha: {
        if (tecla) tecla();
        // Now and then, with no pupil, none named at all.
        const Escolha e = escolhaDaLinha();
        return kestal(roteiro, e, comAlunoNaLinha_ >= 0 ? comAlunoNaLinha_ == 1 : e.aluno > 0 || chance(50));
      }
      case kPeloFormulario: {
        anota(QStringLiteral("  (at the manager's form)"));
        const QString w = formulario();
        if (w.isEmpty()) return false;
        if (tecla) tecla();
        digitaNoFormulario(w, roteiro);
        return clicaAcima(w, noFormulario(w, QStringLiteral("CmdRot")));
      }
      case kPeloSiltra:
        anota(QStringLiteral("  (at the lesson runner)"));
        // Its script needs a manager that lists its tree: the teacher starts
        // one by hand first (one started with a script lists nothing).
        if (gerenteAberto() && !catalogoG_) fechaProfessor(kPelaLinha, false);
        if (!gerenteAberto()) reabreGerente();
        esperaFace();
        return clicaNoSiltra(roteiro, tecla);
      default:
        anota(QStringLiteral("  (at the block runner)"));
        roteiros_ = bloco_ ? roteirosBloco_ : roteiros_;
        esperaFace();
        return clicaRoteiro(roteiro, tecla);
    }
  }
  // A script started at a teacher program (the player up first, so that it
  // marks what the pupil answers); the lesson's program now shows a lesson of
  // that hub and teacher program. Whether the start went out.
  bool iniciaEm(int professor, int roteiro, const std::function<void()>& tecla = {}) {
    garantePlayer();
    if (!tecla) conta();
    const bool doPlayer = roteiro == kRoteiroA || roteiro == kRoteiroB;
    const int carregadas = cargas();
    bool foi = false;
    // A click the runner did not take is given again: until the player loads
    // a lesson anew, nothing started.
    for (int i = 0; i < 3 && !foi; ++i) {
      if (!daOrdem(professor, roteiro, tecla)) {
        if (professor == kPelaLinha || tecla) break;
        continue;
      }
      foi = !doPlayer || tecla || professor == kPelaLinha ||
            test::waitFor([&] { return !forma().first.isEmpty() && cargas() > carregadas; }, 8000);
    }
    if (!foi) {
      test::saveScreenshot(tela_->display(), QStringLiteral("juntos_os_tres_sem_inicio"));
      problemas_ << QStringLiteral("script %1 could not be started at %2")
                        .arg(roteiro)
                        .arg(professorTexto(professor));
      return false;
    }
    if (tecla) {
      // The pupil's key crossing the start answers the lesson that went.
      test::waitFor([] { return false; }, 1500);
      sossega();
      conta();
    }
    Origem o;
    o.hub = professor == kPeloBloco ? kBloco : kGerente;
    o.professor = professor;
    // The manager's run: the runner tells its pupil right before its
    // script; kestal's line hands its pupil over before its script.
    if (professor == kPeloSiltra) {
      siltraAoGerente();
      runNovo(kPeloSiltra);
    } else if (professor == kPelaLinha) {
      aplicaLinha();
    } else if (professor == kPeloFormulario) {
      runNovo(kPeloFormulario);
    }
    o.run = o.hub == kGerente ? runG_ : 0;
    if (doPlayer) {
      origens_[kRuvo] = o;
      substituida_ = false;
      return true;
    }
    for (const Outro& x : outros())
      if (x.roteiro == roteiro) origens_[x.programa] = o;
    if (o.hub == origens_[kRuvo].hub) substituida_ = true;
    return true;
  }
  void comeca(int roteiro) override { iniciaEm(professorAoAcaso(), roteiro); }
  bool cruza(int roteiro, const std::function<void()>& tecla) override {
    int professor = professorAoAcaso();
    // A next that crosses a start at another hub moves that hub's walk too,
    // and the player shows whichever lesson comes last: the teacher starts
    // it at the hub of the pupil's lesson.
    if (teclaCruzada_ == QLatin1String("F3")) {
      const int hub = origens_[kRuvo].hub;
      if (hub == kBloco && bloco_)
        professor = kPeloBloco;
      else if (hub == kGerente && professor == kPeloBloco)
        professor = kPelaLinha;
    }
    return iniciaEm(professor, roteiro, tecla);
  }

  // A script whose lesson runs in another lesson program, from a teacher
  // program: the program shows it (started on its first use). At the hub of
  // the player's lesson it replaces that lesson: the pupil's next there moves
  // nothing, and what she answers is still that lesson's.
  // qual: the program (at random when not given); de: the teacher program.
  void outroPrograma(int qual = -1, int de = -1) {
    const Outro& p = qual < 0 ? outros()[sorteia(int(outros().size()))] : outros()[qual - 1];
    const int professor = de < 0 ? professorAoAcaso() : de;
    anota(QStringLiteral("the teacher starts script %1 (%2's lesson)").arg(p.roteiro).arg(p.legenda));
    if (!iniciaEm(professor, p.roteiro)) return;
    const QString janela =
        xdo_->waitForWindow(QStringLiteral("^%1$").arg(QRegularExpression::escape(p.legenda)), 60000);
    if (janela.isEmpty()) {
      problemas_
          << QStringLiteral("%1 did not show the lesson from %2").arg(p.legenda, professorTexto(professor));
      return;
    }
    xdo_->run({QStringLiteral("windowraise"), janela});
    sossega();
    if (!fotografados_.contains(p.foto)) {
      fotografados_ << p.foto;
      test::saveScreenshot(tela_->display(), QStringLiteral("juntos_os_tres_%1").arg(p.foto));
    }
    // The pupil goes back to the lesson the player shows.
    if (const auto [t, w] = forma(); !t.isEmpty()) xdo_->run({QStringLiteral("windowraise"), w});
    sossega();
    conta();
  }

  // --- "Montar" before a pupil's script ---

  static QString caminhoTexto(int c) {
    switch (c) {
      case kPeloSiltraDepois: return QStringLiteral("the lesson runner");
      case kEntregue: return QStringLiteral("kestal handed over");
      case kPeloFormularioDepois: return QStringLiteral("the form's Roteiro");
      default: return QStringLiteral("kestal's own command line");
    }
  }
  // The manager's form, when it shows.
  QString formulario() const {
    return formaG_ ? xdo_->window(QStringLiteral("^Gerenciador de Roteiros do Tavelo$")) : QString();
  }
  // A spot of the form: its controls stand in a row under the logo (the
  // script's box, white, then "Roteiro", "Montar" and "Material Extra"), the
  // lesson list (white) under them; found on its picture. Null when not found.
  QPoint noFormulario(const QString& w, const QString& controle) {
    xdo_->run({QStringLiteral("windowraise"), w});
    sossega();
    const QImage img = test::grabDisplay(tela_->display(), w).convertToFormat(QImage::Format_RGB32);
    if (img.isNull()) return {};
    const auto branco = [&](int x, int y) { return img.pixel(x, y) == qRgb(255, 255, 255); };
    // The first white run of at least n pixels on row y, from x0 on: its start (-1: none).
    const auto corrida = [&](int y, int x0, int n) {
      for (int x = x0, k = 0; x < img.width(); ++x) {
        k = branco(x, y) ? k + 1 : 0;
        if (k >= n) return x - n + 1;
      }
      return -1;
    };
    // The script's box: the first white band as wide as it is.
    int y0 = -1, x0 = -1;
    for (int y = 0; y < img.height() && y0 < 0; ++y)
      if (const int x = corrida(y, 0, 80); x >= 0 && x < img.width() / 2) {
        y0 = y;
        x0 = x;
      }
    if (y0 < 0) return {};
    // Its height: as far down as its right end (past the code typed) stays white.
    int xe = x0;
    while (xe + 1 < img.width() && branco(xe + 1, y0)) ++xe;
    int y1 = y0;
    while (y1 + 1 < img.height() && branco(xe - 2, y1 + 1)) ++y1;
    const int meio = (y0 + y1) / 2;
    if (controle == QLatin1String("TxtRot")) return {x0 + 20, meio};
    if (controle == QLatin1String("LstAulas")) {
      for (int y = y1 + 4; y < img.height(); ++y)
        if (corrida(y, 0, 80) >= 0) return {corrida(y, 0, 80) + 30, y + 10};
      return {};
    }
    // The controls of the row: runs that are not the window's background,
    // parted by a few pixels of it at least.
    const QRgb fundo = img.pixel(1, meio);
    const auto vao = [&](int x) {
      for (int i = 0; i < 3; ++i)
        if (x + i >= img.width() || img.pixel(x + i, meio) != fundo) return false;
      return true;
    };
    QList<std::pair<int, int>> trechos;
    for (int x = 0; x < img.width();) {
      while (x < img.width() && img.pixel(x, meio) == fundo) ++x;
      const int inicio = x;
      while (x < img.width() && !vao(x)) ++x;
      if (x - inicio >= 8) trechos << std::pair{inicio, x};
    }
    const int k = controle == QLatin1String("CmdRot") ? 1 : 2;
    if (trechos.size() <= k) return {};
    return {(trechos[k].first + trechos[k].second) / 2, meio};
  }
  // The script code typed into the form's box.
  void digitaNoFormulario(const QString& w, int roteiro) {
    const QPoint p = noFormulario(w, QStringLiteral("TxtRot"));
    clicaAcima(w, p);
    xdo_->key(w, {QStringLiteral("ctrl+a")});
    xdo_->type(w, QString::number(roteiro));
    sossega();
  }
  // The process of a window (its lesson program); 0 when not known.
  qint64 processoDe(const QString& w) const {
    return xdo_->run({QStringLiteral("getwindowpid"), w}).toLongLong();
  }
  // Whether that process was started for authoring (/MT: on its command line).
  static bool emAutoria(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return false;
    return f.readAll().split('\0').contains(QByteArrayLiteral("/MT:"));
  }
  // The pupil's player is closed for "Montar" (the lesson she plays ended
  // first, her answers reported): the manager then starts one for the
  // authoring.
  bool semPlayer() {
    conta();
    if (const auto [t, w] = forma(); !t.isEmpty()) {
      anota(QStringLiteral("the pupil ends her lesson (F10)"));
      const bool substituida = substituida_;
      terminaAula();
      if (forma().first.isEmpty() && !substituida) fimDoRun();
    }
    if (findWindow(caption::Player, 2) == 0) return true;
    anota(QStringLiteral("the pupil closes the player"));
    box_.player().terminate();
    if (!test::PlayerSandbox::waitForExit(&box_.player(), 60000)) {
      problemas_ << QStringLiteral("the player did not close");
      return false;
    }
    origens_[kRuvo] = {};
    substituida_ = false;
    return test::waitFor([] { return findWindow(caption::Player, 2) == 0; }, 20000);
  }
  // The manager shows its form: one started by hand with it when none does
  // (the one that runs, without it, closed first); paraSiltra: one that
  // lists the runner's tree.
  bool comFormulario(bool paraSiltra) {
    if (!formulario().isEmpty() && (catalogoG_ || !paraSiltra)) return true;
    if (gerenteAberto()) fechaProfessor(kPelaLinha, false);
    if (gerenteAberto()) return false;
    garantePlayer();
    if (!semPlayer()) return false;
    anota(QStringLiteral("the teacher starts the manager by hand, with its form"));
    const Escolha e = escolhaDaLinha();
    if (!kestal(0, e, e.aluno > 0, 1)) return false;
    aplicaLinha();
    return !xdo_->waitForWindow(QStringLiteral("^Gerenciador de Roteiros do Tavelo$"), 30000).isEmpty();
  }
  // "Montar" on the steering script, its lesson opened in the editor with a
  // double click (the manager starts the player for authoring), now and then
  // "Fim da Montagem" ("Sim": the lesson stored), now and then "Voltar"; then
  // the pupil's script by a road of the manager's. Her lesson shows as hers,
  // never in the editor: played by a player not started for authoring, with
  // no "Fim da Montagem" on it. She then leaves it, and her own player comes back.
  // logo: the pupil's script comes right after the double click, before the
  // editor has shown.
  void montaAntes(int caminho = -1, int fim = -1, int voltar = -1, int logo = 0) {
    if (caminho < 0) caminho = sorteia(kCaminhos);
    const bool apressada = logo == 1;
    if (caminho == kPeloSiltraDepois && !siltra_ && !abreSiltra()) return;
    anota(QStringLiteral("the teacher assembles a lesson (\"Montar\"), then a pupil's script by %1")
              .arg(caminhoTexto(caminho)));
    if (!comFormulario(caminho == kPeloSiltraDepois) || !semPlayer()) return;
    const QString w = formulario();
    if (w.isEmpty()) {
      problemas_ << QStringLiteral("the manager's form does not show");
      return;
    }
    digitaNoFormulario(w, kRoteiroMontar);
    // The list of an earlier "Montar" still shows when its "Voltar" was not
    // pressed: the button reads "Voltar", and the teacher presses it first.
    if (!noFormulario(w, QStringLiteral("LstAulas")).isNull()) {
      anota(QStringLiteral(
          "  the list of the last \"Montar\" still shows: the teacher presses \"Voltar\" first"));
      clicaAcima(w, noFormulario(w, QStringLiteral("CmdMontar")));
      if (!test::waitFor([&] { return noFormulario(w, QStringLiteral("LstAulas")).isNull(); }, 30000)) {
        problemas_ << QStringLiteral("\"Voltar\" left the list of the script's lessons shown");
        return;
      }
    }
    clicaAcima(w, noFormulario(w, QStringLiteral("CmdMontar")));
    // The list of the script's lessons, its first row double-clicked.
    // The manager lists them once its gate takes the click: on a busy
    // machine, a while after it.
    QPoint linha;
    test::waitFor([&] { return !(linha = noFormulario(w, QStringLiteral("LstAulas"))).isNull(); }, 30000);
    if (linha.isNull()) {
      test::saveScreenshot(tela_->display(), QStringLiteral("juntos_os_tres_montar_sem_lista"));
      problemas_ << QStringLiteral("\"Montar\" listed no lesson of script %1").arg(kRoteiroMontar);
      return;
    }
    // What the manager's run had is left: "Montar" leaves the script.
    if (runG_ != 0) runsG_[runG_].aguarda = false;
    runG_ = 0;
    acimaEm(w, linha);
    xdo_->run(
        {QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")});
    qint64 autor = 0;
    QImage botaoFim;
    // The player that runs for authoring shows the manager's lesson: the manager's close ends it.
    origens_[kRuvo] = Origem{kGerente, kPelaLinha, 0};
    if (apressada)
      anota(QStringLiteral("  the teacher starts the pupil's script at once, the editor not shown yet"));
    if (!apressada && !editaAntes(w, fim, voltar, &autor, &botaoFim)) return;
    // The pupil's script.
    int professor = kPelaLinha;
    bool foi = false;
    switch (caminho) {
      case kPeloSiltraDepois:
        professor = kPeloSiltra;
        foi = gerenteAberto() && clicaNoSiltra(kRoteiroMontar);
        if (foi) {
          siltraAoGerente();
          runNovo(kPeloSiltra);
        }
        break;
      case kEntregue: {
        const Escolha e = escolhaDaLinha();
        foi = kestal(kRoteiroMontar, e, e.aluno > 0 || chance(50));
        if (foi) aplicaLinha();
        break;
      }
      case kPeloFormularioDepois:
        digitaNoFormulario(w, kRoteiroMontar);
        clicaAcima(w, noFormulario(w, QStringLiteral("CmdRot")));
        foi = true;
        runNovo(kPelaLinha);
        break;
      default: {
        fechaProfessor(kPelaLinha, false);
        const Escolha e = escolhaDaLinha();
        foi = !gerenteAberto() && kestal(kRoteiroMontar, e, e.aluno > 0 || chance(50));
        if (foi) aplicaLinha();
        break;
      }
    }
    if (!foi) {
      problemas_ << QStringLiteral("the pupil's script after \"Montar\" did not start by %1")
                        .arg(caminhoTexto(caminho));
      return;
    }
    Origem o;
    o.hub = kGerente;
    o.professor = professor;
    o.run = runG_;
    origens_[kRuvo] = o;
    roteiroAtual_ = kRoteiroMontar;
    // Her lesson, in a player of her own: not the one that ran for authoring
    // (none of the game's windows in authoring when the editor never showed).
    QString jogo;
    const bool veio = test::waitFor(
        [&] {
          jogo.clear();
          for (const QString& j : xdo_->windows(QStringLiteral("^%1$").arg(kJogo))) {
            const qint64 p = processoDe(j);
            if (p == autor || (apressada && emAutoria(p))) {
              jogo = j;
              return false;
            }
            jogo = j;
          }
          return !jogo.isEmpty();
        },
        60000);
    if (!veio) {
      test::saveScreenshot(tela_->display(), QStringLiteral("juntos_os_tres_montar_sem_aula"));
      problemas_ << QStringLiteral("the pupil's lesson after \"Montar\" (by %1) %2")
                        .arg(caminhoTexto(caminho),
                             jogo.isEmpty() ? QStringLiteral("did not show")
                                            : QStringLiteral("went to the player that ran for authoring"));
      return;
    }
    test::waitForPaintedWindow(tela_->display(), jogo);
    sossega();
    const qint64 dela = processoDe(jogo);
    if (emAutoria(dela))
      problemas_ << QStringLiteral(
                        "the pupil's lesson after \"Montar\" (by %1) opened in a player for authoring")
                        .arg(caminhoTexto(caminho));
    if (!botaoFim.isNull() && botaoFimDaMontagem(jogo) == botaoFim)
      problemas_ << QStringLiteral("the pupil's lesson after \"Montar\" (by %1) shows \"Fim da Montagem\"")
                        .arg(caminhoTexto(caminho));
    if (!fotografados_.contains(QStringLiteral("montar_aluna"))) {
      fotografados_ << QStringLiteral("montar_aluna");
      test::saveScreenshot(tela_->display(), QStringLiteral("juntos_os_tres_montar_aluna"));
    }
    // She leaves the game (F10), and that player; her own comes back.
    anota(QStringLiteral("  the pupil's lesson shows as hers; she ends it and closes that player"));
    xdo_->key(jogo, {QStringLiteral("F10")});
    test::waitFor([&] { return xdo_->window(QStringLiteral("^%1$").arg(kJogo)).isEmpty(); }, 10000);
    fimDoRun();
    if (dela > 0) ::kill(pid_t(dela), SIGTERM);
    if (!test::waitFor([] { return findWindow(caption::Player, 2) == 0; }, 60000))
      problemas_ << QStringLiteral("the pupil's player after \"Montar\" did not close");
    origens_[kRuvo] = {};
    garantePlayer();
  }
  // The lesson of "Montar" in the editor (the process of the player that runs
  // for authoring, and its "Fim da Montagem"); then "Fim da Montagem" or not,
  // "Voltar" or not (as montaAntes). False when the editor did not show.
  bool editaAntes(const QString& w, int fim, int voltar, qint64* autor, QImage* botaoFim) {
    const QString editor = xdo_->waitForWindow(QStringLiteral("^%1$").arg(kJogo), 60000);
    if (editor.isEmpty()) {
      test::saveScreenshot(tela_->display(), QStringLiteral("juntos_os_tres_montar_sem_editor"));
      problemas_ << QStringLiteral("the lesson of \"Montar\" did not open in the editor");
      return false;
    }
    test::waitForPaintedWindow(tela_->display(), editor);
    sossega();
    *autor = processoDe(editor);
    if (!emAutoria(*autor)) problemas_ << QStringLiteral("the lesson of \"Montar\" opened outside authoring");
    *botaoFim = botaoFimDaMontagem(editor);
    if (!fotografados_.contains(QStringLiteral("montar"))) {
      fotografados_ << QStringLiteral("montar");
      test::saveScreenshot(tela_->display(), QStringLiteral("juntos_os_tres_montar_editor"));
    }
    if (fim < 0 ? chance(50) : fim == 1) {
      anota(QStringLiteral("  the teacher ends the authoring (\"Fim da Montagem\", \"Sim\")"));
      const QPoint p = em(10080, 7440, 1815, 375);
      clicaAcima(editor, p);
      if (!test::waitFor([&] { return xdo_->window(QStringLiteral("^%1$").arg(kJogo)).isEmpty(); }, 30000))
        problemas_ << QStringLiteral("\"Fim da Montagem\" left the editor open");
      sossega();
    }
    if (voltar < 0 ? chance(50) : voltar == 1) {
      anota(QStringLiteral("  the teacher presses \"Voltar\""));
      clicaAcima(w, noFormulario(w, QStringLiteral("CmdMontar")));
    }
    return true;
  }
  // The picture where the editor's "Fim da Montagem" stands on a window of
  // the steering game (the pupil's game shows its field there).
  QImage botaoFimDaMontagem(const QString& w) {
    const QImage tela = test::grabDisplay(tela_->display(), w);
    return tela.isNull() ? QImage() : tela.copy(twipsRect(10080, 7440, 1815, 375));
  }

  // --- choosing pupils ---

  // A teacher program whose script was replaced at its hub by another
  // program's lesson while the player still shows its lesson chooses no one
  // meanwhile: whose that old run's answers are after a choice made for the
  // script that replaced it is nobody's choice.
  // The runner's and kestal's choices reach the manager's runs, the block
  // runner's its own.
  bool podeEscolher(int professor) const {
    const Origem& o = origens_[kRuvo];
    if (!substituida_) return true;
    if (professor == kPeloBloco) return o.hub != kBloco;
    return o.hub != kGerente;
  }
  void outroAluno() override {
    QList<int> quem;
    if (siltra_ && podeEscolher(kPeloSiltra)) quem << kPeloSiltra;
    if (bloco_ && multi_ && podeEscolher(kPeloBloco)) quem << kPeloBloco;
    if (gerenteAberto() && podeEscolher(kPelaLinha)) quem << kPelaLinha;
    if (quem.isEmpty()) return;
    switch (quem[sorteia(int(quem.size()))]) {
      case kPeloSiltra: return escolheNoSiltra();
      case kPeloBloco: return escolheNoBloco();
      default: return alunoNaLinha();
    }
  }

  // --- closes ---

  // The teacher closes a teacher program (never a kill): the lesson runner
  // by its windows (the history first, or the main window at once), which
  // closes the manager; the block runner by its windows in either order,
  // which closes the manager too; the manager by another program's 2062. A
  // hub that closes ends the lesson programs that show a lesson it gave out
  // and no other. What closed opens again when reinicia (now or later).
  void fechaProfessor(int professor, bool reinicia) {
    conta();
    const bool gerente = gerenteAberto();
    QList<int> hubs;
    if (professor == kPeloSiltra) {
      if (!siltra_) return;
      if (gerente) hubs << kGerente;
    } else if (professor == kPeloBloco) {
      if (!bloco_) return;
      hubs << kBloco;
      if (gerente) hubs << kGerente;
    } else {
      if (!gerente) return;
      hubs << kGerente;
    }
    // Which lesson programs run, and which must end: those whose lesson's hub
    // closes. A player that ended its lesson shows none: either is right.
    const bool playerComAula = !forma().first.isEmpty();
    bool roda[kProgramas], fim[kProgramas], decidido[kProgramas];
    for (int p = 0; p < kProgramas; ++p) {
      roda[p] = findWindow(legendaDe(p), 2) != 0;
      fim[p] = roda[p] && hubs.contains(origens_[p].hub);
      decidido[p] = p != kRuvo || playerComAula || origens_[p].hub < 0;
    }
    if (professor == kPeloSiltra) {
      const QString h = xdo_->window(QStringLiteral("^Histórico$"));
      if (!h.isEmpty() && janelaAntes()) {
        anota(QStringLiteral("the teacher closes the lesson runner's history window, then its main window"));
        fechaJanela(h);
        if (!test::waitFor([&] { return xdo_->window(QStringLiteral("^Histórico$")).isEmpty(); }, 10000))
          problemas_ << QStringLiteral("the lesson runner's history window did not close");
        sossega();
      } else {
        anota(QStringLiteral("the teacher closes the lesson runner's main window"));
      }
      fechaJanela(siltra());
    } else if (professor == kPeloBloco) {
      if (janelaAntes()) {
        anota(QStringLiteral("the teacher closes the block runner's scripts' window, then its main screen"));
        fechaJanela(roteirosBloco_);
        if (!test::waitFor([&] { return xdo_->windows(QStringLiteral("^Série: ")).contains(principal_); },
                           10000))
          problemas_ << QStringLiteral("the block runner's main screen did not come back");
        sossega();
      } else {
        anota(QStringLiteral("the teacher closes the block runner's main screen at once"));
      }
      fechaJanela(principal_);
    } else {
      anota(QStringLiteral("another program tells the manager to close (2062)"));
      envia(caption::ScriptManager, 2, MSG_FECHA, QString());
    }
    QProcess*& fechado = professor == kPeloSiltra ? siltra_ : bloco_;
    if (professor != kPelaLinha && !test::PlayerSandbox::waitForExit(fechado, 60000))
      problemas_ << QStringLiteral("%1 did not close").arg(fechoTexto(professor));
    if (professor != kPelaLinha) fechado = nullptr;
    if (gerente && !test::waitFor([&] { return !gerenteAberto(); }, 60000))
      problemas_ << QStringLiteral("the manager did not close with %1").arg(fechoTexto(professor));
    if (gerente) gerenteFechou();
    for (int p = 0; p < kProgramas; ++p)
      if (fim[p] && decidido[p] && !test::waitFor([&] { return findWindow(legendaDe(p), 2) == 0; }, 60000))
        problemas_ << QStringLiteral("%1, showing the %2's lesson, stayed open after %3 closed")
                          .arg(legendaDe(p), hubTexto(origens_[p].hub), fechoTexto(professor));
    // A program ended by an end that was not its lesson's hub's goes as that end comes.
    const auto terminouOutro = [&] {
      for (int p = 0; p < kProgramas; ++p)
        if (roda[p] && !fim[p] && decidido[p] && findWindow(legendaDe(p), 2) == 0) return true;
      return false;
    };
    sossega();
    test::waitFor(terminouOutro, 2000);
    for (int p = 0; p < kProgramas; ++p) {
      const bool terminou = roda[p] && findWindow(legendaDe(p), 2) == 0;
      if (terminou && !fim[p] && decidido[p])
        problemas_ << QStringLiteral("%1, showing the %2's lesson, was ended by the close of %3")
                          .arg(legendaDe(p), hubTexto(origens_[p].hub), fechoTexto(professor));
      if (terminou) {
        anota(QStringLiteral("  %1 closed with it").arg(legendaDe(p)));
        origens_[p] = {};
      }
    }
    if (findWindow(caption::Player, 2) == 0) {
      test::PlayerSandbox::waitForExit(&box_.player(), 60000);
      substituida_ = false;
    }
    conta();
    // The player's walk at the hub that stays moves on.
    if (const auto [t, w] = forma();
        !t.isEmpty() && roteiroAtual_ == kRoteiroA && !substituida_ && !hubs.contains(origens_[kRuvo].hub))
      anda(t, w, !depois(t, true).isEmpty());
    if (!reinicia) return;
    garantePlayer();
    if (professor == kPeloSiltra && chance(60)) abreSiltra();
    if (professor == kPeloBloco && chance(60)) abreBloco();
    // With the runner open the manager mostly comes back by hand; else the
    // next script of kestal's command line starts it.
    if (!gerenteAberto() && (siltra_ ? chance(70) : chance(50))) reabreGerente();
  }
  // Whether a runner's other window closes before its main one.
  bool janelaAntes() { return janelaAntes_ ? *janelaAntes_ : chance(50); }
  std::optional<bool> janelaAntes_;
  // A teacher program that is open, at random; -1: none.
  int professorAberto() {
    QList<int> p;
    if (siltra_) p << kPeloSiltra;
    if (bloco_) p << kPeloBloco;
    if (gerenteAberto()) p << kPelaLinha;
    return p.isEmpty() ? -1 : p[sorteia(int(p.size()))];
  }
  // The close comes now and then right as the pupil answers the
  // conditioning, its feedback still running and nothing reported yet.
  void fechaNoMeio(int professor, bool reinicia) {
    if (professor < 0) return;
    const auto [t, w] = forma();
    if (t != kCondicionamento || chance(30)) return fechaProfessor(professor, reinicia);
    const bool certo = chance(50);
    anota(QStringLiteral("the pupil answers %1, and the teacher closes a program at once")
              .arg(certo ? "right" : "wrong"));
    bool fechou = false;
    responde(w, certo, [&] {
      fechou = true;
      fechaProfessor(professor, reinicia);
    });
    if (!fechou) fechaProfessor(professor, reinicia);
  }
  // A teacher program that is closed opens again (the manager by hand).
  void abreOQueFalta() {
    if (!siltra_)
      abreSiltra();
    else if (!bloco_)
      abreBloco();
    else if (!gerenteAberto())
      reabreGerente();
    else
      outroPrograma();
  }
  void acaoPropria() override {
    const int r = sorteia(100);
    if (r < 36) return outroPrograma();
    if (r < 64) return fechaNoMeio(professorAberto(), true);
    if (r < 72) return montaAntes();
    abreOQueFalta();
  }
  // Every run starts the story board's lesson and closes a teacher program,
  // each at a step of its own seed's choosing; the other steps do either now
  // and then, or open what is closed.
  bool marco(int passo) override {
    if (passo == 0) {
      historiaNoPasso_ = 1 + sorteia(5);
      fechaNoPasso_ = historiaNoPasso_ + 1 + sorteia(6);
      montarNoPasso_ = 1 + sorteia(14);
      if (montarNoPasso_ == historiaNoPasso_ || montarNoPasso_ == fechaNoPasso_) ++montarNoPasso_;
    }
    if (passo == montarNoPasso_) {
      montaAntes();
      return true;
    }
    if (passo == historiaNoPasso_) {
      outroPrograma(kHistoria);
      return true;
    }
    if (passo == fechaNoPasso_) {
      fechaNoMeio(professorAberto(), true);
      return true;
    }
    if (passo > 0 && chance(12)) {
      acaoPropria();
      return true;
    }
    // Past the conditioning the pupil goes back to it now and then, where she answers.
    if (const auto [t, w] = forma();
        (t == kDomino || t == kPares) && roteiroAtual_ == kRoteiroA && !substituida_ && chance(40)) {
      anda(t, w, false);
      return true;
    }
    return false;
  }
  // The end: every teacher program closes, in a random order, the first
  // maybe as the pupil answers.
  void fechaTudo() {
    QList<int> ordem{kPeloSiltra, kPeloBloco, kPelaLinha};
    bool primeiro = true;
    while (!ordem.isEmpty()) {
      const int p = ordem.takeAt(sorteia(int(ordem.size())));
      const bool aberto = p == kPeloSiltra  ? siltra_ != nullptr
                          : p == kPeloBloco ? bloco_ != nullptr
                                            : gerenteAberto();
      if (!aberto) continue;
      if (std::exchange(primeiro, false))
        fechaNoMeio(p, false);
      else
        fechaProfessor(p, false);
    }
  }

  QProcess* siltra_ = nullptr;
  QProcess* bloco_ = nullptr;
  QString roteirosBloco_;
  // The block runner runs for many users: its register chooses pupils.
  bool multi_ = false;
  // The lesson runner's pupil and class; the last kestal command line.
  Escolha doSiltra_{};
  Linha linhaDada_{};
  // The manager's runs, the current one (0: none), and what the manager
  // running now knows: the teacher's last choice (its command line's at
  // first), the pupil the lesson runner told it; whether it shows its form.
  QMap<int, RunG> runsG_;
  int runG_ = 0;
  int ultimoRunG_ = 0;
  std::optional<Escolha> escolhaG_;
  std::optional<Escolha> siltraG_;
  bool formaG_ = false;
  bool catalogoG_ = true;
  // Whether kestal's line names a pupil with its script (-1: now and then when it has none).
  int comAlunoNaLinha_ = -1;
  Origem origens_[kProgramas];
  // The hub of the player's lesson has sent another lesson program a lesson since.
  bool substituida_ = false;
  QHash<QString, QImage> figuras_;
  QStringList fotografados_;
  int historiaNoPasso_ = -1;
  int fechaNoPasso_ = -1;
  int montarNoPasso_ = -1;
};

TEST_F(ComOsTres, EveryAnswerOnceUnderItsHubAndTheTeacherProgramThatStartedIt) {
  if (pulado_) return;
  ASSERT_TRUE(pronto_);
  ASSERT_TRUE(iniciaPlayer());
  // The runner starts the manager; the block runner comes before or after it.
  const bool blocoAntes = chance(50);
  if (blocoAntes) {
    ASSERT_TRUE(abreBloco()) << problemas_.join(QLatin1Char('\n')).toStdString();
  }
  ASSERT_TRUE(abreSiltra()) << problemas_.join(QLatin1Char('\n')).toStdString();
  if (!blocoAntes) {
    ASSERT_TRUE(abreBloco()) << problemas_.join(QLatin1Char('\n')).toStdString();
  }
  comeca(kRoteiroA);
  confereInicio(kRoteiroA);
  ASSERT_TRUE(calibra()) << "the conditioning's operator list did not show\n"
                         << problemas_.join(QLatin1Char('\n')).toStdString();
  joga([&] {
    fechaTudo();
    // A player that ended its lesson may stay: the pupil closes it.
    if (findWindow(caption::Player, 2) != 0) {
      anota(QStringLiteral("the pupil closes the player"));
      box_.player().terminate();
      EXPECT_TRUE(test::PlayerSandbox::waitForExit(&box_.player(), 60000)) << "the player did not close";
    }
  });
}

// The closing cases on their own, a row of a table each, at the programs' own
// speed: a teacher program closes right as the pupil answers wrong after a
// right answer (the close crosses the wrong answer's feedback and report),
// the player showing the lesson of one hub after a lesson of the other; the
// calculator shows the other hub's lesson after one of the closing hub's, the
// book viewer the closing hub's. Every answer is logged once under its hub,
// the closing hub's lessons end and the others' stay, with their walk.
struct Fecho {
  const char* nome;
  int professor;     // the teacher program that closes
  bool janelaAntes;  // its other window closes first (the scripts' window, the history)
  int hubDoPlayer;   // the hub whose lesson the player shows at the close
};

void PrintTo(const Fecho& f, std::ostream* os) { *os << f.nome; }

class Fechos : public ComOsTres, public ::testing::WithParamInterface<Fecho> {
 protected:
  // Each script the command line hands over has a pupil: every answer is logged.
  Escolha escolhaDaLinha() override {
    return chance(50) ? Escolha{demo::kAluno, demo::kClasse} : Escolha{kBia, demo::kClasse};
  }
};

TEST_P(Fechos, OnlyTheClosingHubsLessonsEndAndEveryAnswerIsLoggedOnce) {
  if (pulado_) return;
  ASSERT_TRUE(pronto_);
  const Fecho& f = GetParam();
  janelaAntes_ = f.janelaAntes;
  const auto problemas = [this] { return problemas_.join(QLatin1Char('\n')).toStdString(); };
  ASSERT_TRUE(iniciaPlayer());
  // The manager's scripts come from the lesson runner when it is the one
  // that closes, else from kestal's command line.
  const bool comSiltra = f.professor == kPeloSiltra;
  if (comSiltra) {
    ASSERT_TRUE(abreSiltra(1 + sorteia(2))) << problemas();
  }
  ASSERT_TRUE(abreBloco()) << problemas();
  const int fecha = f.professor == kPeloBloco ? kBloco : kGerente;
  const int outro = fecha == kBloco ? kGerente : kBloco;
  const auto de = [&](int hub) { return hub == kBloco ? kPeloBloco : comSiltra ? kPeloSiltra : kPelaLinha; };
  outroPrograma(kCalc, de(fecha));
  outroPrograma(kCalc, de(outro));
  outroPrograma(kLivro, de(fecha));
  const int antes = f.hubDoPlayer == fecha ? outro : fecha;
  for (const int hub : {antes, f.hubDoPlayer}) {
    anota(QStringLiteral("the teacher starts script A at the %1").arg(hubTexto(hub)));
    ASSERT_TRUE(iniciaEm(de(hub), kRoteiroA)) << problemas();
    confereInicio(kRoteiroA);
    ASSERT_TRUE(calibra()) << "the conditioning's operator list did not show\n" << problemas();
    anota(QStringLiteral("the pupil answers right"));
    responde(forma().second, true);
  }
  anota(QStringLiteral("the pupil answers wrong, and the teacher closes %1 at once")
            .arg(fechoTexto(f.professor)));
  test::saveScreenshot(tela_->display(),
                       QStringLiteral("juntos_fecho_%1_antes").arg(QString::fromLatin1(f.nome)));
  bool fechou = false;
  responde(forma().second, false, [&] {
    fechou = true;
    fechaProfessor(f.professor, false);
  });
  EXPECT_TRUE(fechou) << "the wrong answer was not marked";
  if (!fechou) fechaProfessor(f.professor, false);
  test::saveScreenshot(tela_->display(),
                       QStringLiteral("juntos_fecho_%1_depois").arg(QString::fromLatin1(f.nome)));
  fechaTudo();
  if (findWindow(caption::Player, 2) != 0) {
    box_.player().terminate();
    EXPECT_TRUE(test::PlayerSandbox::waitForExit(&box_.player(), 60000)) << "the player did not close";
  }
  conta();
  confereLog();
}

const Fecho kFechos[] = {
    {"BlocoRoteirosAntesPlayerDoGerente", kPeloBloco, true, kGerente},
    {"BlocoDeUmaVezPlayerDoBloco", kPeloBloco, false, kBloco},
    {"SiltraHistoricoAntesPlayerDoBloco", kPeloSiltra, true, kBloco},
    {"SiltraDeUmaVezPlayerDoGerente", kPeloSiltra, false, kGerente},
    {"GerentePorOutroPlayerDoBloco", kPelaLinha, false, kBloco},
    {"GerentePorOutroPlayerDoGerente", kPelaLinha, false, kGerente},
};
INSTANTIATE_TEST_SUITE_P(Casos, Fechos, ::testing::ValuesIn(kFechos),
                         [](const ::testing::TestParamInfo<Fecho>& i) { return std::string(i.param.nome); });

// A teacher chooses another pupil in the middle of a script of the manager's
// own (kestal's command line starting the manager, the lesson runner open),
// a row of a table for each road: the runner's "Selecionar" (the pupil it had
// chosen before, chosen again), kestal handing a pupil over; the block
// runner opened alone in its class changes nothing; and kestal's line with no
// pupil is the runner's pupil's, from its start. The pupil answers right
// before and wrong after: each answer under the pupil the rule gives then.
struct Troca {
  const char* nome;
  qint32 aluno;  // the pupil of kestal's line (0: none named), in the demo class
  int siltra;    // the runner's pupil at first (1 or 2, as escolheNoSiltra)
  int como;      // 0 the runner's choice, 1 kestal hands a pupil over, 2 the block runner opens, 3 none
};

void PrintTo(const Troca& t, std::ostream* os) { *os << t.nome; }

class Trocas : public ComOsTres, public ::testing::WithParamInterface<Troca> {
 protected:
  Escolha escolhaDaLinha() override {
    return GetParam().aluno > 0 ? Escolha{GetParam().aluno, demo::kClasse} : Escolha{};
  }
};

TEST_P(Trocas, EachAnswerIsThePupilsTheRuleGivesWhenSheGaveIt) {
  if (pulado_) return;
  ASSERT_TRUE(pronto_);
  const Troca& t = GetParam();
  const auto problemas = [this] { return problemas_.join(QLatin1Char('\n')).toStdString(); };
  ASSERT_TRUE(iniciaPlayer());
  ASSERT_TRUE(abreSiltra(t.siltra)) << problemas();
  // The manager closes; kestal's line starts the next, with its script.
  fechaProfessor(kPelaLinha, false);
  comAlunoNaLinha_ = t.aluno > 0 ? 1 : 0;
  ASSERT_TRUE(iniciaEm(kPelaLinha, kRoteiroA)) << problemas();
  confereInicio(kRoteiroA);
  ASSERT_TRUE(calibra()) << "the conditioning's operator list did not show\n" << problemas();
  anota(QStringLiteral("the pupil answers right"));
  responde(forma().second, true);
  switch (t.como) {
    case 0: escolheNoSiltra(1); break;
    case 1:
      anota(QStringLiteral("the teacher hands the manager pupil %1 at the command line").arg(kBia));
      if (kestal(0, Escolha{kBia, demo::kClasse}, true)) aplicaLinha();
      break;
    case 2: abreBloco(0); break;
    default: break;
  }
  anota(QStringLiteral("the pupil answers wrong"));
  responde(forma().second, false);
  // Both answers given: the row's case is only shown with the one after the change.
  EXPECT_EQ(marcadas(), (QList<bool>{true, false})) << problemas();
  fechaTudo();
  if (findWindow(caption::Player, 2) != 0) {
    box_.player().terminate();
    EXPECT_TRUE(test::PlayerSandbox::waitForExit(&box_.player(), 60000)) << "the player did not close";
  }
  conta();
  confereLog();
}

const Troca kTrocas[] = {
    {"OSiltraEscolheDeNovoOSeuAluno", kBia, 1, 0},
    {"OKestalEntregaOutroAluno", demo::kAluno, 1, 1},
    {"OBlocoQueAbreNaoTrocaNada", kBia, 1, 2},
    {"ALinhaSemAlunoEDoAlunoDoSiltra", 0, 2, 3},
};
INSTANTIATE_TEST_SUITE_P(Casos, Trocas, ::testing::ValuesIn(kTrocas),
                         [](const ::testing::TestParamInfo<Troca>& i) { return std::string(i.param.nome); });

// "Montar" before a pupil's script, a row of a table for each road of the
// manager's: the lesson runner's button, kestal handed over, the form's
// "Roteiro", kestal's own command line; the teacher ends the authoring or
// leaves the editor open, presses "Voltar" or not. Her lesson is played as
// hers, never in the editor; then she plays script A and her answers are
// logged under her pupil.
struct Montagem {
  const char* nome;
  int caminho;
  bool fim;             // "Fim da Montagem" before the pupil's script
  bool voltar;          // "Voltar" before it
  bool logo;            // the pupil's script right after the double click, the editor not shown yet
  bool deNovo = false;  // "Montar" again on the same form, after her lesson
};

void PrintTo(const Montagem& m, std::ostream* os) { *os << m.nome; }

class Montagens : public ComOsTres, public ::testing::WithParamInterface<Montagem> {
 protected:
  Escolha escolhaDaLinha() override {
    return chance(50) ? Escolha{demo::kAluno, demo::kClasse} : Escolha{kBia, demo::kClasse};
  }
};

TEST_P(Montagens, APupilsScriptAfterMontarIsPlayedAsHers) {
  if (pulado_) return;
  ASSERT_TRUE(pronto_);
  const Montagem& m = GetParam();
  const auto problemas = [this] { return problemas_.join(QLatin1Char('\n')).toStdString(); };
  ASSERT_TRUE(iniciaPlayer());
  ASSERT_TRUE(abreSiltra(1 + sorteia(2))) << problemas();
  montaAntes(m.caminho, m.fim ? 1 : 0, m.voltar ? 1 : 0, m.logo ? 1 : 0);
  if (m.deNovo) montaAntes(m.caminho, m.fim ? 1 : 0, m.voltar ? 1 : 0, m.logo ? 1 : 0);
  ASSERT_TRUE(problemas_.isEmpty()) << problemas() << "\n--- steps\n"
                                    << diario_.join(QLatin1Char('\n')).toStdString();
  ASSERT_TRUE(iniciaEm(kPeloSiltra, kRoteiroA)) << problemas();
  confereInicio(kRoteiroA);
  ASSERT_TRUE(calibra()) << "the conditioning's operator list did not show\n" << problemas();
  anota(QStringLiteral("the pupil answers right"));
  responde(forma().second, true);
  fechaTudo();
  if (findWindow(caption::Player, 2) != 0) {
    box_.player().terminate();
    EXPECT_TRUE(test::PlayerSandbox::waitForExit(&box_.player(), 60000)) << "the player did not close";
  }
  conta();
  confereLog();
}

const Montagem kMontagens[] = {
    {"PeloSiltraComFimEVoltar", kPeloSiltraDepois, true, true, false},
    {"EntregueComOEditorAberto", kEntregue, false, false, false},
    {"PeloFormularioComOEditorAbertoEVoltar", kPeloFormularioDepois, false, true, false},
    {"PelaLinhaPropriaComFim", kPelaLinhaPropria, true, false, false},
    {"PeloFormularioLogoAposODuploClique", kPeloFormularioDepois, false, false, true},
    {"EntregueLogoAposODuploClique", kEntregue, false, false, true},
    {"DuasVezesNoMesmoFormularioSemVoltar", kPeloFormularioDepois, true, false, false, true},
};
INSTANTIATE_TEST_SUITE_P(Casos, Montagens, ::testing::ValuesIn(kMontagens),
                         [](const ::testing::TestParamInfo<Montagem>& i) {
                           return std::string(i.param.nome);
                         });

}  // namespace
}  // namespace tavelo
