/*
 * Drives the pupil register panel over a navigator of pupils and a list of classes, both read
 * through the shared actions. Each save and delete hands the actions a reread closure that stores
 * fresh lists in staging fields. aplica moves those lists into the panel only when the result says
 * a reread happened, then empties them. vaiPara then puts the panel back on a pupil by code.
 */
#include "lessons/core/cadastro_alunos.h"

#include <algorithm>
#include <utility>

namespace tavelo::lessons {

// Both lists are read before anything changes, so a failure on either returns false with the panel
// intact; a pending addition is cancelled before the new list replaces the old one.
bool CadastroAlunos::abre(qint32 alunoAtual) {
  pupils::Registro& r = acoes_.registro();
  const auto classes = acoes_.le(r.classes());
  if (!classes) return false;
  const auto alunos = acoes_.le(r.alunos());
  if (!alunos) return false;
  if (alunos_.adicionando()) alunos_.cancela();
  classes_ = *classes;
  alunos_.define(*alunos);
  vaiPara(alunoAtual);
  return true;
}

pupils::Releitura CadastroAlunos::releitura() {
  // The closure only fills the staging fields; the navigator itself changes only in aplica.
  return [this]() -> db::Fault {
    // The classes with the pupils: one deleted meanwhile leaves the list.
    const auto c = acoes_.registro().classes();
    if (!c) return c.falha();
    const auto l = acoes_.registro().alunos();
    if (!l) return l.falha();
    classesLidas_ = *c;
    lidos_ = *l;
    return {};
  };
}

void CadastroAlunos::aplica(const pupils::Resultado& r) {
  // Each staged list is applied only when it was filled, and both are reset so a later result
  // cannot apply stale lists.
  if (r.releu && lidos_) alunos_.define(*lidos_);
  if (r.releu && classesLidas_) classes_ = *classesLidas_;
  lidos_.reset();
  classesLidas_.reset();
}

void CadastroAlunos::vaiPara(qint32 aluno) {
  if (aluno == 0 || !alunos_.procura([aluno](const pupils::Aluno& a) { return a.codigo == aluno; }))
    alunos_.primeiro();
}

qint32 CadastroAlunos::alunoMostrado() const {
  const pupils::Aluno* a = alunos_.mostrado();
  return a ? a->codigo : 0;
}

VistaAluno CadastroAlunos::vista() {
  VistaAluno v;
  if (const pupils::Aluno* a = alunos_.mostrado()) {
    v.nome = a->nome;
    v.classe = a->classe;
    // The class name comes from the last class whose code matches, and stays empty when none does.
    for (const pupils::Classe& c : classes_)
      if (c.codigo == v.classe) v.nomeClasse = c.nome;
  }
  v.posicao = alunos_.legenda();
  return v;
}

VistaAluno CadastroAlunos::Atualiza_Aluno() { return vista(); }

// Each step moves the navigator, then returns a fresh view of where it stands.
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
  const pupils::Aluno* mostrado = adicionando ? nullptr : alunos_.mostrado();
  // At either end nothing is shown, so no action is called.
  if (!adicionando && !mostrado) return Gravacao::Falhou;
  // The pupil as it was read: what the teacher changed of it is what is written.
  const pupils::Aluno lido = mostrado ? *mostrado : pupils::Aluno{};
  // A negative class, such as no selection, is clamped to 0, which means no class.
  const pupils::Resultado r = acoes_.gravaAluno(lido, lido.classe, nome, std::max(classe, 0), releitura());
  aplica(r);
  // Not saved, the register shows what is stored, on the pupil it was meant for.
  alunos_.cancela();
  // The panel goes to the code the result gives, or else to the pupil read; a new pupil without a
  // returned code has code 0 and lands on the first.
  if (r.feita() || r.releu) vaiPara(r.codigo.value_or(lido.codigo));
  return r.feita() ? Gravacao::Gravado : Gravacao::Falhou;
}

bool CadastroAlunos::apaga() {
  const qint32 aluno = alunoMostrado();
  if (aluno == 0) return false;
  const pupils::Resultado r = acoes_.apagaAluno(aluno, releitura());
  aplica(r);
  // After a reread, a deleted pupil gives way to the first one, and a failed delete returns to the
  // same pupil.
  if (r.releu) vaiPara(r.feita() ? 0 : aluno);
  return r.feita();
}

}  // namespace tavelo::lessons
