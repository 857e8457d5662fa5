// The script walk: a lesson started in its program, the messages of the lesson
// programs (next, previous, end, results, ready) and the lesson requests by code.
#include <algorithm>
#include <utility>

#include "blocks/core/blocks_core.h"
#include "blocks/core/command_line.h"
#include "common/lesson/formato_aula.h"
#include "common/transport/cod_mensagem.h"
#include "common/util/msgbox.h"
#include "common/util/text_routines.h"
#include "common/util/util_ambiente.h"
#include "common/util/util_texto.h"

namespace tavelo::blocks {
namespace {

// The calculator lesson used when a requested code is not in the open block.
const QString kAulaCalculadora = QStringLiteral(
    "(1,1)2610<SPÇ>1<SPÇ>1<SPÇ>0<SPÇ>0<SPÇ>0<SPÇ>0<SPÇ><SPÇ><SPÇ><SPÇ><SPÇ><SPÇ><PÇ><VAA>(1)2610"
    "\t1\t1\t1\t0\t0\t0 <MD><VOA>(1)<VCM>22 CHAMA AULA  20<CM>");

const QString kCmdExec = QStringLiteral("CMDEXEC");

}  // namespace

ProgramCall BlocksCore::lessonCall(const QString& programa, bool player) const {
  ProgramCall call;
  // "{RUVO_EXE}\<kind>.exe": the suite's own program of that name, found beside this one.
  call.program = parseProgramCall(cfg_.Config(QStringLiteral("RUVO_EXE")) + QLatin1Char('\\') + programa +
                                  QStringLiteral(".exe"))
                     .program;
  call.arguments = {(player ? QStringLiteral("/cnf:") : QStringLiteral("/cfg:")) + cfg_.caminhoArquivo(),
                    QStringLiteral("/Hook:")};
  return call;
}

void BlocksCore::ExecutaAula(QString& texto, QString& programa) {
  if (texto.isEmpty() || programa.isEmpty()) return;
  if (programa == QLatin1String("Calc")) {
    if (texto.size() < 6) texto = BuscaAulaCodigo(st_.VetRoteiros, texto);
    if (!texto.isEmpty()) {
      const qsizetype t = texto.indexOf(QStringLiteral("<TIPO>"));
      if (t >= 0) {
        programa = texto.mid(t + 6);
        texto = texto.left(t);
        if (programa == QLatin1String("Calculadora")) programa = QStringLiteral("Calc");
      }
    } else {
      texto = kAulaCalculadora;
    }
  }
  if (programa == QLatin1String("Dicionario")) programa = QStringLiteral("Vudero");
  if (programa == QLatin1String("Calculadora")) programa = QStringLiteral("Calc");
  // From here on the caller's variables (a lesson table's fields) are not
  // touched: the rest may run once a started program's window is there, from
  // the event loop, after a block was parsed again.
  const QString tipo = programa;
  const QString linha = texto;
  ProgramCall call = lessonCall(tipo, tipo == QLatin1String("Ruvo"));
  const int serial = ++launchSerial_;
  const QString maiusculas = tipo.toUpper();
  if (maiusculas == QLatin1String("CALCULADORA") || maiusculas == QLatin1String("CALC")) {
    calculatorEnds([this, serial, tipo, linha, call](bool started) mutable {
      if (serial != launchSerial_) return;
      if (started) {
        // The calculator just started without options: should its window be
        // missing still, the same start is made again.
        call = ProgramCall{};
        call.program = parseProgramCall(QStringLiteral("calc.exe")).program;
      }
      deliver(tipo, linha, call);
    });
    return;
  }
  deliver(tipo, linha, call);
}

void BlocksCore::calculatorEnds(std::function<void(bool)> then) {
  // Before any script started (a request by code) there is no script to be
  // the first or last lesson of: the lesson runs without the step.
  const RegRoteiro& r = st_.EmCurso.roteiro;
  if (!st_.EmCurso.iniciado || r.aulas.isEmpty()) {
    then(false);
    return;
  }
  const int n = int(r.aulas.size()) - 1;
  const bool ultima = st_.AulaAtual + 1 > n;
  const bool primeira = st_.AulaAtual - 1 < 1 || st_.AulaAtual - 1 > n;
  if (!ultima && !primeira) {
    then(false);
    return;
  }
  auto tell = [this, ultima, primeira, then](qint32 h, bool started) {
    st_.hWndCalc = h;
    if (ultima) programas_.send(st_.hWndCalc, MSG_ESTADO_ROTEIRO, QStringLiteral("ULTIMA"));
    if (primeira) programas_.send(st_.hWndCalc, MSG_ESTADO_ROTEIRO, QStringLiteral("PRIMEIRA"));
    then(started);
  };
  const qint32 h = programas_.find(caption::Calculator, 2);
  if (h != 0) {
    tell(h, false);
    return;
  }
  const QString w = windowsFolder();
  const QString doSistema = w + QStringLiteral("\\TAVELO2001\\exe\\calc.exe");
  ProgramCall call;
  call.program =
      parseProgramCall(utilTexto().ExisteArquivo(doSistema)
                           ? doSistema
                           : cfg_.Config(QStringLiteral("RUVO_EXE")) + QStringLiteral("\\calc.exe"))
          .program;
  programas_.start(call);
  // The window comes from the event loop: its lesson goes out as a handler of its own.
  programas_.await(caption::Calculator,
                   [this, tell](qint32 found) { gate_.run([tell, found] { tell(found, true); }); });
}

void BlocksCore::ensureWindow(const QString& caption, const ProgramCall& call,
                              std::function<void(qint32, bool)> then) {
  const qint32 h = programas_.find(caption, 2);
  if (h != 0) {
    then(h, true);
    return;
  }
  programas_.start(call);
  const int serial = launchSerial_;
  programas_.await(caption, [this, serial, then](qint32 found) {
    gate_.run([this, serial, then, found] {
      if (serial != launchSerial_) return;
      then(found, false);
    });
  });
}

void BlocksCore::deliver(const QString& programa, const QString& texto, const ProgramCall& call) {
  if (programa == QLatin1String("Ruvo")) {
    ensureWindow(caption::Player, call, [this, texto](qint32 h, bool) {
      st_.hWndRuvo = st_.hWndAtual = h;
      programas_.place(h, false);
      programas_.place(programas_.find(QStringLiteral("RUVO"), 2), false);
      sendLesson(st_.hWndRuvo, texto);
    });
  } else if (programa == QLatin1String("Zudozir") || programa == QLatin1String("Frel")) {
    const bool desenho = programa == QLatin1String("Zudozir");
    ensureWindow(desenho ? caption::DrawingEditor : caption::StoryBoard, call,
                 [this, texto, desenho](qint32 h, bool) {
                   (desenho ? st_.hWndDesenho : st_.hWndFrel) = h;
                   programas_.place(h, false);
                   // The ready message asks for the window the lesson went to.
                   st_.hWndAtual = h;
                   sendLesson(h, texto);
                 });
  } else if (programa == QLatin1String("Vudero")) {
    ensureWindow(caption::BookViewer, call, [this, texto](qint32 h, bool) {
      st_.hWndVudero = h;
      programas_.place(h, false);
      programas_.place(programas_.find(QStringLiteral("Vudero"), 2), true);
      st_.hWndAtual = h;
      const bool direta = std::exchange(st_.ExecDireta, false);
      sendLesson(h, direta ? texto + kCmdExec : texto);
    });
  } else if (programa == QLatin1String("Calc")) {
    ensureWindow(caption::Calculator, call, [this, texto](qint32 h, bool) {
      st_.hWndCalc = h;
      programas_.place(h, false);
      if (st_.ExecDireta) {
        sendLesson(h, texto + kCmdExec);
      } else {
        st_.hWndAtual = h;
        sendLesson(h, texto);
      }
    });
  } else if (programa == QLatin1String("HTML")) {
    htmlLesson(texto);
  } else {
    MsgBox(QStringLiteral("Tipo de execução de aula desconhecido!"), vbOKOnly);
  }
}

bool BlocksCore::sendLesson(qint32 janela, const QString& texto) {
  // The lesson program asks for its game data (2123) before it answers: that
  // one is handled inside the send; any other message waits for this handler.
  const HandlerGate::Takes dadosDoJogo(gate_, {MSG_DADOS_JOGO});
  // What the program sends answers this lesson, whose it is now, once it
  // says it is ready with it.
  const int licao = respostas_.sending(janela);
  // Where the walk stood: should the program not take a later lesson, the
  // walk goes on from there.
  posicoes_[licao] = posicaoAtual();
  while (posicoes_.size() > 16) posicoes_.erase(posicoes_.begin());
  const bool tomada = programas_.send(janela, MSG_TEXTO_AULA, texto);
  if (!tomada) respostas_.refused(licao);
  return tomada;
}

void BlocksCore::htmlLesson(const QString& texto) {
  const UtilTexto& ut = utilTexto();
  // Only the document's file name counts: a lesson cannot reach outside the suite's "Arqs" folder.
  const QString nome = Nome_Arquivo(lesson::Campo_Primeira_Peca(texto, lesson::campo_peca::Texto))
                           .section(QLatin1Char('/'), -1);
  if (nome.isEmpty() || nome == QLatin1String("..") || nome == QLatin1String(".")) return;
  const QString w = windowsFolder();
  if (!ut.ExisteArquivo(w + QStringLiteral("\\TAVELO2001\\Arqs\\") + nome)) return;
  for (qint32 h : {st_.hWndRuvo, st_.hWndCalc, st_.hWndFrel, st_.hWndDesenho, st_.hWndVudero})
    programas_.release(h);
  const QString dirTavelo = cfg_.Config(QStringLiteral("DIRTAVELO"));
  programas_.open(!dirTavelo.isEmpty() ? dirTavelo + QStringLiteral("\\Arqs\\") + nome
                                       : w + QStringLiteral("\\Tavelo2001\\Arqs\\") + nome);
  // The comics viewer that held the walk while it showed the document is not
  // part of this suite: its wait ends at once and the walk moves on.
  if (!st_.ExecDireta) AguardaAulaHtml();
  st_.ExecDireta = false;
}

void BlocksCore::AguardaAulaHtml() {
  if (!st_.EmCurso.iniciado) return;
  const RegRoteiro& r = st_.EmCurso.roteiro;
  const int n = int(r.aulas.size()) - 1;
  st_.AulaAtual = std::clamp(st_.AulaAtual + 1, 0, std::max(n, 0) + 1);
  if (st_.AulaAtual > n) return;
  st_.CodRoteiro = r.codigo;
  st_.NomeRoteiro = r.nome;
  runLesson(st_.AulaAtual);
}

void BlocksCore::runLesson(int aula) {
  // Lesson 0 of a table is its empty entry; a lesson outside the table is none.
  QList<RegAula>& aulas = st_.EmCurso.roteiro.aulas;
  if (aula < 1 || aula >= aulas.size()) return;
  RegAula& a = aulas[aula];
  QString tipo = a.programa.section(QLatin1Char('\t'), 0, 0);
  ExecutaAula(a.linha, tipo);
}

AnswerOwner BlocksCore::donoAgora() const {
  const bool emCurso = st_.EmCurso.iniciado;
  const qint32 codigo = emCurso ? st_.EmCurso.roteiro.codigo : st_.CodRoteiro;
  const QString& nome = emCurso ? st_.EmCurso.roteiro.nome : st_.NomeRoteiro;
  const QString& disciplina = emCurso ? st_.EmCurso.disciplina : st_.NomeDisc;
  return AnswerOwner{st_.CodAluno, st_.CodClasse, codigo, 0,
                     disciplina + QStringLiteral("<disc>") + nome + QStringLiteral("<rot>")};
}

bool BlocksCore::pedeRespostasAoPlayer() {
  // Only the player reports answers. It reports inside this send what its
  // pupil answered since its last report; a player that shows another hub's
  // lesson does not take it.
  if (st_.hWndRuvo == 0) return false;
  const HandlerGate::Takes resultado(gate_, {MSG_HISTORICO});
  return programas_.send(st_.hWndRuvo, MSG_HISTORICO, QString());
}

void BlocksCore::escolheAluno(qint32 aluno, qint32 classe) {
  if (aluno == st_.CodAluno && classe == st_.CodClasse) return;
  respostas_.pupilChanges(
      st_.hWndRuvo, [this] { return pedeRespostasAoPlayer(); },
      [&] {
        st_.CodAluno = aluno;
        st_.CodClasse = classe;
      });
}

void BlocksCore::fechaRun(const QString& texto, const ReportTag& tag) {
  if (!texto.isEmpty()) {
    // The end's or result's text is the pupil's answers like any other, even
    // when nothing was collected before.
    respostas_.collect(tag, texto);
  } else if (!st_.RespostasRoteiro.isEmpty()) {
    // An empty one closes the collected texts with its ":", as the rows always showed.
    st_.RespostasRoteiro += QLatin1Char(':');
  }
  if (!st_.RespostasRoteiro.isEmpty()) GravaLog();
}

void BlocksCore::step(int delta, const QString& texto, const ReportTag& tag, bool doPlayer) {
  // The text answers the lesson just left, at either end of the script too.
  respostas_.collect(tag, texto);
  // The teacher started another script (or the walk sent the player another
  // lesson) while this step was on its way: the walk goes on from there.
  if (doPlayer && respostas_.replaced(tag.licao)) return;
  // No script started (or one without lessons): nothing starts.
  if (!st_.EmCurso.iniciado || st_.EmCurso.roteiro.aulas.isEmpty()) return;
  // The walk follows its own script, whatever block is open now and even
  // after a lesson requested by code emptied the code.
  const RegRoteiro& run = st_.EmCurso.roteiro;
  const int n = int(st_.EmCurso.roteiro.aulas.size()) - 1;
  // The walk stops one step past either end of the script (0 or n + 1), so
  // that any number of "previous" at lesson 1 is undone by one "next".
  st_.AulaAtual = std::clamp(st_.AulaAtual + delta, 0, n + 1);
  const bool dentro = st_.AulaAtual >= 1 && st_.AulaAtual <= n;
  if (dentro) {
    st_.CodRoteiro = run.codigo;
    st_.NomeRoteiro = run.nome;
    runLesson(st_.AulaAtual);
  } else if (delta > 0) {
    st_.RoteiroIniciado = false;
    if (!st_.RespostasRoteiro.isEmpty()) GravaLog();
    if (st_.hWndRuvo != 0) programas_.send(st_.hWndRuvo, MSG_ESTADO_ROTEIRO, QStringLiteral("ESCONDE"));
  } else if (!st_.RespostasRoteiro.isEmpty()) {
    GravaLog();
  }
}

BlocksCore::Posicao BlocksCore::posicaoAtual() const {
  return Posicao{st_.EmCurso,    st_.RotAtual,    st_.AulaAtual,
                 st_.CodRoteiro, st_.NomeRoteiro, st_.RoteiroIniciado};
}

void BlocksCore::retoma(const Posicao& p) {
  // Nothing that the refused lesson's walk left pending goes on.
  ++launchSerial_;
  st_.EmCurso = p.emCurso;
  st_.RotAtual = p.rotAtual;
  st_.AulaAtual = p.aulaAtual;
  st_.CodRoteiro = p.codRoteiro;
  st_.NomeRoteiro = p.nomeRoteiro;
  st_.RoteiroIniciado = p.iniciado;
}

void BlocksCore::gameReply() {
  const RoteiroEmCurso& e = st_.EmCurso;
  const int rot = e.indice;
  const bool existe = e.iniciado && st_.AulaAtual >= 1 && st_.AulaAtual < e.roteiro.aulas.size();
  const QString jogo = existe ? e.roteiro.aulas[st_.AulaAtual].jogo : QString();
  if (!existe || !jogo.isEmpty()) {
    if (st_.hWndAtual == 0) st_.hWndAtual = programas_.find(caption::Player, 0);
    if (!existe) return;
    programas_.send(st_.hWndAtual, MSG_DADOS_JOGO, QString::number(rot) + QLatin1Char('#') + jogo);
    return;
  }
  programas_.send(st_.hWndAtual, MSG_DADOS_JOGO, QString());
}

namespace {

// What a lesson program says of its lesson: taken while the program closes.
bool relatoDeAula(quint32 code) {
  switch (code) {
    case MSG_PROXIMA:
    case MSG_ANTERIOR:
    case MSG_ENCERRA:
    case MSG_HISTORICO:
    case MSG_DADOS_JOGO: return true;
    default: return false;
  }
}

bool tratado(quint32 code) {
  switch (code) {
    case MSG_EXECUTA_AULA:
    case MSG_FECHA:
    case MSG_PROXIMA:
    case MSG_ANTERIOR:
    case MSG_ENCERRA:
    case MSG_ALUNO:
    case MSG_CLASSE:
    case MSG_HISTORICO:
    case MSG_DADOS_JOGO:
    case MSG_AULA_NAO_TOMADA: return true;
    default: return false;
  }
}

}  // namespace

bool BlocksCore::recebe(quint32 code, const QString& texto, qint32 wParam) {
  if (code == 0 || fechado_) return false;
  // Closing, the program takes only what the lesson programs say of their
  // lessons: a hub that closes files the reports of the lessons it gave out.
  if (fechando_ && !relatoDeAula(code)) return false;
  // A report answers the lesson the player showed when it came, and is that
  // lesson's pupil's, however late it is handled.
  const ReportTag tag = respostas_.arrives(code, wParam);
  // Queued behind the running handler (or an open box): a code the
  // dispatcher takes is certain to run unless the program closes first, which
  // refuses what comes from then on.
  return gate_.deliver(
      code, [this, code, texto, wParam, tag] { return trata(code, texto, wParam, tag); },
      [code] { return tratado(code); });
}

bool BlocksCore::TrataWM_COPYDATA(quint32 code, const QString& texto) {
  return trata(code, texto, 0, respostas_.arrives(code, 0));
}

bool BlocksCore::trataFechando(quint32 code, const QString& texto, const ReportTag& tag) {
  switch (code) {
    case MSG_PROXIMA:
    case MSG_ANTERIOR: respostas_.collect(tag, texto); return true;
    case MSG_ENCERRA:
    case MSG_HISTORICO:
      // The player's last result writes with what it brings; the others' empty
      // ends (answering the close's) add nothing.
      if (!texto.isEmpty()) fechaRun(texto, tag);
      return true;
    // Its lesson's bookkeeping was done as it came; no game goes to a program the close ends.
    case MSG_DADOS_JOGO: return true;
    default: return false;
  }
}

bool BlocksCore::trata(quint32 code, const QString& texto, qint32 wParam, const ReportTag& tag) {
  if (code == 0 || fechado_) return false;
  if (fechando_) return trataFechando(code, texto, tag);
  st_.DadosCopia = texto;
  const bool doPlayer = wParam != 0 && wParam == st_.hWndRuvo;
  switch (code) {
    case MSG_EXECUTA_AULA: {
      st_.CodRoteiro = 0;
      st_.NomeRoteiro.clear();
      QString t = texto;
      const qsizetype e = t.indexOf(QStringLiteral("EXEC"));
      if (e >= 0) {
        t = t.left(e);
        st_.ExecDireta = true;
      }
      QString programa = QStringLiteral("Calc");
      ExecutaAula(t, programa);
      return true;
    }
    case MSG_FECHA: host_.fechaRoteiros(); return true;
    case MSG_PROXIMA: step(+1, texto, tag, doPlayer); return true;
    case MSG_ANTERIOR: step(-1, texto, tag, doPlayer); return true;
    case MSG_ENCERRA:
      // The end of a lesson that another has replaced since ends no script:
      // only its answers count.
      if (doPlayer && respostas_.replaced(tag.licao)) {
        respostas_.collect(tag, texto);
        return true;
      }
      st_.RoteiroIniciado = false;
      host_.focaRoteiros();
      fechaRun(texto, tag);
      return true;
    case MSG_ALUNO:
      if (const auto n = numeroLong(texto)) escolheAluno(*n, st_.CodClasse);
      LeLogAluno();
      return true;
    case MSG_CLASSE:
      if (const auto n = numeroLong(texto)) escolheAluno(st_.CodAluno, *n);
      return true;
    case MSG_HISTORICO:
      // The result of a lesson that another has replaced since closes no run
      // of the script that runs now.
      if (doPlayer && respostas_.replaced(tag.licao))
        respostas_.collect(tag, texto);
      else
        fechaRun(texto, tag);
      return true;
    case MSG_DADOS_JOGO: gameReply(); return true;
    case MSG_AULA_NAO_TOMADA: {
      // A lesson program kept its work (the player's author his edited
      // screen, the drawing editor its drawing) instead of the lesson it was
      // sent last: the walk goes on from the lesson it shows.
      if (wParam == 0) return true;
      if (const auto it = posicoes_.find(respostas_.notTaken(wParam)); it != posicoes_.end())
        retoma(it->second);
      return true;
    }
    default: return false;
  }
}

}  // namespace tavelo::blocks
