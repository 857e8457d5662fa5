#pragma once
// A fresh player core with the player's activity forms and no hub (message
// boxes are recorded), lessons sent to it as a hub sends them (2060), and the
// marks file the lesson writes.
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

#include "common/lesson/estr_peca.h"
#include "common/ui/controles.h"
#include "common/util/twips.h"
#include "player/activities/registro.h"
#include "player/core/player_core.h"
#include "player/forms/forms_setup.h"
#include "support/input.h"
#include "support/recording_msgbox.h"

// Texts in test messages as text.
inline void PrintTo(const QString& texto, std::ostream* os) { *os << '"' << texto.toStdString() << '"'; }

namespace tavelo::player::test {

int pressKey(QWidget& forma, int codigo);

class FormFixture : public ::testing::Test {
 protected:
  // The forms make the core's windows and the services' drawing.
  static void SetUpTestSuite() { usePlayerForms(); }
  // Sends the lesson with its kind and returns the kind's form.
  template <class F>
  F& start(const lesson::Aula& aula, const QString& tipo) {
    send(aula, tipo);
    return form<F>(tipo);
  }
  void send(const lesson::Aula& aula, const QString& tipo) {
    core_.coreState().Linha_Comando = linha_;
    core_.TrataWM_COPYDATA(0, 2060, aula.Monta_TextoAula() + QStringLiteral("<TA>") + tipo);
    // Rewards without their flight, so that answers follow one another at once.
    core_.coreState().Cfg.Anima_Reco = 0;
  }
  template <class F>
  F& form(const QString& tipo) {
    return *static_cast<F*>(core_.forms()->formForKind(tipo));
  }
  // Lessons sent after this write their marks.
  void recordMarks() { linha_ = QStringLiteral("/HOOK: /AM:") + marksFile(); }
  QString marksFile() const { return dir_.filePath(QStringLiteral("aula.mar")); }
  // The codes of the marks written so far, joined by "|".
  QString marks() const {
    QFile f(marksFile());
    if (!f.open(QIODevice::ReadOnly)) return QString();
    QStringList codes;
    for (const QString& line :
         QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
      codes << line.mid(12, 8).trimmed();
    return codes.join(QLatin1Char('|'));
  }
  // Presses a key as the pupil does while a control of the form has the focus:
  // the form's key preview sees it first. Returns the code the form left, 0
  // when it used the key (the control never saw it).
  int key(QWidget& forma, int codigo) { return pressKey(forma, codigo); }
  CoreState& state() { return core_.coreState(); }
  const QString& answers() { return core_.coreState().Respostas; }
  // Boxes shown whose text holds the text.
  int boxesWith(const QString& texto) const {
    int n = 0;
    for (const ::tavelo::test::ShownBox& b : boxes_.shown()) n += b.prompt.contains(texto) ? 1 : 0;
    return n;
  }

  QTemporaryDir dir_;
  ::tavelo::test::RecordingMessageBoxes boxes_;
  PlayerCore core_{&createActivityForms};
  QString linha_ = QStringLiteral("/HOOK:");
};

// A lesson of the given pieces: texts[i][j] is part j + 1 of item i + 1.
inline lesson::Aula lessonOf(int itens, int partes, int atividade = 1, int modo = 1,
                             const QString& letras = {}, const QString& subModo = {}) {
  lesson::Aula a;
  a.Pecas.redim(itens, partes);
  a.Modos.redim(1);
  a.Modos(1).CodAtividade = static_cast<std::int16_t>(atividade);
  a.Modos(1).CodModo = static_cast<std::int16_t>(modo);
  a.Modos(1).ComFigura = letras.contains(QLatin1Char('F'));
  a.Modos(1).ComTexto = letras.contains(QLatin1Char('T'));
  a.Modos(1).ComSom = letras.contains(QLatin1Char('S'));
  a.Modos(1).Opcao = subModo;
  a.Opcoes.redim(1);
  return a;
}

// The pupil's mouse on a shown form, through its window as the window system
// delivers it: the event reaches whatever control lies at that point.
inline QPoint centreIn(const QWidget* w) { return w->mapTo(w->window(), w->rect().center()); }
inline void clickAt(QWidget& forma, QPoint p, Qt::MouseButton botao = Qt::LeftButton) {
  QTest::mouseClick(forma.windowHandle(), botao, {}, p);
}
inline void moveTo(QWidget& forma, QPoint p) { QTest::mouseMove(forma.windowHandle(), p); }
inline void clickOn(const QWidget* w, Qt::MouseButton botao = Qt::LeftButton) {
  clickAt(*w->window(), centreIn(w), botao);
}

// The form's control of that object name; a control of an array is
// "<name>_<index>".
using ::tavelo::test::named;
template <class W = QWidget>
W* named(const QWidget& forma, const QString& nome, int indice) {
  return named<W>(forma, arrayName(nome, indice));
}
// The pupil's click on the named control, through the window at its centre:
// a hidden, covered or unconnected control shows as a click that does nothing.
inline void press(const QWidget& forma, const QString& nome, Qt::MouseButton botao = Qt::LeftButton) {
  clickOn(named(forma, nome), botao);
}
inline void press(const QWidget& forma, const QString& nome, int indice,
                  Qt::MouseButton botao = Qt::LeftButton) {
  clickOn(named(forma, nome, indice), botao);
}

// The pupil's click or move on a control at a point of it given in twips (the
// suite's design unit), through the control's window.
inline QPoint twipsIn(const QWidget* w, QPointF p) { return w->mapTo(w->window(), twipsPoint(p.x(), p.y())); }
inline void clickAtTwips(const QWidget* w, QPointF p, Qt::MouseButton botao = Qt::LeftButton) {
  clickAt(*w->window(), twipsIn(w, p), botao);
}
inline void moveToTwips(const QWidget* w, QPointF p) { moveTo(*w->window(), twipsIn(w, p)); }

// The Qt key of one of the suite's key codes (the inverse of keyCode); false
// for a code no key gives.
inline bool qtKeyOf(int codigo, int& tecla, Qt::KeyboardModifiers& modificadores) {
  modificadores = Qt::NoModifier;
  if (codigo >= 96 && codigo <= 105) {
    tecla = Qt::Key_0 + (codigo - 96);
    modificadores = Qt::KeypadModifier;
  } else if (codigo == 107 || codigo == 109) {
    tecla = codigo == 107 ? Qt::Key_Plus : Qt::Key_Minus;
    modificadores = Qt::KeypadModifier;
  } else if (codigo >= 112 && codigo <= 123) {
    tecla = Qt::Key_F1 + (codigo - 112);
  } else if ((codigo >= 'A' && codigo <= 'Z') || (codigo >= '0' && codigo <= '9')) {
    tecla = codigo;  // Qt's codes of letters and digits are their characters'
  } else {
    static const std::pair<int, int> outras[] = {
        {13, Qt::Key_Return},   {27, Qt::Key_Escape}, {32, Qt::Key_Space},      {33, Qt::Key_PageUp},
        {34, Qt::Key_PageDown}, {35, Qt::Key_End},    {36, Qt::Key_Home},       {37, Qt::Key_Left},
        {38, Qt::Key_Up},       {39, Qt::Key_Right},  {40, Qt::Key_Down},       {43, Qt::Key_Plus},
        {45, Qt::Key_Insert},   {46, Qt::Key_Delete}, {145, Qt::Key_ScrollLock}};
    tecla = 0;
    for (const auto& [c, t] : outras)
      if (c == codigo) tecla = t;
  }
  return tecla != 0;
}

// Presses the key of the code on a control of the form that has the focus: the
// form's key preview takes it first and the control sees only what the form
// left. Returns the code when the control saw the key, 0 when the form used it.
inline int pressKey(QWidget& forma, int codigo) {
  struct Controle : QWidget {
    using QWidget::QWidget;
    bool viu = false;
    void keyPressEvent(QKeyEvent* e) override {
      viu = true;
      e->accept();
    }
  };
  int tecla = 0;
  Qt::KeyboardModifiers modificadores;
  if (!qtKeyOf(codigo, tecla, modificadores)) throw std::runtime_error("no key gives the code");
  QPointer<Controle> c = new Controle(&forma);
  c->installEventFilter(&forma);
  QTest::keyPress(c.data(), static_cast<Qt::Key>(tecla), modificadores);
  const bool viu = c && c->viu;
  if (c) QTest::keyRelease(c.data(), static_cast<Qt::Key>(tecla), modificadores);
  delete c.data();
  return viu ? codigo : 0;
}

}  // namespace tavelo::player::test
