// The games button and the extra-material button of the two forms.
#include "calc/core/calc_core.h"
#include "calc/core/janela_externa.h"
#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"
#include "common/util/games.h"
#include "common/util/games_reply.h"
#include "common/util/launcher.h"
#include "common/util/util_ambiente.h"
#include "common/util/util_texto.h"

namespace tavelo::calc {
namespace {

// A material file is named by a plain file name inside its folder: a name
// that reaches elsewhere is not opened.
bool nomeSimples(const QString& nome) {
  return !nome.isEmpty() && !nome.contains(u'\\') && !nome.contains(u'/') && nome != QLatin1String(".") &&
         nome != QLatin1String("..") && !nome.contains(u':');
}

}  // namespace

void CalcCore::Monta_Jogos(const QString& resposta) {
  const std::optional<GameEntry> jogo = parseGamesReply(resposta);
  if (!jogo) return;
  const BotaoJogos botao{jogo->visible, jogo->file, jogo->name};
  calc.jogos = botao;
  plan.jogos = botao;
}

void CalcCore::CmdJogos_Click(Form form) {
  const QString tag = form == Form::Plan ? plan.jogos.tag : calc.jogos.tag;
  // The installed suite's games folder first, then the one of the configuration.
  const QString instalado = QStringLiteral("\\TAVELO2001\\DBZUDUDO\\Jogos\\");
  const QString dbzududo = cfg_.Config(QStringLiteral("DBZUDUDO"));
  QString pasta;
  if (utilTexto().ExisteArquivo(utilAmbiente().PastaWindows() + instalado + tag))
    pasta = instalado;
  else if (!dbzududo.isEmpty() && utilTexto().ExisteArquivo(dbzududo + QStringLiteral("\\Jogos\\") + tag))
    pasta = dbzududo + QStringLiteral("\\Jogos\\");
  if (pasta.isEmpty() || !nomeSimples(tag)) return;
  // The game's page must not open behind the lesson: the form leaves the top
  // here, where the forms' state is kept.
  noTopo(form, false);
  atualiza();
  Abre_Jogo(tag, nullptr, pasta);
}

void CalcCore::CmdArquivos_Click() {
  UtilAmbiente& ua = utilAmbiente();
  for (const QString& titulo : {caption::Player, caption::Calculator, caption::StoryBoard,
                                caption::DrawingEditor, caption::BookViewer}) {
    if (titulo == caption::Calculator) {
      janela(Form::Calc).noTopo = false;
      continue;
    }
    if (const qint32 h = ua.AchaJanela(titulo, 2)) ua.JanelaNoTopo(h, false);
  }
  atualiza();
  const QString tag = calc.CmdArquivosTag;
  const QString dir = cfg_.Config(QStringLiteral("DIRTAVELO"));
  if (nomeSimples(tag))
    openDocument(!dir.isEmpty() ? dir + QStringLiteral("\\Arqs\\") + tag
                                : ua.PastaWindows() + QStringLiteral("\\Tavelo2001\\Arqs\\") + tag);
  // The comics window is placed as it stands now: no events run in between.
  colocaJanelaExterna(QStringLiteral("Bespia -"));
}

void CalcCore::Plan_CmdArquivos_Click() {
  const QString tag = plan.CmdArquivosTag;
  const QString caminho = utilAmbiente().PastaWindows() + QStringLiteral("\\TAVELO2001\\Arqs\\") + tag;
  if (!nomeSimples(tag) || !utilTexto().ExisteArquivo(caminho)) return;
  openDocument(caminho);
  noTopo(Form::Plan, false);
  noTopo(Form::Calc, false);
  atualiza();
}

}  // namespace tavelo::calc
