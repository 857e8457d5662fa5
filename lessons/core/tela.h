#pragma once
// What the main window shows, kept apart from its widgets: the item buttons,
// the breadcrumb, the level options, the captions and the progress bar. The
// core changes it and tells the window which part changed, at once, so that
// the window follows every step (a list built inside the handling of another
// one included).
#include <QString>
#include <QVector>

#include <array>

namespace tavelo::lessons {

// Botao(k) with its hidden caption label Texto(k).
struct BotaoItem {
  QString codigo;    // Tag
  QString nome;      // ToolTipText (and Texto(k)'s caption)
  QString figura;    // the picture's path; empty: no picture
  QString som;       // Texto(k).Tag
  int esquerda = 0;  // twips, in the picture area
  int topo = 0;
  bool visivel = false;
};

// Breadcrumb slot k: Seq(k), its title TSeq(k) and its hidden sound label Texto2(k).
struct SlotSequencia {
  QString tag;     // level "|" picture file
  QString nome;    // ToolTipText
  QString titulo;  // TSeq(k)'s caption
  QString figura;  // the picture shown
  QString som;     // Texto2(k).Tag
  bool visivel = false;
};

// Dif(k), an option button of level 5.
struct BotaoOpcao {
  QString caption;
  QString dica;  // ToolTipText: the option's short name
  QString tag;   // code ";" picture ";" sound
  bool visivel = false;
  bool marcado = false;
};

struct TelaSiltra {
  QString tipo = QStringLiteral("Disciplinas:");  // Tipo's caption
  QString tipoTag = QStringLiteral("1");
  QString tit;                 // the hover title Tit
  bool picMainVisivel = true;  // the picture area holding the buttons
  bool ampulheta = false;      // the hourglass pointer
  QVector<BotaoItem> botoes;   // Botao(0) ... created when first needed, never removed
  std::array<SlotSequencia, 6> seq{};
  // Level options.
  bool frameVisivel = false;
  std::array<BotaoOpcao, 8> dif{};
  std::array<bool, 3> fbVisivel{};  // FB(0), FB(1): designed pictures; FB(2): the story button
  QString fb2Tag, fb2Dica;
  bool estoriaVisivel = false;
  QString estoriaTag;
  // PgbTempo.
  bool progressoVisivel = false;
  int progressoMinimo = 1, progressoMaximo = 1, progressoValor = 1;
};

// The parts of the screen the core tells the window about.
class ObservadorTela {
 public:
  virtual ~ObservadorTela() = default;
  virtual void botaoMudou(int k) = 0;      // Botao(k): data, place, visibility
  virtual void sequenciaMudou(int k) = 0;  // breadcrumb slot k
  virtual void opcoesMudaram() = 0;        // Frame, Dif, FB, Estoria
  virtual void rotulosMudaram() = 0;       // Tipo, Tit, PicMain, the pointer
  virtual void progressoMudou() = 0;       // PgbTempo
};

}  // namespace tavelo::lessons
