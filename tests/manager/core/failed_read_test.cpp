// A read of the lesson database that fails once or a few times (a busy
// database, a folder that does not answer) right where the manager reads a
// set again after a save: no lesson goes to a program without its rows, a
// later save is stored whole and deletes nothing it did not mean to, and no
// box holds the manager (only notices).
#include <gtest/gtest.h>

#include <QWidget>

#include "common/db/bd.h"
#include "common/lesson/estr_peca.h"
#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"
#include "support/table_faults.h"
#include "support/wait.h"
#include "tests/manager/kestal_test_support.h"

namespace tavelo::manager::test {
namespace {

using lesson::Aula;

struct FailedReadCase {
  const char* name;
  const char* options;  // the command line after /cfg:
  bool script;          // script 40 loaded: its pieces are read into "RSSubP"
  const char* table;    // its last read during the save fails
  int times;            // that read and the ones after it fail
  bool refused;         // a write of the save fails: the save is refused
};

class FailedReadAfterSave : public ::testing::TestWithParam<FailedReadCase> {
 protected:
  static QStringList rows(ManagerOnFixture& m, const QString& sql) { return queryRows(m.in.ruvoMdb(), sql); }
  static QStringList options(ManagerOnFixture& m) {
    return rows(m, QStringLiteral("SELECT CM_Cod, FI_Cod, OA_Aula, OA_Texto FROM OA_OpcoesDeAula "
                                  "WHERE AU_Cod = 101 ORDER BY rowid"));
  }
  static QStringList pieces(ManagerOnFixture& m) {
    return rows(m, QStringLiteral("SELECT SP_SeqPeca, SP_SeqSubPeca, SP_Texto FROM SP_SubPecas WHERE "
                                  "AU_Cod = 101 ORDER BY SP_SeqPeca, SP_SeqSubPeca"));
  }
  // Lesson 101 as its author edits it: a piece and its option.
  static QString edited(ManagerOnFixture& m) {
    Aula a;
    QString text = m.core->texts().PecasAulaRoteiro(101);
    EXPECT_TRUE(a.Le_TextoAula(text).accepted);
    a.Pecas(1, 1).Texto = QStringLiteral("um editado");
    a.Opcoes(2).Texto = QStringLiteral("op editada");
    return a.Monta_TextoAula();
  }
  static void open(ManagerOnFixture& m) {
    ASSERT_TRUE(m.opened);
    if (GetParam().script) m.core->runner().CarregaRoteiro(40);
  }
  // The save as the test makes it: with a refused write when the case asks.
  static bool save(ManagerOnFixture& m, tavelo::test::TableFaults& faults, const QString& text) {
    if (GetParam().refused) faults.failWrite(QStringLiteral("SP_SubPecas"));
    return m.message(MSG_GRAVA_AULA, text);
  }
};

TEST_P(FailedReadAfterSave, NoLessonGoesWithoutItsRows) {
  const FailedReadCase& c = GetParam();
  const QString table = QString::fromLatin1(c.table);
  // Where the set is read again: the last read of its table during the save.
  int last = 0;
  {
    ManagerOnFixture twin{QString::fromLatin1(c.options)};
    open(twin);
    tavelo::test::TableFaults count(twin.core->BDAulas().Source());
    const QString text = edited(twin);
    const int before = count.reads(table);
    EXPECT_EQ(save(twin, count, text), !c.refused);
    last = count.reads(table) - before;
  }
  ASSERT_GE(last, 1);

  ManagerOnFixture m{QString::fromLatin1(c.options)};
  open(m);
  QWidget kestal;
  kestal.setWindowTitle(caption::ScriptManager);
  m.core->state().hWndKestal = ModKestal::handleOf(&kestal);
  PeerWindow player(caption::Player);
  tavelo::test::TableFaults faults(m.core->BDAulas().Source());
  const QString text = edited(m);
  faults.failRead(table, last, c.times);
  EXPECT_EQ(save(m, faults, text), !c.refused);
  if (c.refused) {
    // The author sends the same save again: refused while the database cannot
    // be read, stored whole once it can.
    bool stored = false;
    for (int again = 0; again < 3 && !stored; ++again) stored = m.message(MSG_GRAVA_AULA, text);
    EXPECT_TRUE(stored) << m.boxes.prompts().join(" | ").toStdString();
  }
  EXPECT_EQ(options(m), QStringList{"902\t2\t102\top editada"});

  // The lesson goes to the player whole, or not at all (the teacher told),
  // until the database answers again.
  for (int launch = 0; launch < 3 && player.received.isEmpty(); ++launch)
    m.message(MSG_EXECUTA_AULA, QStringLiteral("101"));
  EXPECT_FALSE(faults.armed());
  const QString whole = m.core->texts().TextoAulaBanco(101);
  ASSERT_TRUE(whole.contains(QStringLiteral("\top editada\t"))) << whole.toStdString();
  ASSERT_TRUE(whole.contains(QStringLiteral("um editado"))) << whole.toStdString();
  ASSERT_EQ(player.received.size(), 1);
  EXPECT_EQ(player.received.front().text.left(whole.size()), whole);
  EXPECT_TRUE(player.received.front().text.mid(whole.size()).startsWith(QStringLiteral("<TA>")));

  // The author's next save of the lesson it is given deletes no row.
  const QStringList piecesBefore = pieces(m);
  Aula again;
  QString given = m.core->texts().PecasAulaRoteiro(101);
  ASSERT_TRUE(again.Le_TextoAula(given).accepted);
  EXPECT_TRUE(m.message(MSG_GRAVA_AULA, again.Monta_TextoAula()))
      << m.boxes.prompts().join(" | ").toStdString();
  EXPECT_EQ(options(m), QStringList{"902\t2\t102\top editada"});
  EXPECT_EQ(pieces(m), piecesBefore);

  for (const auto& box : m.boxes.shown())
    EXPECT_TRUE(box.style & vbAviso) << "a box holds the manager: " << box.prompt.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Sets, FailedReadAfterSave,
    ::testing::Values(
        // "RSOA" (the options) read again after a save: tried once more, then at the next text.
        FailedReadCase{"OptionsOnce", "", false, "OA_OpcoesDeAula", 1, false},
        FailedReadCase{"OptionsTwice", "", false, "OA_OpcoesDeAula", 2, false},
        FailedReadCase{"OptionsUntilTheNextText", "", false, "OA_OpcoesDeAula", 3, false},
        FailedReadCase{"OptionsAuthoring", "/EDITA", false, "OA_OpcoesDeAula", 3, false},
        // The script's pieces ("RSSubP").
        FailedReadCase{"ScriptPieces", "", true, "SP_SubPecas", 3, false},
        // A refused save reads its sets again ("RSOpcao", "RSSubM", "RSPeca").
        FailedReadCase{"RefusedSaveOptions", "", false, "OA_OpcoesDeAula", 1, true},
        FailedReadCase{"RefusedSaveModes", "", false, "SM_SubModos", 1, true},
        FailedReadCase{"RefusedSavePieces", "", false, "SP_SubPecas", 1, true},
        FailedReadCase{"RefusedSaveAuthoring", "/EDITA", false, "OA_OpcoesDeAula", 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The lesson editor asks for a lesson while the options cannot be read: no
// answer until they can, then the whole lesson.
TEST(FailedReadEditor, TheEditorGetsTheWholeLessonOrNothing) {
  ManagerOnFixture m(QStringLiteral("/EDITA"));
  ASSERT_TRUE(m.opened);
  QWidget kestal;
  kestal.setWindowTitle(caption::ScriptManager);
  m.core->state().hWndKestal = ModKestal::handleOf(&kestal);
  const QString whole = m.core->texts().PecasAulaRoteiro(101);
  ASSERT_TRUE(m.core->BDAulas().ExisteAlias(QStringLiteral("RSOA")));
  PeerWindow editor(caption::LessonEditor);
  tavelo::test::TableFaults faults(m.core->BDAulas().Source());
  // The options' set could not be read again after a save (its first read and the retry).
  faults.failRead(QStringLiteral("CM_ComplementosDeAula"), 1, 2);
  EXPECT_FALSE(m.core->BDAulas().ReAtualizaRecordSet(QStringLiteral("RSOA"), false));
  EXPECT_FALSE(m.core->BDAulas().Reabre(QStringLiteral("RSOA")));
  faults.failRead(QStringLiteral("CM_ComplementosDeAula"));
  m.message(MSG_PEDE_AULA, QStringLiteral("101"));
  EXPECT_TRUE(editor.received.isEmpty());
  ASSERT_EQ(m.boxes.shown().size(), 1);
  EXPECT_EQ(m.boxes.shown().front().prompt, MensagemAulaNaoLida(101));
  EXPECT_TRUE(m.boxes.shown().front().style & vbAviso);
  m.message(MSG_PEDE_AULA, QStringLiteral("101"));
  ASSERT_EQ(editor.received.size(), 1);
  EXPECT_EQ(editor.received.front().text, whole);
}

// A lesson that cannot be read, asked for while an earlier one waits for its
// program's window: the earlier one is dropped, never delivered later to a
// walk that has moved on past it.
TEST(FailedReadLaunch, ALessonNotReadReplacesTheLaunchAwaited) {
  ManagerOnFixture m;
  ASSERT_TRUE(m.opened);
  m.core->runner().setWindowWait(60000);
  QWidget kestal;
  kestal.setWindowTitle(caption::ScriptManager);
  m.core->state().hWndKestal = ModKestal::handleOf(&kestal);
  m.message(MSG_EXECUTA_AULA, QStringLiteral("101"));
  ASSERT_TRUE(m.core->runner().launchPending());
  tavelo::test::TableFaults faults(m.core->BDAulas().Source());
  faults.failRead(QStringLiteral("SP_SubPecas"), 1, 2);
  m.message(MSG_EXECUTA_AULA, QStringLiteral("102"));
  EXPECT_EQ(faults.failed(), 2);
  ASSERT_EQ(m.boxes.shown().size(), 1);
  EXPECT_EQ(m.boxes.shown().front().prompt, MensagemAulaNaoLida(102));
  EXPECT_FALSE(m.core->runner().launchPending()) << "lesson 101 would still reach the player";
}

}  // namespace
}  // namespace tavelo::manager::test
