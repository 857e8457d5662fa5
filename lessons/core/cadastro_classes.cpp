/*
 * Drives the class register panel over a navigator of classes read through the shared actions.
 * Save and delete pass a reread closure that fills a staging list. aplica moves that list into the
 * navigator only when the result reports a reread, then clears it. vaiPara restores the position
 * by class code, falling back to the first class.
 */
#include "lessons/core/cadastro_classes.h"

namespace tavelo::lessons {

void CadastroClasses::define(const QList<pupils::Classe>& classes) { classes_.define(classes); }

bool CadastroClasses::le() {
  // The navigator is replaced only after a read that succeeded.
  const auto lidas = acoes_.le(acoes_.registro().classes());
  if (!lidas) return false;
  classes_.define(*lidas);
  return true;
}

pupils::Releitura CadastroClasses::releitura() {
  // Only the staging list is filled here, leaving the navigator for aplica.
  return [this]() -> db::Fault {
    const auto l = acoes_.registro().classes();
    if (!l) return l.falha();
    lidas_ = *l;
    return {};
  };
}

void CadastroClasses::aplica(const pupils::Resultado& r) {
  // A staged list is applied only on a reread, and it is always cleared so the next result starts
  // empty.
  if (r.releu && lidas_) classes_.define(*lidas_);
  lidas_.reset();
}

void CadastroClasses::vaiPara(qint32 classe) {
  // A code of 0, or one no longer listed, lands on the first class.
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
  const pupils::Classe* mostrada = adicionando ? nullptr : classes_.mostrado();
  // An end position with nothing shown fails before any action runs.
  if (!adicionando && !mostrada) return Gravacao::Falhou;
  // The class as it was read: what the teacher changed of it is what is written.
  const pupils::Classe lida = mostrada ? *mostrada : pupils::Classe{};
  // The password is passed on as given: nullopt tells the action the box was not edited.
  const pupils::Resultado r = acoes_.gravaClasse(lida, nome, professor, senha, releitura());
  aplica(r);
  // Any pending new class is dropped, so the navigator shows stored classes only.
  classes_.cancela();
  // The code the result returns wins; a new class without one falls back to code 0, that is the
  // first class.
  if (r.feita() || r.releu) vaiPara(r.codigo.value_or(lida.codigo));
  return r.feita() ? Gravacao::Gravada : Gravacao::Falhou;
}

bool CadastroClasses::apaga(const std::function<bool()>& confirma) {
  const qint32 classe = classeMostrada();
  if (classe == 0) return false;
  // confirma is handed to the action, which decides when to ask.
  const pupils::Resultado r = acoes_.apagaClasse(classe, confirma, releitura());
  aplica(r);
  // After a reread, a deletion shows the first class, and a refusal or failure returns to the same
  // class.
  if (r.releu) vaiPara(r.feita() ? 0 : classe);
  return r.feita();
}

}  // namespace tavelo::lessons
