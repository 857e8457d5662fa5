// The book viewer takes one message at a time: a book, the games reply or the
// hub's end that arrives while one of its boxes or input boxes is open waits
// for it and comes after, in order; the box's answer acts on the book it was
// opened on; an author's edits outlive a book that arrives and the hub's end.
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <map>

#include "books/forms/page_area.h"
#include "common/transport/hub.h"
#include "common/util/handler_gate.h"
#include "support/fake_hub.h"
#include "support/recording_msgbox.h"
#include "support/wait.h"
#include "tests/books/forms/form_fixture.h"

namespace tavelo::books {
namespace {

using test::paginasNumeradas;
using test::textoLivro;

class Ordem : public test::FormFixture {
 protected:
  QString livroA = textoLivro(101, "1-1<$>Primeiro", "", paginasNumeradas(3), 2);
  QString livroB = textoLivro(202, "1-1<$>Segundo", "", paginasNumeradas(3), 2);
  QString titulo() const { return f_->livro().Tab->caption(); }
  void acrescenta(QTextEdit* txt, const QString& texto) {
    txt->moveCursor(QTextCursor::End);
    QTest::keyClicks(txt, texto);
  }
};

// Each box of the viewer: a book that arrives while it is open is opened
// after the box's own work, which acts on the book shown when it opened.
TEST_F(Ordem, ABookArrivingWhileABoxIsOpenOpensAfterIt) {
  const struct {
    const char* caixa;
    bool montagem;
    int resposta;
    std::function<void(F_Livro&)> abreCaixa;
  } casos[] = {
      {"Localizar Próxima Palavra ?", false, vbNo,
       [this](F_Livro& f) {
         respostas_ << QStringLiteral("Página");
         QTest::mouseClick(f.CmdPesquisa[0], Qt::LeftButton);
       }},
      {"Deseja imprimir todas as páginas?", false, vbNo,
       [](F_Livro& f) {
         QTest::mouseClick(f.Vizualiza, Qt::LeftButton);
         QTest::mouseClick(f.cmdImprTodas, Qt::LeftButton);
       }},
      {"Confirma a Ordenação da Primeira Linha do Texto", true, vbCancel,
       [](F_Livro& f) { QTest::mouseClick(f.CmdOrdena, Qt::LeftButton); }},
      {"Confirma a Gravação da Aula", true, vbNo,
       [](F_Livro& f) { QTest::mouseClick(f.Salva, Qt::LeftButton); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caixa);
    tavelo::test::RecordingMessageBoxes caixas;
    F_Livro& f = abre(c.montagem ? QStringLiteral("/MT:") : QStringLiteral("/Hook:"));
    ASSERT_TRUE(core().recebe(MSG_TEXTO_AULA, livroA));
    bool tomado = false;
    caixas.whileOpen(QString::fromUtf8(c.caixa), [&] {
      tomado = core().recebe(MSG_TEXTO_AULA, livroB);
      EXPECT_EQ(titulo(), "Primeiro") << "the book under the box is not replaced";
    });
    caixas.setNextAnswer(c.resposta);
    c.abreCaixa(f);
    EXPECT_TRUE(caixas.prompts().contains(QString::fromUtf8(c.caixa)));
    EXPECT_TRUE(tomado);
    EXPECT_TRUE(tavelo::test::waitFor([&] { return titulo() == "Segundo"; }));
    EXPECT_EQ(estado().Atual, 1);
    f_.reset();
  }
}

// The viewer's own input box (the footer's page number): a book and the games
// reply that arrive while it is open wait; the number chosen moves the book
// it was asked on, and the next book opens on its first screen.
TEST_F(Ordem, TheInputBoxHoldsMessagesAndItsAnswerStaysWithItsBook) {
  F_Livro& f = abre("/Hook:");
  f.InputBox = [&f](const QString& prompt, const QString& titulo, const QString& padrao) {
    return f.caixaDeEntrada(prompt, titulo, padrao);
  };
  ASSERT_TRUE(core().recebe(MSG_TEXTO_AULA, livroA));
  bool tomados = false;
  QObject dono;
  QTimer::singleShot(0, &dono, [&] {
    QInputDialog* caixa = nullptr;
    tavelo::test::waitFor([&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QInputDialog*>(w); d && d->isVisible()) caixa = d;
      return caixa != nullptr;
    });
    ASSERT_NE(caixa, nullptr);
    tomados = core().recebe(MSG_DADOS_JOGO, QStringLiteral("9#jogo.htm;Jogo")) &&
              core().recebe(MSG_TEXTO_AULA, livroB);
    EXPECT_EQ(titulo(), "Primeiro");
    EXPECT_TRUE(f.CmdJogos[0]->isHidden()) << "the games reply waits";
    auto* campo = caixa->findChild<QLineEdit*>();
    campo->selectAll();
    QTest::keyClicks(campo, "2");
    QTest::keyClick(campo, Qt::Key_Return);
  });
  QTest::mouseClick(f.Rodape, Qt::LeftButton);
  EXPECT_TRUE(tomados);
  EXPECT_EQ(titulo(), "Segundo");
  EXPECT_EQ(estado().Atual, 1) << "the page number went to the first book, not to the second";
  EXPECT_FALSE(f.CmdJogos[0]->isHidden());
}

// A box shown while a book is opened (no hub for its ready message): a book
// that comes meanwhile opens after it, and each is told to the hub once.
TEST_F(Ordem, ABookArrivingWhileTheOpeningsBoxIsOpenComesAfterIt) {
  tavelo::test::RecordingMessageBoxes caixas;
  abre("/Hook:");
  bool tomado = false;
  caixas.whileOpen(MsgProblemaComunicacao, [&] {
    tomado = core().recebe(MSG_TEXTO_AULA, livroB);
    EXPECT_NE(titulo(), "Segundo");
  });
  ASSERT_TRUE(core().recebe(MSG_TEXTO_AULA, livroA));
  EXPECT_TRUE(tomado);
  EXPECT_EQ(titulo(), "Segundo");
  EXPECT_EQ(caixas.prompts().count(MsgProblemaComunicacao), 2);
}

// Authoring with edits the lesson editor has not taken: a book that arrives
// waits, the hub's end (its 2071, or its window gone) ends nothing and says
// that the hub is gone; once the editor takes the edits the waiting book opens.
TEST_F(Ordem, AnAuthorsEditsOutliveABookThatArrivesAndTheHubsEnd) {
  for (const bool perdido : {true, false}) {
    SCOPED_TRACE(perdido ? "hub gone" : "hub's 2071");
    tavelo::test::RecordingMessageBoxes caixas;
    encerrado_ = 0;
    F_Livro& f = abre("/MT:");
    ASSERT_TRUE(core().recebe(MSG_TEXTO_AULA, livroA));
    acrescenta(f.Txt[0], " e mais");
    ASSERT_TRUE(core().edicoesPendentes());

    EXPECT_TRUE(core().recebe(MSG_TEXTO_AULA, livroB));
    if (perdido)
      HandlerGate::program().run([&] { core().hubPerdido(); });
    else
      EXPECT_TRUE(core().recebe(MSG_ENCERRA, QString()));
    EXPECT_TRUE(tavelo::test::waitFor([&] { return caixas.prompts().contains(MsgProblemaComunicacao); }));
    EXPECT_EQ(encerrado_, 0);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(titulo(), "Primeiro");
    EXPECT_EQ(f.Txt[0]->toPlainText(), "Página 1 e mais");

    tavelo::test::FakeHub editor(caption::LessonEditor);
    caixas.setNextAnswer(vbYes);
    QTest::mouseClick(f.Salva, Qt::LeftButton);
    ASSERT_EQ(editor.count(MSG_GRAVA_AULA), 1);
    EXPECT_TRUE(editor.texts(MSG_GRAVA_AULA)[0].contains("Página 1 e mais"));
    EXPECT_TRUE(tavelo::test::waitFor([&] { return titulo() == "Segundo"; })) << "the waiting book opens";
    f_.reset();
  }

  // A send the lesson editor refuses: a book that arrives while the refusal
  // is said waits, and the edits stay on screen for another try.
  {
    tavelo::test::RecordingMessageBoxes caixas;
    tavelo::test::FakeHub editor(caption::LessonEditor);
    editor.refuse(MSG_GRAVA_AULA);
    F_Livro& f = abre("/MT:");
    ASSERT_TRUE(core().recebe(MSG_TEXTO_AULA, livroA));
    acrescenta(f.Txt[0], " e mais");
    bool tomado = false;
    caixas.whileOpen(MsgAulaRecusada, [&] { tomado = core().recebe(MSG_TEXTO_AULA, livroB); });
    caixas.setNextAnswer(vbYes);
    QTest::mouseClick(f.Salva, Qt::LeftButton);
    EXPECT_EQ(editor.count(MSG_GRAVA_AULA), 1);
    EXPECT_TRUE(tomado);
    EXPECT_TRUE(tavelo::test::waitGateIdle());
    EXPECT_EQ(titulo(), "Primeiro");
    EXPECT_EQ(f.Txt[0]->toPlainText(), "Página 1 e mais");
    EXPECT_TRUE(core().edicoesPendentes());
    f_.reset();
  }

  // Without edits the hub's end ends the program, as ever.
  abre("/MT:");
  ASSERT_TRUE(core().recebe(MSG_TEXTO_AULA, livroA));
  encerrado_ = 0;
  EXPECT_TRUE(core().recebe(MSG_ENCERRA, QString()));
  EXPECT_EQ(encerrado_, 1);
}

}  // namespace
}  // namespace tavelo::books
