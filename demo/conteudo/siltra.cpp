// The lesson runner (siltra): more ready scripts of the demo lessons under the
// first theme, so that its level screen shows two options and the stories
// button; the level options' own media; and the help sounds F1 plays at each
// level ("Help0" at the disciplines to "Help7"). The demo pupil's runs of
// "Ache a bola" (today, yesterday, last week) and a block of the demo class
// holding "Ache a figura", so that the teacher's windows show data on a fresh installation.
#include <QDateTime>
#include <QFont>
#include <QPainterPath>

#include "common/schema/schema.h"
#include "common/util/clock.h"
#include "demo/conteudo/conteudos.h"
#include "demo/figuras.h"

namespace tavelo::demo::conteudo {
namespace {

constexpr int kDisciplinaArtes = 9007;  // "Artes", from the drawing editor's demo
constexpr int kNivelN2 = 9011;
constexpr int kNivelHistorias = 9012;  // NI_Sigla "AP": the runner's stories button
// The demo pupil's runs are of "Ache a bola" (the other demos' tests read their own scripts' rows).
constexpr int kRoteiroBola = 9013;
// Lessons of the other demos: the attention lessons, the drawing lesson and the two stories.
constexpr int kAcheBola = 9001, kAcheEstrela = 9002, kAchePeixe = 9003;
constexpr int kAulaCasa = 9101;
constexpr int kAulaParque = 9231, kAulaUmaVez = 9232;
// FI_Cod of the runner's own figures, one after the other.
constexpr int kPrimeiraFigura = 9451;

// The runner's screens show the disciplines and scripts side by side: each of
// them has a figure of its own, so that no two buttons of a screen look alike.
const QPointF kCentro(figuras::kTamanho.width() / 2.0, figuras::kTamanho.height() / 2.0);

void atencao(QPainter& p) {
  QPainterPath contorno;
  contorno.moveTo(kCentro + QPointF(-140, 0));
  contorno.quadTo(kCentro + QPointF(0, -120), kCentro + QPointF(140, 0));
  contorno.quadTo(kCentro + QPointF(0, 120), kCentro + QPointF(-140, 0));
  p.setBrush(QColor(250, 200, 90));
  p.drawPath(contorno);
  p.setBrush(QColor(40, 120, 200));
  p.drawEllipse(kCentro, 48, 48);
  p.setBrush(Qt::black);
  p.drawEllipse(kCentro, 20, 20);
}

void volta(QPainter& p) {
  p.setPen(QPen(QColor(40, 150, 60), 18, Qt::SolidLine, Qt::RoundCap));
  p.drawArc(QRectF(kCentro.x() - 85, kCentro.y() - 85, 170, 170), 60 * 16, 300 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 150, 60));
  const QPointF ponta = kCentro + QPointF(42, -74);
  p.drawPolygon(QPolygonF({ponta + QPointF(-30, -30), ponta + QPointF(30, 0), ponta + QPointF(-25, 35)}));
  p.setBrush(QColor(220, 30, 30));
  p.drawEllipse(kCentro, 38, 38);
}

void pecas(QPainter& p) {
  p.setBrush(QColor(250, 170, 20));
  p.drawRect(QRectF(kCentro.x() - 140, kCentro.y() - 70, 130, 140));
  p.drawEllipse(kCentro + QPointF(-10, 0), 30, 30);
  p.setBrush(QColor(60, 120, 220));
  p.drawRect(QRectF(kCentro.x() + 10, kCentro.y() - 70, 130, 140));
  p.setBrush(Qt::transparent);
  p.setCompositionMode(QPainter::CompositionMode_Clear);
  p.drawEllipse(kCentro + QPointF(10, 0), 30, 30);
}

void texto(QPainter& p, const QString& t, const QColor& cor) {
  QFont fonte(QStringLiteral("DejaVu Sans"));
  fonte.setBold(true);
  fonte.setPixelSize(120);
  p.setFont(fonte);
  p.setPen(cor);
  p.drawText(QRectF(QPointF(0, 0), QSizeF(figuras::kTamanho)), Qt::AlignCenter, t);
}

void letras(QPainter& p) {
  p.setBrush(QColor(255, 240, 190));
  p.drawRoundedRect(QRectF(kCentro.x() - 150, kCentro.y() - 95, 300, 190), 24, 24);
  texto(p, QStringLiteral("A+1"), QColor(150, 40, 160));
}

void cartas(QPainter& p) {
  p.setPen(QPen(QColor(60, 60, 60), 5));
  p.setBrush(QColor(200, 60, 60));
  p.drawRoundedRect(QRectF(kCentro.x() - 130, kCentro.y() - 90, 110, 170), 14, 14);
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(kCentro.x() + 10, kCentro.y() - 80, 110, 170), 14, 14);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(220, 30, 30));
  p.drawEllipse(kCentro + QPointF(65, 5), 32, 32);
}

void ajuda(QPainter& p) {
  p.setBrush(QColor(40, 110, 200));
  p.drawEllipse(kCentro, 100, 100);
  texto(p, QStringLiteral("?"), Qt::white);
}

}  // namespace

Conteudo siltra() {
  Conteudo c;
  c.nome = QStringLiteral("siltra");
  const std::pair<const char*, void (*)(QPainter&)> proprias[] = {
      {"atencao", atencao}, {"volta", volta},   {"pecas", pecas},
      {"letras", letras},   {"cartas", cartas}, {"ajuda", ajuda},
  };
  int codigo = kPrimeiraFigura;
  for (const auto& [nome, pinta] : proprias)
    c.figuras << Figura{codigo++,
                        QString::fromLatin1(nome),
                        [pinta] { return figuras::tela(pinta, figuras::kTamanho, Qt::transparent); },
                        {}};
  const char* ajudas[] = {
      "Escolha uma disciplina.",
      "Escolha um projeto.",
      "Escolha um tópico.",
      "Escolha um tema.",
      "Escolha um nível ou as histórias.",
      "Escolha a disciplina do roteiro.",
      "Escolha um roteiro para começar.",
      "O roteiro está começando.",
  };
  for (int k = 0; k < 8; ++k)
    c.sons << Som{.codigo = 0, .nome = QStringLiteral("Help%1").arg(k), .fala = QString::fromUtf8(ajudas[k])};

  c.niveis << Nivel{kNivelN2, "N2", 2, "sol", ""} << Nivel{kNivelHistorias, "AP", 9, "estrela", ""};

  struct R {
    int codigo;
    const char* nome;
    int nivel, disciplina;
    QList<int> aulas;
    const char* figura;
    const char* som;
  };
  const R roteiros[] = {
      {9011, "Ache a estrela", kNivelN2, kDisciplina, {kAcheEstrela}, "estrela", "estrela"},
      {9012, "Ache o peixe", kNivelN2, kDisciplina, {kAchePeixe}, "peixe", "peixe"},
      {9013, "Ache a bola", kNivel, kDisciplina, {kAcheBola}, "bola", "bola"},
      {9014, "A história do parque", kNivelHistorias, kDisciplinaArtes, {kAulaParque}, "arvore", "arvore"},
      {9015, "Cada figura uma vez", kNivelHistorias, kDisciplinaArtes, {kAulaUmaVez}, "flor", "flor"},
      {9016, "Desenhe outra casa", kNivelN2, kDisciplinaArtes, {kAulaCasa}, "casa", "casa"},
      {9017, "Ache e desenhe", kNivel, kDisciplinaArtes, {kAcheBola, kAulaCasa}, "quadrado", "quadrado"},
      {9018,
       "Ache todas as figuras",
       kNivelN2,
       kDisciplina,
       {kAcheBola, kAcheEstrela, kAchePeixe},
       "coracao",
       "coracao"},
      {9019, "Desenhe e conte", kNivelHistorias, kDisciplinaArtes, {kAulaCasa, kAulaParque}, "sol", "sol"},
  };
  for (const R& r : roteiros) {
    c.roteiros << Roteiro{.codigo = r.codigo,
                          .nome = QString::fromUtf8(r.nome),
                          .tema = kTema,
                          .nivel = r.nivel,
                          .disciplina = r.disciplina,
                          .aulas = r.aulas,
                          .figura = QString::fromUtf8(r.figura),
                          .som = QString::fromUtf8(r.som)};
  }

  const QDateTime agora = Clock::now();
  struct Run {
    int codigo;
    QDateTime quando;
    const char* respostas;
  };
  const Run runs[] = {
      {9001, agora.addSecs(-600), "2,A;3,A;4,E;;0:3,A;2,A;;0:2,A;5,E;3,A;;0:"},
      {9002, agora.addDays(-1), "4,E;3,A;;0:2,A;;0:6,E;4,E;3,A;;0:"},
      {9003, agora.addDays(-7), "3,A;;0:2,A;2,A;;0:3,A;;0:"},
  };
  // AU_Cod stays empty, as in the rows the manager and the block runner write: the manager reads a history
  // row's script from the lesson column only when that holds a code.
  for (const Run& r : runs)
    c.linhas << Linha{schema::Banco::Cadastros,
                      "LG_LogAulas",
                      {"LG_Cod", "LG_Aluno", "LG_Classe", "LG_Data", "RO_Cod", "LG_Resp"},
                      {r.codigo, kAluno, kClasse, schema::textoData(r.quando), kRoteiroBola,
                       QString::fromLatin1(r.respostas)},
                      1};
  c.linhas
      << Linha{schema::Banco::Cadastros,
               "BL_Zududo",
               {"BL_Cod", "BL_Nome", "CL_Cod"},
               {1, QStringLiteral("Bloco de demonstração"), kClasse},
               3}
      << Linha{schema::Banco::Cadastros, "BLxRO", {"BL_Cod", "RO_Cod", "CL_Cod"}, {1, kRoteiro, kClasse}, 3};
  return c;
}

}  // namespace tavelo::demo::conteudo
