// The script manager's demo: the manuals' project (52) with the ready manual
// script 9008, course-linked, whose one lesson (9181) carries the game of the
// same name, so that the lesson runner's manuals list (2118) and a game's
// selection have rows; and the EEG mode's folders.
#include <QDir>

#include "demo/conteudo/conteudos.h"

namespace tavelo::demo::conteudo {

namespace {

constexpr int kProjetoManuais = 52;  // the project the manuals list reads
constexpr int kDisciplinaManuais = 9052;
constexpr int kTopicoManuais = 9052;
constexpr int kTemaManuais = 9052;
constexpr int kRoteiroManual = 9008;
constexpr int kAulaManual = 9181;
constexpr int kJogoManual = 9008;

}  // namespace

Conteudo manuais() {
  Conteudo c;
  c.nome = QStringLiteral("manuais");
  const QString nome = QStringLiteral("Manual do jogo da atenção");
  // A discipline of their own: the demo's other paths through the lesson tree stay as they are.
  c.disciplinas << Disciplina{kDisciplinaManuais, "Manuais", "EX", "tavelo", ""};
  c.projetos << Projeto{kProjetoManuais, "Manuais dos jogos", {kDisciplinaManuais}, "tavelo", ""};
  c.topicos << Topico{kTopicoManuais, "Jogos", kProjetoManuais, "estrela", ""};
  c.temas << Tema{kTemaManuais, "Como jogar", kTopicoManuais, "bola", ""};
  // A game belongs to the manual script whose name it bears.
  c.jogos << Jogo{
      .codigo = kJogoManual, .nome = nome, .descricao = "Clique na figura igual à do lado direito"};
  Aula aula{.codigo = kAulaManual,
            .nome = "Como jogar: ache a bola",
            .tipo = schema::codigo::Atencao,
            .modos = {Modo{.atividade = 1, .modo = 1, .figura = true, .som = true}},
            .opcoes = {Opcao{.comando = "INTERVALO", .texto = "3"}},
            .jogo = kJogoManual};
  const QStringList itens{"bola", "casa", "sol"};
  for (int i = 0; i < itens.size(); ++i)
    aula.pecas << Peca{.peca = i + 1, .figura = itens[i], .som = itens[i], .opcao = i == 0 ? "@" : ""};
  c.aulas << aula;
  c.roteiros << Roteiro{.codigo = kRoteiroManual,
                        .nome = nome,
                        .tema = kTemaManuais,
                        .nivel = kNivel,
                        .disciplina = kDisciplinaManuais,
                        .aulas = {kAulaManual},
                        .figura = "ajuda",
                        .som = "parabens"};
  // The EEG mode's folders, named by DIR_ELETRO, DIR_MARCAS and DIR_WINMAP.
  c.passos << Passo{QStringLiteral("pastas do modo de EEG"), [](const Contexto& contexto, QString* erro) {
                      for (const char* pasta : {"Eletro", "Marcas", "Winmap"}) {
                        const QString caminho = contexto.caminho(QString::fromLatin1(pasta));
                        if (!QDir().mkpath(caminho)) {
                          if (erro) *erro = QStringLiteral("Pasta não criada: ") + caminho;
                          return false;
                        }
                      }
                      return true;
                    }};
  return c;
}

}  // namespace tavelo::demo::conteudo
