/*
 * Turns figure and sound names into existing files by trying candidate folders in a fixed order
 * and stopping at the first file that exists. It gives the empty text when none exists. Both
 * searches walk the ";" list from an empty field 0 up to one past its last field.
 */
#include "player/core/services/media_lookup.h"

#include "common/util/util_texto.h"

namespace tavelo::player {

QString Base_Midia(const QString& ruvoExe) {
  const QString maiusculo = ruvoExe.toUpper();
  // The search runs on the upper-cased text, so the result is upper-cased too: "c:\x\exe\" gives
  // "C:\X\".
  const int exe = maiusculo.indexOf(QLatin1String("EXE"));
  return exe < 0 ? maiusculo : maiusculo.left(exe);
}

namespace {

// Media candidates count only as existing files (UtilTexto's rule), never as
// folders or wildcard patterns (Existe_Arquivo's rule for the player's texts).
bool existeArquivoMidia(const QString& caminho) { return utilTexto().ExisteArquivo(caminho); }

const QString kBarra = QStringLiteral("\\");

bool terminaEmBarra(const QString& pasta) {
  return pasta.endsWith(QLatin1Char('\\')) || pasta.endsWith(QLatin1Char('/'));
}

// A folder is relative unless it starts at a root ("\" or "/") or a drive.
bool relativa(const QString& pasta) {
  if (pasta.startsWith(QLatin1Char('\\')) || pasta.startsWith(QLatin1Char('/'))) return false;
  // A ":" as the second character marks a drive. The empty text counts as relative.
  return !(pasta.size() >= 2 && pasta[1] == QLatin1Char(':'));
}

// Field k (1-based) of the ";" list, as written; empty past the last one.
QString campoLista(const QString& lista, int k) {
  const QStringList campos = lista.split(QLatin1Char(';'));
  return k >= 1 && k <= campos.size() ? campos[k - 1] : QString();
}

// Short figure names live in letter folders: first letter, then fifth letter or "_".
QString baldeFigura(const QString& nome) {
  // "CASA" goes to bucket "C\_\" and "CAVALO" to "C\L\". The caller never passes an empty name.
  const QChar quinta = nome.size() >= 5 ? nome[4] : QLatin1Char('_');
  return QString(nome[0]) + kBarra + quinta + kBarra;
}

}  // namespace

QString Caminho_Figura(const QString& nomeDado, const QString& dirFig, const QString& lista,
                       const QString& baseMidia) {
  if (nomeDado.isEmpty()) return QString();
  QString nome = nomeDado;
  // Only the text before the first "-" is looked up: "GATO-2" searches for "GATO".
  const int hifen = nome.indexOf(QLatin1Char('-'));
  if (hifen >= 0) nome = nome.left(hifen);

  QString resultado = nome;
  if (!nome.contains(QLatin1Char('.')) && !nome.isEmpty()) {
    const QString figurasPrograma = baseMidia + QStringLiteral("ruvo_mm\\fig\\");
    const bool curto = nome.size() <= 8 && !nome.contains(QLatin1Char('\\'));
    const int n = lista.count(QLatin1Char(';'));
    // With n semicolons the list has n+1 fields, so round n+1 reads past the end and gets the
    // empty text, as round 0 does.
    for (int k = 0; k <= n + 1; ++k) {
      QString pasta = k == 0 ? QString() : campoLista(lista, k);
      if (!pasta.isEmpty()) {
        pasta += kBarra;
      } else if (curto) {
        pasta = baldeFigura(nome);
      }
      // A relative folder gets the first base under which the GIF exists. When neither base has
      // it, the folder stays as written for the checks below.
      if (relativa(pasta)) {
        if (existeArquivoMidia(figurasPrograma + pasta + nome + QStringLiteral(".GIF"))) {
          pasta = figurasPrograma + pasta;
        } else if (existeArquivoMidia(dirFig + pasta + nome + QStringLiteral(".GIF"))) {
          pasta = dirFig + pasta;
        }
      }
      if (existeArquivoMidia(pasta + nome + QStringLiteral(".GIF"))) {
        resultado = pasta + nome + QStringLiteral(".GIF");
        break;
      }
      if (existeArquivoMidia(pasta + nome + QStringLiteral(".BMP"))) {
        resultado = pasta + nome + QStringLiteral(".BMP");
        break;
      }
    }
  }
  // A name holding "." skips the search and counts only when that exact file exists.
  return existeArquivoMidia(resultado) ? resultado : QString();
}

QString Caminho_Som(const QString& nome, QString& dirSom, const QString& lista, const QString& baseMidia) {
  // The "\" is added to the caller's dirSom even when the name is empty.
  if (!terminaEmBarra(dirSom)) dirSom += kBarra;
  if (nome.isEmpty()) return QString();

  QString resultado = nome;
  if (!nome.contains(QLatin1Char('.'))) {
    // "SINO" becomes "S\SINO.WAV" under each sound folder.
    const QString balde = QString(nome[0]) + kBarra + nome + QStringLiteral(".WAV");
    QStringList candidatos{baseMidia + QStringLiteral("ruvo_mm\\SOM\\") + balde};
    const int n = lista.count(QLatin1Char(';'));
    for (int k = 0; k <= n + 1; ++k) {
      QString pasta = k == 0 ? QString() : campoLista(lista, k);
      if (!pasta.isEmpty()) pasta += kBarra;
      candidatos << dirSom + pasta + balde;
    }
    for (const QString& c : candidatos) {
      if (existeArquivoMidia(c)) {
        resultado = c;
        break;
      }
    }
  }
  return existeArquivoMidia(resultado) ? resultado : QString();
}

}  // namespace tavelo::player
