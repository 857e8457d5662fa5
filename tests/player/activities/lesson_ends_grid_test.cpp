// The grid exercises played by a random pupil to their ends: crosswords of
// one word to more than the grid holds, typed (modes 1 to 4) or marked (modes
// 5 to 7); a written operation of drawn numbers whose result (and its copy)
// the pupil works out from the operands it sees; the time of a fixed clock
// and the verb and tense it asks. Letters are typed cell by cell with clicks
// and keys, right or wrong, "Fim" pressed too early now and then; the grid
// judged right is the lesson's end, once, with each answer the pupil gave.
#include "common/util/clock.h"
#include "player/activities/grid/cruzada.h"
#include "player/activities/lesson_ends_fixture.h"

namespace tavelo::player::test {
namespace {

constexpr int kAcoes = 400;
constexpr int kColunas = 10;
constexpr int kCelulas = 100;

// A grid lesson of 10 x 10 cells with these items' word texts.
lesson::Aula licaoGrade(int modo, const QStringList& palavras) {
  lesson::Aula a = aulaDe(int(palavras.size()) + 1, 1, 1, modo, QStringLiteral("T"));
  a.Pecas(1, 1).Texto = QStringLiteral("10/10");
  for (int k = 0; k < palavras.size(); ++k) a.Pecas(k + 2, 1).Texto = palavras[k];
  return a;
}

// A letter other than c.
QChar outra(QChar c) { return c.toUpper() == QLatin1Char('Z') ? QLatin1Char('Y') : QLatin1Char('Z'); }

// ---- Crosswords --------------------------------------------------------------------

// One word laid by the pupil's lesson: its cells (those beyond the grid's
// last cell are not laid), each letter and whether it is given.
struct Palavra {
  int inicio = 1;
  bool atravessa = true;
  QString letras;
  QList<bool> dadas;
  int celula(int k) const { return inicio + k * (atravessa ? 1 : kColunas); }
  QString texto() const {
    QString t;
    for (int k = 0; k < letras.size(); ++k) t += (dadas[k] ? QStringLiteral("!") : QString()) + letras[k];
    return t + QStringLiteral("$%1$%2").arg(inicio).arg(atravessa ? 2 : 1);
  }
};

// Words that share no cell: the pupil knows what each cell asks.
std::vector<Palavra> palavrasSorteadas() {
  const int n = *rc::gen::inRange(1, 13);
  std::vector<Palavra> palavras;
  std::vector<bool> tomada(kCelulas + 1, false);
  for (int w = 0; w < n; ++w) {
    for (int tentativa = 0; tentativa < 20; ++tentativa) {
      Palavra p;
      p.inicio = *rc::gen::inRange(1, kCelulas + 1);
      p.atravessa = *rc::gen::arbitrary<bool>();
      const int tamanho = *rc::gen::inRange(1, 7);
      bool livre = true;
      for (int k = 0; k < tamanho; ++k) {
        const int c = p.celula(k);
        livre = livre && (c > kCelulas || !tomada[c]);
      }
      if (!livre) continue;
      for (int k = 0; k < tamanho; ++k) {
        p.letras += QChar('A' + *rc::gen::inRange(0, 20));
        p.dadas << (*rc::gen::inRange(0, 4) == 0);
        if (p.celula(k) <= kCelulas) tomada[p.celula(k)] = true;
      }
      palavras.push_back(p);
      break;
    }
  }
  return palavras;
}

// Typed modes: the pupil types each letter not given into its cell, now and
// then a wrong one (mode 1 paints it red at once; no answer), and presses
// "Fim" when it likes; mode 4 judges nothing. Marked modes: the pupil clicks
// the cells the lesson gives (its "!" letters) to mark them, now and then
// another, and a click on a marked cell takes its mark back.
RC_GTEST_FIXTURE_PROP(LessonEnds, ACrosswordEndsWithItsGridJudgedRight, ()) {
  Placar p = placar();
  const int modo = *rc::gen::inRange(1, 8);
  const bool marca = modo >= 5;
  const std::vector<Palavra> palavras = palavrasSorteadas();
  QStringList textos;
  for (const Palavra& w : palavras) textos << w.texto();
  Cruzada* f = start<Cruzada>(licaoGrade(modo, textos), QStringLiteral("CRUZADA"), p);
  RC_ASSERT(f != nullptr);
  // What each cell of the grid asks of the pupil: a letter to type, or a mark.
  std::map<int, QChar> pede;
  std::set<int> aMarcar, celulas;
  for (const Palavra& w : palavras)
    for (int k = 0; k < w.letras.size(); ++k) {
      const int c = w.celula(k);
      if (c > kCelulas) continue;
      celulas.insert(c);
      if (marca && w.dadas[k]) aMarcar.insert(c);
      if (!marca && !w.dadas[k]) pede[c] = w.letras[k];
    }
  std::map<int, QChar> digitado;  // what the pupil typed into its cells
  std::set<int> marcadas;
  const auto certa = [&] {
    if (modo == 4) return true;
    if (marca) return marcadas == aMarcar;
    for (const auto& [c, letra] : pede)
      if (digitado[c].toUpper() != letra) return false;
    return true;
  };
  const auto digita = [&](int c, QChar letra) {
    RC_ASSERT(clicaCelula(*f, c));
    QTest::keyClicks(f, QString(letra));
    digitado[c] = letra;
  };
  const auto clica = [&](int c) {
    RC_ASSERT(clicaCelula(*f, c));
    if (!marcadas.erase(c)) marcadas.insert(c);
  };
  Aluno aluno;
  for (int acao = 0; acao < kAcoes; ++acao) {
    // Cells still to do, as the pupil knows them.
    std::vector<int> porFazer, todas(celulas.begin(), celulas.end());
    if (marca) {
      for (int c : todas)
        if (aMarcar.count(c) != marcadas.count(c)) porFazer.push_back(c);
    } else {
      for (const auto& [c, letra] : pede)
        if (digitado[c].toUpper() != letra) porFazer.push_back(c);
    }
    const int escolha = aluno.escolha(10, 9);
    if (porFazer.empty() || escolha == 0) {
      clickOn(f->BtFim);
      if (certa()) {
        p.certa();
        RC_ASSERT(confere(p, true));
        return;
      }
      p.errada();
    } else if (escolha <= 2) {
      // A slip: a wrong letter, or a mark on a cell the lesson does not mark.
      if (marca) {
        clica(aluno.um(todas));
      } else {
        std::vector<int> suas;
        for (const auto& [c, letra] : pede) suas.push_back(c);
        const int c = aluno.um(suas);
        digita(c, outra(pede[c]).toLower());
      }
    } else {
      const int c = aluno.um(porFazer);
      if (marca)
        clica(c);
      else
        digita(c, escolha % 2 ? pede[c].toLower() : pede[c]);
    }
    RC_ASSERT(!confere(p, false));
  }
  RC_FAIL("the grid was not judged right within the pupil's actions");
}

// ---- Written operations ------------------------------------------------------------

// The texts of the cells of row r (1 to 10) that show something.
QString linha(Cruzada& f, int r) {
  QString t;
  for (int c = (r - 1) * kColunas + 1; c <= r * kColunas; ++c)
    if (f.Letra.existe(c)) t += f.Letra.celula(c).texto;
  return t;
}
// The cells of row r that the pupil fills: shown, and empty at the start.
std::vector<int> vazias(Cruzada& f, int r) {
  std::vector<int> v;
  for (int c = (r - 1) * kColunas + 1; c <= r * kColunas; ++c)
    if (f.Letra.existe(c) && f.Letra.celula(c).texto.isEmpty()) v.push_back(c);
  return v;
}
QString soDigitos(const QString& t) {
  QString d;
  for (QChar c : t)
    if (c.isDigit()) d += c;
  return d;
}

// The cells a pupil fills and what it types into them, in order.
using Respostas = std::vector<std::pair<std::vector<int>, QString>>;

class GridToTheEnd : public LessonEnds {
 protected:
  // The pupil types each answer into its cells, now and then a wrong
  // character, and presses "Fim" when it likes (too early too); returns once
  // the grid judged right has ended the lesson.
  void preenche(Cruzada* f, Placar& p, const Respostas& respostas) {
    std::map<int, QChar> pede, digitado;
    for (const auto& [cels, texto] : respostas) {
      RC_ASSERT(int(cels.size()) == int(texto.size()));
      for (size_t k = 0; k < cels.size(); ++k) pede[cels[k]] = texto[qsizetype(k)];
    }
    const auto certa = [&] {
      for (const auto& [c, ch] : pede)
        if (digitado[c].toUpper() != ch.toUpper()) return false;
      return true;
    };
    Aluno aluno;
    for (int acao = 0; acao < kAcoes; ++acao) {
      std::vector<int> porFazer;
      for (const auto& [c, ch] : pede)
        if (digitado[c].toUpper() != ch.toUpper()) porFazer.push_back(c);
      const int escolha = aluno.escolha(10, 9);
      if (porFazer.empty() || escolha == 0) {
        clickOn(f->BtFim);
        if (certa()) {
          p.certa();
          RC_ASSERT(confere(p, true));
          return;
        }
        p.errada();
      } else {
        const int c = aluno.um(porFazer);
        const QChar esperado = pede[c];
        const QChar ch = escolha > 2          ? esperado
                         : esperado.isDigit() ? QChar('0' + (esperado.digitValue() + 1) % 10)
                                              : outra(esperado);
        RC_ASSERT(clicaCelula(*f, c));
        QTest::keyClicks(f, QString(ch));
        digitado[c] = ch;
      }
      RC_ASSERT(!confere(p, false));
    }
    RC_FAIL("the grid was not judged right within the pupil's actions");
  }
};

// One operation: the first operand in row 2, the operator and the second in
// row 3, the result in row 5 and, sometimes, a copy of it in row 7. The pupil
// reads the operands the grid shows (a subtraction or division shows the
// larger first, a division is made exact) and works out the result.
RC_GTEST_FIXTURE_PROP(GridToTheEnd, AWrittenOperationEndsWithItsResultTyped, ()) {
  Placar p = placar();
  const int modo = *rc::gen::inRange(1, 4);
  struct Conta {
    const char* op;
    const char* a;
    const char* b;
  };
  const Conta contas[] = {{"+", "RND", "RND"}, {"+", "RNC", "RN1"}, {"-", "RND", "RND"}, {"-", "RN1", "RNC"},
                          {"*", "RND", "RN1"}, {"*", "RND", "RND"}, {"/", "RND", "RN1"}, {"/", "RNC", "RND"}};
  const Conta c = *rc::gen::elementOf(std::vector<Conta>(std::begin(contas), std::end(contas)));
  const bool copia = *rc::gen::arbitrary<bool>();
  QStringList itens{QStringLiteral("<%1>1$15$2").arg(QLatin1String(c.a)),
                    QStringLiteral("<OP%1>1$24$2").arg(QLatin1String(c.op)),
                    QStringLiteral("<%1>1$25$2").arg(QLatin1String(c.b)), QStringLiteral("<RES>1$45$2")};
  if (copia) itens << QStringLiteral("<RR>1$65$2");
  Cruzada* f = start<Cruzada>(licaoGrade(modo, itens), QStringLiteral("CRUZADA"), p);
  RC_ASSERT(f != nullptr);
  // The operands as the pupil reads them: the first row's digits, then the
  // second row's after its operator.
  const qint64 a = soDigitos(linha(*f, 2)).toLongLong();
  const qint64 b = soDigitos(linha(*f, 3)).toLongLong();
  RC_ASSERT(b != 0 || QLatin1String(c.op) != QLatin1String("/"));
  qint64 r = 0;
  switch (c.op[0]) {
    case '+': r = a + b; break;
    case '-': r = a - b; break;
    case '*': r = a * b; break;
    default:
      RC_ASSERT(a % b == 0);
      r = a / b;
      break;
  }
  RC_ASSERT(r >= 0);
  Respostas respostas{{vazias(*f, 5), QString::number(r)}};
  if (copia) respostas.push_back({vazias(*f, 7), QString::number(r)});
  preenche(f, p, respostas);
}

// ---- The clock and the tenses ------------------------------------------------------

// The time in row 1 (given), the verb of "<V12;irei;vou;fui>" in row 3 and
// the tense of "<CHOR12>" in row 5 (typed), at a clock's time: the pupil reads
// the hour the grid shows and answers by it.
RC_GTEST_FIXTURE_PROP(GridToTheEnd, AClockGridEndsWithItsVerbAndTenseTyped, ()) {
  Placar p = placar();
  const int hora = *rc::gen::inRange(0, 24), minuto = *rc::gen::inRange(0, 60);
  FixedClock relogio(QDateTime(QDate(2024, 5, 6), QTime(hora, minuto)));
  const QStringList itens{QStringLiteral("<HOR>$1$2"), QStringLiteral("<V12;irei;vou;fui>$23$2"),
                          QStringLiteral("<CHOR12>$41$2")};
  Cruzada* f = start<Cruzada>(licaoGrade(*rc::gen::inRange(1, 4), itens), QStringLiteral("CRUZADA"), p);
  RC_ASSERT(f != nullptr);
  const QString visto = linha(*f, 1);
  RC_ASSERT(visto.contains(QLatin1Char(':')));
  const int h = visto.section(QLatin1Char(':'), 0, 0).toInt();
  RC_ASSERT(h == hora);
  const QString verbo = h < 12    ? QStringLiteral("irei")
                        : h == 12 ? QStringLiteral("vou")
                                  : QStringLiteral("fui");
  const QString tempo = h > 12   ? QStringLiteral("Futuro")
                        : h < 12 ? QStringLiteral("Passado")
                                 : QStringLiteral("Presente");
  preenche(f, p, {{vazias(*f, 3), verbo}, {vazias(*f, 5), tempo}});
}

}  // namespace
}  // namespace tavelo::player::test
