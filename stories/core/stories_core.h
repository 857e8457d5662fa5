#pragma once
// StoriesCore, the story board's state and dispatcher: the board's model, the
// configuration, the figures and the cell sounds. It takes the hub's messages
// through the program's handler gate (a story, 2060; the games reply, 2123;
// the hub's end, 2071), tells the hub when a story is set up and when the
// lesson is left, and tells its windows what to show (StoriesWindows).
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

#include "common/config/tavelo_ruvo.h"
#include "common/transport/hub.h"
#include "common/util/games_reply.h"
#include "stories/core/figuras.h"
#include "stories/core/quadro_historia.h"
#include "stories/core/som_celula.h"

namespace tavelo::stories {

// What the core asks of the board's windows; the forms implement it.
class StoriesWindows {
 public:
  virtual ~StoriesWindows() = default;
  // A story was set up in the model: the board and the palette show it.
  virtual void historiaMontada() = 0;
  // The board is shown (after the hub heard that the story is set up).
  virtual void mostraQuadro() = 0;
  // The games button for the lesson's game.
  virtual void mostraJogo(const GameEntry& jogo) = 0;
  // The program ends: the print preview goes, then the board closes.
  virtual void descartaPrevia() = 0;
  virtual void fechaQuadro() = 0;
};

class StoriesCore {
 public:
  StoriesCore();
  ~StoriesCore();
  StoriesCore(const StoriesCore&) = delete;
  StoriesCore& operator=(const StoriesCore&) = delete;

  void setWindows(StoriesWindows* janelas) { janelas_ = janelas; }
  // The board's window as the transport knows it: the hub's messages name it.
  void setJanela(qint32 janela) { janela_ = janela; }

  // Start-up: defaults, the command line ("/cfg:"), the sound output, the
  // middle line shown.
  void inicia(const QString& linhaComando);
  void LeParametros(const QString& linhaComando);

  bool TrataWM_COPYDATA(quint32 code, const QString& text);
  // A message as the hooked window takes it: through the program's handler
  // gate, so that one arriving while a handler runs or a box or dialog is open
  // is handled after it, in order. de: the sender's window (a story's hub,
  // which hears everything of that story).
  bool recebe(quint32 code, const QString& text, qint32 de = 0);
  // A story from the hub: set up, 2123 to the hub, shown.
  void Monta_Historia(const QString& textoAula);
  void Monta_Jogos(const QString& texto);
  // The board left the lesson with this message to the hub (next, end,
  // previous); with no hub to take it, the board ends: nothing could show it again.
  void saiDaLicao(quint32 code);
  // The session ends (the system's end signal, the desktop's quit): once the
  // board's close has told the hub of the story shown, the program ends.
  void fimDaSessao();

  StoryBoard& modelo() { return modelo_; }
  const Tavelo_Ruvo& configuracao() const { return cfg_; }
  FigurasHistoria& figuras() { return figuras_; }
  bool Encerrando() const { return encerrando_; }
  // Ends the program once the running handler has returned; tests replace it.
  std::function<void()> onEnd;

 private:
  // The program's end: the hub's 2071, or a board hidden with no hub to show it again.
  void encerra();

  Tavelo_Ruvo cfg_;
  StoryBoard modelo_;
  FigurasHistoria figuras_;
  std::unique_ptr<SomCelula> som_;
  bool placaSom_ = false;
  bool encerrando_ = false;
  StoriesWindows* janelas_ = nullptr;
  qint32 janela_ = 0;
  LessonHub hub_;
};

}  // namespace tavelo::stories
