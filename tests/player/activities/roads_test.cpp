// Every road by which a lesson leaves the player or is replaced: the hub's
// next lesson (2060) and end (2071), the author's and the pupil's keys (F2,
// F3, F4, F5, F6, F9, F10) and the control panel's buttons and mode bars.
//
// Over each authoring screen (the grid's panel, the steering game's and the
// path's editors; the balance, which has no editor, plays in authoring) with
// an edit of the author's, no road drops the edit without the question of the
// editors' own end button: "Sim" stores it with the hub first, "Não" lets it
// go, "Cancelar" keeps the screen, its edit, its mode and the lesson shown.
// An unedited screen goes without a question. Over a lesson where the pupil
// earned rewards, the lesson that comes next starts from its own state: its
// reward row empty (the same lesson sent again too: another pupil's, another
// run's), no answers; only the pupil's own restart keeps her row.
#include <QAbstractSlider>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <memory>

#include "common/lesson/formato_aula.h"
#include "common/transport/hub.h"
#include "common/transport/mod_kestal.h"
#include "common/util/handler_gate.h"
#include "player/activities/attention/atencao.h"
#include "player/activities/balance/balanca.h"
#include "player/activities/grid/cruzada.h"
#include "player/activities/path/percurso.h"
#include "player/activities/registro.h"
#include "player/activities/spatial/spatial_fixture.h"
#include "player/activities/steering/v_game.h"
#include "player/forms/panel/ctr.h"
#include "support/demo_lessons.h"
#include "support/input.h"

namespace tavelo::player::test {
namespace {

const QString kPergunta = QStringLiteral("Deseja gravar as alterações antes de sair?");

// ---- The authoring screens ----------------------------------------------------------------

// A screen's lesson: two modes, the first with a sub-mode of 2, so that every
// mode key and bar has somewhere to go.
lesson::Aula comModos(lesson::Aula a, int codigo) {
  a.Modos.redim(2);
  for (int m = 1; m <= 2; ++m) {
    a.Modos(m).CodAtividade = 1;
    a.Modos(m).CodModo = static_cast<std::int16_t>(m);
    a.Modos(m).ComFigura = true;
  }
  a.Modos(1).Opcao = QStringLiteral("2");
  a.CodAula = codigo;
  return a;
}

struct Tela {
  const char* nome;
  const char* tipo;
  lesson::Aula (*aula)(int codigo);
  bool editor;
  // The form hands the keys to the hot keys: the path's editor keeps them for its fields.
  bool teclas = true;
};

void PrintTo(const Tela& t, std::ostream* os) { *os << t.nome; }

const Tela kTelas[] = {
    {"Grid", "CRUZADA",
     [](int codigo) {
       lesson::Aula a = lessonOf(2, 1);
       a.Pecas(1, 1).Texto = QStringLiteral("10/10");
       a.Pecas(2, 1).Texto = QStringLiteral("CASA$23$2");
       return comModos(a, codigo);
     },
     true},
    {"Steering", "V_GAME",
     [](int codigo) {
       return comModos(aulaDe(3, 1, 1, 1, QStringLiteral("F"),
                              [](lesson::PieceTable& p) {
                                p(1, 1).Figura = QStringLiteral("campo");
                                p(1, 1).Contorno = QStringLiteral("0/0&50/0&50/100&0/100");
                                p(2, 1).Figura = QStringLiteral("bola");
                                p(2, 1).Texto = QStringLiteral("1");
                                p(3, 1).Figura = QStringLiteral("sol");
                              }),
                       codigo);
     },
     true},
    {"Path", "PERCURSO",
     [](int codigo) {
       return comModos(aulaDe(3, 2, 1, 1, QStringLiteral("F"),
                              [](lesson::PieceTable& p) {
                                p(1, 1).Figura = QStringLiteral("campo");
                                p(1, 2).Figura = QStringLiteral("fim");
                                p(2, 1).Figura = QStringLiteral("carro01");
                                p(2, 1).Contorno = QStringLiteral("10/50&30/50");
                                p(2, 1).Texto = QStringLiteral("0.2");
                              }),
                       codigo);
     },
     true, false},
    {"Balance", "BALANCA",
     [](int codigo) {
       // Two pieces whose zones are the background's top and bottom halves.
       return comModos(aulaDe(3, 3, 1, 1, QStringLiteral("F"),
                              [](lesson::PieceTable& p) {
                                p(1, 1).Figura = QStringLiteral("campo");
                                p(1, 2).Figura = QStringLiteral("prato");
                                p(1, 2).Texto = QStringLiteral("2");
                                p(1, 3).Figura = QStringLiteral("marca");
                                p(2, 1).Figura = QStringLiteral("bola");
                                p(2, 1).Contorno = QStringLiteral("0/50&100/50&100/100&0/100");
                                p(2, 1).Texto = QStringLiteral("1");
                                p(2, 1).Valor = 1;
                                p(3, 1).Figura = QStringLiteral("sol");
                                p(3, 1).Contorno = QStringLiteral("0/0&100/0&100/50&0/50");
                                p(3, 1).Texto = QStringLiteral("2");
                                p(3, 1).Valor = 2;
                              }),
                       codigo);
     },
     false},
};

// ---- The roads --------------------------------------------------------------------------

// What a road does once nothing stops it: the message the hub hears for it.
// The hub's other messages (the chooser's lists, the games list, a marks
// file) are no road: the screen stays as it is.
enum class Efeito { Proxima, Anterior, Encerra, Recarrega, NovaAula, Nenhum };

struct Estrada {
  const char* nome;
  Efeito efeito;
};

void PrintTo(const Estrada& e, std::ostream* os) { *os << e.nome; }

// The keys' roads: none on a screen that keeps the keys for itself.
bool ehTecla(const Estrada& e) { return e.nome[0] == 'F'; }

const Estrada kEstradas[] = {
    {"HubLesson", Efeito::NovaAula},  {"F3", Efeito::Proxima},         {"F4", Efeito::Anterior},
    {"F10", Efeito::Encerra},         {"F2", Efeito::Recarrega},       {"F6", Efeito::Recarrega},
    {"F9", Efeito::Recarrega},        {"Proxima", Efeito::Proxima},    {"Anterior", Efeito::Anterior},
    {"Termina", Efeito::Encerra},     {"Modifica", Efeito::Recarrega}, {"S_Modo", Efeito::Recarrega},
    {"S_SubModo", Efeito::Recarrega}, {"HubChoice", Efeito::Nenhum},   {"HubGames", Efeito::Nenhum},
    {"HubMarks", Efeito::Nenhum},
};

quint32 mensagemDo(Efeito e) {
  switch (e) {
    case Efeito::Proxima: return MSG_PROXIMA;
    case Efeito::Anterior: return MSG_ANTERIOR;
    case Efeito::Encerra: return MSG_ENCERRA;
    case Efeito::Recarrega:
    case Efeito::NovaAula: return MSG_DADOS_JOGO;  // each load says it is ready
    case Efeito::Nenhum: return MSG_DADOS_JOGO;    // no load
  }
  return 0;
}

class Estradas : public SpatialFixture {
 protected:
  void SetUp() override {
    SpatialFixture::SetUp();
    hub_.emplace(caption::ScriptManager);
  }

  // The lesson shown in authoring mode (/MT:), and its form.
  FormaAtividade& abre(const Tela& t, int codigo = 9141) {
    const lesson::Aula a = t.aula(codigo);
    core_.coreState().Linha_Comando = QStringLiteral("/HOOK: /CNF:") + cfg_ + QStringLiteral(" /MT:");
    core_.TrataWM_COPYDATA(hub_->handle(), MSG_TEXTO_AULA, texto(t, codigo));
    return *core_.forms()->formForKind(QString::fromLatin1(t.tipo));
  }
  static QString texto(const Tela& t, int codigo) {
    return t.aula(codigo).Monta_TextoAula() + QStringLiteral("<TA>") + QString::fromLatin1(t.tipo);
  }

  // The grid's picture point inside cell i.
  static QPoint naCelula(Cruzada& f, int i) {
    for (int y = 2; y < f.PFundo->height(); y += 4)
      for (int x = 2; x < f.PFundo->width(); x += 4)
        if (f.PFundo->celulaEm(QPoint(x, y)) == i) return f.PFundo->mapTo(&f, QPoint(x + 3, y + 3));
    return {};
  }

  // The author's edit, through the screen: a letter typed into an empty cell
  // of the grid, a new time for the first piece of the steering game and the path.
  static void edita(const Tela& t, FormaAtividade& f) {
    if (auto* g = qobject_cast<Cruzada*>(&f)) {
      const QPoint p = naCelula(*g, 45);
      ASSERT_FALSE(p.isNull());
      QTest::mouseClick(g->windowHandle(), Qt::LeftButton, {}, p);
      QTest::keyClicks(g, QStringLiteral("Z"));
      ASSERT_EQ(g->Letra.celula(45).texto, QStringLiteral("Z"));
      return;
    }
    QLineEdit* tempo = velocidade(f);
    ASSERT_NE(tempo, nullptr) << t.nome;
    QTest::keyClick(tempo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(tempo, QStringLiteral("0.7"));
    ASSERT_EQ(tempo->text(), QStringLiteral("0.7"));
  }
  static QLineEdit* velocidade(FormaAtividade& f) {
    if (auto* v = qobject_cast<V_Game*>(&f)) return v->Txt_Velocidade[1];
    if (auto* p = qobject_cast<Percurso*>(&f)) return p->Txt_Velocidade[1];
    return nullptr;
  }
  // The edit as the screen shows it now.
  static bool mostraEdicao(FormaAtividade& f) {
    if (auto* g = qobject_cast<Cruzada*>(&f)) return g->Letra.celula(45).texto == QLatin1String("Z");
    QLineEdit* tempo = velocidade(f);
    return tempo && tempo->text() == QLatin1String("0.7");
  }
  // The edit in a lesson text sent to be stored.
  static bool guardaEdicao(const QString& textoAula) {
    lesson::Aula a;
    QString t = textoAula;
    if (!a.Le_TextoAula(t).accepted) return false;
    for (int i = 1; i <= a.Pecas.ubound(1); ++i)
      if (a.Pecas(i, 1).Texto == QLatin1String("Z$45$2") || a.Pecas(i, 1).Texto == QLatin1String("0.7"))
        return true;
    return false;
  }

  // Takes the road over the screen of that form.
  void toma(const Estrada& e, FormaAtividade& f, const Tela& t) {
    const QString nome = QString::fromLatin1(e.nome);
    Ctr& painel = core_.panel();
    if (nome.startsWith(QLatin1String("Hub"))) {
      // As the transport delivers it: the hub waits for the answer.
      const HandlerGate::PeerWaits hub(core_.gate());
      const struct {
        const char* estrada;
        quint32 codigo;
        QString texto;
      } mensagens[] = {
          {"HubLesson", MSG_TEXTO_AULA, texto(t, 9142)},
          {"HubChoice", MSG_ESCOLHA, QStringLiteral("(ROTS)Roteiro\t9005\r\n")},
          {"HubGames", MSG_DADOS_JOGO, QStringLiteral("9001#JOGO1.EXE;Corrida;Um jogo")},
          {"HubMarks", MSG_ARQ_MARCAS, QStringLiteral(" /AM:") + pasta_ + QStringLiteral("/a.mar")}};
      for (const auto& m : mensagens) {
        if (nome == QLatin1String(m.estrada)) {
          EXPECT_TRUE(core_.TrataWM_COPYDATA(hub_->handle(), m.codigo, m.texto));
        }
      }
    } else if (nome.startsWith(QLatin1Char('F'))) {
      key(f, 111 + nome.mid(1).toInt());
    } else if (nome == QLatin1String("S_Modo")) {
      painel.S_Modo->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    } else if (nome == QLatin1String("S_SubModo")) {
      painel.S_SubModo->triggerAction(QAbstractSlider::SliderSingleStepSub);
    } else {
      QTest::mouseClick(named<QPushButton>(painel, nome), Qt::LeftButton);
    }
    // Whatever the road posted (the hub's lesson waits for the hub's answer) runs.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }

  int perguntas() const { return boxesWith(kPergunta); }
  // The screen a test's roads are taken over.
  Tela tela_ = kTelas[0];
};

// The table is the player's list of authoring screens: every kind whose form
// holds an author's work is in it as an editor, and no other kind is.
TEST_F(Estradas, EveryKindWithAnEditorIsSwept) {
  for (const QString& tipo : activityKinds()) {
    SCOPED_TRACE(tipo.toStdString());
    FormaAtividade* f = core_.forms()->formForKind(tipo);
    ASSERT_NE(f, nullptr);
    const bool editor = dynamic_cast<AuthoringWork*>(f) != nullptr;
    const auto t = std::find_if(std::begin(kTelas), std::end(kTelas),
                                [&](const Tela& x) { return tipo == QString::fromUtf8(x.tipo); });
    EXPECT_EQ(t != std::end(kTelas) && t->editor, editor);
  }
}

// Each demo lesson of a kind with an editor, opened on its authoring screen
// and left untouched, goes on the first road without a question: nothing the
// screen does as it opens passes for the author's work.
TEST_F(Estradas, EveryDemoLessonLeavesItsUntouchedEditorWithoutAQuestion) {
  const QString cfg = ::tavelo::test::configuracaoDemo();
  ASSERT_FALSE(cfg.isEmpty());
  bool algum = false;
  for (const ::tavelo::test::AulaDemo& a : ::tavelo::test::aulasDemo()) {
    FormaAtividade* f = core_.forms()->formForKind(a.tipo.toUpper());
    if (!f || !dynamic_cast<AuthoringWork*>(f)) continue;
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(a.codigo).arg(a.tipo).toStdString());
    core_.coreState().Linha_Comando = QStringLiteral("/HOOK: /CNF:") + cfg + QStringLiteral(" /MT:");
    core_.TrataWM_COPYDATA(hub_->handle(), MSG_TEXTO_AULA, a.texto + QStringLiteral("<TA>") + a.tipo);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    if (!f->loaded()) {
      ADD_FAILURE() << "not opened";
      continue;
    }
    algum = true;
    boxes_.clear();
    hub_->clear();
    QTest::mouseClick(named<QPushButton>(core_.panel(), "Proxima"), Qt::LeftButton);
    EXPECT_EQ(perguntas(), 0);
    // The screen went.
    EXPECT_FALSE(f->loaded());
  }
  EXPECT_TRUE(algum);
}

class CadaEstrada : public Estradas, public ::testing::WithParamInterface<std::tuple<Tela, Estrada>> {};

// Unedited, every road goes at once; edited, the author is asked once and his
// answer is done: "Sim" stores the edit before the road goes on, "Não" lets
// it go, "Cancelar" keeps everything as it stands.
TEST_P(CadaEstrada, AnEditLeavesOnlyByTheAuthorsAnswer) {
  const auto& [t, e] = GetParam();
  const quint32 efeito = mensagemDo(e.efeito);
  // A key the screen keeps for itself is no road: nothing is asked, nothing goes.
  const bool estrada = e.efeito != Efeito::Nenhum && (t.teclas || !ehTecla(e));
  struct Caso {
    const char* nome;
    bool editado;
    int resposta;
    bool recusada = false;  // no hub takes the save: the screen stays as "Cancelar" keeps it
  };
  const Caso casos[] = {{"Unedited", false, 0},
                        {"Sim", true, vbYes},
                        {"Nao", true, vbNo},
                        {"Cancelar", true, vbCancel},
                        {"SimNoHubTakesIt", true, vbYes, true}};
  for (const Caso& c : casos) {
    if (c.editado && !t.editor) continue;
    SCOPED_TRACE(c.nome);
    hub_.emplace(caption::ScriptManager);
    if (c.recusada) hub_->refuse(MSG_GRAVA_AULA);
    FormaAtividade& f = abre(t);
    ASSERT_TRUE(f.loaded());
    if (c.editado) edita(t, f);
    if (HasFatalFailure()) return;
    hub_->clear();
    boxes_.clear();
    if (c.resposta) boxes_.setNextAnswer(c.resposta);
    struct {
      int indice, subModo, modo, inicios;
    } antes{core_.coreState().Indice_Modo, core_.coreState().SubModo, core_.coreState().Modo,
            core_.coreState().lessonStarts};
    toma(e, f, t);

    EXPECT_EQ(perguntas(), c.editado && estrada ? 1 : 0);
    const bool vai = estrada && c.resposta != vbCancel && !c.recusada;
    // The hub's lesson the player did not take: the hub hears so, once.
    EXPECT_EQ(hub_->count(MSG_AULA_NAO_TOMADA), e.efeito == Efeito::NovaAula && estrada && !vai ? 1 : 0);
    EXPECT_EQ(hub_->count(MSG_GRAVA_AULA), estrada && c.resposta == vbYes ? 1 : 0);
    if (hub_->count(MSG_GRAVA_AULA) == 1) {
      EXPECT_TRUE(guardaEdicao(hub_->texts(MSG_GRAVA_AULA).front()));
      // Stored first, then the road.
      EXPECT_EQ(hub_->messages().front().code, MSG_GRAVA_AULA);
    }
    // A lesson whose first mode has a sub-mode may load its form twice as it starts.
    if (e.efeito == Efeito::NovaAula)
      EXPECT_EQ(hub_->count(efeito) > 0, vai);
    else
      EXPECT_EQ(hub_->count(efeito), vai ? 1 : 0);
    const CoreState& depois = core_.coreState();
    if (!estrada) {
      EXPECT_TRUE(f.loaded());
      EXPECT_EQ(mostraEdicao(f), c.editado);
    } else if (!vai) {
      // The screen, its edit, its mode and its lesson stay.
      EXPECT_TRUE(f.loaded());
      EXPECT_TRUE(mostraEdicao(f));
      EXPECT_EQ(depois.Indice_Modo, antes.indice);
      EXPECT_EQ(depois.SubModo, antes.subModo);
      EXPECT_EQ(depois.Modo, antes.modo);
      EXPECT_EQ(depois.lessonStarts, antes.inicios);
      EXPECT_EQ(core_.panel().S_Modo->value(), antes.indice);
      EXPECT_EQ(core_.panel().S_SubModo->value(), antes.subModo);
      // A second try, answered "Não", goes.
      boxes_.setNextAnswer(vbNo);
      toma(e, f, t);
      EXPECT_EQ(perguntas(), 2);
      EXPECT_GE(hub_->count(efeito), 1);
    } else if (e.efeito == Efeito::NovaAula) {
      EXPECT_EQ(depois.lessonStarts, antes.inicios + 1);
    } else if (e.efeito == Efeito::Recarrega && t.editor) {
      // Started again from the lesson: with the edit once it was stored.
      EXPECT_TRUE(f.loaded());
      EXPECT_EQ(mostraEdicao(f), c.resposta == vbYes);
    }
    if (HasFailure()) return;
    // Nothing is left open for the next case.
    core_.Interrompe_Aula();
  }
}

INSTANTIATE_TEST_SUITE_P(Roads, CadaEstrada,
                         ::testing::Combine(::testing::ValuesIn(kTelas), ::testing::ValuesIn(kEstradas)),
                         [](const ::testing::TestParamInfo<std::tuple<Tela, Estrada>>& info) {
                           return std::string(std::get<0>(info.param).nome) + "_" +
                                  std::get<1>(info.param).nome;
                         });

// The hub's end asks nothing: it is the hub that goes. An edited screen stays
// with its edit (its save goes to the next hub); an unedited one ends with the player.
class FimDoHub : public Estradas, public ::testing::WithParamInterface<std::tuple<Tela, bool>> {};

TEST_P(FimDoHub, KeepsOnlyAnEditedScreen) {
  const auto& [t, editado] = GetParam();
  FormaAtividade& f = abre(t);
  ASSERT_TRUE(f.loaded());
  if (editado) edita(t, f);
  boxes_.clear();
  EXPECT_TRUE(core_.TrataWM_COPYDATA(hub_->handle(), MSG_ENCERRA, QString()));
  QApplication::processEvents();
  EXPECT_EQ(perguntas(), 0);
  EXPECT_EQ(core_.ended(), !editado);
  EXPECT_EQ(f.loaded(), editado);
  if (editado) {
    EXPECT_TRUE(mostraEdicao(f));
  }
}

// Every screen unedited, and each editor edited.
std::vector<std::tuple<Tela, bool>> telasDoFim() {
  std::vector<std::tuple<Tela, bool>> r;
  for (const Tela& t : kTelas) {
    r.emplace_back(t, false);
    if (t.editor) r.emplace_back(t, true);
  }
  return r;
}

INSTANTIATE_TEST_SUITE_P(Screens, FimDoHub, ::testing::ValuesIn(telasDoFim()),
                         [](const ::testing::TestParamInfo<std::tuple<Tela, bool>>& info) {
                           return std::string(std::get<0>(info.param).nome) +
                                  (std::get<1>(info.param) ? "_Edited" : "_Unedited");
                         });

// A lesson the hub sends while the question is open waits for the answer and
// then runs: nothing it brings is lost or run inside the question.
TEST_F(Estradas, TheHubsMessagesWaitForTheQuestion) {
  const Tela& t = kTelas[0];
  FormaAtividade& f = abre(t);
  edita(t, f);
  const int inicios = core_.coreState().lessonStarts;
  boxes_.whileOpen(kPergunta, [&] {
    // Another lesson while the author thinks: queued, and taken.
    EXPECT_TRUE(core_.TrataWM_COPYDATA(hub_->handle(), MSG_TEXTO_AULA, texto(t, 9143)));
    EXPECT_EQ(core_.coreState().lessonStarts, inicios);
  });
  boxes_.setNextAnswer(vbCancel);
  key(f, 114);  // F3
  EXPECT_EQ(perguntas(), 1);
  // The waiting lesson asks again over the kept edit; "Não" lets it run.
  boxes_.setNextAnswer(vbNo);
  EXPECT_TRUE(
      ::tavelo::test::FakeHub::waitUntil([&] { return core_.coreState().lessonStarts == inicios + 1; }));
  EXPECT_EQ(perguntas(), 2);
  EXPECT_EQ(core_.Aula().CodAula, 9143);
  EXPECT_EQ(hub_->count(MSG_PROXIMA), 0);
}

// The hub's lesson asks over an edited screen once the hub has its answer,
// the panel's "Proxima" at once; what the hubs send while the author thinks
// waits for his answer and then does what it would have done over the screen
// he left or kept: a lesson asks again over a kept edit, an end keeps only
// an edit still unsaved.
enum class Vem { Licao, Fim };
struct Durante {
  const char* nome;
  // Who asks: the hub's lesson 9142, the panel's "Proxima", the editor's own end button.
  enum Gatilho { Hub, Painel, Fim } gatilho;
  std::vector<Vem> mensagens;
  QList<int> respostas;
  int perguntas;
  int codigo;  // the lesson shown at the end (0: the player ended)
  bool grava;
  int naoTomadas = 0;  // the hub's lessons the player told the hub it did not take
};
void PrintTo(const Durante& d, std::ostream* os) { *os << d.nome; }

const Durante kDurante[] = {
    {"LessonNao", Durante::Hub, {Vem::Licao}, {vbNo}, 1, 9143, false},
    {"LessonSim", Durante::Hub, {Vem::Licao}, {vbYes}, 1, 9143, true},
    {"LessonCancelarNao", Durante::Hub, {Vem::Licao}, {vbCancel, vbNo}, 2, 9143, false, 1},
    {"LessonCancelarCancelar", Durante::Hub, {Vem::Licao}, {vbCancel, vbCancel}, 2, 9141, false, 2},
    {"EndSim", Durante::Hub, {Vem::Fim}, {vbYes}, 1, 0, true},
    {"EndNao", Durante::Hub, {Vem::Fim}, {vbNo}, 1, 0, false},
    {"EndCancelar", Durante::Hub, {Vem::Fim}, {vbCancel}, 1, 9141, false},
    {"LessonThenEndNao", Durante::Hub, {Vem::Licao, Vem::Fim}, {vbNo}, 1, 0, false},
    {"LessonThenEndCancelar", Durante::Hub, {Vem::Licao, Vem::Fim}, {vbCancel}, 1, 9141, false},
    {"NextLessonNao", Durante::Painel, {Vem::Licao}, {vbNo}, 1, 9143, false},
    {"NextLessonCancelarSim", Durante::Painel, {Vem::Licao}, {vbCancel, vbYes}, 2, 9143, true},
    {"NextEndSim", Durante::Painel, {Vem::Fim}, {vbYes}, 1, 0, true},
    {"NextEndCancelar", Durante::Painel, {Vem::Fim}, {vbCancel}, 1, 9141, false},
    {"NextLessonThenEndCancelar", Durante::Painel, {Vem::Licao, Vem::Fim}, {vbCancel}, 1, 9141, false},
    {"EndButtonLessonSim", Durante::Fim, {Vem::Licao}, {vbYes}, 1, 9143, true},
    {"EndButtonLessonCancelarNao", Durante::Fim, {Vem::Licao}, {vbCancel, vbNo}, 2, 9143, false},
    {"EndButtonEndCancelar", Durante::Fim, {Vem::Fim}, {vbCancel}, 1, 9141, false},
};

// The screens with an editor.
std::vector<Tela> editores() {
  std::vector<Tela> r;
  for (const Tela& t : kTelas)
    if (t.editor) r.push_back(t);
  return r;
}

class DuranteAPergunta : public Estradas, public ::testing::WithParamInterface<std::tuple<Tela, Durante>> {};

TEST_P(DuranteAPergunta, WhatComesDuringTheHubsLessonQuestionWaitsForTheAnswer) {
  const auto& [t, c] = GetParam();
  FormaAtividade& f = abre(t);
  edita(t, f);
  if (HasFatalFailure()) return;
  hub_->clear();
  boxes_.clear();
  boxes_.setAnswers(c.respostas);
  boxes_.whileOpen(kPergunta, [&] {
    for (Vem v : c.mensagens) {
      if (v == Vem::Licao)
        core_.TrataWM_COPYDATA(hub_->handle(), MSG_TEXTO_AULA, texto(t, 9143));
      else
        core_.TrataWM_COPYDATA(hub_->handle(), MSG_ENCERRA, QString());
    }
  });
  if (c.gatilho == Durante::Painel) {
    QTest::mouseClick(named<QPushButton>(core_.panel(), "Proxima"), Qt::LeftButton);
  } else if (c.gatilho == Durante::Fim) {
    if (auto* g = qobject_cast<Cruzada*>(&f))
      QTest::mouseClick(g->BtFim, Qt::LeftButton);
    else
      QTest::mouseClick(named<QPushButton>(f, "Cmd_Fim"), Qt::LeftButton);
  } else {
    const HandlerGate::PeerWaits hub(core_.gate());
    EXPECT_TRUE(core_.TrataWM_COPYDATA(hub_->handle(), MSG_TEXTO_AULA, texto(t, 9142)));
  }
  ::tavelo::test::FakeHub::waitUntil([&] { return perguntas() >= c.perguntas && !core_.gate().busy(); },
                                     5000);
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  EXPECT_EQ(perguntas(), c.perguntas);
  EXPECT_EQ(hub_->count(MSG_GRAVA_AULA), c.grava ? 1 : 0);
  EXPECT_EQ(hub_->count(MSG_AULA_NAO_TOMADA), c.naoTomadas);
  if (c.codigo == 0) {
    EXPECT_TRUE(core_.ended());
  } else {
    EXPECT_FALSE(core_.ended());
    EXPECT_EQ(core_.Aula().CodAula, c.codigo);
    EXPECT_TRUE(f.loaded());
    if (c.codigo == 9141) {
      EXPECT_TRUE(mostraEdicao(f));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Messages, DuranteAPergunta,
                         ::testing::Combine(::testing::ValuesIn(editores()), ::testing::ValuesIn(kDurante)),
                         [](const ::testing::TestParamInfo<std::tuple<Tela, Durante>>& info) {
                           return std::string(std::get<0>(info.param).nome) + "_" +
                                  std::get<1>(info.param).nome;
                         });

// Hub A's lesson is on an edited screen; hub B's lesson asks over it, and B
// closes while the author thinks (its end comes during the question). B's
// lesson never shows, whatever the author answers (his answer still holds
// for his edit), so B's end ends nothing: the player stays with A's screen,
// hooked to A (no box, no end), and takes A's next lesson.
TEST_F(Estradas, AnotherHubsEndDuringItsLessonsQuestionLeavesTheAuthorsScreen) {
  const Tela t = editores().front();
  QWidget janelaB;
  janelaB.setWindowTitle(QStringLiteral("Série: 3"));
  const qint32 b = ModKestal::handleOf(&janelaB);
  for (const int resposta : {vbCancel, vbNo, vbYes}) {
    SCOPED_TRACE(resposta);
    FormaAtividade& f = abre(t);
    edita(t, f);
    if (HasFatalFailure()) return;
    boxes_.clear();
    hub_->clear();
    boxes_.setAnswers({resposta});
    boxes_.whileOpen(kPergunta, [&] { EXPECT_TRUE(core_.TrataWM_COPYDATA(b, MSG_ENCERRA, QString())); });
    {
      const HandlerGate::PeerWaits hub(core_.gate());
      EXPECT_TRUE(core_.TrataWM_COPYDATA(b, MSG_TEXTO_AULA, texto(t, 9142)));
    }
    ASSERT_TRUE(
        ::tavelo::test::FakeHub::waitUntil([&] { return perguntas() == 1 && !core_.gate().busy(); }, 5000));
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    EXPECT_FALSE(core_.ended());
    EXPECT_EQ(core_.Aula().CodAula, 9141) << "B's lesson showed";
    // The author's answer holds for his edit: kept on screen, or stored with A.
    if (resposta == vbCancel) {
      EXPECT_TRUE(mostraEdicao(f));
    }
    EXPECT_EQ(hub_->count(MSG_GRAVA_AULA), resposta == vbYes ? 1 : 0);
    EXPECT_EQ(boxesWith(MsgProblemaComunicacao), 0) << "the player let go of A";

    boxes_.setAnswers({vbNo});
    EXPECT_TRUE(core_.TrataWM_COPYDATA(hub_->handle(), MSG_TEXTO_AULA, texto(t, 9143)))
        << "A's next lesson was refused";
    EXPECT_TRUE(::tavelo::test::FakeHub::waitUntil([&] { return core_.Aula().CodAula == 9143; }, 5000));
    EXPECT_FALSE(core_.ended());
  }
}

// Hub A's lesson is on an edited screen; hub B's lesson asks over it, and B
// is gone while the author thinks (killed, or closed without an end). B's
// lesson never shows, whatever the author answers, and nothing of it goes to
// a hub that is not there (no ready, no box): the player stays with A's
// screen and takes A's next lesson.
TEST_F(Estradas, ALessonWhoseHubGoesDuringItsQuestionNeverShows) {
  const Tela t = editores().front();
  for (const int resposta : {vbCancel, vbNo, vbYes}) {
    SCOPED_TRACE(resposta);
    auto janelaB = std::make_unique<QWidget>();
    janelaB->setWindowTitle(QStringLiteral("Série: 3"));
    const qint32 b = ModKestal::handleOf(janelaB.get());
    FormaAtividade& f = abre(t);
    edita(t, f);
    if (HasFatalFailure()) return;
    boxes_.clear();
    hub_->clear();
    boxes_.setAnswers({resposta});
    boxes_.whileOpen(kPergunta, [&] { janelaB.reset(); });
    {
      const HandlerGate::PeerWaits hub(core_.gate());
      EXPECT_TRUE(core_.TrataWM_COPYDATA(b, MSG_TEXTO_AULA, texto(t, 9142)));
    }
    ASSERT_TRUE(
        ::tavelo::test::FakeHub::waitUntil([&] { return perguntas() == 1 && !core_.gate().busy(); }, 5000));
    ASSERT_EQ(janelaB, nullptr);
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    EXPECT_FALSE(core_.ended());
    EXPECT_EQ(core_.Aula().CodAula, 9141) << "the lesson of a hub gone showed";
    if (resposta == vbCancel) {
      EXPECT_TRUE(mostraEdicao(f));
    }
    EXPECT_EQ(hub_->count(MSG_GRAVA_AULA), resposta == vbYes ? 1 : 0);
    EXPECT_EQ(boxesWith(MsgProblemaComunicacao), 0) << "the player spoke to a hub that is gone";

    boxes_.setAnswers({vbNo});
    EXPECT_TRUE(core_.TrataWM_COPYDATA(hub_->handle(), MSG_TEXTO_AULA, texto(t, 9143)))
        << "A's next lesson was refused";
    EXPECT_TRUE(::tavelo::test::FakeHub::waitUntil([&] { return core_.Aula().CodAula == 9143; }, 5000));
    EXPECT_FALSE(core_.ended());
  }
}

// A save that no hub took leaves the edit on the screen and nowhere else:
// "Não" then gives it up, and the screen started again shows the lesson as
// the hub holds it, so that leaving it later cannot pass for leaving a
// stored edit. Each kind of edit of each editor: the word or the time typed,
// the mode list cut, the lesson attached to the grid.
TEST_F(Estradas, AnEditNoHubTookIsGoneOnceTheAuthorGivesItUp) {
  struct Edicao {
    const char* nome;
    // Makes the edit on the screen; the edit as the screen shows it.
    std::function<void(const Tela&, FormaAtividade&)> faz;
    std::function<bool(FormaAtividade&)> mostra;
  };
  const auto listaDeModos = [](FormaAtividade& f) -> QListWidget* {
    if (auto* g = qobject_cast<Cruzada*>(&f)) return g->Lst_Modo;
    if (auto* v = qobject_cast<V_Game*>(&f)) return v->quadro->Lst_Modo;
    if (auto* p = qobject_cast<Percurso*>(&f)) return p->quadro->Lst_Modo;
    return nullptr;
  };
  const Edicao edicoes[] = {
      {"Typed", [](const Tela& t, FormaAtividade& f) { edita(t, f); },
       [](FormaAtividade& f) { return mostraEdicao(f); }},
      {"ModeCut",
       [&](const Tela&, FormaAtividade& f) {
         QListWidget* lista = listaDeModos(f);
         ASSERT_NE(lista, nullptr);
         ASSERT_EQ(lista->count(), 2);
         QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                           lista->visualItemRect(lista->item(0)).center());
         auto* retira = named<QPushButton>(f, "Cmd_Retira");
         ASSERT_TRUE(retira->isEnabled());
         QTest::mouseClick(retira, Qt::LeftButton);
         ASSERT_EQ(lista->count(), 1);
       },
       [&](FormaAtividade& f) { return listaDeModos(f)->count() == 1; }},
      {"LessonAttached",
       [](const Tela&, FormaAtividade& f) {
         auto* g = qobject_cast<Cruzada*>(&f);
         if (!g) return;
         QGuiApplication::clipboard()->setText(QStringLiteral("Horas\t9163"));
         ::tavelo::test::clickThrough(named<QWidget>(*g, "CmdAula"));
         ::tavelo::test::clickInMenu(named<QMenu>(*g, "mnExecAula"), named<QAction>(*g, "mnInsereAula"));
         ASSERT_EQ(g->TxtAula->text(), QStringLiteral("Horas"));
       },
       [](FormaAtividade& f) {
         auto* g = qobject_cast<Cruzada*>(&f);
         return g && g->TxtAula->text() == QLatin1String("Horas");
       }},
  };
  for (const Tela& t : kTelas) {
    if (!t.editor) continue;
    for (const Edicao& e : edicoes) {
      if (QLatin1String(e.nome) == QLatin1String("LessonAttached") &&
          QLatin1String(t.tipo) != QLatin1String("CRUZADA"))
        continue;
      SCOPED_TRACE(std::string(t.nome) + " " + e.nome);
      FormaAtividade& f = abre(t);
      e.faz(t, f);
      if (HasFatalFailure()) return;
      hub_->refuse(MSG_GRAVA_AULA);
      boxes_.clear();
      // "Sim" on a restart: the hub does not take the save, the screen stays.
      boxes_.setAnswers({vbYes, vbOK});
      QTest::mouseClick(named<QPushButton>(core_.panel(), "Modifica"), Qt::LeftButton);
      for (int i = 0; i < 5; ++i) QApplication::processEvents();
      ASSERT_TRUE(f.loaded());
      ASSERT_TRUE(e.mostra(f));
      // "Não" on the next restart: the screen comes back as the lesson was stored.
      boxes_.setAnswers({vbNo});
      QTest::mouseClick(named<QPushButton>(core_.panel(), "Modifica"), Qt::LeftButton);
      for (int i = 0; i < 5; ++i) QApplication::processEvents();
      EXPECT_EQ(perguntas(), 2);
      ASSERT_TRUE(f.loaded());
      EXPECT_FALSE(e.mostra(f));
      // ... and goes without a question, its lesson as it came.
      boxes_.clear();
      QTest::mouseClick(named<QPushButton>(core_.panel(), "Modifica"), Qt::LeftButton);
      EXPECT_EQ(perguntas(), 0);
    }
  }
}

// The author answers "Sim" and keeps, at the manager's question, what
// another save stored: the manager answers false and sends that lesson back
// inside its answer. Nothing else is asked and no refusal is shown; a lesson
// of the hub's that waited for the save goes on as after a save, and on the
// author's own roads the stored lesson takes the edit's place, the road
// staying where it was. The next road goes without a question.
TEST_F(Estradas, KeepingTheStoredLessonPutsItInTheEditsPlace) {
  struct Caminho {
    const char* nome;
    bool doHub;  // the hub's lesson 9142 (else the author's own road)
    std::function<void(FormaAtividade&)> toma;
  };
  const Caminho caminhos[] = {
      {"HubLesson", true,
       [this](FormaAtividade&) {
         const HandlerGate::PeerWaits hub(core_.gate());
         EXPECT_TRUE(core_.TrataWM_COPYDATA(hub_->handle(), MSG_TEXTO_AULA, texto(tela_, 9142)));
       }},
      {"Proxima", false,
       [this](FormaAtividade&) {
         QTest::mouseClick(named<QPushButton>(core_.panel(), "Proxima"), Qt::LeftButton);
       }},
      {"F2", false, [this](FormaAtividade& f) { key(f, 113); }},
      {"EndButton", false,
       [](FormaAtividade& f) {
         if (auto* g = qobject_cast<Cruzada*>(&f))
           QTest::mouseClick(g->BtFim, Qt::LeftButton);
         else
           QTest::mouseClick(named<QPushButton>(f, "Cmd_Fim"), Qt::LeftButton);
       }},
  };
  for (const Tela& t : editores()) {
    for (const Caminho& c : caminhos) {
      // The path's editor keeps the keys for its fields.
      if (!t.teclas && std::string(c.nome) == "F2") continue;
      SCOPED_TRACE(std::string(t.nome) + " " + c.nome);
      tela_ = t;
      hub_.emplace(caption::ScriptManager);
      FormaAtividade& f = abre(t);
      ASSERT_TRUE(f.loaded());
      edita(t, f);
      if (HasFatalFailure()) return;
      // The stored lesson: another author's word or time in the place of the first.
      lesson::Aula guardada = t.aula(9141);
      const bool grade = QLatin1String(t.tipo) == QLatin1String("CRUZADA");
      guardada.Pecas(2, 1).Texto = grade ? QStringLiteral("SOL$23$2") : QStringLiteral("0.9");
      hub_->refuse(MSG_GRAVA_AULA);
      hub_->onMessage([&](const ::tavelo::test::HubMessage& m) {
        if (m.code != MSG_GRAVA_AULA) return;
        lesson::Aula reaberta = guardada;
        reaberta.Revisao = lesson::Monta_Revisao({5, 77, lesson::Edicao_Do_Texto(m.text)});
        EXPECT_TRUE(core_.TrataWM_COPYDATA(
            hub_->handle(), MSG_TEXTO_AULA,
            reaberta.Monta_TextoAula() + QStringLiteral("<TA>") + QString::fromLatin1(t.tipo)));
      });
      hub_->clear();
      boxes_.clear();
      boxes_.setAnswers({vbYes});
      const int inicios = core_.coreState().lessonStarts;
      c.toma(f);
      ::tavelo::test::FakeHub::waitUntil([&] { return !core_.gate().busy(); });
      for (int i = 0; i < 10; ++i) QApplication::processEvents();
      EXPECT_EQ(perguntas(), 1);
      EXPECT_EQ(boxesWith(MsgAulaRecusada), 0);
      EXPECT_EQ(hub_->count(MSG_GRAVA_AULA), 1);
      EXPECT_EQ(hub_->count(MSG_AULA_NAO_TOMADA), 0);
      ASSERT_TRUE(f.loaded());
      if (c.doHub) {
        EXPECT_EQ(core_.Aula().CodAula, 9142);
        EXPECT_EQ(core_.coreState().lessonStarts, inicios + 1);
      } else {
        // The road stayed: the stored lesson shows in the edit's place.
        EXPECT_EQ(core_.Aula().CodAula, 9141);
        EXPECT_EQ(core_.Aula().Pecas(2, 1).Texto, guardada.Pecas(2, 1).Texto);
        EXPECT_FALSE(mostraEdicao(f));
        if (!grade) {
          EXPECT_EQ(velocidade(f)->text(), QStringLiteral("0.9"));
        }
        EXPECT_EQ(hub_->count(MSG_PROXIMA) + hub_->count(MSG_ENCERRA), 0);
      }
      // Nothing is held any more: the next road goes at once.
      boxes_.clear();
      hub_->clear();
      QTest::mouseClick(named<QPushButton>(core_.panel(), "Proxima"), Qt::LeftButton);
      EXPECT_EQ(perguntas(), 0);
      EXPECT_EQ(hub_->count(MSG_PROXIMA), 1);
      if (HasFailure()) return;
      hub_->onMessage({});
      core_.Interrompe_Aula();
    }
  }
}

// A steering or path lesson larger than the editor shows (9 pieces of 12
// parts, as the lesson editor may make one): the save sends every piece and
// part the editor does not show as it came, so that storing the author's
// lesson over another's loses none of them.
TEST_F(Estradas, WhatTheEditorCannotShowGoesBackAsItCame) {
  for (const Tela& t : editores()) {
    if (QLatin1String(t.tipo) == QLatin1String("CRUZADA")) continue;
    SCOPED_TRACE(t.nome);
    hub_.emplace(caption::ScriptManager);
    lesson::Aula grande = t.aula(9141);
    lesson::PieceTable p(9, 12);
    for (int i = 1; i <= 9; ++i)
      for (int j = 1; j <= 12; ++j)
        p(i, j) = grande.Pecas.contains(i, j) ? grande.Pecas(i, j) : lesson::SubPeca{};
    for (int i = 1; i <= 9; ++i) p(i, 12).Texto = QStringLiteral("parte 12 da peça %1").arg(i);
    p(8, 1).Texto = QStringLiteral("peça 8");
    p(8, 1).Figura = QStringLiteral("lua");
    p(9, 3).Texto = QStringLiteral("peça 9");
    grande.Pecas = p;
    core_.coreState().Linha_Comando = QStringLiteral("/HOOK: /CNF:") + cfg_ + QStringLiteral(" /MT:");
    core_.TrataWM_COPYDATA(hub_->handle(), MSG_TEXTO_AULA,
                           grande.Monta_TextoAula() + QStringLiteral("<TA>") + QString::fromLatin1(t.tipo));
    FormaAtividade& f = *core_.forms()->formForKind(QString::fromLatin1(t.tipo));
    ASSERT_TRUE(f.loaded());
    edita(t, f);
    if (HasFatalFailure()) return;
    boxes_.clear();
    boxes_.setAnswers({vbYes});
    QTest::mouseClick(named<QPushButton>(f, "Cmd_Fim"), Qt::LeftButton);
    ASSERT_EQ(hub_->count(MSG_GRAVA_AULA), 1);
    lesson::Aula enviada;
    QString texto = hub_->texts(MSG_GRAVA_AULA).front();
    ASSERT_TRUE(enviada.Le_TextoAula(texto).accepted);
    EXPECT_TRUE(guardaEdicao(hub_->texts(MSG_GRAVA_AULA).front()));
    ASSERT_GE(enviada.Pecas.ubound(1), 9);
    ASSERT_GE(enviada.Pecas.ubound(2), 12);
    for (int i = 8; i <= 9; ++i)
      for (int j = 1; j <= 12; ++j) EXPECT_EQ(enviada.Pecas(i, j), p(i, j)) << i << "." << j;
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(enviada.Pecas(i, 12), p(i, 12)) << i << ".12";
    core_.Interrompe_Aula();
  }
}

// Two players' time limit running out is a road out of the lesson too: over
// an edited screen the author is asked first, and "Cancelar" keeps it.
TEST_F(Estradas, TheTimeLimitLeavesAnEditOnlyByTheAuthorsAnswer) {
  const QString jogadores = pasta_ + QStringLiteral("/jogadores.txt");
  ASSERT_TRUE(
      utilTexto().GravaArquivo(jogadores, QStringLiteral("x\r\ny\r\n0\r\n0;0\r\n0\r\n2=1\r\nA\r\nB\r\n")));
  for (const Tela& t : editores()) {
    SCOPED_TRACE(t.nome);
    core_.coreState().Linha_Comando =
        QStringLiteral("/HOOK: /CNF:") + cfg_ + QStringLiteral(" /MT: /AA:") + jogadores;
    core_.TrataWM_COPYDATA(hub_->handle(), MSG_TEXTO_AULA, texto(t, 9141));
    FormaAtividade& f = *core_.forms()->formForKind(QString::fromLatin1(t.tipo));
    ASSERT_TRUE(f.loaded());
    ASSERT_EQ(core_.coreState().Jogadores, 2);
    edita(t, f);
    if (HasFatalFailure()) return;
    boxes_.clear();
    boxes_.setAnswers({vbCancel});
    ::tavelo::test::FakeHub::waitUntil([&] { return perguntas() > 0 || !f.loaded(); });
    EXPECT_EQ(perguntas(), 1);
    ASSERT_TRUE(f.loaded());
    EXPECT_TRUE(mostraEdicao(f));
    core_.Interrompe_Aula();
  }
}

// ---- A lesson with rewards earned --------------------------------------------------------

class DepoisDasRecompensas : public Estradas {
 protected:
  // Rewards that show a figure, so that the row tells what it holds.
  void SetUp() override {
    Estradas::SetUp();
    ASSERT_TRUE(
        utilTexto().GravaArquivo(pasta_ + QStringLiteral("/ruvo.cfg"),
                                 QStringLiteral("[ACERTO]\r\nINC_RECO: 1\r\n[ERRO]\r\nINC_PUNI: 1\r\n"
                                                "[RECOMPENSA]\r\nMAX: 5\r\nANIMA: 0\r\nFIGURAS: sol\r\n")));
  }
  // An attention lesson stepped by hand: item 1 is the target, so the pupil
  // earns a reward by pressing the item while the target shows.
  static QString atencao(int codigo, const QString& prefixo) {
    lesson::Aula a = lessonOf(3, 1);
    for (int i = 1; i <= 3; ++i) a.Pecas(i, 1).Texto = prefixo + QString::number(i);
    a.Pecas(1, 1).Opcao = QStringLiteral("@");
    a.Opcoes(1).Texto = QStringLiteral("0");
    a.CodAula = codigo;
    return a.Monta_TextoAula() + QStringLiteral("<TA>ATENÇÃO");
  }
  Atencao& forma() { return *static_cast<Atencao*>(core_.forms()->formForKind(QStringLiteral("ATENÇÃO"))); }
  void envia(const QString& licao) {
    core_.coreState().Linha_Comando = QStringLiteral("/HOOK: /CNF:") + cfg_;
    const HandlerGate::PeerWaits hub(core_.gate());
    core_.TrataWM_COPYDATA(hub_->handle(), MSG_TEXTO_AULA, licao);
  }
  // The pupil's right answer: the target shown again, then pressed.
  void acerta() {
    Atencao& f = forma();
    while (f.atual != f.alvo) clickOn(f.C_Pro);
    clickOn(f.I);
    if (f.loaded()) clickOn(f.C_Pro);  // the next showing (unless the answer ended the lesson)
  }
  // The pupil's right answers until the lesson asks for the next one.
  int certasAteOFim() {
    int certas = 0;
    while (hub_->count(MSG_PROXIMA) == 0 && certas < 10 && forma().loaded()) {
      acerta();
      ++certas;
    }
    return certas;
  }
  int recompensasMostradas() {
    int n = 0;
    for (QLabel* r : core_.panel().Rec) n += r->pixmap().isNull() ? 0 : 1;
    return n;
  }
};

// Each road into another lesson: the lesson shown had rewards earned; the
// next starts with an empty row and takes the whole row of right answers
// (five) to end. The same lesson sent again is given out again (to the pupil
// the teacher chose since, in a new run of its script): it starts empty too.
TEST_F(DepoisDasRecompensas, TheNextLessonStartsFromItsOwnState) {
  struct Caso {
    const char* nome;
    const char* tecla;  // the road's key or panel button ("" : the hub's lesson, mid-lesson)
    bool mesma;         // the hub sends the same lesson again
  };
  const Caso casos[] = {{"HubLesson", "", false},
                        {"SameLessonAgain", "", true},
                        {"F3", "F3", false},
                        {"F4", "F4", false},
                        {"F10", "F10", false},
                        {"Proxima", "Proxima", false},
                        {"Anterior", "Anterior", false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const QString a = atencao(9201, QStringLiteral("a"));
    envia(a);
    ASSERT_TRUE(forma().loaded());
    acerta();
    acerta();
    ASSERT_EQ(core_.coreState().Recompensas1, 2);
    const QString tecla = QString::fromLatin1(c.tecla);
    if (tecla.startsWith(QLatin1Char('F')))
      key(forma(), 111 + tecla.mid(1).toInt());
    else if (!tecla.isEmpty())
      QTest::mouseClick(named<QPushButton>(core_.panel(), tecla), Qt::LeftButton);
    hub_->clear();
    envia(c.mesma ? a : atencao(9202, QStringLiteral("b")));
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    ASSERT_TRUE(forma().loaded());
    const CoreState& n = core_.coreState();
    EXPECT_TRUE(n.Respostas.isEmpty());
    EXPECT_TRUE(n.Resultado_Extra.isEmpty());
    EXPECT_FALSE(n.Proxima_Pedida);
    EXPECT_EQ(n.Recompensas1, 0);
    EXPECT_EQ(recompensasMostradas(), 0);
    EXPECT_EQ(certasAteOFim(), 5);
    if (HasFailure()) return;
  }
}

// Within one lesson: the pupil's own restart (F2, the panel's "Modifica")
// keeps what she earned; the hub's word that its pupil or class changed (its
// ask for the answers so far) empties the row, and the lesson goes on as the
// new pupil's. Another window's ask is none of this lesson's business.
TEST_F(DepoisDasRecompensas, TheRowIsThePupilsWorkWithinALesson) {
  struct Caso {
    const char* nome;
    const char* tecla;    // the pupil's key or panel button; "" : an ask
    qint32 quemPergunta;  // the window that asks (0: the lesson's hub)
    int ficam;            // the rewards left on the row
  };
  const Caso casos[] = {{"F2", "F2", 0, 2},
                        {"Modifica", "Modifica", 0, 2},
                        {"PupilChanged", "", 0, 0},
                        {"AnotherWindowAsks", "", 987654, 2}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    envia(atencao(9203, QStringLiteral("c")));
    ASSERT_TRUE(forma().loaded());
    acerta();
    acerta();
    ASSERT_EQ(core_.coreState().Recompensas1, 2);
    hub_->clear();
    const QString tecla = QString::fromLatin1(c.tecla);
    if (tecla.startsWith(QLatin1Char('F'))) {
      key(forma(), 111 + tecla.mid(1).toInt());
    } else if (!tecla.isEmpty()) {
      QTest::mouseClick(named<QPushButton>(core_.panel(), tecla), Qt::LeftButton);
    } else {
      const HandlerGate::PeerWaits hub(core_.gate());
      const bool tomou =
          core_.TrataWM_COPYDATA(c.quemPergunta ? c.quemPergunta : hub_->handle(), MSG_HISTORICO, QString());
      EXPECT_EQ(tomou, c.quemPergunta == 0);
    }
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    ASSERT_TRUE(forma().loaded());
    EXPECT_EQ(core_.coreState().Recompensas1, c.ficam);
    EXPECT_EQ(recompensasMostradas(), c.ficam);
    // The first pupil's two answers went to the hub with the ask (or the
    // restart's report), before the row was emptied.
    EXPECT_EQ(hub_->count(MSG_HISTORICO), c.quemPergunta == 0 ? 1 : 0);
    EXPECT_EQ(certasAteOFim(), 5 - c.ficam);
    if (HasFailure()) return;
    // The next case starts from a lesson of its own.
    core_.Interrompe_Aula();
  }
}

}  // namespace
}  // namespace tavelo::player::test
