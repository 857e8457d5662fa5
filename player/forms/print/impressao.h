#pragma once
// Printing a lesson: what the pupil sees is captured, put on a page under the
// suite's logo, and shown in the print preview F_Html, which prints it (to a
// printer, or to a PDF where there is none) and opens the page set-up. The
// player keeps the capture in memory (the clipboard is left alone) and also
// writes it as a bitmap to the file of the CT item.
#include <QImage>
#include <QPointer>
#include <QStringList>

#include "common/util/page_folder.h"

class QWidget;

namespace tavelo {
class F_Html;
}

namespace tavelo::player {

class FormaAtividade;
class PlayerCore;

class LessonPrint {
 public:
  explicit LessonPrint(PlayerCore& core);
  // The prints' temporary files (capture and page) go with the player.
  ~LessonPrint();
  LessonPrint(const LessonPrint&) = delete;
  LessonPrint& operator=(const LessonPrint&) = delete;

  // Prints the loaded activity form, for the kinds that print this way; the
  // grid exercise and the choice activity print nothing here.
  void Imprime_Atividade();
  // Captures the form with its background white and without its button
  // strip, writes the picture (P1, PNG, made to fit one printed page) and the
  // page (P2), and shows the page
  // in the preview. The form gets its colour, height and pointer back.
  void Imprime_Form(FormaAtividade& forma);
  // Takes the screen that shows the window (the window itself where the
  // platform gives no screen picture, as offscreen and on Wayland). False when
  // nothing could be taken or the CT file could not be written.
  bool Captura_Tela(QWidget* janela);

  // The hub ended the player: a preview still open keeps it running until it
  // is closed, and then the player ends.
  void playerEnded();

  // The preview while it is loaded (a closed preview is gone).
  F_Html* preview() const;
  // The last capture.
  const QImage& capture() const { return captura_; }
  // Every temporary file the prints wrote, in order (P1, P2, P1, P2 ...).
  const QStringList& temporaryFiles() const { return arquivos_.files(); }

 private:
  F_Html& loadPreview();
  QString newTemporaryFile();
  // The logo figure "tavelo", or the empty text.
  QString logoFile() const;
  // The printed page around the capture file.
  QString pageText(const QString& captura) const;

  PlayerCore& core_;
  QPointer<F_Html> fHtml_;
  QImage captura_;
  // Named after the program; removed with the player.
  PageFolder arquivos_{{.name = QString(), .utf8 = false}};
  // A key pressed while a page is prepared does not start a second print.
  bool imprimindo_ = false;
  bool encerrado_ = false;
};

// The kinds whose forms Imprime_Atividade prints.
bool printsLessonPage(const QString& atividadeCarregada);

}  // namespace tavelo::player
