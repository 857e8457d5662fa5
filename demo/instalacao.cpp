/*
 * Installs the demo into a data folder, in a fixed order that stops at the first failure and
 * reports it through erro. It makes the folders, merges the suite's keys into RUVO_CNF.TXT and
 * writes ruvo.cfg from a resource with the demo's media names filled in. It then checks the
 * catalogue and creates the three databases. Last, it writes the catalogue rows, the media, the
 * files, and runs the content's steps. Existing files are left as they are, except the
 * configuration, which is merged, so a second run only fills in what is missing.
 */
#include "demo/instalacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <map>

#include "common/schema/schema.h"
#include "common/util/paths.h"
#include "common/util/util_ambiente.h"
#include "common/util/util_texto.h"
#include "demo/catalogo.h"
#include "demo/midia.h"

namespace tavelo::demo {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// cleanPath collapses doubled separators and "." parts, so the same folder gives the same text on
// every run and the configuration comparisons stay stable.
QString pasta(const QString& base, const QString& sub) { return QDir::cleanPath(QDir(base).filePath(sub)); }

// erro may be null. Returning false lets callers write return falha(...).
bool falha(QString* erro, const QString& texto) {
  if (erro) *erro = texto;
  return false;
}

// Writes the text (ANSI, CR LF) only when the file is not there yet.
bool gravaSeFaltar(const QString& arquivo, const QString& texto, QString* erro) {
  // An existing file is kept even when its text differs from the one given.
  if (QFileInfo::exists(arquivo)) return true;
  if (!utilTexto().GravaArquivo(arquivo, texto))
    return falha(erro, QStringLiteral("Não foi possível gravar ") + arquivo);
  return true;
}

// An item with no path of its own goes into the media folder under its name; otherwise its path is
// resolved under the data folder. A figure is drawn only when its file is missing. The first
// failed write stops the loop.
bool gravaMidia(const Conteudo& c, const Contexto& contexto, QString* erro) {
  for (const Figura& f : c.figuras) {
    const QString arquivo =
        f.arquivo.isEmpty() ? caminhoFigura(contexto.pastaMidia(), f.nome) : contexto.caminho(f.arquivo);
    if (!QFileInfo::exists(arquivo) && !gravaFigura(f.desenho(), arquivo)) {
      return falha(erro, QStringLiteral("Não foi possível gravar a figura ") + arquivo);
    }
  }
  for (const Som& s : c.sons) {
    const QString arquivo =
        s.arquivo.isEmpty() ? caminhoSom(contexto.pastaMidia(), s.nome) : contexto.caminho(s.arquivo);
    if (!QFileInfo::exists(arquivo) && !gravaSom(arquivo, s.fala)) {
      return falha(erro, QStringLiteral("Não foi possível gravar o som ") + arquivo);
    }
  }
  return true;
}

// Writes the bytes unless the file is there; its folders are made.
bool gravaBytesSeFaltar(const QString& arquivo, const QByteArray& bytes, QString* erro) {
  if (QFileInfo::exists(arquivo)) return true;
  QFile f(arquivo);
  // The parent folders are made first, for paths such as Zududo/MatDid/index.htm. The flush is
  // checked so that a failing buffered write is still reported.
  if (!QDir().mkpath(QFileInfo(arquivo).absolutePath()) || !f.open(QIODevice::WriteOnly) ||
      f.write(bytes) != bytes.size() || !f.flush()) {
    return falha(erro, QStringLiteral("Não foi possível gravar ") + arquivo);
  }
  return true;
}

bool gravaArquivos(const Conteudo& c, const Contexto& contexto, QString* erro) {
  // A game with empty content gets no file. A file's content function is called only when that
  // file is missing.
  for (const Jogo& j : c.jogos) {
    if (!j.conteudo.isEmpty() &&
        !gravaBytesSeFaltar(QDir(contexto.pastaJogos()).filePath(j.arquivo), j.conteudo, erro))
      return false;
  }
  for (const Arquivo& a : c.arquivos) {
    const QString arquivo = contexto.caminho(a.caminho);
    if (!QFileInfo::exists(arquivo) && !gravaBytesSeFaltar(arquivo, a.conteudo(contexto), erro)) return false;
  }
  return true;
}

}  // namespace

QString pastaDadosPadrao() {
  const QString dados = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  // The TAVELO_DATA_DIR setting replaces the default "<generic data folder>/tavelo".
  return setting("TAVELO_DATA_DIR", dados + QStringLiteral("/tavelo"));
}

// The existing text is kept and extended. A missing key is appended as KEY=value, and MM_ALT is
// appended with an empty value. An existing RUVO_EXE is overwritten when it differs. A DIR_ key is
// filled only when empty; DIRWIN lacks the underscore, so it never is. Every other key keeps the
// value already there.
QString textoConfiguracao(const Instalacao& instalacao, const QString& existente) {
  const QString d = instalacao.pastaDados;
  // Key order as the file is read by people; the suite looks keys up by name.
  const std::pair<const char*, QString> chaves[] = {
      {"RUVO_MM", pasta(d, "Ruvo_MM")},
      {"MM_ALT", QString()},
      {"RUVO_EXE", QDir::cleanPath(instalacao.pastaProgramas)},
      {"RUVO_MDB", QDir::cleanPath(d)},
      {"RUVO_CAD", QDir::cleanPath(d)},
      {"RUVO_CFG", QDir::cleanPath(d)},
      {"DBZUDUDO", pasta(d, "Zududo")},
      {"DIRTAVELO", QDir::cleanPath(d)},
      {"DIR_ELETRO", pasta(d, "Eletro")},
      {"DIR_MARCAS", pasta(d, "Marcas")},
      {"DIR_WINMAP", pasta(d, "Winmap")},
      {"DIRWIN", utilAmbiente().PastaSistema()},
  };
  const UtilTexto& t = utilTexto();
  QString texto = existente;
  // Ensures an appended key starts a line of its own.
  if (!texto.isEmpty() && !texto.endsWith(kCrLf)) texto += kCrLf;
  for (const auto& [chave, valor] : chaves) {
    const QString nome = QString::fromLatin1(chave);
    // ^ matches only the start of the text and \n matches any later line. Spaces may stand around
    // the key, and case is ignored, so "  ruvo_mm = x" counts as present.
    const bool tem = texto.contains(QRegularExpression(QStringLiteral("(^|\\n)\\s*%1\\s*=").arg(nome),
                                                       QRegularExpression::CaseInsensitiveOption));
    if (!tem) {
      texto += nome + QLatin1Char('=') + valor + kCrLf;
    } else if (nome == QLatin1String("RUVO_EXE") && t.PegaValor(texto, nome) != valor) {
      // The programs' folder follows the build that ran the installation.
      texto = t.PoeValor(texto, nome, valor);
    } else if (nome.startsWith(QLatin1String("DIR_")) && t.PegaValor(texto, nome).isEmpty()) {
      // An EEG folder left empty by an older installation gets the demo's.
      texto = t.PoeValor(texto, nome, valor);
    }
  }
  return texto;
}

// Returns an empty string when the resource is missing, and instala treats that as a failure. For
// each line ending in ':', the current block and the key are upper-cased and looked up. A match is
// replaced by the trimmed line plus a space and the value, so "Figuras:" under [Recompensa]
// becomes "Figuras: premio". The lines are joined with CR LF.
QString textoRuvoCfg() {
  QFile f(QStringLiteral(":/demo/ruvo.cfg"));
  if (!f.open(QIODevice::ReadOnly)) return QString();
  const QString padrao = QString::fromUtf8(f.readAll());
  // Block and key (in capitals) -> the demo's media name.
  const std::map<std::pair<QString, QString>, QString> midia = {
      {{"RECOMPENSA", "FIGURAS"}, "premio"},
      {{"RECOMPENSA", "FIGURAS2"}, "premio"},
      {{"RECOMPENSA", "SOM"}, "parabens"},
      {{"RECOMPENSA", "SOM2"}, "parabens"},
      {{QStringLiteral("PUNIÇÃO"), "FIGURAS"}, "triste"},
      {{QStringLiteral("PUNIÇÃO"), "SOM"}, "tente"},
      // A wrong answer with no reward to take back shows the sad face for a
      // second: the beeps alone are not seen, nor heard without a sound card.
      {{"ERRO", QStringLiteral("ANIMAÇÃO")}, QStringLiteral("1-TEMPO=1;MCI=tente;ANIMAÇÃO=triste")},
  };
  QStringList linhas;
  QString bloco;
  for (QString linha : padrao.split(QLatin1Char('\n'))) {
    // Splitting on \n leaves the CR of CR LF lines; chopping it stops the join from doubling it.
    if (linha.endsWith(QLatin1Char('\r'))) linha.chop(1);
    const QString limpa = linha.trimmed();
    if (limpa.startsWith(QLatin1Char('['))) {
      // The block name is the text between '[' and the first ']'.
      bloco = limpa.mid(1).section(QLatin1Char(']'), 0, 0).toUpper();
    } else if (limpa.endsWith(QLatin1Char(':'))) {
      const auto it = midia.find({bloco, limpa.chopped(1).trimmed().toUpper()});
      if (it != midia.end()) linha = limpa + QLatin1Char(' ') + it->second;
    }
    linhas << linha;
  }
  return linhas.join(kCrLf);
}

bool instala(const Instalacao& instalacao, QString* arquivoConfiguracao, QString* erro) {
  return instala(instalacao, catalogo(), arquivoConfiguracao, erro);
}

bool instala(const Instalacao& instalacao, const Conteudo& c, QString* arquivoConfiguracao, QString* erro) {
  const QString d = QDir::cleanPath(instalacao.pastaDados);
  const QString midia = pasta(d, "Ruvo_MM");
  // The Tavelo2001 folder is made under the system folder.
  const QString sistema = nativePath(utilAmbiente().PastaSistema());
  for (const QString& p :
       {d, pasta(midia, "Fig"), pasta(midia, "Som"), pasta(midia, "Video"), pasta(d, "Zududo/Jogos"),
        pasta(d, "Zududo/MatDid"), pasta(d, "Eletro"), pasta(d, "Marcas"), pasta(sistema, "Tavelo2001")}) {
    if (!QDir().mkpath(p)) return falha(erro, QStringLiteral("Não foi possível criar a pasta ") + p);
  }

  const QString cfg = pasta(d, "RUVO_CNF.TXT");
  const QString atual = QFileInfo::exists(cfg) ? utilTexto().LeArquivo(cfg) : QString();
  const QString novo = textoConfiguracao(instalacao, atual);
  // The file is written only when merging changed its text.
  if (novo != atual && !utilTexto().GravaArquivo(cfg, novo)) {
    return falha(erro, QStringLiteral("Não foi possível gravar ") + cfg);
  }

  const QString feedback = textoRuvoCfg();
  if (feedback.isEmpty()) return falha(erro, QStringLiteral("Configuração padrão do jogador não encontrada"));
  if (!gravaSeFaltar(pasta(d, "ruvo.cfg"), feedback, erro)) return false;

  // The catalogue is checked before any database is created, so a faulty catalogue leaves no
  // databases behind.
  const QStringList problemas = problemasDoCatalogo(c);
  if (!problemas.isEmpty())
    return falha(erro, QStringLiteral("Catálogo da demonstração: ") + problemas.join("; "));
  const Contexto contexto{d, QDir::cleanPath(instalacao.pastaProgramas), cfg};
  using schema::Banco;
  for (Banco b : {Banco::Aulas, Banco::Cadastros, Banco::Desenhos}) {
    if (!schema::criaBanco(b, contexto.banco(b), erro)) return false;
  }
  if (!gravaCatalogo(c, contexto, erro)) return false;
  if (!gravaMidia(c, contexto, erro)) return false;
  if (!gravaArquivos(c, contexto, erro)) return false;
  // The steps run last, after the configuration, databases and files exist, because a step such as
  // writing the block files opens the lessons database through the configuration file. A step's
  // message is prefixed with its description.
  for (const Passo& p : c.passos) {
    QString motivo;
    if (!p.faz(contexto, &motivo)) return falha(erro, p.descricao + QStringLiteral(": ") + motivo);
  }

  // The configuration path is given only on success.
  if (arquivoConfiguracao) *arquivoConfiguracao = cfg;
  return true;
}

}  // namespace tavelo::demo
