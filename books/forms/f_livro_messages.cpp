// F_Livro: what its core asks of the window (a book to show, the games
// buttons, the hub's end), the lesson and games buttons, and "Gravar a Aula".
#include <QApplication>
#include <QPushButton>
#include <QScrollBar>

#include "books/forms/f_livro.h"
#include "books/forms/page_area.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/games.h"
#include "common/util/util_ambiente.h"
#include "common/util/util_texto.h"

namespace tavelo::books {

// These answers are read from the controls: the title is the page area's caption, and the activity
// and the mode are the VMD and VSMD values.
QString F_Livro::tituloDoLivro() const { return Tab->caption(); }
int F_Livro::atividade() const { return VMD->value(); }
int F_Livro::modo() const { return VSMD->value(); }
bool F_Livro::minimizada() const { return isMinimized(); }
void F_Livro::restaura() { showNormal(); }

// The book is rebuilt and shown, then the first screen is shown.
void F_Livro::mostraLivro() {
  Avisa_Gerenciador();
  CmdPrimeiro_Click();
}

// The window is only hidden, not closed, after sound, animation and the preview stop.
void F_Livro::fechaPeloHub() {
  Para_Som();
  Para_Animacao();
  Fecha_Click();
  hide();
}

void F_Livro::paraTudo() {
  Para_Animacao();
  Para_Som();
  // It also deletes the printed page files.
  printFolder_.removeFiles();
}

void F_Livro::Avisa_Gerenciador() {
  // The hub is told first. The page area stays hidden while the preview closes and the book is
  // built and shown. The window is then shown, taken out of the minimized state and activated.
  core_.avisaHub(MSG_DADOS_JOGO);
  Tab->hide();
  Fecha_Click();
  Monta_Livro();
  Mostra_Livro();
  Tab->show();
  show();
  setWindowState(windowState() & ~Qt::WindowMinimized);
  raise();
  activateWindow();
}

void F_Livro::Operacao_Click(int index) {
  // Sound stops on every click, but only a viewer hooked to a hub acts. Next (0) and previous (2)
  // hide the window before the message is sent. End (1) sends the message first.
  Para_Som();
  if (!estado_.Com_Gancho) return;
  switch (index) {
    case 0:
      hide();
      core_.avisaHub(MSG_PROXIMA);
      break;
    case 1:
      core_.avisaHub(MSG_ENCERRA);
      hide();
      break;
    case 2:
      hide();
      core_.avisaHub(MSG_ANTERIOR);
      break;
    default: break;
  }
}

void F_Livro::mostraJogos(const GameButtons& jogos) {
  // Exactly three game buttons are set, so jogos must hold at least three entries.
  for (int i = 0; i < 3; ++i) {
    CmdJogos[i]->setProperty("Tag", jogos[i].file);
    CmdJogos[i]->setToolTip(jogos[i].name);
    CmdJogos[i]->setVisible(jogos[i].visible);
  }
}

void F_Livro::CmdJogos_Click(int index) {
  const UtilTexto& ut = utilTexto();
  QPushButton* b = CmdJogos[index];
  const QString arquivo = b->property("Tag").toString();
  const QString jogos = QStringLiteral("\\TAVELO2001\\DBZUDUDO\\Jogos\\");
  const QString dbzududo = estado_.cfg.Config(QStringLiteral("DBZUDUDO"));
  // The Jogos folder under the Windows folder is tried first, then the one under the DBZUDUDO
  // setting. If neither holds the file, the click does nothing.
  if (ut.ExisteArquivo(utilAmbiente().PastaWindows() + jogos + arquivo)) {
    Abre_Jogo(arquivo, this, jogos);
  } else if (!dbzududo.isEmpty() && ut.ExisteArquivo(dbzududo + QStringLiteral("\\Jogos\\") + arquivo)) {
    Abre_Jogo(arquivo, this, dbzududo + QStringLiteral("\\Jogos\\"));
  }
}

void F_Livro::Salva_Click() {
  // The wait cursor stays up for the whole of Confirma_Gravacao.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  core_.Confirma_Gravacao();
  QApplication::restoreOverrideCursor();
}

}  // namespace tavelo::books
