#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>

#include "alarms/alarm_rec.h"
#include "app/command_line.h"

namespace chimeron {

class CalendarImports;
class Core;

// The commands a terminal hands the running copy, and the answers it gets back.

inline constexpr int kExitDone = 0;
inline constexpr int kExitNotWritten = 1;
inline constexpr int kExitBadInput = 2;

// The exit status, and what goes to standard output and standard error.
struct TerminalAnswer {
  int status = kExitDone;
  QString out;
  QString err;
};

// The request for the running copy: "ADD" with the arguments of --add as a JSON array, "LIST"
// or "LIST JSON". Empty for a command line the running copy is not asked about.
QByteArray TerminalRequest(const CommandLine& line);

// Whether the terminal that asked has stopped waiting for the answer.
using ClientGone = std::function<bool()>;

// Takes the answer to a request, at once or later.
using AnswerReply = std::function<void(const TerminalAnswer& answer)>;

// Runs a request on the running copy's alarms. A request is checked again here: whoever can
// reach the socket can send anything. The import of a calendar file is answered once the file is
// read, without holding the event loop meanwhile; every other request at once.
void AnswerTerminalRequest(Core& core, CalendarImports& imports, const QByteArray& request,
                           const ClientGone& clientGone, const AnswerReply& reply);
// The requests answered at once, every one but the import. A long answer stops early, and empty,
// once the client has gone.
TerminalAnswer AnswerTerminalRequest(Core& core, const QByteArray& request, const ClientGone& clientGone = {});

// The answer as it travels (one JSON object), and back. Nothing for an answer that is not one.
QByteArray EncodeAnswer(const TerminalAnswer& answer);
std::optional<TerminalAnswer> DecodeAnswer(const QByteArray& bytes);

// One alarm as --list prints it: date, time, weekday, repeat and the text on one line, its
// control characters shown in caret notation.
QString ListedAlarm(const TAlarmRec& rec);
// Every field of the record, for --list --json.
QJsonObject AlarmJson(const TAlarmRec& rec);

}  // namespace chimeron
