#pragma once
// UtilTexto: the suite's text, key, file and program-running utility. Every
// program reaches it through one process-wide instance, utilTexto().
//
// Contract callers rely on:
// - Fields are counted from 1; a text with k separators has k + 1 fields.
//   Separators may be longer than one character and match exactly.
// - Absence is reported quietly: a missing file, key or field gives the empty
//   text, 0 or false, never an error.
// - Paths are the suite's own texts ("C:\tavelo\x.txt" or native); every file
//   access maps them through nativePath. Files are written in Windows-1252 and
//   read as fromTextFile reads them (a byte order mark followed, valid UTF-8
//   as UTF-8, Windows-1252 otherwise), so a file saved by another editor reads
//   as it was typed.
#include <QString>

namespace tavelo {

class UtilTexto {
 public:
  // The text before the first separator. When it holds none (or the separator
  // is empty): the empty text with flag -1, the whole text with any other flag.
  QString Antes(const QString& texto, const QString& separador, int flag = 0) const;
  // The text after the first separator; the empty text when it holds none.
  QString Depois(const QString& texto, const QString& separador) const;
  // The number of separators; with flag 1 one more (the number of fields).
  // An empty separator counts 0.
  int ContaSeparador(const QString& texto, const QString& separador, int flag = 0) const;
  // count fields from field n (1-based) with the separators between them; the
  // empty text when the text has fewer than n fields or n < 1. A count below 1
  // counts as 1.
  QString PegaCampos(const QString& texto, int n, const QString& separador, int quantos = 1) const;
  // The 1-based number of the first field (from field inicio on) that equals
  // the item (modo 2) or starts with it (any other modo), as text; comparacao 1
  // ignores letter case, 0 compares exactly. "0" when no field matches.
  QString PosicaoCampo(const QString& lista, const QString& separador, const QString& item, int modo = 2,
                       int inicio = 1, int comparacao = 1) const;

  // Folder part of a path, with its final "\" (or "/"); empty without one.
  QString PastaDoArquivo(const QString& caminho) const;
  // The part after the last "\" (or "/"); the whole text without either.
  QString NomeDoArquivo(const QString& caminho) const;

  // The file's whole text (see fromTextFile); empty when missing, empty,
  // unreadable or a folder.
  QString LeArquivo(const QString& caminho, int a = 0, int b = 0) const;
  // modo 0: the file then holds exactly the text (created when missing);
  // modo -1 (any nonzero): the text is added at its end. The folder must exist.
  // True when written.
  bool GravaArquivo(const QString& caminho, const QString& texto, int modo = 0, int b = 0) const;
  // True when the file is gone afterwards (also when it never existed).
  bool ApagaArquivo(const QString& caminho) const;
  // True only for an existing file (not a folder).
  bool ExisteArquivo(const QString& caminho) const;

  // Starts the program of a command line (see ProgramRunner in launcher.h for
  // how a line becomes a program and its arguments; never through a shell).
  // estilo: 1 normal, 6 minimized without focus (a hint only). With espera the
  // call returns once the program has ended. pasta: the working folder, empty
  // for the current one. True when the program started.
  bool Executa(const QString& linhaComando, int estilo = 1, bool espera = false,
               const QString& pasta = QString()) const;

  // The path of a new empty file in the temporary folder whose name begins with
  // the prefix and ends in ".TMP"; another one at every call. Empty on failure.
  QString ArquivoTemporario(const QString& prefixo = QStringLiteral("TMP")) const;

  // The value of the first line key=value whose key equals chave ignoring case
  // (key and value trimmed of blanks); empty when there is none.
  QString PegaValor(const QString& texto, const QString& chave, const QString& sepValor = QStringLiteral("="),
                    const QString& sepLinha = QStringLiteral("\r\n")) const;
  // The text with that key's value replaced; a missing key is added as a new
  // line at the end.
  QString PoeValor(const QString& texto, const QString& chave, const QString& valor,
                   const QString& sepValor = QStringLiteral("="),
                   const QString& sepLinha = QStringLiteral("\r\n")) const;

  // The rows of a text (cut at sepLinha) in order of their field coluna (cut at
  // sepCampo): tipo 0 compares texts in the order of names (comparaNomes:
  // Portuguese, ignoring case), tipo 1 their leading
  // numbers; crescente false reverses. The sort is stable; empty rows come
  // first; a separator closing the text stays at its end. Rows are joined by
  // sepLinha.
  QString ProcessaLinhas(const QString& texto, const QString& sepLinha, const QString& sepCampo,
                         int coluna = 1, int tipo = 0, bool crescente = true) const;

  // The text read as a number the way the calculator writes them: with a ","
  // in it, "." are thousands marks and "," the decimal mark; without one, "."
  // is the decimal mark. Empty or non-numeric text gives 0.
  double LeNumero(const QString& texto) const;
  // The value with that many decimals (decimal comma), right-aligned in
  // largura characters, or largura "#" when it does not fit; largura < 1
  // gives the formatted text unchanged.
  QString FormataNumero(double valor, int largura, int decimais) const;
  // True when the point lies inside the polygon "x/y&x/y&..." (lesson
  // coordinates; the suite's region rule, see region.h).
  bool PontoNoPoligono(const QString& poligono, double x, double y) const;
};

// The process-wide instance every program uses.
UtilTexto& utilTexto();

}  // namespace tavelo
