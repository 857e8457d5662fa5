/*
 * Builds what the block runner tests stand on. textoBloco and linhaAula write block text as the
 * block files hold it. Instalacao lays out a temporary installation: it points the process's
 * environment at the installation for its lifetime and restores it on destruction. FakePrograms
 * answers the runner's calls to other programs and records each one for the test to inspect. When
 * a program is started it can publish a window, and later find, await and send calls see that
 * window.
 */
#include "tests/blocks/blocks_fixture.h"
#include "common/schema/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

#include "common/util/ansi.h"

namespace tavelo::blocks::test {

// Scripts are numbered from 1 and lessons from 1 within each: a single script with two lessons
// gives "[ROT<1>]", "[<1>1]" and "[<1>2]". Every script gets the fixed "NIVEL:F1" and "DISC:MA".
QString textoBloco(const QList<Roteiro>& roteiros, const QString& mes, const QString& objetivo) {
  QStringList l;
  l << QStringLiteral("<TM>") + mes + QStringLiteral("</TM>")
    << QStringLiteral("<OBJ>") + objetivo + QStringLiteral("</OBJ>");
  for (int i = 0; i < roteiros.size(); ++i) {
    const Roteiro& r = roteiros[i];
    const int n = i + 1;
    l << QStringLiteral("[ROT<%1>]").arg(n) << QStringLiteral("NomeRot =") + r.nome
      << QStringLiteral("CODROT:") + r.codigo << QStringLiteral("FIG:") + r.figura << QStringLiteral("SOM:")
      << QStringLiteral("<DESC>") + r.descricao + QStringLiteral("</DESC>") << QStringLiteral("NIVEL:F1")
      << QStringLiteral("DISC:MA");
    for (int j = 0; j < r.aulas.size(); ++j) {
      const Licao& a = r.aulas[j];
      l << QStringLiteral("[<%1>%2]").arg(n).arg(j + 1) << QStringLiteral("Nome =") + a.nome
        << QStringLiteral("Linha =") + a.linha
        << QStringLiteral("\tTipo = ") + a.tipo +
               (a.jogo.isEmpty() ? QString() : QStringLiteral("\tJogo = ") + a.jogo + QLatin1Char('#'));
    }
  }
  // Lines are joined by CR LF and the text ends with one more.
  return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Fourteen fields joined by "<SPÇ>", the code first and the figure eleventh; the code appears
// again after "(1)". linhaAula(2610) starts "(1,1)2610<SPÇ>1<SPÇ>1".
QString linhaAula(int codigo, const QString& figura) {
  QStringList campos{QString::number(codigo),
                     QStringLiteral("1"),
                     QStringLiteral("1"),
                     QStringLiteral("0"),
                     QStringLiteral("0"),
                     QStringLiteral("0"),
                     QStringLiteral("0"),
                     QString(),
                     QString(),
                     QString(),
                     figura,
                     QString(),
                     QString(),
                     QString()};
  return QStringLiteral("(1,1)") + campos.join(QStringLiteral("<SPÇ>")) +
         QStringLiteral("<PÇ><VAA>(1)%1\t8\t1\t-1\t0\t0\t <MD><VOA><TA>ATENÇÃO").arg(codigo);
}

// The old values are read before anything is set, so the destructor can put them back.
Instalacao::Instalacao() {
  oldSys_ = qgetenv("TAVELO_SYSDIR");
  oldCd_ = qgetenv("TAVELO_CD");
  oldRun_ = qgetenv("TAVELO_RUNTIME_DIR");
  // The variables are set before the folders and files exist, and the paths come from the
  // temporary folder.
  qputenv("TAVELO_RUNTIME_DIR", janelas().toUtf8());
  qputenv("TAVELO_SYSDIR", sistema().toUtf8());
  qputenv("TAVELO_CD", "-");
  QDir().mkpath(sistema() + QStringLiteral("/TAVELO2001"));
  QDir().mkpath(blocos());
  QDir().mkpath(dados() + QStringLiteral("/Ruvo_MM/Fig"));
  QDir().mkpath(dados() + QStringLiteral("/exe"));
  // The configuration's lines are joined by CR LF with no trailing line end.
  escreve(cfg(), QStringList{QStringLiteral("RUVO_MM=") + dados() + QStringLiteral("/Ruvo_MM"),
                             QStringLiteral("RUVO_EXE=") + dados() + QStringLiteral("/exe"),
                             QStringLiteral("RUVO_CAD=") + dados(), QStringLiteral("RUVO_MDB=") + dados(),
                             QStringLiteral("DBZUDUDO=") + dados() + QStringLiteral("/Zududo"),
                             QStringLiteral("DIRTAVELO=") + dados()}
                     .join(QStringLiteral("\r\n")));
  // The installation lays the pupils' database out: no program makes it.
  schema::criaBancoCadastros(cadastros());
}

Instalacao::~Instalacao() {
  qputenv("TAVELO_SYSDIR", oldSys_);
  qputenv("TAVELO_RUNTIME_DIR", oldRun_);
  // A TAVELO_CD that was not set before is removed again rather than left empty.
  if (oldCd_.isNull())
    qunsetenv("TAVELO_CD");
  else
    qputenv("TAVELO_CD", oldCd_);
}

void Instalacao::escreveBloco(const QString& nome, const QString& texto, const QString& nivel) {
  QDir().mkpath(blocos(nivel));
  escreve(blocos(nivel) + QLatin1Char('/') + nome, texto);
}

void Instalacao::escreve(const QString& arquivo, const QString& texto) {
  // The parent folder is made first; the text is written in the ANSI encoding, replacing any
  // earlier content.
  QDir().mkpath(QFileInfo(arquivo).absolutePath());
  QFile f(arquivo);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(toAnsi(texto));
}

qint32 FakePrograms::addWindow(const QString& caption) {
  // Handles start at 100 and only grow. A caption added twice keeps only its newer handle.
  const qint32 h = next_++;
  windows[caption] = h;
  return h;
}

qint32 FakePrograms::find(const QString& caption, int modo) {
  // Mode 2 wants the exact caption and gives 0 when absent. Any other mode takes the first
  // caption, in sorted order, that starts with the text: with "Meses" and "Meses 2", "Mes" finds
  // "Meses".
  if (modo == 2) return windows.value(caption);
  for (auto it = windows.begin(); it != windows.end(); ++it)
    if (it.key().startsWith(caption)) return it.value();
  return 0;
}

bool FakePrograms::start(const ProgramCall& call) {
  started << call;
  // Publishing is keyed by the executable's base name, as set by onStart; starting always
  // succeeds.
  const QString name = QFileInfo(call.program).fileName();
  if (publishes_.contains(name)) addWindow(publishes_[name]);
  return true;
}

void FakePrograms::await(const QString& caption, std::function<void(qint32)> done) {
  // Deferred waits are answered by releaseAwaits, with the windows as they stand then.
  if (deferAwaits) {
    awaits_ << std::pair(caption, std::move(done));
    return;
  }
  // A caption with no window answers 0.
  done(windows.value(caption));
}

void FakePrograms::releaseAwaits() {
  // The queue is emptied before the callbacks run, so a wait made by a callback is queued for the
  // next release.
  const auto waits = std::exchange(awaits_, {});
  for (const auto& [caption, done] : waits) done(windows.value(caption));
}

bool FakePrograms::send(qint32 to, quint32 code, const QString& text) {
  // A send to handle 0 fails and is not recorded.
  if (to == 0) return false;
  const Sent s{to, code, text};
  sent << s;
  // The hook runs after recording, so whatever it sends shows up in sent after this message.
  if (duranteEnvio) duranteEnvio(s);
  return true;
}

QStringList FakePrograms::texts(quint32 code, qint32 to) const {
  QStringList out;
  // Target 0 matches messages to every window.
  for (const Sent& s : sent)
    if (s.code == code && (to == 0 || s.to == to)) out << s.text;
  return out;
}

QStringList FakePrograms::startedNames() const {
  QStringList out;
  for (const ProgramCall& c : started) out << QFileInfo(c.program).fileName();
  return out;
}

}  // namespace tavelo::blocks::test
