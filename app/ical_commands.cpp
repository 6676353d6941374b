/*
 * Moves alarms between the list and calendar files, leaving the conversion of the format to
 * ModuleCalendarFormat. An import goes through ReadCalendarFile, which works from its arguments
 * without touching Core, and then AddImportedAlarms, which changes the list; the ICalImport passed
 * between them carries the alarms, the counts of reasons and any error. Failures travel back in
 * the outcome structs, and the functions at the end turn those into messages for the user.
 */
#include "app/ical_commands.h"

#include <QFile>
#include <QFileInfo>

#include "alarms/atomic_file.h"
#include "alarms/visible_text.h"
#include "app/editor_commands.h"
#include "app/module_calendar_format.h"
#include "i18n/captions.h"
#include "log/log_line.h"
#include "platform/clock.h"
#include "platform/private_module.h"
#include "platform/user_messages.h"
#include "schedule/calendar.h"
#include "state/core.h"

namespace chimeron {
namespace {

// A calendar larger than this is not a person's calendar: it is not read into memory at all.
constexpr qint64 kLargestCalendar = 256LL * 1024 * 1024;

// The switch has no default, so a compiler that checks enum switches can point out a new reason
// without a text. SkippedText is built the same way.
QString SimplifiedText(const MessagesTexts& t, Simplified why) {
  switch (why) {
    case Simplified::RepeatRule: return t.TextICalWhyRepeatRule;
    case Simplified::MonthEnd: return t.TextICalWhyMonthEnd;
    case Simplified::ZoneShift: return t.TextICalWhyZoneShift;
    case Simplified::UnknownZone: return t.TextICalWhyUnknownZone;
    case Simplified::ReminderCut: return t.TextICalWhyReminderCut;
    case Simplified::ExtraReminders: return t.TextICalWhyExtraReminders;
    case Simplified::TextCut: return t.TextICalWhyTextCut;
    case Simplified::AllDay: return t.TextICalWhyAllDay;
  }
  return {};
}

QString SkippedText(const MessagesTexts& t, Skipped why) {
  switch (why) {
    case Skipped::Past: return t.TextICalSkipPast;
    case Skipped::NoTime: return t.TextICalSkipNoTime;
    case Skipped::NoText: return t.TextICalSkipNoText;
    case Skipped::CancelledOrDone: return t.TextICalSkipCancelled;
    case Skipped::Duplicate: return t.TextICalSkipDuplicate;
    case Skipped::NotAMessage: return t.TextICalSkipNotMessage;
    case Skipped::ChangedOccurrence: return t.TextICalSkipChanged;
    case Skipped::Unreadable: return t.TextICalSkipUnreadable;
    case Skipped::MoreThanDaily: return t.TextICalSkipTooOften;
  }
  return {};
}

// Gives one line per reason in the order of the enum's values, since the map is sorted by key.
// Each line brings its own line break in front, so a count of 3 gives "\n  3: " and the text, and
// an empty map adds nothing to the summary.
template <typename Reason, typename Describe>
QString Reasons(const std::map<Reason, int>& counts, Describe describe) {
  QString lines;
  for (const auto& [reason, count] : counts) lines += QStringLiteral("\n  %1: %2").arg(count).arg(describe(reason));
  return lines;
}

}  // namespace

ICalExportOutcome ExportICalendar(Core& core, const QString& path) {
  ICalExportOutcome outcome;
  const QByteArray text = ModuleCalendarFormat(ModuleFolders()).Write(core.Alarms, core.clock.now(), outcome.error);
  // When the file cannot be replaced, written stays -1 and error stays empty;
  // ExportICalendarAndTell then names just the path, without a further reason.
  if (!outcome.error.isEmpty() || !ReplaceFileContents(path, text)) return outcome;
  // Counting starts from 0 because -1 means that no file was written. Records without usable dates
  // are left out of the count, so it can be smaller than the list, and an empty list is a
  // successful export of 0 alarms.
  outcome.written = 0;
  for (const TAlarmRec& rec : core.Alarms) outcome.written += HasUsableDates(rec) ? 1 : 0;
  if (core.Settings.LogEvent3) core.WriteLog(kMarkFile, PlainCaption(core.texts.OptionsForm.BtnExport) + QStringLiteral(": ") + path);
  return outcome;
}

// May run on another thread, so existing must be a copy that nobody changes meanwhile, and the
// current time is handed in instead of being taken from Core's clock.
ICalImport ReadCalendarFile(const QString& path, const QDateTime& now, const AlarmList& existing,
                            const QStringList& moduleFolders) {
  ICalImport refused;
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
    refused.error = QStringLiteral("the file cannot be opened");
    return refused;
  }
  // The size is checked before readAll, which would take the whole file into memory. A file of
  // exactly 256 MB is still accepted.
  if (file.size() > kLargestCalendar) {
    refused.error = QStringLiteral("the file is larger than %1 MB").arg(kLargestCalendar / (1024 * 1024));
    return refused;
  }
  return ModuleCalendarFormat(moduleFolders).Read(file.readAll(), now, existing);
}

ICalImportOutcome AddImportedAlarms(Core& core, const QString& path, ICalImport read) {
  ICalImportOutcome outcome;
  outcome.read = std::move(read);
  // A refused file leaves before the batch, so the list stays as it was and no import is logged.
  if (!outcome.read.error.isEmpty()) return outcome;
  // Thousands of additions are one change: a failing log or file is told once.
  {
    const CoreBatch batch(core);
    // An import that brings no alarms skips the adding but is still logged below.
    if (!outcome.read.alarms.empty()) AddRecords(core, outcome.read.alarms);
    if (core.Settings.LogEvent3)
      core.WriteLog(kMarkFile, PlainCaption(core.texts.OptionsForm.BtnImport) + QStringLiteral(": ") + path);
  }
  // Asked after the batch has closed, because the list is saved as the change ends; the answer
  // AddRecords gives inside the batch is therefore not used. With nothing added, saved keeps its
  // true.
  if (!outcome.read.alarms.empty()) outcome.saved = core.AlarmsSaved();
  return outcome;
}

ICalImportOutcome ImportICalendar(Core& core, const QString& path) {
  return AddImportedAlarms(core, path, ReadCalendarFile(path, core.clock.now(), core.Alarms, ModuleFolders()));
}

QString ImportSummary(const MessagesTexts& t, const QString& path, const ICalImportOutcome& outcome) {
  const ICalImport& read = outcome.read;
  // The error may quote the file, whose control characters must not drive a terminal.
  if (!read.error.isEmpty()) return t.TextICalRefused.arg(VisibleControls(path), VisibleControls(read.error));
  int skipped = 0;
  // The total of skipped entries is the sum over their reasons, whereas simplifiedAlarms is a
  // number of its own, not worked out from the reason counts.
  for (const auto& [reason, count] : read.skipped) skipped += count;
  QString text = t.TextICalAdded.arg(read.alarms.size());
  if (read.simplifiedAlarms > 0)
    text += u'\n' + t.TextICalSimplified.arg(read.simplifiedAlarms) +
            Reasons(read.simplified, [&t](Simplified why) { return SimplifiedText(t, why); });
  if (skipped > 0)
    text += u'\n' + t.TextICalSkipped.arg(skipped) + Reasons(read.skipped, [&t](Skipped why) { return SkippedText(t, why); });
  return text;
}

void ExportICalendarAndTell(Core& core, const QString& path) {
  const MessagesTexts& t = core.texts.Messages;
  const ICalExportOutcome outcome = ExportICalendar(core, path);
  // The test is for a negative count, so 0 written alarms is told as a success.
  if (outcome.written < 0)
    core.messages.Error(t.TextICalExportError.arg(path) + (outcome.error.isEmpty() ? QString() : u'\n' + outcome.error));
  else
    core.messages.Notice(t.TitleInformation, t.TextICalExport.arg(outcome.written).arg(path));
}

void TellImportOutcome(Core& core, const QString& path, const ICalImportOutcome& outcome) {
  const QString summary = ImportSummary(core.texts.Messages, path, outcome);
  if (!outcome.read.error.isEmpty())
    core.messages.Error(summary);
  else
    core.messages.Notice(core.texts.Messages.TitleInformation, summary);
}

}  // namespace chimeron
