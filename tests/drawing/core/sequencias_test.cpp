// The editor's core through sequences of what a pupil, an author and a hub
// do, in every mode: typing a text, loading another lesson, any command, the
// arrows at a script's first and last lesson (the hub then ends the lesson),
// deleting, describing and closing. Each sequence is checked for the objects
// stored, the marks written, the questions asked and what the hub was sent.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTime>
#include <QUuid>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"
#include "drawing/core/drawing_core.h"
#include "drawing/core/model/texto_desenho.h"
#include "support/fake_hub.h"
#include "support/recording_msgbox.h"
#include "support/sandbox.h"
#include "support/table_faults.h"
#include "support/wait.h"
#include "tests/drawing/instalacao_teste.h"
#include "tests/drawing/tela_registro.h"

namespace tavelo::test {
namespace {

using namespace drawing;

struct Sequencia {
  const char* nome;
  const char* opcoes;  // after "/cfg:"; {marcas} is the marks file
  QStringList passos;
  QList<int> respostas;  // to "Deseja salvar ...", in order
  QStringList nomes;     // typed into "Entre com o nome da aula:"
  // Expected: the objects of each stored drawing of pupil 7 in order, or of
  // lesson 9101 in authoring; the questions asked; what the hub got; the
  // marks written, by code.
  QList<int> guardados;
  QStringList perguntas;
  QList<quint32> enviados;
  QList<int> marcas;
  // The objects of the pupil's drawing "Bola" and of the drawing file
  // "casa.vdx" when the sequence opened them; -1: not checked.
  int bola = -1;
  int arquivo = -1;
};

const QString kSalvar = QStringLiteral("Deseja salvar esta aula antes de sair?");
// The marks of a file that could not be written: kept for a next try, or lost.
QString guardadas(const QString& arquivo) {
  return QStringLiteral(
             "As marcas de eventos não puderam ser gravadas no arquivo \"%1\". Elas ficam guardadas e o "
             "editor "
             "tenta gravá-las de novo com as da próxima atividade e ao ser fechado.")
      .arg(arquivo);
}
QString perdidas(const QString& arquivo) {
  return QStringLiteral("As marcas de eventos não foram gravadas: o arquivo \"%1\" não pôde ser escrito.")
      .arg(arquivo);
}
const QString kNome = QStringLiteral("Entre com o nome da aula:");

class BaseSequencias : public ::testing::Test {
 protected:
  void SetUp() override {
    pasta_ = box_.path(QStringLiteral("dados"));
    cfg_ = instalaEditor(pasta_);
    executaSql(
        pasta_ + QStringLiteral("/Zudozir.MDB"),
        {QStringLiteral("INSERT INTO DS_Desenhos VALUES (9102, 0, 0, 1, 'O sol')"),
         QStringLiteral("INSERT INTO OB_Objetos VALUES (9102, 1, 1, 4, 2, '', 780, 60, 940, 273, 0, 0, "
                        "0)")});
    // The pupil's drawing "Bola" and a drawing file, each of one text.
    executaSql(
        pasta_ + QStringLiteral("/CADASTROS.MDB"),
        {QStringLiteral("INSERT INTO DS_Desenhos (DS_Cod, DS_Nome, AL_Cod, DS_AulaBase) VALUES (3, 'Bola', "
                        "7, 9101)"),
         QStringLiteral(
             "INSERT INTO OB_Objetos VALUES (3, 1, 1, 9, 2, 'Bola;20', 1, 2, 300, 400, 0, 0, 0)")});
    Desenho casa;
    casa.paletaPadrao();
    casa.cabecalho.SO_Cod = QStringLiteral("0");
    casa.Objetos = QList<ObjetoAula>(2);
    casa.Objetos[1].TP_Cod = tipo::Texto;
    casa.Objetos[1].OB_Sequencia = casa.Objetos[1].OB_Ordem = 1;
    casa.Objetos[1].OB_X2 = casa.Objetos[1].OB_Y2 = 100;
    casa.Objetos[1].OB_Detalhe = QStringLiteral("Casa;20");
    utilTexto().GravaArquivo(arquivo(), Monta_Texto_Desenho(casa));
    marcas_ = box_.path(QStringLiteral("sessao.mar"));
    utilTexto().GravaArquivo(marcas_, QStringLiteral("INICIO\r\n"));
  }
  QString arquivo() const { return pasta_ + QStringLiteral("/casa.vdx"); }

  QString opcoes(const char* texto) const {
    return QString::fromLatin1(texto).replace(QStringLiteral("{marcas}"), marcas_);
  }

  void abre(const QString& opcoes) {
    p_.setTela(&tela_);
    p_.encerraPrograma = [this] { ++fins_; };
    const QString linha = QStringLiteral("/cfg:") + cfg_ + QLatin1Char(' ') + opcoes;
    ASSERT_TRUE(p_.inicia(linha));
    p_.Inicia_Editor(linha);
  }

  // One step, as the pupil, the author or the hub gives it.
  void passo(const QString& p) {
    Ferramentas& f = p_.ferramentas();
    ObjetosDesenho& d = p_.objetos();
    const auto pressiona = [&](double x, double y) {
      // The drawing ends an open text entry before it takes the press.
      if (d.TextoNovo || d.TextoEmEdicao) d.encerraEntrada();
      f.D_MouseDown(1, 0, x, y);
    };
    if (p.startsWith(QLatin1String("texto:"))) {
      f.CmdObjeto_Click(tipo::Texto);
      pressiona(500, 100);
      d.caixa().texto = p.mid(6);
    } else if (p == QLatin1String("pressiona")) {
      pressiona(900, 900);
    } else if (p == QLatin1String("retangulo")) {
      f.CmdObjeto_Click(tipo::Retangulo);
      pressiona(100, 100);
      f.SetaForma(0);
      f.paraOperacoes();
    } else if (p == QLatin1String("apaga")) {
      d.Seleciona(1);
      f.CmdExclui_Click();
    } else if (p.startsWith(QLatin1String("descreve:"))) {
      // What the scene description hands over when it closes.
      p_.desenho().cabecalho.DS_Texto = p.mid(9);
    } else if (p == QLatin1String("abreDesenho")) {
      EXPECT_TRUE(p_.abreDesenhoAluno(QStringLiteral("Bola")));  // the pupil's drawings dialog
    } else if (p == QLatin1String("abreArquivo")) {
      EXPECT_TRUE(p_.abreArquivo(arquivo()));  // the file dialog of the free drawing
    } else if (p == QLatin1String("apagaAluno")) {
      // The register deletes the pupil, as another program does while she draws.
      executaSql(pasta_ + QStringLiteral("/CADASTROS.MDB"),
                 {QStringLiteral("DELETE FROM CLxAL WHERE AL_Cod = 7"),
                  QStringLiteral("DELETE FROM AL_Alunos WHERE AL_Cod = 7")});
    } else if (p == QLatin1String("comando")) {
      f.ZeraEstados();  // every command of the picture menu starts so
    } else if (p == QLatin1String("salvar")) {
      p_.mnSalvar_Click();
    } else if (p == QLatin1String("proxima")) {
      p_.Bt_Proxima_Click();
    } else if (p == QLatin1String("anterior")) {
      p_.Bt_Anterior_Click();
    } else if (p == QLatin1String("fechar")) {
      p_.Form_QueryUnload();
    } else if (p.startsWith(QLatin1String("2060:"))) {
      EXPECT_TRUE(p_.TrataWM_COPYDATA(0, MSG_TEXTO_AULA, opcoes(p.mid(5).toLatin1().constData())));
      // The hub has its answer; what the lesson asks first comes once the dispatcher has returned.
      EXPECT_TRUE(waitFor([&] { return !p_.gate().busy(); }));
    } else if (p == QLatin1String("2071")) {
      EXPECT_TRUE(p_.TrataWM_COPYDATA(0, MSG_ENCERRA, QString()));
      EXPECT_TRUE(waitFor([&] { return !p_.gate().busy(); }));
    } else {
      FAIL() << "unknown step " << p.toStdString();
    }
  }

  QList<int> contagens(const QString& banco, const QString& sql) {
    QList<int> r;
    const QString c = QUuid::createUuid().toString();
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c);
      db.setDatabaseName(pasta_ + QLatin1Char('/') + banco);
      db.open();
      QSqlQuery q(db);
      q.exec(sql);
      while (q.next()) r << q.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(c);
    return r;
  }

  // The drawings stored: the lesson in authoring, else each new drawing of pupil 7.
  QList<int> guardados(const char* opcoes) {
    if (QString::fromLatin1(opcoes).contains(QLatin1String("/MT:")))
      return contagens(QStringLiteral("Zudozir.MDB"),
                       QStringLiteral("SELECT COUNT(*) FROM OB_Objetos WHERE DS_Cod = 9101"));
    return contagens(
        QStringLiteral("CADASTROS.MDB"),
        QStringLiteral("SELECT (SELECT COUNT(*) FROM OB_Objetos o WHERE o.DS_Cod = d.DS_Cod) FROM "
                       "DS_Desenhos d WHERE AL_Cod = 7 AND DS_Cod <> 3 ORDER BY DS_Cod"));
  }

  QList<int> marcasEscritas() const { return marcasEscritas(marcas_); }
  static QList<int> marcasEscritas(const QString& arquivo) {
    QList<int> r;
    for (const QString& l : utilTexto().LeArquivo(arquivo).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
      if (l != QLatin1String("INICIO")) r << l.mid(12).trimmed().toInt();
    return r;
  }

  PlayerSandbox box_;
  QString pasta_, cfg_, marcas_;
  DrawingCore p_;
  TelaRegistro tela_{p_};
  RecordingMessageBoxes caixas_;
  int fins_ = 0;
};
class Sequencias : public BaseSequencias, public ::testing::WithParamInterface<Sequencia> {};

TEST_P(Sequencias, StoreWhatWasDrawnAskWhatChangedAndMarkEachLessonOnce) {
  const Sequencia& s = GetParam();
  abre(opcoes(s.opcoes));
  tela_.nomes = s.nomes;
  for (const int r : s.respostas) caixas_.setNextAnswer(r);
  for (const QString& p : s.passos) {
    SCOPED_TRACE(p.toStdString());
    passo(p);
  }
  QStringList perguntas;
  for (const ShownBox& b : caixas_.shown()) perguntas << b.prompt;
  perguntas += tela_.perguntas;
  EXPECT_EQ(perguntas, s.perguntas);
  EXPECT_EQ(guardados(s.opcoes), s.guardados);
  EXPECT_EQ(tela_.enviados, s.enviados);
  EXPECT_EQ(marcasEscritas(), s.marcas);
  if (s.bola >= 0) {
    EXPECT_EQ(contagens(QStringLiteral("CADASTROS.MDB"),
                        QStringLiteral("SELECT COUNT(*) FROM OB_Objetos WHERE DS_Cod = 3")),
              QList<int>{s.bola});
  }
  if (s.arquivo >= 0) {
    Desenho lido;
    Le_Texto_Desenho(utilTexto().LeArquivo(arquivo()), lido);
    EXPECT_EQ(limite(lido.Objetos), s.arquivo);
  }
}

const QList<quint32> kProxima = {MSG_ENCERRA, MSG_PROXIMA};
const QList<quint32> kAnterior = {MSG_ENCERRA, MSG_ANTERIOR};
const QList<quint32> kPronto = {MSG_DADOS_JOGO};

INSTANTIATE_TEST_SUITE_P(Casos, Sequencias,
                         ::testing::Values(
                             // A text typed in one lesson is asked about when the next lesson
                             // comes; dropped, it is not carried into the next one by its first
                             // press or by a command, and is not saved there.
                             Sequencia{"TypedTextThenLessonThenCommand",
                                       "/Hook: /AU:9101 /AL:7",
                                       {"texto:Sol", "2060:9101 /al:7", "comando", "salvar"},
                                       {vbNo},
                                       {"Nova"},
                                       {3},
                                       {kSalvar, kNome},
                                       kPronto,
                                       {}},
                             Sequencia{"TypedTextEndedByACommandThenLessonThenPress",
                                       "/Hook: /AU:9101 /AL:7",
                                       {"texto:Sol", "comando", "2060:9101 /al:7", "pressiona", "salvar"},
                                       {vbNo},
                                       {"Nova"},
                                       {3},
                                       {kSalvar, kNome},
                                       kPronto,
                                       {}},
                             // Nor into a pupil's drawing or a drawing file opened after it.
                             Sequencia{"TypedTextThenPupilsDrawingThenCommand",
                                       "/Hook: /AU:9101 /AL:7",
                                       {"texto:Sol", "abreDesenho", "comando", "salvar"},
                                       {},
                                       {},
                                       {},
                                       {},
                                       {},
                                       {},
                                       1},
                             Sequencia{"TypedTextThenDrawingFileThenPress",
                                       "/Hook: /user:",
                                       {"texto:Sol", "comando", "abreArquivo", "pressiona", "salvar"},
                                       {},
                                       {},
                                       {},
                                       {},
                                       {},
                                       {},
                                       -1,
                                       1},
                             // The same text saved where it was typed, also when the arrow comes
                             // with the entry still open.
                             Sequencia{"TypedTextSavedByTheArrow",
                                       "/Hook: /AU:9101 /AL:7",
                                       {"texto:Sol", "proxima", "2060:9102 /al:7"},
                                       {vbYes},
                                       {"Com sol"},
                                       {4},
                                       {kSalvar, kNome},
                                       kProxima + kPronto,
                                       {}},
                             // Marks on: the arrow at the script's last lesson, and at its first,
                             // writes that lesson's marks and stores what the pupil drew; the
                             // hub's end that follows adds nothing.
                             Sequencia{"MarksLastLesson",
                                       "/Hook: /AU:9101 /AL:7 /AM:{marcas}",
                                       {"retangulo", "proxima", "2071"},
                                       {},
                                       {},
                                       {4},
                                       {},
                                       kProxima,
                                       {0, 1, 20, 99}},
                             Sequencia{"MarksFirstLesson",
                                       "/Hook: /AU:9101 /AL:7 /AM:{marcas}",
                                       {"retangulo", "apaga", "anterior", "2071"},
                                       {},
                                       {},
                                       {3},
                                       {},
                                       kAnterior,
                                       {0, 1, 20, 7, 99}},
                             // The hub's end alone stores what the pupil drew, without a question.
                             Sequencia{"MarksTheHubsEndStoresTheDrawing",
                                       "/Hook: /AU:9101 /AL:7 /AM:{marcas}",
                                       {"retangulo", "2071"},
                                       {},
                                       {},
                                       {4},
                                       {},
                                       {},
                                       {0, 1, 20, 99}},
                             Sequencia{"MarksEveryLessonOnce",
                                       "/Hook: /AU:9101 /AL:7 /AM:{marcas}",
                                       {"retangulo", "proxima", "2060:9102 /al:7 /AM:{marcas}", "2071"},
                                       {},
                                       {},
                                       {4, 1},
                                       {},
                                       kProxima + kPronto,
                                       {0, 1, 20, 99, 0, 99}},
                             // Deleting and describing are changes: the arrows and the close ask.
                             Sequencia{"DeleteAsksAtTheArrow",
                                       "/Hook: /AU:9101",
                                       {"apaga", "proxima"},
                                       {vbNo},
                                       {},
                                       {},
                                       {kSalvar},
                                       kProxima,
                                       {}},
                             Sequencia{"DescribeAsksAtTheFirstLessonsArrow",
                                       "/Hook: /AU:9101",
                                       {"descreve:Um sol", "anterior"},
                                       {vbCancel},
                                       {},
                                       {},
                                       {kSalvar},
                                       {},
                                       {}},
                             Sequencia{"DeleteAsksAtTheClose",
                                       "/Hook: /AU:9101",
                                       {"apaga", "fechar"},
                                       {vbNo},
                                       {},
                                       {},
                                       {kSalvar},
                                       {MSG_ENCERRA},
                                       {}},
                             Sequencia{"NothingChangedAsksNothing",
                                       "/Hook: /AU:9101",
                                       {"comando", "proxima"},
                                       {},
                                       {},
                                       {},
                                       {},
                                       kProxima,
                                       {}},
                             // The pupil's deletion is stored by the save the question offers.
                             Sequencia{"PupilDeletesAndSavesAtTheLastArrow",
                                       "/Hook: /AU:9101 /AL:7",
                                       {"apaga", "proxima", "2071"},
                                       {vbYes},
                                       {"Sem casa"},
                                       {2},
                                       {kSalvar, kNome},
                                       kProxima,
                                       {}},
                             // Authoring: a deletion asks, Yes stores the lesson without it; at the
                             // first lesson Cancel keeps the lesson open and sends nothing.
                             Sequencia{"AuthorDeletesAndSaves",
                                       "/Hook: /AU:9101 /MT:",
                                       {"apaga", "proxima", "2071"},
                                       {vbYes},
                                       {},
                                       {2},
                                       {kSalvar},
                                       kProxima,
                                       {}},
                             Sequencia{"AuthorDescribesAndCancels",
                                       "/Hook: /AU:9101 /MT:",
                                       {"descreve:Uma casa", "anterior"},
                                       {vbCancel},
                                       {},
                                       {3},
                                       {kSalvar},
                                       {},
                                       {}},
                             // Free drawing: a change asks; Yes without a file opens the save
                             // dialog, and the arrow goes on only once it has saved.
                             Sequencia{"FreeDrawingAsksAndWaitsForTheSaveDialog",
                                       "/Hook: /user:",
                                       {"descreve:Meu", "proxima"},
                                       {vbYes},
                                       {},
                                       {},
                                       {kSalvar, QStringLiteral("Salvar:")},
                                       {},
                                       {}}),
                         [](const auto& i) { return std::string(i.param.nome); });

// The save dialog of the free drawing finishes after the question: the arrow
// goes on then, and only when the dialog wrote the drawing.
TEST_F(Sequencias, TheArrowGoesOnOnceTheFreeDrawingsSaveDialogHasSaved) {
  abre(QStringLiteral("/Hook: /user:"));
  passo(QStringLiteral("apaga"));
  caixas_.setNextAnswer(vbYes);
  passo(QStringLiteral("proxima"));
  ASSERT_TRUE(tela_.fimArquivo);
  std::exchange(tela_.fimArquivo, {})(false);  // cancelled
  EXPECT_TRUE(tela_.enviados.isEmpty());
  caixas_.setNextAnswer(vbYes);
  passo(QStringLiteral("proxima"));
  ASSERT_TRUE(tela_.fimArquivo);
  ASSERT_TRUE(p_.gravaArquivo(pasta_ + QStringLiteral("/livre.vdx")));  // what the dialog's "Salvar" does
  std::exchange(tela_.fimArquivo, {})(true);
  EXPECT_EQ(tela_.enviados, kProxima);
}

// A marks file that cannot be written is said once, and its marks are written
// with those of the next lesson that can.
TEST_F(Sequencias, MarksThatCannotBeWrittenAreSaidOnceAndWrittenLater) {
  const QString pasta = box_.path(QStringLiteral("eletro"));
  const QString arquivo = pasta + QStringLiteral("/sessao.mar");
  const QString aula = QStringLiteral("9101 /al:7 /AM:") + arquivo;
  abre(QStringLiteral("/Hook:"));
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(p_.TrataWM_COPYDATA(0, MSG_TEXTO_AULA, aula));
    passo(QStringLiteral("retangulo"));
    passo(QStringLiteral("proxima"));
  }
  ASSERT_EQ(caixas_.shown().size(), 1);
  EXPECT_EQ(caixas_.shown()[0].prompt, guardadas(arquivo));
  ASSERT_TRUE(QDir().mkpath(pasta));
  EXPECT_TRUE(p_.TrataWM_COPYDATA(0, MSG_TEXTO_AULA, aula));
  passo(QStringLiteral("proxima"));
  const QStringList linhas = utilTexto().LeArquivo(arquivo).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral(" 99$"))).size(), 3);
  EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral(" 0$"))).size(), 3);
  EXPECT_EQ(caixas_.shown().size(), 1);
  // Every lesson's drawing was stored all the same.
  EXPECT_EQ(contagens(QStringLiteral("CADASTROS.MDB"),
                      QStringLiteral("SELECT COUNT(*) FROM DS_Desenhos WHERE AL_Cod = 7 AND DS_Cod <> 3")),
            QList<int>{3});
}

// The pupil's drawings that did not open at the lesson's start are said once
// and opened again when the pupil saves.
TEST_F(Sequencias, APupilsDrawingsThatDidNotOpenAreSaidOnceAndOpenedAtTheSave) {
  abre(QStringLiteral("/Hook:"));
  executaSql(pasta_ + QStringLiteral("/CADASTROS.MDB"),
             {QStringLiteral("ALTER TABLE DS_Desenhos RENAME TO guardada")});
  for (int i = 0; i < 2; ++i)
    EXPECT_TRUE(p_.TrataWM_COPYDATA(0, MSG_TEXTO_AULA, QStringLiteral("9101 /al:7")));
  const QString aviso = QStringLiteral(
      "Os desenhos do aluno 7 não puderam ser abertos. O editor tenta abri-los de novo para salvar ou abrir "
      "um "
      "desenho.");
  QStringList nossas;
  for (const ShownBox& b : caixas_.shown())
    if (b.prompt == aviso) nossas << b.prompt;
  EXPECT_EQ(nossas.size(), 1);
  executaSql(pasta_ + QStringLiteral("/CADASTROS.MDB"),
             {QStringLiteral("ALTER TABLE guardada RENAME TO DS_Desenhos")});
  caixas_.clear();
  tela_.nomes = {QStringLiteral("Casa da Ana")};
  passo(QStringLiteral("salvar"));
  EXPECT_TRUE(caixas_.shown().isEmpty());
  EXPECT_EQ(contagens(QStringLiteral("CADASTROS.MDB"),
                      QStringLiteral("SELECT COUNT(*) FROM DS_Desenhos WHERE AL_Cod = 7 AND DS_Cod <> 3")),
            QList<int>{1});
}

// The hub's end (2071) with unsaved work: the hub has its answer at once;
// the question comes once the dispatcher has returned. Yes saves where the
// mode saves and ends the program; No ends it without saving; Cancel, or a
// save that did not happen, keeps the work, and the editor goes on alone.
struct CasoFimDoHub {
  const char* nome;
  const char* opcoes;
  QStringList passos;  // before the hub's end
  int resposta;        // to "Deseja salvar ..."
  QStringList nomes;   // typed into "Entre com o nome da aula:"
  bool dialogoSalva;   // the free drawing's save dialog, when it opens, saves
  QStringList perguntas;
  QList<int> guardados;  // as in Sequencia
  bool encerra;
};

class FimDoHub : public BaseSequencias, public ::testing::WithParamInterface<CasoFimDoHub> {};

TEST_P(FimDoHub, UnsavedWorkIsAskedAboutBeforeTheProgramEnds) {
  const CasoFimDoHub& c = GetParam();
  abre(opcoes(c.opcoes));
  tela_.nomes = c.nomes;
  caixas_.setNextAnswer(c.resposta);
  for (const QString& p : c.passos) passo(p);
  EXPECT_TRUE(p_.TrataWM_COPYDATA(0, MSG_ENCERRA, QString()));
  EXPECT_TRUE(caixas_.shown().isEmpty()) << "asked before the hub had its answer";
  EXPECT_EQ(fins_, 0);
  // A lesson the hub sends while the question waits finds the editor ending.
  EXPECT_FALSE(p_.TrataWM_COPYDATA(0, MSG_TEXTO_AULA, QStringLiteral("9102")));
  ASSERT_TRUE(waitFor([&] { return !caixas_.shown().isEmpty(); }));
  if (tela_.fimArquivo) {
    if (c.dialogoSalva) {
      ASSERT_TRUE(p_.gravaArquivo(pasta_ + QStringLiteral("/livre.vdx")));
    }
    std::exchange(tela_.fimArquivo, {})(c.dialogoSalva);
  }
  QStringList perguntas;
  for (const ShownBox& b : caixas_.shown()) perguntas << b.prompt;
  EXPECT_EQ(perguntas + tela_.perguntas, c.perguntas);
  EXPECT_EQ(tela_.fechada, c.encerra);
  EXPECT_EQ(guardados(c.opcoes), c.guardados);
  if (!c.encerra) {
    // The work stays open in an editor that now runs alone, and ends with its own close.
    EXPECT_TRUE(p_.estado().Avulso);
    EXPECT_TRUE(p_.alterado());
    caixas_.setNextAnswer(vbNo);
    EXPECT_TRUE(p_.Form_QueryUnload());
    EXPECT_EQ(fins_, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FimDoHub,
    ::testing::Values(
        CasoFimDoHub{
            "AuthorSaves", "/Hook: /AU:9101 /MT:", {"apaga"}, vbYes, {}, false, {kSalvar}, {2}, true},
        CasoFimDoHub{"AuthorDrops", "/Hook: /AU:9101 /MT:", {"apaga"}, vbNo, {}, false, {kSalvar}, {3}, true},
        CasoFimDoHub{"AuthorKeeps",
                     "/Hook: /AU:9101 /MT:",
                     {"descreve:Uma casa"},
                     vbCancel,
                     {},
                     false,
                     {kSalvar},
                     {3},
                     false},
        // A text still being typed is part of the work.
        CasoFimDoHub{"PupilSavesTheTextBeingTyped",
                     "/Hook: /AU:9101 /AL:7",
                     {"texto:Sol; lua"},
                     vbYes,
                     {"Com sol"},
                     false,
                     {kSalvar, kNome},
                     {4},
                     true},
        CasoFimDoHub{"PupilsSaveWithoutANameKeepsTheDrawing",
                     "/Hook: /AU:9101 /AL:7",
                     {"retangulo"},
                     vbYes,
                     {},
                     false,
                     {kSalvar, QStringLiteral("Nome da aula vazio! Não pode ser gravado!"), kNome},
                     {},
                     false},
        CasoFimDoHub{"FreeDrawingSavesThroughItsDialog",
                     "/Hook: /user:",
                     {"apaga"},
                     vbYes,
                     {},
                     true,
                     {kSalvar, QStringLiteral("Salvar:")},
                     {},
                     true},
        CasoFimDoHub{"FreeDrawingsDialogCancelledKeepsIt",
                     "/Hook: /user:",
                     {"apaga"},
                     vbYes,
                     {},
                     false,
                     {kSalvar, QStringLiteral("Salvar:")},
                     {},
                     false}),
    [](const auto& i) { return std::string(i.param.nome); });

// Nothing unsaved, or saved already, or stored by the marks' own save: the
// hub's end asks nothing and ends the program at once.
TEST_F(Sequencias, TheHubsEndAsksNothingWithoutUnsavedWork) {
  for (const char* o :
       {"/Hook: /AU:9101 /MT:", "/Hook: /AU:9101 /AL:7", "/Hook: /user:", "/Hook: /AU:9101"}) {
    SCOPED_TRACE(o);
    fins_ = 0;
    tela_.fechada = false;
    p_.estado().Fechando = false;
    abre(QString::fromLatin1(o));
    EXPECT_TRUE(p_.TrataWM_COPYDATA(0, MSG_ENCERRA, QString()));
    EXPECT_EQ(fins_, 1);
    EXPECT_TRUE(tela_.fechada);
  }
}

// A lesson shown without a pupil has nowhere to save what was drawn.
TEST_F(Sequencias, TheHubsEndAsksNothingForALessonShownWithoutAPupil) {
  abre(QStringLiteral("/Hook: /AU:9101"));
  passo(QStringLiteral("retangulo"));
  EXPECT_TRUE(p_.TrataWM_COPYDATA(0, MSG_ENCERRA, QString()));
  EXPECT_TRUE(tela_.fechada);
  QCoreApplication::processEvents();
  EXPECT_TRUE(caixas_.shown().isEmpty()) << caixas_.prompts().join('|').toStdString();
}

// A lesson that comes behind a queued end is refused: the program will be
// gone before it could run, and the hub keeps it.
TEST_F(Sequencias, ALessonBehindAQueuedEndIsRefused) {
  abre(QStringLiteral("/Hook: /AU:9101 /AL:7"));
  {
    const HandlerGate::Hold aberta = p_.gate().hold();  // a box or dialog is open
    EXPECT_TRUE(p_.TrataWM_COPYDATA(0, MSG_ENCERRA, QString()));
    EXPECT_FALSE(p_.TrataWM_COPYDATA(0, MSG_TEXTO_AULA, QStringLiteral("9102 /al:7")));
    EXPECT_FALSE(p_.TrataWM_COPYDATA(0, MSG_DADOS_JOGO, QStringLiteral("1#a.htm;A")));
  }
  ASSERT_TRUE(waitFor([&] { return tela_.fechada; }));
  EXPECT_EQ(p_.estado().CodigoAula, 9101);
  EXPECT_TRUE(tela_.enviados.isEmpty());
}

// Hub A's lesson shows; hub B's lesson cannot be read, and B closes while the
// editor says why (B's end comes while the box is open). B's lesson is given
// back without ever showing, so B's end ends nothing: the editor goes on with
// A's lesson, takes A's next one, and ends with A's end.
TEST_F(Sequencias, TheEndOfAHubWhoseLessonWasGivenBackLeavesTheOtherHubsLesson) {
  abre(QStringLiteral("/Hook: /AU:9101 /AL:7"));
  FakeHub a(caption::ScriptManager);
  QWidget janelaB;
  janelaB.setWindowTitle(QStringLiteral("Série: 3"));
  const qint32 b = ModKestal::handleOf(&janelaB);
  EXPECT_TRUE(p_.TrataWM_COPYDATA(a.handle(), MSG_TEXTO_AULA, QStringLiteral("9101 /al:7")));
  ASSERT_TRUE(waitFor([&] { return !p_.gate().busy(); }));
  const QString ausente = pasta_ + QStringLiteral("/ausente.vdx");
  caixas_.whileOpen(
      QStringLiteral("O arquivo \"%1\" não pôde ser lido: o desenho não foi aberto.").arg(ausente),
      [&] { EXPECT_TRUE(p_.TrataWM_COPYDATA(b, MSG_ENCERRA, QString())); });
  EXPECT_TRUE(p_.TrataWM_COPYDATA(b, MSG_TEXTO_AULA, QStringLiteral("9102 /al:7 /STR:") + ausente));
  ASSERT_TRUE(waitFor([&] { return !p_.gate().busy(); }));
  ASSERT_EQ(caixas_.shown().size(), 1) << caixas_.prompts().join('|').toStdString();
  EXPECT_FALSE(tela_.fechada) << "B's end closed A's lesson";
  EXPECT_EQ(p_.estado().CodigoAula, 9101);

  EXPECT_TRUE(p_.TrataWM_COPYDATA(a.handle(), MSG_TEXTO_AULA, QStringLiteral("9102 /al:7")));
  ASSERT_TRUE(waitFor([&] { return !p_.gate().busy(); }));
  EXPECT_EQ(p_.estado().CodigoAula, 9102);
  EXPECT_FALSE(tela_.fechada);
  EXPECT_TRUE(p_.TrataWM_COPYDATA(a.handle(), MSG_ENCERRA, QString()));
  EXPECT_TRUE(waitFor([&] { return tela_.fechada; }));
}

// Hub A's lesson shows with unsaved work; hub B's lesson asks about it, and
// B is gone while the pupil thinks (killed, or closed without an end). B's
// lesson never shows and the editor says nothing of it to a hub that is not
// there: it goes on with A's lesson, the work still unsaved (No let it go
// only for a lesson that never came), and A's next one asks about it again.
TEST_F(Sequencias, ALessonWhoseHubGoesDuringItsQuestionNeverShows) {
  abre(QStringLiteral("/Hook: /AU:9101 /AL:7"));
  FakeHub a(caption::ScriptManager);
  auto janelaB = std::make_unique<QWidget>();
  janelaB->setWindowTitle(QStringLiteral("Série: 3"));
  const qint32 b = ModKestal::handleOf(janelaB.get());
  EXPECT_TRUE(p_.TrataWM_COPYDATA(a.handle(), MSG_TEXTO_AULA, QStringLiteral("9101 /al:7")));
  ASSERT_TRUE(waitFor([&] { return !p_.gate().busy(); }));
  passo(QStringLiteral("retangulo"));
  const QList<quint32> antes = tela_.enviados;
  caixas_.whileOpen(kSalvar, [&] { janelaB.reset(); });
  caixas_.setNextAnswer(vbNo);
  EXPECT_TRUE(p_.TrataWM_COPYDATA(b, MSG_TEXTO_AULA, QStringLiteral("9102 /al:7")));
  ASSERT_TRUE(waitFor([&] { return !p_.gate().busy(); }));
  ASSERT_EQ(janelaB, nullptr) << caixas_.prompts().join('|').toStdString();
  EXPECT_EQ(p_.estado().CodigoAula, 9101) << "the lesson of a hub gone showed";
  EXPECT_EQ(tela_.enviados.mid(antes.size()), QList<quint32>{});
  EXPECT_FALSE(tela_.fechada);
  EXPECT_TRUE(p_.alterado()) << "the work went with a lesson that never showed";

  caixas_.setNextAnswer(vbNo);
  EXPECT_TRUE(p_.TrataWM_COPYDATA(a.handle(), MSG_TEXTO_AULA, QStringLiteral("9102 /al:7")));
  ASSERT_TRUE(waitFor([&] { return !p_.gate().busy(); }));
  EXPECT_EQ(caixas_.prompts(), QStringList({kSalvar, kSalvar}));
  EXPECT_EQ(p_.estado().CodigoAula, 9102) << "A's next lesson did not show";
  EXPECT_FALSE(tela_.fechada);
}

// The hub's next lesson over unsaved work is taken as the hub's end is: the
// hub has its answer at once, the question comes after; Yes saves where the
// mode saves and the lesson opens, No drops the work and the lesson opens,
// Cancel (or a save that did not happen) keeps the work and the lesson is
// not opened; with marks on the pupil's drawing is stored without a question.
struct CasoAulaDoHub {
  const char* nome;
  const char* opcoes;
  QStringList passos;  // before the hub's next lesson
  const char* aula;    // the hub's next lesson
  QList<int> respostas;
  QStringList nomes;  // typed into "Entre com o nome da aula:"
  QStringList perguntas;
  QList<int> guardados;       // as in Sequencia
  int mostrada;               // the lesson shown afterwards
  bool dialogoSalva = false;  // the free drawing's save dialog, when it opens, saves
};

class AulaDoHub : public BaseSequencias, public ::testing::WithParamInterface<CasoAulaDoHub> {};

TEST_P(AulaDoHub, UnsavedWorkIsAskedAboutBeforeTheNextLessonReplacesIt) {
  const CasoAulaDoHub& c = GetParam();
  abre(opcoes(c.opcoes));
  tela_.nomes = c.nomes;
  caixas_.setAnswers(c.respostas);
  for (const QString& p : c.passos) passo(p);
  const QList<quint32> antes = tela_.enviados;
  EXPECT_TRUE(p_.TrataWM_COPYDATA(0, MSG_TEXTO_AULA, opcoes(c.aula)));
  EXPECT_TRUE(caixas_.shown().isEmpty()) << "asked before the hub had its answer";
  ASSERT_TRUE(waitFor([&] { return !p_.gate().busy(); }));
  if (tela_.fimArquivo) {
    if (c.dialogoSalva) {
      ASSERT_TRUE(p_.gravaArquivo(pasta_ + QStringLiteral("/livre.vdx")));
    }
    std::exchange(tela_.fimArquivo, {})(c.dialogoSalva);
    ASSERT_TRUE(waitFor([&] { return !p_.gate().busy(); }));
  }
  QStringList perguntas;
  for (const ShownBox& b : caixas_.shown()) perguntas << b.prompt;
  EXPECT_EQ(perguntas + tela_.perguntas, c.perguntas);
  EXPECT_EQ(guardados(c.opcoes), c.guardados);
  EXPECT_EQ(p_.estado().CodigoAula, c.mostrada);
  // The hub hears of the lesson ready only once it is shown.
  EXPECT_EQ(tela_.enviados.mid(antes.size()), c.mostrada == 9102 ? kPronto : QList<quint32>{});
  // A lesson kept is still there to be saved; one opened holds nothing unsaved.
  EXPECT_EQ(p_.alterado(), c.mostrada != 9102);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, AulaDoHub,
    ::testing::Values(
        CasoAulaDoHub{
            "AuthorSaves", "/Hook: /AU:9101 /MT:", {"apaga"}, "9102", {vbYes}, {}, {kSalvar}, {2}, 9102},
        CasoAulaDoHub{
            "AuthorDrops", "/Hook: /AU:9101 /MT:", {"apaga"}, "9102", {vbNo}, {}, {kSalvar}, {3}, 9102},
        CasoAulaDoHub{
            "AuthorKeeps", "/Hook: /AU:9101 /MT:", {"apaga"}, "9102", {vbCancel}, {}, {kSalvar}, {3}, 9101},
        CasoAulaDoHub{
            "AuthorChangedNothing", "/Hook: /AU:9101 /MT:", {"comando"}, "9102", {}, {}, {}, {3}, 9102},
        CasoAulaDoHub{"PupilSavesANewDrawing",
                      "/Hook: /AU:9101 /AL:7",
                      {"texto:Sol"},
                      "9102 /al:7",
                      {vbYes},
                      {"Com sol"},
                      {kSalvar, kNome},
                      {4},
                      9102},
        CasoAulaDoHub{"PupilsSaveWithoutANameKeepsTheDrawing",
                      "/Hook: /AU:9101 /AL:7",
                      {"retangulo"},
                      "9102 /al:7",
                      {vbYes},
                      {},
                      {kSalvar, QStringLiteral("Nome da aula vazio! Não pode ser gravado!"), kNome},
                      {},
                      9101},
        CasoAulaDoHub{"MarksStoreThePupilsDrawing",
                      "/Hook: /AU:9101 /AL:7 /AM:{marcas}",
                      {"retangulo"},
                      "9102 /al:7 /AM:{marcas}",
                      {},
                      {},
                      {},
                      {4},
                      9102},
        CasoAulaDoHub{"FreeDrawingSavesThroughItsDialog",
                      "/Hook: /user:",
                      {"apaga"},
                      "9102",
                      {vbYes},
                      {},
                      {kSalvar, QStringLiteral("Salvar:")},
                      {},
                      9102,
                      true},
        CasoAulaDoHub{"FreeDrawingsDialogCancelledKeepsIt",
                      "/Hook: /user:",
                      {"apaga"},
                      "9102",
                      {vbYes},
                      {},
                      {kSalvar, QStringLiteral("Salvar:")},
                      {},
                      9101}),
    [](const auto& i) { return std::string(i.param.nome); });

// A lesson the hub sends that cannot be read (a busy database) is said; the
// editor keeps what it shows (the lesson, or nothing once an arrow hid it)
// and tells the hub that its lesson was not taken, never that it is ready.
// Over unsaved work the question comes first; with marks on nothing of the
// lesson shown is closed: the pupil draws on, and the hub's next lesson that
// can be read closes it once, with all she drew, and is answered ready.
struct CasoNaoLida {
  const char* nome;
  const char* opcoes;
  QStringList passos;  // before the hub's lesson that cannot be read
  QList<int> respostas;
  int objetos;  // on the drawing afterwards
  int codigo;   // of the drawing shown
  QStringList perguntas;
  QStringList depois;  // the pupil's steps before the hub's next lesson
  // Once the hub's next lesson is shown: the marks written and the drawings
  // stored (as in Sequencia), nothing of them before it.
  QList<int> marcas;
  QList<int> guardados;
};

class AulaNaoLida : public BaseSequencias, public ::testing::WithParamInterface<CasoNaoLida> {};

TEST_P(AulaNaoLida, TheEditorKeepsWhatItShowsAndTheHubHearsItWasNotTaken) {
  const CasoNaoLida& c = GetParam();
  abre(opcoes(c.opcoes));
  caixas_.setAnswers(c.respostas);
  for (const QString& p : c.passos) passo(p);
  FakeHub hub(caption::ScriptManager);
  const QList<quint32> antes = tela_.enviados;
  // The hub's lesson carries the marks file when the lesson shown does.
  const bool comMarcas = QString::fromLatin1(c.opcoes).contains(QLatin1String("/AM:"));
  const auto aula = [&] {
    EXPECT_TRUE(p_.TrataWM_COPYDATA(hub.handle(), MSG_TEXTO_AULA,
                                    opcoes(comMarcas ? "9102 /al:7 /AM:{marcas}" : "9102 /al:7")));
    EXPECT_TRUE(waitFor([&] { return !p_.gate().busy(); }));
  };
  {
    TableFaults ocupado(p_.bancos().BancoDesenho.Source());
    ocupado.failRead(QStringLiteral("OB_Objetos"));
    aula();
    EXPECT_EQ(ocupado.failed(), 1);
  }
  QStringList perguntas = caixas_.prompts();
  ASSERT_FALSE(perguntas.isEmpty());
  EXPECT_TRUE(perguntas.takeLast().startsWith(QStringLiteral("Não foi possível ler o banco de dados")));
  EXPECT_EQ(perguntas, c.perguntas);
  EXPECT_EQ(p_.estado().CodigoAula, c.codigo);
  EXPECT_EQ(p_.objetos().Tot_Objetos(), c.objetos);
  EXPECT_EQ(hub.texts(MSG_AULA_NAO_TOMADA), QStringList{QString()});
  EXPECT_EQ(tela_.enviados, antes) << "nothing said of a lesson ready";
  EXPECT_EQ(marcasEscritas(), QList<int>{}) << "the lesson shown was closed";
  EXPECT_EQ(guardados("/AL:7"), QList<int>{}) << "the lesson shown was closed";

  for (const QString& p : c.depois) passo(p);
  caixas_.setAnswers({vbNo});  // work still unsaved is let go this time
  aula();
  EXPECT_EQ(p_.estado().CodigoAula, 9102);
  EXPECT_EQ(tela_.enviados.mid(antes.size()), kPronto);
  EXPECT_EQ(hub.count(MSG_AULA_NAO_TOMADA), 1);
  EXPECT_EQ(marcasEscritas(), c.marcas);
  EXPECT_EQ(guardados("/AL:7"), c.guardados);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, AulaNaoLida,
    ::testing::Values(CasoNaoLida{"LessonShown", "/Hook: /AU:9101 /AL:7", {}, {}, 3, 9101, {}, {}, {}, {}},
                      CasoNaoLida{
                          "AfterTheArrow", "/Hook: /AU:9101 /AL:7", {"proxima"}, {}, 0, 9101, {}, {}, {}, {}},
                      // The question's "Não" let the work go for a lesson that then
                      // could not be read: the work stays on the screen.
                      CasoNaoLida{"OverUnsavedWork",
                                  "/Hook: /AU:9101 /AL:7",
                                  {"retangulo"},
                                  {vbNo},
                                  4,
                                  9101,
                                  {kSalvar},
                                  {},
                                  {},
                                  {}},
                      CasoNaoLida{"WithMarks",
                                  "/Hook: /AU:9101 /AL:7 /AM:{marcas}",
                                  {"retangulo"},
                                  {},
                                  4,
                                  9101,
                                  {},
                                  {"retangulo"},
                                  {0, 1, 20, 1, 20, 99},
                                  {5}}),
    [](const auto& i) { return std::string(i.param.nome); });

// With marks on, the pupil deleted from the register while she draws: her
// drawing has nowhere to go. It is said once, and the lesson goes on as a
// lesson without a pupil does: the arrows move on, the window's close closes,
// the hub's next lesson opens, the hub's end ends the editor; each lesson's
// marks are written once, and each of her drawings is said once.
struct CasoSemDestino {
  const char* saida;  // how the pupil's lesson is left
  QList<quint32> enviados;
  int licoes = 1;  // the lessons shown, each closed once
};

class AlunoApagado : public BaseSequencias, public ::testing::WithParamInterface<CasoSemDestino> {};

TEST_P(AlunoApagado, TheDrawingIsSaidOnceAndTheLessonGoesOn) {
  const CasoSemDestino& c = GetParam();
  abre(opcoes("/Hook: /AU:9101 /AL:7 /AM:{marcas}"));
  for (const char* p : {"retangulo", "apagaAluno", "pressiona", "retangulo"}) passo(QString::fromLatin1(p));
  passo(QString::fromLatin1(c.saida));
  EXPECT_EQ(tela_.enviados, c.enviados);
  // The hub's end, after the lesson or while it is still shown, ends the editor.
  if (!tela_.fechada) passo(QStringLiteral("2071"));
  EXPECT_TRUE(tela_.fechada);
  EXPECT_FALSE(p_.estado().Avulso) << "left alone, away from its hub";
  EXPECT_EQ(
      caixas_.prompts(),
      QStringList(c.licoes, QStringLiteral("O aluno 7 não está cadastrado: o desenho não foi gravado.")));
  QList<int> marcas{0, 1, 20, 21, 1, 20, 99};
  for (int i = 1; i < c.licoes; ++i) marcas << 0 << 99;
  EXPECT_EQ(marcasEscritas(), marcas);
  EXPECT_EQ(guardados("/AL:7"), QList<int>{});
}

INSTANTIATE_TEST_SUITE_P(
    Saidas, AlunoApagado,
    ::testing::Values(CasoSemDestino{"proxima", kProxima}, CasoSemDestino{"anterior", kAnterior},
                      CasoSemDestino{"fechar", {MSG_ENCERRA}},
                      CasoSemDestino{"2060:9102 /al:7 /AM:{marcas}", kPronto, 2}, CasoSemDestino{"2071", {}}),
    [](const auto& i) { return QString::fromLatin1(i.param.saida).section(u':', 0, 0).toStdString(); });

// With marks on, a close whose save of the pupil's drawing is refused (the
// pupils' database refuses the write, or cannot tell whether she is still
// registered) keeps the lesson, and the pupil goes on drawing. Whatever road
// then leaves the lesson (her arrows or window, the hub's next lesson or end,
// the arrows of an editor its hub's end left alone, a standalone editor's
// arrows or window), every mark she made is in the marks file once and in
// order: each close writes what came since the last one, its own 99 last;
// her drawing is stored once, with all she drew.
struct CasoRecusa {
  const char* nome;
  const char* opcoes;
  const char* fecho;  // the close whose save is refused
  const char* saida;  // the close that leaves the lesson
  QList<int> marcas;
  QList<quint32> enviados;
  QList<int> guardados;  // the objects of each drawing stored
};

void PrintTo(const CasoRecusa& c, std::ostream* os) { *os << c.nome; }

enum class Recusa { Escrita, Cadastro };

void PrintTo(Recusa r, std::ostream* os) {
  *os << (r == Recusa::Escrita ? "write refused" : "register unread");
}

class RecusaNoFecho : public BaseSequencias,
                      public ::testing::WithParamInterface<std::tuple<CasoRecusa, Recusa>> {};

TEST_P(RecusaNoFecho, EveryMarkAfterItReachesTheFileOnceInOrder) {
  const auto& [c, recusa] = GetParam();
  int ms = 0;
  p_.marcas().setRelogio([&ms] { return QTime(9, 0).addMSecs(++ms); });
  abre(opcoes(c.opcoes));
  passo(QStringLiteral("retangulo"));
  {
    TableFaults ocupado(p_.bancos().BancoCadastros.Source());
    if (recusa == Recusa::Escrita)
      ocupado.failWrite(QStringLiteral("DS_Desenhos"));
    else
      ocupado.failRead(QStringLiteral("AL_Alunos"));
    passo(QString::fromLatin1(c.fecho));
    EXPECT_EQ(ocupado.failed(), 1) << "the save was not refused";
  }
  ASSERT_EQ(caixas_.prompts().size(), 1) << "the refusal was not said once";
  EXPECT_EQ(guardados("/AL:7"), QList<int>{});
  EXPECT_FALSE(tela_.fechada);
  EXPECT_EQ(fins_, 0);
  passo(QStringLiteral("pressiona"));
  passo(QStringLiteral("retangulo"));
  passo(opcoes(c.saida));
  // A hooked editor still with its hub ends at the hub's end.
  if (!p_.estado().Avulso && !tela_.fechada) passo(QStringLiteral("2071"));
  EXPECT_EQ(fins_, 1) << "the editor did not end";

  EXPECT_EQ(caixas_.prompts().size(), 1) << caixas_.prompts().join(u'\n').toStdString();
  EXPECT_EQ(tela_.enviados, c.enviados);
  EXPECT_EQ(marcasEscritas(), c.marcas);
  QTime antes;
  for (const QString& l : utilTexto().LeArquivo(marcas_).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    if (l == QLatin1String("INICIO")) continue;
    const QTime t = QTime::fromString(l.left(12), QStringLiteral("HH:mm:ss.zzz"));
    EXPECT_TRUE(!antes.isValid() || t > antes) << l.toStdString();
    antes = t;
  }
  EXPECT_EQ(guardados("/AL:7"), c.guardados);
}

// The lesson's marks: its start, a rectangle drawn (tool, press), the
// refused close, a press and another rectangle, the close that leaves.
const QList<int> kRecusada{0, 1, 20, 99, 20, 1, 20, 99};

INSTANTIATE_TEST_SUITE_P(Saidas, RecusaNoFecho,
                         ::testing::Combine(::testing::Values(CasoRecusa{"NextTwice",
                                                                         "/Hook: /AU:9101 /AL:7 /AM:{marcas}",
                                                                         "proxima",
                                                                         "proxima",
                                                                         kRecusada,
                                                                         kProxima,
                                                                         {5}},
                                                              CasoRecusa{"TheWindowTwice",
                                                                         "/Hook: /AU:9101 /AL:7 /AM:{marcas}",
                                                                         "fechar",
                                                                         "fechar",
                                                                         kRecusada,
                                                                         {MSG_ENCERRA},
                                                                         {5}},
                                                              CasoRecusa{"TheHubsLessonTwice",
                                                                         "/Hook: /AU:9101 /AL:7 /AM:{marcas}",
                                                                         "2060:9102 /al:7 /AM:{marcas}",
                                                                         "2060:9102 /al:7 /AM:{marcas}",
                                                                         kRecusada + QList<int>{0, 99},
                                                                         kPronto,
                                                                         {5, 1}},
                                                              CasoRecusa{"TheHubsLessonThenItsEnd",
                                                                         "/Hook: /AU:9101 /AL:7 /AM:{marcas}",
                                                                         "2060:9102 /al:7 /AM:{marcas}",
                                                                         "2071",
                                                                         kRecusada,
                                                                         {},
                                                                         {5}},
                                                              CasoRecusa{"TheHubsEndThenTheArrow",
                                                                         "/Hook: /AU:9101 /AL:7 /AM:{marcas}",
                                                                         "2071",
                                                                         "proxima",
                                                                         kRecusada,
                                                                         {},
                                                                         {5}},
                                                              CasoRecusa{"TheHubsEndThenTheWindow",
                                                                         "/Hook: /AU:9101 /AL:7 /AM:{marcas}",
                                                                         "2071",
                                                                         "fechar",
                                                                         kRecusada,
                                                                         {},
                                                                         {5}},
                                                              CasoRecusa{"AStandaloneWindowThenTheArrow",
                                                                         "/AU:9101 /AL:7 /AM:{marcas}",
                                                                         "fechar",
                                                                         "proxima",
                                                                         kRecusada,
                                                                         {},
                                                                         {5}},
                                                              CasoRecusa{"AStandaloneWindowTwice",
                                                                         "/AU:9101 /AL:7 /AM:{marcas}",
                                                                         "fechar",
                                                                         "fechar",
                                                                         kRecusada,
                                                                         {},
                                                                         {5}}),
                                            ::testing::Values(Recusa::Escrita, Recusa::Cadastro)),
                         [](const auto& i) {
                           return std::string(std::get<0>(i.param).nome) +
                                  (std::get<1>(i.param) == Recusa::Escrita ? "_WriteRefused"
                                                                           : "_RegisterUnread");
                         });

// With marks on, a marks file that cannot be written (a folder in its place)
// keeps the lesson's marks until a road out of that file: the hub's end after
// the script's last lesson or with a lesson shown, the close of a standalone
// editor, a lesson of another marks file. There they get their last try.
// Every line the lessons collected is in its file once and in order, or a box
// said plainly that they were not written; the box that promises to keep them
// shows only where the editor goes on with that file.
struct CasoSaidaDasMarcas {
  const char* nome;
  const char* opcoes;
  // "impede": a folder takes the marks file's place; "libera": the file is
  // back; {outro} names another marks file.
  QStringList passos;
  bool liberaNaCaixa;  // the file is back while the box that keeps the marks is up
  QStringList caixas;  // "guardadas" or "perdidas", of the marks file
  QList<int> marcas;   // written in the marks file, by code
  QList<int> outras;   // written in the other one
};

class SaidaDasMarcas : public BaseSequencias, public ::testing::WithParamInterface<CasoSaidaDasMarcas> {
 protected:
  void impede() {
    ASSERT_TRUE(QFile::rename(marcas_, marcas_ + QStringLiteral(".fora")));
    ASSERT_TRUE(QDir().mkdir(marcas_));
  }
  void libera() {
    ASSERT_TRUE(QDir().rmdir(marcas_));
    ASSERT_TRUE(QFile::rename(marcas_ + QStringLiteral(".fora"), marcas_));
  }
  const QString outra_ = box_.path(QStringLiteral("outra.mar"));
};

TEST_P(SaidaDasMarcas, EveryMarkIsWrittenOnceInOrderOrSaidToBeLost) {
  const CasoSaidaDasMarcas& c = GetParam();
  ASSERT_TRUE(utilTexto().GravaArquivo(outra_, QStringLiteral("INICIO\r\n")));
  // Each mark its own clock reading: a line written twice or out of order shows.
  int ms = 0;
  p_.marcas().setRelogio([&ms] { return QTime(9, 0).addMSecs(++ms); });
  if (c.liberaNaCaixa) caixas_.whileOpen(guardadas(marcas_), [this] { libera(); });
  abre(opcoes(c.opcoes));
  for (const QString& p : c.passos) {
    SCOPED_TRACE(p.toStdString());
    if (p == QLatin1String("impede"))
      impede();
    else if (p == QLatin1String("libera"))
      libera();
    else
      passo(QString(p).replace(QStringLiteral("{outro}"), outra_));
  }
  EXPECT_EQ(fins_, 1) << "the editor did not end";
  if (QFileInfo(marcas_).isDir()) libera();

  QStringList caixas;
  for (const QString& k : c.caixas)
    caixas << (k == QLatin1String("guardadas") ? guardadas(marcas_) : perdidas(marcas_));
  EXPECT_EQ(caixas_.prompts(), caixas);
  EXPECT_EQ(marcasEscritas(), c.marcas);
  EXPECT_EQ(marcasEscritas(outra_), c.outras);
  for (const QString& arquivo : {marcas_, outra_}) {
    QTime antes;
    for (const QString& l :
         utilTexto().LeArquivo(arquivo).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
      if (l == QLatin1String("INICIO")) continue;
      const QTime t = QTime::fromString(l.left(12), QStringLiteral("HH:mm:ss.zzz"));
      EXPECT_TRUE(!antes.isValid() || t > antes) << arquivo.toStdString() << ": " << l.toStdString();
      antes = t;
    }
  }
}

const QList<int> kUmaAula{0, 1, 20, 99};

INSTANTIATE_TEST_SUITE_P(
    Saidas, SaidaDasMarcas,
    ::testing::Values(
        // The script's last lesson: "Próxima" keeps them, the hub's end writes them or says so.
        CasoSaidaDasMarcas{"TheHubsEndAfterTheLastLessonWritesThem",
                           "/Hook: /AU:9101 /AL:7 /AM:{marcas}",
                           {"retangulo", "impede", "proxima", "2071"},
                           true,
                           {"guardadas"},
                           kUmaAula,
                           {}},
        CasoSaidaDasMarcas{"TheHubsEndAfterTheLastLessonSaysTheyAreLost",
                           "/Hook: /AU:9101 /AL:7 /AM:{marcas}",
                           {"retangulo", "impede", "proxima", "2071"},
                           false,
                           {"guardadas", "perdidas"},
                           {},
                           {}},
        // The hub's end closes the lesson shown: no promise, only the last try's word.
        CasoSaidaDasMarcas{
            "TheHubsEndWithALessonShown",
            "/Hook: /AU:9101 /AL:7 /AM:{marcas}",
            {"retangulo", "proxima", "2060:9102 /al:7 /AM:{marcas}", "retangulo", "impede", "2071"},
            false,
            {"perdidas"},
            kUmaAula,
            {}},
        CasoSaidaDasMarcas{"AStandaloneEditorsClose",
                           "/AU:9101 /AL:7 /AM:{marcas}",
                           {"retangulo", "impede", "fechar"},
                           false,
                           {"perdidas"},
                           {},
                           {}},
        // The next lesson names another marks file: the kept ones get their last try there.
        CasoSaidaDasMarcas{
            "AnotherMarksFileWritesThem",
            "/Hook: /AU:9101 /AL:7 /AM:{marcas}",
            {"retangulo", "impede", "proxima", "2060:9102 /al:7 /AM:{outro}", "retangulo", "proxima", "2071"},
            true,
            {"guardadas"},
            kUmaAula,
            kUmaAula},
        CasoSaidaDasMarcas{
            "AnotherMarksFileSaysTheyAreLost",
            "/Hook: /AU:9101 /AL:7 /AM:{marcas}",
            {"retangulo", "impede", "proxima", "2060:9102 /al:7 /AM:{outro}", "retangulo", "proxima", "2071"},
            false,
            {"guardadas", "perdidas"},
            {},
            kUmaAula},
        CasoSaidaDasMarcas{
            "AnotherMarksFileWithALessonShown",
            "/Hook: /AU:9101 /AL:7 /AM:{marcas}",
            {"retangulo", "impede", "2060:9102 /al:7 /AM:{outro}", "retangulo", "proxima", "2071"},
            false,
            {"perdidas"},
            {},
            kUmaAula},
        // The hooked editor's close is no road out: the next lesson of the file writes them.
        CasoSaidaDasMarcas{"AHookedWindowsCloseKeepsThemForTheNextLesson",
                           "/Hook: /AU:9101 /AL:7 /AM:{marcas}",
                           {"retangulo", "impede", "fechar", "libera", "2060:9102 /al:7 /AM:{marcas}",
                            "retangulo", "proxima", "2071"},
                           false,
                           {"guardadas"},
                           kUmaAula + kUmaAula,
                           {}}),
    [](const auto& i) { return std::string(i.param.nome); });

// A first "Salvar Como" that the database refuses leaves the drawing without
// a name: the next "Salvar" asks for one again and stores a drawing of its
// own, never the pupil's other drawing whose code is the lesson's.
TEST_F(Sequencias, ARefusedFirstSaveAsNeverLetsALaterSaveWriteAnotherDrawing) {
  executaSql(
      pasta_ + QStringLiteral("/CADASTROS.MDB"),
      {QStringLiteral("INSERT INTO DS_Desenhos (DS_Cod, DS_Nome, AL_Cod, DS_AulaBase, DS_Texto) VALUES "
                      "(9101, 'Da Ana', 7, 9101, 'dela')"),
       QStringLiteral("INSERT INTO OB_Objetos VALUES (9101, 1, 1, 1, 4, '', 1, 1, 2, 2, 0, 0, 0)")});
  abre(QStringLiteral("/Hook: /AU:9101 /AL:7"));
  passo(QStringLiteral("retangulo"));
  tela_.nomes = {QStringLiteral("Nova"), QStringLiteral("Nova")};
  {
    TableFaults ocupado(p_.bancos().BancoCadastros.Source());
    ocupado.failWrite(QStringLiteral("DS_Desenhos"));
    passo(QStringLiteral("salvar"));
    EXPECT_EQ(ocupado.failed(), 1);
  }
  EXPECT_FALSE(caixas_.shown().isEmpty());  // the refusal was said
  passo(QStringLiteral("salvar"));
  EXPECT_EQ(tela_.perguntas, (QStringList{kNome, kNome}));
  EXPECT_EQ(contagens(QStringLiteral("CADASTROS.MDB"),
                      QStringLiteral("SELECT COUNT(*) FROM OB_Objetos WHERE DS_Cod = 9101")),
            QList<int>{1});
  EXPECT_EQ(
      contagens(QStringLiteral("CADASTROS.MDB"),
                QStringLiteral("SELECT (SELECT COUNT(*) FROM OB_Objetos o WHERE o.DS_Cod = d.DS_Cod) FROM "
                               "DS_Desenhos d WHERE DS_Nome = 'Nova'")),
      QList<int>{4});
  const auto dela = contagens(QStringLiteral("CADASTROS.MDB"),
                              QStringLiteral("SELECT COUNT(*) FROM DS_Desenhos WHERE DS_Texto = 'dela'"));
  EXPECT_EQ(dela, QList<int>{1});
}

// A drawing file of the older layout (no colour-button pictures) opened after
// one with pictures shows none and is saved with none; a file that cannot be
// read is said, and the drawing shown, and the file it came from, stay.
TEST_F(Sequencias, ADrawingFileGivesOnlyItsOwnPicturesAndOneThatCannotBeReadChangesNothing) {
  Desenho comFiguras;
  Le_Texto_Desenho(utilTexto().LeArquivo(arquivo()), comFiguras);
  comFiguras.Icones = {Carimbo{}, Carimbo{QStringLiteral("CASA"), 0, 3}};
  const QString com = pasta_ + QStringLiteral("/com.vdx");
  ASSERT_TRUE(utilTexto().GravaArquivo(com, Monta_Texto_Desenho(comFiguras)));
  const QString antigo = pasta_ + QStringLiteral("/antigo.vdx");
  ASSERT_TRUE(utilTexto().GravaArquivo(antigo, utilTexto().LeArquivo(arquivo()).chopped(4)));
  ASSERT_TRUE(utilTexto().LeArquivo(antigo).endsWith(QStringLiteral("<CR>")));

  // The pictures a drawing holds, by colour button (the editing modes lay them out by button).
  const auto figuras = [](const Desenho& d) {
    QStringList r;
    for (const Carimbo& c : d.Icones)
      if (!c.Arquivo.isEmpty()) r << QStringLiteral("%1@%2").arg(c.Arquivo).arg(c.Seq);
    return r;
  };
  abre(QStringLiteral("/Hook: /user:"));
  ASSERT_TRUE(p_.abreArquivo(com));
  ASSERT_EQ(figuras(p_.desenho()), QStringList{QStringLiteral("CASA@3")});
  ASSERT_TRUE(p_.abreArquivo(antigo));
  EXPECT_EQ(figuras(p_.desenho()), QStringList{});
  passo(QStringLiteral("retangulo"));
  passo(QStringLiteral("salvar"));
  Desenho salvo;
  Le_Texto_Desenho(utilTexto().LeArquivo(antigo), salvo);
  EXPECT_EQ(figuras(salvo), QStringList{});
  EXPECT_EQ(limite(salvo.Objetos), 2);

  // A folder in a file's place: it cannot be read as a drawing.
  const QString pasta = pasta_ + QStringLiteral("/pasta.vdx");
  ASSERT_TRUE(QDir().mkpath(pasta));
  passo(QStringLiteral("retangulo"));
  caixas_.clear();
  EXPECT_FALSE(p_.abreArquivo(pasta));
  ASSERT_EQ(caixas_.shown().size(), 1);
  EXPECT_EQ(caixas_.shown()[0].prompt,
            QStringLiteral("O arquivo \"%1\" não pôde ser lido: o desenho não foi aberto.").arg(pasta));
  EXPECT_EQ(p_.estado().NomeDesenho, antigo);
  EXPECT_EQ(p_.objetos().Tot_Objetos(), 3);
  passo(QStringLiteral("salvar"));
  Le_Texto_Desenho(utilTexto().LeArquivo(antigo), salvo);
  EXPECT_EQ(limite(salvo.Objetos), 3);
}

}  // namespace
}  // namespace tavelo::test
