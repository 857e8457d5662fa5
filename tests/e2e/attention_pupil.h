#pragma once
// The demo's attention lesson ("Ache a figura") played as a pupil on a
// virtual display, and what the player marked of it: the marks file the
// player writes (its "/AM:" item) holds a line for each lesson it loads
// ("0") and each answer it marks ("21" right, "20" wrong), which is the
// pupil's truth at the moment she answered, whatever the hubs did after.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QRegularExpression>
#include <QString>

#include "common/util/ansi.h"
#include "common/util/twips.h"
#include "demo/catalogo.h"
#include "manager/core/manager_core.h"
#include "support/attention_picture.h"
#include "support/wait.h"
#include "support/x_tools.h"

namespace tavelo::test {

struct Contas {
  int certas = 0;
  int erradas = 0;
  bool operator==(const Contas&) const = default;
};

inline QString texto(const Contas& c) {
  return QStringLiteral("%1 right, %2 wrong").arg(c.certas).arg(c.erradas);
}

// The answer records "seconds,A;" and "seconds,E;" of a logged text's lessons.
inline Contas contaRegistros(const QString& resp) {
  Contas c;
  const QString resto =
      resp.contains(QLatin1String("<rot>")) ? resp.section(QStringLiteral("<rot>"), 1) : resp;
  static const QRegularExpression inicio(QStringLiteral("^-?[0-9]+,([AE]);"));
  for (const QString& licao : resto.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
    QString t = licao;
    for (QRegularExpressionMatch m; (m = inicio.match(t)).hasMatch(); t = t.mid(m.capturedLength()))
      (m.captured(1) == QLatin1String("A") ? c.certas : c.erradas) += 1;
  }
  return c;
}

// The block of March's and April's mathematics of level nivel in the data
// folder dados: "Ache a figura" made of the demo script's lessons, as the
// manager's own text builder writes them. False when it could not be written.
inline bool escreveBlocoAtencao(const QString& dados, const QString& cfg, const QString& nivel) {
  manager::ManagerCore k;
  k.LeParametros(QStringLiteral("/cfg:") + cfg);
  if (!k.AbreBancoAulas()) return false;
  QStringList l{QStringLiteral("<TM>Março</TM>"),
                QStringLiteral("<OBJ>Atenção</OBJ>"),
                QStringLiteral("[ROT<1>]"),
                QStringLiteral("NomeRot =Ache a figura"),
                QStringLiteral("CODROT:%1").arg(demo::kRoteiro),
                QStringLiteral("FIG:premio"),
                QStringLiteral("SOM:"),
                QStringLiteral("<DESC>Ache a figura</DESC>"),
                QStringLiteral("NIVEL:") + nivel,
                QStringLiteral("DISC:MA")};
  const QList<int> aulas = demo::roteiro(demo::kRoteiro)->aulas;
  for (int j = 0; j < aulas.size(); ++j)
    l << QStringLiteral("[<1>%1]").arg(j + 1) << QStringLiteral("Nome =%1").arg(aulas[j])
      << QStringLiteral("Linha =") + k.texts().TextoAulaBanco(qint16(aulas[j])) + QStringLiteral("<TA>") +
             k.runner().NomeTipoAula(aulas[j])
      << QStringLiteral("\tTipo = Ruvo");
  const QByteArray bytes = toAnsi(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  QDir().mkpath(dados + QStringLiteral("/Zududo/") + nivel);
  for (const QString& mes : {QStringLiteral("0325MA"), QStringLiteral("0425MA")}) {
    QFile f(dados + QStringLiteral("/Zududo/%1/%2%1.kbx").arg(nivel, mes));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) return false;
  }
  return true;
}

class AttentionPupil {
 public:
  AttentionPupil(const QString& display, const QString& marcas)
      : display_(display), xdo_(display), marcas_(marcas) {}

  // The right (true) and wrong answers the player has marked, in order.
  QList<bool> marcadas() const {
    QList<bool> r;
    QFile f(marcas_);
    if (!f.open(QIODevice::ReadOnly)) return r;
    for (const QByteArray& linha : f.readAll().split('\n')) {
      const QByteArray t = linha.trimmed();
      if (t.endsWith(" 21") || t == "21") r << true;
      if (t.endsWith(" 20") || t == "20") r << false;
    }
    return r;
  }
  Contas contas() const {
    Contas c;
    for (bool certa : marcadas()) (certa ? c.certas : c.erradas) += 1;
    return c;
  }
  // How many times the player has loaded a lesson's activity.
  int cargas() const {
    QFile f(marcas_);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    int n = 0;
    for (const QByteArray& linha : f.readAll().split('\n'))
      if (const QByteArray t = linha.trimmed(); t == "0" || t.endsWith(" 0")) ++n;
    return n;
  }

  bool sossega(int ms = 20000) const { return !waitForStillPicture(display_, QString(), 300, ms).isNull(); }

  // The attention lesson's window while a lesson shows.
  QString licao() const { return xdo_.window(QStringLiteral("^Atenção$")); }

  // The pupil clicks the passing figure when it is the target (right), or
  // when it is not (wrong). A click the busy player did not take is given
  // again: until it marks an answer, none was given. With espera false the
  // click is given and the pupil does not wait for its mark.
  void responde(bool certo, bool espera = true) const {
    const qsizetype antes = marcadas().size();
    for (int i = 0; i < 5 && marcadas().size() == antes; ++i) {
      const QString w = licao();
      if (w.isEmpty()) return;
      const auto mostra = [&] {
        const QImage img = grabDisplay(display_, w);
        return !img.isNull() && attentionShowsTarget(img) == certo;
      };
      if (!waitFor(mostra, 20000)) continue;
      xdo_.run({QStringLiteral("windowraise"), w});
      xdo_.click(w, kAttentionPassing.center().x(), kAttentionPassing.center().y());
      if (!espera) return;
      waitFor([&] { return marcadas().size() > antes; }, 3000);
    }
  }

  // F3: the next lesson, once the player has loaded it.
  bool proxima() const {
    const int antes = cargas();
    for (int i = 0; i < 3 && cargas() == antes; ++i) {
      const QString w = licao();
      if (w.isEmpty()) return false;
      xdo_.key(w, {QStringLiteral("F3")});
      waitFor([&] { return cargas() > antes; }, 8000);
    }
    return cargas() > antes;
  }

  const Xdo& xdo() const { return xdo_; }

 private:
  QString display_;
  Xdo xdo_;
  QString marcas_;
};

}  // namespace tavelo::test
