// Screenshots of the player's control panel on a real X display: the panel as a
// lesson start shows it (painel.png), then with player 1's reward row filled to
// its maximum by the reward presentation (recompensas.png), both into the folder
// given as the only argument. The pictures hold the part of the panel that is on
// the screen. The geometry the checking test needs is written to the standard
// output, one "name numbers..." line each:
//   painel <width> <height>
//   visivel <x> <y> <width> <height>          (the pictured part, panel pixels)
//   recompensa <k> <x> <y> <width> <height>   (image k of the row, picture pixels)
//   figura <#rrggbb>                           (the reward figure's fill colour)
// Exits 0 when both pictures were written.
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWindow>

#include <cstdio>

#include "common/lesson/estr_peca.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/msgbox.h"
#include "player/core/player_core.h"
#include "player/forms/forms_setup.h"
#include "player/forms/panel/ctr.h"

namespace {

using namespace tavelo;
using namespace tavelo::player;

const QColor kFundoFigura(Qt::red);

int falha(const QString& texto) {
  std::fprintf(stderr, "panel_shots: %s\n", qPrintable(texto));
  return 1;
}

// The reward figure: a red square with a yellow disc, as a BMP the figure
// lookup finds by its short name.
bool criaFigura(const QString& pasta) {
  QImage img(32, 32, QImage::Format_RGB32);
  img.fill(kFundoFigura);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::yellow);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRectF(8, 8, 16, 16));
  p.end();
  return img.save(pasta + "/estrela.bmp", "BMP");
}

bool escreve(const QString& caminho, const QByteArray& conteudo) {
  QFile f(caminho);
  return f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size();
}

// A lesson of three items and one mode.
QString licao() {
  lesson::Aula a;
  a.Pecas.redim(3, 1);
  for (int i = 1; i <= 3; ++i) a.Pecas(i, 1).Texto = QStringLiteral("item%1").arg(i);
  a.Modos.redim(1);
  a.Modos(1).CodAtividade = 1;
  a.Modos(1).CodModo = 1;
  a.Opcoes.redim(1);
  return a.Monta_TextoAula();
}

// Lets events run until the panel is on screen and painted.
bool esperaPintado(QWidget& painel) {
  const QDeadlineTimer limite(20000);
  while (!(painel.windowHandle() && painel.windowHandle()->isExposed())) {
    if (limite.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  painel.repaint();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return true;
}

// The part of the panel on the screen, in panel pixels: the panel stands a little
// above the screen's top, and the X server only gives pixels that are on it.
QRect parteVisivel(QWidget& painel) {
  const QRect tela = painel.screen() ? painel.screen()->geometry() : QRect();
  return (painel.frameGeometry() & tela).translated(-painel.frameGeometry().topLeft());
}

// The panel's pixels as the X server shows them on the screen.
bool captura(QWidget& painel, const QString& arquivo) {
  if (!esperaPintado(painel)) {
    std::fprintf(stderr, "panel_shots: the panel was never exposed\n");
    return false;
  }
  QScreen* tela = painel.screen();
  const QRect parte = parteVisivel(painel);
  if (!tela || parte.isEmpty()) return false;
  const QRect r = parte.translated(painel.frameGeometry().topLeft());
  const QPixmap foto = tela->grabWindow(0, r.x(), r.y(), r.width(), r.height());
  if (foto.isNull()) std::fprintf(stderr, "panel_shots: the X server gave no picture of the screen\n");
  return !foto.isNull() && foto.save(arquivo, "PNG");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  if (argc != 2) return falha("usage: panel_shots <output folder>");
  const QString saida = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(saida)) return falha("cannot make " + saida);

  QTemporaryDir dir;
  if (!dir.isValid()) return falha("no temporary folder");
  // No published window of a running suite is found, and no box blocks.
  qputenv("TAVELO_RUNTIME_DIR", dir.filePath("janelas").toUtf8());
  setMessageBoxHandler([](const QString& texto, int, const QString&) {
    std::fprintf(stderr, "panel_shots: box: %s\n", qPrintable(texto));
    return vbOK;
  });

  // Feedback settings naming the reward figure, with the reward flights on.
  const QString figs = dir.filePath("figs");
  if (!QDir().mkpath(figs) || !criaFigura(figs)) return falha("cannot write the reward figure");
  const QString cfg = QStringLiteral(
                          "[RECOMPENSA]\r\nMAX: 5\r\nANIMA: 1\r\nFIGURAS: estrela\r\n"
                          "[GERAIS]\r\nPATH: %1\r\n")
                          .arg(figs);
  const QString cnf = dir.filePath("RUVO_CNF.TXT");
  if (!escreve(dir.filePath("ruvo.cfg"), cfg.toUtf8()) ||
      !escreve(cnf, QStringLiteral("[ruvo]\r\nRUVO_CFG=%1\r\n").arg(dir.path()).toUtf8()))
    return falha("cannot write the settings");

  // The player's start-up, then a lesson received from a hub.
  usePlayerForms();
  PlayerCore nucleo;
  nucleo.Form_Load(QString());
  nucleo.coreState().Linha_Comando = " /cnf:" + cnf;
  nucleo.TrataWM_COPYDATA(0, MSG_TEXTO_AULA, licao() + QStringLiteral("<TA>teste"));

  Ctr& ctr = nucleo.panel();
  if (!ctr.isVisible()) return falha("the lesson start did not show the panel");
  if (!captura(ctr, saida + "/painel.png")) return falha("cannot grab the panel");

  // Player 1's row filled to the maximum, as the answer routines place the
  // rewards: images 5 - maximum + count.
  const int maximo = nucleo.coreState().Cfg.Max_Reco;
  if (maximo < 1 || maximo > 5) return falha(QStringLiteral("reward maximum %1").arg(maximo));
  nucleo.coreState().Jogador = 1;
  for (int i = 0; i < maximo; ++i) nucleo.services().Mostra_Recompensa(5 - maximo + i, true);
  if (!captura(ctr, saida + "/recompensas.png")) return falha("cannot grab the filled row");

  QTextStream out(stdout);
  const QRect parte = parteVisivel(ctr);
  out << "painel " << ctr.width() << ' ' << ctr.height() << '\n';
  out << "visivel " << parte.x() << ' ' << parte.y() << ' ' << parte.width() << ' ' << parte.height() << '\n';
  for (int k = 0; k < ctr.Rec.size(); ++k) {
    const QRect r =
        QRect(ctr.Rec[k]->mapTo(&ctr, QPoint(0, 0)), ctr.Rec[k]->size()).translated(-parte.topLeft());
    out << "recompensa " << k << ' ' << r.x() << ' ' << r.y() << ' ' << r.width() << ' ' << r.height()
        << '\n';
  }
  out << "figura " << kFundoFigura.name() << '\n';
  out.flush();
  return 0;
}
