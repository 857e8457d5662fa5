#pragma once
// The lesson's mode list: one item per mode record, "number[,option][-letters]",
// joined by ";" (example 1;1,2-TF;4-S), and what applying one item gives.
#include <QString>

namespace tavelo::player {

struct ModeRecord {
  qint16 codAtividade = 0;
  qint16 codModo = 0;
  bool comFigura = false;
  bool comTexto = false;
  bool comSom = false;
  QString opcao;
};

QString modeItem(const ModeRecord& r);

struct AppliedMode {
  qint16 modo = 0;
  qint16 subModo = 0;  // 0: none
  QString opcoes;      // letters T, F, S
};

// Item indice (1-based) of lista; submodo >= 1 replaces the item's own sub-mode.
AppliedMode applyModeItem(const QString& lista, int indice, int submodo);

// The number of items of a mode list (";" count + 1).
int modeItemCount(const QString& lista);

}  // namespace tavelo::player
