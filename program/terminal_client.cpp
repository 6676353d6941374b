#include "program/terminal_client.h"

#include <cstdio>

#include "state/startup_values.h"
#include "app/terminal_commands.h"
#include "platform/single_instance.h"

namespace chimeron {
namespace {

// A copy just started loads its settings and alarms before it answers; one that takes longer
// than this is taken for hung.
constexpr int kAnswerWaitMs = 5000;
// Reading or writing a calendar file of many megabytes, and logging each alarm it adds, takes
// the running copy seconds of its own.
constexpr int kCalendarWaitMs = 120000;

void Print(std::FILE* stream, const QString& text) {
  const QByteArray bytes = text.toUtf8();
  std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
  std::fflush(stream);
}

int Fail(const QString& why) {
  Print(stderr, QStringLiteral("chimeron: ") + why + u'\n');
  return kExitBadInput;
}

}  // namespace

int RunTerminalCommand(const CommandLine& line) {
  if (!line.error.isEmpty()) return Fail(line.error);
  if (line.kind == CommandKind::Help) {
    Print(stdout, UsageText());
    return kExitDone;
  }
  if (line.kind == CommandKind::Version) {
    Print(stdout, QStringLiteral("Chimeron %1\n").arg(VersionString(false)));
    return kExitDone;
  }
  if (!SingleInstance::CopyRunning() && !SingleInstance::StartCopy())
    return Fail(QStringLiteral("Chimeron could not be started"));
  const bool calendar = line.kind == CommandKind::ExportIcs || line.kind == CommandKind::ImportIcs;
  const int waitMs = calendar ? kCalendarWaitMs : kAnswerWaitMs;
  const SingleInstance::CopyAnswer asked = SingleInstance::Ask(TerminalRequest(line), waitMs);
  if (asked.heard == SingleInstance::CopyAnswer::Heard::Nothing)
    return Fail(QStringLiteral("no running copy of Chimeron answered within %1 seconds").arg(waitMs / 1000));
  if (asked.heard == SingleInstance::CopyAnswer::Heard::Ended)
    return Fail(QStringLiteral("the running copy of Chimeron ended before it answered"));
  const std::optional<TerminalAnswer> answer = DecodeAnswer(asked.bytes);
  if (!answer) return Fail(QStringLiteral("the running copy of Chimeron did not understand the command"));
  Print(stdout, answer->out);
  Print(stderr, answer->err);
  return answer->status;
}

}  // namespace chimeron
