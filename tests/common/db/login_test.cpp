// The class login: class passwords as salted hashes, the clear-text upgrade,
// the master word as a setting, and the form's answers.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

#include "common/db/bd.h"
#include "common/db/login_check.h"
#include "common/ui/login.h"
#include "support/recording_msgbox.h"
#include "tests/common/db/fixture.h"

namespace {

using tavelo::BD;
using tavelo::Login;
using tavelo::LoginContext;
using tavelo::test::DbFixture;
using tavelo::test::RecordingMessageBoxes;

class LoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("TAVELO_SYSDIR", fx.dir.filePath("system").toUtf8());
    ASSERT_TRUE(bd.Source(fx.path));
    ASSERT_TRUE(bd.Records_Set("SELECT * FROM CL_Classes ORDER BY CL_Nome", "rsClasses"));
  }
  void TearDown() override { qunsetenv("TAVELO_SYSDIR"); }

  LoginContext context() {
    return {[this] { return classe; }, [this](bool a) { autorizado = a; },
            [this](int tag) { accepted << tag; }};
  }
  QString stored(int cls) {
    return fx.read(QStringLiteral("SELECT CL_Senha FROM CL_Classes WHERE CL_Cod = %1").arg(cls)).value(0);
  }

  DbFixture fx;
  RecordingMessageBoxes boxes;
  BD bd;
  qint32 classe = 1;
  bool autorizado = false;
  QList<int> accepted;
};

TEST_F(LoginTest, HashesAreSaltedAndIgnoreCase) {
  const QString a = tavelo::hashPassword("Segredo");
  const QString b = tavelo::hashPassword("Segredo");
  EXPECT_NE(a, b);  // a salt per hash
  EXPECT_TRUE(tavelo::isPasswordHash(a));
  EXPECT_FALSE(a.contains("Segredo", Qt::CaseInsensitive));
  EXPECT_TRUE(tavelo::verifyPassword("segredo", a));
  EXPECT_TRUE(tavelo::verifyPassword("SEGREDO", b));
  EXPECT_FALSE(tavelo::verifyPassword("segred", a));
  EXPECT_TRUE(tavelo::verifyPassword("abc", "ABC"));  // clear text
  EXPECT_TRUE(tavelo::verifyPassword("", ""));
}

TEST_F(LoginTest, FormAcceptsTheClassPasswordAndUpgradesClearText) {
  Login form(bd, context());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Login"));
  EXPECT_EQ(form.findChild<QLabel*>("lblLabels_0")->text(),
            QStringLiteral("Professor(a) Ana digite sua senha."));
  EXPECT_EQ(form.findChild<QLabel*>("lblLabels_1")->text(), QStringLiteral("&Senha:"));
  EXPECT_EQ(form.findChild<QPushButton*>("cmdCancel")->text(), QStringLiteral("Cancelar"));
  auto* password = form.findChild<QLineEdit*>("txtPassword");
  ASSERT_NE(password, nullptr);
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  form.setTag("16");
  password->setText("ABC");  // the clear-text "abc", any case
  form.findChild<QPushButton*>("cmdOK")->click();
  EXPECT_TRUE(autorizado);
  EXPECT_EQ(accepted, QList<int>({16}));
  EXPECT_TRUE(password->text().isEmpty());
  EXPECT_TRUE(boxes.shown().isEmpty());
  // The clear text was replaced by its hash, which still accepts the word.
  EXPECT_TRUE(tavelo::isPasswordHash(stored(1)));
  password->setText("abc");
  form.cmdOK_Click();
  EXPECT_EQ(accepted.size(), 2);
  // A class with an empty password accepts the empty word.
  classe = 3;
  password->clear();
  form.cmdOK_Click();
  EXPECT_EQ(accepted.size(), 3);
}

TEST_F(LoginTest, FormRefusesAWrongWordAndKeepsItSelected) {
  Login form(bd, context());
  auto* password = form.findChild<QLineEdit*>("txtPassword");
  password->setText("xyz");  // the password of another class
  form.cmdOK_Click();
  EXPECT_FALSE(autorizado);
  EXPECT_TRUE(accepted.isEmpty());
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Senha inválida, tente novamente!"));
  EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Acesso Restrito"));
  EXPECT_EQ(boxes.shown()[0].style, tavelo::vbOKOnly);
  EXPECT_EQ(password->text(), QStringLiteral("xyz"));
  EXPECT_EQ(password->selectedText(), QStringLiteral("xyz"));
  EXPECT_EQ(stored(1), QStringLiteral("abc"));  // nothing upgraded on a refusal
  // Cancel clears the flag.
  autorizado = true;
  form.findChild<QPushButton*>("cmdCancel")->click();
  EXPECT_FALSE(autorizado);
}

TEST_F(LoginTest, MasterWordIsASetting) {
  Login form(bd, context());
  auto* password = form.findChild<QLineEdit*>("txtPassword");
  // The default is the word the suite always had, in any case.
  password->setText("quorbel");
  form.cmdOK_Click();
  EXPECT_EQ(accepted.size(), 1);
  // A new word replaces it; the file holds only its hash.
  ASSERT_TRUE(tavelo::storeMasterWord("Chave Nova"));
  QFile file(tavelo::loginSettingsFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_FALSE(file.readAll().contains("Chave"));
  password->setText("QUORBEL");
  form.cmdOK_Click();
  EXPECT_EQ(accepted.size(), 1);
  password->setText("chave nova");
  form.cmdOK_Click();
  EXPECT_EQ(accepted.size(), 2);
  EXPECT_EQ(stored(1), QStringLiteral("abc"));  // the master word upgrades no class password
}

TEST_F(LoginTest, AClassKeepsTheMasterWordsHashNeverTheWord) {
  // The suite's own word, then the word of the setting; a broken setting falls back.
  const QString antes = tavelo::masterWordHash();
  EXPECT_TRUE(tavelo::isPasswordHash(antes));
  EXPECT_TRUE(tavelo::verifyPassword("Quorbel", antes));
  ASSERT_TRUE(tavelo::storeMasterWord("Chave Nova"));
  const QString depois = tavelo::masterWordHash();
  EXPECT_NE(depois, antes);
  EXPECT_FALSE(depois.contains("Chave", Qt::CaseInsensitive));
  EXPECT_TRUE(tavelo::verifyPassword("chave nova", depois));
  EXPECT_EQ(tavelo::masterWordHash(), depois);  // read back, not made anew
  {
    QSettings s(tavelo::loginSettingsFile(), QSettings::IniFormat);
    s.setValue("SenhaMestra", "texto claro");
  }
  EXPECT_EQ(tavelo::masterWordHash(), antes);
  // Stored as a class's password, the hash lets the master word in and no other.
  fx.run({QStringLiteral("UPDATE CL_Classes SET CL_Senha = '%1' WHERE CL_Cod = 1").arg(antes)});
  tavelo::LoginCheck check(bd);
  ASSERT_TRUE(bd.ReAtualizaRecordSet("rsClasses"));
  EXPECT_TRUE(check.accept(1, "QUORBEL"));
  EXPECT_FALSE(check.accept(1, "abc"));
  EXPECT_EQ(stored(1), antes);
}

TEST_F(LoginTest, NoClassChosen) {
  classe = 0;
  Login form(bd, context());
  ASSERT_EQ(boxes.shown().size(), 1);
  EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Selecione uma classe primeiro"));
  EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Histórico"));
  EXPECT_EQ(boxes.shown()[0].style, tavelo::vbInformation);
  EXPECT_EQ(form.findChild<QLabel*>("lblLabels_0")->text(), QStringLiteral("Professora "));
  // The lesson runner's copy writes its prompt with a comma.
  classe = 2;
  LoginContext c = context();
  c.commaInPrompt = true;
  Login second(bd, c);
  EXPECT_EQ(second.findChild<QLabel*>("lblLabels_0")->text(),
            QStringLiteral("Professor(a) Bruno, digite sua senha."));
}

}  // namespace
