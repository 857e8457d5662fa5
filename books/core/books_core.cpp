#include "books/core/books_core.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

#include "books/core/book.h"
#include "common/lesson/marcas_texto.h"
#include "common/transport/hub.h"
#include "common/transport/hub_watch.h"
#include "common/transport/mod_kestal.h"
#include "common/util/ansi.h"
#include "common/util/handler_gate.h"
#include "common/util/msgbox.h"
#include "common/util/util_ambiente.h"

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

BooksCore::BooksCore() {
  // After the running handler has returned (a message's sender gets its answer
  // first). An exit, not a quit: the application takes a quit for the desktop's.
  onEnd = [] {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
  };
}

BooksCore::~BooksCore() = default;

const ViewerOptions& BooksCore::inicia(const QString& linhaDeComando) {
  opcoes_ = LeParametros(linhaDeComando);
  for (const QString& arquivo : opcoes_.configFiles)
    estado_.cfg.Init(arquivo, QStringLiteral("\\CADASTROS.MDB"));
  estado_.Montagem = opcoes_.authoring;
  estado_.Com_Gancho = opcoes_.hook;
  estado_.aula = aulaVazia();
  estado_.Placa_Som = estado_.cfg.VerificarPlacaSom();
  return opcoes_;
}

void BooksCore::livroMostrado() { livroInicial_ = textoDoLivro(); }

bool BooksCore::recebe(quint32 code, const QString& text, qint32 de) {
  if (code != MSG_TEXTO_AULA && code != MSG_ENCERRA && code != MSG_DADOS_JOGO && code != MSG_EDITA_LIVRO)
    return false;
  // A hub that closes ends only its own lessons: another hub's end is taken
  // and the viewer goes on with the book it holds; one that waits is judged
  // again when it runs.
  const LessonTicket fim = code == MSG_ENCERRA ? hub_.endArrives(de) : LessonTicket{};
  if (code == MSG_ENCERRA && fim.n == 0) return true;
  HandlerGate& gate = HandlerGate::program();
  if (code == MSG_ENCERRA && ModKestal::hubLost()) {
    // The hub's window is gone: its end is this timer's own work, with nobody
    // waiting for an answer.
    gate.run([this, fim] {
      if (hub_.endEnds(fim)) hubPerdido();
    });
    return true;
  }
  if (code == MSG_TEXTO_AULA || code == MSG_EDITA_LIVRO) {
    // A book that an end waiting would close unseen is refused; another
    // hub's is not behind that end, which it leaves without effect.
    if (hub_.lessonBehindEnd(de)) return false;
    // A book is the viewer's from its arrival on.
    const LessonTicket aula = hub_.accepts(de);
    const bool tomado = gate.deliver(
        code, [this, code, text, aula] { return !hub_.comesOut(aula) || trata(code, text, aula); },
        [] { return true; });
    if (!tomado) hub_.drops(aula);
    return tomado;
  }
  const bool tomado = gate.deliver(
      code,
      [this, code, text, fim] {
        if (code == MSG_ENCERRA && !hub_.endEnds(fim)) return true;
        return trata(code, text, {});
      },
      [] { return true; }, MSG_ENCERRA);
  if (fim.n != 0 && !tomado) hub_.endEnds(fim);
  return tomado;
}

bool BooksCore::TrataWM_COPYDATA(qint32 wParam, quint32 code, const QString& text) {
  const bool livro = code == MSG_TEXTO_AULA || code == MSG_EDITA_LIVRO;
  return trata(code, text, livro ? hub_.accepts(wParam) : LessonTicket{});
}

bool BooksCore::trata(quint32 code, const QString& text, const LessonTicket& aula) {
  const QString texto = code > 0 ? text : QString();
  switch (code) {
    case MSG_TEXTO_AULA:
    case MSG_EDITA_LIVRO:
      // The hub that sent the book hears what the viewer says of it.
      hub_.shows(aula);
      chegaLivro(code, texto);
      return true;
    case MSG_ENCERRA: hubSaiu(); return true;
    case MSG_DADOS_JOGO: Monta_Jogos(texto); return true;
    default: return false;
  }
}

void BooksCore::hubPerdido() { hubSaiu(); }

void BooksCore::hubSaiu() {
  if (edicoesPendentes()) {
    // The author's edits outlive the hub: nothing ends; the author hears that
    // the hub is gone once its sender has its answer, and leaving authoring
    // ends the program as ever.
    QTimer::singleShot(0, &contexto_, [] {
      HandlerGate::program().run([] { MsgBox(MsgProblemaComunicacao, vbInformation, TituloGanchos); });
    });
    return;
  }
  // The hub ends the lesson: an open preview closes with the program, so that
  // no unhooked, unreachable viewer is left behind.
  ModKestal::Unhook();
  if (janelas_) janelas_->fechaPeloHub();
  encerra();
}

void BooksCore::encerra() {
  // Several roads lead here (the hub's end, the window's, the session's): the end is asked for once.
  if (encerrando_) return;
  encerrando_ = true;
  if (janelas_) janelas_->paraTudo();
  if (onEnd) onEnd();
}

void BooksCore::chegaLivro(quint32 code, const QString& texto) {
  if (edicoesPendentes()) {
    // The book being edited is not replaced: the new one waits until the
    // edits are taken by the lesson editor.
    livroEmEspera_ = std::pair{code, texto};
    return;
  }
  if (code == MSG_EDITA_LIVRO) {
    estado_.Com_Gancho = true;
    ModKestal::Unhook();
    openBook(texto);
    return;
  }
  const qsizetype exec = texto.indexOf(kCmdExec);
  estado_.Aula_Avulsa = exec >= 0;
  openBook(exec < 0 ? texto : texto.left(exec));
}

void BooksCore::openBook(const QString& texto) {
  const std::optional<double> codigo = lessonCodeOf(texto);
  if (codigo && static_cast<float>(*codigo) == estado_.aula.CodAula && janelas_ && janelas_->minimizada()) {
    janelas_->restaura();
    return;
  }
  QString t = texto;
  // A text the reader refuses opens one empty page; the hub still hears the viewer is ready.
  if (!estado_.aula.Le_TextoAula(t).accepted) estado_.aula = aulaVazia();
  if (janelas_) janelas_->mostraLivro();
  // What authoring would send untouched: anything else is an edit.
  livroInicial_ = textoDoLivro();
}

QString BooksCore::textoDoLivro() const {
  Book copia = estado_.livro;
  lesson::Aula a = estado_.aula;
  if (janelas_) {
    copia.Titulo = janelas_->tituloDoLivro();
    buildPieces(copia, janelas_->atividade(), janelas_->modo(), a);
  }
  return a.Monta_TextoAula();
}

bool BooksCore::edicoesPendentes() const { return estado_.Montagem && textoDoLivro() != livroInicial_; }

bool BooksCore::avisaHub(quint32 codigo) { return hub_.send(janela_, codigo, QString()); }

void BooksCore::Monta_Jogos(const QString& resposta) {
  books::Monta_Jogos(games_, resposta);
  if (janelas_) janelas_->mostraJogos(games_);
}

void BooksCore::Confirma_Gravacao() {
  if (!estado_.Montagem) return;
  if (MsgBox(QStringLiteral("Confirma a Gravação da Aula"), vbYesNo, QStringLiteral("Vudero")) == vbYes)
    Envia_Livro();
}

bool BooksCore::Envia_Livro() {
  if (janelas_) estado_.livro.Titulo = janelas_->tituloDoLivro();
  if (!estado_.Montagem) return false;
  // Built on a copy: a book the editor did not take leaves the lesson as it
  // came, and the screen's edits stay the only edits.
  lesson::Aula enviada = estado_.aula;
  if (janelas_) buildPieces(estado_.livro, janelas_->atividade(), janelas_->modo(), enviada);
  const lesson::TextoConferido texto = lesson::Monta_TextoAula_Conferido(enviada);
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
  if (!enviaAulaEditada(janela_, editor, texto.texto)) return false;
  estado_.aula = std::move(enviada);
  livroInicial_ = textoDoLivro();
  // A book that waited may be this one, sent before these edits: it opens as sent.
  if (livroEmEspera_) {
    const std::optional<double> codigo = lessonCodeOf(livroEmEspera_->second);
    if (codigo && static_cast<float>(*codigo) == estado_.aula.CodAula) livroEmEspera_->second = texto.texto;
  }
  // A book that waited for the edits to be taken opens now, after this click.
  if (livroEmEspera_) {
    QTimer::singleShot(0, &contexto_, [this] {
      HandlerGate::program().run([this] {
        if (!livroEmEspera_ || edicoesPendentes()) return;
        const auto [code, texto] = *std::exchange(livroEmEspera_, std::nullopt);
        chegaLivro(code, texto);
      });
    });
  }
  return true;
}

bool BooksCore::saiDaMontagem() {
  // Once the author has answered and the program ends, its windows close unasked.
  if (encerrando_ || !edicoesPendentes()) return true;
  // Leaving would lose the edits: the author sends them first, leaves them, or stays.
  switch (MsgBox(QStringLiteral("Confirma a Gravação da Aula"), vbYesNoCancel + vbQuestion,
                 QStringLiteral("Vudero"))) {
    case vbYes: return Envia_Livro();
    case vbNo: return true;
    default: return false;
  }
}

}  // namespace tavelo::books
