// The calculator ("CALCULADORA"): script 9022 "Calculadora" of three lessons,
// the calculator alone, the calculator with an exercise grid of drawn numbers
// and its answer key, and a worksheet that uses every code and formula kind;
// with the game's instructions and an extra-material page.
#include "demo/conteudo/conteudos.h"

namespace tavelo::demo::conteudo {
namespace {

constexpr int kRoteiroCalc = 9022;
constexpr int kDisciplinaCalc = 9022;
constexpr int kProjetoCalc = 9022;
constexpr int kTopicoCalc = 9022;
constexpr int kTemaCalc = 9022;
constexpr int kJogoCalc = 9022;

// The pieces of a grid written row by row: piece (r, c) holds rows[r-1][c-1];
// empty texts are left out.
QList<Peca> grade(const QList<QStringList>& linhas) {
  QList<Peca> pecas;
  for (int r = 0; r < linhas.size(); ++r)
    for (int c = 0; c < linhas[r].size(); ++c)
      if (!linhas[r][c].isEmpty()) pecas << Peca{.peca = r + 1, .parte = c + 1, .texto = linhas[r][c]};
  return pecas;
}

QByteArray pagina(const QString& titulo, const QString& corpo) {
  return (QStringLiteral(
              "<html><head><meta charset=\"utf-8\"><title>%1</title></head><body><h1>%1</h1>%2</body></html>")
              .arg(titulo, corpo))
      .toUtf8();
}

}  // namespace

Conteudo calculadora() {
  Conteudo c;
  c.nome = QStringLiteral("calculadora");
  c.disciplinas << Disciplina{kDisciplinaCalc, "Matemática", "EX", "quadrado", ""};
  c.projetos << Projeto{kProjetoCalc, "Matemática na prática", {kDisciplinaCalc}, "sol", ""};
  c.topicos << Topico{kTopicoCalc, "Contas", kProjetoCalc, "quadrado", ""};
  c.temas << Tema{kTemaCalc, "Calculadora e planilha", kTopicoCalc, "estrela", ""};
  c.jogos << Jogo{
      kJogoCalc, "Como usar a calculadora", "Teclas, fita e gráfico", "calculadora.htm",
      pagina("Como usar a calculadora",
             "<p>Digite os números no teclado da calculadora ou no teclado do computador. "
             "A fita guarda cada conta; o gráfico mostra as duas parcelas e o resultado.</p>"
             "<p>Nas grades, as células verdes são suas: preencha e clique em <b>Confere</b>.</p>")};
  c.arquivos << Arquivo{"Arqs/tabuada.htm", [](const Contexto&) {
                          QString linhas;
                          for (int i = 1; i <= 10; ++i)
                            linhas += QStringLiteral("<tr><td>%1 x 7</td><td>%2</td></tr>").arg(i).arg(i * 7);
                          return pagina("Tabuada do 7", "<table border=1>" + linhas + "</table>");
                        }};

  // The calculator alone; its first cell names the extra material.
  Aula calculadora{.codigo = 9221,
                   .nome = "Calculadora",
                   .tipo = schema::codigo::Calculadora,
                   .pecas = {Peca{.peca = 1, .parte = 1, .texto = "Calculadora", .opcao = "tabuada.htm"}},
                   .modos = {Modo{.atividade = 1, .modo = 1, .figura = false}},
                   .jogo = kJogoCalc};

  // Sums and products of drawn numbers, worked out in the answer key; the
  // first column shows each row's operation, so the pupil knows what to do.
  Aula exercicio{.codigo = 9222,
                 .nome = "Exercícios com a calculadora",
                 .tipo = schema::codigo::Calculadora,
                 .pecas = grade({{"Op.", "Primeiro", "Segundo", "Resultado"},
                                 {"+", "<RNC>", "<RND>", "<B+C>"},
                                 {"-", "<RNC>", "<RND>", "<B-C>"},
                                 {"x", "<RND>", "<RN1>", "<BxC>"},
                                 {"+", "<RN1I>", "<RN1I>", "<B+C>"},
                                 {"/", "<RNM>", "<RN1>", "<B/C>"},
                                 {"", "", "Total", "<[+D(1:3)]>"}}),
                 .modos = {Modo{.atividade = 2, .modo = 1, .figura = false}},
                 .jogo = kJogoCalc};

  // Place values of drawn numbers, a copy, pairs, blocks and free entries;
  // then prices and quantities with their totals, and a growth table.
  QList<QStringList> planilha = {
      {"Número", "Unidades", "Dezenas", "Centenas", "U+D+C", "Cópia", "Dobro", "Metade", "", "Seu número"},
  };
  for (int r = 1; r <= 3; ++r) {
    const QString n = QString::number(r);
    planilha << QStringList{"<RNC>",
                            "<UCC(" + n + ",1)>",
                            "<DCC(" + n + ",1)>",
                            "<CCC(" + n + ",1)>",
                            "<[+L(1:3)]>",
                            "<PCC(" + n + ",1)>",
                            "<[C(" + n + ",1)*2]>",
                            "<[C(" + n + ",1)/2]>",
                            "<=>",
                            "<<>>"};
  }
  planilha << QStringList{"Milhar", "<RNM>",         "<MCC(4,2)+1>",      "",
                          "Pares",  "<[C(4,2)\\2]>", "<[C(1,1)+C(2,1)]>", "<[C(1,1)%C(2,1)]>"};
  planilha << QStringList{} << QStringList{"Produto", "Preço", "Quantidade", "Total"};
  const char* const produtos[] = {"Lápis", "Caderno", "Borracha"};
  for (const char* p : produtos) planilha << QStringList{QString::fromUtf8(p), "<RN1I>", "<RN1>", "<BxC>"};
  planilha << QStringList{"Soma", "", "<[+D(7:9)]>", "<[+D(7:9)]>"};
  // Beside them, 1000 growing 5 % a year: from the eighth year on its
  // decimals run past what the keypad's display holds.
  planilha[6] << ""
              << "Ano"
              << "Valor";
  for (int ano = 0; ano <= 8; ++ano) {
    QStringList& linha = planilha.size() > 7 + ano ? planilha[7 + ano] : planilha.emplace_back();
    while (linha.size() < 5) linha << "";
    linha << QString::number(ano)
          << (ano == 0 ? QStringLiteral("1000") : QStringLiteral("<[C(%1,7)*1,05]>").arg(6 + ano));
  }
  QList<Peca> pecas = grade(planilha);
  pecas << Peca{.peca = 21,
                .parte = 1,
                .texto = "Complete as células verdes e clique em Confere. As vermelhas estavam erradas."}
        << Peca{.peca = 21, .parte = 3, .texto = "tabuada.htm"};
  // The money format stays off: its switch lives in the first cell's contour.
  pecas[0].contorno = "0";
  Aula folha{.codigo = 9223,
             .nome = "Planilha de valores",
             .tipo = schema::codigo::Calculadora,
             .pecas = pecas,
             .modos = {Modo{.atividade = 1, .modo = 3, .figura = false}},
             .jogo = kJogoCalc};

  c.aulas << calculadora << exercicio << folha;
  c.roteiros << Roteiro{.codigo = kRoteiroCalc,
                        .nome = "Calculadora",
                        .tema = kTemaCalc,
                        .nivel = kNivel,
                        .disciplina = kDisciplinaCalc,
                        .aulas = {9221, 9222, 9223},
                        .figura = "quadrado",
                        .som = "parabens"};
  return c;
}

}  // namespace tavelo::demo::conteudo
