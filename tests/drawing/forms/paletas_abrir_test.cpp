// The main form with real clicks: "Abrir" over a changed drawing asks first;
// each lesson shows only its own stamps and colour-button pictures; "Insere"
// without a picker's answer on the clipboard leaves a slot as it was; and the
// free drawing's stamps of the lesson show their pictures.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "common/util/paths.h"
#include "drawing/forms/control/zudozir.h"
#include "drawing/forms/feditor.h"
#include "support/input.h"
#include "support/recording_msgbox.h"
#include "support/sandbox.h"
#include "support/wait.h"
#include "tests/drawing/instalacao_teste.h"

namespace tavelo::test {
namespace {

using namespace drawing;

const QString kSalvar = QStringLiteral("Deseja salvar esta aula antes de sair?");

// The open dialog or menu of that kind; null when none.
template <typename T>
T* janelaAberta() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
  return nullptr;
}

class Formulario : public ::testing::Test {
 protected:
  void SetUp() override {
    pasta_ = box_.path(QStringLiteral("dados"));
    cfg_ = instalaEditor(pasta_);
    // Lesson 9101 offers the stamp BOLA on slot 2 and the picture CASA on
    // button 5, both drawn in the media folder; lesson 9102 offers none.
    executaSql(pasta_ + QStringLiteral("/RUVO.MDB"),
               {QStringLiteral("INSERT INTO FI_Figuras VALUES (11, 'BOLA')"),
                QStringLiteral("INSERT INTO FI_Figuras VALUES (12, 'CASA')")});
    executaSql(pasta_ + QStringLiteral("/Zudozir.MDB"),
               {QStringLiteral("INSERT INTO CA_Carimbos VALUES (9101, 2, 11)"),
                QStringLiteral("INSERT INTO IC_Icones VALUES (9101, 5, 12)"),
                QStringLiteral("INSERT INTO DS_Desenhos VALUES (9102, 0, 0, 1, 'O sol')")});
    for (const char* f : {"MM/fig/b/_/bola.gif", "MM/fig/c/_/casa.gif"}) {
      const QString caminho = QDir(pasta_).filePath(QString::fromLatin1(f));
      QDir().mkpath(QFileInfo(caminho).path());
      QImage img(40, 40, QImage::Format_RGB32);
      img.fill(Qt::blue);
      ASSERT_TRUE(img.save(caminho, "PNG"));
    }
  }
  void TearDown() override {
    p_.setTela(nullptr);
    f_.reset();
  }

  void abre(const QString& opcoes) {
    const QString linha = QStringLiteral("/cfg:") + cfg_ + QLatin1Char(' ') + opcoes;
    ASSERT_TRUE(p_.inicia(linha));
    f_ = std::make_unique<FEditor>(p_);
    p_.setTela(f_.get());
    p_.encerraPrograma = [] {};
    ASSERT_TRUE(p_.Inicia_Editor(linha));
    // What the start said (the pickers are not installed here) is not this test's.
    caixas_.clear();
  }
  void clica(const QString& nome, Qt::MouseButton botao = Qt::LeftButton) {
    clickThrough(named<QWidget>(*f_, nome), botao);
  }
  // A press on the drawing, in drawing units.
  void pressiona(double x, double y) {
    const QWidget* d = f_->D();
    const QPoint p = d->mapTo(f_.get(), QPoint(int(x * d->width() / 999.0), int(y * d->height() / 999.0)));
    QTest::mouseMove(f_->windowHandle(), p);
    QTest::mouseClick(f_->windowHandle(), Qt::LeftButton, {}, p);
  }
  void retangulo() {
    clica(QStringLiteral("CmdObjeto_1"));
    pressiona(500, 500);
  }
  // The stamp menu's entry chosen with a click, once the menu shows.
  void escolhe(const QString& entrada) {
    QMenu* menu = nullptr;
    ASSERT_TRUE(waitFor([&] { return (menu = janelaAberta<QMenu>()) != nullptr; }));
    QAction* a = nullptr;
    for (QAction* x : menu->actions())
      if (x->text() == entrada) a = x;
    ASSERT_NE(a, nullptr);
    clickInMenu(menu, a);
    ASSERT_TRUE(waitFor([&] { return janelaAberta<QMenu>() == nullptr && !p_.gate().busy(); }));
  }
  bool slotMostra(int slot) {
    return !named<QLabel>(*f_, QStringLiteral("ImgCarimbo_%1").arg(slot))
                ->property("figura")
                .value<QPixmap>()
                .isNull();
  }
  bool botaoMostra(int botao) {
    return !named<QPushButton>(*f_, QStringLiteral("CmdCor_%1").arg(botao))->icon().isNull();
  }

  PlayerSandbox box_;
  QString pasta_, cfg_;
  RecordingMessageBoxes caixas_;
  DrawingCore p_;
  std::unique_ptr<FEditor> f_;
};

// "Abrir" over a drawing that holds changes asks first: Cancel keeps the
// drawing and opens nothing, No opens the dialog; an unchanged drawing opens
// it at once. A pupil's drawings dialog in execution, the file dialog in the
// free drawing.
struct CasoAbrir {
  const char* nome;
  const char* opcoes;
  bool muda;
  int resposta;
  QStringList perguntas;
  const char* dialogo;  // the dialog that opens; empty: none
};

class Abrir : public Formulario, public ::testing::WithParamInterface<CasoAbrir> {};

TEST_P(Abrir, AChangedDrawingIsAskedAboutBeforeTheOpenDialog) {
  const CasoAbrir& c = GetParam();
  abre(QString::fromLatin1(c.opcoes));
  if (c.muda) retangulo();
  const int objetos = p_.objetos().Tot_Objetos();
  caixas_.setAnswers({c.resposta});
  clica(QStringLiteral("PicAbrir"));
  ASSERT_TRUE(waitFor([&] { return !p_.gate().busy() || janelaAberta<QDialog>(); }));
  EXPECT_EQ(caixas_.prompts(), c.perguntas);
  QDialog* d = janelaAberta<QDialog>();
  EXPECT_EQ(d ? d->objectName() : QString(), QString::fromLatin1(c.dialogo));
  if (d) d->reject();
  ASSERT_TRUE(waitFor([&] { return !p_.gate().busy(); }));
  EXPECT_EQ(p_.objetos().Tot_Objetos(), objetos);
  EXPECT_EQ(p_.alterado(), c.muda);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Abrir,
    ::testing::Values(CasoAbrir{"PupilCancels", "/AU:9101 /AL:7", true, vbCancel, {kSalvar}, ""},
                      CasoAbrir{"PupilDrops", "/AU:9101 /AL:7", true, vbNo, {kSalvar}, "FAbrir"},
                      CasoAbrir{"PupilUnchanged", "/AU:9101 /AL:7", false, vbCancel, {}, "FAbrir"},
                      CasoAbrir{"FreeDrawingCancels", "/AU:9101 /user:", true, vbCancel, {kSalvar}, ""},
                      CasoAbrir{"FreeDrawingDrops", "/AU:9101 /user:", true, vbNo, {kSalvar}, "FAbreSalva"}),
    [](const auto& i) { return std::string(i.param.nome); });

// The "Montar" walk: the next lesson shows no stamp or picture of the one before.
TEST_F(Formulario, TheNextLessonShowsOnlyItsOwnStampsAndPictures) {
  abre(QStringLiteral("/AU:9101 /MT:"));
  ASSERT_TRUE(slotMostra(2));
  ASSERT_TRUE(botaoMostra(5));
  ASSERT_TRUE(p_.Inicia_Editor(QStringLiteral("/AU:9102 /MT:")));
  EXPECT_FALSE(slotMostra(2));
  EXPECT_FALSE(botaoMostra(5));
  EXPECT_TRUE(p_.paletas().tags[2].isEmpty());
}

// "Insere" with nothing a picker answered on the clipboard says so and leaves
// the slot and the button with their figures, which the lesson's save keeps.
TEST_F(Formulario, InsereWithoutAPickersAnswerKeepsTheStampAndThePicture) {
  abre(QStringLiteral("/AU:9101 /MT:"));
  for (const QString& controle : {QStringLiteral("ImgCarimbo_2"), QStringLiteral("CmdCor_5")}) {
    SCOPED_TRACE(controle.toStdString());
    for (const QString& area : {QString(), QStringLiteral("uma palavra")}) {
      QGuiApplication::clipboard()->setText(area);
      clica(controle, Qt::RightButton);
      escolhe(QStringLiteral("Insere"));
    }
  }
  EXPECT_EQ(caixas_.prompts(), QStringList(4, QStringLiteral("Figura inválida!")));
  EXPECT_TRUE(slotMostra(2));
  EXPECT_TRUE(botaoMostra(5));
  clica(QStringLiteral("CmdFimMontagem"));
  const QString banco = pasta_ + QStringLiteral("/Zudozir.MDB");
  QStringList guardados;
  executaConsulta(banco,
                  QStringLiteral("SELECT 'C' || CA_Seq || ':' || FI_Cod FROM CA_Carimbos UNION ALL "
                                 "SELECT 'I' || IC_Seq || ':' || FI_Cod FROM IC_Icones"),
                  guardados);
  EXPECT_EQ(guardados, (QStringList{"C2:11", "I5:12"}));
}

// The free drawing's stamp of the lesson: a figure name, whose picture is found
// as everywhere else, so that the object placed with it shows.
TEST_F(Formulario, TheFreeDrawingsLessonStampPlacesAVisibleFigure) {
  abre(QStringLiteral("/AU:9101 /user:"));
  ASSERT_TRUE(slotMostra(2));
  clica(QStringLiteral("ImgCarimbo_2"));
  pressiona(300, 300);
  const int id = p_.objetos().Tot_Objetos();
  ASSERT_EQ(p_.objetos().Tipo(id), tipo::Figura);
  const QString arquivo = p_.objetos().elemento(id).arquivo;
  EXPECT_TRUE(QFileInfo(nativePath(arquivo)).isFile()) << arquivo.toStdString();
  EXPECT_FALSE(QImage(nativePath(arquivo)).isNull());
}

}  // namespace
}  // namespace tavelo::test
