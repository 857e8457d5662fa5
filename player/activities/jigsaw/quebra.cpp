/*
 * The jigsaw form builds nine places over the board and nine tray cells, then starts each lesson
 * from RegrasQuebra's layout and shuffled cell list, with the picture cut by PictureClip. A carry
 * goes through three steps: a mouse-down on a tray cell hides it and shows I_Move, mouse moves on
 * I_Base drag I_Move, and a mouse-down on I_Base drops it on the place under the cell's centre.
 * Laying and taking back both go through regras, and its verdict picks the beep, the wrong answer
 * or the finished task. The mouse handlers share Carregando, Pega_X/Pega_Y and Peca_Carregada, and
 * starts_ lets a start notice a restart made while its presentations wait.
 */
#include "player/activities/jigsaw/quebra.h"

#include <QApplication>
#include <QScrollBar>

#include "common/util/paths.h"
#include "player/activities/shared/controles.h"
#include "player/activities/shared/geometria.h"

namespace tavelo::player {

Quebra::Quebra(ActivityContract& contrato) : FormaAtividade(contrato) {
  setObjectName(QStringLiteral("Quebra"));
  setWindowTitle(QStringLiteral("Quebra-cabeça"));
  setFixedSize(twipsSize(11910, 8265));
  Fundo = formImage(this, QStringLiteral("Fundo"), 360, 120, 5295, 3375);
  Fundo->setFrameShape(QFrame::Box);
  Memo = formImage(this, QStringLiteral("Memo"), 6000, 120, 5295, 3375);
  L_Pecas = formImage(this, QStringLiteral("L_Pecas"), 0, 3600, 11895, 3525);
  L_Pecas->setFrameShape(QFrame::StyledPanel);
  // loca[i] and Peca[i] are created in index order, so a widget's Index, its array slot and the
  // index its lambda captures always agree. Places start at the board's corner with no size until
  // a start lays them out.
  for (int i = 0; i < kMaxCelulas; ++i) {
    ImagemClicavel* lugar = formImage(this, arrayName(QStringLiteral("loca"), i), 360, 120, 0, 0);
    lugar->Index = i;
    lugar->setFrameShape(QFrame::Box);
    lugar->hide();
    connect(lugar, &ImagemClicavel::clicked, this, [this, i] { loca_Click(i); });
    loca.append(lugar);
  }
  for (int i = 0; i < kMaxCelulas; ++i) {
    ImagemClicavel* celula = formImage(this, arrayName(QStringLiteral("Peca"), i), 0, 3600, 0, 0);
    celula->Index = i;
    celula->hide();
    connect(celula, &ImagemClicavel::mouseDown, this,
            [this, i](int, int, double x, double y) { Peca_MouseDown(i, x, y); });
    Peca.append(celula);
  }
  I_Move = formImage(this, QStringLiteral("I_Move"), 0, 0, 0, 0);
  I_Move->hide();
  // I_Base is placed at the form's origin, so the coordinates its mouse signals carry match the
  // places' twips rectangles that regras keeps. comeca and termina bracket each carry.
  I_Base = new SuperficieCarga(this);
  I_Base->setObjectName(QStringLiteral("I_Base"));
  setTwipsGeometry(I_Base, 0, 0, 11895, 7095);
  connect(I_Base, &SuperficieCarga::mouseMove, this,
          [this](int, int, double x, double y) { I_Base_MouseMove(x, y); });
  connect(I_Base, &SuperficieCarga::mouseDown, this,
          [this](int, int, double x, double y) { I_Base_MouseDown(x, y); });
  criaFaixa({.lugar = {0, 7200, 11895, 975}});
  Memoria->show();
  connect(Memoria, &QPushButton::clicked, this, &Quebra::Memoria_Click);
  Anim = formImage(this, QStringLiteral("Anim"), 0, 0, 1215, 975);
  Anim->hide();
}

// A carry left open by the previous lesson is dropped, so the first mouse-down on a tray cell
// starts a new one.
void Quebra::prepareLoad() { Carregando = false; }

bool Quebra::Inicia_Atividade() {
  // starts_ is raised before anything else, so every later check in this start can see whether a
  // newer start has begun.
  const int inicio = ++starts_;
  clearControls();
  core().setOcupado(true);
  core().Limita_SubModo(5);
  // Option 1 lists the cells laid at start, for example "1,3", counted from 1.
  const QString preColocadas = services().Texto_Opcao(1);
  // A lesson without a sub-mode (0, whatever the panel's bar shows) names no
  // number of cells and is refused.
  const int n = RegrasQuebra::celulas(state().SubModo);
  // A mode that never judges the puzzle gives the pupil no task to finish.
  if (n == 0 || !RegrasQuebra::julga(state().Modo)) {
    core().setOcupado(false);
    return false;
  }
  const auto retangulo = [](const QWidget* w) {
    return RetanguloTwips{twipsLeft(w), twipsTop(w), twipsWidth(w), twipsHeight(w)};
  };
  // For example, n = 6 gives a 3 x 2 grid: each place is a third of the board's width and half its
  // height.
  regras.monta(n, retangulo(Fundo), retangulo(L_Pecas));
  for (int i = 0; i < kMaxCelulas; ++i) {
    if (i < n) {
      setTwipsGeometry(loca[i], regras.lugares()[i]);
      setTwipsGeometry(Peca[i], regras.bandeja()[i]);
      loca[i]->show();
    } else {
      loca[i]->hide();
      Peca[i]->hide();
    }
  }
  // All cells share one size, so I_Move can take Peca[0]'s.
  I_Move->resize(Peca[0]->size());
  // listaInicial(4) gives "0;1;2;3", which is shuffled before setLista reads it; tray image i then
  // shows cell celulaDe(i).
  regras.setLista(
      Embaralha_Lista(RegrasQuebra::listaInicial(n), QStringLiteral(";"), 1, services().random()));
  // Cells laid at start that finish the puzzle leave the pupil nothing to do.
  if (regras.preColocacaoCompleta(preColocadas)) {
    core().setOcupado(false);
    return false;
  }
  // Recorta_Figura rereads the file only when this path differs from PicClip.Tag, so the n calls
  // below load it at most once.
  const QString figura = services().Caminho_Figura_Peca(1, 1);
  for (int i = 0; i < n; ++i) {
    Recorta_Figura(figura, regras.celulaDe(i), Peca[i]);
    Peca[i]->show();
  }
  // The presentations wait with events running: a lesson that went meanwhile
  // stops the start there, as one that went well, and leaves nothing busy.
  const auto acabou = [&] {
    if (loaded() && starts_ == inicio) return false;
    if (starts_ == inicio) core().setOcupado(false);
    return true;
  };
  // Pre-placed cells are judged like the pupil's drops, so in mode 3 a pre-placed cell on a wrong
  // place counts as a wrong answer and stays in the tray.
  for (const auto& [i, k] : regras.preColocacao(preColocadas)) {
    Coloca_Peca(i, k);
    if (acabou()) return true;
  }
  services().Apresenta_Peca(Memo, Anim, 1, 2, false);
  services().Apresenta_Peca(Fundo, Anim, 1, 3, false);
  if (acabou()) return true;
  // Modes 2 and 3 hide the model; the Memoria button can show it again.
  if (state().Modo == 2 || state().Modo == 3) Memo->hide();
  show();
  core().setOcupado(false);
  core().Grava_Marca(1);
  return true;
}

// Empties all nine places and cells and ends any carry. The model is left shown, ready for the
// next start.
void Quebra::clearControls() {
  for (ImagemClicavel* lugar : loca) {
    lugar->clear();
    lugar->hide();
  }
  for (ImagemClicavel* celula : Peca) {
    celula->clear();
    celula->hide();
  }
  I_Move->clear();
  I_Move->hide();
  I_Base->termina();
  Fundo->clear();
  Memo->clear();
  Memo->show();
}

void Quebra::resetControls() {
  clearControls();
  // The only form that clears the loaded kind when it goes.
  core().setLoadedKind(QString());
}

// An empty path also resets the held picture to null and its tag to "". Rows and Cols are set on
// every call because PicClip is kept from one load to the next, possibly with another grid.
void Quebra::Recorta_Figura(const QString& caminho, int celula, ImagemClicavel* controle) {
  if (PicClip.Tag != caminho) {
    PicClip.setPicture(caminho.isEmpty() ? QImage() : QImage(nativePath(caminho)));
    PicClip.Tag = caminho;
  }
  if (caminho.isEmpty()) {
    controle->clear();
    return;
  }
  PicClip.Rows = regras.gradeAtual().linhas;
  PicClip.Cols = regras.gradeAtual().colunas;
  const QImage cel = PicClip.GraphicCell(celula);
  if (cel.isNull()) {
    controle->clear();
  } else {
    controle->setPixmap(QPixmap::fromImage(cel));
  }
}

// Mark 10 is recorded even while a carry is already on, since the Carregando check comes after it.
// Pega_X/Pega_Y keep the grip point inside the cell.
void Quebra::Peca_MouseDown(int indice, double x, double y) {
  if (state().Ocupado) return;
  core().Grava_Marca(10);
  if (Carregando) return;
  Carregando = true;
  Pega_X = x;
  Pega_Y = y;
  Peca_Carregada = indice;
  I_Move->setPixmap(Peca[indice]->pixmap());
  Peca[indice]->hide();
  // I_Move takes the hidden cell's rectangle, so the carry starts exactly where the cell lay.
  I_Move->setGeometry(Peca[indice]->geometry());
  I_Move->show();
  I_Move->raise();
  I_Base->comeca();
}

void Quebra::I_Base_MouseMove(double x, double y) {
  if (state().Ocupado) return;
  // Keeps the grip point under the pointer. For example, with a grip 300 twips inside the cell and
  // the pointer at 2000 on I_Base, the cell's left edge goes to I_Base's left + 1700.
  moveTwips(I_Move, twipsLeft(I_Base) + x - Pega_X, twipsTop(I_Base) + y - Pega_Y);
}

void Quebra::I_Base_MouseDown(double x, double y) {
  if (state().Ocupado) return;
  core().Grava_Marca(11);
  if (!Carregando) return;
  Carregando = false;
  I_Base->termina();
  // The drop point is the carried cell's centre.
  const double cx = x - Pega_X + regras.larguraCelula() / 2;
  const double cy = y - Pega_Y + regras.alturaCelula() / 2;
  const int k = regras.lugarNoPonto(cx, cy);
  I_Move->hide();
  // The cell goes back to the tray first; Coloca_Peca hides it again only when it is laid.
  Peca[Peca_Carregada]->show();
  if (k >= 0) Coloca_Peca(Peca_Carregada, k);
}

void Quebra::Coloca_Peca(int i, int k) {
  const RegrasQuebra::Colocacao r = regras.coloca(i, k, state().Modo);
  if (r == RegrasQuebra::Colocacao::LugarOcupado) {
    QApplication::beep();
    return;
  }
  if (r == RegrasQuebra::Colocacao::Recusada) {
    core().Erro();
    return;
  }
  // The place shows the tray cell's pixmap, and the cell leaves the tray.
  loca[k]->setPixmap(Peca[i]->pixmap());
  Peca[i]->hide();
  if (r == RegrasQuebra::Colocacao::Errada) core().Erro();
  // The finished puzzle is the lesson's task: its right answer ends the lesson.
  if (r == RegrasQuebra::Colocacao::Completa) {
    core().Acerto(true);
    core().Tarefa_Cumprida();
  }
}

// A filled place sends its cell back to the tray. An empty place gives -1 and changes nothing,
// though mark 12 is already recorded.
void Quebra::loca_Click(int indice) {
  if (state().Ocupado) return;
  core().Grava_Marca(12);
  const int i = regras.retira(indice);
  if (i < 0) return;
  loca[indice]->clear();
  Peca[i]->show();
}

void Quebra::Memoria_Click() {
  if (state().Ocupado || state().Atividade != 1) return;
  Memo->setHidden(!Memo->isHidden());
}

// Only codes 13, 32, 38, 40 and 112 are consumed by setting codigo to 0. 13 and 112 do nothing
// else, and every other code passes through untouched.
void Quebra::ownKey(int& codigo) {
  if (codigo < 13 || codigo > 112) return;
  switch (codigo) {
    case 13: break;
    case 32: Memoria_Click(); break;
    case 38:
      // The panel restarts the activity with the new number of cells.
      core().stepSubModo(1);
      break;
    case 40: core().stepSubModo(-1); break;
    case 112: break;
    default: return;
  }
  codigo = 0;
}

}  // namespace tavelo::player
