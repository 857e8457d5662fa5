// The player's side of the demo installation: it reads the feedback settings
// (the reward maximum and the other values of its own default, with the demo's
// reward and punishment media) and its own media lookup finds every figure and
// sound of the demo catalogue.
#include <gtest/gtest.h>

#include "common/config/tavelo_ruvo.h"
#include "common/util/util_texto.h"
#include "demo/catalogo.h"
#include "demo_fixture.h"
#include "player/core/answers/config_retorno.h"
#include "player/core/services/media_lookup.h"

namespace {

using tavelo::test::DemoTeste;

TEST_F(DemoTeste, JogadorLeOsRetornosComMaximoCincoEAsMidiasDaDemo) {
  tavelo::player::FeedbackSettings lido, padrao;
  tavelo::player::Le_Configuracao_Arquivo(dados("ruvo.cfg"), lido);
  tavelo::player::Le_Configuracao(tavelo::player::defaultFeedbackSettings(), padrao);
  EXPECT_EQ(lido.Max_Reco, 5);
  EXPECT_EQ(lido.Max_Reco, padrao.Max_Reco);
  EXPECT_EQ(lido.Inc_Reco, padrao.Inc_Reco);
  EXPECT_EQ(lido.Inc_Puni, padrao.Inc_Puni);
  EXPECT_EQ(lido.Anima_Reco, padrao.Anima_Reco);
  EXPECT_EQ(lido.Porta_Mouse2, padrao.Porta_Mouse2);
  EXPECT_EQ(lido.Lista_Reco, "premio");
  EXPECT_EQ(lido.Som_Reco, "parabens");
  EXPECT_EQ(lido.Lista_Puni, "triste");
  EXPECT_EQ(lido.Som_Puni, "tente");
  // A wrong answer with no reward to take back shows the sad face for a second.
  ASSERT_EQ(lido.Acoes_Erro.quantidade, 1);
  EXPECT_EQ(lido.Acoes_Erro.entrada[1], QStringLiteral("TEMPO=1;MCI=tente;ANIMAÇÃO=triste"));
  EXPECT_EQ(padrao.Acoes_Erro.quantidade, 0);  // the player's own default beeps

  tavelo::Tavelo_Ruvo cfg;
  ASSERT_TRUE(cfg.Init(cfg_));
  for (const QString& f : {lido.Lista_Reco, lido.Lista_Puni})
    EXPECT_FALSE(cfg.N_Fig(f).isEmpty()) << f.toStdString();
  for (const QString& s : {lido.Som_Reco, lido.Som_Puni})
    EXPECT_FALSE(cfg.N_Som(s).isEmpty()) << s.toStdString();
}

TEST_F(DemoTeste, JogadorAchaCadaFiguraESomDaDemo) {
  tavelo::Tavelo_Ruvo cfg;
  ASSERT_TRUE(cfg.Init(cfg_));
  // The folders the player takes from the configuration at every lesson start.
  const QString dirFig = cfg.Config("RUVO_MM") + "\\fig\\";
  QString dirSom = cfg.Config("RUVO_MM") + "\\som\\";
  const QString base = tavelo::player::Base_Midia(cfg.Config("RUVO_EXE"));
  // Media laid out elsewhere (arquivo) are found by their programs' own paths.
  for (const tavelo::demo::Figura& m : tavelo::demo::catalogo().figuras) {
    if (!m.arquivo.isEmpty()) continue;
    const QString f = tavelo::player::Caminho_Figura(m.nome, dirFig, QString(), base);
    EXPECT_TRUE(tavelo::utilTexto().ExisteArquivo(f)) << m.nome.toStdString() << " -> " << f.toStdString();
  }
  for (const tavelo::demo::Som& m : tavelo::demo::catalogo().sons) {
    if (!m.arquivo.isEmpty()) continue;
    const QString s = tavelo::player::Caminho_Som(m.nome, dirSom, QString(), base);
    EXPECT_TRUE(tavelo::utilTexto().ExisteArquivo(s)) << m.nome.toStdString() << " -> " << s.toStdString();
  }
}

}  // namespace
