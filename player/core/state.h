#pragma once
// The player core's state: the module-level variables of the player, owned by
// PlayerCore. ActivityState is the part the activity forms read (through the
// contract, read-only; they set the few fields they may through named calls);
// CoreState adds what only the core uses. Inicializa_Variaveis sets back the
// fields that a lesson start resets; everything else survives from lesson to
// lesson.
#include <QDateTime>
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>

#include "common/config/tavelo_ruvo.h"
#include "player/core/answers/config_retorno.h"

class QWidget;

namespace tavelo::player {

struct ActivityState {
  // Environment.
  // The configuration object, loaded by the lesson's CNF/CFG item.
  Tavelo_Ruvo Configuracao{Tavelo_Ruvo::Options::forPlayer()};
  bool Placa_Som = false;
  QString Tipo_Atividade;
  QString Dir_Som, Dir_Fig, Dir_Exe;
  bool Marcando = false;
  bool Em_Montagem = false;
  bool Em_Escolha = false;
  QString Separador_Linha = QStringLiteral("\r\n");

  // Players and rewards.
  qint16 Jogadores = 0;
  qint16 Jogador = 1;
  qint16 Recompensas1 = 0;
  qint16 Recompensas2 = 0;
  std::array<QString, 3> Alunos_Jogador;  // [1] and [2]
  bool Proxima_Pedida = false;

  // Modes of the lesson.
  qint16 Atividade = 0;
  qint16 Modo = 0;
  QString Opcoes_Modo;
  qint16 N_Pecas = 0;
  qint16 SubModo = 0;
  QString Propriedades_Aula;
  QString Lista_Aula;

  // One more at every lesson start (each lesson the hub sends), never reset: a
  // form that keeps state across its reloads tells one lesson from the next.
  int lessonStarts = 0;

  // The loaded activity.
  QString Atividade_Carregada;
  QPointer<QWidget> Hwnd_Atividade;  // window of the loaded activity form
  bool Ocupado = false;
  QString Resultado_Extra;

  // Media state shared with the services.
  bool Tem_Video = false;
  bool Tocando = false;

  // The feedback settings of "ruvo.cfg" (Max_Reco, Path_Figs ... ).
  FeedbackSettings Cfg;

  // The time the grid's last clock marker showed; invalid until one has run,
  // then kept for the player's whole run.
  QDateTime Hora_Marcada;
};

struct CoreState : ActivityState {
  // Program and command line.
  bool Com_Gancho = false;
  QString Linha_Comando;
  QString Arq_Cfg;
  QString Arq_Marcas = QStringLiteral("TESTE");
  QString Arq_Captura;
  bool Captura_Tela_Ativa = false;

  qint16 Tempo_Limite = 0;

  // Modes of the lesson.
  QString Lista_Modos;
  qint16 Indice_Modo = 0;

  // Answers.
  QString Respostas;
  // The answer clock: an elapsed-time clock, so an answer across midnight is
  // never negative.
  QElapsedTimer Inicio_Resposta;

  // Sets back the lesson state (the fields a lesson start resets).
  void Inicializa_Variaveis() {
    Arq_Marcas = QStringLiteral("TESTE");
    Marcando = false;
    Lista_Modos.clear();
    Atividade = 0;
    Modo = 0;
    Opcoes_Modo.clear();
    N_Pecas = 0;
    Indice_Modo = 0;
    SubModo = 0;
    Respostas.clear();
    Resultado_Extra.clear();
    Tem_Video = false;
    // A lesson starts neither busy (a video's flag of the lesson before) nor
    // with the lesson before's request for the next one.
    Ocupado = false;
    Proxima_Pedida = false;
    Separador_Linha = QStringLiteral("\r\n");
  }
};

}  // namespace tavelo::player
