/*
 * Loads the shared key=value configuration text, then answers key lookups and media searches from
 * it. Init completes the path and reads the text. It then replaces the placeholders in a fixed
 * order: the CD root for "$" or "@", then the file's drive for "@", then the suite folder or the
 * drive for "#". It stores the result in texto_ and may then rewrite RUVO_CAD through cadastro.
 * Config, Programa and the media lookups all read texto_, so they answer the empty text until a
 * successful Init or SetaCFG. The Options chosen at construction set the CD step, the
 * network-folder rule, the figure bucket base and the database handling.
 */
#include "common/config/tavelo_ruvo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include "common/util/cmdline.h"
#include "common/util/msgbox.h"
#include "common/util/paths.h"
#include "common/util/sound_card.h"
#include "common/util/util_ambiente.h"
#include "common/util/util_texto.h"

namespace tavelo {
namespace {

// Init matches this against the upper-cased path, so the file's name in any letter case counts as
// already present.
const QString kArquivo = QStringLiteral("RUVO_CNF.TXT");
const QString kCrLf = QStringLiteral("\r\n");

bool terminaComSeparador(const QString& p) {
  return p.endsWith(QLatin1Char('\\')) || p.endsWith(QLatin1Char('/'));
}

// A native folder is joined with "/", a suite path with "\".
QString junta(const QString& pasta, const QString& nome) {
  if (terminaComSeparador(pasta)) return pasta + nome;
  // Example: "/home/x" has only "/" and becomes "/home/x/RUVO_CNF.TXT"; "C:\Tavelo", or a path
  // holding both separators, is joined with "\".
  const bool nativa = pasta.contains(QLatin1Char('/')) && !pasta.contains(QLatin1Char('\\'));
  return pasta + (nativa ? QLatin1Char('/') : QLatin1Char('\\')) + nome;
}

bool ehRede(const QString& pasta) {
  // The suite's "\\" form and its "//" spelling both count as a network folder.
  return pasta.startsWith(QLatin1String("\\\\")) || pasta.startsWith(QLatin1String("//"));
}

bool ehAbsoluto(const QString& item) {
  // A path starting with either separator is absolute, and so is a drive-letter form such as
  // "C:...".
  return item.startsWith(QLatin1Char('\\')) || item.startsWith(QLatin1Char('/')) ||
         (item.size() >= 2 && item[1] == QLatin1Char(':'));
}

}  // namespace

QString driveOfFolder(const QString& nativeFolder) {
  // The nearest existing folder decides which file system holds the path.
  QFileInfo info(nativeFolder);
  // The loop below climbs to the first existing ancestor, stopping at a one-character path such as
  // "/", so that QStorageInfo is asked about a folder that exists.
  QString pasta = info.absoluteFilePath();
  while (!QFileInfo(pasta).exists() && pasta.size() > 1) pasta = QFileInfo(pasta).absolutePath();
  QString raiz = QStorageInfo(pasta).rootPath();
  while (raiz.endsWith(QLatin1Char('/'))) raiz.chop(1);
  // Trailing slashes are dropped, so the root file system "/" comes back as the empty text.
  return raiz;
}

// The player keeps every default: the full CD step, a network folder used whole, the
// media-or-system bucket, and the database used in the system folder.
Tavelo_Ruvo::Options Tavelo_Ruvo::Options::forPlayer() { return Options(); }

Tavelo_Ruvo::Options Tavelo_Ruvo::Options::forLessonRunner() {
  Options o;
  o.passoCD = PassoCD::Nenhum;
  o.pastaDeRede = false;
  o.baseBalde = BaseBalde::SemBalde;
  o.mensagemVazio = QStringLiteral("Arquivo de configuração vazio ou Unidade não respndendo !");
  o.cadastro = Cadastro::CopiaParaWindows;
  return o;
}

Tavelo_Ruvo::Options Tavelo_Ruvo::Options::forCalculator() {
  Options o;
  o.passoCD = PassoCD::SoComMarcadores;
  o.baseBalde = BaseBalde::Sistema;
  return o;
}

Tavelo_Ruvo::Options Tavelo_Ruvo::Options::forDrawingEditor() {
  // Starts from the calculator's rules and changes only the database handling.
  Options o = forCalculator();
  o.cadastro = Cadastro::CopiaParaWindows;
  return o;
}

Tavelo_Ruvo::Options Tavelo_Ruvo::Options::forManager() {
  Options o;
  o.baseBalde = BaseBalde::PastaExe;
  o.mensagemVazio = QStringLiteral("Arquivo de configuração vazio ou Unidade não respondendo! ");
  return o;
}

Tavelo_Ruvo::Tavelo_Ruvo() = default;
Tavelo_Ruvo::Tavelo_Ruvo(Options options) : options_(std::move(options)) {}

bool Tavelo_Ruvo::Init(const QString& arq_cfg, const QString& ArqCad) {
  UtilTexto& util = utilTexto();
  UtilAmbiente ambiente;  // its file selection stays local to this call

  // 1. Complete the path: a folder or a drive root gets the file's name.
  QString caminho = arq_cfg;
  // A path that already names RUVO_CNF.TXT is used as given. Otherwise an empty path means the
  // program's folder, and a three-character drive root such as "C:\" gets the name appended
  // directly. A path that is not an existing file is treated as a folder.
  if (!caminho.toUpper().contains(kArquivo)) {
    if (caminho.isEmpty()) {
      const QString programa =
          options_.pastaPrograma.isEmpty() ? QCoreApplication::applicationDirPath() : options_.pastaPrograma;
      caminho = junta(programa, kArquivo);
    } else if (caminho.contains(QLatin1String(":\\")) && caminho.size() == 3) {
      caminho += kArquivo;
    } else if (!util.ExisteArquivo(caminho)) {
      caminho = junta(caminho, kArquivo);
    }
  }
  // Recorded before the read, so caminhoArquivo reports the path even when Init then fails.
  caminho_ = caminho;

  // 2. Read it.
  QString pasta = util.PastaDoArquivo(caminho);
  // The trailing separator is dropped, except from a one-character root, so that left(2) and
  // driveOfFolder see the folder itself.
  if (terminaComSeparador(pasta) && pasta.size() > 1) pasta.chop(1);
  QString texto = util.LeArquivo(caminho);

  // 3. Nothing to load: say so and keep what was loaded before.
  if (texto.isEmpty()) {
    // texto_ is not touched here, so a previous successful load stays in force.
    MsgBox(options_.mensagemVazio, vbCritical);
    return false;
  }

  // 4. The CD's root for "$" (and for "@" when the CD holds the file). Without
  // a CD nothing is replaced here: "@" and "$" then both take the file's drive.
  if (options_.passoCD != PassoCD::Nenhum) {
    // UnidadeCD's answer is cut at its first NUL character. The test below builds cd +
    // "ruvo_cnf.txt", treating cd as ending in a separator, which chopped(1) then removes.
    const QString cd = util.Antes(ambiente.UnidadeCD(5), QString(QChar(0)));
    const bool marcadores = texto.contains(QLatin1Char('@')) || texto.contains(QLatin1Char('$'));
    const bool noCD = options_.passoCD == PassoCD::Completo && !cd.isEmpty() &&
                      util.ExisteArquivo(cd + QStringLiteral("ruvo_cnf.txt"));
    if (!cd.isEmpty() && (marcadores || noCD)) {
      const QString unidade = cd.chopped(1);
      // Only one marker is replaced here: "$" when the text holds it, else "@". The other is left
      // for the next step, which gives it the file's drive.
      if (texto.contains(QLatin1Char('$'))) {
        texto.replace(QLatin1Char('$'), unidade);
      } else {
        texto.replace(QLatin1Char('@'), unidade);
      }
    }
  }

  // 5. "@": the drive of the file's folder; a network folder is used whole.
  QString unidade;
  if (ehRede(pasta)) {
    // With pastaDeRede false, only the first two characters, the leading "\\" or "//", are kept.
    unidade = options_.pastaDeRede ? pasta : pasta.left(2);
  } else if (pasta.size() >= 2 && pasta[1] == QLatin1Char(':')) {
    unidade = pasta.left(2);
  } else {
    // Neither a network folder nor a drive letter: the file system decides. An empty folder
    // becomes "." so that the current directory is asked.
    unidade = driveOfFolder(nativePath(pasta.isEmpty() ? QStringLiteral(".") : pasta));
  }
  texto.replace(QLatin1Char('@'), unidade);
  // Only the programs with a CD step give "$" the drive; those with PassoCD::Nenhum leave "$" as
  // written.
  if (options_.passoCD != PassoCD::Nenhum) texto.replace(QLatin1Char('$'), unidade);

  // 6. "#": the installed suite under the system folder when run from the CD.
  const QString linha = options_.linhaComando.isEmpty() && QCoreApplication::instance()
                            ? commandLineText(QCoreApplication::arguments())
                            : options_.linhaComando;
  // An explicit linhaComando wins. Otherwise the process's arguments are used when a
  // QCoreApplication exists; without one the line is empty and "/CDROM:" is never found.
  if (linha.toUpper().contains(QLatin1String("/CDROM:"))) {
    texto.replace(QLatin1Char('#'), ambiente.PastaSistema() + QStringLiteral("\\Tavelo2001"));
  } else {
    texto.replace(QLatin1Char('#'), unidade);
  }
  // texto_ is written only here, after every placeholder is resolved, so any earlier return leaves
  // the old text.
  texto_ = texto;

  // 7. A read-only pupils' database in the system folder.
  if (!ArqCad.isEmpty()) cadastro(ArqCad, ambiente);
  return true;
}

void Tavelo_Ruvo::cadastro(const QString& ArqCad, UtilAmbiente& ambiente) {
  const UtilTexto& util = utilTexto();
  const QString doSistema = ambiente.PastaSistema() + ArqCad;
  // With CopiaParaWindows, nothing is done when the folder RUVO_CAD already names holds the
  // database. Config reads texto_, which Init has just set.
  if (options_.cadastro == Cadastro::CopiaParaWindows &&
      util.ExisteArquivo(Config(QStringLiteral("RUVO_CAD")) + ArqCad)) {
    return;
  }
  if (!util.ExisteArquivo(doSistema)) return;
  // DefineArquivo selects the file for ArquivoMarcado. RUVO_CAD changes only when ArquivoMarcado
  // answers true.
  ambiente.DefineArquivo(doSistema);
  if (!ambiente.ArquivoMarcado()) return;
  if (options_.cadastro == Cadastro::UsaSistema) {
    texto_ = util.PoeValor(texto_, QStringLiteral("RUVO_CAD"), ambiente.PastaSistema(), QStringLiteral("="),
                           kCrLf);
    return;
  }
  const QString windows = ambiente.PastaWindows();
  // RUVO_CAD points at the Windows folder before the copy, so a failed copy or attribute change is
  // reported but the key keeps the new folder.
  texto_ = util.PoeValor(texto_, QStringLiteral("RUVO_CAD"), windows, QStringLiteral("="), kCrLf);
  if (!ambiente.CopiaArquivo(doSistema, windows + ArqCad)) {
    MsgBox(QStringLiteral("Erro ao copiar o arquivo de Cadastro para ") + windows, vbCritical);
  } else if (!ambiente.TiraSomenteLeitura(windows + ArqCad)) {
    MsgBox(QStringLiteral("Erro ao modificar o atributo de leitura do arquivo de Cadastro"), vbCritical);
  }
}

QString Tavelo_Ruvo::Config(const QString& Item) const {
  return utilTexto().PegaValor(texto_, Item, QStringLiteral("="), kCrLf);
}

QString Tavelo_Ruvo::Config(const QString& Item, QString& lista) const {
  // lista is in-out: an empty one is filled with the current text and stays filled for the
  // caller's next lookups.
  if (lista.isEmpty()) lista = texto_;
  return utilTexto().PegaValor(lista, Item, QStringLiteral("="), kCrLf);
}

QString Tavelo_Ruvo::Programa(const QString& ex_programa) const {
  QString out;
  qsizetype pos = 0;
  for (;;) {
    // Example: "run {RUVO_EXE} /x" with RUVO_EXE=C:\T gives "run C:\T /x". An unknown key leaves
    // the empty text in its place.
    const qsizetype i = ex_programa.indexOf(QLatin1Char('{'), pos);
    if (i < 0) return out + ex_programa.mid(pos);
    out += ex_programa.mid(pos, i - pos);
    qsizetype j = ex_programa.indexOf(QLatin1Char('}'), i);
    if (j < 0) j = ex_programa.size();
    out += Config(ex_programa.mid(i + 1, j - i - 1));
    pos = j + 1;
    if (pos >= ex_programa.size()) return out;
  }
}

QString Tavelo_Ruvo::baseBalde() const {
  const QString sistema = utilAmbiente().PastaSistema() + QStringLiteral("\\Tavelo2001\\Ruvo_MM\\Fig\\");
  switch (options_.baseBalde) {
    case BaseBalde::MidiaOuSistema: {
      const QString mm = Config(QStringLiteral("RUVO_MM"));
      // An empty RUVO_MM falls back to the system folder's bucket.
      return mm.isEmpty() ? sistema : mm + QStringLiteral("\\Fig\\");
    }
    case BaseBalde::Sistema: return sistema;
    case BaseBalde::PastaExe: {
      const QString exe = Config(QStringLiteral("RUVO_EXE"));
      // Example: RUVO_EXE "C:\Tavelo\Exe\" is cut at "Exe", in any case, to "C:\Tavelo\", giving
      // "C:\Tavelo\ruvo_mm\fig\". Without "EXE" the whole value is used.
      const qsizetype corte = exe.indexOf(QLatin1String("EXE"), 0, Qt::CaseInsensitive);
      return (corte < 0 ? exe : exe.left(corte)) + QStringLiteral("ruvo_mm\\fig\\");
    }
    case BaseBalde::SemBalde: break;
  }
  return QString();
}

QString Tavelo_Ruvo::Nome_Fig(QString nome, const QString& dir_fig, const QString& Path_MM) const {
  const UtilTexto& util = utilTexto();
  if (nome.isEmpty()) return QString();
  // A whole path (a picker's answer) names its file: its folders may hold "-"
  // ("/home/ana-paula/..."), which only in a figure name begins an animation suffix.
  if (ehAbsoluto(nome)) return util.ExisteArquivo(nome) ? nome : QString();
  // Only the part before the first "-" names the figure, so "GATO-2" is looked up as "GATO". A
  // name starting with "-" becomes empty and finds nothing.
  if (nome.contains(QLatin1Char('-'))) nome = util.Antes(nome, QStringLiteral("-"));
  if (nome.isEmpty()) return QString();
  QString resultado;
  // A name with an extension is taken as it stands, with no folder search.
  if (nome.contains(QLatin1Char('.'))) {
    resultado = nome;
  } else {
    // Short names live in buckets named by their first and fifth characters.
    const bool balde = !nome.contains(QLatin1Char('\\')) && nome.size() < 9;
    // Buckets use the first and fifth characters, with "_" when there is no fifth: "CASA" goes to
    // "C\_\" and "CAVALO" to "C\L\".
    const QString quinto = balde ? (nome.size() >= 5 ? QString(nome[4]) : QStringLiteral("_")) : QString();
    const QString base = baseBalde();
    // k runs from 0 to passes inclusive. A field that yields the empty text falls back to dir_fig:
    // its bucket folder for a short name, or dir_fig itself otherwise.
    const int passes = util.ContaSeparador(Path_MM, QStringLiteral(";")) + 1;
    for (int k = 0; k <= passes && resultado.isEmpty(); ++k) {
      QString item = util.PegaCampos(Path_MM, k, QStringLiteral(";"), 1);
      if (item.isEmpty()) {
        if (balde) item = nome.left(1) + QLatin1Char('\\') + quinto + QLatin1Char('\\');
      } else if (!terminaComSeparador(item)) {
        item += QLatin1Char('\\');
      }
      if (!ehAbsoluto(item)) item = dir_fig + item;
      // The base bucket candidate is tried first on every pass, and only as ".GIF"; its path does
      // not depend on k.
      if (options_.baseBalde != BaseBalde::SemBalde) {
        const QString candidato = base + nome.left(1) + QLatin1Char('\\') + quinto + QLatin1Char('\\') +
                                  nome + QStringLiteral(".GIF");
        if (util.ExisteArquivo(candidato)) {
          resultado = candidato;
          break;
        }
      }
      // ".GIF" wins over ".BMP" in the same folder. The break leaves only this inner loop; the
      // outer loop then stops on its resultado check.
      for (const char* ext : {".GIF", ".BMP"}) {
        const QString candidato = item + nome + QLatin1String(ext);
        if (util.ExisteArquivo(candidato)) {
          resultado = candidato;
          break;
        }
      }
    }
    // When nothing is found, the bare name goes to the final existence test as it stands.
    if (resultado.isEmpty()) resultado = nome;
  }
  return util.ExisteArquivo(resultado) ? resultado : QString();
}

QString Tavelo_Ruvo::procuraMidia(const QString& nome, QString pasta, const QString& Path_MM,
                                  const QString& extensao, bool somDoSistema) const {
  const UtilTexto& util = utilTexto();
  if (!terminaComSeparador(pasta)) pasta += QLatin1Char('\\');
  if (nome.isEmpty()) return QString();
  QString resultado;
  if (nome.contains(QLatin1Char('.'))) {
    resultado = nome;
  } else {
    // Media files sit in a folder named by their first character: "SINO" with ".WAV" becomes
    // "S\SINO.WAV".
    const QString inicial = nome.left(1) + QLatin1Char('\\') + nome + extensao;
    const int passes = util.ContaSeparador(Path_MM, QStringLiteral(";")) + 1;
    for (int k = 0; k <= passes && resultado.isEmpty(); ++k) {
      // Sounds try the system folder's sound tree before each search folder; that path is the same
      // on every pass.
      if (somDoSistema) {
        const QString doSistema =
            utilAmbiente().PastaSistema() + QStringLiteral("\\Tavelo2001\\Ruvo_MM\\Som\\") + inicial;
        if (util.ExisteArquivo(doSistema)) {
          resultado = doSistema;
          break;
        }
      }
      QString item = util.PegaCampos(Path_MM, k, QStringLiteral(";"), 1);
      if (!item.isEmpty() && !terminaComSeparador(item)) item += QLatin1Char('\\');
      const QString candidato = pasta + item + inicial;
      // A hit is never overwritten, because the loop condition stops once resultado is set.
      if (util.ExisteArquivo(candidato)) resultado = candidato;
    }
    if (resultado.isEmpty()) resultado = nome;
  }
  return util.ExisteArquivo(resultado) ? resultado : QString();
}

QString Tavelo_Ruvo::Nome_Video(const QString& nome, QString dir_video, const QString& Path_MM) const {
  return procuraMidia(nome, std::move(dir_video), Path_MM, QStringLiteral(".AVI"), false);
}

QString Tavelo_Ruvo::Nome_Som(const QString& nome, QString dir_som, const QString& Path_MM) const {
  return procuraMidia(nome, std::move(dir_som), Path_MM, QStringLiteral(".WAV"), true);
}

QString Tavelo_Ruvo::N_Fig(const QString& FI_NomeArq) const {
  // Three bases in order: RUVO_MM, then MM_ALT, then the system folder's tree. Each uses an empty
  // Path_MM, so only the bucket and base-folder candidates apply.
  QString r = Nome_Fig(FI_NomeArq, Config(QStringLiteral("RUVO_MM")) + QStringLiteral("\\Fig\\"));
  if (r.isEmpty()) r = Nome_Fig(FI_NomeArq, Config(QStringLiteral("MM_ALT")) + QStringLiteral("\\Fig\\"));
  if (r.isEmpty()) {
    r = Nome_Fig(FI_NomeArq, utilAmbiente().PastaSistema() + QStringLiteral("\\Tavelo2001\\Ruvo_MM\\fig\\"));
  }
  return r;
}

QString Tavelo_Ruvo::N_Som(const QString& SO_NomeArq) const {
  return Nome_Som(SO_NomeArq, Config(QStringLiteral("RUVO_MM")) + QStringLiteral("\\Som\\"));
}

QString Tavelo_Ruvo::N_Video(const QString& VI_NomeArq) const {
  return Nome_Video(VI_NomeArq, Config(QStringLiteral("RUVO_MM")) + QStringLiteral("\\Video\\"));
}

// Asked of the program's sound back end, so that reading the configuration
// never loads the multimedia libraries.
bool Tavelo_Ruvo::VerificarPlacaSom() const { return soundCardPresent(); }

}  // namespace tavelo
