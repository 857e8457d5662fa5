#pragma once
// The calculator's command line: "/cfg:<file>" loads the configuration,
// "/AU:<n>" names the lesson, "/MT:" is authoring mode and "/AL:<n>" names the
// pupil; other items ("/Hook:" among them) are ignored.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "common/util/cmdline.h"

namespace tavelo::calc {

struct CommandLine {
  QStringList configFiles;        // each "CFG" value, in order
  std::optional<float> codAula;   // "AU": the last one given
  bool montagem = false;          // "MT"
  std::optional<float> codAluno;  // "AL": the last one given
};

CommandLine readCommandLine(const QList<LessonItem>& itens);

}  // namespace tavelo::calc
