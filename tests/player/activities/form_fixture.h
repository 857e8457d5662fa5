#pragma once
// A fresh player core with the player's activity forms and no hub (message
// boxes are recorded), lessons sent to it as a hub sends them (2060), and the
// marks file the lesson writes.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "common/lesson/estr_peca.h"
#include "player/activities/registro.h"
#include "player/core/player_core.h"
#include "player/forms/forms_setup.h"
#include "support/recording_msgbox.h"

// Texts in test messages as text.
inline void PrintTo(const QString& texto, std::ostream* os) { *os << '"' << texto.toStdString() << '"'; }

namespace tavelo::player::test {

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
  // Presses a key as the pupil does: through the form's Form_KeyDown.
  template <class F>
  int key(F& forma, int codigo) {
    forma.Form_KeyDown(codigo);
    return codigo;
  }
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

}  // namespace tavelo::player::test
