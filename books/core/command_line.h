#pragma once
// The book viewer's command line: "/cfg:<file>" loads the configuration,
// "/MT:" is authoring mode, "/Hook:" makes the viewer work for a hub. The
// items "AR", "AU", "MANUAL", "AL", "CL" and "RO" are accepted and unused;
// others are ignored. Items are read in order, and the main window is made
// while "MT" is read (else after the last item): it is hooked only when
// "Hook" came before that moment, so "/MT: /Hook:" leaves it unhooked.
#include <QString>
#include <QStringList>

namespace tavelo::books {

struct ViewerOptions {
  QStringList configFiles;  // each "CFG" value, in order (trailing blanks trimmed)
  bool authoring = false;   // "MT"
  bool hook = false;        // "HOOK"
  bool hookAtLoad = false;  // hooked when the main window is made
};

ViewerOptions LeParametros(const QString& linhaDeComando);

}  // namespace tavelo::books
