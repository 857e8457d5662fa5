// One read call for every program: a failed read gives the engine's failure,
// never an empty result; and the sweep that fails each read of an action once
// tells a sound action from one that acts on a read that failed.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>

#include "common/db/bd.h"
#include "common/db/leitura.h"
#include "support/read_sweep.h"
#include "support/table_faults.h"
#include "tests/common/db/fixture.h"

namespace {

using tavelo::BD;
using tavelo::test::DbFixture;
using tavelo::test::TableFaults;
namespace db = tavelo::db;

TEST(Leitura, GivesTheRowsOrTheEnginesFailureNeverAnEmptyStandIn) {
  DbFixture fx;
  BD bd;
  ASSERT_TRUE(bd.Source(fx.path));
  TableFaults faults(bd.Source());

  const db::Lido<db::Linhas> lidas = db::linhas(
      bd.Source(), QStringLiteral("SELECT AL_Cod FROM CLxAL WHERE CL_Cod = ? ORDER BY AL_Cod"), {1});
  ASSERT_TRUE(lidas.ok());
  ASSERT_EQ(lidas->size(), 2u);
  EXPECT_EQ((*lidas)[1][0].toInt(), 11);

  faults.failRead(QStringLiteral("CLxAL"));
  const db::Lido<db::Linhas> falha =
      db::linhas(bd.Source(), QStringLiteral("SELECT AL_Cod FROM CLxAL WHERE CL_Cod = ?"), {1});
  EXPECT_FALSE(falha.ok());
  EXPECT_TRUE(falha.falha());
  EXPECT_FALSE(falha.falha().description.isEmpty());
  EXPECT_TRUE(db::mensagemDeLeitura(falha.falha()).contains(falha.falha().description));
  EXPECT_DEATH((void)falha->size(), "failed read");

  // A statement the engine refuses is a failure too, with its message.
  const auto recusada = db::le(bd.Source(), QStringLiteral("SELECT Nada FROM Tabela_Que_Nao_Ha"));
  EXPECT_FALSE(recusada.ok());
  EXPECT_TRUE(
      recusada.falha().description.contains(QStringLiteral("Tabela_Que_Nao_Ha"), Qt::CaseInsensitive));

  // A temporary's rows outlive the read they came from.
  int vistas = 0;
  for (const auto& linha :
       db::linhas(bd.Source(), QStringLiteral("SELECT AL_Cod FROM CLxAL WHERE CL_Cod = ?"), {1}).valor())
    vistas += linha[0].toInt() > 0;
  EXPECT_EQ(vistas, 2);

  // A value made into another keeps the failure.
  const auto contagem = falha.mapa([](const db::Linhas& l) { return int(l.size()); });
  EXPECT_FALSE(contagem.ok());
  EXPECT_EQ(lidas.mapa([](const db::Linhas& l) { return int(l.size()); }).valor(), 2);
}

// Two ways of deleting a class without pupils: one takes a failed read of the
// links for "no pupils", the other refuses.
struct Classes {
  DbFixture fx;
  std::unique_ptr<BD> bd;
  QStringList told;

  void prepare() {
    bd.reset();
    fx.run({"DELETE FROM CLxAL", "INSERT INTO CLxAL VALUES (1, 10)", "INSERT INTO CLxAL VALUES (2, 12)",
            "DELETE FROM CL_Classes", "INSERT INTO CL_Classes VALUES (1, 'Primeira', 'Ana', 'abc', -1)",
            "INSERT INTO CL_Classes VALUES (3, 'Terceira', 'Carla', '', -1)"});
    told.clear();
    bd = std::make_unique<BD>();
    ASSERT_TRUE(bd->Source(fx.path));
  }
  void apagaSemOlhar(int classe) {
    db::Result r;
    const bool temAlunos =
        !db::select(bd->Source(), QStringLiteral("SELECT 1 FROM CLxAL WHERE CL_Cod = ?"), {classe}, r) &&
        !r.rows.empty();
    if (!temAlunos)
      (void)db::exec(bd->Source(), QStringLiteral("DELETE FROM CL_Classes WHERE CL_Cod = ?"), {classe});
  }
  void apagaOlhando(int classe) {
    const auto lidas =
        db::linhas(bd->Source(), QStringLiteral("SELECT 1 FROM CLxAL WHERE CL_Cod = ?"), {classe});
    if (!lidas) {
      told << db::mensagemDeLeitura(lidas.falha());
      return;
    }
    if (lidas->empty())
      (void)db::exec(bd->Source(), QStringLiteral("DELETE FROM CL_Classes WHERE CL_Cod = ?"), {classe});
  }
  tavelo::test::ReadSweep sweep(std::function<void()> action) {
    tavelo::test::ReadSweep s;
    s.prepare = [this] { prepare(); };
    s.connections = [this] { return QList<QSqlDatabase>{bd->Source()}; };
    s.files = [this] { return QStringList{fx.path}; };
    s.action = std::move(action);
    s.told = [this] { return told; };
    return s;
  }
};

TEST(ReadSweep, FindsAnActionThatTakesAFailedReadForNoRows) {
  Classes c;
  // Class 1 has a pupil: deleting it must change nothing, with or without a failed read.
  EXPECT_NONFATAL_FAILURE(tavelo::test::sweepReads(c.sweep([&] { c.apagaSemOlhar(1); })),
                          "neither the fault-free result nor as they were");
  const QList<tavelo::test::SweptRead> swept = tavelo::test::sweepReads(c.sweep([&] { c.apagaOlhando(1); }));
  ASSERT_EQ(swept.size(), 1);
  EXPECT_EQ(swept.front().table, QStringLiteral("clxal"));
  EXPECT_TRUE(swept.front().failed);
  // Class 3 has none: the sound action deletes it once the database answers.
  for (const auto& r : tavelo::test::sweepReads(c.sweep([&] { c.apagaOlhando(3); })))
    EXPECT_FALSE(r.happened);
}

TEST(ReadSweep, FindsARefusalNobodyWasToldOf) {
  Classes c;
  EXPECT_NONFATAL_FAILURE(tavelo::test::sweepReads(c.sweep([&] {
                            c.apagaOlhando(3);
                            c.told.clear();
                          })),
                          "nobody was told");
}

}  // namespace
