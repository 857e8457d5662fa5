#pragma once
// A fresh player core with the player's forms, its own media folder (figures
// of one colour each, a tone), a configuration file in a folder whose name
// holds blanks, feedback settings without reward flights, and the lessons of
// the spatial kinds built in code. Message boxes are recorded; a test that
// needs a hub makes one before it sends anything.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "common/lesson/estr_peca.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/launcher.h"
#include "common/util/util_texto.h"
#include "demo/midia.h"
#include "player/activities/form_fixture.h"
#include "player/activities/outline_tool.h"
#include "support/fake_hub.h"
#include "support/recording_msgbox.h"
#include "support/sandbox.h"

namespace tavelo::player::test {

// One colour per figure, so a picture tells which figure it is.
struct FiguraDeTeste {
  const char* nome;
  QColor cor;
  QSize tamanho;
};
inline const FiguraDeTeste kFiguras[] = {
    {"campo", QColor(120, 200, 120), {400, 200}}, {"fim", QColor(250, 220, 0), {400, 200}},
    {"bola", QColor(220, 30, 30), {60, 40}},      {"sol", QColor(250, 200, 0), {60, 40}},
    {"lua", QColor(40, 40, 200), {50, 50}},       {"escala", QColor(90, 90, 90), {100, 20}},
    {"carro01", QColor(0, 150, 150), {60, 30}},   {"carro6R", QColor(200, 0, 200), {60, 30}},
    {"prato", QColor(150, 100, 50), {120, 160}},  {"marca", QColor(10, 10, 10), {80, 20}},
};

class SpatialFixture : public FormFixture {
 protected:
  void SetUp() override {
    pasta_ = box_.path(QStringLiteral("pasta com brancos"));
    mm_ = pasta_ + QStringLiteral("/mm");
    programas_ = pasta_ + QStringLiteral("/programas");
    QDir().mkpath(programas_);
    for (const FiguraDeTeste& f : kFiguras) {
      const QString arquivo = demo::caminhoFigura(mm_, QString::fromUtf8(f.nome));
      QDir().mkpath(QFileInfo(arquivo).path());
      QImage img(f.tamanho, QImage::Format_RGB32);
      img.fill(f.cor);
      ASSERT_TRUE(demo::gravaGif(img, arquivo)) << f.nome;
    }
    for (const char* som : {"ola", "pergunta", "outra"}) {
      const QString arquivo = demo::caminhoSom(mm_, QString::fromUtf8(som));
      QDir().mkpath(QFileInfo(arquivo).path());
      ASSERT_TRUE(demo::gravaTom(arquivo, 440, 30));
    }
    ASSERT_TRUE(utilTexto().GravaArquivo(pasta_ + QStringLiteral("/ruvo.cfg"),
                                         QStringLiteral("[ACERTO]\r\nINC_RECO: 1\r\n[ERRO]\r\nINC_PUNI: 1\r\n"
                                                        "[RECOMPENSA]\r\nMAX: 5\r\nANIMA: 0\r\n")));
    cfg_ = pasta_ + QStringLiteral("/RUVO_CNF.TXT");
    ASSERT_TRUE(utilTexto().GravaArquivo(
        cfg_, QStringLiteral("RUVO_MM=%1\r\nRUVO_CFG=%2\r\nRUVO_EXE=%3\r\n").arg(mm_, pasta_, programas_)));
  }

  // Sends the lesson as a hub does (2060) and returns the kind's form.
  template <class F>
  F& start(const lesson::Aula& aula, const QString& tipo, const QString& itens = QString()) {
    core_.coreState().Linha_Comando = QStringLiteral("/HOOK: /CNF:") + cfg_ + itens;
    core_.TrataWM_COPYDATA(0, MSG_TEXTO_AULA, aula.Monta_TextoAula() + QStringLiteral("<TA>") + tipo);
    return *static_cast<F*>(core_.forms()->formForKind(tipo));
  }
  // The lesson text sent to a pupil's player of its own, beside this one (an
  // author's player stays one): its core, whose kind's form plays it.
  std::unique_ptr<PlayerCore> playerDoAluno(const QString& texto, const QString& tipo) {
    auto aluno = std::make_unique<PlayerCore>(&createActivityForms);
    aluno->coreState().Linha_Comando = QStringLiteral("/HOOK: /CNF:") + cfg_;
    aluno->TrataWM_COPYDATA(0, MSG_TEXTO_AULA, texto + QStringLiteral("<TA>") + tipo);
    return aluno;
  }
  // Writes an outside program (a shell script) into the programs folder.
  QString programa(const QString& nome, const QByteArray& script = "#!/bin/sh\nexit 0\n") {
    const QString arquivo = programas_ + QLatin1Char('/') + nome;
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) return QString();
    f.write(script);
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return arquivo;
  }

  // The colour in the middle of a widget's picture.
  static QColor corDe(const QLabel* l) {
    const QPixmap p = l->pixmap();
    if (p.isNull()) return {};
    const QImage i = p.toImage();
    return i.pixelColor(i.width() / 2, i.height() / 2);
  }
  static QColor cor(const char* nome) {
    for (const FiguraDeTeste& f : kFiguras)
      if (QLatin1String(f.nome) == QLatin1String(nome)) return f.cor;
    return {};
  }

  ::tavelo::test::PlayerSandbox box_;
  std::optional<::tavelo::test::FakeHub> hub_;
  QString pasta_, mm_, programas_, cfg_;
};

// A lesson of n items by m parts with one mode; fill edits its pieces.
inline lesson::Aula aulaDe(int itens, int partes, int atividade, int modo, const QString& letras,
                           const std::function<void(lesson::PieceTable&)>& preenche) {
  lesson::Aula a = lessonOf(itens, partes, atividade, modo, letras);
  preenche(a.Pecas);
  a.CodAula = 9141;
  return a;
}

}  // namespace tavelo::player::test
