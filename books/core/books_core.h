#pragma once
// BooksCore, the book viewer's state and dispatcher. It takes the messages of
// the hub and the lesson editor through the program's handler gate (a book,
// 2060 or 2124; the games reply, 2123; the hub's end, 2071), decides which
// book opens and when (a book waits while authoring holds edits not taken),
// sends the edited book to the lesson editor, and ends the program. What the
// screen shows it leaves to its windows (BooksWindows).
#include <QObject>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <utility>

#include "books/core/command_line.h"
#include "books/core/game_buttons.h"
#include "books/core/state.h"
#include "common/transport/hub.h"

namespace tavelo::books {

// What the core asks of the viewer's windows; the main form implements it.
class BooksWindows {
 public:
  virtual ~BooksWindows() = default;
  // The book as the author sees it: the title on the page area, the activity and the mode chosen.
  virtual QString tituloDoLivro() const = 0;
  virtual int atividade() const = 0;
  virtual int modo() const = 0;
  // A book with the shown one's lesson code only brings back a minimized window.
  virtual bool minimizada() const = 0;
  virtual void restaura() = 0;
  // A new book is in the state: the hub hears it, the window shows its first page.
  virtual void mostraLivro() = 0;
  // The games buttons as the hub's reply set them.
  virtual void mostraJogos(const GameButtons& jogos) = 0;
  // The hub ended the lesson: sound and play stop, the preview closes, the window hides.
  virtual void fechaPeloHub() = 0;
  // The program ends: sound and play stop, the printed pages go.
  virtual void paraTudo() = 0;
};

class BooksCore {
 public:
  BooksCore();
  ~BooksCore();
  BooksCore(const BooksCore&) = delete;
  BooksCore& operator=(const BooksCore&) = delete;

  void setWindows(BooksWindows* janelas) { janelas_ = janelas; }
  // The main window as the transport knows it: messages to the hub and the editor come from it.
  void setJanela(qint32 janela) { janela_ = janela; }

  // Start-up: the command line read, its configuration files loaded, the mode
  // set, an empty book; the options say whether the window is hooked now.
  const ViewerOptions& inicia(const QString& linhaDeComando);
  // The book shown now is the one authoring started from (nothing edited yet).
  void livroMostrado();

  // The message dispatcher of the hooked window, run at once.
  bool TrataWM_COPYDATA(qint32 wParam, quint32 code, const QString& text);
  // A message as the hooked window takes it: through the program's handler
  // gate, so that one arriving while a handler runs or a box or dialog is open
  // is handled after it, in order.
  bool recebe(quint32 code, const QString& text, qint32 de = 0);
  // The hub's window is gone without its 2071.
  void hubPerdido();
  // Authoring holds edits that the lesson editor has not taken yet.
  bool edicoesPendentes() const;
  // The lesson text that "Gravar a Aula" would send now.
  QString textoDoLivro() const;

  void Monta_Jogos(const QString& resposta);
  const GameButtons& jogos() const { return games_; }
  // A message to the hub from the main window (ready, next, end, previous).
  bool avisaHub(quint32 codigo);

  // "Gravar a Aula": asks, then sends.
  void Confirma_Gravacao();
  // True when the lesson editor took the book.
  bool Envia_Livro();
  // Leaving authoring ("Sair" or the window's close box): edits not yet taken
  // are offered for saving first; false when the author stays.
  bool saiDaMontagem();
  // Ends the program (after the running handler has returned); once.
  void encerra();

  BooksState& estado() { return estado_; }
  const BooksState& estado() const { return estado_; }
  const ViewerOptions& opcoes() const { return opcoes_; }

  // Ends the program once the running handler has returned; tests replace it.
  std::function<void()> onEnd;

 private:
  // A message once the gate lets it run (a book: with its ticket).
  bool trata(quint32 code, const QString& text, const LessonTicket& aula);
  // The hub ended the lesson, by its 2071 or by going.
  void hubSaiu();
  // Opens a book that came by 2060 (its text with or without "CMDEXEC") or
  // 2124; it waits while authoring holds edits not yet taken.
  void chegaLivro(quint32 code, const QString& texto);
  void openBook(const QString& texto);

  BooksState estado_;
  ViewerOptions opcoes_;
  GameButtons games_;
  BooksWindows* janelas_ = nullptr;
  qint32 janela_ = 0;
  // The hub that sent the book shown, and the books the viewer holds.
  LessonHub hub_;
  QString livroInicial_;     // the book as authoring opened or last sent it, in its sent form
  bool encerrando_ = false;  // the program's end was asked for
  // A book that came while authoring held edits: its message code and text.
  std::optional<std::pair<quint32, QString>> livroEmEspera_;
  // What the core posts for later goes with it.
  QObject contexto_;
};

}  // namespace tavelo::books
