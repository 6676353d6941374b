#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "alarms/alarm_list.h"
#include "i18n/texts.h"
#include "state/announcement.h"
#include "state/kept_registry.h"
#include "state/settings.h"
#include "state/startup_values.h"

namespace chimeron {

class Clock;
class MainView;
class UserMessages;

// What the clock tick keeps of the announcements: whether an alarm window is open (the tick
// checks nothing meanwhile), and the day the status bar was last brought up to date.
struct AnnouncementState {
  bool AnnouncementBusy = false;
  TDateTime LastRefreshDate = 0;
};

// What a change touched.
enum class Change : unsigned { Alarms = 1, Settings = 2, Editor = 4 };
Q_DECLARE_FLAGS(Changes, Change)
Q_DECLARE_OPERATORS_FOR_FLAGS(Changes)

// The editor's change mode and the index of the alarm loaded for changing.
struct EditorState {
  bool EditMode = false;
  int EditIndex = -1;
};

// The program-wide state, owned by the program (program/) and handed to the windows, with the
// operations that change it.
//
// The alarm list, the settings and the editor's change mode decide what the clock tick does, so
// they are read through const references and changed only through the operations below. Each
// change is followed up once, at the end of the batch it belongs to (at once outside a batch): a
// list that an operation changed is saved, the view shows the list again with the status bar and
// the tray hint, and the change listener hears what changed. A list replaced as a whole (a file
// loaded) is shown, not saved; settings are saved by SaveSettings.
class Core {
  // Declared first: registry refers to it.
  KeptRegistry keptRegistry_;
  // Read through Settings, Alarms and Editor below.
  AlarmList alarms_;
  TSettings settings_;
  EditorState editor_;

 public:
  Core(Clock& clock, UserMessages& messages, Registry& store, MainView& view);
  Core(const Core&) = delete;
  Core& operator=(const Core&) = delete;

  const TSettings& Settings = settings_;
  const AlarmList& Alarms = alarms_;
  const EditorState& Editor = editor_;
  Texts texts;
  StartupValues Values;
  AnnouncementState Announcement;

  Clock& clock;
  UserMessages& messages;
  // The settings store as the program holds it: a change the store cannot take waits and is
  // written later, and its trouble is told to the user once.
  Registry& registry;
  MainView& view;

  TDateTime Now() const;

  // The changes of the alarm list; an index out of range changes nothing and tells nobody. Every
  // alarm in the list has an id of its own, which stays with it through every change.
  //
  // The whole list replaced (a file loaded, a list built elsewhere); a record without an id gets one.
  void SetAlarms(AlarmList list);
  // Records added at the end of the list, unsorted, each a new alarm with a new id.
  void AppendAlarms(const std::vector<TAlarmRec>& records);
  void RemoveAlarm(int index);
  // Alarms[index] changed in place by change(record), which may replace the whole record: the
  // alarm keeps its id. False when there is no such record.
  template <class Edit>
  bool UpdateAlarm(int index, Edit&& change) {
    if (index < 0 || index >= int(alarms_.size())) return false;
    TAlarmRec& rec = alarms_[std::size_t(index)];
    const QUuid id = rec.Id;
    std::forward<Edit>(change)(rec);
    rec.Id = id;
    ListChanged();
    return true;
  }
  void SortAlarms();
  // The index of the alarm with this id, or -1 when the list has none.
  int IndexOfAlarm(const QUuid& id) const;

  // Changes the settings through change(settings); SaveSettings stores them.
  template <class Edit>
  void UpdateSettings(Edit&& change) {
    std::forward<Edit>(change)(settings_);
    Changed(Change::Settings);
  }

  // Enters or leaves the editor's change mode, or moves the index of the alarm being changed.
  void SetEditor(const EditorState& editor);

  // Loads the list from the alarms file, telling the user of a file that cannot be used.
  void LoadAlarms();
  // A failed save leaves the list marked unsaved: RetryUnsaved writes it later.
  bool SaveAlarms();
  // Whether the list as it is now is on disk.
  bool AlarmsSaved() const { return !alarmsUnsaved_; }
  // Saves the list as it will be once sorted, leaving the list's order alone: a scan that is still
  // going through the list keeps its indices, and nothing changed so far is lost if the program
  // ends while a window is open.
  bool SaveSortedCopy();

  // Within a batch (one clock tick) log lines wait and are written in one go at its end, and a
  // failed write is told once at its end, however many writes failed, with what befell the
  // settings store: an alarm window is never held up behind a box. While the same failure goes
  // on (the disk stays full), later batches tell nothing more. The changes of a batch are followed
  // up once at its end. A batch begun within another is part of it.
  void BeginWriteBatch();
  void EndWriteBatch();

  // An alarm event for Alarms[index], or a text event. Outside a batch the line is written at
  // once; a line that could not be written waits for the next write of the log. Failures are
  // reported, never thrown.
  void WriteLog(int index, char mark);
  void WriteLog(char mark, const QString& text);
  // Alarm events for count records from Alarms[first] on, written together.
  void WriteLog(int first, int count, char mark);
  // Writes the log lines that are waiting; false when that failed.
  bool WriteWaitingLogLines();

  // The list this batch changes is saved later, by RetryUnsaved: an alarm window just opened is
  // on screen before anything is written.
  void HoldAlarmsSave() { holdAlarmsSave_ = true; }
  // Whether a change of the list or a log line has not reached its file.
  bool HasUnsaved() const { return alarmsUnsaved_ || !waitingLogLines_.isEmpty(); }
  // Writes what is not on disk yet: the list (as it will be once sorted) and the waiting log
  // lines. Failures count as the batch's.
  void RetryUnsaved();
  // The program is about to end: writes what is not on disk yet, the settings that wait for
  // their store included, telling nothing.
  void SaveBeforeExit();

  bool SaveSettings();

  // Whoever runs the clock tick listens here: the list, the settings or the editor's change mode
  // changed, so the tick's answer may have changed too.
  void SetChangeListener(std::function<void(Changes)> listener);

 private:
  // A change of the list by one of the operations above: it is saved when the batch ends.
  void ListChanged();
  void Changed(Change change);
  // The follow-up of the changes so far: the list saved when an operation changed it, then the
  // view and the listener told.
  void SaveChangedList();
  void TellChanges();
  bool WriteAlarms(const AlarmList& list);
  void ReportWriteError();
  void ReportStoreTrouble(StoreTrouble trouble, const QString& movedAsideTo);
  void QueueLogLines(const QList<QByteArray>& lines);
  void WrittenAll();

  int writeBatchDepth_ = 0;
  std::function<void(Changes)> changeListener_;
  Changes pendingChanges_;
  bool saveWanted_ = false;
  bool holdAlarmsSave_ = false;
  bool writeErrorPending_ = false;
  // What a batch has to tell of the settings store at its end.
  QStringList storeNoticesPending_;
  // A failure was told and nothing has been written since: a batch tells no more of it.
  bool failureTold_ = false;
  bool alarmsUnsaved_ = false;
  QList<QByteArray> waitingLogLines_;
  qsizetype waitingLogBytes_ = 0;
};

// One batch of the core's for as long as it lives: the changes and writes made meanwhile are
// followed up, and their failures told, once as it ends.
class CoreBatch {
 public:
  explicit CoreBatch(Core& core) : core_(core) { core_.BeginWriteBatch(); }
  ~CoreBatch() { core_.EndWriteBatch(); }
  CoreBatch(const CoreBatch&) = delete;
  CoreBatch& operator=(const CoreBatch&) = delete;

 private:
  Core& core_;
};

}  // namespace chimeron
