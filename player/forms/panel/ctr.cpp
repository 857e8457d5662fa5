/*
 * Builds the teacher's control panel and the remaining-time bar, and wires every control to the
 * PlayerCore the panel holds by reference. The walk buttons ask core_.refusesWalk first. Restart,
 * print and clear-rewards go through whenIdle, so they do nothing while CoreState::Ocupado is set.
 * The mode bars write back into the core's state and call Aplica_Modo, but first ask screenMayGo,
 * and put the bar back without a signal when refused. Tempo_Max ticks once a second, feeding the
 * TimeLimit counter and the C_P_Bar, and calls Tempo_Esgotado once the time is up.
 */
#include "player/forms/panel/ctr.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/config/tavelo_ruvo.h"
#include "common/ui/controles.h"
#include "common/util/paths.h"
#include "common/util/util_ambiente.h"
#include "player/activities/shared/forma_atividade.h"
#include "player/activities/shared/window_services.h"
#include "player/core/panel/teclas.h"
#include "player/core/player_core.h"

namespace tavelo::player {
namespace {

// A fixed 40×40 framed reward image; setScaledContents makes any picture put in it fit that
// square.
QLabel* imagem(QWidget* pai, const QString& nome) {
  auto* l = new QLabel(pai);
  l->setObjectName(nome);
  l->setFixedSize(40, 40);
  l->setScaledContents(true);
  l->setFrameShape(QFrame::StyledPanel);
  return l;
}

QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto) {
  auto* l = new QLabel(texto, pai);
  l->setObjectName(QLatin1String(nome));
  return l;
}

// The range starts at 1 to 1, so the bar has one value until the core sets its maximum. NoFocus
// keeps key presses going to the panel's keyPressEvent.
QScrollBar* barra(QWidget* pai, const char* nome) {
  auto* s = new QScrollBar(Qt::Vertical, pai);
  s->setObjectName(QLatin1String(nome));
  s->setRange(1, 1);
  s->setFixedHeight(40);
  s->setFocusPolicy(Qt::NoFocus);
  return s;
}

}  // namespace

// Ocupado is read when the button is clicked, not when it is connected, so a button wired while
// idle still does nothing once the core is busy.
template <class F>
auto Ctr::whenIdle(F f) {
  return [this, f] {
    if (!core_.coreState().Ocupado) f();
  };
}

// A frameless Qt::Tool window with no parent: it floats on its own, and whoever holds the Ctr owns
// it.
Ctr::Ctr(PlayerCore& nucleo) : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), core_(nucleo) {
  setObjectName(QStringLiteral("Ctr"));
  setWindowTitle(QStringLiteral("Ctr"));
  P_Ctr = new QWidget(this);
  P_Ctr->setObjectName(QStringLiteral("P_Ctr"));
  auto* linha = new QHBoxLayout(P_Ctr);
  linha->setContentsMargins(4, 2, 4, 2);
  auto* fora = new QVBoxLayout(this);
  fora->setContentsMargins(0, 0, 0, 0);
  fora->addWidget(P_Ctr);

  Anterior = formButton(
      P_Ctr, QStringLiteral("Anterior"),
      {.texto = QStringLiteral("<<"), .dica = QStringLiteral("Atividade anterior"), .semFoco = true});
  Proxima = formButton(
      P_Ctr, QStringLiteral("Proxima"),
      {.texto = QStringLiteral(">>"), .dica = QStringLiteral("Próxima atividade"), .semFoco = true});
  Modifica = formButton(
      P_Ctr, QStringLiteral("Modifica"),
      {.texto = QStringLiteral("F2"), .dica = QStringLiteral("Modifica a atividade"), .semFoco = true});
  Imprime = formButton(
      P_Ctr, QStringLiteral("Imprime"),
      {.texto = QStringLiteral("F8"), .dica = QStringLiteral("Imprime a atividade"), .semFoco = true});
  Termina = formButton(
      P_Ctr, QStringLiteral("Termina"),
      {.texto = QStringLiteral("F10"), .dica = QStringLiteral("Fecha a atividade"), .semFoco = true});
  Limpa_Reco =
      formButton(P_Ctr, QStringLiteral("Limpa_Reco"), {.texto = QStringLiteral("F7:Limpa"), .semFoco = true});
  // All six buttons get 60×30; the next line then widens only Limpa_Reco, to 70, for its longer
  // label.
  for (QPushButton* b : {Anterior, Proxima, Modifica, Imprime, Termina, Limpa_Reco}) b->setFixedSize(60, 30);
  Limpa_Reco->setFixedWidth(70);
  // Three games buttons are made hidden, and only the first gets a tooltip. The objectName given
  // to formButton is replaced by one carrying the index, e.g. "CmdJogos_0".
  for (int i = 0; i < 3; ++i) {
    QPushButton* b = formButton(P_Ctr, QStringLiteral("CmdJogos"),
                                {.texto = QStringLiteral("?"),
                                 .dica = i == 0 ? QStringLiteral("Informações de como jogar") : QString(),
                                 .semFoco = true});
    b->setFixedSize(60, 30);
    b->setObjectName(QStringLiteral("CmdJogos_%1").arg(i));
    b->hide();
    CmdJogos.append(b);
  }
  Grava = new QCheckBox(QStringLiteral("Grav"), P_Ctr);
  Grava->setObjectName(QStringLiteral("Grava"));
  Grava->setFocusPolicy(Qt::NoFocus);
  S_Modo = barra(P_Ctr, "S_Modo");
  S_SubModo = barra(P_Ctr, "S_SubModo");
  L_Modo = rotulo(P_Ctr, "L_Modo", QStringLiteral("Modo"));
  L_SubModo = rotulo(P_Ctr, "L_SubModo", QStringLiteral("SubModo"));
  L__Modo = rotulo(P_Ctr, "L__Modo", QStringLiteral("Modo : F5/F6"));
  L__Submodo = rotulo(P_Ctr, "L__Submodo", QStringLiteral("Submodo : F9/F11"));

  auto* rec1 = new QWidget(P_Ctr);
  auto* linhaRec1 = new QHBoxLayout(rec1);
  linhaRec1->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 5; ++i) {
    Rec.append(imagem(rec1, QStringLiteral("Rec_%1").arg(i)));
    linhaRec1->addWidget(Rec.back());
  }
  P_Rec2 = new QWidget(P_Ctr);
  P_Rec2->setObjectName(QStringLiteral("P_Rec2"));
  auto* linhaRec2 = new QHBoxLayout(P_Rec2);
  linhaRec2->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 5; ++i) {
    Rec2.append(imagem(P_Rec2, QStringLiteral("Rec2_%1").arg(i)));
    linhaRec2->addWidget(Rec2.back());
  }
  P_Rec2->hide();
  // A null at index 0, so that Aluno is indexed by player number, 1 and 2.
  Aluno.append(nullptr);
  for (int i = 1; i <= 2; ++i) {
    auto* caixa = new QLineEdit(P_Ctr);
    caixa->setObjectName(QStringLiteral("Aluno_%1").arg(i));
    caixa->setFixedWidth(120);
    caixa->hide();
    Aluno.append(caixa);
  }

  // Layout order, left to right: the action buttons, the games buttons, the marks box, the mode
  // labels and bar, the sub-mode labels and bar, the two reward rows, and the two name boxes.
  for (QWidget* w :
       std::initializer_list<QWidget*>{Anterior, Proxima, Modifica, Imprime, Termina, Limpa_Reco})
    linha->addWidget(w);
  for (QPushButton* b : CmdJogos) linha->addWidget(b);
  linha->addWidget(Grava);
  auto* modos = new QVBoxLayout;
  modos->addWidget(L__Modo);
  modos->addWidget(L_Modo);
  linha->addLayout(modos);
  linha->addWidget(S_Modo);
  auto* submodos = new QVBoxLayout;
  submodos->addWidget(L__Submodo);
  submodos->addWidget(L_SubModo);
  linha->addLayout(submodos);
  linha->addWidget(S_SubModo);
  linha->addWidget(rec1);
  linha->addWidget(P_Rec2);
  linha->addWidget(Aluno[1]);
  linha->addWidget(Aluno[2]);

  // The timer is connected below but not started here; it fires every second once started.
  Tempo_Max = new QTimer(this);
  Tempo_Max->setObjectName(QStringLiteral("Tempo_Max"));
  Tempo_Max->setInterval(1000);
  // T_Espera gets no interval here. On each timeout it sets its "Tag" property to "Ok", a flag
  // other code can read.
  T_Espera = new QTimer(this);
  T_Espera->setObjectName(QStringLiteral("T_Espera"));
  // The serial port stays closed until abre is called with a port number.
  MSComm1 = new SerialPointer(this);
  MSComm1->setObjectName(QStringLiteral("MSComm1"));

  // The walk buttons don't use whenIdle; the core's refusesWalk alone decides whether they act.
  connect(Anterior, &QPushButton::clicked, this, [this] {
    if (!core_.refusesWalk()) core_.Aula_Anterior();
  });
  connect(Proxima, &QPushButton::clicked, this, [this] {
    if (!core_.refusesWalk()) core_.Proxima_Aula();
  });
  connect(Termina, &QPushButton::clicked, this, [this] {
    if (!core_.refusesWalk()) core_.Encerra_Sessao();
  });
  connect(Modifica, &QPushButton::clicked, this, whenIdle([this] { core_.Reinicia_Atividade(); }));
  // The grid form prints itself; the other kinds print the lesson's page.
  connect(Imprime, &QPushButton::clicked, this, whenIdle([this] {
            const CoreState& n = core_.coreState();
            if (n.Atividade_Carregada == QLatin1String("CRUZADA")) {
              // qobject_cast gives null when the window is gone or is not a FormaAtividade, and
              // then nothing prints.
              if (auto* forma = qobject_cast<FormaAtividade*>(n.Hwnd_Atividade.data())) forma->CR_Imprime();
            } else {
              core_.Imprime_Atividade();
            }
          }));
  connect(Limpa_Reco, &QPushButton::clicked, this, whenIdle([this] {
            core_.Limpa_Recompensas();
            core_.Limpa_Recompensas2();
          }));
  // A click can tick the marks box but never clear it.
  connect(Grava, &QCheckBox::clicked, this, [this] { Grava->setChecked(true); });
  // i is captured by value, so each button's handler knows its own CmdJogos entry.
  for (int i = 0; i < CmdJogos.size(); ++i)
    connect(CmdJogos[i], &QPushButton::clicked, this, [this, i] { CmdJogos_Click(i); });
  // A mode changed over an author's edited screen asks him first; "Cancelar"
  // puts the bar back on the mode applied.
  connect(S_Modo, &QScrollBar::valueChanged, this, [this](int valor) {
    // While the core is busy the bar moves but nothing is applied, and the bar is not put back.
    CoreState& n = core_.coreState();
    if (n.Ocupado) return;
    // A refused change puts the bar back on Indice_Modo without re-entering this handler. For
    // example, a bar at 2 moved to 3 and refused shows 2 again, silently.
    if (!core_.screenMayGo()) return defineSemEvento(S_Modo, n.Indice_Modo);
    // The new index is stored in the core's state before Aplica_Modo is called.
    n.Indice_Modo = static_cast<qint16>(valor);
    core_.Aplica_Modo(0);
  });
  connect(S_SubModo, &QScrollBar::valueChanged, this, [this](int valor) {
    // The mode's own setting of the bar (the value it applies) asks nothing.
    const qint16 aplicado = core_.coreState().SubModo;
    // Unlike the mode bar, this handler does not look at Ocupado. Example: SubModo is 2 and the
    // user moves the bar to 3; if refused, the bar returns silently to 2, and if allowed,
    // Aplica_Modo(3) runs.
    if (valor != aplicado && !core_.screenMayGo()) return defineSemEvento(S_SubModo, aplicado);
    core_.Aplica_Modo(valor);
  });
  connect(Tempo_Max, &QTimer::timeout, this, &Ctr::Tempo_Max_Timer);
  connect(T_Espera, &QTimer::timeout, this, [this] { T_Espera->setProperty("Tag", QStringLiteral("Ok")); });

  // adjustSize takes the width the layout needs; the height is then fixed at 48.
  adjustSize();
  setFixedHeight(48);
}

// QSignalBlocker restores the bar's earlier blocked state when it leaves scope, so the change is
// made without firing valueChanged.
void Ctr::defineSemEvento(QScrollBar* barra, int valor) {
  const QSignalBlocker bloqueio(barra);
  barra->setValue(valor);
}

// Every key, with its modifiers, becomes the code that Teclas_Globais reads; the base class never
// sees it.
void Ctr::keyPressEvent(QKeyEvent* event) {
  int codigo = keyCode(event->key(), event->modifiers());
  core_.Teclas_Globais(codigo);
}

// Without the hook the close event keeps its default accepted state, and the panel closes.
void Ctr::closeEvent(QCloseEvent* event) {
  // The panel stays loaded until the hub ends the player.
  if (core_.coreState().Com_Gancho) event->ignore();
}

// The bar is redrawn on every tick, the last one included. Once tique reports the limit reached,
// the timer is stopped before Tempo_Esgotado, so a later tick cannot call it again.
void Ctr::Tempo_Max_Timer() {
  const CoreState& n = core_.coreState();
  const bool esgotado = tempo.tique(n.Tempo_Limite);
  core_.timeBar().mostra(tempo.fracao(n.Tempo_Limite));
  if (esgotado) {
    Tempo_Max->stop();
    core_.Tempo_Esgotado();
  }
}

// The system folder's Jogos directory is searched first, then the Jogos directory under the
// configured DBZUDUDO. An empty Tag, or a file found in neither place, does nothing.
void Ctr::CmdJogos_Click(int indice) {
  // The hub's games list names a file of the games folder, never one beside it.
  const QString tag = Nome_Na_Pasta(CmdJogos[indice]->property("Tag").toString());
  const QString pastaSistema =
      utilAmbiente().PastaSistema() + QStringLiteral("\\TAVELO2001\\DBZUDUDO\\Jogos\\");
  auto existe = [](const QString& caminho) { return QFileInfo(nativePath(caminho)).isFile(); };
  if (!tag.isEmpty() && existe(pastaSistema + tag)) {
    Executa_Programa(tag, core_.coreState().Hwnd_Atividade, pastaSistema);
    return;
  }
  const QString dbzududo = core_.coreState().Configuracao.Config(QStringLiteral("DBZUDUDO"));
  // Without a DBZUDUDO setting there is no second place to look.
  if (dbzududo.isEmpty()) return;
  const QString pasta = dbzududo + QStringLiteral("\\Jogos\\");
  if (!tag.isEmpty() && existe(pasta + tag)) Executa_Programa(tag, core_.coreState().Hwnd_Atividade, pasta);
}

// B_P_Bar is the full 400×24 track, and P_Bar is the blue fill inside it, whose width shows the
// time left.
C_P_Bar::C_P_Bar() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("C_P_Bar"));
  setFixedSize(400, 24);
  B_P_Bar = new QWidget(this);
  B_P_Bar->setObjectName(QStringLiteral("B_P_Bar"));
  B_P_Bar->setGeometry(0, 0, 400, 24);
  P_Bar = new QWidget(B_P_Bar);
  P_Bar->setObjectName(QStringLiteral("P_Bar"));
  P_Bar->setAutoFillBackground(true);
  QPalette p = P_Bar->palette();
  p.setColor(QPalette::Window, Qt::blue);
  P_Bar->setPalette(p);
  P_Bar->setGeometry(0, 0, 400, 24);
}

// Clamped so the fill never goes past the track or below zero. For example, 0.25 of 400 gives 100
// pixels, and 1.3 gives 400.
void C_P_Bar::mostra(double fracao) {
  P_Bar->setFixedWidth(static_cast<int>(B_P_Bar->width() * std::clamp(fracao, 0.0, 1.0)));
}

}  // namespace tavelo::player
