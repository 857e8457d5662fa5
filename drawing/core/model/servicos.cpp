/*
 * Answers the object store's lookups for the editor: code lookups go to the databases only while
 * they are open and give 0 otherwise, and picture files come from the configuration's media
 * lookups.
 */
#include "drawing/core/model/servicos.h"

#include "common/config/tavelo_ruvo.h"
#include "common/util/util_texto.h"
#include "drawing/core/model/bancos.h"

namespace tavelo::drawing {

qint32 ServicosEditor::codigoCor(qint32 rgb) { return bancos_.abertos() ? bancos_.codigoCor(rgb) : 0; }

qint32 ServicosEditor::codigoFigura(const QString& nome) {
  return bancos_.abertos() ? bancos_.codigoFigura(nome) : 0;
}

qint32 ServicosEditor::codigoSom(const QString& nome) {
  return bancos_.abertos() ? bancos_.codigoSom(nome) : 0;
}

// The lookup is given pastaFig as it stands, so that folder has to be set before figure names are
// resolved.
QString ServicosEditor::arquivoFigura(const QString& nome) { return cfg_.Nome_Fig(nome, pastaFig); }

QString ServicosEditor::arquivoFundo(const QString& nome) {
  // A full path names its own file; a name goes through the media lookup.
  if ((nome.contains(QLatin1Char('\\')) || nome.contains(QLatin1Char('/'))) &&
      utilTexto().ExisteArquivo(nome))
    return nome;
  return cfg_.N_Fig(nome);
}

}  // namespace tavelo::drawing
