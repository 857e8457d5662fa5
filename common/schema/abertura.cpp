#include "common/schema/abertura.h"

#include "common/schema/schema_p.h"
#include "common/util/msgbox.h"

namespace tavelo::schema {

bool abreBanco(BD& bd, Banco banco, const QString& path, SourceMode modo, QString* erro) {
  using detail::Modo;
  using detail::Preparo;
  const Modo como = modo == SourceMode::Create ? Modo::Criar : modo == SourceMode::ReadOnly ? Modo::Verificar
                                                                                            : Modo::Atualizar;
  QString motivo;
  switch (detail::prepara(banco, path, como, &motivo)) {
    case Preparo::Pronto:
      break;
    case Preparo::MaisNovo:
      MsgBox(motivo, vbOKOnly + vbCritical);
      if (erro) *erro = motivo;
      return false;
    case Preparo::FalhaAtualizacao:
      motivo = QStringLiteral("Não foi possível atualizar o banco de dados %1 para a versão %2: %3")
                   .arg(path)
                   .arg(versaoAtual(banco))
                   .arg(motivo);
      MsgBox(motivo, vbOKOnly + vbCritical);
      if (erro) *erro = motivo;
      return false;
    case Preparo::SemPasta:
      if (erro) *erro = motivo;
      return false;
    case Preparo::SemArquivo:
    case Preparo::Ilegivel:
      break;  // the database object says what it cannot open
  }
  if (bd.Source(path, modo)) return true;
  if (erro) *erro = motivo.isEmpty() ? QStringLiteral("Banco de dados não aberto: ") + path : motivo;
  return false;
}

}  // namespace tavelo::schema
