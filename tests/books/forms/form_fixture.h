#pragma once
// The main form on the offscreen platform, in a folder of its own: a
// configuration file whose media folder holds a few figures and sounds, a
// registry folder for the transport, message boxes and input boxes answered
// by the test, a recording sound device, and a program end that is only noted.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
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
#include "tests/support/recording_msgbox.h"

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

  // The hub's 2060 with a book.
  void recebe(const QString& texto) { core().TrataWM_COPYDATA(1, MSG_TEXTO_AULA, texto); }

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
