// The figure and sound picker on the offscreen platform: what it offers from an
// installation (names, folders, codes), choosing by keys and by clicks, the
// preview and the play button, and Cancel.
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

#include "common/db/bd.h"
#include "common/schema/abertura.h"
#include "common/util/sound_device.h"
#include "lumbra/f_lumbra.h"
#include "lumbra/instalacao_teste.h"
#include "support/read_sweep.h"
#include "support/recording_msgbox.h"
#include "support/table_faults.h"

namespace tavelo::lumbra {
namespace {

using test::InstalacaoTeste;

QStringList nomes(const QTreeWidget* lista, bool soVisiveis = false) {
  QStringList r;
  for (int i = 0; i < lista->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = lista->topLevelItem(i);
    if (!soVisiveis || !item->isHidden())
      r << item->text(0) + QLatin1Char('|') + item->text(1) + QLatin1Char('|') + item->text(2);
  }
  return r;
}

TEST(LumbraCatalogo, OffersTheGifFiguresAndWavSoundsWithTheirFoldersAndCodes) {
  const InstalacaoTeste inst;
  const Tavelo_Ruvo cfg = inst.configuracao();
  F_Lumbra f(catalogoMidia(cfg, *leCodigos(cfg)));
  // The BMP and the text file are not offered; a name with a row has its code,
  // also when the row names the file with its extension.
  EXPECT_EQ(nomes(f.LstFiguras), (QStringList{"bgbola|Fig|0", "bola|Fig/b/_|9001", "casa|Fig/c/_|0"}));
  EXPECT_EQ(nomes(f.LstSons), (QStringList{"bola|Som/b|9101", "sino|Som/s|9102"}));
}

TEST(LumbraCatalogo, WithoutALessonDatabaseEveryCodeIsZeroAndNothingIsSaid) {
  test::RecordingMessageBoxes caixas;
  const InstalacaoTeste inst(false);
  const Tavelo_Ruvo cfg = inst.configuracao();
  const QList<ItemMidia> itens = catalogoMidia(cfg, *leCodigos(cfg));
  ASSERT_EQ(itens.size(), 5);
  for (const ItemMidia& m : itens) EXPECT_EQ(m.codigo, 0) << m.nome.toStdString();
  EXPECT_TRUE(caixas.shown().isEmpty());
}

TEST(LumbraCatalogo, AConfigurationWithoutMediaOffersNothingAndOkAnswersNothing) {
  test::RecordingMessageBoxes caixas;
  Tavelo_Ruvo vazio;
  F_Lumbra f(catalogoMidia(vazio, *leCodigos(vazio)));
  QSignalSpy respostas(&f, &F_Lumbra::respondido);
  EXPECT_FALSE(f.CmdOk->isEnabled());
  QTest::keyClick(f.TxtProcura, Qt::Key_Return);
  EXPECT_TRUE(respostas.isEmpty());
}

class LumbraJanela : public ::testing::Test {
 protected:
  void SetUp() override {
    cfg_ = inst_.configuracao();
    f_ = std::make_unique<F_Lumbra>(catalogoMidia(cfg_, *leCodigos(cfg_)));
    f_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f_.get()));
  }
  InstalacaoTeste inst_;
  Tavelo_Ruvo cfg_;
  std::unique_ptr<F_Lumbra> f_;
};

TEST_F(LumbraJanela, TypingSearchesByNameAndEnterAnswersTheFirstMatch) {
  QSignalSpy respostas(f_.get(), &F_Lumbra::respondido);
  QTest::keyClicks(f_->TxtProcura, QStringLiteral("CAS"));
  EXPECT_EQ(nomes(f_->LstFiguras, true), QStringList{"casa|Fig/c/_|0"});
  QTest::keyClick(f_->TxtProcura, Qt::Key_Return);
  ASSERT_EQ(respostas.size(), 1);
  EXPECT_EQ(respostas[0][0].toString(), inst_.emMidia("Fig/c/_/casa.GIF") + "\t0");
}

TEST_F(LumbraJanela, TheChoiceIsTheNameItselfThenANameStartingWithTheSearch) {
  struct Caso {
    const char* procura;
    const char* escolhido;
  };
  for (const Caso& c : {Caso{"bola", "bola"}, Caso{"BO", "bola"}, Caso{"ola", "bgbola"}, Caso{"c", "casa"}}) {
    f_->TxtProcura->clear();
    QTest::keyClicks(f_->TxtProcura, QString::fromUtf8(c.procura));
    ASSERT_TRUE(f_->escolhido().has_value()) << c.procura;
    EXPECT_EQ(f_->escolhido()->nome, QString::fromUtf8(c.escolhido)) << c.procura;
  }
}

TEST_F(LumbraJanela, ASearchThatFindsOnlySoundsShowsTheSounds) {
  QTest::keyClicks(f_->TxtProcura, QStringLiteral("sin"));
  EXPECT_EQ(f_->TabMidia->currentWidget(), f_->LstSons);
  ASSERT_TRUE(f_->escolhido().has_value());
  EXPECT_EQ(f_->escolhido()->nome, QStringLiteral("sino"));
  EXPECT_TRUE(f_->CmdToca->isEnabled());
  // Nothing found anywhere: no choice, and OK stays off.
  QTest::keyClicks(f_->TxtProcura, QStringLiteral("xyz"));
  EXPECT_FALSE(f_->escolhido().has_value());
  EXPECT_FALSE(f_->CmdOk->isEnabled());
}

TEST_F(LumbraJanela, DownInTheSearchBoxMovesTheChoiceAndTheFigureIsPreviewed) {
  EXPECT_EQ(f_->escolhido()->nome, QStringLiteral("bgbola"));
  ASSERT_FALSE(f_->ImgPrevia->pixmap().isNull());
  const QColor antes = f_->ImgPrevia->pixmap().toImage().pixelColor(f_->ImgPrevia->pixmap().rect().center());
  QTest::keyClick(f_->TxtProcura, Qt::Key_Down);
  EXPECT_EQ(f_->escolhido()->nome, QStringLiteral("bola"));
  const QColor depois = f_->ImgPrevia->pixmap().toImage().pixelColor(f_->ImgPrevia->pixmap().rect().center());
  EXPECT_EQ(antes, QColor(Qt::yellow));
  EXPECT_EQ(depois, QColor(Qt::blue));
  EXPECT_FALSE(f_->CmdToca->isEnabled());
}

TEST_F(LumbraJanela, ADoubleClickOnASoundAnswersItAndThePlayButtonPlaysIt) {
  DispositivoSomGravador som;
  f_->TabMidia->setCurrentWidget(f_->LstSons);
  QTreeWidgetItem* sino = f_->LstSons->topLevelItem(1);
  f_->LstSons->setCurrentItem(sino);
  QTest::mouseClick(f_->CmdToca, Qt::LeftButton);
  EXPECT_TRUE(som.comandos.contains("Open WaveAudio " + inst_.emMidia("Som/s/sino.WAV")))
      << som.comandos.join(", ").toStdString();
  EXPECT_EQ(som.comandos.last(), QStringLiteral("Play"));
  QSignalSpy respostas(f_.get(), &F_Lumbra::respondido);
  const QRect r = f_->LstSons->visualItemRect(sino);
  ASSERT_TRUE(f_->LstSons->viewport()->rect().contains(r.center())) << r.x() << "," << r.y();
  QTest::mouseClick(f_->LstSons->viewport(), Qt::LeftButton, {}, r.center());
  QTest::mouseDClick(f_->LstSons->viewport(), Qt::LeftButton, {}, r.center());
  ASSERT_EQ(respostas.size(), 1);
  EXPECT_EQ(respostas[0][0].toString(), inst_.emMidia("Som/s/sino.WAV") + "\t9102");
  EXPECT_EQ(som.comandos.last(), QStringLiteral("Stop"));  // the sound ends with the picker
}

TEST_F(LumbraJanela, EscapeOrClosingTheWindowCancelsOnceAndAnswersNothing) {
  QSignalSpy respostas(f_.get(), &F_Lumbra::respondido);
  QSignalSpy cancelados(f_.get(), &F_Lumbra::cancelado);
  QTest::keyClick(f_->TxtProcura, Qt::Key_Escape);
  f_->close();
  QTest::keyClick(f_->TxtProcura, Qt::Key_Return);  // too late: the picker has ended
  EXPECT_EQ(cancelados.size(), 1);
  EXPECT_TRUE(respostas.isEmpty());
}

// The picker's codes read through a connection that a test can make fail.
class LumbraLeituras : public ::testing::Test {
 protected:
  void SetUp() override { cfg_ = inst_.configuracao(); }
  void prepara() {
    f_.reset();
    respostas_.clear();
    bd_ = std::make_unique<BD>();
    ASSERT_TRUE(schema::abreBanco(*bd_, schema::Banco::Aulas, inst_.pasta() + QStringLiteral("/RUVO.MDB"),
                                  SourceMode::ReadOnly));
  }
  // The picker's start, and a figure chosen by its name with Enter.
  void iniciaEEscolhe(const QString& nome) {
    f_ = std::make_unique<F_Lumbra>(catalogoMidia(cfg_), [this] { return leCodigos(*bd_); });
    QObject::connect(f_.get(), &F_Lumbra::respondido, [this](const QString& r) { respostas_ << r; });
    if (f_->LblAviso->isVisibleTo(f_.get())) avisos_ << f_->LblAviso->text();
    QTest::keyClicks(f_->TxtProcura, nome);
    QTest::keyClick(f_->TxtProcura, Qt::Key_Return);
  }
  InstalacaoTeste inst_;
  Tavelo_Ruvo cfg_;
  std::unique_ptr<BD> bd_;
  std::unique_ptr<F_Lumbra> f_;
  test::RecordingMessageBoxes caixas_;
  QStringList respostas_;  // what the picker now running answered
  QStringList avisos_;     // what any picker said in its window
};

// Each read of the picker's start failing once: the window says so, reads the
// codes again when the figure is chosen, and answers its code; never a code of 0.
TEST_F(LumbraLeituras, EveryReadOfTheStartFailingOnceStillAnswersTheFiguresCode) {
  test::ReadSweep s;
  s.prepare = [this] { prepara(); };
  s.connections = [this] { return QList<QSqlDatabase>{bd_->Source()}; };
  s.files = [this] { return QStringList{inst_.pasta() + QStringLiteral("/RUVO.MDB")}; };
  s.action = [this] { iniciaEEscolhe(QStringLiteral("bola")); };
  s.effect = [this] { return respostas_.join(u'|'); };
  s.told = [this] { return caixas_.prompts() + avisos_; };
  const QList<test::SweptRead> lidas = test::sweepReads(s);
  QStringList tabelas;
  for (const test::SweptRead& r : lidas) tabelas << r.table;
  EXPECT_EQ(tabelas, (QStringList{"fi_figuras", "so_sons"}));
  EXPECT_EQ(avisos_.size(), 2);
  EXPECT_EQ(respostas_.last(), inst_.emMidia("Fig/b/_/bola.GIF") + "\t9001");
}

// Codes that cannot be read at the start nor at the choice: the window says
// so, the choice gives no answer and says why; with the database answering
// again, the same choice answers the figure's code.
TEST_F(LumbraLeituras, CodesThatCannotBeReadAreSaidAndNeverAnsweredAsZero) {
  prepara();
  {
    test::TableFaults ocupado(bd_->Source());
    ocupado.failRead(QStringLiteral("FI_Figuras"), 1, 2);
    iniciaEEscolhe(QStringLiteral("bola"));
    EXPECT_EQ(ocupado.failed(), 2);
  }
  ASSERT_EQ(avisos_.size(), 1);
  EXPECT_TRUE(
      avisos_[0].startsWith(QStringLiteral("Os códigos das figuras e dos sons não puderam ser lidos")));
  EXPECT_TRUE(respostas_.isEmpty());
  ASSERT_EQ(caixas_.prompts().size(), 1);
  EXPECT_TRUE(caixas_.prompts()[0].startsWith(QStringLiteral("Não foi possível ler o banco de dados")));
  QTest::keyClick(f_->TxtProcura, Qt::Key_Return);
  EXPECT_EQ(respostas_, QStringList{inst_.emMidia("Fig/b/_/bola.GIF") + "\t9001"});
  EXPECT_FALSE(f_->LblAviso->isVisibleTo(f_.get()));
  EXPECT_EQ(nomes(f_->LstFiguras), (QStringList{"bgbola|Fig|0", "bola|Fig/b/_|9001", "casa|Fig/c/_|0"}));
}

}  // namespace
}  // namespace tavelo::lumbra
