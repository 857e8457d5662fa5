#pragma once
// The demo installation played as a pupil: the real manager walks one of the
// demo's scripts in the real player on a virtual display; the pupil's clicks
// and keys are given with xdotool, the screen is looked at in pictures, and the
// answers are read from the script's log row in the pupils' database.
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "common/util/twips.h"
#include "demo/catalogo.h"
#include "demo/instalacao.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/wait.h"
#include "support/x_tools.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo::test {

class DemoPupil : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!requireOrSkip({QStringLiteral("Xvfb"), QStringLiteral("xdotool"), QStringLiteral("xev"),
                        QStringLiteral("xprop")})) {
      skipped_ = true;
      return;
    }
    ASSERT_FALSE(x_.display().isEmpty()) << "the virtual display did not start";
    box_.setDisplay(x_.display());
    box_.setEnv(QStringLiteral("TAVELO_SYSDIR"), box_.path(QStringLiteral("sistema")));
    box_.setEnv(QStringLiteral("TAVELO_DATA_DIR"), box_.path(QStringLiteral("dados")));
    const QString bin = QFileInfo(programPath(QStringLiteral("kestal"))).path();
    QString erro;
    ASSERT_TRUE(demo::instala({box_.path(QStringLiteral("dados")), bin}, &cfg_, &erro)) << erro.toStdString();
  }

  // The manager walks the script for the demo pupil.
  bool roteiro(int codigo) {
    janelas_ = std::make_unique<XWindowWatch>(x_.display());
    if (!janelas_->ready()) return false;
    return box_.start(QStringLiteral("kestal"),
                      {QStringLiteral("/cfg:") + cfg_, QStringLiteral("/ROT:%1").arg(codigo),
                       QStringLiteral("/ALU:%1").arg(demo::kAluno),
                       QStringLiteral("/CLASSE:%1").arg(demo::kClasse)}) != nullptr;
  }

  // The visible window of that exact title, waited for.
  QString janela(const QString& titulo, int ms = 60000) {
    return xdo_.waitForWindow(QStringLiteral("^%1$").arg(titulo), ms);
  }

  // F3 on each lesson of the script until the lesson of that title shows; its
  // window. A lesson of the same form as the one before shows the same window
  // again, so a lesson has gone when its window was hidden or shown anew.
  QString ate(const QString& titulo, const QStringList& antes) {
    for (const QString& t : antes) {
      const QString w = janela(t);
      if (w.isEmpty()) return {};
      const int vezes = janelas_->timesShown(w);
      if (!waitFor(
              [&] {
                xdo_.key(w, {QStringLiteral("F3")});
                return waitFor(
                    [&] {
                      return xdo_.window(QStringLiteral("^%1$").arg(t)) != w ||
                             janelas_->timesShown(w) > vezes;
                    },
                    3000);
              },
              60000))
        return {};
    }
    const QString w = janela(titulo);
    if (w.isEmpty() || !pintada(w)) return {};
    return w;
  }

  // Until the form's first paint after its window is mapped, the window shows
  // the black of the bare screen; whether it was painted and then stayed still.
  bool pintada(const QString& w) { return !waitForPaintedWindow(x_.display(), w, 300, 30000).isNull(); }

  // Runs the pupil's act and waits until the screen has shown what it did and
  // stays still (a judgement's feedback, a presentation, a flight, a lesson
  // that follows); whether it did. The whole screen is looked at, since an
  // answer may hide the lesson's window or show another.
  bool age(const std::function<void()>& acao, const QString& w = QString()) {
    return !actAndSettle(x_.display(), w, acao, 300, 30000).isNull();
  }

  // The answers of the script's log row, one text per lesson; empty until written.
  QStringList respostas(int codigo) {
    const QStringList rows = manager::test::queryRows(
        box_.path(QStringLiteral("dados")) + QStringLiteral("/CADASTROS.MDB"),
        QStringLiteral("SELECT LG_Resp FROM LG_LogAulas WHERE LG_Aluno = %1 AND RO_Cod = %2 ORDER BY LG_Cod")
            .arg(demo::kAluno)
            .arg(codigo));
    return rows.isEmpty() ? QStringList{} : rows.front().split(QLatin1Char(':'));
  }

  // F3 on whatever lesson shows (the widest named window) until the script's
  // row is written; its answers.
  QStringList ateOFim(int codigo) {
    QStringList r;
    waitFor(
        [&] {
          QString maior;
          for (const QString& w : xdo_.windows(QStringLiteral("^.+$")))
            if (maior.isEmpty() || xdo_.geometry(w).width() > xdo_.geometry(maior).width()) maior = w;
          if (!maior.isEmpty()) xdo_.key(maior, {QStringLiteral("F3")});
          return waitFor([&] { return !(r = respostas(codigo)).isEmpty(); }, 2000);
        },
        120000);
    return r;
  }

  // A click on the window at a design position in twips.
  void clica(const QString& w, double x, double y) { xdo_.click(w, pixels(x), pixels(y)); }

  QImage tela(const QString& w) { return grabDisplay(x_.display(), w); }
  QString foto(const QString& w, const QString& nome) { return saveScreenshot(x_.display(), nome, w); }

  // A rectangle of design twips cut from a picture of the window.
  static QImage recorte(const QImage& quadro, double x, double y, double largura, double altura) {
    return quadro.copy(pixels(x), pixels(y), pixels(largura), pixels(altura))
        .convertToFormat(QImage::Format_RGB32);
  }
  // How far two pictures differ: the mean colour distance of their pixels, 0 to 765.
  static double diferenca(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull()) return 765;
    double d = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
        d += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
      }
    return d / (a.width() * a.height());
  }

 public:
  static double diferencaPublica(const QImage& a, const QImage& b) { return diferenca(a, b); }

 protected:
  bool skipped_ = false;
  VirtualDisplay x_;
  PlayerSandbox box_;
  Xdo xdo_{x_.display()};
  QString cfg_;
  std::unique_ptr<XWindowWatch> janelas_;
};

}  // namespace tavelo::test
