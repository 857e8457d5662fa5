#include "lessons/core/cadastro_alunos.h"

#include <QDateTime>

#include "common/db/bd.h"
#include "common/schema/schema.h"
#include "lessons/core/cadastro.h"

namespace tavelo::siltra {
namespace {

qint32 codigo(const QVariant& v) {
  bool ok = false;
  const qint64 n = v.toString().trimmed().toLongLong(&ok);
  return ok && n >= INT32_MIN && n <= INT32_MAX ? static_cast<qint32>(n) : 0;
}

QString hoje() { return schema::textoData(QDateTime(QDate::currentDate(), QTime(0, 0))); }

}  // namespace

void CadastroAlunos::abre(qint32 alunoAtual) {
  if (adicionando_) cancela();
  if (alunoAtual == 0 || bd_.findEqual(QStringLiteral("AL_Cod"), alunoAtual, kAlunos, 0, false).isEmpty())
    bd_.MoveParaComecoDeArquivo(kAlunos);
  bd_.Records_Set(QStringLiteral("SELECT * FROM CLxAL"), kLinksClasse);
}

qint32 CadastroAlunos::alunoMostrado() {
  return adicionando_ ? 0 : codigo(bd_.Campo(QStringLiteral("AL_Cod"), kAlunos));
}

bool CadastroAlunos::achaLink(qint32 aluno) {
  return aluno != 0 && !bd_.findEqual(QStringLiteral("AL_Cod"), aluno, kLinksClasse, 0, false).isEmpty();
}

VistaAluno CadastroAlunos::vista() {
  VistaAluno v;
  const qint32 aluno = codigo(bd_.Campo(QStringLiteral("AL_Cod"), kAlunos));
  v.classe = achaLink(aluno) ? codigo(bd_.Campo(QStringLiteral("CL_Cod"), kLinksClasse)) : 0;
  if (v.classe != 0) v.nomeClasse = bd_.findEqual(QStringLiteral("CL_Cod"), v.classe, kClasses, QStringLiteral("CL_Nome"), false);
  v.nome = bd_.Campo(QStringLiteral("AL_Nome"), kAlunos).toString();
  v.posicao = QStringLiteral("%1 / %2").arg(bd_.PosicaoRegistroAtual(kAlunos)).arg(bd_.NumeroTotalDeRegistros(kAlunos));
  return v;
}

VistaAluno CadastroAlunos::Atualiza_Aluno() { return vista(); }

VistaAluno CadastroAlunos::primeiro() {
  bd_.MoveParaComecoDeArquivo(kAlunos);
  return vista();
}

VistaAluno CadastroAlunos::anterior() {
  if (!bd_.ComecoDeArquivo(kAlunos)) bd_.MoveRegistroAnterior(kAlunos);
  return vista();
}

VistaAluno CadastroAlunos::proximo() {
  if (!bd_.FimDeArquivo(kAlunos)) bd_.MoveProximoRegistro(kAlunos);
  return vista();
}

VistaAluno CadastroAlunos::ultimo() {
  bd_.MoveParaFimDeArquivo(kAlunos);
  return vista();
}

VistaAluno CadastroAlunos::novo() {
  bd_.RegistroAdiciona(kAlunos);
  adicionando_ = true;
  VistaAluno v;
  v.posicao = QStringLiteral("Novo");
  return v;
}

VistaAluno CadastroAlunos::cancela() {
  if (adicionando_) bd_.CancelaAdicao(kAlunos);
  adicionando_ = false;
  return vista();
}

CadastroAlunos::Gravacao CadastroAlunos::grava(const QString& nome, qint32 classe) {
  if (nome.isEmpty()) return Gravacao::SemNome;
  bd_.TransacaoInicio();
  bd_.RegistroTroca(QStringLiteral("AL_Nome"), nome, kAlunos);
  bool ok = bd_.RegistroAtualiza(kAlunos, false);
  // The stored row's own key: a new pupil's is read back from the database.
  const qint32 aluno = ok ? codigo(bd_.Campo(QStringLiteral("AL_Cod"), kAlunos)) : 0;
  ok = ok && aluno != 0;
  if (ok) {
    const bool temLink = achaLink(aluno);
    if (classe > 0) {
      if (!temLink) {
        bd_.RegistroAdiciona(kLinksClasse);
        bd_.RegistroTroca(QStringLiteral("AL_Cod"), aluno, kLinksClasse);
      }
      bd_.RegistroTroca(QStringLiteral("CL_Cod"), classe, kLinksClasse);
      bd_.RegistroTroca(QStringLiteral("CLxAL_DataIngr"), hoje(), kLinksClasse);
      ok = bd_.RegistroAtualiza(kLinksClasse, false);
      if (!ok) bd_.CancelaAdicao(kLinksClasse);
    } else if (temLink) {
      const qint32 antes = bd_.NumeroTotalDeRegistros(kLinksClasse);
      bd_.RegistroApaga(kLinksClasse, 1, false);
      ok = bd_.NumeroTotalDeRegistros(kLinksClasse) < antes;
    }
  }
  if (ok) {
    bd_.TransacaoFim();
  } else {
    if (adicionando_) bd_.CancelaAdicao(kAlunos);
    bd_.TransacaoCancela();
  }
  adicionando_ = false;
  bd_.ReAtualizaRecordSet(kAlunos);
  bd_.ReAtualizaRecordSet(kLinksClasse);
  if (!ok || bd_.findEqual(QStringLiteral("AL_Cod"), aluno, kAlunos, 0, false).isEmpty())
    bd_.MoveParaComecoDeArquivo(kAlunos);
  return ok ? Gravacao::Gravado : Gravacao::Falhou;
}

bool CadastroAlunos::apaga(qint32 classe) {
  const qint32 aluno = alunoMostrado();
  if (aluno == 0) return false;
  bd_.TransacaoInicio();
  bool ok = true;
  if (classe > 0 && bd_.openWithParameters(QStringLiteral("SELECT * FROM CLxAL WHERE AL_Cod = ? AND CL_Cod = ?"),
                                           QStringLiteral("RSLinkApaga"), {aluno, classe}) &&
      !bd_.RecordSetVazia(QStringLiteral("RSLinkApaga"))) {
    const qint32 links = bd_.NumeroTotalDeRegistros(QStringLiteral("RSLinkApaga"));
    bd_.RegistroApaga(QStringLiteral("RSLinkApaga"), 1, false);
    ok = bd_.NumeroTotalDeRegistros(QStringLiteral("RSLinkApaga")) < links;
  }
  const qint32 antes = bd_.NumeroTotalDeRegistros(kAlunos);
  if (ok) {
    bd_.RegistroApaga(kAlunos, 1, false);
    ok = bd_.NumeroTotalDeRegistros(kAlunos) < antes;
  }
  if (ok)
    bd_.TransacaoFim();
  else
    bd_.TransacaoCancela();
  bd_.FechaTabela(QStringLiteral("RSLinkApaga"));
  bd_.ReAtualizaRecordSet(kAlunos);
  bd_.ReAtualizaRecordSet(kLinksClasse);
  bd_.MoveParaComecoDeArquivo(kAlunos);
  return ok;
}

}  // namespace tavelo::siltra
