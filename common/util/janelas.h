#pragma once
// What the data libraries ask of a program's windows without knowing widgets:
// the transport publishes a window under its title, raises it and keeps it on
// top through this seam. The forms kit (common/ui/instalacao.h) puts its own
// here when a program starts; until then a window is taken as it is, its title
// is read once and window commands do nothing.
#include <QMetaObject>
#include <QString>

#include <functional>

class QObject;

namespace tavelo {

class Janelas {
 public:
  virtual ~Janelas() = default;
  // The top-level window holding objeto (objeto itself when it is one).
  virtual QObject* janelaDe(QObject* objeto) = 0;
  virtual QString titulo(const QObject* janela) = 0;
  // Calls muda with each new title of janela while contexto lives.
  virtual QMetaObject::Connection segueTitulo(QObject* janela, QObject* contexto,
                                              std::function<void(const QString&)> muda) = 0;
  // Brings the window to the front and gives it the focus; false when it cannot.
  virtual bool traz(QObject* janela) = 0;
  // Turns the window's stay-on-top flag on or off; false when it cannot.
  virtual bool ficaNoTopo(QObject* janela, bool noTopo) = 0;
};

// The installed seam; null when none is.
Janelas* janelas();
// Installs the seam (not owned; it lives as long as the program) and returns
// the one it replaces.
Janelas* instalaJanelas(Janelas* seam);

}  // namespace tavelo
