#include "player/activities/attention/atencao.h"

#include <QMouseEvent>
#include "player/activities/attention/regras_atencao.h"

namespace tavelo::player {
namespace {

constexpr int kTwips = 15;

QRect twips(int x, int y, int w, int h) { return QRect(x / kTwips, y / kTwips, w / kTwips, h / kTwips); }

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto, QRect onde) {
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(QString::fromUtf8(nome));
  b->setGeometry(onde);
  b->setFocusPolicy(Qt::NoFocus);
  b->hide();
  return b;
}

}  // namespace

void ImagemClicavel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (rect().contains(event->position().toPoint())) emit clicked();
}

Atencao::Atencao() {
  setObjectName(QStringLiteral("Atencao"));
  setWindowTitle(QStringLiteral("Atenção"));
  setFixedSize(11910 / kTwips, 8265 / kTwips);
  I = new ImagemClicavel(this);
  I->setObjectName(QStringLiteral("I"));
  I->setGeometry(twips(480, 480, 4250, 2750));
  I->setScaledContents(true);
  I2 = new QLabel(this);
  I2->setObjectName(QStringLiteral("I2"));
  I2->setGeometry(twips(5640, 480, 4250, 2750));
  I2->setScaledContents(true);
  T = new QTimer(this);
  T->setObjectName(QStringLiteral("T"));
  C_Ant = botao(this, "C_Ant", QStringLiteral("Pg Up: <<"), twips(10680, 240, 1095, 735));
  C_Pro = botao(this, "C_Pro", QStringLiteral("Pg Dn: >>"), twips(10680, 1200, 1095, 735));
  Fr_Ctr = new QWidget(this);
  Fr_Ctr->setObjectName(QStringLiteral("Fr_Ctr"));
  Fr_Ctr->setGeometry(twips(0, 7200, 11775, 975));
  Limpa = botao(Fr_Ctr, "Limpa", QStringLiteral("Esc: Limpa"), twips(240, 0, 1215, 975));
  Memoria = botao(Fr_Ctr, "Memória", QStringLiteral("Espaço"), twips(3840, 0, 1215, 975));
  Help = botao(Fr_Ctr, "Help", QStringLiteral("F1: Explica"), twips(7440, 0, 1215, 975));
  Ok = botao(Fr_Ctr, "Ok", QStringLiteral("Enter: Pronto"), twips(10440, 0, 1215, 975));
  Anim = new QLabel(this);
  Anim->setObjectName(QStringLiteral("Anim"));
  Anim->setGeometry(twips(0, 0, 1215, 975));
  Anim->hide();

  connect(I, &ImagemClicavel::clicked, this, &Atencao::I_Click);
  connect(C_Ant, &QPushButton::clicked, this, &Atencao::C_Ant_Click);
  connect(C_Pro, &QPushButton::clicked, this, &Atencao::C_Pro_Click);
  connect(Help, &QPushButton::clicked, this, [] {
    if (!nucleo().Ocupado) Ajuda();
  });
  connect(T, &QTimer::timeout, this, [this] {
    T->stop();
    Proximo_Item();
    if (carregado()) T->start();
  });
}

bool Atencao::Inicia_Atividade() {
  Nucleo& n = nucleo();
  n.Ocupado = true;
  hide();
  atual = 1;
  intervalo = RegrasAtencao::intervalo(Texto_Opcao(Aula().Opcoes, 1));
  const bool aceita = RegrasAtencao::aceita(n.Atividade);
  if (aceita) {
    if (RegrasAtencao::embaralha(n.Modo)) Embaralha_Pecas(Aula().Pecas, 1, n.N_Pecas);
    alvo = RegrasAtencao::alvo(Peca_Alvo(Aula().Pecas), n.N_Pecas, &Sorteia);
    Apresenta_Peca2(I, Anim, atual, 1);
    if (intervalo == 0) {
      C_Ant->show();
      C_Pro->show();
    } else {
      T->setInterval(RegrasAtencao::milissegundos(intervalo));
      T->start();
    }
    show();
    Apresenta_Peca2(I2, Anim, alvo, RegrasAtencao::parteDoAlvo(n.Modo));
  }
  Grava_Marca(1);
  n.Ocupado = false;
  return aceita;
}

void Atencao::descarrega() {
  T->stop();
  C_Ant->hide();
  C_Pro->hide();
  I->clear();
  I2->clear();
}

void Atencao::Proximo_Item() {
  Nucleo& n = nucleo();
  const bool antes = n.Ocupado;
  n.Ocupado = true;
  Grava_Marca(2);
  atual = RegrasAtencao::proximo(atual, n.N_Pecas);
  Apresenta_Peca2(I, Anim, atual, 1);
  n.Ocupado = antes;
}

void Atencao::C_Ant_Click() {
  Nucleo& n = nucleo();
  if (n.Ocupado) return;
  Grava_Marca(2);
  n.Ocupado = true;
  atual = RegrasAtencao::anterior(atual, n.N_Pecas);
  Apresenta_Peca2(I, Anim, atual, 1);
  n.Ocupado = false;
}

void Atencao::C_Pro_Click() {
  if (nucleo().Ocupado) return;
  Proximo_Item();
}

void Atencao::I_Click() {
  Nucleo& n = nucleo();
  if (n.Ocupado) return;
  n.Ocupado = true;
  Grava_Marca(10);
  if (n.Atividade == 1) {
    const PieceTable& pecas = Aula().Pecas;
    if (RegrasAtencao::certo(Chave_Peca(atual, 1, pecas), Chave_Peca(alvo, 1, pecas))) {
      T->stop();
      Acerto(true);
      // The right answer may have ended the lesson and unloaded this form.
      if (carregado() && intervalo > 0) T->start();
    } else {
      Erro();
    }
  }
  n.Ocupado = false;
}

void Atencao::teclaPropria(int& codigo) {
  if (codigo < 27 || codigo > 112) return;
  switch (codigo) {
    case 33:
      if (C_Ant->isVisible()) {
        C_Ant_Click();
        codigo = 0;
      }
      break;
    case 34:
      if (C_Pro->isVisible()) {
        C_Pro_Click();
        codigo = 0;
      }
      break;
    case 112:
      Ajuda();
      break;
    default:  // Esc and Space have no action on this form
      break;
  }
}

}  // namespace tavelo::player
