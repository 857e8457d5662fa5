#include "lessons/core/cadastro_classes.h"

#include "common/db/bd.h"
#include "common/db/login_check.h"
#include "lessons/core/cadastro.h"

namespace tavelo::siltra {
namespace {

qint32 codigo(const QVariant& v) {
  bool ok = false;
  const qint64 n = v.toString().trimmed().toLongLong(&ok);
  return ok && n >= INT32_MIN && n <= INT32_MAX ? static_cast<qint32>(n) : 0;
}

}  // namespace

VistaClasse CadastroClasses::vista() {
  VistaClasse v;
  classe_ = codigo(bd_.Campo(QStringLiteral("CL_Cod"), kClasses));
  v.nome = bd_.Campo(QStringLiteral("CL_Nome"), kClasses).toString();
  v.professor = bd_.Campo(QStringLiteral("CL_Prof"), kClasses).toString();
  v.posicao =
      QStringLiteral("%1 / %2").arg(bd_.PosicaoRegistroAtual(kClasses)).arg(bd_.NumeroTotalDeRegistros(kClasses));
  return v;
}

// Puts "rsClasses" back on the class the fields show.
void CadastroClasses::volta() {
  if (classe_ != 0 && bd_.findEqual(QStringLiteral("CL_Cod"), classe_, kClasses, 0, false).isEmpty())
    bd_.MoveParaComecoDeArquivo(kClasses);
}

VistaClasse CadastroClasses::Atualiza_Classe() { return vista(); }

VistaClasse CadastroClasses::primeiro() {
  bd_.MoveParaComecoDeArquivo(kClasses);
  return vista();
}

VistaClasse CadastroClasses::anterior() {
  volta();
  if (!bd_.ComecoDeArquivo(kClasses)) bd_.MoveRegistroAnterior(kClasses);
  return vista();
}

VistaClasse CadastroClasses::proximo() {
  volta();
  if (!bd_.FimDeArquivo(kClasses)) bd_.MoveProximoRegistro(kClasses);
  return vista();
}

VistaClasse CadastroClasses::ultimo() {
  bd_.MoveParaFimDeArquivo(kClasses);
  return vista();
}

VistaClasse CadastroClasses::novo() {
  bd_.RegistroAdiciona(kClasses);
  adicionando_ = true;
  classe_ = 0;
  VistaClasse v;
  v.posicao = QStringLiteral("Novo");
  return v;
}

VistaClasse CadastroClasses::cancela() {
  if (adicionando_) bd_.CancelaAdicao(kClasses);
  adicionando_ = false;
  return vista();
}

CadastroClasses::Gravacao CadastroClasses::grava(const QString& nome, const QString& professor,
                                                 const std::optional<QString>& senha) {
  if (nome.isEmpty()) return Gravacao::SemNome;
  if (!adicionando_) {
    if (classe_ == 0 || bd_.findEqual(QStringLiteral("CL_Cod"), classe_, kClasses, 0, false).isEmpty())
      return Gravacao::Falhou;
  }
  bd_.RegistroTroca(QStringLiteral("CL_Prof"), professor, kClasses);
  bd_.RegistroTroca(QStringLiteral("CL_Nome"), nome, kClasses);
  // A new class saved with the box untouched has the empty password.
  if (senha || adicionando_) bd_.RegistroTroca(QStringLiteral("CL_Senha"), hashPassword(senha.value_or(QString())), kClasses);
  const bool ok = bd_.RegistroAtualiza(kClasses, false);
  const qint32 gravada = ok ? codigo(bd_.Campo(QStringLiteral("CL_Cod"), kClasses)) : 0;
  if (!ok) {
    if (adicionando_)
      bd_.CancelaAdicao(kClasses);
    else
      bd_.CancelaEdicao(kClasses);
  }
  adicionando_ = false;
  bd_.ReAtualizaRecordSet(kClasses);
  if (ok) classe_ = gravada;
  volta();
  if (!ok) vista();
  return ok ? Gravacao::Gravada : Gravacao::Falhou;
}

bool CadastroClasses::temAlunos() {
  if (classe_ == 0) return false;
  bd_.openWithParameters(QStringLiteral("SELECT AL_Cod FROM CLxAL WHERE CL_Cod = ?"), QStringLiteral("RSAuxClasse"),
                         {classe_});
  const bool tem = !bd_.RecordSetVazia(QStringLiteral("RSAuxClasse"));
  bd_.FechaTabela(QStringLiteral("RSAuxClasse"));
  return tem;
}

bool CadastroClasses::apaga() {
  if (adicionando_ || classe_ == 0 || temAlunos()) return false;
  volta();
  const qint32 antes = bd_.NumeroTotalDeRegistros(kClasses);
  bd_.RegistroApaga(kClasses, 1, false);
  const bool ok = bd_.NumeroTotalDeRegistros(kClasses) < antes;
  bd_.ReAtualizaRecordSet(kClasses);
  bd_.MoveParaComecoDeArquivo(kClasses);
  vista();
  return ok;
}

}  // namespace tavelo::siltra
