#include "player/core/services/presentation.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMoveEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "common/lesson/estr_peca.h"
#include "common/util/sound_device.h"
#include "player/core/services/player_services.h"
#include "services_fixture.h"

namespace tavelo::player {
namespace {

TEST(AnimationScript, ReadsItsParts) {
  struct Caso {
    const char* texto;
    const char* inicial;
    QStringList passos;
    double tempo;
    bool tempoDado;
    const char* final;
    int repeticoes;
    bool sinal;
  };
  const Caso casos[] = {
      {"gato", "", {"gato"}, 0.25, false, "", 0, true},
      {"a&10/10-b&90/90(0,5/c/2)", "", {"a&10/10", "b&90/90"}, 0.5, true, "c", 2, true},
      {"(ini)a-b(1.5//-3)resto", "ini", {"a", "b"}, 1.5, true, "", 3, false},
      {"(ini)a&5/5", "ini", {"a&5/5"}, 0.25, false, "", 0, true},
      {"a-b(/fim/)", "", {"a", "b"}, 0.25, false, "fim", 0, true},
      {"a(0/c/1)", "", {"a"}, 0, true, "c", 1, true},
      // Steps and head fields are trimmed; a blank time is no time.
      {"a - b&5/5( 0,5 / c / -2 )", "", {"a", "b&5/5"}, 0.5, true, "c", 2, false},
      {"a( /c/1)", "", {"a"}, 0.25, false, "c", 1, true},
  };
  for (const Caso& c : casos) {
    const RoteiroAnimacao r = Le_Roteiro(c.texto);
    EXPECT_EQ(r.inicial, c.inicial) << c.texto;
    EXPECT_EQ(r.passos, c.passos) << c.texto;
    EXPECT_DOUBLE_EQ(r.tempo, c.tempo) << c.texto;
    EXPECT_EQ(r.tempoDado, c.tempoDado) << c.texto;
    EXPECT_EQ(r.final, c.final) << c.texto;
    EXPECT_EQ(r.repeticoes, c.repeticoes) << c.texto;
    EXPECT_EQ(r.sinal, c.sinal) << c.texto;
  }
}

// Records where the moving image goes and with which picture (its size tells).
class Trilha : public QObject {
 public:
  explicit Trilha(QLabel* l) : label_(l) { l->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Move || e->type() == QEvent::Show) {
      const QString p = QStringLiteral("%1x%2@%3,%4")
                            .arg(label_->width())
                            .arg(label_->height())
                            .arg(label_->x())
                            .arg(label_->y());
      if (label_->isVisible() && (passos.isEmpty() || passos.last() != p)) passos << p;
    }
    return false;
  }
  QStringList passos;

 private:
  QLabel* label_;
};

// A shown form with a 99 x 99 stage at (100, 100) and a moving image; figures
// a (10 px), b (20 px), c (30 px) and ini (40 px) as BMP files in a listed folder.
class Presentation : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    qputenv("TAVELO_DRIVE_F", dir_.path().toUtf8());
    ASSERT_TRUE(test::writeFigures(dir_.path() + "/figs",
                                   {{"a", {10, 10}}, {"b", {20, 20}}, {"c", {30, 30}}, {"ini", {40, 40}}}));
    s.nucleo->Opcoes_Modo = "TFS";
    s.nucleo->Placa_Som = true;
    s.nucleo->Dir_Fig = "F:\\nada\\";
    s.nucleo->Dir_Som = "F:\\sons\\";
    s.nucleo->Cfg.Path_Figs = "F:\\figs";
    form_.resize(400, 400);
    estagio_ = new QLabel(&form_);
    estagio_->setGeometry(100, 100, 99, 99);
    movel_ = new QLabel(&form_);
    movel_->setGeometry(0, 0, 5, 5);
    form_.show();
  }
  void TearDown() override {
    qunsetenv("TAVELO_DRIVE_F");
    s.ambiente.licao.Pecas.clear();
  }
  int ladoEstagio() const { return estagio_->pixmap().width(); }

  QTemporaryDir dir_;
  test::TestServices s;
  QWidget form_;
  QLabel* estagio_;
  QLabel* movel_;
};

TEST_F(Presentation, PlainNameIsAStillFigure) {
  int modo = 2;
  s.servicos.Mostra_Figura(estagio_, movel_, "b", modo);
  EXPECT_EQ(ladoEstagio(), 20);
  EXPECT_FALSE(movel_->isVisible());
  EXPECT_EQ(modo, 2);
  // A missing figure leaves the image empty, as an empty text does: the
  // picture before it belongs to another item.
  s.servicos.Mostra_Figura(estagio_, movel_, "naoexiste", modo);
  EXPECT_TRUE(estagio_->pixmap().isNull());
  s.servicos.Mostra_Figura(estagio_, movel_, "b", modo);
  s.servicos.Mostra_Figura(estagio_, movel_, "", modo);
  EXPECT_TRUE(estagio_->pixmap().isNull());
}

TEST_F(Presentation, ScriptMovesItsStepsThenShowsTheFinalFigure) {
  Trilha trilha(movel_);
  int modo = 2;
  s.servicos.Mostra_Figura(estagio_, movel_, "(ini)a&10/10-b&90/90(0,02/c/2)", modo);
  // a centred on (10, 10) of the stage, b on (90, 90), y from the bottom; twice.
  const QStringList esperado{"10x10@105,184", "20x20@180,99", "10x10@105,184", "20x20@180,99"};
  EXPECT_EQ(trilha.passos, esperado);
  EXPECT_EQ(ladoEstagio(), 30);
  EXPECT_FALSE(movel_->isVisible());
  EXPECT_EQ(modo, 2);
}

TEST_F(Presentation, ModesChooseWhatIsShown) {
  struct Caso {
    const char* texto;
    int modo;
    int lado;  // the stage picture's size afterwards
    int modoDepois;
  };
  const Caso casos[] = {
      {"(ini)a-b(0,01/c/1)", 1, 40, 1},  // initial only
      {"(ini)a-b(0,01/c/1)", 3, 30, 3},  // final only
      {"a-b(0,01//1)", 1, 10, 1},        // no initial: the first step
      {"(ini)a-b(0/c/1)", 2, 30, 3},     // time 0: final only, the caller sees 3
      {"a(0,01//3)", 2, 10, 2},          // one still step, shown once
      {"(ini)a( / c /1)", 2, 30, 2},     // blank time: the default pause, not mode 3
  };
  for (const Caso& c : casos) {
    estagio_->clear();
    int modo = c.modo;
    s.servicos.Mostra_Figura(estagio_, movel_, c.texto, modo);
    EXPECT_EQ(ladoEstagio(), c.lado) << c.texto << " mode " << c.modo;
    EXPECT_EQ(modo, c.modoDepois) << c.texto;
  }
}

TEST_F(Presentation, APlayingSoundAddsOnePassUnlessRepeatsAreNegative) {
  struct Caso {
    const char* texto;
    bool tocando;
    int passos;  // moves of the moving image
  };
  const Caso casos[] = {
      {"a&10/10-b&90/90(0,01//1)", false, 2}, {"a&10/10-b&90/90(0,01//1)", true, 4},
      {"a&10/10-b&90/90(0,01//-1)", true, 2}, {"a&10/10-b&90/90(0,01//0)", true, 2},
      {"a&10/10-b&90/90(0,01//2)", false, 4},
  };
  for (const Caso& c : casos) {
    Trilha trilha(movel_);
    s.nucleo->Tocando = c.tocando;
    int modo = 2;
    s.servicos.Mostra_Figura(estagio_, movel_, c.texto, modo);
    EXPECT_EQ(trilha.passos.size(), c.passos) << c.texto << (c.tocando ? " with sound" : "");
    movel_->removeEventFilter(&trilha);
  }
  s.nucleo->Tocando = false;
}

TEST_F(Presentation, WithoutFiguresModeTwoWaitsForTheSound) {
  s.nucleo->Opcoes_Modo = "TS";
  s.nucleo->Tocando = true;
  QObject dono;
  QTimer::singleShot(30, &dono, [this] { s.nucleo->Tocando = false; });
  int modo = 2;
  s.servicos.Mostra_Figura(estagio_, movel_, "b", modo);
  EXPECT_FALSE(s.nucleo->Tocando);
  EXPECT_TRUE(estagio_->pixmap().isNull());
}

TEST_F(Presentation, ScriptStopsWhenThePageChanges) {
  Trilha trilha(movel_);
  QObject dono;
  QTimer::singleShot(150, &dono, [this] { s.servicos.Para_Animacoes(); });
  int modo = 2;
  s.servicos.Mostra_Figura(estagio_, movel_, "a&10/10-b&90/90(0,02/c/500)", modo);
  EXPECT_GE(trilha.passos.size(), 2);
  EXPECT_LT(trilha.passos.size(), 1000);
  EXPECT_NE(ladoEstagio(), 30);  // the final figure is not shown

  // The form going away stops the script too.
  auto* outro = new QWidget;
  outro->resize(200, 200);
  auto* palco = new QLabel(outro);
  palco->setGeometry(0, 0, 99, 99);
  auto* anim = new QLabel(outro);
  outro->show();
  int passos = 0;  // moves of the moving image while it exists
  auto* contador = new Trilha(anim);
  contador->setParent(anim);
  QObject::connect(anim, &QObject::destroyed, [&passos, contador] { passos = int(contador->passos.size()); });
  QTimer::singleShot(150, outro, [outro] { delete outro; });
  modo = 2;
  s.servicos.Mostra_Figura(palco, anim, "a&10/10-b&90/90(0,02/c/500)", modo);
  // The script ran and stopped with its images: 500 passes would be 1000 steps.
  EXPECT_GE(passos, 2);
  EXPECT_LT(passos, 1000);
}

TEST_F(Presentation, WaitsStopTheLessonWhenNoWindowIsLeft) {
  s.servicos.Espera(0);
  s.servicos.Espera(-1);
  EXPECT_EQ(s.paradas, 0);
  QElapsedTimer t;
  t.start();
  s.servicos.Espera(0.05);
  EXPECT_GE(t.elapsed(), 50);
  EXPECT_EQ(s.paradas, 0);
  form_.hide();
  s.servicos.Espera(0.02);
  EXPECT_EQ(s.paradas, 1);
}

TEST_F(Presentation, PieceTextSoundAndFigure) {
  DispositivoSomGravador mm;
  QDir(dir_.path()).mkpath("sons/m");
  QFile som(dir_.path() + "/sons/m/miau.wav");
  ASSERT_TRUE(som.open(QIODevice::WriteOnly));
  som.close();
  lesson::PieceTable& pecas = s.ambiente.licao.Pecas;
  pecas.redim(1, 1);
  pecas(1, 1).Texto = "Gato` o bicho@x";
  pecas(1, 1).Figura = "c@1";
  pecas(1, 1).Som = "miau";
  QLineEdit caixa(&form_);
  s.servicos.Mostra_Texto_Peca(estagio_, movel_, &caixa, 1, 1);
  EXPECT_EQ(caixa.text(), "Gato, o bicho");
  EXPECT_EQ(ladoEstagio(), 30);
  ASSERT_EQ(mm.comandos.size(), 4);
  EXPECT_EQ(mm.comandos[2], "Open WaveAudio F:\\SONS\\M\\MIAU.WAV");
  EXPECT_EQ(s.marcas.value(0).first, 30);

  // Without "T" and "S" only the figure is presented.
  s.nucleo->Opcoes_Modo = "F";
  caixa.clear();
  mm.comandos.clear();
  estagio_->clear();
  s.servicos.Mostra_Texto_Peca(estagio_, movel_, &caixa, 1, 1);
  EXPECT_EQ(caixa.text(), "");
  EXPECT_TRUE(mm.comandos.isEmpty());
  EXPECT_EQ(ladoEstagio(), 30);

  // The option letters are upper case: lower-case ones present nothing.
  s.nucleo->Opcoes_Modo = "tfs";
  s.nucleo->Tocando = false;  // no sound to wait for
  estagio_->clear();
  s.servicos.Mostra_Texto_Peca(estagio_, movel_, &caixa, 1, 1);
  EXPECT_EQ(caixa.text(), "");
  EXPECT_TRUE(mm.comandos.isEmpty());
  EXPECT_TRUE(estagio_->pixmap().isNull());
}

}  // namespace
}  // namespace tavelo::player
