// The book viewer ("LIVRO"): script 9021 "Livro de demonstração" of two books.
// 9211 shows one page per screen (activity 2): pages with figures and spoken
// sounds, and an animated page whose stars move when the pupil presses its
// animation button; its games button opens the reading instructions. 9212 is a
// two-page book of 2 x 2 cells (activity 1). The book backgrounds "livro" and
// "livro2" and the default figure "fundo.gif" of the configuration folder come
// with them.
#include <QPainterPath>

#include "common/util/ansi.h"
#include "demo/conteudo/conteudos.h"
#include "demo/figuras.h"

namespace tavelo::demo::conteudo {

namespace {

constexpr int kRoteiroLivro = 9021;
constexpr int kLivroUmaPagina = 9211;
constexpr int kLivroDuasPaginas = 9212;
constexpr int kAnimacaoEstrelas = 9021;
constexpr int kJogoLivro = 9021;

// The page area behind the cells, in pixels.
constexpr QSize kFundo{705, 433};

// An open book: two pages on a cover, the fold in the middle.
QImage livroAberto(bool duasPaginas) {
  return figuras::tela(
      [duasPaginas](QPainter& p) {
        p.setBrush(QColor(120, 70, 40));
        p.drawRoundedRect(QRectF(4, 4, kFundo.width() - 8, kFundo.height() - 8), 18, 18);
        p.setBrush(QColor(253, 248, 230));
        const double meio = kFundo.width() / 2.0;
        p.drawRect(QRectF(22, 20, meio - 26, kFundo.height() - 40));
        p.drawRect(QRectF(meio + 4, 20, meio - 26, kFundo.height() - 40));
        p.setBrush(QColor(200, 190, 160));
        p.drawRect(QRectF(meio - 4, 16, 8, kFundo.height() - 32));
        if (duasPaginas) {
          p.setBrush(QColor(230, 220, 190));
          for (int i = 0; i < 3; ++i) p.drawRect(QRectF(14 + 3 * i, 24 + 2 * i, 4, kFundo.height() - 48));
        }
      },
      kFundo);
}

// The picture a page shows when its figure is found nowhere.
QImage semFigura() {
  return figuras::tela([](QPainter& p) {
    p.setBrush(QColor(225, 225, 225));
    p.drawRoundedRect(QRectF(40, 30, 260, 160), 12, 12);
    p.setBrush(QColor(170, 170, 170));
    p.drawEllipse(QPointF(120, 90), 24, 24);
    QPainterPath monte;
    monte.moveTo(60, 180);
    monte.lineTo(150, 100);
    monte.lineTo(210, 150);
    monte.lineTo(250, 120);
    monte.lineTo(290, 180);
    monte.closeSubpath();
    p.drawPath(monte);
  });
}

// A small star that the animation moves over the page's picture.
QImage brilho() {
  return figuras::tela(
      [](QPainter& p) {
        p.setBrush(QColor(255, 210, 40));
        p.drawPolygon(figuras::estrelaEm(QPointF(32, 32), 30, 12));
      },
      QSize(64, 64));
}

Peca pagina(int n, const QString& figura, const QString& som, const QString& texto, int animacao = 0) {
  return Peca{.peca = n + 1, .figura = figura, .som = som, .texto = texto, .animacao = animacao};
}

}  // namespace

Conteudo livro() {
  Conteudo c;
  c.nome = QStringLiteral("livro");
  c.figuras << Figura{9023, "brilho", brilho, {}}
            << Figura{9021, "livro", [] { return livroAberto(false); }, {}}
            << Figura{9022, "livro2", [] { return livroAberto(true); }, {}}
            << Figura{0, "fundo", semFigura, "fundo.gif"};
  c.animacoes << Animacao{kAnimacaoEstrelas, "(nuvem)brilho&20/80-brilho&50/60-brilho&80/80(0,6/lua/2)",
                          "Estrelas no céu"};
  c.jogos << Jogo{kJogoLivro, "Como ler o livro", "Instruções de leitura", "livro.txt",
                  toAnsi(QStringLiteral("Como ler o livro\r\n\r\n"
                                        "Use as setas para passar as páginas.\r\n"
                                        "O botão de som lê a página; o botão de animação mostra a cena.\r\n"
                                        "A lupa procura uma palavra no livro.\r\n"))};

  Aula umaPagina{.codigo = kLivroUmaPagina,
                 .nome = "Os astros e o mar",
                 .tipo = schema::codigo::Livro,
                 .modos = {Modo{.atividade = 2, .modo = 1}},
                 .jogo = kJogoLivro};
  umaPagina.pecas << Peca{.peca = 1, .figura = "livro", .texto = "1-1<$>Os astros e o mar"}
                  << pagina(1, "sol", "sol",
                            "Leia e passe as páginas com as setas.<ENTER>O sol nasce e ilumina o dia.")
                  << pagina(2, "lua", "lua", "À noite a lua aparece no céu.")
                  << pagina(3, "", "estrela", "Aperte o botão de animação:<ENTER>as estrelas brilham!",
                            kAnimacaoEstrelas)
                  << pagina(4, "peixe", "peixe", "O peixe nada no mar.");

  Aula duasPaginas{.codigo = kLivroDuasPaginas,
                   .nome = "A casa e o jardim",
                   .tipo = schema::codigo::Livro,
                   .modos = {Modo{.atividade = 1, .modo = 1}}};
  duasPaginas.pecas << Peca{.peca = 1, .figura = "livro", .texto = "2-2<$>A casa e o jardim"}
                    << pagina(1, "casa", "casa", "Leia e passe as páginas com as setas.<ENTER>Esta é a casa.")
                    << pagina(2, "arvore", "arvore", "Ao lado da casa<ENTER>há uma árvore.")
                    << pagina(3, "flor", "flor", "No jardim nasce uma flor.")
                    << pagina(4, "bola", "bola", "A bola rola na grama.")
                    << pagina(5, "coracao", "coracao", "Todos gostam do jardim.")
                    << pagina(6, "premio", "", "Fim.");
  c.aulas << umaPagina << duasPaginas;

  c.roteiros << Roteiro{.codigo = kRoteiroLivro,
                        .nome = "Livro de demonstração",
                        .tema = kTema,
                        .nivel = kNivel,
                        .disciplina = kDisciplina,
                        .aulas = {kLivroUmaPagina, kLivroDuasPaginas},
                        .figura = "livro",
                        .som = ""};
  return c;
}

}  // namespace tavelo::demo::conteudo
