// The program's commands on whole drawings, with a recording stand-in for its
// windows: where each mode saves, naming a drawing, the close, the pickers'
// answers and the lesson's sound.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include <gtest/gtest.h>

#include "common/transport/cod_mensagem.h"
#include "common/transport/hub.h"
#include "common/transport/mod_kestal.h"
#include "common/util/games.h"
#include "common/util/launcher.h"
#include "common/util/sound_device.h"
#include "drawing/core/drawing_core.h"
#include "drawing/core/editor/dialogos.h"
#include "drawing/core/model/texto_desenho.h"
#include "support/disco_cheio.h"
#include "support/recording_msgbox.h"
#include "support/sandbox.h"
#include "support/wait.h"
#include "tests/drawing/instalacao_teste.h"

namespace tavelo::test {
namespace {

using namespace drawing;

// The windows of the program, recorded; prompts are answered from a queue.
class TelaGravada : public TelaEditor {
 public:
  qint32 janela() override { return 0; }
  void IniciaAula() override {
    ++aulas;
    if (programa) {
      programa->objetos().Apaga();
      programa->objetos().Carrega_Vetor(programa->estado().ModoTexto);
    }
  }
  void esconde() override {}
  void fecha() override {}
  void Atualiza_Progresso(const QString&) override {}
  void Avanca_Progresso(int) override {}
  void fechaProgresso() override {}
  void botaoJogos(const QString&, const QString&, bool) override {}
  void limpaAreaTransferencia() override { clipboard.clear(); }
  QString areaTransferencia() override { return clipboard; }
  // Answered at once from the queue.
  void perguntaTexto(const QString& pergunta, const QString&,
                     std::function<void(const QString&)> resposta) override {
    perguntas << pergunta;
    resposta(respostas.isEmpty() ? QString() : respostas.takeFirst());
  }
  // Left open: the test finishes it through fimArquivo.
  void abreDialogoArquivo(bool salvar, std::function<void(bool)> fim) override {
    dialogos << (salvar ? "salvar" : "abrir");
    fimArquivo = std::move(fim);
  }
  void abreDialogoAluno() override { dialogos << "aluno"; }
  bool dialogoAberto() override { return bool(fimArquivo); }
  void terminaDialogos() override {
    if (auto fim = std::exchange(fimArquivo, {})) fim(false);
  }
  void estadoSom(bool tocando) override { som << tocando; }
  // Without a window handle, as the program's sends go out with none here.
  void avisaHubPronto() override {
    if (const qint32 hub = ModKestal::findHub(); hub != 0)
      ModKestal::SendCopyData(hub, 0, MSG_DADOS_JOGO, QString());
  }
  bool enviaHub(quint32 codigo) override { return sendToHub(0, codigo, QString()); }
  bool abreJogo(const QString& arquivo, const QString& pasta) override {
    return Abre_Jogo(arquivo, nullptr, pasta);
  }

  DrawingCore* programa = nullptr;
  int aulas = 0;
  QString clipboard;
  QStringList perguntas, respostas, dialogos;
  std::function<void(bool)> fimArquivo;
  QList<bool> som;
};

class ComandosTeste : public ::testing::Test {
 protected:
  void SetUp() override {
    pasta_ = box_.path(QStringLiteral("dados"));
    cfg_ = instalaEditor(pasta_);
    QDir().mkpath(pasta_ + "/MM/Fig/B/_");
    QDir().mkpath(pasta_ + "/MM/Som/A");
    utilTexto().GravaArquivo(pasta_ + "/MM/Fig/B/_/BOLA.GIF", QStringLiteral("GIF89a"));
    utilTexto().GravaArquivo(pasta_ + "/MM/Som/A/APITO.WAV", QStringLiteral("RIFF"));
    utilTexto().GravaArquivo(pasta_ + "/MM/Som/A/AVISO.MP3", QStringLiteral("ID3"));
  }
  void abre(const QString& opcoes) {
    tela_.programa = &p_;
    p_.setTela(&tela_);
    const QString linha = QStringLiteral("/cfg:") + cfg_ + QLatin1Char(' ') + opcoes;
    ASSERT_TRUE(p_.inicia(linha));
    p_.Inicia_Editor(linha);
  }
  int linhas(const QString& banco, const QString& sql) {
    int n = 0;
    const QString c = QUuid::createUuid().toString();
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c);
      db.setDatabaseName(pasta_ + QLatin1Char('/') + banco);
      db.open();
      QSqlQuery q(db);
      if (q.exec(sql) && q.next()) n = q.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(c);
    return n;
  }
  void desenhaRetangulo() { p_.objetos().Inclui(tipo::Retangulo, 10, 10, 50, 50, 255); }

  PlayerSandbox box_;
  QString pasta_, cfg_;
  DrawingCore p_;
  TelaGravada tela_;
  RecordingMessageBoxes caixas_;
};

TEST(Dialogos, TheFileNameRuleAndThePrefixSearch) {
  EXPECT_EQ(nomeArquivoVdx(QStringLiteral(" desenho ")), QStringLiteral("desenho.vdx"));
  EXPECT_EQ(nomeArquivoVdx(QStringLiteral("desenho.VDX")), QStringLiteral("desenho.VDX"));
  EXPECT_EQ(nomeArquivoVdx(QStringLiteral("abcvdx")), QStringLiteral("abcvdx"));
  EXPECT_EQ(nomeArquivoVdx(QStringLiteral("   ")), QString());
  EXPECT_EQ(caminhoArquivoVdx(QStringLiteral("/home/ana"), QStringLiteral("casa")),
            QStringLiteral("/home/ana\\casa.vdx"));
  const QStringList nomes = {"Casa", "barco", "Bola", "bolo"};
  EXPECT_EQ(procuraPrefixo(nomes, QStringLiteral("bo")), 2);
  EXPECT_EQ(procuraPrefixo(nomes, QStringLiteral("x")), -1);
  EXPECT_EQ(procuraPrefixo(nomes, QString()), -1);
}

TEST_F(ComandosTeste, AuthoringSavesTheLessonIntoTheDrawingDatabase) {
  abre(QStringLiteral("/AU:9101 /MT:"));
  desenhaRetangulo();
  p_.mnSalvar_Click();
  EXPECT_EQ(linhas("Zudozir.MDB", "SELECT COUNT(*) FROM OB_Objetos WHERE DS_Cod = 9101"), 4);
  p_.objetos().Apaga_Objeto(1);
  p_.ImgSalvar_Click();
  EXPECT_EQ(linhas("Zudozir.MDB", "SELECT COUNT(*) FROM OB_Objetos WHERE DS_Cod = 9101"), 3);
}

// Another computer stored the lesson while it was authored here: the author
// keeps what that computer stored ("Não"), and the editor shows it, as stored,
// in place of the drawing on the screen.
TEST_F(ComandosTeste, KeepingTheOtherComputersLessonReopensItAsStored) {
  abre(QStringLiteral("/AU:9101 /MT:"));
  const int aulas = tela_.aulas;
  {
    const QString c = QUuid::createUuid().toString();
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c);
      db.setDatabaseName(pasta_ + QStringLiteral("/Zudozir.MDB"));
      ASSERT_TRUE(db.open());
      ASSERT_TRUE(QSqlQuery(db).exec(
          QStringLiteral("INSERT INTO OB_Objetos VALUES (9101, 9, 9, 4, 2, '', 1, 1, 50, 50, 0, 0, 0)")));
    }
    QSqlDatabase::removeDatabase(c);
  }
  desenhaRetangulo();
  caixas_.setNextAnswer(vbNo);
  p_.mnSalvar_Click();
  ASSERT_EQ(caixas_.shown().size(), 1) << caixas_.prompts().join(" | ").toStdString();
  EXPECT_TRUE(caixas_.shown().front().prompt.contains(
      QStringLiteral("os objetos (3 quando foi aberto aqui, 4 agora)")))
      << caixas_.shown().front().prompt.toStdString();
  EXPECT_EQ(linhas("Zudozir.MDB", "SELECT COUNT(*) FROM OB_Objetos WHERE DS_Cod = 9101"), 4);
  EXPECT_EQ(drawing::limite(p_.desenho().Objetos), 4) << "the lesson as stored is shown";
  EXPECT_EQ(tela_.aulas, aulas + 1);
  EXPECT_FALSE(p_.alterado());
  // Saved now, it is the author's own: nothing is asked.
  desenhaRetangulo();
  p_.mnSalvar_Click();
  EXPECT_EQ(caixas_.shown().size(), 1);
  EXPECT_EQ(linhas("Zudozir.MDB", "SELECT COUNT(*) FROM OB_Objetos WHERE DS_Cod = 9101"), 5);
}

// The hub's next lesson comes over the author's edit of a lesson another
// computer stored since: "Sim" saves, and at the question over the other's
// save he keeps it ("Não"). His work is settled as by a save: the stored
// lesson is reopened and the hub's lesson then opens, nothing more is asked,
// and the hub hears of no lesson refused.
TEST_F(ComandosTeste, KeepingTheOtherComputersLessonLetsTheHubsLessonOpen) {
  abre(QStringLiteral("/AU:9101 /MT:"));
  const int aulas = tela_.aulas;
  {
    const QString c = QUuid::createUuid().toString();
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), c);
      db.setDatabaseName(pasta_ + QStringLiteral("/Zudozir.MDB"));
      ASSERT_TRUE(db.open());
      ASSERT_TRUE(QSqlQuery(db).exec(
          QStringLiteral("INSERT INTO OB_Objetos VALUES (9101, 9, 9, 4, 2, '', 1, 1, 50, 50, 0, 0, 0)")));
    }
    QSqlDatabase::removeDatabase(c);
  }
  desenhaRetangulo();
  caixas_.setAnswers({vbYes, vbNo});
  p_.TrataWM_COPYDATA(0, MSG_TEXTO_AULA, QStringLiteral("9102"));
  ASSERT_TRUE(waitFor([&] { return p_.estado().CodigoAula == 9102; }, 5000))
      << caixas_.prompts().join(" | ").toStdString();
  EXPECT_EQ(caixas_.shown().size(), 2) << caixas_.prompts().join(" | ").toStdString();
  EXPECT_EQ(tela_.aulas, aulas + 2) << "the stored lesson reopened, then the hub's opened";
  EXPECT_EQ(linhas("Zudozir.MDB", "SELECT COUNT(*) FROM OB_Objetos WHERE DS_Cod = 9101"), 4);
  EXPECT_FALSE(p_.alterado());
}

TEST_F(ComandosTeste, FreeDrawingCtrlSWritesItsFileAndLeavesTheLessonDatabaseAlone) {
  abre(QStringLiteral("/user:"));
  const int antes = linhas("Zudozir.MDB", "SELECT COUNT(*) FROM OB_Objetos");
  desenhaRetangulo();
  p_.mnSalvar_Click();  // no name yet: the save dialog
  EXPECT_EQ(tela_.dialogos, QStringList{"salvar"});
  const QString arquivo = pasta_ + QStringLiteral("/livre.vdx");
  p_.gravaArquivo(arquivo);  // the dialog's save
  ASSERT_TRUE(p_.abreArquivo(arquivo));
  // Without a lesson code the free drawing starts from the first lesson's three objects.
  EXPECT_EQ(drawing::limite(p_.desenho().Objetos), 4);
  EXPECT_TRUE(p_.estado().DesenhoNomeado);
  p_.objetos().Apaga();
  p_.objetos().Carrega_Vetor(false);
  desenhaRetangulo();
  p_.mnSalvar_Click();  // named now: the file is written again
  Desenho lido;
  Le_Texto_Desenho(utilTexto().LeArquivo(arquivo), lido);
  EXPECT_EQ(drawing::limite(lido.Objetos), 5);
  EXPECT_EQ(linhas("Zudozir.MDB", "SELECT COUNT(*) FROM OB_Objetos"), antes);
  EXPECT_TRUE(caixas_.shown().isEmpty());
}

TEST_F(ComandosTeste, SavingAsAsksAgainForANameThatExistsAndBlanksKeepThePreviousName) {
  abre(QStringLiteral("/AU:9101 /AL:7"));
  tela_.respostas = {QStringLiteral("   ")};
  p_.Salvar_Como();
  ASSERT_EQ(caixas_.shown().size(), 1);
  EXPECT_EQ(caixas_.shown()[0].prompt, QStringLiteral("Nome da aula vazio! Não pode ser gravado!"));
  EXPECT_FALSE(p_.estado().DesenhoNomeado);
  tela_.respostas = {QStringLiteral("Minha casa")};
  p_.Salvar();  // unnamed: saving asks for a name
  EXPECT_EQ(p_.estado().NomeDesenho, QStringLiteral("Minha casa"));
  const float codigo = p_.estado().CodigoAula;
  EXPECT_EQ(linhas("CADASTROS.MDB", "SELECT COUNT(*) FROM DS_Desenhos WHERE AL_Cod = 7"), 1);
  EXPECT_EQ(linhas("CADASTROS.MDB",
                   QStringLiteral("SELECT COUNT(*) FROM OB_Objetos WHERE DS_Cod = %1").arg(codigo)),
            3);
  tela_.perguntas.clear();
  tela_.respostas = {QStringLiteral("Minha casa"), QStringLiteral("minha CASA"), QString()};
  p_.Salvar_Como();
  EXPECT_EQ(tela_.perguntas,
            (QStringList{"Entre com o nome da aula:", "Aula já existente. Entre com um novo nome para aula:",
                         "Aula já existente. Entre com um novo nome para aula:"}));
  EXPECT_EQ(p_.estado().NomeDesenho, QStringLiteral("Minha casa"));  // the previous name stays
  tela_.respostas = {QStringLiteral("Outra")};
  p_.Salvar_Como();
  EXPECT_EQ(linhas("CADASTROS.MDB", "SELECT COUNT(*) FROM DS_Desenhos WHERE AL_Cod = 7"), 2);
  EXPECT_NE(p_.estado().CodigoAula, codigo);
}

TEST_F(ComandosTeste, ClosingInExecutionWithMarksAsksNothingWritesTheMarksAndSavesANewDrawing) {
  const QString marcas = pasta_ + QStringLiteral("/sessao.mar");
  utilTexto().GravaArquivo(marcas, QStringLiteral("hub\r\n"));
  abre(QStringLiteral("/AU:9101 /AL:7 /AM:") + marcas);
  p_.estado().Avulso = false;
  p_.estado().Fechando = true;  // the hub closes the editor
  EXPECT_TRUE(p_.Form_QueryUnload());
  EXPECT_TRUE(caixas_.shown().isEmpty());
  const QString texto = utilTexto().LeArquivo(marcas);
  EXPECT_TRUE(texto.startsWith(QStringLiteral("hub\r\n")));
  EXPECT_TRUE(texto.endsWith(QStringLiteral("      99\r\n"))) << texto.toStdString();
  EXPECT_EQ(linhas("CADASTROS.MDB",
                   "SELECT COUNT(*) FROM DS_Desenhos WHERE DS_Gaveta = 's' AND DS_AulaBase = 9101"),
            1);
}

// A lesson without a pupil after one with a pupil: its save does not write
// through the lesson's code into that pupil's drawing of the same code, and
// says why nothing was stored; "Salvar como" says so before asking a name.
TEST_F(ComandosTeste, ALessonWithoutAPupilLeavesTheLastPupilsDrawingsAlone) {
  executaSql(pasta_ + QStringLiteral("/CADASTROS.MDB"),
             {QStringLiteral(
                  "INSERT INTO DS_Desenhos (DS_Cod, DS_Nome, AL_Cod, DS_Texto) VALUES (9101, 'Da Ana', 7, "
                  "'dela')"),
              QStringLiteral("INSERT INTO OB_Objetos VALUES (9101, 1, 1, 1, 4, '', 1, 1, 2, 2, 0, 0, 0)")});
  const QString marcas = pasta_ + QStringLiteral("/sessao.mar");
  abre(QStringLiteral("/Hook:"));
  p_.TrataWM_COPYDATA(0, MSG_TEXTO_AULA, QStringLiteral("9101 /al:7"));
  ASSERT_TRUE(p_.bancos().cadastrosAbertos());
  p_.TrataWM_COPYDATA(0, MSG_TEXTO_AULA, QStringLiteral("9101 /al:0 /AM:") + marcas);
  EXPECT_FALSE(p_.bancos().cadastrosAbertos());
  desenhaRetangulo();
  p_.Salvar();  // marks mode: a new drawing under the marks name
  const QString semAluno = QStringLiteral("Nenhum aluno foi escolhido: o desenho não foi gravado.");
  ASSERT_EQ(caixas_.shown().size(), 1);
  EXPECT_EQ(caixas_.shown()[0].prompt, semAluno);
  p_.Salvar_Como();
  EXPECT_TRUE(tela_.perguntas.isEmpty());
  ASSERT_EQ(caixas_.shown().size(), 2);
  EXPECT_EQ(caixas_.shown()[1].prompt, semAluno);
  EXPECT_EQ(linhas("CADASTROS.MDB", "SELECT COUNT(*) FROM DS_Desenhos"), 1);
  EXPECT_EQ(linhas("CADASTROS.MDB", "SELECT COUNT(*) FROM DS_Desenhos WHERE DS_Texto = 'dela'"), 1);
  EXPECT_EQ(linhas("CADASTROS.MDB", "SELECT COUNT(*) FROM OB_Objetos WHERE DS_Cod = 9101"), 1);

  // The next lesson with the pupil: the lesson shown closes first as its
  // close does (its save says again that it has no pupil), then the drawings
  // open again and the save goes there.
  p_.TrataWM_COPYDATA(0, MSG_TEXTO_AULA, QStringLiteral("9101 /al:7 /AM:") + marcas);
  ASSERT_TRUE(waitFor([&] { return p_.bancos().cadastrosAbertos(); }));
  ASSERT_EQ(caixas_.shown().size(), 3);
  EXPECT_EQ(caixas_.shown()[2].prompt, semAluno);
  p_.Salvar();
  EXPECT_EQ(caixas_.shown().size(), 3);
  EXPECT_EQ(linhas("CADASTROS.MDB", "SELECT COUNT(*) FROM DS_Desenhos WHERE AL_Cod = 7"), 2);
}

TEST_F(ComandosTeste, AFreeDrawingFileThatCannotBeWrittenIsSaid) {
  abre(QStringLiteral("/user:"));
  const QString arquivo = pasta_ + QStringLiteral("/sem_pasta/livre.vdx");
  p_.estado().NomeDesenho = arquivo;
  p_.estado().DesenhoNomeado = true;
  p_.mnSalvar_Click();
  ASSERT_EQ(caixas_.shown().size(), 1);
  EXPECT_EQ(caixas_.shown()[0].prompt,
            QStringLiteral("O arquivo \"%1\" não pôde ser gravado: o desenho não foi salvo.").arg(arquivo));
  EXPECT_FALSE(p_.gravaArquivo(arquivo));
}

// A disk that fills up while a drawing file is written: the save is said to
// have failed, and the file keeps the drawing saved before.
TEST_F(ComandosTeste, AFullDiskKeepsTheEarlierDrawingFileAndSaysSo) {
  abre(QStringLiteral("/user:"));
  const QString arquivo = pasta_ + QStringLiteral("/livre.vdx");
  desenhaRetangulo();
  ASSERT_TRUE(p_.gravaArquivo(arquivo));
  const QString antes = utilTexto().LeArquivo(arquivo);
  ASSERT_FALSE(antes.isEmpty());
  desenhaRetangulo();
  {
    DiscoCheio disco(16);  // less than any drawing's text
    EXPECT_FALSE(p_.gravaArquivo(arquivo));
  }
  EXPECT_EQ(utilTexto().LeArquivo(arquivo), antes);
  ASSERT_EQ(caixas_.shown().size(), 1);
  EXPECT_EQ(caixas_.shown()[0].prompt,
            QStringLiteral("O arquivo \"%1\" não pôde ser gravado: o desenho não foi salvo.").arg(arquivo));
}

// The same for the lesson saved into the drawing database: nothing of the
// save is kept, the rows saved before stay, and the failure is said.
TEST_F(ComandosTeste, AFullDiskUndoesTheLessonSaveAndSaysSo) {
  abre(QStringLiteral("/AU:9101 /MT:"));
  const int antes = linhas("Zudozir.MDB", "SELECT COUNT(*) FROM OB_Objetos WHERE DS_Cod = 9101");
  desenhaRetangulo();
  {
    DiscoCheio disco(1);
    p_.mnSalvar_Click();
  }
  EXPECT_EQ(linhas("Zudozir.MDB", "SELECT COUNT(*) FROM OB_Objetos WHERE DS_Cod = 9101"), antes);
  EXPECT_FALSE(caixas_.shown().isEmpty());
  // With room again the same save goes through.
  caixas_.clear();
  p_.mnSalvar_Click();
  EXPECT_EQ(linhas("Zudozir.MDB", "SELECT COUNT(*) FROM OB_Objetos WHERE DS_Cod = 9101"), antes + 1);
  EXPECT_TRUE(caixas_.shown().isEmpty());
}

struct CasoFechar {
  const char* opcoes;
  int resposta;  // the answer to the question, 0: no question expected
  bool fecha;
};
class Fechar : public ComandosTeste, public ::testing::WithParamInterface<CasoFechar> {};

TEST_P(Fechar, TheQuestionComesWithAPupilOrAnEditingModeAndCancelKeepsTheWindow) {
  abre(QString::fromLatin1(GetParam().opcoes));
  if (GetParam().resposta) caixas_.setNextAnswer(GetParam().resposta);
  EXPECT_EQ(p_.Form_QueryUnload(), GetParam().fecha);
  EXPECT_EQ(caixas_.shown().size(), GetParam().resposta ? 1 : 0);
  if (GetParam().resposta) {
    EXPECT_EQ(caixas_.shown()[0].prompt, QStringLiteral("Deseja salvar esta aula antes de sair?"));
  }
}

INSTANTIATE_TEST_SUITE_P(Casos, Fechar,
                         ::testing::Values(CasoFechar{"/AU:9101", 0, true},
                                           CasoFechar{"/AU:9101 /MT:", vbCancel, false},
                                           CasoFechar{"/AU:9101 /AL:7", vbNo, true},
                                           CasoFechar{"/user:", vbNo, true}));

// A changed drawing is asked about before it goes, whichever way it goes (the
// window's close or an arrow) and in every mode; Cancel, or a save that did not
// happen, keeps it open.
struct CasoSair {
  const char* opcoes;
  const char* saida;  // "fechar", "anterior", "proxima"
  bool muda;          // the drawing was changed
  bool nomeado;       // a free drawing already has its file
  int resposta;       // 0: no question expected
  bool sai;           // the lesson ended
};
class Sair : public ComandosTeste, public ::testing::WithParamInterface<CasoSair> {};

TEST_P(Sair, AChangedDrawingIsAskedAboutBeforeItGoes) {
  const CasoSair& c = GetParam();
  abre(QString::fromLatin1(c.opcoes));
  int fins = 0;
  p_.encerraPrograma = [&] { ++fins; };
  const QString arquivo = pasta_ + QStringLiteral("/livre.vdx");
  if (c.nomeado) {
    p_.estado().NomeDesenho = arquivo;
    p_.estado().DesenhoNomeado = true;
  }
  if (c.muda) desenhaRetangulo();
  EXPECT_EQ(p_.alterado(), c.muda);
  if (c.resposta) caixas_.setNextAnswer(c.resposta);
  const QString saida = QString::fromLatin1(c.saida);
  if (saida == QLatin1String("fechar"))
    EXPECT_EQ(p_.Form_QueryUnload(), c.sai);
  else if (saida == QLatin1String("anterior"))
    p_.Bt_Anterior_Click();
  else
    p_.Bt_Proxima_Click();
  EXPECT_EQ(fins, c.sai ? 1 : 0);
  ASSERT_EQ(caixas_.shown().size(), c.resposta ? 1 : 0);
  if (c.resposta) {
    EXPECT_EQ(caixas_.shown()[0].prompt, QStringLiteral("Deseja salvar esta aula antes de sair?"));
  }
  if (c.nomeado && c.resposta == vbYes) {
    EXPECT_TRUE(QFile::exists(arquivo));
    EXPECT_FALSE(p_.alterado());
  }
}

INSTANTIATE_TEST_SUITE_P(Casos, Sair,
                         ::testing::Values(
                             // execution without a pupil: asked only once something changed
                             CasoSair{"/AU:9101", "fechar", true, false, vbNo, true},
                             CasoSair{"/AU:9101", "proxima", true, false, vbCancel, false},
                             CasoSair{"/AU:9101", "proxima", false, false, 0, true},
                             // the free drawing on its arrows
                             CasoSair{"/user:", "anterior", true, false, vbCancel, false},
                             CasoSair{"/user:", "proxima", true, false, vbNo, true},
                             CasoSair{"/user:", "anterior", false, false, 0, true},
                             // Yes with no file chosen yet: the save dialog was left, the drawing stays
                             CasoSair{"/user:", "proxima", true, false, vbYes, false},
                             CasoSair{"/user:", "proxima", true, true, vbYes, true},
                             CasoSair{"/user:", "fechar", true, true, vbYes, true},
                             // authoring: Yes writes the lesson, then the arrow goes on
                             CasoSair{"/AU:9101 /MT:", "proxima", true, false, vbYes, true}));

TEST_F(ComandosTeste, APickersAnswerSetsTheBackgroundByNameOrInFreeDrawingByPath) {
  abre(QStringLiteral("/AU:9101 /MT:"));
  tela_.clipboard = pasta_ + QStringLiteral("/MM/Fig/B/_/BOLA.GIF\t11");
  p_.Insere_Figura();
  EXPECT_EQ(p_.desenho().cabecalho.FI_NomeArq, QStringLiteral("BOLA"));
  EXPECT_TRUE(tela_.clipboard.isEmpty());
  tela_.clipboard = QStringLiteral("NADA.GIF\t3");
  p_.Insere_Figura();
  ASSERT_EQ(caixas_.shown().size(), 1);
  EXPECT_EQ(caixas_.shown()[0].prompt, QStringLiteral("Figura inválida!"));
  EXPECT_EQ(p_.desenho().cabecalho.FI_NomeArq, QStringLiteral("BOLA"));
  EXPECT_TRUE(tela_.clipboard.isEmpty());

  DrawingCore livre;
  TelaGravada outra;
  livre.setTela(&outra);
  const QString linha = QStringLiteral("/cfg:") + cfg_ + QStringLiteral(" /user:");
  ASSERT_TRUE(livre.inicia(linha));
  livre.Inicia_Editor(linha);
  const QString caminho = pasta_ + QStringLiteral("/MM/Fig/B/_/BOLA.GIF");
  outra.clipboard = caminho;  // without a TAB: the whole text
  livre.Insere_Figura();
  EXPECT_EQ(livre.desenho().cabecalho.FI_NomeArq, caminho);
  EXPECT_EQ(livre.objetos().arquivoFundo(), caminho);
}

TEST_F(ComandosTeste, TheGamesButtonOpensOnlyABareNameFoundInAGamesFolder) {
  utilTexto().GravaArquivo(cfg_, QStringLiteral("DBZUDUDO=%1\\jogos_escola\r\n").arg(pasta_), -1);
  QDir().mkpath(pasta_ + QStringLiteral("/jogos_escola/Jogos"));
  utilTexto().GravaArquivo(pasta_ + QStringLiteral("/jogos_escola/Jogos/casa.htm"), QStringLiteral("<html>"));
  utilTexto().GravaArquivo(pasta_ + QStringLiteral("/segredo.txt"), QStringLiteral("x"));
  abre(QStringLiteral("/AU:9101"));
  RecordingDocumentOpener abertos;
  for (const char* nome : {"../../segredo.txt", "/etc/passwd", "  ", "nada.htm"})
    p_.CmdJogos_Click(QString::fromLatin1(nome));
  EXPECT_TRUE(abertos.opened.isEmpty()) << abertos.opened.join('|').toStdString();
  p_.CmdJogos_Click(QStringLiteral("casa.htm"));
  ASSERT_EQ(abertos.opened.size(), 1);
  EXPECT_TRUE(abertos.opened[0].endsWith(QStringLiteral("/jogos_escola/Jogos/casa.htm")));
}

TEST_F(ComandosTeste, SoundsPlayByNameTheButtonTogglesAndAnUnknownFormatIsTriedAfterItsMessage) {
  DispositivoSomGravador som;
  abre(QStringLiteral("/AU:9101 /MT:"));
  p_.estado().TemPlacaSom = true;
  tela_.clipboard = QStringLiteral("c:\\sons\\apito.wav\t21");
  p_.Insere_Som();
  EXPECT_EQ(p_.desenho().cabecalho.SO_NomeArq, QStringLiteral("apito"));
  p_.ImgSom_Click();
  ASSERT_FALSE(som.comandos.isEmpty());
  EXPECT_EQ(som.comandos.filter(QStringLiteral("Open WaveAudio ")).size(), 1)
      << som.comandos.join('|').toStdString();
  EXPECT_TRUE(som.comandos.filter(QStringLiteral("Open")).first().endsWith(QStringLiteral("APITO.WAV")));
  EXPECT_EQ(tela_.som, QList<bool>{true});
  EXPECT_TRUE(p_.tocando());
  som.termina();
  QCoreApplication::processEvents();
  EXPECT_FALSE(p_.tocando());
  EXPECT_EQ(tela_.som, (QList<bool>{true, false}));

  p_.Toca_Som(QStringLiteral("AVISO.MP3"));
  ASSERT_EQ(caixas_.shown().size(), 1);
  EXPECT_EQ(caixas_.shown()[0].prompt, QStringLiteral("Formato de arquivo de som desconhecido: MP3"));
  EXPECT_EQ(som.comandos.last(), QStringLiteral("Play"));
  tela_.clipboard = QStringLiteral("nada.wav\t9");
  p_.Insere_Som();
  EXPECT_EQ(caixas_.shown().last().prompt, QStringLiteral("Formato de som inválido!"));
}

}  // namespace
}  // namespace tavelo::test
