/*
 * Turns the arguments after the program's name into a CommandLine and carries nothing out.
 * ParseCommandLine picks the command, and for --add passes the rest to ParseAddArguments, which
 * fills EditorFields through one small parser for each part. Those parsers share one convention:
 * they return an error text, and an empty one means success. After an error the fields may be
 * partly filled, so error must be checked before they are used.
 */
#include "app/command_line.h"

#include <QRegularExpression>
#include <algorithm>
#include <iterator>
#include <utility>

namespace chimeron {
namespace {

// The editor's minute boxes stop at these.
constexpr int kFewestMinutes = 1;
constexpr int kMostMinutes = 180;

// In the order of onlyOn: a name's index is the index of its flag, 0 for mon and 6 for sun.
constexpr const char* kWeekdays[7] = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};

QString ParseMoment(const QString& text, EditorFields& fields) {
  static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2}) (\\d{2}):(\\d{2})$"));
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch())
    return QStringLiteral("the date and time \"%1\" is not in the form \"YYYY-MM-DD HH:MM\"").arg(text);
  const auto number = [&match](int group) { return match.captured(group).toInt(); };
  // The pattern checks only digits: 2025-02-30 matches but gives an invalid QDate, refused below.
  // The fields are written before these checks, so after an error they may hold invalid values.
  fields.date = QDate(number(1), number(2), number(3));
  fields.time = QTime(number(4), number(5));
  // The match has fixed columns: in "2025-02-30 08:00" the date is the first 10 characters and the
  // time starts at index 11, after the space.
  if (!fields.date.isValid()) return QStringLiteral("the date %1 does not exist").arg(match.captured(0).left(10));
  if (!fields.time.isValid()) return QStringLiteral("the time %1 does not exist").arg(match.captured(0).mid(11));
  if (fields.date < kFirstEditorDate || fields.date > kLastEditorDate)
    return QStringLiteral("the date must lie between %1 and %2")
        .arg(kFirstEditorDate.toString(Qt::ISODate), kLastEditorDate.toString(Qt::ISODate));
  return {};
}

QString ParseText(const QString& text, EditorFields& fields) {
  if (text.isEmpty()) return QStringLiteral("the alarm's text is empty");
  const qsizetype bytes = text.toUtf8().size();
  if (bytes > kMaxContentBytes)
    return QStringLiteral("the alarm's text is %1 bytes long; at most %2 bytes fit").arg(bytes).arg(kMaxContentBytes);
  fields.content = text;
  return {};
}

QString ParseRepeat(const QString& word, EditorFields& fields) {
  static const std::pair<const char*, char> kinds[] = {
      {"daily", kRepeatDaily}, {"weekly", kRepeatWeekly}, {"monthly", kRepeatMonthly}, {"yearly", kRepeatYearly}};
  for (const auto& [name, kind] : kinds)
    if (word == QLatin1String(name)) {
      fields.repeatKind = kind;
      return {};
    }
  return QStringLiteral("--repeat takes daily, weekly, monthly or yearly, not \"%1\"").arg(word);
}

// Empty parts and spaces are kept by the split, so "mon,,tue", "mon, tue" and an empty list are
// refused. Upper case is accepted, and a day named twice just sets its flag again.
QString ParseWeekdays(const QString& list, EditorFields& fields) {
  for (const QString& day : list.split(u',')) {
    const auto* found = std::find_if(std::begin(kWeekdays), std::end(kWeekdays),
                                     [&day](const char* name) { return day.toLower() == QLatin1String(name); });
    if (found == std::end(kWeekdays))
      return QStringLiteral("--only takes weekdays such as mon,tue,wed,thu,fri,sat,sun, not \"%1\"").arg(day);
    fields.onlyOn[std::size_t(found - std::begin(kWeekdays))] = true;
  }
  return {};
}

// tick and minutes change only on success: 1 and 180 are taken, while 0, 181 and a number too
// large for int leave both as they were.
QString ParseMinutes(const QString& option, const QString& value, bool& tick, int& minutes) {
  bool number = false;
  const int n = value.toInt(&number);
  if (!number || n < kFewestMinutes || n > kMostMinutes)
    return QStringLiteral("%1 takes a number of minutes from %2 to %3, not \"%4\"")
        .arg(option).arg(kFewestMinutes).arg(kMostMinutes).arg(value);
  tick = true;
  minutes = n;
  return {};
}

// Expects an option that IsAddOption accepted, since whatever is not one of the first three is
// read as --after; a new option needs a branch here as well. When options are repeated, the last
// --repeat, --before or --after counts, while the days of --only add up.
QString ParseAddOption(const QString& option, const QString& value, EditorFields& fields) {
  if (option == QLatin1String("--repeat")) return ParseRepeat(value, fields);
  if (option == QLatin1String("--only")) return ParseWeekdays(value, fields);
  if (option == QLatin1String("--before")) return ParseMinutes(option, value, fields.remindBefore, fields.beforeMinutes);
  return ParseMinutes(option, value, fields.remindAfter, fields.afterMinutes);
}

bool IsAddOption(const QString& argument) {
  for (const char* option : {"--repeat", "--only", "--before", "--after"})
    if (argument == QLatin1String(option)) return true;
  return false;
}

}  // namespace

bool IsQuitArgument(const QString& argument) {
  const QString word = argument.toUpper();
  return word == QLatin1String("QUIT") || word == QLatin1String("/QUIT") || word == QLatin1String("-QUIT");
}

bool IsOpenArgument(const QString& argument) { return argument == QLatin1String("--open"); }

// Takes what follows --add: moment, text, then options and values in pairs from index 2. The first
// error ends the parsing. With five arguments, the last being --before, i is 4 and i + 1 reaches
// the size, so the value is reported as missing.
AddRequest ParseAddArguments(const QStringList& arguments) {
  AddRequest request;
  if (arguments.size() < 2) {
    request.error = QStringLiteral("--add needs a date and time (\"YYYY-MM-DD HH:MM\") and a text");
    return request;
  }
  request.error = ParseMoment(arguments[0], request.fields);
  if (request.error.isEmpty()) request.error = ParseText(arguments[1], request.fields);
  for (qsizetype i = 2; i < arguments.size() && request.error.isEmpty(); i += 2) {
    if (!IsAddOption(arguments[i]))
      request.error = QStringLiteral("unknown option for --add: \"%1\"").arg(arguments[i]);
    else if (i + 1 >= arguments.size())
      request.error = QStringLiteral("%1 needs a value").arg(arguments[i]);
    else
      request.error = ParseAddOption(arguments[i], arguments[i + 1], request.fields);
  }
  return request;
}

CommandLine ParseCommandLine(const QStringList& arguments) {
  CommandLine line;
  const QStringList rest = arguments.mid(1);
  // The values of --add are the alarm's: an alarm may well say "Quit".
  if (!arguments.isEmpty() && arguments[0] == QLatin1String("--add")) {
    line.kind = CommandKind::Add;
    line.addArguments = rest;
    // Only the error is kept from this parse; the fields are dropped, and addArguments carries the
    // arguments on as given.
    line.error = ParseAddArguments(rest).error;
    return line;
  }
  if (std::any_of(arguments.begin(), arguments.end(), IsQuitArgument)) {
    line.kind = CommandKind::Quit;
    return line;
  }
  // A first word without two leading dashes is no error: the line goes back as it was constructed.
  if (arguments.isEmpty() || !arguments[0].startsWith(QLatin1String("--"))) return line;
  const QString& command = arguments[0];
  if (command == QLatin1String("--help")) {
    line.kind = CommandKind::Help;
  } else if (command == QLatin1String("--version")) {
    line.kind = CommandKind::Version;
  } else if (IsOpenArgument(command)) {
    line.kind = CommandKind::Open;
  } else if (command == QLatin1String("--show")) {
    line.kind = CommandKind::Show;
  } else if (command == QLatin1String("--export-ics") || command == QLatin1String("--import-ics")) {
    line.kind = command == QLatin1String("--export-ics") ? CommandKind::ExportIcs : CommandKind::ImportIcs;
    if (rest.isEmpty() || rest[0].isEmpty()) {
      line.error = QStringLiteral("%1 needs the name of a calendar file").arg(command);
      return line;
    }
    line.file = rest[0];
  } else if (command == QLatin1String("--list")) {
    line.kind = CommandKind::List;
    line.json = !rest.isEmpty() && rest[0] == QLatin1String("--json");
  } else {
    line.error = QStringLiteral("unknown option \"%1\"; see chimeron --help").arg(command);
    return line;
  }
  // Counts the arguments the command has used. For "--list --json x" that is 1, so rest[1] is
  // reported; for "--list x" it is 0, and rest[0] is.
  const qsizetype used = (line.json || !line.file.isEmpty()) ? 1 : 0;
  if (rest.size() > used)
    line.error = QStringLiteral("%1 takes no argument \"%2\"").arg(command, rest[used]);
  return line;
}

// The limits 1 and 180 are plain text here, so a change to kFewestMinutes or kMostMinutes must be
// repeated in it.
QString UsageText() {
  return QStringLiteral(
      "Usage: chimeron [command]\n"
      "Without a command Chimeron starts in the system tray, or does nothing when it runs already.\n"
      "The commands are answered by the running copy, which is started first when none runs.\n"
      "\n"
      "  --add \"YYYY-MM-DD HH:MM\" \"text\" [options]\n"
      "                      add an alarm, as the main window's editor does, and print it\n"
      "      --repeat daily|weekly|monthly|yearly\n"
      "      --only mon,tue,wed,thu,fri,sat,sun   only on these weekdays\n"
      "      --before N      remind N minutes before (1 to 180)\n"
      "      --after N       remind N minutes after (1 to 180)\n"
      "  --list [--json]     print every alarm: date, time, weekday, repeat and text;\n"
      "                      with --json every field of each record\n"
      "  --export-ics FILE   write every alarm to an iCalendar file (.ics), replacing it\n"
      "  --import-ics FILE   add the events, tasks and KAlarm alarms of an iCalendar file,\n"
      "                      each at its next occurrence, and print what was added\n"
      "  --show              show the main window, or hide it when it is shown\n"
      "  --open              show the main window (the desktop launcher's command)\n"
      "  quit                end the running copy; with none running, start Chimeron\n"
      "  --help              print this text\n"
      "  --version           print the version\n"
      "\n"
      "Exit status: 0 done, 1 the alarms file could not be written, 2 bad input or no running copy\n"
      "answered within 5 seconds (2 minutes for --export-ics and --import-ics).\n");
}

}  // namespace chimeron
