#pragma once
// The lesson text's format in one place: its tags, how it is cut into the
// code, the piece bounds, the piece records, the modes, the options and the
// commands, and the numbers of each record's fields. Every reader and cutter
// of lesson text goes through here; what each one accepts (counts, flags,
// limits) stays with it.
//
// Layout: [code "<CODAULA>"] "(" rows "," cols ")" piece records, each a
// "<SPÇ>"-joined record closed by "<PÇ>"; "<VAA>" "(" modes ")" tab-joined
// records closed by "<MD>"; "<VOA>" "(" options ")" tab-joined records closed
// by "<OP>"; "<VCM>" tab-joined command records closed by "<CM>". Anything
// from "<VETPECA>" on is no part of the pieces: what stands between it and
// "<VAA>" is the lesson's revision as the script manager gave it out, which
// the lesson programs carry back unread (RevisaoTexto).
#include <QString>
#include <QStringList>

#include <optional>

namespace tavelo::lesson {

enum class Marca { CodAula, VetPeca, SubPeca, Peca, Modos, Modo, Opcoes, Opcao, Comandos, Comando };

// The tag's text ("<CODAULA>", "<VETPECA>", "<SPÇ>", "<PÇ>", "<VAA>", "<MD>",
// "<VOA>", "<OP>", "<VCM>", "<CM>").
const QString& Marca_Texto(Marca marca);

// What cuts a mode, option or command record into its fields (a tab).
const QString& Separador_Campos();

// The heads as the writers spell them and Corta_TextoAula reads them: the
// pieces' bounds "(" rows "," cols ")" and a section's count "(" n ")".
QString Cabeca_Limites(qint64 linhas, qint64 colunas);
QString Cabeca_Contagem(qint64 quantos);

// Field numbers (1-based) of a piece record.
namespace campo_peca {
enum : int {
  CodAula = 1,
  Peca = 2,
  SubPeca = 3,
  CodAnimacao = 4,
  CodFigura = 5,
  CodSom = 6,
  Valor = 7,
  Opcao = 8,
  Texto = 9,
  Contorno = 10,
  Figura = 11,
  Som = 12,
  Animacao = 13,
  Nova = 14,
};
}

// Field numbers of a mode record.
namespace campo_modo {
enum : int {
  CodAula = 1,
  Indice = 2,
  CodAtividade = 3,
  CodModo = 4,
  ComFigura = 5,
  ComTexto = 6,
  ComSom = 7,
  Opcao = 8
};
}

// Field numbers of an option record.
namespace campo_opcao {
enum : int {
  CodAula = 1,
  CodComando = 2,
  Indice = 3,
  NomeComando = 4,
  CodFigura = 5,
  CodAulaOpcao = 6,
  Texto = 7,
  NomeAula = 8,
  Figura = 9,
  Comando = 10,
};
}

// Field numbers of a command record.
namespace campo_comando {
enum : int { CodTipo = 1, Nome = 2, CodComando = 3 };
}

// A lesson text cut at its tags; nothing is checked or converted.
struct SecoesAula {
  std::optional<QString> codigo;  // the text before the first "<CODAULA>", when there is one
  // Between the first "(" and the first ")" of the text up to "<VETPECA>"
  // (to its end when there is no ")"); empty without "(".
  QString limites;
  bool limitesFechados = false;  // both "(" and, after it, ")" were found
  QString pecas;                 // after that ")" up to "<VAA>" (or "<VETPECA>")
  QString revisao;               // between "<VETPECA>" and "<VAA>" (empty without "<VETPECA>")
  QString contagemModos;         // "(" count ")" between "<VAA>" and "<VOA>"
  QString modos;                 // the mode records after that ")"
  QString contagemOpcoes;        // "(" count ")" between "<VOA>" and "<VCM>"
  QString opcoes;                // the option records after that ")"
  bool temComandos = false;      // the text has "<VCM>" after "<VAA>"
  QString comandos;              // everything after that "<VCM>"
};

SecoesAula Corta_TextoAula(const QString& texto);

// The revision a lesson text was given out with, so that a save of the lesson
// can tell whether another machine saved it since (the script manager's rule,
// manager/core/lesson_save.h). Written "REV=<revision>;ED=<editing>" and, in a
// text that reopens a lesson whose save its author gave up,
// ";REABRE=<that editing>". The revision is the one stored when the text was
// built; the editing names this one handing out, so that the author's own
// later saves are told from another machine's.
struct RevisaoTexto {
  qint64 revisao = 0;
  qint64 edicao = 0;
  qint64 reabre = 0;  // 0: the text reopens nothing
  bool operator==(const RevisaoTexto&) const = default;
};
QString Monta_Revisao(const RevisaoTexto& r);
// None for a text that is not one Monta_Revisao writes (an empty one included).
std::optional<RevisaoTexto> Le_Revisao(const QString& secao);

// The editing a lesson text names for its save: its revision's, or
// EdicaoSemRevisao for a text given out without one (nobody can tell which
// revision its author was given).
inline constexpr qint64 EdicaoSemRevisao = -1;
qint64 Edicao_Do_Texto(const QString& texto);
// Whether a lesson text (a whole lesson text, "<TA>" and the kind after it
// allowed) reopens, for its author, the lesson of editing `edicao`
// (Edicao_Do_Texto of the text he saved): he kept what another save stored
// rather than store his edits over it.
bool Reabre_Edicao(const QString& texto, qint64 edicao);

// The rows and columns of the bounds: before and after the first comma (the
// columns empty without one).
struct LimitesPecas {
  QString linhas;
  QString colunas;
  bool temVirgula = false;
};
LimitesPecas Corta_Limites(const QString& limites);

// The records of a section cut at their closing tag, the ones of nothing but
// blanks left out.
QStringList Registros(const QString& secao, Marca fecho);

// The fields of a piece record (cut at "<SPÇ>") or of a mode, option or
// command record (cut at tabs).
QStringList Campos_Peca(const QString& registro);
QStringList Campos_Registro(const QString& registro);

// Field k (1-based) of a cut record; empty past its end.
inline QString Campo(const QStringList& campos, int k) {
  return k >= 1 && k <= campos.size() ? campos.at(k - 1) : QString();
}

// Field k of the text's first piece record: the lesson's code (field 1), its
// first text or document (field 9); empty when there is none.
QString Campo_Primeira_Peca(const QString& texto, int k);

}  // namespace tavelo::lesson
