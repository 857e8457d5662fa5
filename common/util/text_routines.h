#pragma once
// Small routines for the suite's delimited texts (lists cut by ";" or ",",
// key-value items, "//" comments) and a few files. Every caller may rely on:
// - Fields are numbered from 1; a text with k separators has k + 1 fields, the
//   last one running to the end. Separators may be longer than one character
//   and match exactly unless a routine says otherwise.
// - Trimming removes leading and trailing spaces only; tabs stay.
// - Texts are served up to kMaxTexto (32,767) characters: the routines that
//   search a text see only its first kMaxTexto characters, as if it ended
//   there (Substitui leaves the rest unchanged). Whole-file reads give at most
//   kMaxArquivo (32,000) characters.
// - Paths are the suite's texts, mapped through nativePath; files are read
//   as every text file of the suite is (fromTextFile, ansi.h): a byte order
//   mark is followed, valid UTF-8 is UTF-8, anything else Windows-1252.
#include <QString>

namespace tavelo {

inline constexpr int kMaxTexto = 32767;
inline constexpr int kMaxArquivo = 32000;

// The leading number of a text: blanks skipped, the longest leading number
// with "." as decimal mark (an exponent "E" included), 0 without one. Lesson
// texts, settings and command-line values read numbers this way (blanks inside
// the number skipped too); the database object's members stop at the first
// blank instead (db::contiguousLeadingNumber in common/db).
double leadingNumber(const QString& texto);

QString Apara(const QString& texto);
QString Escolhe_Texto(bool condicao, const QString& a, const QString& b);
// Field n, trimmed; empty when n < 1 or the text has fewer than n fields.
QString Campo_Texto(const QString& texto, int n, const QString& separador);
// Fields n to n + m - 1 with their separators, trimmed; to the end of the text
// when fewer follow or m < 1; empty when field n does not exist.
QString Campo_Pos(const QString& texto, int n, const QString& separador, int m);
// Occurrences of the separator, each search resuming one character after the
// last found position; 0 for an empty separator.
int Conta_Separadores(const QString& texto, const QString& separador);
// The number of the field where the search text first occurs, ignoring case; 0 when absent.
int Indice_Campo(const QString& procura, const QString& lista, const QString& separador);
// Position (from 1) of the last occurrence, 0 when none; an empty search text
// gives the length + 1.
int Posicao_Ultima(const QString& texto, const QString& procura);
// The part after the last "\"; else after the last ":"; else the whole path.
QString Nome_Arquivo(const QString& caminho);
// Every occurrence replaced, left to right, never re-scanning an inserted
// text. An empty search text returns the text unchanged.
QString Substitui(const QString& texto, const QString& procura, const QString& novo);
// The value after the first key & key separator (comparacao 0 exact, 1 ignoring
// case) up to the next item separator, trimmed; empty when the key is absent.
QString Valor_Chave(const QString& texto, const QString& chave, const QString& sepChave,
                    const QString& sepItem, int comparacao);
// The list with field n replaced by the item ("_ELIM"/"_elim" removes it;
// "_INS"/"_ins" inserts a field "#" before field n and sets the item to "#").
QString Edita_Lista(const QString& lista, int n, QString& item, const QString& separador);
QString Edita_Lista(const QString& lista, int n, const QString& item, const QString& separador);
// The text with a trailing run of the part shortened to one.
QString Antes_Ultimo(const QString& texto, const QString& parte);
// The number in the text, "," or "." as decimal mark, the other as thousands mark.
double Valor_Decimal(const QString& texto);
// The value with that many decimals (decimal comma), right-aligned in largura
// characters, or largura "#" when longer; largura < 1 leaves it unpadded.
QString Formata_Numero(double valor, int largura, int decimais);
// The line cut before its first "//", trimmed.
QString Tira_Comentario(const QString& linha);
// The fields of the text without comments and without empty ones, each
// followed by the separator except the text's last field.
QString Limpa_Comentarios(const QString& texto, const QString& separador);

// True when the path names an existing file or folder (wildcards "*" and "?"
// in the last part match any entry); false for an empty path or a check the
// system refuses. The player's texts use this rule; UtilTexto's ExisteArquivo
// (existing files only) is the rule of media lookups and the other programs.
bool Existe_Arquivo(const QString& caminho);
// Creates an empty file when none exists, making its one missing folder level
// when needed. True when the file exists afterwards; false when it could not
// be made (two missing folder levels included).
bool Cria_Arquivo(const QString& caminho);
// linha 0, registro 0: the file's first kMaxArquivo characters.
// linha >= 1, registro 0: text line `linha` (CR LF, LF or CR lines), empty
//   beyond the last; *fim true when the file ends after that line.
// linha < 0, registro 0: empty; *fim true only for an empty file.
// linha >= 1, registro > 0: the `registro` bytes of record `linha` (counted
//   after a byte order mark), cut before the first NUL; *fim true when the
//   read reached the end of the file.
// linha < 1, registro > 0: empty, *fim untouched.
// A missing or unreadable file gives the empty text (*fim untouched).
QString Le_Arquivo(const QString& caminho, int linha = 0, int registro = 0, bool* fim = nullptr);

}  // namespace tavelo
