// F_Livro: page sounds and page animations.
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include "books/forms/f_livro.h"
#include "books/forms/page_area.h"
#include "common/util/paths.h"
#include "common/util/sound_device.h"
#include "common/util/twips.h"

namespace tavelo::books {

namespace {

// A cell's figure and the moving image, as a play sees them. The images may go
// (a new grid) while a play waits: then the play has nothing left to show.
class PalcoDaCelula : public AnimationStage {
 public:
  // The labels are held through QPointer, so each call checks them and does nothing once its label
  // is gone. placeMoving needs both labels.
  PalcoDaCelula(const Tavelo_Ruvo& cfg, QLabel* pagina, QLabel* movel)
      : cfg_(cfg), pagina_(pagina), movel_(movel) {}

  void showInPage(const QString& figura) override {
    if (pagina_) pagina_->setPixmap(imagem(figura));
  }
  void clearPage() override {
    if (pagina_) pagina_->clear();
  }
  void hideMoving() override {
    if (movel_) movel_->hide();
  }
  void placeMoving(const QString& figura, double x, double y) override {
    if (!movel_ || !pagina_) return;
    movel_->setScaledContents(false);
    // A non-empty figure replaces the moving picture and sizes the label to it, or to 0 by 0 when
    // the picture is null. An empty figure just moves the picture already there.
    if (!figura.isEmpty()) {
      const QPixmap p = imagem(figura);
      movel_->setPixmap(p);
      movel_->resize(p.isNull() ? QSize(0, 0) : p.size());
    }
    // movingImagePlace works in twips, from the cell figure's rectangle and the moving image's
    // size with the script's x and y. The corner it returns goes back to pixels.
    const QRect r = pagina_->geometry();
    const TwipsPoint canto = movingImagePlace(twips(r.x()), twips(r.y()), twips(r.width()), twips(r.height()),
                                              twips(movel_->width()), twips(movel_->height()), x, y);
    movel_->move(pixels(canto.left), pixels(canto.top));
    movel_->show();
    movel_->raise();
  }

 private:
  // A name that N_Fig does not resolve gives a null pixmap, which leaves the label empty.
  QPixmap imagem(const QString& figura) const {
    const QString caminho = cfg_.N_Fig(figura);
    return caminho.isEmpty() ? QPixmap() : QPixmap(nativePath(caminho));
  }

  const Tavelo_Ruvo& cfg_;
  QPointer<QLabel> pagina_;
  QPointer<QLabel> movel_;
};

}  // namespace

void F_Livro::showInitialFigure(int celula, const QString& roteiro) {
  // The stage lives only for this call. Only the script's first figure is shown, with no timed
  // play.
  PalcoDaCelula palco(estado_.cfg, Pic[celula], ImgAnim);
  AnimationPlayer::showInitial(palco, roteiro);
}

void F_Livro::Toca_Som(const QString& nome) {
  // Nothing plays without a name, or when no sound card is flagged, or when the file's type gives
  // no device.
  if (nome.isEmpty() || !estado_.Placa_Som) return;
  const QString caminho = estado_.cfg.N_Som(nome);
  // The device follows the file's own extension, in any letter case.
  const QString tipo = Tipo_Dispositivo(caminho);
  if (tipo.isEmpty()) return;
  DispositivoSom& mm = soundDevice();
  // The one device is stopped and closed before the new file opens, so a new sound cuts off the
  // one playing.
  mm.Stop();
  mm.Close();
  mm.Open(caminho, tipo);
  mm.Play();
}

void F_Livro::Para_Som() { soundDevice().Stop(); }

void F_Livro::CmdHelp_Click() { Toca_Som(CmdHelp->property("Tag").toString()); }

void F_Livro::Para_Animacao() { player_.stop(); }

// Only the CmdAnima list is checked against the index. Som and Pic are read at the same index. The
// cell's sound starts first, then the player takes ownership of the stage and plays the script
// kept in the button's Tag.
void F_Livro::CmdAnima_Click(int index) {
  if (index < 0 || index >= CmdAnima.size()) return;
  const QString som = Som[index]->property("Tag").toString();
  if (!som.isEmpty()) Toca_Som(som);
  player_.play(std::make_unique<PalcoDaCelula>(estado_.cfg, Pic[index], ImgAnim),
               CmdAnima[index]->property("Tag").toString());
}

void F_Livro::Som_MouseDown(int index, Qt::MouseButton botao) {
  // Right click in authoring mode opens the sound menu for this cell. Any other click, in either
  // mode, plays the cell's sound.
  if (botao == Qt::RightButton && estado_.Montagem) {
    estado_.Botao_Som = index;
    Menus1->popup(QCursor::pos());
    return;
  }
  Toca_Som(Som[index]->property("Tag").toString());
}

}  // namespace tavelo::books
