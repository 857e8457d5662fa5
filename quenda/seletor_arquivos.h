#pragma once
// The file picker: the desktop's file dialog over the folders that the
// configuration file names (the media folder's figures and sounds, the data
// folder), and the answer for the file chosen: its path, a TAB and its code
// in the lesson database (a figure's FI_Cod or a sound's SO_Cod by the file's
// name, 0 for any other file).
#include <QFileDialog>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "common/media/codigos_midia.h"

namespace tavelo {
class Tavelo_Ruvo;
}

namespace tavelo::quenda {

// The folders the dialog offers (native, existing ones only): RUVO_MM's Fig
// and Som, RUVO_MM itself and RUVO_MDB; the first is where it opens.
QStringList pastasDoSeletor(const Tavelo_Ruvo& cfg);

// Sets the dialog up: caption, one existing file, its filters and folders.
void preparaDialogo(QFileDialog& dialogo, const QStringList& pastas);

// Sizes and places the dialog within the screen's free area, beside the
// window that started the picker (see seletor::lugarAoLado); centred on the
// screen when the caller is not known (an empty rectangle).
void colocaAoLado(QWidget& janela, const QRect& chamador);

// The answer for a chosen file (see common/util/picker_answer.h).
QString respostaDoArquivo(const QString& arquivo, const media::CodigosMidia& codigos);
// The answer with the codes read now; none, said with the engine's message,
// when they cannot be read: a code of 0 would pass for a file without a row.
std::optional<QString> respostaLida(const QString& arquivo,
                                    const std::function<db::Lido<media::CodigosMidia>()>& leCodigos);

}  // namespace tavelo::quenda
