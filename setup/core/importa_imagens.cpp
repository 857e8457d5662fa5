#include "setup/core/importa_imagens.h"

#include <QFile>

#include <unistd.h>

#include "common/util/msgbox.h"
#include "common/util/paths.h"
#include "common/util/util_ambiente.h"
#include "common/util/util_texto.h"
#include "setup/core/folder_ops.h"

namespace tavelo::setup {
namespace {

bool separador(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }

// The names of a path text, cut at either separator.
QStringList nomesDoCaminho(const QString& caminho) {
  QStringList nomes;
  QString nome;
  for (const QChar c : caminho) {
    if (!separador(c)) {
      nome += c;
    } else if (!nome.isEmpty()) {
      nomes << nome;
      nome.clear();
    }
  }
  if (!nome.isEmpty()) nomes << nome;
  return nomes;
}

// The folder below root that holds the last of the names, and that name as on disk.
struct Entrada {
  OpenFolder pasta;
  QByteArray nome;
};

Entrada procura(const OpenFolder& raiz, const QStringList& nomes) {
  Entrada e;
  if (nomes.isEmpty()) return e;
  e.pasta = openBeneath(raiz, nomes.mid(0, nomes.size() - 1));
  if (e.pasta.isOpen()) e.nome = e.pasta.match(nomes.last());
  return e;
}

}  // namespace

QString tituloDiscoCompanheiro() { return QStringLiteral("Tavelo"); }

QStringList linhasDaLista(const QString& texto) {
  QStringList linhas = texto.split(QLatin1Char('\n'));
  for (QString& l : linhas) {
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  }
  return linhas;
}

std::optional<LinhaFigura> leLinhaFigura(const QString& linhaLida) {
  QString linha = linhaLida;
  // Trailing blanks are an editing slip: the original file system dropped them from names.
  while (linha.endsWith(QLatin1Char(' '))) linha.chop(1);
  if (linha.isEmpty() || linha.contains(QChar(0))) return std::nullopt;
  // The line is joined to the suite folder: a drive or a network folder would leave it.
  if (linha.size() >= 2 && separador(linha[0]) && separador(linha[1])) return std::nullopt;
  if (linha.size() >= 2 && linha[1] == QLatin1Char(':') && linha[0].isLetter()) return std::nullopt;
  const QStringList partes = nomesDoCaminho(linha);
  LinhaFigura l;
  for (const QString& p : partes) {
    if (p == QLatin1String("..")) return std::nullopt;
    if (p != QLatin1String(".")) l.destino << p;
  }
  const QString arquivo = utilTexto().NomeDoArquivo(linha);
  if (arquivo.isEmpty() || arquivo == QLatin1String(".") || l.destino.isEmpty()) return std::nullopt;
  l.nome = utilTexto().Antes(arquivo.toUpper(), QStringLiteral(".GIF"));
  return l;
}

QList<LugarFigura> lugaresFigura(QString nome, const QString& base, const QString& pastaDestino) {
  if (nome.contains(QLatin1Char('-'))) nome = nome.left(nome.indexOf(QLatin1Char('-')));
  // A name with a dot would be a path relative to wherever the installer runs:
  // it is looked for nowhere, so that every lookup stays on the disc or in the
  // installed suite folder.
  if (nome.isEmpty() || nome.contains(QLatin1Char('.'))) return {};

  // Letters, not UTF-16 units: a letter outside the basic plane stays whole.
  const QList<uint> letras = nome.toUcs4();
  const QString primeira = QString::fromUcs4(reinterpret_cast<const char32_t*>(letras.constData()), 1);
  QString balde, quinta;
  if (!nome.contains(QLatin1Char('\\')) && letras.size() <= 8) {
    quinta = letras.size() >= 5
                 ? QString::fromUcs4(reinterpret_cast<const char32_t*>(letras.constData() + 4), 1)
                 : QStringLiteral("_");
    balde = primeira + QLatin1Char('\\') + quinta + QLatin1Char('\\');
  }
  const QString arquivoGif = nome + QStringLiteral(".GIF");
  const QString instalada = QStringLiteral("\\Ruvo_MM\\Fig\\") + primeira + QLatin1Char('\\') + quinta +
                            QLatin1Char('\\') + arquivoGif;

  return {
      LugarFigura{pastaDestino + instalada, nomesDoCaminho(instalada)},
      LugarFigura{base + balde + arquivoGif, {}},
      LugarFigura{base + balde + nome + QStringLiteral(".BMP"), {}},
  };
}

ImportacaoFiguras::ImportacaoFiguras(const QString& pastaDestino, const QString& lista)
    : destino_(pastaDestino), lista_(lista) {}

QString ImportacaoFiguras::raizCD() {
  return utilTexto().Antes(utilAmbiente().UnidadeCD(5), QString(QChar(0)));
}

bool ImportacaoFiguras::discoCompanheiroPresente() {
  const QString raiz = raizCD();
  return !raiz.isEmpty() && utilTexto().ExisteArquivo(raiz + QStringLiteral("ruvo_cnf.txt"));
}

std::optional<LugarFigura> ImportacaoFiguras::achaFigura(const QString& nome, const QString& base,
                                                         const OpenFolder& raiz) const {
  for (const LugarFigura& l : lugaresFigura(nome, base, destino_)) {
    if (l.instalada.isEmpty()) {
      if (utilTexto().ExisteArquivo(l.caminho)) return l;
      continue;
    }
    // The installed copy counts only when reached without a link.
    const Entrada e = procura(raiz, l.instalada);
    struct stat st;
    if (!e.nome.isEmpty() && e.pasta.stat(e.nome, &st) && S_ISREG(st.st_mode)) return l;
  }
  return std::nullopt;
}

QString ImportacaoFiguras::Caminho_Figura_Destino(QString nome, const QString& base) const {
  const std::optional<LugarFigura> l = achaFigura(nome, base, OpenFolder::open(nativePath(destino_)));
  return l ? l->caminho : QString();
}

void ImportacaoFiguras::Importa_Imagens() {
  bool achou = discoCompanheiroPresente();
  while (!achou) {
    if (discoCompanheiroPresente()) {
      achou = true;
    } else {
      const QString texto = QStringLiteral("Insira o CD-ROM \"") + tituloDiscoCompanheiro() +
                            QStringLiteral("\" \r\nPara você ter acesso à este aplicativo");
      if (MsgBox(texto, vbInformation | vbOKCancel, QStringLiteral("CD-ROM NÃO ENCONTRADO")) == vbCancel)
        achou = true;
    }
  }
  if (!discoCompanheiroPresente()) return;
  if (!utilTexto().ExisteArquivo(lista_)) return;

  const QString base = raizCD() + QStringLiteral("ruvo_mm\\fig\\");
  const OpenFolder raiz = OpenFolder::open(nativePath(destino_));
  if (!raiz.isOpen()) return;
  for (const QString& texto : linhasDaLista(utilTexto().LeArquivo(lista_))) {
    const std::optional<LinhaFigura> linha = leLinhaFigura(texto);
    if (!linha) continue;
    // Already there (a link too): the line is done. A missing folder is not made.
    const OpenFolder pasta = openBeneath(raiz, linha->destino.mid(0, linha->destino.size() - 1));
    if (!pasta.isOpen() || !pasta.match(linha->destino.last()).isEmpty()) continue;

    const std::optional<LugarFigura> lugar = achaFigura(linha->nome, base, raiz);
    if (!lugar) continue;
    int origem = -1;
    if (lugar->instalada.isEmpty()) {
      origem = openSource(nativePath(lugar->caminho));
    } else {
      const Entrada e = procura(raiz, lugar->instalada);
      if (!e.nome.isEmpty()) origem = openSource(e.pasta, e.nome);
    }
    if (origem < 0) continue;
    writeNew(origem, pasta, QFile::encodeName(linha->destino.last()), 0, nullptr);
    ::close(origem);
  }
}

}  // namespace tavelo::setup
