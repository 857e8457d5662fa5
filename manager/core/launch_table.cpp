/*
 * Keeps the five lesson programs in one static table, finds a row by exact, case-sensitive name,
 * and builds the command lines that start them.
 */
#include "manager/core/launch_table.h"

#include <array>

#include "common/transport/cod_mensagem.h"

namespace tavelo::manager {

std::span<const LaunchRow> launchRows() {
  // Built once on first call; launchRow's pointers into it stay valid for the program's life.
  static const std::array<LaunchRow, 5> rows{{
      {QStringLiteral("Ruvo"), caption::Player, QStringLiteral("ruvo"), Placement::Top,
       &ManagerState::hWndRuvo},
      {QStringLiteral("Zudozir"), caption::DrawingEditor, QStringLiteral("zudozir"), Placement::Top,
       &ManagerState::hWndDesenho},
      {QStringLiteral("Frel"), caption::StoryBoard, QStringLiteral("frel"), Placement::TopMost,
       &ManagerState::hWndFrel},
      {QStringLiteral("Vudero"), caption::BookViewer, QStringLiteral("vudero"), Placement::TopMost,
       &ManagerState::hWndVudero},
      {QStringLiteral("Calculadora"), caption::Calculator, QStringLiteral("calc"), Placement::Top,
       &ManagerState::hWndCalc},
  }};
  return rows;
}

const LaunchRow* launchRow(const QString& exNome) {
  for (const LaunchRow& row : launchRows())
    if (row.exNome == exNome) return &row;
  // No match, for example "HTML" or "ruvo" in lower case, gives nullptr.
  return nullptr;
}

QString lessonCommand(const QString& exPrograma, const QString& ruvoExe, const QString& cfgFile, bool modoMT,
                      bool modoVideo) {
  QString prog = exPrograma;
  // Options follow in a fixed order: /cfg:, /Hook:, then /MT: and /video: when set.
  prog.replace(QStringLiteral("{RUVO_EXE}"), ruvoExe, Qt::CaseSensitive);
  prog += QStringLiteral(" /cfg:") + cfgFile + QStringLiteral(" /Hook:");
  if (modoMT) prog += QStringLiteral(" /MT:");
  if (modoVideo) prog += QStringLiteral(" /video:");
  return prog;
}

QString programCommand(const LaunchRow& row, const QString& command, qint32 aluno, const QString& extra) {
  if (row.exNome == QLatin1String("Ruvo")) {
    QString c = command;
    // Every "/cfg:" is changed, and extra is appended with no blank before it.
    c.replace(QStringLiteral("/cfg:"), QStringLiteral("/cnf:"), Qt::CaseSensitive);
    return c + extra;
  }
  // With aluno 7 and extra "x" this appends " /al:7 x".
  if (row.exNome == QLatin1String("Zudozir"))
    return command + QStringLiteral(" /al:") + QString::number(aluno) + QLatin1Char(' ') + extra;
  // Frel, Vudero and Calculadora ignore aluno and extra.
  return command;
}

}  // namespace tavelo::manager
