// The drawing editor in this process, its main form offscreen and hooked as
// the program hooks it, under the real script manager run as a process on
// the demo's installation: the teacher hands it scripts by starting it again,
// the pupil draws and moves on through the form's controls. A lesson the
// editor cannot read sends the manager's walk back to the lesson shown, and
// with event marks on closes nothing of it; with event marks on, a pupil
// deleted from the register while she draws still walks the script to its end.
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

#include "common/db/bd.h"
#include "common/pupils/registro.h"
#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"
#include "drawing/core/drawing_core.h"
#include "drawing/core/model/objetos.h"
#include "drawing/forms/control/zudozir.h"
#include "drawing/forms/feditor.h"
#include "drawing/forms/program.h"
#include "support/demo_install.h"
#include "support/fake_hub.h"
#include "support/input.h"
#include "support/recording_msgbox.h"
#include "support/sandbox.h"
#include "support/table_faults.h"
#include "tests/drawing/instalacao_teste.h"

namespace tavelo::test {
namespace {

using namespace drawing;

constexpr qint32 kAluno = 9001;
// Script 9070 walks the drawing lessons 9101, 9102 and 9103; script 9071 is lesson 9103 alone.
constexpr qint32 kTresDesenhos = 9070;
constexpr qint32 kUmDesenho = 9071;

const QString kSemCadastro = QStringLiteral("O aluno 9001 não está cadastrado: o desenho não foi gravado.");

class EditorComGerente : public ::testing::Test {
 protected:
  void SetUp() override {
    dados_ = box_.path(QStringLiteral("dados"));
    QString erro;
    ASSERT_TRUE(instalaDemo({dados_, QFileInfo(programPath(QStringLiteral("kestal"))).path()}, &cfg_, &erro))
        << erro.toStdString();
    box_.setEnv(QStringLiteral("TAVELO_DATA_DIR"), dados_);
    // Without a tray the manager run for a script closes at the script's end.
    box_.setEnv(QStringLiteral("TAVELO_BANDEJA"), QStringLiteral("0"));
    executaSql(dados_ + QStringLiteral("/Zudozir.MDB"),
               {QStringLiteral("INSERT INTO DS_Desenhos (DS_Cod, FI_Cod, SO_Cod, CR_Cod, DS_Texto) VALUES "
                               "(9102, 0, 0, 5, 'O sol'), (9103, 0, 0, 5, 'A flor')"),
                QStringLiteral("INSERT INTO OB_Objetos (DS_Cod, OB_Sequencia, OB_Ordem, TP_Cod, CR_Cod, "
                               "OB_Detalhe, OB_X1, OB_Y1, OB_X2, OB_Y2, OB_Fixo, FI_Cod, SO_Cod) VALUES "
                               "(9102, 1, 1, 4, 2, '', 780, 60, 940, 273, 0, 0, 0), "
                               "(9103, 1, 1, 3, 4, '', 100, 100, 300, 300, 0, 0, 0)")});
    executaSql(
        dados_ + QStringLiteral("/RUVO.MDB"),
        {QStringLiteral("INSERT INTO AU_Aulas (AU_Cod, AU_Nome, TA_Cod, JG_Cod) SELECT 9102, 'O sol', "
                        "TA_Cod, 0 FROM AU_Aulas WHERE AU_Cod = 9101"),
         QStringLiteral("INSERT INTO AU_Aulas (AU_Cod, AU_Nome, TA_Cod, JG_Cod) SELECT 9103, 'A flor', "
                        "TA_Cod, 0 FROM AU_Aulas WHERE AU_Cod = 9101"),
         QStringLiteral("INSERT INTO RO_Roteiros (RO_Cod, RO_Nome, FI_Cod, SO_Cod, TE_Cod, NI_Cod, "
                        "DI_Cod, RO_Pronta) SELECT 9070, 'Três desenhos', FI_Cod, SO_Cod, TE_Cod, NI_Cod, "
                        "DI_Cod, RO_Pronta FROM RO_Roteiros WHERE RO_Cod = 9007"),
         QStringLiteral("INSERT INTO RO_Roteiros (RO_Cod, RO_Nome, FI_Cod, SO_Cod, TE_Cod, NI_Cod, "
                        "DI_Cod, RO_Pronta) SELECT 9071, 'Um desenho', FI_Cod, SO_Cod, TE_Cod, NI_Cod, "
                        "DI_Cod, RO_Pronta FROM RO_Roteiros WHERE RO_Cod = 9007"),
         QStringLiteral("INSERT INTO ROxAU (RO_Cod, AU_Cod, ROAU_Seq) VALUES (9070, 9101, 1), "
                        "(9070, 9102, 2), (9070, 9103, 3), (9071, 9103, 1)")});
    ASSERT_EQ(roteiro(kTresDesenhos), (QList<int>{9101, 9102, 9103}));

    // The editor as the hub starts it: hooked, hidden until a lesson comes.
    programa_ = std::make_unique<Program>();
    ASSERT_TRUE(programa_->inicia(QStringLiteral("/cfg:") + cfg_ + QStringLiteral(" /Hook:")));
    programa_->core().encerraPrograma = [this] { ++fins_; };
    ASSERT_NE(ModKestal::hookedWindow(), 0);
  }

  void TearDown() override {
    // The editor goes before the sandbox ends the manager: no end of a hub reaches it then.
    ModKestal::Unhook();
    programa_.reset();
  }

  DrawingCore& core() { return programa_->core(); }
  FEditor& editor() { return programa_->editor(); }

  // The lessons of a script, in their order.
  QList<int> roteiro(qint32 codigo) {
    QStringList aulas;
    executaConsulta(
        dados_ + QStringLiteral("/RUVO.MDB"),
        QStringLiteral("SELECT AU_Cod FROM ROxAU WHERE RO_Cod = %1 ORDER BY ROAU_Seq").arg(codigo), aulas);
    QList<int> r;
    for (const QString& a : aulas) r << a.toInt();
    return r;
  }

  // The teacher runs a script: the manager started with it, or, once it
  // runs, started again with it, which hands the script to the one running.
  QProcess* executa(qint32 roteiro, const QStringList& extra = {}) {
    const QStringList args =
        QStringList{QStringLiteral("/cfg:") + cfg_, QStringLiteral("/ROT:%1").arg(roteiro),
                    QStringLiteral("/ALU:%1").arg(kAluno), QStringLiteral("/CLASSE:%1").arg(kAluno)} +
        extra;
    if (gerente_ == nullptr) {
      gerente_ = box_.start(QStringLiteral("kestal"), args, caption::ScriptManager);
      EXPECT_NE(gerente_, nullptr) << box_.errors(QStringLiteral("kestal")).toStdString();
      return gerente_;
    }
    QProcess* entrega = box_.start(QStringLiteral("kestal"), args);
    EXPECT_NE(entrega, nullptr);
    // It ends once the manager took the script; this process serves the
    // manager's lesson meanwhile.
    EXPECT_TRUE(entrega && FakeHub::waitUntil([&] { return entrega->state() == QProcess::NotRunning; }));
    return entrega;
  }

  // The editor shows the lesson.
  bool mostra(int aula) {
    return FakeHub::waitUntil([&] { return editor().isVisible() && core().estado().CodigoAula == aula; });
  }

  // A press on the drawing at a place in drawing units.
  QPoint ponto(double x, double y) {
    const QWidget* d = editor().D();
    return d->mapTo(&editor(), QPoint(int(x * d->width() / 999.0), int(y * d->height() / 999.0)));
  }
  void pressiona(double x, double y) {
    QTest::mouseMove(editor().windowHandle(), ponto(x, y));
    QTest::mouseClick(editor().windowHandle(), Qt::LeftButton, {}, ponto(x, y));
  }
  // A red rectangle, through the colour and tool buttons and a press on the drawing.
  void desenha(double x, double y) {
    const int antes = core().objetos().Tot_Objetos();
    clickThrough(named(editor(), QStringLiteral("CmdCor_4")));
    clickThrough(named(editor(), QStringLiteral("CmdObjeto_%1").arg(tipo::Retangulo)));
    pressiona(x, y);
    EXPECT_EQ(core().objetos().Tot_Objetos(), antes + 1) << "no rectangle was drawn";
  }
  void proxima() { clickThrough(named<QPushButton>(editor(), QStringLiteral("Bt_Proxima"))); }

  // The teacher deletes the pupil in the register, as the runners' register does.
  void apagaAluno() {
    BD cadastro;
    ASSERT_TRUE(cadastro.Source(dados_ + QStringLiteral("/CADASTROS.MDB")));
    EXPECT_TRUE(pupils::Registro(cadastro).apagaAluno(kAluno).feita());
    (void)cadastro.Fechar();
  }

  // The pupil's stored drawings.
  int desenhosDoAluno() {
    QStringList n;
    executaConsulta(dados_ + QStringLiteral("/CADASTROS.MDB"),
                    QStringLiteral("SELECT COUNT(*) FROM DS_Desenhos WHERE AL_Cod = %1").arg(kAluno), n);
    return n.value(0).toInt();
  }
  // The objects of each of the pupil's drawings, in the order they were stored.
  QList<int> objetosDosDesenhos() {
    QStringList n;
    executaConsulta(
        dados_ + QStringLiteral("/CADASTROS.MDB"),
        QStringLiteral("SELECT (SELECT COUNT(*) FROM OB_Objetos o WHERE o.DS_Cod = d.DS_Cod) FROM "
                       "DS_Desenhos d WHERE AL_Cod = %1 ORDER BY DS_Cod")
            .arg(kAluno),
        n);
    QList<int> r;
    for (const QString& c : n) r << c.toInt();
    return r;
  }
  int objetosDaAula(int aula) {
    QStringList n;
    executaConsulta(dados_ + QStringLiteral("/Zudozir.MDB"),
                    QStringLiteral("SELECT COUNT(*) FROM OB_Objetos WHERE DS_Cod = %1").arg(aula), n);
    return n.value(0).toInt();
  }

  // The lines of each marks file the manager made, by the file's name.
  QMap<QString, QStringList> marcas() {
    QMap<QString, QStringList> r;
    const QDir pasta(dados_ + QStringLiteral("/Marcas"));
    for (const QString& f : pasta.entryList({QStringLiteral("*.mar")}))
      r[f] = utilTexto().LeArquivo(pasta.filePath(f)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    return r;
  }

  PlayerSandbox box_;
  QString dados_, cfg_;
  RecordingMessageBoxes caixas_;
  std::unique_ptr<Program> programa_;
  QProcess* gerente_ = nullptr;
  int fins_ = 0;
};

// The drawing database fails the read of a lesson the manager sends over the
// lesson shown (another script handed to it): the editor says why, keeps its
// lesson and tells the manager it was not taken, whose walk goes back to the
// lesson shown. The same again with the pupil keeping her drawing over the
// manager's next lesson; each answer counts against its own lesson, and the
// pupil's "Próxima" brings the lesson after the one shown.
TEST_F(EditorComGerente, ALessonThatCannotBeReadSendsTheWalkBackToTheLessonShown) {
  ASSERT_NE(executa(kTresDesenhos), nullptr);
  ASSERT_TRUE(mostra(9101));
  {
    TableFaults ocupado(core().bancos().BancoDesenho.Source());
    ocupado.failRead(QStringLiteral("OB_Objetos"));
    executa(kUmDesenho);
    EXPECT_EQ(ocupado.failed(), 1) << "the manager's lesson was not read";
  }
  ASSERT_EQ(caixas_.shown().size(), 1);
  EXPECT_TRUE(caixas_.shown()[0].prompt.startsWith(QStringLiteral("Não foi possível ler o banco de dados")));
  ASSERT_TRUE(mostra(9101)) << "the lesson shown went";

  // The pupil draws, and keeps her drawing over the lesson of the script handed again.
  desenha(100, 100);
  caixas_.setAnswers({vbCancel});
  executa(kUmDesenho);
  ASSERT_TRUE(FakeHub::waitUntil([&] { return caixas_.shown().size() == 2; }));
  EXPECT_EQ(caixas_.shown()[1].prompt, QStringLiteral("Deseja salvar esta aula antes de sair?"));
  ASSERT_TRUE(mostra(9101));

  // "Próxima", her drawing let go: the lesson after the one shown in its script.
  caixas_.setAnswers({vbNo});
  proxima();
  EXPECT_TRUE(mostra(9102)) << "the editor shows lesson " << core().estado().CodigoAula;
  EXPECT_EQ(fins_, 0);
  EXPECT_EQ(caixas_.shown().size(), 3) << caixas_.prompts().join('|').toStdString();
}

// With event marks on (the manager's EEG option), the pupil draws, and the
// teacher hands the manager another script whose lesson the drawing database
// fails to read: the lesson shown is not closed. The pupil draws on, and her
// "Próxima" closes it once: her whole drawing stored, its marks written, and
// the walk goes on to the lesson after it, to the script's end.
TEST_F(EditorComGerente, WithMarksALessonThatCannotBeReadClosesNothingOfTheLessonShown) {
  const QStringList eeg{QStringLiteral("/EL:5,ab,0")};
  const QList<int> antes = objetosDosDesenhos();
  ASSERT_NE(executa(kTresDesenhos, eeg), nullptr);
  ASSERT_TRUE(mostra(9101));
  ASSERT_TRUE(core().estado().MarcasAtivas);
  desenha(100, 100);
  {
    TableFaults ocupado(core().bancos().BancoDesenho.Source());
    ocupado.failRead(QStringLiteral("OB_Objetos"));
    executa(kUmDesenho, eeg);
    EXPECT_EQ(ocupado.failed(), 1) << "the manager's lesson was not read";
  }
  ASSERT_EQ(caixas_.shown().size(), 1);
  EXPECT_TRUE(caixas_.shown()[0].prompt.startsWith(QStringLiteral("Não foi possível ler o banco de dados")));
  ASSERT_TRUE(mostra(9101)) << "the lesson shown went, or was closed (its code is its stored drawing's)";
  EXPECT_EQ(objetosDosDesenhos(), antes) << "her drawing was stored before she finished it";

  desenha(500, 500);
  for (const int aula : {9102, 9103}) {
    proxima();
    ASSERT_TRUE(mostra(aula)) << "the editor shows lesson " << core().estado().CodigoAula;
  }
  proxima();
  EXPECT_TRUE(FakeHub::waitUntil([&] { return fins_ == 1; }, 30000)) << "the editor did not end with its hub";
  EXPECT_TRUE(PlayerSandbox::waitForExit(gerente_));
  EXPECT_EQ(gerente_->exitCode(), 0);
  EXPECT_EQ(caixas_.shown().size(), 1) << caixas_.prompts().join('|').toStdString();

  // Each lesson's drawing stored once, the first with both her rectangles.
  EXPECT_EQ(objetosDosDesenhos(), antes + QList<int>({objetosDaAula(9101) + 2, 1, 1}));
  // Each lesson's marks written once, in the recording the script started:
  // its screen (0), her presses (20) and its close (99).
  QMap<QString, QList<int>> escritas;
  for (const auto& [arquivo, linhas] : marcas().asKeyValueRange())
    for (const QString& l : linhas)
      if (const int codigo = l.mid(12).trimmed().toInt(); codigo == 0 || codigo == 20 || codigo == 99)
        escritas[arquivo] << codigo;
  ASSERT_EQ(escritas.size(), 1) << marcas().keys().join(' ').toStdString();
  EXPECT_EQ(escritas.first(), (QList<int>{0, 20, 20, 99, 0, 99, 0, 99}));
}

// With event marks on (the manager's EEG option), the pupils' database refuses
// the write of her drawing as she leaves her first lesson: the refusal is
// said, and the lesson stays. She draws on and leaves it again: her whole
// drawing is stored once, the walk goes on to the script's end, and every
// mark she made is in the recording's marks file once, the lesson's two
// closes (99) each after what came before it.
TEST_F(EditorComGerente, WithMarksADrawingWhoseSaveIsRefusedKeepsItsLessonAndItsMarks) {
  const QStringList eeg{QStringLiteral("/EL:5,ab,0")};
  const QList<int> antes = objetosDosDesenhos();
  ASSERT_NE(executa(kTresDesenhos, eeg), nullptr);
  ASSERT_TRUE(mostra(9101));
  ASSERT_TRUE(core().estado().MarcasAtivas);
  desenha(100, 100);
  {
    TableFaults ocupado(core().bancos().BancoCadastros.Source());
    ocupado.failWrite(QStringLiteral("DS_Desenhos"));
    proxima();
    EXPECT_EQ(ocupado.failed(), 1) << "her drawing's save was not refused";
  }
  ASSERT_EQ(caixas_.shown().size(), 1) << caixas_.prompts().join('|').toStdString();
  ASSERT_TRUE(mostra(9101)) << "the lesson went without her drawing";
  EXPECT_EQ(objetosDosDesenhos(), antes);

  desenha(500, 500);
  for (const int aula : {9101, 9102, 9103}) {
    if (aula != 9101) ASSERT_TRUE(mostra(aula)) << "the editor shows lesson " << core().estado().CodigoAula;
    proxima();
  }
  EXPECT_TRUE(FakeHub::waitUntil([&] { return fins_ == 1; }, 30000)) << "the editor did not end with its hub";
  EXPECT_TRUE(PlayerSandbox::waitForExit(gerente_));
  EXPECT_EQ(gerente_->exitCode(), 0);
  EXPECT_EQ(caixas_.shown().size(), 1) << caixas_.prompts().join('|').toStdString();
  EXPECT_EQ(objetosDosDesenhos(), antes + QList<int>({objetosDaAula(9101) + 2, 1, 1}));
  // Her presses (20) and each close (99) in the order she made them, each
  // lesson from its screen (0).
  QMap<QString, QList<int>> escritas;
  for (const auto& [arquivo, linhas] : marcas().asKeyValueRange())
    for (const QString& l : linhas)
      if (const int codigo = l.mid(12).trimmed().toInt(); codigo == 0 || codigo == 20 || codigo == 99)
        escritas[arquivo] << codigo;
  ASSERT_EQ(escritas.size(), 1) << marcas().keys().join(' ').toStdString();
  EXPECT_EQ(escritas.first(), (QList<int>{0, 20, 99, 20, 99, 0, 99, 0, 99}));
}

// With event marks on (the manager's EEG option), the teacher deletes the
// pupil in the register while she draws. Each drawing then has nowhere to go:
// it is said once, and the lesson goes on, however it is left ("Próxima", the
// window's close, the manager's own close). The script runs to its end, the
// manager closes and the editor ends with it; every lesson's marks are written
// once, and nothing is stored for the pupil the register no longer holds.
enum class Saida { Proxima, Fecha, FimDoGerente };

struct CasoAlunoApagado {
  const char* nome;
  QList<Saida> saidas;  // how each lesson shown is left, in the script's order
};

class AlunoApagadoComGerente : public EditorComGerente,
                               public ::testing::WithParamInterface<CasoAlunoApagado> {};

TEST_P(AlunoApagadoComGerente, TheScriptGoesOnToItsEnd) {
  const CasoAlunoApagado& c = GetParam();
  const int guardados = desenhosDoAluno();
  ASSERT_NE(executa(kTresDesenhos, {QStringLiteral("/EL:5,ab,0")}), nullptr);
  const QList<int> aulas = roteiro(kTresDesenhos);
  for (int i = 0; i < c.saidas.size(); ++i) {
    SCOPED_TRACE(aulas[i]);
    ASSERT_TRUE(mostra(aulas[i]));
    ASSERT_TRUE(core().estado().MarcasAtivas);
    desenha(100, 100);
    if (i == 0) {
      apagaAluno();
      desenha(500, 500);
    }
    const qsizetype ditos = caixas_.shown().size();
    switch (c.saidas[i]) {
      case Saida::Proxima: proxima(); break;
      case Saida::Fecha: editor().close(); break;
      case Saida::FimDoGerente: {
        // The teacher closes the manager (the block runner's close sends it this).
        QWidget remetente;
        ModKestal::SendCopyData(ModKestal::findHub(), ModKestal::handleOf(&remetente), MSG_FECHA, QString());
        break;
      }
    }
    // The drawing is said once, as its lesson goes.
    EXPECT_TRUE(FakeHub::waitUntil([&] { return caixas_.shown().size() > ditos; }));
    EXPECT_EQ(caixas_.prompts().mid(ditos), QStringList{kSemCadastro});
  }
  EXPECT_TRUE(FakeHub::waitUntil([&] { return fins_ == 1; }, 30000)) << "the editor did not end with its hub";
  EXPECT_TRUE(PlayerSandbox::waitForExit(gerente_));
  EXPECT_EQ(gerente_->exitCode(), 0);
  EXPECT_EQ(caixas_.prompts(), QStringList(c.saidas.size(), kSemCadastro));
  EXPECT_EQ(desenhosDoAluno(), guardados);

  // The marks file of the recording: the manager's first line, then each
  // lesson's marks from its screen (0) to its close (99).
  const QStringList marcas = QDir(dados_ + QStringLiteral("/Marcas")).entryList({QStringLiteral("*.mar")});
  ASSERT_EQ(marcas.size(), 1) << marcas.join(' ').toStdString();
  const QStringList linhas = utilTexto()
                                 .LeArquivo(dados_ + QStringLiteral("/Marcas/") + marcas[0])
                                 .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  const auto codigos = [&](int codigo) {
    return linhas.filter(QRegularExpression(QStringLiteral("\\s%1$").arg(codigo))).size();
  };
  EXPECT_EQ(codigos(0), c.saidas.size()) << linhas.join('|').toStdString();
  EXPECT_EQ(codigos(99), c.saidas.size()) << linhas.join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Saidas, AlunoApagadoComGerente,
    ::testing::Values(CasoAlunoApagado{"NextToTheScriptsEnd",
                                       {Saida::Proxima, Saida::Proxima, Saida::Proxima}},
                      CasoAlunoApagado{"TheWindowsClose", {Saida::Proxima, Saida::Fecha}},
                      CasoAlunoApagado{"TheManagersClose", {Saida::Proxima, Saida::FimDoGerente}}),
    [](const auto& i) { return std::string(i.param.nome); });

// With event marks on, the recording's marks file cannot be written when the
// pupil leaves her first lesson (a folder took its place): the editor keeps
// her marks and says so. The file is back while that box is up, or stays
// away; then comes a road out of that file: the script's end (her "Próxima",
// or the window's close, on its last lesson, which finds the file away again
// and says so again when it came back before), the teacher's next script
// (the marks file of another recording), the manager killed while a lesson is
// shown. Every mark line of her lessons is in its file once and in order, or
// a box said plainly that they were not written.
enum class Rumo { ProximaNoFim, FechaNoFim, OutroRoteiro, GerenteMorto };

struct CasoMarcasGuardadas {
  const char* nome;
  Rumo rumo;
  bool volta;  // the file is back while the box that keeps the marks is up
};

class MarcasGuardadasComGerente : public EditorComGerente,
                                  public ::testing::WithParamInterface<CasoMarcasGuardadas> {};

TEST_P(MarcasGuardadasComGerente, EveryMarkReachesItsFileOnceOrIsSaidToBeLost) {
  const CasoMarcasGuardadas& c = GetParam();
  const QStringList eeg{QStringLiteral("/EL:5,ab,0")};
  ASSERT_NE(executa(kTresDesenhos, eeg), nullptr);
  ASSERT_TRUE(mostra(9101));
  ASSERT_TRUE(core().estado().MarcasAtivas);
  const QString arquivo = core().estado().ArquivoMarcas;  // as the manager names it
  const QString mar = dados_ + QStringLiteral("/Marcas/b051.mar");
  ASSERT_TRUE(QFileInfo(mar).isFile()) << arquivo.toStdString();
  const QString guardadas =
      QStringLiteral(
          "As marcas de eventos não puderam ser gravadas no arquivo \"%1\". Elas ficam guardadas e o "
          "editor tenta gravá-las de novo com as da próxima atividade e ao ser fechado.")
          .arg(arquivo);
  const auto libera = [&] {
    EXPECT_TRUE(QDir().rmdir(mar));
    EXPECT_TRUE(QFile::rename(mar + QStringLiteral(".fora"), mar));
  };
  const auto impede = [&] {
    ASSERT_TRUE(QFile::rename(mar, mar + QStringLiteral(".fora")));
    ASSERT_TRUE(QDir().mkdir(mar));
    if (c.volta) caixas_.whileOpen(guardadas, libera);
  };
  QStringList caixas{guardadas};

  // What each lesson collected, as the pupil leaves it; its close adds the 99.
  QMap<QString, QStringList> esperadas;
  const auto deixa = [&](const QString& nome) {
    esperadas[nome] += core().marcas().texto().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    esperadas[nome] << QStringLiteral("99");
  };
  desenha(100, 100);
  impede();
  deixa(QStringLiteral("b051.mar"));
  proxima();
  ASSERT_TRUE(mostra(9102));
  EXPECT_EQ(caixas_.prompts(), QStringList{guardadas});

  desenha(500, 500);
  QString ultima = QStringLiteral("b051.mar");
  switch (c.rumo) {
    case Rumo::ProximaNoFim:
    case Rumo::FechaNoFim:
      deixa(ultima);
      proxima();
      ASSERT_TRUE(mostra(9103));
      desenha(300, 300);
      // The file away again: the script's end alone can write what her last lesson leaves.
      if (c.volta) {
        impede();
        caixas << guardadas;
      }
      deixa(ultima);
      if (c.rumo == Rumo::ProximaNoFim)
        proxima();
      else
        editor().close();
      break;
    case Rumo::OutroRoteiro:
      deixa(ultima);
      executa(kUmDesenho, eeg);
      ASSERT_TRUE(mostra(9103));
      EXPECT_TRUE(core().estado().ArquivoMarcas.endsWith(QStringLiteral("b052.mar")));
      ultima = QStringLiteral("b052.mar");
      desenha(300, 300);
      deixa(ultima);
      proxima();
      break;
    case Rumo::GerenteMorto:
      deixa(ultima);
      gerente_->kill();
      break;
  }
  EXPECT_TRUE(FakeHub::waitUntil([&] { return fins_ == 1; }, 30000)) << "the editor did not end";
  if (c.rumo != Rumo::GerenteMorto) {
    EXPECT_TRUE(PlayerSandbox::waitForExit(gerente_));
  }
  if (QFileInfo(mar).isDir()) libera();

  if (!c.volta)
    caixas << QStringLiteral(
                  "As marcas de eventos não foram gravadas: o arquivo \"%1\" não pôde ser escrito.")
                  .arg(arquivo);
  EXPECT_EQ(caixas_.prompts(), caixas);
  if (!c.volta) esperadas.remove(QStringLiteral("b051.mar"));
  // Each file: the manager's first line, then every line of its lessons once,
  // in order, each lesson closed by its 99.
  const QMap<QString, QStringList> escritas = marcas();
  for (const QString& nome : {QStringLiteral("b051.mar"), ultima}) {
    SCOPED_TRACE(nome.toStdString());
    const QStringList linhas = escritas.value(nome);
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_TRUE(linhas.first().endsWith(QStringLiteral("   55"))) << linhas.first().toStdString();
    const QStringList esperado = esperadas.value(nome);
    ASSERT_EQ(linhas.size() - 1, esperado.size()) << linhas.join('|').toStdString();
    for (int i = 0; i < esperado.size(); ++i) {
      if (esperado[i] == QLatin1String("99"))
        EXPECT_TRUE(linhas[i + 1].endsWith(QStringLiteral("      99"))) << linhas[i + 1].toStdString();
      else
        EXPECT_EQ(linhas[i + 1], esperado[i]);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rumos, MarcasGuardadasComGerente,
    ::testing::Values(CasoMarcasGuardadas{"NextAtTheScriptsEndWritesThem", Rumo::ProximaNoFim, true},
                      CasoMarcasGuardadas{"NextAtTheScriptsEndSaysTheyAreLost", Rumo::ProximaNoFim, false},
                      CasoMarcasGuardadas{"TheWindowsCloseAtTheScriptsEndWritesThem", Rumo::FechaNoFim, true},
                      CasoMarcasGuardadas{"TheWindowsCloseAtTheScriptsEndSaysTheyAreLost", Rumo::FechaNoFim,
                                          false},
                      CasoMarcasGuardadas{"AnotherScriptWritesThem", Rumo::OutroRoteiro, true},
                      CasoMarcasGuardadas{"AnotherScriptSaysTheyAreLost", Rumo::OutroRoteiro, false},
                      CasoMarcasGuardadas{"TheManagerKilledWritesThem", Rumo::GerenteMorto, true},
                      CasoMarcasGuardadas{"TheManagerKilledSaysTheyAreLost", Rumo::GerenteMorto, false}),
    [](const auto& i) { return std::string(i.param.nome); });

}  // namespace
}  // namespace tavelo::test
