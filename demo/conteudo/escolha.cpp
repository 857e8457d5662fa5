// The choice activity ("ESCOLHA"): script 9005 "A figura voltou?", two lessons
// in which a figure shows, then after two seconds the same figure or another,
// and the pupil answers with the left button (the same came back) or the right
// one (another came); each item lasts six seconds.
#include "demo/conteudo/conteudos.h"

namespace tavelo::demo::conteudo {

Conteudo escolha() {
  Conteudo c;
  c.nome = QStringLiteral("escolha");
  struct Item {
    const char* primeira;
    const char* segunda;
  };
  struct Licao {
    int codigo;
    const char* nome;
    QList<Item> itens;
  };
  const Licao licoes[] = {
      {9151, "A figura voltou?", {{"bola", "bola"}, {"estrela", "lua"}, {"sol", "sol"}, {"peixe", "casa"}}},
      {9152,
       "A figura voltou? (outra vez)",
       {{"coracao", "coracao"}, {"flor", "arvore"}, {"nuvem", "nuvem"}, {"quadrado", "estrela"}}},
  };
  QList<int> codigos;
  for (const Licao& l : licoes) {
    Aula a{.codigo = l.codigo, .nome = QString::fromUtf8(l.nome), .tipo = schema::codigo::Escolha};
    for (int i = 0; i < l.itens.size(); ++i) {
      const Item& item = l.itens[i];
      const QString primeira = QString::fromUtf8(item.primeira), segunda = QString::fromUtf8(item.segunda);
      a.pecas << Peca{.peca = i + 1, .parte = 1, .texto = QStringLiteral("6")}
              << Peca{.peca = i + 1, .parte = 2, .texto = QStringLiteral("2")}
              << Peca{.peca = i + 1, .parte = 3, .figura = primeira}
              << Peca{.peca = i + 1, .parte = 4, .figura = segunda}
              << Peca{.peca = i + 1,
                      .parte = 5,
                      .texto = primeira == segunda ? QStringLiteral("CERTO") : QStringLiteral("ERRADO")};
    }
    c.aulas << a;
    codigos << l.codigo;
  }
  c.roteiros << Roteiro{.codigo = 9005,
                        .nome = "A figura voltou?",
                        .tema = kTema,
                        .nivel = kNivel,
                        .disciplina = kDisciplina,
                        .aulas = codigos,
                        .figura = "volta",
                        .som = "parabens"};
  return c;
}

}  // namespace tavelo::demo::conteudo
