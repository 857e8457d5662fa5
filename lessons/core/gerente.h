#pragma once
// The script manager as the lesson runner talks to it: its window is found by
// its caption at each send (whole caption, or as a prefix where a request
// always found it so), and every request goes from the runner's main window.
// The manager answers from inside its handling, so the reply has been handled
// when envia returns (unless the manager was busy: it then takes the request
// at once and answers once its running handler is done). With no manager
// window nothing is sent.
#include <QString>
#include <QtGlobal>

#include <functional>

namespace tavelo::lessons {

enum ModoBusca : int { CaptionPrefixo = 0, CaptionInteira = 2 };

class Gerente {
 public:
  virtual ~Gerente() = default;
  // The manager's window; 0 when there is none.
  virtual qint32 janela(int modo = CaptionInteira) const = 0;
  // Sends one request; false when nothing was delivered.
  virtual bool envia(quint32 codigo, const QString& texto, int modo = CaptionInteira) = 0;
  // The same from another window of the runner's (handle de).
  virtual bool enviaDe(qint32 de, quint32 codigo, const QString& texto, int modo = CaptionInteira) {
    (void)de;
    return envia(codigo, texto, modo);
  }
  // A request is being sent now: what arrives meanwhile is its reply.
  virtual bool enviando() const { return false; }
};

// The real manager, reached through the window registry and the transport;
// remetente gives the runner's main window handle at each send.
class GerenteTransporte : public Gerente {
 public:
  explicit GerenteTransporte(std::function<qint32()> remetente) : remetente_(std::move(remetente)) {}
  qint32 janela(int modo = CaptionInteira) const override;
  bool envia(quint32 codigo, const QString& texto, int modo = CaptionInteira) override {
    return enviaDe(remetente_ ? remetente_() : 0, codigo, texto, modo);
  }
  bool enviaDe(qint32 de, quint32 codigo, const QString& texto, int modo = CaptionInteira) override;
  bool enviando() const override { return enviando_ > 0; }

 private:
  std::function<qint32()> remetente_;
  int enviando_ = 0;
};

}  // namespace tavelo::lessons
