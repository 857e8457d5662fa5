// The block register on two machines: two lesson runners as real programs,
// each on a machine of its own (its virtual X display, its window registry and
// a script manager of its own that answers the lesson tree and the blocks'
// requests), on one pupils' database. Their teachers open the block register
// of class 1 and, in a random run driven by xdotool, browse the blocks, rename
// them, renumber them, move them to the other class, add scripts with a right
// click on the main window's script buttons (a button clicked twice lists its
// script twice), leave them unsaved for a while, take scripts out ("Tira", on
// any line of the list, either of two equal ones), delete blocks and make new
// ones, and answer the other-machine question either way.
//
// The oracle is a model of what each teacher was shown (the register's set as
// it last read it, the block on screen with the scripts read when it showed,
// the lines added since, the name, number and teacher its boxes hold) and of
// the rows stored: a save writes what its teacher's boxes changed and the
// lines she added over the block as stored now; what the other machine
// changed and she did not stays; what both changed is asked about; a block
// deleted meanwhile takes no save. "Tira" takes the script out of the block
// shown and every line of it off the list, which is read again: the block as
// stored, then the other lines added, kept only while that block is the one
// shown. The lines the list holds are the ones a "Tira" picks by place and a
// save stores. After every step the rows stored are the model's, no script is
// under no block, no class holds a script twice and no block made takes the
// row another block had (the register knows a block by its row).
// Replay a run with TAVELO_SEMENTE=<seed>.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QToolButton>
#include <QUuid>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "common/db/bd.h"
#include "common/schema/schema.h"
#include "common/transport/cod_mensagem.h"
#include "common/ui/imagem_botao.h"
#include "lessons/forms/blocos_hist.h"
#include "lessons/forms/f.h"
#include "lessons/forms/f_hist.h"
#include "support/peer_process.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/wait.h"
#include "support/x_tools.h"
#include "tests/lessons/nucleo_teste.h"

namespace tavelo::lessons {
namespace {

// The scripts the main window shows, 71 to 75: their buttons lie clear of the
// history window, which covers the right of the main one.
constexpr int kRoteiros = 5;
constexpr int kVbSim = 6, kVbNao = 7;

// The middle of a control in its top-level window's coordinates.
QPoint meio(const QWidget* w) { return w->mapTo(w->window(), w->rect().center()); }

QString escapa(QString t) {
  return t.replace(QLatin1Char('\t'), QLatin1String("\\t"))
      .replace(QLatin1String("\r\n"), QLatin1String("\\r\\n"));
}

// The script manager of each machine: the lesson tree down to six scripts,
// one item at every level above them (the runner walks down by itself).
QString arvore() {
  QString linhas;
  const auto regra = [&](quint32 codigo, const QString& resposta) {
    linhas += QStringLiteral("%1\t*\t%1\t%2\n").arg(codigo).arg(escapa(resposta));
  };
  regra(MSG_LISTA_DISCIPLINAS, QStringLiteral("11\tAtenção\t\t\r\n"));
  regra(MSG_LISTA_PROJETOS, QStringLiteral("21\tProjeto\t\t\r\n"));
  regra(MSG_LISTA_TOPICOS, QStringLiteral("31\tTópico\t\t\r\n"));
  regra(MSG_LISTA_TEMAS, QStringLiteral("41\tTema\t\t\r\n"));
  regra(MSG_LISTA_NIVEIS, QStringLiteral("51\tN1\t\t\t1\r\n"));
  regra(MSG_LISTA_DISC_ROTEIRO, QStringLiteral("61\tAtenção\t\t\r\n"));
  QString roteiros;
  for (int k = 0; k < kRoteiros; ++k) roteiros += QStringLiteral("%1\tRoteiro %1\t\t\r\n").arg(71 + k);
  regra(MSG_LISTA_ROTEIROS, roteiros);
  return linhas;
}

// A block row and the script rows under a class and number.
struct Bloco {
  qint64 chave = 0;
  qint32 classe = 0;
  int numero = 0;
  QString nome;
};
struct Linha {
  qint32 classe = 0;
  int numero = 0;
  qint32 roteiro = 0;
  bool operator<(const Linha& o) const {
    return std::tie(classe, numero, roteiro) < std::tie(o.classe, o.numero, o.roteiro);
  }
  bool operator==(const Linha&) const = default;
};

// The rows as the model holds them (what the saves left).
struct Banco {
  std::map<qint64, Bloco> blocos;
  QList<Linha> linhas;

  // The scripts under a class and number, in the order of their rows (the
  // order the register asks for them and the list shows them).
  QList<qint32> roteirosDe(qint32 classe, int numero) const {
    QList<qint32> r;
    for (const Linha& l : linhas)
      if (l.classe == classe && l.numero == numero) r << l.roteiro;
    return r;
  }
  bool classeTem(qint32 classe, qint32 roteiro) const {
    return std::any_of(linhas.begin(), linhas.end(),
                       [&](const Linha& l) { return l.classe == classe && l.roteiro == roteiro; });
  }
  // The class's blocks as the register reads them: by number.
  QList<Bloco> daClasse(qint32 classe) const {
    QList<Bloco> r;
    for (const auto& [k, b] : blocos)
      if (b.classe == classe) r << b;
    std::stable_sort(r.begin(), r.end(), [](const Bloco& a, const Bloco& b) { return a.numero < b.numero; });
    return r;
  }
  QStringList texto() const {
    QStringList t;
    for (const auto& [k, b] : blocos)
      t << QStringLiteral("B %1 %2 %3 %4").arg(k).arg(b.classe).arg(b.numero).arg(b.nome);
    QList<Linha> l = linhas;
    std::sort(l.begin(), l.end());
    for (const Linha& x : l) t << QStringLiteral("R %1 %2 %3").arg(x.classe).arg(x.numero).arg(x.roteiro);
    return t;
  }
};

// What one teacher sees of the register.
struct Vista {
  QList<Bloco> conjunto;        // the register's set as it last read it
  int pos = -1;                 // the block on screen in it (-1: none)
  QList<qint32> mostrados;      // its scripts when it showed
  QList<qint32> acrescentados;  // lines added by a right click since
  bool numeroLivre = false;     // the number box can be changed
  qint32 classe = 1;            // the class the teacher list shows: a save puts the block there
  // The name and number boxes: a save writes them; one refused ("Número de
  // Bloco já Existente") leaves what was typed there for the next save.
  QString nome;
  int numero = 0;
};

struct Maquina {
  std::unique_ptr<test::PlayerSandbox> box;
  std::unique_ptr<test::VirtualDisplay> tela;
  std::unique_ptr<test::Xdo> x;
  std::unique_ptr<test::PeerProcess> gerente;
  QProcess* siltra = nullptr;
  QString principal, historico;  // the two windows
  QString respostas;             // the answers its next questions take
  Vista v;
};

class BlocosEmDuasMaquinas : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::requireOrSkip(QStringList{QStringLiteral("Xvfb"), QStringLiteral("xdotool")})) return;
    ASSERT_TRUE(dir_.isValid());
    const QString dados = dir_.filePath(QStringLiteral("dados"));
    QDir().mkpath(dados);
    banco_ = dados + QStringLiteral("/CADASTROS.MDB");
    ASSERT_TRUE(schema::criaBancoCadastros(banco_));
    executa(
        {"INSERT INTO CL_Classes (CL_Cod, CL_Nome, CL_Prof, CL_Senha) VALUES (1, '1A', 'Rita', 'abc'), "
         "(2, '2B', 'Tom', '')",
         "INSERT INTO AL_Alunos (AL_Cod, AL_Nome) VALUES (10, 'Ana')",
         "INSERT INTO CLxAL (AL_Cod, CL_Cod) VALUES (10, 1)",
         "INSERT INTO BL_Zududo (BL_Cod, BL_Nome, CL_Cod) VALUES (1, 'Cores', 1), (2, 'Formas', 1), "
         "(1, 'Outro', 2)",
         "INSERT INTO BLxRO (BL_Cod, RO_Cod, CL_Cod) VALUES (1, 71, 1), (1, 72, 1), (2, 73, 1), (1, 71, 2)"});
    esperado_ = lidoDoBanco();
    for (const auto& [k, b] : esperado_.blocos) chaves_.insert(k);
    cfg_ = dir_.filePath(QStringLiteral("RUVO_CNF.TXT"));
    {
      QFile f(cfg_);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(
          ("RUVO_CAD=" + dados + "\r\nRUVO_EXE=" + dir_.filePath(QStringLiteral("exe")) + "\r\n").toUtf8());
    }
    const QString fixture = dir_.filePath(QStringLiteral("arvore.txt"));
    {
      QFile f(fixture);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(arvore().toUtf8());
    }
    // The windows laid out as the program lays them out, to find the controls.
    ASSERT_TRUE(bd_.Source(banco_, SourceMode::ReadOnly));
    f_ = std::make_unique<F>(n_.core);
    f_->show();
    QString roteiros;
    for (int k = 0; k < kRoteiros; ++k) roteiros += QStringLiteral("%1\tRoteiro %1\t\t\r\n").arg(71 + k);
    n_.recebe(MSG_LISTA_ROTEIROS, roteiros);
    ASSERT_EQ(f_->botoesCriados(), kRoteiros);
    h_ = std::make_unique<FHist>(n_.core, bd_, f_.get());
    h_->show();
    bl_ = h_->blocos();

    for (int m = 0; m < 2; ++m) {
      Maquina& q = maquinas_[m];
      q.box = std::make_unique<test::PlayerSandbox>();
      q.tela = std::make_unique<test::VirtualDisplay>();
      ASSERT_FALSE(q.tela->display().isEmpty());
      q.x = std::make_unique<test::Xdo>(q.tela->display());
      q.box->setDisplay(q.tela->display());
      q.respostas = q.box->path(QStringLiteral("respostas"));
      q.box->setEnv(QStringLiteral("TAVELO_MSGBOX_RESPOSTA"), q.respostas);
      q.box->setEnv(QStringLiteral("TAVELO_FAKE_ZUDUDO"), QStringLiteral("1"));
      q.box->setEnv(QStringLiteral("TAVELO_FAKE_REPLIES"), fixture);
      q.gerente = std::make_unique<test::PeerProcess>(*q.box, caption::ScriptManager);
      ASSERT_TRUE(q.gerente->started());
      q.siltra = q.box->start(QStringLiteral("siltra"), {"/cfg:" + cfg_, "/ALU:10", "/CLASSE:1"},
                              caption::LessonRunnerPrefix, 0);
      ASSERT_NE(q.siltra, nullptr);
      q.principal = q.x->waitForWindow(QStringLiteral("^Tavelo \\|"), 30000);
      ASSERT_FALSE(q.principal.isEmpty());
      ASSERT_TRUE(q.gerente->waitFor(MSG_LISTA_ROTEIROS)) << "the runner did not reach the scripts";
      ASSERT_FALSE(test::waitForPaintedWindow(q.tela->display(), q.principal).isNull());
    }
    pronto_ = true;
  }

  void TearDown() override {
    for (Maquina& q : maquinas_)
      if (q.siltra) q.siltra->terminate();
    for (Maquina& q : maquinas_)
      if (q.siltra) test::PlayerSandbox::waitForExit(q.siltra, 20000);
    h_.reset();
    f_.reset();
  }

  void executa(const QList<const char*>& sql) {
    const QString nome = QUuid::createUuid().toString();
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
      db.setDatabaseName(banco_);
      ASSERT_TRUE(db.open());
      for (const char* s : sql) ASSERT_TRUE(QSqlQuery(db).exec(QString::fromUtf8(s))) << s;
    }
    QSqlDatabase::removeDatabase(nome);
  }

  Banco lidoDoBanco() const {
    Banco b;
    const QString nome = QUuid::createUuid().toString();
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
      db.setDatabaseName(banco_);
      if (db.open()) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT rowid, CL_Cod, BL_Cod, BL_Nome FROM BL_Zududo"));
        while (q.next())
          b.blocos[q.value(0).toLongLong()] =
              Bloco{q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString()};
        q.exec(QStringLiteral("SELECT CL_Cod, BL_Cod, RO_Cod FROM BLxRO"));
        while (q.next()) b.linhas << Linha{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
      }
    }
    QSqlDatabase::removeDatabase(nome);
    return b;
  }

  // --- what the teacher does, as a person does it

  void clica(Maquina& q, const QString& janela, const QWidget* controle, int botao = 1) {
    // The window clicked comes in front first: a click on the other would go to the one in front.
    if (q.x->focused() != janela) q.x->focus(janela);
    const QPoint p = meio(controle);
    q.x->click(janela, p.x(), p.y(), botao);
  }
  // The screen once what was done shows and has settled.
  void assenta(Maquina& q, const QString& janela) {
    test::waitForStillPicture(q.tela->display(), janela, 300, 20000);
  }
  void responde(Maquina& q, const QList<int>& respostas) {
    QFile f(q.respostas);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QStringList l;
    for (int r : respostas) l << QString::number(r);
    f.write(l.join(u'\n').toUtf8());
  }
  void escolhe(Maquina& q, QComboBox* combo, const QString& tecla) {
    clica(q, q.historico, combo);
    q.x->menuKey({QStringLiteral("Escape")});
    test::waitFor([&] { return !q.x->keyboardGrabbed(); }, 10000);
    q.x->key(q.historico, {tecla});
  }
  void digita(Maquina& q, QLineEdit* caixa, const QString& texto) {
    clica(q, q.historico, caixa);
    q.x->key(q.historico, {QStringLiteral("ctrl+a")});
    q.x->type(q.historico, texto);
  }

  // The register opened on class 1 (the runner's), behind its password.
  void abreCadastro(Maquina& q) {
    clica(q, q.principal, f_->CmdFHist);
    q.historico = q.x->waitForWindow(QStringLiteral("^Histórico$"), 20000);
    ASSERT_FALSE(q.historico.isEmpty());
    ASSERT_FALSE(test::waitForPaintedWindow(q.tela->display(), q.historico).isNull());
    clica(q, q.historico, h_->CmdAluno[kAcaoBlocos]);
    const QString login = q.x->waitForWindow(QStringLiteral("^Login$"), 15000);
    ASSERT_FALSE(login.isEmpty()) << "the class password was not asked";
    q.x->type(login, QStringLiteral("abc"));
    q.x->key(login, {QStringLiteral("Return")});
    ASSERT_TRUE(test::waitFor([&] { return q.x->window(QStringLiteral("^Login$")).isEmpty(); }, 15000));
    q.v = Vista{};
    releConjunto(q.v, 0);
    assenta(q, q.historico);
  }

  // --- the model of what a teacher sees

  // The register reads its set (class 1's blocks) and stands on the block of
  // that key, else on its first.
  void releConjunto(Vista& v, qint64 chave) {
    v.conjunto = esperado_.daClasse(1);
    v.pos = v.conjunto.isEmpty() ? -1 : 0;
    for (int i = 0; i < v.conjunto.size(); ++i)
      if (v.conjunto[i].chave == chave) v.pos = i;
    mostra(v);
  }
  // The block on screen shows: its scripts read now, under the number and
  // class the set holds for it; the lines added before go.
  void mostra(Vista& v) {
    v.acrescentados.clear();
    // The boxes follow the block shown; with none, the name empties and the
    // number and teacher list stay as they were.
    v.nome = v.pos >= 0 ? v.conjunto[v.pos].nome : QString();
    if (v.pos >= 0) {
      v.classe = v.conjunto[v.pos].classe;
      v.numero = v.conjunto[v.pos].numero;
    }
    v.mostrados = v.pos >= 0 ? esperado_.roteirosDe(v.conjunto[v.pos].classe, v.conjunto[v.pos].numero)
                             : QList<qint32>();
  }
  static QString linhaDe(qint32 roteiro) { return QStringLiteral("Roteiro %1").arg(roteiro); }

  // --- the steps

  // Waits until the rows stored are the model's, the boxes the expected.
  void confere(Maquina& q, int caixasAntes, int caixas, const std::string& passo) {
    QStringList quero, tem;
    const bool igual = test::waitFor(
        [&] {
          const Banco lido = lidoDoBanco();
          adotaChaves(lido, passo);
          quero = esperado_.texto();
          return (tem = lido.texto()) == quero;
        },
        20000);
    EXPECT_TRUE(igual) << passo << "\nstored: " << tem.join(" | ").toStdString()
                       << "\nmodel:  " << quero.join(" | ").toStdString() << "\n"
                       << q.box->msgboxLog().toStdString();
    EXPECT_TRUE(test::waitFor([&] { return caixasDe(q) == caixasAntes + caixas; }, 10000))
        << passo << ": " << caixasDe(q) - caixasAntes << " boxes, not " << caixas << "\n"
        << q.box->msgboxLog().toStdString();
    // Every script row lies under a block; a class holds a script once.
    const Banco agora = lidoDoBanco();
    for (const Linha& l : agora.linhas) {
      EXPECT_TRUE(std::any_of(
          agora.blocos.begin(), agora.blocos.end(),
          [&](const auto& b) { return b.second.classe == l.classe && b.second.numero == l.numero; }))
          << passo << ": script " << l.roteiro << " under no block (" << l.classe << ", " << l.numero << ")";
      EXPECT_EQ(std::count(agora.linhas.begin(), agora.linhas.end(), l), 1) << passo;
    }
    assenta(q, q.historico);
  }
  // A block made since the last step takes its row once stored: the one the
  // file holds under its class and number. No block ever takes the row of
  // another, deleted or not: a register still showing that one would write there.
  void adotaChaves(const Banco& lido, const std::string& passo) {
    for (auto it = esperado_.blocos.begin(); it != esperado_.blocos.end();) {
      if (it->first >= 0) {
        ++it;
        continue;
      }
      const Bloco novo = it->second;
      const auto achado = std::find_if(lido.blocos.begin(), lido.blocos.end(), [&](const auto& b) {
        return b.second.classe == novo.classe && b.second.numero == novo.numero &&
               !esperado_.blocos.count(b.first);
      });
      if (achado == lido.blocos.end()) {
        ++it;
        continue;
      }
      const qint64 chave = achado->first;
      EXPECT_FALSE(chaves_.count(chave)) << passo << ": the new block took the row of block " << chave;
      chaves_.insert(chave);
      it = esperado_.blocos.erase(it);
      esperado_.blocos[chave] = Bloco{chave, novo.classe, novo.numero, novo.nome};
      for (Maquina& q : maquinas_)
        for (Bloco& b : q.v.conjunto)
          if (b.chave == novo.chave) b.chave = chave;
      it = esperado_.blocos.begin();
    }
  }
  // The boxes and questions the runner showed (each logged as title, style, text).
  int caixasDe(Maquina& q) const {
    static const QRegularExpression entrada(QStringLiteral("\\t\\d+\\t"));
    return int(q.box->msgboxLog().count(entrada));
  }

  // Saves what the screen holds: class and number as the boxes show them.
  // Answers the other-machine question with `sim` when one comes.
  void salva(Maquina& q, qint32 classe, const QString& nome, int numero, bool novo, bool sim, int& caixas) {
    Vista& v = q.v;
    const std::optional<Bloco> antes =
        novo || v.pos < 0 ? std::nullopt : std::optional<Bloco>(v.conjunto[v.pos]);
    // The scripts she added: lines of scripts the block did not have when it showed.
    QList<qint32> novos;
    for (qint32 r : v.acrescentados)
      if (!v.mostrados.contains(r) && !novos.contains(r)) novos << r;
    Bloco final{0, classe, numero, nome};
    std::optional<Bloco> agora;
    if (antes) {
      const auto it = esperado_.blocos.find(antes->chave);
      if (it == esperado_.blocos.end()) {
        caixas = 1;  // deleted meanwhile: said, and the register reads again
        v.numeroLivre = false;
        releConjunto(v, antes->chave);
        return;
      }
      agora = it->second;
      bool conflito = false;
      const auto item = [&](auto teu, auto lido, auto guardado, auto& fim) {
        if (teu == lido) {
          fim = guardado;
        } else if (guardado != lido && guardado != teu) {
          conflito = true;
        }
      };
      item(nome, antes->nome, agora->nome, final.nome);
      item(numero, antes->numero, agora->numero, final.numero);
      item(classe, antes->classe, agora->classe, final.classe);
      if (conflito) {
        caixas = 1;
        if (!sim) {
          v.numeroLivre = false;
          releConjunto(v, antes->chave);
          return;
        }
      }
    }
    const bool moveu = !agora || agora->classe != final.classe || agora->numero != final.numero;
    if (moveu) {
      bool usado = false;
      for (const auto& [k, b] : esperado_.blocos)
        if (b.classe == final.classe && b.numero == final.numero && (!agora || k != agora->chave))
          usado = true;
      for (const Linha& l : esperado_.linhas)
        if (l.classe == final.classe && l.numero == final.numero &&
            !(agora && l.classe == agora->classe && l.numero == agora->numero))
          usado = true;
      if (usado) {
        ++caixas;  // "Número de Bloco já Existente": nothing written, the number box free
        v.numeroLivre = true;
        return;
      }
    }
    if (agora && moveu) {
      QList<Linha> ficam;
      for (const Linha& l : esperado_.linhas) {
        if (l.classe != agora->classe || l.numero != agora->numero) {
          ficam << l;
          continue;
        }
        const bool outroTem =
            std::any_of(esperado_.linhas.begin(), esperado_.linhas.end(), [&](const Linha& o) {
              return o.classe == final.classe && o.roteiro == l.roteiro &&
                     !(o.classe == agora->classe && o.numero == agora->numero);
            });
        if (!outroTem) ficam << Linha{final.classe, final.numero, l.roteiro};
      }
      esperado_.linhas = ficam;
    }
    if (agora) {
      final.chave = agora->chave;
    } else {
      final.chave = --provisoria_;  // its row is learnt once it is stored
    }
    esperado_.blocos[final.chave] = final;
    for (qint32 r : novos)
      if (!esperado_.classeTem(final.classe, r)) esperado_.linhas << Linha{final.classe, final.numero, r};
    v.numeroLivre = false;
    releConjunto(v, final.chave);
  }

  QTemporaryDir dir_;
  QString banco_, cfg_;
  Banco esperado_;
  teste::Nucleo n_;
  BD bd_;
  std::unique_ptr<F> f_;
  std::unique_ptr<FHist> h_;
  BlocosHist* bl_ = nullptr;
  Maquina maquinas_[2];
  bool pronto_ = false;
  std::set<qint64> chaves_;  // every row a block has had
  qint64 provisoria_ = 0;    // the last key given to a block not stored yet
};

TEST_F(BlocosEmDuasMaquinas, EveryChangeLandsOverWhatTheOtherTeacherStoredAndNoScriptIsLeftUnderNoBlock) {
  if (!pronto_) return;
  const quint32 semente = qEnvironmentVariableIsSet("TAVELO_SEMENTE")
                              ? qEnvironmentVariable("TAVELO_SEMENTE").toUInt()
                              : QRandomGenerator::global()->generate();
  std::printf("BlocosEmDuasMaquinas seed: %u (TAVELO_SEMENTE=%u replays it)\n", semente, semente);
  SCOPED_TRACE(QStringLiteral("TAVELO_SEMENTE=%1").arg(semente).toStdString());
  QRandomGenerator rng(semente);
  for (Maquina& q : maquinas_) {
    abreCadastro(q);
    if (HasFatalFailure()) return;
  }
  int nomes = 0;
  const int passos = qEnvironmentVariableIsSet("TAVELO_PASSOS_BLOCOS")
                         ? qEnvironmentVariableIntValue("TAVELO_PASSOS_BLOCOS")
                         : 30;
  for (int passo = 0; passo < passos; ++passo) {
    const int m = int(rng.bounded(2));
    Maquina& q = maquinas_[m];
    Vista& v = q.v;
    const int antes = caixasDe(q);
    int caixas = 0;
    std::string feito = (m == 0 ? "A " : "B ");
    const bool temBloco = v.pos >= 0;
    const int o = int(rng.bounded(100));
    if (!temBloco || o < 10) {
      // A new block: name, a number, and the scripts added before its save.
      clica(q, q.historico, bl_->CmdBlNovo);
      const QString nome = QStringLiteral("Novo%1").arg(++nomes);
      digita(q, bl_->txtNomeBloco, nome);
      // 2 to 9: a number typed as its one key picks it, whatever the box showed.
      const int numero = 2 + int(rng.bounded(8));
      escolhe(q, bl_->CmbNBloco, QString::number(numero));
      v.nome = nome;
      v.numero = numero;
      v.acrescentados.clear();
      v.mostrados.clear();
      const qint32 r = 71 + qint32(rng.bounded(kRoteiros));
      clica(q, q.principal, f_->botao(r - 71), 3);
      v.acrescentados << r;
      assenta(q, q.historico);
      clica(q, q.historico, bl_->CmdBlSalvar);
      salva(q, v.classe, nome, numero, true, false, caixas);
      if (caixas > 0) {
        // The number was taken: the new block is cancelled.
        confere(q, antes, caixas, feito + "new block on a taken number");
        clica(q, q.historico, bl_->CmdBlCancela);
        if (v.pos >= v.conjunto.size()) v.pos = v.conjunto.isEmpty() ? -1 : 0;
        mostra(v);
        feito += "cancelled a new block";
        assenta(q, q.historico);
      } else {
        feito += "made block " + nome.toStdString() + " " + std::to_string(numero);
      }
    } else if (o < 22) {
      static const char* botoes[] = {"first", "previous", "next", "last"};
      const int b = int(rng.bounded(4));
      clica(q, q.historico,
            b == 0   ? bl_->CmdBlPri
            : b == 1 ? bl_->CmdBlAnt
            : b == 2 ? bl_->CmdBlProx
                     : bl_->CmdBlUlt);
      const int n = int(v.conjunto.size());
      if (b == 0) v.pos = 0;
      if (b == 1 && v.pos > 0) --v.pos;
      if (b == 2) v.pos = std::min(v.pos + 1, n - 1);
      if (b == 3) v.pos = n - 1;
      mostra(v);
      feito += std::string("went to the ") + botoes[b] + " block";
    } else if (o < 37) {
      const QString nome = QStringLiteral("Nome%1").arg(++nomes);
      digita(q, bl_->txtNomeBloco, nome);
      v.nome = nome;
      const bool sim = rng.bounded(2) == 0;
      responde(q, {sim ? kVbSim : kVbNao});
      clica(q, q.historico, bl_->CmdBlSalvar);
      salva(q, v.classe, v.nome, v.numero, false, sim, caixas);
      feito += "renamed it " + nome.toStdString() + (sim ? " (Sim)" : " (Não)");
    } else if (o < 49) {
      if (!v.numeroLivre) {
        // The number box is free once a new block was begun and cancelled.
        clica(q, q.historico, bl_->CmdBlNovo);
        clica(q, q.historico, bl_->CmdBlCancela);
        v.numeroLivre = true;
        mostra(v);
        assenta(q, q.historico);
      }
      const int numero = 2 + int(rng.bounded(8));
      escolhe(q, bl_->CmbNBloco, QString::number(numero));
      v.numero = numero;
      const bool sim = rng.bounded(2) == 0;
      responde(q, {sim ? kVbSim : kVbNao});
      clica(q, q.historico, bl_->CmdBlSalvar);
      salva(q, v.classe, v.nome, v.numero, false, sim, caixas);
      feito += "renumbered it " + std::to_string(numero) + (sim ? " (Sim)" : " (Não)");
    } else if (o < 59) {
      escolhe(q, bl_->CmbProf, QStringLiteral("T"));
      v.classe = 2;
      const bool sim = rng.bounded(2) == 0;
      responde(q, {sim ? kVbSim : kVbNao});
      clica(q, q.historico, bl_->CmdBlSalvar);
      salva(q, v.classe, v.nome, v.numero, false, sim, caixas);
      feito += std::string("moved it to class 2") + (sim ? " (Sim)" : " (Não)");
    } else if (o < 75) {
      // One or two right clicks, the second mostly on the same button (the
      // script then listed twice, or beside the block's own line of it);
      // saved at once, or left on the list for a later step.
      const int cliques = 1 + int(rng.bounded(2));
      qint32 r = 0;
      feito += "added script";
      for (int c = 0; c < cliques; ++c) {
        if (c == 0 || rng.bounded(3) == 0) r = 71 + qint32(rng.bounded(kRoteiros));
        clica(q, q.principal, f_->botao(r - 71), 3);
        v.acrescentados << r;
        feito += " " + std::to_string(r);
      }
      assenta(q, q.historico);
      if (rng.bounded(3) == 0) {
        feito += ", not saved";
      } else {
        const bool sim = rng.bounded(2) == 0;
        responde(q, {sim ? kVbSim : kVbNao});
        clica(q, q.historico, bl_->CmdBlSalvar);
        salva(q, v.classe, v.nome, v.numero, false, sim, caixas);
        feito += sim ? ", saved (Sim)" : ", saved (Não)";
      }
    } else if (o < 90) {
      // "Tira" on a line of the list: the block's scripts as the reply listed
      // them, then the lines added since, in the order of the clicks.
      QList<qint32> linhas = v.mostrados + v.acrescentados;
      if (linhas.isEmpty()) {
        feito += "had no script to take out";
      } else {
        int i = int(rng.bounded(quint32(linhas.size())));
        if (rng.bounded(2) == 0) {
          // The button of a script on the list clicked again: the script is
          // listed twice (or more), and "Tira" goes on any of its lines.
          const qint32 r = linhas[i];
          clica(q, q.principal, f_->botao(r - 71), 3);
          v.acrescentados << r;
          linhas << r;
          assenta(q, q.historico);
          QList<int> delas;
          for (int k = 0; k < linhas.size(); ++k)
            if (linhas[k] == r) delas << k;
          i = delas[int(rng.bounded(quint32(delas.size())))];
          feito += "added script " + std::to_string(r) + " again, ";
        }
        const qint32 r = linhas[i];
        clica(q, q.historico, bl_->LstZududo);
        q.x->key(q.historico, {QStringLiteral("Home")});
        for (int k = 0; k < i; ++k) q.x->key(q.historico, {QStringLiteral("Down")});
        // The line is selected even when the click fell below the lines and
        // Home did not move off the first (the list's focus had made it current).
        q.x->key(q.historico, {QStringLiteral("space")});
        assenta(q, q.historico);
        const bool sim = rng.bounded(2) == 0;
        responde(q, {kVbSim, sim ? kVbSim : kVbNao});
        clica(q, q.historico, bl_->CmdExcluirBl);
        caixas = 1;  // "Deseja excluir o ROTEIRO selecionado ?"
        feito += "took script " + std::to_string(r) + " out (line " + std::to_string(i) + ")";
        // The script leaves the block shown and the list, each of its lines;
        // the other lines added and not saved stay, on that block only.
        const qint64 chave = v.conjunto[v.pos].chave;
        QList<qint32> mantidos = v.acrescentados;
        mantidos.removeAll(r);
        const auto it = esperado_.blocos.find(chave);
        if (it == esperado_.blocos.end()) {
          caixas = 2;  // deleted meanwhile: said
        } else if (v.mostrados.contains(r)) {
          esperado_.linhas.removeAll(Linha{it->second.classe, it->second.numero, r});
        }
        releConjunto(v, chave);
        if (v.pos >= 0 && v.conjunto[v.pos].chave == chave) v.acrescentados = mantidos;
        // Saved at once, the list shows no line a save would store and the teacher did not see.
        if (v.pos >= 0 && rng.bounded(2) == 0) {
          assenta(q, q.historico);
          int salvas = 0;
          clica(q, q.historico, bl_->CmdBlSalvar);
          salva(q, v.classe, v.nome, v.numero, false, sim, salvas);
          caixas += salvas;
          feito += sim ? ", saved (Sim)" : ", saved (Não)";
        }
      }
    } else {
      const bool sim = rng.bounded(2) == 0;
      responde(q, {kVbSim, sim ? kVbSim : kVbNao});
      clica(q, q.historico, bl_->CmdBlExcluir);
      const Bloco b = v.conjunto[v.pos];
      const auto it = esperado_.blocos.find(b.chave);
      caixas = 1;  // "Deseja excluir este Bloco?"
      if (it != esperado_.blocos.end()) {
        const Bloco agora = it->second;
        QList<qint32> sao = esperado_.roteirosDe(agora.classe, agora.numero), eram = v.mostrados;
        std::sort(sao.begin(), sao.end());
        std::sort(eram.begin(), eram.end());
        const bool mudou =
            agora.nome != b.nome || agora.numero != b.numero || agora.classe != b.classe || sao != eram;
        if (mudou) caixas = 2;
        if (!mudou || sim) {
          esperado_.linhas.removeIf(
              [&](const Linha& l) { return l.classe == agora.classe && l.numero == agora.numero; });
          esperado_.blocos.erase(it);
          releConjunto(v, 0);
        } else {
          releConjunto(v, b.chave);
        }
      } else {
        releConjunto(v, 0);
      }
      feito += std::string("deleted it") + (sim ? " (Sim)" : " (Não)");
    }
    SCOPED_TRACE("step " + std::to_string(passo) + ": " + feito);
    if (qEnvironmentVariableIsSet("TAVELO_PASSOS")) std::printf("step %d: %s\n", passo, feito.c_str());
    QFile::remove(q.respostas);
    confere(q, antes, caixas, feito);
    test::saveScreenshot(q.tela->display(), QStringLiteral("blocos_maquina_%1").arg(m), q.historico);
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace tavelo::lessons
