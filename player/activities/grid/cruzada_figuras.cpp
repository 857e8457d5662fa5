// Figures on the grid: creating and placing them, selecting, moving, resizing
// and removing them in authoring, their sound in play, and the authoring
// sound preview.
#include <QPointer>

#include <cmath>

#include "common/util/sound_device.h"
#include "common/util/twips.h"
#include "player/activities/grid/cruzada.h"

namespace tavelo::player {

namespace {

// Converts a rectangle in twips to pixels. Width and height are held to at least 1 pixel, so a
// figure or border that rounds to 0 pixels still gets a geometry of 1 pixel.
QRect emPixels(const QRectF& twips) {
  return QRect(pixels(twips.left()), pixels(twips.top()), std::max(1, pixels(twips.width())),
               std::max(1, pixels(twips.height())));
}

// A new figure's frame has the design size of its template.
constexpr double LarguraModelo = 1215, AlturaModelo = 975;

}  // namespace

// Creates figure n's picture control on PFundo and wires its mouse signals. In authoring it also
// gives the figure a frame widget placed at the current cell. NumFigs keeps the highest number
// created, which BotaoClick uses to pick the next free number.
void Cruzada::Cria_Fig(int n) {
  NumFigs = std::max(NumFigs, n);
  // The four arrays are indexed from 1 and kept the same length; they only grow here, to n + 1, so
  // slot n exists.
  if (Imagem.size() <= n) {
    Imagem.resize(n + 1);
    Figura.resize(n + 1);
    lugarFigura.resize(n + 1);
    lugarGravado.resize(n + 1);
  }
  auto* imagem = new grade::ControleFigura(n, PFundo);
  imagem->setObjectName(QStringLiteral("Imagem%1").arg(n));
  // Mouse events are passed on only while the form is not Ocupado, so a busy form ignores presses,
  // moves and double clicks.
  connect(imagem, &grade::ControleFigura::pressionado, this,
          [this](int i, Qt::MouseButton b, double x, double y) {
            if (!state().Ocupado) Imagem_MouseDown(i, b, x, y);
          });
  connect(imagem, &grade::ControleFigura::movido, this, [this](int i, double x, double y) {
    if (!state().Ocupado) Imagem_MouseMove(i, x, y);
  });
  connect(imagem, &grade::ControleFigura::duploClique, this, [this](int i) {
    if (!state().Ocupado) Imagem_DblClick(i);
  });
  Imagem[n] = imagem;
  // In authoring the picture is reparented into a frame. posicionaFigura then sets the frame's
  // geometry and makes the picture fill the frame from (0,0).
  if (state().Em_Montagem) {
    auto* quadro = new QWidget(PFundo);
    quadro->setObjectName(QStringLiteral("Figura%1").arg(n));
    imagem->setParent(quadro);
    Figura[n] = quadro;
    // No current cell (0 or less) places the new figure at cell 1.
    const int celula = Letra.CelulaAtual > 0 ? Letra.CelulaAtual : 1;
    const grade::Geometria& g = Letra.geometria();
    lugarFigura[n] = QRectF(g.Celula_Left(celula), g.Celula_Top(celula), LarguraModelo, AlturaModelo);
    posicionaFigura(n);
    quadro->show();
  }
  imagem->show();
}

// Applies lugarFigura[n] to the widgets. An out-of-range index or a deleted picture leaves
// everything as it is.
void Cruzada::posicionaFigura(int n) {
  if (n < 1 || n >= Imagem.size() || !Imagem[n]) return;
  const QRect r = emPixels(lugarFigura[n]);
  if (Figura[n]) {
    Figura[n]->setGeometry(r);
    Imagem[n]->setGeometry(0, 0, r.width(), r.height());
  } else {
    Imagem[n]->setGeometry(r);
  }
}

// Fills FigSom[k] from the lesson's piece (k + 1, 1). Figure k reads lesson row k + 1, and FigSom
// is grown to k + 2 entries so that index k + 1 is also valid.
void Cruzada::Alinha_Fig(int k) {
  // The record first: a figure whose rectangle cannot be read is still the lesson's.
  if (static_cast<int>(FigSom.size()) < k + 2) FigSom.resize(static_cast<size_t>(k) + 2);
  grade::FiguraGrade& f = FigSom[static_cast<size_t>(k)];
  const QString retangulo = services().Poligono_Peca(k + 1, 1);
  f.Nome = services().Figura_Peca(k + 1, 1);
  const lesson::PieceTable& pecas = core().Aula().Pecas;
  f.CodFigura = pecas.contains(k + 1, 1) ? pecas(k + 1, 1).CodFigura : 0;
  f.CodSom = pecas.contains(k + 1, 1) ? pecas(k + 1, 1).CodSom : 0;
  // The lesson's own sound name, found on this machine or not.
  QString som = Nome_Som_Peca(pecas, k + 1, 1);
  // Keeps only what follows the last '\', '/' or ':'. For example "C:\sons\bip.wav" becomes
  // "bip.wav". With none of them, -1 + 1 = 0 keeps the whole name.
  som = som.mid(std::max({som.lastIndexOf(QLatin1Char('\\')), som.lastIndexOf(QLatin1Char('/')),
                          som.lastIndexOf(QLatin1Char(':'))}) +
                1);
  // Drops everything from the first dot: "bip.wav" gives "bip", and "a.b.wav" gives "a".
  f.Som = som.section(QLatin1Char('.'), 0, 0);
  f.Retangulo = retangulo;
  const std::optional<QRectF> lugar = grade::retanguloDoTexto(retangulo, larguraFundo_, grade::AlturaFundo);
  // The record above is already filled, so an unreadable rectangle only leaves the figure where it
  // was placed.
  if (!lugar || k >= lugarFigura.size()) return;
  lugarFigura[k] = *lugar;
  // A saved place equal to the current one tells gravaRetangulo that nothing changed.
  lugarGravado[k] = *lugar;
  posicionaFigura(k);
}

// Writes figure n's rectangle back as text. This happens only when the text is still empty or the
// figure moved or was resized since the last write.
void Cruzada::gravaRetangulo(int n) {
  if (n < 1 || n >= static_cast<int>(FigSom.size()) || n >= lugarFigura.size()) return;
  if (!FigSom[size_t(n)].Retangulo.isEmpty() && lugarFigura[n] == lugarGravado[n]) return;
  FigSom[size_t(n)].Retangulo = grade::textoRetangulo(lugarFigura[n], larguraFundo_, grade::AlturaFundo);
  lugarGravado[n] = lugarFigura[n];
}

// Places the four border controls Borda[1..4] around the selected figure. They use the rectangles
// grade::bordas returns at indices 0..3, and are raised so the figure does not cover them.
void Cruzada::Coloca_Bordas() {
  if (FigSelecionada < 1 || FigSelecionada >= lugarFigura.size()) return;
  const std::array<QRectF, 4> b = grade::bordas(lugarFigura[FigSelecionada]);
  for (int k = 1; k <= 4; ++k) {
    Borda[size_t(k)]->setGeometry(emPixels(b[size_t(k - 1)]));
    Borda[size_t(k)]->raise();
    Borda[size_t(k)]->show();
  }
}

void Cruzada::Tira_Bordas() {
  for (int k = 1; k <= 4; ++k) Borda[size_t(k)]->hide();
}

// Deleting the picture first and nulling its slot matters. In authoring the picture is a child of
// the frame, and Qt removes a deleted child from its parent, so deleting the frame next does not
// touch the picture again. The slot stays, so figure numbers are not reused.
void Cruzada::Tira_Fig() {
  const int n = FigSelecionada;
  if (n < 1 || n >= Imagem.size()) return;
  delete Imagem[n];
  Imagem[n] = nullptr;
  delete Figura[n];
  Figura[n] = nullptr;
}

// Empties the name, sound and rectangle of the removed figure's record, but leaves CodFigura and
// CodSom as they were.
void Cruzada::removeFiguraSelecionada() {
  const int n = FigSelecionada;
  Tira_Fig();
  Tira_Bordas();
  if (n >= 1 && n < static_cast<int>(FigSom.size())) {
    FigSom[size_t(n)].Nome.clear();
    FigSom[size_t(n)].Som.clear();
    FigSom[size_t(n)].Retangulo.clear();
  }
  FigSelecionada = 0;
  ApagaFigSom();
}

// Deletes every picture before its frame, for the same reason as in Tira_Fig. Slot 0 is kept, so
// numbering starts at 1 again.
void Cruzada::descarregaFiguras() {
  for (int n = 1; n < Imagem.size(); ++n) {
    delete Imagem[n];
    delete Figura[n];
  }
  Imagem.resize(1);
  Figura.resize(1);
  lugarFigura.resize(1);
  lugarGravado.resize(1);
}

// A "codigo" of "0" marks the box as holding no chosen item.
void Cruzada::ApagaFigSom() {
  Txt_Fig->clear();
  Txt_Fig->setProperty("codigo", QStringLiteral("0"));
  Txt_Som->clear();
  Txt_Som->setProperty("codigo", QStringLiteral("0"));
  mnTocaSom->setEnabled(false);
}

// In play, a press plays piece (i + 1, 1)'s sound. In authoring, any button other than the left
// clears the selection and ends moving and resizing. A left press selects the figure and stores
// half its size as the drag offset; for example a width of 1215 gives 607.5, which rounds to 608.
void Cruzada::Imagem_MouseDown(int i, Qt::MouseButton botao, double, double) {
  if (!state().Em_Montagem) {
    services().Toca_Som(services().Som_Peca(i + 1, 1), false);
    return;
  }
  if (botao != Qt::LeftButton) {
    Tira_Bordas();
    FigSelecionada = 0;
    ApagaFigSom();
    MovendoFigura = false;
    RedimensionandoFigura = false;
    return;
  }
  if (i < 1 || i >= lugarFigura.size()) return;
  FigSelecionada = i;
  DeslocX = static_cast<int>(std::nearbyint(lugarFigura[i].width() / 2));
  DeslocY = static_cast<int>(std::nearbyint(lugarFigura[i].height() / 2));
  Coloca_Bordas();
  const grade::FiguraGrade registro =
      i < static_cast<int>(FigSom.size()) ? FigSom[size_t(i)] : grade::FiguraGrade{};
  Txt_Som->setText(registro.Som);
  Txt_Fig->setText(registro.Nome);
  mnTocaSom->setEnabled(!registro.Som.isEmpty());
  paraPrevia();
  previaArquivo = registro.Som.isEmpty() ? QString() : services().Caminho_Som_Nucleo(registro.Som);
  // The double click that set MovendoFigura starts a move, and this next left press ends it,
  // saving the new rectangle.
  if (MovendoFigura) {
    gravaRetangulo(i);
    MovendoFigura = false;
  }
}

// Only the selected figure follows the mouse, and only between a double click and the next left
// press.
void Cruzada::Imagem_MouseMove(int i, double x, double y) {
  if (i != FigSelecionada || !MovendoFigura || i < 1 || i >= lugarFigura.size()) return;
  lugarFigura[i] = grade::arrasta(lugarFigura[i], x, y, DeslocX, DeslocY);
  posicionaFigura(i);
  Coloca_Bordas();
}

void Cruzada::Imagem_DblClick(int) {
  if (state().Em_Montagem) MovendoFigura = true;
}

// Each press on a border toggles resizing. The rectangle is saved on both presses, and
// gravaRetangulo skips the write when nothing changed.
void Cruzada::Borda_MouseDown(int) {
  RedimensionandoFigura = !RedimensionandoFigura;
  gravaRetangulo(FigSelecionada);
}

// k is the border's number, 1 to 4, so its current rectangle is b[k - 1].
void Cruzada::Borda_MouseMove(int k, double x, double y) {
  const int n = FigSelecionada;
  if (!RedimensionandoFigura || n < 1 || n >= lugarFigura.size() || !Imagem[n]) return;
  const std::array<QRectF, 4> b = grade::bordas(lugarFigura[n]);
  lugarFigura[n] = grade::redimensiona(lugarFigura[n], k, b[size_t(k - 1)], x, y);
  posicionaFigura(n);
  Coloca_Bordas();
}

// ---- The authoring preview (MM) ----------------------------------------------------------

void Cruzada::tocaPrevia() {
  if (previaArquivo.isEmpty()) return;
  services().Toca_Som(previaArquivo, false);
  previaTocando = true;
  mnTocaSom->setText(QStringLiteral("Para Som"));
  // Dropping the previous connection first keeps exactly one handler linked to the sound device's
  // Concluido, which ends the preview through MM_Done(1).
  QObject::disconnect(fimPrevia_);
  fimPrevia_ = connect(&soundDevice(), &DispositivoSom::Concluido, this, [this] { MM_Done(1); });
}

void Cruzada::paraPrevia() {
  QObject::disconnect(fimPrevia_);
  if (previaTocando) services().Para_Som();
  previaTocando = false;
  mnTocaSom->setText(QStringLiteral("Toca Som"));
}

// Only codes 1 and 4 end the preview; any other code leaves its state and button text unchanged.
void Cruzada::MM_Done(int codigo) {
  if (codigo != 1 && codigo != 4) return;
  QObject::disconnect(fimPrevia_);
  previaTocando = false;
  mnTocaSom->setText(QStringLiteral("Toca Som"));
}

}  // namespace tavelo::player
