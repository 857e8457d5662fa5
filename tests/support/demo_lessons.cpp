/*
 * Installs the demo once per process, on first use, and keeps its configuration file and every
 * lesson's code, text and kind name for the accessors below. The first call points the window
 * registry and system folder at a temporary folder, answers every message box with its default
 * during the work, installs through instalaDemo, then opens the lesson database with a ManagerCore
 * to build each lesson's text. If installing fails the configuration is empty; if installing fails
 * or the lesson database cannot be opened, the lesson list stays empty.
 */
#include "support/demo_lessons.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

#include "common/db/bd.h"
#include "common/util/msgbox.h"
#include "demo/catalogo.h"
#include "demo/instalacao.h"
#include "manager/core/manager_core.h"
#include "support/demo_install.h"

namespace tavelo::test {
namespace {

// The temporary folder holds the whole installation, so it lasts as long as this struct does.
struct Demo {
  QTemporaryDir pasta;
  QString cfg;
  QList<AulaDemo> aulas;
};

Demo& demo() {
  // Built on the first call only and never deleted, so the installed folder outlives every test of
  // the process.
  static Demo* d = [] {
    auto* novo = new Demo;
    const QDir raiz(novo->pasta.path());
    // The process's own window registry and system folder, so that the
    // sequences meet no other program's windows.
    qputenv("TAVELO_SYSDIR", raiz.filePath(QStringLiteral("sistema")).toUtf8());
    qputenv("TAVELO_RUNTIME_DIR", raiz.filePath(QStringLiteral("janelas")).toUtf8());
    // The previous handler is put back once the work is done, so later tests see their own message
    // boxes.
    const MessageBoxHandler antes = setMessageBoxHandler(
        [](const QString&, int estilo, const QString&) { return defaultAnswer(estilo); });
    QString erro;
    if (!test::instalaDemo({raiz.filePath(QStringLiteral("dados")), raiz.filePath(QStringLiteral("bin"))},
                           &novo->cfg, &erro)) {
      std::fprintf(stderr, "demo installation failed: %s\n", qPrintable(erro));
      // An empty configuration is how configuracaoDemo reports the failure.
      novo->cfg.clear();
    } else {
      manager::ManagerCore gerente;
      gerente.LeParametros(QStringLiteral("/cfg:") + novo->cfg);
      if (gerente.AbreBancoAulas()) {
        BD tipos;
        // A kind that cannot be read stays empty: the lesson text is what the tests use.
        (void)tipos.Source(QDir(raiz.filePath(QStringLiteral("dados"))).filePath(QStringLiteral("RUVO.MDB")));
        for (const demo::Aula& a : demo::catalogo().aulas) {
          AulaDemo aula;
          aula.codigo = a.codigo;
          aula.texto = gerente.texts().TextoAulaBanco(a.codigo);
          (void)tipos.Records_Set(
              QStringLiteral("Select TA_Nome from TA_TiposAula where TA_Cod = %1").arg(a.tipo),
              QStringLiteral("Tipo"));
          // No row for the kind's code leaves tipo empty rather than failing the lesson.
          if (!tipos.FimDeArquivo(QStringLiteral("Tipo")))
            aula.tipo = tipos.Campo(QStringLiteral("TA_Nome"), QStringLiteral("Tipo")).toString();
          novo->aulas << aula;
        }
      }
    }
    setMessageBoxHandler(antes);
    return novo;
  }();
  return *d;
}

}  // namespace

QString configuracaoDemo() { return demo().cfg; }

const QList<AulaDemo>& aulasDemo() { return demo().aulas; }

QStringList textosParaPlayer() {
  QStringList out;
  // A lesson with text "T" and kind "K" gives "T<TA>K"; an empty kind gives "T<TA>".
  for (const AulaDemo& a : aulasDemo()) out << a.texto + QStringLiteral("<TA>") + a.tipo;
  return out;
}

QStringList textosDeAula() {
  QStringList out;
  for (const AulaDemo& a : aulasDemo()) out << a.texto;
  return out;
}

}  // namespace tavelo::test
