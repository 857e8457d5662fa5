#include "setup/forms/f_install.h"

#include <QLabel>
#include <QTimer>

namespace tavelo::setup {
namespace {

QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto, int pontos, bool negrito,
               const QRect& lugar) {
  auto* l = new QLabel(texto, pai);
  l->setObjectName(QLatin1String(nome));
  QFont fonte(QStringLiteral("Arial"), pontos);
  fonte.setBold(negrito);
  l->setFont(fonte);
  l->setGeometry(lugar);
  return l;
}

}  // namespace

FInstall::FInstall(SetupCore& instalacao, QWidget* parent) : QWidget(parent), instalacao_(instalacao) {
  setObjectName(QStringLiteral("fInstall"));
  setWindowTitle(QStringLiteral("Instalação das Pastas do Tavelo"));
  setFixedSize(420, 150);
  LblCopiando_ = rotulo(this, "LblCopiando", QStringLiteral("Copiando:"), 10, false, QRect(24, 24, 90, 24));
  lblCp_ = rotulo(this, "lblCp", QStringLiteral("Tavelo2001"), 10, true, QRect(114, 24, 290, 24));
  LblInstala_ =
      rotulo(this, "LblInstala", QStringLiteral("A g u a r d e ...."), 16, true, QRect(24, 72, 372, 40));
  LblInstala_->setAlignment(Qt::AlignCenter);
}

void FInstall::Form_Load() {
  mostrado_ = true;
  show();
}

void FInstall::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  // The installation starts once the form is painted, so that it shows before
  // the first message box can come up; it runs from the event loop, not here.
  if (mostrado_ && !iniciada_) {
    iniciada_ = true;
    QTimer::singleShot(0, this, &FInstall::instala);
  }
}

void FInstall::instala() {
  // The message boxes of the installation are its only waits: this program
  // takes no messages of other programs.
  if (instalacao_.Instala() != SetupCore::Fim::Concluida) {
    close();
    emit terminou(1);
    return;
  }
  LblInstala_->setText(QStringLiteral("Arquivos Copiados"));
  QTimer::singleShot(3000, this, [this] {
    close();
    emit terminou(0);
  });
}

void FInstall::mostraCopiando(const QString& nome) {
  lblCp_->setText(nome);
  // Painted now: the copy goes on without returning to the event loop.
  lblCp_->repaint();
}

void FInstall::deixaEventosCorrerem() { repaint(); }

}  // namespace tavelo::setup
