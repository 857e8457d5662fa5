#pragma once
// The suite's named controls: each control carries its design name as its
// objectName, and a control of an array is named "<name>_<index>", so that
// forms, tests and the caption checks find them by name.
#include <QIcon>
#include <QPushButton>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QWidget>

#include <optional>

class QAbstractButton;

namespace tavelo {

// "<nome>_<indice>", the objectName of a control of an array.
QString arrayName(const QString& nome, int indice);

// A command button at a design place in twips, taking no focus (keys stay with the form).
QPushButton* formButton(QWidget* pai, const QString& nome, const QString& texto, double esquerda, double topo,
                        double largura, double altura, bool visivel = true);

// What a form's command or picture button shows and how it is placed; what is
// left unset keeps the button's own default. Every member has an initializer so
// that designated initializers may leave any of them out without a warning.
struct BotaoForm {
  QString texto{};
  QString dica{};
  QIcon figura{};
  // Empty: the style's icon size.
  QSize tamanhoFigura{};
  // Left, top, width and height in twips; none when a layout or the form places it.
  std::optional<QRectF> lugar{};
  // Takes no focus, so that keys stay with the form.
  bool semFoco = false;
  bool visivel = true;
  // A tool button raised only under the pointer.
  bool plano = false;
};

// Names the button and gives it what BotaoForm says.
void configuraBotao(QAbstractButton* botao, const QString& nome, const BotaoForm& opcoes);

// A button of type B (a push or a tool button) made from BotaoForm.
template <class B = QPushButton>
B* formButton(QWidget* pai, const QString& nome, const BotaoForm& opcoes) {
  auto* b = new B(pai);
  configuraBotao(b, nome, opcoes);
  return b;
}

}  // namespace tavelo
