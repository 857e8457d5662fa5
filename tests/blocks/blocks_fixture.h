#pragma once
// Fixtures of the block runner's tests: block texts written the way the block
// files hold them, a small installation (system folder, data folder with its
// configuration file and block folder), and a stand-in for the other programs
// that records what the script walk does to them.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

#include "blocks/core/programas.h"

namespace tavelo::blocks::test {

struct Licao {
  QString nome{};
  QString linha{};
  QString tipo = QStringLiteral("Ruvo");
  QString jogo{};  // without the closing "#"
};

struct Roteiro {
  QString nome{};
  QString codigo{};  // as written after "CODROT:"
  QList<Licao> aulas{};
  QString figura{};
  QString descricao{};
};

// A block file's text: month caption, objective and scripts, CR LF lines.
QString textoBloco(const QList<Roteiro>& roteiros, const QString& mes = QStringLiteral("Março"),
                   const QString& objetivo = QStringLiteral("Somar e subtrair"));

// A lesson line as the player reads it: "(1,1)<code><SPÇ>..." and "<TA>ATENÇÃO".
QString linhaAula(int codigo, const QString& figura = QStringLiteral("bola"));

// A folder laid out for the block runner: TAVELO_SYSDIR, TAVELO_CD ("-") and
// TAVELO_RUNTIME_DIR set in this process for the fixture's lifetime; the data folder holds the
// configuration file (RUVO_CAD, DBZUDUDO, DIRTAVELO, RUVO_MM, RUVO_EXE) and
// Zududo/<level>.
class Instalacao {
 public:
  Instalacao();
  ~Instalacao();
  QString sistema() const { return dir_.filePath(QStringLiteral("sistema")); }
  QString dados() const { return dir_.filePath(QStringLiteral("dados")); }
  QString cfg() const { return dados() + QStringLiteral("/RUVO_CNF.TXT"); }
  QString cadastros() const { return dados() + QStringLiteral("/CADASTROS.MDB"); }
  QString blocos(const QString& nivel = QStringLiteral("F1")) const {
    return dados() + QStringLiteral("/Zududo/") + nivel;
  }
  QString path(const QString& name) const { return dir_.filePath(name); }
  QString janelas() const { return dir_.filePath(QStringLiteral("janelas")); }
  // Writes a block file (Windows-1252) into the level's folder.
  void escreveBloco(const QString& nome, const QString& texto, const QString& nivel = QStringLiteral("F1"));
  // Writes a file (Windows-1252).
  static void escreve(const QString& arquivo, const QString& texto);

 private:
  QTemporaryDir dir_;
  QByteArray oldSys_, oldCd_, oldRun_;
};

// The other programs as the walk meets them: windows by caption, programs
// that publish their window when started (or never), what was sent, placed,
// released and opened. Waits answer at once, or when released (deferAwaits).
// A message may arrive while a send waits for its answer (duranteEnvio).
class FakePrograms : public LessonPrograms {
 public:
  struct Sent {
    qint32 to = 0;
    quint32 code = 0;
    QString text;
  };
  // A window that is there now.
  qint32 addWindow(const QString& caption);
  // Starting the program (its executable's base name) publishes that caption.
  void onStart(const QString& program, const QString& caption) { publishes_[program] = caption; }

  qint32 find(const QString& caption, int modo) override;
  bool start(const ProgramCall& call) override;
  void await(const QString& caption, std::function<void(qint32)> done) override;
  void place(qint32 window, bool topMost) override { placed << qMakePair(window, topMost); }
  void release(qint32 window) override { released << window; }
  bool send(qint32 to, quint32 code, const QString& text) override;
  bool open(const QString& document) override {
    opened << document;
    return true;
  }

  // The texts sent with a code (to any window, or to one).
  QStringList texts(quint32 code, qint32 to = 0) const;
  // The programs started, by their executable's base name.
  QStringList startedNames() const;

  QMap<QString, qint32> windows;
  QList<ProgramCall> started;
  QList<Sent> sent;
  QList<QPair<qint32, bool>> placed;
  QList<qint32> released;
  QStringList opened;
  // Runs inside send, once the message is recorded: what the receiver sends
  // back, or another program sends, while the sender waits.
  std::function<void(const Sent&)> duranteEnvio;
  // Waits are kept until releaseAwaits: the window comes later, from the event loop.
  bool deferAwaits = false;
  void releaseAwaits();

 private:
  QList<std::pair<QString, std::function<void(qint32)>>> awaits_;
  QMap<QString, QString> publishes_;
  qint32 next_ = 100;
};

}  // namespace tavelo::blocks::test
