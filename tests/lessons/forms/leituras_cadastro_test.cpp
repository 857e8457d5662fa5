// Every read of the lesson runner's teacher windows, failing once: each main
// action (the register, the class password, the choice of class and pupil,
// the history, the sheet, the gauges, the blocks), done as the teacher does
// it, is swept over every read it makes (tests/support/read_sweep.h). A run
// whose read failed ends as the fault-free run ends or changes nothing and
// says so: no pupil in two classes, no class with pupils deleted, no
// register opened without the class password, nothing sent to the manager as
// if read.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

#include "common/config/tavelo_ruvo.h"
#include "common/db/engine.h"
#include "common/db/leitura.h"
#include "common/db/login_check.h"
#include "common/transport/cod_mensagem.h"
#include "lessons/forms/blocos_hist.h"
#include "lessons/forms/f.h"
#include "lessons/forms/f_desemp.h"
#include "lessons/forms/f_graficos.h"
#include "lessons/forms/f_hist.h"
#include "lessons/forms/janelas_professor.h"
#include "support/input.h"
#include "support/read_sweep.h"
#include "support/table_faults.h"
#include "tests/lessons/cadastro_teste.h"
#include "tests/lessons/nucleo_teste.h"

namespace tavelo::lessons {
namespace {

using tavelo::test::chooseInList;
using tavelo::test::clickThrough;
using tavelo::test::named;
using tavelo::test::typeOver;

const QDate kDiaDaRodada(2024, 5, 6);

// Class 1A's password as the register stores it, hashed once: a sweep makes
// its database afresh for every run, and the hash is slow by design.
const QString& senhaAbc() {
  static const QString hash = hashPassword(QStringLiteral("abc"));
  return hash;
}

// The lesson runner's teacher windows on a pupils' database made afresh for
// every run: classes 1A (password "abc"), 2B and 3C; Ana and two pupils
// named Bia in 1A; a run of Ana today; a block of 1A. Ana in 1A chosen.
struct Rodada {
  teste::BancoCadastro b;
  teste::Nucleo n;
  Tavelo_Ruvo cfg{Tavelo_Ruvo::Options::forLessonRunner()};
  F f{n.core};
  JanelasProfessor janelas{n.core, b.bd, cfg, f};
  FHist* h = nullptr;

  Rodada() {
    n.core.setHoje([] { return kDiaDaRodada; });
    b.sql(
        {"INSERT INTO CL_Classes (CL_Cod, CL_Nome, CL_Prof, CL_Senha) VALUES (1, '1A', 'Rita', ''), "
         "(2, '2B', 'Tom', ''), (3, '3C', 'Rosa', '')",
         "INSERT INTO AL_Alunos (AL_Cod, AL_Nome) VALUES (10, 'Ana'), (11, 'Bia'), (12, 'Bia')",
         "INSERT INTO CLxAL (AL_Cod, CL_Cod, CLxAL_DataIngr) VALUES (10, 1, '2024-01-01 00:00:00'), "
         "(11, 1, '2024-01-01 00:00:00'), (12, 1, '2024-01-01 00:00:00')",
         "INSERT INTO LG_LogAulas (LG_Cod, LG_Aluno, LG_Classe, LG_Data, RO_Cod, AU_Cod, LG_Resp) VALUES "
         "(1, 10, 1, '2024-05-06 09:00:00', 9001, 7, '1,A;1,A;1,E;:')",
         "INSERT INTO BL_Zududo (BL_Cod, BL_Nome, CL_Cod) VALUES (1, 'Cores', 1)",
         "INSERT INTO BLxRO (BL_Cod, RO_Cod, CL_Cod) VALUES (1, 100, 1)",
         // Stored as the register stores it: the login has nothing to write.
         "UPDATE CL_Classes SET CL_Senha = '" + senhaAbc() + "' WHERE CL_Cod = 1"});
    n.estado().cadastroAberto = true;
    n.estado().aluno = 10;
    n.estado().classe = 1;
    n.estado().nomeClasse = QStringLiteral("1A");
    n.gerente.respostas[MSG_NOMES_DISCIPLINAS] = QStringLiteral("Atenção\t\t\t\t\t9001\r\n");
    n.gerente.respostas[MSG_HISTORICO_ZUDUDO] = QStringLiteral("Cores\t\t\t\t\t100\r\n");
    n.core.setJanelas(&janelas);
    f.setWindowTitle(QStringLiteral("Tavelo | Ana (1A) "));
    f.show();
    clickThrough(named<QWidget>(f, "CmdFHist"));
    h = janelas.historico();
  }
  ~Rodada() { n.core.setJanelas(nullptr); }
  EstadoSiltra& e() { return n.estado(); }

  void clica(const char* nome) {
    QWidget* w = named<QWidget>(*h, QString::fromLatin1(nome));
    if (w->isVisible()) clickThrough(w);
  }
  void escreve(const char* nome, const QString& texto) {
    QLineEdit* caixa = named<QLineEdit>(*h, QString::fromLatin1(nome));
    if (caixa->isVisible()) typeOver(caixa, texto);
  }
  void escolhe(const char* lista, const QString& texto, int qual = 0) {
    QComboBox* c = named<QComboBox>(*h, QString::fromLatin1(lista));
    int i = -1;
    for (int k = 0, n = 0; k < c->count(); ++k)
      if (c->itemText(k) == texto && n++ == qual) i = k;
    if (c->isVisible() && i >= 0) chooseInList(c, i);
  }
  void clicaLinha(const char* nome, int k) {
    QListWidget* lista = named<QListWidget>(*h, QString::fromLatin1(nome));
    if (!lista->isVisible() || lista->count() <= k) return;
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(k)).center());
  }
  // Steps a register to the record at that place.
  void vaiPara(const char* inicio, const char* proximo, int lugar) {
    clica(inicio);
    for (int i = 1; i < lugar; ++i) clica(proximo);
  }

  // What the teacher sees, and what the manager was asked for from it.
  QString tela() {
    QStringList t;
    t << QStringLiteral("senha %1 cadastro %2 seleção %3 blocos %4")
             .arg(h->login() != nullptr && h->login()->isVisible())
             .arg(h->FrmCadAluno->isVisible())
             .arg(h->FrmSel->isVisible())
             .arg(h->blocos()->FrmCadProf->isVisible());
    if (h->FrmCadAluno->isVisible())
      t << h->TxtAluno->text() << h->TxtAulaInf->text() << h->CmbAluClasses->currentText();
    if (h->FrmSel->isVisible())
      t << QString::number(h->CmbClasse->count()) << h->CmbClasse->currentText()
        << QString::number(h->CmbAluno->count());
    if (h->blocos()->FrmCadProf->isVisible()) t << h->blocos()->txtNomeBloco->text();
    int botoes = 0;
    for (QToolButton* b : h->blocos()->CmdLisBloco) botoes += b->isVisible() ? 1 : 0;
    t << QStringLiteral("botões %1").arg(botoes);
    if (FDesemp* d = janelas.desempenho())
      t << d->FrmAcertos->title() << d->FrmErros->title() << d->FrmGlobalAcertos->title()
        << d->FrmGlobalErros->title();
    for (quint32 codigo : {MSG_HISTORICO, MSG_HISTORICO_ZUDUDO, MSG_ROTEIROS_DISCIPLINA})
      t << QStringLiteral("%1: ").arg(codigo) + n.gerente.textos(codigo).join(u'/');
    return t.join(u'|');
  }
  // The choice, the caption, and what the manager was told of it.
  QString escolha() {
    return QStringLiteral("%1/%2 %3 aluno %4 classe %5")
        .arg(e().aluno)
        .arg(e().classe)
        .arg(f.windowTitle())
        .arg(n.gerente.textos(MSG_ALUNO).join(u','))
        .arg(n.gerente.textos(MSG_CLASSE).join(u','));
  }
};

// The pupils' database as the sweep compares it: a copy taken through a
// connection of its own, where a password hashed during the run reads as the
// word it was made of (its salt differs from run to run).
class Copias {
 public:
  explicit Copias(const QStringList& palavras) : palavras_(palavras) {}
  QString de(const QString& arquivo) {
    // Named as the database is: the sweep compares tables by file and name.
    const QString dir = pasta_.filePath(QString::number(++n_));
    EXPECT_TRUE(QDir().mkpath(dir));
    const QString copia = dir + QStringLiteral("/CADASTROS.MDB");
    {
      BD bd;
      EXPECT_TRUE(bd.Source(arquivo, SourceMode::ReadOnly));
      EXPECT_FALSE(db::exec(bd.Source(), QStringLiteral("VACUUM INTO ?"), {copia}));
    }
    BD c;
    EXPECT_TRUE(c.Source(copia));
    const auto senhas = db::linhas(c.Source(), QStringLiteral("SELECT CL_Cod, CL_Senha FROM CL_Classes"));
    for (const auto& l : senhas.valor()) {
      const QString h = l[1].toString();
      if (!isPasswordHash(h)) continue;
      if (!vistas_.contains(h)) {
        QString palavra;
        for (const QString& p : palavras_)
          if (verifyPassword(p, h)) {
            palavra = p;
            break;
          }
        vistas_.insert(h, palavra);
      }
      const QString palavra = vistas_.value(h);
      EXPECT_FALSE(db::exec(c.Source(), QStringLiteral("UPDATE CL_Classes SET CL_Senha = ? WHERE CL_Cod = ?"),
                            {QStringLiteral("senha ") + palavra, l[0]}));
    }
    return copia;
  }

 private:
  QTemporaryDir pasta_;
  int n_ = 0;
  QStringList palavras_;
  QHash<QString, QString> vistas_;
};

enum class Efeito { Tela, Escolha };

struct Acao {
  const char* nome;
  bool admitido;  // the class password was given before
  std::function<void(Rodada&)> antes;
  std::function<void(Rodada&, test::RecordingMessageBoxes&)> faz;
  Efeito efeito;
};

void abreCadastro(Rodada& r) { r.clica("CmdAluno_3"); }
void abreBlocos(Rodada& r) { r.clica("CmdAluno_6"); }
void abreClasses(Rodada& r) {
  r.clica("CmdAluno_3");
  r.clica("cmdCadClasses");
}
// The answer given to the box the click shows, and no later one.
void respondendo(test::RecordingMessageBoxes& caixas, int resposta, const std::function<void()>& clique) {
  caixas.setAnswers({resposta});
  clique();
  caixas.setAnswers({});
}

const Acao kAcoes[] = {
    {"a senha é pedida", false, {}, [](Rodada& r, auto&) { r.clica("CmdAluno_3"); }, Efeito::Tela},
    {"a senha aceita abre o cadastro",
     false,
     {},
     [](Rodada& r, auto&) {
       r.clica("CmdAluno_3");
       Login* login = r.h->login();
       if (login == nullptr || !login->isVisible()) return;
       typeOver(named<QLineEdit>(*login, "txtPassword"), "abc");
       clickThrough(named<QWidget>(*login, "cmdOK"));
     },
     Efeito::Tela},
    {"o cadastro abre", true, {}, [](Rodada& r, auto&) { abreCadastro(r); }, Efeito::Tela},
    {"um aluno novo", true, abreCadastro,
     [](Rodada& r, auto&) {
       r.clica("CmdAulaNova");
       r.escreve("TxtAluno", "Duda");
       r.escolhe("CmbAluClasses", "2B");
       r.clica("CmdAulaGrava");
     },
     Efeito::Escolha},
    {"um aluno renomeado", true, abreCadastro,
     [](Rodada& r, auto&) {
       r.vaiPara("CmdAulaInicio", "CmdAulaFrente", 1);
       r.escreve("TxtAluno", "Ana Maria");
       r.clica("CmdAulaGrava");
     },
     Efeito::Escolha},
    // Before, a failed read of the pupil's class linked the pupil to the new
    // class too: two classes, and "saved".
    {"um aluno mudado de classe", true, abreCadastro,
     [](Rodada& r, auto&) {
       r.vaiPara("CmdAulaInicio", "CmdAulaFrente", 3);
       r.escolhe("CmbAluClasses", "2B");
       r.clica("CmdAulaGrava");
     },
     Efeito::Escolha},
    {"o aluno escolhido apagado", true,
     [](Rodada& r) {
       r.e().aluno = 11;
       abreCadastro(r);
     },
     [](Rodada& r, test::RecordingMessageBoxes& caixas) {
       r.vaiPara("CmdAulaInicio", "CmdAulaFrente", 2);
       respondendo(caixas, vbYes, [&] { r.clica("CmdAulaApaga"); });
     },
     Efeito::Escolha},
    {"uma classe nova", true, abreClasses,
     [](Rodada& r, auto&) {
       r.clica("CmdProfNovo");
       r.escreve("TxtNomeClasse", "4D");
       r.escreve("TxtNomeProf", "Lia");
       r.escreve("TxtProfSenh", "xyz");
       r.clica("CmdProfSalvar");
     },
     Efeito::Escolha},
    {"o professor e a senha de uma classe", true, abreClasses,
     [](Rodada& r, auto&) {
       r.vaiPara("CmdProfPrim", "CmdProfProx", 2);
       r.escreve("TxtNomeProf", "Tomas");
       r.escreve("TxtProfSenh", "nova");
       r.clica("CmdProfSalvar");
     },
     Efeito::Escolha},
    {"uma classe sem alunos apagada", true, abreClasses,
     [](Rodada& r, test::RecordingMessageBoxes& caixas) {
       r.vaiPara("CmdProfPrim", "CmdProfProx", 3);
       respondendo(caixas, vbOK, [&] { r.clica("CmdProfExcluir"); });
     },
     Efeito::Escolha},
    {"uma classe com alunos fica", true, abreClasses,
     [](Rodada& r, test::RecordingMessageBoxes& caixas) {
       r.vaiPara("CmdProfPrim", "CmdProfProx", 1);
       respondendo(caixas, vbOK, [&] { r.clica("CmdProfExcluir"); });
     },
     Efeito::Escolha},
    {"a classe e o segundo aluno de um nome selecionados",
     true,
     {},
     [](Rodada& r, auto&) {
       r.clica("CmdAluno_2");
       r.escolhe("CmbClasse", "1A");
       r.escolhe("CmbAluno", "Bia", 1);
       r.clica("CmdSelecionar");
     },
     Efeito::Escolha},
    {"o histórico", true, {}, [](Rodada& r, auto&) { r.clica("CmdAluno_1"); }, Efeito::Tela},
    {"a planilha de todas as disciplinas", true, [](Rodada& r) { r.clica("CmdAluno_4"); },
     [](Rodada& r, auto&) {
       FGraficos* g = r.janelas.graficos();
       if (g == nullptr || !g->isVisible()) return;
       // Ticked afresh: a tick left by a run that could not read is taken off first.
       if (g->ChkDisciplinas->isChecked()) clickThrough(g->ChkDisciplinas);
       clickThrough(g->ChkDisciplinas);
     },
     Efeito::Tela},
    {"os medidores lidos de novo", true,
     [](Rodada& r) {
       clickThrough(named<QWidget>(r.f, "CmdDesempenho"));
       // Another program logs a run meanwhile; the gauges are shown again.
       r.b.sql(
           {"INSERT INTO LG_LogAulas (LG_Cod, LG_Aluno, LG_Classe, LG_Data, RO_Cod, AU_Cod, LG_Resp) "
            "VALUES (2, 10, 1, '2024-05-06 10:00:00', 9001, 8, '1,E;1,E;:')"});
     },
     [](Rodada& r, auto&) {
       clickThrough(named<QWidget>(r.f, "CmdDesempenho"));
       clickThrough(named<QWidget>(r.f, "CmdDesempenho"));
     },
     Efeito::Tela},
    {"o cadastro de blocos", true, {}, [](Rodada& r, auto&) { r.clica("CmdAluno_6"); }, Efeito::Tela},
    {"um bloco novo", true, abreBlocos,
     [](Rodada& r, auto&) {
       r.clica("CmdBlNovo");
       r.escreve("txtNomeBloco", "Formas");
       r.escolhe("CmbNBloco", "2");
       r.clica("CmdBlSalvar");
     },
     Efeito::Escolha},
    // Before, a refused write left the block in the other class without its
    // scripts, and its scripts under a number its class no longer had.
    {"um bloco levado a outra classe", true, abreBlocos,
     [](Rodada& r, auto&) {
       r.escolhe("CmbProf", "Tom (2B)");
       r.clica("CmdBlSalvar");
     },
     Efeito::Escolha},
    {"um bloco apagado", true, abreBlocos,
     [](Rodada& r, test::RecordingMessageBoxes& caixas) {
       respondendo(caixas, vbYes, [&] { r.clica("CmdBlExcluir"); });
     },
     Efeito::Escolha},
    {"um roteiro tirado do bloco", true, abreBlocos,
     [](Rodada& r, test::RecordingMessageBoxes& caixas) {
       r.clicaLinha("LstZududo", 0);
       respondendo(caixas, vbYes, [&] { r.clica("CmdExcluirBl"); });
     },
     Efeito::Escolha},
    {"o painel de blocos", true, [](Rodada& r) { r.clica("CmdAluno_1"); },
     [](Rodada& r, auto&) { r.clica("cmdZududo"); }, Efeito::Tela},
    {"um bloco do painel", true,
     [](Rodada& r) {
       r.clica("CmdAluno_1");
       r.clica("cmdZududo");
     },
     [](Rodada& r, auto&) { r.clica("CmdLisBloco_0"); }, Efeito::Tela},
};

// The sweep of an action, made afresh for every run.
struct Varredura {
  std::unique_ptr<Rodada> r;
  Copias copias;
  test::ReadSweep s;

  explicit Varredura(const Acao& acao) : copias({"abc", "xyz", "nova"}) {
    s.prepare = [this, &acao] {
      r.reset();
      r = std::make_unique<Rodada>();
      r->e().professorAdmitido = acao.admitido;
      if (acao.antes) acao.antes(*r);
    };
    s.connections = [this] { return QList<QSqlDatabase>{r->b.bd.Source()}; };
    s.files = [this] { return QStringList{copias.de(r->b.arquivo)}; };
    s.action = [this, &acao] { acao.faz(*r, r->b.caixas); };
    s.told = [this] { return r->b.caixas.prompts(); };
    s.effect = [this, &acao] { return acao.efeito == Efeito::Tela ? r->tela() : r->escolha(); };
  }
};

std::string nomeDoTeste(const ::testing::TestParamInfo<Acao>& info) {
  QString id;
  for (const QString& palavra : QString::fromUtf8(info.param.nome).split(u' '))
    id += palavra.left(1).toUpper() + palavra.mid(1);
  return id.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]"))).toStdString();
}

class LeiturasDoHistorico : public ::testing::TestWithParam<Acao> {};

TEST_P(LeiturasDoHistorico, ARunWhoseReadFailsEndsAsTheFaultFreeOneOrChangesNothingAndSaysSo) {
  Varredura v(GetParam());
  EXPECT_GT(test::sweepReads(v.s).size(), 0);
}

INSTANTIATE_TEST_SUITE_P(Siltra, LeiturasDoHistorico, ::testing::ValuesIn(kAcoes), nomeDoTeste);

// The same actions with each of their writes refused once: a change is whole
// or not made at all (and said), and nothing it was given reaches the
// database afterwards.
class EscritasDoHistorico : public ::testing::TestWithParam<Acao> {};

TEST_P(EscritasDoHistorico, ARunWhoseWriteIsRefusedEndsAsTheFaultFreeOneOrChangesNothingAndSaysSo) {
  Varredura v(GetParam());
  test::sweepWrites(v.s);
}

INSTANTIATE_TEST_SUITE_P(Siltra, EscritasDoHistorico, ::testing::ValuesIn(kAcoes), nomeDoTeste);

// A class whose links cannot be read at all (the table locked for a while)
// is never taken for a class without pupils: it stays, and the teacher is told.
TEST(LeiturasDoHistoricoSemLigacoes, AClassWhosePupilsCannotBeReadIsNotDeleted) {
  Rodada r;
  r.e().professorAdmitido = true;
  abreClasses(r);
  r.vaiPara("CmdProfPrim", "CmdProfProx", 1);
  ASSERT_EQ(r.h->TxtNomeClasse->text(), "1A");
  test::TableFaults faults(r.b.bd.Source());
  faults.failRead("CLxAL", 1, 10);
  r.b.caixas.clear();
  respondendo(r.b.caixas, vbOK, [&] { r.clica("CmdProfExcluir"); });
  EXPECT_GT(faults.failed(), 0);
  EXPECT_EQ(r.b.linhas("SELECT CL_Nome FROM CL_Classes WHERE CL_Cod = 1"), QStringList{"1A"});
  ASSERT_FALSE(r.b.caixas.shown().isEmpty());
  EXPECT_TRUE(r.b.caixas.shown()[0].prompt.startsWith("Não foi possível ler o banco de dados"));
}

}  // namespace
}  // namespace tavelo::lessons
