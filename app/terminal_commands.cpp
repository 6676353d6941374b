/*
 * Turns a parsed command line into request bytes, runs such a request on the core's alarms, and
 * carries the result back as JSON. TerminalRequest and DecodeAnswer serve the side that asks;
 * AnswerTerminalRequest and EncodeAnswer serve the side that answers. Both sides use the same verb
 * constants, so a request is built and recognised by the same bytes. An import hands its answer to
 * a callback when its outcome arrives, while the other requests return theirs directly.
 */
#include "app/terminal_commands.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include "alarms/single_line.h"
#include "alarms/visible_text.h"
#include "app/editor_commands.h"
#include "app/calendar_imports.h"
#include "app/content_history.h"
#include "app/ical_commands.h"
#include "state/core.h"
#include "schedule/calendar.h"

namespace chimeron {
namespace {

// The trailing space belongs to the verbs that take an argument: the payload starts right behind
// it, and a bare "ADD" matches nothing. LIST and LIST JSON are compared whole, so neither is taken
// for the other.
const QByteArray kAdd = QByteArrayLiteral("ADD ");
const QByteArray kList = QByteArrayLiteral("LIST");
const QByteArray kListJson = QByteArrayLiteral("LIST JSON");
const QByteArray kExportIcs = QByteArrayLiteral("EXPORT-ICS ");
const QByteArray kImportIcs = QByteArrayLiteral("IMPORT-ICS ");

// Both tables start at Monday. AlarmJson indexes the first with the position in OnlyOn,
// ListedAlarm the second with the ISO weekday less 1.
constexpr const char* kWeekdayNames[7] = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};
constexpr const char* kWeekdayShort[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// A stored date from its calendar fields, as "YYYY-MM-DD HH:MM" (with seconds when asked).
QString StoredDate(TDateTime t, bool seconds) {
  const DateTimeParts p = DecodeDateTime(t);
  QString text = QString::asprintf("%04d-%02d-%02d %02d:%02d", p.year, p.month, p.day, p.hour, p.minute);
  if (seconds) text += QString::asprintf(":%02d", p.second);
  return text;
}

QString RepeatWord(char kind) {
  switch (kind) {
    case kRepeatNone: return QStringLiteral("once");
    case kRepeatDaily: return QStringLiteral("daily");
    case kRepeatWeekly: return QStringLiteral("weekly");
    case kRepeatMonthly: return QStringLiteral("monthly");
    case kRepeatYearly: return QStringLiteral("yearly");
    // An unknown kind is shown as its own character, so such a record can still be listed.
    default: return QString::fromLatin1(&kind, 1);
  }
}

QJsonValue JsonDate(TDateTime t) {
  if (!IsUsableDate(t)) return QJsonValue::Null;
  // Position 10 is the blank between date and time: "2026-12-15 07:30:00" becomes
  // "2026-12-15T07:30:00".
  return StoredDate(t, true).replace(10, 1, u'T');
}

TerminalAnswer BadInput(const QString& why) {
  return {kExitBadInput, {}, QStringLiteral("chimeron: ") + why + u'\n'};
}

TerminalAnswer Add(Core& core, const QByteArray& payload) {
  const QJsonDocument document = QJsonDocument::fromJson(payload);
  if (!document.isArray()) return BadInput(QStringLiteral("the request could not be read"));
  QStringList arguments;
  // An element that is not a string becomes an empty argument, and ParseAddArguments judges it.
  for (const QJsonValue& value : document.array()) arguments.append(value.toString());
  const AddRequest request = ParseAddArguments(arguments);
  if (!request.error.isEmpty()) return BadInput(request.error);
  TerminalAnswer answer;
  // Asked before the alarm is added, because afterwards the new alarm could be found as its own
  // duplicate. The answer is only a warning: the status stays as it is.
  if (HasAlarmAtMinute(core, request.fields, -1))
    answer.err = QStringLiteral("chimeron: another alarm is set for the same date and time; this one is added as well\n");
  // A failed write does not end the command. The text is still put into the history and the alarm
  // still printed, so status 1 can come with text on both outputs.
  if (!AddAlarm(core, request.fields)) {
    answer.status = kExitNotWritten;
    answer.err += QStringLiteral("chimeron: the alarms file %1 could not be written\n").arg(core.Values.AlarmsFilePath);
  }
  StoreContentHistory(core, request.fields.content);
  answer.out = ListedAlarm(RecordFromFields(request.fields, kFlagOn)) + u'\n';
  return answer;
}

// A caller that has gone is looked for once per this many records.
constexpr std::size_t kRecordsBetweenLooks = 4096;

// The first look comes at index 4095, the next at 8191, so a shorter list never asks. An empty
// clientGone counts as a caller that is still there.
bool CallerGone(std::size_t k, const ClientGone& clientGone) {
  return k % kRecordsBetweenLooks == kRecordsBetweenLooks - 1 && clientGone && clientGone();
}

// Built in one pass over the list. A caller that gave up waiting (a list of a million alarms)
// stops the work: nobody reads the answer.
TerminalAnswer List(const Core& core, bool json, const ClientGone& clientGone) {
  TerminalAnswer answer;
  const AlarmList& alarms = core.Alarms;
  if (json) {
    QJsonArray records;
    for (std::size_t k = 0; k < alarms.size(); ++k) {
      if (CallerGone(k, clientGone)) return {};
      records.append(AlarmJson(alarms[k]));
    }
    answer.out = QString::fromUtf8(QJsonDocument(records).toJson(QJsonDocument::Indented));
    return answer;
  }
  // A listed alarm takes 40 characters and its text.
  answer.out.reserve(qsizetype(alarms.size()) * 64);
  for (std::size_t k = 0; k < alarms.size(); ++k) {
    if (CallerGone(k, clientGone)) return {};
    answer.out += ListedAlarm(alarms[k]);
    answer.out += u'\n';
  }
  return answer;
}

TerminalAnswer ExportIcs(Core& core, const QString& path) {
  const ICalExportOutcome outcome = ExportICalendar(core, path);
  // A negative count means failure; zero is a success and is reported as "0 alarms written". The
  // reason gets a line of its own, if there is one.
  if (outcome.written < 0)
    return {kExitNotWritten, {},
            QStringLiteral("chimeron: the calendar file %1 could not be written\n").arg(path) +
                (outcome.error.isEmpty() ? QString() : QStringLiteral("chimeron: ") + outcome.error + u'\n')};
  // The path goes in last: put in first, a "%2" in a file name would be taken for a placeholder by
  // the next arg.
  return {kExitDone, QStringLiteral("%1 alarms written to %2\n").arg(outcome.written).arg(path), {}};
}

TerminalAnswer ImportAnswer(const Core& core, const QString& path, const ICalImportOutcome& outcome) {
  // A terminal is answered in English, whatever the language of the windows.
  const QString summary = ImportSummary(MessagesTexts(), path, outcome) + u'\n';
  // A file that could not be read sends the summary to standard error with status 2. Past this
  // point the summary goes to standard output, even when saving the alarms failed.
  if (!outcome.read.error.isEmpty()) return {kExitBadInput, {}, QStringLiteral("chimeron: ") + summary};
  TerminalAnswer answer{kExitDone, summary, {}};
  if (!outcome.saved) {
    answer.status = kExitNotWritten;
    answer.err = QStringLiteral("chimeron: the alarms file %1 could not be written\n").arg(core.Values.AlarmsFilePath);
  }
  return answer;
}

// The callback may run after this function has returned, so it holds copies of path and reply. The
// core is held by reference and has to outlive the import.
void ImportIcs(Core& core, CalendarImports& imports, const QString& path, const ClientGone& clientGone,
               const AnswerReply& reply) {
  imports.Import(
      path, [&core, path, reply](const ICalImportOutcome& outcome) { reply(ImportAnswer(core, path, outcome)); },
      clientGone);
}

}  // namespace

QByteArray TerminalRequest(const CommandLine& line) {
  if (line.kind == CommandKind::List) return line.json ? kListJson : kList;
  // The running copy has a working folder of its own: the name travels in full.
  if (line.kind == CommandKind::ExportIcs || line.kind == CommandKind::ImportIcs)
    return (line.kind == CommandKind::ExportIcs ? kExportIcs : kImportIcs) + QFileInfo(line.file).absoluteFilePath().toUtf8();
  if (line.kind != CommandKind::Add) return {};
  // JSON keeps the borders between arguments: the two arguments "a b" and "c" travel as ADD ["a
  // b","c"], and Add needs no quoting rules to split them.
  return kAdd + QJsonDocument(QJsonArray::fromStringList(line.addArguments)).toJson(QJsonDocument::Compact);
}

void AnswerTerminalRequest(Core& core, CalendarImports& imports, const QByteArray& request,
                           const ClientGone& clientGone, const AnswerReply& reply) {
  // The import has to be caught here: the overload below has no branch for it and would answer
  // that the request is unknown.
  if (request.startsWith(kImportIcs))
    return ImportIcs(core, imports, QString::fromUtf8(request.mid(kImportIcs.size())), clientGone, reply);
  reply(AnswerTerminalRequest(core, request, clientGone));
}

TerminalAnswer AnswerTerminalRequest(Core& core, const QByteArray& request, const ClientGone& clientGone) {
  if (request.startsWith(kAdd)) return Add(core, request.mid(kAdd.size()));
  if (request.startsWith(kExportIcs)) return ExportIcs(core, QString::fromUtf8(request.mid(kExportIcs.size())));
  if (request == kList) return List(core, false, clientGone);
  if (request == kListJson) return List(core, true, clientGone);
  return BadInput(QStringLiteral("the running copy does not know this request"));
}

// The three keys are the ones DecodeAnswer looks up, so they change together.
QByteArray EncodeAnswer(const TerminalAnswer& answer) {
  const QJsonObject object{{QStringLiteral("status"), answer.status},
                           {QStringLiteral("out"), answer.out},
                           {QStringLiteral("err"), answer.err}};
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<TerminalAnswer> DecodeAnswer(const QByteArray& bytes) {
  const QJsonDocument document = QJsonDocument::fromJson(bytes);
  const QJsonObject object = document.object();
  // Only a numeric status is required; a missing "out" or "err" reads as empty text. For a
  // document that is no object, object() above gives an empty one.
  if (!document.isObject() || !object.value(QStringLiteral("status")).isDouble()) return std::nullopt;
  return TerminalAnswer{object.value(QStringLiteral("status")).toInt(), object.value(QStringLiteral("out")).toString(),
                        object.value(QStringLiteral("err")).toString()};
}

QString ListedAlarm(const TAlarmRec& rec) {
  const QString text = VisibleControls(ContentToSingleLine(ContentText(rec), true));
  // Seven is the length of "monthly", the longest of the words, so the text after it starts in one
  // column.
  const QString repeat = RepeatWord(rec.RepeatKind).leftJustified(7);
  if (!HasUsableDates(rec)) return QStringLiteral("(invalid date)        %1  %2").arg(repeat, text);
  // All parts go in with one arg call, so a "%1" inside the alarm's text stays as typed. A line
  // looks like "2026-12-15 07:30  Tue  daily    Tea".
  return QStringLiteral("%1  %2  %3  %4")
      .arg(StoredDate(rec.AlarmDate, false), QLatin1String(kWeekdayShort[IsoWeekday(rec.AlarmDate) - 1]), repeat, text);
}

// The content goes out unshortened, with its line breaks, unlike in ListedAlarm. Unusable dates
// become null, and OnlyOn is an empty array when no day is set. QJsonObject sorts its keys, so the
// order written here is not the order printed.
QJsonObject AlarmJson(const TAlarmRec& rec) {
  QJsonArray onlyOn;
  for (std::size_t k = 0; k < 7; ++k)
    if (IsSet(rec.OnlyOn[k])) onlyOn.append(QLatin1String(kWeekdayNames[k]));
  return {{QStringLiteral("AlarmDate"), JsonDate(rec.AlarmDate)},
          {QStringLiteral("RepeatKind"), RepeatWord(rec.RepeatKind)},
          {QStringLiteral("OnlyOn"), onlyOn},
          {QStringLiteral("Content"), ContentText(rec)},
          {QStringLiteral("Active"), IsSet(rec.Active)},
          {QStringLiteral("RemindBefore"), IsSet(rec.RemindBefore)},
          {QStringLiteral("BeforeMinutes"), rec.BeforeMinutes},
          {QStringLiteral("RemindAfter"), IsSet(rec.RemindAfter)},
          {QStringLiteral("AfterMinutes"), rec.AfterMinutes},
          {QStringLiteral("AfterDate"), JsonDate(rec.AfterDate)},
          {QStringLiteral("ShownDate"), JsonDate(rec.ShownDate)},
          {QStringLiteral("BeforeDone"), IsSet(rec.BeforeDone)},
          {QStringLiteral("AlarmDone"), IsSet(rec.AlarmDone)},
          {QStringLiteral("AfterDone"), IsSet(rec.AfterDone)},
          {QStringLiteral("SyncShownDate"), IsSet(rec.SyncShownDate)}};
}

}  // namespace chimeron
