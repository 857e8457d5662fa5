#pragma once
// The grid form inside a core of the test program, with a fake manager, a
// folder of its own and the message boxes recorded; grid lessons built in code.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "common/lesson/estr_peca.h"
#include "common/transport/cod_mensagem.h"
#include "player/activities/grid/cruzada.h"
#include "player/activities/registro.h"
#include "player/core/player_core.h"
#include "player/forms/forms_setup.h"
#include "player/forms/panel/ctr.h"
#include "support/fake_hub.h"
#include "support/input.h"
#include "support/recording_msgbox.h"
#include "support/sandbox.h"

namespace tavelo::player::grade::test {

// One item of a grid lesson: its word text, and a figure file, sound file and
// rectangle when it has a figure.
struct Item {
  QString texto;
  QString figura{};
  QString som{};
  QString retangulo{};
};

// A grid lesson: the header (size, background, type, document, start sound)
// and its items, with one mode.
struct LicaoGrade {
  QString tamanho = QStringLiteral("10/10");
  QString fundo{};
  int tipo = 0;
  QString documento{};
  QString somInicial{};
  QList<Item> itens{};
  int modo = 2;
  int atividade = 1;
  int aulaAnexa = 0;
  QString revisao{};  // as the manager gives it out to be edited

  lesson::Aula aula() const {
    lesson::Aula a;
    a.Pecas.redim(static_cast<int>(itens.size()) + 1, 1);
    lesson::SubPeca& cabeca = a.Pecas(1, 1);
    cabeca.Texto = tamanho;
    cabeca.Figura = fundo;
    cabeca.Valor = static_cast<std::int16_t>(tipo);
    cabeca.Contorno = documento;
    cabeca.Som = somInicial;
    for (int k = 0; k < itens.size(); ++k) {
      lesson::SubPeca& p = a.Pecas(k + 2, 1);
      p.Texto = itens[k].texto;
      p.Figura = itens[k].figura;
      p.Som = itens[k].som;
      p.Contorno = itens[k].retangulo;
      p.CodFigura = itens[k].figura.isEmpty() ? 0 : 100 + k;
      p.CodSom = itens[k].som.isEmpty() ? 0 : 200 + k;
    }
    a.Modos.redim(1);
    a.Modos(1).CodAtividade = static_cast<std::int16_t>(atividade);
    a.Modos(1).CodModo = static_cast<std::int16_t>(modo);
    a.Modos(1).ComFigura = true;
    a.Opcoes.redim(1);
    a.Opcoes(1).CodAulaOpcao = aulaAnexa;
    a.CodAula = 9161;
    a.Revisao = revisao;
    return a;
  }
  QString texto() const { return aula().Monta_TextoAula() + QStringLiteral("<TA>CRUZADA"); }
};

class GradeNoNucleo : public ::testing::Test {
 protected:
  // The forms make the core's windows and the services' drawing.
  static void SetUpTestSuite() { usePlayerForms(); }
  void SetUp() override { ASSERT_TRUE(pasta_.isValid()); }

  // A file of the test's folder (no "-" in its path: the figure lookup cuts there).
  QString arquivo(const QString& nome, const QByteArray& conteudo = QByteArray("x")) {
    QFile f(pasta_.filePath(nome));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    return f.fileName();
  }
  QString figura(const QString& nome, QColor cor = Qt::blue) {
    QImage img(60, 40, QImage::Format_RGB32);
    img.fill(cor);
    const QString p = pasta_.filePath(nome);
    EXPECT_TRUE(img.save(p, "PNG"));
    return p;
  }

  QString settings() {
    arquivo(QStringLiteral("ruvo.cfg"),
            "[ACERTO]\r\nINC_RECO: 1\r\n[ERRO]\r\nINC_PUNI: 1\r\n[RECOMPENSA]\r\nMAX: 5\r\nANIMA: 0\r\n");
    return QStringLiteral(" /cnf:") +
           arquivo(QStringLiteral("RUVO_CNF.TXT"),
                   QStringLiteral("[ruvo]\r\nRUVO_CFG=%1\r\n").arg(pasta_.path()).toUtf8());
  }

  Cruzada& inicia(const LicaoGrade& l, const QString& itens = QString()) {
    core_.coreState().Linha_Comando = QStringLiteral("/HOOK:") + itens + settings();
    core_.TrataWM_COPYDATA(0, MSG_TEXTO_AULA, l.texto());
    return forma();
  }
  Cruzada& forma() { return *static_cast<Cruzada*>(core_.forms()->formForKind(QStringLiteral("CRUZADA"))); }

  // A point of the grid's background inside cell i; null when none shows.
  static QPoint pontoDaCelula(Cruzada& f, int i) {
    for (int y = 2; y < f.PFundo->height(); y += 4)
      for (int x = 2; x < f.PFundo->width(); x += 4)
        if (f.PFundo->celulaEm(QPoint(x, y)) == i) return {x + 3, y + 3};
    return {};
  }
  // The pupil's or author's click (or double click) on cell i, through the window.
  static void clicaCelula(Cruzada& f, int i, bool duplo = false) {
    const QPoint p = pontoDaCelula(f, i);
    ASSERT_FALSE(p.isNull()) << "cell " << i << " does not show";
    const QPoint naJanela = f.PFundo->mapTo(&f, p);
    if (duplo)
      QTest::mouseDClick(f.windowHandle(), Qt::LeftButton, {}, naJanela);
    else
      QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, naJanela);
  }

  // The author's pick in one of the panel's pop-up menus: the button that opens
  // it, then the entry in the menu it opened.
  static void escolhe(Cruzada& f, const char* botao, const char* menu, const char* entrada) {
    tavelo::test::clickThrough(tavelo::test::named(f, QString::fromLatin1(botao)));
    tavelo::test::clickInMenu(tavelo::test::named<QMenu>(f, QString::fromLatin1(menu)),
                              tavelo::test::named<QAction>(f, QString::fromLatin1(entrada)));
  }
  // The panel's print button, which prints the grid form.
  void imprime() {
    tavelo::test::clickThrough(tavelo::test::named(core_.panel(), QStringLiteral("Imprime")));
  }
  // A press of the form's named control.
  static void aperta(Cruzada& f, const char* nome) {
    tavelo::test::clickThrough(tavelo::test::named(f, QString::fromLatin1(nome)));
  }

  QTemporaryDir pasta_{QDir::tempPath() + QStringLiteral("/gradeXXXXXX")};
  tavelo::test::RecordingMessageBoxes caixas_;
  tavelo::test::PlayerSandbox box_;
  tavelo::test::FakeHub hub_{caption::ScriptManager};
  PlayerCore core_{&createActivityForms};
};

}  // namespace tavelo::player::grade::test
