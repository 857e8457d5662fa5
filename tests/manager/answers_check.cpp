#include "tests/manager/answers_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <memory>

#include "common/transport/cod_mensagem.h"
#include "common/util/launcher.h"
#include "common/util/msgbox.h"
#include "demo/instalacao.h"
#include "manager/core/manager_core.h"
#include "support/answer_oracle.h"
#include "support/fake_hub.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo::manager::test {
namespace {

// The lesson runner's window, as the sender of the teacher's choices.
constexpr qint32 kLessonRunner = 2;

const QString kRefusal = QStringLiteral(
    "CREATE TRIGGER disco_cheio BEFORE INSERT ON LG_LogAulas BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");

// The demo installed once per process, with what the teacher may choose in it.
struct Installed {
  QTemporaryDir dir;
  QString cfg;
  QString cadastros;
  // Programs are not started and documents not opened (installed for the
  // process's lifetime).
  RecordingProgramRunner runs;
  RecordingDocumentOpener documents;
  QStringList scripts;
  QStringList lessons;
  QList<qint32> pupils{0, 77};
  QList<qint32> classes{0, 88};
  QString problem;

  Installed() {
    const demo::Instalacao instalacao{QDir(dir.path()).filePath(QStringLiteral("dados")),
                                      QDir(dir.path()).filePath(QStringLiteral("bin"))};
    environment();
    QString erro;
    if (!demo::instala(instalacao, &cfg, &erro)) {
      problem = QStringLiteral("the demo was not installed: ") + erro;
      return;
    }
    cadastros = QDir(instalacao.pastaDados).filePath(QStringLiteral("CADASTROS.MDB"));
    const QString ruvo = QDir(instalacao.pastaDados).filePath(QStringLiteral("RUVO.MDB"));
    scripts = queryRows(ruvo, QStringLiteral("SELECT DISTINCT RO_Cod FROM ROxAU ORDER BY RO_Cod"));
    // A script the lesson runner asks for that the catalogue does not hold.
    scripts << QStringLiteral("123456");
    lessons = queryRows(ruvo, QStringLiteral("SELECT AU_Cod FROM AU_Aulas ORDER BY AU_Cod LIMIT 6"));
    lessons << QStringLiteral("2610EXEC");
    for (const QString& a : queryRows(cadastros, QStringLiteral("SELECT AL_Cod FROM AL_Alunos")))
      pupils << a.toInt();
    for (const QString& c : queryRows(cadastros, QStringLiteral("SELECT CL_Cod FROM CL_Classes")))
      classes << c.toInt();
  }

  // The folders of this installation for the programs of this process.
  void environment() {
    qputenv("TAVELO_SYSDIR", QDir(dir.path()).filePath(QStringLiteral("sistema")).toUtf8());
    qputenv("TAVELO_RUNTIME_DIR", QDir(dir.path()).filePath(QStringLiteral("run")).toUtf8());
    QDir().mkpath(QDir(dir.path()).filePath(QStringLiteral("run")));
  }
};

Installed& installed() {
  static Installed i;
  return i;
}

// The manager as the pupil's sequences drive it: the player is a window of
// this process that takes every lesson; the other lesson programs never come.
class ManagerHub : public tavelo::test::HubSobTeste {
 public:
  ManagerHub() : in_(installed()) {
    in_.environment();
    setMessageBoxHandler([](const QString&, int style, const QString&) { return defaultAnswer(style); });
    (void)runSql(in_.cadastros, {QStringLiteral("DROP TRIGGER IF EXISTS disco_cheio"),
                                 QStringLiteral("DELETE FROM LG_LogAulas")});
    player_ = std::make_unique<tavelo::test::FakeHub>(caption::Player);
    // The player takes each lesson at once and says it is ready inside its
    // send; asked for the answers it has not reported, it sends them inside the ask.
    player_->onMessage([this](const tavelo::test::HubMessage& m) {
      if (m.code == MSG_TEXTO_AULA) core_->TrataWM_COPYDATA(player_->handle(), MSG_DADOS_JOGO, QString());
      if (m.code == MSG_HISTORICO && perguntado_) perguntado_();
    });
    core_ = std::make_unique<ManagerCore>();
    core_->runner().setWindowWait(0);
    core_->choice().setWindowWait(0);
    core_->LeParametros(QStringLiteral("/cfg:") + in_.cfg + QStringLiteral(" /ALU:77 /CLASSE:88"));
    opened_ = core_->AbreBancoAulas();
    // The manager's own window, as the sender of what it sends.
    core_->state().hWndKestal = 1;
  }
  QString problem() const {
    if (!in_.problem.isEmpty()) return in_.problem;
    return opened_ ? QString() : QStringLiteral("the demo's lesson database did not open");
  }

  tavelo::test::DonoResposta inicio() const override {
    return {core_->state().AlunoAtual, core_->state().ClasseAtual, 0};
  }
  bool recebe(quint32 code, const QString& text) override {
    const bool fromRunner = code == MSG_ALUNO || code == MSG_CLASSE;
    return core_->TrataWM_COPYDATA(fromRunner ? kLessonRunner : player_->handle(), code, text);
  }
  // Any script the lesson runner asks for is the current one from then on,
  // found in the catalogue or not.
  int roteiros() const override { return int(in_.scripts.size()); }
  std::optional<qint32> clicaRoteiro(int k) override {
    core_->TrataWM_COPYDATA(kLessonRunner, MSG_EXECUTA_ROTEIRO, in_.scripts[k]);
    return in_.scripts[k].toInt();
  }
  QStringList aulasPorCodigo() const override { return in_.lessons; }
  QList<qint32> alunos() const override { return in_.pupils; }
  QList<qint32> classes() const override { return in_.classes; }
  void recusaGravacoes(bool refuse) override {
    (void)runSql(in_.cadastros, {refuse ? kRefusal : QStringLiteral("DROP TRIGGER IF EXISTS disco_cheio")});
  }
  int aulasDoPlayer() const override { return player_->count(MSG_TEXTO_AULA); }
  // The lesson runner's history request (2111 as well): never an answer.
  int outros() const override { return 1; }
  void outro(int, const std::function<int(int)>& escolhe) override {
    static const QStringList requests{QString(), QStringLiteral("a\tb\tc\td\te\t9001\r\n"),
                                      QStringLiteral("0\r\nd\t9001\t0\tr\r\n")};
    core_->TrataWM_COPYDATA(kLessonRunner, MSG_HISTORICO, requests[escolhe(int(requests.size()))]);
  }
  void encerra() override {
    bool closed = false;
    core_->FecharKestal([&closed] { closed = true; });
    // The window waits' continuations and the close, which runs behind them.
    for (int i = 0; i < 10 && !closed; ++i) QCoreApplication::processEvents();
  }
  QList<tavelo::test::LinhaLogAulas> linhas() override {
    QList<tavelo::test::LinhaLogAulas> rows;
    for (const QString& row : queryRows(
             in_.cadastros, QStringLiteral("SELECT LG_Aluno, LG_Classe, RO_Cod, LG_Resp FROM LG_LogAulas"))) {
      const QStringList f = row.split(QLatin1Char('\t'));
      if (f.size() >= 4)
        rows << tavelo::test::LinhaLogAulas{f[0].toInt(), f[1].toInt(), f[2].toInt(), f.mid(3).join('\t')};
    }
    return rows;
  }

 private:
  Installed& in_;
  std::unique_ptr<tavelo::test::FakeHub> player_;
  std::unique_ptr<ManagerCore> core_;
  bool opened_ = false;
};

}  // namespace

QString checkPupilAnswers(const QByteArray& bytes, QStringList* diary) {
  ManagerHub hub;
  if (const QString p = hub.problem(); !p.isEmpty()) return p;
  qsizetype i = 0;
  const auto choose = [&](int n) { return n <= 1 ? 0 : (i < bytes.size() ? quint8(bytes[i++]) : 0) % n; };
  return tavelo::test::verificaSequenciaDoAluno(hub, choose, int(qMin<qsizetype>(bytes.size() / 2, 300)),
                                                diary);
}

}  // namespace tavelo::manager::test
