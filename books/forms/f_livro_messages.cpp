// F_Livro: the messages of the hub and the lesson editor, the lesson and games
// buttons, and sending the edited book back.
#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <utility>

#include "books/forms/f_livro.h"
#include "books/forms/page_area.h"
#include "common/lesson/marcas_texto.h"
#include "common/transport/hub.h"
#include "common/transport/hub_watch.h"
#include "common/transport/mod_kestal.h"
#include "common/util/ansi.h"
#include "common/util/games.h"
#include "common/util/handler_gate.h"
#include "common/util/msgbox.h"
#include "common/util/util_ambiente.h"
#include "common/util/util_texto.h"

namespace tavelo::books {

namespace {

const QString kCmdExec = QStringLiteral("CMDEXEC");

// An empty book: one empty page, as the viewer starts with.
lesson::Aula aulaVazia() {
  lesson::Aula a;
  a.Pecas.redim(1, 1);
  a.Modos.redim(1);
  a.Opcoes.redim(1);
  return a;
}

}  // namespace

bool F_Livro::recebe(quint32 code, const QString& text) {
  if (code != MSG_TEXTO_AULA && code != MSG_ENCERRA && code != MSG_DADOS_JOGO && code != MSG_EDITA_LIVRO)
    return false;
  HandlerGate& gate = HandlerGate::program();
  if (code == MSG_ENCERRA && ModKestal::hubLost()) {
    // The hub's window is gone: its end is this timer's own work, with nobody
    // waiting for an answer.
    gate.run([this] { hubPerdido(); });
    return true;
  }
  return gate.deliver(
      code, [this, code, text] { return TrataWM_COPYDATA(0, code, text); }, [] { return true; }, MSG_ENCERRA);
}

bool F_Livro::TrataWM_COPYDATA(qint32 /*wParam*/, quint32 code, const QString& text) {
  const QString texto = code > 0 ? text : QString();
  switch (code) {
    case MSG_TEXTO_AULA:
    case MSG_EDITA_LIVRO: chegaLivro(code, texto); return true;
    case MSG_ENCERRA: hubSaiu(false); return true;
    case MSG_DADOS_JOGO: Monta_Jogos(texto); return true;
    default: return false;
  }
}

void F_Livro::hubPerdido() { hubSaiu(true); }

void F_Livro::hubSaiu(bool /*perdido*/) {
  if (edicoesPendentes()) {
    // The author's edits outlive the hub: nothing ends; the author hears that
    // the hub is gone once its sender has its answer, and leaving authoring
    // ends the program as ever.
    QTimer::singleShot(0, this, [] {
      HandlerGate::program().run([] { MsgBox(MsgProblemaComunicacao, vbInformation, TituloGanchos); });
    });
    return;
  }
  // The hub ends the lesson: an open preview closes with the program, so that
  // no unhooked, unreachable viewer is left behind.
  ModKestal::Unhook();
  Para_Som();
  Para_Animacao();
  Fecha_Click();
  hide();
  endProgram();
}

void F_Livro::chegaLivro(quint32 code, const QString& texto) {
  if (edicoesPendentes()) {
    // The book being edited is not replaced: the new one waits until the
    // edits are taken by the lesson editor.
    livroEmEspera_ = std::pair{code, texto};
    return;
  }
  if (code == MSG_EDITA_LIVRO) {
    Com_Gancho = true;
    ModKestal::Unhook();
    openBook(texto);
    return;
  }
  const qsizetype exec = texto.indexOf(kCmdExec);
  Aula_Avulsa = exec >= 0;
  openBook(exec < 0 ? texto : texto.left(exec));
}

void F_Livro::openBook(const QString& texto) {
  const std::optional<double> codigo = lessonCodeOf(texto);
  if (codigo && static_cast<float>(*codigo) == aula.CodAula && isMinimized()) {
    showNormal();
    return;
  }
  QString t = texto;
  // A text the reader refuses opens one empty page; the hub still hears the viewer is ready.
  if (!aula.Le_TextoAula(t).accepted) aula = aulaVazia();
  Avisa_Gerenciador();
  CmdPrimeiro_Click();
  // What authoring would send untouched: anything else is an edit.
  livroInicial_ = textoDoLivro();
}

QString F_Livro::textoDoLivro() const {
  Book copia = livro;
  copia.Titulo = Tab->caption();
  lesson::Aula a = aula;
  buildPieces(copia, VMD->value(), VSMD->value(), a);
  return a.Monta_TextoAula();
}

bool F_Livro::edicoesPendentes() const { return Montagem && textoDoLivro() != livroInicial_; }

bool F_Livro::tellHub(quint32 codigo) { return sendToHub(ModKestal::handleOf(this), codigo, QString()); }

void F_Livro::Avisa_Gerenciador() {
  tellHub(MSG_DADOS_JOGO);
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
  Para_Som();
  if (!Com_Gancho) return;
  switch (index) {
    case 0:
      hide();
      tellHub(MSG_PROXIMA);
      break;
    case 1:
      tellHub(MSG_ENCERRA);
      hide();
      break;
    case 2:
      hide();
      tellHub(MSG_ANTERIOR);
      break;
    default: break;
  }
}

void F_Livro::Monta_Jogos(const QString& resposta) {
  books::Monta_Jogos(games_, resposta);
  for (int i = 0; i < 3; ++i) {
    CmdJogos[i]->setProperty("Tag", games_[i].file);
    CmdJogos[i]->setToolTip(games_[i].name);
    CmdJogos[i]->setVisible(games_[i].visible);
  }
}

void F_Livro::CmdJogos_Click(int index) {
  const UtilTexto& ut = utilTexto();
  QPushButton* b = CmdJogos[index];
  const QString arquivo = b->property("Tag").toString();
  const QString jogos = QStringLiteral("\\TAVELO2001\\DBZUDUDO\\Jogos\\");
  const QString dbzududo = cfg.Config(QStringLiteral("DBZUDUDO"));
  if (ut.ExisteArquivo(utilAmbiente().PastaWindows() + jogos + arquivo)) {
    Abre_Jogo(arquivo, this, jogos);
  } else if (!dbzududo.isEmpty() && ut.ExisteArquivo(dbzududo + QStringLiteral("\\Jogos\\") + arquivo)) {
    Abre_Jogo(arquivo, this, dbzududo + QStringLiteral("\\Jogos\\"));
  }
}

void F_Livro::Salva_Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Confirma_Gravacao();
  QApplication::restoreOverrideCursor();
}

void F_Livro::Confirma_Gravacao() {
  if (!Montagem) return;
  if (MsgBox(QStringLiteral("Confirma a Gravação da Aula"), vbYesNo, QStringLiteral("Vudero")) == vbYes)
    Envia_Livro();
}

bool F_Livro::Envia_Livro() {
  livro.Titulo = Tab->caption();
  buildPieces(livro, VMD->value(), VSMD->value(), aula);
  if (!Montagem) return false;
  const lesson::TextoConferido texto = lesson::Monta_TextoAula_Conferido(aula);
  if (!texto.aceito()) {
    MsgBox(texto.mensagem(), vbExclamation, QStringLiteral("Vudero"));
    return false;
  }
  const qint32 editor = utilAmbiente().AchaJanela(caption::LessonEditor, 2);
  if (editor == 0) {
    // The author confirmed: the book not reaching the editor is said, not kept silent.
    MsgBox(QStringLiteral("O Editor de Aulas não está aberto: o livro não foi enviado."), vbInformation,
           QStringLiteral("Vudero"));
    return false;
  }
  // Too long for one message: nothing goes, and the reason is the size.
  if (toAnsi(texto.texto).size() > MaxTextoMensagem) {
    MsgBox(QStringLiteral("O livro é grande demais para ser enviado (mais de 204.799 caracteres): "
                          "nada foi enviado ao Editor de Aulas."),
           vbExclamation, QStringLiteral("Vudero"));
    return false;
  }
  // A refusal is said (the shared box) and the book stays open for another try.
  if (!enviaAulaEditada(ModKestal::handleOf(this), editor, texto.texto)) return false;
  livroInicial_ = textoDoLivro();
  // A book that waited for the edits to be taken opens now, after this click.
  if (livroEmEspera_) {
    QTimer::singleShot(0, this, [this] {
      HandlerGate::program().run([this] {
        if (!livroEmEspera_ || edicoesPendentes()) return;
        const auto [code, texto] = *std::exchange(livroEmEspera_, std::nullopt);
        chegaLivro(code, texto);
      });
    });
  }
  return true;
}

}  // namespace tavelo::books
