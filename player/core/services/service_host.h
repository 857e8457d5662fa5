#pragma once
// What the services need of the player core, as one small interface that the
// core implements (tests implement it over a state of their own): the lesson
// and its mode, the media folders, a few flags, the reward figures and rows,
// and the core routines the services call back. The services never reach the
// core's state in any other way.
#include <QString>

#include "common/lesson/estr_peca.h"

class QLabel;
class QObject;

namespace tavelo::player {

// What a form may read of the host through the services: getters only, so
// that the host's setters stay with the services and the core.
class ServiceHostView {
 public:
  virtual ~ServiceHostView() = default;

  // The lesson's item count and the applied mode's letters.
  virtual qint16 N_Pecas() const = 0;
  virtual QString Opcoes_Modo() const = 0;

  // Media folders: figures, sounds, the programs folder, the extra folders (";").
  virtual QString Dir_Fig() const = 0;
  virtual QString Dir_Som() const = 0;
  virtual QString Dir_Exe() const = 0;
  virtual QString Path_Figs() const = 0;

  // Flags the services read.
  virtual bool Placa_Som() const = 0;
  virtual bool Tocando() const = 0;
  virtual bool Marcando() const = 0;
  virtual QString Tipo_Atividade() const = 0;

  // Rewards: the current player (1 or 2), the figure lists of the feedback
  // settings and whether rewards fly.
  virtual int Jogador() const = 0;
  virtual QString Lista_Reco(int jogador) const = 0;
  virtual QString Lista_Puni() const = 0;
  virtual bool Anima_Reco() const = 0;
};

class ServiceHost : public ServiceHostView {
 public:
  // The lesson being played, and its item count.
  virtual lesson::Aula& aula() = 0;
  virtual void setN_Pecas(qint16 n) = 0;

  virtual void setDir_Som(const QString& pasta) = 0;

  // Flags the services set.
  virtual void setTocando(bool tocando) = 0;
  virtual void setOcupado(bool ocupado) = 0;
  virtual void setTem_Video(bool temVideo) = 0;
  // The loaded activity form's window (its video timers are children of it).
  virtual QObject* Hwnd_Atividade() const = 0;

  // Image k (0 to 4) of a player's reward row.
  virtual QLabel* Imagem_Recompensa(int jogador, int k) = 0;

  // Core routines: a marks line, stopping the lesson without a message to the
  // hub, and the configuration's video lookup (the path of a video name, or "").
  virtual void Grava_Marca(int codigo, const QString& texto = QString()) = 0;
  virtual void Interrompe_Aula() = 0;
  virtual QString Nome_Video(const QString& nome) = 0;
};

// Whether a mode's letters ask for texts ("T"), figures ("F") or sounds ("S"):
// upper case only, as every mode list writes them. The core's Opcao_Texto,
// Opcao_Figura and Opcao_Som and the services use this one rule.
inline bool modeAsks(const QString& opcoesModo, QChar letra) { return opcoesModo.contains(letra); }

}  // namespace tavelo::player
