// The drawing editor's demo content in a fresh installation: lesson 9101 loads
// with its objects, stamps and picture, casa.vdx holds the same drawing, and
// the shapes' pictures are where the figure lookup finds them.
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/config/tavelo_ruvo.h"
#include "common/util/paths.h"
#include "common/util/util_texto.h"
#include "demo/instalacao.h"
#include "drawing/core/drawing_core.h"
#include "drawing/core/model/bancos.h"
#include "drawing/core/model/carga.h"
#include "drawing/core/model/texto_desenho.h"
#include "support/recording_msgbox.h"

namespace tavelo::test {
namespace {

// A fresh installation of the demo in a folder of its own; the boxes shown are recorded.
class DemoDesenho : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("TAVELO_SYSDIR", caminho("sistema").toUtf8());
    QString erro;
    ASSERT_TRUE(demo::instala({caminho("dados"), caminho("bin")}, &cfg_, &erro)) << erro.toStdString();
  }
  void TearDown() override { qunsetenv("TAVELO_SYSDIR"); }
  QString caminho(const char* nome) const { return QDir(dir_.path()).filePath(QString::fromLatin1(nome)); }

  QTemporaryDir dir_;
  RecordingMessageBoxes caixas_;
  QString cfg_;
};

TEST_F(DemoDesenho, TheHouseLoadsFromTheDatabaseAndFromItsFileAlike) {
  Tavelo_Ruvo config(Tavelo_Ruvo::Options::forDrawingEditor());
  ASSERT_TRUE(config.Init(cfg_, QStringLiteral("\\CADASTROS.MDB")));

  drawing::Desenho banco;
  drawing::BancosDesenho bancos(config);
  ASSERT_TRUE(bancos.Abre_Bancos(banco));
  float codigo = 9101;
  ASSERT_FALSE(drawing::Carrega_Aula(codigo, banco, bancos));
  ASSERT_EQ(drawing::limite(banco.Objetos), 7);
  EXPECT_EQ(drawing::limite(banco.Carimbos), 3);
  EXPECT_EQ(drawing::limite(banco.Icones), 1);
  EXPECT_EQ(banco.Atividade, 2);

  drawing::Desenho arquivo;
  drawing::Le_Texto_Desenho(utilTexto().LeArquivo(caminho("dados/casa.vdx")), arquivo);
  ASSERT_EQ(drawing::limite(arquivo.Objetos), 7);
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(arquivo.Objetos[i].TP_Cod, banco.Objetos[i].TP_Cod) << i;
    EXPECT_EQ(arquivo.Objetos[i].CR_Rgb, banco.Objetos[i].CR_Rgb) << i;
    EXPECT_EQ(arquivo.Objetos[i].OB_X2, banco.Objetos[i].OB_X2) << i;
    EXPECT_EQ(arquivo.Objetos[i].OB_Detalhe, banco.Objetos[i].OB_Detalhe) << i;
  }
  EXPECT_EQ(arquivo.cabecalho.DS_Texto, banco.cabecalho.DS_Texto);
  EXPECT_EQ(arquivo.cabecalho.CR_Rgb, banco.cabecalho.CR_Rgb);

  const QString fig = config.Config(QStringLiteral("RUVO_MM")) + QStringLiteral("\\fig\\");
  for (const char* nome : {"TRIAN00C", "TRIAN03D", "TRIAN14E", "PARAL05B", "PARAL12C"})
    EXPECT_FALSE(config.Nome_Fig(QString::fromLatin1(nome), fig).isEmpty()) << nome;
  EXPECT_TRUE(caixas_.shown().isEmpty());
}

// The demo's figures are drawn on a transparent background, so a stamp laid
// over the scene covers only its own shape; the logo holds its whole name.
TEST_F(DemoDesenho, StampsAndTheLogoAreFiguresOnATransparentBackground) {
  Tavelo_Ruvo config(Tavelo_Ruvo::Options::forDrawingEditor());
  ASSERT_TRUE(config.Init(cfg_, QStringLiteral("\\CADASTROS.MDB")));
  const QString fig = config.Config(QStringLiteral("RUVO_MM")) + QStringLiteral("\\fig\\");
  for (const char* nome : {"flor", "arvore", "estrela", "premio", "tavelo"}) {
    SCOPED_TRACE(nome);
    const QImage img(nativePath(config.Nome_Fig(QString::fromLatin1(nome), fig)));
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << "the corner shows what lies behind";
    EXPECT_EQ(qAlpha(img.pixel(img.width() - 1, img.height() - 1)), 0);
    int opacos = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) opacos += qAlpha(img.pixel(x, y)) == 255;
    EXPECT_GT(opacos, img.width() * img.height() / 20) << "the figure itself is drawn";
  }
  // No pixel of the logo's name touches its right edge: the name is whole.
  const QImage logo(nativePath(config.Nome_Fig(QStringLiteral("tavelo"), fig)));
  for (int y = 0; y < logo.height(); ++y) EXPECT_EQ(qAlpha(logo.pixel(logo.width() - 1, y)), 0) << y;
}

// The editor's windows as far as a save and an open need them: the screen is
// the object store filled from the drawing in memory; a name asked is "Casa".
class TelaMinima : public drawing::TelaEditor {
 public:
  explicit TelaMinima(drawing::DrawingCore& p) : p_(p) {}
  qint32 janela() override { return 0; }
  void IniciaAula() override {
    p_.objetos().Apaga();
    p_.objetos().Carrega_Vetor(p_.estado().ModoTexto);
    p_.paletas().preparaListas();
  }
  void esconde() override {}
  void fecha() override {}
  void Atualiza_Progresso(const QString&) override {}
  void Avanca_Progresso(int) override {}
  void fechaProgresso() override {}
  void botaoJogos(const QString&, const QString&, bool) override {}
  void limpaAreaTransferencia() override {}
  QString areaTransferencia() override { return QString(); }
  void perguntaTexto(const QString&, const QString&, std::function<void(const QString&)> r) override {
    r(QStringLiteral("Casa"));
  }
  void abreDialogoArquivo(bool, std::function<void(bool)> fim) override { fim(false); }
  void abreDialogoAluno() override {}
  bool dialogoAberto() override { return false; }
  void terminaDialogos() override {}
  void estadoSom(bool) override {}
  void avisaHubPronto() override {}
  bool enviaHub(quint32) override { return true; }
  bool abreJogo(const QString&, const QString&) override { return false; }

 private:
  drawing::DrawingCore& p_;
};

// The drawing as the editor holds it: each object from the bottom up, the
// background, sound and description, the stamps and pictures by their slots.
QStringList retrato(drawing::DrawingCore& p) {
  using namespace drawing;
  QStringList r;
  const ObjetosDesenho& d = p.objetos();
  for (const QString& s : d.ListaOrdem().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const ObjetoDesenho& o = d.objeto(s.toInt());
    if (o.Excluido) continue;
    r << QStringLiteral("%1 %2,%3 %4,%5 %6 [%7] %8 %9")
             .arg(o.Tipo)
             .arg(o.Xi)
             .arg(o.Yi)
             .arg(o.Xf)
             .arg(o.Yf)
             .arg(o.cor)
             .arg(o.Tipo == tipo::Texto ? legendaTexto(o.Detalhes) : QString())
             .arg(o.Figura)
             .arg(d.elemento(s.toInt()).visivel);
  }
  const CabecalhoDesenho& c = p.desenho().cabecalho;
  r << QStringLiteral("fundo %1 %2 som %3 [%4]")
           .arg(d.corFundo())
           .arg(c.FI_NomeArq, c.SO_NomeArq, c.DS_Texto);
  for (const QList<Carimbo>* lista : {&p.desenho().Carimbos, &p.desenho().Icones}) {
    QMap<int, QString> porLugar;
    for (int i = 1; i <= limite(*lista); ++i)
      if (!(*lista)[i].Arquivo.isEmpty()) porLugar[(*lista)[i].Seq] = (*lista)[i].Arquivo;
    QString t;
    for (auto it = porLugar.begin(); it != porLugar.end(); ++it)
      t += QStringLiteral("%1:%2 ").arg(it.key()).arg(it.value());
    r << t;
  }
  return r;
}

// The demo's house through each save path: the author's lesson 9101 stored
// and opened again, the pupil's drawing of it, and casa.vdx written anew; its
// roof is turned right first, and comes back turned.
TEST_F(DemoDesenho, TheHouseComesBackFromEverySavePathWithItsRoofTurned) {
  const QString casa = caminho("dados/casa.vdx");
  const QString copia = caminho("dados/casa2.vdx");
  struct Caminho {
    const char* nome;
    const char* opcoes;
  };
  for (const Caminho& c : {Caminho{"lesson", "/AU:9101 /MT:"}, Caminho{"pupil", "/AU:9101 /AL:9001"},
                           Caminho{"file", "/user:"}}) {
    SCOPED_TRACE(c.nome);
    const QString linha = QStringLiteral("/cfg:") + cfg_ + QLatin1Char(' ') + QString::fromLatin1(c.opcoes);
    const bool arquivo = QString::fromLatin1(c.nome) == QLatin1String("file");
    QStringList antes;
    {
      drawing::DrawingCore p;
      TelaMinima tela(p);
      p.setTela(&tela);
      ASSERT_TRUE(p.inicia(linha));
      p.Inicia_Editor(linha);
      if (arquivo) {
        ASSERT_TRUE(p.abreArquivo(casa));
      }
      ASSERT_EQ(p.objetos().Tot_Objetos(), 7);
      ASSERT_EQ(p.objetos().Tipo(2), drawing::tipo::Triangulo);
      p.objetos().Seleciona(2);
      p.ferramentas().CmdRotacional_Click(3);
      EXPECT_EQ(p.objetos().Figura(2), QStringLiteral("TRIAN03D"));
      antes = retrato(p);
      if (arquivo)
        ASSERT_TRUE(p.gravaArquivo(copia));
      else
        p.mnSalvar_Click();
      EXPECT_FALSE(p.alterado());
    }
    drawing::DrawingCore p;
    TelaMinima tela(p);
    p.setTela(&tela);
    ASSERT_TRUE(p.inicia(linha));
    p.Inicia_Editor(linha);
    if (arquivo) {
      ASSERT_TRUE(p.abreArquivo(copia));
    }
    if (QString::fromLatin1(c.nome) == QLatin1String("pupil")) {
      ASSERT_TRUE(p.abreDesenhoAluno(QStringLiteral("Casa")));
    }
    EXPECT_EQ(retrato(p), antes);
  }
  EXPECT_TRUE(caixas_.prompts().filter(QStringLiteral("não")).isEmpty())
      << caixas_.prompts().join('|').toStdString();
}

}  // namespace
}  // namespace tavelo::test
