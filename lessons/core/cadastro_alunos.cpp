#include "lessons/core/cadastro_alunos.h"

#include <algorithm>

#include "common/db/bd.h"
#include "lessons/core/cadastro.h"

namespace tavelo::lessons {

CadastroAlunos::CadastroAlunos(BD& bd) : bd_(bd), registro_(bd, pupils::Apostrofos::Mantidos) {}

void CadastroAlunos::le() {
  alunos_ = registro_.alunos();
  // The runner's own record set of the pupils follows the register.
  if (bd_.ExisteAlias(kAlunos)) (void)bd_.ReAtualizaRecordSet(kAlunos);  // shows its own failure
}

void CadastroAlunos::vaiPara(qint32 aluno) {
  pos_ = alunos_.isEmpty() ? 0 : 1;
  for (int i = 0; i < alunos_.size(); ++i)
    if (aluno != 0 && alunos_[i].codigo == aluno) pos_ = i + 1;
}

void CadastroAlunos::abre(qint32 alunoAtual) {
  if (adicionando_) cancela();
  le();
  vaiPara(alunoAtual);
}

qint32 CadastroAlunos::alunoMostrado() const {
  return !adicionando_ && pos_ >= 1 && pos_ <= alunos_.size() ? alunos_[pos_ - 1].codigo : 0;
}

VistaAluno CadastroAlunos::vista() {
  VistaAluno v;
  if (adicionando_) {
    v.posicao = QStringLiteral("Novo");
    return v;
  }
  const qint32 aluno = alunoMostrado();
  if (aluno != 0) {
    v.nome = alunos_[pos_ - 1].nome;
    v.classe = registro_.classeDoAluno(aluno);
    if (v.classe != 0)
      if (const auto c = registro_.classe(v.classe)) v.nomeClasse = c->nome;
  }
  v.posicao = QStringLiteral("%1 / %2").arg(aluno != 0 ? pos_ : 0).arg(alunos_.size());
  return v;
}

VistaAluno CadastroAlunos::Atualiza_Aluno() { return vista(); }

VistaAluno CadastroAlunos::primeiro() {
  pos_ = alunos_.isEmpty() ? 0 : 1;
  return vista();
}

VistaAluno CadastroAlunos::anterior() {
  if (pos_ > 0) --pos_;
  return vista();
}

VistaAluno CadastroAlunos::proximo() {
  if (pos_ <= alunos_.size()) ++pos_;
  return vista();
}

VistaAluno CadastroAlunos::ultimo() {
  pos_ = int(alunos_.size());
  return vista();
}

VistaAluno CadastroAlunos::novo() {
  adicionando_ = true;
  return vista();
}

VistaAluno CadastroAlunos::cancela() {
  adicionando_ = false;
  return vista();
}

CadastroAlunos::Gravacao CadastroAlunos::grava(const QString& nome, qint32 classe) {
  if (nome.isEmpty()) return Gravacao::SemNome;
  const qint32 aluno = adicionando_ ? 0 : alunoMostrado();
  if (!adicionando_ && aluno == 0) return Gravacao::Falhou;
  const qint32 anterior = aluno != 0 ? registro_.classeDoAluno(aluno) : 0;
  const qint32 gravado = registro_.gravaAluno(aluno, nome, anterior, std::max(classe, 0));
  adicionando_ = false;
  le();
  // A refused save stays on the pupil it was meant for.
  vaiPara(gravado != 0 ? gravado : aluno);
  return gravado != 0 ? Gravacao::Gravado : Gravacao::Falhou;
}

bool CadastroAlunos::apaga() {
  const qint32 aluno = alunoMostrado();
  if (aluno == 0) return false;
  const bool ok = registro_.apagaAluno(aluno);
  le();
  vaiPara(ok ? 0 : aluno);
  return ok;
}

}  // namespace tavelo::lessons
