#pragma once
// The demo installed for a test that plays it: demo::instala as users run it,
// its spoken sounds taken from the build's own earlier installs. Speaking them
// takes a synthesizer run per sound, seconds in all for every test process;
// the install writes only the sounds that are missing, so the ones laid in
// first are kept as they are. The tests of the installation itself call
// demo::instala.
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "demo/catalogo.h"
#include "demo/instalacao.h"
#include "demo/midia.h"

namespace tavelo::test {

// The folder of the sounds spoken so far, beside the test programs.
inline QString pastaDosSonsDaDemo() {
  const QString base =
      QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::tempPath();
  return QDir(base).filePath(QStringLiteral("demo_sounds"));
}

// The file a sound of the catalogue is kept under: its name and words, so that
// a sound whose words change is spoken anew.
inline QString somGuardado(const demo::Som& s) {
  const QByteArray chave =
      QCryptographicHash::hash((s.nome + QLatin1Char('\n') + s.fala).toUtf8(), QCryptographicHash::Sha1)
          .toHex();
  return QDir(pastaDosSonsDaDemo()).filePath(QString::fromLatin1(chave) + QStringLiteral(".wav"));
}

inline bool instalaDemo(const demo::Instalacao& instalacao, QString* arquivoConfiguracao, QString* erro) {
  const demo::Contexto contexto{QDir::cleanPath(instalacao.pastaDados), {}, {}};
  const auto arquivoDe = [&](const demo::Som& s) {
    return s.arquivo.isEmpty() ? demo::caminhoSom(contexto.pastaMidia(), s.nome)
                               : contexto.caminho(s.arquivo);
  };
  for (const demo::Som& s : demo::catalogo().sons) {
    const QString arquivo = arquivoDe(s);
    if (QFileInfo::exists(arquivo) || !QFileInfo::exists(somGuardado(s))) continue;
    QDir().mkpath(QFileInfo(arquivo).path());
    QFile::copy(somGuardado(s), arquivo);
  }
  if (!demo::instala(instalacao, arquivoConfiguracao, erro)) return false;
  // Without the synthesizer the install wrote tones in place of speech: none is
  // kept, or the build would play tones once the synthesizer is there.
  if (QStandardPaths::findExecutable(QStringLiteral("espeak-ng")).isEmpty()) return true;
  // Sounds spoken now are kept for the next process: copied under a name of
  // this process and renamed, so that a test running beside it never reads half a file.
  QDir().mkpath(pastaDosSonsDaDemo());
  for (const demo::Som& s : demo::catalogo().sons) {
    const QString guardado = somGuardado(s);
    if (QFileInfo::exists(guardado)) continue;
    const QString parcial = guardado + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
    QFile::remove(parcial);
    if (!QFile::copy(arquivoDe(s), parcial) || !QFile::rename(parcial, guardado)) QFile::remove(parcial);
  }
  return true;
}

}  // namespace tavelo::test
