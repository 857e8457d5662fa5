#include "lessons/core/historico.h"

#include <QStringList>

#include "common/db/bd.h"
#include "common/pupils/registro.h"
#include "lessons/core/cadastro.h"
#include "lessons/core/linhas.h"
#include "lessons/core/numeros.h"

namespace tavelo::lessons {

AdmissaoProfessor::Passo AdmissaoProfessor::pede(int indice, qint32 aluno, qint32 classe, qint32 classes) {
  if (indice == kAcaoDesempenho && aluno == 0) return Passo::SemAluno;
  const bool protegida = indice == kAcaoCadastro || indice == kAcaoCursos || indice == kAcaoBlocos;
  if (protegida && !admitido_ && classes >= 1) return classe != 0 ? Passo::PedeSenha : Passo::SemClasse;
  if (indice == kAcaoHistorico || indice == kAcaoSelecao || indice == kAcaoDesempenho) admitido_ = false;
  return Passo::Executa;
}

QString promptSenha(const QString& professor) {
  return QStringLiteral("Professor(a) ") + professor.toUpper() + QStringLiteral(", digite sua senha.");
}

QString textoHistorico(BD& bd, qint32 aluno, qint32 classe) {
  if (aluno == 0 || classe == 0) return QString();
  const QString log = QStringLiteral("Log");
  if (!bd.openWithParameters(
          QStringLiteral("SELECT TOP 20 * From LG_LogAulas Where LG_Aluno = ? and LG_Classe = ? "
                         "ORDER BY LG_Data DESC"),
          log, {aluno, classe}))
    return QString();
  const qint32 n = bd.NumeroTotalDeRegistros(log);
  if (n < 1) return QString();
  bd.MoveParaComecoDeArquivo(log);
  return bd.RetornaRegistroString(n, log);
}

QString legendaAluno(BD& bd, qint32 aluno, const QString& textoClasse) {
  QString nome;
  if (aluno != 0 && bd.Source().isOpen())
    if (const auto a = pupils::Registro(bd).aluno(aluno)) nome = a->nome;
  return QStringLiteral("Tavelo | ") + nome + QStringLiteral(" (") + textoClasse + QStringLiteral(") ");
}

QStringList linhasNaoVazias(const QString& texto) {
  QStringList r;
  for (const QString& l : pedacos(texto))
    if (!l.isEmpty()) r << l;
  return r;
}

QList<Curso> cursosDaResposta(const QString& texto) {
  QList<Curso> r;
  for (const QString& l : linhasNaoVazias(texto)) {
    const QStringList f = l.split(kTab);
    r.append({campo(f, 1), numeroInicial(campo(f, 2))});
  }
  return r;
}

QString pedidoCurso(qint32 codigo) {
  return (codigo != 0 ? QString::number(codigo) : QString()) + kTab + QStringLiteral("Click");
}

std::array<EntradaCaminho, 6> caminhoDaLinha(const QString& linha) {
  const QStringList f = linha.split(kTab);
  constexpr std::array<int, 6> kIds{7, 11, 15, 19, 23, 28};
  std::array<EntradaCaminho, 6> r;
  for (size_t k = 0; k < kIds.size(); ++k) {
    const int i = kIds[k];
    r[k] = {inteiro32(campo(f, i)).value_or(0), campo(f, i + 1), campo(f, i + 2), campo(f, i + 3)};
  }
  return r;
}

}  // namespace tavelo::lessons
