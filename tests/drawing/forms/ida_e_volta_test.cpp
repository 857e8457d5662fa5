// A drawing made on the main form with real input goes through each save path
// (a pupil's drawing in the pupils' database, a free drawing's ".vdx" file, an
// author's lesson in the drawing database) and is opened again by an editor
// started anew: it shows object by object what was drawn, in its stacking,
// with its background, sound, description, stamps and colour-button pictures;
// the same after an edit of the reopened drawing, and for random drawings.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "common/util/util_texto.h"
#include "drawing/forms/control/zudozir.h"
#include "drawing/forms/fdescri.h"
#include "drawing/forms/feditor.h"
#include "support/input.h"
#include "support/recording_msgbox.h"
#include "support/sandbox.h"
#include "support/wait.h"
#include "tests/drawing/instalacao_teste.h"

namespace tavelo::test {
namespace {

using namespace drawing;

enum class Caminho { Aluno, Arquivo, Aula };

const char* nomeCaminho(Caminho c) {
  switch (c) {
    case Caminho::Aluno: return "PupilsDrawing";
    case Caminho::Arquivo: return "DrawingFile";
    case Caminho::Aula: return "Lesson";
  }
  return "";
}

// One object as the editor shows it.
struct Peca {
  int tipo = 0;
  int xi = 0, yi = 0, xf = 0, yf = 0;
  qint32 cor = 0;
  bool visivel = false;
  QString legenda;     // a text's caption
  double tamanho = 0;  // a text's size in points
  QString figura;      // the figure of a triangle, a parallelogram or a stamp
  bool operator==(const Peca&) const = default;
};

// A figure file's name as the editor names it: without its folder and extension.
QString curto(const QString& arquivo) {
  const qsizetype i = std::max(arquivo.lastIndexOf(QLatin1Char('\\')), arquivo.lastIndexOf(QLatin1Char('/')));
  return arquivo.mid(i + 1).section(QLatin1Char('.'), 0, 0).toUpper();
}

// What the editor shows of a drawing.
struct Vista {
  QList<Peca> pecas;  // from the bottom up
  qint32 corFundo = 0;
  QString fundo, som, descricao;
  QMap<int, QString> carimbos;  // stamp slot: its figure
  QMap<int, QString> icones;    // colour button: its picture
  int atividade = 0;
  bool operator==(const Vista&) const = default;
};

void PrintTo(const Vista& v, std::ostream* os) {
  QString t;
  for (const Peca& p : v.pecas)
    t += QStringLiteral("\n  %1 (%2,%3)-(%4,%5) cor %6 %7 [%8] %9 %10")
             .arg(p.tipo)
             .arg(p.xi)
             .arg(p.yi)
             .arg(p.xf)
             .arg(p.yf)
             .arg(p.cor)
             .arg(p.visivel ? QStringLiteral("shown") : QStringLiteral("HIDDEN"))
             .arg(p.legenda)
             .arg(p.tamanho)
             .arg(p.figura);
  t += QStringLiteral("\n  background %1 %2, sound %3, description [%4], activity %5")
           .arg(v.corFundo)
           .arg(v.fundo, v.som, v.descricao)
           .arg(v.atividade);
  for (auto it = v.carimbos.begin(); it != v.carimbos.end(); ++it)
    t += QStringLiteral("\n  stamp %1: %2").arg(it.key()).arg(it.value());
  for (auto it = v.icones.begin(); it != v.icones.end(); ++it)
    t += QStringLiteral("\n  picture %1: %2").arg(it.key()).arg(it.value());
  *os << t.toStdString();
}

Vista vista(DrawingCore& p) {
  Vista v;
  const ObjetosDesenho& d = p.objetos();
  for (const QString& s : d.ListaOrdem().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const int id = s.toInt();
    const ObjetoDesenho& o = d.objeto(id);
    if (o.Excluido) continue;
    const Elemento& e = d.elemento(id);
    Peca pc{o.Tipo, o.Xi, o.Yi, o.Xf, o.Yf, o.cor, e.existe && e.visivel};
    if (o.Tipo == tipo::Texto) {
      pc.legenda = legendaTexto(o.Detalhes);
      pc.tamanho = e.tamanhoFonte;
    }
    if (o.Tipo == tipo::Triangulo || o.Tipo == tipo::Paralelogramo) pc.figura = o.Figura;
    if (o.Tipo == tipo::Figura) pc.figura = curto(o.Figura);
    v.pecas << pc;
  }
  v.corFundo = d.corFundo();
  const CabecalhoDesenho& c = p.desenho().cabecalho;
  v.fundo = curto(c.FI_NomeArq);
  v.som = curto(c.SO_NomeArq);
  v.descricao = c.DS_Texto;
  for (int i = 1; i <= kCarimbos; ++i)
    if (!p.paletas().tags[size_t(i)].isEmpty()) v.carimbos[i] = curto(p.paletas().tags[size_t(i)]);
  const Desenho& dd = p.desenho();
  for (int i = 1; i <= limite(dd.Icones); ++i) {
    const Carimbo& k = dd.Icones[i];
    if (k.Seq >= 1 && k.Seq <= kBotoesCor) {
      if (k.Arquivo.isEmpty())
        v.icones.remove(k.Seq);
      else
        v.icones[k.Seq] = curto(k.Arquivo);
    }
  }
  v.atividade = dd.Atividade;
  return v;
}

// Types the text into the widget key by key; a letter the test keyboard has no
// key for (an accented one) comes as a key event carrying its text.
void digita(QWidget* w, const QString& texto) {
  for (const QChar c : texto) {
    if (c.unicode() < 0x80)
      QTest::keyClick(w, char(c.unicode()));
    else
      QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// An editor as the program starts it, with its main form; driven with real
// input on the form's controls and on the drawing.
class Editor {
 public:
  Editor(const QString& cfg, const QString& opcoes) {
    const QString linha = QStringLiteral("/cfg:") + cfg + QLatin1Char(' ') + opcoes;
    EXPECT_TRUE(p.inicia(linha));
    f = std::make_unique<FEditor>(p);
    p.setTela(f.get());
    p.encerraPrograma = [] {};
    p.Inicia_Editor(linha);
  }
  ~Editor() {
    p.setTela(nullptr);
    f.reset();
  }

  void clica(const char* nome, Qt::MouseButton botao = Qt::LeftButton) {
    QWidget* w = named<QWidget>(*f, QString::fromLatin1(nome));
    ASSERT_TRUE(w->isVisible()) << nome;
    clickThrough(w, botao);
  }
  QPoint ponto(double x, double y) const {
    const QWidget* d = f->D();
    return d->mapTo(f.get(), QPoint(int(x * d->width() / 999.0), int(y * d->height() / 999.0)));
  }
  // A press on the drawing at a place in drawing units, the pointer moved
  // there first (which hides a stamp's preview lying over the drawing).
  void pressiona(double x, double y, Qt::MouseButton botao = Qt::LeftButton) {
    move(x, y);
    QTest::mouseClick(f->windowHandle(), botao, {}, ponto(x, y));
  }
  void move(double x, double y) { QTest::mouseMove(f->windowHandle(), ponto(x, y)); }
  void cor(int botao) { clica(QStringLiteral("CmdCor_%1").arg(botao).toLatin1().constData()); }
  void ferramenta(int t) { clica(QStringLiteral("CmdObjeto_%1").arg(t).toLatin1().constData()); }
  // An object of the tool at the press, in the colour of the button.
  void desenha(int t, int botao, double x, double y) {
    cor(botao);
    ferramenta(t);
    pressiona(x, y);
    if (t == tipo::Linha) {
      move(x + 150, y + 100);
      pressiona(x + 150, y + 100);
    }
  }
  void seleciona(double x, double y) {
    clica("CmdSel");
    pressiona(x, y);
  }
  void gira(double x, double y, int botao) {
    seleciona(x, y);
    clica(QStringLiteral("CmdRotacional_%1").arg(botao).toLatin1().constData());
  }
  void apaga(double x, double y) {
    seleciona(x, y);
    clica("CmdExclui");
  }
  // A text typed into the entry box opened by a press with the text tool; the
  // next press on the drawing ends it.
  void escreve(int botao, double x, double y, const QString& texto) {
    cor(botao);
    ferramenta(tipo::Texto);
    pressiona(x, y);
    auto* caixa = named<QLineEdit>(*f, QStringLiteral("TxtEntrada"));
    ASSERT_TRUE(caixa->isVisible());
    digita(caixa, texto);
    pressiona(995, 5);  // no tool is armed after a text: the press only ends the entry
  }
  // The scene description, typed over in its dialog.
  void descreve(const QString& texto) {
    clica("ImgCenario");
    FDescri* d = nullptr;
    ASSERT_TRUE(waitFor([&] { return (d = aberto<FDescri>()) != nullptr; }));
    QTest::keyClick(d->texto(), Qt::Key_A, Qt::ControlModifier);
    digita(d->texto(), texto);
    clickThrough(named<QPushButton>(*d, QStringLiteral("CmdSair")));
    ASSERT_TRUE(waitFor([&] { return aberto<FDescri>() == nullptr; }));
  }
  // The menu's entry of that text chosen with a click, the picker's answer on the clipboard.
  void escolhe(const QString& entrada, const QString& resposta = QString()) {
    QGuiApplication::clipboard()->setText(resposta);
    QMenu* menu = nullptr;
    ASSERT_TRUE(waitFor([&] { return (menu = aberto<QMenu>()) != nullptr; }));
    for (QAction* a : menu->actions()) {
      if (a->text() != entrada.section(QLatin1Char('>'), 0, 0)) continue;
      clickInMenu(menu, a);
      if (entrada.contains(QLatin1Char('>'))) {
        QMenu* sub = a->menu();
        ASSERT_NE(sub, nullptr);
        for (QAction* b : sub->actions())
          if (b->text() == entrada.section(QLatin1Char('>'), 1)) clickInMenu(sub, b);
      }
      ASSERT_TRUE(waitFor([&] { return aberto<QMenu>() == nullptr && !p.gate().busy(); }));
      return;
    }
    FAIL() << "no entry " << entrada.toStdString();
  }
  template <typename T>
  static T* aberto() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
    return nullptr;
  }

  DrawingCore p;
  std::unique_ptr<FEditor> f;
};

const char* opcoes(Caminho c) {
  switch (c) {
    case Caminho::Aluno: return "/AU:9101 /AL:7";
    case Caminho::Arquivo: return "/user:";
    case Caminho::Aula: return "/AU:9101 /MT:";
  }
  return "";
}

class IdaEVolta : public ::testing::TestWithParam<Caminho> {
 protected:
  void SetUp() override {
    pasta_ = box_.path(QStringLiteral("dados"));
    cfg_ = instalaEditor(pasta_);
    executaSql(pasta_ + QStringLiteral("/RUVO.MDB"),
               {QStringLiteral("INSERT INTO FI_Figuras VALUES (11, 'BOLA')"),
                QStringLiteral("INSERT INTO FI_Figuras VALUES (12, 'CASA')"),
                QStringLiteral("INSERT INTO FI_Figuras VALUES (13, 'SOL')"),
                QStringLiteral("INSERT INTO FI_Figuras VALUES (14, 'FLOR')"),
                QStringLiteral("INSERT INTO FI_Figuras VALUES (15, 'LUA')"),
                QStringLiteral("INSERT INTO SO_Sons VALUES (21, 'APITO')")});
    // The lesson's stamps on slots 3 and 7 and a picture on colour button 4.
    executaSql(pasta_ + QStringLiteral("/Zudozir.MDB"),
               {QStringLiteral("INSERT INTO CA_Carimbos VALUES (9101, 7, 12)"),
                QStringLiteral("INSERT INTO CA_Carimbos VALUES (9101, 3, 11)"),
                QStringLiteral("INSERT INTO IC_Icones VALUES (9101, 4, 13)")});
    for (const char* nome : {"BOLA", "CASA", "SOL", "FLOR", "LUA"}) {
      QImage img(40, 30, QImage::Format_RGB32);
      img.fill(QColor::fromHsv(int(qHash(QByteArray(nome)) % 360), 200, 200));
      const QString arquivo = figura(QString::fromLatin1(nome));
      QDir().mkpath(QFileInfo(arquivo).path());
      ASSERT_TRUE(img.save(arquivo, "PNG"));
      ASSERT_FALSE(QImage(arquivo).isNull()) << nome;
    }
    QDir().mkpath(pasta_ + QStringLiteral("/MM/Som/A"));
    utilTexto().GravaArquivo(pasta_ + QStringLiteral("/MM/Som/A/APITO.WAV"), QStringLiteral("RIFF"));
  }

  // A figure's file where the media lookup finds its name.
  QString figura(const QString& nome) const {
    return pasta_ + QStringLiteral("/MM/Fig/%1/%2/%3.GIF")
                        .arg(nome.left(1), nome.size() >= 5 ? nome.mid(4, 1) : QStringLiteral("_"), nome);
  }
  // The picker's answer for a figure: its file, TAB, its code.
  QString resposta(const QString& nome, int codigo) const {
    return figura(nome) + QLatin1Char('\t') + QString::number(codigo);
  }

  std::unique_ptr<Editor> abre() {
    return std::make_unique<Editor>(cfg_, QString::fromLatin1(opcoes(GetParam())));
  }

  // Saves where the path saves: the pupil names a new drawing, the free
  // drawing's dialog writes its file, the author's button stores the lesson.
  void salva(Editor& e) {
    switch (GetParam()) {
      case Caminho::Aluno:
        if (e.p.estado().DesenhoNomeado) {
          e.clica("ImgSalvar");
        } else {
          e.clica("ImgSalvar");
          QInputDialog* nome = nullptr;
          ASSERT_TRUE(waitFor([&] { return (nome = Editor::aberto<QInputDialog>()) != nullptr; }));
          QTest::keyClicks(nome->findChild<QLineEdit*>(), QStringLiteral("Meu desenho"));
          QTest::keyClick(nome->findChild<QLineEdit*>(), Qt::Key_Return);
        }
        break;
      case Caminho::Arquivo: ASSERT_TRUE(e.p.gravaArquivo(arquivo())); break;
      case Caminho::Aula: e.clica("CmdFimMontagem"); break;
    }
    ASSERT_TRUE(waitFor([&] { return !e.p.alterado() && !e.p.gate().busy(); }));
  }

  // An editor started anew with the drawing saved opened in it.
  std::unique_ptr<Editor> reabre() {
    auto e = abre();
    if (GetParam() == Caminho::Aluno) {
      EXPECT_TRUE(e->p.abreDesenhoAluno(QStringLiteral("Meu desenho")));
    }
    if (GetParam() == Caminho::Arquivo) {
      EXPECT_TRUE(e->p.abreArquivo(arquivo()));
    }
    return e;
  }
  QString arquivo() const { return pasta_ + QStringLiteral("/livre.vdx"); }
  bool edita() const { return GetParam() != Caminho::Aluno; }

  PlayerSandbox box_;
  QString pasta_, cfg_;
  RecordingMessageBoxes caixas_;
};

// The shown objects of a kind, from the bottom up.
QList<Peca> doTipo(const Vista& v, int t) {
  QList<Peca> r;
  for (const Peca& p : v.pecas)
    if (p.tipo == t) r << p;
  return r;
}

TEST_P(IdaEVolta, EveryKindComesBackAsItWasDrawnAndAsItWasEdited) {
  Vista antes;
  {
    auto e = abre();
    // The lesson's own objects: a rectangle, a line and a text, from the bottom up.
    ASSERT_EQ(vista(e->p).pecas.size(), 3);
    e->desenha(tipo::Retangulo, 4, 80, 80);
    e->desenha(tipo::Quadrado, 2, 230, 80);
    e->desenha(tipo::Elipse, 9, 380, 80);
    e->desenha(tipo::Circulo, 6, 530, 80);
    e->desenha(tipo::RetanguloArredondado, 13, 680, 80);
    e->desenha(tipo::Linha, 14, 790, 40);
    e->desenha(tipo::Triangulo, 3, 80, 250);
    e->gira(80, 250, 3);  // right
    e->desenha(tipo::Triangulo, 8, 230, 250);
    e->gira(230, 250, 2);  // left
    e->desenha(tipo::Paralelogramo, 12, 380, 250);
    e->gira(380, 250, 4);  // down
    e->desenha(tipo::Paralelogramo, 5, 530, 250);
    e->desenha(tipo::Retangulo, 10, 680, 250);
    e->gira(680, 250, 1);  // width and height swap
    e->escreve(8, 850, 250, QStringLiteral("Casa; jardim"));
    e->escreve(11, 820, 430, QString::fromUtf8("Pão, açúcar; céu"));
    e->desenha(tipo::Retangulo, 7, 80, 430);  // drawn, then deleted
    e->apaga(80, 430);
    e->apaga(400, 955);  // the lesson's text
    e->clica("ImgCarimbo_3");
    e->pressiona(880, 620);
    if (GetParam() != Caminho::Aula) {
      e->seleciona(230, 80);
      e->clica("CmdAtras");  // the square goes to the bottom
    }
    e->cor(11);
    e->clica("CmdFundo");
    e->descreve(QString::fromUtf8("Uma casa à beira do rio; céu azul"));
    if (edita()) {
      e->clica("ImgCarimbo_1", Qt::RightButton);
      e->escolhe(QStringLiteral("Insere"), resposta(QStringLiteral("FLOR"), 14));
      e->clica("CmdCor_1", Qt::RightButton);
      e->escolhe(QStringLiteral("Insere"), resposta(QStringLiteral("LUA"), 15));
      e->pressiona(900, 900, Qt::RightButton);
      e->escolhe(QStringLiteral("Figuras>Insere Figura"), resposta(QStringLiteral("CASA"), 12));
    }
    if (GetParam() == Caminho::Aula) {
      e->pressiona(900, 900, Qt::RightButton);
      e->escolhe(QStringLiteral("Sons>Insere Som"), pasta_ + QStringLiteral("/MM/Som/A/APITO.WAV\t21"));
      chooseInList(named<QComboBox>(*e->f, QStringLiteral("CmbAtividade")), 0);
    }
    antes = vista(e->p);

    // What the author or pupil did shows: the two texts as typed, the turns
    // pressed, the deleted objects gone, the stamp of slot 3 placed.
    const QList<Peca> textos = doTipo(antes, tipo::Texto);
    ASSERT_EQ(textos.size(), 2);
    EXPECT_EQ(textos[0].legenda, QStringLiteral("Casa; jardim"));
    EXPECT_EQ(textos[1].legenda, QString::fromUtf8("Pão, açúcar; céu"));
    for (const Peca& t : textos) EXPECT_TRUE(t.visivel && t.tamanho == 14.25) << t.legenda.toStdString();
    QStringList giros;
    for (int t : {tipo::Triangulo, tipo::Paralelogramo})
      for (const Peca& p : doTipo(antes, t)) giros << p.figura.right(1);
    EXPECT_EQ(giros, (QStringList{"D", "E", "B", "C"}));
    EXPECT_EQ(doTipo(antes, tipo::Retangulo).size(), 3);  // the lesson's, the one drawn, the one turned
    ASSERT_EQ(doTipo(antes, tipo::Figura).size(), 1);
    EXPECT_EQ(doTipo(antes, tipo::Figura)[0].figura, QStringLiteral("BOLA"));
    EXPECT_EQ(antes.pecas.size(), 16);
    for (const Peca& p : antes.pecas) EXPECT_TRUE(p.visivel) << p.tipo;
    if (GetParam() != Caminho::Aula) {
      EXPECT_EQ(antes.pecas[0].tipo, tipo::Quadrado);
    }
    if (edita()) {
      EXPECT_EQ(antes.carimbos, (QMap<int, QString>{{1, "FLOR"}, {3, "BOLA"}, {7, "CASA"}}));
      EXPECT_EQ(antes.icones, (QMap<int, QString>{{1, "LUA"}, {4, "SOL"}}));
      EXPECT_EQ(antes.fundo, QStringLiteral("CASA"));
    }
    salva(*e);
  }
  Vista editado;
  {
    auto e = reabre();
    EXPECT_EQ(vista(e->p), antes);
    // An edit of the drawing opened again.
    e->clica("CmdMove");
    e->pressiona(530, 80);
    e->move(530, 140);
    e->pressiona(530, 140);
    e->gira(80, 250, 4);  // the right-turned triangle turns down
    e->seleciona(380, 80);
    e->cor(1);  // the ellipse turns white
    e->apaga(680, 80);
    e->escreve(14, 150, 600, QStringLiteral("Sol; lua; ;"));
    if (edita()) {
      // A stamp on the empty slot 2 and a picture on button 1 while slots 3
      // and 7 and button 4 hold theirs; the picture of button 4 removed.
      e->clica("ImgCarimbo_2", Qt::RightButton);
      e->escolhe(QStringLiteral("Insere"), resposta(QStringLiteral("SOL"), 13));
      e->clica("CmdCor_4", Qt::RightButton);
      e->escolhe(QStringLiteral("Apaga"));
      e->clica("CmdCor_2", Qt::RightButton);
      e->escolhe(QStringLiteral("Insere"), resposta(QStringLiteral("BOLA"), 11));
    }
    e->descreve(QStringLiteral("Noite; lua"));
    editado = vista(e->p);
    EXPECT_EQ(doTipo(editado, tipo::Texto).value(2).legenda, QStringLiteral("Sol; lua; ;"));
    EXPECT_EQ(doTipo(editado, tipo::Triangulo).value(0).figura.right(1), QStringLiteral("B"));
    EXPECT_EQ(editado.pecas.size(), antes.pecas.size());
    if (edita()) {
      EXPECT_EQ(editado.carimbos, (QMap<int, QString>{{1, "FLOR"}, {2, "SOL"}, {3, "BOLA"}, {7, "CASA"}}));
      EXPECT_EQ(editado.icones, (QMap<int, QString>{{1, "LUA"}, {2, "BOLA"}}));
    }
    salva(*e);
  }
  auto e = reabre();
  EXPECT_EQ(vista(e->p), editado);
  EXPECT_TRUE(caixas_.prompts().filter(QStringLiteral("Figura")).isEmpty())
      << caixas_.prompts().join('|').toStdString();
}

// Random drawings: what the editor showed before the save is what it shows
// after the drawing is opened again; every text shows, with the caption typed.
TEST_P(IdaEVolta, RandomDrawingsComeBackAsTheyWereShown) {
  const QStringList pedacos = {"a", "Z", " ", ";", ";;", "ç", "ã", "É", "ü", "1", "12", ",", ".", "-", "º"};
  // Every text typed so far: the author's lesson keeps those of the rounds before.
  QStringList digitados;
  for (quint32 semente = 1; semente <= 6; ++semente) {
    SCOPED_TRACE(semente);
    QRandomGenerator rng(semente * 7919);
    Vista antes;
    {
      auto e = abre();
      const auto lugar = [&] { return QPointF(40 + rng.bounded(900), 40 + rng.bounded(900)); };
      for (int passo = 0; passo < 24; ++passo) {
        const QPointF l = lugar();
        switch (rng.bounded(7)) {
          case 0:
          case 1:
          case 2: e->desenha(1 + int(rng.bounded(8)), 1 + int(rng.bounded(14)), l.x(), l.y()); break;
          case 3: {
            QString t;
            for (int k = 1 + int(rng.bounded(6)); k > 0; --k) t += pedacos[int(rng.bounded(pedacos.size()))];
            if (t.trimmed().isEmpty()) t += QLatin1Char('x');
            e->escreve(1 + int(rng.bounded(14)), l.x(), l.y(), t);
            digitados << t;
            break;
          }
          case 4: e->gira(l.x(), l.y(), 1 + int(rng.bounded(4))); break;
          case 5: e->apaga(l.x(), l.y()); break;
          default:
            e->clica("ImgCarimbo_7");
            e->pressiona(l.x(), l.y());
            break;
        }
      }
      antes = vista(e->p);
      for (const Peca& t : doTipo(antes, tipo::Texto)) {
        EXPECT_TRUE(t.visivel) << t.legenda.toStdString();
        EXPECT_TRUE(t.legenda == QStringLiteral("Casa") || digitados.contains(t.legenda))
            << t.legenda.toStdString() << " typed: " << digitados.join(QStringLiteral("|")).toStdString();
      }
      salva(*e);
    }
    auto e = reabre();
    EXPECT_EQ(vista(e->p), antes);
    if (GetParam() == Caminho::Aluno) {
      // The next drawing of the same pupil gets its own name.
      e.reset();
      executaSql(pasta_ + QStringLiteral("/CADASTROS.MDB"),
                 {QStringLiteral("DELETE FROM OB_Objetos"), QStringLiteral("DELETE FROM DS_Desenhos")});
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Caminhos, IdaEVolta,
                         ::testing::Values(Caminho::Aluno, Caminho::Arquivo, Caminho::Aula),
                         [](const auto& i) { return std::string(nomeCaminho(i.param)); });

}  // namespace
}  // namespace tavelo::test
