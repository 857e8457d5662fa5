// The blocks of scripts on a real pupils' database: browsing a class's blocks
// with their 2112 requests, saving a new block with its scripts (a script a
// class has is not stored twice, a number taken by blocks or script rows is
// refused), renumbering and moving a block with its scripts, deleting a block
// with all of its rows, and a refused write leaving nothing.
#include <gtest/gtest.h>

#include <functional>

#include "common/db/transaction.h"
#include "lessons/core/blocos.h"
#include "support/table_faults.h"
#include "tests/lessons/cadastro_teste.h"

namespace tavelo::lessons {
namespace {

QString linha(qint32 roteiro, const QString& nome = QStringLiteral("Roteiro")) {
  return nome + QStringLiteral("\t\t\t\t\t%1").arg(roteiro);
}

struct Blocos : testing::Test {
  teste::BancoCadastro b;
  CadastroBlocos blocos{b.bd};

  void SetUp() override {
    b.sql({"INSERT INTO CL_Classes (CL_Cod, CL_Nome, CL_Prof) VALUES (1, '1A', 'Rita'), (2, '2B', 'Rita')",
           "INSERT INTO BL_Zududo (BL_Cod, BL_Nome, CL_Cod) VALUES (1, 'Cores', 1), (18, 'Formas', 1), (1, "
           "'Outro', 2)",
           "INSERT INTO BLxRO (BL_Cod, RO_Cod, CL_Cod) VALUES (1, 100, 1), (1, 101, 1), (18, 102, 1), (3, "
           "103, 1), "
           "(1, 100, 2)"});
  }
  QStringList linhas(qint32 classe) {
    return b.linhas(
        QStringLiteral("SELECT BL_Cod, RO_Cod FROM BLxRO WHERE CL_Cod = %1 ORDER BY BL_Cod, RO_Cod")
            .arg(classe));
  }
  // Every row of the blocks' tables.
  QStringList tudo() {
    return b.linhas(
        "SELECT 'B', BL_Cod, BL_Nome, CL_Cod FROM BL_Zududo UNION ALL SELECT 'R', BL_Cod, RO_Cod, "
        "CL_Cod FROM BLxRO ORDER BY 1, 4, 2, 3");
  }
  QStringList blocosDe(qint32 classe) {
    return b.linhas(QStringLiteral("SELECT BL_Cod, BL_Nome FROM BL_Zududo WHERE CL_Cod = %1 ORDER BY BL_Cod")
                        .arg(classe));
  }
};

TEST_F(Blocos, BrowsesTheClassesBlocksWithTheirRequests) {
  VistaBloco v = blocos.abre(1).value();
  EXPECT_EQ(v.nome, "Cores");
  EXPECT_EQ(v.numero, "1");
  EXPECT_EQ(v.classe, 1);
  EXPECT_EQ(v.posicao, "1 / 2");
  EXPECT_EQ(v.pedido, "1\t100\t1\t\t100\r\n1\t101\t1\t\t101\r\n");
  EXPECT_EQ(blocos.anterior().nome, "Cores") << "previous at the first changes nothing";
  v = blocos.proximo();
  EXPECT_EQ(v.nome, "Formas");
  v = blocos.proximo();
  EXPECT_EQ(v.nome, "Formas") << "next at the last keeps the last";
  EXPECT_EQ(v.posicao, "2 / 2");
  EXPECT_EQ(blocos.abre(3).value().posicao, "0 / 0") << "a class without blocks";
}

TEST_F(Blocos, ThePanelHasAButtonPerBlockAndAskesForABlocksScripts) {
  const QList<BotaoBloco> b1 = blocos.blocosDaClasse(1).valor();
  ASSERT_EQ(b1.size(), 2);
  EXPECT_EQ(b1[0].numero, 1);
  EXPECT_EQ(b1[1].numero, 18);
  EXPECT_EQ(b1[1].nome, "Formas");
  EXPECT_TRUE(blocos.blocosDaClasse(0).valor().isEmpty());
  EXPECT_EQ(blocos.pedidoDoBloco(1, 18).valor(), "18\t102\t1\t\t102\r\n");
  EXPECT_EQ(blocos.pedidoDoBloco(1, 5).valor(), QString()) << "a block without rows asks with an empty text";
}

TEST_F(Blocos, ANewBlockStoresItsScriptsOnceAndSkipsThoseTheClassHas) {
  blocos.abre(1).value();
  EXPECT_EQ(blocos.novo().posicao, "Novo");
  ASSERT_EQ(blocos.grava(1, "Novo bloco", 5, {linha(200), linha(200), linha(101), linha(201), "sem código"}),
            CadastroBlocos::Gravacao::Gravada);
  EXPECT_EQ(linhas(1), QStringList({"1|100", "1|101", "3|103", "5|200", "5|201", "18|102"}));
  EXPECT_EQ(blocosDe(1), QStringList({"1|Cores", "5|Novo bloco", "18|Formas"}));
  EXPECT_FALSE(blocos.adicionando());
  EXPECT_EQ(blocos.Atualiza_Bloco().nome, "Novo bloco") << "the saved block shows";
}

// Numbers a new block of class 1 may not take: a block's, or script rows'.
TEST_F(Blocos, ATakenNumberIsRefusedAndTheNewBlockStaysPending) {
  blocos.abre(1).value();
  for (int numero : {1, 18, 3}) {
    blocos.novo();
    EXPECT_EQ(blocos.grava(1, "X", numero, {}), CadastroBlocos::Gravacao::NumeroUsado) << numero;
    EXPECT_TRUE(blocos.adicionando());
    blocos.cancela();
  }
  blocos.novo();
  EXPECT_EQ(blocos.grava(2, "X", 18, {}), CadastroBlocos::Gravacao::Gravada)
      << "another class's number is free";
}

TEST_F(Blocos, MissingTeacherNameOrNumberStoresNothing) {
  blocos.abre(1).value();
  blocos.novo();
  EXPECT_EQ(blocos.grava(0, "X", 5, {}), CadastroBlocos::Gravacao::Incompleta);
  EXPECT_EQ(blocos.grava(1, "", 5, {}), CadastroBlocos::Gravacao::Incompleta);
  EXPECT_EQ(blocos.grava(1, "X", 0, {}), CadastroBlocos::Gravacao::Incompleta);
  EXPECT_TRUE(blocos.adicionando());
  blocos.cancela();
  EXPECT_EQ(blocos.abre(3).value().posicao, "0 / 0");
  EXPECT_EQ(blocos.grava(3, "X", 5, {}), CadastroBlocos::Gravacao::PrecisaNovo) << "no block to save into";
}

TEST_F(Blocos, RenumberingABlockMovesItsScripts) {
  blocos.abre(1).value();  // "Cores", block 1
  ASSERT_EQ(blocos.grava(1, "Cores", 7, {linha(100), linha(104)}), CadastroBlocos::Gravacao::Gravada);
  EXPECT_EQ(linhas(1), QStringList({"3|103", "7|100", "7|101", "7|104", "18|102"}));
  EXPECT_EQ(blocosDe(1), QStringList({"7|Cores", "18|Formas"}));
  EXPECT_EQ(blocos.grava(1, "Cores", 18, {}), CadastroBlocos::Gravacao::NumeroUsado);
}

TEST_F(Blocos, MovingABlockToAnotherTeachersClassTakesItsScriptsAlong) {
  blocos.abre(1).value();
  ASSERT_EQ(blocos.grava(2, "Cores", 4, {}), CadastroBlocos::Gravacao::Gravada);
  // Class 2 already had script 100: it keeps its own row only.
  EXPECT_EQ(linhas(2), QStringList({"1|100", "4|101"}));
  EXPECT_EQ(linhas(1), QStringList({"3|103", "18|102"}));
  EXPECT_EQ(blocosDe(2), QStringList({"1|Outro", "4|Cores"}));
}

TEST_F(Blocos, DeletingABlockDeletesAllOfItsRows) {
  blocos.abre(1).value();
  ASSERT_EQ(blocos.apaga(), CadastroBlocos::Gravacao::Gravada);
  EXPECT_EQ(linhas(1), QStringList({"3|103", "18|102"}));
  EXPECT_EQ(blocosDe(1), QStringList({"18|Formas"}));
  EXPECT_EQ(linhas(2), QStringList({"1|100"})) << "another class's block 1 stays";
  EXPECT_EQ(blocos.Atualiza_Bloco().nome, "Formas");
}

// A delete the database refuses changes nothing and leaves the block shown
// where it was (not the class's first one), so the form can say so.
TEST_F(Blocos, ARefusedDeleteKeepsTheBlockAndItsRowsShown) {
  b.sql({"CREATE TRIGGER recusa BEFORE DELETE ON BL_Zududo BEGIN SELECT RAISE(ABORT, 'x'); END"});
  blocos.abre(1).value();
  ASSERT_EQ(blocos.ultimo().nome, "Formas");
  EXPECT_EQ(blocos.apaga(), CadastroBlocos::Gravacao::Falhou);
  const VistaBloco v = blocos.Atualiza_Bloco();
  EXPECT_EQ(v.nome, "Formas");
  EXPECT_EQ(v.posicao, "2 / 2");
  EXPECT_EQ(blocosDe(1), QStringList({"1|Cores", "18|Formas"}));
  EXPECT_EQ(linhas(1), QStringList({"1|100", "1|101", "3|103", "18|102"})) << "the script rows come back too";
}

TEST_F(Blocos, RemovingAScriptTakesItOutOfTheBlockShownOnly) {
  blocos.abre(1).value();  // "Cores", block 1 of class 1
  EXPECT_EQ(blocos.removeRoteiro(100), CadastroBlocos::Gravacao::Gravada);
  EXPECT_EQ(linhas(1), QStringList({"1|101", "3|103", "18|102"}));
  EXPECT_EQ(linhas(2), QStringList({"1|100"})) << "class 2's block 1 keeps it";
  // A script the block shown does not have is no row of it: nothing is deleted.
  EXPECT_EQ(blocos.removeRoteiro(102), CadastroBlocos::Gravacao::Gravada);
  EXPECT_EQ(linhas(1), QStringList({"1|101", "3|103", "18|102"}));
  // Deleted meanwhile by another machine, the block takes no removal of a
  // line of its own nor of one the teacher added, and it is said.
  b.sql(
      {"DELETE FROM BLxRO WHERE CL_Cod = 1 AND BL_Cod = 1", "DELETE FROM BL_Zududo WHERE BL_Nome = 'Cores'"});
  for (qint32 roteiro : {101, 104})
    EXPECT_EQ(blocos.removeRoteiro(roteiro), CadastroBlocos::Gravacao::Apagada) << roteiro;
  EXPECT_EQ(linhas(1), QStringList({"3|103", "18|102"}));
}

TEST_F(Blocos, ARefusedScriptRowRollsTheWholeSaveBack) {
  b.sql(
      {"CREATE TRIGGER recusa BEFORE INSERT ON BLxRO WHEN NEW.RO_Cod = 666 BEGIN SELECT RAISE(ABORT, 'x'); "
       "END"});
  blocos.abre(1).value();
  blocos.novo();
  EXPECT_EQ(blocos.grava(1, "Falha", 6, {linha(300), linha(666)}), CadastroBlocos::Gravacao::Falhou);
  EXPECT_EQ(blocosDe(1), QStringList({"1|Cores", "18|Formas"}));
  EXPECT_EQ(linhas(1), QStringList({"1|100", "1|101", "3|103", "18|102"}));
  // The new block waits as the teacher left it, and is saved once the database takes it.
  EXPECT_TRUE(blocos.adicionando());
  EXPECT_EQ(blocos.grava(1, "Falha", 6, {linha(300)}), CadastroBlocos::Gravacao::Gravada);
  EXPECT_EQ(blocosDe(1), QStringList({"1|Cores", "6|Falha", "18|Formas"}));
}

// A block moved to another class whose save fails (its own row refused, one
// of its scripts' rows refused, a read inside the save or the read that shows
// it failing once) leaves every table as it was: the block in its class with
// its scripts under its number; no change refused inside reaches the
// database afterwards.
struct FalhaAoMover {
  const char* nome;
  std::function<void(test::TableFaults&)> arma;
  CadastroBlocos::Gravacao resultado = CadastroBlocos::Gravacao::Falhou;
};

class BlocoMovido : public Blocos, public testing::WithParamInterface<FalhaAoMover> {};

TEST_P(BlocoMovido, ASaveThatFailsLeavesEveryTableAsItWas) {
  const QStringList antes = tudo();
  blocos.abre(1).value();  // "Cores", block 1 of class 1
  {
    test::TableFaults falhas(b.bd.Source());
    GetParam().arma(falhas);
    EXPECT_EQ(blocos.grava(2, "Cores", 4, {linha(100), linha(104)}), GetParam().resultado);
    EXPECT_GT(falhas.failed(), 0);
  }
  EXPECT_EQ(tudo(), antes);
  // The register goes on from the block it showed; nothing refused is stored by what comes next.
  const VistaBloco v = blocos.Atualiza_Bloco();
  EXPECT_EQ(v.nome, "Cores");
  EXPECT_EQ(v.classe, 1);
  EXPECT_EQ(blocos.proximo().nome, "Formas");
  EXPECT_EQ(blocos.abre(2).value().nome, "Outro");
  EXPECT_EQ(tudo(), antes);
  // Once the database answers, the same save moves the block with its scripts.
  blocos.abre(1).value();
  ASSERT_EQ(blocos.grava(2, "Cores", 4, {}), CadastroBlocos::Gravacao::Gravada);
  EXPECT_EQ(linhas(2), QStringList({"1|100", "4|101"}));
  EXPECT_EQ(linhas(1), QStringList({"3|103", "18|102"}));
}

const FalhaAoMover kFalhasAoMover[] = {
    {"OBlocoRecusado", [](test::TableFaults& f) { f.failWrite("BL_Zududo"); }},
    {"OsRoteirosRecusados", [](test::TableFaults& f) { f.failWrite("BLxRO"); }},
    {"UmRoteiroNovoRecusado", [](test::TableFaults& f) { f.failWrite("BLxRO", 3); }},
    {"ALeituraDoBlocoGuardadoFalha", [](test::TableFaults& f) { f.failRead("BL_Zududo", 1); },
     CadastroBlocos::Gravacao::NaoLida},
    {"ALeituraDosSeusRoteirosFalha", [](test::TableFaults& f) { f.failRead("BLxRO", 1); },
     CadastroBlocos::Gravacao::NaoLida},
    {"ALeituraDoNumeroFalha", [](test::TableFaults& f) { f.failRead("BL_Zududo", 2); },
     CadastroBlocos::Gravacao::NaoLida},
    {"ALeituraQueMostraOsBlocosFalha", [](test::TableFaults& f) { f.failRead("BL_Zududo", 3); }},
};

INSTANTIATE_TEST_SUITE_P(Falhas, BlocoMovido, testing::ValuesIn(kFalhasAoMover),
                         [](const auto& info) { return std::string(info.param.nome); });

// Another program holds the database's write lock: the save and the delete
// answer failure without a word of their own (the form says it), write
// nothing and leave no transaction open; once the lock is gone both work.
TEST_F(Blocos, ALockedDatabaseWritesNothingAndLeavesNothingOpen) {
  BD outro;
  ASSERT_TRUE(outro.Source(b.arquivo));
  blocos.abre(1).value();
  b.bd.setBusyTimeout(50);
  {
    db::Transaction trava(outro);
    ASSERT_TRUE(trava.began());
    blocos.novo();
    EXPECT_EQ(blocos.grava(1, "Travado", 6, {linha(300)}), CadastroBlocos::Gravacao::Falhou);
    blocos.abre(1).value();
    EXPECT_EQ(blocos.apaga(), CadastroBlocos::Gravacao::Falhou);
    EXPECT_TRUE(b.caixas.shown().isEmpty()) << b.caixas.shown().front().prompt.toStdString();
    EXPECT_FALSE(b.bd.transacaoAberta());
    ASSERT_TRUE(trava.commit());
  }
  EXPECT_EQ(blocosDe(1), QStringList({"1|Cores", "18|Formas"}));
  blocos.novo();
  EXPECT_EQ(blocos.grava(1, "Livre", 6, {linha(300)}), CadastroBlocos::Gravacao::Gravada);
  EXPECT_EQ(blocosDe(1), QStringList({"1|Cores", "6|Livre", "18|Formas"}));
}

}  // namespace
}  // namespace tavelo::lessons
