// The story board ("HISTÓRIA"): script 9023 "Histórias" of two stories. In
// 9231 "Um dia no parque" (board kind 2) the palette has two tabs, the sky and
// the ground, whose figures carry a sentence shown under their cell and their
// spoken word; the house starts on the board. In 9232 "Cada figura uma vez"
// (board kind 1, mode 4) each figure leaves the palette once it is placed.
// The deck print's card shows the suite's mark, the figure "TaveloB".
#include <QPainter>

#include "demo/conteudo/conteudos.h"
#include "demo/figuras.h"

namespace tavelo::demo::conteudo {

namespace {

constexpr int kRoteiroHistorias = 9023;
constexpr int kAulaParque = 9231;
constexpr int kAulaUmaVez = 9232;
constexpr int kFiguraMarca = 9231;
constexpr int kJogoHistorias = 9023;

// The suite's mark on the back of the deck's cards: a blue card with the
// stars of the logo and a white band.
QImage marcaDoBaralho() {
  return figuras::tela(
      [](QPainter& p) {
        p.setBrush(QColor(0x2E, 0x5C, 0xB8));
        p.drawRoundedRect(QRectF(60, 10, 220, 200), 18, 18);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(60, 95, 220, 30));
        p.setBrush(QColor(0xF2, 0xC2, 0x2E));
        p.drawPolygon(figuras::estrelaEm(QPointF(120, 55), 28, 12));
        p.drawPolygon(figuras::estrelaEm(QPointF(220, 165), 28, 12));
      },
      figuras::kTamanho);
}

const char kInstrucoes[] =
    "Histórias - como jogar\r\n"
    "\r\n"
    "Clique numa figura da paleta para colocá-la no próximo quadro livre.\r\n"
    "Clique num quadro para marcá-lo: a próxima figura escolhida toma o seu lugar.\r\n"
    "Com \"Rodar Figuras\" (menu Opções) um destaque passa pelas figuras: qualquer tecla\r\n"
    "coloca a figura destacada; + e - mudam a velocidade; Delete tira o quadro marcado.\r\n";

}  // namespace

Conteudo historias() {
  Conteudo c{.nome = QStringLiteral("historias")};
  c.figuras << Figura{.codigo = kFiguraMarca, .nome = QStringLiteral("TaveloB"), .desenho = marcaDoBaralho};

  // The first sub-piece of each piece names its tab and has no figure.
  auto aba = [](int peca, const char* nome) {
    return Peca{.peca = peca, .parte = 1, .texto = QString::fromUtf8(nome)};
  };
  auto figura = [](int peca, int parte, const char* nome, const char* frase, const char* opcao = "") {
    const QString n = QString::fromUtf8(nome);
    return Peca{.peca = peca,
                .parte = parte,
                .figura = n,
                .som = n,
                .texto = QString::fromUtf8(frase),
                .opcao = QString::fromUtf8(opcao)};
  };
  c.aulas << Aula{
      .codigo = kAulaParque,
      .nome = QStringLiteral("Um dia no parque"),
      .tipo = schema::codigo::Historia,
      .pecas = {aba(1, "O céu"), figura(1, 2, "sol", "O sol brilha."),
                figura(1, 3, "nuvem", "Chegou uma nuvem."), figura(1, 4, "lua", "Veio a noite."),
                figura(1, 5, "estrela", "Uma estrela no céu."), aba(2, "O chão"),
                figura(2, 2, "casa", "Esta é a minha casa.", "1"),
                figura(2, 3, "arvore", "A árvore é grande."), figura(2, 4, "flor", "Uma flor nasceu."),
                figura(2, 5, "peixe", "O peixe nada no lago.")},
      .modos = {Modo{.atividade = 2, .modo = 1, .figura = true, .texto = true, .som = true}},
      .jogo = kJogoHistorias};
  c.aulas << Aula{.codigo = kAulaUmaVez,
                  .nome = QStringLiteral("Cada figura uma vez"),
                  .tipo = schema::codigo::Historia,
                  .pecas = {figura(1, 1, "bola", "Bola"), figura(1, 2, "quadrado", "Quadrado"),
                            figura(1, 3, "coracao", "Coração"), figura(1, 4, "estrela", "Estrela"),
                            figura(1, 5, "sol", "Sol"), figura(1, 6, "flor", "Flor")},
                  .modos = {Modo{.atividade = 1, .modo = 4}},
                  .jogo = kJogoHistorias};
  c.jogos << Jogo{.codigo = kJogoHistorias,
                  .nome = QStringLiteral("Histórias"),
                  .descricao = QStringLiteral("Monte uma história com as figuras"),
                  .arquivo = QStringLiteral("historias.txt"),
                  .conteudo = QByteArray(kInstrucoes)};
  c.roteiros << Roteiro{.codigo = kRoteiroHistorias,
                        .nome = QStringLiteral("Histórias"),
                        .tema = kTema,
                        .nivel = kNivel,
                        .disciplina = kDisciplina,
                        .aulas = {kAulaParque, kAulaUmaVez},
                        .figura = QStringLiteral("arvore")};
  return c;
}

}  // namespace tavelo::demo::conteudo
