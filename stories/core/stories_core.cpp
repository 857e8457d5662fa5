#include "stories/core/stories_core.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "common/transport/cod_mensagem.h"
#include "common/transport/hub.h"
#include "common/transport/hub_watch.h"
#include "common/transport/mod_kestal.h"
#include "common/util/handler_gate.h"
#include "stories/core/command_line.h"

namespace tavelo::stories {

StoriesCore::StoriesCore()
    : cfg_(Tavelo_Ruvo::Options::forCalculator()),
      figuras_([this](const QString& nome) { return cfg_.N_Fig(nome); }) {
  modelo_.N_Fig = [this](const QString& nome) { return figuras_.arquivo(nome); };
  modelo_.tocaSom = [this](const QString& som) {
    if (som_) som_->Toca_Som(som);
  };
  // After the running handler has returned (a message's sender gets its answer
  // first). An exit, not a quit: the application takes a quit for the desktop's.
  onEnd = [] {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
  };
}

StoriesCore::~StoriesCore() = default;

void StoriesCore::inicia(const QString& linhaComando) {
  modelo_.Valores_Padrao();
  LeParametros(linhaComando);
  placaSom_ = cfg_.VerificarPlacaSom();
  som_ = std::make_unique<SomCelula>(cfg_, placaSom_);
  modelo_.setELM(true);
}

void StoriesCore::LeParametros(const QString& linhaComando) {
  for (const QString& arquivo : readCommandLine(linhaComando).configFiles)
    cfg_.Init(arquivo, QStringLiteral("\\CADASTROS.MDB"));
}

bool StoriesCore::recebe(quint32 code, const QString& text, qint32 de) {
  // A hub that closes ends only its own lessons: another hub's end is taken
  // and the story goes on; one that waits is judged again when it runs.
  const LessonTicket fim = code == MSG_ENCERRA ? hub_.endArrives(de) : LessonTicket{};
  if (code == MSG_ENCERRA && fim.n == 0) return true;
  HandlerGate& gate = HandlerGate::program();
  if (code == MSG_ENCERRA && ModKestal::hubLost()) {
    // The hub's window is gone: its end is this timer's own work.
    gate.run([this, fim] {
      if (hub_.endEnds(fim)) encerra();
    });
    return true;
  }
  if (code == MSG_TEXTO_AULA) {
    // A story that an end waiting would close unseen is refused; another
    // hub's is not behind that end, which it leaves without effect.
    if (hub_.lessonBehindEnd(de)) return false;
    // A hub's story is the board's from its arrival on.
    const LessonTicket aula = hub_.accepts(de);
    const bool tomada = gate.deliver(
        code,
        [this, code, text, aula] {
          if (!hub_.comesOut(aula)) return true;
          if (!encerrando_) hub_.shows(aula);
          return TrataWM_COPYDATA(code, text);
        },
        [this] { return !encerrando_; });
    if (!tomada) hub_.drops(aula);
    return tomada;
  }
  const bool tomada = gate.deliver(
      code,
      [this, code, text, fim] {
        if (code == MSG_ENCERRA && !hub_.endEnds(fim)) return true;
        return TrataWM_COPYDATA(code, text);
      },
      [this] { return !encerrando_; }, MSG_ENCERRA);
  if (fim.n != 0 && !tomada) hub_.endEnds(fim);
  return tomada;
}

bool StoriesCore::TrataWM_COPYDATA(quint32 code, const QString& text) {
  if (encerrando_) return false;
  switch (code) {
    case MSG_TEXTO_AULA: Monta_Historia(text); break;
    case MSG_ENCERRA: encerra(); break;
    case MSG_DADOS_JOGO: Monta_Jogos(text); break;
    default: break;
  }
  return true;
}

void StoriesCore::encerra() {
  encerrando_ = true;
  if (janelas_) janelas_->descartaPrevia();
  ModKestal::Unhook();
  if (janelas_) janelas_->fechaQuadro();
  if (onEnd) onEnd();
}

void StoriesCore::saiDaLicao(quint32 code) {
  if (!hub_.send(janela_, code, QString())) encerra();
}

void StoriesCore::fimDaSessao() {
  if (!encerrando_) encerra();
}

void StoriesCore::Monta_Historia(const QString& textoAula) {
  figuras_.novaHistoria();
  modelo_.recebeTextoAula(textoAula);
  if (janelas_) janelas_->historiaMontada();
  hub_.send(janela_, MSG_DADOS_JOGO, QString());
  if (janelas_) janelas_->mostraQuadro();
}

void StoriesCore::Monta_Jogos(const QString& texto) {
  const std::optional<GameEntry> jogo = parseGamesReply(texto);
  if (jogo && janelas_) janelas_->mostraJogo(*jogo);
}

}  // namespace tavelo::stories
