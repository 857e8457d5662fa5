// Two machines on one installation edit the same record of the register:
// two database objects on one file (two connections, as two programs on two
// machines hold them). Random reads, edits and saves by both, interleaved;
// the oracle is the authors' side: every save that went through holds what
// its author changed and leaves what the other stored; a save over an item
// the other changed since (to something else) is refused and changes
// nothing, unless its author chose to write over it.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <memory>

#include "common/db/bd.h"
#include "common/db/engine.h"
#include "common/db/login_check.h"
#include "common/pupils/registro.h"
#include "common/schema/schema.h"

namespace tavelo::pupils {
namespace {

using Estado = Mudanca::Estado;

constexpr qint32 kAluno = 10;
constexpr qint32 kClasse = 20;

// The installation's pupils' database, made once and copied for each run.
QString modelo() {
  static QTemporaryDir dir;
  static const QString arquivo = [] {
    const QString a = dir.filePath("MODELO.MDB");
    EXPECT_TRUE(schema::criaBancoCadastros(a));
    BD bd;
    EXPECT_TRUE(bd.Source(a));
    for (const char* sql :
         {"INSERT INTO CL_Classes (CL_Cod, CL_Nome, CL_Prof) VALUES (1, 'A', 'Ana'), (2, 'B', 'Bia'), "
          "(3, 'C', 'Caio')",
          "INSERT INTO AL_Alunos (AL_Cod, AL_Nome) VALUES (10, 'Davi')",
          "INSERT INTO CLxAL (AL_Cod, CL_Cod) VALUES (10, 1)"})
      EXPECT_FALSE(db::exec(bd.Source(), QString::fromLatin1(sql)));
    EXPECT_FALSE(db::exec(bd.Source(),
                          "INSERT INTO CL_Classes (CL_Cod, CL_Nome, CL_Prof, CL_Senha) "
                          "VALUES (20, 'Turma', 'Rita', ?)",
                          {hashPassword("x")}));
    // One file, whatever journal it was made with.
    EXPECT_FALSE(db::exec(bd.Source(), "PRAGMA wal_checkpoint(TRUNCATE)"));
    return a;
  }();
  return arquivo;
}

struct Instalacao {
  QTemporaryDir dir;
  QString arquivo = dir.filePath("CADASTROS.MDB");

  Instalacao() { EXPECT_TRUE(QFile::copy(modelo(), arquivo)); }
};

// One machine: its own connection, and the records as it last read them with
// what its teacher typed since.
struct Maquina {
  BD bd;
  std::unique_ptr<Registro> r;
  Aluno aluno;
  QString nomeDigitado;
  qint32 classeEscolhida = 0;
  Classe classe;
  QString nomeClasse, professor;
  std::optional<QString> senha;

  explicit Maquina(const QString& arquivo) {
    EXPECT_TRUE(bd.Source(arquivo));
    r = std::make_unique<Registro>(bd);
    leAluno();
    leClasse();
  }
  void leAluno() {
    aluno = r->aluno(kAluno).valor().value();
    aluno.classe = r->classeDoAluno(kAluno).valor();
    nomeDigitado = aluno.nome;
    classeEscolhida = aluno.classe;
  }
  void leClasse() {
    classe = r->classe(kClasse).valor().value();
    nomeClasse = classe.nome;
    professor = classe.professor;
    senha.reset();
  }
};

// The records as stored, read through a third connection.
struct Guardado {
  QString nome;
  qint32 classe = 0;
  int links = 0;
  QString nomeClasse, professor, senha;

  static Guardado de(BD& bd) {
    Registro r(bd);
    Guardado g;
    g.nome = r.aluno(kAluno).valor()->nome;
    g.classe = r.classeDoAluno(kAluno).valor();
    g.links = int(db::linhas(bd.Source(), "SELECT 1 FROM CLxAL WHERE AL_Cod = 10").valor().size());
    const Classe c = r.classe(kClasse).valor().value();
    g.nomeClasse = c.nome;
    g.professor = c.professor;
    g.senha = c.senha;
    return g;
  }
  static Guardado de(const QString& arquivo) {
    BD bd;
    EXPECT_TRUE(bd.Source(arquivo));
    return de(bd);
  }
};

// Whether an item changed by the author was changed elsewhere too, to another value.
template <typename T>
bool choca(const T& lido, const T& digitado, const T& guardado) {
  return digitado != lido && guardado != lido && guardado != digitado;
}

RC_GTEST_PROP(DuasMaquinas, NoSavedEditIsUndoneWithoutAQuestion, ()) {
  Instalacao inst;
  std::array<std::unique_ptr<Maquina>, 2> m{std::make_unique<Maquina>(inst.arquivo),
                                            std::make_unique<Maquina>(inst.arquivo)};
  BD olhar;
  RC_ASSERT(olhar.Source(inst.arquivo));
  const int passos = *rc::gen::inRange(1, 40);
  for (int passo = 0; passo < passos; ++passo) {
    Maquina& q = *m[size_t(*rc::gen::inRange(0, 2))];
    const Sobre sobre = *rc::gen::element(Sobre::Confere, Sobre::Confere, Sobre::Sobrepoe);
    const int acao = *rc::gen::inRange(0, 9);
    if (acao == 0) {
      // The teacher opens the records again.
      q.leAluno();
      q.leClasse();
    } else if (acao <= 4) {
      // The pupil: its name, its class or both typed, then saved.
      if (*rc::gen::arbitrary<bool>())
        q.nomeDigitado = *rc::gen::element(QString("Davi"), QString("Edu"), QString("Fabi"));
      if (*rc::gen::arbitrary<bool>()) q.classeEscolhida = *rc::gen::inRange(0, 4);
      const Guardado antes = Guardado::de(olhar);
      const bool conflito = choca(q.aluno.nome, q.nomeDigitado, antes.nome) ||
                            choca(q.aluno.classe, q.classeEscolhida, antes.classe);
      RC_CLASSIFY(conflito, "a pupil's item changed on both");
      const Mudanca r = q.r->gravaAluno(q.aluno, q.aluno.classe, q.nomeDigitado, q.classeEscolhida, sobre);
      const Guardado depois = Guardado::de(olhar);
      RC_ASSERT(depois.links <= 1);
      if (conflito && sobre == Sobre::Confere) {
        RC_ASSERT(r.estado == Estado::Conflito);
        RC_ASSERT(depois.nome == antes.nome);
        RC_ASSERT(depois.classe == antes.classe);
        continue;
      }
      RC_ASSERT(r.feita());
      // What the author changed is stored; what it left is what the other stored.
      RC_ASSERT(depois.nome == (q.nomeDigitado != q.aluno.nome ? q.nomeDigitado : antes.nome));
      RC_ASSERT(depois.classe == (q.classeEscolhida != q.aluno.classe ? q.classeEscolhida : antes.classe));
      q.leAluno();
    } else {
      // The class: its name, teacher, password, any of them typed, then saved.
      if (*rc::gen::arbitrary<bool>())
        q.nomeClasse = *rc::gen::element(QString("Turma"), QString("Turma 2"), QString("Turma 3"));
      if (*rc::gen::arbitrary<bool>()) q.professor = *rc::gen::element(QString("Rita"), QString("Rui"));
      if (*rc::gen::inRange(0, 8) == 0) q.senha = *rc::gen::element(QString("x"), QString("y"));
      const Guardado antes = Guardado::de(olhar);
      const bool senhaChoca =
          q.senha && antes.senha != q.classe.senha && !verifyPassword(*q.senha, antes.senha);
      const bool conflito = choca(q.classe.nome, q.nomeClasse, antes.nomeClasse) ||
                            choca(q.classe.professor, q.professor, antes.professor) || senhaChoca;
      RC_CLASSIFY(conflito, "a class's item changed on both");
      const Mudanca r = q.r->gravaClasse(q.classe, q.nomeClasse, q.professor, q.senha, sobre);
      const Guardado depois = Guardado::de(olhar);
      if (conflito && sobre == Sobre::Confere) {
        RC_ASSERT(r.estado == Estado::Conflito);
        RC_ASSERT(depois.nomeClasse == antes.nomeClasse);
        RC_ASSERT(depois.professor == antes.professor);
        RC_ASSERT(depois.senha == antes.senha);
        continue;
      }
      RC_ASSERT(r.feita());
      RC_ASSERT(depois.nomeClasse == (q.nomeClasse != q.classe.nome ? q.nomeClasse : antes.nomeClasse));
      RC_ASSERT(depois.professor == (q.professor != q.classe.professor ? q.professor : antes.professor));
      if (q.senha)
        RC_ASSERT(verifyPassword(*q.senha, depois.senha));
      else
        RC_ASSERT(depois.senha == antes.senha);
      q.leClasse();
    }
  }
}

// The cases by name: two machines read the same pupil; A saves, then B.
struct Caso {
  const char* caso;
  QString nomeA;
  qint32 classeA;
  QString nomeB;
  qint32 classeB;
  Estado estadoB;
  QString nome;  // stored after B's save
  qint32 classe;
};

class DuasEdicoes : public ::testing::TestWithParam<Caso> {};

TEST_P(DuasEdicoes, TheLaterSaveKeepsTheOthersEditOrIsStopped) {
  const Caso& c = GetParam();
  Instalacao inst;
  Maquina a(inst.arquivo), b(inst.arquivo);
  ASSERT_TRUE(a.r->gravaAluno(a.aluno, a.aluno.classe, c.nomeA, c.classeA).feita());
  EXPECT_EQ(b.r->gravaAluno(b.aluno, b.aluno.classe, c.nomeB, c.classeB).estado, c.estadoB);
  const Guardado g = Guardado::de(inst.arquivo);
  EXPECT_EQ(g.nome, c.nome);
  EXPECT_EQ(g.classe, c.classe);
  EXPECT_EQ(g.links, c.classe != 0 ? 1 : 0) << "never in two classes";
}

INSTANTIATE_TEST_SUITE_P(
    Registro, DuasEdicoes,
    ::testing::Values(
        // Different items: both edits stay (before, B's untouched name wrote A's back).
        Caso{"A renames, B moves", "Edu", 1, "Davi", 2, Estado::Feita, "Edu", 2},
        Caso{"A moves, B renames", "Davi", 3, "Fabi", 1, Estado::Feita, "Fabi", 3},
        // B left the class as read: A's move stays (before, B linked the pupil to 1 again: two classes).
        Caso{"A moves, B renames and keeps the class", "Davi", 2, "Edu", 1, Estado::Feita, "Edu", 2},
        // The same item: B is stopped, A's edit stays.
        Caso{"both rename", "Edu", 1, "Fabi", 1, Estado::Conflito, "Edu", 1},
        Caso{"both move", "Davi", 2, "Davi", 3, Estado::Conflito, "Davi", 2},
        Caso{"A moves, B takes the pupil out", "Davi", 2, "Davi", 0, Estado::Conflito, "Davi", 2},
        // The same change: nothing to ask.
        Caso{"both make the same move", "Davi", 2, "Davi", 2, Estado::Feita, "Davi", 2}),
    [](const auto& info) { return "caso" + std::to_string(info.index); });

TEST(DuasMaquinasClasse, ASavedClassKeepsTheOthersItemsAndAPasswordChangedThereIsAskedFor) {
  Instalacao inst;
  Maquina a(inst.arquivo), b(inst.arquivo);
  ASSERT_TRUE(a.r->gravaClasse(a.classe, "Turma 2", "Rita", std::nullopt).feita());
  ASSERT_TRUE(b.r->gravaClasse(b.classe, "Turma", "Rui", std::nullopt).feita());
  Guardado g = Guardado::de(inst.arquivo);
  EXPECT_EQ(g.nomeClasse, "Turma 2");
  EXPECT_EQ(g.professor, "Rui");

  a.leClasse();
  b.leClasse();
  ASSERT_TRUE(a.r->gravaClasse(a.classe, a.nomeClasse, a.professor, QString("nova")).feita());
  const Mudanca m = b.r->gravaClasse(b.classe, b.nomeClasse, b.professor, QString("outra"));
  EXPECT_EQ(m.estado, Estado::Conflito);
  EXPECT_EQ(m.alteracoes, QStringList{"Senha"}) << "the password itself is never shown";
  EXPECT_TRUE(verifyPassword("nova", Guardado::de(inst.arquivo).senha));
  EXPECT_TRUE(b.r->gravaClasse(b.classe, b.nomeClasse, b.professor, QString("nova")).feita())
      << "the same word typed on both machines";
  ASSERT_TRUE(
      b.r->gravaClasse(b.classe, b.nomeClasse, b.professor, QString("outra"), Sobre::Sobrepoe).feita());
  EXPECT_TRUE(verifyPassword("outra", Guardado::de(inst.arquivo).senha));
}

}  // namespace
}  // namespace tavelo::pupils
