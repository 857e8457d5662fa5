#pragma once
// The mode list of the authoring screens, apart from its list box: an entry is
// the mode number, followed by "-" and the presentation letters in the order
// T (texts), F (figures), S (sounds) when there are any ("1-TFS", "2-S", "2");
// entries added by hand always carry the "-" ("2-").
#include <QString>
#include <QStringList>

#include <optional>

#include "common/lesson/estr_peca.h"

namespace tavelo::player {

class ModosMontagem {
 public:
  // The entry of one of the lesson's modes.
  static QString entrada(const lesson::ModoAula& modo);
  // The entries of the lesson's modes, in order; none for a lesson without modes.
  static QStringList entradas(const lesson::OneBasedArray<lesson::ModoAula>& modos);
  // The entry added by hand: the chosen mode number, "-" and the ticked letters.
  static QString entradaNova(const QString& modo, bool texto, bool figura, bool som);
  // The list after adding an entry: an empty first entry gives its place up.
  static QStringList adiciona(QStringList lista, const QString& entradaNova);

  // The message of an empty list when the modes are rebuilt.
  static QString semModo() { return QStringLiteral("Não há nenhum Modo selecionado!"); }
  // The modes rebuilt from the list: every record takes the activity number,
  // the mode number at the start of its entry and the flags of the letters it
  // holds; the option texts are empty. None for an empty list.
  static std::optional<lesson::OneBasedArray<lesson::ModoAula>> Acerta_SubModo(const QStringList& lista,
                                                                               const QString& atividade);
};

}  // namespace tavelo::player
