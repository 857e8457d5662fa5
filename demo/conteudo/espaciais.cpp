// The spatial activities: script 9004 "Caminhos e balança" (lessons 9141 to
// 9145): the steering game on a field with a meadow that scores and a pond to
// keep away from, with three small figures; the path on a drawn road with a
// small car, alone (variant 1), and with a car or a ball and a spoken question
// answered by a click on the road's flag (variant 3); the balance with four
// pieces in their drop zones, each zone showing its piece (variant 1), and
// with a spoken question answered by the answer figures (variant 2).
// Regions and paths are given in lesson percent (x from the left, y from the
// bottom) and drawn at the same places on their pictures.
#include <QPainterPath>

#include "demo/conteudo/conteudos.h"
#include "demo/figuras.h"

namespace tavelo::demo::conteudo {
namespace {

constexpr int kRoteiroEspaciais = 9004;

// Picture sizes in the proportions of the forms' picture boxes.
const QSize kCampo(767, 365);    // the steering game's field
const QSize kEstrada(765, 359);  // the path's play area
const QSize kCena(567, 367);     // the balance's background

// A point of a picture from lesson percent.
QPointF emPixels(QSize tamanho, double x, double y) {
  return {x * tamanho.width() / 100.0, (100 - y) * tamanho.height() / 100.0};
}

// A region's text from its points in lesson percent.
QString regiao(const QList<QPointF>& pontos) {
  QStringList p;
  for (const QPointF& q : pontos) p << QStringLiteral("%1/%2").arg(q.x()).arg(q.y());
  return p.join(QLatin1Char('&'));
}

// The meadow (region 1, it scores) and the pond (region 2, it costs). A chosen
// figure starts at the field's centre, which lies in neither: the pupil steers
// it to the small meadow on the left and holds it there while the bar rises.
// The drift's random pushes, about three figure steps each, carry the figure
// out of a meadow this small long before the bar is full: left to itself the
// figure does not win, while steering wins in well under a minute.
const QList<QPointF> kPrado = {{8, 42}, {16, 42}, {16, 58}, {8, 58}};
const QList<QPointF> kLago = {{68, 20}, {92, 20}, {92, 55}, {68, 55}};

QImage campo() {
  return figuras::tela(
      [](QPainter& p) {
        p.fillRect(QRect(QPoint(0, 0), kCampo), QColor(200, 225, 150));
        const auto poligono = [](const QList<QPointF>& pontos) {
          QPolygonF poli;
          for (const QPointF& q : pontos) poli << emPixels(kCampo, q.x(), q.y());
          return poli;
        };
        p.setBrush(QColor(90, 180, 70));
        p.drawPolygon(poligono(kPrado));
        p.setBrush(QColor(70, 140, 220));
        p.drawPolygon(poligono(kLago));
        p.setBrush(QColor(250, 240, 120));
        for (const QPointF& c : {QPointF(10, 45), QPointF(14, 53), QPointF(11, 55)})
          p.drawEllipse(emPixels(kCampo, c.x(), c.y()), 5, 5);
      },
      kCampo);
}

// A shared figure small enough to move over the field.
QImage pequena(const QString& nome, QSize tamanho = QSize(68, 44)) {
  return figuras::base(nome).scaled(tamanho, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The road: through these points, start first.
const QList<QPointF> kCaminho = {{8, 30}, {25, 62}, {45, 45}, {65, 68}, {88, 42}};

// The flag at the road's end, in pixels of the road's picture: its pole and
// its cloth, right of the end and above it.
QRectF mastro() {
  const QPointF fim = emPixels(kEstrada, kCaminho.last().x(), kCaminho.last().y());
  return QRectF(fim.x() + 18, fim.y() - 70, 5, 70);
}
QRectF bandeira() { return QRectF(mastro().right(), mastro().top(), 44, 28); }

// The flag with its pole as a region of the lesson (percent, y from the
// bottom), a little larger than drawn so that a child's click on it counts.
QString regiaoDaBandeira() {
  const QRectF r = mastro().united(bandeira()).adjusted(-8, -8, 8, 8);
  const auto x = [](double px) { return qRound(px * 100 / kEstrada.width()); };
  const auto y = [](double py) { return qRound(100 - py * 100 / kEstrada.height()); };
  return regiao({{double(x(r.left())), double(y(r.top()))},
                 {double(x(r.right())), double(y(r.top()))},
                 {double(x(r.right())), double(y(r.bottom()))},
                 {double(x(r.left())), double(y(r.bottom()))}});
}

QImage estrada(bool chegou) {
  return figuras::tela(
      [chegou](QPainter& p) {
        p.fillRect(QRect(QPoint(0, 0), kEstrada), QColor(120, 190, 90));
        QPainterPath rota;
        rota.moveTo(emPixels(kEstrada, kCaminho[0].x(), kCaminho[0].y()));
        for (int i = 1; i < kCaminho.size(); ++i)
          rota.lineTo(emPixels(kEstrada, kCaminho[i].x(), kCaminho[i].y()));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(110, 110, 110), 34, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(rota);
        p.setPen(QPen(QColor(250, 250, 250), 3, Qt::DashLine));
        p.drawPath(rota);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 40, 40));
        p.drawRect(bandeira());
        p.setBrush(QColor(80, 50, 20));
        p.drawRect(mastro());
        if (chegou) {
          p.setBrush(QColor(250, 210, 40));
          p.drawPolygon(figuras::estrelaEm(QPointF(kEstrada.width() / 2.0, 70), 55, 24));
        }
      },
      kEstrada);
}

QImage carro() {
  return figuras::tela(
      [](QPainter& p) {
        p.fillRect(QRect(0, 0, 45, 27), QColor(120, 190, 90));
        p.setBrush(QColor(210, 40, 40));
        p.drawRoundedRect(QRectF(3, 8, 39, 12), 4, 4);
        p.drawRoundedRect(QRectF(12, 2, 20, 10), 3, 3);
        p.setBrush(QColor(30, 30, 30));
        p.drawEllipse(QPointF(12, 21), 5, 5);
        p.drawEllipse(QPointF(33, 21), 5, 5);
      },
      QSize(45, 27));
}

QImage regua(QSize tamanho) {
  return figuras::tela(
      [tamanho](QPainter& p) {
        p.fillRect(QRect(QPoint(0, 0), tamanho), QColor(250, 235, 180));
        p.setPen(QPen(QColor(60, 60, 60), 2));
        for (int k = 0; k <= 10; ++k) {
          const double x = 4 + k * (tamanho.width() - 8) / 10.0;
          p.drawLine(QPointF(x, 0), QPointF(x, k % 5 == 0 ? tamanho.height() * 0.7 : tamanho.height() * 0.4));
        }
      },
      tamanho);
}

// The balance's drop zones: four boxes of the background.
const QList<QPointF> kZonas[] = {
    {},
    {{5, 55}, {45, 55}, {45, 95}, {5, 95}},
    {{55, 55}, {95, 55}, {95, 95}, {55, 95}},
    {{5, 5}, {45, 5}, {45, 45}, {5, 45}},
    {{55, 5}, {95, 5}, {95, 45}, {55, 45}},
};
const QColor kCoresZonas[] = {{}, {250, 200, 200}, {200, 220, 250}, {210, 245, 200}, {250, 240, 190}};

// The pieces of the balance, in the order of their zones.
const char* const kPesos[] = {"", "lua", "coracao", "flor", "sol"};

// The balance's background: four zones; with marks, each zone shows its own
// piece faintly, so that the pupil sees where each piece goes.
QImage cenaBalanca(bool marcada) {
  return figuras::tela(
      [marcada](QPainter& p) {
        p.fillRect(QRect(QPoint(0, 0), kCena), QColor(245, 245, 240));
        QFont f = p.font();
        f.setPixelSize(48);
        f.setBold(true);
        p.setFont(f);
        for (int k = 1; k <= 4; ++k) {
          const QRectF r(emPixels(kCena, kZonas[k][3].x(), kZonas[k][3].y()),
                         emPixels(kCena, kZonas[k][1].x(), kZonas[k][1].y()));
          p.setPen(QPen(QColor(90, 90, 90), 3, Qt::DashLine));
          p.setBrush(kCoresZonas[k]);
          p.drawRoundedRect(r, 12, 12);
          if (marcada) {
            const QImage peso = figuras::base(QString::fromUtf8(kPesos[k]));
            QRectF lugar(QPointF(0, 0), QSizeF(peso.size()).scaled(r.size() * 0.8, Qt::KeepAspectRatio));
            lugar.moveCenter(r.center());
            p.setOpacity(0.35);
            p.drawImage(lugar, peso);
            p.setOpacity(1);
          } else {
            p.setPen(QColor(150, 150, 150));
            p.drawText(r, Qt::AlignCenter, QString::number(k));
          }
        }
      },
      kCena);
}

QImage balanca() {
  const QSize t(193, 473);
  return figuras::tela(
      [t](QPainter& p) {
        p.fillRect(QRect(QPoint(0, 0), t), QColor(235, 240, 250));
        p.setBrush(QColor(120, 90, 60));
        p.drawRect(QRectF(90, 60, 14, 380));
        p.drawRect(QRectF(40, 440, 114, 18));
        p.setBrush(QColor(200, 170, 60));
        p.drawRect(QRectF(20, 52, 154, 10));
        p.drawEllipse(QPointF(97, 50), 12, 12);
      },
      t);
}

}  // namespace

Conteudo espaciais() {
  Conteudo c;
  c.nome = QStringLiteral("espaciais");
  c.figuras << Figura{9141, "campov", [] { return campo(); }, {}}
            << Figura{9142, "mbola", [] { return pequena(QStringLiteral("bola")); }, {}}
            << Figura{9143, "mestrela", [] { return pequena(QStringLiteral("estrela")); }, {}}
            << Figura{9144, "mpeixe", [] { return pequena(QStringLiteral("peixe")); }, {}}
            << Figura{9145, "estrada", [] { return estrada(false); }, {}}
            << Figura{9146, "chegada", [] { return estrada(true); }, {}}
            << Figura{9147, "carro", [] { return carro(); }, {}}
            << Figura{9148, "escala", [] { return regua(QSize(129, 28)); }, {}}
            << Figura{9149, "balcena", [] { return cenaBalanca(true); }, {}}
            << Figura{9156, "balcena2", [] { return cenaBalanca(false); }, {}}
            << Figura{9150, "balanca", [] { return balanca(); }, {}}
            << Figura{9151, "marca", [] { return regua(QSize(177, 25)); }, {}}
            << Figura{9152, "mlua", [] { return pequena(QStringLiteral("lua"), QSize(90, 60)); }, {}}
            << Figura{9153, "mcoracao", [] { return pequena(QStringLiteral("coracao"), QSize(90, 60)); }, {}}
            << Figura{9154, "mflor", [] { return pequena(QStringLiteral("flor"), QSize(90, 60)); }, {}}
            << Figura{9155, "msol", [] { return pequena(QStringLiteral("sol"), QSize(90, 60)); }, {}};
  // The questions, and what each lesson says to do as its first piece is shown.
  c.sons << Som{9141, "pergfim", "Onde o caminho termina? Clique na bandeira.", {}}
         << Som{9142, "qpesado", "Qual figura é a mais pesada?", {}}
         << Som{9143, "iprado", "Use as setas para levar a figura até o prado verde.", {}}
         << Som{9144, "icaminho", "Escolha uma figura e leve-a pelo caminho com as setas.", {}}
         << Som{9145, "ipesos", "Arraste cada peso para o seu lugar na balança.", {}}
         << Som{9146, "ipesado", "Ponha os pesos na balança e tecle Enter para ouvir a pergunta.", {}};

  // Steering: the meadow scores a little at each drift step (3 points, so the
  // figure must stay there for some thirty of them), the pond and the rest of
  // the field cost 20, leaving the field says "tente". Three figures, each with
  // its own seconds per step (short, so that a key held moves the figure as
  // fast as the drift pushes it). Mode 1 only: mode 2 scores everywhere but
  // in the meadow while its drift pulls to the middle, so there the drift
  // alone would win.
  Aula jogo{.codigo = 9141,
            .nome = "Leve a figura ao prado",
            .tipo = schema::codigo::VGame,
            .pecas = {Peca{.peca = 1,
                           .parte = 1,
                           .figura = "campov",
                           .som = "iprado",
                           .texto = "0.3",
                           .contorno = regiao(kPrado),
                           .valor = 1},
                      Peca{.peca = 1, .parte = 2, .som = "tente", .texto = "-2", .contorno = regiao(kLago)},
                      Peca{.peca = 1, .parte = 3, .texto = "-2"},
                      Peca{.peca = 2, .figura = "mbola", .som = "bola", .texto = "0.1"},
                      Peca{.peca = 3, .figura = "mestrela", .som = "estrela", .texto = "0.15"},
                      Peca{.peca = 4, .figura = "mpeixe", .som = "peixe", .texto = "0.2"}},
            .modos = {Modo{.modo = 1, .figura = true, .som = true}}};

  // The path: the car along the road; its turning pictures are off ("NÃO").
  const QString caminho = regiao(kCaminho);
  const auto percurso = [&](int codigo, const char* nome, int variante) {
    Aula a{.codigo = codigo,
           .nome = QString::fromUtf8(nome),
           .tipo = schema::codigo::Percurso,
           .pecas = {Peca{.peca = 1, .parte = 1, .figura = "estrada", .som = "icaminho", .valor = 1},
                     Peca{.peca = 1, .parte = 2, .figura = "chegada", .som = "parabens"},
                     Peca{.peca = 1, .parte = 3, .figura = "escala", .texto = "NÃO"},
                     Peca{.peca = 2, .parte = 1, .figura = "carro", .texto = "0.15", .contorno = caminho},
                     Peca{.peca = 2, .parte = 2, .texto = "100"}},
           .modos = {Modo{.atividade = variante, .modo = 1, .figura = true, .som = true}},
           .opcoes = {Opcao{.comando = "CHAMA AULA", .aula = 9221}}};
    if (variante == 3) {
      // Rows in the order the database gives them back: piece, then part. The
      // question is about the road, whichever figure walked it.
      a.pecas.insert(3, Peca{.peca = 1, .parte = 4, .som = "pergfim", .contorno = regiaoDaBandeira()});
      a.pecas << Peca{.peca = 3, .parte = 1, .figura = "mbola", .texto = "0.15", .contorno = caminho};
    }
    return a;
  };

  // The balance: four pieces, each to its own zone (variant 1, mode 1), then
  // any free zone with the question of the heaviest (variant 2, mode 3).
  const auto balanca = [&](int codigo, const char* nome, int variante, int modo) {
    Aula a{.codigo = codigo,
           .nome = QString::fromUtf8(nome),
           .tipo = schema::codigo::Balanca,
           .pecas = {Peca{.peca = 1,
                          .parte = 1,
                          .figura = variante == 1 ? "balcena" : "balcena2",
                          .som = variante == 1 ? "ipesos" : "ipesado"},
                     Peca{.peca = 1, .parte = 2, .figura = "balanca", .som = "qpesado", .texto = "3"},
                     Peca{.peca = 1, .parte = 3, .figura = "marca"}},
           .modos = {Modo{.atividade = variante, .modo = modo, .figura = true, .som = true}},
           .opcoes = {Opcao{.comando = "CHAMA AULA", .aula = 9221}}};
    const char* figuras[] = {"", "mlua", "mcoracao", "mflor", "msol"};
    const char* cargas[] = {"", "2", "1", "4", "3"};
    for (int k = 1; k <= 4; ++k) {
      a.pecas << Peca{.peca = k + 1,
                      .parte = 1,
                      .figura = figuras[k],
                      .som = kPesos[k],
                      .texto = cargas[k],
                      .contorno = regiao(kZonas[k]),
                      .valor = k}
              << Peca{.peca = k + 1, .parte = 2, .texto = "0", .contorno = "0/0&16/0&0/16"};
    }
    return a;
  };

  c.aulas << jogo << percurso(9142, "Pelo caminho", 1) << percurso(9143, "Onde o caminho termina?", 3)
          << balanca(9144, "Cada peso no seu lugar", 1, 1) << balanca(9145, "Qual pesa mais?", 2, 3);
  c.roteiros << Roteiro{.codigo = kRoteiroEspaciais,
                        .nome = "Caminhos e balança",
                        .tema = kTema,
                        .nivel = kNivel,
                        .disciplina = kDisciplina,
                        .aulas = {9141, 9142, 9143, 9144, 9145},
                        .figura = "balanca",
                        .som = "parabens"};
  return c;
}

}  // namespace tavelo::demo::conteudo
