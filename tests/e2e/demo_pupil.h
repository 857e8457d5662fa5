#pragma once
// The demo installation played as a pupil: the real manager walks one of the
// demo's scripts in the real player on a virtual display; the pupil's clicks
// and keys are given with xdotool, the screen is looked at in pictures, and the
// answers are read from the script's log row in the pupils' database.
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "common/util/twips.h"
#include "demo/catalogo.h"
#include "demo/instalacao.h"
#include "support/demo_install.h"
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
    ASSERT_TRUE(test::instalaDemo({box_.path(QStringLiteral("dados")), bin}, &cfg_, &erro))
        << erro.toStdString();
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
  // row is written; its answers. After each F3 the pupil waits for the row or
  // for the lesson to go (a window hidden, shown anew or shown for the first
  // time), and presses again when neither came (the key met a busy player).
  // `antes` runs before each F3.
  QStringList ateOFim(int codigo, const std::function<void()>& antes = {}) {
    const auto vistas = [&] {
      QStringList v;
      for (const QString& w : xdo_.windows(QStringLiteral("^.+$")))
        v << w + QLatin1Char('/') + QString::number(janelas_->timesShown(w));
      return v;
    };
    QStringList r;
    waitFor(
        [&] {
          QString maior;
          for (const QString& w : xdo_.windows(QStringLiteral("^.+$")))
            if (maior.isEmpty() || xdo_.geometry(w).width() > xdo_.geometry(maior).width()) maior = w;
          const QStringList antesDaTecla = vistas();
          if (!maior.isEmpty()) {
            if (antes) antes();
            xdo_.key(maior, {QStringLiteral("F3")});
          }
          waitFor([&] { return !(r = respostas(codigo)).isEmpty() || vistas() != antesDaTecla; }, 3000);
          return !r.isEmpty();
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

  // The colour families of the counting lessons' figures: the balls' red, the stars' yellow.
  static bool vermelho(QRgb p) { return qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90; }
  static bool amarelo(QRgb p) { return qRed(p) > 200 && qGreen(p) > 160 && qBlue(p) < 110; }

  // The centres of the blobs of one colour family in a picture (4-connected,
  // at least `menor` pixels), in the picture's pixels, left to right.
  static QList<QPoint> manchas(const QImage& q, bool (*cor)(QRgb), int menor = 60) {
    const QImage img = q.convertToFormat(QImage::Format_RGB32);
    QVector<bool> visto(img.width() * img.height());
    QList<QPoint> centros;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        if (visto[y * img.width() + x] || !cor(img.pixel(x, y))) continue;
        QList<QPoint> pilha{{x, y}};
        visto[y * img.width() + x] = true;
        qint64 sx = 0, sy = 0, n = 0;
        while (!pilha.isEmpty()) {
          const QPoint p = pilha.takeLast();
          sx += p.x();
          sy += p.y();
          ++n;
          for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint v = p + d;
            if (v.x() < 0 || v.y() < 0 || v.x() >= img.width() || v.y() >= img.height()) continue;
            if (visto[v.y() * img.width() + v.x()] || !cor(img.pixel(v))) continue;
            visto[v.y() * img.width() + v.x()] = true;
            pilha << v;
          }
        }
        if (n >= menor) centros << QPoint(int(sx / n), int(sy / n));
      }
    std::sort(centros.begin(), centros.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); });
    return centros;
  }

  // The figures of a colour on the counting form's table (below the box,
  // which ends at 3045 twips), in window pixels.
  QList<QPoint> naMesa(const QString& w, bool (*cor)(QRgb)) {
    const QImage q = tela(w);
    const int corte = pixels(3200);
    QList<QPoint> c = manchas(q.copy(0, corte, q.width(), q.height() - corte), cor);
    for (QPoint& p : c) p.ry() += corte;
    return c;
  }

  // Carries the figure at `de` (window pixels) to `para` (twips), and waits
  // for the feedback to pass.
  bool leva(const QString& w, QPoint de, QPointF para) {
    xdo_.click(w, de.x(), de.y());
    if (waitForStillPicture(x_.display(), w, 300, 30000).isNull()) return false;
    return age([&] { clica(w, para.x(), para.y()); });
  }

  // The memory form's place (of those lefts, top 3840; 2055 twips square)
  // that shows the model (4680, 360) in the picture of the window.
  static int lugarDoModelo(const QImage& quadro, const QList<double>& esquerdas) {
    const QSize s(16, 16);
    const QImage modelo = recorte(quadro, 4680, 360, 2055, 2055).scaled(s);
    int melhor = 0;
    double menor = 1e18;
    for (int k = 0; k < esquerdas.size(); ++k) {
      const double d = diferenca(recorte(quadro, esquerdas[k], 3840, 2055, 2055).scaled(s), modelo);
      if (d < menor) {
        menor = d;
        melhor = k;
      }
    }
    return melhor;
  }

  // The demo figure (of the names given) that a place or model shows, told
  // among the demo's own files.
  QString figuraMostrada(const QImage& lugar, const QStringList& nomes) {
    QString melhor;
    double menor = 1e18;
    const QSize s(16, 16);
    for (const QString& nome : nomes) {
      QDirIterator it(box_.path(QStringLiteral("dados")), {nome + QStringLiteral(".*")}, QDir::Files,
                      QDirIterator::Subdirectories);
      while (it.hasNext()) {
        const QImage img(it.next());
        if (img.isNull()) continue;
        // A transparent figure lies on the form's background, as the place shows it.
        QImage sobreOFundo(img.size(), QImage::Format_RGB32);
        sobreOFundo.fill(lugar.pixel(0, 0));
        QPainter(&sobreOFundo).drawImage(0, 0, img);
        const double d =
            diferenca(sobreOFundo.scaled(s), lugar.scaled(s).convertToFormat(QImage::Format_RGB32));
        if (d < menor) {
          menor = d;
          melhor = nome;
        }
      }
    }
    return melhor;
  }

  bool skipped_ = false;
  VirtualDisplay x_;
  PlayerSandbox box_;
  Xdo xdo_{x_.display()};
  QString cfg_;
  std::unique_ptr<XWindowWatch> janelas_;
};

// The demo played for what each lesson asks, not for a reward's flight, which
// takes no input for seconds: the rewards are set at once, as the users'
// feedback settings allow.
class DemoPupilWithoutFlights : public DemoPupil {
 protected:
  void SetUp() override {
    DemoPupil::SetUp();
    if (skipped_ || HasFatalFailure()) return;
    ASSERT_TRUE(rewardsWithoutFlight(box_.path(QStringLiteral("dados")) + QStringLiteral("/ruvo.cfg")));
  }
};

}  // namespace tavelo::test
