/*
 * Builds the runner's help and disc prompt texts, reads the program's line into flags and items,
 * maps level codes to names, turns a value into a Long and writes the default configuration text.
 * Each function stands alone and keeps no state.
 */
#include "blocks/core/command_line.h"

#include <cmath>

#include "common/util/text_routines.h"

namespace tavelo::blocks {

QString textoAjuda() {
  const QString q = QStringLiteral("\"");
  return QStringList{
      QStringLiteral("/NIVEL:<Identificação do nível do programa> Ex. F1..F4, I1,I2, "),
      QStringLiteral("  Corresponde ao diretório que está em <windir>\\Tavelo2001\\DBZududo"),
      QStringLiteral("/ESCOLA: ou /ESC: quando o sistema é multiusuário"),
      QStringLiteral("/NOMECLASSE:<Nome da classe que está cadastrada no sistema ") + q + kTituloCD +
          QStringLiteral("  ") + q + QStringLiteral(">"),
      QStringLiteral(
          "  Utilizado para selecionar somente os alunos desta classe para o registro do desempenho "
          "(sistema multiusuário)"),
      QStringLiteral(
          "/CD: Passe este parâmetro quando o sistema trabalhar em rede, para ele não acessar o CD-ROM"),
  }
      .join(QStringLiteral("\r\n"));
}

QString textoInsiraCD() {
  return QStringLiteral("Insira o CD-ROM \"") + kTituloCD +
         QStringLiteral("\"\r\nPara você ter acesso ao aplicativo");
}

LinhaDeComando leLinha(const QString& linha, const QString& cd) {
  LinhaDeComando l;
  const QString maiusculas = linha.toUpper();
  // "/?" is looked for in the line as written, the other keys in capitals, so "/cd" and "/cfg:"
  // count as well.
  l.ajuda = linha.contains(QStringLiteral("/?"));
  l.semCD = maiusculas.contains(QStringLiteral("/CD"));
  l.temCfg = maiusculas.contains(QStringLiteral("/CFG:"));
  QString trabalho = linha;
  // A line without its own /CFG: gets the disc's default file, so with cd "" the added item is "
  // /CFG:ruvo_cnf.txt"; temCfg still reports the line as it was given.
  if (!l.temCfg) trabalho += QStringLiteral(" /CFG:") + cd + QStringLiteral("ruvo_cnf.txt");
  l.itens = commandLineItems(trabalho);
  return l;
}

std::optional<QString> nomeNivel(const QString& codigo) {
  static const std::pair<const char*, const char*> niveis[] = {
      {"F1", "Fundamental I"},  {"F2", "Fundamental II"}, {"F3", "Fundamental III"},
      {"F4", "Fundamental IV"}, {"I1", "Infantil I"},     {"I2", "Infantil II"},
  };
  const QString c = codigo.toUpper();
  // Codes are compared in capitals: "i2" gives "Infantil II", while "F5" falls through to nullopt.
  for (const auto& [sigla, nome] : niveis)
    if (c == QLatin1String(sigla)) return QString::fromUtf8(nome);
  return std::nullopt;
}

std::optional<qint32> numeroLong(const QString& texto) {
  const double v = leadingNumber(texto);
  if (!std::isfinite(v)) return std::nullopt;
  const double r = std::nearbyint(v);  // the default rounding: halves to even
  // The bounds are checked on the rounded value: 2.5 becomes 2 and 3.5 becomes 4, and 2147483647.6
  // rounds to 2147483648 and is refused.
  if (r < -2147483648.0 || r > 2147483647.0) return std::nullopt;
  return qint32(r);
}

QString textoConfiguracaoPadrao(const QString& w, const QString& cd, bool cdTemCfg, bool cdTemMidia,
                                bool linhaTemCfg, const QString& ruvoCad) {
  // With w "C:\WINDOWS" every suite path below starts with "C:\WINDOWS\TAVELO2001", e.g.
  // RUVO_EXE=C:\WINDOWS\TAVELO2001\exe; only the cfg and media entries may point at the disc
  // instead.
  const QString t = w + QStringLiteral("\\TAVELO2001");
  return QStringList{
      QStringLiteral("[ruvo]"),
      QStringLiteral("RUVO=c:\\RUVO"),
      QStringLiteral("RUVO_CFG=") + (cdTemCfg ? cd + QStringLiteral("cfg") : t + QStringLiteral("\\cfg")),
      QStringLiteral("RUVO_EXE=") + t + QStringLiteral("\\exe"),
      QStringLiteral("RUVO_MM=") +
          (cdTemMidia ? cd + QStringLiteral("ruvo_mm") : t + QStringLiteral("\\ruvo_mm")),
      QStringLiteral("RUVO_MDB=") + t,
      QStringLiteral("RUVO_CAD=") + (linhaTemCfg ? ruvoCad : w),
      QStringLiteral("RUVO_ALUNOS=") + w,
      QStringLiteral("DirWin=") + w,
      QStringLiteral("DIRTAVELO=") + t,
      QStringLiteral("DBZUDUDO=") + t + QStringLiteral("\\DBZUDUDO"),
  }
      .join(QStringLiteral("\r\n"));
}

}  // namespace tavelo::blocks
