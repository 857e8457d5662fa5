/*
 * Reads the drawing editor's options line into the editor's state. itensOpcoes cuts the line into
 * key/value items. LeParametros applies them in order to an EstadoEditor and hands loading to the
 * optional callbacks of AcoesParametros. nomeMarcas builds the drawing name that an AM item
 * stores.
 */
#include "drawing/core/command_line.h"

#include "common/lesson/lesson_numbers.h"
#include "common/util/clock.h"
#include "common/util/cmdline.h"
#include "common/util/text_routines.h"
#include "drawing/core/model/numeros.h"

namespace tavelo::drawing {

namespace {
// The part of a path after its last folder separator ("\" or "/").
QString semPasta(const QString& caminho) {
  // lastIndexOf gives -1 for an absent separator, so the larger index is the last separator of
  // either kind; with neither, the whole path comes back.
  const qsizetype i = std::max(caminho.lastIndexOf(QLatin1Char('\\')), caminho.lastIndexOf(QLatin1Char('/')));
  return i < 0 ? caminho : caminho.mid(i + 1);
}
}  // namespace

QList<ItemOpcao> itensOpcoes(const QString& linha) {
  QList<ItemOpcao> itens;
  for (const QString& arg : commandLineArguments(linha)) {
    if (!arg.startsWith(QLatin1Char('/'))) continue;
    const qsizetype doisPontos = arg.indexOf(QLatin1Char(':'));
    // Words before the first item may start with "/" too; an item has a key.
    if (doisPontos < 2) continue;
    // The value is everything after the first ":", so "/CFG:C:\a\b.txt" keeps "C:\a\b.txt".
    itens.append({arg.mid(1, doisPontos - 1).toUpper(), arg.mid(doisPontos + 1)});
  }
  return itens;
}

QString nomeMarcas(float codigoAula, const QString& arquivoMarcas, const QDateTime& quando) {
  // Example: "C:\m\turma.a.txt" gives "turma": the folder is dropped and the name is cut at its
  // first dot.
  const QString nome = semPasta(arquivoMarcas).section(QLatin1Char('.'), 0, 0);
  // Dashes in place of the "/" and ":" of the date and time: the name becomes a file name.
  return QStringLiteral("Eletro_") + lesson::singleText(codigoAula) + QLatin1Char('_') + nome +
         QLatin1Char('_') + quando.toString(QStringLiteral("dd-MM-yyyy")) + QLatin1Char('_') +
         quando.toString(QStringLiteral("HH-mm-ss"));
}

void LeParametros(const QString& linha, EstadoEditor& e, const AcoesParametros& acoes) {
  // Both flags are reset for each line, so a later line without USER or STR turns them back off.
  e.ModoAluno = e.UsuarioDaLinha;
  e.ModoTexto = false;
  for (const ItemOpcao& item : itensOpcoes(linha)) {
    const QString& v = item.valor;
    const QString& k = item.chave;
    if (k == QLatin1String("CFG")) {
      if (acoes.carregaConfiguracao) acoes.carregaConfiguracao(v);
    } else if (k == QLatin1String("AU")) {
      e.CodigoAula = simples(leadingNumber(v));
      e.AulaBase = inteiro32(e.CodigoAula);
    } else if (k == QLatin1String("AL")) {
      const float aluno = simples(leadingNumber(v));
      // An AL of zero still sets the code, but loads no drawings.
      if (aluno != 0 && acoes.carregaDesenhosAluno) acoes.carregaDesenhosAluno(inteiro32(aluno));
      e.CodigoAluno = aluno;
    } else if (k == QLatin1String("USER")) {
      e.ModoAluno = true;
      e.PodeEditar = true;
    } else if (k == QLatin1String("CL")) {
      e.CodigoClasse = simples(leadingNumber(v));
    } else if (k == QLatin1String("HOOK")) {
      e.Enganchado = true;
    } else if (k == QLatin1String("NA")) {
      e.NomeAula = v.toUpper();
    } else if (k == QLatin1String("STR")) {
      e.ModoTexto = true;
      if (acoes.leTextoDesenho) acoes.leTextoDesenho(v);
    } else if (k == QLatin1String("AM")) {
      e.MarcasAtivas = true;
      e.ArquivoMarcas = v;
      // The name takes the lesson code read so far, so an AU placed after AM on the line does not
      // reach it.
      e.NomeDesenho = nomeMarcas(e.CodigoAula, v, acoes.agora ? acoes.agora() : Clock::now());
      e.Gaveta = semPasta(v).left(1);
      e.DesenhoNomeado = true;
    } else if (k == QLatin1String("MT")) {
      e.PodeEditar = true;
    }
  }
}

}  // namespace tavelo::drawing
