// Two machines on one installation: two drawing editors as real processes,
// each on a virtual X display of its own, on one data folder,
// author lessons 9101 and 9102 in a random interleaving of opens, rectangles
// drawn with the mouse, saves and closes. A model holds every saved edit: a
// save writes what its author drew and leaves what the other machine stored
// in another lesson; a save over a lesson the other machine stored since it
// was opened asks first (the boxes answer Yes here), and nothing is ever
// undone without that question. The seed is printed for a run to be replayed
// (TAVELO_SEMENTE).
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/wait.h"
#include "support/x_tools.h"
#include "tests/drawing/instalacao_teste.h"

namespace tavelo::test {
namespace {

const QString kJanela = QStringLiteral("^Editor de Desenhos - Tavelo$");
// The question over a drawing another save stored since it was opened here.
const QString kOutraGravacao = QStringLiteral(" de novo depois de ");
const QString kSeletor = QStringLiteral("^Lumbra - Figuras e Sons$");
constexpr QPoint kCorVermelha(6 + 3 * 58 + 27, 530 + 10 + 17);
constexpr QPoint kRetangulo(8 + 16, 50 + 20 + 16);
constexpr QPoint kSalvar(8 + 52, 50 + 402 + 13);
constexpr QPoint kDesenho(124, 50);  // the drawing's top left corner in the window

// A rectangle drawn at a press of the drawing (pixels of the 640 by 480 drawing).
struct Marca {
  int x = 0, y = 0;
  bool operator==(const Marca&) const = default;
};
size_t qHash(const Marca& m, size_t s = 0) { return ::qHash(m.x * 1000 + m.y, s); }
using Marcas = QSet<Marca>;

// The presses each machine uses: rows of their own, apart enough that no
// rectangle (100 drawing units, 64 by 48 pixels) covers another's press.
QList<Marca> lugares(int maquina) {
  QList<Marca> r;
  for (int y : maquina == 0 ? QList<int>{20, 80} : QList<int>{140, 200})
    for (int x : {400, 480, 560}) r << Marca{x, y};
  return r;
}

struct Editor {
  QProcess* processo = nullptr;
  QString janela;
  int aula = 0;
  Marcas aberta;      // the lesson as this machine read it or last stored it
  Marcas desenhadas;  // what it shows
};

class DuasMaquinas : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!requireOrSkip(QStringList{QStringLiteral("Xvfb"), QStringLiteral("xdotool")})) return;
    for (int m : {0, 1}) {
      telas_[m] = std::make_unique<VirtualDisplay>();
      ASSERT_FALSE(telas_[m]->display().isEmpty());
      xs_[m] = std::make_unique<Xdo>(telas_[m]->display());
    }
    pasta_ = box_.path(QStringLiteral("dados"));
    cfg_ = instalaEditor(pasta_);
    executaSql(
        pasta_ + QStringLiteral("/Zudozir.MDB"),
        {QStringLiteral("INSERT INTO DS_Desenhos VALUES (9102, 0, 0, 1, 'O sol')"),
         QStringLiteral("INSERT INTO OB_Objetos VALUES (9102, 1, 1, 4, 2, '', 780, 60, 940, 273, 0, 0, 0)"),
         // Activity 2, as lesson 9101: a press draws a whole rectangle.
         QStringLiteral("INSERT INTO AM_AtividadesModos VALUES (9102, 1, 2, 1)")});
    guardadas_ = {{9101, {}}, {9102, {}}};
  }

  // The rectangles of the presses stored in a lesson.
  Marcas guardadasNoBanco(int aula) {
    Marcas r;
    QStringList linhas;
    executaConsulta(
        pasta_ + QStringLiteral("/Zudozir.MDB"),
        QStringLiteral("SELECT OB_X1 || ' ' || OB_Y1 || ' ' || OB_X2 || ' ' || OB_Y2 FROM OB_Objetos "
                       "WHERE DS_Cod = %1 AND TP_Cod = 1")
            .arg(aula),
        linhas);
    // A rectangle drawn at a press holds the press; the lessons' own rectangles hold none.
    for (const QString& l : linhas) {
      const auto v = [&](int i) { return l.section(u' ', i, i).toDouble(); };
      for (int m : {0, 1})
        for (const Marca& p : lugares(m)) {
          const double x = p.x * 999.0 / 640, y = p.y * 999.0 / 480;
          if (v(0) <= x && x <= v(2) && v(1) <= y && y <= v(3)) r.insert(p);
        }
    }
    return r;
  }

  int perguntas() { return int(box_.msgboxLog().count(kOutraGravacao)); }

  QColor pixel(int m, QPoint p) {
    const QImage img = grabDisplay(telas_[m]->display(), editores_[m].janela);
    return img.isNull() ? QColor() : img.pixelColor(p);
  }
  // The environment of a program of machine m: its own display.
  QStringList tela(int m) const {
    return {QStringLiteral("DISPLAY=") + telas_[m]->display(), QStringLiteral("QT_QPA_PLATFORM=xcb")};
  }

  void abre(int m, int aula) {
    Editor& e = editores_[m];
    e.processo = box_.start(
        QStringLiteral("zudozir"),
        {QStringLiteral("/cfg:") + cfg_, QStringLiteral("/AU:%1").arg(aula), QStringLiteral("/MT:")},
        QString(), 2, tela(m));
    ASSERT_NE(e.processo, nullptr);
    e.janela = xs_[m]->waitForWindow(kJanela);
    ASSERT_FALSE(e.janela.isEmpty()) << box_.errors(QStringLiteral("zudozir")).toStdString();
    ASSERT_FALSE(waitForPaintedWindow(telas_[m]->display(), e.janela).isNull());
    // Authoring opens the figure picker over the drawing at its start; it is
    // closed without a choice before the author draws.
    const QString seletor = xs_[m]->waitForWindow(kSeletor);
    ASSERT_FALSE(seletor.isEmpty()) << "no figure picker at the start of authoring";
    xs_[m]->key(seletor, {QStringLiteral("Escape")});
    ASSERT_TRUE(waitFor([&] { return xs_[m]->window(kSeletor).isEmpty(); }));
    e.aula = aula;
    e.aberta = e.desenhadas = guardadas_[aula];
  }

  void desenha(int m) {
    Editor& e = editores_[m];
    for (const Marca& p : lugares(m)) {
      if (e.desenhadas.contains(p)) continue;
      const QPoint ponto = kDesenho + QPoint(p.x, p.y);
      xs_[m]->click(e.janela, kCorVermelha.x(), kCorVermelha.y());
      xs_[m]->click(e.janela, kRetangulo.x(), kRetangulo.y());
      xs_[m]->click(e.janela, ponto.x(), ponto.y());
      if (!waitFor([&] { return pixel(m, ponto) == QColor(255, 0, 0); }))
        FAIL() << "no rectangle was drawn at " << p.x << "," << p.y << " (seen "
               << saveScreenshot(telas_[m]->display(), QStringLiteral("zudozir_sem_retangulo"), e.janela)
                      .toStdString()
               << ")";
      e.desenhadas.insert(p);
      return;
    }
  }

  // What a save of the machine must do to the model: the question when the
  // other machine stored the lesson since, then the machine's drawing stored.
  void guardou(int m, int perguntasAntes) {
    Editor& e = editores_[m];
    const bool outra = guardadas_[e.aula] != e.aberta;
    guardadas_[e.aula] = e.desenhadas;
    e.aberta = e.desenhadas;
    ASSERT_TRUE(waitFor([&] { return guardadasNoBanco(e.aula) == guardadas_[e.aula]; }, 15000))
        << "the lesson " << e.aula << " does not hold what machine " << m << " saved\n"
        << box_.msgboxLog().toStdString();
    EXPECT_EQ(perguntas() - perguntasAntes, outra ? 1 : 0) << box_.msgboxLog().toStdString();
  }

  void salva(int m) {
    Editor& e = editores_[m];
    const int antes = perguntas();
    xs_[m]->click(e.janela, kSalvar.x(), kSalvar.y());
    guardou(m, antes);
  }

  // The window's close asks whether to save (the box answers Yes) and saves.
  void fecha(int m) {
    Editor& e = editores_[m];
    const int antes = perguntas();
    QProcess fecha;
    fecha.setProcessEnvironment(box_.environment(tela(m)));
    fecha.start(programPath(QStringLiteral("close_window")), {e.janela});
    ASSERT_TRUE(fecha.waitForFinished(10000));
    guardou(m, antes);
    ASSERT_TRUE(PlayerSandbox::waitForExit(e.processo));
    EXPECT_EQ(e.processo->exitCode(), 0);
    e = Editor{};
  }

  void confere() {
    for (int aula : {9101, 9102}) EXPECT_EQ(guardadasNoBanco(aula), guardadas_[aula]) << "lesson " << aula;
    // Every machine writes through the rollback journal, never through WAL.
    EXPECT_FALSE(QFile::exists(pasta_ + QStringLiteral("/Zudozir.MDB-wal")));
  }

  PlayerSandbox box_;
  std::unique_ptr<VirtualDisplay> telas_[2];
  std::unique_ptr<Xdo> xs_[2];
  QString pasta_, cfg_;
  Editor editores_[2];
  QMap<int, Marcas> guardadas_;
};

TEST_F(DuasMaquinas, NoSavedEditOfOneMachineIsUndoneByTheOtherWithoutAQuestion) {
  if (!xs_[1]) return;
  const quint32 semente = qEnvironmentVariableIsSet("TAVELO_SEMENTE")
                              ? qEnvironmentVariable("TAVELO_SEMENTE").toUInt()
                              : QRandomGenerator::global()->generate();
  SCOPED_TRACE(QStringLiteral("TAVELO_SEMENTE=%1").arg(semente).toStdString());
  std::printf("TAVELO_SEMENTE=%u\n", semente);
  QRandomGenerator sorte(semente);
  // Both machines open lesson 9101 before either saves: the later save must ask.
  abre(0, 9101);
  abre(1, 9101);
  desenha(0);
  desenha(1);
  salva(0);
  salva(1);
  confere();
  for (int passo = 0; passo < 14 && !HasFatalFailure(); ++passo) {
    const int m = int(sorte.bounded(2));
    Editor& e = editores_[m];
    if (!e.processo) {
      abre(m, sorte.bounded(2) ? 9101 : 9102);
    } else {
      switch (sorte.bounded(4)) {
        case 0:
        case 1: desenha(m); break;
        case 2: salva(m); break;
        case 3: fecha(m); break;
      }
    }
    confere();
  }
  for (int m : {0, 1})
    if (editores_[m].processo)
      saveScreenshot(telas_[m]->display(), QStringLiteral("zudozir_maquina_%1").arg(m + 1),
                     editores_[m].janela);
  for (int m : {0, 1})
    if (editores_[m].processo) fecha(m);
  confere();
}

}  // namespace
}  // namespace tavelo::test
