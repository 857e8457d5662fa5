/*
 * Feeds one request text to a single manager core on the lesson and catalogue fixtures. The text
 * goes first through the dispatcher under each of a list of codes, and then straight into the
 * list, media, history and selection builders. Replies that break a rule are reported as text, and
 * the first broken rule ends the check. The core and its recorded boxes are shared by all calls,
 * and each check clears the boxes first, so a box it reports came from that text.
 */
#include "tests/manager/requests_check.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

#include "common/util/msgbox.h"
#include "manager/core/catalog_sets.h"
#include "manager/core/manager_core.h"
#include "tests/manager/catalogue_fixture.h"
#include "tests/manager/kestal_fixture.h"
#include "tests/support/text_mutation.h"

namespace tavelo::manager::test {
namespace {

// The environment is set before the core is made so that it reads this installation. The box
// handler records each prompt and returns the style's default answer, so no box waits for a click.
struct Scratch {
  QTemporaryDir dir;
  std::unique_ptr<ManagerCore> core;
  QStringList boxes;
  Scratch() {
    const Installation in = makeInstallation(dir.path());
    qputenv("TAVELO_SYSDIR", in.sysDir.toUtf8());
    qputenv("TAVELO_RUNTIME_DIR", in.runDir.toUtf8());
    runSql(in.ruvoMdb(), lessonFixture() + catalogueFixture());
    setMessageBoxHandler([this](const QString& prompt, int style, const QString&) {
      boxes << prompt;
      return defaultAnswer(style);
    });
    core = std::make_unique<ManagerCore>();
    core->LeParametros(QStringLiteral("/cfg:") + in.cfgFile);
    core->AbreBancoAulas();
  }
};

// A function-local static is built on the first call and then lives for the whole process. Later
// checks therefore run on a core that earlier texts have already used.
Scratch& scratch() {
  static Scratch s;
  return s;
}

// An empty reply passes. A reply that is not empty must end with CR LF: "a\tb" fails, and the
// message quotes its last 80 characters.
QString rowsProblem(quint32 code, const QString& reply) {
  if (!reply.isEmpty() && !reply.endsWith(QStringLiteral("\r\n")))
    return QStringLiteral("%1: a reply not closed by CR LF: %2").arg(code).arg(reply.right(80));
  return QString();
}

}  // namespace

// Includes an empty text and texts in the dispatcher's formats: semicolon paths, tab fields, CR LF
// rows and parenthesised tags.
QStringList requestSeeds() {
  return {QStringLiteral(""),
          QStringLiteral("EX"),
          QStringLiteral("2"),
          QStringLiteral("1;10"),
          QStringLiteral("1;10;20;30"),
          QStringLiteral("2;11;21;31;1;3"),
          QStringLiteral("8\tClick"),
          QStringLiteral("JOGO = 77\tManu BOTAO"),
          QStringLiteral("100"),
          QStringLiteral("1\t12\t3\t2024-05-02 10:00:00\t100\t\t1,A;;;0:\r\n2\t12\t3\tx\t101\t\t\r\n"),
          QStringLiteral("1\t101\t3\t\t\t101\r\n"),
          QStringLiteral("0\r\nd1\t101\t0\tr1\r\nd2\t100\t0\tr2\r\n"),
          QStringLiteral("2\r\nd1\t101\t0\tr1\r\n"),
          QStringLiteral("(CODROT)60"),
          QStringLiteral("(CARAULA)101")};
}

QString mutateRequest(const QString& text, QRandomGenerator& rng) {
  // Separators, numbers such as 32768, 99999999999 and 1e400 that do not fit the integer or
  // floating types, quotes, and words of the request syntax.
  static const QStringList pieces = {
      QStringLiteral(";"),      QStringLiteral("\t"),          QStringLiteral("\r\n"),
      QStringLiteral("\n"),     QStringLiteral("#"),           QStringLiteral("("),
      QStringLiteral(")"),      QStringLiteral("="),           QStringLiteral("0"),
      QStringLiteral("-1"),     QStringLiteral("16"),          QStringLiteral("17"),
      QStringLiteral("32768"),  QStringLiteral("99999999999"), QStringLiteral("2.5"),
      QStringLiteral("1e400"),  QStringLiteral(" or 1=1"),     QStringLiteral("'"),
      QStringLiteral("Click"),  QStringLiteral("Manu"),        QStringLiteral("BOTAO"),
      QStringLiteral("CODROT"), QStringLiteral("CARAULA"),     QStringLiteral("ç")};
  return tavelo::test::mutateWithPieces(text, rng, pieces, 40);
}

QString checkRequest(const QString& text) {
  Scratch& s = scratch();
  ManagerCore& core = *s.core;
  s.boxes.clear();

  // Through the dispatcher, as a peer's message arrives (no lesson runner or
  // player window: the replies are built and dropped).
  for (quint32 code : {2089u, 2090u, 2091u, 2092u, 2093u, 2094u, 2095u, 2096u, 2097u, 2111u, 2112u, 2113u,
                       2115u, 2116u, 2118u, 2121u})
    core.TrataWM_COPYDATA(1, code, text);

  // The builders' texts.
  for (quint32 code = 2089; code <= 2095; ++code) {
    // Each builder result is either a reply or a fault, and a fault ends the check with its
    // description.
    const auto lida = core.tree().lista(code, text);
    if (!lida) return QStringLiteral("%1: a read failed: %2").arg(code).arg(lida.falha().description);
    const QString reply = *lida;
    if (QString p = rowsProblem(code, reply); !p.isEmpty()) return p;
    // Code 2089 is exempt. For a higher code, codigosInteiros is asked about code − 2089 semicolon
    // parts, for example 3 for 2092. When the text does not pass, any rows at all are an error.
    if (code > 2089 && !codigosInteiros(text, QStringLiteral(";"), int(code - 2089)) && !reply.isEmpty())
      return QStringLiteral("%1: a path that is not whole numbers got rows").arg(code);
  }
  const auto midia = core.selection().AulasRoteiroMidia(text);
  if (!midia) return QStringLiteral("2097: a read failed: ") + midia.falha().description;
  const QString media = *midia;
  if (QString p = rowsProblem(2097, media); !p.isEmpty()) return p;
  // A reply for text "100" must start with "100\t". An empty reply is accepted.
  if (!media.isEmpty() && !media.startsWith(text + QLatin1Char('\t')))
    return QStringLiteral("2097: the reply does not echo the code asked");
  const auto historico = core.history().CompletaHistorico(text);
  if (!historico) return QStringLiteral("2111: a read failed: ") + historico.falha().description;
  const QString history = *historico;
  if (QString p = rowsProblem(2111, history); !p.isEmpty()) return p;
  for (const QString& row : history.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    const QStringList f = row.split(QLatin1Char('\t'));
    // Each row needs at least 7 tab fields, and its sixth field, index 5, must read as a whole
    // number above zero. A row with "0" or "x" there fails.
    if (f.size() < 7 || !codigoInteiro(f[5]) || *codigoInteiro(f[5]) <= 0)
      return QStringLiteral("2111: a row without its script code in field 6: %1").arg(row.left(80));
  }
  const auto relatorio = core.history().RoteirosDisciplina(text);
  if (!relatorio) return QStringLiteral("2116: a read failed: ") + relatorio.falha().description;
  if (QString p = rowsProblem(2116, *relatorio); !p.isEmpty()) return p;
  // The selection of the dispatcher's 2096 goes back to every course.
  if (const db::Fault f = core.selection().SelecionaRoteiros(QString(), QString()))
    return QStringLiteral("2096: a read failed: ") + f.description;
  // Only the first recorded prompt is reported, although several may have been shown.
  if (!s.boxes.isEmpty()) return QStringLiteral("a message box: ") + s.boxes.first();
  return QString();
}

}  // namespace tavelo::manager::test
