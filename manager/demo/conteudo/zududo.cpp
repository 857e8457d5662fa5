// The block runner ("zududo"): blocks of level F1 for two months (March and
// April) and two disciplines (Matemática, Português), whose lesson lines are
// the demo's own lessons as the script manager builds their texts: the
// attention script, the calculator with its store of lessons asked for by
// code, and the drawing lesson.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/util/ansi.h"
#include "manager/demo/conteudo/conteudos.h"
#include "manager/kestal_core.h"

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
QString textoBloco(const ArquivoBloco& b, kestal::KestalCore& k) {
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
        linha = k.texts().TextoAulaBanco(a.codigo) + QStringLiteral("<TA>") + k.runner().NomeTipoAula(a.codigo);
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
  const RoteiroBloco acheAFigura{9001, "Ache a figura", "premio", "Clique na figura quando ela for igual à do quadro",
                                 {{9001, "Ruvo"}, {9002, "Ruvo"}, {9003, "Ruvo"}}};
  const QString jogoCalc = QStringLiteral("calculadora.htm;Como usar a calculadora");
  const RoteiroBloco calculadora{9022, "Calculadora", "quadrado", "Contas, exercícios e uma planilha",
                                 {{9221, "Calc", jogoCalc}, {9222, "Calc", jogoCalc}, {9223, "Calc", jogoCalc}}};
  // The store of lessons that the lesson programs ask for by code.
  const RoteiroBloco guardadas{0, "CALC", "", "", {{9221, "Calculadora"}}};
  const RoteiroBloco casa{9007, "Desenhe a casa", "casa", "Uma casa para pintar", {{9101, "Zudozir"}}};
  const RoteiroBloco duas{9031, "Ache a bola e a estrela", "estrela", "Duas figuras para achar",
                          {{9001, "Ruvo"}, {9002, "Ruvo"}}};
  const RoteiroBloco peixe{9032, "Ache o peixe", "peixe", "Um peixe no meio das figuras", {{9003, "Ruvo"}}};
  return {
      {"0325MAF1.kbx", "Março", "Contar, achar figuras e usar a calculadora", {acheAFigura, calculadora, guardadas}},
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
  kestal::KestalCore k;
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

}  // namespace

Conteudo zududo() {
  Conteudo c;
  c.nome = QStringLiteral("zududo");
  c.passos << Passo{.descricao = QStringLiteral("Blocos de roteiros do nível F1"), .faz = escreveBlocos};
  return c;
}

}  // namespace tavelo::demo::conteudo
