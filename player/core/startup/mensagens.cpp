// The player's start-up and its side of the message traffic: the dispatcher of
// the start-up window and the reports to the hub.
#include <QCoreApplication>
#include <QTimer>

#include "common/transport/cod_mensagem.h"
#include "common/transport/hub.h"
#include "common/util/msgbox.h"
#include "player/core/answers/respostas.h"
#include "player/core/player_core.h"
#include "player/core/startup/linha_comando.h"

namespace tavelo::player {

void PlayerCore::Form_Load(const QString& linhaComando) {
  if (linhaComando.toUpper().contains(QLatin1String("/HOOK:"))) {
    n_.Com_Gancho = true;
    n_.Linha_Comando = linhaComando;
    janelas_->hookStartWindow([this](qint32 wParam, quint32 code, const QString& text) {
      return TrataWM_COPYDATA(wParam, code, text);
    });
  }
  janelas_->hideStartWindow();
  // Asking the system for its audio outputs takes longer than the rest of the
  // start: it runs once the window is published, and before any lesson starts.
  QTimer::singleShot(0, &vida_, [this] { checkSoundCard(); });
}

void PlayerCore::checkSoundCard() {
  if (soundChecked_) return;
  soundChecked_ = true;
  n_.Placa_Som = n_.Configuracao.VerificarPlacaSom();
}

qint32 PlayerCore::startWindowHandle() const { return janelas_->startWindowHandle(); }

void PlayerCore::reportToHub(quint32 codigo, const QString& texto) {
  tavelo::sendToHub(startWindowHandle(), codigo, texto);
}

void PlayerCore::receiveLesson(const QString& texto) {
  checkSoundCard();
  const qsizetype ta = texto.indexOf(QLatin1String("<TA>"));
  n_.Tipo_Atividade = ta < 0 ? QString() : texto.mid(ta + 4);
  QString licao = ta < 0 ? texto : texto.left(ta);
  const lesson::ReadReport lido = aula_.Le_TextoAula(licao);
  if (!lido.accepted) {
    // A text the reader cannot take leaves no lesson to play: the panel is
    // shown and the hub hears that the player is ready, as for a text naming
    // no kind.
    aula_ = lesson::Aula();
    n_.Tipo_Atividade.clear();
  }
  aula_.Pecas_Iniciais = aula_.Pecas;
  Inicia_Aula();
}

void PlayerCore::endPlayer() {
  janelas_->unhook();
  Interrompe_Aula();
  n_.Com_Gancho = false;
  // The chooser goes with the player; a print preview stays until it is closed.
  if (LessonChooser* escolha = chooser(false)) escolha->closeChooser();
  janelas_->endPlayer();
}

bool PlayerCore::TrataWM_COPYDATA(qint32 wParam, quint32 code, const QString& text) {
  Q_UNUSED(wParam);
  const QString texto = code < 1 ? QString() : text;
  switch (code) {
    case MSG_TEXTO_AULA: receiveLesson(texto); break;
    case MSG_ENCERRA: endPlayer(); break;
    case MSG_DADOS_JOGO: Monta_Jogos(texto); break;
    case MSG_ESCOLHA:
      n_.Em_Escolha = true;
      if (LessonChooser* escolha = chooser(true)) {
        QString linhas = texto;
        escolha->TrataWM_ESCOLHA(linhas);
      }
      break;
    case MSG_ARQ_MARCAS:
      // The marks file is the path the manager names, not its " /AM:" item.
      n_.Arq_Marcas = marksFileOf2129(texto);
      n_.Linha_Comando = commandLineAfter2129(n_.Linha_Comando, texto);
      if (!texto.isEmpty()) janelas_->checkMarks();
      n_.Marcando = true;
      break;
    default: break;
  }
  return true;
}

LessonChooser* PlayerCore::chooser(bool create) {
  if (!formas_) return nullptr;
  const QString escolha = QStringLiteral("ESCOLHA");
  FormaAtividade* forma = create ? formas_->formForKind(escolha) : formas_->formForLoadedKind(escolha);
  return forma ? janelas_->chooserOf(*forma) : nullptr;
}

void PlayerCore::Monta_Jogos(const QString& texto) {
  const std::optional<GameEntry> jogo = parseGamesReply(texto);
  if (!jogo) return;
  janelas_->setGamesButton(jogo->file, jogo->name, jogo->visible);
}

QString PlayerCore::Monta_Resultado() const {
  return buildResult(
      {n_.Respostas, n_.Resultado_Extra, n_.Recompensas1, n_.Recompensas2, n_.Jogadores, n_.Jogador});
}

void PlayerCore::Envia_Resultado() {
  if (n_.Respostas.isEmpty()) return;
  reportToHub(MSG_HISTORICO, Monta_Resultado());
}

void PlayerCore::Proxima_Aula() {
  ++nextLessonRequests_;
  Interrompe_Aula();
  reportToHub(MSG_PROXIMA, Monta_Resultado());
}

void PlayerCore::Aula_Anterior() {
  Interrompe_Aula();
  reportToHub(MSG_ANTERIOR, Monta_Resultado());
}

bool PlayerCore::sendEditedLesson(const QString& textoAula) {
  return tavelo::enviaAulaAoGerenciador(startWindowHandle(), textoAula);
}

void PlayerCore::Encerra_Sessao() {
  Interrompe_Aula();
  reportToHub(MSG_ENCERRA, Monta_Resultado());
}

void PlayerCore::abortLesson(const QString& motivo) {
  if (aborting_) return;
  aborting_ = true;
  janelas_->beep();
  MsgBox(QStringLiteral("A atividade \"%1\" foi interrompida por um erro (%2). As respostas foram guardadas.")
             .arg(n_.Tipo_Atividade, motivo),
         vbExclamation, QStringLiteral("Ruvo"));
  Proxima_Aula();
  aborting_ = false;
}

void PlayerCore::Pede_Aula(double codigo) {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  if (codigo == 0) codigo = 2610;
  reportToHub(MSG_EXECUTA_AULA, QString::number(codigo, 'g', 7));
}

}  // namespace tavelo::player
