/*
 * Runs one arbitrary text through the grid authoring panel's rules and returns the first rule it
 * breaks, or an empty string. The text is first read as a picker answer, an attached lesson and a
 * mode entry, and each must rebuild its text or read back. The same text is then typed into a 10 x
 * 12 grid, the words are harvested, and a lesson is built from them. That lesson must either be
 * refused with a message naming marks it really holds, or be written and read back with the same
 * rows and word texts.
 */
#include "montagem_check.h"

#include "common/lesson/marcas_texto.h"
#include "player/activities/grid/montagem.h"
#include "player/activities/grid/palavra.h"

namespace tavelo::player::grade::test {

QString checkPanelText(const QString& texto) {
  const RespostaSeletor r = leResposta(texto);
  const bool temTab = texto.contains(QLatin1Char('\t'));
  // With a tab, the path, a tab and the number must rebuild the text exactly; without one, the
  // path alone is the text and the number stays empty.
  if ((temTab ? r.caminho + QLatin1Char('\t') + r.numero : r.caminho) != texto ||
      (!temTab && !r.numero.isEmpty()))
    return QStringLiteral("the answer's path and number do not make its text");
  for (QChar c : {QLatin1Char('\\'), QLatin1Char('/'), QLatin1Char('.'), QLatin1Char('\t')})
    if (r.nome.contains(c)) return QStringLiteral("a name holds a folder, a dot or a tab");
  if (const auto a = leAulaAnexada(texto)) {
    // A found lesson must have a positive number and must rebuild the whole text from its name, a
    // tab and its code.
    if (a->numero <= 0 || a->nome + QLatin1Char('\t') + a->codigo != texto)
      return QStringLiteral("an attached lesson without its number or text");
  }
  (void)fundoAceito(r, texto);

  const lesson::ModoAula m = modoDaEntrada(texto, 1);
  // The entry written for the mode read must read back as that same mode.
  if (modoDaEntrada(entradaDoModo(m), 1) != m) return QStringLiteral("a mode entry does not read back");

  // The text typed into an authoring grid, one character a cell, each cell's
  // direction drawn from its character; the harvest written as a lesson reads back.
  ModeloCelulas celulas;
  celulas.reinicia();
  celulas.setPapel(true, 1);
  celulas.dimensiona(Geometria(10, 12, LarguraNormal));
  celulas.colocaLinhas();
  for (int k = 0; k < texto.size() && k < celulas.Celulas(); ++k) {
    const QChar c = texto[k];
    if (c.isSpace()) continue;
    Celula& cel = celulas.celula(k + 1);
    cel.texto = QString(c);
    // The direction digit is the code modulo 4: for example 'A', code 65, gives "A%1".
    cel.esperado = QString(c) + QLatin1Char('%') + QString::number(c.unicode() % 4);
    cel.cor = c.unicode() % 5 == 0 ? Cor::CianoClaro : Cor::Branco;
  }
  TelaMontagem tela;
  tela.modos = {texto.left(40)};
  tela.atividade = QStringLiteral("1");
  tela.cabecalho = Cabecalho{QStringLiteral("10"), QStringLiteral("12"), r.nome, r.numero, 0};
  tela.palavras = colhePalavras(celulas);
  tela.figuras = {FiguraGrade{}, FiguraGrade{r.nome, 1, r.nome, 2, texto.left(30)}};
  int letras = 0;
  for (const PalavraGrade& p : tela.palavras) {
    if (p.Palavra.contains(QLatin1Char('$')) || (p.Direcao != 1 && p.Direcao != 2) || p.Inicio < 1 ||
        p.Inicio > 120)
      return QStringLiteral("a harvested word is out of shape");
    // The written form is the one the reader gives back as typed.
    const QString lidas = leLetras(p.Palavra);
    if (escreveLetras(lidas) != p.Palavra)
      return QStringLiteral("a word's letters do not read back as written");
    // The '!' marks in the read letters are not counted as letters.
    letras += static_cast<int>(lidas.size() - lidas.count(QLatin1Char('!')));
  }
  int cheias = 0;
  for (int k = 1; k <= celulas.Celulas(); ++k) cheias += celulas.celula(k).texto.isEmpty() ? 0 : 1;
  // A typed "!" reads as the given-letter mark, so only texts without one are counted.
  if (letras < cheias && !texto.contains(QLatin1Char('!')))
    return QStringLiteral("a filled cell was left out of every word");
  lesson::Aula aula;
  lesson::PieceTable copia;
  Monta_Lista(tela, aula, copia);
  // The screen's check names a word or a name that holds one of the lesson
  // text's marks; the checked writer takes what is left, or names the field.
  const QString recusa = campoRecusado(celulas, tela, QString());
  // Any refusal must start with the prefix that names a field.
  if (!recusa.isEmpty() && !recusa.startsWith(QStringLiteral("O campo \"")))
    return QStringLiteral("a refusal without its field");
  for (const PalavraGrade& p : tela.palavras)
    if (!lesson::Marcas_Recusadas(p.texto()).isEmpty() && recusa.isEmpty())
      return QStringLiteral("a word holding a mark of the lesson text went unnamed");
  const lesson::TextoConferido conferido = lesson::Monta_TextoAula_Conferido(aula);
  if (!conferido.aceito()) {
    if (conferido.mensagem().isEmpty()) return QStringLiteral("the writer refused without a message");
    const QString bruto = aula.Monta_TextoAula();
    // Each mark the writer names must appear in the unchecked lesson text.
    for (const QString& marca : conferido.marcas)
      if (!bruto.contains(marca)) return QStringLiteral("the writer named a mark the lesson does not hold");
    // A refusal that is explained this way passes, and no read-back follows.
    return QString();
  }
  QString escrito = conferido.texto;
  lesson::Aula lida;
  if (!lida.Le_TextoAula(escrito).accepted) return QStringLiteral("the written lesson is refused");
  if (lida.Pecas.ubound(1) != aula.Pecas.ubound(1)) return QStringLiteral("the written lesson lost rows");
  // Word rows start at 2, and only as many rows are compared as there are harvested words, since
  // rows after them hold only figures.
  for (int i = 2; i <= aula.Pecas.ubound(1) && i - 2 < static_cast<int>(tela.palavras.size()); ++i)
    if (lida.Pecas(i, 1).Texto != aula.Pecas(i, 1).Texto) return QStringLiteral("a word does not read back");
  return QString();
}

}  // namespace tavelo::player::grade::test
