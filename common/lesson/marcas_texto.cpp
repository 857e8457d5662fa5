/*
 * Checks that a lesson can be written as lesson text and read back unchanged. percorreCampos walks
 * every text field in writer order, and Marcas_Recusadas finds the tags, screen marks and
 * uncarried characters each one holds. Monta_TextoAula_Conferido stops at the first such field.
 * Otherwise it writes the text, reads it into a fresh Aula, and primeiraDiferenca names the first
 * field that came back different. The field names built here are the ones the messages show.
 */
#include "common/lesson/marcas_texto.h"

#include <functional>
#include <tuple>
#include <utility>

#include "common/lesson/formato_aula.h"
#include "common/lesson/lesson_numbers.h"
#include "common/util/ansi.h"
#include "common/util/text_routines.h"

namespace tavelo::lesson {

namespace {

// Gives names such as "Texto da peça 2, parte 3".
QString nomePeca(const char* campo, int i, int j) {
  return QStringLiteral("%1 da peça %2, parte %3").arg(QString::fromUtf8(campo)).arg(i).arg(j);
}
QString nomeModo(int k) { return QStringLiteral("Opção do modo %1").arg(k); }
QString nomeOpcao(const char* campo, int k) {
  return QStringLiteral("%1 da opção %2").arg(QString::fromUtf8(campo)).arg(k);
}

// Every text field in the order the writer writes it, with its name and kind;
// stops at the first call of visita that returns true.
void percorreCampos(
    const Aula& a,
    const std::function<bool(const QString& nome, const QString& texto, TipoCampo tipo)>& visita) {
  // Pieces, then modes, then options; a true from visita returns from the whole walk, not just the
  // inner loop.
  if (a.Pecas.isDimensioned()) {
    for (int i = 1; i <= a.Pecas.ubound(1); ++i) {
      for (int j = 1; j <= a.Pecas.ubound(2); ++j) {
        const SubPeca& p = a.Pecas(i, j);
        // The array's order follows the writer's order of a piece's text fields.
        const std::pair<const char*, const QString*> campos[] = {
            {"Opção", &p.Opcao},   {"Texto", &p.Texto}, {"Contorno", &p.Contorno},
            {"Figura", &p.Figura}, {"Som", &p.Som},     {"Animação", &p.Animacao}};
        for (const auto& [nome, texto] : campos)
          if (visita(nomePeca(nome, i, j), *texto, TipoCampo::Peca)) return;
      }
    }
  }
  if (a.Modos.isDimensioned()) {
    for (int k = 1; k <= a.Modos.ubound(); ++k)
      if (visita(nomeModo(k), a.Modos(k).Opcao, TipoCampo::ModoOuOpcao)) return;
  }
  if (a.Opcoes.isDimensioned()) {
    for (int k = 1; k <= a.Opcoes.ubound(); ++k) {
      const OpcaoAula& o = a.Opcoes(k);
      if (o.Comando) continue;  // commands are not written
      const std::pair<const char*, const QString*> campos[] = {{"Nome do comando", &o.NomeComando},
                                                               {"Texto", &o.Texto},
                                                               {"Nome da aula", &o.NomeAula},
                                                               {"Figura", &o.Figura}};
      for (const auto& [nome, texto] : campos)
        if (visita(nomeOpcao(nome, k), *texto, TipoCampo::ModoOuOpcao)) return;
    }
  }
}

// A mode's option comes back as the text of its number.
QString opcaoLida(const QString& opcao) { return doubleText(leadingNumber(opcao)); }

// The first field that the read-back lesson does not hold as written; empty when none.
QString primeiraDiferenca(const Aula& a, const Aula& lida) {
  // A table that is not dimensioned counts as 0 by 0.
  const int linhas = a.Pecas.isDimensioned() ? a.Pecas.ubound(1) : 0;
  const int colunas = a.Pecas.isDimensioned() ? a.Pecas.ubound(2) : 0;
  if (linhas > 0 && colunas > 0) {
    // Shape is compared before any field, so lida.Pecas(i, j) below stays inside its bounds.
    if (!lida.Pecas.isDimensioned() || lida.Pecas.ubound(1) != linhas || lida.Pecas.ubound(2) != colunas)
      return QStringLiteral("Tamanho da tabela de peças");
    for (int i = 1; i <= linhas; ++i) {
      for (int j = 1; j <= colunas; ++j) {
        const SubPeca& p = a.Pecas(i, j);
        const SubPeca& q = lida.Pecas(i, j);
        // All four numeric codes report under the one name "Número".
        if (p.CodAnimacao != q.CodAnimacao || p.CodFigura != q.CodFigura || p.CodSom != q.CodSom ||
            p.Valor != q.Valor)
          return nomePeca("Número", i, j);
        const std::tuple<const char*, const QString*, const QString*> textos[] = {
            {"Opção", &p.Opcao, &q.Opcao},
            {"Texto", &p.Texto, &q.Texto},
            {"Contorno", &p.Contorno, &q.Contorno},
            {"Figura", &p.Figura, &q.Figura},
            {"Som", &p.Som, &q.Som},
            {"Animação", &p.Animacao, &q.Animacao}};
        for (const auto& [nome, escrito, devolvido] : textos)
          if (*escrito != *devolvido) return nomePeca(nome, i, j);
      }
    }
    // The code travels in every piece record; without pieces it is not written.
    if (lida.CodAula != a.CodAula) return QStringLiteral("Código da aula");
  } else if (linhas != colunas) {
    return QStringLiteral("Tamanho da tabela de peças");
  }
  const int modos = a.Modos.isDimensioned() ? a.Modos.ubound() : 0;
  for (int k = 1; k <= modos; ++k) {
    const ModoAula& m = a.Modos(k);
    // Only indices of the written lesson are checked; extra modes in the read-back one are
    // ignored.
    if (!lida.Modos.contains(k)) return nomeModo(k);
    const ModoAula& n = lida.Modos(k);
    // The reader keeps only the number of a mode's option, so an option "3abc" is expected back as
    // "3".
    if (m.CodAtividade != n.CodAtividade || m.CodModo != n.CodModo || m.ComFigura != n.ComFigura ||
        m.ComTexto != n.ComTexto || m.ComSom != n.ComSom || opcaoLida(m.Opcao) != n.Opcao)
      return nomeModo(k);
  }
  const int opcoes = a.Opcoes.isDimensioned() ? a.Opcoes.ubound() : 0;
  for (int k = 1; k <= opcoes; ++k) {
    const OpcaoAula& o = a.Opcoes(k);
    // A written option that comes back as a command counts as a text difference.
    if (o.Comando) continue;
    if (!lida.Opcoes.contains(k)) return nomeOpcao("Texto", k);
    const OpcaoAula& p = lida.Opcoes(k);
    if (p.Comando || o.Texto != p.Texto) return nomeOpcao("Texto", k);
    // The lesson name and its code are both reported as "Nome da aula".
    if (o.NomeAula != p.NomeAula || o.CodAulaOpcao != p.CodAulaOpcao) return nomeOpcao("Nome da aula", k);
    if (o.Figura != p.Figura || o.CodFigura != p.CodFigura) return nomeOpcao("Figura", k);
  }
  return QString();
}

QString mostrada(const QString& marca) {
  // A tab and the zero character would be invisible in the message, so they are named.
  if (marca == QLatin1String("\t")) return QStringLiteral("TAB");
  if (marca == QString(QChar(0))) return QStringLiteral("NUL");
  return marca;
}

}  // namespace

// Built once, on the first call, and returned by reference.
const QStringList& Marcas_Do_Texto(TipoCampo tipo) {
  // "<TA>" and "CMDEXEC" are no tags of the lesson text: the messages that carry it are cut there.
  static const QStringList daPeca = {Marca_Texto(Marca::SubPeca), Marca_Texto(Marca::Peca),
                                     Marca_Texto(Marca::VetPeca), Marca_Texto(Marca::Modos),
                                     Marca_Texto(Marca::CodAula), QStringLiteral("<TA>"),
                                     QStringLiteral("CMDEXEC")};
  // Mode and option fields refuse everything piece fields do, plus the field separator and the
  // mode, option and command tags.
  static const QStringList doModoOuOpcao =
      daPeca + QStringList{Separador_Campos(),           Marca_Texto(Marca::Modo),
                           Marca_Texto(Marca::Opcoes),   Marca_Texto(Marca::Opcao),
                           Marca_Texto(Marca::Comandos), Marca_Texto(Marca::Comando)};
  return tipo == TipoCampo::Peca ? daPeca : doModoOuOpcao;
}

QStringList Marcas_Recusadas(const QString& texto, const QStringList& proprias, TipoCampo tipo) {
  QStringList achadas;
  if (texto.isEmpty()) return achadas;
  for (const QStringList* lista : {&Marcas_Do_Texto(tipo), &proprias})
    for (const QString& marca : *lista)
      if (!marca.isEmpty() && !achadas.contains(marca) && texto.contains(marca)) achadas << marca;
  // The characters notCarriedByAnsi reports come last, again without repeats.
  for (const QString& c : notCarriedByAnsi(texto))
    if (!achadas.contains(c)) achadas << c;
  return achadas;
}

QString Mensagem_Marcas_Recusadas(const QString& campo, const QStringList& marcas) {
  QStringList mostradas;
  for (const QString& m : marcas) mostradas << mostrada(m);
  return QStringLiteral("O campo \"%1\" não pode conter: %2").arg(campo, mostradas.join(QLatin1Char(' ')));
}

QString TextoConferido::mensagem() const {
  if (aceito()) return QString();
  // No marks means the field was refused because it read back differently.
  const QString motivo = marcas.isEmpty()
                             ? QStringLiteral("O campo \"%1\" não seria lido de volta igual.").arg(campo)
                             : Mensagem_Marcas_Recusadas(campo, marcas) + QLatin1Char('.');
  return QStringLiteral("A aula não pode ser gravada.\r\n") + motivo;
}

TextoConferido Monta_TextoAula_Conferido(const Aula& aula) {
  TextoConferido r;
  percorreCampos(aula, [&r](const QString& nome, const QString& texto, TipoCampo tipo) {
    // Overwritten at each field, so after the walk it holds the refusing field's marks or an empty
    // list.
    r.marcas = Marcas_Recusadas(texto, {}, tipo);
    if (r.marcas.isEmpty()) return false;
    r.campo = nome;
    return true;
  });
  // A field refused for its marks stops here; the text is never built.
  if (!r.aceito()) return r;

  const QString texto = aula.Monta_TextoAula();
  Aula lida;
  // Passed as a copy because Le_TextoAula replaces its argument with the tail after "<VAA>".
  QString devolvido = texto;
  const ReadReport leitura = lida.Le_TextoAula(devolvido);
  // A rejected read is reported as the table size; an accepted one is compared field by field,
  // with marks empty.
  r.campo = leitura.accepted ? primeiraDiferenca(aula, lida) : QStringLiteral("Tamanho da tabela de peças");
  // The text is kept only for an accepted lesson.
  if (r.aceito()) r.texto = texto;
  return r;
}

}  // namespace tavelo::lesson
