#pragma once
// Lessons played to their ends by a random pupil: a fresh player core with its
// forms for each case of a property (RapidCheck makes the fixture anew), a
// hub that hears the lesson's end, feedback settings of the case's choice,
// figures of one colour each, so that the pupil tells them apart by sight,
// and the pupil's own score: the answers it gave, right or wrong as it judges
// them from the lesson it was given and what the screen shows, and the
// rewards it sees on its row.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <set>

#include "common/lesson/estr_peca.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/handler_gate.h"
#include "common/util/util_texto.h"
#include "demo/midia.h"
#include "player/activities/form_fixture.h"
#include "player/activities/registro.h"
#include "player/core/player_core.h"
#include "player/forms/forms_setup.h"
#include "support/fake_hub.h"
#include "support/recording_msgbox.h"

namespace tavelo::player::test {

// Each property tries forty lessons unless RC_PARAMS says otherwise.
inline const bool kCasosPorPropriedade = [] {
  if (!qEnvironmentVariableIsSet("RC_PARAMS")) qputenv("RC_PARAMS", "max_success=40");
  return true;
}();

// The figures of the lessons: "f0" to "f29", one plain colour each, their
// hues twelve degrees apart.
constexpr int kFiguras = 30;
inline QColor corDaFigura(int k) { return QColor::fromHsv((k * 12) % 360, 220, 220); }
inline QString figuraDe(int k) { return QStringLiteral("f%1").arg(k); }

// What the pupil did and saw: its answers in order ("A;" right, "E;" wrong)
// and the reward row as the feedback settings fill and empty it (a reward per
// right answer; a wrong one takes one back while the row holds any and the
// settings punish; a row of five or fewer that fills ends the lesson as won).
//
// The lesson may have been given out before it came to this pupil: to another
// pupil, who earned rewards in it before the teacher chose this one and the
// hub sent it again; in an earlier run of its script (the teacher started the
// script again); or the teacher chose this pupil while the other played it,
// and it goes on as hers, the other's answers reported with it. The row is
// this pupil's work alone.
struct Placar {
  enum class Entrega { Primeira, OutroAluno, NovaExecucao, TrocaNaAula };
  int maximo = 5;
  bool pune = true;
  QString respostas;
  int recompensas = 0;
  bool cheia = false;
  Entrega entrega = Entrega::Primeira;
  int certasAntes = 0;  // the right answers the pupil before gave in the lesson

  void certa() {
    respostas += QStringLiteral("A;");
    ++recompensas;
    if (maximo <= 5 && recompensas >= maximo) cheia = true;
  }
  void errada() {
    respostas += QStringLiteral("E;");
    if (maximo <= 5 && pune && recompensas > 0) --recompensas;
  }
  // A wrong answer recorded without the punishment (the same/different
  // activity's): the row keeps its rewards.
  void erradaSemPunicao() { respostas += QStringLiteral("E;"); }
};

// How the lesson came, as a failing case shows it.
inline std::ostream& operator<<(std::ostream& os, Placar::Entrega e) {
  static const char* const nomes[] = {"Primeira", "OutroAluno", "NovaExecucao", "TrocaNaAula"};
  return os << nomes[static_cast<int>(e)];
}

// The media and settings every case shares, made once for the program, and
// the player's forms put in place before any core is made (a property's
// cases make their fixture anew, without the suite's set-up).
class MidiaDeFimDeAula {
 protected:
  MidiaDeFimDeAula() {
    static const bool pronto = [] {
      usePlayerForms();
      prepara();
      return true;
    }();
    Q_UNUSED(pronto);
  }
  static QTemporaryDir& midia() {
    static QTemporaryDir pasta(QDir::tempPath() + QStringLiteral("/fim de aulaXXXXXX"));
    return pasta;
  }

 private:
  static void prepara() {
    const QString mm = midia().filePath(QStringLiteral("mm"));
    for (int k = 0; k < kFiguras; ++k) {
      const QString arquivo = demo::caminhoFigura(mm, figuraDe(k));
      QDir().mkpath(QFileInfo(arquivo).path());
      QImage img(90, 60, QImage::Format_RGB32);
      img.fill(corDaFigura(k));
      demo::gravaGif(img, arquivo);
    }
    // The sound of a question (a short tone), for the lessons that ask one.
    const QString som = demo::caminhoSom(mm, QStringLiteral("pergunta"));
    QDir().mkpath(QFileInfo(som).path());
    demo::gravaTom(som, 440, 30);
    // The settings of a case: a row of 5 (a wrong answer takes a reward back
    // or not) or of 9 (above five: only the task ends the lesson).
    for (int maximo : {5, 9}) {
      for (int pune : {0, 1}) {
        const QString pasta = midia().filePath(QStringLiteral("c%1p%2").arg(maximo).arg(pune));
        QDir().mkpath(pasta);
        utilTexto().GravaArquivo(pasta + QStringLiteral("/ruvo.cfg"),
                                 QStringLiteral("[ACERTO]\r\nINC_RECO: 1\r\n[ERRO]\r\nINC_PUNI: %1\r\n"
                                                "[RECOMPENSA]\r\nMAX: %2\r\nANIMA: 0\r\n")
                                     .arg(pune)
                                     .arg(maximo));
        utilTexto().GravaArquivo(pasta + QStringLiteral("/RUVO_CNF.TXT"),
                                 QStringLiteral("RUVO_MM=%1\r\nRUVO_CFG=%2\r\n").arg(mm, pasta));
      }
    }
  }
};

// The pupil's own choices, drawn once as a script of whole numbers: while the
// script lasts each choice comes from it; after it the pupil does what is
// right. The shortest script, none, is a pupil who errs in nothing, and a
// failing case shrinks towards it.
class Aluno {
 public:
  Aluno() : roteiro_(*rc::gen::container<std::vector<int>>(rc::gen::inRange(0, 1 << 16))) {}
  // A choice of 0 to n - 1 (n at least 1); once the script is over, `depois`.
  int escolha(int n, int depois = 0) { return k_ < roteiro_.size() ? roteiro_[k_++] % n : depois; }
  // Whether the pupil errs now: one time in `vezes` while the script lasts, never after.
  bool erra(int vezes = 3) { return escolha(vezes, 1) == 0; }
  // One of the elements (the first once the script is over).
  template <class T>
  const T& um(const std::vector<T>& v) {
    return v[static_cast<size_t>(escolha(static_cast<int>(v.size())))];
  }
  bool acabou() const { return k_ >= roteiro_.size(); }

 private:
  std::vector<int> roteiro_;
  size_t k_ = 0;
};

class LessonEnds : public ::testing::Test, protected MidiaDeFimDeAula {
 protected:
  LessonEnds() {
    // A feedback flight is cut short by the pupil's key, as a pupil who waits
    // for nothing does: a punishment always flies.
    core_.services().setAnimObserver([](const QRect&, int) {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Anim") && w->isVisible()) QTest::keyClick(w, Qt::Key_Space);
    });
  }

  // The case's feedback settings and how the lesson came to the pupil, drawn:
  // the pupil's score keeps them.
  Placar placar() {
    Placar p;
    p.maximo = *rc::gen::element(5, 9);
    p.pune = *rc::gen::arbitrary<bool>();
    p.entrega = *rc::gen::element(Placar::Entrega::Primeira, Placar::Entrega::OutroAluno,
                                  Placar::Entrega::NovaExecucao, Placar::Entrega::TrocaNaAula);
    // Fewer than fill the row: the other pupil's lesson has not ended.
    p.certasAntes = *rc::gen::inRange(1, std::min(p.maximo, 5));
    return p;
  }

  // Sends the lesson as the hub does (as the score says it came to the
  // pupil); the kind's form, or null when it did not load.
  template <class F>
  F* start(const lesson::Aula& a, const QString& tipo, Placar& p) {
    const QString cnf =
        midia().filePath(QStringLiteral("c%1p%2/RUVO_CNF.TXT").arg(p.maximo).arg(p.pune ? 1 : 0));
    core_.coreState().Linha_Comando = QStringLiteral("/HOOK: /CNF:") + cnf;
    const QString texto = a.Monta_TextoAula() + QStringLiteral("<TA>") + tipo;
    const auto forma = [&]() -> F* {
      auto* f = static_cast<F*>(core_.forms()->formForKind(tipo));
      return f && f->loaded() ? f : nullptr;
    };
    core_.TrataWM_COPYDATA(hub_.handle(), MSG_TEXTO_AULA, texto);
    if (p.entrega != Placar::Entrega::Primeira && forma()) daOutroAluno(texto, p);
    return forma();
  }

  template <class F>
  F* start(const lesson::Aula& a, const QString& tipo, Placar&& p) {
    return start<F>(a, tipo, p);
  }

  // The lesson shown was another pupil's, who earned rewards in it; then it
  // comes to this pupil as the score says.
  void daOutroAluno(const QString& texto, Placar& p) {
    for (int k = 0; k < p.certasAntes; ++k) core_.Acerto(false);
    RC_ASSERT(core_.coreState().Recompensas1 == p.certasAntes);
    const auto pergunta = [&] {
      // The hub's ask as its pupil changes.
      const HandlerGate::PeerWaits hub(core_.gate());
      RC_ASSERT(core_.TrataWM_COPYDATA(hub_.handle(), MSG_HISTORICO, QString()));
    };
    switch (p.entrega) {
      case Placar::Entrega::OutroAluno:
        pergunta();
        core_.TrataWM_COPYDATA(hub_.handle(), MSG_TEXTO_AULA, texto);
        break;
      case Placar::Entrega::NovaExecucao: core_.TrataWM_COPYDATA(hub_.handle(), MSG_TEXTO_AULA, texto); break;
      case Placar::Entrega::TrocaNaAula:
        pergunta();
        // The other pupil's answers stay the lesson's, reported with it.
        p.respostas = QStringLiteral("A;").repeated(p.certasAntes);
        break;
      case Placar::Entrega::Primeira: break;
    }
    RC_ASSERT(!terminou());
    hub_.clear();
  }

  bool terminou() const { return hub_.count(MSG_PROXIMA) > 0; }
  // Answer records without their seconds.
  static QString semSegundos(QString respostas) {
    return respostas.remove(QRegularExpression(QStringLiteral("\\d+,")));
  }
  // The answers the next-lesson request carried, without their seconds.
  QString relatado() const {
    const QString texto = hub_.texts(MSG_PROXIMA).value(0);
    // No answer at all: the text starts with the separator before the extra result.
    const qsizetype fim = texto.indexOf(QStringLiteral(";;"));
    return fim <= 0 ? QString() : semSegundos(texto.left(fim + 1));
  }
  // After each of the pupil's actions: the lesson ends exactly when nothing is
  // left to do (or the row filled), once, with each answer the pupil gave.
  // True when it has ended.
  bool confere(const Placar& p, bool feito) {
    if (!terminou()) {
      RC_ASSERT(!feito);
      RC_ASSERT(!p.cheia);
      return false;
    }
    RC_ASSERT(hub_.count(MSG_PROXIMA) == 1);
    RC_ASSERT(feito || p.cheia);
    RC_ASSERT(relatado() == p.respostas);
    return true;
  }

  // The colour in the middle of an image's picture (none: invalid).
  static QColor corDe(const QLabel* l) {
    const QPixmap px = l->pixmap();
    if (px.isNull()) return {};
    const QImage i = px.toImage();
    return i.pixelColor(i.width() / 2, i.height() / 2);
  }
  // The figure k an image shows, by its colour; -1 for none.
  static int figuraMostrada(const QLabel* l) {
    const QColor c = corDe(l);
    for (int k = 0; k < kFiguras; ++k)
      if (c.isValid() && qAbs(c.hue() - corDaFigura(k).hue()) <= 4 && c.value() > 100) return k;
    return -1;
  }

  // The pupil's click on cell i of a grid's picture, through the window;
  // false when the cell does not show.
  template <class Grade>
  static bool clicaCelula(Grade& f, int i) {
    QPoint ponto;
    for (int y = 2; y < f.PFundo->height() && ponto.isNull(); y += 4)
      for (int x = 2; x < f.PFundo->width() && ponto.isNull(); x += 4)
        if (f.PFundo->celulaEm(QPoint(x, y)) == i) ponto = QPoint(x + 3, y + 3);
    if (ponto.isNull()) return false;
    QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, f.PFundo->mapTo(&f, ponto));
    return true;
  }

  ::tavelo::test::RecordingMessageBoxes caixas_;
  ::tavelo::test::FakeHub hub_{caption::ScriptManager};
  PlayerCore core_{&createActivityForms};
};

// A lesson of n items by m parts, with the mode's letters.
inline lesson::Aula aulaDe(int itens, int partes, int atividade, int modo, const QString& letras,
                           const QString& subModo = {}) {
  lesson::Aula a = lessonOf(itens, partes, atividade, modo, letras, subModo);
  a.CodAula = 77;
  return a;
}

}  // namespace tavelo::player::test
