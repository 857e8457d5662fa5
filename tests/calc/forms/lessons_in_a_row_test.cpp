// Random lessons one after the other, by every road a lesson reaches the
// calculator (the hub's lesson with or without its word on the script's first
// and last lesson, "Próxima" and "Anterior", "Termina" and "Sair", the hub's
// end and a new hub, the manager's "Montar" in authoring with a lesson that
// waits for the author and a hub that goes meanwhile), with what the pupil or
// the author does in each (the keypad, keys, typing in cells, "Modifica",
// "Confere", the answer key, the scratch sheet, the combos). Each lesson is run
// again alone, with the same acts, in a calculator just started: after its
// set-up and after each act both show and hold the same (tests/calc/forms/retrato.h).
// RapidCheck's bounded sample (100 cases); it prints its seed, and
// RC_PARAMS="reproduce=..." runs a failure again.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "calc/forms/f_calc.h"
#include "calc/forms/f_confere.h"
#include "calc/forms/f_plan.h"
#include "calc/forms/program.h"
#include "common/transport/cod_mensagem.h"
#include "common/ui/aplicacao.h"
#include "common/ui/f_editor.h"
#include "common/util/msgbox.h"
#include "support/input.h"
#include "support/recording_msgbox.h"
#include "support/wait.h"
#include "tests/calc/forms/retrato.h"

namespace tavelo::calc {
// Apart from the other sequence test of this program, which shares its unity build.
namespace em_fila {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The calculator with a hub that takes every message: its ready messages
// (2123) say when a lesson has been set up.
class ComHub : public Program {
 public:
  explicit ComHub(quint32 semente) : Program(RandomSource()) { core().sorteio.fixSeed(semente); }
  bool enviaAoHub(quint32 codigo, const QString&, bool) override {
    if (codigo == MSG_DADOS_JOGO) ++prontas;
    return true;
  }
  void encerraPrograma() override { ++fins; }
  int prontas = 0;
  int fins = 0;
};

// ---------------------------------------------------------------- lessons

rc::Gen<std::string> operando() {
  return rc::gen::element<std::string>("12", "4,5", "0,125", "1.234,5", "-3", "8", "347", "0", "", "<RN1>",
                                       "<RND>", "<RNC>", "<RNCI>", "<rn1>", "Total");
}

rc::Gen<std::string> formula() {
  return rc::gen::element<std::string>("<A+B>", "<AxB>", "<A/B>", "<A1-B1>", "<[+D(1:3)]>",
                                       "<[C(1,1)/C(1,2)]>", "<[C(2,1)\\4]>", "<<>>", "<C1+A2>");
}

// A code of the worksheet: place values and copies of cells anywhere on the
// sheet (above and further on), the green cell, the "=" cell.
rc::Gen<std::string> codigoDaPlanilha() {
  return rc::gen::exec([] {
    const int r = *rc::gen::inRange(1, 7), c = *rc::gen::inRange(1, 6);
    const std::string ref = "C(" + std::to_string(r) + "," + std::to_string(c) + ")";
    return *rc::gen::element<std::string>("<UC" + ref + ">", "<DC" + ref + "+10>", "<PC" + ref + ">",
                                          "<CC" + ref + ">", "<>", "<=>", "<OPER>", "<UCC(x,1)>");
  });
}

struct Licao {
  lesson::Aula aula;
  std::string descricao;
};

void showValue(const Licao& l, std::ostream& os) { os << l.descricao; }

rc::Gen<Licao> licao(int codigo) {
  return rc::gen::exec([codigo] {
    Licao l;
    const int tipo = *rc::gen::element(0, 0, 1, 1, 2, 3);
    int atividade = 2, modo = *rc::gen::inRange(1, 3), linhas = 16, colunas = 4, usadas = 6, usadasC = 4;
    if (tipo == 1) {
      atividade = 1;
      modo = 3;
      linhas = *rc::gen::element(21, 21, 17);
      colunas = 10;
      usadas = 7;
      usadasC = 5;
    } else if (tipo == 2) {
      atividade = 1;
    }
    // Odd lessons: no mode, an empty worksheet screen, a table smaller than
    // the grid, no pieces at all (its code is only in its mode).
    const int estranha = tipo == 3 ? *rc::gen::inRange(0, 4) : -1;
    if (estranha >= 0) {
      atividade = estranha == 0 ? 0 : 2;
      modo = estranha == 0 ? 0 : estranha == 1 ? 3 : 1;
      if (estranha == 2) linhas = *rc::gen::inRange(2, 5), colunas = 2;
    }
    if (estranha == 3) {
      l.aula.Modos.redim(1);
      l.aula.Modos(1).CodAtividade = 2;
      l.aula.Modos(1).CodModo = 1;
      l.aula.CodAula = float(codigo);
      l.descricao = std::to_string(codigo) + " without pieces";
      return l;
    }
    l.aula.Pecas = lesson::PieceTable(linhas, colunas);
    l.aula.Modos.redim(1);
    l.aula.Modos(1).CodAtividade = qint16(atividade);
    l.aula.Modos(1).CodModo = qint16(modo);
    l.aula.CodAula = float(codigo);
    std::string d = std::to_string(codigo) + " " + std::to_string(atividade) + "/" + std::to_string(modo) +
                    " (" + std::to_string(linhas) + "x" + std::to_string(colunas) + ") ";
    const auto poe = [&](int r, int c, const std::string& t) {
      if (r > linhas || c > colunas) return;
      l.aula.Pecas(r, c).Texto = q(t);
      d += "(" + std::to_string(r) + "," + std::to_string(c) + ")" + t + " ";
    };
    for (int c = 1; c <= usadasC; ++c)
      if (*rc::gen::arbitrary<bool>()) poe(1, c, *rc::gen::element<std::string>("A", "Parcela", "Soma"));
    for (int r = 2; r <= usadas; ++r)
      for (int c = 1; c <= usadasC; ++c) {
        const int k = *rc::gen::inRange(0, 10);
        if (k < 4)
          poe(r, c, *operando());
        else if (k < 6)
          poe(r, c, *formula());
        else if (k < 8 && tipo == 1)
          poe(r, c, *codigoDaPlanilha());
      }
    if (*rc::gen::arbitrary<bool>()) {
      l.aula.Pecas(1, 1).Contorno = q(*rc::gen::element<std::string>("-1", "0", ""));
      d += "money " + l.aula.Pecas(1, 1).Contorno.toStdString() + " ";
    }
    if (*rc::gen::inRange(0, 3) == 0) {
      l.aula.Pecas(1, 1).Opcao = QStringLiteral("material.doc");
      d += "material ";
    }
    if (linhas == 21 && *rc::gen::arbitrary<bool>()) {
      poe(21, 1, "Some as colunas.");
      poe(21, 3, "tabela.pdf");
    }
    l.descricao = d;
    return l;
  });
}

// ---------------------------------------------------------------- acts

// What the pupil or the author does, or the hub sends, in a lesson. Acts that
// end the lesson (the roads) are not run again alone.
struct Ato {
  int tipo = 0;
  int a = 0, b = 0, c = 0;
  std::string teclas;
};

void showValue(const Ato& a, std::ostream& os) {
  os << "{" << a.tipo << " " << a.a << " " << a.b << " " << a.c << " '" << a.teclas << "'}";
}

rc::Gen<Ato> ato(int tipos) {
  return rc::gen::build<Ato>(
      rc::gen::set(&Ato::tipo, rc::gen::inRange(0, tipos)), rc::gen::set(&Ato::a, rc::gen::inRange(0, 100)),
      rc::gen::set(&Ato::b, rc::gen::inRange(0, 100)), rc::gen::set(&Ato::c, rc::gen::inRange(0, 100)),
      rc::gen::set(&Ato::teclas, rc::gen::container<std::string>(
                                     rc::gen::elementOf(std::string("0123456789,,+-x/==CLEB")))));
}

template <class W>
W* em(QWidget& janela, const char* nome) {
  return tavelo::test::named<W>(janela, QString::fromLatin1(nome));
}

// A click brings its window forward, as the window system does. The
// offscreen screen keeps a window it hid as its focus window, so one shown
// again becomes the application's active window only after another was.
void ativa(QWidget* w) {
  QWidget* janela = w->window();
  if (QApplication::activeWindow() == janela) return;
  static QWidget* outra = [] {
    auto* o = new QWidget;
    o->resize(10, 10);
    return o;
  }();
  outra->show();
  outra->activateWindow();
  RC_ASSERT(tavelo::test::waitFor([] { return QApplication::activeWindow() == outra; }));
  outra->hide();
  janela->activateWindow();
  RC_ASSERT(tavelo::test::waitFor([janela] { return QApplication::activeWindow() == janela; }));
}

// A click as a person gives it: only on a control that shows and takes it.
bool clica(QWidget* w) {
  if (!w->isVisible() || !w->isEnabled()) return false;
  ativa(w);
  QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
  return true;
}

void clicaCelula(QTableWidget* grade, int r, int c) {
  ativa(grade);
  QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                    grade->visualRect(grade->model()->index(r, c)).center());
}

// Keys typed where they go: Esc and Backspace as their keys ("E", "B").
void digita(QWidget* alvo, const std::string& teclas) {
  for (char t : teclas) {
    if (t == 'E') {
      QTest::keyClick(alvo, Qt::Key_Escape);
    } else if (t == 'B') {
      QTest::keyClick(alvo, Qt::Key_Backspace);
    } else if (t != 'C' && t != 'L') {
      const char c = t == 'x' ? '*' : t;
      QTest::keyClick(alvo, c);
    }
  }
}

// A text typed character by character as the keyboard sends it, letters
// without a key of their own ("Divisão por zero" on the display) included.
void escreve(QWidget* alvo, const QString& texto) {
  for (QChar c : texto) {
    const int tecla = c.unicode() < 128 && c.isPrint() ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
    QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
    QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
    QApplication::sendEvent(alvo, &aperta);
    QApplication::sendEvent(alvo, &solta);
  }
}

// The keypad's buttons: digits, "," for the point, "+-x/", "=", "C" for C/C
// and "L" for the tape's clear.
void aperta(F_Calc& f, const std::string& teclas) {
  for (char t : teclas) {
    const int op = std::string("+-x/").find(t) + 1;
    const char* nome = nullptr;
    QString n;
    if (t >= '0' && t <= '9')
      n = QStringLiteral("Bt_Number_%1").arg(t);
    else if (op > 0)
      n = QStringLiteral("Bt_Operador_%1").arg(op);
    else if (t == '=')
      nome = "Bt_Igual";
    else if (t == ',')
      nome = "Bt_Ponto";
    else if (t == 'C')
      nome = "Bt_Limpa";
    else if (t == 'L')
      nome = "Bt_ApagaLista";
    if (nome) n = QString::fromLatin1(nome);
    if (!n.isEmpty()) clica(tavelo::test::named<QWidget>(f, n));
  }
}

// The grid the pupil types in: the worksheet when it shows (or when the act
// chooses it), else the exercise grid of the wide calculator.
QTableWidget* gradeDoAto(Program& p, int escolha) {
  F_Calc& f = p.fCalc();
  F_Plan& plan = p.fPlan();
  const bool larga = f.isVisible() && f.width() > 600;
  if (plan.isVisible() && (escolha % 2 == 0 || !larga)) return plan.Grd_Grid();
  return larga ? f.Grd_Grid() : nullptr;
}

// An act of a run.
void atoDoAluno(Program& p, const Ato& a) {
  F_Calc& f = p.fCalc();
  F_Plan& plan = p.fPlan();
  switch (a.tipo) {
    case 0:  // the keypad's buttons
      if (f.isVisible()) aperta(f, a.teclas);
      break;
    case 1:  // keys on the calculator
      if (f.isVisible()) digita(f.focusWidget() ? f.focusWidget() : &f, a.teclas);
      break;
    case 2:
    case 3: {  // typed into a cell; or the display copied into it
      QTableWidget* g = gradeDoAto(p, a.a);
      if (!g) break;
      clicaCelula(g, 1 + a.b % 6, a.c % g->columnCount());
      if (a.tipo == 2) {
        std::string t;
        for (char c : a.teclas)
          if ((c >= '0' && c <= '9') || c == ',' || c == 'B') t += c;
        digita(g, t);
      } else {
        escreve(g, em<QLineEdit>(f, "Txt_Visor")->text());
      }
      break;
    }
    case 4:  // "Modifica"
      if (!(plan.isVisible() && clica(em<QWidget>(plan, "CmdModifica"))))
        clica(em<QWidget>(f, "Bt_Modifica"));
      break;
    case 5:  // "Confere" (or "Planilha")
      if (!(plan.isVisible() && a.a % 2 == 0 && clica(em<QWidget>(plan, "CmdConfere"))))
        clica(em<QWidget>(f, "Bt_Confere"));
      break;
    case 6: clica(em<QWidget>(f, "CmdExibicao")); break;
    case 7: clica(em<QWidget>(p.fConfere(), "Bt_Fechar")); break;
    case 8:  // the scratch sheet, and digits written on it
      if (clica(em<QWidget>(plan, "CmdEditor"))) {
        QTableWidget* g = p.fEditor().Grd_Grid();
        clicaCelula(g, a.b % 5, a.c % 3);
        std::string t;
        for (char c : a.teclas)
          if (c >= '0' && c <= '9') t += c;
        digita(g, t);
      }
      break;
    case 9:  // the hub's game data
      p.recebe(MSG_DADOS_JOGO, a.a % 2 ? QStringLiteral("9022#somas.htm;Jogo das somas") : QString());
      break;
    default:  // the worksheet and the calculator brought forward
      if (!clica(em<QWidget>(f, "CmdPlanilha"))) clica(em<QWidget>(plan, "CmdPlanilha"));
      break;
  }
}

// An act of authoring.
void atoDoAutor(Program& p, const Ato& a, tavelo::test::RecordingMessageBoxes& caixas) {
  F_Calc& f = p.fCalc();
  F_Plan& plan = p.fPlan();
  switch (a.tipo) {
    case 0:
    case 1: {  // a digit typed into a cell
      QTableWidget* g = gradeDoAto(p, a.a);
      if (!g) break;
      clicaCelula(g, 1 + a.b % 6, a.c % g->columnCount());
      QTest::keyClicks(g, QString::number(a.a % 10));
      break;
    }
    case 2: {  // a column's title
      QWidget& janela = plan.isVisible() && a.a % 2 == 0 ? static_cast<QWidget&>(plan) : f;
      auto* coluna = em<QComboBox>(janela, "Cmb_Coluna");
      auto* titulo = em<QLineEdit>(janela, "Txt_Coluna");
      if (!coluna->isVisible() || !titulo->isVisible()) break;
      coluna->setCurrentIndex(a.b % coluna->count());
      emit coluna->activated(coluna->currentIndex());
      QTest::keyClicks(titulo, QString::number(a.c % 10));
      break;
    }
    case 3: {  // the combos
      auto* modo = em<QComboBox>(f, "Cmb_Modo");
      auto* atividade = em<QComboBox>(f, "Cmb_Atividade");
      if (!modo->isVisible()) break;
      modo->setCurrentIndex(a.b % 3);
      emit modo->activated(a.b % 3);
      atividade->setCurrentIndex(a.c % 2);
      emit atividade->activated(a.c % 2);
      break;
    }
    case 4:  // "Apaga Planilha"
      if (!(plan.isVisible() && a.a % 2 == 0 && clica(em<QWidget>(plan, "CmdConfere"))))
        clica(em<QWidget>(f, "Bt_Confere"));
      break;
    case 5: clica(em<QWidget>(plan, "OptReais")); break;
    case 6:  // the worksheet's instructions or its file
      if (plan.isVisible()) {
        QWidget* caixa = a.a % 2 ? static_cast<QWidget*>(em<QPlainTextEdit>(plan, "TxtInstruc"))
                                 : static_cast<QWidget*>(em<QLineEdit>(plan, "txtArqv"));
        if (caixa->isVisible()) QTest::keyClicks(caixa, QString::number(a.b % 10));
      }
      break;
    case 7:  // "Fim da Montagem", then "Cancelar"
      caixas.setAnswers({vbCancel});
      clica(em<QWidget>(f, "Bt_Fim"));
      caixas.setAnswers({});
      break;
    default:
      if (!clica(em<QWidget>(f, "CmdPlanilha"))) clica(em<QWidget>(plan, "CmdPlanilha"));
      break;
  }
}

// ---------------------------------------------------------------- roads

// How the next lesson comes. Run: 0 the hub's lesson; 1 the same after its
// word on the first or last lesson; 2 "Próxima" or "Anterior", then the
// hub's lesson; 3 "Termina" or "Sair", then the hub's lesson; 4 the hub's end,
// and a new hub's lesson to a calculator started again. Authoring: 0 "Montar"
// (it waits while the author holds edits); 1 "Fim da Montagem" and "Não";
// 2 the hub's end (held while the author holds edits), then "Montar" from a
// new hub.
struct Passo {
  bool estrada = false;  // a road: the next lesson comes
  int qual = 0;
  int licao = 0;
  Ato ato;
};

void showValue(const Passo& p, std::ostream& os) {
  if (p.estrada)
    os << "road " << p.qual << " lesson " << p.licao;
  else
    showValue(p.ato, os);
}

rc::Gen<Passo> passo(int atos) {
  return rc::gen::exec([atos] {
    Passo p;
    p.estrada = *rc::gen::inRange(0, 3) == 0;
    p.qual = *rc::gen::inRange(0, 5);
    p.licao = *rc::gen::inRange(0, 100);
    p.ato = *ato(atos);
    return p;
  });
}

// One lesson as the calculator set it up: the hub's words before it, its text,
// and the acts done in it with the picture after the set-up and after each.
struct Registro {
  QStringList antes;  // 2122 texts
  QString texto;
  std::vector<Ato> atos;
  std::vector<test::Retrato> retratos;
};

struct LessonsInARow : ::testing::Test {
  QTemporaryDir dir;
  QByteArray oldRuntime = qgetenv("TAVELO_RUNTIME_DIR");
  void SetUp() override {
    preparaAplicacao(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    qputenv("TAVELO_RUNTIME_DIR", dir.filePath("run").toUtf8());
  }
  void TearDown() override { qputenv("TAVELO_RUNTIME_DIR", oldRuntime); }
};

// Each lesson run again alone, with its acts, in a calculator just started.
void confereSozinhas(const std::vector<Registro>& registros, bool montagem, quint32 semente) {
  for (std::size_t k = 0; k < registros.size(); ++k) {
    const Registro& r = registros[k];
    tavelo::test::RecordingMessageBoxes caixas;
    ComHub p(semente);
    p.inicia(montagem ? QStringLiteral("/MT:") : QString());
    for (const QString& t : r.antes) RC_ASSERT(p.recebe(MSG_ESTADO_ROTEIRO, t));
    RC_ASSERT(p.recebe(MSG_TEXTO_AULA, r.texto));
    RC_ASSERT(tavelo::test::waitGateIdle());
    RC_ASSERT(p.prontas == 1);
    for (std::size_t i = 0; i < r.retratos.size(); ++i) {
      if (i > 0) {
        montagem ? atoDoAutor(p, r.atos[i - 1], caixas) : atoDoAluno(p, r.atos[i - 1]);
        RC_ASSERT(tavelo::test::waitGateIdle());
      }
      const test::Retrato sozinha = test::retrato(p, caixas.prompts());
      caixas.clear();
      const QString d = r.retratos[i].diferenca(sozinha);
      if (!d.isEmpty()) {
        RC_LOG() << "lesson " << k + 1 << " of the row, "
                 << (i == 0 ? std::string("at its set-up") : "after act " + std::to_string(i)) << ":\n"
                 << d.toStdString() << "\n";
        RC_FAIL("the lesson shows in the row what it does not show alone");
      }
    }
  }
}

void sequencia(bool montagem) {
  const quint32 semente = *rc::gen::arbitrary<quint32>();
  const int n = *rc::gen::inRange(2, 5);
  std::vector<Licao> licoes;
  for (int k = 0; k < n; ++k) licoes.push_back(*licao(9300 + k));
  const std::vector<Passo> passos = *rc::gen::container<std::vector<Passo>>(
      std::size_t(*rc::gen::inRange(4, 24)), passo(montagem ? 9 : 11));
  const auto textoDe = [&](int k) { return licoes[std::size_t(k) % licoes.size()].aula.Monta_TextoAula(); };

  tavelo::test::RecordingMessageBoxes caixas;
  std::unique_ptr<ComHub> p;
  std::vector<Registro> registros;
  QStringList palavras;  // the hub's words on the lesson it is about to send
  QString ultimaRecebida;
  int vistas = 0;  // the ready messages looked at
  const auto comeca = [&] {
    p.reset();
    p = std::make_unique<ComHub>(semente);
    p->inicia(montagem ? QStringLiteral("/MT:") : QString());
    vistas = 0;
  };
  // A lesson set up since the last look opens its record, with the boxes its
  // set-up showed (not the road's own question or notice).
  const auto olha = [&] {
    RC_ASSERT(tavelo::test::waitGateIdle());
    if (p->prontas == vistas) return false;
    vistas = p->prontas;
    QStringList doSetUp = caixas.prompts();
    doSetUp.removeAll(QStringLiteral("Deseja salvar as alterações?"));
    doSetUp.removeAll(MsgEdicaoGuardada);
    Registro r;
    r.antes = std::exchange(palavras, {});
    r.texto = ultimaRecebida;
    r.retratos.push_back(test::retrato(*p, doSetUp));
    registros.push_back(std::move(r));
    caixas.clear();
    return true;
  };
  const auto envia = [&](int licao) {
    caixas.clear();
    ultimaRecebida = textoDe(licao);
    RC_ASSERT(p->recebe(MSG_TEXTO_AULA, ultimaRecebida));
  };

  comeca();
  envia(0);
  olha();
  for (const Passo& s : passos) {
    if (p->core().encerrado()) break;
    if (!s.estrada) {
      if (registros.empty()) continue;
      caixas.clear();
      montagem ? atoDoAutor(*p, s.ato, caixas) : atoDoAluno(*p, s.ato);
      RC_ASSERT(tavelo::test::waitGateIdle());
      if (p->core().encerrado()) break;
      Registro& r = registros.back();
      r.atos.push_back(s.ato);
      r.retratos.push_back(test::retrato(*p, caixas.prompts()));
      olha();  // "Fim da Montagem" may have opened a lesson that waited
      continue;
    }
    caixas.clear();
    F_Calc& f = p->fCalc();
    F_Plan& plan = p->fPlan();
    if (!montagem) {
      switch (s.qual) {
        case 1:
          palavras = s.licao % 3 == 0   ? QStringList{QStringLiteral("PRIMEIRA")}
                     : s.licao % 3 == 1 ? QStringList{QStringLiteral("ULTIMA")}
                                        : QStringList{QStringLiteral("ULTIMA"), QStringLiteral("PRIMEIRA")};
          for (const QString& t : palavras) RC_ASSERT(p->recebe(MSG_ESTADO_ROTEIRO, t));
          break;
        case 2: {
          const char* botao = s.licao % 2 ? "Proxima" : "Anterior";
          if (!(plan.isVisible() && clica(em<QWidget>(plan, (std::string("Cmd") + botao).c_str()))) &&
              f.width() > 600)
            clica(em<QWidget>(f, (std::string("Bt_") + botao).c_str()));
          break;
        }
        case 3:
          if (!(plan.isVisible() && clica(em<QWidget>(plan, "CmdFim"))))
            if (!clica(em<QWidget>(f, "Bt_Fim"))) clica(em<QWidget>(f, "Bt_Fechar"));
          break;
        case 4:
          RC_ASSERT(p->recebe(MSG_ENCERRA, QString()));
          RC_ASSERT(tavelo::test::waitGateIdle());
          RC_ASSERT(p->core().encerrado());
          comeca();
          break;
        default: break;
      }
      RC_ASSERT(tavelo::test::waitGateIdle());
      envia(s.licao);
    } else {
      switch (s.qual % 3) {
        case 1:
          caixas.setAnswers({vbNo});
          clica(em<QWidget>(f, "Bt_Fim"));
          caixas.setAnswers({});
          RC_ASSERT(tavelo::test::waitGateIdle());
          // "Não" over a worksheet ends the program (it answers the hub's end).
          if (p->core().encerrado()) comeca();
          if (!olha()) envia(s.licao);  // no lesson waited: the hub sends the next
          break;
        case 2:
          RC_ASSERT(p->recebe(MSG_ENCERRA, QString()));
          RC_ASSERT(tavelo::test::waitGateIdle());
          if (p->core().encerrado()) comeca();  // nothing held: the program ended
          envia(s.licao);
          break;
        default: envia(s.licao); break;
      }
    }
    olha();
  }
  confereSozinhas(registros, montagem, semente);
}

TEST_F(LessonsInARow, EachLessonOfARunShowsWhatItShowsAlone) {
  EXPECT_TRUE(rc::check("lessons of a run, each against itself alone", [] { sequencia(false); }));
}

TEST_F(LessonsInARow, EachAuthoredLessonShowsWhatItShowsAlone) {
  EXPECT_TRUE(rc::check("authored lessons, each against itself alone", [] { sequencia(true); }));
}

}  // namespace
}  // namespace em_fila
}  // namespace tavelo::calc
