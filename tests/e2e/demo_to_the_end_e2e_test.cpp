// The demo's scripts "Peças e pares", "Memória e contagem", "Palavras e
// contas" and "Caminhos e balança" played by a pupil on a virtual display
// through the real manager and player, lesson by lesson, each to its end:
// what a lesson asks is done, and a lesson that can fill its reward row moves
// on by itself, without the teacher's F3. Pictures of each lesson done are
// kept in the build's artefacts; the answers are read from the script's log
// row.
#include <QDirIterator>
#include <QElapsedTimer>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

#include "demo/figuras.h"
#include "e2e/demo_pupil.h"

namespace tavelo::test {
namespace {

constexpr int kPecasEPares = 9002;
constexpr int kMemoriaEContagem = 9003;
constexpr int kCaminhosEBalanca = 9004;
constexpr int kPalavrasEContas = 9006;

class DemoToTheEnd : public DemoPupilWithoutFlights {
 protected:
  // Whether the lesson in window w moved on by itself (without F3): the window
  // was hidden or shown anew.
  bool seguiu(const QString& w, int vezes, const QString& titulo) {
    return waitFor(
        [&] {
          return xdo_.window(QStringLiteral("^%1$").arg(titulo)) != w || janelas_->timesShown(w) > vezes;
        },
        30000);
  }
  QImage quieta(const QString& w) { return waitForStillPicture(x_.display(), w, 300, 30000); }

  // After a wrong answer: the demo's sad face (its grey-blue disc) covers the
  // lesson for a moment, or a reward flies off the row, taking no input;
  // whether it went and the screen is still again (for less than a text
  // box's caret blink).
  bool passaOTriste() {
    waitForPictureChange(x_.display(), QString(), grabDisplay(x_.display()), 3000);
    const auto triste = [](QRgb p) {
      return std::abs(qRed(p) - 170) < 6 && std::abs(qGreen(p) - 180) < 6 && std::abs(qBlue(p) - 200) < 6;
    };
    const auto mostra = [&] {
      const QImage q = grabDisplay(x_.display());
      int n = 0;
      for (int y = 0; y < q.height(); y += 2)
        for (int x = 0; x < q.width(); x += 2) n += triste(q.pixel(x, y));
      return n > 300;
    };
    return waitFor([&] { return !mostra(); }, 20000) &&
           !waitForStillPicture(x_.display(), QString(), 400, 30000).isNull();
  }

  // Carries what the pupil pressed at `de` to `para` (twips): the pointer
  // comes near the spot first (a move to where it already is gives no
  // event), then presses there; whether the screen showed something.
  bool levaAte(const QString& w, QPointF de, QPointF para) {
    clica(w, de.x(), de.y());
    if (quieta(w).isNull()) return false;
    xdo_.run({QStringLiteral("mousemove"), QStringLiteral("--window"), w,
              QString::number(pixels(para.x()) - 20), QString::number(pixels(para.y()) - 10)});
    return age([&] { clica(w, para.x(), para.y()); }, w);
  }

  // The part of a picture that differs from its corner's colour, with a
  // margin of that colour (a null picture when all of it is that colour).
  static QImage semFundo(const QImage& q) {
    const QImage img = q.convertToFormat(QImage::Format_RGB32);
    const QRgb fundo = img.pixel(0, 0);
    QRect r;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QRgb p = img.pixel(x, y);
        if (std::abs(qRed(p) - qRed(fundo)) + std::abs(qGreen(p) - qGreen(fundo)) +
                std::abs(qBlue(p) - qBlue(fundo)) >
            60)
          r = r.united(QRect(x, y, 1, 1));
      }
    return r.isEmpty() ? QImage() : img.copy(r);
  }
  // Which of the demo's figures (by name) the picture shows, compared without
  // their backgrounds at a small size; empty when it shows none.
  static QString figuraNo(const QImage& q, const QStringList& nomes) {
    const QImage visto = semFundo(q);
    if (visto.isNull()) return {};
    const QSize s(12, 12);
    QString melhor;
    double menor = 1e18;
    for (const QString& nome : nomes) {
      const QImage figura = demo::figuras::base(nome);
      QImage sobreOFundo(figura.size(), QImage::Format_RGB32);
      sobreOFundo.fill(q.pixel(0, 0));
      QPainter(&sobreOFundo).drawImage(0, 0, figura);
      const QImage recortada = semFundo(sobreOFundo);
      if (recortada.isNull()) continue;
      const double d = diferenca(recortada.scaled(s, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                                 visto.scaled(s, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
      if (d < menor) {
        menor = d;
        melhor = nome;
      }
    }
    return melhor;
  }

  // The centres (window pixels, y) of the lines of text in a list box at the
  // design rectangle (twips): the bands of rows that hold dark pixels.
  QList<int> linhasDaLista(const QString& w, const QRectF& lista) {
    const QImage q = recorte(tela(w), lista.x(), lista.y(), lista.width(), lista.height());
    QList<int> centros;
    int inicio = -1;
    for (int y = 0; y <= q.height(); ++y) {
      bool escura = false;
      for (int x = 4; y < q.height() && x < q.width() - 4 && !escura; ++x)
        escura = qGray(q.pixel(x, y)) < 100;
      if (escura && inicio < 0) inicio = y;
      if (!escura && inicio >= 0) {
        centros << pixels(lista.y()) + (inicio + y) / 2;
        inicio = -1;
      }
    }
    return centros;
  }
};

// The domino's board cell c and hand half i, in twips.
QPointF casaDomino(int c) { return {120 + (c % 11) * 990 + 495.0, 120 + (c / 11) * 975 + 487.0}; }
QPointF metadeDomino(int i) { return {120 + 1320.0 * (i / 2) + 487, (i % 2 ? 6120 : 5160) + 487.0}; }

// "Peças e pares", every lesson done as it asks, with mistakes, and none walked
// on with F3: the operator's figures named by their letters (a wrong letter
// after the first right one); the puzzle's cells laid (one on another's place
// first, taken back); the bingo's calls put on their cells (the first on a
// wrong cell); the operator's pairs judged same or different (one wrong after a
// reward); the dice tiles laid apart (one dropped on a taken cell); the
// figures paired with their twins (a wrong twin after the first pair). Each
// lesson ends once its task is done and the next one shows by itself.
TEST_F(DemoToTheEnd, ThePiecesScriptIsPlayedToItsEnd) {
  if (skipped_) return;
  ASSERT_TRUE(roteiro(kPecasEPares));

  // "Letras e figuras", mode 2: the operator presents the figure of a line of
  // the list; the pupil sees it and types its letter.
  QString w = ate(QStringLiteral("Condicionamento"), {});
  ASSERT_FALSE(w.isEmpty());
  ASSERT_FALSE(quieta(w).isNull());
  const QList<int> linhas = linhasDaLista(w, {9240 + 120, 120 + 360, 2295, 4515});
  ASSERT_EQ(linhas.size(), 5) << "the operator's list does not show its five lines";
  const QStringList letrasDe = {QStringLiteral("bola"), QStringLiteral("casa"), QStringLiteral("sol"),
                                QStringLiteral("lua"), QStringLiteral("flor")};
  // The line clicked (again while the player is still busy with the last
  // answer's feedback) until its figure shows.
  const auto apresenta = [&](int k) {
    const auto quadro = [&] { return recorte(tela(w), 120, 120, 9015, 6735); };
    // Line k of the list ("Bb", "Cc" ...) stands for the figure of its letter.
    EXPECT_TRUE(waitFor(
        [&] {
          xdo_.click(w, pixels(9240 + 120 + 900), linhas[k]);
          return waitFor([&] { return figuraNo(quadro(), letrasDe) == letrasDe[k]; }, 1500);
        },
        30000))
        << "line " << k << " does not present its figure";
    quieta(w);
    return figuraNo(quadro(), letrasDe);
  };
  const auto letra = [](const QString& nome) { return nome.left(1); };
  QString nome = apresenta(0);
  ASSERT_FALSE(nome.isEmpty()) << "the operator's first figure is not shown";
  foto(w, QStringLiteral("fim_letras_e_figuras"));
  EXPECT_TRUE(age([&] { xdo_.type(w, letra(nome)); }, w));
  nome = apresenta(1);
  ASSERT_FALSE(nome.isEmpty());
  // Another figure's letter: wrong, and the reward just earned goes.
  xdo_.type(w, letra(nome == QLatin1String("bola") ? QStringLiteral("casa") : QStringLiteral("bola")));
  EXPECT_TRUE(passaOTriste()) << "the wrong letter's face stays";
  // The others, and the one answered wrong last.
  int vezes = 0;
  for (int k : {2, 3, 4, 1}) {
    nome = apresenta(k);
    ASSERT_FALSE(nome.isEmpty()) << "line " << k;
    vezes = janelas_->timesShown(w);
    if (k != 1) {
      EXPECT_TRUE(age([&] { xdo_.type(w, letra(nome)); }, w)) << nome.toStdString();
      foto(w, QStringLiteral("fim_letras_e_figuras_%1").arg(k));
    } else {
      foto(w, QStringLiteral("fim_letras_e_figuras_ultima"));
      xdo_.type(w, letra(nome));
    }
  }
  ASSERT_TRUE(seguiu(w, vezes, QStringLiteral("Condicionamento")))
      << "the last figure named did not end the lesson";

  // "Monte a casa": four cells, one laid from the start; each tray cell is
  // matched to its quarter of the scene, carried and laid there.
  w = janela(QStringLiteral("Quebra-cabeça"));
  if (w.isEmpty()) saveScreenshot(x_.display(), QStringLiteral("fim_monte_a_casa_ausente"));
  ASSERT_FALSE(w.isEmpty());
  ASSERT_TRUE(pintada(w));
  ASSERT_FALSE(quieta(w).isNull());
  foto(w, QStringLiteral("fim_monte_a_casa_inicio"));
  QImage cena;
  for (QDirIterator it(box_.path(QStringLiteral("dados")), {QStringLiteral("quebra.*")}, QDir::Files,
                       QDirIterator::Subdirectories);
       it.hasNext() && cena.isNull();)
    cena = QImage(it.next()).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(cena.isNull()) << "the demo's scene is not installed";
  const double lc = 5295 / 2.0, ac = 3375 / 2.0;
  const auto celulaNaBandeja = [&](int i) { return QRectF(180 + i * (180 + lc), 3600 + 90, lc, ac); };
  const auto lugarDoQuarto = [&](int q) { return QRectF(360 + (q % 2) * lc, 120 + (q / 2) * ac, lc, ac); };
  // The quarter of the scene each tray cell shows (-1 for an empty slot).
  const auto quartos = [&] {
    const QImage q = tela(w);
    QList<int> r;
    const QSize s(16, 16);
    for (int i = 0; i < 4; ++i) {
      const QRectF c = celulaNaBandeja(i);
      const QImage visto = recorte(q, c.x() + 60, c.y() + 60, c.width() - 120, c.height() - 120).scaled(s);
      int melhor = -1;
      double menor = 40;
      for (int k = 0; k < 4; ++k) {
        const QImage parte = cena.copy((k % 2) * cena.width() / 2, (k / 2) * cena.height() / 2,
                                       cena.width() / 2, cena.height() / 2)
                                 .scaled(s);
        const double d = diferenca(visto, parte);
        if (d < menor) {
          menor = d;
          melhor = k;
        }
      }
      r << melhor;
    }
    return r;
  };
  QList<int> naBandeja = quartos();
  ASSERT_EQ(naBandeja.count(-1), 1) << "not three cells in the tray";
  int livre = -1;  // the free place of another quarter than the first cell's
  const int primeira = naBandeja[0] >= 0 ? 0 : 1;
  for (int q = 0; q < 4 && livre < 0; ++q)
    if (q != naBandeja[primeira] && naBandeja.contains(q)) livre = q;
  ASSERT_GE(livre, 0);
  EXPECT_TRUE(levaAte(w, celulaNaBandeja(primeira).center(), lugarDoQuarto(livre).center()))
      << "the cell laid on another's place shows nothing";
  foto(w, QStringLiteral("fim_monte_a_casa_errada"));
  EXPECT_TRUE(passaOTriste()) << "the wrong place's face stays";
  EXPECT_TRUE(age([&] { clica(w, lugarDoQuarto(livre).center().x(), lugarDoQuarto(livre).center().y()); }, w))
      << "the wrong cell was not taken back";
  naBandeja = quartos();
  ASSERT_EQ(naBandeja.count(-1), 1) << "the cell taken back is not in the tray";
  vezes = janelas_->timesShown(w);
  for (int i = 0; i < 4; ++i) {
    if (naBandeja[i] < 0) continue;
    levaAte(w, celulaNaBandeja(i).center(), lugarDoQuarto(naBandeja[i]).center());
  }
  ASSERT_TRUE(seguiu(w, vezes, QStringLiteral("Quebra-cabeça"))) << "the puzzle done did not end the lesson";

  // "Bingo das figuras", mode 2: the call is carried to the card's cell that
  // waits for it (three columns, two rows); the first to another cell.
  w = janela(QStringLiteral("Bingo"));
  ASSERT_FALSE(w.isEmpty());
  ASSERT_TRUE(pintada(w));
  ASSERT_FALSE(quieta(w).isNull());
  foto(w, QStringLiteral("fim_bingo_inicio"));
  const QStringList itens = {QStringLiteral("bola"), QStringLiteral("casa"), QStringLiteral("sol"),
                             QStringLiteral("lua"),  QStringLiteral("flor"), QStringLiteral("peixe")};
  const auto celula = [](int k) {
    const double px = (k % 3) * 33 + 3 + 13.5, py = (k / 3 == 0 ? 53 : 3) + 22;
    return QPointF(600 + 8508 * px / 100, 120 + 5508 * (100 - py) / 100);
  };
  const QPointF chamada(9720 + 847, 900 + 607);
  const auto chamado = [&] { return figuraNo(recorte(tela(w), 9720, 900, 1695, 1215), itens); };
  nome = chamado();
  ASSERT_FALSE(nome.isEmpty()) << "no call shows";
  EXPECT_TRUE(levaAte(w, chamada, celula((itens.indexOf(nome) + 1) % 6))) << "the wrong cell shows nothing";
  EXPECT_TRUE(passaOTriste()) << "the wrong cell's face stays";
  for (int vez = 0; vez < 6; ++vez) {
    nome = chamado();
    ASSERT_FALSE(nome.isEmpty()) << "call " << vez + 1;
    vezes = janelas_->timesShown(w);
    if (vez == 5) {
      clica(w, chamada.x(), chamada.y());
      quieta(w);
      xdo_.run({QStringLiteral("mousemove"), QStringLiteral("--window"), w,
                QString::number(pixels(celula(itens.indexOf(nome)).x()) - 20),
                QString::number(pixels(celula(itens.indexOf(nome)).y()) - 10)});
      clica(w, celula(itens.indexOf(nome)).x(), celula(itens.indexOf(nome)).y());
    } else {
      EXPECT_TRUE(levaAte(w, chamada, celula(itens.indexOf(nome)))) << nome.toStdString();
    }
    if (vez == 4) foto(w, QStringLiteral("fim_bingo_cinco"));
  }
  ASSERT_TRUE(seguiu(w, vezes, QStringLiteral("Bingo"))) << "the card filled did not end the lesson";

  // "Igual ou diferente?": the operator picks the first pair and presents
  // "1 1" or "1 2"; the pupil answers "Igual" or "Diferente". The second
  // answer is wrong; the reward row full ends this lesson.
  w = janela(QStringLiteral("Igual e diferente"));
  ASSERT_FALSE(w.isEmpty());
  ASSERT_TRUE(pintada(w));
  ASSERT_FALSE(quieta(w).isNull());
  EXPECT_TRUE(age([&] { clica(w, 9240 + 120 + 600, 240 + 360 + 120); }, w)) << "the pair was not picked";
  const QPointF igual(2040 + 727, 3480 + 667), diferente(2040 + 727, 5040 + 667);
  for (int vez = 0; vez < 12 && xdo_.window(QStringLiteral("^Igual e diferente$")) == w; ++vez) {
    const bool mesma = vez % 2 == 0;
    age([&] { xdo_.key(w, {mesma ? QStringLiteral("1") : QStringLiteral("2")}); }, w);
    if (vez == 0) foto(w, QStringLiteral("fim_igual_ou_diferente"));
    // The second answer says "Igual" to two figures: wrong.
    const QPointF resposta = vez == 1 || mesma ? igual : diferente;
    if (xdo_.window(QStringLiteral("^Igual e diferente$")) != w) break;
    age([&] { clica(w, resposta.x(), resposta.y()); }, w);
    // The lesson ends only after the answer's medal: a pair presented and
    // answered meanwhile would click the next lesson's window, taking a tile.
    passaOTriste();
  }
  EXPECT_NE(xdo_.window(QStringLiteral("^Igual e diferente$")), w)
      << "the reward row full did not end the lesson";

  // "Dominó dos dados": each tile laid apart from the others, its first half
  // on the cell clicked and its second to the right; the second tile first
  // dropped on the first one's cell.
  w = janela(QStringLiteral("Dominó"));
  ASSERT_FALSE(w.isEmpty());
  ASSERT_TRUE(pintada(w));
  ASSERT_FALSE(quieta(w).isNull());
  // The last lesson's end over before the first tile.
  ASSERT_FALSE(waitForStillPicture(x_.display(), QString(), 400, 30000).isNull());
  const int casas[] = {0, 3, 6, 22, 25, 28};
  // Whether the drop changed the window within ms (a tile not taken drops
  // nothing and changes nothing).
  const auto tentativa = [&](int t, int c, int ms) {
    clica(w, metadeDomino(2 * t).x(), metadeDomino(2 * t).y());
    quieta(w);
    return !actAndSettle(
                x_.display(), w, [&] { clica(w, casaDomino(c).x(), casaDomino(c).y()); }, 300, ms)
                .isNull();
  };
  // A tile taken while the last answer's feedback still plays is not taken:
  // the pupil takes it again until it lies on its cell.
  const auto joga = [&](int t, int c) {
    const auto casa = [&] {
      return recorte(tela(w), casaDomino(c).x() - 400, casaDomino(c).y() - 400, 800, 800);
    };
    const QImage vazia = casa();
    return waitFor(
        [&] {
          if (xdo_.window(QStringLiteral("^Dominó$")) != w) return true;
          tentativa(t, c, 3000);
          return xdo_.window(QStringLiteral("^Dominó$")) != w || diferenca(casa(), vazia) > 2;
        },
        30000);
  };
  EXPECT_TRUE(joga(0, casas[0])) << "tile 1 was not laid";
  EXPECT_TRUE(tentativa(1, casas[0], 30000)) << "the tile on a taken cell shows nothing";
  EXPECT_TRUE(passaOTriste()) << "the taken cell's face stays";
  for (int t = 1; t < 6; ++t) {
    vezes = janelas_->timesShown(w);
    if (t == 5) foto(w, QStringLiteral("fim_domino_cinco"));
    EXPECT_TRUE(joga(t, casas[t])) << "tile " << t + 1 << " was not laid";
  }
  ASSERT_TRUE(seguiu(w, vezes, QStringLiteral("Dominó"))) << "the last tile laid did not end the lesson";

  // "Ache o par": a figure of the lower row, then its twin in the upper one;
  // a paired figure moves under its twin. The second figure is first paired
  // with another one.
  w = janela(QStringLiteral("Pareamento"));
  ASSERT_FALSE(w.isEmpty());
  ASSERT_TRUE(pintada(w));
  ASSERT_FALSE(quieta(w).isNull());
  ASSERT_FALSE(waitForStillPicture(x_.display(), QString(), 400, 30000).isNull());
  foto(w, QStringLiteral("fim_ache_o_par_inicio"));
  const double esquerdas[] = {120, 2520, 4920, 7320, 9720};
  const auto lugar = [&](int grupo, int coluna) {
    return QPointF(esquerdas[coluna] + 1027, (grupo == 1 ? 3720 : 0) + 240 + 1027);
  };
  const auto figuraEm = [&](const QImage& q, int grupo, int coluna) {
    const QPointF c = lugar(grupo, coluna);
    return recorte(q, c.x() - 900, c.y() - 900, 1800, 1800).scaled(QSize(16, 16));
  };
  QSet<int> pareadas;  // the columns whose twins stand one above the other
  QStringList r;
  for (int par = 0; par < 5; ++par) {
    quieta(w);
    const QImage q = tela(w);
    int baixo = 0;
    while (pareadas.contains(baixo)) ++baixo;
    int gemeo = -1;
    double menor = 1e18;
    for (int c = 0; c < 5; ++c) {
      if (pareadas.contains(c)) continue;
      const double d = diferenca(figuraEm(q, 1, baixo), figuraEm(q, 2, c));
      if (d < menor) {
        menor = d;
        gemeo = c;
      }
    }
    ASSERT_GE(gemeo, 0);
    EXPECT_TRUE(age([&] { clica(w, lugar(1, baixo).x(), lugar(1, baixo).y()); }, w)) << "pair " << par + 1;
    if (par == 1) {
      int outra = 0;
      while (outra == gemeo || pareadas.contains(outra)) ++outra;
      EXPECT_TRUE(age([&] { clica(w, lugar(2, outra).x(), lugar(2, outra).y()); }, w))
          << "the wrong twin shows nothing";
      foto(w, QStringLiteral("fim_ache_o_par_errado"));
      EXPECT_TRUE(passaOTriste()) << "the wrong twin's face stays";
    }
    if (par < 4) {
      EXPECT_TRUE(age([&] { clica(w, lugar(2, gemeo).x(), lugar(2, gemeo).y()); }, w)) << "pair " << par + 1;
    } else {
      clica(w, lugar(2, gemeo).x(), lugar(2, gemeo).y());
    }
    pareadas << gemeo;
  }
  EXPECT_TRUE(waitFor([&] { return !(r = respostas(kPecasEPares)).isEmpty(); }, 60000))
      << "the last pair did not end the script";
  ASSERT_GE(r.size(), 6) << r.join(QLatin1Char(':')).toStdString();
  // The same/different lesson ends on its fifth right answer, the reward row full.
  const char* esperadas[] = {"\\d+,A;\\d+,E;(\\d+,A;){4}", "\\d+,E;\\d+,A;", "\\d+,E;\\d+,A;",
                             "\\d+,A;\\d+,E;(\\d+,A;){4}", "\\d+,E;\\d+,A;", "\\d+,A;\\d+,E;(\\d+,A;){4}"};
  for (int i = 0; i < 6; ++i)
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1;").arg(QString::fromUtf8(esperadas[i])))
                    .match(r[i])
                    .hasMatch())
        << "lesson " << i + 1 << ": " << r[i].toStdString();
}

// "Memória e contagem", every lesson done as it asks and none walked on with F3:
// five models found (a wrong place after the first); four names typed (a
// wrong name after the first); the three places equal to the model found (the
// ball between them); the balls and stars put on their sides of the box and
// their count typed; the balls put in the box and counted; the face made of
// its five parts (the second part first on the mouth's place); the five cards
// that show the stars' number clicked (the card of two after the first).
// Each lesson's last answer brings the next lesson, the last one ends the
// script.
TEST_F(DemoToTheEnd, TheMemoryScriptIsPlayedToItsEnd) {
  if (skipped_) return;
  ASSERT_TRUE(roteiro(kMemoriaEContagem));
  const QList<double> lugares5{120, 2520, 4920, 7320, 9720};

  // "Onde está a figura?": each model found starts the lesson anew; the fifth ends it.
  QString w = ate(QStringLiteral("Jogo da memória"), {});
  ASSERT_FALSE(w.isEmpty());
  int vezes = 0;
  for (int rodada = 0; rodada < 5; ++rodada) {
    const QImage q = waitForStillPicture(x_.display(), w, 300, 30000, [](const QImage& i) {
      return colourCount(recorte(i, 4680, 360, 2055, 2055)) > 2;
    });
    ASSERT_FALSE(q.isNull()) << "round " << rodada + 1;
    int melhor = lugarDoModelo(q, lugares5);
    if (rodada == 1) {
      // Another place than the model's: wrong, and the same model stays.
      const int outro = (melhor + 1) % 5;
      xdo_.click(w, pixels(lugares5[outro] + 1027), pixels(3840 + 1027));
      EXPECT_TRUE(passaOTriste()) << "the wrong place's face stays";
      melhor = lugarDoModelo(quieta(w), lugares5);
    }
    vezes = janelas_->timesShown(w);
    xdo_.click(w, pixels(lugares5[melhor] + 1027), pixels(3840 + 1027));
    ASSERT_TRUE(seguiu(w, vezes, QStringLiteral("Jogo da memória"))) << "round " << rodada + 1;
  }

  // "Escreva o nome": each name typed starts it anew; the fourth ends it.
  w = janela(QStringLiteral("Jogo da memória"));
  ASSERT_FALSE(w.isEmpty());
  const QHash<QString, QString> digitado = {{QStringLiteral("bola"), QStringLiteral("bola")},
                                            {QStringLiteral("casa"), QStringLiteral("casinha")},
                                            {QStringLiteral("peixe"), QStringLiteral("peixinho")},
                                            {QStringLiteral("sol"), QStringLiteral("sol")}};
  for (int rodada = 0; rodada < 4; ++rodada) {
    ASSERT_TRUE(pintada(w));
    const QImage q = waitForStillPicture(x_.display(), w, 300, 30000, [](const QImage& i) {
      return colourCount(recorte(i, 4680, 360, 2055, 2055)) > 2;
    });
    ASSERT_FALSE(q.isNull());
    if (rodada == 0) foto(w, QStringLiteral("fim_escreva_o_nome"));
    const QString nome = figuraMostrada(recorte(q, 4680, 360, 2055, 2055), digitado.keys());
    if (rodada == 1) {
      // A name of no figure: wrong; the pupil's text is selected to be typed over.
      xdo_.type(w, QStringLiteral("gato"));
      xdo_.key(w, {QStringLiteral("Return")});
      EXPECT_TRUE(passaOTriste()) << "the wrong name's face stays";
      ASSERT_FALSE(quieta(w).isNull());
    }
    vezes = janelas_->timesShown(w);
    xdo_.type(w, digitado.value(nome));
    xdo_.key(w, {QStringLiteral("Return")});
    ASSERT_TRUE(seguiu(w, vezes, QStringLiteral("Jogo da memória"))) << nome.toStdString();
    w = janela(QStringLiteral("Jogo da memória"));
    ASSERT_FALSE(w.isEmpty());
  }

  // "Ache as iguais": the places that show the model's figure are found, each
  // once; a place of another figure is clicked after the first find.
  ASSERT_TRUE(pintada(w));
  const QImage iguais = quieta(w);
  ASSERT_FALSE(iguais.isNull());
  foto(w, QStringLiteral("fim_ache_as_iguais"));
  const QStringList figurasIguais = {QStringLiteral("estrela"), QStringLiteral("bola"),
                                     QStringLiteral("lua")};
  const QString modelo = figuraMostrada(recorte(iguais, 4680, 360, 2055, 2055), figurasIguais);
  QList<int> doModelo, outros;
  for (int k = 0; k < 5; ++k)
    (figuraMostrada(recorte(iguais, lugares5[k], 3840, 2055, 2055), figurasIguais) == modelo ? doModelo
                                                                                             : outros)
        << k;
  ASSERT_EQ(doModelo.size(), 3) << "not three places of the model " << modelo.toStdString();
  ASSERT_FALSE(outros.isEmpty());
  EXPECT_TRUE(age([&] { clica(w, lugares5[doModelo[0]] + 1027, 3840 + 1027); }, w));
  xdo_.click(w, pixels(lugares5[outros[0]] + 1027), pixels(3840 + 1027));
  EXPECT_TRUE(passaOTriste()) << "the other figure's face stays";
  // A click given while the wrong answer's feedback plays is given again,
  // until the place found is marked.
  const auto lugarIgual = [&] { return recorte(tela(w), lugares5[doModelo[1]], 3840, 2055, 2500); };
  const QImage antesDaSegunda = lugarIgual();
  EXPECT_TRUE(waitFor(
      [&] {
        clica(w, lugares5[doModelo[1]] + 1027, 3840 + 1027);
        return waitFor([&] { return diferenca(lugarIgual(), antesDaSegunda) > 1; }, 2000);
      },
      20000))
      << "the second find is not marked";
  ASSERT_FALSE(quieta(w).isNull());
  foto(w, QStringLiteral("fim_ache_as_iguais_duas"));
  vezes = janelas_->timesShown(w);
  xdo_.click(w, pixels(lugares5[doModelo[2]] + 1027), pixels(3840 + 1027));
  ASSERT_TRUE(seguiu(w, vezes, QStringLiteral("Jogo da memória"))) << "the last find did not end the lesson";

  // "Bolas e estrelas na caixa": the balls to the box's left side, the stars
  // to its right side, then the count typed.
  w = janela(QStringLiteral("Contagem"));
  ASSERT_FALSE(w.isEmpty());
  ASSERT_TRUE(pintada(w));
  ASSERT_FALSE(quieta(w).isNull());
  foto(w, QStringLiteral("fim_bolas_e_estrelas_inicio"));
  const QList<QPoint> bolas = naMesa(w, vermelho), estrelas = naMesa(w, amarelo);
  ASSERT_EQ(bolas.size(), 3);
  ASSERT_EQ(estrelas.size(), 2);
  for (int m = 0; m < 3; ++m)
    EXPECT_TRUE(leva(w, bolas[m], {480 + 10785 * (0.08 + 0.14 * m), 1500})) << "ball " << m + 1;
  for (int m = 0; m < 2; ++m)
    EXPECT_TRUE(leva(w, estrelas[m], {480 + 10785 * (0.62 + 0.2 * m), 1500})) << "star " << m + 1;
  // The count's box opens once the box is full (its caret blinks every half
  // second).
  ASSERT_FALSE(waitForStillPicture(x_.display(), w, 400, 30000).isNull());
  foto(w, QStringLiteral("fim_bolas_e_estrelas_na_caixa"));
  vezes = janelas_->timesShown(w);
  xdo_.type(w, QStringLiteral("5"));
  xdo_.key(w, {QStringLiteral("Return")});
  ASSERT_TRUE(seguiu(w, vezes, QStringLiteral("Contagem"))) << "the count typed did not end the lesson";

  // "Conte as bolas": four balls into the box, then their count.
  w = janela(QStringLiteral("Contagem"));
  ASSERT_FALSE(w.isEmpty());
  ASSERT_TRUE(pintada(w));
  ASSERT_FALSE(quieta(w).isNull());
  const QList<QPoint> bolas2 = naMesa(w, vermelho);
  ASSERT_EQ(bolas2.size(), 4);
  for (int m = 0; m < 4; ++m) EXPECT_TRUE(leva(w, bolas2[m], {2000.0 + 2200 * m, 1500})) << "ball " << m + 1;
  ASSERT_FALSE(waitForStillPicture(x_.display(), w, 400, 30000).isNull());
  vezes = janelas_->timesShown(w);
  xdo_.type(w, QStringLiteral("4"));
  xdo_.key(w, {QStringLiteral("Return")});
  ASSERT_TRUE(seguiu(w, vezes, QStringLiteral("Contagem"))) << "the count typed did not end the lesson";

  // "Monte o rosto": Enter puts the rulers away, then each part to its place
  // (percent of the board, y from the bottom): the open eye, the winking eye,
  // the nose, the mouth and the hair. The fifth brings the next lesson.
  w = janela(QStringLiteral("Composição"));
  ASSERT_FALSE(w.isEmpty());
  ASSERT_TRUE(pintada(w));
  ASSERT_FALSE(quieta(w).isNull());
  foto(w, QStringLiteral("fim_monte_o_rosto_inicio"));
  xdo_.key(w, {QStringLiteral("Return")});
  ASSERT_FALSE(quieta(w).isNull());
  const QPointF centros[] = {{39.5, 63.5}, {59.5, 63.5}, {49.5, 44}, {49.5, 23.5}, {49.5, 89.5}};
  const auto imagemDaParte = [&](int k) { return recorte(tela(w), 360 + 1920 * k + 150, 6150, 1395, 795); };
  const auto molduras = [&] { return recorte(tela(w), 300, 5940, 9840, 1215); };
  vezes = janelas_->timesShown(w);
  for (int k = 0; k < 5; ++k) {
    if (k == 1) {
      // The second part first to the mouth's place: wrong, the part stays
      // chosen and goes to its own place at the next click. It is chosen
      // once the first part's feedback is over (a click meanwhile is lost).
      ASSERT_FALSE(waitForStillPicture(x_.display(), QString(), 400, 30000).isNull());
      const QImage antes = molduras();
      EXPECT_TRUE(waitFor(
          [&] {
            clica(w, 360 + 1920 * k + 847, 6000 + 547);
            return waitFor([&] { return diferenca(molduras(), antes) > 1; }, 1500);
          },
          30000))
          << "the part is not chosen";
      quieta(w);
      clica(w, 1080 + 7680 * centros[3].x() / 99, 4980 * (99 - centros[3].y()) / 99);
      EXPECT_TRUE(passaOTriste()) << "the wrong place's face stays";
      foto(w, QStringLiteral("fim_monte_o_rosto_errada"));
    }
    // The part selected frames the others; a click given while the last
    // answer's feedback plays is refused, and given again on a settled screen.
    bool selecionada = false, feita = false;
    EXPECT_TRUE(waitFor(
        [&] {
          quieta(w);
          if (janelas_->timesShown(w) > vezes) return feita = true;
          if (k < 4 && colourCount(imagemDaParte(k)) <= 1) return feita = true;
          if (!selecionada) {
            // A part chosen again stays chosen: the frames do not change.
            const QImage antes = molduras();
            clica(w, 360 + 1920 * k + 847, 6000 + 547);
            selecionada = waitFor([&] { return diferenca(molduras(), antes) > 1; }, 3000) || k == 1;
            if (!selecionada) return false;
            quieta(w);
          }
          clica(w, 1080 + 7680 * centros[k].x() / 99, 4980 * (99 - centros[k].y()) / 99);
          return waitFor(
              [&] {
                return janelas_->timesShown(w) > vezes || (k < 4 && colourCount(imagemDaParte(k)) <= 1);
              },
              3000);
        },
        90000))
        << "part " << k + 1 << " did not go to its place";
    if (k == 3) foto(w, QStringLiteral("fim_monte_o_rosto_quatro"));
  }
  ASSERT_TRUE(janelas_->timesShown(w) > vezes || seguiu(w, vezes, QStringLiteral("Composição")))
      << "the face made did not end the lesson";

  // "Quantas estrelas?": three stars; the cards that show three are clicked,
  // each once (the fourth card, two, is not). The last ends the script.
  w = janela(QStringLiteral("Composição"));
  ASSERT_FALSE(w.isEmpty());
  ASSERT_TRUE(pintada(w));
  ASSERT_FALSE(quieta(w).isNull());
  foto(w, QStringLiteral("fim_quantas_estrelas"));
  // A right card changes nothing in the lesson's window: its reward shows in
  // the panel's row, so the whole screen is looked at.
  EXPECT_TRUE(age([&] { clica(w, 360 + 847, 6000 + 547); }));
  xdo_.click(w, pixels(360 + 1920 * 3 + 847), pixels(6000 + 547));  // two stars: wrong
  EXPECT_TRUE(passaOTriste()) << "the wrong card's face stays";
  for (int k : {1, 2, 4}) EXPECT_TRUE(age([&] { clica(w, 360 + 1920 * k + 847, 6000 + 547); })) << k;
  // The last card, clicked again while an earlier answer's feedback plays.
  QStringList r;
  EXPECT_TRUE(waitFor(
      [&] {
        if (xdo_.window(QStringLiteral("^Composição$")) == w)
          xdo_.click(w, pixels(360 + 1920 * 5 + 847), pixels(6000 + 547));
        return waitFor([&] { return !(r = respostas(kMemoriaEContagem)).isEmpty(); }, 1500);
      },
      60000))
      << "the last card did not end the script";
  if (r.isEmpty()) r = ateOFim(kMemoriaEContagem);
  ASSERT_GE(r.size(), 7) << r.join(QLatin1Char(':')).toStdString();
  const char* esperadas[] = {"\\d+,A;\\d+,E;(\\d+,A;){4}",
                             "\\d+,A;\\d+,E;(\\d+,A;){3}",
                             "\\d+,A;\\d+,E;(\\d+,A;){2}",
                             "\\d+,A;\\d+,A;",
                             "\\d+,A;\\d+,A;",
                             "\\d+,A;\\d+,E;(\\d+,A;){4}",
                             "\\d+,A;\\d+,E;(\\d+,A;){4}"};
  for (int i = 0; i < 7; ++i)
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1;").arg(QString::fromUtf8(esperadas[i])))
                    .match(r[i])
                    .hasMatch())
        << "lesson " << i + 1 << ": " << r[i].toStdString();
}

// ---- The grids -----------------------------------------------------------------------

// The grid form's picture (at 240, 120; 8700 x 6525 twips) cut into rows x
// columns cells; "Fim" beside it.
QRectF celulaDaGrade(int i, int linhas, int colunas) {
  const double w = 8700.0 / colunas, h = 6525.0 / linhas;
  const int r = (i - 1) / colunas, c = (i - 1) % colunas;
  return {240 + c * w, 120 + r * h, w, h};
}
const QPointF kFim(9120 + 1267, 3180 + 247);

// What the pupil reads of the grid's cells: the colour a cell is painted
// (beside its character) and the character it shows, told by its shape
// among the digits and ":" drawn in the suite's face.
class LeitorDeGrade {
 public:
  LeitorDeGrade() {
    for (const QChar c : QStringLiteral("0123456789:")) {
      QImage img(60, 80, QImage::Format_RGB32);
      img.fill(Qt::white);
      QPainter p(&img);
      QFont f(QStringLiteral("Liberation Sans"));
      f.setPixelSize(40);
      p.setFont(f);
      p.setPen(Qt::black);
      p.drawText(img.rect(), Qt::AlignCenter, QString(c));
      p.end();
      modelos_.append({c, forma(img)});
    }
  }
  // The character a cell's picture shows ("" none).
  QString caractere(const QImage& celula) const {
    const QVector<double> f = forma(celula.copy(celula.rect().adjusted(3, 3, -3, -3)));
    if (f.isEmpty()) return {};
    QChar melhor;
    double menor = 1e18;
    for (const auto& [c, m] : modelos_) {
      double d = 0;
      for (int k = 0; k < m.size(); ++k) d += (m[k] - f[k]) * (m[k] - f[k]);
      if (d < menor) {
        menor = d;
        melhor = c;
      }
    }
    return QString(melhor);
  }

 private:
  // The ink of a picture cut to its box and laid on an 8 x 12 grid (its
  // width and height kept apart: a ":" is narrow); empty without ink.
  static QVector<double> forma(const QImage& q) {
    const QImage img = q.convertToFormat(QImage::Format_RGB32);
    QRect r;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (qGray(img.pixel(x, y)) < 110) r = r.united(QRect(x, y, 1, 1));
    if (r.width() < 2 || r.height() < 4) return {};
    const QImage tinta = img.copy(r).scaled(8, 12, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QVector<double> v;
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 8; ++x) v << (255 - qGray(tinta.pixel(x, y))) / 255.0;
    // The shape's proportions count too: "1" and ":" are thin.
    v << 4.0 * r.width() / r.height();
    return v;
  }
  QList<QPair<QChar, QVector<double>>> modelos_;
};

// "Palavras e contas", every grid done as it asks, with a mistake each, and
// none walked on with F3: the crossword's words typed, one letter wrong (red
// at once), "Fim" (wrong), the letter typed again and "Fim"; the addition of
// the two numbers the grid drew, its units and its tens, worked out from the
// digits shown, the sum first mistyped; the verb of the sentence by the hour
// the clock grid shows, first misspelt; the vowels marked with the C of CASA,
// "Fim", the C's mark taken back and "Fim" again. Each grid judged right
// brings the next lesson by itself; the last one ends the script.
TEST_F(DemoToTheEnd, TheWordsAndSumsScriptIsPlayedToItsEnd) {
  if (skipped_) return;
  ASSERT_TRUE(roteiro(kPalavrasEContas));
  const QString titulo = QStringLiteral("Palavras Cruzadas");
  const LeitorDeGrade leitor;
  int linhas = 10, colunas = 10;
  const auto centro = [&](int i) { return celulaDaGrade(i, linhas, colunas).center(); };
  const auto clicaCelula = [&](const QString& w, int i) { clica(w, centro(i).x(), centro(i).y()); };
  // The cells the pupil fills in row r (from 1), as painted: white or light
  // orange boxes (the paper around them is cream, the given cells cyan).
  const auto vazias = [&](const QImage& q, int r) {
    QList<int> v;
    const auto perto = [](QRgb p, int r, int g, int b) {
      return std::abs(qRed(p) - r) < 5 && std::abs(qGreen(p) - g) < 5 && std::abs(qBlue(p) - b) < 5;
    };
    for (int i = (r - 1) * colunas + 1; i <= r * colunas; ++i) {
      const QRectF c = celulaDaGrade(i, linhas, colunas);
      const QRgb p = q.pixel(pixels(c.x() + c.width() / 6), pixels(c.y() + c.height() / 6));
      if (perto(p, 255, 255, 255) || perto(p, 255, 192, 128)) v << i;
    }
    return v;
  };
  // The characters cells a to b show.
  const auto le = [&](const QImage& q, int a, int b) {
    QString t;
    for (int i = a; i <= b; ++i) {
      const QRectF c = celulaDaGrade(i, linhas, colunas);
      t += leitor.caractere(recorte(q, c.x(), c.y(), c.width(), c.height()));
    }
    return t;
  };
  // Types text into cells, one click and key each.
  const auto digita = [&](const QString& w, const QList<int>& celulas, const QString& texto) {
    ASSERT_EQ(celulas.size(), texto.size()) << texto.toStdString();
    for (int k = 0; k < celulas.size(); ++k) {
      clicaCelula(w, celulas[k]);
      xdo_.type(w, texto.mid(k, 1));
    }
    quieta(w);
  };
  // "Fim" judged wrong: the face passes. "Fim" judged right: the next lesson shows.
  const auto fimErrado = [&](const QString& w) {
    EXPECT_TRUE(age([&] { clica(w, kFim.x(), kFim.y()); }, w)) << "\"Fim\" showed nothing";
    EXPECT_TRUE(passaOTriste()) << "the wrong end's face stays";
  };
  const auto fimCerto = [&](const QString& w, const QString& foto_) {
    foto(w, foto_);
    const int vezes = janelas_->timesShown(w);
    clica(w, kFim.x(), kFim.y());
    return seguiu(w, vezes, titulo);
  };

  // The crossword (mode 1: each letter judged as typed), its words typed from
  // their first cells; CASA first with an X for its first A.
  QString w = janela(titulo);
  ASSERT_FALSE(w.isEmpty());
  ASSERT_TRUE(pintada(w));
  ASSERT_FALSE(quieta(w).isNull());
  foto(w, QStringLiteral("fim_palavras_cruzadas_inicio"));
  const struct {
    int celula;
    const char* palavra;
  } palavras[] = {{15, "flor"}, {23, "cxsa"}, {27, "bola"}, {42, "estrela"}, {72, "lua"}, {77, "sol"}};
  for (const auto& p : palavras) {
    clicaCelula(w, p.celula);
    xdo_.type(w, QString::fromLatin1(p.palavra));
  }
  ASSERT_FALSE(quieta(w).isNull());
  foto(w, QStringLiteral("fim_palavras_cruzadas_errada"));
  fimErrado(w);
  clicaCelula(w, 33);
  xdo_.type(w, QStringLiteral("a"));
  ASSERT_FALSE(quieta(w).isNull());
  ASSERT_TRUE(fimCerto(w, QStringLiteral("fim_palavras_cruzadas")))
      << "the crossword done did not end the lesson";

  // The addition: two numbers drawn, their sum under them, then the units
  // and the tens added apart.
  w = janela(titulo);
  ASSERT_FALSE(w.isEmpty());
  ASSERT_TRUE(pintada(w));
  ASSERT_FALSE(quieta(w).isNull());
  ASSERT_FALSE(waitForStillPicture(x_.display(), QString(), 400, 30000).isNull());
  linhas = 10;
  colunas = 12;
  QImage q = tela(w);
  foto(w, QStringLiteral("fim_conta_de_somar_inicio"));
  const QString a = le(q, 16, 17), b = le(q, 28, 29);
  ASSERT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d$")).match(a).hasMatch() &&
              QRegularExpression(QStringLiteral("^\\d\\d$")).match(b).hasMatch())
      << "the numbers read " << a.toStdString() << " and " << b.toStdString();
  const int x1 = a.toInt(), x2 = b.toInt();
  const QString soma = QString::number(x1 + x2), unidades = QString::number(x1 % 10 + x2 % 10),
                dezenas = QString::number(x1 / 10 * 10 + x2 / 10 * 10);
  const QList<int> celSoma = vazias(q, 5), celUnidades = vazias(q, 7), celDezenas = vazias(q, 9);
  ASSERT_FALSE(celSoma.isEmpty()) << "no cells for the sum";
  QString errada = soma;
  errada[errada.size() - 1] = QChar('0' + (soma.back().digitValue() + 1) % 10);
  digita(w, celSoma, errada);
  digita(w, celUnidades, unidades);
  digita(w, celDezenas, dezenas);
  foto(w, QStringLiteral("fim_conta_de_somar_errada"));
  fimErrado(w);
  digita(w, {celSoma.back()}, soma.right(1));
  ASSERT_TRUE(fimCerto(w, QStringLiteral("fim_conta_de_somar"))) << "the sum done did not end the lesson";

  // The clock: "Ao meio-dia eu ___ ao parque." by the hour shown.
  w = janela(titulo);
  ASSERT_FALSE(w.isEmpty());
  ASSERT_TRUE(pintada(w));
  ASSERT_FALSE(waitForStillPicture(x_.display(), QString(), 400, 30000).isNull());
  q = tela(w);
  foto(w, QStringLiteral("fim_que_horas_sao_inicio"));
  const QString hora = le(q, 7, 11);
  ASSERT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d?:\\d\\d")).match(hora).hasMatch())
      << "the time read " << hora.toStdString();
  const int h = hora.section(QLatin1Char(':'), 0, 0).toInt();
  const QString verbo = h < 12    ? QStringLiteral("irei")
                        : h == 12 ? QStringLiteral("vou")
                                  : QStringLiteral("fui");
  const QList<int> celVerbo = vazias(q, 4);
  ASSERT_FALSE(celVerbo.isEmpty()) << "no cells for the verb";
  digita(w, celVerbo, QStringLiteral("x") + verbo.mid(1));
  fimErrado(w);
  digita(w, {celVerbo.front()}, verbo.left(1));
  ASSERT_TRUE(fimCerto(w, QStringLiteral("fim_que_horas_sao"))) << "the verb typed did not end the lesson";

  // The vowels, with the C of CASA marked by mistake.
  w = janela(titulo);
  ASSERT_FALSE(w.isEmpty());
  ASSERT_TRUE(pintada(w));
  ASSERT_FALSE(waitForStillPicture(x_.display(), QString(), 400, 30000).isNull());
  linhas = colunas = 10;
  for (int celula : {12, 13, 15, 33, 35, 53, 54, 74}) clicaCelula(w, celula);
  ASSERT_FALSE(quieta(w).isNull());
  foto(w, QStringLiteral("fim_marque_as_vogais_errada"));
  fimErrado(w);
  clicaCelula(w, 12);
  ASSERT_FALSE(quieta(w).isNull());
  foto(w, QStringLiteral("fim_marque_as_vogais"));
  clica(w, kFim.x(), kFim.y());
  QStringList r;
  EXPECT_TRUE(waitFor([&] { return !(r = respostas(kPalavrasEContas)).isEmpty(); }, 60000))
      << "the vowels marked did not end the script";
  ASSERT_GE(r.size(), 4) << r.join(QLatin1Char(':')).toStdString();
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+,E;\\d+,A;;")).match(r[i]).hasMatch())
        << "lesson " << i + 1 << ": " << r[i].toStdString();
}

// A point of the path's play area (the field at 120, 60; 11475 x 5385 twips)
// from lesson percent, y from the bottom, in twips of the window.
QPointF naEstrada(double x, double y) { return {120 + 11475 * x / 100, 60 + 5385 * (100 - y) / 100}; }
// The demo's road, start first (lesson percent).
const QPointF kEstrada[] = {{8, 30}, {25, 62}, {45, 45}, {65, 68}, {88, 42}};

// The balance's tray frame k and drop zone (percent of the background, y
// from the bottom) as the pupil clicks them, in twips.
QPointF bandeja(int k) { return {360 + 1920.0 * (k - 1) + 847, 5760 + 547}; }
QPointF zona(double px, double py) { return {240 + 8505 * px / 100, 60 + 5505 * (100 - py) / 100}; }

class SpatialToTheEnd : public DemoToTheEnd {
 protected:
  // The pupil takes the chosen figure at the road's start with the mouse and
  // drags it along the road to its end in small moves, each once the figure
  // has followed the one before; whether every move was followed. A move is
  // followed when the figure shows moved, however long a busy machine takes.
  bool arrastaPelaEstrada(const QString& w) {
    const QPointF inicio = naEstrada(kEstrada[0].x(), kEstrada[0].y());
    xdo_.click(w, pixels(inicio.x()), pixels(inicio.y()));
    for (int i = 1; i < 5; ++i) {
      const QPointF a = kEstrada[i - 1], b = kEstrada[i];
      const int passos = int(std::ceil(std::hypot(b.x() - a.x(), b.y() - a.y()) / 2));
      for (int p = 1; p <= passos; ++p) {
        const QPointF q = a + (b - a) * p / passos;
        const QPointF t = naEstrada(q.x(), q.y());
        const QImage antes = tela(w);
        xdo_.run({QStringLiteral("mousemove"), QStringLiteral("--window"), w, QString::number(pixels(t.x())),
                  QString::number(pixels(t.y()))});
        // The end reached stops the figure: the last moves have nothing to show.
        if (i == 4 && p >= passos - 3) continue;
        if (waitForPictureChange(x_.display(), w, antes, 20000).isNull()) return false;
      }
    }
    return true;
  }
};

// "Caminhos e balança", every lesson done as it asks and none walked on with
// F3: the figure steered into the meadow until the bar is full; the car
// dragged off the road (refused), then along the road to its end; the ball
// dragged along it, the question asked and the road's start clicked (wrong:
// the question's one answer); each weight on the zone that shows it (the first one dropped
// on another's zone, refused); the weights on the balance, the question asked,
// a light figure clicked (wrong) and then the heaviest. Each lesson's task
// done brings the next lesson, the last one ends the script.
TEST_F(SpatialToTheEnd, TheSpatialScriptIsPlayedToItsEnd) {
  if (skipped_) return;
  ASSERT_TRUE(roteiro(kCaminhosEBalanca));

  // "Leve a figura ao prado": the fish (the slowest of the three: a step of
  // its own every 0.2 s, a push of the drift every 0.6 s), steered with the
  // arrow keys towards the meadow (8 to 16 % across, 42 to 58 % up the field
  // at 120, 60; 11505 x 5475 twips) until the bar is full. The pupil looks
  // and presses the key towards the meadow again and again, as a key held
  // does; once the fish is in the meadow's middle no key is pressed.
  QString w = ate(QStringLiteral("Jogo de direção"), {});
  ASSERT_FALSE(w.isEmpty());
  ASSERT_TRUE(xdo_.key(w, {QStringLiteral("3")}));
  ASSERT_TRUE(xdo_.focus(w));
  const QPointF prado(120 + 11505 * 0.12, 60 + 5475 * 0.5);
  const QRect campo(pixels(120), pixels(60), pixels(11505), pixels(5475));
  const auto laranja = [](QRgb p) {
    return qRed(p) > 200 && qGreen(p) > 90 && qGreen(p) < 190 && qBlue(p) < 80;
  };
  bool ganhou = false;
  QElapsedTimer relogio, parado;
  relogio.start();
  parado.start();
  int olhares = 0;
  QImage antes;
  while (!ganhou && relogio.elapsed() < 240000) {
    const QImage q = tela(w);
    if (q.isNull()) break;
    ++olhares;
    // The game over: the figure no longer moves, whatever the drift (which
    // pushes it every 0.6 s while the game runs).
    if (antes.isNull() || diferenca(q, antes) >= 0.01) parado.start();
    if (parado.elapsed() >= 3000) ganhou = true;
    antes = q;
    const QList<QPoint> peixes = manchas(q.copy(campo), laranja, 30);
    if (peixes.isEmpty()) continue;
    const QPoint c = peixes.first() + campo.topLeft();
    const double dx = pixels(prado.x()) - c.x(), dy = pixels(prado.y()) - c.y();
    const int h = dx > 6 ? 1 : dx < -6 ? -1 : 0, v = dy > 6 ? 1 : dy < -6 ? -1 : 0;
    QString tecla;
    if (h < 0 && v < 0)
      tecla = QStringLiteral("Home");
    else if (h > 0 && v < 0)
      tecla = QStringLiteral("Prior");
    else if (h < 0 && v > 0)
      tecla = QStringLiteral("End");
    else if (h > 0 && v > 0)
      tecla = QStringLiteral("Next");
    else if (h != 0)
      tecla = h < 0 ? QStringLiteral("Left") : QStringLiteral("Right");
    else if (v != 0)
      tecla = v < 0 ? QStringLiteral("Up") : QStringLiteral("Down");
    if (!tecla.isEmpty()) xdo_.run({QStringLiteral("key"), tecla});
  }
  foto(w, QStringLiteral("fim_jogo_de_direcao"));
  EXPECT_TRUE(ganhou) << "the game was not won by steering in " << olhares << " looks";

  // "Pelo caminho": the car taken off the road first (refused, back on the
  // road), then along the road; its end reached ends the lesson.
  ASSERT_TRUE(seguiu(w, janelas_->timesShown(w), QStringLiteral("Jogo de direção")));
  w = janela(QStringLiteral("Percurso"));
  ASSERT_FALSE(w.isEmpty());
  ASSERT_TRUE(pintada(w));
  ASSERT_TRUE(age([&] { xdo_.key(w, {QStringLiteral("1")}); }, w)) << "the car is not shown";
  // The pointer goes down into the grass and comes back to the road's start,
  // where the car is let go. The car is its red in the field's left part (the
  // flag's red lies at the far right), in window pixels.
  const QRect esquerda(pixels(120), pixels(60), pixels(11475 * 0.4), pixels(5385));
  const auto carro = [&] {
    const QList<QPoint> c = manchas(tela(w).copy(esquerda), vermelho);
    return c.isEmpty() ? QPoint() : c.first() + esquerda.topLeft();
  };
  const auto distancia = [](QPoint a, QPoint b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); };
  const QPoint naPartida = carro();
  ASSERT_FALSE(naPartida.isNull()) << "the car is not at the road's start";
  const QPointF inicio = naEstrada(kEstrada[0].x(), kEstrada[0].y());
  xdo_.click(w, pixels(inicio.x()), pixels(inicio.y()));
  const auto aponta = [&](int p) {
    const QPointF t = naEstrada(kEstrada[0].x() + 2 * p, kEstrada[0].y() - 2 * p);
    xdo_.run({QStringLiteral("mousemove"), QStringLiteral("--window"), w, QString::number(pixels(t.x())),
              QString::number(pixels(t.y()))});
    return QPoint(pixels(t.x()), pixels(t.y()));
  };
  // The first small move, still by the road, is followed: the car was taken.
  aponta(1);
  const auto carroA = [&](auto perto) {
    const QPoint c = carro();
    return !c.isNull() && perto(distancia(c, naPartida));
  };
  ASSERT_TRUE(waitFor([&] { return carroA([](double d) { return d >= 4; }); }, 30000))
      << "the press at the road's start did not take the car";
  QPoint ponteiro;
  for (int p : {2, 3, 4, 5, 6, 7, 8}) ponteiro = aponta(p);
  ASSERT_FALSE(quieta(w).isNull());
  foto(w, QStringLiteral("fim_pelo_caminho_fora"));
  // Refused in the grass, the car stays by the road, nearer its start than the hand.
  const QPoint fora = carro();
  ASSERT_FALSE(fora.isNull()) << "the car is not shown by the road's start";
  EXPECT_LT(distancia(fora, naPartida), distancia(fora, ponteiro)) << "the car went onto the grass";
  for (int p : {7, 6, 5, 4, 3, 2, 1, 0}) aponta(p);
  // Let go only once it is back under the hand at the start.
  ASSERT_TRUE(waitFor([&] { return carroA([](double d) { return d <= 3; }); }, 30000))
      << "the car did not come back to the road's start with the hand";
  xdo_.click(w, pixels(inicio.x()), pixels(inicio.y()));
  ASSERT_FALSE(quieta(w).isNull());
  int vezes = janelas_->timesShown(w);
  EXPECT_TRUE(arrastaPelaEstrada(w)) << "the car did not follow the pupil's hand";
  foto(w, QStringLiteral("fim_pelo_caminho"));
  ASSERT_TRUE(seguiu(w, vezes, QStringLiteral("Percurso"))) << "the road walked did not end the lesson";

  // "Onde o caminho termina?": the ball along the road, "Pergunta 1", and the
  // road's start clicked instead of the flag: the question takes one answer,
  // wrong here, and with it nothing is left to do.
  w = janela(QStringLiteral("Percurso"));
  ASSERT_FALSE(w.isEmpty());
  ASSERT_TRUE(pintada(w));
  ASSERT_TRUE(age([&] { xdo_.key(w, {QStringLiteral("2")}); }, w)) << "the ball is not shown";
  EXPECT_TRUE(arrastaPelaEstrada(w)) << "the ball did not follow the pupil's hand";
  ASSERT_FALSE(quieta(w).isNull());
  EXPECT_TRUE(age([&] { clica(w, 120 + 10440 + 600, 7380 + 427); }, w)) << "\"Pergunta 1\" shows nothing";
  foto(w, QStringLiteral("fim_onde_o_caminho_termina"));
  const QPointF partida = naEstrada(kEstrada[0].x(), kEstrada[0].y());
  vezes = janelas_->timesShown(w);
  xdo_.click(w, pixels(partida.x()), pixels(partida.y()));
  ASSERT_TRUE(seguiu(w, vezes, QStringLiteral("Percurso"))) << "the question answered did not end the lesson";

  // "Cada peso no seu lugar": each weight to the zone that shows it; the
  // first one first to another's zone, where it is refused.
  w = janela(QStringLiteral("Balança"));
  ASSERT_FALSE(w.isEmpty());
  ASSERT_TRUE(pintada(w));
  ASSERT_FALSE(quieta(w).isNull());
  foto(w, QStringLiteral("fim_cada_peso_inicio"));
  const auto carrega = [&](int k, QPointF destino, bool espera = true) {
    EXPECT_TRUE(age([&] { clica(w, bandeja(k).x(), bandeja(k).y()); }, w))
        << "piece " << k << " not picked up";
    const auto leva = [&] {
      xdo_.run({QStringLiteral("mousemove"), QStringLiteral("--window"), w,
                QString::number(pixels(destino.x()) - 20), QString::number(pixels(destino.y()))});
      clica(w, destino.x(), destino.y());
    };
    if (espera)
      EXPECT_TRUE(age(leva)) << "piece " << k << " not carried";
    else
      leva();
  };
  const QPointF proprias[] = {{}, zona(25, 75), zona(75, 75), zona(25, 25), zona(75, 25)};
  carrega(1, proprias[2]);
  for (int k = 1; k <= 3; ++k) carrega(k, proprias[k]);
  foto(w, QStringLiteral("fim_cada_peso"));
  vezes = janelas_->timesShown(w);
  carrega(4, proprias[4], false);
  ASSERT_TRUE(waitFor([&] { return janelas_->timesShown(w) > vezes; }, 30000))
      << "the weights in place did not end the lesson";

  // "Qual pesa mais?": any free zone, Enter, a light figure (the first,
  // wrong), then the heaviest (the third), which ends the script.
  ASSERT_TRUE(pintada(w));
  ASSERT_FALSE(quieta(w).isNull());
  const QPointF livres[] = {{}, zona(75, 25), zona(25, 25), zona(75, 75), zona(25, 75)};
  for (int k = 1; k <= 4; ++k) carrega(k, livres[k]);
  xdo_.key(w, {QStringLiteral("Return")});
  ASSERT_FALSE(quieta(w).isNull());
  clica(w, 9720 + 667, 120 + 367);
  EXPECT_TRUE(passaOTriste()) << "the wrong figure's face stays";
  foto(w, QStringLiteral("fim_qual_pesa_mais"));
  QStringList r;
  // A click given while the wrong answer's feedback still plays is given again.
  EXPECT_TRUE(waitFor(
      [&] {
        if (xdo_.window(QStringLiteral("^Balança$")) == w) clica(w, 9720 + 667, 3720 + 367);
        return waitFor([&] { return !(r = respostas(kCaminhosEBalanca)).isEmpty(); }, 1500);
      },
      30000))
      << "the heaviest did not end the script";
  ASSERT_GE(r.size(), 5) << r.join(QLatin1Char(':')).toStdString();
  const char* esperadas[] = {"\\d+,A;", "\\d+,A;", "\\d+,E;", "\\d+,A;", "\\d+,E;\\d+,A;"};
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1;").arg(QString::fromUtf8(esperadas[i])))
                    .match(r[i])
                    .hasMatch())
        << "lesson " << i + 1 << ": " << r[i].toStdString();
}

}  // namespace
}  // namespace tavelo::test
