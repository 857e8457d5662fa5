// A random author of the player's roads with the real hubs: the player (in
// this process, its forms offscreen) is hooked to the transport, and the
// manager runs as a process of its own in its authoring mode, on the demo
// installation; in the second run the block runner, on a virtual display,
// walks the same scripts from a block and the manager only stores the
// saves. The author walks the spatial and grid scripts, edits
// the authoring screens, takes every road out of them (the manager's next
// lesson asked by code, "Próxima", "Anterior", the restarts, the editors' end
// buttons) and answers "Deseja gravar as alterações antes de sair?" each way;
// a second author on another machine now and then saves the lesson between,
// and the manager's whole-lesson question is answered each way too.
//
// The oracle is what the author saw and chose: a question comes once per road
// over an edited screen and never about an edit already settled; a save he
// answered "Sim" to is stored when nobody saved since (for the block
// runner's lessons, which carry no revision: when the stored lesson is the
// one he was given), or when he chose to store it over the other's; when he kept the other's, that lesson is
// on his screen (a lesson the manager sent meanwhile shows instead); a lesson he kept his screen over leaves
// the walk where it was; and the next "Próxima" moves the walk on from the lesson shown. Replay a run with
// TAVELO_SEMENTE=<seed>; TAVELO_PASSOS=1 prints its steps.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "common/db/bd.h"
#include "common/lesson/estr_peca.h"
#include "common/transport/cod_mensagem.h"
#include "common/transport/hub.h"
#include "common/transport/mod_kestal.h"
#include "common/util/ansi.h"
#include "common/util/twips.h"
#include "common/util/window_registry.h"
#include "demo/instalacao.h"
#include "manager/core/lesson_save.h"
#include "manager/core/lesson_text.h"
#include "manager/core/manager_core.h"
#include "manager/core/state.h"
#include "player/activities/form_fixture.h"
#include "player/activities/grid/cruzada.h"
#include "player/activities/path/percurso.h"
#include "player/activities/steering/v_game.h"
#include "player/forms/panel/ctr.h"
#include "support/fake_hub.h"
#include "support/require.h"
#include "support/sandbox.h"
#include "support/virtual_display.h"
#include "support/x_tools.h"

namespace tavelo::player::test {
namespace {

using ::tavelo::test::FakeHub;

const QString kPergunta = QStringLiteral("Deseja gravar as alterações antes de sair?");
// The line every whole-lesson question of the manager ends with.
const QString kPerguntaDoGerente = QStringLiteral("Sim: grava a sua aula inteira por cima da gravada.");
// The scripts walked: the spatial activities, the grid exercises.
const qint32 kRoteiros[] = {9004, 9006};

// The edit an author makes on a screen and can tell afterwards.
struct Edicao {
  QString marca;   // what he typed
  int celula = 0;  // the grid's cell (0: a spatial editor's time)
};

// A lesson as the authors can tell one from another: the second author's
// mark, the time typed for the first piece, the letters typed into the grid's
// cells (all empty: the lesson as installed).
struct Conteudo {
  QString contorno;
  QString tempo;
  QMap<int, QString> letras;
  bool operator==(const Conteudo&) const = default;
  // This lesson with the author's edit.
  Conteudo com(const std::optional<Edicao>& e) const {
    Conteudo c = *this;
    if (e && e->celula == 0) c.tempo = e->marca;
    if (e && e->celula != 0) c.letras[e->celula] = e->marca;
    return c;
  }
};

class AutorAleatorio : public FormFixture {
 protected:
  static void SetUpTestSuite() { FormFixture::SetUpTestSuite(); }

  void SetUp() override {
    const QString dados = box_.path(QStringLiteral("dados"));
    QString erro;
    ASSERT_TRUE(demo::instala({dados, buildBin()}, &cfg_, &erro)) << erro.toStdString();
    banco_ = dados + QStringLiteral("/RUVO.MDB");
    resposta_ = box_.path(QStringLiteral("resposta"));
    caixas_ = box_.path(QStringLiteral("caixas.txt"));
    box_.setEnv(QStringLiteral("TAVELO_SYSDIR"), box_.path(QStringLiteral("sistema")));
    box_.setEnv(QStringLiteral("TAVELO_DATA_DIR"), dados);
    // The second author's machine is this process's; the manager's is the first author's.
    qputenv("TAVELO_MAQUINA", "sala B");
    ASSERT_NE(
        box_.start(QStringLiteral("kestal"), {QStringLiteral("/cfg:") + cfg_, QStringLiteral("/EDITA")},
                   caption::ScriptManager, 2,
                   {QStringLiteral("TAVELO_MSGBOX_RESPOSTA=") + resposta_,
                    QStringLiteral("TAVELO_MSGBOX_LOG=") + caixas_, QStringLiteral("TAVELO_MAQUINA=sala A")}),
        nullptr)
        << box_.errors(QStringLiteral("kestal")).toStdString();
    gerente_ = findWindow(caption::ScriptManager, 2);
    // The player, hooked as the program hooks it, in authoring.
    core_.Form_Load(QStringLiteral("/HOOK: /MT: /CNF:") + cfg_);
    ASSERT_NE(core_.startWindowHandle(), 0);
    ASSERT_TRUE(segundo_.Source(banco_));
    for (qint32 r : kRoteiros) roteiros_[r] = aulasDoRoteiro(r);
  }
  void TearDown() override {
    (void)segundo_.Fechar();
    qunsetenv("TAVELO_MAQUINA");
  }

  static QString buildBin() { return qEnvironmentVariable("TAVELO_BIN_DIR"); }

  QList<qint16> aulasDoRoteiro(qint32 roteiro) {
    QList<qint16> aulas;
    if (!segundo_.Records_Set(
            QStringLiteral("SELECT AU_Cod FROM ROxAU WHERE RO_Cod = %1 ORDER BY ROAU_Seq").arg(roteiro),
            QStringLiteral("Aulas")))
      return aulas;
    for (segundo_.MoveParaComecoDeArquivo(QStringLiteral("Aulas"));
         !segundo_.FimDeArquivo(QStringLiteral("Aulas"));
         segundo_.MoveProximoRegistro(QStringLiteral("Aulas")))
      aulas << qint16(segundo_.Campo(QStringLiteral("AU_Cod"), QStringLiteral("Aulas")).toInt());
    return aulas;
  }

  // Spins until the player's handlers and what they left for later have run.
  void assenta() {
    FakeHub::waitUntil([&] { return !core_.gate().busy(); }, 20000);
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    FakeHub::waitUntil([&] { return !core_.gate().busy(); }, 20000);
  }

  // What the player is sent by the manager, as the lesson runner asks it.
  bool pedeAoGerente(quint32 codigo, const QString& texto) {
    const bool ok = ModKestal::SendCopyData(gerente_, core_.startWindowHandle(), codigo, texto);
    assenta();
    return ok;
  }

  // The form shown, when an activity is loaded.
  FormaAtividade* forma() const {
    const QString tipo = core_.coreState().Atividade_Carregada;
    return tipo.isEmpty() ? nullptr : core_.forms()->formForLoadedKind(tipo);
  }
  AuthoringWork* autoria() {
    FormaAtividade* f = forma();
    return f ? dynamic_cast<AuthoringWork*>(f) : nullptr;
  }
  int perguntas() const { return boxesWith(kPergunta); }
  QString caixasDoGerente() const {
    QFile f(caixas_);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  // The grid's picture point inside cell i.
  static QPoint naCelula(Cruzada& f, int i) {
    for (int y = 2; y < f.PFundo->height(); y += 4)
      for (int x = 2; x < f.PFundo->width(); x += 4)
        if (f.PFundo->celulaEm(QPoint(x, y)) == i) return f.PFundo->mapTo(&f, QPoint(x + 3, y + 3));
    return {};
  }
  static QLineEdit* tempo(FormaAtividade& f) {
    if (auto* v = qobject_cast<V_Game*>(&f)) return v->Txt_Velocidade[1];
    if (auto* p = qobject_cast<Percurso*>(&f)) return p->Txt_Velocidade[1];
    return nullptr;
  }

  // The author's edit: a letter typed into an empty cell of the grid, a new
  // time for the first piece of a spatial editor. None when the screen takes
  // none here (no editor, a cell or a time box that does not take it).
  std::optional<Edicao> edita(QRandomGenerator& rng) {
    FormaAtividade* f = forma();
    if (!f || !autoria()) return std::nullopt;
    const QString marca = QString::number(++n_);
    if (auto* g = qobject_cast<Cruzada*>(f)) {
      for (int tentativa = 0; tentativa < 20; ++tentativa) {
        const int c = 1 + int(rng.bounded(std::max(1, g->Letra.maiorCriada())));
        if (!g->Letra.existe(c) || !g->Letra.celula(c).texto.isEmpty()) continue;
        const QPoint p = naCelula(*g, c);
        if (p.isNull()) continue;
        QTest::mouseClick(g->windowHandle(), Qt::LeftButton, {}, p);
        const QString letra(QChar(u'A' + n_ % 26));
        QTest::keyClicks(g, letra);
        if (g->Letra.celula(c).texto != letra) continue;
        return Edicao{letra, c};
      }
      return std::nullopt;
    }
    QLineEdit* t = tempo(*f);
    if (!t || t->isReadOnly() || !t->isEnabled()) return std::nullopt;
    QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(t, QStringLiteral("0.9") + marca);
    if (t->text() != QStringLiteral("0.9") + marca) return std::nullopt;
    return Edicao{QStringLiteral("0.9") + marca, 0};
  }
  // The screen shows the edit.
  bool mostra(const Edicao& e) {
    FormaAtividade* f = forma();
    if (!f) return false;
    if (auto* g = qobject_cast<Cruzada*>(f))
      return e.celula != 0 && g->Letra.existe(e.celula) && g->Letra.celula(e.celula).texto == e.marca;
    QLineEdit* t = tempo(*f);
    return e.celula == 0 && t && t->text() == e.marca;
  }
  // The lesson's text as stored now.
  QString guardada(qint32 codigo) {
    manager::ManagerState st;
    manager::LessonTextBuilder textos(segundo_, st);
    const auto t = textos.LeTextoEdicao(codigo);
    return t ? *t : QString();
  }
  // The edit is in the stored lesson: the time of a piece, or a word of the
  // grid that puts the letter typed into its cell.
  bool guardou(qint32 codigo, const Edicao& e) {
    lesson::Aula a;
    QString t = guardada(codigo);
    if (!a.Le_TextoAula(t).accepted) return false;
    const int colunas =
        a.Pecas.contains(1, 1) ? std::max(1, a.Pecas(1, 1).Texto.section(u'/', 1, 1).toInt()) : 10;
    for (int i = 1; i <= a.Pecas.ubound(1); ++i) {
      const QString& x = a.Pecas(i, 1).Texto;
      if (e.celula == 0) {
        if (x == e.marca) return true;
        continue;
      }
      const QStringList campos = x.split(u'$');
      if (campos.size() < 3) continue;
      QString letras = campos[0];
      // Items written with markers (number, clock and verb grids) lie on no cell.
      if (QString(letras).remove(QStringLiteral("<>")).contains(u'<')) continue;
      letras.remove(u'!');
      letras.replace(QStringLiteral("<>"), QStringLiteral("<"));
      const int passo = campos[2].toInt() == 2 ? 1 : colunas;
      const int k = (e.celula - campos[1].toInt()) / passo;
      if (campos[1].toInt() + k * passo == e.celula && k >= 0 && k < letras.size() &&
          QString(letras[k]) == e.marca)
        return true;
    }
    return false;
  }

  // Where the second author leaves his mark: a contour no activity plays
  // (item 1's third part; its first where it has no third), so that the
  // lesson he stores plays as it did and its editors store it. Null when the
  // lesson has neither.
  template <class Aula>
  static auto* parteDaMarca(Aula& a) {
    if (a.Pecas.contains(1, 3)) return &a.Pecas(1, 3);
    return a.Pecas.contains(1, 1) ? &a.Pecas(1, 1) : nullptr;
  }

  // The second author, on another machine, stores the lesson with a mark of
  // his in a contour (parteDaMarca); his question, if any, answered "Sim".
  QString segundoGrava(qint32 codigo) {
    manager::ManagerState st;
    manager::LessonTextBuilder textos(segundo_, st);
    auto t = textos.LeTextoEdicao(codigo);
    if (!t) return QString();
    lesson::Aula a;
    QString texto = *t;
    if (!a.Le_TextoAula(texto).accepted || !parteDaMarca(a)) return QString();
    const QString marca = QStringLiteral("segundo %1").arg(++n_);
    parteDaMarca(a)->Contorno = marca;
    boxes_.setAnswers({vbYes});
    manager::LessonSave save(segundo_);
    const auto g = save.GravaTexto(a.Monta_TextoAula());
    boxes_.setAnswers({});
    return g.resultado == manager::Gravacao::Gravada ? marca : QString();
  }

  // Where the manager's walk stands, as the author knows it.
  struct Caminhada {
    qint32 roteiro = 0;
    int cursor = 0;      // the lesson of the script it moves from
    bool parada = true;  // the lesson's end or the script's: the player waits for another
  };
  qint16 aulaDo(const Caminhada& w) const { return roteiros_.value(w.roteiro).value(w.cursor); }

  // The hub whose scripts the author walks: the script manager (asked as the
  // lesson runner asks it), or the block runner on a virtual display (its
  // scripts' buttons clicked), the manager storing the saves beside it.
  enum class Hub { Gerente, Zududo };

  // The block runner with a block of two scripts made of the walked scripts'
  // lessons, as the manager's text builder writes them, its scripts' window
  // open. False (said) when it did not come.
  bool abreZududo() {
    tela_ = std::make_unique<::tavelo::test::VirtualDisplay>();
    if (tela_->display().isEmpty()) {
      ADD_FAILURE() << "the virtual display did not start";
      return false;
    }
    xdo_ = std::make_unique<::tavelo::test::Xdo>(tela_->display());
    {
      manager::ManagerCore k;
      k.LeParametros(QStringLiteral("/cfg:") + cfg_);
      if (!k.AbreBancoAulas()) {
        ADD_FAILURE() << "the lessons were not read";
        return false;
      }
      QStringList l{QStringLiteral("<TM>Março</TM>"), QStringLiteral("<OBJ>Autoria</OBJ>")};
      for (int i = 0; i < 2; ++i) {
        const QString n = QString::number(i + 1);
        l << QStringLiteral("[ROT<%1>]").arg(n) << QStringLiteral("NomeRot =Roteiro %1").arg(n)
          << QStringLiteral("CODROT:%1").arg(kRoteiros[i]) << QStringLiteral("FIG:premio")
          << QStringLiteral("SOM:") << QStringLiteral("<DESC>Roteiro %1</DESC>").arg(n)
          << QStringLiteral("NIVEL:F1") << QStringLiteral("DISC:MA");
        const QList<qint16>& aulas = roteiros_.value(kRoteiros[i]);
        for (int a = 0; a < aulas.size(); ++a)
          l << QStringLiteral("[<%1>%2]").arg(n).arg(a + 1) << QStringLiteral("Nome =%1").arg(aulas[a])
            << QStringLiteral("Linha =") + k.texts().TextoAulaBanco(aulas[a]) + QStringLiteral("<TA>") +
                   k.runner().NomeTipoAula(aulas[a])
            << QStringLiteral("\tTipo = Ruvo");
      }
      const QByteArray bytes = toAnsi(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
      for (const char* arquivo : {"0325MAF1.kbx", "0425MAF1.kbx"}) {
        QFile f(box_.path(QStringLiteral("dados/Zududo/F1/")) + QLatin1String(arquivo));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
          ADD_FAILURE() << "the block file was not written";
          return false;
        }
      }
    }
    box_.setDisplay(tela_->display());
    if (!box_.start(QStringLiteral("zududo"),
                    {QStringLiteral("/CD"), QStringLiteral("/CFG:") + cfg_, QStringLiteral("/NIVEL:F1")},
                    caption::BlockRunnerPrefix, 0, {}, 60000)) {
      ADD_FAILURE() << box_.errors(QStringLiteral("zududo")).toStdString();
      return false;
    }
    const auto janela = [&] { return xdo_->window(QStringLiteral("^Série: ")); };
    QString principal;
    if (!FakeHub::waitUntil([&] { return !(principal = janela()).isEmpty(); }, 30000)) {
      ADD_FAILURE() << "no main screen";
      return false;
    }
    ::tavelo::test::waitForPaintedWindow(tela_->display(), principal);
    // The block of mathematics, the first on the main screen.
    const QPoint matematica = twipsRect(315, 945, 1275, 1275).center();
    xdo_->click(principal, matematica.x(), matematica.y());
    if (!FakeHub::waitUntil([&] { return !janela().isEmpty() && janela() != principal; }, 20000)) {
      ADD_FAILURE() << "no scripts' window";
      return false;
    }
    janelaRoteiros_ = janela();
    ::tavelo::test::waitForPaintedWindow(tela_->display(), janelaRoteiros_);
    return true;
  }
  // The teacher's click on the block runner's button of script i (0 or 1).
  void clicaRoteiro(int i) {
    const QPoint p = (i == 0 ? twipsRect(240, 540, 1275, 1275) : twipsRect(2220, 540, 1275, 1275)).center();
    xdo_->run({QStringLiteral("windowraise"), janelaRoteiros_});
    xdo_->click(janelaRoteiros_, p.x(), p.y());
  }
  // The marked contour of the lesson as stored now: the second author's mark
  // when his save is the last.
  QString contornoGuardado(qint32 codigo) {
    lesson::Aula a;
    QString t = guardada(codigo);
    return a.Le_TextoAula(t).accepted && parteDaMarca(a) ? parteDaMarca(a)->Contorno : QString();
  }
  // The marked contour of the player's lesson.
  QString contornoDoPlayer() const {
    const lesson::SubPeca* p = parteDaMarca(core_.Aula());
    return p ? p->Contorno : QString();
  }

  void caminha(Hub hub);

  std::unique_ptr<::tavelo::test::VirtualDisplay> tela_;
  std::unique_ptr<::tavelo::test::Xdo> xdo_;
  QString janelaRoteiros_;
  ::tavelo::test::PlayerSandbox box_;
  QString cfg_, banco_, resposta_, caixas_;
  qint32 gerente_ = 0;
  BD segundo_;
  QMap<qint32, QList<qint16>> roteiros_;
  int n_ = 0;
};

void AutorAleatorio::caminha(Hub hub) {
  const bool zududo = hub == Hub::Zududo;
  const quint32 semente = qEnvironmentVariableIsSet("TAVELO_SEMENTE")
                              ? qEnvironmentVariable("TAVELO_SEMENTE").toUInt()
                              : QRandomGenerator::global()->generate();
  std::printf("AutorAleatorio seed: %u (TAVELO_SEMENTE=%u replays it)\n", semente, semente);
  SCOPED_TRACE(QStringLiteral("TAVELO_SEMENTE=%1").arg(semente).toStdString());
  QRandomGenerator rng(semente);
  const bool passos = qEnvironmentVariableIsSet("TAVELO_PASSOS");

  Caminhada w;
  // The block runner's lessons come from its block, as written when it
  // opened (the lessons as installed), and with no revision: the manager
  // cannot tell what their author was given, and asks whenever the stored
  // lesson differs from his. Each lesson as stored now, and the lesson on the
  // screen before the author's edit: the stored one when the manager gave it.
  QMap<qint32, Conteudo> guardadas;
  Conteudo tela;
  // The lesson on the screen was given out by the manager with its revision:
  // only while the manager runs for authoring. A script the lesson runner
  // asks for is a pupil's, and the manager leaves authoring for it: from the
  // walk's first script on, its lessons come without their revision too.
  const bool gerenteEmAutoria = zududo;
  bool comRevisao = false;
  // Who stored each lesson last: the second author (another machine).
  QSet<qint32> doSegundo;
  const auto novaNaTela = [&](bool doGerente) {
    tela = doGerente ? guardadas.value(qint32(core_.Aula().CodAula)) : Conteudo{};
    comRevisao = doGerente && gerenteEmAutoria;
  };
  // A script started by the lesson runner, or by the teacher's click at the
  // block runner: its first lesson shows.
  const auto comeca = [&](qint32 roteiro) {
    const int antes = core_.coreState().lessonStarts;
    if (zududo) {
      clicaRoteiro(roteiro == kRoteiros[0] ? 0 : 1);
      FakeHub::waitUntil([&] { return core_.coreState().lessonStarts > antes; }, 20000);
      assenta();
    } else {
      ASSERT_TRUE(pedeAoGerente(MSG_EXECUTA_ROTEIRO, QString::number(roteiro)));
      // A busy manager's gate may send the lesson after the send returns.
      FakeHub::waitUntil([&] { return core_.coreState().lessonStarts > antes; }, 20000);
      assenta();
    }
    ASSERT_GT(core_.coreState().lessonStarts, antes) << "the script did not start";
    w = Caminhada{roteiro, 0, false};
    ASSERT_EQ(int(core_.Aula().CodAula), aulaDo(w));
    novaNaTela(!zududo);
  };
  comeca(kRoteiros[0]);
  if (HasFatalFailure()) return;

  int respostas[3] = {0, 0, 0};  // "Sim", "Não", "Cancelar"
  int doGerente[2] = {0, 0};     // the manager's question: "Sim", "Não"
  for (int passo = 0; passo < 60; ++passo) {
    std::string feito = "step " + std::to_string(passo) + ":";
    if (w.parada) {
      comeca(kRoteiros[rng.bounded(2)]);
      if (HasFatalFailure()) return;
      feito += " script started;";
    }
    const qint32 codigo = qint32(core_.Aula().CodAula);
    // The author edits (or not), a second author saves between (or not).
    const std::optional<Edicao> edicao = rng.bounded(4) == 0 ? std::nullopt : edita(rng);
    feito += edicao ? " edited " + edicao->marca.toStdString() + ";" : " no edit;";
    const QString marcaDoSegundo = edicao && rng.bounded(3) == 0 ? segundoGrava(codigo) : QString();
    const bool segundo = !marcaDoSegundo.isEmpty();
    if (segundo) {
      feito += " another author stored it;";
      guardadas[codigo].contorno = marcaDoSegundo;
      doSegundo.insert(codigo);
    }
    // The road, and the answers.
    enum Estrada { DoGerente, Proxima, Anterior, Modifica, F2, Fim };
    const Estrada estrada = Estrada(rng.bounded(6));
    const int resposta = std::array{int(vbYes), int(vbNo), int(vbCancel)}[rng.bounded(3)];
    const int doPerguntado = rng.bounded(2) ? vbYes : vbNo;
    {
      QFile f(resposta_);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(QByteArray::number(doPerguntado));
    }
    boxes_.clear();
    boxes_.setAnswers({resposta});
    const int inicios = core_.coreState().lessonStarts;
    const int perguntasDoGerente = int(caixasDoGerente().count(kPerguntaDoGerente));
    const qsizetype caixasAntes = caixasDoGerente().size();
    FormaAtividade* f = forma();
    const bool teclasDoForm = f && qobject_cast<Percurso*>(f);
    const bool editor = autoria() != nullptr;
    qint16 pedida = 0;
    qint32 roteiroPedido = 0;
    switch (estrada) {
      case DoGerente: {
        const int r = int(rng.bounded(2));
        const QList<qint16>& aulas = roteiros_.value(kRoteiros[r]);
        // Beside the block runner, the teacher starts a script there, or
        // asks the manager for a lesson as the lesson runner does.
        if (zududo && rng.bounded(2) == 0) {
          pedida = aulas.value(0);
          roteiroPedido = kRoteiros[r];
          feito += " the block runner's script " + std::to_string(roteiroPedido);
          clicaRoteiro(r);
          FakeHub::waitUntil([&] { return core_.coreState().lessonStarts > inicios || perguntas() > 0; },
                             20000);
          break;
        }
        pedida = aulas.value(int(rng.bounded(aulas.size())));
        feito += " the manager's lesson " + std::to_string(pedida);
        ASSERT_TRUE(pedeAoGerente(MSG_EXECUTA_AULA, QString::number(pedida)));
        break;
      }
      case Proxima:
        feito += " Proxima";
        QTest::mouseClick(named<QPushButton>(core_.panel(), "Proxima"), Qt::LeftButton);
        break;
      case Anterior:
        feito += " Anterior";
        QTest::mouseClick(named<QPushButton>(core_.panel(), "Anterior"), Qt::LeftButton);
        break;
      case Modifica:
        feito += " Modifica";
        QTest::mouseClick(named<QPushButton>(core_.panel(), "Modifica"), Qt::LeftButton);
        break;
      case F2:
        feito += " F2";
        if (f && !teclasDoForm) key(*f, 113);
        break;
      case Fim:
        feito += " end button";
        if (auto* g = qobject_cast<Cruzada*>(f))
          QTest::mouseClick(g->BtFim, Qt::LeftButton);
        else if (f && autoria())
          QTest::mouseClick(named<QPushButton>(*f, "Cmd_Fim"), Qt::LeftButton);
        break;
    }
    assenta();
    const bool estradaTomada = (estrada != F2 || (f && !teclasDoForm)) && (estrada != Fim || editor);
    // The end buttons ask always; every other road over an edited screen.
    const bool perguntou = estradaTomada && (estrada == Fim ? editor : edicao.has_value());
    const int doGerenteAgora = int(caixasDoGerente().count(kPerguntaDoGerente));
    const bool gerentePerguntou = doGerenteAgora > perguntasDoGerente;
    EXPECT_LE(doGerenteAgora - perguntasDoGerente, 1) << "the manager asked twice";
    QFile::remove(resposta_);
    feito += perguntou ? (resposta == vbYes ? " Sim" : resposta == vbNo ? " Não" : " Cancelar") : "";
    feito += gerentePerguntou ? (doPerguntado == vbYes ? " / manager: Sim" : " / manager: Não") : "";
    if (passos) std::printf("%s\n", feito.c_str());
    SCOPED_TRACE(feito);

    // Asked once over an edited screen, never about an edit already settled.
    EXPECT_EQ(perguntas(), perguntou ? 1 : 0) << boxes_.prompts().join(" | ").toStdString();
    EXPECT_EQ(boxesWith(MsgAulaRecusada), 0) << boxes_.prompts().join(" | ").toStdString();
    if (perguntou) ++respostas[resposta == vbYes ? 0 : resposta == vbNo ? 1 : 2];
    // The manager asks only when another author stored the lesson since it
    // was given out; of a lesson given out without its revision, whenever
    // the stored lesson is not the author's.
    const Conteudo dele = tela.com(edicao);
    const bool diferente = comRevisao ? segundo : dele != guardadas.value(codigo);
    EXPECT_EQ(gerentePerguntou, perguntou && resposta == vbYes && diferente)
        << caixasDoGerente().toStdString();
    if (gerentePerguntou) {
      ++doGerente[doPerguntado == vbYes ? 0 : 1];
      // It says "another machine" saved it only when the last save came
      // from one; of a lesson given out without its revision it can tell
      // only that it cannot tell whether one came after his was given.
      const bool outra =
          caixasDoGerente().mid(caixasAntes).contains(QStringLiteral("gravada em outra máquina (sala B)"));
      if (comRevisao) {
        EXPECT_EQ(outra, doSegundo.contains(codigo)) << caixasDoGerente().mid(caixasAntes).toStdString();
      } else {
        EXPECT_FALSE(outra && !doSegundo.contains(codigo))
            << caixasDoGerente().mid(caixasAntes).toStdString();
      }
    }
    const bool gravou = perguntou && resposta == vbYes && (!gerentePerguntou || doPerguntado == vbYes);
    const bool manteve = perguntou && resposta == vbYes && gerentePerguntou && doPerguntado == vbNo;
    // The stored lesson's marked contour, which the author keeps on "Não".
    const QString contorno = contornoGuardado(codigo);
    // A save that changes no row writes nothing and keeps the last writer.
    if (gravou && dele != guardadas.value(codigo)) {
      guardadas[codigo] = dele;
      doSegundo.remove(codigo);
    }
    // A save stored leaves on the screen the lesson as stored (until another lesson shows).
    if (gravou) tela = dele;
    if (edicao) {
      EXPECT_EQ(guardou(codigo, *edicao), gravou) << "the edit's save";
    }
    // Stored over the other's save, the author's lesson is stored whole:
    // the other author's mark, which he never saw, is gone.
    if (gravou && segundo) {
      EXPECT_NE(contornoGuardado(codigo), marcaDoSegundo) << "the other's save is still stored";
    }
    const bool fica = perguntou && resposta == vbCancel;
    // The author's edit still on the screen: kept, or on a road not taken.
    const bool aindaEditada = edicao && (fica || !estradaTomada);
    bool novaAula = core_.coreState().lessonStarts > inicios;

    // What the screen shows and where the walk stands.
    switch (estrada) {
      case DoGerente:
        if (fica) {
          EXPECT_EQ(int(core_.Aula().CodAula), codigo);
          EXPECT_TRUE(mostra(*edicao)) << "the author's screen";
        } else {
          EXPECT_EQ(int(core_.Aula().CodAula), pedida);
          EXPECT_TRUE(novaAula);
          // The block runner's walk is the script the teacher started; the
          // manager's lesson leaves the block runner's walk behind.
          if (zududo) w = roteiroPedido != 0 ? Caminhada{roteiroPedido, 0, false} : Caminhada{};
          novaNaTela(!zududo || roteiroPedido == 0);
        }
        break;
      case Proxima:
      case Anterior:
        if (fica || manteve) {
          EXPECT_EQ(int(core_.Aula().CodAula), codigo);
          EXPECT_FALSE(novaAula);
          if (fica) {
            EXPECT_TRUE(mostra(*edicao)) << "the author's screen";
          }
        } else {
          const int cursor = w.cursor + (estrada == Proxima ? 1 : -1);
          if (cursor >= 0 && cursor < roteiros_.value(w.roteiro).size()) {
            w.cursor = cursor;
            // The block runner sends the lesson once the step is answered.
            if (zududo) {
              FakeHub::waitUntil([&] { return core_.coreState().lessonStarts > inicios; }, 20000);
              assenta();
              novaAula = core_.coreState().lessonStarts > inicios;
            }
            EXPECT_EQ(int(core_.Aula().CodAula), aulaDo(w)) << "the walk did not move";
            EXPECT_TRUE(novaAula);
            novaNaTela(!zududo);
          } else {
            w.parada = true;
          }
        }
        break;
      case Modifica:
      case F2:
      case Fim:
        EXPECT_EQ(int(core_.Aula().CodAula), codigo);
        if (aindaEditada) {
          EXPECT_TRUE(mostra(*edicao)) << "the author's screen";
        }
        if (estrada == Fim && perguntou && !fica && !manteve) w.parada = true;
        // Stored, the screen's lesson is the stored one.
        if (gravou) {
          EXPECT_EQ(contornoDoPlayer(), contornoGuardado(codigo));
        }
        break;
    }
    if (manteve) {
      // The lesson the other author stored, in the edit's place (or the manager's lesson).
      if (estrada != DoGerente) {
        if (edicao) {
          EXPECT_FALSE(mostra(*edicao));
        }
        EXPECT_EQ(int(core_.Aula().CodAula), codigo);
        EXPECT_EQ(contornoDoPlayer(), contorno) << "the stored lesson is not the player's";
        if (segundo) {
          EXPECT_TRUE(contorno.startsWith(QStringLiteral("segundo")));
        }
        // Reopened as stored, with its revision.
        tela = guardadas.value(codigo);
        comRevisao = true;
      }
    } else if (edicao && !fica && estrada != DoGerente && estrada != Proxima && estrada != Anterior &&
               !(estrada == Fim && perguntou)) {
      // Started again: with the edit once it was stored, without it once given up.
      if (estradaTomada && perguntou) {
        EXPECT_EQ(mostra(*edicao), gravou);
      }
    }
    if (HasFailure()) return;

    // The next "Próxima" moves the walk on from the lesson shown; an edit the
    // author kept is asked about once more and given up.
    if (!w.parada) {
      boxes_.clear();
      boxes_.setAnswers({vbNo});
      const int antes = core_.coreState().lessonStarts;
      const int doGerenteAntes = int(caixasDoGerente().count(kPerguntaDoGerente));
      QTest::mouseClick(named<QPushButton>(core_.panel(), "Proxima"), Qt::LeftButton);
      assenta();
      EXPECT_EQ(perguntas(), aindaEditada ? 1 : 0);
      EXPECT_EQ(int(caixasDoGerente().count(kPerguntaDoGerente)), doGerenteAntes)
          << "an edit given up was saved";
      if (w.cursor + 1 < roteiros_.value(w.roteiro).size()) {
        ++w.cursor;
        if (zududo) {
          FakeHub::waitUntil([&] { return core_.coreState().lessonStarts > antes; }, 20000);
          assenta();
        }
        EXPECT_GT(core_.coreState().lessonStarts, antes) << "the walk did not move on";
        EXPECT_EQ(int(core_.Aula().CodAula), aulaDo(w));
        novaNaTela(!zududo);
      } else {
        w.parada = true;
      }
      if (HasFailure()) return;
    }
  }
  std::printf("AutorAleatorio: answered Sim %d, Não %d, Cancelar %d; the manager's question Sim %d, Não %d\n",
              respostas[0], respostas[1], respostas[2], doGerente[0], doGerente[1]);
}

TEST_F(AutorAleatorio, EveryAnswerIsDoneOnceAndTheWalkGoesOn) {
  ASSERT_FALSE(HasFatalFailure());
  caminha(Hub::Gerente);
}

// The same author with the block runner as the hub: the teacher clicks its
// scripts' buttons, and the manager beside it stores the saves.
TEST_F(AutorAleatorio, WithTheBlockRunnerEveryAnswerIsDoneOnceAndTheWalkGoesOn) {
  ASSERT_FALSE(HasFatalFailure());
  if (!::tavelo::test::requireOrSkip({QStringLiteral("Xvfb"), QStringLiteral("xdotool")})) return;
  ASSERT_TRUE(abreZududo());
  caminha(Hub::Zududo);
}

}  // namespace
}  // namespace tavelo::player::test
