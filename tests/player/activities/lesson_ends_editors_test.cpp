// The player's editors against their kinds' starts. Every kind whose form is
// also its lessons' editor, found by machine: a lesson its editor stores with
// "Sim" starts in a pupil's player, and one it refuses (at its save, or
// already at its opening) is refused at the start in the same words. Random
// authors of the path and the steering game edit through the editors'
// widgets (the outline tool answering or cancelled, figures given and taken
// away, times, points and roads typed, variants, modes, questions): a
// cancelled outline changes nothing, each lesson stored is won by a pupil who
// plays it in her own player, and each lesson refused is refused at its start.
#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#include "common/util/launcher.h"
#include "common/util/region.h"
#include "player/activities/grid/cruzada.h"
#include "player/activities/lesson_ends_fixture.h"
#include "player/activities/outline_tool.h"
#include "player/activities/path/percurso.h"
#include "player/activities/registro.h"
#include "player/activities/shared/geometria.h"
#include "player/activities/spatial/estradas_percurso.h"
#include "player/activities/spatial/numbers.h"
#include "player/activities/steering/regras_v_game.h"
#include "player/activities/steering/v_game.h"

namespace tavelo::player::test {
namespace {

constexpr int kPassos = 3000;

// What became of a lesson in its editor: whether the editor opened, the
// lesson it stored, or the words of its refusal.
struct NoEditor {
  bool abriu = false;
  std::optional<QString> guardada;
  QString recusa;
};

// What became of a lesson sent to a pupil's player.
struct NoInicio {
  std::unique_ptr<PlayerCore> core;
  FormaAtividade* forma = nullptr;  // loaded: the lesson started
  std::optional<QString> recusa;    // the refusal's words (after its first line)
};

class Editores : public LessonEnds {
 protected:
  // The settings of authoring: the lessons' media, a row of nine (only the
  // task ends a lesson) and the outline tool in the programs' folder.
  static QString configuracao() {
    static const QString cnf = [] {
      const QString pasta = midia().filePath(QStringLiteral("autoria"));
      const QString programas = pasta + QStringLiteral("/programas");
      QDir().mkpath(programas);
      utilTexto().GravaArquivo(pasta + QStringLiteral("/ruvo.cfg"),
                               QStringLiteral("[ACERTO]\r\nINC_RECO: 1\r\n[ERRO]\r\nINC_PUNI: 1\r\n"
                                              "[RECOMPENSA]\r\nMAX: 9\r\nANIMA: 0\r\n"));
      QFile ravesk(programas + QStringLiteral("/ravesk"));
      if (ravesk.open(QIODevice::WriteOnly)) {
        ravesk.write("#!/bin/sh\nexit 0\n");
        ravesk.close();
        ravesk.setPermissions(ravesk.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
      }
      utilTexto().GravaArquivo(pasta + QStringLiteral("/RUVO_CNF.TXT"),
                               QStringLiteral("RUVO_MM=%1\r\nRUVO_CFG=%2\r\nRUVO_EXE=%3\r\n")
                                   .arg(midia().filePath(QStringLiteral("mm")), pasta, programas));
      return pasta + QStringLiteral("/RUVO_CNF.TXT");
    }();
    return cnf;
  }

  // A figure's and the question's sound's answers of the picker, as the clipboard holds them.
  static QString respostaDeFigura(int k) { return respostaDeFigura(figuraDe(k), k); }
  static QString respostaDeFigura(const QString& figura, int k) {
    return demo::caminhoFigura(midia().filePath(QStringLiteral("mm")), figura) +
           QStringLiteral("\t%1").arg(k);
  }
  static QString respostaDeSom() {
    return demo::caminhoSom(midia().filePath(QStringLiteral("mm")), QStringLiteral("pergunta")) +
           QStringLiteral("\t1");
  }

  // The lesson opened in its kind's editor: this fixture's player is an
  // author's. The form when it opened.
  FormaAtividade* abre(const lesson::Aula& a, const QString& tipo) {
    core_.coreState().Linha_Comando = QStringLiteral("/HOOK: /MT: /CNF:") + configuracao();
    core_.TrataWM_COPYDATA(hub_.handle(), MSG_TEXTO_AULA,
                           a.Monta_TextoAula() + QStringLiteral("<TA>") + tipo);
    FormaAtividade* f = core_.forms()->formForKind(tipo);
    return f && f->loaded() ? f : nullptr;
  }

  // The author's "Sim" at the end button: the lesson the hub was sent, or the
  // words of the box that answered the question instead. A refused editor
  // stays open.
  NoEditor grava(FormaAtividade& f, const QString& botaoFim) {
    NoEditor r;
    r.abriu = true;
    const int guardadas = hub_.count(MSG_GRAVA_AULA);
    const qsizetype antes = caixas_.shown().size();
    caixas_.setNextAnswer(vbYes);
    named<QPushButton>(f, botaoFim)->click();
    if (hub_.count(MSG_GRAVA_AULA) > guardadas) {
      r.guardada = hub_.texts(MSG_GRAVA_AULA).last();
      return r;
    }
    // The question, then the refusal's box.
    const QList<::tavelo::test::ShownBox>& caixas = caixas_.shown();
    if (caixas.size() >= antes + 2) r.recusa = caixas[antes + 1].prompt;
    return r;
  }
  // "Não" at the end button of an editor still open: it ends without storing.
  void desiste(FormaAtividade& f, const QString& botaoFim) {
    if (!f.loaded()) return;
    caixas_.setNextAnswer(vbNo);
    named<QPushButton>(f, botaoFim)->click();
  }

  // A lesson text sent to a pupil's player of her own.
  NoInicio inicia(const QString& texto, const QString& tipo) {
    NoInicio r;
    r.core = std::make_unique<PlayerCore>(&createActivityForms);
    // A feedback flight is cut short by the pupil's key.
    r.core->services().setAnimObserver([](const QRect&, int) {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Anim") && w->isVisible()) QTest::keyClick(w, Qt::Key_Space);
    });
    r.core->coreState().Linha_Comando = QStringLiteral("/HOOK: /CNF:") + configuracao();
    const qsizetype antes = caixas_.shown().size();
    r.core->TrataWM_COPYDATA(hub_.handle(), MSG_TEXTO_AULA, texto + QStringLiteral("<TA>") + tipo);
    FormaAtividade* f = r.core->forms()->formForKind(tipo);
    r.forma = f && f->loaded() ? f : nullptr;
    r.recusa = recusaDoInicio(tipo, antes);
    return r;
  }
  // The lesson of that text started in each of its modes alone: the words of
  // the first mode's refusal; none when every mode starts.
  std::optional<QString> recusaEmAlgumModo(const QString& textoAula, const QString& tipo) {
    lesson::Aula a;
    QString t = textoAula;
    if (!a.Le_TextoAula(t).accepted) return QStringLiteral("(the lesson does not read)");
    for (const lesson::ModoAula& m : a.Modos) {
      lesson::Aula so = a;
      so.Modos.redim(1);
      so.Modos(1) = m;
      const NoInicio jogo = inicia(so.Monta_TextoAula(), tipo);
      if (!jogo.forma) return jogo.recusa.value_or(QString());
    }
    return std::nullopt;
  }
  // The words under the refusal of a start, in the boxes shown from `desde`.
  std::optional<QString> recusaDoInicio(const QString& tipo, qsizetype desde) const {
    const QString primeira =
        QStringLiteral("A atividade \"%1\" não pôde ser iniciada com esta aula.").arg(tipo);
    for (qsizetype i = desde; i < caixas_.shown().size(); ++i) {
      const QString& t = caixas_.shown()[i].prompt;
      if (t.startsWith(primeira)) return t.mid(primeira.size() + 1);
    }
    return std::nullopt;
  }
};

// ---- Lessons -----------------------------------------------------------------------

QString retangulo(double x1, double y1, double x3, double y3) {
  return QStringLiteral("%1/%2&%3/%2&%3/%4&%1/%4").arg(x1).arg(y1).arg(x3).arg(y3);
}

// A path whose piece 1 walks its road; question 1 names piece 1 and the left half.
lesson::Aula percurso(int variante, const std::function<void(lesson::PieceTable&)>& muda = {}) {
  lesson::Aula a = aulaDe(4, 5, variante, 1, QStringLiteral("F"));
  a.Pecas(1, 1).Figura = figuraDe(0);
  a.Pecas(1, 4).Texto = QStringLiteral("1");
  a.Pecas(1, 4).Contorno = retangulo(0, 100, 50, 0);
  a.Pecas(2, 1).Figura = figuraDe(1);
  a.Pecas(2, 1).Texto = QStringLiteral("0.1");
  a.Pecas(2, 1).Contorno = QStringLiteral("10/50&60/50");
  if (muda) muda(a.Pecas);
  return a;
}

// The steering game: a meadow worth 20 a drift step and a figure that moves.
lesson::Aula jogo(int modo, const std::function<void(lesson::PieceTable&)>& muda = {}) {
  lesson::Aula a = aulaDe(3, 3, 1, modo, QStringLiteral("F"));
  a.Pecas(1, 1).Figura = figuraDe(0);
  a.Pecas(1, 1).Contorno = retangulo(30, 70, 70, 30);
  a.Pecas(1, 1).Texto = QStringLiteral("2");
  a.Pecas(2, 1).Figura = figuraDe(1);
  a.Pecas(2, 1).Texto = QStringLiteral("0.1");
  if (muda) muda(a.Pecas);
  return a;
}

// A crossword of one word on a grid of that header.
lesson::Aula grade(const QString& cabecalho) {
  lesson::Aula a = aulaDe(2, 1, 1, 1, QStringLiteral("T"));
  a.Pecas(1, 1).Texto = cabecalho;
  a.Pecas(2, 1).Texto = QStringLiteral("CASA$1$2");
  return a;
}

struct Caso {
  const char* nome;
  std::function<lesson::Aula()> aula;
};
// A kind whose form is its lessons' editor: the end button that asks to
// store, and lessons it stores and refuses.
struct EditorDoTipo {
  const char* tipo;
  const char* botaoFim;
  std::vector<Caso> casos;
};

const std::vector<EditorDoTipo>& editores() {
  static const std::vector<EditorDoTipo> e = {
      {"PERCURSO",
       "Cmd_Fim",
       {
           {"ARoadWalked", [] { return percurso(1); }},
           {"ARoadBeyondTheAreaOfAPieceNotShown",
            [] {
              return percurso(
                  1, [](lesson::PieceTable& p) { p(3, 1).Contorno = QStringLiteral("10/50&140/50"); });
            }},
           {"ARoadBeyondTheAreaOfAStillPiece",
            [] {
              return percurso(1, [](lesson::PieceTable& p) {
                p(3, 1).Figura = figuraDe(2);
                p(3, 1).Texto = QStringLiteral("0");
                p(3, 1).Contorno = QStringLiteral("10/50&140/50");
              });
            }},
           {"ARoadBeyondTheArea",
            [] {
              return percurso(
                  1, [](lesson::PieceTable& p) { p(2, 1).Contorno = QStringLiteral("10/50&60/50&140/50"); });
            }},
           {"TheOnlyMovingPieceWithoutARoad",
            [] {
              return percurso(1, [](lesson::PieceTable& p) {
                p(2, 1).Contorno.clear();
                p(3, 1).Figura = figuraDe(2);
                p(3, 1).Texto = QStringLiteral("0");
                p(3, 1).Contorno = QStringLiteral("10/50&60/50");
              });
            }},
           {"ARoadOutAndBackAlongOneStreet",
            [] {
              return percurso(
                  1, [](lesson::PieceTable& p) { p(2, 1).Contorno = QStringLiteral("10/50&80/50&20/50"); });
            }},
           {"ASnakeOfNineBendsAcrossThePicture",
            [] {
              return percurso(1, [](lesson::PieceTable& p) {
                QStringList cobra;
                for (int y = 5; y <= 95; y += 10)
                  cobra << QStringLiteral("%1/%2&%3/%2")
                               .arg(y % 20 == 5 ? 5 : 95)
                               .arg(y)
                               .arg(y % 20 == 5 ? 95 : 5);
                p(2, 1).Contorno = cobra.join(QLatin1Char('&'));
              });
            }},
           {"AQuestionAnswered", [] { return percurso(3); }},
           {"AQuestionNamingAPieceNotShown",
            [] { return percurso(2, [](lesson::PieceTable& p) { p(1, 4).Texto = QStringLiteral("3"); }); }},
           {"AVariantThePathHasNot", [] { return percurso(4); }},
       }},
      {"V_GAME",
       "Cmd_Fim",
       {
           {"AMeadow", [] { return jogo(1); }},
           {"PointsWithADecimalComma",
            [] {
              return jogo(1, [](lesson::PieceTable& p) {
                p(1, 1).Texto = QStringLiteral("0,5");
                p(1, 3).Texto = QStringLiteral("-0,5");
              });
            }},
           {"NoFigureMoves", [] { return jogo(1, [](lesson::PieceTable& p) { p(2, 1).Texto.clear(); }); }},
           {"APondWithoutItsContour",
            [] { return jogo(2, [](lesson::PieceTable& p) { p(1, 1).Contorno.clear(); }); }},
           {"AModeThatDoesNotScore", [] { return jogo(3); }},
       }},
      {"CRUZADA",
       "BtFim",
       {
           {"AWord", [] { return grade(QStringLiteral("10/10")); }},
           {"MoreCellsThanAGridHolds", [] { return grade(QStringLiteral("200/200")); }},
       }},
  };
  return e;
}

// Every kind that has an editor, as the player's list of kinds and their forms
// say, is in the table; for each of its lessons the editor's "Sim" stores what
// the start plays and refuses, in the start's words, what it refuses.
TEST_F(Editores, EachEditorRefusesAtItsSaveWhatItsStartRefusesInTheSameWords) {
  QStringList comEditor, daTabela;
  for (const QString& tipo : activityKinds()) {
    if (dynamic_cast<AuthoringWork*>(core_.forms()->formForKind(tipo))) comEditor << tipo;
  }
  for (const EditorDoTipo& e : editores()) daTabela << QString::fromUtf8(e.tipo);
  comEditor.sort();
  daTabela.sort();
  ASSERT_EQ(comEditor, daTabela) << "every kind with an editor needs its lessons here";

  for (const EditorDoTipo& e : editores()) {
    const QString tipo = QString::fromUtf8(e.tipo), botao = QString::fromUtf8(e.botaoFim);
    for (const Caso& c : e.casos) {
      SCOPED_TRACE(std::string(e.tipo) + " " + c.nome);
      const lesson::Aula a = c.aula();
      hub_.clear();
      const qsizetype antes = caixas_.shown().size();
      NoEditor editor;
      if (FormaAtividade* f = abre(a, tipo)) {
        editor = grava(*f, botao);
        desiste(*f, botao);
      } else {
        editor.recusa = recusaDoInicio(tipo, antes).value_or(QStringLiteral("(no words)"));
      }
      if (editor.guardada) {
        const NoInicio jogo = inicia(*editor.guardada, tipo);
        EXPECT_NE(jogo.forma, nullptr) << jogo.recusa.value_or(QString()).toStdString();
        continue;
      }
      ASSERT_FALSE(editor.recusa.isEmpty()) << "neither stored nor refused";
      const NoInicio jogo = inicia(a.Monta_TextoAula(), tipo);
      EXPECT_EQ(jogo.forma, nullptr);
      EXPECT_EQ(jogo.recusa.value_or(QString()), editor.recusa);
    }
  }
}

// ---- The path's random author ---------------------------------------------------------

// A draw of 0 to n - 1, every value alike whatever the case's size.
int sorteio(int n) { return *rc::gen::resize(100, rc::gen::inRange(0, n)); }
bool chance(int porCento) { return sorteio(100) < porCento; }

// Roads as an author draws them: a road of any shape inside the area (free,
// out and back, a circuit, one that crosses itself, a snake of up to ten
// bends), one beyond it, one of a single place, none.
QString estradaDentro(bool digitada = true) { return estradaSorteada(digitada).texto; }
QString estradaDoAutor() {
  switch (sorteio(6)) {
    case 0: return estradaDentro() + QStringLiteral("&%1/50").arg(*rc::gen::element(120, -10, 101));
    case 1: return QStringLiteral("40/40");
    case 2: return QString();
    default: return estradaDentro();
  }
}
// The outline tool's answers: a road it was drawn, a single point, or nothing
// (its "Cancelar"); its points always lie on the picture.
QString respostaDeEstrada() {
  switch (sorteio(4)) {
    case 0: return QString();
    case 1: return QStringLiteral("50.5/40");
    default: return estradaDentro(false);
  }
}
// A piece's figure of 4 to 16 play units each way (the play area is 765 x
// 359 pixels), one plain colour; its file written once.
QString figuraDoCarro(const QString& mm) {
  const int largura = *rc::gen::inRange(31, 123), altura = *rc::gen::inRange(15, 58);
  const QString nome = QStringLiteral("c%1x%2").arg(largura).arg(altura);
  const QString arquivo = demo::caminhoFigura(mm, nome);
  if (!QFile::exists(arquivo)) {
    QDir().mkpath(QFileInfo(arquivo).path());
    QImage img(largura, altura, QImage::Format_RGB32);
    img.fill(QColor(200, 60, 40));
    demo::gravaGif(img, arquivo);
  }
  return nome;
}
QString tempoSorteado() {
  return *rc::gen::element(QString(), QStringLiteral("0.1"), QStringLiteral("0,2"), QStringLiteral("0"),
                           QStringLiteral("abc"));
}
QString areaSorteada() {
  switch (sorteio(5)) {
    case 0: return QString();
    case 1: return QStringLiteral("5/5&5/5&5/5");  // around no point
    default: {
      const int x = sorteio(50), y = 40 + sorteio(60);
      return retangulo(x, y, x + 40, y - 40);
    }
  }
}
void digita(QLineEdit* caixa, const QString& texto) {
  caixa->setFocus();
  QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(caixa, Qt::Key_Delete);
  QTest::keyClicks(caixa, texto);
}

void escolhe(QMenu* menu, int item) {
  const QList<QAction*> acoes = menu->actions();
  acoes.at(item)->trigger();
}

// A point well inside a region (lesson percent), away from its edges, where a
// click lands whatever the screen's rounding; none without one.
std::optional<QPointF> pontoDentro(const QString& regiao) {
  const auto dentro = [&](int x, int y) { return pointInRegion(regiao, float(x), float(y)); };
  for (int y = 2; y < 100; y += 2)
    for (int x = 2; x < 100; x += 2)
      if (dentro(x, y) && dentro(x - 2, y) && dentro(x + 2, y) && dentro(x, y - 2) && dentro(x, y + 2))
        return QPointF(x, y);
  return std::nullopt;
}

// A point of the play area (lesson percent) in twips of its surface.
QPointF naArea(const Percurso& f, QPointF pct) {
  return {pct.x() * twips(f.IFundo->width()) / 100, (100 - pct.y()) * twips(f.IFundo->height()) / 100};
}

// The pupil plays a path lesson she was given: she picks a piece shown that
// moves along a road, drags it along the road she sees to its end, and
// answers each question asked with what the lesson names right. What kept her
// from ending the lesson; empty once it has ended.
QString alunoVenceOPercurso(PlayerCore& core, Percurso& f, const lesson::Aula& a,
                            ::tavelo::test::FakeHub& hub) {
  const int nPecas = a.Pecas.ubound(1);
  int peca = 0;
  for (int k = 1; k <= std::min(nPecas - 1, 6) && peca == 0; ++k) {
    if (!a.Pecas(k + 1, 1).Figura.isEmpty() && RegrasPercurso::anda(a.Pecas(k + 1, 1).Texto) &&
        RegrasPercurso::temCaminho(a.Pecas(k + 1, 1).Contorno))
      peca = k;
  }
  if (peca == 0) return QStringLiteral("no piece walks a road");
  clickOn(f.C[peca]);
  const QList<QPointF> estrada = RegrasPercurso::leCaminho(a.Pecas(peca + 1, 1).Contorno);
  // Her pointer stays on the picture: along its edges, half a unit inside.
  const auto naFigura = [](QPointF p) {
    return QPointF(std::clamp(p.x(), 0.5, 99.5), std::clamp(p.y(), 0.5, 99.5));
  };
  clickAtTwips(f.IFundo, naArea(f, naFigura(RegrasPercurso::centro(f.estado.figura))));
  if (!f.Arrastando) return QStringLiteral("the press did not take piece %1 up").arg(peca);
  // Along the road half a unit at a time, the figure following at each tick.
  for (qsizetype i = 1; i < estrada.size() && f.loaded() && !f.completo; ++i) {
    const QPointF de = estrada[i - 1], para = estrada[i];
    const int partes = std::max(1, int(std::ceil(std::hypot(para.x() - de.x(), para.y() - de.y()) * 2)));
    for (int k = 1; k <= partes && f.loaded() && !f.completo; ++k) {
      moveToTwips(f.IFundo, naArea(f, naFigura(de + (para - de) * (double(k) / partes))));
      f.Timer1_Timer();
    }
  }
  const int atividade = core.coreState().Atividade;
  if (atividade == 1) {
    return hub.waitFor(MSG_PROXIMA, 1, 20000) && !f.loaded() && hub.count(MSG_PROXIMA) == 1
               ? QString()
               : QStringLiteral("variant 1 did not end");
  }
  if (!f.completo)
    return QStringLiteral("the road %1 of piece %2 was not walked to its end: the figure at %3/%4")
        .arg(a.Pecas(peca + 1, 1).Contorno)
        .arg(peca)
        .arg(RegrasPercurso::centro(f.estado.figura).x())
        .arg(RegrasPercurso::centro(f.estado.figura).y());
  const bool segunda = !a.Pecas(1, 5).Som.isEmpty();
  for (int q = 1; q <= (segunda ? 2 : 1); ++q) {
    clickOn(f.Ok);
    if (atividade == 2) {
      clickOn(f.C[spatial::wholeNumber(leadingNumber(a.Pecas(1, 3 + q).Texto))]);
    } else {
      const std::optional<QPointF> dentro = pontoDentro(a.Pecas(1, 3 + q).Contorno);
      if (!dentro) return QStringLiteral("question %1's area holds no point").arg(q);
      clickAtTwips(f.IFundo, naArea(f, *dentro));
    }
  }
  if (!hub.waitFor(MSG_PROXIMA, 1, 20000) || f.loaded() || hub.count(MSG_PROXIMA) != 1)
    return QStringLiteral("the questions did not end the lesson");
  if (core.coreState().Respostas.contains(QStringLiteral("E;")))
    return QStringLiteral("a wrong answer: ") + core.coreState().Respostas + QStringLiteral(" areas ") +
           a.Pecas(1, 4).Contorno + QStringLiteral(" | ") + a.Pecas(1, 5).Contorno;
  return QString();
}

// The author opens a path of up to six pieces (figures or none, roads, times,
// questions as drawn) and edits it through the editor's widgets; the outline
// tool's "Cancelar" changes no road nor area, its answer does. Her "Sim"
// stores a lesson a pupil wins in her own player, or is refused in the words
// the start refuses the screen's lesson with, the screen as it was.
RC_GTEST_FIXTURE_PROP(Editores, APathARandomAuthorStoresIsWonAndOneRefusedIsRefusedAtItsStart, ()) {
  const int variante = 1 + sorteio(3);
  const int pecas = 1 + sorteio(6);
  lesson::Aula a = aulaDe(pecas + 1, 5, variante, 1, QStringLiteral("F"));
  a.Pecas(1, 1).Figura = figuraDe(0);
  for (int q = 1; q <= 2; ++q) {
    if (q == 1 || chance(50)) a.Pecas(1, 3 + q).Som = QStringLiteral("pergunta");
    a.Pecas(1, 3 + q).Texto = QString::number(chance(60) ? 1 : sorteio(7));
    a.Pecas(1, 3 + q).Contorno = areaSorteada();
  }
  // Each piece's car, of its own size.
  const QString mm = midia().filePath(QStringLiteral("mm"));
  std::vector<QString> carros{QString()};
  for (int k = 1; k <= 6; ++k) carros.push_back(figuraDoCarro(mm));
  for (int k = 1; k <= pecas; ++k) {
    // The first piece is most often one the pupil walks.
    const bool andante = k == 1 && chance(70);
    if (andante || chance(70)) a.Pecas(k + 1, 1).Figura = carros[size_t(k)];
    a.Pecas(k + 1, 1).Texto = andante
                                  ? *rc::gen::element(QString(), QStringLiteral("0.1"), QStringLiteral("0,2"))
                                  : tempoSorteado();
    a.Pecas(k + 1, 1).Contorno = andante ? estradaDentro() : estradaDoAutor();
  }
  auto* f = static_cast<Percurso*>(abre(a, QStringLiteral("PERCURSO")));
  RC_ASSERT(f != nullptr);
  lesson::PieceTable& copia = core_.services().authoringCopy().Pecas_Montagem;

  const int acoes = sorteio(10);
  for (int acao = 0; acao < acoes; ++acao) {
    const int k = 1 + sorteio(6);
    const int q = 1 + sorteio(2);
    switch (sorteio(8)) {
      case 0: {  // the outline tool on a piece's road
        if (!f->Cmd_Contorno[k]->isEnabled()) break;
        const QString antes = f->Txt_Contorno[k]->text();
        const QString resposta = respostaDeEstrada();
        {
          OutlineTool ravesk(resposta);
          f->Cmd_Contorno[k]->click();
          RC_ASSERT(ravesk.calls.size() == 1);
        }
        const QString esperado = resposta.isEmpty() ? antes : resposta;
        RC_ASSERT(f->Txt_Contorno[k]->text() == esperado);
        RC_ASSERT(Poligono_Peca(copia, k + 1, 1) == esperado);
        break;
      }
      case 1: {  // the outline tool on a question's right area, where it shows
        if (f->Cmd_Certo[q]->isHidden()) break;
        const QString antes = Poligono_Peca(copia, 1, 3 + q);
        const QString resposta = *rc::gen::element(QString(), retangulo(0, 100, 50, 0));
        {
          OutlineTool ravesk(resposta);
          f->Cmd_Certo[q]->click();
        }
        RC_ASSERT(Poligono_Peca(copia, 1, 3 + q) == (resposta.isEmpty() ? antes : resposta));
        break;
      }
      case 2:  // a road typed
        if (!f->Txt_Contorno[k]->isReadOnly()) digita(f->Txt_Contorno[k], estradaDoAutor());
        break;
      case 3:  // a time typed
        if (!f->Txt_Velocidade[k]->isReadOnly()) digita(f->Txt_Velocidade[k], tempoSorteado());
        break;
      case 4:  // a piece's figure given, or taken away
        f->Peca_Atual = k;
        QGuiApplication::clipboard()->setText(respostaDeFigura(carros[size_t(k)], k));
        escolhe(f->mnFigPeca, sorteio(2));
        break;
      case 5: {  // the variant
        const int i = sorteio(3);
        f->quadro->Cmb_Atividade->setCurrentIndex(i);
        f->quadro->Cmb_Atividade->activated(i);
        break;
      }
      case 6:  // a question's right piece
        if (!f->Cmb_Certa[q]->isHidden()) {
          const int i = sorteio(6);
          f->Cmb_Certa[q]->setCurrentIndex(i);
          f->Cmb_Certa[q]->activated(i);
        }
        break;
      default:  // a question's sound given, or taken away
        if (f->Cmd_Pergunta[q]->isHidden()) break;
        QGuiApplication::clipboard()->setText(respostaDeSom());
        escolhe(q == 1 ? f->mnPergunta1 : f->mnPergunta2, sorteio(2));
        break;
    }
  }

  const QString tela = f->quadro->textoDaTela();
  hub_.clear();
  const NoEditor editor = grava(*f, QStringLiteral("Cmd_Fim"));
  RC_TAG(editor.guardada ? std::string("stored") : editor.recusa.left(25).toStdString());
  if (editor.guardada) {
    lesson::Aula guardada;
    QString texto = *editor.guardada;
    RC_ASSERT(guardada.Le_TextoAula(texto).accepted);
    hub_.clear();
    NoInicio jogo = inicia(*editor.guardada, QStringLiteral("PERCURSO"));
    RC_ASSERT(jogo.forma != nullptr);
    auto& percurso = *static_cast<Percurso*>(jogo.forma);
    // Every road the pupil may pick is walked to its end by the search pupil,
    // from where her own player puts the piece she picks.
    for (int k = 1; k <= std::min(guardada.Pecas.ubound(1) - 1, 6); ++k) {
      if (Figura_Peca(guardada.Pecas, k + 1, 1).isEmpty() ||
          !RegrasPercurso::anda(Texto_Peca(guardada.Pecas, k + 1, 1)) ||
          !RegrasPercurso::temCaminho(Poligono_Peca(guardada.Pecas, k + 1, 1)))
        continue;
      clickOn(percurso.C[k]);
      RC_LOG() << "piece " << k << ": " << Poligono_Peca(guardada.Pecas, k + 1, 1).toStdString() << " figure "
               << percurso.estado.figura.Width << " x " << percurso.estado.figura.Height << "\n";
      RC_ASSERT(buscaPercurso(*percurso.Percurso_Ref, percurso.estado).completo);
    }
    const QString falha = alunoVenceOPercurso(*jogo.core, percurso, guardada, hub_);
    RC_LOG() << falha.toStdString() << "\n" << texto.toStdString() << "\n";
    RC_ASSERT(falha.isEmpty());
    return;
  }
  RC_ASSERT(!editor.recusa.isEmpty());
  RC_ASSERT(f->loaded());
  RC_ASSERT(f->quadro->textoDaTela() == tela);
  RC_ASSERT(recusaEmAlgumModo(tela, QStringLiteral("PERCURSO")) == std::optional<QString>(editor.recusa));
  // A road refused as too long needs more than the path's 100 reference
  // points for one every 10 units, as the author drew it.
  const QRegularExpression longa(QStringLiteral("^O caminho da Peça (\\d) é longo demais"));
  if (const QRegularExpressionMatch m = longa.match(editor.recusa); m.hasMatch()) {
    lesson::Aula naTela;
    QString t = tela;
    RC_ASSERT(naTela.Le_TextoAula(t).accepted);
    const QString estrada = Poligono_Peca(naTela.Pecas, m.captured(1).toInt() + 1, 1);
    RC_LOG() << "too long: " << estrada.toStdString() << "\n";
    RC_ASSERT(pontosNecessarios(estrada) > RegrasPercurso::kPontosReferencia);
  }
  desiste(*f, QStringLiteral("Cmd_Fim"));
}

// ---- The steering game's random author ---------------------------------------------------

QString pontosSorteados() {
  return *rc::gen::element(QString(), QStringLiteral("2"), QStringLiteral("0,5"), QStringLiteral("1.5"),
                           QStringLiteral("-1"), QStringLiteral("-0,5"), QStringLiteral("0"),
                           QStringLiteral("abc"));
}
QString regiaoSorteada() {
  switch (sorteio(5)) {
    case 0: return QString();
    case 1: return QStringLiteral("5/5&5/5&5/5");  // around no point
    default: {
      const int x = 5 + sorteio(45), y = 45 + sorteio(51);
      return retangulo(x, y, x + 40, y - 40);
    }
  }
}
QString tempoDoJogo() {
  return *rc::gen::element(QString(), QStringLiteral("0.1"), QStringLiteral("0,1"), QStringLiteral("0"),
                           QStringLiteral("abc"));
}

// The keypad direction (1 to 9, 5 none) from a point towards another, lesson
// percent (y up), and the key that gives it.
int direcaoPara(QPointF de, QPointF para, double folga) {
  const int dx = para.x() - de.x() > folga ? 1 : de.x() - para.x() > folga ? -1 : 0;
  const int dy = para.y() - de.y() > folga ? 1 : de.y() - para.y() > folga ? -1 : 0;
  return 5 + dx + 3 * dy;
}
int teclaDe(int direcao) {
  static const int teclas[] = {0, 35, 40, 34, 37, 0, 39, 36, 38, 33};
  return teclas[direcao];
}

// The pupil plays a steering lesson she was given: she picks a figure that
// moves and steers it to a spot where the bar rises (its region's points in
// the lesson's mode), well inside that region, fighting the drift. What kept
// her from winning; empty once the game is won and the lesson has ended.
QString alunoVenceOJogo(V_Game& f, const lesson::Aula& a, ::tavelo::test::FakeHub& hub) {
  const int modo = a.Modos(1).CodModo;
  const QString c1 = Poligono_Peca(a.Pecas, 1, 1), c2 = Poligono_Peca(a.Pecas, 1, 2);
  const std::array<int, 3> pontos = RegrasVGame::pontosRegiao(
      Texto_Peca(a.Pecas, 1, 1), Texto_Peca(a.Pecas, 1, 2), Texto_Peca(a.Pecas, 1, 3));
  const auto sobe = [&](int x, int y) {
    return RegrasVGame::sobe(modo, RegrasVGame::regiao(c1, c2, x, y), pontos);
  };
  // The spot furthest inside the places that raise the bar (its neighbours
  // at 8, else 4, 2 or 1 percent all do), and of those the furthest from the
  // field's edges, where the drift knocks the figure off.
  std::optional<QPointF> alvo;
  const auto longeDaBorda = [](QPointF p) { return std::min({p.x(), 100 - p.x(), p.y(), 100 - p.y()}); };
  for (int margem = 8; margem >= 1 && !alvo; margem /= 2) {
    for (int y = 3; y <= 97; ++y) {
      for (int x = 3; x <= 97; ++x) {
        bool todos = true;
        for (int dy = -margem; dy <= margem && todos; dy += margem)
          for (int dx = -margem; dx <= margem && todos; dx += margem) todos = sobe(x + dx, y + dy);
        if (todos && (!alvo || longeDaBorda(QPointF(x, y)) > longeDaBorda(*alvo))) alvo = QPointF(x, y);
      }
    }
  }
  if (!alvo) return QStringLiteral("no spot to steer to: ") + c1 + QStringLiteral(" | ") + c2;
  int figura = 0;
  for (int k = 1; k <= std::min(a.Pecas.ubound(1) - 1, 6) && figura == 0; ++k) {
    const QString t = Texto_Peca(a.Pecas, k + 1, 1);
    if (!Figura_Peca(a.Pecas, k + 1, 1).isEmpty() && !t.isEmpty() &&
        spatial::timerInterval(spatial::stepSeconds(t) * 1000) > 0)
      figura = k;
  }
  if (figura == 0) return QStringLiteral("no figure moves");
  clickOn(f.C[figura]);
  for (int passo = 0; passo < kPassos && f.loaded() && !f.Fim_Jogo; ++passo) {
    int d = direcaoPara(RegrasVGame::centroPercentual(f.figura, f.campo), *alvo, 2);
    // At the spot she still steers, to and fro: the bar rises for her steering.
    if (d == 5) d = passo % 2 == 0 ? 4 : 6;
    pressKey(f, teclaDe(d));
    f.Timer1_Timer();
    if (passo % 3 == 2 && f.loaded() && !f.Fim_Jogo) f.Timer2_Timer();
  }
  // The lesson's end may come from the event loop (the last feedback first).
  if (hub.waitFor(MSG_PROXIMA, 1, 20000) && hub.count(MSG_PROXIMA) == 1) return QString();
  const QPointF c = RegrasVGame::centroPercentual(f.figura, f.campo);
  return QStringLiteral(
             "not won: mode %1 points %2/%3/%4 spot %5/%6 figure at %7/%8 bar %9 regions %10 | %11")
      .arg(modo)
      .arg(pontos[0])
      .arg(pontos[1])
      .arg(pontos[2])
      .arg(alvo->x())
      .arg(alvo->y())
      .arg(c.x())
      .arg(c.y())
      .arg(f.PB->value())
      .arg(c1, c2);
}

// The author opens a steering lesson (regions, points and figures as drawn)
// and edits it through the editor's widgets: points with a decimal comma,
// contours typed or from the outline tool (answered or cancelled: nothing
// changes), times, figures given and taken away, modes added and removed.
// Her "Sim" stores a lesson a pupil wins in her own player, or is refused in
// the words the start refuses the screen's lesson with, the screen as it was.
RC_GTEST_FIXTURE_PROP(Editores, ASteeringGameARandomAuthorStoresIsWonAndOneRefusedIsRefusedAtItsStart, ()) {
  const int modo = *rc::gen::element(1, 1, 2, 3);
  const int pecas = 1 + sorteio(6);
  lesson::Aula a = aulaDe(pecas + 1, 3, 1, modo, QStringLiteral("F"));
  a.Pecas(1, 1).Figura = figuraDe(0);
  a.Pecas(1, 1).Contorno = regiaoSorteada();
  a.Pecas(1, 2).Contorno = regiaoSorteada();
  for (int j = 1; j <= 3; ++j) a.Pecas(1, j).Texto = pontosSorteados();
  for (int k = 1; k <= pecas; ++k) {
    // The first figure most often moves.
    const bool anda = k == 1 && chance(70);
    if (anda || chance(70)) a.Pecas(k + 1, 1).Figura = figuraDe(k);
    a.Pecas(k + 1, 1).Texto =
        anda ? *rc::gen::element(QStringLiteral("0.1"), QStringLiteral("0,1")) : tempoDoJogo();
  }
  auto* f = static_cast<V_Game*>(abre(a, QStringLiteral("V_GAME")));
  RC_ASSERT(f != nullptr);
  lesson::PieceTable& copia = core_.services().authoringCopy().Pecas_Montagem;

  const int acoes = sorteio(10);
  for (int acao = 0; acao < acoes; ++acao) {
    const int k = 1 + sorteio(6);
    const int j = 1 + sorteio(3);
    switch (sorteio(7)) {
      case 0: {  // the outline tool on a region
        const QString antes = f->Txt_Contorno[j]->text();
        const QString resposta =
            *rc::gen::element(QString(), retangulo(20, 80, 80, 20), retangulo(0, 50, 50, 0));
        {
          OutlineTool ravesk(resposta);
          f->Cmd_Contorno[j]->click();
          RC_ASSERT(ravesk.calls.size() == 1);
        }
        const QString esperado = resposta.isEmpty() ? antes : resposta;
        RC_ASSERT(f->Txt_Contorno[j]->text() == esperado);
        RC_ASSERT(Poligono_Peca(copia, 1, j) == esperado);
        break;
      }
      case 1: digita(f->Txt_Contorno[j], regiaoSorteada()); break;
      case 2: digita(f->TxtPontua[j], pontosSorteados()); break;
      case 3:
        if (!f->Txt_Velocidade[k]->isReadOnly()) digita(f->Txt_Velocidade[k], tempoDoJogo());
        break;
      case 4:  // a figure given, or taken away
        f->Peca_Atual = k;
        QGuiApplication::clipboard()->setText(respostaDeFigura(k));
        escolhe(f->mnFigPcs, sorteio(2));
        break;
      case 5: {  // a mode added
        QuadroMontagem& m = *f->quadro;
        m.Cmd_Insere->click();
        m.Cmb_Modo->setCurrentIndex(sorteio(2));
        m.Cmd_Ok->click();
        break;
      }
      default: {  // a mode taken out of the list
        QuadroMontagem& m = *f->quadro;
        // Now and then the author takes the last one too.
        if (m.Lst_Modo->count() == 0 || (m.Lst_Modo->count() == 1 && chance(70))) break;
        m.Lst_Modo->setCurrentRow(sorteio(m.Lst_Modo->count()));
        emit m.Lst_Modo->Click();
        m.Cmd_Retira->click();
        break;
      }
    }
  }

  const QString tela = f->quadro->textoDaTela();
  hub_.clear();
  const NoEditor editor = grava(*f, QStringLiteral("Cmd_Fim"));
  RC_TAG(editor.guardada ? std::string("stored") : editor.recusa.left(25).toStdString());
  if (editor.guardada) {
    lesson::Aula guardada;
    QString texto = *editor.guardada;
    RC_ASSERT(guardada.Le_TextoAula(texto).accepted);
    // Each of its modes starts; the pupil wins the first, which the hub's walk starts in.
    for (const lesson::ModoAula& m : guardada.Modos) {
      lesson::Aula so = guardada;
      so.Modos.redim(1);
      so.Modos(1) = m;
      hub_.clear();
      NoInicio jogo = inicia(so.Monta_TextoAula(), QStringLiteral("V_GAME"));
      RC_ASSERT(jogo.forma != nullptr);
      if (&m == &*guardada.Modos.begin()) {
        const QString falha = alunoVenceOJogo(*static_cast<V_Game*>(jogo.forma), so, hub_);
        RC_LOG() << falha.toStdString() << "\n";
        RC_ASSERT(falha.isEmpty());
      }
    }
    return;
  }
  const bool semModo = f->quadro->Lst_Modo->count() == 0;
  RC_ASSERT(!editor.recusa.isEmpty());
  RC_ASSERT(f->loaded());
  RC_ASSERT(f->quadro->textoDaTela() == tela);
  // An empty mode list is the editor's own refusal: the lesson has no mode to play.
  if (semModo) {
    RC_ASSERT(editor.recusa == QStringLiteral("Não há nenhum Modo selecionado!"));
  } else {
    RC_ASSERT(recusaEmAlgumModo(tela, QStringLiteral("V_GAME")) == std::optional<QString>(editor.recusa));
  }
  desiste(*f, QStringLiteral("Cmd_Fim"));
}

}  // namespace
}  // namespace tavelo::player::test
