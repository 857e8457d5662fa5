#include "blocks/core/midia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "common/config/tavelo_ruvo.h"
#include "common/lesson/formato_aula.h"
#include "common/util/paths.h"
#include "common/util/util_ambiente.h"

namespace tavelo::blocks {
namespace {

QString campo(const QStringList& campos, int n) { return lesson::Campo(campos, n).trimmed(); }

// Copies into a temporary file beside the destination, renamed over it only
// once complete: an existing copy is replaced, never removed first.
// Unbuffered, so that a write the disk refuses (full, or past the file-size
// limit) fails here; a buffered one failing in the commit's flush would still
// be renamed into place, cut.
bool copiaSubstituindo(const QString& origem, const QString& destino) {
  QFile de(origem);
  if (!de.open(QIODevice::ReadOnly)) return false;
  QSaveFile para(destino);
  if (!para.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  qint64 escritos = 0;
  QByteArray bloco;
  while (!(bloco = de.read(1 << 16)).isEmpty()) {
    if (para.write(bloco) != bloco.size()) return false;  // not committed: the temporary file goes
    escritos += bloco.size();
  }
  return de.error() == QFileDevice::NoError && escritos == de.size() && para.commit();
}

bool dentroDe(const QString& arquivo, const QString& pasta) {
  const QString a = QDir::cleanPath(QFileInfo(arquivo).absoluteFilePath());
  const QString p = QDir::cleanPath(QFileInfo(pasta).absoluteFilePath());
  return a.startsWith(p + QLatin1Char('/'));
}

}  // namespace

NomesMidia nomesMidia(const QString& texto) {
  NomesMidia n;
  const lesson::SecoesAula secoes = lesson::Corta_TextoAula(texto);
  for (const QString& p : lesson::Registros(secoes.pecas, lesson::Marca::Peca)) {
    const QStringList f = lesson::Campos_Peca(p);
    if (const QString fig = campo(f, lesson::campo_peca::Figura); !fig.isEmpty()) n.figuras << fig;
    if (const QString som = campo(f, lesson::campo_peca::Som); !som.isEmpty()) n.sons << som;
  }
  for (const QString& o : lesson::Registros(secoes.opcoes, lesson::Marca::Opcao)) {
    const QString fig = campo(lesson::Campos_Registro(o), lesson::campo_opcao::Figura);
    if (!fig.isEmpty()) n.figuras << fig;
  }
  return n;
}

QString parteNomeArquivo(const QString& nome) {
  QString n = nome.trimmed();
  const qsizetype p = std::max(n.lastIndexOf(QLatin1Char('\\')), n.lastIndexOf(QLatin1Char('/')));
  if (p >= 0) n = n.mid(p + 1);
  if (n == QLatin1String(".") || n == QLatin1String("..")) return QString();
  return n;
}

QString pastaDestinoProposta() { return QDir::home().filePath(QStringLiteral("FigurasTavelo")); }

CopiaMidia::CopiaMidia(const Tavelo_Ruvo& cfg, mDravin& estado, PerguntaPasta pergunta)
    : cfg_(cfg), st_(estado), pergunta_(std::move(pergunta)) {}

void CopiaMidia::CopiaMidiaRoteiro(const QString& texto) {
  const NomesMidia n = nomesMidia(texto);
  for (const QString& f : n.figuras) CopiaFiguras(f);
  for (const QString& s : n.sons) CopiaSons(s);
}

void CopiaMidia::perguntaPastas() {
  const QString titulo = QStringLiteral("Diretório");
  if (st_.DirDestinoMidia.isEmpty()) {
    st_.DirDestinoMidia = pergunta_ ? pergunta_(QStringLiteral("Digite o Diretório Destino das Figuras"),
                                                titulo, pastaDestinoProposta())
                                    : QString();
    if (st_.DirDestinoMidia.isEmpty())
      st_.DirDestinoMidia = utilAmbiente().PastaSistema() + QStringLiteral("\\Temp\\");
  } else if (st_.DirOrigemMidia.isEmpty() && pergunta_) {
    st_.DirOrigemMidia = pergunta_(QStringLiteral("Digite o Diretório Origem do Ruvo_MM"), titulo,
                                   QStringLiteral("D:\\ruvo_MM"));
  }
}

bool CopiaMidia::copia(const QString& origem, const QString& destino, int niveis) {
  // Names resolve ignoring letter case: the destination may be the very file
  // copied (the media folder, or a figure's own folder, chosen as the
  // destination). It is already there.
  const QString canonica = QFileInfo(origem).canonicalFilePath();
  if (!canonica.isEmpty() && QFileInfo(destino).canonicalFilePath() == canonica) return true;
  if (copiaSubstituindo(origem, destino)) return true;
  // A missing destination folder is made (the figures' folder and its
  // parent; every folder of a sound's place below the chosen one), then the
  // copy is tried once more.
  const QString pasta = QFileInfo(destino).absolutePath();
  if (QFileInfo(pasta).isDir()) return false;
  if (niveis > 1) {
    QDir().mkdir(QFileInfo(pasta).absolutePath());
    QDir().mkdir(pasta);
  } else {
    QDir().mkpath(pasta);
  }
  return copiaSubstituindo(origem, destino);
}

void CopiaMidia::CopiaFiguras(const QString& nomeDado) {
  const QString nome = parteNomeArquivo(nomeDado);
  st_.DirOrigemMidia = cfg_.Config(QStringLiteral("RUVO_MM"));
  if (!QFileInfo(nativePath(st_.DirOrigemMidia)).isDir()) {
    QString cd = utilAmbiente().UnidadeCD();
    cd = cd.left(cd.indexOf(QChar(0)) < 0 ? cd.size() : cd.indexOf(QChar(0)));
    st_.DirOrigemMidia = cd + QStringLiteral("RUVO_MM");
  }
  perguntaPastas();
  if (nome.isEmpty()) {
    ++falhas_;
    return;
  }
  const QString fig = st_.DirOrigemMidia + QStringLiteral("\\Fig\\");
  // A name with an extension is a file of the figures' folder, never a path of its own.
  const QString achado = nome.contains(QLatin1Char('.'))
                             ? (QFileInfo::exists(nativePath(fig + nome)) ? fig + nome : QString())
                             : cfg_.Nome_Fig(nome, fig);
  if (achado.isEmpty()) {
    ++falhas_;
    return;
  }
  const QFileInfo src(nativePath(achado));
  const QString base = nome.contains(QLatin1Char('.')) ? QFileInfo(nome).completeBaseName() : nome;
  // The copy keeps its own kind of picture: a bitmap stays ".BMP".
  const QString destino =
      nativePath(st_.DirDestinoMidia + QLatin1Char('\\') + base + QLatin1Char('.') + src.suffix().toUpper());
  if (!dentroDe(destino, nativePath(st_.DirDestinoMidia)) || !copia(src.filePath(), destino, 2)) {
    ++falhas_;
    return;
  }
  ++copiados_;
}

void CopiaMidia::CopiaSons(const QString& nomeDado) {
  const QString nome = parteNomeArquivo(nomeDado);
  st_.DirOrigemMidia = cfg_.Config(QStringLiteral("RUVO_MM"));
  perguntaPastas();
  const QString som = st_.DirOrigemMidia + QStringLiteral("\\Som\\");
  const QString achado = nome.isEmpty() ? QString()
                         : nome.contains(QLatin1Char('.'))
                             ? (QFileInfo::exists(nativePath(som + nome)) ? som + nome : QString())
                             : cfg_.Nome_Som(nome, som);
  if (achado.isEmpty()) {
    ++falhas_;
    return;
  }
  // The sound keeps its place under the media folder, below the destination.
  const QString src = QDir::cleanPath(QFileInfo(nativePath(achado)).absoluteFilePath());
  const QString raiz = QDir::cleanPath(QFileInfo(nativePath(st_.DirOrigemMidia)).absoluteFilePath());
  const QString destinoRaiz = QDir::cleanPath(QFileInfo(nativePath(st_.DirDestinoMidia)).absoluteFilePath());
  if (!src.startsWith(raiz + QLatin1Char('/'))) {
    ++falhas_;
    return;
  }
  const QString destino = destinoRaiz + src.mid(raiz.size());
  if (!dentroDe(destino, destinoRaiz) || !copia(src, destino, 1)) {
    ++falhas_;
    return;
  }
  ++copiados_;
}

}  // namespace tavelo::blocks
