// The settings as the program holds them, over the real store in its module, while another program
// holds the store, removes it or spoils it: no change is lost, and the user hears of it once.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <ostream>
#include <string_view>

#include "app/content_history.h"
#include "app/window_placement.h"
#include "fakes.h"
#include "held_store.h"
#include "platform/module_registry.h"

namespace chimeron {
namespace {

using namespace test;

const QString kBuiltModuleFolder = QStringLiteral(CHIMERON_BUILT_MODULE_DIR);
const QString kVersion = QStringLiteral("2.0.0");
const WindowPlacement kPlacement{0, QRect(10, 20, 600, 400), true};

// Runs the event loop until done() holds; false after ten seconds, a bound only for a hang.
bool EventLoopUntil(const std::function<bool()>& done) {
  const QDeadlineTimer deadline(10000);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  }
  return true;
}

class SettingsStoreTrouble : public ::testing::Test {
 protected:
  SettingsStoreTrouble()
      : opened_(ModuleRegistry::Open({kBuiltModuleFolder}, Path())), core(clock, messages, *opened_.registry, view) {
    core.Values.AppVersion = kVersion;
  }

  QString Path() const { return dir_.path() + QStringLiteral("/Tenbrook/registry.sqlite3"); }
  // What the event loop does once the program is idle again: the store's module is let go.
  static void Idle() { QCoreApplication::processEvents(); }

  // Every kind of value the program keeps, each changed from its default.
  void WriteEverything() {
    SetSetting(core, &TSettings::History, true);
    SetSetting(core, &TSettings::FiltrValue, 5);
    ASSERT_TRUE(core.SaveSettings());
    StoreContentHistory(core, QStringLiteral("call home"));
    StoreContentHistory(core, QStringLiteral("feed the cat"));
    ASSERT_TRUE(WriteWindowPlacement(core.registry, kVersion, kPlacement));
    Idle();
  }

  // The values of a key in the file, as the next start reads them.
  std::vector<RegValue> Stored(const QString& key) const {
    return SqliteRegistry::Open(Path()).registry->ReadValues(key);
  }
  std::int32_t StoredNumber(const QString& key, const char* name) const {
    const std::vector<RegValue> values = Stored(key);
    const RegValue* value = FindValue(values, QLatin1String(name));
    return value ? std::get<std::int32_t>(value->data) : -1;
  }

  // Every value the program holds is in the file.
  void ExpectEverythingStored(const QStringList& history) const {
    const std::vector<RegValue> options = Stored(OptionsKey(kVersion));
    EXPECT_EQ(int(options.size()), kSettingsCount);
    EXPECT_EQ(StoredNumber(OptionsKey(kVersion), "FiltrValue"), core.Settings.FiltrValue);
    EXPECT_EQ(StoredNumber(OptionsKey(kVersion), "AlarmsNo"), int(core.Settings.AlarmsNo));
    EXPECT_EQ(Names(Stored(HistoryKey(kVersion))), history);
    const std::optional<WindowPlacement> placement =
        ReadWindowPlacement(*SqliteRegistry::Open(Path()).registry, kVersion);
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->bounds, kPlacement.bounds);
  }

  QTemporaryDir dir_;
  ModuleRegistry::Opened opened_;
  FakeClock clock;
  RecordingMessages messages;
  RecordingView view;
  Core core;
};

// How a change that waits gets into the store once it is free.
class HeldStoreRetry : public SettingsStoreTrouble, public ::testing::WithParamInterface<const char*> {};

INSTANTIATE_TEST_SUITE_P(Ways, HeldStoreRetry, ::testing::Values("timer", "next_change", "end_of_the_program"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_P(HeldStoreRetry, AChangeMadeWhileAnotherProgramHoldsTheStoreIsKeptAndWrittenOnceItIsFree) {
  WriteEverything();
  {
    const HeldStore other(Path());
    ASSERT_TRUE(other.Held());
    SetSetting(core, &TSettings::AlarmsNo, true);
    // A write that waited for the other program would have outlasted it, and succeeded.
    EXPECT_FALSE(core.SaveSettings());
    StoreContentHistory(core, QStringLiteral("buy milk"));
    EXPECT_EQ(messages.log, QStringList({"error: " + core.texts.Messages.TextWriteFileError}))
        << "told once, however many writes wait";
    // The program goes on with its changes.
    EXPECT_EQ(Names(core.registry.ReadValues(HistoryKey(kVersion))),
              QStringList({"call home", "feed the cat", "buy milk"}));
  }
  ASSERT_EQ(StoredNumber(OptionsKey(kVersion), "AlarmsNo"), 0);

  const std::string_view way = GetParam();
  if (way == "timer") {
    EXPECT_TRUE(EventLoopUntil([this] { return StoredNumber(OptionsKey(kVersion), "AlarmsNo") == 1; }));
  } else if (way == "next_change") {
    EXPECT_TRUE(WriteWindowPlacement(core.registry, kVersion, kPlacement));
  } else {
    core.SaveBeforeExit();
  }
  ExpectEverythingStored({"call home", "feed the cat", "buy milk"});
  EXPECT_EQ(messages.log.size(), 1);
}

TEST_F(SettingsStoreTrouble, ChangesThatWaitedReachTheStoreInTheOrderTheyWereMade) {
  WriteEverything();
  {
    const HeldStore other(Path());
    ASSERT_TRUE(other.Held());
    ClearContentHistory(core);
    StoreContentHistory(core, QStringLiteral("after clearing"));
    StoreContentHistory(core, QStringLiteral("and another"));
  }
  core.SaveBeforeExit();
  ExpectEverythingStored({"after clearing", "and another"});
}

// What becomes of the store between two writes.
struct Loss {
  const char* what;
  std::function<void(const QString& path)> lose;
  bool damaged;
};

void PrintTo(const Loss& loss, std::ostream* out) { *out << loss.what; }

class LostStore : public SettingsStoreTrouble, public ::testing::WithParamInterface<Loss> {};

void RemoveFile(const QString& path) { QFile::remove(path); }
void RemoveFolder(const QString& path) { QDir(QFileInfo(path).path()).removeRecursively(); }
void Empty(const QString& path) { WriteFile(path, {}); }
void Overwrite(const QString& path) { WriteFile(path, QByteArray(8192, 'g')); }

INSTANTIATE_TEST_SUITE_P(Losses, LostStore,
                         ::testing::Values(Loss{"file_removed", RemoveFile, false},
                                           Loss{"folder_removed", RemoveFolder, false},
                                           Loss{"file_emptied", Empty, false},
                                           Loss{"file_overwritten", Overwrite, true}),
                         [](const ::testing::TestParamInfo<Loss>& info) { return std::string(info.param.what); });

TEST_P(LostStore, TheNextWriteGivesANewStoreEverySettingAndTellsOnce) {
  WriteEverything();
  GetParam().lose(Path());
  // A change of the history alone: the options and the window placement come back with it.
  StoreContentHistory(core, QStringLiteral("buy milk"));
  Idle();
  ExpectEverythingStored({"call home", "feed the cat", "buy milk"});
  const MessagesTexts& texts = core.texts.Messages;
  const QString told = GetParam().damaged ? texts.TextSettingsStoreDamaged.arg(Path() + ".broken")
                                          : texts.TextSettingsStoreRemoved;
  EXPECT_EQ(messages.log, QStringList({"notice: " + texts.TitleInformation + ": " + told}));
  if (GetParam().damaged) {
    EXPECT_EQ(ReadFile(Path() + ".broken"), QByteArray(8192, 'g'));
  }

  // The same again: the store is made whole again, and the user has heard of it already.
  GetParam().lose(Path());
  SetSetting(core, &TSettings::AlarmsNo, true);
  EXPECT_TRUE(core.SaveSettings());
  Idle();
  ExpectEverythingStored({"call home", "feed the cat", "buy milk"});
  EXPECT_EQ(messages.log.size(), 1);
}

TEST_F(SettingsStoreTrouble, AStoreLostDuringAClockTickIsToldAtItsEnd) {
  WriteEverything();
  QFile::remove(Path());
  core.BeginWriteBatch();
  SetSetting(core, &TSettings::AlarmsNo, true);
  EXPECT_TRUE(core.SaveSettings());
  EXPECT_TRUE(messages.log.isEmpty()) << "no box while an alarm window may be opening";
  core.EndWriteBatch();
  EXPECT_EQ(messages.log, QStringList({"notice: " + core.texts.Messages.TitleInformation + ": " +
                                       core.texts.Messages.TextSettingsStoreRemoved}));
  Idle();
  ExpectEverythingStored({"call home", "feed the cat"});
}

// The store is gone and cannot be made anew for a while (its folder's name is taken by a file):
// the changes wait, and once it can be made it gets everything.
TEST_F(SettingsStoreTrouble, AStoreThatCannotBeMadeForAWhileGetsEverythingOnceItCan) {
  WriteEverything();
  const QString folder = QFileInfo(Path()).path();
  ASSERT_TRUE(QDir(folder).removeRecursively());
  WriteFile(folder, "in the way");
  SetSetting(core, &TSettings::AlarmsNo, true);
  EXPECT_FALSE(core.SaveSettings());
  Idle();
  ASSERT_TRUE(QFile::remove(folder));
  core.SaveBeforeExit();
  ExpectEverythingStored({"call home", "feed the cat"});
  const MessagesTexts& texts = core.texts.Messages;
  EXPECT_EQ(messages.log, QStringList({"error: " + texts.TextWriteFileError}))
      << "at the end of the program nothing more is told";
}

}  // namespace
}  // namespace chimeron
