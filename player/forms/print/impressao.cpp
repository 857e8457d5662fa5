#include "player/forms/print/impressao.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QToolButton>

#include "common/html/html.h"
#include "common/ui/f_html.h"
#include "common/ui/open_windows.h"
#include "common/ui/page_viewer.h"
#include "common/util/paths.h"
#include "common/util/print.h"
#include "common/util/twips.h"
#include "common/util/util_texto.h"
#include "player/activities/shared/forma_atividade.h"
#include "player/core/player_core.h"
#include "player/core/services/media_lookup.h"
#include "player/forms/panel/ctr.h"

namespace tavelo::player {
namespace {

// The form is captured this much shorter: its button strip stays off the page.
constexpr int kEncurtaTwips = 1000;

// The page's picture: the capture made to fit one printed page under the logo
// block, at the screen's 96 dots per inch, as a picture converter would leave
// it for printing (a whole screen is wider than a sheet). The printed page
// keeps a margin of 2 cm a side inside the printable area.
QImage pagePicture(const QImage& captura, const QString& logo) {
  constexpr double kDpi = 96, kMargem = 2 * kDpi / 2.54;
  const QRectF area = pageLayout().paintRect(QPageLayout::Inch);
  const QImage figura = logo.isEmpty() ? QImage() : QImage(nativePath(logo));
  const double bloco = qMax(figura.isNull() ? 0 : figura.height(), 70) + 40;
  const QSizeF cabe(area.width() * kDpi - 2 * kMargem, area.height() * kDpi - 2 * kMargem - bloco);
  if (cabe.width() < 1 || cabe.height() < 1) return captura;
  if (captura.width() <= cabe.width() && captura.height() <= cabe.height()) return captura;
  return captura.scaled(cabe.toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

bool printsLessonPage(const QString& atividadeCarregada) {
  static const QStringList tipos = {
      QStringLiteral("COMPARA"),    QStringLiteral("COMPOR"),   QStringLiteral("MEMÓRIA"),
      QStringLiteral("QUEBRA"),     QStringLiteral("DOMINO"),   QStringLiteral("DISCRIMINA"),
      QStringLiteral("CONDICIONA"), QStringLiteral("CONTAR"),   QStringLiteral("BINGO"),
      QStringLiteral("V_GAME"),     QStringLiteral("PERCURSO"), QStringLiteral("BALANCA"),
      QStringLiteral("ATENÇÃO")};
  return tipos.contains(atividadeCarregada);
}

LessonPrint::LessonPrint(PlayerCore& core) : core_(core) {}

LessonPrint::~LessonPrint() {
  encerrado_ = false;  // the preview going with the core ends nothing
  delete fHtml_.data();
}

F_Html* LessonPrint::preview() const { return fHtml_.data(); }

void LessonPrint::playerEnded() { encerrado_ = true; }

F_Html& LessonPrint::loadPreview() {
  if (!fHtml_) {
    fHtml_ = new F_Html;
    QObject::connect(fHtml_, &QObject::destroyed, [this] {
      if (encerrado_ && !anyWindowOpen()) QCoreApplication::exit(0);
    });
    // Its place as designed: the middle of the screen.
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
      QRect r = fHtml_->geometry();
      r.moveCenter(tela->availableGeometry().center());
      fHtml_->move(r.topLeft());
    }
  }
  return *fHtml_;
}

QString LessonPrint::newTemporaryFile() { return arquivos_.newFile(QStringLiteral(".TMP")); }

void LessonPrint::Imprime_Atividade() {
  const CoreState& n = core_.coreState();
  if (!printsLessonPage(n.Atividade_Carregada) || !core_.forms()) return;
  FormaAtividade* forma = core_.forms()->formForLoadedKind(n.Atividade_Carregada);
  // Between lessons the kind is remembered but its form is gone.
  if (!forma || !forma->loaded()) return;
  forma->repaint();
  Imprime_Form(*forma);
}

bool LessonPrint::Captura_Tela(QWidget* janela) {
  // The windows must be drawn before the screen is taken: paints and the
  // window system's answers run, the pupil's input waits (ExcludeUserInput),
  // a hub's message waits for the player's gate; the time limit may end the
  // lesson meanwhile, and the page then shows what was taken.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  QPixmap foto;
  // Offscreen and Wayland give no picture of the screen: the window paints its own.
  const QString plataforma = QGuiApplication::platformName();
  if (plataforma != QLatin1String("offscreen") && !plataforma.startsWith(QLatin1String("wayland"))) {
    if (QScreen* tela = janela ? janela->screen() : QGuiApplication::primaryScreen()) {
      foto = tela->grabWindow(0);
      // The page shows the lesson, not the desktop around it: the screen is cut
      // to the player's windows that show (the activity form and its panel).
      QRect licao;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
          licao = licao.united(w->frameGeometry());
      licao = licao.intersected(tela->geometry()).translated(-tela->geometry().topLeft());
      const qreal escala = foto.devicePixelRatio();
      if (!foto.isNull() && !licao.isEmpty())
        foto = foto.copy(QRectF(licao.topLeft() * escala, licao.size() * escala).toRect());
    }
  }
  if (foto.isNull() && janela) foto = janela->grab();
  if (foto.isNull()) return false;
  captura_ = foto.toImage();
  const QString& arquivo = core_.coreState().Arq_Captura;
  if (arquivo.size() > 1 && !captura_.save(nativePath(arquivo), "BMP")) return false;
  return true;
}

QString LessonPrint::logoFile() const {
  const CoreState& n = core_.coreState();
  return Caminho_Figura(QStringLiteral("tavelo"), n.Dir_Fig, QString(), Base_Midia(n.Dir_Exe));
}

QString LessonPrint::pageText(const QString& captura) const {
  Html h;
  h.InicializaHtml(QStringLiteral("Impressão de Aula - Projeto Tavelo"), QStringLiteral("#FFFFFF"));
  h.LogoTipo(logoFile(), QStringLiteral("Tavelo"));
  h.Img(captura);
  h.FinalizaHtml();
  return h.html();
}

void LessonPrint::Imprime_Form(FormaAtividade& forma) {
  if (imprimindo_) return;
  imprimindo_ = true;
  // The preview as loaded now: events run while the page is made, and a
  // preview closed meanwhile is loaded again.
  auto f = [this]() -> F_Html& { return loadPreview(); };
  QPushButton* imprime = core_.panel().Imprime;

  // The preview shrinks to its preparation panel while the page is made.
  const QRect antes = f().geometry();
  const QPoint painelAntes = f().PctPrepImpr->pos();
  f().w->hide();
  f().setGeometry(QRect(f().PctPrepImpr->geometry().topLeft(), f().PctPrepImpr->size()));
  f().PctPrepImpr->move(0, 0);
  for (QWidget* b : std::initializer_list<QWidget*>{f().CmdImprime, f().CmdConfigpag, f().CmdFecha})
    b->hide();
  imprime->setEnabled(false);

  // The page shows the activity on white, without its button strip.
  const QPalette paleta = forma.palette();
  const bool preenchia = forma.autoFillBackground();
  const QSize minimo = forma.minimumSize();
  const int altura = forma.height();
  const bool comBotoes = forma.Fr_Ctr && !forma.Fr_Ctr->isHidden();
  if (forma.Fr_Ctr) forma.Fr_Ctr->hide();
  QPalette branca = paleta;
  branca.setColor(QPalette::Window, Qt::white);
  forma.setPalette(branca);
  forma.setAutoFillBackground(true);
  const int curta = qMax(1, altura - pixels(kEncurtaTwips));
  forma.setMinimumHeight(qMin(minimo.height(), curta));
  forma.resize(forma.width(), curta);
  // The screen must show the form as changed before it is taken: the window
  // system resizes it, then the form paints itself.
  QGuiApplication::sync();
  forma.repaint();
  QGuiApplication::sync();

  Captura_Tela(&forma);

  forma.setPalette(paleta);
  forma.setAutoFillBackground(preenchia);
  if (forma.Fr_Ctr && comBotoes) forma.Fr_Ctr->show();

  const QString p1 = newTemporaryFile();
  forma.setCursor(Qt::WaitCursor);
  if (!p1.isEmpty() && !captura_.isNull()) pagePicture(captura_, logoFile()).save(nativePath(p1), "PNG");
  forma.setMinimumSize(minimo);
  forma.resize(forma.width(), altura);

  // There is no picture converter to wait for: the panel shows while the
  // page is made.
  f().PctPrepImpr->show();
  f().show();
  // Drawn once, as Captura_Tela's wait: input waits, hub messages wait for the gate.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  f().PctPrepImpr->hide();
  f().hide();
  imprime->setEnabled(true);

  const QString p2 = newTemporaryFile();
  if (!p2.isEmpty()) utilTexto().GravaArquivo(p2, pageText(p1));

  f().PctPrepImpr->move(painelAntes);
  f().w->show();
  f().setGeometry(antes);
  for (QWidget* b : std::initializer_list<QWidget*>{f().CmdImprime, f().CmdConfigpag, f().CmdFecha})
    b->show();
  f().w->Navigate(p2);
  f().show();
  forma.unsetCursor();
  imprimindo_ = false;
}

}  // namespace tavelo::player
