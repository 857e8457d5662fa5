#pragma once
// The main form on the offscreen platform, in a folder of its own: a
// configuration file whose media folder holds a few figures and sounds, a
// registry folder for the transport, message boxes and input boxes answered
// by the test, a recording sound device, and a program end that is only noted.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>

#include "books/forms/f_livro.h"
#include "books/forms/program.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/sound_device.h"
#include "common/util/util_texto.h"
#include "tests/books/book_texts.h"
#include "tests/books/test_media.h"
#include "tests/common/util/scoped_env.h"
#include "tests/support/input.h"
#include "tests/support/recording_msgbox.h"
#include "tests/support/wait.h"

namespace tavelo::books::test {

class FormFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    registro_ =
        std::make_unique<tavelo::test::ScopedEnv>("TAVELO_RUNTIME_DIR", dir_.filePath("janelas").toUtf8());
    sistema_ = std::make_unique<tavelo::test::ScopedEnv>("TAVELO_SYSDIR", dir_.filePath("sistema").toUtf8());
    cfg_ = preparaMidia(dir_.path());
    ASSERT_FALSE(cfg_.isEmpty());
  }

  // Starts the program with these command-line items after "/cfg:<file>".
  F_Livro& abre(const QString& itens = QString()) {
    f_ = std::make_unique<Program>();
    f_->core().onEnd = [this] { ++encerrado_; };
    f_->livro().InputBox = [this](const QString& prompt, const QString& titulo, const QString&) {
      perguntas_ << titulo + ": " + prompt;
      return respostas_.isEmpty() ? QString() : respostas_.takeFirst();
    };
    f_->inicia(QStringLiteral("/cfg:") + cfg_ + (itens.isEmpty() ? QString() : QStringLiteral(" ") + itens));
    estado().Placa_Som = true;
    return f_->livro();
  }

  // The core's state and dispatcher of the program started last.
  BooksCore& core() { return f_->core(); }
  BooksState& estado() { return f_->core().estado(); }

  // The hub's 2060 with a book, from the window `de` (by default a handle with no window).
  void recebe(const QString& texto, qint32 de = 1) { core().TrataWM_COPYDATA(de, MSG_TEXTO_AULA, texto); }

  // What the reader or author does: a click on a shown control of the viewer,
  // through its window (found by its name, or one of a row of controls that
  // share a name), at the control's centre or at a point of it.
  void clica(const QString& nome, Qt::MouseButton botao = Qt::LeftButton) {
    clica(tavelo::test::named(f_->livro(), nome), botao);
  }
  static void clica(const QWidget* controle, Qt::MouseButton botao = Qt::LeftButton) {
    clica(controle, controle->rect().center(), botao);
  }
  static void clica(const QWidget* controle, QPoint ponto, Qt::MouseButton botao = Qt::LeftButton) {
    ASSERT_TRUE(controle->isVisible()) << controle->objectName().toStdString() << " is not shown";
    QWidget* janela = controle->window();
    QTest::mouseClick(janela->windowHandle(), botao, {}, controle->mapTo(janela, ponto));
  }
  static void clicaDuasVezes(const QWidget* controle, QPoint ponto) {
    ASSERT_TRUE(controle->isVisible()) << controle->objectName().toStdString() << " is not shown";
    QWidget* janela = controle->window();
    QTest::mouseDClick(janela->windowHandle(), Qt::LeftButton, {}, controle->mapTo(janela, ponto));
  }
  // An entry of a menu of the window's menu bar: the menu opened by its title, then the entry.
  void escolheNaBarra(QMenu* menu, QAction* entrada) {
    QMenuBar* barra = f_->livro().menuBar;
    clica(barra, barra->actionGeometry(menu->menuAction()).center());
    tavelo::test::clickInMenu(menu, entrada);
  }
  // A corner of the page area's background that no cell covers.
  static QPoint cantoDoFundo() { return {4, 4}; }

  // The pages shown in the screen's visible cells, by their texts.
  QStringList textosVisiveis() const {
    QStringList t;
    for (QTextEdit* txt : f_->livro().Txt)
      if (!txt->isHidden()) t << txt->toPlainText();
    return t;
  }

  QTemporaryDir dir_;
  std::unique_ptr<tavelo::test::ScopedEnv> registro_;
  std::unique_ptr<tavelo::test::ScopedEnv> sistema_;
  QString cfg_;
  tavelo::test::RecordingMessageBoxes caixas_;
  DispositivoSomGravador som_;
  std::unique_ptr<Program> f_;
  int encerrado_ = 0;
  QStringList respostas_;
  QStringList perguntas_;
};

}  // namespace tavelo::books::test
