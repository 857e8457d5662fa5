// The installer ("setup"): see instalador.h for the discs it lays out.
#include "demo/conteudo/instalador.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/util/ansi.h"
#include "common/util/paths.h"
#include "common/util/util_ambiente.h"
#include "demo/conteudo/conteudos.h"
#include "demo/figuras.h"

namespace tavelo::demo {
namespace instalador {
namespace {

// The installation disc's root below the data folder. Every installation-disc path here is built
// by appending to it, so it must keep its trailing slash.
const QString kDisco = QStringLiteral("Discos/Instalacao/Lunetra/Tavelo2001/");
// The companion disc's root. It is the same folder that pastaDiscoCompanheiro returns, written
// relative and with a trailing slash for appending.
const QString kCompanheiro = QStringLiteral("Discos/Tavelo/");

// The bucket of a figure name: its first letter and its fifth ("_" when shorter).
QString balde(const QString& nome) {
  // Worked examples: "ESTRELA" gives "E/E" (index 4 is the second E), and "SOL" gives "S/_". The
  // case of the name carries through, so "estrela" gives "e/e".
  return nome.left(1) + QLatin1Char('/') + (nome.size() >= 5 ? nome.mid(4, 1) : QStringLiteral("_"));
}

// The suite's own texts are Windows-1252 with CR LF lines.
std::function<QByteArray(const Contexto&)> textoAnsi(const QStringList& linhas) {
  // The lines are captured by value and the context is ignored. Every line, the last included,
  // ends in CR LF before the conversion.
  return [linhas](const Contexto&) {
    return toAnsi(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  };
}

struct Lancador {
  QString arquivo;
  QString nome;
  QString comentario;
  QString programa;  // in the programs' folder
  QStringList argumentos;
};

// A desktop entry (UTF-8) starting the program of the programs' folder with
// the arguments; TryExec hides it in menus while this build lacks the program.
QByteArray entrada(const Lancador& l, const Contexto& c) {
  // One absolute path under the context's programs folder. It serves both as Exec's first word and
  // as TryExec.
  const QString programa = QDir(c.pastaProgramas).filePath(l.programa);
  QStringList exec{argumentoExec(programa)};
  for (const QString& a : l.argumentos) exec << argumentoExec(a);
  // Only doubles backslashes, for the entry's string escape. Exec is not passed through this,
  // because argumentoExec already does that doubling.
  auto valor = [](QString v) { return v.replace(QLatin1Char('\\'), QStringLiteral("\\\\")); };
  // Where the installer puts the disc's icon.
  const QString icone = nativePath(utilAmbiente().PastaSistema() + QStringLiteral("\\Tavelo2001")) +
                        QStringLiteral("/tavelo.png");
  // Each key goes on its own newline-terminated line. Name, Comment, TryExec and Icon are escaped
  // by valor.
  QString t = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.4\n");
  t += QStringLiteral("Name=") + valor(l.nome) + QLatin1Char('\n');
  t += QStringLiteral("Comment=") + valor(l.comentario) + QLatin1Char('\n');
  t += QStringLiteral("Exec=") + exec.join(QLatin1Char(' ')) + QLatin1Char('\n');
  t += QStringLiteral("TryExec=") + valor(programa) + QLatin1Char('\n');
  t += QStringLiteral("Icon=") + valor(icone) + QLatin1Char('\n');
  t += QStringLiteral("Terminal=false\nCategories=Education;\n");
  return t.toUtf8();
}

}  // namespace

QString pastaDiscoInstalacao(const QString& pastaDados) {
  return QDir::cleanPath(pastaDados + QStringLiteral("/Discos/Instalacao"));
}

QString pastaDiscoCompanheiro(const QString& pastaDados) {
  return QDir::cleanPath(pastaDados + QStringLiteral("/Discos/Tavelo"));
}

QStringList figurasDaLista() {
  return {QStringLiteral("SOL"),   QStringLiteral("LUA"),   QStringLiteral("ESTRELA"),
          QStringLiteral("NUVEM"), QStringLiteral("PEIXE"), QStringLiteral("ARVORE"),
          QStringLiteral("CASA"),  QStringLiteral("FLOR"),  QStringLiteral("CORACAO")};
}

// Worked example: `a b` becomes `"a b"`. `a\b` is quoted as `"a\\b"`, and then every backslash is
// doubled, giving `"a\\\\b"`. `/ROT:5` has no reserved character and passes unchanged.
QString argumentoExec(const QString& argumento) {
  static const QString reservados = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
  QString a = argumento;
  // Percent signs are doubled first and are not reserved, so a lone `50%` becomes `50%%` without
  // being quoted.
  a.replace(QLatin1Char('%'), QStringLiteral("%%"));
  // An empty argument is always quoted, so it yields `""` rather than vanishing from the command.
  bool cita = a.isEmpty();
  for (const QChar c : a) cita = cita || reservados.contains(c);
  if (cita) {
    QString citado;
    for (const QChar c : a) {
      // Inside the double quotes, only these four characters take a backslash. The others, spaces
      // included, stay literal.
      if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
        citado += QLatin1Char('\\');
      citado += c;
    }
    a = QLatin1Char('"') + citado + QLatin1Char('"');
  }
  // The entry's own string escape comes on top of the command's quoting.
  a.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  return a;
}

}  // namespace instalador

namespace conteudo {

Conteudo instalador() {
  using namespace demo::instalador;
  Conteudo c;
  c.nome = QStringLiteral("instalador");

  c.arquivos << Arquivo{kDisco + QStringLiteral("Arqs/Leia-me.txt"),
                        textoAnsi({QStringLiteral("Materiais de apoio do Tavelo."),
                                   QStringLiteral("Os documentos desta pasta acompanham as aulas.")})};
  c.arquivos << Arquivo{kDisco + QStringLiteral("DBZUDUDO/Jogos/Instrucoes.txt"),
                        textoAnsi({QStringLiteral("Instruções dos jogos do Tavelo."),
                                   QStringLiteral("Clique na figura certa para ganhar um prêmio.")})};
  // The shared "tavelo" figure is scaled to fit 64 x 64 with its aspect kept.
  c.figuras << Figura{.nome = QStringLiteral("instalador:icone"),
                      .desenho =
                          [] {
                            return figuras::base(QStringLiteral("tavelo"))
                                .scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation);
                          },
                      .arquivo = kDisco + QStringLiteral("tavelo.png")};

  const QList<Lancador> lancadores = {
      {QStringLiteral("tavelo-roteiros.desktop"),
       QStringLiteral("Tavelo - Roteiros"),
       QStringLiteral("Roda o roteiro de demonstração \"Ache a figura\""),
       QStringLiteral("kestal"),
       {QStringLiteral("/ROT:%1").arg(kRoteiro), QStringLiteral("/ALU:%1").arg(kAluno),
        QStringLiteral("/CLASSE:%1").arg(kClasse)}},
      {QStringLiteral("tavelo-series.desktop"),
       QStringLiteral("Tavelo - Séries"),
       QStringLiteral("Blocos de roteiros por série, disciplina e mês"),
       QStringLiteral("zududo"),
       // The installed configuration holds everything: the block runner must not wait for the disc.
       {QStringLiteral("/CD")}},
      {QStringLiteral("tavelo-aulas.desktop"),
       QStringLiteral("Tavelo - Aulas"),
       QStringLiteral("As aulas do Tavelo por disciplina, projeto, tópico e tema"),
       QStringLiteral("siltra"),
       {}},
  };
  for (const Lancador& l : lancadores) {
    // Each entry is produced when the file is written: a copy of the launcher gets "/cfg:" plus
    // the context's configuration file prepended. That makes it the first argument, ahead of the
    // launcher's own.
    c.arquivos << Arquivo{kDisco + QStringLiteral("Atalhos/Linux/") + l.arquivo, [l](const Contexto& ctx) {
                            Lancador comCfg = l;
                            comCfg.argumentos.prepend(QStringLiteral("/cfg:") + ctx.arquivoConfiguracao);
                            return entrada(comCfg, ctx);
                          }};
  }

  QStringList lista;
  for (const QString& nome : figurasDaLista()) {
    // Each list line is a backslash path in upper case, for example SOL gives
    // \Ruvo_MM\Fig\S\_\SOL.GIF.
    lista << QStringLiteral("\\Ruvo_MM\\Fig\\") +
                 QString(balde(nome)).replace(QLatin1Char('/'), QLatin1Char('\\')) + QLatin1Char('\\') +
                 nome + QStringLiteral(".GIF");
    // The companion disc writes its names in lower case; the import finds them ignoring case.
    const QString minusculo = nome.toLower();
    // The companion copy of each figure uses the lower-case name and bucket, for example sol goes
    // to Discos/Tavelo/ruvo_mm/fig/s/_/sol.gif.
    c.figuras << Figura{.nome = QStringLiteral("instalador:") + minusculo,
                        .desenho = [minusculo] { return figuras::base(minusculo); },
                        .arquivo = kCompanheiro + QStringLiteral("ruvo_mm/fig/") + balde(minusculo) +
                                   QLatin1Char('/') + minusculo + QStringLiteral(".gif")};
  }
  c.arquivos << Arquivo{kDisco + QStringLiteral("LstArqs.cfg"), textoAnsi(lista)};
  // Copies the bytes of the context's configuration file at write time. If it cannot be opened,
  // the file is written empty.
  c.arquivos << Arquivo{kCompanheiro + QStringLiteral("ruvo_cnf.txt"), [](const Contexto& ctx) {
                          QFile f(ctx.arquivoConfiguracao);
                          return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
                        }};

  // Creates the upper-case bucket folders of the installation disc, one per listed figure. Several
  // figures share a bucket, and mkpath accepts existing folders. The first failure stops the step
  // and names its path.
  c.passos << Passo{QStringLiteral("pastas de figuras do disco de instalação"),
                    [](const Contexto& ctx, QString* erro) {
                      for (const QString& nome : figurasDaLista()) {
                        const QString p = ctx.caminho(kDisco + QStringLiteral("Ruvo_MM/Fig/") + balde(nome));
                        if (!QDir().mkpath(p)) {
                          *erro = QStringLiteral("Não foi possível criar a pasta ") + p;
                          return false;
                        }
                      }
                      return true;
                    }};
  c.passos << Passo{
      QStringLiteral("banco de aulas da instalação do disco Tavelo"), [](const Contexto& ctx, QString* erro) {
        const QString sistema = nativePath(utilAmbiente().PastaSistema() + QStringLiteral("\\Tavelo2001"));
        const QString banco = sistema + QStringLiteral("/ruvo.mdb");
        const QFileInfo info(banco);
        // A symbolic link counts as done even when its target is missing, where exists() alone
        // would be false. Anything already there is left untouched.
        if (info.exists() || info.isSymLink()) return true;
        // The system folder is created first, then the link to the lesson database is made. A
        // failure of either yields the error below.
        if (QDir().mkpath(sistema) && QFile::link(ctx.banco(schema::Banco::Aulas), banco)) return true;
        *erro = QStringLiteral("Não foi possível criar ") + banco;
        return false;
      }};
  return c;
}

}  // namespace conteudo
}  // namespace tavelo::demo
