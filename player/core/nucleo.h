#pragma once
// The player core's state, the module-level variables of the player. One
// instance lives as long as the program (nucleo()); the activity forms and the
// core's services read and write it. Inicializa_Variaveis sets back the fields
// that a lesson start resets; everything else survives from lesson to lesson.
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <QString>
#include <QStringList>

#include <array>

#include "common/config/tavelo_ruvo.h"
#include "player/core/config_retorno.h"

namespace tavelo::player {

struct Nucleo {
  // Program and command line.
  // The configuration object, loaded by the lesson's CNF/CFG item.
  Tavelo_Ruvo Configuracao{Tavelo_Ruvo::Options::forPlayer()};
  bool Placa_Som = false;
  bool Com_Gancho = false;
  QString Linha_Comando;
  QString Tipo_Atividade;
  QString Dir_Som, Dir_Fig, Dir_Exe;
  QString Arq_Cfg;
  QString Arq_Marcas = QStringLiteral("TESTE");
  bool Marcando = false;
  QString Arq_Captura;
  bool Captura_Tela_Ativa = false;
  bool Em_Montagem = false;
  bool Em_Escolha = false;

  // Players and rewards.
  qint16 Jogadores = 0;
  qint16 Jogador = 1;
  qint16 Recompensas1 = 0;
  qint16 Recompensas2 = 0;
  std::array<QString, 3> Alunos_Jogador;  // [1] and [2]
  qint16 Tempo_Limite = 0;
  bool Proxima_Pedida = false;

  // Modes of the lesson.
  QString Lista_Modos;
  qint16 Atividade = 0;
  qint16 Modo = 0;
  QString Opcoes_Modo;
  qint16 N_Pecas = 0;
  qint16 Indice_Modo = 0;
  qint16 SubModo = 0;
  QString Propriedades_Aula;
  QString Lista_Aula;

  // The loaded activity.
  QString Atividade_Carregada;
  QPointer<QWidget> Hwnd_Atividade;  // window of the loaded activity form
  bool Ocupado = false;

  // Answers.
  QString Respostas;
  QString Resultado_Extra;
  // The answer clock: an elapsed-time clock, so an answer across midnight is
  // never negative.
  QElapsedTimer Inicio_Resposta;

  // Media state shared with the presentation services.
  bool Tem_Video = false;
  bool Tocando = false;

  QString Separador_Linha = QStringLiteral("\r\n");

  // The feedback settings of "ruvo.cfg".
  ConfigRetorno Cfg;
};

Nucleo& nucleo();

// Sets back the lesson state (the fields a lesson start resets).
void Inicializa_Variaveis();

}  // namespace tavelo::player
