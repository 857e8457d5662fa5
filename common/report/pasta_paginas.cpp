/*
 * Creates the pages' temporary folder on first use and hands out unused numbered names inside it;
 * gravaPagina writes a page as UTF-8 under one of those names.
 */
#include "common/report/pasta_paginas.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace tavelo::relatorio {

PastaPaginas::PastaPaginas() = default;
PastaPaginas::~PastaPaginas() = default;

QString PastaPaginas::pasta() {
  // Made only once: if creation failed, dir_ stays set and every later call returns "".
  if (!dir_)
    dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tavelo-paginas-XXXXXX"));
  return dir_->isValid() ? dir_->path() : QString();
}

QString PastaPaginas::novoArquivo(const QString& extensao) {
  const QString p = pasta();
  if (p.isEmpty()) return QString();
  QString nome;
  // The counter only grows and names already present are skipped, so the first file is TMP1 unless
  // that name exists.
  do {
    nome = QDir(p).filePath(QStringLiteral("TMP%1").arg(++contador_) + extensao);
  } while (QFile::exists(nome));
  return nome;
}

QString PastaPaginas::gravaPagina(const QString& html) {
  const QString nome = novoArquivo(QStringLiteral(".HTML"));
  if (nome.isEmpty()) return QString();
  // The page viewer reads pages as Windows-1252 unless they say otherwise;
  // UTF-8 keeps every name as it was typed.
  QString pagina = html;
  const qsizetype titulo = html.indexOf(QLatin1String("<TITLE>"));
  if (html.startsWith(QLatin1String("<HTML>")) && titulo >= 0)
    pagina.insert(titulo, QStringLiteral("<META charset=\"utf-8\">"));
  QSaveFile f(nome);
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves no partial page.
  if (!f.open(QIODevice::WriteOnly) || f.write(pagina.toUtf8()) < 0 || !f.commit()) return QString();
  return nome;
}

}  // namespace tavelo::relatorio
