#pragma once
// The core inside the test program with a fake hub in the same program: a test
// activity form of the kind "TESTE" that counts its loads, lessons of n items
// with the given modes, and the lesson settings written in a test folder.
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

#include <stdexcept>

#include "common/transport/cod_mensagem.h"
#include "player/activities/shared/forma_atividade.h"
#include "player/core/player_core.h"
#include "player/forms/forms_setup.h"
#include "support/fake_hub.h"
#include "support/recording_msgbox.h"
#include "support/sandbox.h"

namespace tavelo::player::sessao {

using ::tavelo::test::FakeHub;
using ::tavelo::test::PlayerSandbox;

// An activity form that counts its loads, and takes a right or a wrong answer
// from its buttons "Certo" and "Errado".
class TestForm : public FormaAtividade {
 public:
  explicit TestForm(ActivityContract& nucleo) : FormaAtividade(nucleo) {
    certo = new QPushButton(QStringLiteral("Certo"), this);
    certo->setObjectName(QStringLiteral("Certo"));
    errado = new QPushButton(QStringLiteral("Errado"), this);
    errado->setObjectName(QStringLiteral("Errado"));
    errado->move(0, 40);
    // The right answer that finishes the lesson's task.
    feito = new QPushButton(QStringLiteral("Feito"), this);
    feito->setObjectName(QStringLiteral("Feito"));
    feito->move(0, 80);
    QObject::connect(feito, &QPushButton::clicked, this, [this] {
      if (state().Ocupado) return;
      core().Acerto(true);
      core().Tarefa_Cumprida();
    });
    QObject::connect(certo, &QPushButton::clicked, this, [this] {
      if (!state().Ocupado) core().Acerto(true);
    });
    QObject::connect(errado, &QPushButton::clicked, this, [this] {
      if (!state().Ocupado) core().Erro();
    });
  }
  QString kind() const override { return QStringLiteral("TESTE"); }
  QPushButton* certo;
  QPushButton* errado;
  QPushButton* feito;
  int cargas = 0;
  bool recusa = false;
  // Its start fails with an error (an item the lesson lacks).
  bool falha = false;
  bool teclasGlobais = true;
  QList<int> teclas;

 protected:
  bool takesGlobalKeys() const override { return teclasGlobais; }
  void ownKey(int& codigo) override { teclas << codigo; }
  bool Inicia_Atividade() override {
    ++cargas;
    if (falha) throw std::out_of_range("item 9");
    show();
    core().Grava_Marca(1);
    return !recusa;
  }
};

// The kinds of the tests: "TESTE" is the one form.
class TestForms : public ActivityForms {
 public:
  explicit TestForms(ActivityContract& nucleo) : forma(nucleo) {}
  FormaAtividade* formForKind(const QString& t) override {
    return t == QLatin1String("TESTE") ? &forma : nullptr;
  }
  FormaAtividade* formForLoadedKind(const QString& t) override { return formForKind(t); }
  TestForm forma;
};

// A lesson of n items with the given modes ("mode,option,letters" each).
inline QString lessonText(int n, const QList<lesson::ModoAula>& modos) {
  lesson::Aula a;
  a.Pecas.redim(n, 1);
  a.Modos.redim(static_cast<int>(modos.size()));
  for (int k = 0; k < modos.size(); ++k) a.Modos(k + 1) = modos[k];
  a.Opcoes.redim(1);
  return a.Monta_TextoAula();
}

inline lesson::ModoAula mode(int codigo, const QString& opcao = QString()) {
  lesson::ModoAula m;
  m.CodAtividade = 1;
  m.CodModo = static_cast<std::int16_t>(codigo);
  m.Opcao = opcao;
  return m;
}

class CoreSession : public ::testing::Test {
 public:
  // Another lesson from the hub's window, with the same settings.
  void anotherLesson() { startLesson(lessonText(2, {mode(1)}), QStringLiteral("/HOOK:"), hub_.handle()); }
  qint32 hubHandle() const { return hub_.handle(); }

 protected:
  // The forms make the core's windows and the services' drawing.
  static void SetUpTestSuite() { usePlayerForms(); }
  // Writes a file of the test's folder and gives its path.
  QString writeFile(const QString& nome, const QByteArray& conteudo) {
    QFile f(box_.path(nome));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    return f.fileName();
  }

  // Lesson settings without reward flights, so answers follow one another at once.
  QString settings() {
    writeFile(QStringLiteral("ruvo.cfg"), retornos_);
    return QStringLiteral(" /cnf:") +
           writeFile(QStringLiteral("RUVO_CNF.TXT"),
                     QStringLiteral("[ruvo]\r\nRUVO_CFG=%1\r\n").arg(box_.path(QString())).toUtf8());
  }

  // The lesson from the hub window de (0: a sender the player does not know).
  void startLesson(const QString& texto, const QString& linha = QStringLiteral("/HOOK:"), qint32 de = 0) {
    core_.coreState().Linha_Comando = linha + settings();
    core_.TrataWM_COPYDATA(de, MSG_TEXTO_AULA, texto + QStringLiteral("<TA>teste"));
  }

  QByteArray retornos_ =
      "[ACERTO]\r\nINC_RECO: 1\r\n[ERRO]\r\nINC_PUNI: 1\r\n[RECOMPENSA]\r\nMAX: 5\r\nANIMA: 0\r\n";
  ::tavelo::test::RecordingMessageBoxes boxes_;
  PlayerSandbox box_;
  FakeHub hub_{caption::ScriptManager};
  PlayerCore core_{[](ActivityContract& c, AuthoringContract&) { return std::make_unique<TestForms>(c); }};
  TestForm& forma_ = static_cast<TestForms*>(core_.forms())->forma;
};

}  // namespace tavelo::player::sessao
