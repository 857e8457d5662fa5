#include "lessons/core/cadastro_alunos.h"

#include <algorithm>

#include "common/db/bd.h"
#include "lessons/core/cadastro.h"

namespace tavelo::lessons {

CadastroAlunos::CadastroAlunos(BD& bd) : bd_(bd), registro_(bd, pupils::Apostrofos::Mantidos) {}

void CadastroAlunos::le() {
  alunos_.define(registro_.alunos());
  // The runner's own record set of the pupils follows the register; one whose
  // read failed (now or before) is opened again, and says so when it cannot be.
  if (!bd_.ExisteAlias(kAlunos) || !bd_.ReAtualizaRecordSet(kAlunos, false)) bd_.Reabre(kAlunos, true);
}

void CadastroAlunos::vaiPara(qint32 aluno) {
  if (aluno == 0 || !alunos_.procura([aluno](const pupils::Aluno& a) { return a.codigo == aluno; }))
    alunos_.primeiro();
}

void CadastroAlunos::abre(qint32 alunoAtual) {
  if (alunos_.adicionando()) cancela();
  le();
  vaiPara(alunoAtual);
}

qint32 CadastroAlunos::alunoMostrado() const {
  const pupils::Aluno* a = alunos_.mostrado();
  return a ? a->codigo : 0;
}

VistaAluno CadastroAlunos::vista() {
  VistaAluno v;
  if (const pupils::Aluno* a = alunos_.mostrado()) {
    v.nome = a->nome;
    v.classe = registro_.classeDoAluno(a->codigo);
    if (v.classe != 0)
      if (const auto c = registro_.classe(v.classe)) v.nomeClasse = c->nome;
  }
  v.posicao = alunos_.legenda();
  return v;
}

VistaAluno CadastroAlunos::Atualiza_Aluno() { return vista(); }

VistaAluno CadastroAlunos::primeiro() {
  alunos_.primeiro();
  return vista();
}

VistaAluno CadastroAlunos::anterior() {
  alunos_.anterior();
  return vista();
}

VistaAluno CadastroAlunos::proximo() {
  alunos_.proximo();
  return vista();
}

VistaAluno CadastroAlunos::ultimo() {
  alunos_.ultimo();
  return vista();
}

VistaAluno CadastroAlunos::novo() {
  alunos_.novo();
  return vista();
}

VistaAluno CadastroAlunos::cancela() {
  alunos_.cancela();
  return vista();
}

CadastroAlunos::Gravacao CadastroAlunos::grava(const QString& nome, qint32 classe) {
  if (nome.isEmpty()) return Gravacao::SemNome;
  const bool adicionando = alunos_.adicionando();
  const qint32 aluno = adicionando ? 0 : alunoMostrado();
  if (!adicionando && aluno == 0) return Gravacao::Falhou;
  const qint32 anterior = aluno != 0 ? registro_.classeDoAluno(aluno) : 0;
  const qint32 gravado = registro_.gravaAluno(aluno, nome, anterior, std::max(classe, 0));
  alunos_.cancela();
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
