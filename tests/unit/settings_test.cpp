/*
 * Checks how settings and the window's placement travel between memory and the registry, and what
 * comes back when the stored values are missing, of the wrong kind or out of range. Most tests
 * write to the fixture's registry, load through LoadSettings or ReadWindowPlacement, and compare.
 * One test changes the database file behind the registry through its own SQLite connection, to
 * plant values the registry's interface cannot write. The restore test goes through the whole core
 * instead, and also checks the order in which the view is told.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>

#include "app/restore_defaults.h"
#include "app/window_placement.h"
#include "fakes.h"
#include "state/settings.h"

namespace chimeron {
namespace {

using namespace test;

class Settings : public ::testing::Test, public CoreFixture {
 protected:
  // Part of the key names: the settings load and save under "Chimeron 2.0.0", so a test that
  // writes a key directly has to use the same version.
  const QString version = QStringLiteral("2.0.0");
};

// With nothing stored, LoadSettings answers false yet still fills the settings with the defaults,
// so the caller can save them straight away.
TEST_F(Settings, FirstStartTakesDefaultsAndSavesAll45InOrder) {
  const TSettings defaults = DefaultSettings(QStringLiteral("/p/Sounds/Morning Glass.mp3"), 0);
  TSettings s;
  EXPECT_FALSE(LoadSettings(*registry, version, defaults, s));
  EXPECT_EQ(s, defaults);
  ASSERT_TRUE(WriteSettings(*registry, version, s));

  const std::vector<RegValue> values = registry->ReadValues("Software\\Tenbrook\\Chimeron 2.0.0\\Options");
  // Has to stop the test on a mismatch, because the loop below indexes both expected lists by the
  // position of the stored value.
  ASSERT_EQ(values.size(), 45u);
  const QStringList expectedOrder = {
      "AlarmsFile", "AlarmsFileStart", "AlarmsNo", "PauseMedia", "PreAlarmsNo", "Sound", "SoundFile1",
      "SoundFile2", "SoundFile3", "SoundPlay1", "SoundPlay2", "SoundPlay3", "SoundRepeat1", "SoundRepeat2",
      "SoundRepeat3", "SoundVolume1", "SoundVolume2", "SoundVolume3", "FastPaste", "Stick", "Theme",
      "Shortcut", "WindowStayOnTop", "Filtr", "FiltrValue", "Filtr0", "FiltrD", "FiltrW", "FiltrM",
      "FiltrY", "History", "HistoryValue", "Graphic", "Graphic0", "Graphic1", "Graphic2", "Language",
      "ListColorize", "LogEvent1", "LogEvent2", "LogEvent3", "LogFileMaxSize", "WindowTitle",
      "WindowBGColors", "WindowStyle"};
  // Matched to the names above by position: entry 24, counted from 0, is FiltrValue with 24. A
  // setting added or moved needs the same change in both lists.
  const std::vector<std::variant<QString, std::int32_t>> expectedData = {
      QString(), 0, 0, 1, 0, 1, "/p/Sounds/Morning Glass.mp3", "/p/Sounds/Morning Glass.mp3",
      "/p/Sounds/Morning Glass.mp3", 1, 1, 1, 1, 1, 1, 1000, 1000, 1000, 0, 1, QString(), 1, 1, 1, 24,
      0, 1, 1, 0, 0, 0, 50, 1, QString(), QString(), QString(), 0, 0, 1, 1, 1, 256, 1, 1, 1};
  for (std::size_t k = 0; k < values.size(); ++k) {
    EXPECT_EQ(values[k].name, expectedOrder[qsizetype(k)]);
    // Comparing variants also compares the kind, so a flag stored as the text "1" instead of the
    // number 1 fails here.
    EXPECT_EQ(values[k].data, expectedData[k]) << values[k].name.toStdString();
  }
}

TEST_F(Settings, WithoutADefaultSoundNothingIsPlayed) {
  const TSettings d = DefaultSettings(QString(), 0);
  EXPECT_FALSE(d.SoundPlay1 || d.SoundPlay2 || d.SoundPlay3);
  EXPECT_TRUE(d.SoundFile1.isEmpty());
}

// The load gets the same defaults the changes started from, so a changed field that is not stored,
// or is stored under another field's name, comes back different and breaks the comparison. The
// numbers must lie within the ranges the load clamps to: 168 is the highest FiltrValue, and 2 the
// highest Sound and WindowStyle.
TEST_F(Settings, EveryFieldRoundTripsFromItsOwnValue) {
  TSettings s = DefaultSettings(QString(), 0);
  s.AlarmsFile = "/x/a.Chimeron";
  s.SoundFile2 = "two.wav";
  s.SoundFile3 = "three.mid";
  s.LogEvent2 = false;
  s.LogEvent3 = true;
  s.Sound = 2;
  s.WindowStyle = 2;
  s.FiltrValue = 168;
  s.Language = 3;
  s.Theme = QStringLiteral(u"Zürich");
  ASSERT_TRUE(WriteSettings(*registry, version, s));
  TSettings back;
  EXPECT_TRUE(LoadSettings(*registry, version, DefaultSettings(QString(), 0), back));
  EXPECT_EQ(back, s);
}

TEST_F(Settings, MissingOrMistypedValuesFallBackSensibly) {
  const QString key = "Software\\Tenbrook\\Chimeron 2.0.0\\Options";
  registry->WriteValues(key, {{"FiltrValue", QStringLiteral("twelve")}, {"stick", 0}, {"Theme", 7}});
  TSettings s;
  // The default sound is not empty here, so that a missing SoundFile1 read as empty can be told
  // from one that took its default.
  const TSettings defaults = DefaultSettings(QStringLiteral("snd"), 0);
  // Three values under the key are enough for true; the answer does not mean that the settings
  // were complete.
  EXPECT_TRUE(LoadSettings(*registry, version, defaults, s));
  EXPECT_EQ(s.FiltrValue, 24);           // wrong kind: the default stays
  EXPECT_FALSE(s.Stick);                 // names ignore letter case
  EXPECT_TRUE(s.Theme.isEmpty());        // a text of another kind reads as empty
  EXPECT_TRUE(s.SoundFile1.isEmpty());   // a missing text reads as empty
  EXPECT_TRUE(s.PauseMedia);             // a missing flag keeps its default
}

// Clamping must see the whole 32-bit number before it is narrowed: WindowStyle 257 has to become
// 2, while its lowest byte alone would give 1.
TEST_F(Settings, NumbersAreClampedToTheirRangesWhereReadAndStoredSoAtTheNextSave) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  const struct {
    const char* name;
    std::int32_t stored;
    std::int32_t read;
  } cases[] = {
      {"FiltrValue", kMin, 1},       {"FiltrValue", -1, 1},          {"FiltrValue", 0, 1},
      {"FiltrValue", 168, 168},      {"FiltrValue", 169, 168},       {"LogFileMaxSize", -5, 16},
      {"LogFileMaxSize", 15, 16},    {"LogFileMaxSize", 1024, 1024}, {"LogFileMaxSize", kMax, 1024},
      {"HistoryValue", 0, 1},        {"HistoryValue", 100, 100},     {"HistoryValue", 101, 100},
      {"SoundVolume1", -1, 0},       {"SoundVolume2", 1000, 1000},   {"SoundVolume3", kMax, 1000},
      {"WindowStyle", 0, 1},         {"WindowStyle", 3, 2},          {"WindowStyle", 257, 2},
      {"WindowStyle", -255, 1},      {"Sound", 0, 1},                {"Sound", 258, 2},
      {"Graphic", -1, 1},            {"Graphic", 7, 2},              {"Language", -3, 0},
      {"Language", 2, 2},
  };
  const QString key = OptionsKey(version);
  // Returns a copy of the data: the vector that FindValue points into is a temporary and is gone
  // once the return statement ends.
  const auto stored = [&](const char* name) { return FindValue(registry->ReadValues(key), name)->data; };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.stored));
    ASSERT_TRUE(registry->WriteValues(key, {{c.name, c.stored}}));
    TSettings s;
    ASSERT_TRUE(LoadSettings(*registry, version, DefaultSettings(QString(), 0), s));
    // Loading only corrects the value in memory; the store keeps the odd number until the next
    // save.
    EXPECT_EQ(stored(c.name), (std::variant<QString, std::int32_t>(c.stored)));
    ASSERT_TRUE(WriteSettings(*registry, version, s));
    EXPECT_EQ(stored(c.name), (std::variant<QString, std::int32_t>(c.read)));
  }
}

// Here the default is kept rather than a clamped value. 4294967296 is 2 to the 32nd: cut to 32
// bits it would be 0 and clamp to 16, and clamped at full width it would be 1024, but 256 is
// expected.
TEST_F(Settings, ANumberThatDoesNotFitItsKindKeepsTheDefault) {
  const QString key = OptionsKey(version);
  // The rows must exist first, since an UPDATE that matches no row still succeeds. Each number
  // differs from its default, so a value left unchanged would be noticed.
  registry->WriteValues(key, {{"FiltrValue", 5}, {"HistoryValue", 7}, {"LogFileMaxSize", 64}, {"Sound", 2}});
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir_.path() + "/registry.sqlite3").toUtf8().constData(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "UPDATE reg_values SET data = 3.7e300 WHERE name = 'FiltrValue';"
                         "UPDATE reg_values SET data = 'seven' WHERE name = 'HistoryValue';"
                         "UPDATE reg_values SET data = 4294967296 WHERE name = 'LogFileMaxSize';",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  TSettings s;
  ASSERT_TRUE(LoadSettings(*registry, version, DefaultSettings(QString(), 0), s));
  EXPECT_EQ(s.FiltrValue, 24);
  EXPECT_EQ(s.HistoryValue, 50);
  EXPECT_EQ(s.LogFileMaxSize, 256);
  // The untouched row still loads, so bad values beside it do not spoil the rest.
  EXPECT_EQ(s.Sound, 2);
  WriteSettings(*registry, version, s);
  EXPECT_EQ(FindValue(registry->ReadValues(key), "FiltrValue")->data, (std::variant<QString, std::int32_t>(24)));
}

// The size is cut to the area first, then the position is moved until the whole rectangle fits.
// For the last row, left may be at most 1280 - 640 = 640 and top at most 770 - 500 = 270.
TEST(WindowPlacementArea, StoredBoundsAreFittedIntoTheScreen) {
  const QRect area(0, 0, 1280, 770);  // a 1280 x 800 screen with a panel at the bottom
  const struct {
    QRect stored;
    QRect fitted;
  } cases[] = {
      {QRect(30, 40, 640, 500), QRect(30, 40, 640, 500)},
      {QRect(30, 40, 100000, 500), QRect(0, 40, 1280, 500)},
      {QRect(30, 40, 640, 100000), QRect(30, 0, 640, 770)},
      {QRect(-500, -300, 640, 500), QRect(0, 0, 640, 500)},
      {QRect(1000, 700, 640, 500), QRect(640, 270, 640, 500)},
  };
  for (const auto& c : cases) EXPECT_EQ(FitToArea(c.stored, area), c.fitted);
  const QRect second(1280, 0, 1920, 1050);  // a second screen to the right
  // The area's own origin counts: with limits reckoned from 0, left could be at most 1920 - 640 =
  // 1280 and 1300 would be moved.
  EXPECT_EQ(FitToArea(QRect(1300, 100, 640, 500), second), QRect(1300, 100, 640, 500));
}

// Left plus Width exceeds the int range, and QRect keeps its right edge as an int, so the numbers
// must be limited before a rectangle is made of them. Both sizes are larger than the area, hence
// the fitted result is the area itself.
TEST_F(Settings, ExtremeStoredPlacementStaysDefined) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  registry->WriteValues(WindowKey(version), {{"WindowState", 0}, {"Top", -kMax - 1}, {"Left", kMax}, {"Width", kMax}, {"Height", 100000}});
  const auto p = ReadWindowPlacement(*registry, version);
  ASSERT_TRUE(p);
  EXPECT_EQ(FitToArea(p->bounds, QRect(0, 0, 1280, 770)), QRect(0, 0, 1280, 770));
}

// The settings that must survive are given values other than their defaults (Language 2 for 0,
// LogFileMaxSize 64 for 256), or keeping and resetting them would look alike.
TEST_F(Settings, RestoreDefaultsKeepsLanguageAndLogSettingsAndClearsTheStore) {
  SetSetting(core, &TSettings::Language, 2);
  SetSetting(core, &TSettings::LogEvent1, false);
  SetSetting(core, &TSettings::LogEvent3, false);
  SetSetting(core, &TSettings::LogFileMaxSize, 64);
  SetSetting(core, &TSettings::FiltrValue, 5);
  SetSetting(core, &TSettings::AlarmsNo, true);
  // The options, window and history keys must all exist before the restore, or finding them absent
  // afterwards would prove nothing.
  core.SaveSettings();
  WriteWindowPlacement(*registry, version, {0, QRect(1, 2, 3, 4), true});
  registry->WriteValues(HistoryKey(version), {{"1", QStringLiteral("text")}});
  core.SetAlarms({MakeAlarm(At(2026, 5, 4, 10))});
  core.SaveAlarms();
  const QByteArray alarmsBefore = ReadFile(AlarmsPath());
  // Drops the calls made during the set-up, so that the lists below hold only what RestoreDefaults
  // causes.
  view.hooks.clear();
  bool shownInDialog = false;

  // The callback runs midway: the settings are already reset and the first two view calls made,
  // while the other three follow after it returns.
  RestoreDefaults(core, DefaultSettings(QString(), 0), [&] {
    shownInDialog = true;
    EXPECT_EQ(core.Settings.FiltrValue, 24);  // the dialog sees the defaults
    EXPECT_EQ(view.hooks, QStringList({"stop sound", "minute colours"}));
  });

  EXPECT_EQ(core.Settings.Language, 2);
  EXPECT_FALSE(core.Settings.LogEvent1);
  EXPECT_TRUE(core.Settings.LogEvent2);
  EXPECT_FALSE(core.Settings.LogEvent3);
  EXPECT_EQ(core.Settings.LogFileMaxSize, 64);
  EXPECT_EQ(core.Settings.FiltrValue, 24);
  EXPECT_FALSE(core.Settings.AlarmsNo);
  // The keys must stay deleted, so nothing in the restore may save the options again after
  // removing them.
  EXPECT_FALSE(registry->KeyExists(OptionsKey(version)));
  EXPECT_FALSE(registry->KeyExists(WindowKey(version)));
  EXPECT_FALSE(registry->KeyExists(HistoryKey(version)));
  EXPECT_EQ(ReadFile(AlarmsPath()), alarmsBefore);
  EXPECT_TRUE(shownInDialog);
  EXPECT_EQ(view.hooks, QStringList({"stop sound", "minute colours", "lock captions", "icon", "history"}));
  EXPECT_EQ(messages.log, QStringList({"notice: Information: Default settings have been restored."}));
}

TEST_F(Settings, MaximisedWindowIsSavedWithItsNormalRectangle) {
  // Nothing stored gives an empty optional, not a placement with made-up bounds.
  EXPECT_FALSE(ReadWindowPlacement(*registry, version));
  WriteWindowPlacement(*registry, version, {2, QRect(40, 30, 600, 450), true});
  const auto p = ReadWindowPlacement(*registry, version);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->windowState, 2);
  EXPECT_EQ(p->bounds, QRect(40, 30, 600, 450));

  // Without a known normal rectangle, only the state changes.
  WriteWindowPlacement(*registry, version, {0, QRect(), false});
  EXPECT_EQ(ReadWindowPlacement(*registry, version)->windowState, 0);
  // The empty rectangle passed with false must not overwrite the stored one.
  EXPECT_EQ(ReadWindowPlacement(*registry, version)->bounds, QRect(40, 30, 600, 450));
  // The second write adds no names and moves none: the values keep the order in which they were
  // first created.
  EXPECT_EQ(Names(registry->ReadValues(WindowKey(version))),
            QStringList({"WindowState", "Top", "Left", "Width", "Height"}));
}

}  // namespace
}  // namespace chimeron
