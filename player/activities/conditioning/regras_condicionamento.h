#pragma once
// The conditioning activity's rules, apart from its form: which item a typed
// character stands for, the operator's list lines and what a typed character
// does in each mode.
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace tavelo::player {

class RegrasCondicionamento {
 public:
  // The first item (1 to n, in the order of the texts) whose text holds the
  // character, letter case kept; 0 when none does.
  static int itemDaTecla(QChar c, const QStringList& textos);
  // The items (1 to n) some character stands for: an item whose every
  // character stands for an earlier one can never be answered.
  static QList<int> itensRespondiveis(const QStringList& textos);

  // The list line of item k: its text, " - " and the value of field k of the
  // lesson list (fields cut at ";", each a key "=" value).
  static QString linhaDaLista(const QString& texto, const QString& listaAula, int k);

  enum class Efeito {
    Nada,       // ignored
    Apresenta,  // mode 1: the key's item is shown and sounded, nothing judged
    Certo,      // mode 2: the expected item's key
    Errado,     // mode 2: any other key while an item is expected
  };
  // What a typed character standing for `item` (0: none) does in a mode while
  // `esperado` (0: none) waits for its key.
  static Efeito julga(int modo, int esperado, int item);
};

}  // namespace tavelo::player
