// The attention activity ("ATENÇÃO"): script 9001 "Ache a figura", three
// lessons whose figures pass one at a time while the pupil clicks the one that
// matches the target.
#include <QMap>

#include "demo/conteudo/conteudos.h"

namespace tavelo::demo::conteudo {

Conteudo atencao() {
  Conteudo c;
  c.nome = QStringLiteral("atencao");
  struct Licao {
    int codigo;
    const char* nome;
    const char* intervalo;  // seconds between items
    QStringList itens;
    int alvo;  // 0-based item that is the target
  };
  const Licao licoes[] = {
      {9001, "Ache a bola", "3", {"bola", "quadrado", "estrela", "coracao"}, 0},
      {9002, "Ache a estrela", "2,5", {"lua", "estrela", "sol", "nuvem"}, 1},
      {9003, "Ache o peixe", "2", {"casa", "flor", "peixe", "arvore"}, 2},
  };
  // Each item shows its figure, speaks its word and carries the word as text.
  QMap<QString, QString> palavras;
  for (const Som& s : base().sons) palavras[s.nome] = s.fala;
  QList<int> codigos;
  for (const Licao& l : licoes) {
    Aula a{.codigo = l.codigo,
           .nome = QString::fromUtf8(l.nome),
           .tipo = schema::codigo::Atencao,
           .modos = {Modo{.atividade = 1, .modo = 1, .figura = true, .som = true}},
           .opcoes = {Opcao{.comando = "INTERVALO", .texto = l.intervalo}}};
    for (int i = 0; i < l.itens.size(); ++i) {
      const QString& item = l.itens[i];
      a.pecas << Peca{.peca = i + 1,
                      .figura = item,
                      .som = item,
                      .texto = palavras.value(item),
                      .opcao = i == l.alvo ? QStringLiteral("@") : QString()};
    }
    c.aulas << a;
    codigos << l.codigo;
  }
  c.roteiros << Roteiro{.codigo = kRoteiro,
                        .nome = "Ache a figura",
                        .tema = kTema,
                        .nivel = kNivel,
                        .disciplina = kDisciplina,
                        .aulas = codigos,
                        .figura = "premio",
                        .som = "parabens"};
  return c;
}

}  // namespace tavelo::demo::conteudo
