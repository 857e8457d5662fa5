// The hub's messages arriving while each dialog, box, input box or menu of
// the editor is open, on the main form headless with real input: each message
// is answered at once and handled once the dialog has closed, so that the
// dialog's answer goes to the lesson it was opened on and nothing is lost,
// doubled or misfiled.
#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTreeWidget>
#include <QUuid>

#include <gtest/gtest.h>

#include "common/transport/cod_mensagem.h"
#include "common/util/msgbox.h"
#include "drawing/core/model/texto_desenho.h"
#include "drawing/forms/fabresalva.h"
#include "drawing/forms/fabrir.h"
#include "drawing/forms/fdescri.h"
#include "drawing/forms/feditor.h"
#include "support/peer_process.h"
#include "support/sandbox.h"
#include "support/wait.h"
#include "tests/drawing/instalacao_teste.h"

namespace tavelo::test {
namespace {

using namespace drawing;

// Message boxes answered from a queue; while one is open, `aberta` runs, as a
// message arriving then would.
class CaixasComMensagem {
 public:
  CaixasComMensagem() {
    anterior_ = setMessageBoxHandler([this](const QString& texto, int estilo, const QString&) {
      mostradas << texto;
      if (auto f = std::exchange(aberta, {})) f();
      return respostas.isEmpty() ? defaultAnswer(estilo) : respostas.takeFirst();
    });
  }
  ~CaixasComMensagem() { setMessageBoxHandler(std::move(anterior_)); }
  QStringList mostradas;
  QList<int> respostas;
  std::function<void()> aberta;

 private:
  MessageBoxHandler anterior_;
};

class DialogosAbertos : public ::testing::Test {
 protected:
  void SetUp() override {
    pasta_ = box_.path(QStringLiteral("dados"));
    cfg_ = instalaEditor(pasta_);
    executaSql(
        pasta_ + QStringLiteral("/Zudozir.MDB"),
        {QStringLiteral("INSERT INTO DS_Desenhos VALUES (9102, 0, 0, 1, 'O sol')"),
         QStringLiteral("INSERT INTO OB_Objetos VALUES (9102, 1, 1, 4, 2, '', 780, 60, 940, 273, 0, 0, "
                        "0)")});
    executaSql(
        pasta_ + QStringLiteral("/CADASTROS.MDB"),
        {QStringLiteral("INSERT INTO DS_Desenhos (DS_Cod, DS_Nome, AL_Cod, DS_AulaBase, DS_Data) VALUES "
                        "(3, 'Bola', 7, 9101, '2024-02-10')"),
         QStringLiteral("INSERT INTO OB_Objetos VALUES (3, 1, 1, 4, 2, '', 1, 2, 300, 400, 0, 0, 0)")});
  }

  std::unique_ptr<FEditor> abre(const QString& opcoes) {
    const QString linha = QStringLiteral("/cfg:") + cfg_ + QStringLiteral(" /Hook: ") + opcoes;
    EXPECT_TRUE(p_.inicia(linha));
    auto f = std::make_unique<FEditor>(p_);
    p_.setTela(f.get());
    p_.encerraPrograma = [this] { ++fins_; };
    p_.Inicia_Editor(linha);
    return f;
  }
  bool entrega(quint32 codigo, const QString& texto = QString()) {
    return p_.TrataWM_COPYDATA(0, codigo, texto);
  }
  // The open window of that kind, null when none.
  template <typename T>
  static T* aberto() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
    return nullptr;
  }
  void clica(QWidget* w, Qt::MouseButton botao = Qt::LeftButton) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, botao);
  }
  QList<int> codigosMarcas() {
    QList<int> r;
    for (const QString& l : p_.marcas().texto().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
      r << l.mid(12).trimmed().toInt();
    return r;
  }
  QList<QVariantList> linhas(const QString& banco, const QString& sql) {
    QList<QVariantList> r;
    const QString c = QUuid::createUuid().toString();
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c);
      db.setDatabaseName(pasta_ + QLatin1Char('/') + banco);
      db.open();
      QSqlQuery q(db);
      q.exec(sql);
      while (q.next()) r << QVariantList{q.value(0), q.value(1)};
    }
    QSqlDatabase::removeDatabase(c);
    return r;
  }

  PlayerSandbox box_;
  QString pasta_, cfg_;
  DrawingCore p_;
  CaixasComMensagem caixas_;
  int fins_ = 0;
};

// The scene description: the next lesson waits for it, its text stays with
// the lesson it was typed for, and its marks are that lesson's.
TEST_F(DialogosAbertos, TheNextLessonWaitsForTheSceneDescription) {
  auto f = abre(QStringLiteral("/AU:9101 /AL:7 /AM:") + box_.path(QStringLiteral("s.mar")));
  clica(f->findChild<QLabel*>(QStringLiteral("ImgCenario")));
  FDescri* d = aberto<FDescri>();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(entrega(MSG_TEXTO_AULA, QStringLiteral("9102 /al:7")));
  EXPECT_EQ(p_.estado().CodigoAula, 9101);
  QTest::keyClicks(d->texto(), QStringLiteral(" e o sol"));
  clica(d->findChild<QPushButton*>(QStringLiteral("CmdSair")));
  ASSERT_TRUE(waitFor([&] { return p_.estado().CodigoAula == 9102; }));
  EXPECT_EQ(p_.desenho().cabecalho.DS_Texto, QStringLiteral("O sol"));
  EXPECT_EQ(p_.objetos().Tot_Objetos(), 1);
  EXPECT_EQ(codigosMarcas(), QList<int>{0});  // the description's 30 and 35 went with the first lesson
}

// The pupil's drawings: the drawing chosen opens for the pupil of the lesson
// the dialog was opened on; the lesson that came meanwhile follows it.
TEST_F(DialogosAbertos, TheNextLessonWaitsForThePupilsDrawings) {
  auto f = abre(QStringLiteral("/AU:9101 /AL:7"));
  clica(f->findChild<QLabel*>(QStringLiteral("ImgAbrir")));
  FAbrir* d = aberto<FAbrir>();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(entrega(MSG_TEXTO_AULA, QStringLiteral("9102 /al:0")));
  ASSERT_EQ(d->lista()->topLevelItemCount(), 1);
  d->lista()->setCurrentItem(d->lista()->topLevelItem(0));
  clica(d->findChild<QPushButton*>(QStringLiteral("CmdAbrir")));
  EXPECT_TRUE(caixas_.mostradas.isEmpty()) << caixas_.mostradas.join('|').toStdString();
  ASSERT_TRUE(waitFor([&] { return p_.estado().CodigoAula == 9102; }));
  EXPECT_FALSE(p_.estado().DesenhoNomeado);  // the lesson that came has no name to save under
  EXPECT_EQ(p_.objetos().Tot_Objetos(), 1);
  EXPECT_EQ(aberto<FAbrir>(), nullptr);
}

// The file dialog of the free drawing writes the drawing it was opened on.
TEST_F(DialogosAbertos, TheNextLessonWaitsForTheFileDialog) {
  auto f = abre(QStringLiteral("/user:"));
  const int antes = p_.objetos().Tot_Objetos();
  clica(f->findChild<QLabel*>(QStringLiteral("ImgSalvarComo")));
  FAbreSalva* d = aberto<FAbreSalva>();
  ASSERT_NE(d, nullptr);
  d->Dir_Change(pasta_);
  EXPECT_TRUE(entrega(MSG_TEXTO_AULA, QStringLiteral("9102")));
  QTest::keyClicks(d->caminho(), QStringLiteral("meu"));
  clica(d->findChild<QPushButton*>(QStringLiteral("CmdSalvar")));
  ASSERT_TRUE(waitFor([&] { return p_.estado().CodigoAula == 9102; }));
  Desenho lido;
  Le_Texto_Desenho(utilTexto().LeArquivo(pasta_ + QStringLiteral("/meu.vdx")), lido);
  EXPECT_EQ(limite(lido.Objetos), antes);
  EXPECT_EQ(p_.objetos().Tot_Objetos(), 1);
}

// "Deseja salvar" and the name it asks for: the next lesson, and the games
// data after it, wait for both; the pupil's drawing is stored whole under the
// name typed, and the arrow then goes to the hub.
TEST_F(DialogosAbertos, TheNextLessonWaitsForTheSaveQuestionAndTheNameItAsksFor) {
  PeerProcess hub(box_, caption::ScriptManager);
  ASSERT_TRUE(hub.started());
  auto f = abre(QStringLiteral("/AU:9101 /AL:7"));
  p_.objetos().Inclui(tipo::Retangulo, 10, 10, 50, 50, 255);
  bool aceita = false;
  caixas_.aberta = [&] { aceita = entrega(MSG_TEXTO_AULA, QStringLiteral("9102 /al:7")); };
  caixas_.respostas = {vbYes};
  clica(f->findChild<QPushButton*>(QStringLiteral("Bt_Proxima")));
  EXPECT_TRUE(aceita);
  auto* nome = aberto<QInputDialog>();
  ASSERT_NE(nome, nullptr);
  EXPECT_EQ(nome->labelText(), QStringLiteral("Entre com o nome da aula:"));
  EXPECT_TRUE(entrega(MSG_DADOS_JOGO, QStringLiteral("12#casa.htm;Jogo da casa")));
  EXPECT_EQ(p_.estado().CodigoAula, 9101);
  EXPECT_FALSE(f->findChild<QPushButton*>(QStringLiteral("CmdJogos_0"))->isVisible());
  QTest::keyClicks(nome->findChild<QLineEdit*>(), QStringLiteral("Casa da Ana"));
  QTest::keyClick(nome->findChild<QLineEdit*>(), Qt::Key_Return);
  ASSERT_TRUE(waitFor([&] { return p_.estado().CodigoAula == 9102; }));
  EXPECT_EQ(f->jogoAtual(), QStringLiteral("casa.htm"));
  EXPECT_EQ(linhas(QStringLiteral("CADASTROS.MDB"),
                   QStringLiteral("SELECT d.DS_Nome, (SELECT COUNT(*) FROM OB_Objetos o WHERE o.DS_Cod = "
                                  "d.DS_Cod) FROM DS_Desenhos d WHERE d.DS_Nome = 'Casa da Ana'")),
            (QList<QVariantList>{{QStringLiteral("Casa da Ana"), 4}}));
  ASSERT_TRUE(hub.waitFor(MSG_DADOS_JOGO));
  QList<quint32> codigos;
  for (const HubMessage& m : hub.messages()) codigos << m.code;
  EXPECT_EQ(codigos, (QList<quint32>{MSG_ENCERRA, MSG_PROXIMA, MSG_DADOS_JOGO}));
  EXPECT_EQ(caixas_.mostradas, QStringList{QStringLiteral("Deseja salvar esta aula antes de sair?")});
}

// The hub's end while the question is open: the arrow the pupil pressed goes
// out first, then the end closes the editor, once.
TEST_F(DialogosAbertos, TheHubsEndWaitsForTheSaveQuestion) {
  PeerProcess hub(box_, caption::ScriptManager);
  ASSERT_TRUE(hub.started());
  auto f = abre(QStringLiteral("/AU:9101"));
  int proximasAoFim = -1;
  p_.encerraPrograma = [&] {
    ++fins_;
    proximasAoFim = hub.count(MSG_PROXIMA);
  };
  p_.objetos().Apaga_Objeto(1);
  caixas_.aberta = [&] { EXPECT_TRUE(entrega(MSG_ENCERRA)); };
  caixas_.respostas = {vbNo};
  clica(f->findChild<QPushButton*>(QStringLiteral("Bt_Proxima")));
  ASSERT_TRUE(hub.waitFor(MSG_PROXIMA));
  EXPECT_TRUE(p_.estado().Fechando);
  EXPECT_EQ(fins_, 1);
  EXPECT_EQ(proximasAoFim, 1);
  QList<quint32> codigos;
  for (const HubMessage& m : hub.messages()) codigos << m.code;
  EXPECT_EQ(codigos, (QList<quint32>{MSG_ENCERRA, MSG_PROXIMA}));
}

// The stamp menu of authoring: the figure chosen goes on the slot of the lesson
// the menu was opened on; the lesson that came meanwhile keeps its own slots.
TEST_F(DialogosAbertos, TheNextLessonWaitsForTheStampMenu) {
  auto f = abre(QStringLiteral("/AU:9101 /MT:"));
  clica(f->findChild<QLabel*>(QStringLiteral("ImgCarimbo_1")), Qt::RightButton);
  QMenu* menu = aberto<QMenu>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->objectName(), QStringLiteral("mnCarimbo"));
  EXPECT_TRUE(entrega(MSG_TEXTO_AULA, QStringLiteral("9102")));
  QGuiApplication::clipboard()->setText(QStringLiteral("c:\\fig\\BOLA.GIF\t11"));
  // The choice is taken once the menu has closed; the menu goes after it, the
  // lesson that came meanwhile after the menu.
  int noFimDoMenu = -1;
  QObject::connect(menu, &QObject::destroyed, [&] {
    noFimDoMenu = p_.estado().CodigoAula == 9101 ? p_.desenho().Carimbos.value(1).FI_Cod : -2;
  });
  menu->actions().value(0)->trigger();  // "Insere"
  menu->hide();
  ASSERT_TRUE(waitFor([&] { return p_.estado().CodigoAula == 9102; }));
  EXPECT_EQ(noFimDoMenu, 11);
  EXPECT_EQ(p_.desenho().Carimbos.value(1).FI_Cod, 0);
  EXPECT_EQ(aberto<QMenu>(), nullptr);
}

}  // namespace
}  // namespace tavelo::test
