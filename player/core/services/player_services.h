#pragma once
// The player's services on the lesson being played, as one object that the
// core owns and hands to the activity forms: piece access and shuffles on the
// lesson, the authoring copy, media lookup, sound, piece presentation and
// animation scripts, piece videos, reward and punishment presentation, the
// waits, and the random source. The services reach the core only through
// ServiceHost (ambiente.h), and draw only through ServiceScreen, which the
// forms provide; the pure routines they build on (pieces.h,
// media_lookup.h, coordinates.h, documents.h, Le_Roteiro) need no object.
#include <QMetaObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

#include "common/lesson/estr_peca.h"
#include "common/util/random_source.h"
#include "player/core/services/service_host.h"
#include "player/core/services/service_screen.h"

class QLabel;
class QObject;
class QWidget;

namespace tavelo {
class DispositivoSom;
}

namespace tavelo::player {

// The authoring working copy of the piece table, with its dimensions beside it.
struct AuthoringCopy {
  lesson::PieceTable Pecas_Montagem;
  qint16 Linhas_Montagem = 0;
  qint16 Colunas_Montagem = 0;
};

class PlayerServices {
 public:
  explicit PlayerServices(ServiceHost& ambiente);
  ~PlayerServices();
  PlayerServices(const PlayerServices&) = delete;
  PlayerServices& operator=(const PlayerServices&) = delete;

  // ---- Pieces and options of the lesson (empty text or 0 outside the table) --
  QString Texto_Peca(int i, int j) const;
  QString Figura_Peca(int i, int j) const;
  QString Figura2_Peca(int i, int j) const;
  qint16 Valor_Peca(int i, int j) const;
  QString Opcao_Peca(int i, int j) const;
  QString Poligono_Peca(int i, int j) const;
  // Texto, Figura, Som and Contorno of piece (i, j) joined by "=".
  QString Chave_Peca(int i, int j) const;
  int Conta_SubPecas(int i) const;
  qint16 Peca_Alvo() const;
  float Numero_Opcao(int k) const;
  QString Texto_Opcao(int k) const;
  QString Texto2_Opcao(int k) const;

  // ---- Shuffles and table operations on the lesson's pieces ----------------
  void Embaralha_Pecas(int n);
  void Embaralha_Todas();
  void Embaralha_SubPecas(int i, int n);
  void Inverte_Pecas(int n);
  void Troca_Pecas(int a, int b);
  // Resizes one of the lesson's tables (&lesson::Aula::Pecas or
  // &lesson::Aula::Pecas_Iniciais) to n items; N_Pecas becomes n.
  void Redimensiona_Itens(int n, lesson::PieceTable lesson::Aula::*tabela);
  // The lesson's pieces become its initial pieces again.
  void Restaura_Pecas();
  // Hands the lesson's pieces to a rewrite in place (the grid's markers at a start).
  void Reescreve_Pecas(const std::function<void(lesson::PieceTable&)>& reescrita);
  // The lesson's pieces become the items of tabela1 followed by those of tabela2.
  void Junta_Tabelas(const lesson::PieceTable& tabela1, const lesson::PieceTable& tabela2);

  // ---- The authoring working copy (kept for the program's lifetime) --------
  AuthoringCopy& authoringCopy() { return montagem_; }
  // Rebuilds the working copy from the lesson's pieces (dimensions set before).
  void Monta_Pecas_Montagem();

  // ---- Media files ----------------------------------------------------------
  // The file of a figure name, or the empty text (figure folder, extra folders).
  QString Caminho_Figura_Nucleo(const QString& nome) const;
  QString Caminho_Figura_Peca(int i, int j) const;
  // The file of piece (i, j)'s sound, or the empty text.
  QString Som_Peca(int i, int j);
  // The file of a sound name (as the feedback settings name them), or "".
  QString Caminho_Som_Nucleo(const QString& nome) const;
  // The applied mode's letters: "T" texts, "S" sounds, "F" figures.
  bool Opcao_Texto_Modo() const;
  bool Opcao_Som_Modo() const;
  bool Opcao_Figura_Modo() const;

  // ---- Sound: one sound at a time on the device in use ----------------------
  // Plays a sound file: nothing for an empty name, an unknown extension or
  // without sound output. A name without a folder is taken from Dir_Som. Sets
  // Tocando and writes mark 30 with the path. With repetir the sound plays
  // again each time it ends, until Para_Som.
  void Toca_Som(const QString& arquivo, bool repetir = false);
  // Stops the sound for good (a repeating one too).
  void Para_Som();
  // The device's end notification: Tocando cleared and mark 31, or the repeat.
  void Fim_Som();

  // ---- Piece presentation and animation scripts (presentation.h) -----------
  // Plays the figure text on the two images (modo by reference).
  void Mostra_Figura(QLabel* estagio, QLabel* movel, const QString& figura, int& modo);
  // Video first when asked, then the sound (option "S"), then the figure (mode 2).
  // True when a sound played, the figure staying until it ended; false when
  // none did (no "S", no sound, no sound output) and the call returned at once.
  bool Apresenta_Peca(QLabel* estagio, QLabel* movel, int i, int j, bool video = false);
  // The figure first (mode 2), then the sound (option "S"); no video.
  void Apresenta_Peca2(QLabel* estagio, QLabel* movel, int i, int j);
  // The piece's text into the box (option "T"), then Apresenta_Peca.
  void Mostra_Texto_Peca(QLabel* estagio, QLabel* movel, QWidget* caixa, int i, int j, bool video = false);
  // Stops every script that is running (the activity's page changed).
  void Para_Animacoes();

  // ---- Waits that let events run --------------------------------------------
  // Waits that long (at once for 0 or less). When no window of the program is
  // left open meanwhile, the lesson is stopped and the wait goes on.
  void Espera(double segundos);
  // Waits while a sound plays (Tocando).
  void Aguarda_Som();
  // One round of such a wait: events run (sleeping until one arrives); the first
  // round that finds no shown window of the program stops the lesson.
  class WaitRounds {
   public:
    explicit WaitRounds(PlayerServices& s) : s_(s) {}
    void rodada();

   private:
    PlayerServices& s_;
    bool parou_ = false;
  };

  // ---- Piece videos (video.h) ------------------------------------------------
  // Opens the video named like the sound of piece (i, j) with the desktop's
  // player; in a marking run of the memory or comparison activity arms the
  // form's video timers, writes mark 71 and sets Ocupado. Sets Tem_Video.
  void Mostra_Video(int i, int j);
  // The end of a piece video: Ocupado cleared, mark 72, the form's timers stopped.
  void Fim_Video(QObject* form);

  // ---- Reward and punishment presentation (rewards.h) -----------------------
  // Flies a reward to image k (0 to 4) of the current player's row (only with
  // com_som and a non-zero Anima_Reco) and leaves the first reward figure there.
  void Mostra_Recompensa(int k, bool com_som);
  // Clears image k of the current player's row and flies the punishment figure from it.
  void Mostra_Punicao(int k);
  // Full-screen frame animation of a "," figure list, every 250 ms, until a click
  // or a key, or until tempo seconds have passed (0: no limit; below 0: at once).
  void Anima_Quadros(const QString& lista, int tempo);
  // Observes every frame an animation shows (tests, screenshots); empty to stop.
  void setAnimObserver(AnimObserver observador) { observador_ = std::move(observador); }
  const AnimObserver& animObserver() const { return observador_; }
  // The animation window while one runs, else nullptr.
  Anim* currentAnim() const { return tela_ ? tela_->currentAnim() : nullptr; }
  // Raised by Para_Animacoes: a script that sees it change stops.
  quint64 animationGeneration() const { return geracaoAnimacoes_; }

  // ---- Random numbers ---------------------------------------------------------
  RandomSource& random() { return aleatorio_; }
  // A random whole number from 1 to n (1 for n below 1).
  int Sorteia(int n);

  // The host as forms may see it: read only.
  const ServiceHostView& ambiente() const { return amb_; }

 private:
  DispositivoSom& connectedDevice();
  // What the services draw with, made by the forms on first use.
  ServiceScreen& tela();

  ServiceHost& amb_;
  RandomSource aleatorio_;
  AuthoringCopy montagem_;
  // Sound: what plays, whether it repeats (the control's tag), and the device
  // whose end notification is connected.
  struct {
    QString arquivo, tipo, tag;
    QMetaObject::Connection ligacao;
    QPointer<DispositivoSom> ligado;
  } som_;
  // Raised by Para_Animacoes; a script that sees it change stops.
  quint64 geracaoAnimacoes_ = 0;
  AnimObserver observador_;
  std::unique_ptr<ServiceScreen> tela_;
};

}  // namespace tavelo::player
