/*
 * Checks the player's sound and video services against the test host from services_fixture.h.
 * Toca_Som picks a device command from the file's extension, sets Tocando and writes mark 30; the
 * sound's end arrives through the event loop, clears Tocando and writes mark 31, unless the sound
 * repeats. Mostra_Video looks up a piece's video and opens it. For a marked memory or comparison
 * activity it also sets the busy flag and arms the activity form's two timers, with a length read
 * from the video's text file plus two seconds. Fim_Video undoes all of this.
 */
#include "common/util/sound_device.h"
#include "player/core/services/player_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <limits>

#include "common/lesson/estr_peca.h"
#include "common/util/launcher.h"
#include "player/core/services/video.h"
#include "services_fixture.h"

namespace tavelo::player {
namespace {

// Lets queued notifications arrive.
void eventos() {
  // Three passes rather than one, so that a notification posted while an earlier one is being
  // handled still arrives before the test checks Tocando or the marks.
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

class Sound : public ::testing::Test {
 protected:
  // The sound folder ends in a backslash, so a bare name such as palmas.wav becomes
  // C:\SONS\PALMAS.WAV.
  void SetUp() override {
    s.nucleo->Placa_Som = true;
    s.nucleo->Dir_Som = "C:\\SONS\\";
  }
  test::TestServices s;
  DispositivoSomGravador mm;
};

TEST_F(Sound, PlaysByExtensionAndMarksTheStart) {
  struct Caso {
    const char* arquivo;
    QStringList comandos;
    bool marca;
  };
  // Only .wav and .mid play. The extension is taken after the last dot of the file name, not the
  // folder, as c:\pasta.som\fala.wav shows. The whole path is upper-cased, and a name that already
  // has a folder keeps it. Any other name sends no command and writes no mark.
  const Caso casos[] = {
      {"palmas.wav", {"Stop", "Close", "Open WaveAudio C:\\SONS\\PALMAS.WAV", "Play"}, true},
      {"d:\\musica\\tema.Mid", {"Stop", "Close", "Open Sequencer D:\\MUSICA\\TEMA.MID", "Play"}, true},
      {"c:\\pasta.som\\fala.wav", {"Stop", "Close", "Open WaveAudio C:\\PASTA.SOM\\FALA.WAV", "Play"}, true},
      {"video.avi", {}, false},
      {"semextensao", {}, false},
      {"", {}, false},
  };
  for (const Caso& c : casos) {
    // Each case starts with no commands, no marks and Tocando false. It ends by stopping the sound
    // and letting its end arrive, so no case sees what the one before left.
    mm.comandos.clear();
    s.marcas.clear();
    s.nucleo->Tocando = false;
    s.servicos.Toca_Som(c.arquivo);
    EXPECT_EQ(mm.comandos, c.comandos) << c.arquivo;
    EXPECT_EQ(s.nucleo->Tocando, c.marca) << c.arquivo;
    ASSERT_EQ(s.marcas.size(), c.marca ? 1 : 0) << c.arquivo;
    if (c.marca) {
      EXPECT_EQ(s.marcas[0].first, 30);
    }
    s.servicos.Para_Som();
    eventos();
  }
}

TEST_F(Sound, EndClearsTocandoAndMarks31) {
  s.servicos.Toca_Som("palmas.wav");
  EXPECT_EQ(s.marcas, (QList<QPair<int, QString>>{{30, "C:\\SONS\\PALMAS.WAV"}}));
  mm.termina();
  EXPECT_TRUE(s.nucleo->Tocando);  // the notification comes through the event loop
  eventos();
  EXPECT_FALSE(s.nucleo->Tocando);
  EXPECT_EQ(s.marcas.last(), (QPair<int, QString>{31, QString()}));
}

TEST_F(Sound, RepeatingSoundReplaysUntilStoppedForGood) {
  // A repeating sound is closed, reopened and played again at its end, with no Stop. Tocando stays
  // set and no new mark is written; only Para_Som ends it and brings mark 31.
  s.servicos.Toca_Som("tambor.wav", true);
  mm.comandos.clear();
  mm.termina();
  eventos();
  EXPECT_EQ(mm.comandos, (QStringList{"Close", "Open WaveAudio C:\\SONS\\TAMBOR.WAV", "Play"}));
  EXPECT_TRUE(s.nucleo->Tocando);
  EXPECT_EQ(s.marcas.size(), 1);  // a replay writes no mark
  s.servicos.Para_Som();
  eventos();
  EXPECT_FALSE(s.nucleo->Tocando);
  EXPECT_EQ(s.marcas.last().first, 31);
  EXPECT_FALSE(mm.tocando);
}

TEST_F(Sound, SecondSoundStopsTheFirstAndItsEndIsNotTaken) {
  s.servicos.Toca_Som("um.wav");
  mm.comandos.clear();
  // The second call stops and closes the first sound before opening its own, sending the same four
  // commands a first sound gets.
  s.servicos.Toca_Som("dois.wav");
  EXPECT_EQ(mm.comandos, (QStringList{"Stop", "Close", "Open WaveAudio C:\\SONS\\DOIS.WAV", "Play"}));
  eventos();
  EXPECT_TRUE(s.nucleo->Tocando);  // the stopped first sound does not end the second
}

TEST_F(Sound, SilentWithoutOutputAndDeviceErrorsClearTocando) {
  // With no sound output nothing is sent and no mark is written. With output, a failing Play
  // leaves Tocando false.
  s.nucleo->Placa_Som = false;
  s.servicos.Toca_Som("palmas.wav");
  EXPECT_TRUE(mm.comandos.isEmpty());
  EXPECT_TRUE(s.marcas.isEmpty());

  s.nucleo->Placa_Som = true;
  mm.erroPlay = 263;
  s.servicos.Toca_Som("palmas.wav");
  EXPECT_FALSE(s.nucleo->Tocando);
}

// A form with the two video timers, as the memory and comparison forms carry.
class FormVideo : public QWidget {
 public:
  // The timers carry the object names the services look for on the activity form. marca ticks
  // every 500 ms; tempo takes its interval from the video's length.
  FormVideo() {
    marca = new QTimer(this);
    marca->setObjectName(kTimerMarcaVideo);
    marca->setInterval(500);
    tempo = new QTimer(this);
    tempo->setObjectName(kTimerTempoVideo);
  }
  QTimer* marca;
  QTimer* tempo;
};

class Video : public ::testing::Test {
 protected:
  void SetUp() override {
    // SAPO.TXT beside the video holds its length. The lookup answers only "sapo", in any case,
    // with a backslash path, and the opened path ends in /videos/sapo.AVI.
    ASSERT_TRUE(dir_.isValid());
    QDir(dir_.path()).mkpath("videos");
    QFile txt(dir_.path() + "/videos/SAPO.TXT");
    ASSERT_TRUE(txt.open(QIODevice::WriteOnly));
    txt.write("12\r\n");
    txt.close();
    pasta_ = dir_.path() + "\\videos";
    s.ambiente.videos = [this](const QString& nome) {
      return nome.compare("sapo", Qt::CaseInsensitive) == 0 ? pasta_ + "\\SAPO.AVI" : QString();
    };
    // Piece (1,1) has the sound sapo, whose video exists; piece (2,1) has gato, which the lookup
    // does not know. The activity form given here holds the two timers.
    s.ambiente.licao.Pecas.redim(2, 2);
    s.ambiente.licao.Pecas(1, 1).Som = "c:\\sons\\sapo.wav";
    s.ambiente.licao.Pecas(2, 1).Som = "gato";
    s.nucleo->Hwnd_Atividade = &form_;
  }
  void TearDown() override { s.ambiente.licao.Pecas.clear(); }

  QTemporaryDir dir_;
  QString pasta_;
  test::TestServices s;
  RecordingDocumentOpener abertos_;
  FormVideo form_;
};

TEST_F(Video, MarkedMemoryVideoArmsTheTimersUntilItsEnd) {
  s.nucleo->Marcando = true;
  s.nucleo->Tipo_Atividade = "Memória";
  s.servicos.Mostra_Video(1, 1);
  ASSERT_EQ(abertos_.opened.size(), 1);
  EXPECT_TRUE(abertos_.opened[0].endsWith("/videos/sapo.AVI")) << abertos_.opened[0].toStdString();
  // The 12 in SAPO.TXT becomes 12 × 1000 + 2000 = 14000 ms.
  EXPECT_EQ(form_.tempo->interval(), 14000);
  EXPECT_TRUE(form_.tempo->isActive() && form_.marca->isActive());
  EXPECT_TRUE(s.nucleo->Ocupado);
  EXPECT_TRUE(s.nucleo->Tem_Video);
  EXPECT_EQ(s.marcas, (QList<QPair<int, QString>>{{71, "sapo.AVI"}}));

  s.servicos.Fim_Video(&form_);
  EXPECT_FALSE(s.nucleo->Ocupado);
  EXPECT_FALSE(form_.tempo->isActive() || form_.marca->isActive());
  EXPECT_EQ(s.marcas.last(), (QPair<int, QString>{72, QString()}));
}

TEST_F(Video, ALengthTheTimerCannotTakeStillEndsTheVideo) {
  struct Caso {
    const char* texto;
    int intervalo;
  };
  // Length to interval: 2.5 gives 2500 + 2000 = 4500. A negative or unreadable length falls to the
  // 2000 ms floor, and one too large for an int is held at its maximum. In every case tempo is
  // still armed, so its tick can end the video.
  const Caso casos[] = {{"-5", 2000},
                        {"-1e300", 2000},
                        {"1e300", std::numeric_limits<int>::max()},
                        {"2.5", 4500},
                        {"sem numero", 2000}};
  s.nucleo->Marcando = true;
  s.nucleo->Tipo_Atividade = "COMPARAÇÃO";
  for (const Caso& c : casos) {
    QFile txt(dir_.path() + "/videos/SAPO.TXT");
    ASSERT_TRUE(txt.open(QIODevice::WriteOnly | QIODevice::Truncate));
    txt.write(c.texto);
    txt.close();
    s.servicos.Mostra_Video(1, 1);
    EXPECT_EQ(form_.tempo->interval(), c.intervalo) << c.texto;
    EXPECT_TRUE(form_.tempo->isActive()) << c.texto;  // its tick ends the video and the busy flag
    s.servicos.Fim_Video(&form_);
    EXPECT_FALSE(s.nucleo->Ocupado) << c.texto;
  }
}

TEST_F(Video, UnmarkedOrOtherKindsOnlyOpenAndUnknownVideosNothing) {
  // Without marking, a memory video opens and sets Tem_Video, but it arms no timer and writes no
  // mark.
  s.nucleo->Tipo_Atividade = "MEMÓRIA";
  s.servicos.Mostra_Video(1, 1);
  EXPECT_EQ(abertos_.opened.size(), 1);
  EXPECT_TRUE(s.nucleo->Tem_Video);
  EXPECT_FALSE(form_.tempo->isActive());
  EXPECT_TRUE(s.marcas.isEmpty());

  s.nucleo->Marcando = true;
  // When marking is on but the kind is neither memory nor comparison, no timer is armed and the
  // busy flag stays clear.
  s.nucleo->Tipo_Atividade = "QUEBRA CABEÇA";
  s.servicos.Mostra_Video(1, 1);
  EXPECT_FALSE(form_.tempo->isActive());
  EXPECT_FALSE(s.nucleo->Ocupado);

  s.nucleo->Tem_Video = false;
  // A sound with no video, and piece 0 outside the lesson, open nothing and leave Tem_Video false.
  s.servicos.Mostra_Video(2, 1);
  s.servicos.Mostra_Video(0, 1);
  EXPECT_EQ(abertos_.opened.size(), 2);
  EXPECT_FALSE(s.nucleo->Tem_Video);
}

}  // namespace
}  // namespace tavelo::player
