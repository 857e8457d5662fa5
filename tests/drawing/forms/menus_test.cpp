// The drawing's background menu on the main form, chosen with real clicks from
// inside the program's event loop, with the suite's real boxes: a box that an
// entry shows runs once the menu has closed and its click has been handled,
// never from inside the menu, and the menu opens and works again afterwards.
#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "common/ui/instalacao.h"
#include "common/util/msgbox.h"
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

// The open window of that kind (and name, when given); null when none.
template <typename T>
T* aberto(const QString& nome = QString()) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* t = qobject_cast<T*>(w); t && t->isVisible() && (nome.isEmpty() || t->objectName() == nome))
      return t;
  return nullptr;
}

// Boxes drawn by the suite's own box, each pressed OK a moment after it shows;
// what was shown, and whether a menu's click was still being handled then.
class CaixasNaTela {
 public:
  CaixasNaTela() {
    anterior_ = setMessageBoxHandler([this](const QString& texto, int estilo, const QString& titulo) {
      mostradas << texto;
      dentroDoMenu << (cliqueDoMenu > 0);
      QTimer ok;
      QObject::connect(&ok, &QTimer::timeout, [] {
        if (auto* caixa = aberto<QMessageBox>()) clickThrough(caixa->buttons().value(0));
      });
      ok.start(20);
      return mostraCaixaMensagem(texto, estilo, titulo);
    });
  }
  ~CaixasNaTela() { setMessageBoxHandler(std::move(anterior_)); }
  QStringList mostradas;
  QList<bool> dentroDoMenu;
  int cliqueDoMenu = 0;  // a release on a menu, not yet handled to its end

 private:
  MessageBoxHandler anterior_;
};

// Counts a menu's click from its release until the program's loop next runs:
// a box shown meanwhile is shown from inside the menu's own handling.
class ObservaMenus : public QObject {
 public:
  explicit ObservaMenus(CaixasNaTela& c) : c_(c) { qApp->installEventFilter(this); }
  ~ObservaMenus() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease && qobject_cast<QMenu*>(o)) {
      ++c_.cliqueDoMenu;
      QTimer::singleShot(0, this, [this] { --c_.cliqueDoMenu; });
    }
    return false;
  }

 private:
  CaixasNaTela& c_;
};

class MenuDeFundo : public ::testing::Test {
 protected:
  void SetUp() override {
    cfg_ = instalaEditor(box_.path(QStringLiteral("dados")));
    const QString linha = QStringLiteral("/cfg:") + cfg_ + QStringLiteral(" /AU:9101 /MT:");
    ASSERT_TRUE(p_.inicia(linha));
    f_ = std::make_unique<FEditor>(p_);
    p_.setTela(f_.get());
    p_.encerraPrograma = [] {};
    p_.Inicia_Editor(linha);
  }
  void TearDown() override {
    p_.setTela(nullptr);
    f_.reset();
  }

  // Runs the steps from inside an event loop, as the program's clicks run.
  static void noLaco(const std::function<void()>& passos) {
    QEventLoop laco;
    QTimer::singleShot(0, &laco, [&] {
      passos();
      laco.quit();
    });
    laco.exec();
  }
  // A right press on the drawing opens its menu; the entry "menu>entrada" is clicked.
  void escolhe(const QString& submenu, const QString& entrada) {
    const QPoint p = f_->D()->mapTo(f_.get(), QPoint(600, 450));
    QTest::mouseClick(f_->windowHandle(), Qt::RightButton, {}, p);
    QMenu* menu = aberto<QMenu>();
    ASSERT_NE(menu, nullptr);
    QMenu* sub = menu->findChild<QMenu*>(QStringLiteral("mn") + submenu);
    ASSERT_NE(sub, nullptr);
    clickInMenu(menu, sub->menuAction());
    if (entrada.isEmpty()) return;
    QAction* a = nullptr;
    for (QAction* x : sub->actions())
      if (x->text() == entrada) a = x;
    ASSERT_NE(a, nullptr) << entrada.toStdString();
    clickInMenu(sub, a);
  }

  PlayerSandbox box_;
  QString cfg_;
  // The boxes of the start (the figure picker is not installed here) are only recorded.
  RecordingMessageBoxes inicio_;
  DrawingCore p_;
  std::unique_ptr<FEditor> f_;
};

TEST_F(MenuDeFundo, AnEntrysBoxComesAfterTheMenuClosedAndTheMenuWorksAgain) {
  CaixasNaTela caixas;
  ObservaMenus observa(caixas);
  QGuiApplication::clipboard()->clear();
  // A lesson sound whose format no device plays: "Toca Som" says so.
  p_.estado().TemPlacaSom = true;
  p_.desenho().cabecalho.SO_Cod = QStringLiteral("21");
  p_.desenho().cabecalho.SO_NomeArq = QStringLiteral("AVISO.MP3");
  noLaco([&] {
    escolhe(QStringLiteral("Figuras"), QStringLiteral("Insere Figura"));  // nothing picked
    ASSERT_TRUE(waitFor([&] { return caixas.mostradas.size() == 1 && !p_.gate().busy(); }));
    escolhe(QStringLiteral("Sons"), QStringLiteral("Insere Som"));
    ASSERT_TRUE(waitFor([&] { return caixas.mostradas.size() == 2 && !p_.gate().busy(); }));
    escolhe(QStringLiteral("Sons"), QStringLiteral("Toca Som"));
    ASSERT_TRUE(waitFor([&] { return caixas.mostradas.size() == 3 && !p_.gate().busy(); }));
    // The menu again: "Figuras" opens its entries, and "Cancela" closes it all.
    escolhe(QStringLiteral("Figuras"), QString());
    QMenu* figuras = nullptr;
    ASSERT_TRUE(waitFor([&] { return (figuras = aberto<QMenu>(QStringLiteral("mnFiguras"))) != nullptr; }));
    QAction* cancela = figuras->actions().value(2);
    ASSERT_NE(cancela, nullptr);
    clickInMenu(figuras, cancela);
    ASSERT_TRUE(waitFor([&] { return aberto<QMenu>() == nullptr && !p_.gate().busy(); }));
  });
  EXPECT_EQ(caixas.mostradas,
            (QStringList{QStringLiteral("Figura inválida!"), QStringLiteral("Formato de som inválido!"),
                         QStringLiteral("Formato de arquivo de som desconhecido: MP3")}));
  EXPECT_EQ(caixas.dentroDoMenu, (QList<bool>{false, false, false}));
  EXPECT_TRUE(f_->isVisible());
  EXPECT_EQ(p_.objetos().Tot_Objetos(), 3);
}

}  // namespace
}  // namespace tavelo::test
