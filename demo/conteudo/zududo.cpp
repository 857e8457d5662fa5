// The block runner ("zududo"): blocks of level F1 for two months (March and
// April) and two disciplines (Matemática, Português), whose lesson lines are
// the demo's own lessons as the script manager builds their texts: the
// attention script, the calculator with its store of lessons asked for by
// code, and the drawing lesson. Also the teaching-material page of the main
// screen's first button and a few logged runs of the generic pupil in the
// last weeks, so that the performance report shows bars at once.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/util/ansi.h"
#include "common/util/clock.h"
#include "demo/conteudo/conteudos.h"
#include "manager/core/manager_core.h"

namespace tavelo::demo::conteudo {
namespace {

struct AulaBloco {
  int codigo = 0;
  QString tipo{};  // the block file's kind: "Ruvo", "Calc", "Zudozir" ...
  QString jogo{};  // the game text ("file;name"), "" for none
};

struct RoteiroBloco {
  int codigo = 0;
  QString nome{};
  QString figura{};
  QString descricao{};
  QList<AulaBloco> aulas{};
};

struct ArquivoBloco {
  QString nome{};  // MMYYDDLL.kbx
  QString mes{};
  QString objetivo{};
  QList<RoteiroBloco> roteiros{};
};

const QString kCrLf = QStringLiteral("\r\n");

// A block file's text, its lesson lines made by the script manager's own text builder.
QString textoBloco(const ArquivoBloco& b, manager::ManagerCore& k) {
  QStringList l{QStringLiteral("<TM>") + b.mes + QStringLiteral("</TM>"),
                QStringLiteral("<OBJ>") + b.objetivo + QStringLiteral("</OBJ>")};
  for (int i = 0; i < b.roteiros.size(); ++i) {
    const RoteiroBloco& r = b.roteiros[i];
    const QString n = QString::number(i + 1);
    l << QStringLiteral("[ROT<") + n + QStringLiteral(">]") << QStringLiteral("NomeRot =") + r.nome
      << QStringLiteral("CODROT:") + QString::number(r.codigo) << QStringLiteral("FIG:") + r.figura
      << QStringLiteral("SOM:") << QStringLiteral("<DESC>") + r.descricao + QStringLiteral("</DESC>")
      << QStringLiteral("NIVEL:F1") << QStringLiteral("DISC:") + b.nome.mid(4, 2);
    for (int j = 0; j < r.aulas.size(); ++j) {
      const AulaBloco& a = r.aulas[j];
      QString linha;
      if (a.tipo == QLatin1String("Ruvo"))
        linha =
            k.texts().TextoAulaBanco(a.codigo) + QStringLiteral("<TA>") + k.runner().NomeTipoAula(a.codigo);
      else if (a.tipo == QLatin1String("Zudozir"))
        linha = QString::number(a.codigo);  // the drawing editor takes the lesson's code
      else
        linha = k.texts().TextoAulaBanco(a.codigo);
      const QString nome = demo::aula(a.codigo) ? demo::aula(a.codigo)->nome : QString::number(a.codigo);
      l << QStringLiteral("[<") + n + QStringLiteral(">") + QString::number(j + 1) + QStringLiteral("]")
        << QStringLiteral("Nome =") + nome << QStringLiteral("Linha =") + linha
        << QStringLiteral("\tTipo = ") + a.tipo +
               (a.jogo.isEmpty() ? QString() : QStringLiteral("\tJogo = ") + a.jogo + QLatin1Char('#'));
    }
  }
  return l.join(kCrLf) + kCrLf;
}

QList<ArquivoBloco> blocos() {
  const RoteiroBloco acheAFigura{9001,
                                 "Ache a figura",
                                 "premio",
                                 "Clique na figura quando ela for igual à do quadro",
                                 {{9001, "Ruvo"}, {9002, "Ruvo"}, {9003, "Ruvo"}}};
  const QString jogoCalc = QStringLiteral("calculadora.htm;Como usar a calculadora");
  const RoteiroBloco calculadora{
      9022,
      "Calculadora",
      "quadrado",
      "Contas, exercícios e uma planilha",
      {{9221, "Calc", jogoCalc}, {9222, "Calc", jogoCalc}, {9223, "Calc", jogoCalc}}};
  // The store of lessons that the lesson programs ask for by code.
  const RoteiroBloco guardadas{0, "CALC", "", "", {{9221, "Calculadora"}}};
  const RoteiroBloco casa{9007, "Desenhe a casa", "casa", "Uma casa para pintar", {{9101, "Zudozir"}}};
  const RoteiroBloco duas{9031,
                          "Ache a bola e a estrela",
                          "estrela",
                          "Duas figuras para achar",
                          {{9001, "Ruvo"}, {9002, "Ruvo"}}};
  const RoteiroBloco peixe{9032, "Ache o peixe", "peixe", "Um peixe no meio das figuras", {{9003, "Ruvo"}}};
  return {
      {"0325MAF1.kbx",
       "Março",
       "Contar, achar figuras e usar a calculadora",
       {acheAFigura, calculadora, guardadas}},
      {"0325POF1.kbx", "Março", "Desenhar e pintar", {casa}},
      {"0425MAF1.kbx", "Abril", "Achar figuras mais depressa", {duas, guardadas}},
      {"0425POF1.kbx", "Abril", "Achar o peixe", {peixe, casa}},
  };
}

bool escreveBlocos(const Contexto& x, QString* erro) {
  const QString pasta = x.caminho(QStringLiteral("Zududo/F1"));
  if (!QDir().mkpath(pasta)) {
    *erro = QStringLiteral("Não foi possível criar a pasta ") + pasta;
    return false;
  }
  const QList<ArquivoBloco> todos = blocos();
  bool falta = false;
  for (const ArquivoBloco& b : todos) falta = falta || !QFileInfo::exists(QDir(pasta).filePath(b.nome));
  if (!falta) return true;
  manager::ManagerCore k;
  k.LeParametros(QStringLiteral("/cfg:") + x.arquivoConfiguracao);
  if (!k.AbreBancoAulas()) {
    *erro = QStringLiteral("Banco de aulas da demonstração não abriu");
    return false;
  }
  for (const ArquivoBloco& b : todos) {
    const QString arquivo = QDir(pasta).filePath(b.nome);
    if (QFileInfo::exists(arquivo)) continue;  // a teacher's own edits stay
    QFile f(arquivo);
    const QByteArray bytes = toAnsi(textoBloco(b, k));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
      *erro = QStringLiteral("Não foi possível gravar ") + arquivo;
      return false;
    }
  }
  return true;
}

QByteArray materialDidatico(const Contexto&) {
  return toAnsi(QStringLiteral(
      "<html><head><title>Material Didático</title></head>\r\n"
      "<body bgcolor=\"#FFFFF0\">\r\n<h1>Material Didático do Tavelo</h1>\r\n"
      "<p>Sugestões para o professor usar os roteiros do nível F1 em sala de aula.</p>\r\n"
      "<h2>Matemática</h2>\r\n<ul><li>Ache a figura: peça que a turma diga o nome de cada figura antes de "
      "começar.</li>\r\n<li>Calculadora: proponha contas com objetos da sala.</li></ul>\r\n"
      "<h2>Português</h2>\r\n<ul><li>Desenhe a casa: depois do desenho, cada aluno escreve uma frase sobre "
      "a sua casa.</li></ul>\r\n</body></html>\r\n"));
}

// Runs of the generic pupil in the generic class (9999), logged by the block
// runner in the last weeks: discipline, script and the collected answers.
QList<Linha> registrosDeAulas() {
  struct Registro {
    int dias;
    int roteiro;
    const char* resposta;
  };
  const Registro rs[] = {
      {1, 9001, "Matemática<disc>Ache a figura<rot>3,A;5,E;2,A;:4,A;:"},
      {3, 9022, "Matemática<disc>Calculadora<rot>6,A;8,A;:5,E;:"},
      {6, 9032, "Português<disc>Ache o peixe<rot>4,A;6,A;:"},
      {9, 9031, "Matemática<disc>Ache a bola e a estrela<rot>2,A;3,A;4,E;:"},
      {13, 9032, "Português<disc>Ache o peixe<rot>7,E;5,A;:"},
  };
  const QDateTime agora = Clock::now();
  QList<Linha> l;
  int codigo = 9101;  // the lesson runner's demo runs hold 9001 and up
  for (const Registro& r : rs)
    l << Linha{schema::Banco::Cadastros,
               "LG_LogAulas",
               {"LG_Cod", "LG_Aluno", "LG_Classe", "LG_Data", "RO_Cod", "AU_Cod", "LG_Resp"},
               {codigo++, 9999, 9999, schema::textoData(agora.addDays(-r.dias)), r.roteiro, 0,
                QString::fromUtf8(r.resposta)},
               1};
  return l;
}

}  // namespace

Conteudo zududo() {
  Conteudo c;
  c.nome = QStringLiteral("zududo");
  c.arquivos << Arquivo{"Zududo/MatDid/index.htm", materialDidatico};
  c.linhas << registrosDeAulas();
  c.passos << Passo{.descricao = QStringLiteral("Blocos de roteiros do nível F1"), .faz = escreveBlocos};
  return c;
}

}  // namespace tavelo::demo::conteudo
