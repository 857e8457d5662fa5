// The drawing editor ("DESENHO"): drawing lesson 9101 "A casa" in Zudozir.MDB
// (a house of rectangles, a triangle roof, a window, the sun, the ground line,
// a text, three stamps and one colour-button picture), its lesson row and
// script 9007 "Desenhe a casa" in the discipline "Artes", the pictures of the
// triangles and parallelograms in every palette colour and direction, and the
// same drawing as "casa.vdx" in the data folder.
#include <QPainter>

#include "common/util/ansi.h"
#include "demo/conteudo/conteudos.h"
#include "drawing/core/model/desenho.h"
#include "drawing/core/model/texto_desenho.h"

namespace tavelo::demo::conteudo {

namespace {

constexpr int kDisciplinaArtes = 9007;
constexpr int kRoteiroCasa = 9007;
constexpr int kAulaCasa = 9101;
constexpr int kSomInstrucao = 9101;

// One object of the house: type, palette button (1..14), detail, corners.
struct Parte {
  int tipo;
  int cor;
  const char* detalhe;
  float x1, y1, x2, y2;
};
const Parte kCasa[] = {
    {1, 4, "", 250, 450, 650, 850},        // the walls, red
    {7, 3, "", 200, 200, 700, 450},        // the roof, orange
    {1, 13, "", 400, 620, 500, 850},       // the door, brown
    {2, 1, "", 520, 520, 620, 620},        // the window, white
    {4, 2, "", 780, 60, 940, 273},         // the sun, yellow
    {6, 10, "", 0, 850, 999, 850},         // the ground, dark green
    {9, 8, "Casa;24", 60, 880, 200, 950},  // the text, dark blue
};
// Stamps on slots 1, 2 and 4; a colour-button picture on button 2.
const std::pair<const char*, int> kCarimbos[] = {{"flor", 1}, {"arvore", 2}, {"estrela", 4}};
const std::pair<const char*, int> kIcone = {"sol", 2};

// A triangle or parallelogram of a palette colour, turned by its letter:
// C up, D right, B down, E left. Its background is transparent, so that its
// edge shows no white fringe over the scene.
QImage figuraForma(bool triangulo, int indice, QChar letra) {
  QImage img(120, 120, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const qint32 rgb = indice >= 1 && indice <= 14 ? drawing::coresBotoes()[indice - 1] : 0x808080;
  // Pure white would vanish into the background: the white shape keeps a grey edge.
  p.setPen(QPen(QColor(90, 90, 90), 2));
  p.setBrush(QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
  QPolygonF f;
  if (triangulo) {
    f << QPointF(60, 4) << QPointF(116, 116) << QPointF(4, 116);
  } else {
    f << QPointF(34, 20) << QPointF(116, 20) << QPointF(86, 100) << QPointF(4, 100);
  }
  QTransform giro;
  giro.translate(60, 60);
  giro.rotate(letra == QLatin1Char('D')   ? 90
              : letra == QLatin1Char('B') ? 180
              : letra == QLatin1Char('E') ? 270
                                          : 0);
  giro.translate(-60, -60);
  p.drawPolygon(giro.map(f));
  return img;
}

// The lesson as the drawing text of a ".vdx" file.
QByteArray textoCasa(int figuraFlor, int figuraArvore, int figuraEstrela) {
  drawing::Desenho d;
  d.cabecalho = {0,
                 QString(),
                 QStringLiteral("0"),
                 QString(),
                 drawing::coresBotoes()[4],
                 QString::fromUtf8("Uma casa vermelha de telhado laranja, com porta, janela e o sol.")};
  d.Objetos = QList<drawing::ObjetoAula>(1);
  qint16 seq = 0;
  for (const Parte& p : kCasa) {
    drawing::ObjetoAula o;
    o.OB_Sequencia = o.OB_Ordem = ++seq;
    o.TP_Cod = p.tipo;
    o.CR_Cod = p.cor;
    o.CR_Rgb = drawing::coresBotoes()[p.cor - 1];
    o.OB_Detalhe = QString::fromUtf8(p.detalhe);
    o.OB_X1 = p.x1;
    o.OB_Y1 = p.y1;
    o.OB_X2 = p.x2;
    o.OB_Y2 = p.y2;
    if (p.tipo == 7) o.FI_NomeArq = QStringLiteral("TRIAN%1C").arg(p.cor, 2, 10, QLatin1Char('0'));
    d.Objetos << o;
  }
  const int codigos[] = {figuraFlor, figuraArvore, figuraEstrela};
  d.Carimbos = QList<drawing::Carimbo>(1);
  for (int i = 0; i < 3; ++i)
    d.Carimbos << drawing::Carimbo{QString::fromLatin1(kCarimbos[i].first), codigos[i],
                                   qint16(kCarimbos[i].second)};
  return toAnsi(drawing::Monta_Texto_Desenho(d));
}

}  // namespace

Conteudo desenho() {
  Conteudo c;
  c.nome = QStringLiteral("desenho");
  for (int i = 0; i <= 14; ++i) {
    for (QChar letra : {QLatin1Char('C'), QLatin1Char('D'), QLatin1Char('B'), QLatin1Char('E')}) {
      const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')) + letra;
      c.figuras << Figura{
          0, QStringLiteral("TRIAN") + n, [i, letra] { return figuraForma(true, i, letra); }, {}};
      if (letra == QLatin1Char('C') || letra == QLatin1Char('B'))
        c.figuras << Figura{
            0, QStringLiteral("PARAL") + n, [i, letra] { return figuraForma(false, i, letra); }, {}};
    }
  }
  c.disciplinas << Disciplina{kDisciplinaArtes, "Artes", "EX", "flor", ""};
  c.linhas << Linha{schema::Banco::Aulas, "PRxDI", {"PR_Cod", "DI_Cod"}, {kProjeto, kDisciplinaArtes}, 2};
  c.aulas << Aula{.codigo = kAulaCasa, .nome = "A casa", .tipo = schema::codigo::Desenho};
  c.roteiros << Roteiro{.codigo = kRoteiroCasa,
                        .nome = "Desenhe a casa",
                        .tema = kTema,
                        .nivel = kNivel,
                        .disciplina = kDisciplinaArtes,
                        .aulas = {kAulaCasa},
                        .figura = "casa",
                        .som = "casa"};

  // The lesson's rows in Zudozir.MDB; figure codes are those of the shared figures.
  const Conteudo comum = base();
  auto codigo = [&comum](const char* nome) {
    for (const Figura& f : comum.figuras)
      if (f.nome == QLatin1String(nome)) return f.codigo;
    return 0;
  };
  using schema::Banco;
  // The lesson's initial sound says what to do.
  c.sons << Som{kSomInstrucao,
                QStringLiteral("idesenho"),
                QStringLiteral("Pinte a casa e enfeite o desenho com os carimbos."),
                {}};
  c.linhas << Linha{Banco::Desenhos,
                    "DS_Desenhos",
                    {"DS_Cod", "FI_Cod", "SO_Cod", "CR_Cod", "DS_Texto"},
                    {kAulaCasa, 0, kSomInstrucao, 5,
                     QString::fromUtf8("Uma casa vermelha de telhado laranja, com porta, janela e o sol.")},
                    1};
  c.linhas << Linha{Banco::Desenhos,
                    "AM_AtividadesModos",
                    {"DS_Cod", "AM_Sequencia", "DA_Cod", "DM_Cod"},
                    {kAulaCasa, 1, 2, 1},
                    2};
  int seq = 0;
  for (const Parte& p : kCasa) {
    ++seq;
    c.linhas << Linha{
        Banco::Desenhos,
        "OB_Objetos",
        {"DS_Cod", "OB_Sequencia", "OB_Ordem", "TP_Cod", "CR_Cod", "OB_Detalhe", "OB_X1", "OB_Y1", "OB_X2",
         "OB_Y2", "OB_Fixo", "FI_Cod", "SO_Cod"},
        {kAulaCasa, seq, seq, p.tipo, p.cor, QString::fromUtf8(p.detalhe), p.x1, p.y1, p.x2, p.y2, 0, 0, 0},
        2};
  }
  for (const auto& [nome, slot] : kCarimbos)
    c.linhas << Linha{
        Banco::Desenhos, "CA_Carimbos", {"DS_Cod", "CA_Seq", "FI_Cod"}, {kAulaCasa, slot, codigo(nome)}, 2};
  c.linhas << Linha{Banco::Desenhos,
                    "IC_Icones",
                    {"DS_Cod", "IC_Seq", "FI_Cod"},
                    {kAulaCasa, kIcone.second, codigo(kIcone.first)},
                    2};

  const int flor = codigo("flor"), arvore = codigo("arvore"), estrela = codigo("estrela");
  c.arquivos << Arquivo{
      "casa.vdx", [flor, arvore, estrela](const Contexto&) { return textoCasa(flor, arvore, estrela); }};
  return c;
}

}  // namespace tavelo::demo::conteudo
