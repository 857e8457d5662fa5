// Abre_Jogo: a plain file name of the games folder opens with the desktop's
// handler (the folder, else under the system folder); anything else opens
// nothing. The window stops staying above the others first.
#include "common/util/games.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include "common/util/launcher.h"
#include "common/util/scoped_env.h"

namespace tavelo {
namespace {

using test::ScopedEnv;

class AbreJogo : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    for (const char* f :
         {"dados/Jogos/jogo.htm", "sistema/TAVELO2001/DBZUDUDO/Jogos/antigo.exe", "dados/segredo.txt"}) {
      const QString caminho = dir_.filePath(f);
      QDir().mkpath(QFileInfo(caminho).absolutePath());
      QFile arquivo(caminho);
      ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    }
    QDir().mkpath(dir_.filePath("dados/Jogos/pasta"));
  }
  QTemporaryDir dir_;
  ScopedEnv sistema_{"TAVELO_SYSDIR", dir_.filePath("sistema").toUtf8()};
  RecordingDocumentOpener abertos_;
};

TEST_F(AbreJogo, OnlyAPlainFileOfTheFolderOpens) {
  const QString jogos = dir_.filePath("dados/Jogos");
  const struct {
    const char* tag;
    QString pasta;
    bool abre;
  } casos[] = {
      {"jogo.htm", jogos + "/", true},
      {"JOGO.HTM", jogos, true},  // letter case of the file system is ignored, as the suite's paths are
      {"antigo.exe", "\\TAVELO2001\\DBZUDUDO\\Jogos\\", true},  // under the system folder
      {"falta.htm", jogos, false},
      {"", jogos, false},
      {"pasta", jogos, false},
      {"../segredo.txt", jogos, false},
      {"..\\segredo.txt", jogos, false},
      {"x/../../segredo.txt", jogos, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tag);
    abertos_.opened.clear();
    EXPECT_EQ(Abre_Jogo(c.tag, nullptr, c.pasta), c.abre);
    EXPECT_EQ(abertos_.opened.size(), c.abre ? 1 : 0);
  }
}

// Notes whether the window still stayed on top when the game was opened.
class Vigia : public DocumentOpener {
 public:
  explicit Vigia(QWidget* janela) : janela_(janela), anterior_(setDocumentOpener(this)) {}
  ~Vigia() override { setDocumentOpener(anterior_); }
  bool open(const QString& caminho) override {
    aberto = caminho;
    noTopo = janela_->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    return true;
  }
  QString aberto;
  bool noTopo = true;

 private:
  QWidget* janela_;
  DocumentOpener* anterior_;
};

TEST_F(AbreJogo, TheWindowLeavesTheTopBeforeTheGameOpens) {
  QWidget janela;
  janela.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  Vigia vigia(&janela);
  ASSERT_TRUE(Abre_Jogo("jogo.htm", &janela, dir_.filePath("dados/Jogos")));
  EXPECT_FALSE(vigia.noTopo);
  EXPECT_TRUE(vigia.aberto.endsWith("/dados/Jogos/jogo.htm")) << vigia.aberto.toStdString();
  // Nothing found: the window stays as it was.
  janela.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  EXPECT_FALSE(Abre_Jogo("falta.htm", &janela, dir_.filePath("dados/Jogos")));
  EXPECT_TRUE(janela.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

}  // namespace
}  // namespace tavelo
