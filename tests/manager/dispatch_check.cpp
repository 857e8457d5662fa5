#include "tests/manager/dispatch_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QTemporaryDir>

#include <memory>

#include "common/db/bd.h"
#include "common/lesson/estr_peca.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/launcher.h"
#include "common/util/msgbox.h"
#include "demo/instalacao.h"
#include "manager/core/manager_core.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo::manager::test {
namespace {

// Numbers read from the bytes; 0 once they run out.
class Reader {
 public:
  explicit Reader(const QByteArray& b) : b_(b) {}
  int next(int n) {
    if (n <= 1) return 0;
    int v = 0;
    for (int i = 0; i < 2 && pos_ < b_.size(); ++i) v = v * 256 + quint8(b_[pos_++]);
    return v % n;
  }
  bool done() const { return pos_ >= b_.size(); }

 private:
  const QByteArray& b_;
  qsizetype pos_ = 0;
};

struct Owner {
  qint32 aluno;
  qint32 classe;
  qint32 roteiro;
};

// An edited lesson sent with 2119: its piece texts and what its sender was told.
struct Save {
  qint32 lesson = 0;
  QStringList tokens;
  bool answer = false;
};

// Writes that fail: a lesson's piece whose text starts with RECUSA, and every
// answer log row while the pupils' disk is full.
const QString kRefusedPiece = QStringLiteral("RECUSA");
const QStringList kPieceRefusals{
    "CREATE TRIGGER recusa_insercao BEFORE INSERT ON SP_SubPecas WHEN NEW.SP_Texto LIKE 'RECUSA%' "
    "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END",
    "CREATE TRIGGER recusa_alteracao BEFORE UPDATE ON SP_SubPecas WHEN NEW.SP_Texto LIKE 'RECUSA%' "
    "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"};
const QString kFullLog = QStringLiteral(
    "CREATE TRIGGER disco_cheio BEFORE INSERT ON LG_LogAulas BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");

struct Demo {
  QTemporaryDir dir;
  QString ruvo;
  QString cadastros;
  RecordingProgramRunner runs;
  RecordingDocumentOpener documents;
  std::unique_ptr<ManagerCore> core;
  QList<qint32> lessons;
  QList<qint32> scripts;
  QList<qint32> pupils{0, 77};
  QList<qint32> classes{0, 88};
  QHash<qint32, lesson::Aula> edits;  // the authoring copy of each lesson with pieces
  QStringList duplicatesBefore;
  QHash<QString, Owner> given;  // answer token -> who gave it (aluno 0: no pupil, not logged)
  int tokens = 0;
  std::function<void()> nested;  // sends a message from inside a handler
  QList<Save> saves;             // the 2119s of the current step
  bool logFull = false;
  QString setupProblem;

  Demo() {
    qputenv("TAVELO_SYSDIR", QDir(dir.path()).filePath(QStringLiteral("sistema")).toUtf8());
    qputenv("TAVELO_RUNTIME_DIR", QDir(dir.path()).filePath(QStringLiteral("run")).toUtf8());
    QDir().mkpath(QDir(dir.path()).filePath(QStringLiteral("run")));
    const demo::Instalacao instalacao{QDir(dir.path()).filePath(QStringLiteral("dados")),
                                      QDir(dir.path()).filePath(QStringLiteral("bin"))};
    QString cfg, erro;
    if (!demo::instala(instalacao, &cfg, &erro)) {
      setupProblem = QStringLiteral("the demo was not installed: ") + erro;
      return;
    }
    ruvo = QDir(instalacao.pastaDados).filePath(QStringLiteral("RUVO.MDB"));
    cadastros = QDir(instalacao.pastaDados).filePath(QStringLiteral("CADASTROS.MDB"));
    if (!runSql(ruvo, kPieceRefusals, &erro)) {
      setupProblem = QStringLiteral("the refusals were not installed: ") + erro;
      return;
    }
    setMessageBoxHandler([this](const QString&, int style, const QString&) {
      // A box waits for the user in a loop of its own: messages come in. A
      // notice is not waited for.
      if (nested && !(style & vbAviso)) nested();
      return defaultAnswer(style);
    });
    core = std::make_unique<ManagerCore>();
    core->runner().setWindowWait(0);
    core->choice().setWindowWait(0);
    core->LeParametros(QStringLiteral("/cfg:") + cfg);
    if (!core->AbreBancoAulas()) {
      setupProblem = QStringLiteral("the demo's lesson database did not open");
      return;
    }
    for (const QString& l : queryRows(ruvo, QStringLiteral("SELECT AU_Cod FROM AU_Aulas ORDER BY AU_Cod")))
      lessons << l.toInt();
    for (const QString& r : queryRows(ruvo, QStringLiteral("SELECT RO_Cod FROM RO_Roteiros ORDER BY RO_Cod")))
      scripts << r.toInt();
    for (const QString& a : queryRows(cadastros, QStringLiteral("SELECT AL_Cod FROM AL_Alunos")))
      pupils << a.toInt();
    for (const QString& c : queryRows(cadastros, QStringLiteral("SELECT CL_Cod FROM CL_Classes")))
      classes << c.toInt();
    // What an author would send back: each lesson's authoring text, handed out
    // to be edited (one editing per lesson), read as the lesson programs read it.
    for (qint32 l : lessons) {
      const auto dado = core->texts().LeTextoEdicao(l);
      QString text = dado.ok() ? *dado : QString();
      lesson::Aula a;
      if (a.Le_TextoAula(text).accepted && a.Pecas.ubound(1) > 0 && a.Modos.ubound() > 0) edits.insert(l, a);
    }
    duplicatesBefore = duplicates();
  }

  QStringList duplicates() {
    return queryRows(ruvo,
                     QStringLiteral("SELECT 'P', AU_Cod, SP_SeqPeca, SP_SeqSubPeca FROM SP_SubPecas GROUP BY "
                                    "AU_Cod, SP_SeqPeca, SP_SeqSubPeca HAVING count(*) > 1 UNION ALL SELECT "
                                    "'M', AU_Cod, SM_Sequencia, 0 FROM SM_SubModos GROUP BY AU_Cod, "
                                    "SM_Sequencia HAVING count(*) > 1"));
  }

  template <typename T>
  static T pick(Reader& r, const QList<T>& list) {
    return list.isEmpty() ? T() : list.at(r.next(int(list.size())));
  }

  // An edited lesson: its pieces' texts changed, at times its bounds or a
  // piece removed, or a lesson that does not exist, or a text that is none;
  // at times a piece whose write fails.
  QString saveText(Reader& r, Save& save) {
    const int how = r.next(8);
    if (how == 0)
      return QStringLiteral(
          "(1,1)31999<SPÇ>1<SPÇ>1<SPÇ>0<SPÇ>0<SPÇ>0<SPÇ>0<SPÇ><SPÇ>x<SPÇ><SPÇ><SPÇ><SPÇ><SPÇ>0<PÇ><VAA>(1)");
    if (how == 1 || edits.isEmpty()) return QStringLiteral("(3,3)lixo");
    save.lesson = pick(r, edits.keys());
    lesson::Aula a = edits.value(save.lesson);
    if (how == 2) {
      const int rows = 1 + r.next(4), cols = 1 + r.next(4);
      lesson::Aula b = a;
      b.Pecas.redim(rows, cols);
      for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j)
          if (i <= a.Pecas.ubound(1) && j <= a.Pecas.ubound(2)) b.Pecas(i, j) = a.Pecas(i, j);
      a = b;
    }
    if (how == 3 && a.Pecas.ubound(1) > 1) a.Pecas(1 + r.next(a.Pecas.ubound(1)), 1).Nova = true;
    const bool refused = r.next(4) == 0;
    for (int i = 1; i <= a.Pecas.ubound(1); ++i)
      for (int j = 1; j <= a.Pecas.ubound(2); ++j) {
        a.Pecas(i, j).Texto =
            (refused && i == 1 && j == 1 ? kRefusedPiece : QString()) + QStringLiteral("e%1").arg(++tokens);
        // A piece marked new goes: its texts are not stored.
        if (!a.Pecas(i, 1).Nova && !a.Pecas(i, j).Nova) save.tokens << a.Pecas(i, j).Texto;
      }
    return a.Monta_TextoAula();
  }

  QString listText(Reader& r) {
    static const QStringList texts{QString(),
                                   QStringLiteral("EX"),
                                   QStringLiteral("1"),
                                   QStringLiteral("1;1;1;1;1;1"),
                                   QStringLiteral("0\tClick"),
                                   QStringLiteral("9001\tClick"),
                                   QStringLiteral("JOGO = 1\tManu"),
                                   QStringLiteral("MANUAL"),
                                   QStringLiteral("0\r\nd\t9001\t0\tr\r\n"),
                                   QStringLiteral("a\tb\tc\td\te\t9001\r\n")};
    return pick(r, texts);
  }

  // One message; answers (with a pupil set) are recorded as given.
  void send(Reader& r, bool inside) {
    // Edits come often, inside handlers most: what each author is told must hold.
    const quint32 code = r.next(inside ? 3 : 8) == 0 ? quint32(MSG_GRAVA_AULA) : 2059 + quint32(r.next(71));
    QString text;
    Save save;
    switch (code) {
      case MSG_EXECUTA_AULA:
        text = QString::number(pick(r, lessons)) + (r.next(4) == 0 ? QStringLiteral("EXEC") : QString());
        break;
      case MSG_EXECUTA_ROTEIRO: text = QString::number(r.next(5) == 0 ? 123456 : pick(r, scripts)); break;
      case MSG_PROXIMA:
      case MSG_ANTERIOR:
      case MSG_ENCERRA:
        // Answers only from outside a handler: inside one they wait, and who
        // gives them is known only when they are handled.
        if (!inside && r.next(3) != 0) {
          text = QStringLiteral("k%1,A;;;0").arg(++tokens, 7, 10, QLatin1Char('0'));
          const ManagerState& st = core->state();
          given.insert(text, Owner{st.AlunoAtual > 0 ? st.AlunoAtual : 0, st.ClasseAtual, st.RoteiroAtual});
        }
        break;
      case MSG_ALUNO: text = QString::number(pick(r, pupils)); break;
      case MSG_CLASSE: text = QString::number(pick(r, classes)); break;
      case MSG_GRAVA_AULA: text = saveText(r, save); break;
      case MSG_PEDE_AULA: text = QString::number(pick(r, lessons)); break;
      case MSG_ESCOLHA:
        text = (r.next(2) ? QStringLiteral("(CARAULA)%1").arg(pick(r, lessons))
                          : QStringLiteral("(CODROT)%1").arg(pick(r, scripts)));
        break;
      default: text = listText(r);
    }
    save.answer = core->TrataWM_COPYDATA(1, code, text);
    if (code == MSG_GRAVA_AULA && !save.tokens.isEmpty()) saves << save;
  }

  // The pupils' disk fills up or is freed.
  QString toggleFullLog() {
    QString erro;
    logFull = !logFull;
    if (!runSql(cadastros, {logFull ? kFullLog : QStringLiteral("DROP TRIGGER disco_cheio")}, &erro))
      return QStringLiteral("the full disk was not ") + (logFull ? "made: " : "freed: ") + erro;
    return QString();
  }

  // Once a step is over: the last edit of a lesson answered true is stored
  // whole; an edit answered false left nothing, then or later.
  QString checkSaves() {
    QHash<qint32, Save> lastTaken;
    for (const Save& s : saves)
      if (s.answer) lastTaken.insert(s.lesson, s);
    for (const Save& s : saves) {
      const QStringList stored =
          queryRows(ruvo, QStringLiteral("SELECT SP_Texto FROM SP_SubPecas WHERE AU_Cod = %1").arg(s.lesson));
      if (s.answer && lastTaken.value(s.lesson).tokens == s.tokens) {
        for (const QString& t : s.tokens)
          if (!stored.contains(t))
            return QStringLiteral("lesson %1 answered true but %2 is not stored").arg(s.lesson).arg(t);
      } else if (!s.answer) {
        for (const QString& t : s.tokens)
          if (stored.contains(t))
            return QStringLiteral("lesson %1 answered false but %2 was stored").arg(s.lesson).arg(t);
      }
    }
    saves.clear();
    return QString();
  }

  QString check() {
    const QStringList dups = duplicates();
    for (const QString& d : dups)
      if (!duplicatesBefore.contains(d)) return QStringLiteral("two rows at one place: ") + d;
    // Each answer with the rows that hold it.
    QHash<QString, QStringList> rowsOf;
    for (const QString& row : queryRows(
             cadastros, QStringLiteral("SELECT LG_Aluno, LG_Classe, RO_Cod, LG_Resp FROM LG_LogAulas"))) {
      const QStringList f = row.split(QLatin1Char('\t'));
      if (f.size() < 4) continue;
      for (const QString& answer : f[3].split(QLatin1Char(':'), Qt::SkipEmptyParts)) rowsOf[answer] << row;
    }
    for (auto it = given.constBegin(); it != given.constEnd(); ++it) {
      const QStringList rows = rowsOf.value(it.key());
      const Owner& o = it.value();
      if (o.aluno == 0) {
        if (!rows.isEmpty())
          return QStringLiteral("answer %1, given without a pupil, was logged: %2").arg(it.key(), rows[0]);
        continue;
      }
      if (rows.size() != 1)
        return QStringLiteral("answer %1 is in %2 log rows").arg(it.key()).arg(rows.size());
      const QStringList f = rows[0].split(QLatin1Char('\t'));
      if (f[0].toInt() != o.aluno || f[1].toInt() != o.classe || f[2].toInt() != o.roteiro)
        return QStringLiteral("answer %1 given by %2/%3 in script %4 was logged as %5")
            .arg(it.key())
            .arg(o.aluno)
            .arg(o.classe)
            .arg(o.roteiro)
            .arg(rows[0]);
    }
    return QString();
  }
};

Demo& demoManager() {
  static Demo d;
  return d;
}

}  // namespace

QString checkDispatch(const QByteArray& bytes) {
  Demo& d = demoManager();
  if (!d.setupProblem.isEmpty()) return d.setupProblem;
  Reader r(bytes);
  // Messages that a save's sets or a message box let in: a few per sequence.
  int budget = 3;
  d.nested = [&] {
    if (budget <= 0 || r.next(3) != 0) return;
    --budget;
    d.send(r, true);
  };
  QList<QMetaObject::Connection> hooks;
  for (int n = 0; n < 40 && !r.done(); ++n) {
    for (const char* set : {"RSOpcao", "RSSubM"})
      if (d.core->BDAulas().ExisteAlias(QString::fromLatin1(set)))
        if (db::RecordSet* rs = d.core->BDAulas().GetRecordSet(QString::fromLatin1(set)))
          hooks << QObject::connect(rs, &db::RecordSet::rowsChanged, [&] { d.nested(); });
    if (r.next(8) == 0)
      if (const QString p = d.toggleFullLog(); !p.isEmpty()) return p;
    d.send(r, false);
    for (const auto& h : hooks) QObject::disconnect(h);
    hooks.clear();
    if (const QString p = d.checkSaves(); !p.isEmpty()) return p;
  }
  // The window waits' continuations, then the run's end and the last chance to write.
  QCoreApplication::processEvents();
  if (const QString p = d.checkSaves(); !p.isEmpty()) return p;
  if (d.logFull)
    if (const QString p = d.toggleFullLog(); !p.isEmpty()) return p;
  d.nested = nullptr;
  d.core->TrataWM_COPYDATA(1, MSG_ENCERRA, QString());
  d.core->answerLog().writer().flush(1000);
  if (!d.core->answerLog().writer().pending().isEmpty())
    return QStringLiteral("answers still waiting to be logged");
  return d.check();
}

}  // namespace tavelo::manager::test
