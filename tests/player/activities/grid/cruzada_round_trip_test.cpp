// Grid lessons opened on the authoring screen and saved through its end
// button come back item by item as authored: random crosswords and number
// grids in every mode (crossings, words that touch, given letters, letters
// past the grid's edge, figures, sounds, signs, the biggest grid the panel
// offers), with and without one edit by the author's mouse and keys; the
// cases the harvest could not tell apart from the grid alone; the demo's four
// grids; words typed of the characters markers and tags are made of, saved,
// opened again and played in every mode.
#include <QTest>

#include <algorithm>
#include <map>
#include <random>

#include "common/util/twips.h"
#include "grade_fixture.h"
#include "player/activities/form_fixture.h"
#include "player/activities/grid/palavra.h"
#include "support/demo_lessons.h"
#include "support/random_seed.h"

// After Google Test, which its integration needs.
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

namespace tavelo::player::grade::test {
namespace {

// ---- Lessons drawn at random ------------------------------------------------------------

// One item of a drawn lesson, and where the authoring screen lays its word.
struct ItemSorteado {
  QString texto;  // as stored
  QString figura, som, contorno;
  qint32 codFigura = 0, codSom = 0;
  bool posto = false;  // the screen lays its word
  bool atravessa = true;
  int inicio = 0;
  QString direcao;
  // Per letter: its cell (outside the grid when not 1 to the cell count), the
  // letter and its given mark.
  std::vector<qint64> celulas;
  QStringList letras;
  std::vector<bool> dadas;
  // The word text as the author's edit leaves it.
  QString comLetras() const {
    QString t;
    for (qsizetype k = 0; k < letras.size(); ++k)
      t += (dadas[size_t(k)] ? QStringLiteral("!") : QString()) + QString(letras[k]).replace('$', '^');
    return t + QLatin1Char('$') + QString::number(inicio) + QLatin1Char('$') +
           (atravessa ? QStringLiteral("2") : QStringLiteral("1"));
  }
};

struct LicaoSorteada {
  int linhas = 10, colunas = 10, tipo = 0, modo = 1;
  bool texto = false, figura = true, som = false;
  std::vector<ItemSorteado> itens;

  qint64 celulas() const { return qint64(linhas) * colunas; }
  lesson::Aula aula() const {
    lesson::Aula a;
    a.Pecas.redim(static_cast<int>(itens.size()) + 1, 1);
    a.Pecas(1, 1).Texto = QStringLiteral("%1/%2").arg(linhas).arg(colunas);
    a.Pecas(1, 1).Valor = static_cast<std::int16_t>(tipo);
    for (size_t k = 0; k < itens.size(); ++k) {
      lesson::SubPeca& p = a.Pecas(int(k) + 2, 1);
      const ItemSorteado& i = itens[k];
      p.Texto = i.texto;
      p.Figura = i.figura;
      p.CodFigura = i.codFigura;
      p.Som = i.som;
      p.CodSom = i.codSom;
      p.Contorno = i.contorno;
    }
    a.Modos.redim(1);
    a.Modos(1).CodAtividade = 1;
    a.Modos(1).CodModo = static_cast<std::int16_t>(modo);
    a.Modos(1).ComTexto = texto;
    a.Modos(1).ComFigura = figura;
    a.Modos(1).ComSom = som;
    a.Opcoes.redim(1);
    a.CodAula = 9161;
    return a;
  }
  QString textoDaAula() const { return aula().Monta_TextoAula() + QStringLiteral("<TA>CRUZADA"); }
  // The string of the drawing, to repeat a failure by hand.
  QString descricao() const {
    QStringList t{QStringLiteral("%1/%2 tipo %3 modo %4").arg(linhas).arg(colunas).arg(tipo).arg(modo)};
    for (const ItemSorteado& i : itens)
      t << i.texto + (i.figura.isEmpty() ? QString() : QStringLiteral(" [%1 %2]").arg(i.figura, i.contorno));
    return t.join(QStringLiteral("\n  "));
  }
};

class Sorteio {
 public:
  explicit Sorteio(std::uint32_t semente) : rng_(semente) {}
  int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  template <class T>
  const T& um(const std::vector<T>& v) {
    return v[size_t(entre(0, int(v.size()) - 1))];
  }
  std::mt19937& rng() { return rng_; }

 private:
  std::mt19937 rng_;
};

// A crossword or a number grid: words laid across and down that meet only
// where they cross with the same letter, touching where they fall so, some
// running past the grid's edge or on into the next row, some given letters and
// closing "!"; items of markers, of a figure alone, empty, or without a start;
// figures and sounds on some; all in a random order.
LicaoSorteada sorteiaLicao(Sorteio& s, int modo, bool maior, bool numeros) {
  LicaoSorteada l;
  l.modo = modo;
  l.tipo = maior ? 1 : s.entre(0, 1);
  l.linhas = maior ? 20 : s.entre(10, 20);
  l.colunas = maior ? 30 : l.tipo == 1 ? s.entre(10, 30) : s.entre(10, 20);
  l.texto = s.chance(0.5);
  l.figura = s.chance(0.5);
  l.som = s.chance(0.5);
  const qint64 total = l.celulas();
  const std::vector<QString> letras =
      numeros
          ? std::vector<QString>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "+", "-", "=", "x", ":"}
          : std::vector<QString>{"A", "B", "C", "D", "E", "F", "G", "I", "L", "M", "N", "O",
                                 "P", "R", "S", "T", "U", "V", "Ç", "Ã", "É", "a", "o", "s"};
  // Signs the grid and the lesson text give a meaning of their own.
  const std::vector<QString> raros{"$", "!", "?", ",", "."};
  struct Casa {
    QString letra;
    bool a = false, d = false, fechada = false;
  };
  std::map<qint64, Casa> casas;
  std::vector<ItemSorteado> itens;
  const int palavras = maior ? s.entre(12, 30) : s.entre(3, 12);
  for (int tentativa = 0; tentativa < 400 && int(itens.size()) < palavras; ++tentativa) {
    ItemSorteado w;
    w.atravessa = s.chance(0.5);
    const int n = s.chance(0.1) ? 1 : s.entre(2, 7);
    const int forma = s.entre(1, 20);  // 1: past the grid's edge, 2: on into the next row
    int r = 0, c = 0;
    if (forma == 1 && n > 1) {
      r = w.atravessa ? l.linhas : s.entre(std::max(1, l.linhas - n + 2), l.linhas);
      c = w.atravessa ? s.entre(std::max(1, l.colunas - n + 2), l.colunas) : s.entre(1, l.colunas);
    } else if (forma == 2 && w.atravessa && n > 1) {
      r = s.entre(1, l.linhas - 1);
      c = s.entre(std::max(1, l.colunas - n + 2), l.colunas);
    } else {
      r = w.atravessa ? s.entre(1, l.linhas) : s.entre(1, l.linhas - n + 1);
      c = w.atravessa ? s.entre(1, l.colunas - n + 1) : s.entre(1, l.colunas);
    }
    w.inicio = (r - 1) * l.colunas + c;
    const int passo = w.atravessa ? 1 : l.colunas;
    const bool fecha = forma > 2 && s.chance(0.08);
    bool cabe = true;
    int naGrade = 0;
    for (int k = 0; k < n + (fecha ? 1 : 0) && cabe; ++k) {
      const qint64 p = w.inicio + qint64(k) * passo;
      if (p < 1 || p > total) continue;
      ++naGrade;
      const auto it = casas.find(p);
      if (it == casas.end()) continue;
      // A cell is shared only by an across and a down word, over a letter.
      cabe = k < n && !it->second.fechada && (w.atravessa ? !it->second.a : !it->second.d);
    }
    if (!cabe || naGrade == 0) continue;
    for (int k = 0; k < n + (fecha ? 1 : 0); ++k) {
      const qint64 p = w.inicio + qint64(k) * passo;
      w.celulas.push_back(p);
      QString letra;
      if (k < n) {
        const auto it = casas.find(p);
        letra = it != casas.end() ? it->second.letra : s.chance(0.04) ? s.um(raros) : s.um(letras);
      }
      w.letras << letra;
      // A "!" of the word is always a given one: the text has no other way to write it.
      w.dadas.push_back(k >= n || letra == QStringLiteral("!") || s.chance(0.2));
      if (p >= 1 && p <= total) {
        Casa& casa = casas[p];
        casa.letra = letra;
        (w.atravessa ? casa.a : casa.d) = true;
        casa.fechada = k >= n;
      }
    }
    w.direcao = w.atravessa ? QStringLiteral("2") : s.chance(0.8) ? QStringLiteral("1") : QStringLiteral("0");
    QString t;
    for (qsizetype k = 0; k < w.letras.size(); ++k)
      t += (w.dadas[size_t(k)] ? QStringLiteral("!") : QString()) + QString(w.letras[k]).replace('$', '^');
    w.texto = t + QLatin1Char('$') + QString::number(w.inicio) + QLatin1Char('$') + w.direcao;
    w.posto = true;
    itens.push_back(w);
  }
  // Items the screen lays no word for.
  const std::vector<QString> outros = numeros ? std::vector<QString>{"<RND>1$16$2",
                                                                     "<OP+>1$26$2",
                                                                     "<RES>1$52$2",
                                                                     "<D1U>1$74$2",
                                                                     "<V12;irei;vou;fui>$41$2",
                                                                     "<HOR>$7$2",
                                                                     "sem início"}
                                              : std::vector<QString>{"", "", "sem início"};
  for (int k = s.entre(0, 3); k > 0; --k) {
    ItemSorteado outro;
    outro.texto = s.um(outros);
    itens.push_back(outro);
  }
  std::shuffle(itens.begin(), itens.end(), s.rng());
  for (size_t k = 0; k < itens.size(); ++k) {
    ItemSorteado& i = itens[k];
    if (!s.chance(i.texto.isEmpty() ? 0.7 : 0.35)) continue;
    i.figura = QStringLiteral("fig%1").arg(k + 1);
    i.codFigura = s.entre(1, 30000);
    const int x1 = s.entre(0, 90), y2 = s.entre(0, 90);
    i.contorno =
        QStringLiteral("%1/%2&%3/%4").arg(x1).arg(s.entre(y2 + 1, 100)).arg(s.entre(x1 + 1, 100)).arg(y2);
    if (s.chance(0.5)) {
      i.som = QStringLiteral("som%1").arg(k + 1);
      i.codSom = s.entre(1, 30000);
    }
  }
  l.itens = std::move(itens);
  return l;
}

// ---- The authoring screen -------------------------------------------------------------

class GradeIdaEVolta : public GradeNoNucleo {
 protected:
  Cruzada& monta(const QString& textoDaAula) {
    core_.coreState().Linha_Comando = QStringLiteral("/HOOK: /MT:") + settings();
    core_.TrataWM_COPYDATA(0, MSG_TEXTO_AULA, textoDaAula);
    Cruzada& f = forma();
    EXPECT_TRUE(f.loaded());
    return f;
  }
  // "Fim", and "Sim" to the question: the lesson the hub got (none: nothing was sent).
  std::optional<lesson::Aula> salva(Cruzada& f) {
    const int antes = hub_.count(MSG_GRAVA_AULA);
    caixas_.setNextAnswer(vbYes);
    player::test::clickOn(f.BtFim);
    if (hub_.count(MSG_GRAVA_AULA) != antes + 1) return std::nullopt;
    lesson::Aula a;
    QString t = hub_.texts(MSG_GRAVA_AULA).last();
    if (!a.Le_TextoAula(t).accepted) return std::nullopt;
    return a;
  }
  QString mensagens() const {
    QStringList m;
    for (const auto& b : caixas_.shown()) m << b.prompt;
    return m.join(QLatin1Char('|'));
  }
  // The point of cell i's middle in the form, when no figure lies over it.
  static std::optional<QPoint> meioLivre(Cruzada& f, int i) {
    const QRectF r = f.Letra.geometria().retangulo(i);
    const QPoint p(pixels(r.center().x()), pixels(r.center().y()));
    if (f.PFundo->childAt(p)) return std::nullopt;
    return f.PFundo->mapTo(&f, p);
  }
  static void clica(Cruzada& f, QPoint p) { player::test::clickAt(f, p); }
  // The typing direction by its toolbar button.
  static void direcao(Cruzada& f, bool atravessa) {
    player::test::clickOn(atravessa ? f.Horizontal : f.Vertical);
  }
  // A word the author types across from cell 12 on an empty grid, the letters
  // marked true double-clicked as given: saved, it comes back on the authoring
  // screen as typed and stays so through another save; played in the mode, it
  // lays its letters as typed (no marker is read into it, no box shows) and the
  // pupil's answer of those letters (typed, or the given ones marked) is right.
  // The first thing that does not hold, or nothing.
  QString digitaSalvaEJoga(const QString& digitada, const std::vector<bool>& dadas, int modo);
};

// Item by item: its word, its figure with its code, sound and outline.
void comparaItens(const lesson::Aula& salva, const lesson::Aula& autorada, const QString& contexto) {
  SCOPED_TRACE(contexto.toStdString());
  ASSERT_TRUE(salva.Pecas.isDimensioned());
  ASSERT_EQ(salva.Pecas.ubound(1), autorada.Pecas.ubound(1));
  for (int i = 2; i <= autorada.Pecas.ubound(1); ++i) {
    SCOPED_TRACE(QStringLiteral("item %1").arg(i - 1).toStdString());
    const lesson::SubPeca& s = salva.Pecas(i, 1);
    const lesson::SubPeca& a = autorada.Pecas(i, 1);
    EXPECT_EQ(s.Texto, a.Texto);
    EXPECT_EQ(s.Figura, a.Figura);
    EXPECT_EQ(s.CodFigura, a.CodFigura);
    EXPECT_EQ(s.Som, a.Som);
    EXPECT_EQ(s.CodSom, a.CodSom);
    EXPECT_EQ(s.Contorno, a.Contorno);
  }
}

// ---- Opened and saved with no edit ------------------------------------------------------

TEST_F(GradeIdaEVolta, RandomLessonsComeBackItemByItemInEveryMode) {
  const quint32 semente = ::tavelo::test::sementeDoTeste(20240611);
  SCOPED_TRACE(::tavelo::test::nomeDaSemente(semente));
  Sorteio s(semente);
  for (int rodada = 0; rodada < 60; ++rodada) {
    for (int modo = 1; modo <= 9; ++modo) {
      const LicaoSorteada l = sorteiaLicao(s, modo, rodada % 4 == 0, rodada % 2 == 1);
      const lesson::Aula autorada = l.aula();
      Cruzada& f = monta(l.textoDaAula());
      ASSERT_TRUE(f.loaded());
      const std::optional<lesson::Aula> a = salva(f);
      ASSERT_TRUE(a) << mensagens().toStdString() << "\n" << l.descricao().toStdString();
      comparaItens(*a, autorada, l.descricao());
      EXPECT_EQ(a->Pecas(1, 1).Texto, autorada.Pecas(1, 1).Texto);
      EXPECT_EQ(a->Pecas(1, 1).Valor, autorada.Pecas(1, 1).Valor);
      ASSERT_EQ(a->Modos.ubound(), 1);
      EXPECT_EQ(a->Modos(1).CodModo, modo);
      EXPECT_EQ(a->Modos(1).ComTexto, l.texto);
      EXPECT_EQ(a->Modos(1).ComFigura, l.figura);
      EXPECT_EQ(a->Modos(1).ComSom, l.som);
      if (HasFailure()) return;
      hub_.clear();
      caixas_.clear();
    }
  }
}

// The cases the harvest read from the grid alone could not tell apart: each
// item keeps its own word, in every mode.
TEST_F(GradeIdaEVolta, WordsTheGridAloneCannotTellApartComeBackAsTheyWere) {
  struct Caso {
    const char* nome;
    QStringList itens;
  };
  const Caso casos[] = {
      {"CrossingAtAFirstLetter", {"C!AS!A$12$2", "S!OL$14$1"}},
      {"SameDirectionEndToStart", {"SOL$1$2", "LUA$4$2"}},
      {"DownEndToStart", {"MAR$5$1", "RIO$35$1"}},
      {"AcrossEndOnADownStart", {"AB$1$2", "XCY$3$1"}},
      {"DownEndOnAnAcrossStart", {"PA$16$1", "XYZ$36$2"}},
      {"LoneSignsBetweenRows", {"!+$45$2", "A!B!C$55$2", "!=$47$2", "Q$46$2"}},
      {"PastTheGridsEnd", {"ABCDEFGH$96$2", "ABCD$81$1"}},
      {"ClosingGivenMark", {"XY!$45$2", "!Z!$1$2"}},
      {"OnIntoTheNextRow", {"ABCDE$18$2"}},
      {"ParallelRows", {"CASA$11$2", "BOLA$21$2", "LUAR$31$2"}},
  };
  for (const Caso& c : casos) {
    for (int modo = 1; modo <= 9; ++modo) {
      SCOPED_TRACE(QStringLiteral("%1 mode %2").arg(QString::fromUtf8(c.nome)).arg(modo).toStdString());
      LicaoGrade l;
      l.modo = modo;
      for (const QString& t : c.itens) l.itens << Item{t};
      Cruzada& f = monta(l.texto());
      const std::optional<lesson::Aula> a = salva(f);
      ASSERT_TRUE(a) << mensagens().toStdString();
      ASSERT_EQ(a->Pecas.ubound(1), c.itens.size() + 1);
      for (int k = 0; k < c.itens.size(); ++k)
        EXPECT_EQ(a->Pecas(k + 2, 1).Texto, c.itens[k]) << "item " << k + 1;
      hub_.clear();
      caixas_.clear();
    }
  }
}

// A word holding "<" is a word like any other: the authoring screen lays it
// on the grid, where it is seen and typed over, and saves it back; an item of
// markers ("<RND>1"), which only play fills in, stays off the grid and comes
// back as it was.
TEST_F(GradeIdaEVolta, AWordHoldingALessThanSignIsShownEditedAndSaved) {
  struct Caso {
    const char* nome;
    QString tecla;  // typed over the "<" (none: opened and saved)
    const char* palavra;
  };
  const Caso casos[] = {{"OpenedAndSaved", QString(), "3<5$12$2"},
                        {"TypedOver", QStringLiteral("="), "3=5$12$2"}};
  for (const Caso& c : casos) {
    for (int modo : {1, 5}) {
      SCOPED_TRACE(QStringLiteral("%1 mode %2").arg(QString::fromUtf8(c.nome)).arg(modo).toStdString());
      LicaoGrade l;
      l.modo = modo;
      l.itens << Item{QStringLiteral("3<5$12$2")} << Item{QStringLiteral("<RND>1$45$2")};
      Cruzada& f = monta(l.texto());
      EXPECT_EQ(f.Letra.celula(12).texto, QStringLiteral("3"));
      EXPECT_EQ(f.Letra.celula(13).texto, QStringLiteral("<"));
      EXPECT_EQ(f.Letra.celula(14).texto, QStringLiteral("5"));
      EXPECT_TRUE(f.Letra.celula(45).texto.isEmpty());  // the markers are play's
      if (!c.tecla.isEmpty()) {
        direcao(f, true);
        const std::optional<QPoint> meio = meioLivre(f, 13);
        ASSERT_TRUE(meio);
        clica(f, *meio);
        QTest::keyClicks(&f, c.tecla);
        EXPECT_EQ(f.Letra.celula(13).texto, c.tecla);
      }
      const std::optional<lesson::Aula> a = salva(f);
      ASSERT_TRUE(a) << mensagens().toStdString();
      ASSERT_EQ(a->Pecas.ubound(1), 3);
      EXPECT_EQ(a->Pecas(2, 1).Texto, QString::fromUtf8(c.palavra));
      EXPECT_EQ(a->Pecas(3, 1).Texto, QStringLiteral("<RND>1$45$2"));
      hub_.clear();
      caixas_.clear();
    }
  }
}

// ---- Words of the characters that markers and tags are made of ------------------------

// Words of the characters markers and tags are made of, with "<" before the
// first letters of a marker or of a tag: each typed, saved, opened again and
// played.
TEST_F(GradeIdaEVolta, AWordHoldingMarkersCharactersComesBackAndPlaysAsTyped) {
  struct Caso {
    const char* palavra;
    std::vector<bool> dadas;
  };
  const Caso casos[] = {{"B<V", {false, false, false}},
                        {"2<OP", {false, false, false, false}},
                        {"3<RN", {true, true, false, false}},
                        {"<HOR>", {false, false, false, false, false}},
                        {"A<D1", {false, true, false, false}},
                        {"<>", {false, false}},
                        {"<<", {true, false}},
                        // A tag of the lesson text typed across the letters.
                        {"<P\u00C7>", {false, false, false, false}}};
  for (const Caso& c : casos) {
    for (int modo = 1; modo <= 9; ++modo) {
      SCOPED_TRACE(QStringLiteral("%1 mode %2").arg(QString::fromUtf8(c.palavra)).arg(modo).toStdString());
      EXPECT_EQ(digitaSalvaEJoga(QString::fromUtf8(c.palavra), c.dadas, modo), QString());
      hub_.clear();
      caixas_.clear();
    }
  }
}

// Each property tries forty words unless RC_PARAMS says otherwise.
const bool kPalavrasPorPropriedade = [] {
  if (!qEnvironmentVariableIsSet("RC_PARAMS")) qputenv("RC_PARAMS", "max_success=40");
  return true;
}();

// Any word of those characters, any letters given, in any mode: pieces of
// markers and tags ("<" and a name, with or without its ">" and an index)
// between single characters, cut to the nine cells the row has left.
RC_GTEST_FIXTURE_PROP(GradeIdaEVolta, AnyWordOfMarkersCharactersComesBackAndPlaysAsTyped, ()) {
  (void)kPalavrasPorPropriedade;
  static const std::vector<QString> nomes = {
      QStringLiteral("RND"),   QStringLiteral("RN0"), QStringLiteral("RD3"),     QStringLiteral("OP+"),
      QStringLiteral("OPER*"), QStringLiteral("HOR"), QStringLiteral("CHOR"),    QStringLiteral("V9;A;B"),
      QStringLiteral("FI7"),   QStringLiteral("RES"), QStringLiteral("RR"),      QStringLiteral("RC1"),
      QStringLiteral("D1U"),   QStringLiteral("REU"), QStringLiteral("P\u00C7"), QStringLiteral("SP\u00C7"),
      QStringLiteral("VOA"),   QStringLiteral("CM"),  QStringLiteral("TA")};
  static const QString sozinhos = QStringLiteral("<>A1$;+-X\u00C7");
  // Uniform draws, whatever the size RapidCheck is at.
  const auto entre = [](int a, int b) { return *rc::gen::resize(100, rc::gen::inRange(a, b)); };
  const int modo = entre(1, 10);
  QString digitada;
  for (int pedacos = entre(1, 5); pedacos > 0; --pedacos) {
    if (entre(0, 2) == 0) {
      digitada += sozinhos[entre(0, int(sozinhos.size()))];
      continue;
    }
    digitada += QLatin1Char('<') + nomes[size_t(entre(0, int(nomes.size())))];
    if (entre(0, 2) == 0) digitada += QLatin1Char('>');
    if (entre(0, 2) == 0) digitada += QString::number(entre(0, 10));
  }
  digitada = digitada.left(9);
  const auto dadas =
      *rc::gen::container<std::vector<bool>>(size_t(digitada.size()), rc::gen::arbitrary<bool>());
  RC_TAG(modo);
  RC_LOG() << digitada.toStdString() << std::endl;
  const QString falha = digitaSalvaEJoga(digitada, dadas, modo);
  RC_LOG() << falha.toStdString() << std::endl;
  RC_ASSERT(falha.isEmpty());
}

QString GradeIdaEVolta::digitaSalvaEJoga(const QString& digitada, const std::vector<bool>& dadas, int modo) {
  const int n = int(digitada.size());
  QString esperada;
  for (int k = 0; k < n; ++k) esperada += (dadas[size_t(k)] ? QStringLiteral("!") : QString()) + digitada[k];

  // Typed on an empty grid, the given letters double-clicked, saved.
  LicaoGrade vazia;
  vazia.modo = modo;
  Cruzada& f = monta(vazia.texto());
  direcao(f, true);
  const std::optional<QPoint> inicio = meioLivre(f, 12);
  if (!inicio) return QStringLiteral("cell 12 is covered");
  clica(f, *inicio);
  for (QChar c : digitada) QTest::keyClick(&f, c.toLatin1());
  for (int k = 0; k < n; ++k) {
    if (f.Letra.celula(12 + k).texto != QString(digitada[k])) return QStringLiteral("typed %1").arg(k);
    if (dadas[size_t(k)]) QTest::mouseDClick(f.windowHandle(), Qt::LeftButton, {}, *meioLivre(f, 12 + k));
  }
  const std::optional<lesson::Aula> salva1 = salva(f);
  if (!salva1) return QStringLiteral("not saved: ") + mensagens();
  QString item;
  for (int i = 2; i <= salva1->Pecas.ubound(1); ++i)
    if (lePalavra(salva1->Pecas(i, 1).Texto).inicio == 12) item = salva1->Pecas(i, 1).Texto;
  const Palavra p = lePalavra(item);
  if (p.letras != esperada || !p.atravessa()) return QStringLiteral("saved as ") + item;
  const QString texto = salva1->Monta_TextoAula() + QStringLiteral("<TA>CRUZADA");

  // Opened again: the word as typed, its given letters given; saved again, the same.
  hub_.clear();
  caixas_.clear();
  Cruzada& g = monta(texto);
  for (int k = 0; k < n; ++k) {
    if (g.Letra.celula(12 + k).texto != QString(digitada[k])) return QStringLiteral("reopened %1").arg(k);
    if (g.Letra.ehDada(12 + k) != bool(dadas[size_t(k)])) return QStringLiteral("given %1").arg(k);
  }
  const std::optional<lesson::Aula> salva2 = salva(g);
  if (!salva2 || salva2->Pecas.ubound(1) != salva1->Pecas.ubound(1)) return QStringLiteral("not saved again");
  for (int i = 2; i <= salva1->Pecas.ubound(1); ++i)
    if (salva2->Pecas(i, 1).Texto != salva1->Pecas(i, 1).Texto)
      return QStringLiteral("saved again as ") + salva2->Pecas(i, 1).Texto;

  // Played: a pupil's player is the same without the authoring item.
  hub_.clear();
  caixas_.clear();
  core_.coreState().Em_Montagem = false;
  core_.coreState().Linha_Comando = QStringLiteral("/HOOK:") + settings();
  core_.TrataWM_COPYDATA(0, MSG_TEXTO_AULA, texto);
  Cruzada& j = forma();
  if (!j.loaded()) return QStringLiteral("not played");
  if (!caixas_.shown().isEmpty()) return QStringLiteral("played with a box: ") + mensagens();
  for (int k = 0; k < n; ++k) {
    const Celula& c = j.Letra.celula(12 + k);
    const QString letra(digitada[k]);
    const bool posta = modo < 5
                           ? letraEsperada(c.esperado) == letra && (!dadas[size_t(k)] || c.texto == letra)
                           : c.texto == letra;
    if (!posta) return QStringLiteral("played cell %1: %2 %3").arg(k).arg(c.texto, c.esperado);
  }
  for (int k = 0; k < n; ++k) {
    if (modo < 5 ? dadas[size_t(k)] : !dadas[size_t(k)]) continue;
    const std::optional<QPoint> celula = meioLivre(j, 12 + k);
    if (!celula) return QStringLiteral("played cell %1 covered").arg(k);
    clica(j, *celula);
    if (modo < 5) QTest::keyClick(&j, digitada[k].toLatin1());
  }
  player::test::clickOn(j.BtFim);
  const QString respostas = core_.coreState().Respostas;
  if (!respostas.contains(QStringLiteral(",A;")) || respostas.contains(QStringLiteral(",E;")))
    return QStringLiteral("answered ") + respostas;
  return QString();
}

// Rows added or taken away through the panel's list, the columns kept: every
// cell keeps its number, so every word that still lies on the grid comes back
// as it was; one wholly under the rows taken away is gone.
TEST_F(GradeIdaEVolta, RowsAddedOrTakenAwayKeepEveryWordThatStillLies) {
  struct Caso {
    const char* nome;
    QString tamanho;
    int linhas;
    QStringList itens, esperados;
  };
  const QStringList juntos{"C!AS!A$12$2", "S!OL$14$1", "SOL$1$2",   "LUA$4$2",   "!+$45$2",
                           "A!B!C$55$2",  "!=$47$2",   "Q$46$2",    "AB$61$2",   "XCY$63$1",
                           "XY!$88$2",    "ABCD$81$1", "PQRS$96$2", "ABCDE$68$2"};
  const Caso casos[] = {
      {"MoreRows", "10/10", 12, juntos, juntos},
      {"FewerRows", "12/10", 10, juntos + QStringList{"ZZ$113$2", "MNOP$95$1"},
       juntos + QStringList{"", "MNOP$95$1"}},
  };
  for (const Caso& c : casos) {
    for (int modo : {1, 5}) {
      SCOPED_TRACE(QStringLiteral("%1 mode %2").arg(QString::fromUtf8(c.nome)).arg(modo).toStdString());
      LicaoGrade l;
      l.modo = modo;
      l.tamanho = c.tamanho;
      for (const QString& t : c.itens) l.itens << Item{t};
      Cruzada& f = monta(l.texto());
      QTest::mouseMove(&f, QPoint(1, 1));  // the pointer away from where the last list stood
      tavelo::test::chooseInList(f.Cmb_Linhas, f.Cmb_Linhas->findText(QString::number(c.linhas)));
      ASSERT_EQ(f.Letra.geometria().Linhas(), c.linhas);
      const std::optional<lesson::Aula> a = salva(f);
      ASSERT_TRUE(a) << mensagens().toStdString();
      EXPECT_EQ(a->Pecas(1, 1).Texto, QStringLiteral("%1/10").arg(c.linhas));
      ASSERT_EQ(a->Pecas.ubound(1), c.esperados.size() + 1);
      for (int k = 0; k < c.esperados.size(); ++k)
        EXPECT_EQ(a->Pecas(k + 2, 1).Texto, c.esperados[k]) << "item " << k + 1;
      hub_.clear();
      caixas_.clear();
    }
  }
}

// ---- One edit -----------------------------------------------------------------------------

// A random lesson and one edit by the author's mouse and keys: a letter typed
// over another, a new word typed where nothing lies near, a word erased, or
// rows added or taken away.
// The lesson comes back with that edit and nothing else changed.
TEST_F(GradeIdaEVolta, AnEditChangesOnlyWhatWasEdited) {
  const quint32 semente = ::tavelo::test::sementeDoTeste(20240612);
  SCOPED_TRACE(::tavelo::test::nomeDaSemente(semente));
  Sorteio s(semente);
  int feitas[4] = {0, 0, 0, 0};
  for (int rodada = 0; rodada < 144; ++rodada) {
    const int modo = 1 + rodada % 9;
    const LicaoSorteada l = sorteiaLicao(s, modo, rodada % 6 == 0, rodada % 3 == 2);
    lesson::Aula esperada = l.aula();
    Cruzada& f = monta(l.textoDaAula());
    ASSERT_TRUE(f.loaded());
    const int total = static_cast<int>(l.celulas());
    // Who lays each cell.
    std::map<int, std::vector<std::pair<size_t, int>>> donos;  // cell: (item, letter)
    for (size_t k = 0; k < l.itens.size(); ++k)
      for (size_t j = 0; j < l.itens[k].celulas.size(); ++j) {
        const qint64 p = l.itens[k].celulas[j];
        if (p >= 1 && p <= total) donos[int(p)].push_back({k, int(j)});
      }
    const int edicao = rodada % 4;
    QString feito;
    if (edicao == 0) {
      // A letter typed over another, in its word's direction.
      std::vector<int> candidatas;
      for (const auto& [celula, quem] : donos)
        if (!f.Letra.celula(celula).texto.isEmpty() && meioLivre(f, celula)) candidatas.push_back(celula);
      if (candidatas.empty()) continue;
      const int celula = s.um(candidatas);
      const ItemSorteado& dono = l.itens[donos[celula].front().first];
      QString nova = QStringLiteral("K");
      if (f.Letra.celula(celula).texto == nova) nova = QStringLiteral("W");
      direcao(f, dono.atravessa);
      clica(f, *meioLivre(f, celula));
      QTest::keyClicks(&f, nova);
      for (const auto& [k, j] : donos[celula]) {
        ItemSorteado i = l.itens[k];
        i.letras[j] = nova;
        esperada.Pecas(int(k) + 2, 1).Texto = i.comLetras().replace('`', ',');
      }
      feito = QStringLiteral("cell %1 typed %2").arg(celula).arg(nova);
    } else if (edicao == 1) {
      // A new word where no laid cell is near.
      const int n = s.entre(2, 4);
      const bool atravessa = s.chance(0.5);
      std::vector<int> inicios;
      for (int r = 1; r <= l.linhas; ++r)
        for (int c = 1; c <= l.colunas; ++c) {
          if (atravessa ? c + n - 1 > l.colunas : r + n - 1 > l.linhas) continue;
          bool livre = true;
          for (int k = -1; k <= n && livre; ++k)
            for (int lado = -1; lado <= 1 && livre; ++lado) {
              const int rr = atravessa ? r + lado : r + k, cc = atravessa ? c + k : c + lado;
              if (rr < 1 || rr > l.linhas || cc < 1 || cc > l.colunas) continue;
              livre = !donos.count((rr - 1) * l.colunas + cc);
            }
          const int inicio = (r - 1) * l.colunas + c;
          for (int k = 0; k < n && livre; ++k)
            livre = bool(meioLivre(f, inicio + k * (atravessa ? 1 : l.colunas)));
          if (livre) inicios.push_back(inicio);
        }
      if (inicios.empty()) continue;
      const int inicio = s.um(inicios);
      const QString palavra = QStringLiteral("NOVA").left(n);
      direcao(f, atravessa);
      clica(f, *meioLivre(f, inicio));
      QTest::keyClicks(&f, palavra);
      const QString texto = palavra + QStringLiteral("$%1$%2").arg(inicio).arg(atravessa ? 2 : 1);
      // A new word goes to the first item without a word or figure, else the
      // first with a figure alone, else to an item of its own.
      int vaga = 0;
      for (int pass = 0; pass < 2 && vaga == 0; ++pass)
        for (size_t k = 0; k < l.itens.size() && vaga == 0; ++k)
          if (l.itens[k].texto.isEmpty() && l.itens[k].figura.isEmpty() == (pass == 0)) vaga = int(k) + 1;
      if (vaga != 0) {
        esperada.Pecas(vaga + 1, 1).Texto = texto;
      } else {
        lesson::PieceTable maior(esperada.Pecas.ubound(1) + 1, 1);
        for (int i = 1; i <= esperada.Pecas.ubound(1); ++i) maior(i, 1) = esperada.Pecas(i, 1);
        maior(maior.ubound(1), 1).Texto = texto;
        esperada.Pecas = maior;
      }
      feito = QStringLiteral("typed %1").arg(texto);
    } else if (edicao == 2) {
      // A word that crosses none erased, cell by cell.
      std::vector<size_t> candidatos;
      for (size_t k = 0; k < l.itens.size(); ++k) {
        const ItemSorteado& i = l.itens[k];
        if (!i.posto) continue;
        bool sozinho = true, algum = false;
        for (qint64 p : i.celulas) {
          if (p < 1 || p > total) continue;
          algum = true;
          sozinho = sozinho && donos[int(p)].size() == 1 && meioLivre(f, int(p));
        }
        if (algum && sozinho) candidatos.push_back(k);
      }
      if (candidatos.empty()) continue;
      const size_t k = s.um(candidatos);
      for (qint64 p : l.itens[k].celulas) {
        if (p < 1 || p > total) continue;
        clica(f, *meioLivre(f, int(p)));
        QTest::keyClick(&f, Qt::Key_Delete);
      }
      esperada.Pecas(int(k) + 2, 1).Texto.clear();
      feito = QStringLiteral("erased item %1").arg(k + 1);
    } else {
      // Rows added or taken away through the panel's list, the columns kept: a
      // word that had cells on the grid and has none left is gone.
      int linhas = l.linhas;
      while (linhas == l.linhas) linhas = s.entre(10, 20);
      QTest::mouseMove(&f, QPoint(1, 1));  // the pointer away from where the last list stood
      tavelo::test::chooseInList(f.Cmb_Linhas, f.Cmb_Linhas->findText(QString::number(linhas)));
      ASSERT_EQ(f.Letra.geometria().Linhas(), linhas);
      esperada.Pecas(1, 1).Texto = QStringLiteral("%1/%2").arg(linhas).arg(l.colunas);
      const qint64 agora = qint64(linhas) * l.colunas;
      for (size_t k = 0; k < l.itens.size(); ++k) {
        bool antes = false, depois = false;
        for (qint64 p : l.itens[k].celulas) {
          antes = antes || (p >= 1 && p <= total);
          depois = depois || (p >= 1 && p <= agora);
        }
        if (l.itens[k].posto && antes && !depois) esperada.Pecas(int(k) + 2, 1).Texto.clear();
      }
      feito = QStringLiteral("rows %1").arg(linhas);
    }
    ++feitas[edicao];
    const std::optional<lesson::Aula> a = salva(f);
    ASSERT_TRUE(a) << mensagens().toStdString() << "\n" << l.descricao().toStdString();
    comparaItens(*a, esperada, feito + QStringLiteral("\n  ") + l.descricao());
    if (HasFailure()) return;
    hub_.clear();
    caixas_.clear();
  }
  for (int e : feitas) EXPECT_GT(e, 20) << "too few edits of a kind were made";
}

// A letter changed in a word that runs past the grid's edge: the letters the
// grid has no cell for and its closing "!" stay.
TEST_F(GradeIdaEVolta, AnEditKeepsTheLettersPastTheGridsEdge) {
  LicaoGrade l;
  l.itens = {Item{QStringLiteral("AB!CDEFGH!$96$2")}, Item{QStringLiteral("MN!$41$2")}};
  Cruzada& f = monta(l.texto());
  clica(f, *meioLivre(f, 97));
  QTest::keyClicks(&f, QStringLiteral("Z"));
  clica(f, *meioLivre(f, 41));
  QTest::keyClicks(&f, QStringLiteral("P"));
  const std::optional<lesson::Aula> a = salva(f);
  ASSERT_TRUE(a) << mensagens().toStdString();
  EXPECT_EQ(a->Pecas(2, 1).Texto, QStringLiteral("AZ!CDEFGH!$96$2"));
  EXPECT_EQ(a->Pecas(3, 1).Texto, QStringLiteral("PN!$41$2"));
}

// ---- The demo's grids --------------------------------------------------------------------

class GradesDaDemo : public GradeIdaEVolta {
 protected:
  // The demo is installed before any hub of the tests registers: its
  // installation gives the process a window registry of its own.
  static void SetUpTestSuite() {
    GradeIdaEVolta::SetUpTestSuite();
    (void)::tavelo::test::configuracaoDemo();
  }
};

TEST_F(GradesDaDemo, TheFourGridsComeBackAsAuthored) {
  ASSERT_FALSE(::tavelo::test::configuracaoDemo().isEmpty());
  int vistas = 0;
  for (const ::tavelo::test::AulaDemo& d : ::tavelo::test::aulasDemo()) {
    if (d.tipo != QStringLiteral("CRUZADA")) continue;
    ++vistas;
    SCOPED_TRACE(d.codigo);
    lesson::Aula autorada;
    QString texto = d.texto;
    ASSERT_TRUE(autorada.Le_TextoAula(texto).accepted);
    Cruzada& f = monta(d.texto + QStringLiteral("<TA>CRUZADA"));
    const std::optional<lesson::Aula> a = salva(f);
    ASSERT_TRUE(a) << mensagens().toStdString();
    comparaItens(*a, autorada, QString::number(d.codigo));
    for (const auto& campo : {&lesson::SubPeca::Texto, &lesson::SubPeca::Figura, &lesson::SubPeca::Contorno})
      EXPECT_EQ(a->Pecas(1, 1).*campo, autorada.Pecas(1, 1).*campo);
    EXPECT_EQ(a->Pecas(1, 1).CodFigura, autorada.Pecas(1, 1).CodFigura);
    EXPECT_EQ(a->Pecas(1, 1).Valor, autorada.Pecas(1, 1).Valor);
    ASSERT_EQ(a->Modos.ubound(), autorada.Modos.ubound());
    for (int k = 1; k <= a->Modos.ubound(); ++k) {
      lesson::ModoAula m = a->Modos(k), o = autorada.Modos(k);
      m.Opcao = o.Opcao;
      EXPECT_EQ(m, o) << "mode " << k;
    }
    hub_.clear();
    caixas_.clear();
  }
  EXPECT_EQ(vistas, 4);
}

// The demo's written sum saved from the authoring screen with no edit plays as
// the demo's own: the pupil sees the given signs, types the digits the other
// cells wait for, and "Fim" judges the grid right.
TEST_F(GradesDaDemo, TheSavedSumPlaysToItsEnd) {
  QString texto;
  for (const ::tavelo::test::AulaDemo& d : ::tavelo::test::aulasDemo())
    if (d.codigo == 9162) texto = d.texto;
  ASSERT_FALSE(texto.isEmpty()) << "the demo's sum was not found";
  const std::optional<lesson::Aula> salva = this->salva(monta(texto + QStringLiteral("<TA>CRUZADA")));
  ASSERT_TRUE(salva) << mensagens().toStdString();
  hub_.clear();

  // Played as by a player started without "/MT:" (a player started for
  // authoring stays so for its life).
  core_.coreState().Em_Montagem = false;
  core_.coreState().Linha_Comando = QStringLiteral("/HOOK:") + settings();
  core_.TrataWM_COPYDATA(0, MSG_TEXTO_AULA, salva->Monta_TextoAula() + QStringLiteral("<TA>CRUZADA"));
  Cruzada& f = forma();
  ASSERT_TRUE(f.loaded());
  ASSERT_FALSE(core_.coreState().Em_Montagem);
  for (int celula : {75, 78, 99, 102}) {
    EXPECT_FALSE(f.Letra.celula(celula).texto.isEmpty()) << "cell " << celula << " shows no sign";
    EXPECT_TRUE(f.Letra.ehDada(celula)) << "cell " << celula << " is not given";
  }
  int digitadas = 0;
  for (int i = 1; i <= f.Celulas(); ++i) {
    if (!f.Letra.existe(i) || !f.Letra.celula(i).texto.isEmpty()) continue;
    const QString letra = letraEsperada(f.Letra.celula(i).esperado);
    if (letra.isEmpty()) continue;
    const QPoint p(pixels(f.Letra.geometria().retangulo(i).center().x()),
                   pixels(f.Letra.geometria().retangulo(i).center().y()));
    player::test::clickAt(f, f.PFundo->mapTo(&f, p));
    QTest::keyClicks(&f, letra);
    EXPECT_EQ(f.Letra.celula(i).texto, letra) << "cell " << i;
    ++digitadas;
  }
  EXPECT_GE(digitadas, 3) << "the sum left the pupil nothing to type";
  player::test::clickOn(f.BtFim);
  EXPECT_EQ(core_.coreState().Respostas.right(2), QStringLiteral("A;"))
      << core_.coreState().Respostas.toStdString();
}

}  // namespace
}  // namespace tavelo::player::grade::test
