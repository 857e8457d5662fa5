#include "lessons/core/cadastro_classes.h"

#include "common/db/bd.h"
#include "lessons/core/cadastro.h"

namespace tavelo::lessons {

CadastroClasses::CadastroClasses(BD& bd) : bd_(bd), registro_(bd) { le(); }

void CadastroClasses::le() {
  classes_ = registro_.classes();
  // The login reads the classes' passwords through this record set.
  if (bd_.ExisteAlias(kClasses)) (void)bd_.ReAtualizaRecordSet(kClasses);  // shows its own failure
}

void CadastroClasses::vaiPara(qint32 classe) {
  pos_ = classes_.isEmpty() ? 0 : 1;
  for (int i = 0; i < classes_.size(); ++i)
    if (classe != 0 && classes_[i].codigo == classe) pos_ = i + 1;
}

qint32 CadastroClasses::classeMostrada() const {
  return !adicionando_ && pos_ >= 1 && pos_ <= classes_.size() ? classes_[pos_ - 1].codigo : 0;
}

VistaClasse CadastroClasses::vista() {
  VistaClasse v;
  if (adicionando_) {
    v.posicao = QStringLiteral("Novo");
    return v;
  }
  const qint32 classe = classeMostrada();
  if (classe != 0) {
    v.nome = classes_[pos_ - 1].nome;
    v.professor = classes_[pos_ - 1].professor;
  }
  v.posicao = QStringLiteral("%1 / %2").arg(classe != 0 ? pos_ : 0).arg(classes_.size());
  return v;
}

VistaClasse CadastroClasses::Atualiza_Classe() { return vista(); }

VistaClasse CadastroClasses::primeiro() {
  // Classes added or changed elsewhere show from the first class on.
  le();
  pos_ = classes_.isEmpty() ? 0 : 1;
  return vista();
}

VistaClasse CadastroClasses::anterior() {
  if (pos_ > 0) --pos_;
  return vista();
}

VistaClasse CadastroClasses::proximo() {
  if (pos_ <= classes_.size()) ++pos_;
  return vista();
}

VistaClasse CadastroClasses::ultimo() {
  pos_ = int(classes_.size());
  return vista();
}

VistaClasse CadastroClasses::novo() {
  adicionando_ = true;
  return vista();
}

VistaClasse CadastroClasses::cancela() {
  adicionando_ = false;
  return vista();
}

CadastroClasses::Gravacao CadastroClasses::grava(const QString& nome, const QString& professor,
                                                 const std::optional<QString>& senha) {
  if (nome.isEmpty()) return Gravacao::SemNome;
  const qint32 classe = adicionando_ ? 0 : classeMostrada();
  if (!adicionando_ && classe == 0) return Gravacao::Falhou;
  const qint32 gravada = registro_.gravaClasse(classe, nome, professor, senha);
  adicionando_ = false;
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
