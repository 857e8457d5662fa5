/*
 * Drives one BlocksCore through pupil message sequences chosen from a byte buffer, for
 * tavelo::test::verificaSequenciaDoAluno. verificaMensagens builds a fresh HubZududo and turns
 * each byte into a choice, then runs at most min(size/2, 300) steps. The hub answers the check's
 * questions about scripts, pupils, classes, lesson codes and written rows. It also performs
 * clicks, block changes, refused writes and stray messages through the core's gate. All hubs in
 * the process share one Ambiente: one installation, boxes answered with their defaults, and
 * documents recorded instead of opened.
 */
#include "tests/blocks/despachante_check.h"

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <optional>

#include "blocks/core/blocks_core.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/launcher.h"
#include "common/util/msgbox.h"
#include "support/answer_oracle.h"
#include "support/text_mutation.h"
#include "tests/blocks/blocks_fixture.h"

namespace tavelo::blocks::test {
namespace {

// Blocks of scripts of every lesson kind and length, none among them.
QList<QList<Roteiro>> blocosDoTeste() {
  // Each lesson kind of the runner is represented once. The last one names "calc" in lower case,
  // where the calc lesson uses "Calc".
  const Licao ruvo{"a", linhaAula(101), "Ruvo", "jogo.htm;O jogo"};
  const Licao calc{"c", "2610", "Calc"};
  const Licao html{"h", "(1,1)x<SPÇ><SPÇ><SPÇ><SPÇ><SPÇ><SPÇ><SPÇ><SPÇ>pagina.htm<SPÇ>", "HTML"};
  const Licao livro{"l", linhaAula(103), "Dicionario"};
  const Licao desenho{"d", "7", "Zudozir"};
  const Licao historia{"f", linhaAula(104), "Frel"};
  const Licao estranho{"x", linhaAula(105), "calc"};
  // The first block holds five scripts, including one with no lessons and one with an empty code.
  // The second holds one. clicaRoteiro maps button k to entry k-1 of the open block.
  return {{Roteiro{"Um", "4001", {ruvo}}, Roteiro{"Dois", "4002", {ruvo, calc}},
           Roteiro{"Todos", "4003", {ruvo, html, livro, desenho, historia, estranho, calc}},
           Roteiro{"Vazio", "4004", {}}, Roteiro{"Sem código", "", {ruvo, ruvo}}},
          {Roteiro{"Outro", "5001", {calc, ruvo, ruvo}}}};
}

// The checks run in this process: boxes answered at once, documents not opened.
struct Ambiente {
  // Both handlers are process-wide, so they are installed once when the shared Ambiente is first
  // built.
  Ambiente() {
    setMessageBoxHandler([](const QString&, int estilo, const QString&) { return defaultAnswer(estilo); });
    setDocumentOpener(&documentos);
  }
  Instalacao inst;
  RecordingDocumentOpener documentos;
};

// This is a function-local static: it is built on the first call and reused by every hub. Rows and
// triggers therefore outlive one hub, which is why HubZududo's constructor clears them.
Ambiente& ambiente() {
  static Ambiente a;
  return a;
}

// Statements on the pupils' database through a connection of the check's own.
QStringList sql(const QString& arquivo, const QString& comando) {
  // One fixed connection name is used. Each call adds it and then removes it, so calls do not
  // overlap.
  const QString nome = QStringLiteral("despachante_check");
  QStringList linhas;
  {
    // db and the query live in this inner block. They are destroyed before removeDatabase, which
    // Qt needs so that the connection is no longer in use.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
    db.setDatabaseName(arquivo);
    if (db.open()) {
      QSqlQuery q(db);
      if (q.exec(comando))
        while (q.next()) {
          QStringList c;
          // Exactly four columns are read per row. A statement without a result set, or a failed
          // open or exec, returns an empty list with no error.
          for (int k = 0; k < 4; ++k) c << q.value(k).toString();
          linhas << c.join(QLatin1Char('\t'));
        }
    }
  }
  QSqlDatabase::removeDatabase(nome);
  return linhas;
}

// The block runner as the pupil's sequences drive it: two blocks (one open at
// a time), the answer log in the fixture's pupils' database, the other
// programs' windows there or published when started.
class HubZududo : public tavelo::test::HubSobTeste {
 public:
  // The onStart registrations come first, so that starting a program publishes its window. A
  // failed LeParametros is kept in pronto_ and makes verificaMensagens stop before any step.
  HubZududo() {
    Ambiente& a = ambiente();
    programas_.onStart(QStringLiteral("ruvo"), caption::Player);
    programas_.onStart(QStringLiteral("calc"), caption::Calculator);
    programas_.onStart(QStringLiteral("vudero"), caption::BookViewer);
    programas_.onStart(QStringLiteral("zudozir"), caption::DrawingEditor);
    programas_.onStart(QStringLiteral("frel"), caption::StoryBoard);
    pronto_ = core_.LeParametros(QStringLiteral("/CD /CFG:") + a.inst.cfg());
    core_.AbreCadastro();
    core_.iniciaEstado();
    // The player takes each lesson at once and says it is ready inside its send.
    // Asked for the answers it has not reported, it sends them inside the ask.
    programas_.duranteEnvio = [this](const FakePrograms::Sent& s) {
      // Only sends to the player's window get reactions. A lesson text is answered with the ready
      // message inside the send itself.
      if (s.to != programas_.windows.value(caption::Player)) return;
      if (s.code == MSG_TEXTO_AULA) core_.recebe(MSG_DADOS_JOGO, QString(), s.to);
      if (s.code == MSG_HISTORICO && perguntado_) perguntado_();
    };
    // The trigger and rows left by an earlier hub on the shared database are cleared so every run
    // starts empty.
    sql(cadastros(), QStringLiteral("DROP TRIGGER IF EXISTS recusa"));
    sql(cadastros(), QStringLiteral("DELETE FROM LG_LogAulas"));
    core_.estado().NomeDisc = QStringLiteral("Matemática");
  }
  bool pronto() const { return pronto_; }
  BlocksCore& core() { return core_; }

  tavelo::test::DonoResposta inicio() const override { return {9999, 9999, 0}; }
  // The player's messages come from its window; the teacher's choices from the lesson runner's.
  bool recebe(quint32 codigo, const QString& texto) override {
    // Pupil and class choices arrive with window 0; everything else arrives from the player's
    // window.
    const bool doProfessor = codigo == MSG_ALUNO || codigo == MSG_CLASSE;
    return core_.recebe(codigo, texto, doProfessor ? 0 : programas_.windows.value(caption::Player));
  }

  // Buttons 1 to 5 of the open block, and clicks that name no script.
  int roteiros() const override { return 8; }
  // The click always reaches executaRoteiro, even for buttons 6 to 8 or when no block is open. The
  // expected outcome is worked out afterwards. Example: with the second block open, k=2 is out of
  // range and gives nullopt. A script in range and allowed that did not start is recorded as a
  // problem.
  std::optional<qint32> clicaRoteiro(int k) override {
    bool iniciou = false;
    core_.gate().run([this, k, &iniciou] { iniciou = core_.executaRoteiro(k); });
    if (aberto_ < 0 || k < 1 || k > bs_[aberto_].size()) return std::nullopt;
    const Roteiro& r = bs_[aberto_][k - 1];
    if (!permitidos_.isEmpty() && !permitidos_.contains(r.codigo)) return std::nullopt;
    if (!iniciou) {
      problema_ = QStringLiteral("the click on script %1 did not start it").arg(k);
      return std::nullopt;
    }
    // The script with an empty code yields 0 here.
    return r.codigo.toInt();
  }
  int blocos() const override { return int(bs_.size()); }
  void abreBloco(int k) override {
    core_.gate().run([this, k] {
      core_.estado().TextoBloco = textoBloco(bs_[k]);
      core_.CarregaRoteiros();
      // Another discipline's block: the running script keeps its own.
      core_.estado().NomeDisc = k == 0 ? QStringLiteral("Matemática") : QStringLiteral("Português");
    });
    // aberto_ changes only after the block has been loaded inside the gate.
    aberto_ = k;
  }
  QStringList aulasPorCodigo() const override {
    return {QStringLiteral("2610"), QStringLiteral("2610EXEC"), QStringLiteral("101"),
            QStringLiteral("12345678"), QStringLiteral("9999")};
  }
  // The list includes 0 and a negative number, as well as the default 9999.
  QList<qint32> alunos() const override { return {9999, 12, 77, 0, -7}; }
  QList<qint32> classes() const override { return {9999, 31, 0}; }
  // While the trigger exists, every insert into LG_LogAulas aborts, so the core's log writes fail
  // until it is dropped.
  void recusaGravacoes(bool recusa) override {
    sql(cadastros(), recusa ? QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON LG_LogAulas BEGIN "
                                             "SELECT RAISE(ABORT, 'recusado'); END")
                            : QStringLiteral("DROP TRIGGER IF EXISTS recusa"));
  }
  int aulasDoPlayer() const override {
    const qint32 player = programas_.windows.value(caption::Player);
    // This is 0 until the player's window has been published.
    return player == 0 ? 0 : int(programas_.texts(MSG_TEXTO_AULA, player).size());
  }
  QString problemaDoPasso() override {
    // problema_ is never cleared here, so once set it is reported at every later step.
    if (!problema_.isEmpty()) return problema_;
    // The walk never reads a lesson outside the script it follows.
    const mDravin& st = core_.estado();
    const int n = int(st.EmCurso.roteiro.aulas.size()) - 1;
    // For a script of 3 lessons, n is 2 and AulaAtual may range from 0 to 3. For a script with no
    // lessons, n is -1 and the check is skipped.
    if (st.EmCurso.iniciado && n >= 0 && (st.AulaAtual < 0 || st.AulaAtual > n + 1))
      return QStringLiteral("AulaAtual %1 outside the script of %2 lessons").arg(st.AulaAtual).arg(n);
    return QString();
  }
  // Messages of every other code with the replies' texts, their changes or
  // raw bytes; the allowed-scripts list set or cleared.
  int outros() const override { return 2; }
  void outro(int k, const std::function<int(int)>& escolhe) override {
    // Choice 1 toggles the allowed list between empty and 4001 plus 5001. It is written as
    // "4001\r\n5001\r\n", and clicaRoteiro reads permitidos_ when judging a click.
    if (k == 1) {
      permitidos_ =
          permitidos_.isEmpty() ? QStringList{QStringLiteral("4001"), QStringLiteral("5001")} : QStringList{};
      QString lista;
      for (const QString& c : permitidos_) lista += c + QStringLiteral("\r\n");
      core_.estado().RoteirosSelecionados = lista;
      return;
    }
    static const QList<quint32> comAsRespostas{MSG_PROXIMA,   MSG_ANTERIOR, MSG_ENCERRA,
                                               MSG_HISTORICO, MSG_ALUNO,    MSG_CLASSE};
    quint32 codigo = 0;
    // Any code that carries answers is drawn again, so that only other codes reach the core here.
    do {
      codigo = MSG_PRIMEIRA + quint32(escolhe(int(MSG_ULTIMA - MSG_PRIMEIRA + 1)));
    } while (comAsRespostas.contains(codigo));
    const QStringList sementes = respostasSemente();
    QString texto = sementes[escolhe(int(sementes.size()))];
    // The mutation generator is seeded from one more choice, so a given byte buffer replays the
    // same texts. Zero to three mutations are applied.
    QRandomGenerator rng{quint32(escolhe(256))};
    static const QStringList pedacos{QStringLiteral(","), QStringLiteral(";"),      QStringLiteral(":"),
                                     QStringLiteral("A"), QStringLiteral("E"),      QStringLiteral("EXEC"),
                                     QStringLiteral("#"), QStringLiteral("<TIPO>"), QStringLiteral("9")};
    for (int m = escolhe(4); m > 0; --m) texto = tavelo::test::mutateWithPieces(texto, rng, pedacos, 8);
    core_.recebe(codigo, texto);
  }
  void encerra() override {
    // The trigger is dropped first so that rows held back during the run can be written at the
    // close.
    recusaGravacoes(false);
    core_.avisaFechamento();
  }
  QList<tavelo::test::LinhaLogAulas> linhas() override {
    QList<tavelo::test::LinhaLogAulas> l;
    for (const QString& linha :
         sql(cadastros(), QStringLiteral("SELECT LG_Aluno, LG_Classe, RO_Cod, LG_Resp FROM LG_LogAulas"))) {
      const QStringList f = linha.split(QLatin1Char('\t'));
      // Fields after the third are joined back with tabs, so an answer that itself holds a tab
      // keeps it.
      l << tavelo::test::LinhaLogAulas{f[0].toInt(), f[1].toInt(), f[2].toInt(), f.mid(3).join('\t')};
    }
    return l;
  }

 private:
  static QString cadastros() { return ambiente().inst.cadastros(); }

  QList<QList<Roteiro>> bs_ = blocosDoTeste();
  int aberto_ = -1;
  QStringList permitidos_;
  QString problema_;
  // programas_ and host_ are declared before core_, so they are constructed before it receives
  // references to them.
  FakePrograms programas_;
  NoHost host_;
  BlocksCore core_{host_, programas_};
  bool pronto_ = false;
};

}  // namespace

// These seed texts are answer-shaped strings, lesson codes, pupil numbers, words and an empty
// text; outro mutates them.
QStringList respostasSemente() {
  return {QString(),
          QStringLiteral("2,A;;;1"),
          QStringLiteral("5,A;7,E;3,A;;;2"),
          QStringLiteral("4,E;ALICE ERA;;0"),
          QStringLiteral("3,A,Ana;4,E,Bia;;;1;0;1"),
          QStringLiteral("12,A;;BOLA;3"),
          QStringLiteral("2610"),
          QStringLiteral("2610EXEC"),
          QStringLiteral("12345678"),
          QStringLiteral("9999"),
          QStringLiteral("9001"),
          QStringLiteral("0"),
          QStringLiteral("-7"),
          QStringLiteral("ESCONDE"),
          QStringLiteral("PRIMEIRA"),
          QStringLiteral("1#jogo.htm;O jogo")};
}

QString verificaMensagens(const std::uint8_t* dados, std::size_t tamanho, QStringList* diario) {
  HubZududo hub;
  if (!hub.pronto()) return QStringLiteral("no configuration");
  std::size_t i = 0;
  // A choice among n>1 options takes the next byte modulo n, while n<=1 takes no byte. After the
  // buffer runs out every choice is 0. For example, 100 bytes give 50 steps and 1000 bytes give
  // 300.
  const auto escolhe = [&](int n) { return n <= 1 ? 0 : (i < tamanho ? dados[i++] : 0) % n; };
  return tavelo::test::verificaSequenciaDoAluno(hub, escolhe, int(std::min<std::size_t>(tamanho / 2, 300)),
                                                diario);
}

}  // namespace tavelo::blocks::test
