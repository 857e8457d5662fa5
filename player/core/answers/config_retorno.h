#pragma once
// The feedback settings of the file "ruvo.cfg": what a right or a wrong answer
// shows and plays, the reward maximum, extra media folders and the serial
// pointer's port. Le_Configuracao reads a file's text into them; a setting the
// text does not name keeps its value, except Anima_Reco (back to -1 at every
// reading). A missing or unreadable file reads as the default file shipped
// with the player.
#include <QString>

#include <array>

namespace tavelo::player {

// Up to five action texts; a random one of 1..count runs.
struct ActionList {
  std::array<QString, 6> entrada;  // [1]..[5]
  qint16 quantidade = 0;
};

struct FeedbackSettings {
  qint16 Inc_Reco = 0;
  ActionList Acoes_Acerto;
  ActionList Acoes_Acerto2;
  qint16 Inc_Puni = 0;
  ActionList Acoes_Erro;
  qint16 Anima_Reco = -1;
  QString Lista_Reco, Lista_Reco2;
  QString Som_Reco, Som_Reco2;
  qint16 Max_Reco = 0;
  QString Lista_Puni;
  QString Som_Puni;
  QString Path_Figs;
  qint16 N_Path_Figs = 0;
  qint16 Porta_Mouse2 = 0;
};

// Reads the text of a feedback settings file into settings.
void Le_Configuracao(const QString& texto, FeedbackSettings& settings);

// Reads the file at path (a suite path), or the default file when it does not
// exist or cannot be read.
void Le_Configuracao_Arquivo(const QString& path, FeedbackSettings& settings);

// The text of the default file shipped with the player.
QString defaultFeedbackSettings();

// The leading-number rule of the suite's texts, rounded half to even into 16 bits.
qint16 wholeNumber(const QString& texto);

}  // namespace tavelo::player
