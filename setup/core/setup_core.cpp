/*
 * Runs the installation in a fixed order. Instala checks for a readable CD and for the companion
 * suite's database, then Copia_Pastas confirms the Lunetra subfolder and creates the destination.
 * It then clears read-only bits, copies the source tree over the destination, adds the Linux
 * launchers and imports the figures. Paths are built as backslash text by juntaPasta and turned
 * into native paths before any system call. A copy failure is shown through erroAoCopiar, but the
 * steps after it still run. The progress object is given time to handle events between steps.
 */
#include "setup/core/setup_core.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "common/util/msgbox.h"
#include "common/util/paths.h"
#include "common/util/util_ambiente.h"
#include "common/util/util_texto.h"
#include "setup/core/importa_imagens.h"

namespace tavelo::setup {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool terminaEmSeparador(const QString& t) {
  return t.endsWith(QLatin1Char('/')) || t.endsWith(QLatin1Char('\\'));
}

// Anything of that name, a link included.
bool existeEntrada(const QString& caminho) {
  // QFileInfo::exists follows a link, so a dangling link reads as absent; isSymLink counts it as
  // well, so mkdir is never tried over an existing link.
  const QFileInfo info(nativePath(caminho));
  return info.exists() || info.isSymLink();
}

}  // namespace

// Keeps the text before the first zero character, or all of it when there is none.
QString Corta_Nulo(const QString& texto) { return utilTexto().Antes(texto, QString(QChar(0))); }

QString juntaPasta(const QString& pasta, const QString& resto) {
  // A backslash is added only when pasta lacks a final separator: "C:\App" with "Lunetra" gives
  // "C:\App\Lunetra", and "C:\" with "Lunetra" gives "C:\Lunetra".
  return terminaEmSeparador(pasta) ? pasta + resto : pasta + QLatin1Char('\\') + resto;
}

// A null progress object falls back to the padrao_ member, so andamento_ is never null.
SetupCore::SetupCore(Andamento* andamento) : andamento_(andamento ? andamento : &padrao_) {}

QString SetupCore::Pasta_App() const {
  // The TAVELO_SETUP_DIR setting is read with the program's folder as its default. In the loop
  // below, "C:\Setup\\" loses both backslashes, while "C:\" and "/" are kept whole.
  QString app = setting("TAVELO_SETUP_DIR", QCoreApplication::applicationDirPath());
  // Without its final separator, as the program's folder is given, unless it is a root.
  while (app.size() > 1 && terminaEmSeparador(app) && !(app.size() == 3 && app[1] == QLatin1Char(':')))
    app.chop(1);
  return app;
}

QString SetupCore::Pasta_Origem() const {
  return juntaPasta(Pasta_App(), QStringLiteral("Lunetra\\Tavelo2001"));
}

QString SetupCore::Pasta_Destino() const {
  return utilAmbiente().PastaWindows() + QStringLiteral("\\Tavelo2001");
}

QString SetupCore::Pasta_Desktop() const {
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  return !desktop.isEmpty() && QFileInfo(desktop).isDir() ? desktop : QString();
}

QString SetupCore::Pasta_Aplicativos() const {
  return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
}

QString SetupCore::Lista_Figuras() const { return juntaPasta(Pasta_Origem(), QStringLiteral("LstArqs.cfg")); }

SetupCore::Fim SetupCore::Instala() {
  // The drive text is cut at its first zero character; an empty rest means no CD-ROM, and nothing
  // is copied.
  if (Corta_Nulo(utilAmbiente().UnidadeCD(5)).isEmpty()) {
    MsgBox(QStringLiteral("O programa não está conseguindo ler o CD-ROM !!!"), vbCritical | vbOKOnly);
    return Fim::SemCD;
  }
  if (!utilTexto().ExisteArquivo(utilAmbiente().PastaWindows() + QStringLiteral("\\Tavelo2001\\ruvo.mdb"))) {
    MsgBox(QStringLiteral("Primeiro, instale e execute o CD-ROM \"") + tituloDiscoCompanheiro() +
               QStringLiteral("\". Depois execute este programa novamente, "),
           vbCritical | vbOKOnly, QStringLiteral("Arquivos necessários para a instalação não encontrado"));
    return Fim::SemBanco;
  }
  // Only a missing Lunetra subfolder makes Copia_Pastas return false; copy errors are shown but
  // still end as Concluida.
  return Copia_Pastas() ? Fim::Concluida : Fim::SemLunetra;
}

bool SetupCore::Copia_Pastas() {
  andamento_->deixaEventosCorrerem();
  const QString destino = Pasta_Destino();
  const QString origem = Pasta_Origem();

  const QString app = Pasta_App();
  if (!existeEntrada(juntaPasta(app, QStringLiteral("Lunetra")))) {
    MsgBox(QStringLiteral("Não existe a subpasta \"Lunetra\" nesta pasta (") + app + QStringLiteral(") !!!"),
           vbOKOnly);
    return false;
  }
  // A failed mkdir is reported and the steps go on; erroAoCopiar tries the mkdir once more.
  if (!existeEntrada(destino) && ::mkdir(QFile::encodeName(nativePath(destino)).constData(), 0777) != 0) {
    erroAoCopiar(Falha{nativePath(destino), errno});
  }

  andamento_->deixaEventosCorrerem();
  Falha falha;
  if (!Tira_SomenteLeitura(&falha)) erroAoCopiar(falha);

  {
    // The block closes both folders before the launchers and figures are copied.
    const OpenFolder de = OpenFolder::open(nativePath(origem), &falha);
    // The target is opened only when the source opened, so falha keeps the first failure for the
    // message.
    const OpenFolder para = de.isOpen() ? OpenFolder::open(nativePath(destino), &falha) : OpenFolder();
    if (!de.isOpen() || !para.isOpen() || !copyFolder(de, para, &falha)) erroAoCopiar(falha);
  }

  copiaAtalhos();
  ImportacaoFiguras(destino, Lista_Figuras()).Importa_Imagens();
  return true;
}

bool SetupCore::Tira_SomenteLeitura(Falha* falha) {
  andamento_->deixaEventosCorrerem();
  const OpenFolder raiz = OpenFolder::open(nativePath(Pasta_Destino()), falha);
  if (!raiz.isOpen()) return false;
  // clearReadOnly skips what it cannot change, so only a destination that will not open counts as
  // a failure; the callback lets events run after each folder.
  clearReadOnly(raiz, [this] { andamento_->deixaEventosCorrerem(); });
  return true;
}

void SetupCore::copiaAtalhos() {
  const QString atalhos = juntaPasta(Pasta_Origem(), QStringLiteral("Atalhos\\Linux"));
  const OpenFolder pasta = OpenFolder::open(nativePath(atalhos));
  if (!pasta.isOpen()) return;

  // The desktop comes first, then the applications folder, which mkpath creates when it is
  // missing.
  std::vector<OpenFolder> destinos;
  const QString desktop = Pasta_Desktop();
  if (!desktop.isEmpty()) destinos.push_back(OpenFolder::open(desktop));
  const QString aplicativos = Pasta_Aplicativos();
  if (!aplicativos.isEmpty()) {
    QDir().mkpath(aplicativos);
    destinos.push_back(OpenFolder::open(aplicativos));
  }

  for (const QByteArray& bruto : pasta.entries()) {
    const QString nome = QFile::decodeName(bruto);
    // The listing's pattern ignores letter case; the check after it does not.
    if (!nome.endsWith(QStringLiteral(".desktop"), Qt::CaseInsensitive)) continue;
    // A name such as "a.DESKTOP" passes the check above but stops here.
    if (!nome.contains(QStringLiteral(".desktop"))) continue;
    andamento_->mostraCopiando(nome);
    for (const OpenFolder& destino : destinos) {
      // A launcher already there is the user's: never replaced.
      if (destino.has(bruto)) continue;
      const int origem = openSource(pasta, bruto);
      // S_IXUSR is added to the source's bits, so the owner can run the launcher.
      const bool copiado = origem >= 0 && writeNew(origem, destino, bruto, S_IXUSR, nullptr);
      if (origem >= 0) ::close(origem);
      // writeNew refuses any existing name, so no message is shown when the name has appeared in
      // the meantime.
      if (!copiado && !destino.has(bruto)) {
        MsgBox(QStringLiteral("Erro ao copiar o atalho ") + nome + kCrLf + QStringLiteral("Copie de \"") +
                   pasta.pathOf(bruto) + QStringLiteral("\" para a tela de seu computador"),
               vbInformation | vbOKOnly, destino.path() + QLatin1Char('/'));
      }
    }
  }
}

void SetupCore::erroAoCopiar(const Falha& falha) {
  const QString destino = Pasta_Destino();
  // The destination is made again if it is still missing; the message then gives the failed path
  // and the system's text.
  if (!existeEntrada(destino)) ::mkdir(QFile::encodeName(nativePath(destino)).constData(), 0777);
  MsgBox(QStringLiteral("Erro ao copiar as pastas!!!") + kCrLf + falha.caminho + kCrLf + falha.texto(),
         vbCritical);
}

}  // namespace tavelo::setup
