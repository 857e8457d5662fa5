// The editor's main form headless, with the program behind it: the screens of
// the three modes, the games button, the navigation buttons towards a hub run
// as its own process, and the standalone end.
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include "common/transport/cod_mensagem.h"
#include "common/util/twips.h"
#include "drawing/forms/control/zudozir.h"
#include "drawing/forms/feditor.h"
#include "support/peer_process.h"
#include "support/recording_msgbox.h"
#include "support/sandbox.h"
#include "tests/drawing/instalacao_teste.h"

namespace tavelo::test {
namespace {

using namespace drawing;

// Each test builds its own core and form from a fresh sandbox installation.
class FEditorTeste : public ::testing::Test {
 protected:
  // instalaEditor returns the settings path that each test passes as /cfg:.
  void SetUp() override { cfg_ = instalaEditor(box_.path(QStringLiteral("dados"))); }

  // The form for a command line, as the program's main builds it.
  std::unique_ptr<FEditor> abre(const QString& linha) {
    // inicia has to accept the line before the form is built on the core.
    EXPECT_TRUE(programa_.inicia(linha));
    auto form = std::make_unique<FEditor>(programa_);
    programa_.setTela(form.get());
    // Ends are counted instead of being carried out, so a test can check how many times the
    // program ended.
    programa_.encerraPrograma = [this] { ++encerramentos_; };
    // When the state reports Enganchado, iniciaEnganchado starts the editor in place of
    // Inicia_Editor with the line.
    if (programa_.estado().Enganchado)
      programa_.iniciaEnganchado();
    else
      programa_.Inicia_Editor(linha);
    return form;
  }
  bool visivel(FEditor& f, const char* nome) {
    // Widgets are found by object name, and each name passed must exist on the form.
    return f.findChild<QWidget*>(QString::fromLatin1(nome))->isVisible();
  }
  QPoint lugar(FEditor& f, const char* nome) {
    return f.findChild<QWidget*>(QString::fromLatin1(nome))->pos();
  }

  PlayerSandbox box_;
  QString cfg_;
  DrawingCore programa_;
  RecordingMessageBoxes caixas_;
  int encerramentos_ = 0;
};

TEST_F(FEditorTeste, ExecutionWithAPupilOffersItsFileButtonsAndPrintMovesRight) {
  auto f = abre(QStringLiteral("/cfg:") + cfg_ + QStringLiteral(" /AU:9101 /AL:7"));
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Editor de Desenhos - Tavelo"));
  EXPECT_TRUE(visivel(*f, "PicAbrir"));
  EXPECT_TRUE(visivel(*f, "PicSalvar"));
  EXPECT_TRUE(visivel(*f, "PicCenario"));
  EXPECT_FALSE(visivel(*f, "CmdFimMontagem"));
  EXPECT_FALSE(visivel(*f, "CmdChamaFiguras"));
  EXPECT_FALSE(visivel(*f, "PicNovo"));
  // Positions are given in twips and converted by twipsPoint. In this mode the print button sits
  // 3600 twips from the left.
  EXPECT_EQ(lugar(*f, "PicImprimir"), twipsPoint(3600, 0));
  EXPECT_EQ(lugar(*f, "CmdRotacional_1"), twipsPoint(480, 4680));
  // The three objects come from lesson 9101 as the installation provides it.
  EXPECT_EQ(programa_.objetos().Tot_Objetos(), 3);
  // The expected size is the colour frame's width plus 11 and the tool frame's height plus 100.
  EXPECT_EQ(f->size(), QSize(f->findChild<QWidget*>("FrmCores")->width() + 11,
                             f->findChild<QWidget*>("FrmFerramentas")->height() + 50 + 50));
}

TEST_F(FEditorTeste, FreeDrawingShowsThePickerButtonAndItsFileButtons) {
  auto f = abre(QStringLiteral("/cfg:") + cfg_ + QStringLiteral(" /user:"));
  EXPECT_TRUE(visivel(*f, "CmdChamaFiguras"));
  EXPECT_TRUE(visivel(*f, "PicSalvarComo"));
  EXPECT_FALSE(visivel(*f, "PicAtividade"));
  EXPECT_EQ(lugar(*f, "LblCorAtu"), twipsPoint(120, 3960));
  EXPECT_EQ(programa_.desenho().Carimbos.size(), 13);  // 12 slots in the editing modes
  EXPECT_EQ(programa_.desenho().Icones.size(), 15);    // and 14 colour buttons
}

TEST_F(FEditorTeste, AuthoringShowsTheActivityOfTheLessonAndHidesTheOrderButtons) {
  auto f = abre(QStringLiteral("/cfg:") + cfg_ + QStringLiteral(" /AU:9101 /MT:"));
  EXPECT_TRUE(visivel(*f, "PicAtividade"));
  EXPECT_TRUE(visivel(*f, "CmdFimMontagem"));
  EXPECT_FALSE(visivel(*f, "PicImprimir"));
  EXPECT_FALSE(visivel(*f, "CmdFrente"));
  // List entry 1 stands for activity 2.
  EXPECT_EQ(f->findChild<QComboBox*>("CmbAtividade")->currentIndex(), 1);
  EXPECT_EQ(programa_.desenho().Atividade, 2);
  // Setting the same entry again still runs the list's handler.
  programa_.desenho().Atividade = 9;
  f->selecionaAtividade(1);
  EXPECT_EQ(programa_.desenho().Atividade, 2);
}

TEST_F(FEditorTeste, TheGamesReplyShowsTheButtonWithItsTipAndAnEmptyOneHidesIt) {
  auto f = abre(QStringLiteral("/cfg:") + cfg_ + QStringLiteral(" /AU:9101"));
  auto* jogos = f->findChild<QPushButton*>("CmdJogos_0");
  // The first line of the reply decides the button: the file name before the first ';' becomes
  // jogoAtual and the next field becomes the tip. Later fields and lines do not change it.
  programa_.TrataWM_COPYDATA(0, MSG_DADOS_JOGO,
                             QStringLiteral("12#casa.htm;Jogo da casa;x\r\noutro.htm;Outro"));
  EXPECT_TRUE(jogos->isVisible());
  EXPECT_EQ(jogos->toolTip(), QStringLiteral("Jogo da casa"));
  EXPECT_EQ(f->jogoAtual(), QStringLiteral("casa.htm"));
  // A reply with an empty file name still leaves the button shown, and only the empty message
  // below hides it.
  programa_.TrataWM_COPYDATA(0, MSG_DADOS_JOGO, QStringLiteral("12#;sem arquivo"));
  EXPECT_TRUE(jogos->isVisible());
  programa_.TrataWM_COPYDATA(0, MSG_DADOS_JOGO, QString());
  EXPECT_FALSE(jogos->isVisible());
}

TEST_F(FEditorTeste, NextEndsTheLessonThenAsksTheBlockRunnerForTheNext) {
  // A peer process with the caption "Série: 2" receives what the editor sends, so the test can
  // check their order.
  PeerProcess serie(box_, QStringLiteral("Série: 2"));
  ASSERT_TRUE(serie.started());
  auto f = abre(QStringLiteral("/cfg:") + cfg_ + QStringLiteral(" /Hook: /AU:9101"));
  f->findChild<QPushButton*>("Bt_Proxima")->click();
  ASSERT_TRUE(serie.waitFor(MSG_PROXIMA));
  QList<quint32> codigos;
  for (const HubMessage& m : serie.messages()) codigos << m.code;
  // The end of the lesson reaches the peer before the request for the next one, and afterwards the
  // form is hidden and its objects are cleared.
  EXPECT_EQ(codigos, (QList<quint32>{MSG_ENCERRA, MSG_PROXIMA}));
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(programa_.objetos().Tot_Objetos(), 0);
  EXPECT_TRUE(caixas_.shown().isEmpty());
}

TEST_F(FEditorTeste, WithoutAHubTheCommunicationMessageShowsForTheEndAndForTheNext) {
  // No peer process runs here, so every send under /Hook: fails.
  auto f = abre(QStringLiteral("/cfg:") + cfg_ + QStringLiteral(" /Hook: /AU:9101"));
  f->findChild<QPushButton*>("Bt_Anterior")->click();
  // Previous leads to two communication boxes, one for the end and one for the move. Only the
  // first box's text and title are checked.
  ASSERT_EQ(caixas_.shown().size(), 2);
  EXPECT_EQ(caixas_.shown()[0].prompt, MsgProblemaComunicacao);
  EXPECT_EQ(caixas_.shown()[0].title, TituloGanchos);
}

TEST_F(FEditorTeste, AStandaloneEditorEndsOnPreviousAndSendsNothing) {
  PeerProcess gerente(box_, caption::ScriptManager);
  ASSERT_TRUE(gerente.started());
  // Without /Hook: the editor runs standalone, even though a hub peer is running.
  auto f = abre(QStringLiteral("/cfg:") + cfg_ + QStringLiteral(" /AU:9101"));
  f->findChild<QPushButton*>("Bt_Anterior")->click();
  EXPECT_EQ(encerramentos_, 1);
  // Pending events are handled first, so any queued message would have reached the peer before it
  // is checked for being empty.
  QCoreApplication::processEvents();
  EXPECT_TRUE(gerente.messages().isEmpty());
}

}  // namespace
}  // namespace tavelo::test
