#include "manager/core/lesson_text.h"

#include "common/db/bd.h"
#include "common/lesson/formato_aula.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/ansi.h"
#include "manager/core/command_line.h"
#include "manager/core/state.h"

namespace tavelo::manager {
namespace {

using lesson::Marca;
using lesson::Marca_Texto;

// The tags and heads are spelt by the lesson-format module that reads them.
const QString& tag(Marca marca) { return Marca_Texto(marca); }
const QString& fieldSep() { return lesson::Separador_Campos(); }

// Columns from..to of a row as the database object writes them, joined by sep.
QString junta(const std::vector<QVariant>& linha, size_t de, size_t ate, const QString& sep) {
  QString out;
  for (size_t c = de; c <= ate && c < linha.size(); ++c) {
    if (c > de) out += sep;
    out += db::textoDoValor(linha[c]);
  }
  return out;
}

}  // namespace

QString MensagemAulaNaoLida(qint32 code, const db::Fault& falha) {
  QString texto =
      QStringLiteral(
          "A aula %1 não foi enviada: o banco de aulas não pôde ser lido agora. Tente de novo em seguida.")
          .arg(code);
  if (!falha.description.isEmpty()) texto += QStringLiteral("\r\n\r\n") + falha.description;
  return texto;
}

QString MensagemAulaGrandeDemais(qint32 code, const QString& nome, qsizetype tamanho) {
  return QStringLiteral(
             "A aula %1 (%2) não pode ser enviada: seu texto tem %3 caracteres, e uma mensagem leva no "
             "máximo %4.")
      .arg(code)
      .arg(nome)
      .arg(tamanho)
      .arg(MaxTextoMensagem);
}

qsizetype TamanhoAlemDaMensagem(const QString& texto) {
  const qsizetype tamanho = toAnsi(texto).size();
  return tamanho > MaxTextoMensagem ? tamanho : 0;
}

db::Lido<QString> LessonTextBuilder::LeTextoAula(qint32 code) { return monta(code, st_.ModoMT, st_.ModoMT); }

db::Lido<QString> LessonTextBuilder::LeTextoAutoria(qint32 code) { return monta(code, true, false); }

db::Lido<QString> LessonTextBuilder::LeTextoEdicao(qint32 code, qint64 reabre) {
  return monta(code, true, true, reabre);
}

QString LessonTextBuilder::TextoAulaBanco(qint32 code) {
  const auto t = LeTextoAula(code);
  return t ? *t : QString();
}

QString LessonTextBuilder::PecasAulaRoteiro(qint32 code) {
  const auto t = LeTextoAutoria(code);
  return t ? *t : QString();
}

db::Lido<QString> LessonTextBuilder::monta(qint32 code, bool autoria, bool edicao, qint64 reabre) {
  const auto lida = leAula(bd_.Source(), code, !autoria);
  if (!lida) return lida.falha();
  const LeituraAula& a = *lida;

  // Bounds: the highest piece number (the last row's) and the highest part number.
  QString head;
  QString records;
  if (a.pecas.rows.empty()) {
    // The requested lesson's own code marks an authoring lesson without sub-pieces.
    head = autoria ? QString::number(code) + tag(Marca::CodAula) + lesson::Cabeca_Limites(0, 0)
                   : lesson::Cabeca_Limites(0, 0);
  } else {
    qint32 columns = 0;
    for (const auto& r : a.pecas.rows) {
      columns = qMax(columns, numero32(db::textoDoValor(r[3])));
      records += junta(r, 1, 13, tag(Marca::SubPeca)) + tag(Marca::Peca);
    }
    head = lesson::Cabeca_Limites(numero32(db::textoDoValor(a.pecas.rows.back()[2])), columns);
  }

  QString modes;
  for (const auto& r : a.modos.rows) modes += junta(r, 1, 8, fieldSep()) + tag(Marca::Modo);
  modes = lesson::Cabeca_Contagem(int(a.modos.rows.size())) + modes;

  // The count after "<VOA>" is the kind's number of commands; a kind without
  // any gets nothing there, its option rows included.
  QString options;
  if (!a.comandos.rows.empty()) {
    QString opcoes;
    for (const auto& r : a.opcoes.rows) opcoes += junta(r, 1, 9, fieldSep()) + tag(Marca::Opcao);
    QString comandos;
    for (const auto& r : a.comandos.rows) comandos += junta(r, 0, 2, fieldSep()) + tag(Marca::Comando);
    options = lesson::Cabeca_Contagem(int(a.comandos.rows.size())) + opcoes + tag(Marca::Comandos) + comandos;
  }

  // The revision of the rows just read, and this editing's own number.
  if (edicao) records += tag(Marca::VetPeca) + lesson::Monta_Revisao({a.revisao, novaEdicao(), reabre});
  return head + records + tag(Marca::Modos) + modes + tag(Marca::Opcoes) + options;
}

}  // namespace tavelo::manager
