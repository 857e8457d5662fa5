// Every demo lesson given to its author and sent back unchanged (2119) leaves
// the lesson database as it was, row for row (the lesson's revision aside,
// which records the save): through the lesson programs'
// reader and writer alone, and through the authoring copy of the steering and
// path editors, which sends its lesson as 7 pieces of 10 parts with the
// places the lesson lacks marked new and the lesson's own empty places as
// they are.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "common/lesson/estr_peca.h"
#include "common/transport/cod_mensagem.h"
#include "demo/catalogo.h"
#include "demo/instalacao.h"
#include "manager/core/manager_core.h"
#include "support/read_sweep.h"
#include "support/recording_msgbox.h"

namespace tavelo::manager::test {
namespace {

using lesson::Aula;

// The authoring copy of the spatial editors: every place of the 7 by 10
// table new, then the lesson's own places (empty ones included) over it.
Aula comoCopiaDeMontagem(const Aula& a) {
  Aula copia = a;
  lesson::PieceTable t(7, 10);
  for (int i = 1; i <= 7; ++i)
    for (int j = 1; j <= 10; ++j) t(i, j).Nova = true;
  if (a.Pecas.isDimensioned())
    for (int i = 1; i <= a.Pecas.ubound(1); ++i)
      for (int j = 1; j <= a.Pecas.ubound(2); ++j)
        if (t.contains(i, j)) t(i, j) = a.Pecas(i, j);
  copia.Pecas = std::move(t);
  return copia;
}

class DemoRoundTrip : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    pasta = new QTemporaryDir;
    const QDir raiz(pasta->path());
    qputenv("TAVELO_SYSDIR", raiz.filePath(QStringLiteral("sistema")).toUtf8());
    qputenv("TAVELO_RUNTIME_DIR", raiz.filePath(QStringLiteral("janelas")).toUtf8());
    tavelo::test::RecordingMessageBoxes boxes;
    QString erro;
    instalada = demo::instala({raiz.filePath(QStringLiteral("dados")), raiz.filePath(QStringLiteral("bin"))},
                              &cfg, &erro);
    if (!instalada) qWarning("demo installation failed: %s", qPrintable(erro));
  }
  static void TearDownTestSuite() {
    delete pasta;
    pasta = nullptr;
  }

  static QTemporaryDir* pasta;
  static QString cfg;
  static bool instalada;
};

QTemporaryDir* DemoRoundTrip::pasta = nullptr;
QString DemoRoundTrip::cfg;
bool DemoRoundTrip::instalada = false;

TEST_F(DemoRoundTrip, EveryLessonSentBackUnchangedLeavesItsRowsAsTheyWere) {
  ASSERT_TRUE(instalada);
  tavelo::test::RecordingMessageBoxes boxes;
  ManagerCore core;
  core.LeParametros(QStringLiteral("/cfg:") + cfg + QStringLiteral(" /EDITA"));
  ASSERT_TRUE(core.AbreBancoAulas());
  const QString ruvo = QDir(pasta->path()).filePath(QStringLiteral("dados/RUVO.MDB"));
  int enviadas = 0;
  for (const demo::Aula& d : demo::catalogo().aulas) {
    for (const bool copiaDeMontagem : {false, true}) {
      SCOPED_TRACE(QStringLiteral("lesson %1%2")
                       .arg(d.codigo)
                       .arg(copiaDeMontagem ? " (authoring copy)" : "")
                       .toStdString());
      const auto dada = core.texts().LeTextoEdicao(d.codigo);
      ASSERT_TRUE(dada.ok());
      QString texto = *dada;
      Aula a;
      if (!a.Le_TextoAula(texto).accepted) continue;
      // A lesson of no pieces goes back as none: the manager refuses it, as ever.
      if (!a.Pecas.isDimensioned() || a.Pecas.ubound(1) < 1 || a.Pecas.ubound(2) < 1) continue;
      const tavelo::test::DatabaseImage antes = tavelo::test::databaseImage({ruvo});
      const QString devolvida = (copiaDeMontagem ? comoCopiaDeMontagem(a) : a).Monta_TextoAula();
      EXPECT_TRUE(core.TrataWM_COPYDATA(1, MSG_GRAVA_AULA, devolvida))
          << boxes.prompts().join(" | ").toStdString();
      const tavelo::test::DatabaseImage depois = tavelo::test::databaseImage({ruvo});
      EXPECT_TRUE(depois == antes) << tavelo::test::imageDifference(antes, depois).toStdString();
      ++enviadas;
    }
  }
  EXPECT_GT(enviadas, 20);
  EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.prompts().join(" | ").toStdString();
}

}  // namespace
}  // namespace tavelo::manager::test
