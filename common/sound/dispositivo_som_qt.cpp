/*
 * Plays sounds through a module loaded at run time. carregaModuloSom searches the folders in
 * order, resolves the module's entry point and keeps the first table whose version matches. It
 * caches the result per folder list, including a null result. DispositivoSomQt makes its player on
 * the first Open and passes itself as owner, so the module's end callback reaches notificaFim.
 * Without the module, Stop and Close do nothing and Play returns kSemDispositivo. useQtSound
 * installs the device factory and a card probe, which loads the module too.
 */
#include "common/sound/dispositivo_som_qt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMap>

#include "common/sound/som_modulo.h"
#include "common/util/paths.h"
#include "common/util/sound_card.h"

namespace tavelo {

namespace {

constexpr int kSemDispositivo = 263;  // "the device is not available", as without a card

}  // namespace

const sound::Api* carregaModuloSom(const QStringList& pastas) {
  // Loaded once per folder list and never unloaded: players made by it may live to the program's end.
  static QMap<QStringList, const sound::Api*> carregados;
  // A failed search is cached as null as well, so each folder list is searched only once.
  if (auto i = carregados.constFind(pastas); i != carregados.constEnd()) return *i;
  const sound::Api* api = nullptr;
  for (const QString& pasta : pastas) {
    QLibrary modulo(QDir(pasta).filePath(QStringLiteral("tavelo_som_qt")));
    if (!modulo.load()) continue;
    const auto entrada = reinterpret_cast<TaveloSomModulo>(modulo.resolve(kTaveloSomModulo));
    const sound::Api* a = entrada ? entrada() : nullptr;
    if (a && a->versao == sound::kVersaoModulo) {
      api = a;
      break;
    }
    // A module of another version, or one without the entry point, is released; the matching one
    // stays loaded because QLibrary's destructor does not unload.
    modulo.unload();
  }
  if (!api) qWarning("The sound module tavelo_som_qt was not found: sounds stay silent.");
  carregados.insert(pastas, api);
  return api;
}

QStringList pastasModuloSom() {
  const QString programa = QCoreApplication::applicationDirPath();
  return {programa, QDir(programa).filePath(QStringLiteral("../bin"))};
}

DispositivoSomQt::DispositivoSomQt(QObject* parent) : DispositivoSom(parent) {}

DispositivoSomQt::~DispositivoSomQt() {
  if (tocador_) api_->destroi(tocador_);
}

void DispositivoSomQt::fimDoModulo(void* dono) { static_cast<DispositivoSomQt*>(dono)->notificaFim(); }

void* DispositivoSomQt::tocador() {
  // Once a module is held, a null player from cria is not asked for again.
  if (!tocador_ && !api_) {
    api_ = carregaModuloSom(pastasModuloSom());
    if (api_) tocador_ = api_->cria(&DispositivoSomQt::fimDoModulo, this);
  }
  return tocador_;
}

void DispositivoSomQt::Stop() {
  if (tocador_) api_->para(tocador_);
}

void DispositivoSomQt::Close() {
  if (tocador_) api_->fecha(tocador_);
}

void DispositivoSomQt::Open(const QString& arquivo, const QString& tipo) {
  Q_UNUSED(tipo);  // the back end knows the format from the file
  novaSessao();
  if (void* t = tocador()) api_->abre(t, QFileInfo(nativePath(arquivo)).absoluteFilePath());
}

// Play before any Open, or without the module, fails as it would with no card.
int DispositivoSomQt::Play() { return tocador_ ? api_->toca(tocador_) : kSemDispositivo; }

void useQtSound() {
  setSoundDeviceFactory([]() -> DispositivoSom* { return new DispositivoSomQt(); });
  setSoundCardProbe([] {
    const sound::Api* api = carregaModuloSom(pastasModuloSom());
    return api && api->temSaida();
  });
}

}  // namespace tavelo
