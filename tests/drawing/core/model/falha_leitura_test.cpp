// A read that fails once (a busy database) during a save of the drawing
// editor: the sets it reads again after writing refuse instead of reading as
// empty, the save lands or leaves the database as it was, and the next save
// and load give back the drawing whole.
#include <QFile>

#include "drawing/core/model/carga.h"
#include "drawing/core/model/gravacao.h"
#include "support/table_faults.h"
#include "tests/drawing/banco_fixture.h"

namespace tavelo::test {
namespace {

using namespace drawing;

enum class Gravacao { Aula, NovoDesenho, DesenhoExistente };

struct Caso {
  const char* name;
  Gravacao gravacao;
  const char* tabela;
};

class FalhaDeLeitura : public BancoDesenhoTeste, public ::testing::WithParamInterface<Caso> {
 protected:
  void SetUp() override {
    BancoDesenhoTeste::SetUp();
    aula(5, 0, 0, 1, QStringLiteral("velho"));
    objeto(5, 1, 1, 1, 1, QString(), 0, 0, 9, 9);
    executa("Zudozir.MDB", "INSERT INTO AM_AtividadesModos VALUES (?, ?, ?, ?)", {{5, 1, 1, 1}});
    executa("CADASTROS.MDB", "INSERT INTO AL_Alunos VALUES (?, ?)", {{7, "Ana"}});
  }
  // Each save starts from the same databases: the ones of before the first.
  void guardaBancos() {
    for (const char* nome : {"Zudozir.MDB", "CADASTROS.MDB"}) {
      const QString a = arquivo(QString::fromLatin1(nome));
      QFile::remove(a + QStringLiteral(".antes"));
      ASSERT_TRUE(QFile::copy(a, a + QStringLiteral(".antes")));
    }
  }
  void restauraBancos() {
    for (const char* nome : {"Zudozir.MDB", "CADASTROS.MDB"}) {
      const QString a = arquivo(QString::fromLatin1(nome));
      for (const char* lado : {"", "-wal", "-shm", "-journal"}) QFile::remove(a + QString::fromLatin1(lado));
      ASSERT_TRUE(QFile::copy(a + QStringLiteral(".antes"), a));
    }
  }
  // What the author drew: two objects, a stamp, a colour button's picture.
  static void desenho(Desenho& d) {
    d.Objetos = QList<ObjetoAula>(3);
    for (int i : {1, 2}) {
      ObjetoAula& o = d.Objetos[i];
      o.OB_Sequencia = qint16(i);
      o.OB_Ordem = qint16(i);
      o.TP_Cod = i == 1 ? 4 : 9;
      o.CR_Cod = 4;
      o.OB_Detalhe = i == 2 ? QStringLiteral("Casa;14") : QString();
      o.OB_X1 = 10.5f * i;
      o.OB_Y2 = 100;
    }
    d.cabecalho.DS_Texto = QStringLiteral("novo");
    d.Atividade = 2;
    d.ModoAtual = 1;
    d.Carimbos = {Carimbo{}, Carimbo{QStringLiteral("BOLA"), 11, 1}};
    d.Icones = {Carimbo{}, Carimbo{QStringLiteral("CASA"), 12, 7}};
  }
  QString banco() const {
    return GetParam().gravacao == Gravacao::Aula ? QStringLiteral("Zudozir.MDB")
                                                 : QStringLiteral("CADASTROS.MDB");
  }
  BD& conexao(BancosDesenho& b) const {
    return GetParam().gravacao == Gravacao::Aula ? b.BancoDesenho : b.BancoCadastros;
  }
  // The stored drawing as its rows: header text, then each object.
  QStringList guardado(int codigo) {
    QStringList out;
    const auto linhasDe =
        linhas(banco(), QStringLiteral("SELECT DS_Texto FROM DS_Desenhos WHERE DS_Cod = %1").arg(codigo)) +
        linhas(banco(), QStringLiteral("SELECT OB_Sequencia, OB_Ordem, TP_Cod, CR_Cod, "
                                       "OB_Detalhe, OB_X1, OB_Y2 FROM OB_Objetos WHERE "
                                       "DS_Cod = %1 ORDER BY OB_Sequencia")
                            .arg(codigo));
    for (const QVariantList& l : linhasDe) {
      QStringList campos;
      for (const QVariant& v : l) campos << v.toString();
      out << campos.join(u'|');
    }
    return out;
  }
  // A save of the case's kind; a pupil's existing drawing is made first.
  bool grava(BancosDesenho& b, Desenho& d, float& codigo) {
    switch (GetParam().gravacao) {
      case Gravacao::Aula: codigo = 5; return Grava_Aula(codigo, d, b);
      case Gravacao::NovoDesenho: return Grava_Desenho(codigo, QStringLiteral("Casa"), 7, 0, true, d, {}, b);
      case Gravacao::DesenhoExistente:
        return Grava_Desenho(codigo, QStringLiteral("Casa"), 7, 0, false, d, {}, b);
    }
    return false;
  }
  std::unique_ptr<BancosDesenho> prepara(Desenho& d, float& codigo) {
    auto b = abre(d);
    EXPECT_TRUE(b->Carrega_Desenhos_Aluno(7));
    // The author's lesson, as the editor read it.
    codigo = 5;
    carregaAula(codigo, d, *b);
    codigo = 0;
    if (GetParam().gravacao == Gravacao::DesenhoExistente) {
      Desenho primeiro;
      desenho(primeiro);
      primeiro.Objetos.removeLast();
      EXPECT_TRUE(Grava_Desenho(codigo, QStringLiteral("Casa"), 7, 0, true, primeiro, {}, *b));
      d.guardado = primeiro.guardado;  // the pupil's drawing, as its save left it
    }
    desenho(d);
    return b;
  }
  // How many times a save of the case's kind, without a fault, reads the
  // table; none (and the test fails) when that save fails.
  int leiturasDaGravacao(const QString& tabela) {
    Desenho d;
    float codigo = 0;
    auto b = prepara(d, codigo);
    TableFaults conta(conexao(*b).Source());
    if (!grava(*b, d, codigo)) {
      ADD_FAILURE() << "the save without a fault failed";
      return 0;
    }
    return conta.reads(tabela);
  }
  // The drawing read back item by item as the editor loads it.
  void confereCarga(BancosDesenho& b, float codigo) {
    Desenho lido;
    float c = codigo;
    if (GetParam().gravacao == Gravacao::Aula)
      carregaAula(c, lido, b);
    else
      carregaDesenho(c, lido, b);
    Desenho esperado;
    desenho(esperado);
    QList<std::tuple<int, int, int, QString, float>> a, e;
    for (const ObjetoAula& o : lido.Objetos)
      if (o.TP_Cod != 0) a.append({o.OB_Sequencia, o.OB_Ordem, o.TP_Cod, o.OB_Detalhe, o.OB_X1});
    for (const ObjetoAula& o : esperado.Objetos)
      if (o.TP_Cod != 0) e.append({o.OB_Sequencia, o.OB_Ordem, o.TP_Cod, o.OB_Detalhe, o.OB_X1});
    EXPECT_EQ(a, e);
    EXPECT_EQ(lido.cabecalho.DS_Texto, QStringLiteral("novo"));
  }
  const QStringList kEsperado{"novo", "1|1|4|4||10.5|100", "2|2|9|4|Casa;14|21|100"};
};

// The set read again after the save's writes (the last read of its table)
// fails once: the save lands, the read is tried again, no box shows, and the
// next save and load give the drawing back whole.
TEST_P(FalhaDeLeitura, AReadAgainThatFailsOnceLeavesNothingBehind) {
  const QString tabela = QString::fromLatin1(GetParam().tabela);
  guardaBancos();
  const int ultima = leiturasDaGravacao(tabela);
  ASSERT_GE(ultima, 1);
  restauraBancos();
  caixas_.clear();
  Desenho d;
  float codigo = 0;
  auto b = prepara(d, codigo);
  TableFaults falhas(conexao(*b).Source());
  falhas.failRead(tabela, ultima);
  ASSERT_TRUE(grava(*b, d, codigo));
  EXPECT_EQ(falhas.failed(), 1);
  EXPECT_EQ(guardado(int(codigo)), kEsperado);
  EXPECT_TRUE(caixas_.shown().isEmpty()) << caixas_.prompts().join(" | ").toStdString();
  // The author saves again and opens the drawing.
  ASSERT_TRUE(grava(*b, d, codigo)) << caixas_.prompts().join(" | ").toStdString();
  EXPECT_EQ(guardado(int(codigo)), kEsperado);
  confereCarga(*b, codigo);
  EXPECT_TRUE(caixas_.shown().isEmpty()) << caixas_.prompts().join(" | ").toStdString();
}

// Any read of the table during the save fails once: the save lands whole or
// leaves the database as it was (never a drawing with rows missing), and the
// next save and load give the drawing back whole.
TEST_P(FalhaDeLeitura, AnyReadThatFailsOnceLosesNothing) {
  const QString tabela = QString::fromLatin1(GetParam().tabela);
  guardaBancos();
  const int leituras = leiturasDaGravacao(tabela);
  for (int n = 1; n <= leituras; ++n) {
    SCOPED_TRACE(n);
    restauraBancos();
    caixas_.clear();
    Desenho d;
    float codigo = 0;
    auto b = prepara(d, codigo);
    const int antes = int(codigo);
    const auto antigo = guardado(GetParam().gravacao == Gravacao::Aula ? 5 : antes);
    TableFaults falhas(conexao(*b).Source());
    falhas.failRead(tabela, n);
    if (grava(*b, d, codigo))
      EXPECT_EQ(guardado(int(codigo)), kEsperado);
    else
      EXPECT_EQ(guardado(GetParam().gravacao == Gravacao::Aula ? 5 : antes), antigo);
    EXPECT_EQ(falhas.failed(), 1);
    if (GetParam().gravacao == Gravacao::NovoDesenho) codigo = 0;  // the author saves it as new again
    if (GetParam().gravacao == Gravacao::DesenhoExistente) codigo = float(antes);
    const bool novo = grava(*b, d, codigo);
    EXPECT_TRUE(novo) << caixas_.prompts().join(" | ").toStdString();
    if (!novo) continue;
    EXPECT_EQ(guardado(int(codigo)), kEsperado);
    confereCarga(*b, codigo);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Conjuntos, FalhaDeLeitura,
    ::testing::Values(Caso{"AulaCabecalho", Gravacao::Aula, "DS_Desenhos"},
                      Caso{"AulaObjetos", Gravacao::Aula, "OB_Objetos"},
                      Caso{"AulaPares", Gravacao::Aula, "AM_AtividadesModos"},
                      Caso{"AulaCarimbos", Gravacao::Aula, "CA_Carimbos"},
                      Caso{"AulaIcones", Gravacao::Aula, "IC_Icones"},
                      Caso{"NovoDesenhoCabecalho", Gravacao::NovoDesenho, "DS_Desenhos"},
                      Caso{"NovoDesenhoObjetos", Gravacao::NovoDesenho, "OB_Objetos"},
                      Caso{"DesenhoExistenteCabecalho", Gravacao::DesenhoExistente, "DS_Desenhos"},
                      Caso{"DesenhoExistenteObjetos", Gravacao::DesenhoExistente, "OB_Objetos"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavelo::test
