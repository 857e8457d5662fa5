// The activity forms of conditioning, jigsaw, bingo, same/different, domino
// and pairing: script 9002 "Peças e pares", one lesson of each kind
// (9121-9126), with the pictures they need drawn by code: a scene cut into the
// puzzle and its board, a bingo card whose cells hold the called items'
// regions, small called figures, and dice faces for the domino's values.
#include <QMap>

#include "demo/conteudo/conteudos.h"
#include "demo/figuras.h"

namespace tavelo::demo::conteudo {
namespace {

constexpr int kRoteiroFormas = 9002;

// The bingo's called items, in card order (3 columns, 2 rows).
const char* const kItensBingo[] = {"bola", "casa", "sol", "lua", "flor", "peixe"};

// A scene for the puzzle: sky, sun, grass, a house and a tree.
QImage cena() {
  return figuras::tela(
      [](QPainter& p) {
        p.fillRect(QRectF(0, 0, 600, 260), QColor(150, 200, 250));
        p.fillRect(QRectF(0, 260, 600, 140), QColor(90, 180, 80));
        p.setBrush(QColor(250, 210, 40));
        p.drawEllipse(QPointF(500, 80), 50, 50);
        p.setBrush(QColor(200, 70, 50));
        p.drawPolygon(QPolygonF({QPointF(120, 170), QPointF(230, 90), QPointF(340, 170)}));
        p.setBrush(QColor(240, 230, 200));
        p.drawRect(QRectF(140, 170, 180, 140));
        p.setBrush(QColor(120, 80, 40));
        p.drawRect(QRectF(210, 230, 45, 80));
        p.setBrush(QColor(110, 160, 220));
        p.drawRect(QRectF(155, 190, 40, 35));
        p.drawRect(QRectF(270, 190, 40, 35));
        p.setBrush(QColor(110, 70, 30));
        p.drawRect(QRectF(440, 220, 24, 100));
        p.setBrush(QColor(40, 130, 50));
        p.drawEllipse(QPointF(452, 200), 60, 55);
      },
      QSize(600, 400));
}

// The board under the puzzle: a light frame with the places' lines.
QImage tabuleiro() {
  return figuras::tela(
      [](QPainter& p) {
        p.fillRect(QRectF(0, 0, 600, 400), QColor(245, 240, 225));
        p.setPen(QPen(QColor(190, 180, 150), 4));
        p.drawRect(QRectF(2, 2, 596, 396));
        p.drawLine(QPointF(300, 0), QPointF(300, 400));
        p.drawLine(QPointF(0, 200), QPointF(600, 200));
      },
      QSize(600, 400));
}

// The region of card cell k (0 to 5) in percent of the card, y from the bottom.
QString regiaoDaCelula(int k) {
  const int coluna = k % 3, linha = k / 3;
  const int x0 = coluna * 33 + 3, x1 = x0 + 27;
  const int y0 = linha == 0 ? 53 : 3, y1 = y0 + 44;
  return QStringLiteral("%1/%2&%3/%2&%3/%4&%1/%4").arg(x0).arg(y0).arg(x1).arg(y1);
}

// The card: six cells, each with a pale picture of the item it waits for.
QImage cartela() {
  const QSize tamanho(600, 390);
  return figuras::tela(
      [tamanho](QPainter& p) {
        p.fillRect(QRect(QPoint(0, 0), tamanho), QColor(255, 250, 235));
        for (int k = 0; k < 6; ++k) {
          const QRectF celula((k % 3) * 0.33 * 600 + 18, (k / 3) * 0.5 * 390 + 14, 0.27 * 600, 0.44 * 390);
          QImage item = figuras::base(QString::fromUtf8(kItensBingo[k]));
          // The item keeps its proportions, centred in its cell.
          QRectF figura(QPointF(0, 0), QSizeF(item.size()).scaled(celula.size(), Qt::KeepAspectRatio));
          figura.moveCenter(celula.center());
          p.setOpacity(0.35);
          p.drawImage(figura, item);
          p.setOpacity(1);
          p.setPen(QPen(QColor(40, 80, 160), 4));
          p.setBrush(Qt::NoBrush);
          p.drawRoundedRect(celula, 10, 10);
          p.setPen(Qt::NoPen);
        }
      },
      tamanho);
}

// A called figure the size of the bingo's call (it is shown at its own size).
QImage pequena(const QString& nome) {
  return figuras::base(nome).scaled(QSize(113, 81), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// A dice face with n dots for the domino's halves.
QImage dado(int n) {
  return figuras::tela(
      [n](QPainter& p) {
        p.setBrush(QColor(250, 250, 245));
        p.setPen(QPen(QColor(60, 60, 60), 4));
        p.drawRoundedRect(QRectF(10, 10, 180, 180), 24, 24);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 30, 30));
        static const QPointF pontos[] = {{100, 100}, {55, 55},  {145, 145}, {145, 55},
                                         {55, 145},  {55, 100}, {145, 100}};
        static const QList<QList<int>> faces = {{0},          {1, 2},          {0, 1, 2},
                                                {1, 2, 3, 4}, {0, 1, 2, 3, 4}, {1, 2, 3, 4, 5, 6}};
        for (int k : faces[n - 1]) p.drawEllipse(pontos[k], 16, 16);
      },
      QSize(200, 200));
}

}  // namespace

constexpr int kAnimacaoAcerto = 9124;
constexpr int kAnimacaoErro = 9125;

Conteudo formas() {
  Conteudo c;
  c.nome = QStringLiteral("formas");
  c.figuras << Figura{9171, "quebra", [] { return cena(); }, {}}
            << Figura{9172, "tabul", [] { return tabuleiro(); }, {}}
            << Figura{9173, "cartela", [] { return cartela(); }, {}}
            << Figura{9187,
                      "vazio",
                      [] { return figuras::tela([](QPainter&) {}, QSize(8, 8), Qt::transparent); },
                      {}};
  for (int k = 0; k < 6; ++k) {
    const QString nome = QString::fromUtf8(kItensBingo[k]);
    c.figuras << Figura{9174 + k, QStringLiteral("bg") + nome, [nome] { return pequena(nome); }, {}};
  }
  for (int n = 1; n <= 6; ++n)
    c.figuras << Figura{9180 + n, QStringLiteral("dado%1").arg(n), [n] { return dado(n); }, {}};

  // Conditioning: the operator presents a figure and the pupil types its
  // letter (mode 2, the lesson's first: each figure answered ends it); with F6
  // each letter key shows and says its figure (mode 1, nothing judged). Keys
  // are compared with their case, so each item stands for its letter in both.
  Aula condiciona{
      .codigo = 9121,
      .nome = "Letras e figuras",
      .tipo = schema::codigo::Condiciona,
      .modos = {Modo{.modo = 2, .figura = true, .som = true}, Modo{.modo = 1, .figura = true, .som = true}}};
  const char* letras[][2] = {{"Bb", "bola"}, {"Cc", "casa"}, {"Ss", "sol"}, {"Ll", "lua"}, {"Ff", "flor"}};
  for (int i = 0; i < 5; ++i)
    condiciona.pecas << Peca{
        .peca = i + 1, .figura = letras[i][1], .som = letras[i][1], .texto = letras[i][0]};

  // Jigsaw: the scene in four cells (sub-mode 3; F9/F11 or the arrows change
  // it), its model beside the board, the first cell laid at the start.
  Aula quebra{.codigo = 9122,
              .nome = "Monte a casa",
              .tipo = schema::codigo::QuebraCabeca,
              .pecas = {Peca{.peca = 1, .parte = 1, .figura = "quebra"},
                        Peca{.peca = 1, .parte = 2, .figura = "quebra"},
                        Peca{.peca = 1, .parte = 3, .figura = "tabul"}},
              .modos = {Modo{.modo = 1, .figura = true, .opcao = "3"}},
              .opcoes = {Opcao{.comando = "PEÇAS COLOCADAS", .texto = "1"}}};

  // Bingo: the card and six called figures, each with its region on the card;
  // mode 2 steps the calls with Page Up and Page Down, mode 1 every 5 seconds.
  Aula bingo{
      .codigo = 9123,
      .nome = "Bingo das figuras",
      .tipo = schema::codigo::Bingo,
      .pecas = {Peca{.peca = 1, .figura = "cartela"}},
      .modos = {Modo{.modo = 2, .figura = true, .som = true}, Modo{.modo = 1, .figura = true, .som = true}},
      .opcoes = {Opcao{.comando = "INTERVALO", .texto = "5"}}};
  for (int k = 0; k < 6; ++k) {
    const QString nome = QString::fromUtf8(kItensBingo[k]);
    bingo.pecas << Peca{
        .peca = k + 2, .figura = QStringLiteral("bg") + nome, .som = nome, .contorno = regiaoDaCelula(k)};
  }

  // Same/different: the operator picks a pair and presents it ("1 1", "1 2",
  // "2 2", "+", "-"); the pupil answers "Igual" or "Diferente". The medal and
  // the sad face are animations that show for a second and a half at an
  // answer, the feedback places empty meanwhile: standing there for good they
  // would tell nothing.
  c.animacoes << Animacao{kAnimacaoAcerto, "(vazio)premio(1,5/vazio/0)", "Medalha de um acerto"}
              << Animacao{kAnimacaoErro, "(vazio)triste(1,5/vazio/0)", "Rosto triste de um erro"};
  Aula discrimina{.codigo = 9124,
                  .nome = "Igual ou diferente?",
                  .tipo = schema::codigo::Discrimina,
                  .pecas = {Peca{.peca = 1, .parte = 1, .som = "parabens", .animacao = kAnimacaoAcerto},
                            Peca{.peca = 1, .parte = 2, .som = "tente", .animacao = kAnimacaoErro}},
                  .modos = {Modo{.modo = 1, .figura = true, .texto = true, .som = true}}};
  const char* pares[][2] = {{"bola", "quadrado"}, {"sol", "lua"}, {"flor", "arvore"}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j)
      discrimina.pecas << Peca{
          .peca = i + 2, .parte = j + 1, .figura = pares[i][j], .som = pares[i][j], .texto = pares[i][j]};

  // Domino: six tiles of dice faces, each half carrying its number of dots.
  Aula domino{.codigo = 9125,
              .nome = "Dominó dos dados",
              .tipo = schema::codigo::Domino,
              .modos = {Modo{.modo = 1, .figura = true}}};
  for (int i = 1; i <= 6; ++i) {
    const int a = i, b = i % 6 + 1;
    domino.pecas << Peca{.peca = i, .parte = 1, .figura = QStringLiteral("dado%1").arg(a), .valor = a}
                 << Peca{.peca = i, .parte = 2, .figura = QStringLiteral("dado%1").arg(b), .valor = b};
  }

  // Pairing: five figures with their words, each to be paired with its twin;
  // mode 2 shuffles both rows.
  Aula compara{.codigo = 9126,
               .nome = "Ache o par",
               .tipo = schema::codigo::Comparacao,
               .modos = {Modo{.modo = 1, .figura = true, .texto = true},
                         Modo{.modo = 2, .figura = true, .texto = true}}};
  const char* nomes[] = {"bola", "casa", "sol", "lua", "flor"};
  QMap<QString, QString> palavras;
  for (const Som& s : base().sons) palavras[s.nome] = s.fala;
  for (int i = 0; i < 5; ++i) {
    const QString nome = QString::fromUtf8(nomes[i]);
    compara.pecas << Peca{
        .peca = i + 1, .figura = nome, .som = nome, .texto = palavras.value(nome), .valor = i + 1};
  }

  c.aulas << condiciona << quebra << bingo << discrimina << domino << compara;
  c.roteiros << Roteiro{.codigo = kRoteiroFormas,
                        .nome = "Peças e pares",
                        .tema = kTema,
                        .nivel = kNivel,
                        .disciplina = kDisciplina,
                        .aulas = {9121, 9122, 9123, 9124, 9125, 9126},
                        .figura = "pecas",
                        .som = "parabens"};
  return c;
}

}  // namespace tavelo::demo::conteudo
