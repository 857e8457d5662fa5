// The session ends in the middle of a pupil's script, with the real programs
// on a virtual display: the script manager runs "Ache a figura" for the demo
// pupil (the lesson runner beside it), or the block runner runs its own "Ache
// a figura" for its generic pupil; the pupil answers with the mouse; at a step
// of her script the system's end signal (SIGTERM) reaches the hub alone, the
// player alone, or every program at once, as a shutdown or a logout sends it.
// Every program ends; the hub files the run before it goes.
//
// The oracle is the pupil's: every answer the player marked (its marks file)
// is in the answer log exactly once, under the hub's script, pupil and class,
// and in no other row.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <csignal>
#include <iostream>
#include <memory>

#include "common/util/ansi.h"
#include "common/util/twips.h"
#include "common/util/window_registry.h"
#include "demo/catalogo.h"
#include "demo/instalacao.h"
#include "manager/core/manager_core.h"
#include "support/demo_install.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/wait.h"
#include "support/x_tools.h"
#include "tests/e2e/attention_pupil.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo {
namespace {

using manager::test::queryRows;
using test::Contas;

const QString kNivel = QStringLiteral("F1");
const QString kBloco = QStringLiteral("Série: Fundamental I");
// The block runner's single-user start files its runs under its generic pupil and class.
constexpr int kGenerico = 9999;

enum class Hub { Gerente, Bloco };
// Where the pupil is in her script when the signal comes.
enum class Passo {
  Nenhuma,     // the first lesson shows, no answer given
  Licao1,      // a right and a wrong answer in the first lesson
  Proxima,     // a right answer, F3, a wrong one in the second lesson
  NaResposta,  // as her wrong answer is clicked: its feedback still running
};
// Who gets the signal.
enum class Quem { Hub, Player, Todos };

struct Caso {
  Hub hub;
  Passo passo;
  Quem quem;
  const char* nome;
};

QPoint em(int esquerda, int topo, int largura, int altura) {
  return twipsRect(esquerda, topo, largura, altura).center();
}

class FimDaSessao : public ::testing::TestWithParam<Caso> {
 protected:
  void SetUp() override {
    if (!test::requireOrSkip({QStringLiteral("Xvfb"), QStringLiteral("xdotool")})) {
      pulado_ = true;
      return;
    }
    tela_ = std::make_unique<test::VirtualDisplay>();
    ASSERT_FALSE(tela_->display().isEmpty()) << "the virtual display did not start";
    box_.setDisplay(tela_->display());
    box_.setEnv(QStringLiteral("TAVELO_SYSDIR"), box_.path(QStringLiteral("sistema")));
    box_.setEnv(QStringLiteral("TAVELO_DATA_DIR"), dados());
    const QString bin = QFileInfo(test::programPath(QStringLiteral("kestal"))).path();
    QString erro;
    ASSERT_TRUE(test::instalaDemo({dados(), bin}, &cfg_, &erro)) << erro.toStdString();
    pupila_ = std::make_unique<test::AttentionPupil>(tela_->display(), marcas());
  }

  QString dados() const { return box_.path(QStringLiteral("dados")); }
  QString marcas() const { return box_.path(QStringLiteral("marcas/pupila.mar")); }
  QStringList linhas() const {
    return queryRows(
        dados() + QStringLiteral("/CADASTROS.MDB"),
        QStringLiteral("SELECT LG_Aluno, LG_Classe, RO_Cod, LG_Resp FROM LG_LogAulas ORDER BY LG_Cod"));
  }

  // The hub of the case runs the script in the player; the hub's process.
  QProcess* comecaRoteiro(Hub hub, QStringList& problemas) {
    QDir().mkpath(QFileInfo(marcas()).path());
    if (!box_.startPlayer(
            {QStringLiteral("/HOOK:"), QStringLiteral("/cnf:") + cfg_, QStringLiteral("/AM:") + marcas()}, {},
            60000)) {
      problemas << QStringLiteral("the player did not start");
      return nullptr;
    }
    if (hub == Hub::Gerente) {
      QProcess* gerente = box_.start(
          QStringLiteral("kestal"),
          {QStringLiteral("/cfg:") + cfg_, QStringLiteral("/ROT:%1").arg(demo::kRoteiro),
           QStringLiteral("/ALU:%1").arg(demo::kAluno), QStringLiteral("/CLASSE:%1").arg(demo::kClasse)},
          caption::ScriptManager, 2, {}, 60000);
      if (!gerente) {
        problemas << QStringLiteral("the manager did not start");
        return nullptr;
      }
      // The lesson runner beside it, as in a classroom: moved aside, off the lesson.
      if (!box_.start(QStringLiteral("siltra"), {QStringLiteral("/cfg:") + cfg_}, caption::LessonRunnerPrefix,
                      0, {}, 60000))
        problemas << QStringLiteral("the lesson runner did not start");
      const QString corredor = pupila_->xdo().waitForWindow(QStringLiteral("^Tavelo \\|"), 30000);
      if (!corredor.isEmpty())
        pupila_->xdo().run(
            {QStringLiteral("windowmove"), corredor, QStringLiteral("640"), QStringLiteral("620")});
      if (!test::waitFor([&] { return pupila_->cargas() >= 1; }, 60000)) {
        problemas << QStringLiteral("no lesson of the manager");
        return nullptr;
      }
      return gerente;
    }
    if (!test::escreveBlocoAtencao(dados(), cfg_, kNivel)) {
      problemas << QStringLiteral("the block file was not written");
      return nullptr;
    }
    QProcess* bloco = box_.start(
        QStringLiteral("zududo"),
        {QStringLiteral("/CD"), QStringLiteral("/CFG:") + cfg_, QStringLiteral("/NIVEL:") + kNivel}, kBloco,
        2, {}, 60000);
    if (!bloco) {
      problemas << QStringLiteral("the block runner did not start: ") + box_.errors(QStringLiteral("zududo"));
      return nullptr;
    }
    const test::Xdo& xdo = pupila_->xdo();
    const QString janelas = QStringLiteral("^%1$").arg(QRegularExpression::escape(kBloco));
    QString principal, roteiros;
    if (!test::waitFor([&] { return !(principal = xdo.window(janelas)).isEmpty(); }, 30000)) {
      problemas << QStringLiteral("no block runner's main screen");
      return nullptr;
    }
    pupila_->sossega();
    const QPoint matematica = em(315, 945, 1275, 1275);
    xdo.click(principal, matematica.x(), matematica.y());
    if (!test::waitFor([&] { return !(roteiros = xdo.window(janelas)).isEmpty() && roteiros != principal; },
                       20000)) {
      problemas << QStringLiteral("no scripts' window");
      return nullptr;
    }
    pupila_->sossega();
    const QPoint botao = em(240, 540, 1275, 1275);
    for (int i = 0; i < 3 && pupila_->cargas() == 0; ++i) {
      xdo.run({QStringLiteral("windowraise"), roteiros});
      xdo.click(roteiros, botao.x(), botao.y());
      test::waitFor([&] { return pupila_->cargas() > 0; }, 8000);
    }
    if (pupila_->cargas() == 0) {
      problemas << QStringLiteral("the block runner's script did not start");
      return nullptr;
    }
    return bloco;
  }

  std::string diz(const QStringList& problemas) const {
    return (problemas.join(QLatin1Char('\n')) + QStringLiteral("\nrows:\n") +
            linhas().mid(antes_).join(QLatin1Char('\n')) + QStringLiteral("\nboxes:\n") + box_.msgboxLog())
        .toStdString();
  }

  bool pulado_ = false;
  qsizetype antes_ = 0;
  std::unique_ptr<test::VirtualDisplay> tela_;
  test::PlayerSandbox box_;
  QString cfg_;
  std::unique_ptr<test::AttentionPupil> pupila_;
};

TEST_P(FimDaSessao, EveryAnswerTheSessionEndsOnIsLoggedOnce) {
  if (pulado_) return;
  const Caso c = GetParam();
  QStringList problemas;
  // The demo's own rows (its pupils' history) stay as they were.
  const qsizetype antesDoRoteiro = antes_ = linhas().size();
  QProcess* hub = comecaRoteiro(c.hub, problemas);
  ASSERT_NE(hub, nullptr) << diz(problemas);
  pupila_->sossega();

  switch (c.passo) {
    case Passo::Nenhuma: break;
    case Passo::Licao1:
      pupila_->responde(true);
      pupila_->responde(false);
      break;
    case Passo::Proxima:
      pupila_->responde(true);
      if (!pupila_->proxima()) problemas << QStringLiteral("F3 did not bring the next lesson");
      pupila_->responde(false);
      break;
    case Passo::NaResposta:
      pupila_->responde(true);
      pupila_->responde(false, false);
      break;
  }
  if (c.passo != Passo::Nenhuma && pupila_->marcadas().isEmpty())
    problemas << QStringLiteral("the pupil could give no answer");
  const QString antes =
      test::saveScreenshot(tela_->display(), QStringLiteral("fim_da_sessao_%1_antes").arg(c.nome));

  // The signal, as the session's end sends it: to each program at once.
  QList<QProcess*> alvos;
  QProcess* siltra = box_.process(QStringLiteral("siltra"));
  if (c.quem != Quem::Player) alvos << hub;
  if (c.quem != Quem::Hub) alvos << &box_.player();
  if (c.quem == Quem::Todos && siltra) alvos << siltra;
  for (QProcess* p : alvos) ::kill(pid_t(p->processId()), SIGTERM);

  // The hub and the player end (the player with its hub's close when only the hub was signalled).
  if (c.quem != Quem::Player) {
    for (QProcess* p : {hub, &box_.player()})
      if (!test::PlayerSandbox::waitForExit(p, 90000))
        problemas << QStringLiteral("%1 did not end").arg(p->program());
      else if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)
        problemas << QStringLiteral("%1 ended with %2").arg(p->program()).arg(p->exitCode());
  } else {
    if (!test::PlayerSandbox::waitForExit(&box_.player(), 90000))
      problemas << QStringLiteral("the player did not end");
    else if (box_.player().exitCode() != 0)
      problemas << QStringLiteral("the player ended with %1").arg(box_.player().exitCode());
    // The hub stays; its close then files what it holds.
    if (hub->state() != QProcess::Running) problemas << QStringLiteral("the hub went with the player");
    ::kill(pid_t(hub->processId()), SIGTERM);
    if (!test::PlayerSandbox::waitForExit(hub, 90000)) problemas << QStringLiteral("the hub did not end");
  }
  if (c.quem == Quem::Todos && siltra && !test::PlayerSandbox::waitForExit(siltra, 60000))
    problemas << QStringLiteral("the lesson runner did not end");

  // Every answer marked is in one row of the hub, under its script, pupil and class.
  const int aluno = c.hub == Hub::Gerente ? demo::kAluno : kGenerico;
  const int classe = c.hub == Hub::Gerente ? demo::kClasse : kGenerico;
  const Contas dadas = pupila_->contas();
  Contas logadas, alheias;
  for (const QString& l : linhas().mid(antesDoRoteiro)) {
    const QStringList f = l.split(QLatin1Char('\t'));
    const QString resp = f.mid(3).join(QLatin1Char('\t'));
    const Contas n = test::contaRegistros(resp);
    const bool doHub =
        f.value(0).toInt() == aluno && f.value(1).toInt() == classe && f.value(2).toInt() == demo::kRoteiro;
    Contas& t = doHub ? logadas : alheias;
    t.certas += n.certas;
    t.erradas += n.erradas;
  }
  std::cout << c.nome << ": " << test::texto(dadas).toStdString() << " given, "
            << test::texto(logadas).toStdString() << " logged" << std::endl;
  if (logadas != dadas)
    problemas << QStringLiteral("given %1, logged under the hub's script, pupil and class %2")
                     .arg(test::texto(dadas), test::texto(logadas));
  if (alheias != Contas{}) problemas << QStringLiteral("logged elsewhere: %1").arg(test::texto(alheias));
  // Nothing waits in this machine's file: the register took every run.
  if (QFile::exists(box_.path(QStringLiteral("sistema/Tavelo2001/RespostasGuardadas.json"))))
    problemas << QStringLiteral("runs were left kept");
  EXPECT_TRUE(problemas.isEmpty()) << diz(problemas) << "\nscreenshot: " << antes.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FimDaSessao,
    ::testing::Values(Caso{Hub::Gerente, Passo::Nenhuma, Quem::Todos, "gerente_nenhuma_todos"},
                      Caso{Hub::Gerente, Passo::Licao1, Quem::Hub, "gerente_licao1_hub"},
                      Caso{Hub::Gerente, Passo::Licao1, Quem::Todos, "gerente_licao1_todos"},
                      Caso{Hub::Gerente, Passo::Licao1, Quem::Player, "gerente_licao1_player"},
                      Caso{Hub::Gerente, Passo::Proxima, Quem::Hub, "gerente_proxima_hub"},
                      Caso{Hub::Gerente, Passo::Proxima, Quem::Todos, "gerente_proxima_todos"},
                      Caso{Hub::Gerente, Passo::NaResposta, Quem::Hub, "gerente_naresposta_hub"},
                      Caso{Hub::Gerente, Passo::NaResposta, Quem::Todos, "gerente_naresposta_todos"},
                      Caso{Hub::Gerente, Passo::NaResposta, Quem::Player, "gerente_naresposta_player"},
                      Caso{Hub::Bloco, Passo::Licao1, Quem::Hub, "bloco_licao1_hub"},
                      Caso{Hub::Bloco, Passo::Proxima, Quem::Todos, "bloco_proxima_todos"},
                      Caso{Hub::Bloco, Passo::NaResposta, Quem::Todos, "bloco_naresposta_todos"},
                      Caso{Hub::Bloco, Passo::NaResposta, Quem::Player, "bloco_naresposta_player"}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

}  // namespace
}  // namespace tavelo
