#pragma once
// The games reply of message 2123: "<n>#" and rows "file;name" joined by CR LF.
// The lesson programs show a games button for the first row's game.
#include <QString>

#include <optional>

namespace tavelo {

// The game of a 2123 text: the file (the button's tag) and the name (its tip)
// of the first row. An empty text hides the button; a first row without a file
// leaves the button as it was (nullopt).
struct GameEntry {
  QString file;
  QString name;
  bool visible = false;
};
std::optional<GameEntry> parseGamesReply(const QString& texto);

}  // namespace tavelo
