#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "alarms/alarm_rec.h"
#include "platform/audio_output.h"
#include "platform/clock.h"
#include "platform/desktop_shell.h"
#include "platform/media_players.h"
#include "platform/screen_saver.h"
#include "platform/sqlite_registry.h"
#include "platform/user_messages.h"
#include "schedule/announcement_windows.h"
#include "state/core.h"
#include "state/main_view.h"

namespace chimeron::test {

class FakeClock final : public Clock {
 public:
  QDateTime now() const override { return now_; }
  void Set(const QDateTime& t) { now_ = t; }
  void Advance(qint64 ms) { now_ = now_.addMSecs(ms); }

 private:
  QDateTime now_ = QDateTime(QDate(2026, 3, 2), QTime(8, 0));
};

// Records every message and answers questions as told.
class RecordingMessages final : public UserMessages {
 public:
  void Error(const QString& text) override {
    log.append(QStringLiteral("error: ") + text);
    if (whileErrorShown) whileErrorShown();
  }
  void Notice(const QString& caption, const QString& text) override {
    log.append(QStringLiteral("notice: ") + caption + QStringLiteral(": ") + text);
  }
  bool Question(const QString&, const QString& text) override {
    log.append(QStringLiteral("question: ") + text);
    if (whileQuestionAsked) whileQuestionAsked();
    return answer;
  }
  bool Confirm(const QString&, const QString& text) override {
    log.append(QStringLiteral("confirm: ") + text);
    return answer;
  }

  QStringList log;
  bool answer = true;
  // Runs while an error box would be on screen, as the event loop of a real box would.
  std::function<void()> whileErrorShown;
  // Runs while a question waits for its answer, as the event loop of a real box would.
  std::function<void()> whileQuestionAsked;
};

// Records what is asked of the sound output; a test ends a play with Finish.
class RecordingAudio final : public AudioOutput {
 public:
  bool Open(const QString& path, QString& error) override {
    calls.append(QStringLiteral("open ") + path);
    if (!openError.isEmpty()) error = openError;
    return openError.isEmpty();
  }
  bool DeviceFailed() const override { return !openError.isEmpty() && deviceFailed; }
  void Prepare(const QString& path) override { calls.append(QStringLiteral("prepare ") + path); }
  void Play() override { calls.append(QStringLiteral("play")); }
  void Close() override { calls.append(QStringLiteral("close")); }
  std::uint32_t VolumeWord() const override { return volume; }
  void SetVolumeWord(std::uint32_t word) override {
    volume = word;
    calls.append(QStringLiteral("volume %1").arg(word & 0xFFFF));
  }
  void Tone(int hz, int ms) override { calls.append(QStringLiteral("tone %1 %2").arg(hz).arg(ms)); }
  void WarmUp() override { calls.append(QStringLiteral("warm up")); }
  void Finish(Notice notice = Notice::Successful) { onNotice(notice); }

  QStringList calls;
  std::uint32_t volume = 0x12341234;
  QString openError;
  // Whether openError stands for a missing sound device rather than a bad file.
  bool deviceFailed = false;
};

// Players by name with their playback status, as MPRIS reports them.
class FakePlayers final : public MediaPlayers {
 public:
  QStringList PausePlaying() override {
    QStringList paused;
    for (auto& [name, status] : players)
      if (status == QLatin1String("Playing")) {
        status = QStringLiteral("Paused");
        paused.append(name);
      }
    return paused;
  }
  void ResumeStillPaused(const QStringList& names) override {
    for (auto& [name, status] : players)
      if (names.contains(name) && status == QLatin1String("Paused")) status = QStringLiteral("Playing");
  }
  std::vector<std::pair<QString, QString>> players;
};

class CountingScreenSaver final : public ScreenSaver {
 public:
  void InhibitForTheRun() override { ++calls; }
  int calls = 0;
};

// Records what it is asked to open; with canOpen false the desktop has no program for it.
class RecordingShell final : public Shell {
 public:
  using Shell::Open;
  void Open(const QString& pathOrUrl, std::function<void()> cannotOpen) override {
    opened.append(pathOrUrl);
    if (!canOpen && cannotOpen) cannotOpen();
  }
  QStringList opened;
  bool canOpen = true;
};

class RecordingView final : public MainView {
 public:
  // As the program's view: the list, then the status bar and the tray hint.
  void RefillAlarmList() override {
    ++refills;
    RefreshStatusBar();
  }
  void RefreshStatusBar() override {
    ++statusRefreshes;
    if (onStatusRefresh) onStatusRefresh();
  }
  void SetTrayHint(const QString& hint) override { trayHint = hint; }
  void SetClockText(const QString& text) override { clockText = text; }
  void LoadContentHistory() override { hooks.append(QStringLiteral("history")); }
  void SetContentBoxStyle() override { hooks.append(QStringLiteral("box style")); }
  void ColourMinuteBoxes() override { hooks.append(QStringLiteral("minute colours")); }
  void UpdateLockCaptions() override { hooks.append(QStringLiteral("lock captions")); }
  void UpdateAppIcon() override { hooks.append(QStringLiteral("icon")); }
  void StopSound() override { hooks.append(QStringLiteral("stop sound")); }
  void ShowLogInfo() override { hooks.append(QStringLiteral("log info")); }
  void ApplyTexts() override { ++textApplications; }
  void TellInPassing(const QString& caption, const QString& text) override {
    toldInPassing.append(caption + QStringLiteral(": ") + text);
  }

  // The main-window hooks in the order they were called.
  QStringList hooks;
  int refills = 0;
  int textApplications = 0;
  int statusRefreshes = 0;
  // What a refresh does beyond counting: the fixture's core works out the tray hint, as the
  // program's view does.
  std::function<void()> onStatusRefresh;
  QString trayHint;
  QString clockText;
  QStringList toldInPassing;
};

// Alarms[index] as a window of this kind announces it.
Announcement AnnouncementOf(const Core& core, int index, AnnouncementKind kind);

// An alarm window that answers as a user would: it records what each opening announced, comes
// on screen when the test says so (as the event loop would put it there after the tick), and
// stays open until the test answers it, with the next scripted answer (or none); rehearsals are
// recorded apart.
class ScriptedWindows final : public AnnouncementWindows {
 public:
  using Answer = std::function<void(Core&, Announcement&)>;

  explicit ScriptedWindows(Core& core) : core_(core) {}
  bool Open(int windowStyle, const Announcement& announcement, std::function<void()> onScreen,
            std::function<void()> closed) override;
  void CloseOpen() override { open_.reset(); }
  void Rehearse(int windowStyle, const Announcement& announcement) override;

  bool IsOpen() const { return open_.has_value(); }
  // The open window is on screen and sounding.
  void PutOnScreen();
  // The open window (put on screen first) takes the answer scripted for its opening and closes.
  void AnswerOpen();
  // The same with this answer.
  void AnswerOpen(const Answer& answer);

  struct Shown {
    int style;
    AnnouncementKind kind;
    QString content;
    TDateTime alarmDate;
    TDateTime shownDate;
  };
  std::vector<Shown> shown;
  std::vector<Shown> rehearsed;
  std::vector<Answer> answers;

 private:
  struct OpenWindow {
    Announcement announcement;
    std::function<void()> onScreen;
    std::function<void()> closed;
  };

  Core& core_;
  std::optional<OpenWindow> open_;
};

// A core on a throwaway data folder and settings store, with a fake clock.
class CoreFixture {
 public:
  CoreFixture();

  QString DataDir() const { return dir_.path() + QStringLiteral("/Chimeron"); }
  QString AlarmsPath() const { return core.Values.AlarmsFilePath; }
  QString LogPath() const { return core.Values.LogFilePath; }
  // Log lines without their 22-character timestamp, as "M  rest".
  QStringList LogLines() const;
  // The records in the alarms file on disk.
  AlarmList FileAlarms() const;

  QTemporaryDir dir_;
  FakeClock clock;
  RecordingMessages messages;
  RecordingView view;
  std::unique_ptr<SqliteRegistry> registry;
  Core core;
};

// Changes one setting through the core's own operation, as the program would.
template <class T>
void SetSetting(Core& core, T TSettings::*field, std::type_identity_t<T> value) {
  core.UpdateSettings([&](TSettings& s) { s.*field = std::move(value); });
}

TAlarmRec MakeAlarm(const QDateTime& when, char repeatKind = kRepeatNone, const QString& text = QStringLiteral("alarm"));
QDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0);
TDateTime Days(int year, int month, int day, int hour = 0, int minute = 0);
QString Format(TDateTime t);  // "yyyy-MM-dd HH:mm"
QByteArray ReadFile(const QString& path);
QStringList Names(const std::vector<RegValue>& values);
void WriteFile(const QString& path, const QByteArray& bytes);
// The settings store file's change counter, which SQLite raises with every write to the file.
quint32 StoreChangeCounter(const QString& path);

// While it lives, no file can grow past the given size, as on a full disk (root included).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(long bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  unsigned long oldSoft_;
  void (*oldHandler_)(int);
};



}  // namespace chimeron::test
