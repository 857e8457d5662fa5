// kestal: the script manager, a tray program that runs lesson scripts.
#include <QApplication>
#include <QWidget>

#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"
#include "common/ui/aplicacao.h"
#include "common/util/cmdline.h"
#include "common/util/window_registry.h"
#include "manager/core/command_line.h"
#include "manager/forms/program.h"

namespace {

// One manager serves the user's programs: a second start hands its class,
// pupil and script to the manager that runs and ends, so that no second
// manager answers under the same caption.
bool entregaAoGerenciadorAberto(const QString& linha) {
  using namespace tavelo;
  const qint32 aberto = findWindow(caption::ScriptManager, 2);
  if (aberto == 0) return false;
  const manager::CommandOptions o = manager::LeParametros(linha);
  // The messages go from a window of this start's own, never shown.
  QWidget remetente;
  const qint32 de = ModKestal::handleOf(&remetente);
  if (o.classeGiven) ModKestal::SendCopyData(aberto, de, MSG_CLASSE, QString::number(o.classe));
  if (o.aluGiven) ModKestal::SendCopyData(aberto, de, MSG_ALUNO, QString::number(o.alu));
  if (o.rotGiven) ModKestal::SendCopyData(aberto, de, MSG_EXECUTA_ROTEIRO, QString::number(o.rot));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  tavelo::Aplicacao app(argc, argv);
  tavelo::preparaAplicacao(app);
  QApplication::setApplicationName(QStringLiteral("Kestal"));
  const QString linha = tavelo::commandLineText(QApplication::arguments());
  if (entregaAoGerenciadorAberto(linha)) return 0;
  // A tray program: closing a window does not end it; the menu and 2062 do.
  QApplication::setQuitOnLastWindowClosed(false);
  tavelo::manager::Program program;
  if (!program.inicia(linha)) return 1;
  // Ended by the session, it closes as by its menu: the run under way is
  // logged (or kept) once the player's last report is in.
  app.fechaNoFimDaSessao([&program] { program.fecha(); });
  // The program's event loop: every handler runs from here, one at a time
  // through the manager's gate. The only loop inside a handler is a box that
  // waits for its button, which holds the gate (common/ui/instalacao.cpp).
  return app.exec();
}
