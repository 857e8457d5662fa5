#pragma once
// The rules of the editor's dialogs, without their widgets: the drawing text
// file's name in the file dialog, and the open dialog's search by prefix.
#include <QString>
#include <QStringList>

namespace tavelo::drawing {

// The file name typed in the file dialog, trimmed, with ".vdx" added unless
// its last three letters are "vdx" in any case; empty for an empty name.
QString nomeArquivoVdx(const QString& digitado);
// The folder and the name joined as the dialog does, with "\".
QString caminhoArquivoVdx(const QString& pasta, const QString& digitado);

// The first name of the list that begins with the typed text (letter case
// ignored); -1 when none does or the text is empty.
int procuraPrefixo(const QStringList& nomes, const QString& digitado);

}  // namespace tavelo::drawing
