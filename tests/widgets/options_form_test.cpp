// The real options dialog over the real main window on the offscreen platform.
#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <deque>
#include <functional>

#include "fakes.h"
#include "log/log_line.h"
#include "main_window_parts.h"
#include "options_parts.h"
#include "platform/paths.h"
#include "program/program.h"
#include "state/settings.h"
#include "test_environment.h"
#include "ui/options/arrow_spin_box.h"
#include "ui/options/file_dialogs.h"
#include "ui/options/options_form.h"
#include "widget_test.h"

using namespace chimeron;
using namespace chimeron::test;

namespace {

// Answers the open and save dialogs from a queue and records what each one was asked.
class ScriptedFileDialogs final : public FileDialogs {
 public:
  // Each request is recorded before the answer is taken, so a cancelled dialog also leaves an
  // entry. The parent widget is not part of the record.
  QString OpenFile(QWidget*, const QString& title, const QString& folder, const QString& filter) override {
    asked.append(QStringList{QStringLiteral("open"), title, folder, filter});
    return Next();
  }
  QString SaveFile(QWidget*, const QString& title, const QString& folder, const QString& filter,
                   const QString& proposedName, bool& firstFilterChosen) override {
    // A save entry has one element more than an open entry: the proposed file name comes last,
    // after the filter.
    asked.append(QStringList{QStringLiteral("save"), title, folder, filter, proposedName});
    // The export test depends on this: it answers with "backup" while the first filter counts as
    // chosen, and expects "backup.Chimeron" on disk.
    firstFilterChosen = true;
    return Next();
  }
  // Answers are used strictly in the order the dialogs open, whether they open or save, so a test
  // must list them in the order of its clicks.
  std::deque<QString> answers;
  QList<QStringList> asked;

 private:
  // An empty queue gives a null string, which stands for a dialog the user cancelled. A test that
  // wants a cancel simply queues nothing.
  QString Next() {
    if (answers.empty()) return {};
    QString a = answers.front();
    answers.pop_front();
    return a;
  }
};

// Creates the parent folder first, because QImage::save does not create folders. A failed check
// inside this helper marks the test as failed but returns only from the helper, so the calling
// test goes on.
void WritePicture(const QString& path) {
  QImage image(80, 255, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QDir().mkpath(QFileInfo(path).path());
  QVERIFY(image.save(path, "JPG"));
}

}  // namespace

// Most tests follow one path: StartedProgram builds a program over the temporary home and the
// fakes, RunOptions opens the dialog and clicks through it, and then the program's settings, the
// store and the logs of the fakes are compared. The tests share the fakes and the members below,
// so whatever init does not reset carries over from one test to the next.
class OptionsFormTest : public QObject, protected FakeDesktop {
  Q_OBJECT

 private slots:
  // Qt Test calls this before every test function and every data row, so each of them starts with
  // an empty home, an empty store and freshly written program files.
  void init() {
    home_ = std::make_unique<QTemporaryDir>();
    // Both variables must point into the temporary home before a program is started, or its files
    // would land in the real home of whoever runs the tests.
    qputenv("XDG_DATA_HOME", home_->path().toUtf8() + "/data");
    qputenv("HOME", home_->path().toUtf8());
    store_ = SqliteRegistry::Open(home_->path() + "/registry.sqlite3").registry;
    programDir_ = home_->path() + "/program";
    WriteFile(programDir_ + "/Sounds/bell.wav", ReadFile(QStringLiteral(CHIMERON_TEST_DATA "/short.wav")));
    // This theme becomes entry 1 of the Theme box, after "Blue Arc" at entry 0. Its picture is
    // named relative to the theme file, so sun1.jpg is written beside it.
    WriteFile(programDir_ + "/Themes/sunrise.CRTheme", "[Information]\nName=Sunrise\n[Files]\nA1=sun1.jpg\n");
    WritePicture(programDir_ + "/Themes/sun1.jpg");
    messages_.log.clear();
    messages_.answer = true;
    audio_.calls.clear();
    // A start value no slider can produce: a slider sets the same multiple of 655 in both 16-bit
    // halves, and 0x1234 is 4660, which lies between 7 * 655 = 4585 and 8 * 655 = 5240. Finding it
    // again after the dialog closes therefore proves that it was put back.
    audio_.volume = 0x12341234;
    dialogs_.answers.clear();
    dialogs_.asked.clear();
  }

  // The dialog starts from the defaults and each click flips a box, so the expected values are the
  // defaults with exactly these fields changed. The order of the clicks matters, because some
  // controls disable others and click() does nothing on a disabled button.
  void okWithEveryControlChangedStoresExactlyTheExpectedValues() {
    auto program = StartedProgram();
    const QString sound2 = home_->path() + "/two.mp3";
    const QString sound3 = home_->path() + "/three.wav";
    const QString pictures[] = {home_->path() + "/p1.jpg", home_->path() + "/p2.jpg", home_->path() + "/p3.jpg"};
    for (const QString& p : pictures) WritePicture(p);
    // The first three answers go to the sound rows and the last three to the pictures, matching
    // the two loops below. The second and third sound are only paths with no file behind them, and
    // they are still expected to be stored.
    dialogs_.answers = {programDir_ + "/Sounds/bell.wav", sound2, sound3, pictures[0], pictures[1], pictures[2]};
    RunOptions(*program, [&](TOptionsForm& d) {
      Named<QCheckBox>(d, "CB1")->click();
      Named<QSpinBox>(d, "FiltrValue")->stepBy(1);
      // These boxes come before CB3, because clicking CB3 disables the filter controls and later
      // clicks on them would be lost.
      for (const char* name : {"CBFiltr0", "CBFiltrD", "CBFiltrW", "CBFiltrM", "CBFiltrY"}) Named<QCheckBox>(d, name)->click();
      Named<QCheckBox>(d, "CB3")->click();
      // Has to be clicked before CBWindowStyle, which ticks this box and disables it.
      Named<QCheckBox>(d, "CBStayOnTop")->click();
      Named<QCheckBox>(d, "CBWindowStyle")->click();
      Named<QComboBox>(d, "Theme")->setCurrentIndex(1);
      Named<QCheckBox>(d, "CBBGColors")->click();
      Named<QCheckBox>(d, "CBTitle")->click();
      for (std::size_t k = 0; k < 3; ++k) {
        const TOptionsForm::SoundRow row = SoundRowOf(d, k);
        // The row must be ticked first, since its select button is disabled while the row is
        // unticked.
        row.CBSnd->click();
        row.SBSndSelect->click();
        row.CBSndRepeat->click();
        // Gives each row its own volume, 40, 50 and 60, so that values stored under the wrong row
        // would show up in the comparison.
        row.TBVolume->setValue(40 + 10 * int(k));
      }
      // Comes after the sound rows because this choice disables their controls. It is stored as
      // Sound = 2.
      Named<QRadioButton>(d, "RB3")->click();
      Named<QCheckBox>(d, "CBSndMedia2")->click();
      // The picture button works only while this choice is active, so it is made before the loop
      // that presses the button.
      Named<QRadioButton>(d, "RBGraphic2")->click();
      for (int kind = 0; kind < 3; ++kind) {
        // The box decides which of the three pictures the button sets: entry 0 ends up in
        // Graphic0, entry 1 in Graphic1 and entry 2 in Graphic2.
        Named<QComboBox>(d, "CBGraphic")->setCurrentIndex(kind);
        Named<QPushButton>(d, "BtnChoseGraphic")->click();
      }
      for (const char* name : {"CBLog1", "CBLog2", "CBLog3"}) Named<QCheckBox>(d, name)->click();
      Named<QSpinBox>(d, "LogFileMaxSize")->stepBy(1);
      Named<QCheckBox>(d, "CBShortcut")->click();
      Named<QCheckBox>(d, "CBStick")->click();
      Named<QCheckBox>(d, "CBFastPaste")->click();
      Named<QCheckBox>(d, "CB9")->click();
      Named<QSpinBox>(d, "HistoryValue")->stepBy(1);
      Named<QPushButton>(d, "BtnOK")->click();
    });

    // Starting from the full defaults means that a setting the dialog changes by accident also
    // fails the comparison, not just the ones listed here.
    TSettings expected = DefaultSettings(QString(), 0);
    expected.AlarmsNo = true;
    // Nothing clicks CB2 in this test. Clicking CB1 turns on the lock, which ticks CB2 along with
    // it.
    expected.PreAlarmsNo = true;
    expected.FiltrValue = 25;
    expected.Filtr = false;
    expected.Filtr0 = true;
    expected.FiltrD = false;
    expected.FiltrW = false;
    expected.FiltrM = true;
    expected.FiltrY = true;
    expected.WindowStyle = 2;
    expected.WindowStayOnTop = true;  // the compact window is always on top
    // The theme is stored as the full path of its file, and it is kept even though the pictures
    // chosen by hand are in use.
    expected.Theme = programDir_ + "/Themes/sunrise.CRTheme";
    expected.WindowBGColors = false;
    expected.WindowTitle = false;
    expected.SoundPlay1 = expected.SoundPlay2 = expected.SoundPlay3 = true;
    expected.SoundFile1 = programDir_ + "/Sounds/bell.wav";
    expected.SoundFile2 = sound2;
    expected.SoundFile3 = sound3;
    expected.SoundRepeat1 = expected.SoundRepeat2 = expected.SoundRepeat3 = false;
    expected.SoundVolume1 = 40;
    expected.SoundVolume2 = 50;
    expected.SoundVolume3 = 60;
    expected.Sound = 2;
    expected.PauseMedia = false;
    expected.Graphic = 2;
    expected.Graphic0 = pictures[0];
    expected.Graphic1 = pictures[1];
    expected.Graphic2 = pictures[2];
    expected.LogEvent1 = expected.LogEvent2 = expected.LogEvent3 = false;
    expected.LogFileMaxSize = 272;
    expected.Shortcut = false;
    expected.Stick = false;
    expected.FastPaste = true;
    expected.History = true;
    expected.HistoryValue = 51;
    // The store and the settings in memory are compared separately, because OK has to update both.
    QCOMPARE(StoredSettings(), Lines(expected));
    QCOMPARE(program->core().Settings, expected);
    QCOMPARE(StoredSettings().size(), kSettingsCount);
    QCOMPARE(audio_.volume, 0x12341234u);  // the sliders' volume is put back on close
  }

  // Opening the dialog pulls values outside a control's range to the nearest limit, and OK then
  // stores what the controls hold: 1000 becomes 100, -5 becomes 0, 500 becomes 168 and 4096
  // becomes 1024.
  void okWithNothingTouchedStoresOnlyTheClampedValues() {
    auto program = StartedProgram();
    program->core().UpdateSettings([this](TSettings& s) {
      s.SoundVolume1 = 1000;
      s.SoundVolume2 = -5;
      s.FiltrValue = 500;
      s.HistoryValue = 0;
      s.LogFileMaxSize = 4096;
      s.SoundFile1 = home_->path() + "/gone.wav";  // a missing file keeps its path
    });
    // Puts the out-of-range values into the store first, so the comparison at the end can pass
    // only if OK has overwritten them.
    program->core().SaveSettings();
    TSettings expected = program->core().Settings;
    expected.SoundVolume1 = 100;
    expected.SoundVolume2 = 0;
    // The third volume was not changed above, but OK stores what its slider holds, so 100 is
    // written out here instead of being taken from the copied settings.
    expected.SoundVolume3 = 100;
    expected.FiltrValue = 168;
    expected.HistoryValue = 1;
    expected.LogFileMaxSize = 1024;
    RunOptions(*program, [](TOptionsForm& d) {
      QCOMPARE(SoundRowOf(d, 0).TBVolume->value(), 100);
      // The picture of the row is disabled to show that the file is missing, while the path itself
      // stays in the settings.
      QVERIFY(!SoundRowOf(d, 0).ImgSnd->isEnabled());
      Named<QPushButton>(d, "BtnOK")->click();
    });
    QCOMPARE(StoredSettings(), Lines(expected));
  }

  void cancelEscapeAndTheCloseBoxDiscardEverything_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Cancel") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("close box") << 2;
  }

  // Runs once for each row of the data function. All three ways out must put back the volume, keep
  // the settings in memory and in the store, and leave no dialog registered with the program.
  void cancelEscapeAndTheCloseBoxDiscardEverything() {
    QFETCH(int, way);
    auto program = StartedProgram();
    // This has to be a copy. A reference would follow any change made by the dialog, and the
    // comparison below could never fail.
    const TSettings before = program->core().Settings;
    RunOptions(*program, [&](TOptionsForm& d) {
      SoundRowOf(d, 0).TBVolume->setValue(30);
      // Moving a slider sets the device volume at once. For 30 the level is 30 * 655 = 19650, or
      // 0x4CC2, and multiplying by 65537 repeats it in both halves: 0x4CC24CC2. The highest
      // position gives 65500, which still fits in 16 bits.
      QCOMPARE(audio_.volume, 30u * 655u * 65537u);
      Named<QCheckBox>(d, "CB3")->click();
      Named<QCheckBox>(d, "CB9")->click();
      if (way == 0) Named<QPushButton>(d, "BtnCancel")->click();
      // The key goes to a check box and not to the dialog. The box does not handle Escape, so the
      // event travels up to the dialog, as it does when a user presses the key with a control
      // focused.
      if (way == 1) QTest::keyClick(Named<QCheckBox>(d, "CB3"), Qt::Key_Escape);
      if (way == 2) d.close();
    });
    QCOMPARE(audio_.volume, 0x12341234u);
    QCOMPARE(program->core().Settings, before);
    QCOMPARE(StoredSettings(), Lines(before));
    QVERIFY(program->optionsForm() == nullptr);
  }

  // The box shows whether the autostart entry exists; OK writes or removes the entry, Cancel
  // leaves it alone, and no setting is stored for it.
  void autostartBoxWritesAndRemovesTheEntry() {
    // Keeps the autostart entry inside the temporary home. Without this the test could write to
    // the real autostart folder of the user.
    qputenv("XDG_CONFIG_HOME", home_->path().toUtf8() + "/config");
    const QString entry = home_->path() + "/config/autostart/chimeron.desktop";
    auto program = StartedProgram();
    RunOptions(*program, [](TOptionsForm& d) {
      QVERIFY(!Named<QCheckBox>(d, "CBAutostart")->isChecked());
      Named<QCheckBox>(d, "CBAutostart")->click();
      Named<QPushButton>(d, "BtnCancel")->click();
    });
    QVERIFY(!QFileInfo::exists(entry));
    RunOptions(*program, [](TOptionsForm& d) {
      Named<QCheckBox>(d, "CBAutostart")->click();
      Named<QPushButton>(d, "BtnOK")->click();
    });
    const QString written = QString::fromUtf8(ReadFile(entry));
    // The line breaks on both sides make this match a whole line, so a longer path or an added
    // argument would fail. The expected path is that of the running test program.
    QVERIFY2(written.contains("\nExec=" + QCoreApplication::applicationFilePath() + "\n"), qPrintable(written));
    QVERIFY(written.startsWith("[Desktop Entry]\n"));
    QVERIFY(written.contains("\nName=Chimeron\n"));
    QVERIFY(written.contains("\nX-GNOME-Autostart-enabled=true\n"));
    QCOMPARE(StoredSettings().size(), kSettingsCount);
    RunOptions(*program, [](TOptionsForm& d) {
      // A new dialog reads the state from the entry on disk, so the box now starts ticked and the
      // click removes the entry.
      QVERIFY(Named<QCheckBox>(d, "CBAutostart")->isChecked());
      Named<QCheckBox>(d, "CBAutostart")->click();
      Named<QPushButton>(d, "BtnOK")->click();
    });
    QVERIFY(!QFileInfo::exists(entry));
    QVERIFY(messages_.log.isEmpty());
    // A folder where the entry should be: the user is told, nothing else breaks.
    QVERIFY(QDir().mkpath(entry));
    RunOptions(*program, [](TOptionsForm& d) {
      Named<QCheckBox>(d, "CBAutostart")->click();
      Named<QPushButton>(d, "BtnOK")->click();
    });
    // Exactly one message is expected, and it has to name the path so the user can find what is in
    // the way.
    QCOMPARE(messages_.log.size(), 1);
    QVERIFY(messages_.log[0].contains(entry));
  }

  // Covers the rules that act while the dialog is open, before OK or Cancel. The stored values are
  // set first so that each rule starts from a known side.
  void expertModeAndDoNotShowClickRules() {
    auto program = StartedProgram();
    SetSetting(program->core(), &TSettings::WindowStayOnTop, false);
    SetSetting(program->core(), &TSettings::AlarmsNo, true);
    SetSetting(program->core(), &TSettings::PreAlarmsNo, true);
    // Starting at 1 lets a single step up cross from "hour ago" to "hours ago".
    SetSetting(program->core(), &TSettings::FiltrValue, 1);
    RunOptions(*program, [](TOptionsForm& d) {
      // Filled with the rules running: a stored lock disables the reminders box.
      QVERIFY(Named<QCheckBox>(d, "CB2")->isChecked());
      QVERIFY(!Named<QCheckBox>(d, "CB2")->isEnabled());
      // Releasing the lock also unticks CB2, although it was stored as ticked. Setting the lock
      // again ticks and disables it.
      Named<QCheckBox>(d, "CB1")->click();
      QVERIFY(!Named<QCheckBox>(d, "CB2")->isChecked());
      QVERIFY(Named<QCheckBox>(d, "CB2")->isEnabled());
      Named<QCheckBox>(d, "CB1")->click();
      QVERIFY(Named<QCheckBox>(d, "CB2")->isChecked());
      QVERIFY(!Named<QCheckBox>(d, "CB2")->isEnabled());

      QVERIFY(!Named<QCheckBox>(d, "CBStayOnTop")->isChecked());
      Named<QCheckBox>(d, "CBWindowStyle")->click();
      QVERIFY(Named<QCheckBox>(d, "CBStayOnTop")->isChecked());
      QVERIFY(!Named<QCheckBox>(d, "CBStayOnTop")->isEnabled());
      Named<QCheckBox>(d, "CBWindowStyle")->click();
      QVERIFY(!Named<QCheckBox>(d, "CBStayOnTop")->isChecked());  // the stored choice, not the box's last state
      QVERIFY(Named<QCheckBox>(d, "CBStayOnTop")->isEnabled());

      QCOMPARE(Named<QLabel>(d, "LFiltr2")->text(), QStringLiteral("hour ago"));
      QTest::keyClick(Named<QSpinBox>(d, "FiltrValue"), Qt::Key_Up);
      QCOMPARE(Named<QSpinBox>(d, "FiltrValue")->value(), 2);
      QCOMPARE(Named<QLabel>(d, "LFiltr2")->text(), QStringLiteral("hours ago"));
      QTest::keyClicks(Named<QSpinBox>(d, "FiltrValue"), "7");  // nothing can be typed
      QCOMPARE(Named<QSpinBox>(d, "FiltrValue")->value(), 2);
      Named<QCheckBox>(d, "CB3")->click();
      QVERIFY(!Named<QSpinBox>(d, "FiltrValue")->isEnabled());
      QVERIFY(!Named<QCheckBox>(d, "CBFiltrY")->isEnabled());
      Named<QCheckBox>(d, "CB9")->click();
      QVERIFY(Named<QSpinBox>(d, "HistoryValue")->isEnabled());
      Named<QPushButton>(d, "BtnCancel")->click();
    });
  }

  // The rule has to run while the dialog is being filled and not only on a click, so nothing is
  // clicked here except Cancel. The value 2 is what a ticked CBWindowStyle stores.
  void storedWindowStyleTicksAndDisablesStayOnTopAtShow() {
    auto program = StartedProgram();
    SetSetting(program->core(), &TSettings::WindowStyle, 2);
    SetSetting(program->core(), &TSettings::WindowStayOnTop, false);
    RunOptions(*program, [](TOptionsForm& d) {
      QVERIFY(Named<QCheckBox>(d, "CBWindowStyle")->isChecked());
      QVERIFY(!Named<QCheckBox>(d, "CBStayOnTop")->isEnabled());
      Named<QPushButton>(d, "BtnCancel")->click();
    });
  }

  // A stored choice of own pictures makes no sense without any picture, so the dialog falls back
  // to the theme choice. Pressing OK then makes the fallback permanent by storing 1.
  void graphicTwoWithoutFilesOpensWithFromTheme() {
    auto program = StartedProgram();
    SetSetting(program->core(), &TSettings::Graphic, 2);
    RunOptions(*program, [](TOptionsForm& d) {
      QVERIFY(Named<QRadioButton>(d, "RBGraphic1")->isChecked());
      QVERIFY(Named<QComboBox>(d, "Theme")->isEnabled());
      QVERIFY(!Named<QComboBox>(d, "CBGraphic")->isEnabled());
      QVERIFY(!Named<QPushButton>(d, "BtnChoseGraphic")->isEnabled());
      // With no theme stored the first entry is selected. "Blue Arc" does not come from the Themes
      // folder, where init puts only the Sunrise theme.
      QCOMPARE(Named<QComboBox>(d, "Theme")->currentIndex(), 0);
      QCOMPARE(Named<QComboBox>(d, "Theme")->itemText(0), QStringLiteral("Blue Arc"));
      QVERIFY(!Named<QLabel>(d, "ImgGraphic1")->pixmap().isNull());
      Named<QPushButton>(d, "BtnOK")->click();
    });
    QCOMPARE(program->core().Settings.Graphic, 1);
  }

  void themeOfTheSettingIsSelectedAndChosenPicturesSurviveOk() {
    auto program = StartedProgram();
    SetSetting(program->core(), &TSettings::Theme, programDir_ + "/Themes/sunrise.CRTheme");
    const QString picture = home_->path() + "/mine.jpg";
    WritePicture(picture);
    const QString empty = home_->path() + "/empty.jpg";
    WriteFile(empty, "");
    // The empty file is answered first and must be refused; the second press of the button gets
    // the real picture.
    dialogs_.answers = {empty, picture};
    RunOptions(*program, [&](TOptionsForm& d) {
      QCOMPARE(Named<QComboBox>(d, "Theme")->currentText(), QStringLiteral("Sunrise"));
      Named<QRadioButton>(d, "RBGraphic2")->click();
      Named<QComboBox>(d, "CBGraphic")->setCurrentIndex(1);
      Named<QPushButton>(d, "BtnChoseGraphic")->click();  // an empty file is refused without a word
      QVERIFY(d.PendingGraphic()[1].isEmpty());
      Named<QPushButton>(d, "BtnChoseGraphic")->click();
      Named<QRadioButton>(d, "RB3")->click();
      Named<QPushButton>(d, "BtnOK")->click();
    });
    // The picture dialog starts in the Themes folder, here with a slash at the end, unlike the
    // folder given to the sound dialog.
    QCOMPARE(dialogs_.asked[0][2], programDir_ + "/Themes/");
    QVERIFY(dialogs_.asked[0][3].startsWith("All Picture Files"));
    QCOMPARE(program->core().Settings.Graphic1, picture);
    // Only entry 1 was chosen, so the other pictures must not receive its path.
    QVERIFY(program->core().Settings.Graphic0.isEmpty());
    QVERIFY(messages_.log.isEmpty());
  }

  void exportWithoutExtensionThenImportReplacesTheList() {
    auto program = StartedProgram({"first", "second"});
    // The export button is enabled only when a valid alarms file exists, so the two alarms have to
    // be on disk before the dialog opens.
    program->core().SaveAlarms();
    const QString documents = DocumentsDir();
    QDir().mkpath(documents);
    dialogs_.answers = {documents + "/backup", documents + "/backup.Chimeron"};
    RunOptions(*program, [&](TOptionsForm& d) {
      QCOMPARE(Named<QLabel>(d, "LLog11")->text(), QStringLiteral("-"));
      QVERIFY(!Named<QPushButton>(d, "BtnLogDel")->isEnabled());
      QVERIFY(Named<QPushButton>(d, "BtnExport")->isEnabled());
      Named<QPushButton>(d, "BtnExport")->click();
      QVERIFY(QFileInfo::exists(documents + "/backup.Chimeron"));
      QVERIFY(Named<QLabel>(d, "LLog11")->text().endsWith(" KB"));  // the log information follows each write
      QVERIFY(Named<QPushButton>(d, "BtnLogDel")->isEnabled());
      // Empties the list in memory and on disk, so the two alarms checked at the end can only have
      // come from the import.
      program->core().SetAlarms({});
      program->core().SaveAlarms();
      Named<QPushButton>(d, "BtnImport")->click();
      // Import takes effect at once, so leaving with Cancel does not bring the empty list back.
      Named<QPushButton>(d, "BtnCancel")->click();
    });
    QCOMPARE(dialogs_.asked.size(), 2);
    QCOMPARE(dialogs_.asked[0], QStringList({"save", "Export", documents,
                                             "Alarms (*.Chimeron)|*.Chimeron|All Files (*.*)|*.*", "Alarms"}));
    QCOMPARE(dialogs_.asked[1], QStringList({"open", "Import", documents,
                                             "Alarms (*.Chimeron)|*.Chimeron|All Files (*.*)|*.*"}));
    QCOMPARE(program->core().Alarms.size(), std::size_t(2));
    QCOMPARE(ListOf(program->window())->model()->rowCount(), 2);
    QCOMPARE(LogLines(*program), QStringList({"!  Export: " + documents + "/backup.Chimeron",
                                      "!  Import: " + documents + "/backup.Chimeron"}));
  }

  void exportIsDisabledWithoutAValidAlarmsFile() {
    auto program = StartedProgram();
    RunOptions(*program, [](TOptionsForm& d) {
      QVERIFY(!Named<QPushButton>(d, "BtnExport")->isEnabled());
      Named<QPushButton>(d, "BtnCancel")->click();
    });
  }

  void logShowAndDelete() {
    auto program = StartedProgram();
    // Creates the log file, without which the show and delete buttons would be disabled.
    program->core().WriteLog(kMarkFile, "note");
    RunOptions(*program, [&](TOptionsForm& d) {
      Named<QPushButton>(d, "BtnLogShow")->click();
      // The first press is answered with no, so the file must survive. The second is answered with
      // yes. Both presses ask, which is why the question is counted twice at the end.
      messages_.answer = false;
      Named<QPushButton>(d, "BtnLogDel")->click();
      QVERIFY(QFileInfo::exists(program->core().Values.LogFilePath));
      messages_.answer = true;
      Named<QPushButton>(d, "BtnLogDel")->click();
      QVERIFY(!QFileInfo::exists(program->core().Values.LogFilePath));
      QCOMPARE(Named<QLabel>(d, "LLog12")->text(), QStringLiteral("-"));
      QVERIFY(!Named<QPushButton>(d, "BtnLogShow")->isEnabled());
      Named<QPushButton>(d, "BtnCancel")->click();
    });
    QCOMPARE(shell_.opened, QStringList({program->core().Values.LogFilePath}));
    QCOMPARE(messages_.log.count("question: Are you sure you want to delete Log file?"), 2);
  }

  // Restoring works immediately and is not undone by Cancel. The settings changed before it show
  // which values go back to their defaults and which ones are kept.
  void restoreKeepsLanguageAndLogSettingsAndShowsTheDefaults() {
    auto program = StartedProgram();
    program->core().UpdateSettings([](TSettings& s) {
      s.LogEvent2 = false;
      s.LogFileMaxSize = 64;
      s.FiltrValue = 5;
      s.History = true;
    });
    // A reference to the live settings, so the checks after the dialog see the restored values.
    const TSettings& s = program->core().Settings;
    program->core().SaveSettings();
    StoreHistory(*program, {"tea", "call"});
    program->LoadContentHistory();
    const QString picture = home_->path() + "/mine.jpg";
    WritePicture(picture);
    dialogs_.answers = {picture};
    RunOptions(*program, [&](TOptionsForm& d) {
      Named<QRadioButton>(d, "RBGraphic2")->click();
      Named<QPushButton>(d, "BtnChoseGraphic")->click();
      QCOMPARE(d.PendingGraphic()[0], picture);
      SoundRowOf(d, 0).TBVolume->setValue(20);
      // Drops the calls made by the slider, so the check below sees only what the restore button
      // causes.
      audio_.calls.clear();
      Named<QPushButton>(d, "BtnRestore")->click();
      QCOMPARE(d.PendingGraphic(), (std::array<QString, 3>{}));  // the defaults choose no pictures
      QVERIFY(audio_.calls.startsWith("close"));  // a sound being tried stops first
      QCOMPARE(Named<QSpinBox>(d, "FiltrValue")->value(), 24);
      QVERIFY(!Named<QCheckBox>(d, "CB9")->isChecked());
      QVERIFY(!Named<QCheckBox>(d, "CBLog2")->isChecked());
      QCOMPARE(Named<QSpinBox>(d, "LogFileMaxSize")->value(), 64);
      QCOMPARE(SoundRowOf(d, 0).TBVolume->value(), 100);
      Named<QPushButton>(d, "BtnCancel")->click();
    });
    QCOMPARE(s.Language, 0);
    QVERIFY(!s.LogEvent2);
    QCOMPARE(s.LogFileMaxSize, 64);
    QCOMPARE(s.FiltrValue, 24);
    // The defaults turn the history off, so the texts loaded into the editor box before are gone
    // as well.
    QCOMPARE(EditorOf(program->window()).CBContent->count(), 0);
    QVERIFY(messages_.log.contains("notice: Information: Default settings have been restored."));
  }

  // The clear button empties the list at once, even when the dialog is then cancelled. In the
  // second part OK turns the history off and the editor box changes its look.
  void clearEmptiesTheHistoryAndOkSetsTheBoxStyle() {
    auto program = StartedProgram();
    SetSetting(program->core(), &TSettings::History, true);
    StoreHistory(*program, {"tea"});
    program->LoadContentHistory();
    QCOMPARE(EditorOf(program->window()).CBContent->count(), 1);
    RunOptions(*program, [&](TOptionsForm& d) {
      Named<QPushButton>(d, "BtnClear")->click();
      QCOMPARE(EditorOf(program->window()).CBContent->count(), 0);
      Named<QPushButton>(d, "BtnCancel")->click();
    });
    StoreHistory(*program, {"tea", "bread"});
    RunOptions(*program, [](TOptionsForm& d) {
      Named<QCheckBox>(d, "CB9")->click();
      Named<QPushButton>(d, "BtnOK")->click();
    });
    QCOMPARE(EditorOf(program->window()).CBContent->count(), 0);
    QVERIFY(EditorOf(program->window()).CBContent->style() != QApplication::style());  // a plain box without a list button
  }

  void soundRowsFollowTheSourceAndPlayAtTheirVolume() {
    auto program = StartedProgram();
    program->core().UpdateSettings([this](TSettings& s) {
      s.SoundPlay1 = true;
      s.SoundFile1 = programDir_ + "/Sounds/bell.wav";
      s.SoundVolume1 = 70;
      s.SoundRepeat1 = true;
    });
    const TSettings& s = program->core().Settings;
    RunOptions(*program, [&](TOptionsForm& d) {
      const TOptionsForm::SoundRow row = SoundRowOf(d, 0);
      QCOMPARE(row.ImgSnd->toolTip(), s.SoundFile1);
      QVERIFY(row.SBSndPlay->isEnabled());
      QVERIFY(!SoundRowOf(d, 1).SBSndSelect->isEnabled());  // unticked row
      QVERIFY(!Named<QToolButton>(d, "SBSndPlay4")->isEnabled());
      // Page 2 holds the sounds. It has to be the current page first, because the check below
      // relies on leaving it.
      Named<QTabWidget>(d, "PageControl")->setCurrentIndex(2);
      audio_.calls.clear();
      row.SBSndPlay->click();
      // The order counts: an earlier sound is closed and the volume set before the file is opened
      // and played. For a volume of 70 the level is 70 * 655 = 45850.
      QCOMPARE(audio_.calls, QStringList({"close", QStringLiteral("volume %1").arg(70 * 655), "open " + s.SoundFile1, "play"}));
      audio_.Finish();  // repeat is on: the file starts again
      QCOMPARE(audio_.calls.last(), QStringLiteral("play"));
      Named<QTabWidget>(d, "PageControl")->setCurrentIndex(3);  // leaving the Sounds page stops the sound
      QCOMPARE(audio_.calls.last(), QStringLiteral("close"));

      Named<QRadioButton>(d, "RB3")->click();
      // UpdateActions works out which controls are enabled, so the test calls it before looking at
      // them. It is called again below, after a flag outside the dialog changes.
      d.UpdateActions();
      QVERIFY(!row.CBSnd->isEnabled());
      QVERIFY(!row.CBSndRepeat->isEnabled());
      QVERIFY(!row.SBSndSelect->isEnabled());
      QVERIFY(!row.SBSndPlay->isEnabled());
      QVERIFY(!row.SBSndStop->isEnabled());
      QVERIFY(!row.TBVolume->isEnabled());
      QVERIFY(row.SBSndDelete->isEnabled());  // the row is ticked and has a file
      QVERIFY(Named<QToolButton>(d, "SBSndPlay4")->isEnabled());
      Named<QToolButton>(d, "SBSndPlay4")->click();
      QCOMPARE(audio_.calls.last(), QStringLiteral("tone 300 100"));
      program->core().Announcement.AnnouncementBusy = true;  // an alarm window uses the player
      d.UpdateActions();
      QVERIFY(!Named<QToolButton>(d, "SBSndPlay4")->isEnabled());
      // Cleared again so that the remaining steps run as if no alarm window were open.
      program->core().Announcement.AnnouncementBusy = false;

      row.SBSndDelete->click();
      QVERIFY(!row.CBSnd->isChecked());
      QVERIFY(row.ImgSnd->isHidden());
      Named<QPushButton>(d, "BtnOK")->click();
    });
    // Deleting the sound changed only the dialog; the empty path and the cleared tick reach the
    // settings through OK.
    QVERIFY(s.SoundFile1.isEmpty());
    QVERIFY(!s.SoundPlay1);
  }

  void soundSelectStartsInTheSoundsFolder() {
    auto program = StartedProgram();
    // The row has to be ticked or its select button could not be clicked. No answer is queued, so
    // the dialog counts as cancelled.
    SetSetting(program->core(), &TSettings::SoundPlay2, true);
    RunOptions(*program, [](TOptionsForm& d) {
      SoundRowOf(d, 1).SBSndSelect->click();  // cancelled: nothing changes
      QVERIFY(SoundRowOf(d, 1).ImgSnd->isHidden());
      Named<QPushButton>(d, "BtnCancel")->click();
    });
    QCOMPARE(dialogs_.asked[0], QStringList({"open", "", programDir_ + "/Sounds",
                                             "Sounds (*.mid;*.mp3;*.wav)|*.mid;*.mp3;*.wav"}));
  }

  void f1OpensTheHelpAndTheFlagFollowsTheDialog() {
    WriteFile(programDir_ + "/Help/English.html", "<html></html>");
    auto program = StartedProgram();
    // init does not reset this list, so files opened earlier are dropped before the help page is
    // checked.
    shell_.opened.clear();
    QVERIFY(program->optionsForm() == nullptr);
    int helps = 0;
    RunOptions(*program, [&](TOptionsForm& d) {
      QCOMPARE(program->optionsForm(), &d);
      connect(&d, &TOptionsForm::helpRequested, [&] { ++helps; });
      d.activateWindow();
      // Keyboard focus belongs to the active window, so the key is sent only once the dialog has
      // become active.
      QVERIFY(QTest::qWaitForWindowActive(&d));
      Named<QCheckBox>(d, "CB9")->setFocus();
      QTest::keyClick(Named<QCheckBox>(d, "CB9"), Qt::Key_F1);
      Named<QPushButton>(d, "BtnCancel")->click();
    });
    // One key press must give exactly one signal and open exactly one page.
    QCOMPARE(helps, 1);
    QCOMPARE(shell_.opened, QStringList({programDir_ + "/Help/English.html"}));
    QVERIFY(program->optionsForm() == nullptr);
  }

  void theOptionsCommandOpensTheDialogUnlessAnAlarmWindowIsOpen() {
    auto program = StartedProgram();
    program->core().Announcement.AnnouncementBusy = true;
    program->OptionsCommand();  // no dialog: it would block here
    QVERIFY(!ActionOf(program->window(), "MenuProgramOptions")->isEnabled());
    program->core().Announcement.AnnouncementBusy = false;
    bool opened = false;
    // Queued before the command because OptionsCommand blocks until the dialog closes. The steps
    // then run inside the dialog's own event loop.
    QTimer::singleShot(0, &program->window(), [&] {
      TOptionsForm* d = program->optionsForm();
      QVERIFY(d != nullptr);
      opened = true;
      program->UpdateOptionsCommand();
      QVERIFY(!ActionOf(program->window(), "MenuProgramOptions")->isEnabled());  // one dialog at a time
      program->ToggleLock();  // the lock, from the tray or the hot key, shows in the open dialog
      QVERIFY(Named<QCheckBox>(*d, "CB1")->isChecked());
      QVERIFY(Named<QCheckBox>(*d, "CB2")->isChecked());
      QVERIFY(!Named<QCheckBox>(*d, "CB2")->isEnabled());
      Named<QPushButton>(*d, "BtnCancel")->click();
    });
    program->OptionsCommand();
    // Without this check the test would also pass if no dialog had opened and the steps had never
    // seen one.
    QVERIFY(opened);
    QVERIFY(program->core().Settings.AlarmsNo);  // the lock is not undone by Cancel
  }

  // The tests find controls by object name, so a repeated name would make it unclear which control
  // a lookup returns.
  void everyNamedControlHasANameOfItsOwn() {
    auto program = StartedProgram();
    RunOptions(*program, [](TOptionsForm& d) { QCOMPARE(RepeatedObjectNames(d), QStringList()); });
  }

  void okAppliesTheMinuteBoxColours() {
    auto program = StartedProgram();
    const QColor window = QPalette().color(QPalette::Base);
    QCOMPARE(EditorOf(program->window()).SEBefore->palette().color(QPalette::Base), QColor(255, 248, 198));
    RunOptions(*program, [](TOptionsForm& d) {
      Named<QCheckBox>(d, "CBBGColors")->click();
      // The preview in the dialog changes with the click, while the main window gets its new
      // colours only after OK.
      QCOMPARE(Named<QFrame>(d, "Shape1")->palette().color(QPalette::Window), QPalette().color(QPalette::Base));
      Named<QPushButton>(d, "BtnOK")->click();
    });
    // Names the active colour group explicitly, because without it the result depends on whether
    // the main window is active at that moment.
    QCOMPARE(EditorOf(program->window()).SEBefore->palette().color(QPalette::Active, QPalette::Base), window);
    QCOMPARE(EditorOf(program->window()).SEAfter->palette().color(QPalette::Active, QPalette::Base), window);
  }

 private:
  // Returns a started program with its widgets built and one alarm for each text. The program
  // works on store_ and dialogs_ of this test object, so it must not outlive them.
  std::unique_ptr<Program> StartedProgram(const QStringList& texts = {}) {
    const Services services = ServicesWith(*store_);
    auto program = std::make_unique<Program>(services, programDir_);
    program->UseFileDialogs(dialogs_);
    program->Start();
    program->window().BuildWidgets();
    // The alarms fall on consecutive days at nine: the first text on 15 December, the second on
    // the 16th. This keeps their order in the list predictable.
    for (int i = 0; i < texts.size(); ++i)
      program->core().AppendAlarms({MakeAlarm(At(2026, 12, 15 + i, 9), kRepeatNone, texts[i])});
    // The alarms were added directly to the core, so the list in the window has to be filled again
    // to show them.
    program->RefillAlarmList();
    // Comes last so that tests count only the messages caused by their own steps.
    messages_.log.clear();
    return program;
  }

  // Shows the options dialog and runs steps in it; the steps close it.
  static void RunOptions(Program& program, const std::function<void(TOptionsForm&)>& steps) {
    // ShowOptions returns only after the dialog has closed, so the steps are queued first and run
    // in its event loop. Capturing them by reference works for the same reason: they are still
    // alive when the timer fires.
    QTimer::singleShot(0, &program, [&program, &steps] {
      TOptionsForm* dialog = program.optionsForm();
      QVERIFY(dialog != nullptr);
      steps(*dialog);
      // A failed check returns early from the steps and skips their final click. Closing the
      // dialog here keeps such a failure from blocking the whole run.
      if (dialog->isVisible()) dialog->reject();
    });
    program.ShowOptions();
  }

  // The stored "\\Options" values as "name=value" lines, in their stored order.
  static QStringList ValueLines(const Registry& registry) {
    QStringList lines;
    // Each value may hold a different type, so it is turned into text through QVariant; a stored
    // number 25 becomes "25" after the equals sign.
    for (const RegValue& v : registry.ReadValues(OptionsKey("2.0.0")))
      lines.append(v.name + u'=' +
                   std::visit([](const auto& d) { return QVariant::fromValue(d).toString(); }, v.data));
    return lines;
  }

  QStringList StoredSettings() const { return ValueLines(*store_); }

  // The lines the store would hold for these settings.
  QStringList Lines(const TSettings& settings) const {
    const std::unique_ptr<SqliteRegistry> other = SqliteRegistry::Open(home_->path() + "/expected.sqlite3").registry;
    // The file stays in the home for the whole test, so values from an earlier call are removed
    // before the new ones are written.
    other->DeleteKey(OptionsKey("2.0.0"));
    // Uses the same writer as the program, so names, order and number formats match and the two
    // lists can be compared line by line.
    WriteSettings(*other, "2.0.0", settings);
    return ValueLines(*other);
  }

  // Through the program's own store, which holds the settings as the program knows them.
  static void StoreHistory(Program& program, const QStringList& texts) {
    // The text itself is the name of the value; the data is just 0.
    for (const QString& t : texts) program.core().registry.WriteValues(HistoryKey("2.0.0"), {{t, std::int32_t(0)}});
  }

  static QStringList LogLines(Program& program) {
    QStringList lines;
    const QString text = QString::fromUtf8(ReadFile(const_cast<Program&>(program).core().Values.LogFilePath));
    // The log ends its lines with a carriage return and a line feed. The first 22 characters of
    // each are cut off, so a compared line starts at its mark, as in "!  Export: ".
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
      lines.append(line.mid(22));
    return lines;
  }

  // Members are destroyed in reverse order, so the store is closed before the folder holding its
  // database is removed. Keep this one declared above store_.
  std::unique_ptr<QTemporaryDir> home_;
  std::unique_ptr<SqliteRegistry> store_;
  QString programDir_;
  ScriptedFileDialogs dialogs_;
};

int main(int argc, char** argv) { return RunIsolated<OptionsFormTest>(argc, argv); }

#include "options_form_test.moc"
