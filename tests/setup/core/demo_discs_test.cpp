// The installer's demo discs: launchers that the desktop's validator takes and
// whose command lines start the demo, and discs the installer reads whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "demo/catalogo.h"
#include "demo/conteudo/instalador.h"
#include "demo/instalacao.h"
#include "setup/core/setup_core.h"
#include "support/require.h"
#include "tests/common/util/scoped_env.h"
#include "tests/setup/setup_fixture.h"
#include "tests/support/recording_msgbox.h"

namespace tavelo::demo {
namespace {

using test::RecordingMessageBoxes;
using test::ScopedEnv;

// The arguments of an Exec value as a desktop reads them: the entry's string
// escapes first, then the command's quoting.
QStringList argumentosExec(QString exec) {
  QString solto;
  for (qsizetype i = 0; i < exec.size(); ++i) {
    if (exec[i] == '\\' && i + 1 < exec.size()) {
      const QChar c = exec[++i];
      solto += c == 's' ? QChar(' ') : c == 'n' ? QChar('\n') : c == 't' ? QChar('\t') : c;
    } else {
      solto += exec[i];
    }
  }
  // The second pass splits on blanks outside quotes. tem records that a quote was seen, so ""
  // still gives an empty argument while runs of blanks give none. Inside quotes a backslash takes
  // the next character as it is, and %% gives one %. For example, "a b" c gives the two arguments
  // a b and c.
  QStringList args;
  QString atual;
  bool citado = false, tem = false;
  for (qsizetype i = 0; i < solto.size(); ++i) {
    const QChar c = solto[i];
    if (citado && c == '\\' && i + 1 < solto.size()) {
      atual += solto[++i];
    } else if (c == '"') {
      citado = !citado;
      tem = true;
    } else if (c == ' ' && !citado) {
      if (tem || !atual.isEmpty()) args << atual;
      atual.clear();
      tem = false;
    } else if (c == '%' && i + 1 < solto.size() && solto[i + 1] == '%') {
      atual += solto[++i];
    } else {
      atual += c;
    }
  }
  if (tem || !atual.isEmpty()) args << atual;
  return args;
}

// Gives the text after the first line that starts with the key and '=', or an empty string when no
// line does; lines are split on '\n' only.
QString valorDaChave(const QString& entrada, const QString& chave) {
  for (const QString& linha : entrada.split('\n')) {
    if (linha.startsWith(chave + '=')) return linha.mid(chave.size() + 1);
  }
  return {};
}

class DemoDiscs : public ::testing::Test {
 protected:
  void SetUp() override {
    // The temporary folder must exist before instala writes the data and program folders into it
    // and stores the configuration's path in cfg.
    ASSERT_TRUE(dir.isValid());
    // Blanks, quotes and a dollar in the folders: the launchers must carry them whole.
    instalacao = {dir.path() + "/dados com \"espaço\"", dir.path() + "/bin $1"};
    QDir().mkpath(instalacao.pastaProgramas);
    QString erro;
    ASSERT_TRUE(instala(instalacao, &cfg, &erro)) << erro.toStdString();
  }
  QString atalhos() const {
    return instalador::pastaDiscoInstalacao(instalacao.pastaDados) + "/Lunetra/Tavelo2001/Atalhos/Linux";
  }

  QTemporaryDir dir;
  // Members are built in the order they are declared, so dir already has its path when
  // TAVELO_SYSDIR is set from it; the variable is put back when the fixture goes.
  ScopedEnv sistema{"TAVELO_SYSDIR", (dir.path() + "/sistema").toUtf8()};
  Instalacao instalacao;
  QString cfg;
};

TEST_F(DemoDiscs, LaunchersPassTheValidatorAndStartTheDemo) {
  // entryList sorts by name, so the expected launchers are listed alphabetically.
  const QStringList entradas = QDir(atalhos()).entryList({"*.desktop"}, QDir::Files, QDir::Name);
  ASSERT_EQ(entradas,
            (QStringList{"tavelo-aulas.desktop", "tavelo-roteiros.desktop", "tavelo-series.desktop"}));

  QFile f(atalhos() + "/tavelo-roteiros.desktop");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString roteiros = QString::fromUtf8(f.readAll());
  // The expected arguments come out whole even though the program folder holds a blank and a
  // dollar, which shows that both decoding passes undo what the launcher wrote.
  EXPECT_EQ(argumentosExec(valorDaChave(roteiros, "Exec")),
            (QStringList{instalacao.pastaProgramas + "/kestal", "/cfg:" + cfg, "/ROT:9001", "/ALU:9001",
                         "/CLASSE:9001"}));
  EXPECT_EQ(valorDaChave(roteiros, "Icon"), dir.path() + "/sistema/Tavelo2001/tavelo.png");
  // The block runner of a fresh installation starts without asking for the disc.
  QFile series(atalhos() + "/tavelo-series.desktop");
  ASSERT_TRUE(series.open(QIODevice::ReadOnly));
  EXPECT_EQ(argumentosExec(valorDaChave(QString::fromUtf8(series.readAll()), "Exec")),
            (QStringList{instalacao.pastaProgramas + "/zududo", "/cfg:" + cfg, "/CD"}));

  // The Exec and Icon checks above run even where the validator is missing; only the validator's
  // loop is skipped.
  if (!test::requireOrSkip({"desktop-file-validate"})) return;
  const QString validador = QStandardPaths::findExecutable("desktop-file-validate");
  for (const QString& e : entradas) {
    SCOPED_TRACE(e.toStdString());
    QProcess p;
    // stderr is merged into the output, so a warning from the validator also fails the
    // empty-output check.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(validador, {atalhos() + "/" + e});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(p.readAll()), "");
  }
}

TEST_F(DemoDiscs, TheInstallerReadsThemWhole) {
  const QString home = dir.path() + "/home";
  QDir().mkpath(home + "/Desktop");
  // HOME and the XDG folders point into the temporary tree, so the installer's desktop entry and
  // data land there, where the test reads them.
  ScopedEnv h("HOME", home.toUtf8());
  ScopedEnv dados("XDG_DATA_HOME", (home + "/dados").toUtf8());
  ScopedEnv config("XDG_CONFIG_HOME", (home + "/config").toUtf8());
  ScopedEnv app("TAVELO_SETUP_DIR", instalador::pastaDiscoInstalacao(instalacao.pastaDados).toUtf8());
  ScopedEnv cd("TAVELO_CD", instalador::pastaDiscoCompanheiro(instalacao.pastaDados).toUtf8());
  RecordingMessageBoxes caixas;

  setup::SetupCore m;
  // The installer reads the disc folders that instalacao produced, through TAVELO_SETUP_DIR and
  // TAVELO_CD.
  ASSERT_EQ(m.Instala(), setup::SetupCore::Fim::Concluida);
  EXPECT_TRUE(caixas.shown().isEmpty()) << caixas.shown().value(0).prompt.toStdString();

  const QString destino = dir.path() + "/sistema/Tavelo2001";
  EXPECT_EQ(QFileInfo(destino + "/ruvo.mdb").symLinkTarget(),
            QFileInfo(instalacao.pastaDados + "/RUVO.MDB").absoluteFilePath());
  for (const QString& nome : instalador::figurasDaLista()) {
    // The bucket is the first letter, then the fifth letter, or "_" for names shorter than five:
    // "bola" goes to b/_, and "caminhao" to c/n.
    const QString balde = nome.left(1) + "/" + (nome.size() >= 5 ? nome.mid(4, 1) : "_");
    EXPECT_TRUE(QFileInfo(destino + "/Ruvo_MM/Fig/" + balde + "/" + nome + ".GIF").isFile())
        << nome.toStdString();
  }
  EXPECT_TRUE(QFileInfo(destino + "/tavelo.png").isFile());
  EXPECT_TRUE(QFileInfo(destino + "/DBZUDUDO/Jogos/Instrucoes.txt").isFile());
  EXPECT_TRUE(QFileInfo(home + "/Desktop/tavelo-roteiros.desktop").isFile());
}

}  // namespace
}  // namespace tavelo::demo
