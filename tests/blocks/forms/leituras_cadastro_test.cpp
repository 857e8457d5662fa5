// Every read of the block runner's register and report, failing once: each
// main action, done as the teacher does it (clicks and typing), is swept over
// every read it makes (tests/support/read_sweep.h). A run whose read failed
// ends as the fault-free run ends or changes nothing and says so: no class
// with pupils deleted, no pupil in two classes, no register opened without the
// class password, no empty list or sheet shown as if read.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include "blocks/forms/f_alunos.h"
#include "blocks/forms/f_aux.h"
#include "blocks/forms/f_graficos.h"
#include "blocks/forms/f_princip.h"
#include "blocks/forms/program.h"
#include "common/db/bd.h"
#include "common/db/engine.h"
#include "common/db/leitura.h"
#include "common/db/login_check.h"
#include "common/transport/cod_mensagem.h"
#include "common/ui/login.h"
#include "support/input.h"
#include "support/read_sweep.h"
#include "support/recording_msgbox.h"
#include "tests/blocks/blocks_fixture.h"
#include "tests/common/pupils/registro_teste.h"
#include "tests/manager/kestal_fixture.h"

namespace tavelo::blocks {
namespace {

using tavelo::test::chooseInList;
using tavelo::test::clickThrough;
using tavelo::test::named;
using tavelo::test::typeOver;

// One block runner with its installation, made afresh for every run: the
// classes Genérica (9999), Turma Zeta (Caio; password "abc") and Turma Vazia;
// Ana and Bia in Genérica; Bia chosen.
struct Rodada {
  test::Instalacao inst;
  test::FakePrograms programs;
  qint32 manager = programs.addWindow(caption::ScriptManager);
  Program programa{&programs};
  FAlunos* f = nullptr;
  qint32 zeta = 0, vazia = 0, bia = 0;

  // modelo: the pupils' database of an earlier run, so that every run starts
  // from the same rows (the passwords' salts, the dates); empty for the first.
  Rodada(tavelo::test::RecordingMessageBoxes& caixas, const QString& modelo) {
    inst.escreveBloco(
        "0325MAF1.kbx",
        test::textoBloco({test::Roteiro{"Somas", "4001", {test::Licao{"a", test::linhaAula(1)}}}}));
    if (!modelo.isEmpty()) {
      QFile::remove(inst.cadastros());
      EXPECT_TRUE(QFile::copy(modelo, inst.cadastros()));
    }
    caixas.setAnswers({vbYes});  // the manager's window is there: go on
    EXPECT_TRUE(programa.Main("/CD /NIVEL:F1 /CFG:" + inst.cfg() + " /ESCOLA:"));
    caixas.setAnswers({});
    f = &programa.fAlunos();
    pupils::Registro& r = f->registro();
    if (modelo.isEmpty()) {
      pupils::teste::novaClasse(r, "Turma Zeta", "Rui", QString("abc"));
      pupils::teste::novaClasse(r, "Turma Vazia", "Rosa", QString());
      pupils::teste::novoAluno(r, "Ana", 9999);
      pupils::teste::novoAluno(r, "Bia", 9999);
      // A run of Bia in Genérica, for the report.
      EXPECT_FALSE(db::exec(programa.core().BDCadastros().Source(),
                            "INSERT INTO LG_LogAulas (LG_Aluno, LG_Classe, LG_Data, RO_Cod, AU_Cod, LG_Resp) "
                            "SELECT AL_Cod, 9999, ?, 4001, 0, 'Matemática<disc>Somas<rot>1,A;2,E;;;0:' FROM "
                            "AL_Alunos WHERE AL_Nome = 'Bia'",
                            {QDateTime::currentDateTime().addDays(-1)}));
    }
    const QList<pupils::Classe> classes = r.classes().valor();
    for (const pupils::Classe& c : classes) {
      if (c.nome == "Turma Zeta") zeta = c.codigo;
      if (c.nome == "Turma Vazia") vazia = c.codigo;
    }
    if (modelo.isEmpty()) pupils::teste::novoAluno(r, "Caio", zeta);
    const QList<pupils::Aluno> alunos = r.alunos().valor();
    for (const pupils::Aluno& a : alunos)
      if (a.nome == "Bia") bia = a.codigo;
    st().CodClasse = 9999;
    st().CodAluno = bia;
    f->show();
  }
  mDravin& st() { return programa.estado(); }

  void clica(const char* nome) { clickThrough(named<QWidget>(*f, QString::fromLatin1(nome))); }
  void escreve(const char* nome, const QString& texto) {
    typeOver(named<QLineEdit>(*f, QString::fromLatin1(nome)), texto);
  }
  // The class picked in a list of the window by its name.
  void escolhe(const char* lista, const QString& texto) {
    QComboBox* c = named<QComboBox>(*f, QString::fromLatin1(lista));
    const int i = c->findText(texto);
    if (c->isVisible() && i >= 0) chooseInList(c, i);
  }
  // Steps a register with its "next" button to the record whose box shows the text.
  bool vaiPara(const char* inicio, const char* proximo, const char* caixa, const QString& texto) {
    clica(inicio);
    for (int i = 0; i < 10 && named<QLineEdit>(*f, QString::fromLatin1(caixa))->text() != texto; ++i)
      clica(proximo);
    return named<QLineEdit>(*f, QString::fromLatin1(caixa))->text() == texto;
  }

  // What the teacher sees.
  QString tela() {
    QStringList t;
    const auto caixa = [&](const char* n) { return named<QLineEdit>(*f, QString::fromLatin1(n))->text(); };
    t << QStringLiteral("cadastro %1 seleção %2 classes %3 senha %4")
             .arg(f->FrmCadAluno()->isVisible())
             .arg(f->FrmSel()->isVisible())
             .arg(f->frmClasses()->isVisible())
             .arg(f->login() != nullptr && f->login()->isVisible());
    if (f->FrmCadAluno()->isVisible())
      t << caixa("TxtAluno") << caixa("TxtAulaInf") << f->CmbAluClasses()->currentText();
    if (f->FrmSel()->isVisible())
      t << QString::number(f->CmbClasse()->count()) << f->CmbClasse()->currentText()
        << QString::number(f->CmbAluno()->count());
    FGraficos& g = programa.fGraficos();
    t << QStringLiteral("relatório %1").arg(g.isVisible());
    if (g.isVisible()) t << g.windowTitle();
    for (int r = 0; r < g.GrdRot()->rowCount(); ++r)
      for (int c = 0; c < g.GrdRot()->columnCount(); ++c)
        if (QTableWidgetItem* i = g.GrdRot()->item(r, c)) t << i->text();
    return t.join(u'|');
  }
  // The choice, the caption, and what the manager was told of it.
  QString escolha() {
    return QStringLiteral("%1/%2 %3 aluno %4 classe %5")
        .arg(st().CodAluno)
        .arg(st().CodClasse)
        .arg(programa.fPrincip().windowTitle())
        .arg(programs.texts(MSG_ALUNO, manager).join(u','))
        .arg(programs.texts(MSG_CLASSE, manager).join(u','));
  }
};

// What an action leaves besides the database: what shows (an action that
// only reads), or the choice told to the manager (an action that changes the
// register; what was typed stays in its boxes when it is not saved).
enum class Efeito { Tela, Escolha };

// The pupils' database as the sweep compares it: a copy taken through a
// connection of its own (the writes in the journal included), where a
// password stored during the run reads as the word it was made of, since its
// salt differs from run to run.
class Copias {
 public:
  explicit Copias(const QStringList& palavras) : palavras_(palavras) {}
  QString de(const QString& arquivo) {
    // Named as the database is: the sweep compares tables by file and name.
    const QString dir = pasta_.filePath(QString::number(++n_));
    EXPECT_TRUE(QDir().mkpath(dir));
    const QString copia = dir + QStringLiteral("/CADASTROS.MDB");
    BD bd;
    EXPECT_TRUE(bd.Source(arquivo, SourceMode::ReadOnly));
    EXPECT_FALSE(db::exec(bd.Source(), QStringLiteral("VACUUM INTO ?"), {copia}));
    BD c;
    EXPECT_TRUE(c.Source(copia));
    const auto senhas = db::linhas(c.Source(), QStringLiteral("SELECT CL_Cod, CL_Senha FROM CL_Classes"));
    for (const auto& l : senhas.valor()) {
      const QString h = l[1].toString();
      if (!isPasswordHash(h) || conhecidas_.contains(h)) continue;
      QString palavra = QStringLiteral("?");
      for (const QString& p : palavras_)
        if (verifyPassword(p, h)) {
          palavra = p;
          break;
        }
      if (palavra == QStringLiteral("?")) {
        conhecidas_.insert(h);  // stored before the run: the same in every copy
        continue;
      }
      EXPECT_FALSE(db::exec(c.Source(), QStringLiteral("UPDATE CL_Classes SET CL_Senha = ? WHERE CL_Cod = ?"),
                            {QStringLiteral("senha ") + palavra, l[0]}));
    }
    return copia;
  }

 private:
  QTemporaryDir pasta_;
  int n_ = 0;
  QStringList palavras_;
  QSet<QString> conhecidas_;
};

struct Acao {
  const char* nome;
  bool autorizado;  // the class password was given before
  // What is done before the sweep watches (the register opened ...).
  std::function<void(Rodada&)> antes;
  std::function<void(Rodada&, tavelo::test::RecordingMessageBoxes&)> faz;
  Efeito efeito;
};

void abreCadastro(Rodada& r) { r.clica("CmdAluno_3"); }
void abreClasses(Rodada& r) {
  r.clica("CmdAluno_3");
  r.clica("cmdCadClasses");
}

const Acao kAcoes[] = {
    {"a senha é pedida", false, [](Rodada& r) { r.st().CodClasse = r.zeta; },
     [](Rodada& r, auto&) { r.clica("CmdAluno_3"); }, Efeito::Tela},
    {"a senha aceita abre o cadastro", false, [](Rodada& r) { r.st().CodClasse = r.zeta; },
     [](Rodada& r, auto&) {
       r.clica("CmdAluno_3");
       Login* login = r.f->login();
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
       r.escolhe("CmbAluClasses", "Turma Zeta");
       r.clica("CmdAulaGrava");
     },
     Efeito::Escolha},
    {"um aluno renomeado", true, abreCadastro,
     [](Rodada& r, auto&) {
       if (!r.vaiPara("CmdAulaInicio", "CmdAulaFrente", "TxtAluno", "Ana")) return;
       r.escreve("TxtAluno", "Ana Maria");
       r.clica("CmdAulaGrava");
     },
     Efeito::Escolha},
    {"um aluno mudado de classe", true, abreCadastro,
     [](Rodada& r, auto&) {
       if (!r.vaiPara("CmdAulaInicio", "CmdAulaFrente", "TxtAluno", "Bia")) return;
       r.escolhe("CmbAluClasses", "Turma Zeta");
       r.clica("CmdAulaGrava");
     },
     Efeito::Escolha},
    {"o aluno escolhido apagado", true, abreCadastro,
     [](Rodada& r, tavelo::test::RecordingMessageBoxes& caixas) {
       if (!r.vaiPara("CmdAulaInicio", "CmdAulaFrente", "TxtAluno", "Bia")) return;
       caixas.setAnswers({vbYes});
       r.clica("CmdAulaApaga");
       caixas.setAnswers({});
     },
     Efeito::Escolha},
    {"uma classe nova", true, abreClasses,
     [](Rodada& r, auto&) {
       r.clica("CmdProfNovo");
       r.escreve("TxtNomeClasse", "Turma Nova");
       r.escreve("TxtNomeProf", "Rita");
       r.escreve("TxtProfSenh", "xyz");
       r.clica("CmdProfSalvar");
     },
     Efeito::Escolha},
    {"o professor e a senha de uma classe", true, abreClasses,
     [](Rodada& r, auto&) {
       if (!r.vaiPara("CmdProfPrim", "CmdProfProx", "TxtNomeClasse", "Turma Zeta")) return;
       r.escreve("TxtNomeProf", "Rute");
       r.escreve("TxtProfSenh", "nova");
       r.clica("CmdProfSalvar");
     },
     Efeito::Escolha},
    {"uma classe sem alunos apagada", true, abreClasses,
     [](Rodada& r, tavelo::test::RecordingMessageBoxes& caixas) {
       if (!r.vaiPara("CmdProfPrim", "CmdProfProx", "TxtNomeClasse", "Turma Vazia")) return;
       caixas.setAnswers({vbOK});
       r.clica("CmdProfExcluir");
       caixas.setAnswers({});
     },
     Efeito::Escolha},
    {"uma classe com alunos fica", true, abreClasses,
     [](Rodada& r, tavelo::test::RecordingMessageBoxes& caixas) {
       if (!r.vaiPara("CmdProfPrim", "CmdProfProx", "TxtNomeClasse", "Turma Zeta")) return;
       caixas.setAnswers({vbOK});
       r.clica("CmdProfExcluir");
       caixas.setAnswers({});
     },
     Efeito::Escolha},
    {"a classe e o aluno selecionados",
     true,
     {},
     [](Rodada& r, auto&) {
       r.clica("CmdAluno_2");
       if (!r.f->FrmSel()->isVisible()) return;
       r.escolhe("CmbClasse", "Turma Zeta");
       r.escolhe("CmbAluno", "Caio");
       r.clica("CmdSelecionar");
     },
     Efeito::Escolha},
    {"o relatório abre", true, {}, [](Rodada& r, auto&) { r.clica("CmdAluno_4"); }, Efeito::Tela},
    {"a planilha de todas as disciplinas", true, [](Rodada& r) { r.clica("CmdAluno_4"); },
     [](Rodada& r, auto&) {
       FGraficos& g = r.programa.fGraficos();
       if (g.isVisible()) clickThrough(g.ChkDisciplinas());
     },
     Efeito::Tela},
};

// The sweep of an action on the block runner made afresh for every run, from
// one copy of the same rows.
struct Varredura {
  tavelo::test::RecordingMessageBoxes caixas;
  std::unique_ptr<Rodada> r;
  tavelo::test::ReadSweep s;
  QTemporaryDir pasta;
  QString modelo = pasta.filePath("CADASTROS.MDB");
  // The words the actions type as passwords.
  Copias copias;

  explicit Varredura(const Acao& acao) : copias({"xyz", "nova"}) {
    s.prepare = [this, &acao] {
      const bool primeira = !r;
      r.reset();
      r = std::make_unique<Rodada>(caixas, primeira ? QString() : modelo);
      if (primeira) {
        // The same rows for every run from now on.
        ASSERT_FALSE(db::exec(r->programa.core().BDCadastros().Source(), "PRAGMA wal_checkpoint(TRUNCATE)"));
        ASSERT_TRUE(QFile::copy(r->inst.cadastros(), modelo));
        r.reset();
        r = std::make_unique<Rodada>(caixas, modelo);
      }
      r->st().Autorizado = acao.autorizado;
      if (acao.antes) acao.antes(*r);
    };
    s.connections = [this] { return QList<QSqlDatabase>{r->programa.core().BDCadastros().Source()}; };
    s.files = [this] { return QStringList{copias.de(r->inst.cadastros())}; };
    s.action = [this, &acao] { acao.faz(*r, caixas); };
    s.told = [this] { return caixas.prompts(); };
    s.effect = [this, &acao] { return acao.efeito == Efeito::Tela ? r->tela() : r->escolha(); };
  }
  ~Varredura() { r.reset(); }
};

std::string nomeDoTeste(const ::testing::TestParamInfo<Acao>& info) {
  QString n = QString::fromUtf8(info.param.nome);
  QString id;
  for (const QString& palavra : n.split(u' ')) id += palavra.left(1).toUpper() + palavra.mid(1);
  id.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
  return id.toStdString();
}

class LeiturasDoCadastro : public ::testing::TestWithParam<Acao> {};

TEST_P(LeiturasDoCadastro, ARunWhoseReadFailsEndsAsTheFaultFreeOneOrChangesNothingAndSaysSo) {
  Varredura v(GetParam());
  // The log the choice opens for the answer writer is read again at the next run.
  EXPECT_GT(tavelo::test::sweepReads(v.s).size(), 0);
}

INSTANTIATE_TEST_SUITE_P(Zududo, LeiturasDoCadastro, ::testing::ValuesIn(kAcoes), nomeDoTeste);

// The same actions with each of their writes refused once: a change is whole
// or not made at all (and said), and nothing it was given reaches the
// database afterwards.
class EscritasDoCadastro : public ::testing::TestWithParam<Acao> {};

TEST_P(EscritasDoCadastro, ARunWhoseWriteIsRefusedEndsAsTheFaultFreeOneOrChangesNothingAndSaysSo) {
  Varredura v(GetParam());
  tavelo::test::sweepWrites(v.s);
}

INSTANTIATE_TEST_SUITE_P(Zududo, EscritasDoCadastro, ::testing::ValuesIn(kAcoes), nomeDoTeste);

}  // namespace
}  // namespace tavelo::blocks
