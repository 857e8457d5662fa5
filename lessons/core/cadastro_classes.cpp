#include "lessons/core/cadastro_classes.h"

#include "common/db/bd.h"
#include "lessons/core/cadastro.h"

namespace tavelo::lessons {

CadastroClasses::CadastroClasses(BD& bd) : bd_(bd), registro_(bd) { le(); }

void CadastroClasses::le() {
  classes_.define(registro_.classes());
  // The login reads the classes' passwords through this record set; one whose
  // read failed (now or before) is opened again, and says so when it cannot be.
  if (!bd_.ExisteAlias(kClasses) || !bd_.ReAtualizaRecordSet(kClasses, false)) bd_.Reabre(kClasses, true);
}

void CadastroClasses::vaiPara(qint32 classe) {
  if (classe == 0 || !classes_.procura([classe](const pupils::Classe& c) { return c.codigo == classe; }))
    classes_.primeiro();
}

qint32 CadastroClasses::classeMostrada() const {
  const pupils::Classe* c = classes_.mostrado();
  return c ? c->codigo : 0;
}

VistaClasse CadastroClasses::vista() {
  VistaClasse v;
  if (const pupils::Classe* c = classes_.mostrado()) {
    v.nome = c->nome;
    v.professor = c->professor;
  }
  v.posicao = classes_.legenda();
  return v;
}

VistaClasse CadastroClasses::Atualiza_Classe() { return vista(); }

VistaClasse CadastroClasses::primeiro() {
  // Classes added or changed elsewhere show from the first class on.
  le();
  classes_.primeiro();
  return vista();
}

VistaClasse CadastroClasses::anterior() {
  classes_.anterior();
  return vista();
}

VistaClasse CadastroClasses::proximo() {
  classes_.proximo();
  return vista();
}

VistaClasse CadastroClasses::ultimo() {
  classes_.ultimo();
  return vista();
}

VistaClasse CadastroClasses::novo() {
  classes_.novo();
  return vista();
}

VistaClasse CadastroClasses::cancela() {
  classes_.cancela();
  return vista();
}

CadastroClasses::Gravacao CadastroClasses::grava(const QString& nome, const QString& professor,
                                                 const std::optional<QString>& senha) {
  if (nome.isEmpty()) return Gravacao::SemNome;
  const bool adicionando = classes_.adicionando();
  const qint32 classe = adicionando ? 0 : classeMostrada();
  if (!adicionando && classe == 0) return Gravacao::Falhou;
  const qint32 gravada = registro_.gravaClasse(classe, nome, professor, senha);
  classes_.cancela();
  le();
  vaiPara(gravada != 0 ? gravada : classe);
  return gravada != 0 ? Gravacao::Gravada : Gravacao::Falhou;
}

bool CadastroClasses::temAlunos() {
  const qint32 classe = classeMostrada();
  return classe != 0 && registro_.classeTemAlunos(classe);
}

bool CadastroClasses::apaga() {
  const qint32 classe = classeMostrada();
  if (classe == 0) return false;
  const bool ok = registro_.apagaClasse(classe);
  le();
  vaiPara(ok ? 0 : classe);
  return ok;
}

}  // namespace tavelo::lessons
