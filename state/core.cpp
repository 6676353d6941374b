/*
 * Keeps the alarm list, the settings and the editor state, and passes changes of them through
 * Changed. Outside a batch that call saves and tells at once; within one, change flags, log lines
 * and error marks collect until the outermost EndWriteBatch, which saves the list, writes the log,
 * reports failures and then tells the view and the listener. A failed write of the list or the log
 * stays marked as unsaved until a later one succeeds.
 */
#include "state/core.h"

#include <algorithm>
#include <utility>

#include "alarms/alarm_ids.h"
#include "alarms/alarms_file.h"
#include "log/log_file.h"
#include "log/log_line.h"
#include "platform/clock.h"
#include "platform/user_messages.h"
#include "state/main_view.h"

namespace chimeron {

Core::Core(Clock& c, UserMessages& m, Registry& store, MainView& v)
    : keptRegistry_(store, [this](StoreTrouble trouble, const QString& movedAsideTo) {
        ReportStoreTrouble(trouble, movedAsideTo);
      }),
      clock(c),
      messages(m),
      registry(keptRegistry_),
      view(v) {}

TDateTime Core::Now() const { return FromQDateTime(clock.now()); }

void Core::SetAlarms(AlarmList list) {
  alarms_ = std::move(list);
  GiveMissingIds(alarms_);
  Changed(Change::Alarms);
}

void Core::AppendAlarms(const std::vector<TAlarmRec>& records) {
  const std::size_t first = alarms_.size();
  alarms_.insert(alarms_.end(), records.begin(), records.end());
  // Ids copied in with the records are cleared, so a duplicate of a listed alarm gets an id of its
  // own and IndexOfAlarm stays unambiguous.
  for (std::size_t i = first; i < alarms_.size(); ++i) alarms_[i].Id = QUuid();
  GiveMissingIds(alarms_, first);
  ListChanged();
}

void Core::RemoveAlarm(int index) {
  if (index < 0 || index >= int(alarms_.size())) return;
  alarms_.erase(alarms_.begin() + index);
  ListChanged();
}

void Core::SortAlarms() {
  SortAlarmList(alarms_);
  ListChanged();
}

int Core::IndexOfAlarm(const QUuid& id) const {
  const auto found = std::find_if(alarms_.begin(), alarms_.end(), [&id](const TAlarmRec& rec) { return rec.Id == id; });
  return found == alarms_.end() ? -1 : int(found - alarms_.begin());
}

void Core::SetEditor(const EditorState& editor) {
  editor_ = editor;
  Changed(Change::Editor);
}

void Core::LoadAlarms() {
  AlarmList loaded;
  switch (ReadAlarmsFile(Values.AlarmsFilePath, loaded)) {
    case ReadResult::Loaded:
      SetAlarms(std::move(loaded));
      return;
    case ReadResult::Missing:
      return;
    case ReadResult::Invalid:
    case ReadResult::Unreadable:
      messages.Error(texts.Messages.TextWrongFile);
      return;
  }
}

bool Core::SaveAlarms() { return WriteAlarms(Alarms); }

bool Core::SaveSortedCopy() {
  AlarmList sorted = alarms_;
  SortAlarmList(sorted);
  return WriteAlarms(sorted);
}

bool Core::WriteAlarms(const AlarmList& list) {
  if (WriteAlarmsFile(Values.AlarmsFilePath, Values.DataDir, list)) {
    alarmsUnsaved_ = false;
    WrittenAll();
    return true;
  }
  alarmsUnsaved_ = true;
  ReportWriteError();
  return false;
}

void Core::SetChangeListener(std::function<void(Changes)> listener) { changeListener_ = std::move(listener); }

// SetAlarms bypasses this and calls Changed itself, which leaves saveWanted_ unset and keeps a
// freshly loaded list from being written back.
void Core::ListChanged() {
  saveWanted_ = true;
  Changed(Change::Alarms);
}

void Core::Changed(Change change) {
  pendingChanges_ |= change;
  if (writeBatchDepth_ > 0) return;
  SaveChangedList();
  TellChanges();
}

void Core::SaveChangedList() {
  // The hold is used up even when no save was wanted, so it never reaches past one follow-up.
  const bool hold = std::exchange(holdAlarmsSave_, false);
  if (!std::exchange(saveWanted_, false)) return;
  if (hold)
    alarmsUnsaved_ = true;
  else
    SaveAlarms();
}

void Core::TellChanges() {
  // Emptied before anyone is told, so a change the listener makes in turn is collected anew
  // instead of being lost or told twice.
  const Changes changes = std::exchange(pendingChanges_, {});
  if (!changes) return;
  view.RefillAlarmList();
  if (changeListener_) changeListener_(changes);
}

void Core::BeginWriteBatch() { ++writeBatchDepth_; }

void Core::EndWriteBatch() {
  // A batch begun within another (a write that some step of a batch asks for) ends with the outer one.
  if (writeBatchDepth_ > 1) {
    --writeBatchDepth_;
    return;
  }
  // Saved within the batch, so that a failure is told with the batch's others.
  SaveChangedList();
  WriteWaitingLogLines();
  // The depth falls to zero only after the writes, so their failures are marked for the lines
  // below; whatever is changed while the messages show or the listener runs is followed up at
  // once.
  writeBatchDepth_ = 0;
  // failureTold_ is touched only when an error is pending: the first failed batch shows the box,
  // and later ones stay silent until WrittenAll resets the flag.
  if (std::exchange(writeErrorPending_, false) && !std::exchange(failureTold_, true))
    messages.Error(texts.Messages.TextWriteFileError);
  for (const QString& text : std::exchange(storeNoticesPending_, {}))
    messages.Notice(texts.Messages.TitleInformation, text);
  TellChanges();
}

void Core::ReportWriteError() {
  if (writeBatchDepth_ > 0) {
    writeErrorPending_ = true;
    return;
  }
  // The user did something that could not be stored: that is told every time.
  failureTold_ = true;
  messages.Error(texts.Messages.TextWriteFileError);
}

void Core::ReportStoreTrouble(StoreTrouble trouble, const QString& movedAsideTo) {
  const MessagesTexts& t = texts.Messages;
  if (trouble == StoreTrouble::WriteFailed) {
    ReportWriteError();
    return;
  }
  const QString text =
      trouble == StoreTrouble::Damaged ? t.TextSettingsStoreDamaged.arg(movedAsideTo) : t.TextSettingsStoreRemoved;
  if (writeBatchDepth_ > 0)
    storeNoticesPending_.append(text);
  else
    messages.Notice(t.TitleInformation, text);
}

// Called after each successful write of the list or the log, but a saved list does not end the
// silence while log lines still wait, nor the other way round.
void Core::WrittenAll() {
  if (!HasUnsaved()) failureTold_ = false;
}

void Core::RetryUnsaved() {
  if (alarmsUnsaved_) SaveSortedCopy();
  WriteWaitingLogLines();
}

// Drops the collected messages by setting the depth to zero by hand instead of calling
// EndWriteBatch, which would show them and tell the listener.
void Core::SaveBeforeExit() {
  BeginWriteBatch();
  RetryUnsaved();
  keptRegistry_.WriteUnwritten();
  writeBatchDepth_ = 0;
  writeErrorPending_ = false;
  storeNoticesPending_.clear();
}

void Core::WriteLog(int index, char mark) {
  if (index < 0 || index >= int(Alarms.size())) return;
  QueueLogLines({AlarmLogLine(clock.now(), mark, Alarms[std::size_t(index)])});
}

void Core::WriteLog(char mark, const QString& text) { QueueLogLines({TextLogLine(clock.now(), mark, text)}); }

void Core::WriteLog(int first, int count, char mark) {
  QList<QByteArray> lines;
  const QDateTime now = clock.now();
  // A start of -2 with a count of 5 logs records 0 to 2: the end is still reckoned from the
  // unclamped start.
  for (int i = std::max(first, 0); i < first + count && i < int(Alarms.size()); ++i)
    lines.append(AlarmLogLine(now, mark, Alarms[std::size_t(i)]));
  QueueLogLines(lines);
}

void Core::QueueLogLines(const QList<QByteArray>& lines) {
  for (const QByteArray& line : lines) {
    waitingLogLines_.append(line);
    waitingLogBytes_ += line.size() + 2;
  }
  // Waiting lines (a catch-up of thousands of alarms, a failure that lasts) are bounded by what
  // the log itself may hold: the oldest would be dropped from a log at its limit all the same.
  const qsizetype limit = qsizetype(Settings.LogFileMaxSize) * 1024;
  // With a limit of 1024 bytes, three lines counted at 400 bytes each make 1200, so the oldest
  // goes and 800 remain. The newest line stays even when it alone exceeds the limit.
  while (waitingLogLines_.size() > 1 && waitingLogBytes_ > limit)
    waitingLogBytes_ -= waitingLogLines_.takeFirst().size() + 2;
  if (writeBatchDepth_ == 0) WriteWaitingLogLines();
}

bool Core::WriteWaitingLogLines() {
  if (waitingLogLines_.isEmpty()) return true;
  const bool written = AppendLogLines(Values.LogFilePath, Settings.LogFileMaxSize, waitingLogLines_);
  if (written) {
    waitingLogLines_.clear();
    waitingLogBytes_ = 0;
    WrittenAll();
  }
  view.ShowLogInfo();
  if (!written) ReportWriteError();
  return written;
}

bool Core::SaveSettings() { return WriteSettings(registry, Values.AppVersion, Settings); }

}  // namespace chimeron
