// Any bytes as the text of a 2121, as UTF-8 and as Windows-1252: cut into its
// tag and rows, the entries of both lists, and the chooser of a player core
// filled with it. Nothing faults; the tag never holds ")"; every non-empty row
// gives exactly one entry, and the lists grow by that many.
#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "common/transport/cod_mensagem.h"
#include "common/util/ansi.h"
#include "common/util/msgbox.h"
#include "player/activities/choice/fescolha.h"
#include "player/activities/choice/regras_escolha.h"
#include "player/activities/registro.h"
#include "player/core/player_core.h"
#include "player/forms/forms_setup.h"

namespace {

using namespace tavelo;
using namespace tavelo::player;

struct Player {
  Player() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nome[] = "fuzz_chooser";
    static char* argv[] = {nome, nullptr};
    app = std::make_unique<QApplication>(argc, argv);
    setMessageBoxHandler([](const QString&, int style, const QString&) { return defaultAnswer(style); });
    usePlayerForms();
    core = std::make_unique<PlayerCore>(&createActivityForms);
  }
  std::unique_ptr<QApplication> app;
  std::unique_ptr<PlayerCore> core;
};

int rows(const QString& texto) {
  int n = 0;
  for (const QString& r : texto.split(QStringLiteral("\r\n")))
    if (!r.isEmpty()) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Kept to the end: Qt's own statics go first at exit.
  static Player& p = *new Player;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (const QString& text : {QString::fromUtf8(bytes), fromAnsi(bytes)}) {
    const ChooserMessage m = parseChooserMessage(text);
    if (m.tag.contains(QLatin1Char(')')) || m.tag.size() + m.rows.size() > text.size()) std::abort();
    const int n = rows(m.rows);
    if (scriptEntries(m.rows).size() != n || lessonEntries(m.rows).size() != n) std::abort();

    p.core->TrataWM_COPYDATA(0, MSG_ESCOLHA, text);
    auto* f = static_cast<fEscolha*>(p.core->forms()->formForKind(QStringLiteral("ESCOLHA")));
    const int roteiros = f->cmbRoteiro->count(), aulas = f->cmbAula->count();
    if (m.tag == QLatin1String("ROTS") && roteiros != n) std::abort();
    if (m.tag == QLatin1String("LSTAULAS") && aulas != n) std::abort();
    if (m.tag != QLatin1String("ROTS") && roteiros != 0) std::abort();
    if (m.tag != QLatin1String("LSTAULAS") && aulas != 0) std::abort();
    // The lists are never cleared by the player: the fuzzer starts each text afresh.
    f->cmbRoteiro->clear();
    f->cmbAula->clear();
  }
  return 0;
}
