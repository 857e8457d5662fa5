// The editor's dialogs headless: the pupil's drawings (list, sorting, search by
// prefix, opening), the file chooser (names, overwriting, opening), the scene
// description (its marks and its text), and the form's print and copy.
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "common/util/print.h"
#include "drawing/core/model/texto_desenho.h"
#include "drawing/forms/control/zudozir.h"
#include "drawing/forms/fabresalva.h"
#include "drawing/forms/fabrir.h"
#include "drawing/forms/fdescri.h"
#include "drawing/forms/feditor.h"
#include "support/fotos.h"
#include "support/recording_msgbox.h"
#include "support/sandbox.h"
#include "tests/drawing/instalacao_teste.h"

namespace tavelo::test {
namespace {

using namespace drawing;

// Three drawings of pupil 7 for lesson 9101 have different dates and name cases, and only drawing
// 3, "Bola", has an object.
class FormulariosTeste : public ::testing::Test {
 protected:
  void SetUp() override {
    pasta_ = box_.path(QStringLiteral("dados"));
    cfg_ = instalaEditor(pasta_);
    // The dates are out of order in both directions, so each sort changes what the list shows.
    executaSql(
        pasta_ + QStringLiteral("/CADASTROS.MDB"),
        {QStringLiteral("INSERT INTO DS_Desenhos (DS_Cod, DS_Nome, AL_Cod, DS_AulaBase, DS_Data) VALUES "
                        "(1, 'Casa', 7, 9101, '2024-03-01'), (2, 'barco', 7, 9101, '2024-01-05'), "
                        "(3, 'Bola', 7, 9101, '2024-02-10')"),
         QStringLiteral("INSERT INTO OB_Objetos VALUES (3, 1, 1, 4, 2, '', 1, 2, 300, 400, 0, 0, 0)")});
  }
  // Unlike the editor fixture, abre here has no hooked branch and always calls Inicia_Editor.
  std::unique_ptr<FEditor> abre(const QString& opcoes) {
    const QString linha = QStringLiteral("/cfg:") + cfg_ + QLatin1Char(' ') + opcoes;
    EXPECT_TRUE(p_.inicia(linha));
    auto f = std::make_unique<FEditor>(p_);
    p_.setTela(f.get());
    p_.Inicia_Editor(linha);
    return f;
  }
  // The text of the first column for each top-level row, in the order shown.
  QStringList nomes(QTreeWidget* t) {
    QStringList r;
    for (int i = 0; i < t->topLevelItemCount(); ++i) r << t->topLevelItem(i)->text(0);
    return r;
  }

  PlayerSandbox box_;
  QString pasta_, cfg_;
  DrawingCore p_;
  RecordingMessageBoxes caixas_;
};

TEST_F(FormulariosTeste, ThePupilsDrawingsSortBySearchAndOpen) {
  auto f = abre(QStringLiteral("/AU:9101 /AL:7"));
  FAbrir d(p_, f.get());
  QTreeWidget* t = d.lista();
  // The rows keep the insertion order, and the search box starts with the name of the current row.
  EXPECT_EQ(nomes(t), (QStringList{"Casa", "barco", "Bola"}));
  EXPECT_EQ(d.procura()->text(), QStringLiteral("Casa"));
  // Each click on the date header turns the order around. The first click sorts oldest first:
  // 01-05, 02-10, 03-01. The second sorts newest first.
  emit t->header()->sectionClicked(1);
  EXPECT_EQ(nomes(t), (QStringList{"barco", "Bola", "Casa"}));  // by date
  emit t->header()->sectionClicked(1);
  EXPECT_EQ(nomes(t), (QStringList{"Casa", "Bola", "barco"}));
  d.show();
  // The search change is made with the search box shown and focused, as when typing into it.
  d.procura()->setFocus();
  QApplication::processEvents();
  d.TxtProcura_Change(QStringLiteral("ba"));
  // With the prefix "ba" the matching row, "barco", moves to the top, while Casa and Bola keep
  // their previous order. The date check confirms it is also the current row.
  EXPECT_EQ(nomes(t), (QStringList{"barco", "Casa", "Bola"}));
  EXPECT_EQ(t->currentItem()->text(1), QStringLiteral("2024-01-05"));
  // "bo" matches "Bola" although the case differs.
  d.TxtProcura_Change(QStringLiteral("bo"));
  d.CmdAbrir_Click();
  // Opening loads drawing 3, so the lesson code becomes the drawing's code, and its one object is
  // loaded.
  EXPECT_EQ(p_.estado().CodigoAula, 3);
  EXPECT_EQ(p_.estado().NomeDesenho, QStringLiteral("Bola"));
  EXPECT_EQ(p_.objetos().Tot_Objetos(), 1);
}

// Without /AL: the list has no rows, and Open then returns without showing any box.
TEST_F(FormulariosTeste, WithoutAPupilTheListIsEmptyAndOpenDoesNothing) {
  auto f = abre(QStringLiteral("/AU:9101"));
  FAbrir d(p_, f.get());
  EXPECT_EQ(d.lista()->topLevelItemCount(), 0);
  d.CmdAbrir_Click();
  EXPECT_TRUE(caixas_.shown().isEmpty());
}

TEST_F(FormulariosTeste, TheFileChooserAddsTheExtensionAsksBeforeOverwritingAndOpens) {
  auto f = abre(QStringLiteral("/user:"));
  FAbreSalva salvar(p_, true, pasta_, f.get());
  EXPECT_EQ(salvar.windowTitle(), QStringLiteral("Salvar:"));
  salvar.caminho()->setText(QStringLiteral("desenho"));
  // A bare name gets ".vdx" added and is written into the chooser's folder.
  salvar.CmdSalvar_Click();
  ASSERT_TRUE(QFile::exists(pasta_ + QStringLiteral("/desenho.vdx")));
  // The file list shows the new file only after the folder is read again.
  salvar.Dir_Change(pasta_);
  EXPECT_TRUE(salvar.arquivos()->findItems(QStringLiteral("desenho.vdx"), Qt::MatchExactly).size() == 1);
  utilTexto().GravaArquivo(pasta_ + QStringLiteral("/desenho.vdx"), QStringLiteral("guardado"));
  // Answering no to the overwrite question keeps the content "guardado" written just before.
  caixas_.setNextAnswer(vbNo);
  salvar.CmdSalvar_Click();
  EXPECT_EQ(caixas_.shown().last().prompt, QStringLiteral("Deseja sobrescrever o arquivo?"));
  EXPECT_EQ(utilTexto().LeArquivo(pasta_ + QStringLiteral("/desenho.vdx")), QStringLiteral("guardado"));
  // A name made only of spaces counts as no name.
  salvar.caminho()->setText(QStringLiteral("  "));
  salvar.CmdSalvar_Click();
  EXPECT_EQ(caixas_.shown().last().prompt, QStringLiteral("Nome Inválido!"));

  FAbreSalva abrir(p_, false, pasta_, f.get());
  EXPECT_EQ(abrir.windowTitle(), QStringLiteral("Abrir:"));
  abrir.caminho()->setText(QStringLiteral("nao existe"));
  abrir.CmdAbrir_Click();
  EXPECT_EQ(caixas_.shown().last().prompt, QStringLiteral("Arquivo Inválido!"));
  // A file that is not a drawing text opens as an empty drawing.
  abrir.caminho()->setText(QStringLiteral("desenho"));
  // The file now holds "guardado", which is not drawing text. It opens as an empty drawing, and
  // the name is kept with a backslash separator.
  abrir.CmdAbrir_Click();
  EXPECT_EQ(p_.objetos().Tot_Objetos(), 0);
  EXPECT_EQ(p_.estado().NomeDesenho, pasta_ + QStringLiteral("\\desenho.vdx"));
  EXPECT_TRUE(p_.estado().DesenhoNomeado);
}

TEST_F(FormulariosTeste, TheFileChooserShowsItsFolderAndTheUsersPlaces) {
  auto f = abre(QStringLiteral("/user:"));
  QDir().mkpath(pasta_ + QStringLiteral("/sub"));
  FAbreSalva d(p_, true, pasta_, f.get());
  d.show();
  // A picture of the chooser with its places list open is kept as an artefact.
  EXPECT_TRUE(tavelo::test::guardaFoto(tavelo::test::comListaAberta(d, *d.findChild<QComboBox*>("Drive")),
                                       "drawing", "item12_after_salvar.png"));
  d.hide();
  // The folder label uses native separators.
  EXPECT_EQ(d.pastaAtual()->text(), QDir::toNativeSeparators(pasta_));
  const QStringList lugares = FAbreSalva::lugares();
  EXPECT_EQ(lugares.value(0), QDir::rootPath());
  EXPECT_TRUE(lugares.contains(QDir::homePath()));
  // The places list has one entry for each place returned by lugares(), with the root first.
  ASSERT_EQ(d.unidades()->count(), lugares.size());
  d.Dir_Change(pasta_ + QStringLiteral("/sub"));
  EXPECT_EQ(d.pastaAtual()->text(), QDir::toNativeSeparators(pasta_ + QStringLiteral("/sub")));
  // The place shown is the one that holds the folder most closely.
  d.Dir_Change(QDir::homePath());
  // The home folder sits under the root as well, but the closer place, home, is the one selected.
  EXPECT_EQ(d.unidades()->currentData().toString(), QDir::homePath());
  d.Drive_Change(QDir::rootPath());
  // Changing the place also moves the folder to it.
  EXPECT_EQ(d.pasta(), QDir::rootPath());
  EXPECT_EQ(d.unidades()->currentIndex(), 0);
}

TEST_F(FormulariosTeste, TheDescriptionMarksItsTimeTakesItsTextOverAndClearsToABlankSave) {
  auto f = abre(QStringLiteral("/AU:9101 /AM:") + pasta_ + QStringLiteral("/s.mar"));
  // Marks are cleared and the clock is fixed at 9:00, so only this dialog's marks, with stable
  // times, are checked.
  p_.marcas().limpa();
  p_.marcas().setRelogio([] { return QTime(9, 0); });
  {
    FDescri d(p_, f.get());
    // The text "A casa" comes from the installed lesson.
    EXPECT_EQ(d.texto()->toPlainText(), QStringLiteral("A casa"));
    EXPECT_EQ(d.TM1.interval(), 2000);
    d.TM1_Timer();  // 2 s
    d.TM1_Timer();  // 4 s: three marks 30 in 5 s
    d.CmdLimpar_Click();
    // After Clear and Accept the description text is empty.
    d.accept();
  }
  const QStringList linhas = p_.marcas().texto().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  QList<int> codigos;
  // Each mark line carries its code after the first 12 characters. The list must read 30, 30, 30,
  // then 34 and 35 from the steps after the ticks.
  for (const QString& l : linhas) codigos << l.mid(12).trimmed().toInt();
  EXPECT_EQ(codigos, (QList<int>{30, 30, 30, 34, 35}));
  EXPECT_EQ(p_.desenho().cabecalho.DS_Texto, QString());
  {
    FDescri d(p_, f.get());
    d.texto()->setPlainText(QStringLiteral("Um sol"));
    d.reject();  // the window's close button keeps the text too
  }
  EXPECT_EQ(p_.desenho().cabecalho.DS_Texto, QStringLiteral("Um sol"));
}

TEST_F(FormulariosTeste, CopyPutsTheDrawingsImageOnTheClipboardAndLeavesTheForm) {
  auto f = abre(QStringLiteral("/AU:9101"));
  const QSize antes = f->size();
  const QRect desenho = f->D()->geometry();
  f->CopiaClipBoard();
  const QImage img = QGuiApplication::clipboard()->image();
  // The clipboard image is the drawing control at its own size, and the form and the control keep
  // their size, geometry and frames afterwards.
  EXPECT_EQ(img.size(), f->D()->size());
  EXPECT_EQ(f->size(), antes);
  EXPECT_EQ(f->D()->geometry(), desenho);
  EXPECT_TRUE(f->findChild<QWidget*>(QStringLiteral("FrmCores"))->isVisible());
}

TEST_F(FormulariosTeste, PrintWritesOnePageWithTheTitleStripAndAFailureSaysSo) {
  auto f = abre(QStringLiteral("/AU:9101"));
  const QImage pagina = f->imagemImpressao();
  // The page image is the drawing's height plus a 50-pixel title strip.
  EXPECT_EQ(pagina.height(), f->D()->height() + 50);
  {
    // The recording printer stays in place only inside this block.
    RecordingPrinter impressora;
    f->Imprime();
    ASSERT_EQ(impressora.prints.size(), 1);
    EXPECT_EQ(impressora.prints[0].pages, 1);
    // One page is printed, and no print dialog is shown.
    EXPECT_EQ(impressora.prints[0].prompt, PrintPrompt::WithoutDialog);
    EXPECT_TRUE(caixas_.shown().isEmpty());
    // A failed print shows exactly one box with the printer error.
    impressora.answer = PrintStatus::Failed;
    f->Imprime();
    ASSERT_EQ(caixas_.shown().size(), 1);
    EXPECT_EQ(
        caixas_.shown()[0].prompt,
        QString::fromUtf8("Erro na impressão! Verifique se a impressora não está ligada ou conectada!"));
  }
  // The tool frame is still visible after printing.
  EXPECT_TRUE(f->findChild<QWidget*>(QStringLiteral("FrmFerramentas"))->isVisible());
  // The page as a person sees it, kept as an artefact.
  const QString pasta = qEnvironmentVariable("TAVELO_TEST_BIN_DIR") + QStringLiteral("/artefacts/drawing");
  QDir().mkpath(pasta);
  // The page image from before the prints is saved for people to look at.
  pagina.save(pasta + QStringLiteral("/pagina_impressa.png"));
}

}  // namespace
}  // namespace tavelo::test
