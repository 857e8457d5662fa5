/*
 * Builds message sequences from bytes for the dispatcher checks. Plano hands out bytes, and
 * codigoDoPlano and textoDoPlano turn them into a hub code and text. HubSequencia publishes a
 * window under the script manager's caption and hooks it. It records what the program sends,
 * checks saved lessons, and answers next, previous, run and ready messages now, later or never, as
 * the plan picks. corridaAleatoria feeds random inputs to a check, and limitaSequencia sets a
 * per-sequence alarm.
 */
#include "support/sequence_hub.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <iterator>

#include <unistd.h>
#include <csignal>
#include <cstdio>

#include "common/lesson/estr_peca.h"
#include "common/transport/cod_mensagem.h"
#include "common/transport/mod_kestal.h"
#include "common/util/ansi.h"
#include "support/random_seed.h"
#include "support/text_mutation.h"

namespace tavelo::test {
namespace {

// The pieces of the texts the programs take: lesson tags, their separators,
// options of a drawing lesson's line and numbers out of every range.
const QStringList& pedacos() {
  static const QStringList p{
      QStringLiteral("<SPÇ>"),     QStringLiteral("<PÇ>"),    QStringLiteral("<VAA>"),
      QStringLiteral("<MD>"),      QStringLiteral("<VOA>"),   QStringLiteral("<OP>"),
      QStringLiteral("<VCM>"),     QStringLiteral("<CM>"),    QStringLiteral("<TA>"),
      QStringLiteral("<CODAULA>"), QStringLiteral("CMDEXEC"), QStringLiteral("("),
      QStringLiteral(")"),         QStringLiteral(","),       QStringLiteral("\t"),
      QStringLiteral("\r\n"),      QStringLiteral("#"),       QStringLiteral(";"),
      QStringLiteral(" /al:"),     QStringLiteral(" /AM:"),   QStringLiteral(" /MT:"),
      QStringLiteral("/"),         QStringLiteral("&"),       QStringLiteral("-1"),
      QStringLiteral("0"),         QStringLiteral("99999"),   QStringLiteral("4294967296"),
      QStringLiteral("1e308"),     QStringLiteral("ESCONDE"), QStringLiteral("ULTIMA"),
      QStringLiteral("PRIMEIRA"),  QStringLiteral("ATENÇÃO"),
  };
  return p;
}

// Rows for answers to the ready message: none, two games, a game with a blank file, separators
// only, and a number with nothing after it.
const QStringList& jogos() {
  static const QStringList j{QString(),
                             QStringLiteral("9022#somas.htm;Jogo das somas;descrição\r\noutro.htm;Outro"),
                             QStringLiteral("12# ;Sem arquivo"), QStringLiteral("#;;"), QStringLiteral("x#")};
  return j;
}

}  // namespace

QByteArray Plano::bytes(int n) {
  // n is clamped to what remains: with 10 bytes, 8 read and n 5, k is 2; a negative n reads
  // nothing.
  const std::size_t k = std::min<std::size_t>(std::size_t(std::max(n, 0)), tamanho_ - std::min(i_, tamanho_));
  QByteArray out(reinterpret_cast<const char*>(dados_ + i_), qsizetype(k));
  i_ += k;
  return out;
}

quint32 codigoDoPlano(Plano& plano) {
  static const quint32 frequentes[] = {MSG_TEXTO_AULA,     MSG_TEXTO_AULA,  MSG_ENCERRA, MSG_DADOS_JOGO,
                                       MSG_ESTADO_ROTEIRO, MSG_EDITA_LIVRO, MSG_ESCOLHA, MSG_ARQ_MARCAS};
  static const quint32 fora[] = {0, 1, 2, 3, 2058, 2130, 9999, 0xFFFFFFFFu};
  // 0 and 1 pick the frequent codes (half of the picks), 2 any code of the range, 3 a code outside
  // it; the lesson text is listed twice, so it comes twice as often.
  switch (plano.ate(4)) {
    case 0:
    case 1: return frequentes[plano.ate(int(std::size(frequentes)))];
    case 2: return MSG_PRIMEIRA + quint32(plano.ate(int(MSG_ULTIMA - MSG_PRIMEIRA + 1)));
    default: return fora[plano.ate(int(std::size(fora)))];
  }
}

QString textoDoPlano(Plano& plano, const QStringList& sementes) {
  // With no seeds no byte is read here, and the seed is empty.
  const QString semente = sementes.isEmpty() ? QString() : sementes.at(plano.ate(int(sementes.size())));
  switch (plano.ate(6)) {
    case 0: return semente;
    case 1:
    case 2: {
      // The mutation generator is seeded from two plan bytes, so the same bytes give the same
      // changes.
      QRandomGenerator rng(quint32(plano.byte() << 8 | plano.byte()));
      QString t = semente;
      // One to six rounds of changes, each building on the last.
      for (int k = 1 + plano.ate(6); k > 0; --k) t = mutateWithPieces(t, rng, pedacos(), 64);
      return t;
    }
    // Cut to a length from 0 up to the whole seed.
    case 3: return semente.left(plano.ate(int(semente.size()) + 1));
    // Up to 119 raw plan bytes, decoded by fromAnsi.
    case 4: return fromAnsi(plano.bytes(plano.ate(120)));
    default: return QString();
  }
}

// Reads the text, writes the lesson back out with Monta_TextoAula, reads that again and requires
// an equal lesson.
QString problemaDeReleitura(const QString& textoAula) {
  lesson::Aula lida;
  QString t = textoAula;
  const lesson::ReadReport r = lida.Le_TextoAula(t);
  if (!r.accepted) return QStringLiteral("a lesson sent with 2119 is refused on reading: ") + r.reason;
  lesson::Aula relida;
  QString escrita = lida.Monta_TextoAula();
  if (!relida.Le_TextoAula(escrita).accepted || !(relida == lida))
    return QStringLiteral("a lesson sent with 2119 does not read back the same");
  return QString();
}

HubSequencia::HubSequencia(Entrega entrega, QStringList aulas)
    : entrega_(std::move(entrega)), aulas_(std::move(aulas)) {
  // Publishing in the constructor puts the hub's hook in place before the program is built.
  publica();
}

HubSequencia::~HubSequencia() {
  // Unhooks only when the hook is still this hub's, so a hook held by another window stays.
  if (ModKestal::hookedWindow() == handle_) ModKestal::Unhook();
  janela_.reset();
}

void HubSequencia::publica() {
  janela_ = std::make_unique<QWidget>();
  janela_->setWindowTitle(caption::ScriptManager);
  handle_ = ModKestal::handleOf(janela_.get());
  ModKestal::Hook(handle_, [this](qint32 w, quint32 c, const QString& t) { return trata(w, c, t); });
}

void HubSequencia::garanteGancho() {
  // Already hooked to this hub: nothing to do.
  if (ModKestal::hookedWindow() == handle_ && handle_ != 0) return;
  if (ModKestal::hookedWindow() != 0) return;  // the program's own window: leave it
  publica();
}

int HubSequencia::conta(quint32 codigo) const {
  int n = 0;
  for (const HubMessage& m : recebidas_) n += m.code == codigo ? 1 : 0;
  return n;
}

bool HubSequencia::envia(quint32 codigo, const QString& texto) {
  // Counted before delivery, because the program may end inside the send.
  if (codigo == MSG_ENCERRA) ++encerramentos_;
  // The depth of nested sends, which responde uses to stop immediate answers from nesting without
  // end.
  ++profundidade_;
  const bool tomou = entrega_(handle_, codigo, texto);
  --profundidade_;
  return tomou;
}

bool HubSequencia::entregaAtrasada() {
  if (atrasadas_.isEmpty()) return false;
  // Oldest first: answers kept for later leave in the order they were kept.
  const HubMessage m = atrasadas_.takeFirst();
  envia(m.code, m.text);
  return true;
}

bool HubSequencia::trata(qint32 wParam, quint32 codigo, const QString& texto) {
  // Recorded before answering, so a nested answer never comes ahead of the message that caused it
  // in recebidas_.
  recebidas_.append({codigo, texto, wParam});
  if (codigo == MSG_GRAVA_AULA) {
    const QString problema = problemaDeReleitura(texto);
    if (!problema.isEmpty()) problemas_ << problema;
  }
  responde(codigo, texto);
  // Every message counts as taken, whatever it was.
  return true;
}

void HubSequencia::responde(quint32 codigo, const QString&) {
  HubMessage resposta;
  switch (codigo) {
    case MSG_PROXIMA:
    case MSG_ANTERIOR:
    case MSG_EXECUTA_AULA: {
      // The next lesson, the script's end, or the end of the program.
      const int escolha = plano_ ? plano_->ate(8) : 0;
      if (escolha == 6) {
        resposta = {MSG_ESTADO_ROTEIRO, QStringLiteral("ESCONDE"), handle_};
      } else if (escolha == 7) {
        resposta = {MSG_ENCERRA, QString(), handle_};
      } else {
        resposta = {MSG_TEXTO_AULA, plano_ ? textoDoPlano(*plano_, aulas_) : aulas_.value(0), handle_};
      }
      break;
    }
    case MSG_DADOS_JOGO:
      resposta = {MSG_DADOS_JOGO, jogos().at(plano_ ? plano_->ate(int(jogos().size())) : 0), handle_};
      break;
    // Other codes get no answer.
    default: return;
  }
  // Answers nest into the program's send, as the real hubs' do, but not
  // without end: past a few levels they wait for a later step.
  const int quando = plano_ ? plano_->ate(3) : 2;
  if (quando == 0 && profundidade_ < 4) {
    envia(resposta.code, resposta.text);
  } else if (quando == 1) {
    atrasadas_.append(resposta);
  }
}

QString corridaAleatoria(const std::function<QString(const QByteArray&)>& verifica, int rodadas,
                         quint32 semente, int maior) {
  // The seed goes through sementeDoTeste before use, and that seed is the one reported.
  semente = sementeDoTeste(semente);
  QRandomGenerator rng(semente);
  const int segundos = qEnvironmentVariableIntValue("TAVELO_RANDOM_SECONDS");
  const QDeadlineTimer prazo(qint64(segundos) * 1000);
  int rodada = 0;
  // With a positive TAVELO_RANDOM_SECONDS the deadline ends the loop; otherwise the count of
  // rounds does.
  for (; segundos > 0 ? !prazo.hasExpired() : rodada < rodadas; ++rodada) {
    // Lengths run from 0 to maior, both included.
    QByteArray entrada(int(rng.bounded(maior + 1)), Qt::Uninitialized);
    for (char& c : entrada) c = char(rng.bounded(256));
    const QString problema = verifica(entrada);
    if (!problema.isEmpty())
      return problema +
             QStringLiteral("\nseed %1 (TAVELO_SEMENTE), input %2 (base64): ").arg(semente).arg(rodada) +
             QString::fromLatin1(entrada.toBase64());
  }
  // A long run by hand says how much it covered.
  if (segundos > 0)
    std::fprintf(stderr, "%d inputs in %d s from seed %u, no finding\n", rodada, segundos, semente);
  return QString();
}

void limitaSequencia(int segundos) {
  // Restores the default action, so the alarm ends the process; alarm(0) cancels a pending one.
  std::signal(SIGALRM, SIG_DFL);
  ::alarm(unsigned(segundos));
}

}  // namespace tavelo::test
