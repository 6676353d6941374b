#include "state/core.h"

#include <algorithm>
#include <utility>

#include "alarms/alarms_file.h"
#include "log/log_file.h"
#include "log/log_line.h"
#include "platform/clock.h"
#include "platform/user_messages.h"
#include "state/main_view.h"

namespace chimeron {

Core::Core(Clock& c, UserMessages& m, Registry& store, MainView& v)
    : reportedRegistry_(store, [this] { ReportWriteError(); }), clock(c), messages(m), registry(reportedRegistry_), view(v) {}

TDateTime Core::Now() const { return FromQDateTime(clock.now()); }

void Core::LoadAlarms() {
  AlarmsOrSettingsChanged();
  switch (ReadAlarmsFile(Values.AlarmsFilePath, Alarms)) {
    case ReadResult::Missing:
    case ReadResult::Loaded:
      return;
    case ReadResult::Invalid:
    case ReadResult::Unreadable:
      messages.Error(texts.Messages.TextWrongFile);
      return;
  }
}

bool Core::SaveAlarms() { return WriteAlarms(Alarms); }

bool Core::SaveSortedCopy() {
  AlarmList sorted = Alarms;
  SortAlarmList(sorted);
  return WriteAlarms(sorted);
}

bool Core::WriteAlarms(const AlarmList& list) {
  AlarmsOrSettingsChanged();
  if (WriteAlarmsFile(Values.AlarmsFilePath, Values.DataDir, list)) return true;
  ReportWriteError();
  return false;
}

void Core::SetChangeListener(std::function<void()> listener) { changeListener_ = std::move(listener); }

void Core::AlarmsOrSettingsChanged() {
  if (changeListener_) changeListener_();
}

void Core::BeginWriteBatch() { inWriteBatch_ = true; }

void Core::EndWriteBatch() {
  inWriteBatch_ = false;
  if (std::exchange(writeErrorPending_, false)) messages.Error(texts.Messages.TextWriteFileError);
}

void Core::ReportWriteError() {
  if (inWriteBatch_)
    writeErrorPending_ = true;
  else
    messages.Error(texts.Messages.TextWriteFileError);
}

void Core::SortSaveRefill() {
  SortAlarmList(Alarms);
  SaveAlarms();
  view.RefillAlarmList();
}

void Core::WriteLog(int index, char mark) {
  if (index < 0 || index >= int(Alarms.size())) return;
  AfterLogWrite(AppendLogLine(Values.LogFilePath, Settings.LogFileMaxSize,
                              AlarmLogLine(clock.now(), mark, Alarms[std::size_t(index)])));
}

void Core::WriteLog(char mark, const QString& text) {
  AfterLogWrite(AppendLogLine(Values.LogFilePath, Settings.LogFileMaxSize, TextLogLine(clock.now(), mark, text)));
}

void Core::WriteLog(int first, int count, char mark) {
  QList<QByteArray> lines;
  const QDateTime now = clock.now();
  for (int i = std::max(first, 0); i < first + count && i < int(Alarms.size()); ++i)
    lines.append(AlarmLogLine(now, mark, Alarms[std::size_t(i)]));
  AfterLogWrite(AppendLogLines(Values.LogFilePath, Settings.LogFileMaxSize, lines));
}

void Core::AfterLogWrite(bool written) {
  view.ShowLogInfo();
  if (!written) ReportWriteError();
}

bool Core::SaveSettings() {
  AlarmsOrSettingsChanged();
  return WriteSettings(registry, Values.AppVersion, Settings);
}

}  // namespace chimeron
