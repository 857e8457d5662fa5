// The drawing editor's main actions swept read by read: each action runs once
// fault-free while every read it makes is recorded, then once per recorded
// read with that one read failing (a busy database). The databases must then
// hold the fault-free result or what they held before, what the editor shows
// must be the lesson or drawing it showed before or the one asked for, an
// action that did not happen must have been said, and the same action with
// the database answering must do what it does. A read added later is swept too.
#include <QDir>

#include <gtest/gtest.h>

#include <memory>

#include "common/transport/cod_mensagem.h"
#include "common/util/clock.h"
#include "drawing/core/drawing_core.h"
#include "support/read_sweep.h"
#include "support/recording_msgbox.h"
#include "support/sandbox.h"
#include "support/wait.h"
#include "tests/drawing/instalacao_teste.h"
#include "tests/drawing/tela_registro.h"

namespace tavelo::test {
namespace {

using namespace drawing;

// Lesson 9101 (a rectangle, a line and a text, a pair, a stamp and a colour
// button's picture), lesson 9102 (a circle), pupil 7 with his drawing "Bola"
// (a text and an ellipse) made from lesson 9101.
void instala(const QString& pasta) {
  instalaEditor(pasta);
  executaSql(pasta + QStringLiteral("/RUVO.MDB"),
             {QStringLiteral("INSERT INTO FI_Figuras VALUES (11, 'BOLA')"),
              QStringLiteral("INSERT INTO FI_Figuras VALUES (12, 'CASA')")});
  executaSql(
      pasta + QStringLiteral("/Zudozir.MDB"),
      {QStringLiteral("INSERT INTO CA_Carimbos VALUES (9101, 1, 11)"),
       QStringLiteral("INSERT INTO IC_Icones VALUES (9101, 3, 12)"),
       QStringLiteral("INSERT INTO DS_Desenhos VALUES (9102, 0, 0, 1, 'O sol')"),
       QStringLiteral("INSERT INTO OB_Objetos VALUES (9102, 1, 1, 4, 2, '', 780, 60, 940, 273, 0, 0, 0)")});
  executaSql(
      pasta + QStringLiteral("/CADASTROS.MDB"),
      {QStringLiteral("INSERT INTO DS_Desenhos (DS_Cod, DS_Nome, AL_Cod, DS_AulaBase, DS_Texto) VALUES "
                      "(3, 'Bola', 7, 9101, 'minha')"),
       QStringLiteral("INSERT INTO OB_Objetos VALUES (3, 1, 1, 9, 2, 'Bola;20', 1, 2, 300, 400, 0, 0, 0)"),
       QStringLiteral("INSERT INTO OB_Objetos VALUES (3, 2, 2, 3, 4, '', 10, 20, 30, 40, 0, 0, 0)")});
}

// The pupil types the same name at every question, also in a run repeated.
class TelaVarredura : public TelaRegistro {
 public:
  using TelaRegistro::TelaRegistro;
  void perguntaTexto(const QString& pergunta, const QString&,
                     std::function<void(const QString&)> resposta) override {
    perguntas << pergunta;
    resposta(QStringLiteral("Casa"));
  }
};

struct Caso {
  const char* nome;
  const char* opcoes;    // the program's options after "/cfg:"; {marcas} is a marks file
  QStringList antes;     // what brings the editor to where the action starts
  const char* acao;      // the action swept
  QList<int> respostas;  // to the boxes, in every run
};

class Leituras : public ::testing::TestWithParam<Caso> {
 protected:
  void SetUp() override {
    pasta_ = box_.path(QStringLiteral("dados"));
    marcas_ = box_.path(QStringLiteral("sessao.mar"));
  }
  void TearDown() override { fecha(); }

  void fecha() {
    tela_.reset();
    p_.reset();
  }

  QString opcoes(const char* texto) const {
    return QString::fromUtf8(texto).replace(QStringLiteral("{marcas}"), marcas_);
  }

  // A fresh installation and a fresh editor started as the case says.
  void prepara() {
    fecha();
    QDir(pasta_).removeRecursively();
    QFile::remove(marcas_);
    instala(pasta_);
    utilTexto().GravaArquivo(marcas_, QStringLiteral("INICIO\r\n"));
    p_ = std::make_unique<DrawingCore>();
    tela_ = std::make_unique<TelaVarredura>(*p_);
    p_->setTela(tela_.get());
    p_->encerraPrograma = [] {};
    const QString linha =
        QStringLiteral("/cfg:") + instalaEditorCfg() + QLatin1Char(' ') + opcoes(GetParam().opcoes);
    ASSERT_TRUE(p_->inicia(linha));
    // The connections the first lesson opens, so that its reads are watched.
    ASSERT_TRUE(p_->bancos().conecta());
    ASSERT_TRUE(p_->bancos().Carrega_Desenhos_Aluno(7));
    for (const QString& passo : GetParam().antes) faz(passo);
    caixas_.setAnswers(GetParam().respostas);
  }
  QString instalaEditorCfg() const { return pasta_ + QStringLiteral("/RUVO_CNF.TXT"); }

  // One step, as the hub, the pupil or the author gives it.
  void faz(const QString& passo) {
    DrawingCore& p = *p_;
    const auto mensagem = [&](quint32 codigo, const QString& texto) {
      EXPECT_TRUE(p.TrataWM_COPYDATA(0, codigo, texto));
      // What a message asks first comes once the dispatcher has returned.
      EXPECT_TRUE(waitFor([&] { return !p.gate().busy(); }));
    };
    if (passo.startsWith(QLatin1String("2060:"))) {
      mensagem(MSG_TEXTO_AULA, opcoes(passo.mid(5).toUtf8().constData()));
    } else if (passo == QLatin1String("2071")) {
      mensagem(MSG_ENCERRA, QString());
    } else if (passo == QLatin1String("retangulo")) {
      Ferramentas& f = p.ferramentas();
      f.CmdObjeto_Click(tipo::Retangulo);
      f.D_MouseDown(1, 0, 100, 100);
      f.SetaForma(0);
      f.paraOperacoes();
    } else if (passo == QLatin1String("fim")) {
      p.CmdFimMontagem_Click();
    } else if (passo == QLatin1String("salvar")) {
      p.mnSalvar_Click();
    } else if (passo == QLatin1String("abreBola")) {
      p.abreDesenhoAluno(QStringLiteral("Bola"));  // the pupil's drawings dialog
    } else {
      FAIL() << "unknown step " << passo.toStdString();
    }
  }

  // What the editor shows and has done: the objects, the header, the stamps
  // and pictures, the codes and names, unsaved work, and what the hub got.
  QString efeito() {
    if (!p_) return {};
    DrawingCore& p = *p_;
    QString e = p.objetos().lista();
    for (int i = 1; i <= p.objetos().Tot_Objetos(); ++i) e += p.objetos().Figura(i) + u';';
    const Desenho& d = p.desenho();
    const CabecalhoDesenho& c = d.cabecalho;
    e += QStringLiteral("\n%1|%2|%3|%4|%5\n")
             .arg(c.FI_NomeArq, c.SO_NomeArq, c.DS_Texto)
             .arg(c.CR_Rgb)
             .arg(d.Atividade);
    for (const QList<Carimbo>* l : {&d.Carimbos, &d.Icones}) {
      for (const Carimbo& k : *l) e += QStringLiteral("%1:%2:%3;").arg(k.Arquivo).arg(k.FI_Cod).arg(k.Seq);
      e += u'\n';
    }
    const EstadoEditor& s = p.estado();
    e += QStringLiteral("aula %1 aluno %2 nome %3 nomeado %4 alterado %5 fechada %6 hub")
             .arg(s.CodigoAula)
             .arg(s.CodigoAluno)
             .arg(s.NomeDesenho)
             .arg(s.DesenhoNomeado)
             .arg(p.alterado())
             .arg(tela_->fechada);
    for (quint32 codigo : tela_->enviados) e += QLatin1Char(' ') + QString::number(codigo);
    return e;
  }

  ReadSweep varredura() {
    ReadSweep s;
    s.prepare = [this] { prepara(); };
    s.connections = [this] {
      QList<QSqlDatabase> c = {p_->bancos().BancoDesenho.Source(), p_->bancos().BancoRuvo.Source()};
      // The pupil's drawings, when the lesson shown has a pupil.
      if (p_->bancos().cadastrosAbertos()) c << p_->bancos().BancoCadastros.Source();
      return c;
    };
    s.files = [this] {
      return QStringList{pasta_ + QStringLiteral("/Zudozir.MDB"), pasta_ + QStringLiteral("/CADASTROS.MDB"),
                         pasta_ + QStringLiteral("/RUVO.MDB")};
    };
    s.action = [this] { faz(QString::fromUtf8(GetParam().acao)); };
    s.told = [this] { return caixas_.prompts(); };
    s.effect = [this] { return efeito(); };
    // An editor the hub has not closed still takes its messages.
    s.stillRuns = [this] {
      if (!tela_->fechada) {
        EXPECT_TRUE(p_->TrataWM_COPYDATA(0, MSG_DADOS_JOGO, QStringLiteral("1#a.htm;A")));
      }
    };
    return s;
  }

  PlayerSandbox box_;
  // The marks-mode drawing's name holds the time: every run gives the same one.
  FixedClock relogio_{QDateTime(QDate(2026, 3, 10), QTime(9, 30))};
  QString pasta_, marcas_;
  RecordingMessageBoxes caixas_;
  std::unique_ptr<DrawingCore> p_;
  std::unique_ptr<TelaVarredura> tela_;
};

TEST_P(Leituras, EveryReadOfTheActionFailingOnceLosesNothing) {
  const QList<SweptRead> lidas = sweepReads(varredura());
  // The action read the tables it is about, and some read failing stopped it.
  bool algumaRecusada = false;
  for (const SweptRead& r : lidas) {
    EXPECT_TRUE(r.failed) << r.table.toStdString() << " " << r.nth;
    algumaRecusada = algumaRecusada || !r.happened;
  }
  EXPECT_TRUE(algumaRecusada);
}

INSTANTIATE_TEST_SUITE_P(
    Acoes, Leituras,
    ::testing::Values(
        // An author's lesson from the hub, the first of the run (the databases
        // are read for the first time) and the next one of the "Montar" walk.
        Caso{"AuthorsFirstLesson", "/Hook: /MT:", {}, "2060:9101", {}},
        Caso{"AuthorsNextLesson", "/Hook: /MT:", {"2060:9102"}, "2060:9101", {}},
        Caso{"AuthorsSave", "/Hook: /MT:", {"2060:9101", "retangulo"}, "fim", {}},
        // A pupil's lesson, a new drawing of his, his drawing opened and saved again.
        Caso{"PupilsLesson", "/Hook:", {"2060:9102 /al:7"}, "2060:9101 /al:7", {}},
        Caso{"PupilsNewDrawing", "/Hook:", {"2060:9101 /al:7", "retangulo"}, "salvar", {}},
        Caso{"PupilOpensHisDrawing", "/Hook:", {"2060:9101 /al:7"}, "abreBola", {}},
        Caso{"PupilSavesHisDrawing", "/Hook:", {"2060:9101 /al:7", "abreBola", "retangulo"}, "salvar", {}},
        // With marks on the hub's end stores the pupil's drawing.
        Caso{"TheHubsEndWithMarks", "/Hook:", {"2060:9101 /al:7 /AM:{marcas}", "retangulo"}, "2071", {}},
        // The free drawing's lesson; its drawing files need no database.
        Caso{"FreeDrawingsLesson", "/Hook: /user:", {}, "2060:9101", {}}),
    [](const auto& i) { return std::string(i.param.nome); });

}  // namespace
}  // namespace tavelo::test
