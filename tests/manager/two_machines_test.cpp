// Two machines on one installation whose folder is a network folder: two
// managers as real processes, each with the lesson editor of its own machine
// (its own window registry and system folder), both on the same lesson
// database. Their authors open lesson 101, edit it and save it in a random
// interleaving; an oracle written from the authors' side holds every saved
// edit: a save writes what its author changed, leaves what the other machine
// stored since, and where both changed the same item the later save asks (its
// default answer keeps the other machine's). Every text an author is given
// carries what is stored then. Replay a run with TAVELO_SEMENTE=<seed>.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <map>
#include <memory>

#include "common/lesson/estr_peca.h"
#include "common/transport/mod_kestal.h"
#include "common/util/window_registry.h"
#include "support/peer_process.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo::manager::test {
namespace {

using lesson::Aula;

// The items the authors edit: three pieces' texts, the two modes' mode
// codes and the option's text.
enum class Item { P11, P13, P21, M1, M2, O2 };
constexpr Item kItens[] = {Item::P11, Item::P13, Item::P21, Item::M1, Item::M2, Item::O2};

const char* nome(Item i) {
  switch (i) {
    case Item::P11: return "peça 1.1";
    case Item::P13: return "peça 1.3";
    case Item::P21: return "peça 2.1";
    case Item::M1: return "modo 1";
    case Item::M2: return "modo 2";
    case Item::O2: return "opção 2";
  }
  return "?";
}

QString valor(const Aula& a, Item i) {
  switch (i) {
    case Item::P11: return a.Pecas(1, 1).Texto;
    case Item::P13: return a.Pecas(1, 3).Texto;
    case Item::P21: return a.Pecas(2, 1).Texto;
    case Item::M1: return QString::number(a.Modos(1).CodModo);
    case Item::M2: return QString::number(a.Modos(2).CodModo);
    case Item::O2: return a.Opcoes(2).Texto;
  }
  return {};
}

void muda(Aula& a, Item i, int n) {
  const QString t = QStringLiteral("v%1").arg(n);
  switch (i) {
    case Item::P11: a.Pecas(1, 1).Texto = t; break;
    case Item::P13: a.Pecas(1, 3).Texto = t; break;
    case Item::P21: a.Pecas(2, 1).Texto = t; break;
    case Item::M1: a.Modos(1).CodModo = qint16(n); break;
    case Item::M2: a.Modos(2).CodModo = qint16(n); break;
    case Item::O2: a.Opcoes(2).Texto = t; break;
  }
}

// What is stored, read from the database file.
std::map<Item, QString> guardado(const QString& ruvo) {
  auto um = [&](const QString& sql) { return queryRows(ruvo, sql).value(0); };
  return {
      {Item::P11,
       um("SELECT SP_Texto FROM SP_SubPecas WHERE AU_Cod = 101 AND SP_SeqPeca = 1 AND SP_SeqSubPeca = 1")},
      {Item::P13,
       um("SELECT SP_Texto FROM SP_SubPecas WHERE AU_Cod = 101 AND SP_SeqPeca = 1 AND SP_SeqSubPeca = 3")},
      {Item::P21,
       um("SELECT SP_Texto FROM SP_SubPecas WHERE AU_Cod = 101 AND SP_SeqPeca = 2 AND SP_SeqSubPeca = 1")},
      {Item::M1, um("SELECT MD_Cod FROM SM_SubModos WHERE AU_Cod = 101 AND SM_Sequencia = 1")},
      {Item::M2, um("SELECT MD_Cod FROM SM_SubModos WHERE AU_Cod = 101 AND SM_Sequencia = 2")},
      {Item::O2, um("SELECT OA_Texto FROM OA_OpcoesDeAula WHERE AU_Cod = 101 AND CM_Cod = 902")},
  };
}

// One machine: its manager, its lesson editor, and its author's copy.
struct Maquina {
  QString nome;
  QString janelas;  // its window registry
  QString caixas;   // its boxes, as the manager logged them
  QString editorLog;
  QProcess gerente;
  QProcess editor;
  bool aberta = false;
  Aula copia;                    // what its author holds
  std::map<Item, QString> dada;  // what its author was given (or last saved)

  ~Maquina() {
    for (QProcess* p : {&gerente, &editor})
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished();
      }
  }
  int perguntas() const {
    QFile f(caixas);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return int(QString::fromUtf8(f.readAll()).count(QStringLiteral("foi alterada em outra máquina")));
  }
  QString caixasTexto() const {
    QFile f(caixas);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  // Sends a message to this machine's manager as its lesson editor does.
  bool envia(quint32 code, const QString& texto) {
    qputenv("TAVELO_RUNTIME_DIR", janelas.toUtf8());
    const qint32 h = findWindow(caption::ScriptManager, 2);
    return h != 0 && ModKestal::SendCopyData(h, findWindow(caption::LessonEditor, 2), code, texto);
  }
};

class TwoMachines : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    in = makeInstallation(dir.path());
    QString error;
    ASSERT_TRUE(runSql(in.ruvoMdb(), lessonFixture(), &error)) << error.toStdString();
    const QString bin = buildFolder("TAVELO_BIN_DIR", "/../bin");
    const QString testBin = buildFolder("TAVELO_TEST_BIN_DIR", QString());
    for (const char* n : {"A", "B"}) {
      auto m = std::make_unique<Maquina>();
      m->nome = QString::fromLatin1(n);
      m->janelas = dir.filePath(QStringLiteral("janelas") + m->nome);
      m->caixas = dir.filePath(QStringLiteral("caixas") + m->nome + QStringLiteral(".txt"));
      m->editorLog = dir.filePath(QStringLiteral("editor") + m->nome + QStringLiteral(".log"));
      const QString sistema = dir.filePath(QStringLiteral("sistema") + m->nome);
      QDir().mkpath(m->janelas);
      QDir().mkpath(sistema + QStringLiteral("/Tavelo2001/Arqs"));
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert("QT_QPA_PLATFORM", "offscreen");
      env.insert("TAVELO_RUNTIME_DIR", m->janelas);
      env.insert("TAVELO_SYSDIR", sistema);
      env.insert("TAVELO_MSGBOX_LOG", m->caixas);
      // The installation's folder is a network folder for both machines.
      env.insert("TAVELO_PASTAS_DE_REDE", in.dataDir);
      env.insert("TAVELO_FAKE_CAPTION", caption::LessonEditor);
      env.insert("TAVELO_FAKE_LOG", m->editorLog);
      for (QProcess* p : {&m->gerente, &m->editor}) {
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedChannels);
      }
      m->editor.start(testBin + "/fake_peer", {});
      m->gerente.start(bin + "/kestal", {"/cfg:" + in.cfgFile});
      ASSERT_TRUE(m->editor.waitForStarted() && m->gerente.waitForStarted());
      qputenv("TAVELO_RUNTIME_DIR", m->janelas.toUtf8());
      ASSERT_TRUE(waitFor([] {
        return findWindow(caption::ScriptManager, 2) != 0 && findWindow(caption::LessonEditor, 2) != 0;
      })) << m->caixasTexto().toStdString();
      maquinas.push_back(std::move(m));
    }
  }

  // The author of m opens the lesson (the lesson editor's 2120) and is given
  // what is stored now.
  void abre(Maquina& m) {
    const int antes = int(tavelo::test::readPeerLog(m.editorLog).size());
    ASSERT_TRUE(m.envia(MSG_PEDE_AULA, QStringLiteral("101"))) << m.caixasTexto().toStdString();
    const QList<tavelo::test::PeerEvent> log = tavelo::test::readPeerLog(m.editorLog);
    ASSERT_EQ(log.size(), antes + 1) << m.caixasTexto().toStdString();
    QString texto = log.back().text;
    ASSERT_TRUE(m.copia.Le_TextoAula(texto).accepted);
    for (Item i : kItens) {
      m.dada[i] = valor(m.copia, i);
      EXPECT_EQ(m.dada[i], oraculo[i]) << m.nome.toStdString() << " was given an old " << nome(i);
    }
    m.aberta = true;
  }

  // The author of m saves: each item the author changed is stored unless the
  // other machine stored another value since, which is asked about and (the
  // question's default) kept.
  void grava(Maquina& m) {
    std::map<Item, QString> esperado = oraculo;
    bool conflito = false;
    for (Item i : kItens) {
      const QString meu = valor(m.copia, i);
      if (meu == m.dada[i] || oraculo[i] == meu) continue;
      if (oraculo[i] == m.dada[i])
        esperado[i] = meu;
      else
        conflito = true;
    }
    const int perguntas = m.perguntas();
    ASSERT_TRUE(m.envia(MSG_GRAVA_AULA, m.copia.Monta_TextoAula())) << m.caixasTexto().toStdString();
    EXPECT_EQ(m.perguntas(), perguntas + (conflito ? 1 : 0)) << m.caixasTexto().toStdString();
    oraculo = esperado;
    for (Item i : kItens) m.dada[i] = valor(m.copia, i);
  }

  void confere(const char* depois) {
    const std::map<Item, QString> agora = guardado(in.ruvoMdb());
    for (Item i : kItens) EXPECT_EQ(agora.at(i), oraculo.at(i)) << nome(i) << " after " << depois;
    // No row was added or lost by a save that changed none.
    EXPECT_EQ(queryRows(in.ruvoMdb(), "SELECT count(*) FROM SP_SubPecas WHERE AU_Cod = 101"),
              QStringList{"4"});
    EXPECT_EQ(queryRows(in.ruvoMdb(), "SELECT count(*) FROM SM_SubModos WHERE AU_Cod = 101"),
              QStringList{"2"});
    EXPECT_EQ(queryRows(in.ruvoMdb(), "SELECT count(*) FROM OA_OpcoesDeAula WHERE AU_Cod = 101"),
              QStringList{"1"});
  }

  QTemporaryDir dir;
  Installation in;
  std::vector<std::unique_ptr<Maquina>> maquinas;
  std::map<Item, QString> oraculo;
};

TEST_F(TwoMachines, NoSavedEditIsUndoneByTheOtherMachineWithoutAQuestion) {
  oraculo = guardado(in.ruvoMdb());
  // Through the network folder both write with the rollback journal: no WAL
  // file beside the database.
  EXPECT_FALSE(QFile::exists(in.ruvoMdb() + "-wal"));

  const quint32 semente = qEnvironmentVariableIsSet("TAVELO_SEMENTE")
                              ? quint32(qEnvironmentVariableIntValue("TAVELO_SEMENTE"))
                              : QRandomGenerator::global()->generate();
  std::printf("TwoMachines seed: %u (TAVELO_SEMENTE=%u replays it)\n", semente, semente);
  SCOPED_TRACE(QStringLiteral("TAVELO_SEMENTE=%1").arg(semente).toStdString());
  QRandomGenerator rng(semente);
  int n = 0;
  for (int passo = 0; passo < 60; ++passo) {
    Maquina& m = *maquinas[rng.bounded(2)];
    const int o = int(rng.bounded(10));
    QString feito;
    if (!m.aberta || o < 2) {
      abre(m);
      feito = m.nome + QStringLiteral(" opened");
    } else if (o < 7) {
      const Item i = kItens[rng.bounded(int(std::size(kItens)))];
      muda(m.copia, i, ++n);
      feito = m.nome + QStringLiteral(" edited ") + QString::fromUtf8(nome(i));
    } else {
      grava(m);
      feito = m.nome + QStringLiteral(" saved");
    }
    SCOPED_TRACE(QStringLiteral("step %1: %2").arg(passo).arg(feito).toStdString());
    confere(qPrintable(feito));
    if (HasFatalFailure()) return;
  }
  EXPECT_FALSE(QFile::exists(in.ruvoMdb() + "-wal"));
  std::printf("TwoMachines: %d questions asked\n", maquinas[0]->perguntas() + maquinas[1]->perguntas());
}

// The road: B's manager started before A's save; A changes the option
// and saves; B's author, who opened the lesson after that, is given the new
// option; B's author changes only a piece and saves, and A's option stays.
TEST_F(TwoMachines, AnOptionSavedOnOneMachineReachesTheOtherAndStays) {
  oraculo = guardado(in.ruvoMdb());
  Maquina& a = *maquinas[0];
  Maquina& b = *maquinas[1];
  abre(b);
  abre(a);
  muda(a.copia, Item::O2, 1);
  grava(a);
  confere("A saved the option");
  abre(b);
  EXPECT_EQ(valor(b.copia, Item::O2), QStringLiteral("v1"));
  muda(b.copia, Item::P21, 2);
  grava(b);
  confere("B saved a piece");
  EXPECT_EQ(guardado(in.ruvoMdb()).at(Item::O2), QStringLiteral("v1"));
  EXPECT_EQ(a.perguntas() + b.perguntas(), 0);
}

}  // namespace
}  // namespace tavelo::manager::test
