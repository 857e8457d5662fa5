// Every way the teacher starts a script in the lesson runner (a script button
// of the tree, a block's script button, a game double-clicked in the manuals
// window) tells the manager the runner's pupil and class right before the
// start, so that the run is filed under the pupil the runner shows; without a
// pupil each says first that nothing of the run is kept.
#include <gtest/gtest.h>

#include <QListWidget>

#include <functional>

#include "common/config/tavelo_ruvo.h"
#include "common/transport/cod_mensagem.h"
#include "lessons/forms/f.h"
#include "lessons/forms/f_manual.h"
#include "lessons/forms/janelas_professor.h"
#include "tests/lessons/cadastro_teste.h"
#include "tests/lessons/nucleo_teste.h"

namespace tavelo::lessons {
namespace {

struct Inicio {
  const char* nome;
  QString roteiro;  // the code the road starts
  std::function<void(struct RoteiroComAluno&)> inicia;
};

struct RoteiroComAluno : testing::Test {
  teste::BancoCadastro b;
  teste::Nucleo n;
  Tavelo_Ruvo cfg{Tavelo_Ruvo::Options::forLessonRunner()};
  F f{n.core};
  JanelasProfessor janelas{n.core, b.bd, cfg, f};

  void SetUp() override {
    n.core.setJanelas(&janelas);
    n.gerente.respostas[MSG_MANUAIS_JOGOS] = QStringLiteral("Manual da memória\t\t\t\t\t301\t12\r\n");
    f.show();
  }
  void TearDown() override { n.core.setJanelas(nullptr); }
  // What the manager heard from the road's start on.
  QStringList ouvido(qsizetype desde) const {
    QStringList r;
    for (const auto& p : n.gerente.pedidos.mid(desde))
      if (p.codigo == MSG_ALUNO || p.codigo == MSG_CLASSE || p.codigo == MSG_EXECUTA_ROTEIRO)
        r << QStringLiteral("%1:%2").arg(p.codigo).arg(p.texto);
    return r;
  }
};

const QList<Inicio>& inicios() {
  static const QList<Inicio> todos{
      {"the tree's script button", QStringLiteral("72"),
       [](RoteiroComAluno& t) {
         t.n.recebe(MSG_LISTA_ROTEIROS, teste::itens(71, 2));
         t.n.core.Botao_Click(1);
       }},
      {"a block's script button", QStringLiteral("9001"),
       [](RoteiroComAluno& t) {
         t.n.recebe(MSG_AULAS_ROTEIRO, QStringLiteral("9001\tAche a figura\t\t\r\n"));
         t.n.core.Botao_Click(0);
       }},
      {"a game of the manuals window", QStringLiteral("301"), [](RoteiroComAluno& t) {
         t.janelas.Command1_Click();
         FManual* m = t.janelas.manual();
         ASSERT_NE(m, nullptr);
         m->LstJogo->setCurrentRow(0);
         m->LstJogo_DblClick();
       }}};
  return todos;
}

TEST_F(RoteiroComAluno, EveryRoadTellsThePupilWithTheScript) {
  n.core.informaAluno(12, 3);
  for (const Inicio& i : inicios()) {
    SCOPED_TRACE(i.nome);
    const qsizetype antes = n.gerente.pedidos.size();
    i.inicia(*this);
    EXPECT_EQ(ouvido(antes), QStringList({"2109:12", "2110:3", "2061:" + i.roteiro}));
  }
  EXPECT_TRUE(b.caixas.shown().isEmpty()) << b.caixas.prompts().join(" | ").toStdString();
}

TEST_F(RoteiroComAluno, WithoutAPupilEveryRoadSaysSoFirst) {
  const QString aviso = QStringLiteral(
      "Nenhum aluno foi selecionado: as respostas deste roteiro não serão gravadas.\r\nDeseja executá-lo "
      "assim "
      "mesmo?");
  for (const Inicio& i : inicios()) {
    SCOPED_TRACE(i.nome);
    // "Não": nothing goes; "Sim": the run goes under no pupil, as said.
    for (const int resposta : {vbNo, vbYes}) {
      b.caixas.clear();
      b.caixas.setAnswers({resposta});
      const qsizetype antes = n.gerente.pedidos.size();
      i.inicia(*this);
      EXPECT_EQ(b.caixas.prompts(), QStringList{aviso});
      EXPECT_EQ(ouvido(antes),
                resposta == vbNo ? QStringList() : QStringList({"2109:0", "2110:0", "2061:" + i.roteiro}));
    }
  }
}

}  // namespace
}  // namespace tavelo::lessons
