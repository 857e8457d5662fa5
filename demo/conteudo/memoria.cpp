// The memory, counting and composition activities: script 9003 "Memória e
// contagem" (lessons 9131-9137): finding the model among the places, typing
// its name (a "*" accepts any ending), finding its equals, carrying balls and
// stars into a box of two areas, typing a count, placing a face's parts on
// their regions under four rulers, and choosing a card by its value. The
// pictures they need are drawn by code: a table, the two-area box, the face
// and its parts, number cards, and a ruler in its four pictures (vertical or
// horizontal, scale ascending or descending).
#include <QPainterPath>

#include "demo/conteudo/conteudos.h"
#include "demo/figuras.h"

namespace tavelo::demo::conteudo {
namespace {

constexpr int kRoteiroMemoria = 9003;

// A ruler of 0 to 10 with a tick every unit: vertical (53 x 233) or
// horizontal (233 x 53); ascending has its 0 at the bottom or the left end.
QImage regua(bool vertical, bool crescente) {
  const QSize tamanho = vertical ? QSize(53, 233) : QSize(233, 53);
  return figuras::tela(
      [vertical, crescente, tamanho](QPainter& p) {
        p.setBrush(QColor(250, 225, 140));
        p.setPen(QPen(QColor(120, 90, 30), 1));
        p.drawRect(QRectF(0.5, 0.5, tamanho.width() - 1, tamanho.height() - 1));
        QFont f = p.font();
        f.setPixelSize(9);
        p.setFont(f);
        const double comprimento = (vertical ? tamanho.height() : tamanho.width()) - 16.0;
        for (int n = 0; n <= 10; ++n) {
          const double d = 8 + comprimento * (crescente ? n : 10 - n) / 10.0;
          const double marca = n % 5 == 0 ? 18 : 10;
          if (vertical) {
            const double y = tamanho.height() - d;
            p.drawLine(QPointF(tamanho.width() - marca, y), QPointF(tamanho.width(), y));
            p.drawText(QRectF(2, y - 6, 22, 12), Qt::AlignLeft | Qt::AlignVCenter, QString::number(n));
          } else {
            p.drawLine(QPointF(d, 0), QPointF(d, marca));
            p.drawText(QRectF(d - 8, tamanho.height() - 16, 16, 14), Qt::AlignCenter, QString::number(n));
          }
        }
      },
      tamanho);
}

// The table the counting figures stand on.
QImage mesa() {
  return figuras::tela(
      [](QPainter& p) {
        p.fillRect(QRectF(0, 0, 600, 300), QColor(250, 245, 230));
        p.setBrush(QColor(205, 160, 110));
        p.drawRect(QRectF(20, 230, 560, 40));
      },
      QSize(600, 300));
}

// The box of two areas: the left half for the balls, the right for the stars.
QImage caixa() {
  return figuras::tela(
      [](QPainter& p) {
        p.fillRect(QRectF(0, 0, 600, 300), QColor(235, 240, 250));
        p.setPen(QPen(QColor(150, 100, 50), 8));
        p.setBrush(QColor(240, 215, 170));
        p.drawRect(QRectF(10, 10, 580, 280));
        p.drawLine(QPointF(300, 10), QPointF(300, 290));
        p.setPen(Qt::NoPen);
        p.setOpacity(0.25);
        p.drawImage(QRectF(90, 90, 120, 100), figuras::base(QStringLiteral("bola")));
        p.drawImage(QRectF(390, 90, 120, 100), figuras::base(QStringLiteral("estrela")));
      },
      QSize(600, 300));
}

// The box of one area for counting balls alone: no half waits for stars.
QImage caixaUnica() {
  return figuras::tela(
      [](QPainter& p) {
        p.fillRect(QRectF(0, 0, 600, 300), QColor(235, 240, 250));
        p.setPen(QPen(QColor(150, 100, 50), 8));
        p.setBrush(QColor(240, 215, 170));
        p.drawRect(QRectF(10, 10, 580, 280));
      },
      QSize(600, 300));
}

// The parts of the face and their places on the board, in lesson percent (x
// from the left, y from the bottom, 0 to 99): the open eye on the left, the
// winking eye on the right, so that the pupil can tell which goes where.
struct ParteDoRosto {
  const char* nome;
  double x1, y1, x3, y3;  // the top left and bottom right corners
};
const ParteDoRosto kPartesDoRosto[] = {
    {"olho", 33, 71, 46, 56}, {"piscada", 53, 71, 66, 56}, {"nariz", 43, 54, 56, 34},
    {"boca", 38, 31, 61, 16}, {"cabelo", 33, 97, 66, 82},
};
const QSize kRosto(600, 400);

// A part's place on the face picture.
QRectF lugarNoRosto(const ParteDoRosto& r) {
  return QRectF(QPointF(r.x1 / 99 * kRosto.width(), (99 - r.y1) / 99 * kRosto.height()),
                QPointF(r.x3 / 99 * kRosto.width(), (99 - r.y3) / 99 * kRosto.height()));
}

// A place's contour in the lesson: its four corners, the first the top left
// and the third the bottom right.
QString contornoNoRosto(const ParteDoRosto& r) {
  return QStringLiteral("%1/%2&%3/%2&%3/%4&%1/%4").arg(r.x1).arg(r.y1).arg(r.x3).arg(r.y3);
}

// One part of the face: "olho" (open), "piscada" (the winking eye), "nariz",
// "boca" or "cabelo", on a transparent ground so that it lies on the face,
// not on a white card.
void pintaParte(QPainter& p, const QString& nome) {
  p.setPen(QPen(QColor(60, 40, 30), 6));
  if (nome == QLatin1String("olho")) {
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(70, 50, 200, 120));
    p.setBrush(QColor(60, 120, 200));
    p.drawEllipse(QPointF(170, 110), 40, 40);
  } else if (nome == QLatin1String("piscada")) {
    p.setPen(QPen(QColor(60, 40, 30), 14, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(70, 20, 200, 150), 200 * 16, 140 * 16);
    for (const double x : {110.0, 170.0, 230.0}) p.drawLine(QPointF(x, 165), QPointF(x + (x - 170) / 3, 200));
  } else if (nome == QLatin1String("nariz")) {
    p.setBrush(QColor(240, 180, 140));
    p.drawPolygon(QPolygonF({QPointF(170, 20), QPointF(230, 190), QPointF(110, 190)}));
  } else if (nome == QLatin1String("boca")) {
    p.setBrush(QColor(220, 60, 70));
    p.drawChord(QRectF(40, 0, 260, 180), 180 * 16, 180 * 16);
  } else {
    p.setBrush(QColor(120, 70, 30));
    QPainterPath cabelo;
    cabelo.moveTo(10, 210);
    cabelo.cubicTo(0, 20, 340, 20, 330, 210);
    cabelo.cubicTo(260, 120, 80, 120, 10, 210);
    p.drawPath(cabelo);
  }
}

QImage parte(const QString& nome) {
  return figuras::tela([nome](QPainter& p) { pintaParte(p, nome); }, figuras::kTamanho, Qt::transparent);
}

// The face whose parts the pupil places: an outline without eyes, nose, mouth
// or hair, each place showing its part faintly, as the part's picture is
// stretched over it when placed.
QImage rosto() {
  return figuras::tela(
      [](QPainter& p) {
        p.fillRect(QRectF(QPointF(0, 0), kRosto), QColor(225, 240, 255));
        p.setBrush(QColor(255, 220, 180));
        p.setPen(QPen(QColor(150, 100, 60), 4));
        p.drawEllipse(QRectF(150, 30, 300, 340));
        for (const ParteDoRosto& r : kPartesDoRosto) {
          const QRectF lugar = lugarNoRosto(r);
          p.setOpacity(0.3);
          p.save();
          p.translate(lugar.topLeft());
          p.scale(lugar.width() / figuras::kTamanho.width(), lugar.height() / figuras::kTamanho.height());
          pintaParte(p, QString::fromUtf8(r.nome));
          p.restore();
          p.setOpacity(1);
          p.setPen(QPen(QColor(180, 180, 180), 2, Qt::DashLine));
          p.setBrush(Qt::NoBrush);
          p.drawRect(lugar);
        }
      },
      kRosto);
}

// A card showing the number n.
QImage cartao(int n) {
  return figuras::tela([n](QPainter& p) {
    p.setBrush(QColor(255, 250, 220));
    p.setPen(QPen(QColor(70, 90, 160), 6));
    p.drawRoundedRect(QRectF(60, 10, 220, 200), 20, 20);
    QFont f = p.font();
    f.setPixelSize(140);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(60, 10, 220, 200), Qt::AlignCenter, QString::number(n));
  });
}

// A card that shows three in another way: the word, three balls or three
// strokes.
QImage cartaoTres(const QString& como) {
  return figuras::tela([como](QPainter& p) {
    p.setBrush(QColor(255, 250, 220));
    p.setPen(QPen(QColor(70, 90, 160), 6));
    p.drawRoundedRect(QRectF(60, 10, 220, 200), 20, 20);
    if (como == QLatin1String("tres")) {
      QFont f = p.font();
      f.setPixelSize(64);
      f.setBold(true);
      p.setFont(f);
      p.drawText(QRectF(60, 10, 220, 200), Qt::AlignCenter, QStringLiteral("TRÊS"));
    } else if (como == QLatin1String("bolas3")) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(220, 30, 30));
      for (int k = 0; k < 3; ++k) p.drawEllipse(QPointF(110 + k * 60, 110), 24, 24);
    } else {
      p.setPen(QPen(QColor(40, 40, 40), 12, Qt::SolidLine, Qt::RoundCap));
      for (int k = 0; k < 3; ++k) p.drawLine(QPointF(120 + k * 50, 50), QPointF(120 + k * 50, 170));
    }
  });
}

// n stars in a row, the question "how many?" of the choice by value.
QImage estrelas(int n) {
  return figuras::tela([n](QPainter& p) {
    p.setBrush(QColor(250, 200, 40));
    for (int k = 0; k < n; ++k)
      p.drawPolygon(figuras::estrelaEm(QPointF(170 + (k - (n - 1) / 2.0) * 100, 110), 45, 20));
  });
}

}  // namespace

Conteudo memoria() {
  Conteudo c;
  c.nome = QStringLiteral("memoria");
  const char* reguas[] = {"reguaVC", "reguaVD", "reguaHC", "reguaHD"};
  for (int k = 0; k < 4; ++k) {
    const bool vertical = k < 2, crescente = k % 2 == 0;
    c.figuras << Figura{
        9301 + k, reguas[k], [vertical, crescente] { return regua(vertical, crescente); }, {}};
  }
  c.figuras << Figura{9305, "mesa", [] { return mesa(); }, {}}
            << Figura{9306, "caixa2", [] { return caixa(); }, {}}
            << Figura{9317, "caixa1", [] { return caixaUnica(); }, {}}
            << Figura{9307, "rosto", [] { return rosto(); }, {}};
  const int codigosDasPartes[] = {9308, 9318, 9309, 9310, 9319};
  for (int k = 0; k < 5; ++k) {
    const QString n = QString::fromUtf8(kPartesDoRosto[k].nome);
    c.figuras << Figura{codigosDasPartes[k], n, [n] { return parte(n); }, {}};
  }
  for (int n = 1; n <= 3; ++n) {
    c.figuras << Figura{9310 + n, QStringLiteral("numero%1").arg(n), [n] { return cartao(n); }, {}}
              << Figura{9313 + n, QStringLiteral("estrelas%1").arg(n), [n] { return estrelas(n); }, {}};
  }
  const char* tres[] = {"tres", "bolas3", "risquinhos3"};
  for (int k = 0; k < 3; ++k) {
    const QString n = QString::fromUtf8(tres[k]);
    c.figuras << Figura{9320 + k, n, [n] { return cartaoTres(n); }, {}};
  }

  // Memory, variant 1: the model's figure and name at the top; the pupil clicks
  // the place that shows it. The models come one by one until each was found.
  const char* acha[] = {"bola", "casa", "sol", "lua", "flor"};
  const char* nomes[] = {"BOLA", "CASA", "SOL", "LUA", "FLOR"};
  Aula memoria1{.codigo = 9131,
                .nome = "Onde está a figura?",
                .tipo = schema::codigo::Memoria,
                .modos = {Modo{.atividade = 1, .modo = 1, .figura = true, .texto = true, .som = true}}};
  for (int i = 0; i < 5; ++i)
    memoria1.pecas << Peca{.peca = i + 1, .figura = acha[i], .som = acha[i], .texto = nomes[i]};

  // Variant 2: the pupil types the model's name; "CAS*" takes CASA and CASINHA,
  // "PEIX*" PEIXE and PEIXINHO. Enter checks, Esc clears. The texts are the
  // answers' patterns, so the mode shows no texts: the places show figures only.
  Aula memoria2{.codigo = 9132,
                .nome = "Escreva o nome",
                .tipo = schema::codigo::Memoria,
                .pecas = {Peca{.peca = 1, .figura = "bola", .texto = "BOLA"},
                          Peca{.peca = 2, .figura = "casa", .texto = "CAS*"},
                          Peca{.peca = 3, .figura = "peixe", .texto = "PEIX*"},
                          Peca{.peca = 4, .figura = "sol", .texto = "SOL"}},
                .modos = {Modo{.atividade = 2, .modo = 1, .figura = true}}};

  // Variant 6: the first item is the model; every place equal to it is found
  // once and coloured ("C"). Three of the five places hold the star, the
  // others a ball and a moon: the pupil tells them apart, and the third star
  // found ends the lesson.
  Aula memoria6{.codigo = 9133,
                .nome = "Ache as iguais",
                .tipo = schema::codigo::Memoria,
                .modos = {Modo{.atividade = 6, .modo = 1, .figura = true, .texto = true}},
                .opcoes = {Opcao{.comando = "MARCA ACHADOS", .texto = "C"}}};
  const char* iguais[] = {"estrela", "estrela", "bola", "estrela", "lua", "estrela"};
  for (int i = 0; i < 6; ++i) memoria6.pecas << Peca{.peca = i + 1, .figura = iguais[i], .texto = iguais[i]};

  // Counting, mode 1: three balls and two stars on the table; the box's left
  // area takes the balls, its right area the stars. Once the box is full the
  // pupil types how many figures it holds, and the right count ends the lesson.
  Aula contar3{
      .codigo = 9134,
      .nome = "Bolas e estrelas na caixa",
      .tipo = schema::codigo::Contar,
      .pecas = {Peca{.peca = 1, .parte = 1, .figura = "mesa", .texto = "Figuras"},
                Peca{.peca = 1, .parte = 2, .figura = "caixa2", .texto = "5"},
                Peca{.peca = 1,
                     .parte = 3,
                     .texto = "Ponha cada figura no seu lado da caixa, escreva quantas são e tecle Enter."},
                Peca{.peca = 2, .parte = 1, .figura = "bola", .texto = "3"},
                Peca{.peca = 2, .parte = 2, .figura = "estrela", .texto = "2"}, Peca{.peca = 3, .parte = 1},
                Peca{
                    .peca = 4, .parte = 1, .figura = "bola", .texto = "3", .contorno = "0/0&49/0&49/99&0/99"},
                Peca{.peca = 5,
                     .parte = 1,
                     .figura = "estrela",
                     .texto = "2",
                     .contorno = "51/0&99/0&99/99&51/99"}},
      .modos = {Modo{.atividade = 2, .modo = 1, .figura = true, .texto = true}}};

  // Counting, mode 1: the balls go into the box, then the pupil types how many
  // there are and Enter checks it (mode 2 would show the count from the start).
  Aula contar2{.codigo = 9135,
               .nome = "Conte as bolas",
               .tipo = schema::codigo::Contar,
               .pecas = {Peca{.peca = 1, .parte = 1, .figura = "mesa", .texto = "Bolas"},
                         Peca{.peca = 1, .parte = 2, .figura = "caixa1", .texto = "4"},
                         Peca{.peca = 1,
                              .parte = 3,
                              .texto = "Leve as bolas para a caixa, escreva quantas são e tecle Enter."},
                         Peca{.peca = 2, .parte = 1, .figura = "bola", .texto = "4"},
                         Peca{.peca = 3, .parte = 1}, Peca{.peca = 4, .parte = 1, .texto = "4"}},
               .modos = {Modo{.atividade = 2, .modo = 1, .figura = true, .texto = true}}};

  // Composition, variant 2 mode 2: the pupil selects a part of the face and
  // clicks its region (the board's text, shown by "MOSTRA TEXTO", says so); four rulers lie over the board
  // (Q, W, E, R choose one, a right click turns it, Enter puts them away).
  // Each place shows its part faintly; five parts, one right answer each,
  // fill the reward row, so the face made ends the lesson.
  Aula compor2{.codigo = 9136,
               .nome = "Monte o rosto",
               .tipo = schema::codigo::Compor,
               .pecas = {Peca{.peca = 1,
                              .figura = "rosto",
                              .texto = "Tecle Enter para guardar as réguas. Depois clique numa parte "
                                       "do rosto e no seu lugar."}},
               .modos = {Modo{.atividade = 2, .modo = 2, .figura = true}},
               .opcoes = {Opcao{.comando = "MOSTRA TEXTO", .texto = "S"},
                          Opcao{.comando = "RÉGUA 1", .figura = "reguaVC"},
                          Opcao{.comando = "RÉGUA 2", .figura = "reguaVD"},
                          Opcao{.comando = "RÉGUA 3", .figura = "reguaHC"},
                          Opcao{.comando = "RÉGUA 4", .figura = "reguaHD"}}};

  for (int k = 0; k < 5; ++k)
    compor2.pecas.insert(k + 1, Peca{.peca = k + 2,
                                     .figura = kPartesDoRosto[k].nome,
                                     .contorno = contornoNoRosto(kPartesDoRosto[k])});

  // Composition, variant 5: the board asks how many stars (the sub-mode's
  // part of item 1, here its only one); every card that shows that number
  // has its value, and the pupil clicks each of them: five cards, five right
  // answers, which fill the reward row. The card of two stars is wrong.
  Aula compor5{.codigo = 9137,
               .nome = "Quantas estrelas?",
               .tipo = schema::codigo::Compor,
               .pecas = {Peca{.peca = 1,
                              .figura = "estrelas3",
                              .texto = "Conte as estrelas e clique em cada cartão que mostra esse número."}},
               .modos = {Modo{.atividade = 5, .modo = 1, .figura = true}},
               .opcoes = {Opcao{.comando = "MOSTRA TEXTO", .texto = "S"}}};
  const char* cartoes[] = {"numero3", "tres", "bolas3", "numero2", "dado3", "risquinhos3"};
  for (int k = 0; k < 6; ++k) {
    const QString nome = QString::fromUtf8(cartoes[k]);
    compor5.pecas << Peca{.peca = k + 2, .figura = nome, .valor = nome == QLatin1String("numero2") ? 2 : 1};
  }

  c.aulas << memoria1 << memoria2 << memoria6 << contar3 << contar2 << compor2 << compor5;
  c.roteiros << Roteiro{.codigo = kRoteiroMemoria,
                        .nome = "Memória e contagem",
                        .tema = kTema,
                        .nivel = kNivel,
                        .disciplina = kDisciplina,
                        .aulas = {9131, 9132, 9133, 9134, 9135, 9136, 9137},
                        .figura = "cartas",
                        .som = "parabens"};
  return c;
}

}  // namespace tavelo::demo::conteudo
