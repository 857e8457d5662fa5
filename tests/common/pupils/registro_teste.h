#pragma once
// Rows of the register that a test puts in place, through the register itself.
#include <QString>

#include <optional>

#include "common/pupils/registro.h"

namespace tavelo::pupils::teste {

inline qint32 novaClasse(Registro& r, const QString& nome, const QString& professor,
                         const std::optional<QString>& senha) {
  return r.gravaClasse({}, nome, professor, senha).codigo;
}

inline qint32 novoAluno(Registro& r, const QString& nome, qint32 classe) {
  return r.gravaAluno({}, 0, nome, classe).codigo;
}

// Writes over the class as it is stored now.
inline qint32 regravaClasse(Registro& r, qint32 codigo, const QString& nome, const QString& professor,
                            const std::optional<QString>& senha) {
  const auto lida = r.classe(codigo);
  if (!lida || !*lida) return 0;
  return r.gravaClasse(**lida, nome, professor, senha, Sobre::Sobrepoe).codigo;
}

}  // namespace tavelo::pupils::teste
