// tavelo-demo: lays out the demo installation in the data folder (setting
// TAVELO_DATA_DIR, default $XDG_DATA_HOME/tavelo) and says how to start the
// demo script. It shows no window, so it also runs without a display.
#include <QDir>
#include <QGuiApplication>

#include <cstdio>

#include "demo/catalogo.h"
#include "demo/instalacao.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  const tavelo::demo::Instalacao instalacao{tavelo::demo::pastaDadosPadrao(),
                                            QCoreApplication::applicationDirPath()};
  QString cfg, erro;
  if (!tavelo::demo::instala(instalacao, &cfg, &erro)) {
    std::fprintf(stderr, "tavelo-demo: %s\n", qUtf8Printable(erro));
    return 1;
  }
  // One "key=value" per line, for people and for the run script alike.
  std::printf("dados=%s\ncfg=%s\nroteiro=%d\naluno=%d\nclasse=%d\n",
              qUtf8Printable(QDir::cleanPath(instalacao.pastaDados)), qUtf8Printable(cfg),
              tavelo::demo::kRoteiro, tavelo::demo::kAluno, tavelo::demo::kClasse);
  return 0;
}
