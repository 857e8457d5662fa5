// The manager's handlers in orders nobody planned: messages that come while
// one of its handlers waits on another program, while each of its boxes is
// open, while a notice of a failure is up and while it closes, with writes
// that fail. Asserted: what is stored, what each sender was told, and that an
// author's edit is never answered true and then lost.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

#include "common/lesson/estr_peca.h"
#include "common/transport/mod_kestal.h"
#include "manager/forms/f_ass_peca.h"
#include "manager/forms/frm_kestal.h"
#include "manager/forms/frm_splash.h"
#include "manager/forms/program.h"
#include "support/input.h"
#include "support/wait.h"
#include "tests/manager/kestal_test_support.h"

namespace tavelo::manager::test {
namespace {

// An author's edit of lesson 105 (kind 91, no pieces yet), as a grid program
// sends it back: one piece holding texto. The author was given the lesson
// before anything of it was stored (revision 0), in one editing.
QString edicao(const QString& texto) {
  lesson::Aula a;
  a.CodAula = 105;
  a.Revisao = QStringLiteral("REV=0;ED=1");
  a.Pecas.redim(1, 1);
  a.Pecas(1, 1).Texto = texto;
  a.Modos.redim(1);
  a.Modos(1) = {1, 11, true, false, true, QStringLiteral("1")};
  return a.Monta_TextoAula();
}

QStringList textos105(const Installation& in) {
  return queryRows(in.ruvoMdb(), QStringLiteral("SELECT SP_Texto FROM SP_SubPecas WHERE AU_Cod = 105"));
}

const QString kRecusaLog = QStringLiteral(
    "CREATE TRIGGER recusa_log BEFORE INSERT ON LG_LogAulas BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");

// The message boxes of the process while it lives: each is recorded; a box
// (not a notice) calls whileOpen, as messages reach a program while its box
// waits for the user.
class Caixas {
 public:
  Caixas() {
    previous_ = setMessageBoxHandler([this](const QString& prompt, int style, const QString&) {
      (style & vbAviso ? avisos : caixas) << prompt;
      if (!(style & vbAviso) && whileOpen) {
        const auto work = std::exchange(whileOpen, nullptr);
        work();
      }
      return defaultAnswer(style);
    });
  }
  ~Caixas() { setMessageBoxHandler(std::move(previous_)); }
  QStringList caixas;
  QStringList avisos;
  std::function<void()> whileOpen;

 private:
  MessageBoxHandler previous_;
};

// The cases below reach the manager through the fixture.
class GateSequence : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(m.opened);
    kestal.setWindowTitle(caption::ScriptManager);
    m.core->state().hWndKestal = ModKestal::handleOf(&kestal);
  }
  bool message(quint32 code, const QString& text = QString()) { return m.message(code, text); }

  ManagerOnFixture m{QStringLiteral("/ALU:12 /CLASSE:3")};
  QWidget kestal;
};

// The player, given its lesson, sends an edit back before it answers: the
// manager waits inside the launch's send, so the edit is refused (told false)
// and stored neither then nor once the launch is over; other messages of
// that moment are taken and handled after it. Sent again when the manager is
// free, the edit is stored.
TEST_F(GateSequence, ASaveInsideAnotherHandlersWaitIsRefusedAndNeverStoredLater) {
  PeerWindow player(caption::Player);
  QList<bool> told;
  player.onReceive = [&](quint32 code, const QString&) {
    if (code != MSG_TEXTO_AULA || !told.isEmpty()) return;
    told << message(MSG_GRAVA_AULA, edicao(QStringLiteral("na espera"))) << message(MSG_CLASSE, "4");
    EXPECT_EQ(m.core->state().ClasseAtual, 3) << "nothing runs inside the launch";
  };
  ASSERT_TRUE(message(MSG_EXECUTA_ROTEIRO, QStringLiteral("40")));
  EXPECT_EQ(told, (QList<bool>{false, true}));
  EXPECT_EQ(m.core->state().ClasseAtual, 4);
  EXPECT_TRUE(tavelo::test::waitFor([&] { return !m.core->gate().busy(); }, 5000));
  EXPECT_TRUE(textos105(m.in).isEmpty()) << "a refused edit was stored after all";

  EXPECT_TRUE(message(MSG_GRAVA_AULA, edicao(QStringLiteral("na espera"))));
  EXPECT_EQ(textos105(m.in), QStringList{"na espera"});
}

// Every box a manager handler or form shows holds the other programs while it
// is open: a pupil's next and a change of pupil are taken and handled after
// the box, in order (the answer stays the first pupil's); an author's edit is
// refused and never stored.
struct CaixaCase {
  const char* nome;
  const char* opcoes;  // the manager's command line
  const char* caixa;   // how the box's text begins
  QStringList linhas;  // rows the lesson database gets
  bool comFormulario;  // the box is the main form's
  std::function<void(ManagerOnFixture&, FrmKestal*)> abre;
};

class BoxOpen : public ::testing::TestWithParam<CaixaCase> {};

TEST_P(BoxOpen, HoldsTheMessagesAndRefusesTheEdit) {
  const CaixaCase& c = GetParam();
  ManagerOnFixture m(QString::fromUtf8(c.opcoes), c.linhas);
  ASSERT_TRUE(m.opened);
  std::unique_ptr<Program> program;
  FrmKestal* form = nullptr;
  ManagerCore* core = m.core.get();
  QWidget kestal;
  if (c.comFormulario) {
    program = std::make_unique<Program>();
    form = &program->form();
    ASSERT_TRUE(form->Form_Load(QStringLiteral("/cfg:") + m.in.cfgFile + QStringLiteral(" /FORM: ") +
                                QString::fromUtf8(c.opcoes)));
    core = &form->core();
    core->runner().setWindowWait(0);
  } else {
    kestal.setWindowTitle(caption::ScriptManager);
    core->state().hWndKestal = ModKestal::handleOf(&kestal);
  }
  Caixas caixas;
  QList<bool> told;
  bool handledInside = true;
  caixas.whileOpen = [&] {
    told << core->TrataWM_COPYDATA(1, MSG_PROXIMA, QStringLiteral("k1,A;;;0"))
         << core->TrataWM_COPYDATA(1, MSG_GRAVA_AULA, edicao(QStringLiteral("durante a caixa")))
         << core->TrataWM_COPYDATA(1, MSG_ALUNO, QStringLiteral("7"));
    handledInside = core->state().AlunoInformado != 12;
  };
  c.abre(m, form);
  ASSERT_FALSE(caixas.caixas.isEmpty()) << "no box was opened";
  EXPECT_TRUE(caixas.caixas.first().startsWith(QString::fromUtf8(c.caixa)))
      << caixas.caixas.first().toStdString();
  EXPECT_EQ(told, (QList<bool>{true, false, true}));
  EXPECT_FALSE(handledInside);
  ASSERT_TRUE(tavelo::test::waitFor([&] { return core->state().AlunoInformado == 7; }, 5000));
  EXPECT_TRUE(textos105(m.in).isEmpty());
  // The answer came before the change of pupil: it is the first pupil's.
  const QStringList rows =
      queryRows(m.in.cadastrosMdb(), QStringLiteral("SELECT LG_Aluno, LG_Resp FROM LG_LogAulas"));
  EXPECT_EQ(rows, QStringList{"12\tk1,A;;;0:"});
  if (form) form->FecharKestal();
}

INSTANTIATE_TEST_SUITE_P(
    Caixas, BoxOpen,
    ::testing::Values(
        // The piece form's store, refused by the lesson database.
        CaixaCase{"PieceFormRefused", "/ALU:12 /CLASSE:3", "O texto não foi gravado",
                  QStringList{"INSERT INTO AU_Aulas VALUES (131, 'O livro', 13, 0)",
                              "INSERT INTO SP_SubPecas VALUES (131, 1, 1, 0, 0, 0, 0, 'op11', 't11', 'c11')",
                              "CREATE TRIGGER recusa BEFORE UPDATE ON SP_SubPecas WHEN NEW.SP_Opcao = "
                              "'RECUSA' BEGIN SELECT RAISE(ABORT, 'recusado'); END"},
                  false,
                  [](ManagerOnFixture& m, FrmKestal*) {
                    FAssPeca form(m.core->BDAulas(), nullptr, &m.core->gate());
                    form.show();
                    tavelo::test::typeOver(form.txtCodAula, QStringLiteral("131"));
                    tavelo::test::typeOver(form.txtArquivo, QStringLiteral("RECUSA"));
                    QTest::mouseClick(form.cmdSalvar, Qt::LeftButton);
                  }},
        // A recording whose mapping program's folder is gone: the manager's last box.
        CaixaCase{"RecordingCannotStart",
                  "/ALU:12 /CLASSE:3 /EL:5,ab ,0",
                  "Unidade '",
                  {},
                  false,
                  [](ManagerOnFixture& m, FrmKestal*) {
                    QDir(m.in.winmapDir).removeRecursively();
                    m.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("40"));
                  }},
        // The script box's file is read-only: the "Roteiro" button says so.
        CaixaCase{"ReadOnlyScriptFile",
                  "/ALU:12 /CLASSE:3",
                  "Retire a atributo",
                  {},
                  true,
                  [](ManagerOnFixture& m, FrmKestal* form) {
                    const QString codRot = m.in.sysDir + QStringLiteral("/Tavelo2001/sCodRot.txt");
                    QFile f(codRot);
                    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                    f.write("39");
                    f.close();
                    ASSERT_TRUE(f.setPermissions(QFile::ReadOwner));
                    tavelo::test::typeOver(form->TxtRot, QStringLiteral("40"));
                    QTest::mouseClick(form->CmdRot, Qt::LeftButton);
                  }}),
    [](const auto& info) { return std::string(info.param.nome); });

// A failure the manager goes on after is told in a notice: on top, not
// modal, and holding nothing, so that the next messages are handled at once
// while it is up; its button closes it.
struct AvisoCase {
  const char* nome;
  const char* aviso;  // how the notice's text begins
  std::function<void(GateSequence&)> falha;
};

class FailureNotice : public GateSequence, public ::testing::WithParamInterface<AvisoCase> {};

// The boxes drawn by earlier steps are closed: a notice found must be this one's.
void fechaCaixas() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<QMessageBox*>(w) && w->isVisible()) w->close();
}

TEST_P(FailureNotice, IsUpWhileTheNextMessagesAreHandled) {
  const AvisoCase& c = GetParam();
  fechaCaixas();
  // Drawn as a person sees it, not answered by the test's recorder.
  const MessageBoxHandler recorder = setMessageBoxHandler({});
  const QByteArray log = qgetenv("TAVELO_MSGBOX_LOG");
  qunsetenv("TAVELO_MSGBOX_LOG");
  // A box that waited for its button would be closed here, so that the test
  // fails instead of hanging.
  bool waited = false;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      waited = true;
      modal->close();
    }
  });
  guard.start(0);
  c.falha(*this);
  // A notice of the answer writer comes once the message that wrote has its answer.
  QPointer<QMessageBox> aviso;
  tavelo::test::waitFor(
      [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* box = qobject_cast<QMessageBox*>(w);
              box && box->isVisible() && box->text().startsWith(c.aviso))
            aviso = box;
        return !aviso.isNull();
      },
      5000);
  EXPECT_FALSE(waited) << "the handler waited for the box";
  ASSERT_TRUE(aviso) << "no notice is up";
  EXPECT_FALSE(aviso->isModal());
  EXPECT_TRUE(aviso->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(m.core->gate().busy());
  // With the notice up, the walk goes on at once.
  PeerWindow player(caption::Player);
  EXPECT_TRUE(message(MSG_EXECUTA_ROTEIRO, QStringLiteral("40")));
  EXPECT_EQ(m.core->state().AulaAtual, 101);
  EXPECT_TRUE(message(MSG_PROXIMA, QStringLiteral("k9,A;;;0")));
  EXPECT_EQ(m.core->state().AulaAtual, 102);
  EXPECT_EQ(player.received.size(), 2);
  ASSERT_TRUE(aviso->isVisible());
  QTest::mouseClick(aviso->button(QMessageBox::Ok), Qt::LeftButton);
  EXPECT_TRUE(tavelo::test::waitFor([&] { return aviso.isNull(); }, 5000))
      << "the notice stays after its button";
  fechaCaixas();
  if (!log.isEmpty()) qputenv("TAVELO_MSGBOX_LOG", log);
  setMessageBoxHandler(recorder);
}

INSTANTIATE_TEST_SUITE_P(
    Avisos, FailureNotice,
    ::testing::Values(
        // The pupils' database refuses the run's row (a full disk): the runs
        // wait and are written once it takes them.
        AvisoCase{"AnswersNotWritten", "As respostas dos alunos ainda não foram gravadas",
                  [](GateSequence& t) {
                    ASSERT_TRUE(runSql(t.m.in.cadastrosMdb(), {kRecusaLog}));
                    t.m.core->answerLog().writer().setReportAfter(0);
                    t.message(MSG_ENCERRA, QStringLiteral("k1,A;;;0"));
                  }},
        AvisoCase{"LessonRefused", "A aula 999 não foi gravada",
                  [](GateSequence& t) {
                    lesson::Aula a;
                    a.CodAula = 999;
                    a.Pecas.redim(1, 1);
                    a.Modos.redim(1);
                    a.Modos(1) = {1, 11, true, false, true, QStringLiteral("1")};
                    EXPECT_FALSE(t.message(MSG_GRAVA_AULA, a.Monta_TextoAula()));
                  }},
        AvisoCase{"UnknownLaunchKind", "Tipo de execução de aula desconhecido!",
                  [](GateSequence& t) { t.message(MSG_EXECUTA_ROTEIRO, QStringLiteral("41")); }},
        // The player was started and its window never came.
        AvisoCase{"NoWindowCame", "Problemas na comunicação",
                  [](GateSequence& t) { t.message(MSG_EXECUTA_AULA, QStringLiteral("101")); }}),
    [](const auto& info) { return std::string(info.param.nome); });

// The closing: the player, told to end, still moves on once with its answer,
// and an author sends an edit meanwhile. The answer is logged in the run's
// one row, but the walk stands still (no lesson goes to the player the close
// ends), the edit is refused (its author keeps it), and once the databases
// are closing nothing more is taken.
TEST_F(GateSequence, WhatComesWhileTheManagerClosesIsHandledOrRefusedNeverDropped) {
  PeerWindow player(caption::Player);
  QList<bool> told;
  bool closing = false;
  int lessonsWhileClosing = 0;
  player.onReceive = [&](quint32 code, const QString&) {
    if (!closing) return;
    if (code == MSG_ENCERRA)
      told << message(MSG_PROXIMA, QStringLiteral("k2,E;;;0"))
           << message(MSG_GRAVA_AULA, edicao(QStringLiteral("ao fechar")));
    if (code == MSG_TEXTO_AULA) ++lessonsWhileClosing;
  };
  ASSERT_TRUE(message(MSG_EXECUTA_ROTEIRO, QStringLiteral("40")));
  ASSERT_TRUE(message(MSG_PROXIMA, QStringLiteral("k1,A;;;0")));
  ASSERT_EQ(m.core->state().hWndRuvo, player.handle());
  closing = true;
  bool closed = false;
  m.core->FecharKestal([&] { closed = true; });
  EXPECT_TRUE(tavelo::test::waitFor([&] { return closed; }, 5000));
  EXPECT_EQ(told, (QList<bool>{true, false}));
  EXPECT_EQ(lessonsWhileClosing, 0);
  EXPECT_EQ(m.logRows(), QStringList{"12\t3\t40\tk1,A;;;0:k2,E;;;0:"});
  EXPECT_TRUE(textos105(m.in).isEmpty());
  EXPECT_FALSE(message(MSG_ALUNO, QStringLiteral("7")));
  EXPECT_FALSE(message(MSG_GRAVA_AULA, edicao(QStringLiteral("depois"))));
}

// A script left in the middle by the closing keeps its pupil's answers; when
// they cannot be written the closing box counts them, and what comes while
// that box is up is refused.
TEST_F(GateSequence, TheClosingBoxCountsTheRunsLostAndTakesNothing) {
  Caixas caixas;
  ASSERT_TRUE(message(MSG_EXECUTA_ROTEIRO, QStringLiteral("40")));
  ASSERT_TRUE(message(MSG_PROXIMA, QStringLiteral("k1,A;;;0")));
  ASSERT_TRUE(runSql(m.in.cadastrosMdb(), {kRecusaLog}));
  QList<bool> told;
  caixas.whileOpen = [&] {
    told << message(MSG_ENCERRA, QStringLiteral("k2,A;;;0"))
         << message(MSG_GRAVA_AULA, edicao(QStringLiteral("na caixa")));
  };
  bool closed = false;
  m.core->FecharKestal([&] { closed = true; });
  EXPECT_TRUE(closed);
  ASSERT_EQ(caixas.caixas.size(), 1);
  EXPECT_TRUE(caixas.caixas.first().startsWith(QStringLiteral("As respostas de 1 execução(ões)")))
      << caixas.caixas.first().toStdString();
  EXPECT_EQ(told, (QList<bool>{false, false}));
  EXPECT_TRUE(textos105(m.in).isEmpty());
}

}  // namespace
}  // namespace tavelo::manager::test
