// Plants and reads alarms files for the end-to-end tests, through the program's own record code.
//   alarm_tool plant <file> <minutes from now> <repeat kind> <text> [before|after|<copies>|paused=<copies>]
//     appends one alarm; "before" makes its before-reminder due now, "after" finishes it and
//     makes its after-reminder due now; a number appends that many copies, "paused=" that many
//     paused copies
//   alarm_tool dump <file>      one line per record: date, repeat kind, flags, text
//   alarm_tool footprint <file> the bytes of memory the list read from the file holds
#include <malloc.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QTextStream>

#include "alarms/alarms_file.h"
#include "schedule/calendar.h"

using namespace chimeron;

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  QTextStream out(stdout);
  if ((args.size() == 6 || args.size() == 7) && args[1] == QLatin1String("plant")) {
    AlarmList list;
    ReadAlarmsFile(args[2], list);
    TAlarmRec rec;
    rec.AlarmDate = TruncToMinute(FromQDateTime(QDateTime::currentDateTime())) + args[3].toInt() * kOneMinute;
    rec.ShownDate = rec.AlarmDate;
    rec.AfterDate = rec.AlarmDate + rec.AfterMinutes * kOneMinute;
    rec.RepeatKind = args[4].at(0).toLatin1();
    SetContentText(rec, args[5]);
    const QString reminder = args.value(6);
    const TDateTime now = TruncToMinute(FromQDateTime(QDateTime::currentDateTime()));
    if (reminder == QLatin1String("before")) {
      rec.RemindBefore = kFlagOn;
      rec.BeforeMinutes = args[3].toInt();
    } else if (reminder == QLatin1String("after")) {
      rec.RemindAfter = kFlagOn;
      rec.AlarmDone = kFlagOn;
      rec.AfterDate = now;
    }
    const QString paused = QStringLiteral("paused=");
    if (reminder.startsWith(paused)) rec.Active = kFlagOff;
    const int count = reminder.startsWith(paused) ? reminder.mid(paused.size()).toInt() : reminder.toInt();
    const int copies = count > 0 ? count : 1;
    list.insert(list.end(), std::size_t(copies), rec);
    return WriteAlarmsFile(args[2], QFileInfo(args[2]).absolutePath(), list) ? 0 : 1;
  }
  if (args.size() == 3 && args[1] == QLatin1String("dump")) {
    AlarmList list;
    if (ReadAlarmsFile(args[2], list) != ReadResult::Loaded) return 1;
    for (const TAlarmRec& rec : list)
      out << ToQDateTime(rec.AlarmDate).toString(QStringLiteral("yyyy-MM-dd HH:mm")) << ' ' << rec.RepeatKind
            << " active=" << rec.Active << " done=" << rec.AlarmDone << ' ' << ContentText(rec) << '\n';
    return 0;
  }
  if (args.size() == 3 && args[1] == QLatin1String("footprint")) {
    // Small blocks come from the heap, the records' array from a mapping of its own.
    const auto held = [] {
      const struct mallinfo2 info = mallinfo2();
      return info.uordblks + info.hblkhd;
    };
    const std::size_t before = held();
    AlarmList list;
    if (ReadAlarmsFile(args[2], list) != ReadResult::Loaded) return 1;
    out << held() - before << '\n';
    return 0;
  }
  out << "usage: alarm_tool plant <file> <minutes> <kind> <text> | dump <file> | footprint <file>\n";
  return 2;
}
