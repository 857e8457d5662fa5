/*
 * Maps the caller's SourceMode onto a preparation mode, has detail::prepara bring the file's
 * schema to the current version, turns each refusal into a box and an *erro text, and only then
 * opens the file on bd. The three public functions share abre and differ only in how long an
 * upgrade waits for the write lock, whether a held file is reported with a box, and whether any
 * box is shown at all.
 */
#include "common/schema/abertura.h"

#include "common/schema/schema_p.h"
#include "common/util/msgbox.h"

namespace tavelo::schema {

namespace {

Abertura abre(BD& bd, Banco banco, const QString& path, SourceMode modo, int esperaMs, bool avisaEmUso,
              QString* erro, bool calado = false) {
  const auto avisa = [calado](const QString& texto) {
    if (!calado) MsgBox(texto, vbOKOnly + vbCritical);
  };
  using detail::Modo;
  using detail::Preparo;
  // Create becomes Criar, ReadOnly becomes Verificar (nothing written), and every other mode,
  // Existing among them, becomes Atualizar.
  const Modo como = modo == SourceMode::Create     ? Modo::Criar
                    : modo == SourceMode::ReadOnly ? Modo::Verificar
                                                   : Modo::Atualizar;
  QString motivo;
  switch (detail::prepara(banco, path, como, &motivo, esperaMs)) {
    case Preparo::Pronto: break;
    case Preparo::MaisNovo:
      avisa(motivo);
      if (erro) *erro = motivo;
      return Abertura::Falhou;
    case Preparo::EmUso:
      if (!avisaEmUso) {
        if (erro) *erro = motivo;
        return Abertura::EmUso;
      }
      // With avisaEmUso set, a file still held after the wait gets the same boxed message as a
      // failed upgrade.
      [[fallthrough]];
    case Preparo::FalhaAtualizacao:
      motivo = QStringLiteral("Não foi possível atualizar o banco de dados %1 para a versão %2: %3")
                   .arg(path)
                   .arg(versaoAtual(banco))
                   .arg(motivo);
      avisa(motivo);
      if (erro) *erro = motivo;
      return Abertura::Falhou;
    case Preparo::SemPasta:
      if (erro) *erro = motivo;
      return Abertura::Falhou;
    case Preparo::SemArquivo:
    // Here motivo may hold prepara's text or be empty; the file is still handed to bd.Source so
    // that bd gives its own report.
    case Preparo::Ilegivel: break;  // the database object says what it cannot open
  }
  if (bd.Source(path, modo, !calado)) return Abertura::Aberto;
  // An empty motivo falls back to a generic text naming the path.
  if (erro) *erro = motivo.isEmpty() ? QStringLiteral("Banco de dados não aberto: ") + path : motivo;
  return Abertura::Falhou;
}

}  // namespace

bool abreBanco(BD& bd, Banco banco, const QString& path, SourceMode modo, QString* erro) {
  // Waits the default kEsperaTrava, 30000 ms, for another program's write lock.
  return abre(bd, banco, path, modo, detail::kEsperaTrava, true, erro) == Abertura::Aberto;
}

Abertura abreBancoSeLivre(BD& bd, Banco banco, const QString& path, SourceMode modo, int esperaMs,
                          QString* erro) {
  return abre(bd, banco, path, modo, esperaMs, false, erro);
}

Abertura abreBancoCalado(BD& bd, Banco banco, const QString& path, SourceMode modo, int esperaMs,
                         QString* erro) {
  return abre(bd, banco, path, modo, esperaMs, false, erro, true);
}

}  // namespace tavelo::schema
