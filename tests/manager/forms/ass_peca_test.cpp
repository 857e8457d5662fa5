// The piece assembly form headless: the lesson's first sub-piece takes the
// text in the column of its kind; other kinds, missing lessons and empty boxes
// change nothing; the label says which lesson it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "manager/forms/f_ass_peca.h"
#include "manager/forms/frm_kestal.h"
#include "manager/forms/frm_splash.h"
#include "manager/forms/program.h"
#include "support/input.h"
#include "tests/manager/kestal_test_support.h"

namespace tavelo::manager::test {
namespace {

using tavelo::test::clickThrough;
using tavelo::test::named;
using tavelo::test::typeOver;

// Kind 20 has no seed row: the test adds one. Lesson 130 (kind 20) lists a
// sub-piece before (1, 1); 131 is of kind 13, 132 of kind 5, 133 of kind 22
// without a sub-piece (1, 1).
QStringList formFixture() {
  return {
      "INSERT INTO TA_TiposAula VALUES (20, 'RECORTE', 'Recorte', 1, 0)",
      "INSERT INTO AU_Aulas VALUES (130, 'Recortar', 20, 0), (131, 'O livro', 13, 0), (132, 'Peças', 5, 0), "
      "(133, 'Contas', 22, 0)",
      "INSERT INTO SP_SubPecas VALUES (130, 1, 2, 0, 0, 0, 0, 'op12', 't12', 'c12')",
      "INSERT INTO SP_SubPecas VALUES (130, 1, 1, 0, 0, 0, 0, 'op11', 't11', 'c11')",
      "INSERT INTO SP_SubPecas VALUES (131, 1, 1, 0, 0, 0, 0, 'op11', 't11', 'c11')",
      "INSERT INTO SP_SubPecas VALUES (132, 1, 1, 0, 0, 0, 0, 'op11', 't11', 'c11')",
      "INSERT INTO SP_SubPecas VALUES (133, 1, 2, 0, 0, 0, 0, 'op12', 't12', 'c12'), "
      "(133, 2, 1, 0, 0, 0, 0, 'op21', 't21', 'c21')"};
}

struct FormCase {
  const char* name;
  const char* codigo;
  const char* arquivo;
  const char* info;  // the label afterwards
  int aula;          // the lesson whose rows are checked
  QStringList rows;  // SP_SeqPeca, SP_SeqSubPeca, SP_Opcao, SP_Contorno
};

class AssPecaForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(AssPecaForm, StoresInTheKindsColumn) {
  const FormCase& c = GetParam();
  ManagerOnFixture m(QString(), formFixture());
  ASSERT_TRUE(m.opened);
  FAssPeca form(m.core->BDAulas());
  form.show();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Associa Arquivos"));
  EXPECT_TRUE(form.lblInf->text().isEmpty());
  typeOver(named<QLineEdit>(form, "txtCodAula"), QString::fromUtf8(c.codigo));
  typeOver(named<QLineEdit>(form, "txtArquivo"), QString::fromUtf8(c.arquivo));
  clickThrough(named(form, "cmdSalvar"));
  EXPECT_EQ(form.lblInf->text(), QString::fromUtf8(c.info));
  EXPECT_EQ(queryRows(m.in.ruvoMdb(),
                      QStringLiteral("SELECT SP_SeqPeca, SP_SeqSubPeca, SP_Opcao, SP_Contorno FROM "
                                     "SP_SubPecas WHERE AU_Cod = %1 ORDER BY SP_SeqPeca, SP_SeqSubPeca")
                          .arg(c.aula)),
            c.rows);
  EXPECT_TRUE(m.boxes.shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssPecaForm,
    ::testing::Values(
        FormCase{"NotANumber",
                 "abc",
                 "x.doc",
                 "Aulas não encontrada ou Vazia.",
                 130,
                 {"1\t1\top11\tc11", "1\t2\top12\tc12"}},
        FormCase{"KindTwentyFirstRowNotOneOne",
                 "130",
                 "D:\\Material\\mapa.pdf",
                 "Recortar - RECORTE",
                 130,
                 {"1\t1\top11\tD:\\Material\\mapa.pdf", "1\t2\top12\tc12"}},
        FormCase{"KindThirteen", "131", "capitulo.txt", "O livro - LIVRO", 131, {"1\t1\tcapitulo.txt\tc11"}},
        FormCase{"KindFive", "132", "x.doc", "Peças - DOMINO", 132, {"1\t1\top11\tc11"}},
        FormCase{"KindTwentyTwoWithoutOneOne",
                 "133",
                 "x.doc",
                 "Contas - CALCULADORA",
                 133,
                 {"1\t2\top12\tc12", "2\t1\top21\tc21"}},
        FormCase{"EmptyBox", "131", "", "", 131, {"1\t1\top11\tc11"}},
        FormCase{"HugeCode",
                 "99999999999999",
                 "x.doc",
                 "Aulas não encontrada ou Vazia.",
                 131,
                 {"1\t1\top11\tc11"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A refused write keeps nothing, is said once the transaction is over (never
// as a box inside it) and the form stays usable.
TEST(AssPecaRefused, LeavesTheRowAsItWas) {
  ManagerOnFixture m(
      QString(),
      formFixture() +
          QStringList{"CREATE TRIGGER recusa BEFORE UPDATE ON SP_SubPecas WHEN NEW.SP_Opcao = 'RECUSA' "
                      "BEGIN SELECT RAISE(ABORT, 'recusado'); END"});
  ASSERT_TRUE(m.opened);
  FAssPeca form(m.core->BDAulas());
  form.show();
  typeOver(named<QLineEdit>(form, "txtCodAula"), QStringLiteral("131"));
  typeOver(named<QLineEdit>(form, "txtArquivo"), QStringLiteral("RECUSA"));
  clickThrough(named(form, "cmdSalvar"));
  const QString sql = QStringLiteral("SELECT SP_Opcao FROM SP_SubPecas WHERE AU_Cod = 131");
  EXPECT_EQ(queryRows(m.in.ruvoMdb(), sql), QStringList{"op11"});
  ASSERT_EQ(m.boxes.shown().size(), 1);
  EXPECT_EQ(m.boxes.shown().front().prompt,
            QStringLiteral("O texto não foi gravado na aula: o banco de aulas recusou a gravação."));
  EXPECT_EQ(form.lblInf->text(), QStringLiteral("O livro - LIVRO"));
  typeOver(named<QLineEdit>(form, "txtArquivo"), QStringLiteral("aceito.txt"));
  clickThrough(named(form, "cmdSalvar"));
  EXPECT_EQ(queryRows(m.in.ruvoMdb(), sql), QStringList{"aceito.txt"});
}

// What the lesson's pieces cannot carry on the wire and in the files is refused
// by name, typed as a teacher types it, and nothing is stored changed.
// Types text as a keyboard with an input method does: each character a key
// press that carries it (QTest's key clicks take only the keys it can name).
void digita(QWidget* campo, const QString& texto) {
  for (const QChar c : texto) {
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(campo, &tecla);
  }
}

TEST(AssPecaRefused, ACharacterTheLessonCannotCarryIsNamed) {
  ManagerOnFixture m(QString(), formFixture());
  ASSERT_TRUE(m.opened);
  FAssPeca form(m.core->BDAulas());
  form.show();
  const QString sql = QStringLiteral("SELECT SP_Opcao FROM SP_SubPecas WHERE AU_Cod = 131");
  QTest::keyClicks(form.txtCodAula, QStringLiteral("131"));
  digita(form.txtArquivo, QStringLiteral("Área = π · r² (x ≥ 3)"));
  QTest::mouseClick(form.cmdSalvar, Qt::LeftButton);
  EXPECT_EQ(queryRows(m.in.ruvoMdb(), sql), QStringList{"op11"});
  ASSERT_EQ(m.boxes.shown().size(), 1);
  EXPECT_EQ(m.boxes.shown().front().prompt,
            QStringLiteral(
                "O texto não foi gravado na aula.\r\nO campo \"Nome do Arquivo\" não pode conter: π ≥."));
  EXPECT_TRUE(form.lblInf->text().isEmpty());
  // Portuguese and the signs of the code page are stored as typed.
  form.txtArquivo->clear();
  digita(form.txtArquivo, QStringLiteral("Área = 3,14 · r²"));
  QTest::mouseClick(form.cmdSalvar, Qt::LeftButton);
  EXPECT_EQ(queryRows(m.in.ruvoMdb(), sql), QStringList{QStringLiteral("Área = 3,14 · r²")});
  EXPECT_EQ(m.boxes.shown().size(), 1);
}

// The main form's "Material Extra" opens it, not modal, once.
TEST(AssPecaFromMainForm, MaterialExtraOpensIt) {
  ManagerOnFixture m;
  Program program;
  FrmKestal& main = program.form();
  ASSERT_TRUE(main.Form_Load(QStringLiteral("/cfg:") + m.in.cfgFile + QStringLiteral(" /FORM:")));
  ASSERT_TRUE(main.CmdArquivos->isEnabled());
  EXPECT_EQ(main.CmdArquivos->toolTip(), QStringLiteral("Material Extra"));
  clickThrough(named(main, "CmdArquivos"));
  ASSERT_NE(main.f_AssPeca(), nullptr);
  EXPECT_TRUE(main.f_AssPeca()->isVisible());
  EXPECT_FALSE(main.f_AssPeca()->isModal());
  FAssPeca* first = main.f_AssPeca();
  clickThrough(named(main, "CmdArquivos"));
  EXPECT_EQ(main.f_AssPeca(), first);
  main.FecharKestal();
}

}  // namespace
}  // namespace tavelo::manager::test
