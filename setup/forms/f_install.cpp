#include "setup/forms/f_install.h"

#include <QCoreApplication>
#include <QLabel>

#include "common/util/util_ambiente.h"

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

FInstall::FInstall(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("fInstall"));
  setWindowTitle(QStringLiteral("Instalação das Pastas do Tavelo"));
  setFixedSize(420, 150);
  LblCopiando_ = rotulo(this, "LblCopiando", QStringLiteral("Copiando:"), 10, false, QRect(24, 24, 90, 24));
  lblCp_ = rotulo(this, "lblCp", QStringLiteral("Tavelo2001"), 10, true, QRect(114, 24, 290, 24));
  LblInstala_ =
      rotulo(this, "LblInstala", QStringLiteral("A g u a r d e ...."), 16, true, QRect(24, 72, 372, 40));
  LblInstala_->setAlignment(Qt::AlignCenter);
}

int FInstall::Form_Load() {
  show();
  // Painted before the first message box can come up.
  QCoreApplication::processEvents();
  MInstall instalacao(this);
  if (instalacao.Instala() != MInstall::Fim::Concluida) {
    close();
    return 1;
  }
  LblInstala_->setText(QStringLiteral("Arquivos Copiados"));
  utilAmbiente().Pausa(3000);
  close();
  return 0;
}

void FInstall::mostraCopiando(const QString& nome) { lblCp_->setText(nome); }

void FInstall::deixaEventosCorrerem() { QCoreApplication::processEvents(); }

}  // namespace tavelo::setup
