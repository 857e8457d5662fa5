// Three machines on one installation: three managers as real processes,
// each with the lesson editor and the player of its own machine (its own
// window registry and system folder), all on the same databases. Two reach
// the installation's folder through the share (another name of the folder),
// the third, the machine that shares it, from its own disk; the managers
// start in an order the seed draws. Their authors open lesson 101, edit it
// (texts, pieces added and removed, modes added, removed and changed, the
// option), save it and answer the question either way, in a random run that
// also restarts managers while authors edit, builds texts for pupils
// meanwhile, and runs a script whose pupil answers, on each machine.
//
// The oracle is a model of what each author saw and chose: the lesson as
// stored is the last one an author's save stored; a save is asked about when
// another machine saved since its author was given the lesson and the stored
// lesson differs from his; a save answered true stores exactly its author's
// lesson (with what the text does not reach as it was); "Não" stores nothing
// and gives the author the stored lesson again. Nothing is stored twice,
// nothing undone without the question. Every answer of every machine is
// filed, once, under its pupil. Replay a run with TAVELO_SEMENTE=<seed>.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <memory>
#include <set>
#include <vector>

#include "common/db/bd.h"
#include "common/lesson/estr_peca.h"
#include "common/lesson/formato_aula.h"
#include "common/transport/mod_kestal.h"
#include "common/util/msgbox.h"
#include "common/util/window_registry.h"
#include "manager/core/lesson_text.h"
#include "manager/core/state.h"
#include "support/peer_process.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo::manager::test {
namespace {

using lesson::Aula;

// The whole-lesson question, whoever saved since: its words after the one who did.
const QString kPergunta = QStringLiteral(" depois que foi aberta aqui. A aula gravada difere da sua em:");

// Two lessons are the same as their author sees them (Nova and the revision
// are no part of what is shown).
bool mesmaAula(const Aula& a, const Aula& b, QString* onde = nullptr) {
  const auto diz = [onde](const QString& o) {
    if (onde) *onde = o;
    return false;
  };
  if (a.CodAula != b.CodAula) return diz(QStringLiteral("código"));
  if (a.Pecas.ubound(1) != b.Pecas.ubound(1) || a.Pecas.ubound(2) != b.Pecas.ubound(2))
    return diz(QStringLiteral("limites (%1,%2) e (%3,%4)")
                   .arg(a.Pecas.ubound(1))
                   .arg(a.Pecas.ubound(2))
                   .arg(b.Pecas.ubound(1))
                   .arg(b.Pecas.ubound(2)));
  for (int i = 1; i <= a.Pecas.ubound(1); ++i)
    for (int j = 1; j <= a.Pecas.ubound(2); ++j) {
      lesson::SubPeca x = a.Pecas(i, j), y = b.Pecas(i, j);
      x.Nova = y.Nova = false;
      const auto mostra = [](const lesson::SubPeca& p) {
        return QStringLiteral("\"%1\" fig %2 %3 som %4 %5 anim %6 %7 valor %8 opção \"%9\"")
                   .arg(p.Texto)
                   .arg(p.CodFigura)
                   .arg(p.Figura)
                   .arg(p.CodSom)
                   .arg(p.Som)
                   .arg(p.CodAnimacao)
                   .arg(p.Animacao)
                   .arg(p.Valor)
                   .arg(p.Opcao) +
               QStringLiteral(" contorno \"%1\"").arg(p.Contorno);
      };
      if (x != y) return diz(QStringLiteral("peça %1,%2: %3 e %4").arg(i).arg(j).arg(mostra(x), mostra(y)));
    }
  if (a.Modos != b.Modos) return diz(QStringLiteral("modos"));
  if (a.Opcoes != b.Opcoes) return diz(QStringLiteral("opções"));
  return true;
}

// The author's lesson without the pieces he removed, the ones after them
// moved up: what his program holds once the lesson is stored.
Aula semRemovidas(const Aula& a) {
  std::vector<int> ficam;
  for (int i = 1; i <= a.Pecas.ubound(1); ++i)
    if (!a.Pecas(i, 1).Nova) ficam.push_back(i);
  Aula r = a;
  r.Pecas.redim(std::max(int(ficam.size()), 1), a.Pecas.ubound(2));
  for (size_t p = 0; p < ficam.size(); ++p)
    for (int j = 1; j <= a.Pecas.ubound(2); ++j) {
      lesson::SubPeca s = a.Pecas(ficam[p], j);
      if (s.Nova) s = lesson::SubPeca();
      s.Nova = false;
      r.Pecas(int(p) + 1, j) = s;
    }
  return r;
}

// The lesson stored once the author's lesson a is stored over s: his pieces,
// modes and options, and the pieces of s beyond his text's rows, which it
// does not reach and which stay where they are; over another machine's save
// (inteira), his lesson alone.
Aula guardadaDepois(const Aula& a, const Aula& s, bool inteira) {
  const Aula dele = semRemovidas(a);
  if (inteira) {
    Aula r = dele;
    r.Revisao.clear();
    return r;
  }
  const int linhasTexto = a.Pecas.ubound(1);
  const int linhas = std::max(dele.Pecas.ubound(1), s.Pecas.ubound(1) > linhasTexto ? s.Pecas.ubound(1) : 0);
  const int colunas = a.Pecas.ubound(2);
  Aula r = dele;
  r.Revisao.clear();
  r.Pecas.redim(linhas, colunas);
  for (int i = 1; i <= dele.Pecas.ubound(1); ++i)
    for (int j = 1; j <= colunas; ++j) r.Pecas(i, j) = dele.Pecas(i, j);
  for (int i = linhasTexto + 1; i <= s.Pecas.ubound(1); ++i)
    for (int j = 1; j <= std::min(colunas, s.Pecas.ubound(2)); ++j) r.Pecas(i, j) = s.Pecas(i, j);
  return r;
}

// One machine: its manager, its lesson editor and player, and its author's copy.
struct Maquina {
  QString nome;
  QString cfg;       // its configuration: the installation's folder as this machine reaches it
  QString janelas;   // its window registry
  QString caixas;    // its boxes, as the manager logged them
  QString resposta;  // the answer its manager's next question takes
  QString editorLog, jogadorLog;
  QProcessEnvironment ambiente;
  QProcess gerente, editor, jogador;
  bool aberta = false;
  Aula copia;            // what its author holds
  int versaoDada = -1;   // the stored lesson's version he was given
  qint64 edicao = 0;     // his editing, as its text names it
  int versaoVista = -1;  // a later version a save of his found stored as he sent it

  ~Maquina() {
    for (QProcess* p : {&gerente, &editor, &jogador})
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished();
      }
  }
  QString caixasTexto() const {
    QFile f(caixas);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  int perguntas() const { return int(caixasTexto().count(kPergunta)); }
  qint32 janelaGerente() const {
    qputenv("TAVELO_RUNTIME_DIR", janelas.toUtf8());
    return findWindow(caption::ScriptManager, 2);
  }
  // Sends a message to this machine's manager as its lesson editor does.
  bool envia(quint32 code, const QString& texto) {
    qputenv("TAVELO_RUNTIME_DIR", janelas.toUtf8());
    const qint32 h = findWindow(caption::ScriptManager, 2);
    return h != 0 && ModKestal::SendCopyData(h, findWindow(caption::LessonEditor, 2), code, texto);
  }
};

class ThreeMachines : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    in = makeInstallation(dir.path());
    QString error;
    // The third part of piece 1 gets a figure of its own: a code that names no
    // figure is kept from whatever row a save finds there, which is no part
    // of these machines' story.
    ASSERT_TRUE(runSql(in.ruvoMdb(),
                       lessonFixture() << "UPDATE SP_SubPecas SET FI_Cod = 2 WHERE AU_Cod = 101 AND "
                                          "SP_SeqPeca = 1 AND SP_SeqSubPeca = 3",
                       &error))
        << error.toStdString();
    // The share: another name of the installation's folder, as the other
    // machines mount it, with a configuration naming the folder that way.
    rede = dir.filePath(QStringLiteral("rede"));
    ASSERT_TRUE(QFile::link(in.dataDir, rede));
    cfgRede = dir.filePath(QStringLiteral("RUVO_CNF_REDE.TXT"));
    {
      QFile local(in.cfgFile), pelaRede(cfgRede);
      ASSERT_TRUE(local.open(QIODevice::ReadOnly) && pelaRede.open(QIODevice::WriteOnly));
      pelaRede.write(QString::fromUtf8(local.readAll()).replace(in.dataDir, rede).toUtf8());
    }
    bin = buildFolder("TAVELO_BIN_DIR", "/../bin");
    const QString testBin = buildFolder("TAVELO_TEST_BIN_DIR", QString());
    for (const char* n : {"A", "B", "C"}) {
      auto m = std::make_unique<Maquina>();
      m->nome = QString::fromLatin1(n);
      m->janelas = dir.filePath(QStringLiteral("janelas") + m->nome);
      m->caixas = dir.filePath(QStringLiteral("caixas") + m->nome + QStringLiteral(".txt"));
      m->resposta = dir.filePath(QStringLiteral("resposta") + m->nome);
      m->editorLog = dir.filePath(QStringLiteral("editor") + m->nome + QStringLiteral(".log"));
      m->jogadorLog = dir.filePath(QStringLiteral("jogador") + m->nome + QStringLiteral(".log"));
      const QString sistema = dir.filePath(QStringLiteral("sistema") + m->nome);
      QDir().mkpath(m->janelas);
      QDir().mkpath(sistema + QStringLiteral("/Tavelo2001/Arqs"));
      // C is the machine that shares the folder: it uses its own disk.
      m->cfg = m->nome == QLatin1String("C") ? in.cfgFile : cfgRede;
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert("QT_QPA_PLATFORM", "offscreen");
      env.insert("TAVELO_RUNTIME_DIR", m->janelas);
      env.insert("TAVELO_SYSDIR", sistema);
      env.insert("TAVELO_MSGBOX_LOG", m->caixas);
      env.insert("TAVELO_MSGBOX_RESPOSTA", m->resposta);
      // Each machine's manager names it in the revisions it stores.
      env.insert("TAVELO_MAQUINA", QStringLiteral("sala ") + m->nome);
      m->ambiente = env;
      QProcessEnvironment editor = env;
      editor.insert("TAVELO_FAKE_CAPTION", caption::LessonEditor);
      editor.insert("TAVELO_FAKE_LOG", m->editorLog);
      QProcessEnvironment jogador = env;
      jogador.insert("TAVELO_FAKE_CAPTION", caption::Player);
      jogador.insert("TAVELO_FAKE_LOG", m->jogadorLog);
      m->editor.setProcessEnvironment(editor);
      m->jogador.setProcessEnvironment(jogador);
      for (QProcess* p : {&m->gerente, &m->editor, &m->jogador})
        p->setProcessChannelMode(QProcess::ForwardedChannels);
      m->editor.start(testBin + "/fake_peer", {});
      m->jogador.start(testBin + "/fake_peer", {});
      ASSERT_TRUE(m->editor.waitForStarted() && m->jogador.waitForStarted());
      qputenv("TAVELO_RUNTIME_DIR", m->janelas.toUtf8());
      ASSERT_TRUE(waitFor(
          [] { return findWindow(caption::LessonEditor, 2) != 0 && findWindow(caption::Player, 2) != 0; }));
      maquinas.push_back(std::move(m));
    }
  }

  // The managers start in an order the seed draws, the local one first or not.
  void iniciaGerentes(QRandomGenerator& rng) {
    std::vector<Maquina*> ordem;
    for (const auto& m : maquinas) ordem.push_back(m.get());
    for (size_t i = ordem.size(); i > 1; --i) std::swap(ordem[i - 1], ordem[rng.bounded(quint32(i))]);
    std::string nomes;
    for (Maquina* m : ordem) {
      iniciaGerente(*m);
      nomes += m->nome.toStdString();
    }
    std::printf("ThreeMachines: managers started in the order %s\n", nomes.c_str());
  }

  void iniciaGerente(Maquina& m) {
    m.gerente.setProcessEnvironment(m.ambiente);
    m.gerente.start(bin + "/kestal", {"/cfg:" + m.cfg});
    ASSERT_TRUE(m.gerente.waitForStarted());
    ASSERT_TRUE(waitFor([&] { return m.janelaGerente() != 0; })) << m.caixasTexto().toStdString();
  }

  // The manager of m ends while its author edits, and another starts on that machine.
  void reinicia(Maquina& m) {
    m.gerente.kill();
    ASSERT_TRUE(m.gerente.waitForFinished());
    ASSERT_TRUE(waitFor([&] { return m.janelaGerente() == 0; }));
    iniciaGerente(m);
  }

  // The lesson as stored, read as an author is given it.
  Aula lidaDoBanco() {
    BD bd;
    EXPECT_TRUE(bd.Source(rede + QStringLiteral("/RUVO.MDB")));
    ManagerState st;
    LessonTextBuilder textos(bd, st);
    QString texto = textos.PecasAulaRoteiro(101);
    Aula a;
    EXPECT_TRUE(a.Le_TextoAula(texto).accepted);
    EXPECT_TRUE(bd.Fechar());
    return a;
  }

  // The texts one of the programs of m received with a code.
  static QStringList recebidos(const QString& log, quint32 code) {
    QStringList t;
    for (const tavelo::test::PeerEvent& e : tavelo::test::readPeerLog(log))
      if (e.tag == QString::number(code)) t << e.text;
    return t;
  }

  // m's author takes a lesson text as his program's lesson: what is stored now.
  void toma(Maquina& m, QString texto) {
    const qsizetype ta = texto.indexOf(QStringLiteral("<TA>"));
    if (ta >= 0) texto.truncate(ta);
    Aula a;
    ASSERT_TRUE(a.Le_TextoAula(texto).accepted);
    const auto revisao = lesson::Le_Revisao(a.Revisao);
    ASSERT_TRUE(revisao) << "a lesson given to be edited names its revision";
    QString onde;
    EXPECT_TRUE(mesmaAula(a, guardada, &onde))
        << m.nome.toStdString() << " was given another lesson: " << onde.toStdString();
    m.copia = a;
    m.versaoDada = versao;
    m.edicao = revisao->edicao;
    m.versaoVista = -1;
    m.aberta = true;
  }

  // The author of m opens the lesson (the lesson editor's 2120).
  void abre(Maquina& m) {
    const int antes = int(recebidos(m.editorLog, MSG_PEDE_AULA).size());
    ASSERT_TRUE(m.envia(MSG_PEDE_AULA, QStringLiteral("101"))) << m.caixasTexto().toStdString();
    const QStringList dados = recebidos(m.editorLog, MSG_PEDE_AULA);
    ASSERT_EQ(dados.size(), antes + 1) << m.caixasTexto().toStdString();
    toma(m, dados.back());
  }

  // One edit of the author of m, as his program makes it; what was done.
  QString edita(Maquina& m, QRandomGenerator& rng) {
    Aula& a = m.copia;
    const QString v = QStringLiteral("v%1").arg(++n);
    std::vector<int> pecas;
    for (int i = 1; i <= a.Pecas.ubound(1); ++i)
      if (!a.Pecas(i, 1).Nova) pecas.push_back(i);
    switch (rng.bounded(7)) {
      case 0:
      case 1: {
        const int i = pecas[rng.bounded(int(pecas.size()))];
        const int j = 1 + int(rng.bounded(a.Pecas.ubound(2)));
        a.Pecas(i, j).Texto = v;
        return QStringLiteral("text of piece %1, part %2").arg(i).arg(j);
      }
      case 2: {
        lesson::PieceTable p(a.Pecas.ubound(1) + 1, a.Pecas.ubound(2));
        for (int i = 1; i <= a.Pecas.ubound(1); ++i)
          for (int j = 1; j <= a.Pecas.ubound(2); ++j) p(i, j) = a.Pecas(i, j);
        p(a.Pecas.ubound(1) + 1, 1).Texto = v;
        a.Pecas = p;
        return QStringLiteral("piece %1 added").arg(a.Pecas.ubound(1));
      }
      case 3: {
        if (pecas.size() < 2) return QStringLiteral("nothing (one piece left)");
        const int i = pecas[rng.bounded(int(pecas.size()))];
        a.Pecas(i, 1).Nova = true;
        return QStringLiteral("piece %1 removed").arg(i);
      }
      case 4: {
        const int k = 1 + int(rng.bounded(a.Modos.ubound()));
        a.Modos(k).CodModo = qint16(n);
        return QStringLiteral("mode %1 changed").arg(k);
      }
      case 5: {
        if (a.Modos.ubound() >= 2 && rng.bounded(2) == 0) {
          a.Modos.redim(a.Modos.ubound() - 1, true);
          return QStringLiteral("last mode removed");
        }
        a.Modos.redim(a.Modos.ubound() + 1, true);
        a.Modos(a.Modos.ubound()) = {1, qint16(n), false, true, false, QStringLiteral("0")};
        return QStringLiteral("mode %1 added").arg(a.Modos.ubound());
      }
      default: a.Opcoes(2).Texto = v; return QStringLiteral("option changed");
    }
  }

  // The author of m saves, and answers the question (if one comes) with `resposta`.
  void grava(Maquina& m, int resposta) {
    const bool suaRevisao =
        m.versaoDada == versao || m.versaoVista == versao || (ultimaEdicao != 0 && ultimaEdicao == m.edicao);
    const Aula esperada = guardadaDepois(m.copia, guardada, !suaRevisao);
    QString diferenca;
    // A save that changes nothing writes nothing and keeps the revision.
    const bool muda = !mesmaAula(esperada, guardada, &diferenca);
    const bool pergunta = !suaRevisao && muda;
    const int perguntas = m.perguntas();
    {
      QFile f(m.resposta);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(QByteArray::number(resposta));
    }
    const int reabertas = int(recebidos(m.editorLog, MSG_PEDE_AULA).size());
    const bool tomada = m.envia(MSG_GRAVA_AULA, m.copia.Monta_TextoAula());
    const bool respondida = !QFile::exists(m.resposta);
    QFile::remove(m.resposta);
    EXPECT_EQ(respondida, pergunta) << "the lessons differ in " << diferenca.toStdString() << "\n"
                                    << m.copia.Monta_TextoAula().toStdString();
    EXPECT_EQ(m.perguntas(), perguntas + (pergunta ? 1 : 0)) << m.caixasTexto().toStdString();
    // The question says whose save came since: another machine's by its
    // name, or another editing's on this one.
    if (pergunta) {
      const QString caixas = m.caixasTexto();
      const QString quem =
          ultimaMaquina == m.nome
              ? QStringLiteral("A aula 101 foi gravada de novo nesta máquina, em outra edição,")
              : QStringLiteral("A aula 101 foi gravada em outra máquina (sala %1)").arg(ultimaMaquina);
      EXPECT_TRUE(caixas.left(caixas.lastIndexOf(kPergunta)).endsWith(quem)) << caixas.toStdString();
    }
    const bool guarda = !pergunta || resposta == vbYes;
    EXPECT_EQ(tomada, guarda) << m.caixasTexto().toStdString();
    if (guarda) {
      if (muda) {
        guardada = esperada;
        ++versao;
        ultimaEdicao = m.edicao;
        ultimaMaquina = m.nome;
      } else if (!suaRevisao) {
        // Found stored as he sent it: he has seen that version.
        m.versaoVista = versao;
      }
      m.copia = semRemovidas(m.copia);
      return;
    }
    // Kept the other's: his lesson editor is given the lesson as stored, for this editing.
    QString reaberta;
    ASSERT_TRUE(waitFor([&] {
      const QStringList t = recebidos(m.editorLog, MSG_PEDE_AULA);
      for (int k = reabertas; k < t.size(); ++k) {
        const auto r = lesson::Le_Revisao(lesson::Corta_TextoAula(t[k]).revisao);
        if (r && r->reabre == m.edicao) reaberta = t[k];
      }
      return !reaberta.isEmpty();
    })) << "the lesson was not reopened for its author";
    toma(m, reaberta);
  }

  // The lesson runner of m has its manager run script 40 (three lessons) for
  // the machine's pupil, whose player answers each lesson and goes on to the
  // next: at the end of the last, one row of the answer log.
  void responde(Maquina& m) {
    const qint32 aluno = 20 + (m.nome.at(0).unicode() - u'A');
    ASSERT_TRUE(m.envia(MSG_ALUNO, QString::number(aluno))) << m.caixasTexto().toStdString();
    ASSERT_TRUE(m.envia(MSG_CLASSE, QStringLiteral("3")));
    int aulas = int(recebidos(m.jogadorLog, MSG_TEXTO_AULA).size());
    ASSERT_TRUE(m.envia(MSG_EXECUTA_ROTEIRO, QStringLiteral("40")));
    QString dadas;
    for (int licao = 0; licao < 3; ++licao) {
      ASSERT_TRUE(waitFor([&] { return int(recebidos(m.jogadorLog, MSG_TEXTO_AULA).size()) > aulas; }))
          << "lesson " << licao + 1 << " of the script never reached the player";
      aulas = int(recebidos(m.jogadorLog, MSG_TEXTO_AULA).size());
      const QString texto = QStringLiteral("%1,A;;;0").arg(++n);
      // The player says it is ready with the lesson (2123), then the pupil answers it.
      qputenv("TAVELO_RUNTIME_DIR", m.janelas.toUtf8());
      ASSERT_TRUE(ModKestal::SendCopyData(m.janelaGerente(), findWindow(caption::Player, 2), MSG_DADOS_JOGO,
                                          QString()));
      ASSERT_TRUE(
          ModKestal::SendCopyData(m.janelaGerente(), findWindow(caption::Player, 2), MSG_PROXIMA, texto));
      dadas += texto + QLatin1Char(':');
    }
    respostas << QStringLiteral("%1\t3\t40\t%2").arg(aluno).arg(dadas);
    // The row lands as the run ends: the next step starts from it.
    ASSERT_TRUE(waitFor([&] { return linhasDoLog() == respostas; }))
        << m.nome.toStdString() << "'s answers were not filed:\n"
        << linhasDoLog().join(u'\n').toStdString() << "\n"
        << m.caixasTexto().toStdString();
  }

  QStringList linhasDoLog() const {
    return queryRows(in.cadastrosMdb(),
                     "SELECT LG_Aluno, LG_Classe, RO_Cod, LG_Resp FROM LG_LogAulas ORDER BY LG_Cod");
  }

  void confere(const std::string& depois) {
    QString onde;
    EXPECT_TRUE(mesmaAula(lidaDoBanco(), guardada, &onde))
        << "after " << depois << ": " << onde.toStdString();
    // Row by row: each stored sub-piece holds its place of the lesson as its
    // author had it, and each place that holds something has its row.
    std::set<std::pair<int, int>> comLinha;
    for (const QString& l :
         queryRows(in.ruvoMdb(),
                   "SELECT SP_SeqPeca, SP_SeqSubPeca, coalesce(SP_Texto, ''), FI_Cod, SO_Cod, "
                   "AN_Cod, SP_Identificador, coalesce(SP_Opcao, ''), coalesce(SP_Contorno, '') "
                   "FROM SP_SubPecas WHERE AU_Cod = 101")) {
      const QStringList c = l.split(QLatin1Char('\t'));
      const int i = c.value(0).toInt(), j = c.value(1).toInt();
      comLinha.insert({i, j});
      // A place the author's text left out (a part never filled, a piece
      // deleted) keeps no row, empty or not.
      if (!guardada.Pecas.contains(i, j) || guardada.Pecas(i, j).Nova) {
        ADD_FAILURE() << "after " << depois
                      << ": a row the author's lesson does not hold: " << l.toStdString();
        continue;
      }
      const lesson::SubPeca& p = guardada.Pecas(i, j);
      const QStringList esperada{p.Texto,
                                 QString::number(p.CodFigura),
                                 QString::number(p.CodSom),
                                 QString::number(p.CodAnimacao),
                                 QString::number(p.Valor),
                                 p.Opcao,
                                 p.Contorno};
      EXPECT_EQ(c.mid(2), esperada) << "after " << depois << ": row " << i << "." << j;
    }
    for (int i = 1; i <= guardada.Pecas.ubound(1); ++i)
      for (int j = 1; j <= guardada.Pecas.ubound(2); ++j)
        if (!guardada.Pecas(i, j).Texto.isEmpty()) {
          EXPECT_TRUE(comLinha.count({i, j})) << "after " << depois << ": no row for " << i << "." << j;
        }
    // No place of the lesson is held by two rows.
    EXPECT_TRUE(queryRows(in.ruvoMdb(),
                          "SELECT SP_SeqPeca, SP_SeqSubPeca FROM SP_SubPecas WHERE AU_Cod = 101 "
                          "GROUP BY 1, 2 HAVING count(*) > 1")
                    .isEmpty())
        << depois;
    EXPECT_TRUE(queryRows(in.ruvoMdb(),
                          "SELECT SM_Sequencia FROM SM_SubModos WHERE AU_Cod = 101 "
                          "GROUP BY 1 HAVING count(*) > 1")
                    .isEmpty())
        << depois;
  }

  QTemporaryDir dir;
  Installation in;
  QString rede;     // the installation's folder through the share
  QString cfgRede;  // the configuration of the machines that reach it so
  QString bin;
  QStringList respostas;  // every answer given, as its row
  std::vector<std::unique_ptr<Maquina>> maquinas;
  Aula guardada;            // the lesson as the authors' saves left it
  int versao = 0;           // how many saves stored it
  qint64 ultimaEdicao = 0;  // the editing whose save stored it last (0: none yet)
  QString ultimaMaquina;    // and its machine
  int n = 0;
};

TEST_F(ThreeMachines, EverySaveStoresItsAuthorsLessonAndNoneGoesOverAnotherUnasked) {
  guardada = lidaDoBanco();
  const quint32 semente = qEnvironmentVariableIsSet("TAVELO_SEMENTE")
                              ? qEnvironmentVariable("TAVELO_SEMENTE").toUInt()
                              : QRandomGenerator::global()->generate();
  std::printf("ThreeMachines seed: %u (TAVELO_SEMENTE=%u replays it)\n", semente, semente);
  SCOPED_TRACE(QStringLiteral("TAVELO_SEMENTE=%1").arg(semente).toStdString());
  QRandomGenerator rng(semente);
  iniciaGerentes(rng);
  if (HasFatalFailure()) return;
  int respondidas[2] = {0, 0};
  for (int passo = 0; passo < 80; ++passo) {
    Maquina& m = *maquinas[rng.bounded(int(maquinas.size()))];
    const int o = int(rng.bounded(100));
    std::string feito = m.nome.toStdString() + " ";
    if (!m.aberta || o < 10) {
      abre(m);
      feito += "opened";
    } else if (o < 55) {
      feito += "edited " + edita(m, rng).toStdString();
    } else if (o < 82) {
      const int perguntas = m.perguntas();
      const int resposta = rng.bounded(2) ? vbYes : vbNo;
      grava(m, resposta);
      feito += "saved";
      if (m.perguntas() > perguntas) {
        ++respondidas[resposta == vbYes ? 0 : 1];
        feito += resposta == vbYes ? " over the other's (Sim)" : " and kept the other's (Não)";
      }
    } else if (o < 88) {
      reinicia(m);
      feito += "restarted its manager";
    } else if (o < 94) {
      responde(m);
      feito += "ran a script its pupil answered";
    } else {
      // Texts built for pupils: a choice lesson and a launch of the lesson.
      m.envia(MSG_ESCOLHA, QStringLiteral("(CARAULA)101"));
      m.envia(MSG_EXECUTA_AULA, QStringLiteral("101"));
      feito += "built texts for pupils";
    }
    SCOPED_TRACE("step " + std::to_string(passo) + ": " + feito);
    if (qEnvironmentVariableIsSet("TAVELO_PASSOS")) std::printf("step %d: %s\n", passo, feito.c_str());
    confere(feito);
    if (HasFatalFailure()) return;
  }
  // Every machine writes with the rollback journal, the one on its own disk too.
  EXPECT_FALSE(QFile::exists(in.ruvoMdb() + "-wal"));
  EXPECT_FALSE(QFile::exists(in.cadastrosMdb() + "-wal"));
  EXPECT_EQ(linhasDoLog(), respostas);
  std::printf("ThreeMachines: %d saves over another's, %d kept the other's, %d stored\n", respondidas[0],
              respondidas[1], versao);
}

}  // namespace
}  // namespace tavelo::manager::test
