// The block runner closed beside the script manager, with the real programs
// on a virtual display, as a teacher does it: the manager runs "Ache a
// figura" for the demo pupil; the block runner, opened beside it, starts its
// own "Ache a figura" in the same player; the teacher hands the manager its
// script again (a second kestal with the script, pupil and class), whose new
// run replaces the block runner's lesson; the pupil answers, right and
// wrong; the teacher closes the block runner (its scripts' window, then its
// main screen), which tells the manager to close and sends its end to the
// player. The close comes while the pupil's last answer still has its
// feedback running, or with the player idle, or as the pupil ends the lesson
// (F10). The programs run at their own speed.
//
// The oracle is the pupil's: every answer the player marked (its marks
// file) is in the log exactly once, in a row of the manager under its
// script, pupil and class; no other row holds one. Several rounds run in a
// row (TAVELO_RODADAS, 3 by default), each on a fresh installation.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <iostream>
#include <memory>

#include "common/transport/cod_mensagem.h"
#include "common/util/ansi.h"
#include "common/util/twips.h"
#include "common/util/window_registry.h"
#include "demo/catalogo.h"
#include "demo/instalacao.h"
#include "manager/core/manager_core.h"
#include "support/attention_picture.h"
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

const QString kNivel = QStringLiteral("F1");
const QString kBloco = QStringLiteral("Série: Fundamental I");

using test::contaRegistros;
using test::Contas;
using test::texto;

QPoint em(int esquerda, int topo, int largura, int altura) {
  return twipsRect(esquerda, topo, largura, altura).center();
}

class FechoDoBloco : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::requireOrSkip({QStringLiteral("Xvfb"), QStringLiteral("xdotool")})) {
      pulado_ = true;
      return;
    }
    tela_ = std::make_unique<test::VirtualDisplay>();
    ASSERT_FALSE(tela_->display().isEmpty()) << "the virtual display did not start";
    xdo_ = std::make_unique<test::Xdo>(tela_->display());
  }

  // One round on a fresh installation: what went wrong, empty when nothing.
  QStringList rodada(int n) {
    // The sandbox before goes first: it puts back the window registry it found.
    box_.reset();
    box_ = std::make_unique<test::PlayerSandbox>();
    test::PlayerSandbox& box = *box_;
    box.setDisplay(tela_->display());
    box.setEnv(QStringLiteral("TAVELO_SYSDIR"), box.path(QStringLiteral("sistema")));
    box.setEnv(QStringLiteral("TAVELO_DATA_DIR"), dados());
    QStringList problemas;
    QString cfg, erro;
    const QString bin = QFileInfo(test::programPath(QStringLiteral("kestal"))).path();
    if (!test::instalaDemo({dados(), bin}, &cfg, &erro)) return {QStringLiteral("no demo: ") + erro};
    if (!test::escreveBlocoAtencao(dados(), cfg, kNivel))
      return {QStringLiteral("the block file was not written")};
    const int logAntes = int(linhas().size());

    // The player marks every answer in its file; the hubs find it by its caption.
    QDir().mkpath(QFileInfo(marcas()).path());
    if (!box.startPlayer(
            {QStringLiteral("/HOOK:"), QStringLiteral("/cnf:") + cfg, QStringLiteral("/AM:") + marcas()}, {},
            60000))
      return {QStringLiteral("the player did not start")};
    const QStringList doRoteiro{QStringLiteral("/cfg:") + cfg, QStringLiteral("/ROT:%1").arg(demo::kRoteiro),
                                QStringLiteral("/ALU:%1").arg(demo::kAluno),
                                QStringLiteral("/CLASSE:%1").arg(demo::kClasse)};
    QProcess* gerente = box.start(QStringLiteral("kestal"), doRoteiro, caption::ScriptManager, 2, {}, 60000);
    if (!gerente) return {QStringLiteral("the manager did not start")};
    if (!test::waitFor([&] { return cargas() >= 1; }, 60000))
      return {QStringLiteral("no lesson of the manager")};

    // The block runner beside it (its question whether to go on beside the
    // manager answered yes), its scripts' window open; its first script.
    QProcess* bloco =
        box.start(QStringLiteral("zududo"),
                  {QStringLiteral("/CD"), QStringLiteral("/CFG:") + cfg, QStringLiteral("/NIVEL:") + kNivel},
                  kBloco, 2, {}, 60000);
    if (!bloco)
      return {QStringLiteral("the block runner did not start: ") + box.errors(QStringLiteral("zududo"))};
    const QString janelas = QStringLiteral("^%1$").arg(QRegularExpression::escape(kBloco));
    QString principal, roteiros;
    if (!test::waitFor([&] { return !(principal = xdo_->window(janelas)).isEmpty(); }, 30000))
      return {QStringLiteral("no block runner's main screen")};
    sossega();
    const QPoint matematica = em(315, 945, 1275, 1275);
    xdo_->click(principal, matematica.x(), matematica.y());
    if (!test::waitFor([&] { return !(roteiros = xdo_->window(janelas)).isEmpty() && roteiros != principal; },
                       20000))
      return {QStringLiteral("no scripts' window")};
    sossega();
    int carregadas = cargas();
    const QPoint botao = em(240, 540, 1275, 1275);
    for (int i = 0; i < 3 && cargas() == carregadas; ++i) {
      xdo_->run({QStringLiteral("windowraise"), roteiros});
      xdo_->click(roteiros, botao.x(), botao.y());
      test::waitFor([&] { return cargas() > carregadas; }, 8000);
    }
    if (cargas() == carregadas) return {QStringLiteral("the block runner's script did not start")};
    sossega();

    // The manager is handed its script again, as a teacher does: a second
    // start of the manager with the script, pupil and class.
    carregadas = cargas();
    QProcess* entrega = box.start(QStringLiteral("kestal"), doRoteiro);
    if (!entrega || !test::PlayerSandbox::waitForExit(entrega, 30000))
      problemas << QStringLiteral("the second start of the manager did not hand its script over");
    if (!test::waitFor([&] { return cargas() > carregadas; }, 30000))
      return problemas << QStringLiteral("the manager's new run did not start");
    sossega();

    // The pupil answers right, then wrong. The teacher closes the block
    // runner: its scripts' window, then, a second later (the teacher's pace),
    // its main screen; or the main screen right as the wrong answer is marked,
    // its feedback still running (the player busy); or as the pupil presses
    // F10 (her end's report crossing the close).
    const int jeito = n % 3;
    const auto fechaRoteiros = [&] {
      fechaJanela(roteiros);
      if (!test::waitFor([&] { return xdo_->windows(janelas).contains(principal); }, 10000))
        problemas << QStringLiteral("the block runner's main screen did not come back");
    };
    responde(true);
    if (jeito == 1) fechaRoteiros();
    responde(false);
    if (marcadas().isEmpty()) problemas << QStringLiteral("the pupil could give no answer");
    if (jeito != 1) {
      sossega();
      fechaRoteiros();
      test::waitFor([] { return false; }, 1000);
    }
    QProcess fecha;
    fecha.setProcessEnvironment(box.environment());
    fecha.start(test::programPath(QStringLiteral("close_window")), {principal});
    if (jeito == 0) xdo_->key(licao(), {QStringLiteral("F10")});
    fecha.waitForFinished(10000);

    // Which of the manager's and the player's windows went first.
    QStringList ordem;
    test::waitFor(
        [&] {
          for (const auto& [nome, legenda] :
               {std::pair{"manager", caption::ScriptManager}, std::pair{"player", caption::Player}})
            if (!ordem.contains(QLatin1String(nome)) && findWindow(legenda, 2) == 0)
              ordem << QLatin1String(nome);
          return ordem.size() == 2;
        },
        60000);
    for (QProcess* p : {bloco, gerente, &box.player()})
      if (!test::PlayerSandbox::waitForExit(p, 60000))
        problemas << QStringLiteral("%1 did not end with the block runner's close").arg(p->program());

    // Every answer marked is in one row of the manager, under its script,
    // pupil and class; no other row holds one.
    Contas dadas;
    for (bool certa : marcadas()) (certa ? dadas.certas : dadas.erradas) += 1;
    Contas logadas, alheias;
    const QStringList todas = linhas().mid(logAntes);
    for (const QString& l : todas) {
      const QStringList f = l.split(QLatin1Char('\t'));
      const QString resp = f.mid(3).join(QLatin1Char('\t'));
      const Contas c = contaRegistros(resp);
      const bool doGerente = !resp.contains(QLatin1String("<rot>")) && f.value(0).toInt() == demo::kAluno &&
                             f.value(1).toInt() == demo::kClasse && f.value(2).toInt() == demo::kRoteiro;
      Contas& t = doGerente ? logadas : alheias;
      t.certas += c.certas;
      t.erradas += c.erradas;
    }
    std::cout << "round " << n << ": " << texto(dadas).toStdString() << " given, "
              << texto(logadas).toStdString()
              << " logged; windows gone: " << ordem.join(QStringLiteral(", ")).toStdString() << std::endl;
    if (logadas != dadas)
      problemas << QStringLiteral("given %1, logged under the manager's script, pupil and class %2")
                       .arg(texto(dadas), texto(logadas));
    if (alheias != Contas{}) problemas << QStringLiteral("logged elsewhere: %1").arg(texto(alheias));
    if (!problemas.isEmpty()) {
      test::saveScreenshot(tela_->display(), QStringLiteral("fecho_do_bloco_%1").arg(n));
      problemas << QStringLiteral("windows gone: ") + ordem.join(QStringLiteral(", "))
                << QStringLiteral("rows:\n") + todas.join(QLatin1Char('\n'))
                << QStringLiteral("boxes:\n") + box.msgboxLog();
    }
    return problemas;
  }

  QString dados() const { return box_->path(QStringLiteral("dados")); }
  QString marcas() const { return box_->path(QStringLiteral("marcas/pupila.mar")); }
  QStringList linhas() const {
    return queryRows(
        dados() + QStringLiteral("/CADASTROS.MDB"),
        QStringLiteral("SELECT LG_Aluno, LG_Classe, RO_Cod, LG_Resp FROM LG_LogAulas ORDER BY LG_Cod"));
  }

  QList<bool> marcadas() const { return pupila().marcadas(); }
  int cargas() const { return pupila().cargas(); }
  bool sossega(int ms = 20000) { return pupila().sossega(ms); }
  QString licao() const { return pupila().licao(); }
  void responde(bool certo) { pupila().responde(certo); }
  test::AttentionPupil pupila() const { return test::AttentionPupil(tela_->display(), marcas()); }

  // A window asked to close, as a window manager's close button does.
  void fechaJanela(const QString& janela) {
    QProcess fecha;
    fecha.setProcessEnvironment(box_->environment());
    fecha.start(test::programPath(QStringLiteral("close_window")), {janela});
    fecha.waitForFinished(10000);
  }

  bool pulado_ = false;
  std::unique_ptr<test::VirtualDisplay> tela_;
  std::unique_ptr<test::Xdo> xdo_;
  std::unique_ptr<test::PlayerSandbox> box_;
};

TEST_F(FechoDoBloco, TheManagersRunIsLoggedWholeWhicheverWindowGoesFirst) {
  if (pulado_) return;
  bool ok = false;
  const int rodadas = qEnvironmentVariableIntValue("TAVELO_RODADAS", &ok);
  QStringList falhas;
  for (int n = 1; n <= (ok && rodadas > 0 ? rodadas : 3); ++n)
    if (const QStringList p = rodada(n); !p.isEmpty())
      falhas << QStringLiteral("round %1:\n").arg(n) + p.join(QLatin1Char('\n'));
  EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QStringLiteral("\n\n")).toStdString();
}

}  // namespace
}  // namespace tavelo
