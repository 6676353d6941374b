/*
 * Supplies the tests with scripted alarm windows, a core on temporary storage, and helpers that
 * make alarms, read files back and cap file growth. A window passes from Open through PutOnScreen
 * to AnswerOpen, and the callbacks handed to Open run at the last two steps. They may call back
 * into the window, so its state is settled before each one runs.
 */
#include "fakes.h"

#include <signal.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "alarms/alarms_file.h"
#include "log/log_line.h"
#include "schedule/calendar.h"
#include "schedule/next_alarm_summary.h"

namespace chimeron::test {

namespace {

ScriptedWindows::Shown Seen(int windowStyle, const Announcement& announcement) {
  const TAlarmRec& rec = announcement.alarm;
  return {windowStyle, announcement.kind, ContentText(rec), rec.AlarmDate, rec.ShownDate};
}

}  // namespace

Announcement AnnouncementOf(const Core& core, int index, AnnouncementKind kind) {
  const TAlarmRec& rec = core.Alarms.at(std::size_t(index));
  return {rec.Id, kind, rec};
}

bool ScriptedWindows::Open(int windowStyle, const Announcement& announcement, std::function<void()> onScreen,
                           std::function<void()> closed) {
  // A refused opening leaves no entry in shown, so entries there line up with answers: the second
  // accepted opening takes answers[1].
  if (open_ || (windowStyle != 1 && windowStyle != 2)) return false;
  shown.push_back(Seen(windowStyle, announcement));
  open_ = OpenWindow{announcement, std::move(onScreen), std::move(closed)};
  return true;
}

void ScriptedWindows::PutOnScreen() {
  // Emptied before the call, so the callback runs once per opening, and it outlives the window if
  // it closes it.
  if (open_ && open_->onScreen) std::exchange(open_->onScreen, nullptr)();
}

void ScriptedWindows::Rehearse(int windowStyle, const Announcement& announcement) {
  // Kept out of shown, since an extra entry there would shift which answer the next window gets.
  rehearsed.push_back(Seen(windowStyle, announcement));
}

void ScriptedWindows::AnswerOpen() {
  const std::size_t opening = shown.size() - 1;
  AnswerOpen(opening < answers.size() ? answers[opening] : Answer());
}

void ScriptedWindows::AnswerOpen(const Answer& answer) {
  PutOnScreen();
  // Whatever ran as the window came on screen may have closed it.
  if (!open_) return;
  // Cleared before the answer and closed run, because Open refuses while open_ is set and closed
  // may open the next window.
  OpenWindow window = *std::exchange(open_, std::nullopt);
  if (answer) answer(core_, window.announcement);
  window.closed();
}

CoreFixture::CoreFixture()
    : registry(SqliteRegistry::Open(dir_.path() + QStringLiteral("/registry.sqlite3")).registry),
      core(clock, messages, *registry, view) {
  core.Values.AppVersion = QStringLiteral("2.0.0");
  core.Values.DataDir = DataDir();
  core.Values.AlarmsFilePath = DataDir() + QStringLiteral("/My Alarms.Chimeron");
  core.Values.LogFilePath = DataDir() + QStringLiteral("/Chimeron.log");
  // Set once core is built, as the callback uses it through this; the fixture must therefore stay
  // where it was constructed.
  view.onStatusRefresh = [this] { NextAlarmSummary(core); };
}

QStringList CoreFixture::LogLines() const {
  QStringList lines;
  const QString text = QString::fromUtf8(ReadFile(LogPath()));
  for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) lines.append(line.mid(kMarkColumn));
  return lines;
}

AlarmList CoreFixture::FileAlarms() const {
  AlarmList list;
  ReadAlarmsFile(AlarmsPath(), list);
  return list;
}

TAlarmRec MakeAlarm(const QDateTime& when, char repeatKind, const QString& text) {
  TAlarmRec rec;
  rec.AlarmDate = FromQDateTime(when);
  rec.ShownDate = rec.AlarmDate;
  rec.AfterDate = rec.AlarmDate + rec.AfterMinutes * kOneMinute;
  rec.RepeatKind = repeatKind;
  SetContentText(rec, text);
  return rec;
}

QDateTime At(int year, int month, int day, int hour, int minute, int second, int msec) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec));
}

TDateTime Days(int year, int month, int day, int hour, int minute) {
  return EncodeDateTime({year, month, day, hour, minute, 0, 0});
}

QString Format(TDateTime t) { return ToQDateTime(t).toString(QStringLiteral("yyyy-MM-dd HH:mm")); }

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as empty, so LogLines gives no lines and StoreChangeCounter
  // gives 0.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Names(const std::vector<RegValue>& values) {
  QStringList names;
  for (const RegValue& v : values) names.append(v.name);
  return names;
}

quint32 StoreChangeCounter(const QString& path) {
  // Big-endian, bytes 24 to 27 of the file's header.
  const QByteArray header = ReadFile(path).left(28);
  if (header.size() < 28) return 0;
  quint32 counter = 0;
  // Bytes 0, 0, 1, 2 give 1 * 256 + 2 = 258. The cast stops a byte above 127 from being
  // sign-extended.
  for (int i = 24; i < 28; ++i) counter = counter << 8 | quint8(header[i]);
  return counter;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(bytes);
}

FileSizeLimit::FileSizeLimit(long bytes) {
  rlimit limit;
  getrlimit(RLIMIT_FSIZE, &limit);
  oldSoft_ = limit.rlim_cur;
  // Only the soft limit drops; the hard one stays, so the destructor can raise it again without
  // privileges. The limit covers the whole process.
  limit.rlim_cur = rlim_t(bytes);
  setrlimit(RLIMIT_FSIZE, &limit);
  // Past the limit a write fails with EFBIG instead of ending the process.
  oldHandler_ = signal(SIGXFSZ, SIG_IGN);
}

FileSizeLimit::~FileSizeLimit() {
  rlimit limit;
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = rlim_t(oldSoft_);
  // The limit goes back up before the signal handler returns, so no write meets the low limit with
  // SIGXFSZ active.
  setrlimit(RLIMIT_FSIZE, &limit);
  signal(SIGXFSZ, oldHandler_);
}

}  // namespace chimeron::test
