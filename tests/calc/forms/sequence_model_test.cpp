// Random sequences of lessons opened by every route the calculator has (the
// hub's lessons and its end, "Próxima" on either form, the manager's "Montar"
// walk in authoring, the authoring combos), with the author's edits, saves the
// manager takes or refuses, "Não" and "Cancelar" between them. A model kept
// from the author's side says what each stored lesson holds; after every step
// every stored lesson equals it (nothing of another lesson, nothing unsaved
// lost unless "Não" was answered), and what the forms show is the lesson shown.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <map>
#include <optional>
#include <ostream>
#include <vector>

#include "calc/forms/f_calc.h"
#include "calc/forms/f_confere.h"
#include "calc/forms/f_plan.h"
#include "calc/forms/program.h"
#include "common/transport/cod_mensagem.h"
#include "common/transport/hub.h"
#include "common/ui/aplicacao.h"
#include "common/util/msgbox.h"
#include "support/input.h"
#include "support/recording_msgbox.h"
#include "support/wait.h"
#include "tests/calc/calc_fixture.h"

namespace tavelo::calc {
namespace {

using test::lessonWith;

const QString kPergunta = QStringLiteral("Deseja salvar as alterações?");

// The script manager as the calculator meets it: it stores a lesson sent with
// 2119 unless it refuses it (a busy database) or is gone, and it answers
// "Próxima" with the script's next lesson.
class NoGerenciador : public Program {
 public:
  NoGerenciador() : Program(RandomSource([] { return 0.5f; })) {}
  bool enviaAoHub(quint32 code, const QString& text, bool) override {
    if (!presente) {
      MsgBox(MsgProblemaComunicacao, vbInformation, TituloGanchos);
      return false;
    }
    if (code == MSG_GRAVA_AULA) {
      if (recusa) {
        MsgBox(MsgAulaRecusada, vbExclamation, TituloGravacaoAula);
        return false;
      }
      lesson::Aula a;
      QString t = text;
      if (!a.Le_TextoAula(t).accepted) return false;
      banco[qRound(a.CodAula)] = text;
    }
    if (code == MSG_PROXIMA) proximas++;
    return true;
  }
  void encerraPrograma() override { ++fins; }

  std::map<int, QString> banco;
  bool presente = true;
  bool recusa = false;
  int proximas = 0;
  int fins = 0;
};

// The demo's kinds of lesson, each with cells, a file and a money switch of its own.
std::map<int, QString> bancoInicial() {
  std::map<int, QString> b;
  auto guarda = [&b](int codigo, lesson::Aula a) {
    a.CodAula = float(codigo);
    b[codigo] = a.Monta_TextoAula();
  };
  lesson::Aula so = lessonWith(16, 4, 1, 1, {{1, 1, "Só"}});
  so.Pecas(1, 1).Opcao = QStringLiteral("calculadora.doc");
  guarda(9221, so);
  guarda(9222,
         lessonWith(16, 4, 2, 1,
                    {{1, 1, "Nº"}, {1, 2, "Parcela"}, {2, 1, "12"}, {2, 2, "<RND>"}, {2, 3, "<A1+B1>"}}));
  lesson::Aula p1 = lessonWith(21, 10, 1, 3,
                               {{1, 1, "A"},
                                {1, 2, "B"},
                                {2, 1, "4567"},
                                {2, 2, "8901"},
                                {2, 3, "<AxB>"},
                                {3, 5, "<<>>"},
                                {21, 1, "Multiplique."},
                                {21, 3, "produtos.doc"}});
  p1.Pecas(1, 1).Contorno = QStringLiteral("-1");
  guarda(9223, p1);
  guarda(9224, lessonWith(21, 10, 1, 3, {{1, 3, "Soma"}, {2, 1, "7"}, {2, 2, "5"}, {2, 3, "<A+B>"}}));
  lesson::Aula g2 = lessonWith(16, 4, 2, 2, {{1, 1, "Valor"}, {3, 1, "300"}, {3, 4, "<[C(2,1)\\3]>"}});
  g2.Pecas(1, 1).Opcao = QStringLiteral("grade.doc");
  guarda(9225, g2);
  return b;
}
const std::vector<int> kCodigos{9221, 9222, 9223, 9224, 9225};

lesson::Aula le(QString texto) {
  lesson::Aula a;
  a.Le_TextoAula(texto);
  return a;
}

QString peca(const lesson::Aula& a, int r, int c) {
  return a.Pecas.isDimensioned() && a.Pecas.contains(r, c) ? a.Pecas(r, c).Texto : QString();
}

// A cell as authoring shows it, and back as it is stored.
QString mostrada(const QString& t) { return t.startsWith(u'<') ? u'=' + t.mid(1, t.size() - 2) : t; }
QString guardada(const QString& t) { return t.startsWith(u'=') ? u'<' + t.mid(1) + u'>' : t; }

enum class Grade { Exercicio, Planilha };

// The lesson on the author's screen: as it was stored when it came, the
// author's typing on each grid and the combos.
struct EmMontagem {
  int codigo = 0;
  lesson::Aula original;
  std::map<std::tuple<Grade, int, int>, QString> digitado;
  int atividade = 0, modo = 0;

  QString celula(Grade g, int r, int c) const {
    const auto d = digitado.find({g, r, c});
    return mostrada(peca(original, r + 1, c + 1)) + (d == digitado.end() ? QString() : d->second);
  }
  bool planilha() const { return modo == 3; }
  // What "Sim" stores, cell by cell (piece row, column) over the saved table.
  std::map<std::pair<int, int>, QString> gravada() const {
    std::map<std::pair<int, int>, QString> t;
    const bool p = planilha();
    const int linhas = p ? 20 : 16, colunas = p ? 10 : 4;
    const bool celulas = p ? atividade == 1 : atividade == 2;
    for (int r = 1; r <= linhas; ++r)
      for (int c = 1; c <= colunas; ++c)
        t[{r, c}] = celulas ? guardada(celula(p ? Grade::Planilha : Grade::Exercicio, r - 1, c - 1))
                            : peca(original, r, c);
    if (p && atividade == 1) {
      const bool tem21 = original.Pecas.ubound(1) == 21;
      t[{21, 1}] = peca(original, tem21 ? 21 : 17, 1);
      t[{21, 3}] = tem21 ? peca(original, 21, 3) : QString();
    }
    return t;
  }
  bool pendente() const {
    const int a0 = original.Modos(1).CodAtividade, m0 = original.Modos(1).CodModo;
    if (atividade != a0 || modo != m0) return true;
    for (const auto& [chave, texto] : digitado)
      if (std::get<0>(chave) == (planilha() ? Grade::Planilha : Grade::Exercicio) &&
          (planilha() ? atividade == 1 : atividade == 2))
        return true;
    return false;
  }
};

struct Passo {
  int tipo = 0;  // what the author or the hub does
  int a = 0, b = 0, c = 0;
};

// Shown in a counterexample.
void showValue(const Passo& p, std::ostream& os) {
  os << "{" << p.tipo << " " << p.a << " " << p.b << " " << p.c << "}";
}

rc::Gen<Passo> passo() {
  return rc::gen::build<Passo>(
      rc::gen::set(&Passo::tipo, rc::gen::inRange(0, 10)), rc::gen::set(&Passo::a, rc::gen::inRange(0, 100)),
      rc::gen::set(&Passo::b, rc::gen::inRange(0, 100)), rc::gen::set(&Passo::c, rc::gen::inRange(0, 100)));
}

struct Sequencia : ::testing::Test {
  QTemporaryDir dir;
  QByteArray oldRuntime = qgetenv("TAVELO_RUNTIME_DIR");

  void SetUp() override {
    preparaAplicacao(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    qputenv("TAVELO_RUNTIME_DIR", dir.filePath("run").toUtf8());
  }
  void TearDown() override { qputenv("TAVELO_RUNTIME_DIR", oldRuntime); }
};

template <class W>
W* em(QWidget& janela, const char* nome) {
  return tavelo::test::named<W>(janela, QString::fromLatin1(nome));
}

void digita(QTableWidget* grade, int r, int c, const QString& texto) {
  QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                    grade->visualRect(grade->model()->index(r, c)).center());
  QTest::keyClicks(grade, texto);
}

void escolhe(QComboBox* combo, int item) {
  combo->setCurrentIndex(item);
  emit combo->activated(item);
}

QString naTela(QTableWidget* grade, int r, int c) {
  const QTableWidgetItem* i = grade->item(r, c);
  return i ? i->text() : QString();
}

// Authoring: the manager's "Montar" walk sends lessons; the author types,
// turns the combos and ends with "Sim" (stored or refused), "Não" or
// "Cancelar"; the manager may close and come back.
TEST_F(Sequencia, AuthoringKeepsEveryLessonItsOwn) {
  const bool ok = rc::check("authoring sequences", [] {
    const std::vector<Passo> passos =
        *rc::gen::container<std::vector<Passo>>(std::size_t(*rc::gen::inRange(4, 24)), passo());
    tavelo::test::RecordingMessageBoxes caixas;
    NoGerenciador p;
    p.inicia(QStringLiteral("/MT:"));
    p.banco = bancoInicial();
    std::map<int, QString> modelo = p.banco;  // what each stored lesson must hold
    std::optional<EmMontagem> tela;
    std::optional<int> espera;  // a lesson sent while authoring held edits
    bool hubSaiu = false;

    auto abre = [&](int codigo) {
      EmMontagem m;
      m.codigo = codigo;
      m.original = le(modelo.at(codigo));
      m.atividade = m.original.Modos(1).CodAtividade;
      m.modo = m.original.Modos(1).CodModo;
      tela = m;
    };
    auto fimDaMontagem = [&] {
      tela.reset();
      if (espera) abre(*std::exchange(espera, std::nullopt));
    };

    for (const Passo& s : passos) {
      if (p.core().encerrado()) break;
      F_Calc& f = p.fCalc();
      F_Plan& plan = p.fPlan();
      switch (s.tipo) {
        case 0:
        case 1: {  // "Montar": a double click on a lesson of the list
          const int codigo = kCodigos[std::size_t(s.a) % kCodigos.size()];
          RC_ASSERT(p.recebe(MSG_TEXTO_AULA, p.banco.at(codigo)));
          hubSaiu = false;
          if (tela && tela->pendente())
            espera = codigo;
          else
            abre(codigo);
          break;
        }
        case 2:
        case 3: {  // typing in a cell of a grid on screen
          if (!tela) break;
          const bool naPlanilha = plan.isVisible() && (s.b % 2 == 0 || f.width() < 600);
          if (!naPlanilha && f.width() < 600) break;
          const int r = 1 + s.a % 5, c = s.c % (naPlanilha ? 10 : 4);
          const QString texto = QString::number(s.b % 10);
          digita(naPlanilha ? plan.Grd_Grid() : f.Grd_Grid(), r, c, texto);
          tela->digitado[{naPlanilha ? Grade::Planilha : Grade::Exercicio, r, c}] += texto;
          break;
        }
        case 4: {  // the combos: an exercise grid or a worksheet
          if (!tela) break;
          const bool planilha = s.a % 2 == 0;
          escolhe(em<QComboBox>(f, "Cmb_Modo"), planilha ? 2 : 0);
          escolhe(em<QComboBox>(f, "Cmb_Atividade"), planilha ? 0 : 1);
          tela->modo = planilha ? 3 : 1;
          tela->atividade = planilha ? 1 : 2;
          break;
        }
        case 5:
        case 6: {  // "Fim da Montagem"
          if (!tela || !f.isVisible()) break;
          const int resposta = s.a % 4;  // Sim and stored, Sim and refused, Não, Cancelar
          p.recusa = resposta == 1;
          caixas.setAnswers({resposta <= 1 ? vbYes : resposta == 2 ? vbNo : vbCancel});
          caixas.clear();
          QTest::mouseClick(em<QPushButton>(f, "Bt_Fim"), Qt::LeftButton);
          RC_ASSERT(tavelo::test::waitGateIdle());
          RC_ASSERT(!caixas.shown().isEmpty());
          RC_ASSERT(caixas.shown().front().prompt == kPergunta);
          if (resposta == 0) {
            const auto celulas = tela->gravada();
            modelo[tela->codigo] = p.banco.at(tela->codigo);
            const lesson::Aula guardada = le(p.banco.at(tela->codigo));
            for (const auto& [rc, texto] : celulas) RC_ASSERT(peca(guardada, rc.first, rc.second) == texto);
            RC_ASSERT(guardada.Modos(1).CodAtividade == tela->atividade);
            RC_ASSERT(guardada.Modos(1).CodModo == tela->modo);
            fimDaMontagem();
            if (hubSaiu) return;  // the held end of the hub follows the save
          } else if (resposta == 1) {
            // Refused: said, and the edits stay on screen.
            RC_ASSERT(caixas.prompts().contains(MsgAulaRecusada));
          } else if (resposta == 2) {
            fimDaMontagem();
            if (hubSaiu) return;
          }
          p.recusa = false;
          break;
        }
        case 7: {  // the manager closes (its 2071) and later a new one runs
          caixas.clear();
          const bool pendente = tela && tela->pendente() && f.isVisible();
          RC_ASSERT(p.recebe(MSG_ENCERRA, QString()));
          RC_ASSERT(tavelo::test::waitGateIdle());
          if (!pendente) {
            RC_ASSERT(p.core().encerrado());  // nothing to keep: the program ends
            return;
          }
          // The edits stay; the author is told so once for the hub that went.
          RC_ASSERT(!p.core().encerrado());
          RC_ASSERT(caixas.prompts().count(MsgEdicaoGuardada) == (hubSaiu ? 0 : 1));
          RC_ASSERT(!caixas.prompts().contains(MsgProblemaComunicacao));
          hubSaiu = true;
          break;
        }
        default: {  // the same lesson, or another, sent again by the hub while nothing changes
          RC_ASSERT(tavelo::test::waitGateIdle());
          break;
        }
      }
      RC_ASSERT(tavelo::test::waitGateIdle());

      // Every stored lesson is what the model says: no other lesson's cells,
      // no edit stored that was not saved, none lost that was.
      RC_ASSERT(p.banco == modelo);
      // What is shown is the lesson on the author's screen, with the author's typing.
      if (tela && f.isVisible()) {
        RC_ASSERT(qRound(p.core().aula.CodAula) == tela->codigo);
        for (int r = 0; r < 16; ++r)
          for (int c = 0; c < 4; ++c)
            RC_ASSERT(naTela(f.Grd_Grid(), r, c) == tela->celula(Grade::Exercicio, r, c));
        if (plan.isVisible()) {
          for (int r = 0; r < 20; ++r)
            for (int c = 0; c < 10; ++c)
              RC_ASSERT(naTela(plan.Grd_Grid(), r, c) == tela->celula(Grade::Planilha, r, c));
          const bool tem21 = tela->original.Pecas.ubound(1) == 21;
          RC_ASSERT(em<QLineEdit>(plan, "txtArqv")->text() ==
                    (tem21 ? peca(tela->original, 21, 3) : QString()));
        }
        RC_ASSERT(p.core().calc.CmdArquivosTag == tela->original.Pecas(1, 1).Opcao);
      }
    }
  });
  EXPECT_TRUE(ok);
}

// A run: the hub's lessons and "Próxima" on either form, the answer key and
// the pupil's typing; nothing is stored, and each lesson shows only its own.
TEST_F(Sequencia, ARunShowsEachLessonItsOwn) {
  const bool ok = rc::check("run sequences", [] {
    const std::vector<Passo> passos =
        *rc::gen::container<std::vector<Passo>>(std::size_t(*rc::gen::inRange(4, 24)), passo());
    tavelo::test::RecordingMessageBoxes caixas;
    NoGerenciador p;
    p.inicia(QString());
    p.banco = bancoInicial();
    const std::map<int, QString> banco = p.banco;
    std::optional<int> emTela;
    std::size_t proxima = 0;
    bool digitouNaGrade = false;  // the pupil typed in the exercise grid since the lesson came

    for (const Passo& s : passos) {
      if (p.core().encerrado()) break;
      F_Calc& f = p.fCalc();
      F_Plan& plan = p.fPlan();
      const int codigo = kCodigos[std::size_t(s.a) % kCodigos.size()];
      switch (s.tipo % 5) {
        case 0:  // the hub sends a lesson
          RC_ASSERT(p.recebe(MSG_TEXTO_AULA, banco.at(codigo)));
          RC_ASSERT(!p.fConfere().isVisible());
          emTela = codigo;
          digitouNaGrade = false;
          break;
        case 1: {  // "Próxima" on the form on top; the manager sends the next lesson
          if (!emTela) break;
          QPushButton* b = plan.isVisible() ? em<QPushButton>(plan, "CmdProxima")
                                            : (f.width() > 600 ? em<QPushButton>(f, "Bt_Proxima") : nullptr);
          if (!b || !b->isEnabled()) break;
          QTest::mouseClick(b, Qt::LeftButton);
          RC_ASSERT(!f.isVisible());
          RC_ASSERT(!p.fConfere().isVisible());
          const int seguinte = kCodigos[proxima++ % kCodigos.size()];
          RC_ASSERT(p.recebe(MSG_TEXTO_AULA, banco.at(seguinte)));
          emTela = seguinte;
          digitouNaGrade = false;
          break;
        }
        case 2:  // the answer key, or "Confere" on the worksheet
          if (!emTela) break;
          if (plan.isVisible())
            QTest::mouseClick(em<QPushButton>(plan, "CmdConfere"), Qt::LeftButton);
          else if (f.width() > 600)
            QTest::mouseClick(em<QPushButton>(f, "Bt_Confere"), Qt::LeftButton);
          break;
        case 3:  // the pupil types into a cell
          if (!emTela) break;
          if (plan.isVisible())
            digita(plan.Grd_Grid(), 1 + s.b % 5, s.c % 10, QString::number(s.b % 10));
          else if (f.width() > 600) {
            digita(f.Grd_Grid(), 1 + s.b % 5, s.c % 4, QString::number(s.b % 10));
            digitouNaGrade = true;
          }
          break;
        default:  // the narrow calculator's grid button
          if (emTela && em<QWidget>(f, "CmdExibicao")->isVisible())
            QTest::mouseClick(em<QWidget>(f, "CmdExibicao"), Qt::LeftButton);
          break;
      }
      RC_ASSERT(tavelo::test::waitGateIdle());
      RC_ASSERT(p.banco == banco);
      if (!emTela) continue;
      const lesson::Aula propria = le(banco.at(*emTela));
      RC_ASSERT(qRound(p.core().aula.CodAula) == *emTela);
      // The extra material, the sheet's file and instructions are this lesson's.
      RC_ASSERT(p.core().calc.CmdArquivosTag == propria.Pecas(1, 1).Opcao);
      RC_ASSERT(em<QWidget>(f, "CmdArquivos")->isVisibleTo(&f) == !propria.Pecas(1, 1).Opcao.isEmpty());
      const bool planilha = propria.Modos(1).CodModo == 3;
      RC_ASSERT(plan.isVisible() == planilha);
      if (planilha) {
        const bool tem21 = propria.Pecas.ubound(1) == 21;
        RC_ASSERT(p.core().plan.CmdArquivosTag == (tem21 ? peca(propria, 21, 3) : QString()));
        RC_ASSERT(p.core().plan.TxtInstruc == peca(propria, tem21 ? 21 : 17, 1));
        RC_ASSERT(p.core().plan.OptReais == (propria.Pecas(1, 1).Contorno == QLatin1String("-1")));
      }
      // The exercise grid's given cells are this lesson's (a formula's cell is the pupil's).
      if (propria.Modos(1).CodAtividade == 2)
        for (int c = 0; c < 4; ++c) RC_ASSERT(naTela(f.Grd_Grid(), 0, c) == peca(propria, 1, c + 1));
      else if (!digitouNaGrade)
        for (int r = 0; r < 16; ++r)
          for (int c = 0; c < 4; ++c) RC_ASSERT(naTela(f.Grd_Grid(), r, c).isEmpty());
    }
  });
  EXPECT_TRUE(ok);
}

}  // namespace
}  // namespace tavelo::calc
