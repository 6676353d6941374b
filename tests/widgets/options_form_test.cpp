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
#include "platform/paths.h"
#include "state/settings.h"
#include "test_environment.h"
#include "ui/main/main_form.h"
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
  QString OpenFile(QWidget*, const QString& title, const QString& folder, const QString& filter) override {
    asked.append(QStringList{QStringLiteral("open"), title, folder, filter});
    return Next();
  }
  QString SaveFile(QWidget*, const QString& title, const QString& folder, const QString& filter,
                   const QString& proposedName, bool& firstFilterChosen) override {
    asked.append(QStringList{QStringLiteral("save"), title, folder, filter, proposedName});
    firstFilterChosen = true;
    return Next();
  }
  std::deque<QString> answers;
  QList<QStringList> asked;

 private:
  QString Next() {
    if (answers.empty()) return {};
    QString a = answers.front();
    answers.pop_front();
    return a;
  }
};

void WritePicture(const QString& path) {
  QImage image(80, 255, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QDir().mkpath(QFileInfo(path).path());
  QVERIFY(image.save(path, "JPG"));
}

}  // namespace

class OptionsFormTest : public QObject, protected FakeDesktop {
  Q_OBJECT

 private slots:
  void init() {
    home_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_HOME", home_->path().toUtf8() + "/data");
    qputenv("HOME", home_->path().toUtf8());
    store_ = SqliteRegistry::Open(home_->path() + "/registry.sqlite3").registry;
    programDir_ = home_->path() + "/program";
    WriteFile(programDir_ + "/Sounds/bell.wav", ReadFile(QStringLiteral(CHIMERON_TEST_DATA "/short.wav")));
    WriteFile(programDir_ + "/Themes/sunrise.CRTheme", "[Information]\nName=Sunrise\n[Files]\nA1=sun1.jpg\n");
    WritePicture(programDir_ + "/Themes/sun1.jpg");
    messages_.log.clear();
    messages_.answer = true;
    audio_.calls.clear();
    audio_.volume = 0x12341234;
    dialogs_.answers.clear();
    dialogs_.asked.clear();
  }

  void okWithEveryControlChangedStoresExactlyTheExpectedValues() {
    auto form = StartedForm();
    const QString sound2 = home_->path() + "/two.mp3";
    const QString sound3 = home_->path() + "/three.wav";
    const QString pictures[] = {home_->path() + "/p1.jpg", home_->path() + "/p2.jpg", home_->path() + "/p3.jpg"};
    for (const QString& p : pictures) WritePicture(p);
    dialogs_.answers = {programDir_ + "/Sounds/bell.wav", sound2, sound3, pictures[0], pictures[1], pictures[2]};
    RunOptions(*form, [&](TOptionsForm& d) {
      d.CBAlarmsNo->click();
      d.SEFiltr->stepBy(1);
      for (QCheckBox* box : d.CBFiltrRepeat) box->click();
      d.CBFiltr->click();
      d.CBStayOnTop->click();
      d.CBWindowStyle->click();
      d.CBTheme->setCurrentIndex(1);
      d.CBBGColors->click();
      d.CBTitle->click();
      for (std::size_t k = 0; k < 3; ++k) {
        TOptionsForm::SoundRow& row = d.Rows[k];
        row.CBSnd->click();
        row.SBSndSelect->click();
        row.CBSndRepeat->click();
        row.TBVolume->setValue(40 + 10 * int(k));
      }
      d.RBSnd2->click();
      d.CBSndMediaPause->click();
      d.RBGraphic2->click();
      for (int kind = 0; kind < 3; ++kind) {
        d.CBGraphic->setCurrentIndex(kind);
        d.BtnChoseGraphic->click();
      }
      for (QCheckBox* box : d.CBLog) box->click();
      d.SELogSize->stepBy(1);
      d.CBShortcut->click();
      d.CBStick->click();
      d.CBFastPaste->click();
      d.CBHistory->click();
      d.SpinEditHistory->stepBy(1);
      d.BtnOK->click();
    });

    TSettings expected = DefaultSettings(QString(), 0);
    expected.AlarmsNo = true;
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
    QCOMPARE(StoredSettings(), Lines(expected));
    QCOMPARE(form->core().Settings, expected);
    QCOMPARE(StoredSettings().size(), kSettingsCount);
    QCOMPARE(audio_.volume, 0x12341234u);  // the sliders' volume is put back on close
  }

  void okWithNothingTouchedStoresOnlyTheClampedValues() {
    auto form = StartedForm();
    form->core().UpdateSettings([this](TSettings& s) {
      s.SoundVolume1 = 1000;
      s.SoundVolume2 = -5;
      s.FiltrValue = 500;
      s.HistoryValue = 0;
      s.LogFileMaxSize = 4096;
      s.SoundFile1 = home_->path() + "/gone.wav";  // a missing file keeps its path
    });
    form->core().SaveSettings();
    TSettings expected = form->core().Settings;
    expected.SoundVolume1 = 100;
    expected.SoundVolume2 = 0;
    expected.SoundVolume3 = 100;
    expected.FiltrValue = 168;
    expected.HistoryValue = 1;
    expected.LogFileMaxSize = 1024;
    RunOptions(*form, [](TOptionsForm& d) {
      QCOMPARE(d.Rows[0].TBVolume->value(), 100);
      QVERIFY(!d.Rows[0].ImgSnd->isEnabled());
      d.BtnOK->click();
    });
    QCOMPARE(StoredSettings(), Lines(expected));
  }

  void cancelEscapeAndTheCloseBoxDiscardEverything_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Cancel") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("close box") << 2;
  }

  void cancelEscapeAndTheCloseBoxDiscardEverything() {
    QFETCH(int, way);
    auto form = StartedForm();
    const TSettings before = form->core().Settings;
    RunOptions(*form, [&](TOptionsForm& d) {
      d.Rows[0].TBVolume->setValue(30);
      QCOMPARE(audio_.volume, 30u * 655u * 65537u);
      d.CBFiltr->click();
      d.CBHistory->click();
      if (way == 0) d.BtnCancel->click();
      if (way == 1) QTest::keyClick(d.CBFiltr, Qt::Key_Escape);
      if (way == 2) d.close();
    });
    QCOMPARE(audio_.volume, 0x12341234u);
    QCOMPARE(form->core().Settings, before);
    QCOMPARE(StoredSettings(), Lines(before));
    QVERIFY(form->optionsForm() == nullptr);
  }

  // The box shows whether the autostart entry exists; OK writes or removes the entry, Cancel
  // leaves it alone, and no setting is stored for it.
  void autostartBoxWritesAndRemovesTheEntry() {
    qputenv("XDG_CONFIG_HOME", home_->path().toUtf8() + "/config");
    const QString entry = home_->path() + "/config/autostart/chimeron.desktop";
    auto form = StartedForm();
    RunOptions(*form, [](TOptionsForm& d) {
      QVERIFY(!d.CBAutostart->isChecked());
      d.CBAutostart->click();
      d.BtnCancel->click();
    });
    QVERIFY(!QFileInfo::exists(entry));
    RunOptions(*form, [](TOptionsForm& d) {
      d.CBAutostart->click();
      d.BtnOK->click();
    });
    const QString written = QString::fromUtf8(ReadFile(entry));
    QVERIFY2(written.contains("\nExec=" + QCoreApplication::applicationFilePath() + "\n"), qPrintable(written));
    QVERIFY(written.startsWith("[Desktop Entry]\n"));
    QVERIFY(written.contains("\nName=Chimeron\n"));
    QVERIFY(written.contains("\nX-GNOME-Autostart-enabled=true\n"));
    QCOMPARE(StoredSettings().size(), kSettingsCount);
    RunOptions(*form, [](TOptionsForm& d) {
      QVERIFY(d.CBAutostart->isChecked());
      d.CBAutostart->click();
      d.BtnOK->click();
    });
    QVERIFY(!QFileInfo::exists(entry));
    QVERIFY(messages_.log.isEmpty());
    // A folder where the entry should be: the user is told, nothing else breaks.
    QVERIFY(QDir().mkpath(entry));
    RunOptions(*form, [](TOptionsForm& d) {
      d.CBAutostart->click();
      d.BtnOK->click();
    });
    QCOMPARE(messages_.log.size(), 1);
    QVERIFY(messages_.log[0].contains(entry));
  }

  void expertModeAndDoNotShowClickRules() {
    auto form = StartedForm();
    SetSetting(form->core(), &TSettings::WindowStayOnTop, false);
    SetSetting(form->core(), &TSettings::AlarmsNo, true);
    SetSetting(form->core(), &TSettings::PreAlarmsNo, true);
    SetSetting(form->core(), &TSettings::FiltrValue, 1);
    RunOptions(*form, [](TOptionsForm& d) {
      // Filled with the rules running: a stored lock disables the reminders box.
      QVERIFY(d.CBPreAlarmsNo->isChecked());
      QVERIFY(!d.CBPreAlarmsNo->isEnabled());
      d.CBAlarmsNo->click();
      QVERIFY(!d.CBPreAlarmsNo->isChecked());
      QVERIFY(d.CBPreAlarmsNo->isEnabled());
      d.CBAlarmsNo->click();
      QVERIFY(d.CBPreAlarmsNo->isChecked());
      QVERIFY(!d.CBPreAlarmsNo->isEnabled());

      QVERIFY(!d.CBStayOnTop->isChecked());
      d.CBWindowStyle->click();
      QVERIFY(d.CBStayOnTop->isChecked());
      QVERIFY(!d.CBStayOnTop->isEnabled());
      d.CBWindowStyle->click();
      QVERIFY(!d.CBStayOnTop->isChecked());  // the stored choice, not the box's last state
      QVERIFY(d.CBStayOnTop->isEnabled());

      QCOMPARE(d.LFiltr2->text(), QStringLiteral("hour ago"));
      QTest::keyClick(d.SEFiltr, Qt::Key_Up);
      QCOMPARE(d.SEFiltr->value(), 2);
      QCOMPARE(d.LFiltr2->text(), QStringLiteral("hours ago"));
      QTest::keyClicks(d.SEFiltr, "7");  // nothing can be typed
      QCOMPARE(d.SEFiltr->value(), 2);
      d.CBFiltr->click();
      QVERIFY(!d.SEFiltr->isEnabled());
      QVERIFY(!d.CBFiltrRepeat[4]->isEnabled());
      d.CBHistory->click();
      QVERIFY(d.SpinEditHistory->isEnabled());
      d.BtnCancel->click();
    });
  }

  void storedWindowStyleTicksAndDisablesStayOnTopAtShow() {
    auto form = StartedForm();
    SetSetting(form->core(), &TSettings::WindowStyle, 2);
    SetSetting(form->core(), &TSettings::WindowStayOnTop, false);
    RunOptions(*form, [](TOptionsForm& d) {
      QVERIFY(d.CBWindowStyle->isChecked());
      QVERIFY(!d.CBStayOnTop->isEnabled());
      d.BtnCancel->click();
    });
  }

  void graphicTwoWithoutFilesOpensWithFromTheme() {
    auto form = StartedForm();
    SetSetting(form->core(), &TSettings::Graphic, 2);
    RunOptions(*form, [](TOptionsForm& d) {
      QVERIFY(d.RBGraphic1->isChecked());
      QVERIFY(d.CBTheme->isEnabled());
      QVERIFY(!d.CBGraphic->isEnabled());
      QVERIFY(!d.BtnChoseGraphic->isEnabled());
      QCOMPARE(d.CBTheme->currentIndex(), 0);
      QCOMPARE(d.CBTheme->itemText(0), QStringLiteral("Blue Arc"));
      QVERIFY(!d.ImgGraphic[0]->pixmap().isNull());
      d.BtnOK->click();
    });
    QCOMPARE(form->core().Settings.Graphic, 1);
  }

  void themeOfTheSettingIsSelectedAndChosenPicturesSurviveOk() {
    auto form = StartedForm();
    SetSetting(form->core(), &TSettings::Theme, programDir_ + "/Themes/sunrise.CRTheme");
    const QString picture = home_->path() + "/mine.jpg";
    WritePicture(picture);
    const QString empty = home_->path() + "/empty.jpg";
    WriteFile(empty, "");
    dialogs_.answers = {empty, picture};
    RunOptions(*form, [&](TOptionsForm& d) {
      QCOMPARE(d.CBTheme->currentText(), QStringLiteral("Sunrise"));
      d.RBGraphic2->click();
      d.CBGraphic->setCurrentIndex(1);
      d.BtnChoseGraphic->click();  // an empty file is refused without a word
      QVERIFY(d.PendingGraphic()[1].isEmpty());
      d.BtnChoseGraphic->click();
      d.RBSnd2->click();
      d.BtnOK->click();
    });
    QCOMPARE(dialogs_.asked[0][2], programDir_ + "/Themes/");
    QVERIFY(dialogs_.asked[0][3].startsWith("All Picture Files"));
    QCOMPARE(form->core().Settings.Graphic1, picture);
    QVERIFY(form->core().Settings.Graphic0.isEmpty());
    QVERIFY(messages_.log.isEmpty());
  }

  void exportWithoutExtensionThenImportReplacesTheList() {
    auto form = StartedForm({"first", "second"});
    form->core().SaveAlarms();
    const QString documents = DocumentsDir();
    QDir().mkpath(documents);
    dialogs_.answers = {documents + "/backup", documents + "/backup.Chimeron"};
    RunOptions(*form, [&](TOptionsForm& d) {
      QCOMPARE(d.LLogValue[0]->text(), QStringLiteral("-"));
      QVERIFY(!d.BtnLogDel->isEnabled());
      QVERIFY(d.ButtonFileExp->isEnabled());
      d.ButtonFileExp->click();
      QVERIFY(QFileInfo::exists(documents + "/backup.Chimeron"));
      QVERIFY(d.LLogValue[0]->text().endsWith(" KB"));  // the log information follows each write
      QVERIFY(d.BtnLogDel->isEnabled());
      form->core().SetAlarms({});
      form->core().SaveAlarms();
      d.ButtonFileImp->click();
      d.BtnCancel->click();
    });
    QCOMPARE(dialogs_.asked.size(), 2);
    QCOMPARE(dialogs_.asked[0], QStringList({"save", "Export", documents,
                                             "Alarms (*.Chimeron)|*.Chimeron|All Files (*.*)|*.*", "Alarms"}));
    QCOMPARE(dialogs_.asked[1], QStringList({"open", "Import", documents,
                                             "Alarms (*.Chimeron)|*.Chimeron|All Files (*.*)|*.*"}));
    QCOMPARE(form->core().Alarms.size(), std::size_t(2));
    QCOMPARE(form->ListView->model()->rowCount(), 2);
    QCOMPARE(LogLines(*form), QStringList({"!  Export: " + documents + "/backup.Chimeron",
                                      "!  Import: " + documents + "/backup.Chimeron"}));
  }

  void exportIsDisabledWithoutAValidAlarmsFile() {
    auto form = StartedForm();
    RunOptions(*form, [](TOptionsForm& d) {
      QVERIFY(!d.ButtonFileExp->isEnabled());
      d.BtnCancel->click();
    });
  }

  void logShowAndDelete() {
    auto form = StartedForm();
    form->core().WriteLog(kMarkFile, "note");
    RunOptions(*form, [&](TOptionsForm& d) {
      d.BtnLogShow->click();
      messages_.answer = false;
      d.BtnLogDel->click();
      QVERIFY(QFileInfo::exists(form->core().Values.LogFilePath));
      messages_.answer = true;
      d.BtnLogDel->click();
      QVERIFY(!QFileInfo::exists(form->core().Values.LogFilePath));
      QCOMPARE(d.LLogValue[1]->text(), QStringLiteral("-"));
      QVERIFY(!d.BtnLogShow->isEnabled());
      d.BtnCancel->click();
    });
    QCOMPARE(shell_.opened, QStringList({form->core().Values.LogFilePath}));
    QCOMPARE(messages_.log.count("question: Are you sure you want to delete Log file?"), 2);
  }

  void restoreKeepsLanguageAndLogSettingsAndShowsTheDefaults() {
    auto form = StartedForm();
    form->core().UpdateSettings([](TSettings& s) {
      s.LogEvent2 = false;
      s.LogFileMaxSize = 64;
      s.FiltrValue = 5;
      s.History = true;
    });
    const TSettings& s = form->core().Settings;
    form->core().SaveSettings();
    StoreHistory(*form, {"tea", "call"});
    form->LoadContentHistory();
    const QString picture = home_->path() + "/mine.jpg";
    WritePicture(picture);
    dialogs_.answers = {picture};
    RunOptions(*form, [&](TOptionsForm& d) {
      d.RBGraphic2->click();
      d.BtnChoseGraphic->click();
      QCOMPARE(d.PendingGraphic()[0], picture);
      d.Rows[0].TBVolume->setValue(20);
      audio_.calls.clear();
      d.ButtonClearReg->click();
      QCOMPARE(d.PendingGraphic(), (std::array<QString, 3>{}));  // the defaults choose no pictures
      QVERIFY(audio_.calls.startsWith("close"));  // a sound being tried stops first
      QCOMPARE(d.SEFiltr->value(), 24);
      QVERIFY(!d.CBHistory->isChecked());
      QVERIFY(!d.CBLog[1]->isChecked());
      QCOMPARE(d.SELogSize->value(), 64);
      QCOMPARE(d.Rows[0].TBVolume->value(), 100);
      d.BtnCancel->click();
    });
    QCOMPARE(s.Language, 0);
    QVERIFY(!s.LogEvent2);
    QCOMPARE(s.LogFileMaxSize, 64);
    QCOMPARE(s.FiltrValue, 24);
    QCOMPARE(form->editor->CBContent->count(), 0);
    QVERIFY(messages_.log.contains("notice: Information: Default settings have been restored."));
  }

  void clearEmptiesTheHistoryAndOkSetsTheBoxStyle() {
    auto form = StartedForm();
    SetSetting(form->core(), &TSettings::History, true);
    StoreHistory(*form, {"tea"});
    form->LoadContentHistory();
    QCOMPARE(form->editor->CBContent->count(), 1);
    RunOptions(*form, [&](TOptionsForm& d) {
      d.ButtonClearHist->click();
      QCOMPARE(form->editor->CBContent->count(), 0);
      d.BtnCancel->click();
    });
    StoreHistory(*form, {"tea", "bread"});
    RunOptions(*form, [](TOptionsForm& d) {
      d.CBHistory->click();
      d.BtnOK->click();
    });
    QCOMPARE(form->editor->CBContent->count(), 0);
    QVERIFY(form->editor->CBContent->style() != QApplication::style());  // a plain box without a list button
  }

  void soundRowsFollowTheSourceAndPlayAtTheirVolume() {
    auto form = StartedForm();
    form->core().UpdateSettings([this](TSettings& s) {
      s.SoundPlay1 = true;
      s.SoundFile1 = programDir_ + "/Sounds/bell.wav";
      s.SoundVolume1 = 70;
      s.SoundRepeat1 = true;
    });
    const TSettings& s = form->core().Settings;
    RunOptions(*form, [&](TOptionsForm& d) {
      TOptionsForm::SoundRow& row = d.Rows[0];
      QCOMPARE(row.ImgSnd->toolTip(), s.SoundFile1);
      QVERIFY(row.SBSndPlay->isEnabled());
      QVERIFY(!d.Rows[1].SBSndSelect->isEnabled());  // unticked row
      QVERIFY(!d.SBSndPlay4->isEnabled());
      d.PageControl->setCurrentIndex(2);
      audio_.calls.clear();
      row.SBSndPlay->click();
      QCOMPARE(audio_.calls, QStringList({"close", QStringLiteral("volume %1").arg(70 * 655), "open " + s.SoundFile1, "play"}));
      audio_.Finish();  // repeat is on: the file starts again
      QCOMPARE(audio_.calls.last(), QStringLiteral("play"));
      d.PageControl->setCurrentIndex(3);  // leaving the Sounds page stops the sound
      QCOMPARE(audio_.calls.last(), QStringLiteral("close"));

      d.RBSnd2->click();
      d.UpdateActions();
      QVERIFY(!row.CBSnd->isEnabled());
      QVERIFY(!row.CBSndRepeat->isEnabled());
      QVERIFY(!row.SBSndSelect->isEnabled());
      QVERIFY(!row.SBSndPlay->isEnabled());
      QVERIFY(!row.SBSndStop->isEnabled());
      QVERIFY(!row.TBVolume->isEnabled());
      QVERIFY(row.SBSndDelete->isEnabled());  // the row is ticked and has a file
      QVERIFY(d.SBSndPlay4->isEnabled());
      d.SBSndPlay4->click();
      QCOMPARE(audio_.calls.last(), QStringLiteral("tone 300 100"));
      form->core().Announcement.AnnouncementBusy = true;  // an alarm window uses the player
      d.UpdateActions();
      QVERIFY(!d.SBSndPlay4->isEnabled());
      form->core().Announcement.AnnouncementBusy = false;

      row.SBSndDelete->click();
      QVERIFY(!row.CBSnd->isChecked());
      QVERIFY(row.ImgSnd->isHidden());
      d.BtnOK->click();
    });
    QVERIFY(s.SoundFile1.isEmpty());
    QVERIFY(!s.SoundPlay1);
  }

  void soundSelectStartsInTheSoundsFolder() {
    auto form = StartedForm();
    SetSetting(form->core(), &TSettings::SoundPlay2, true);
    RunOptions(*form, [](TOptionsForm& d) {
      d.Rows[1].SBSndSelect->click();  // cancelled: nothing changes
      QVERIFY(d.Rows[1].ImgSnd->isHidden());
      d.BtnCancel->click();
    });
    QCOMPARE(dialogs_.asked[0], QStringList({"open", "", programDir_ + "/Sounds",
                                             "Sounds (*.mid;*.mp3;*.wav)|*.mid;*.mp3;*.wav"}));
  }

  void f1OpensTheHelpAndTheFlagFollowsTheDialog() {
    WriteFile(programDir_ + "/Help/English.html", "<html></html>");
    auto form = StartedForm();
    shell_.opened.clear();
    QVERIFY(form->optionsForm() == nullptr);
    int helps = 0;
    RunOptions(*form, [&](TOptionsForm& d) {
      QCOMPARE(form->optionsForm(), &d);
      connect(&d, &TOptionsForm::helpRequested, [&] { ++helps; });
      d.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&d));
      d.CBHistory->setFocus();
      QTest::keyClick(d.CBHistory, Qt::Key_F1);
      d.BtnCancel->click();
    });
    QCOMPARE(helps, 1);
    QCOMPARE(shell_.opened, QStringList({programDir_ + "/Help/English.html"}));
    QVERIFY(form->optionsForm() == nullptr);
  }

  void theOptionsCommandOpensTheDialogUnlessAnAlarmWindowIsOpen() {
    auto form = StartedForm();
    form->core().Announcement.AnnouncementBusy = true;
    form->OptionsActExecute();  // no dialog: it would block here
    QVERIFY(!form->OptionsAct->isEnabled());
    form->core().Announcement.AnnouncementBusy = false;
    bool opened = false;
    QTimer::singleShot(0, form.get(), [&] {
      TOptionsForm* d = form->optionsForm();
      QVERIFY(d != nullptr);
      opened = true;
      form->OptionsActUpdate();
      QVERIFY(!form->OptionsAct->isEnabled());  // one dialog at a time
      form->ToggleLock();  // the lock, from the tray or the hot key, shows in the open dialog
      QVERIFY(d->CBAlarmsNo->isChecked());
      QVERIFY(d->CBPreAlarmsNo->isChecked());
      QVERIFY(!d->CBPreAlarmsNo->isEnabled());
      d->BtnCancel->click();
    });
    form->OptionsActExecute();
    QVERIFY(opened);
    QVERIFY(form->core().Settings.AlarmsNo);  // the lock is not undone by Cancel
  }

  void okAppliesTheMinuteBoxColours() {
    auto form = StartedForm();
    const QColor window = QPalette().color(QPalette::Base);
    QCOMPARE(form->editor->SEBefore->palette().color(QPalette::Base), QColor(255, 248, 198));
    RunOptions(*form, [](TOptionsForm& d) {
      d.CBBGColors->click();
      QCOMPARE(d.Shape[0]->palette().color(QPalette::Window), QPalette().color(QPalette::Base));
      d.BtnOK->click();
    });
    QCOMPARE(form->editor->SEBefore->palette().color(QPalette::Active, QPalette::Base), window);
    QCOMPARE(form->editor->SEAfter->palette().color(QPalette::Active, QPalette::Base), window);
  }

 private:
  std::unique_ptr<TMainForm> StartedForm(const QStringList& texts = {}) {
    const Services services = ServicesWith(*store_);
    auto form = std::make_unique<TMainForm>(services, programDir_);
    form->UseFileDialogs(dialogs_);
    form->FormCreate();
    form->BuildWidgets();
    for (int i = 0; i < texts.size(); ++i)
      form->core().AppendAlarms({MakeAlarm(At(2026, 12, 15 + i, 9), kRepeatNone, texts[i])});
    form->RefillAlarmList();
    messages_.log.clear();
    return form;
  }

  // Shows the options dialog and runs steps in it; the steps close it.
  static void RunOptions(TMainForm& form, const std::function<void(TOptionsForm&)>& steps) {
    QTimer::singleShot(0, &form, [&form, &steps] {
      TOptionsForm* dialog = form.optionsForm();
      QVERIFY(dialog != nullptr);
      steps(*dialog);
      if (dialog->isVisible()) dialog->reject();
    });
    form.ShowOptions();
  }

  // The stored "\\Options" values as "name=value" lines, in their stored order.
  static QStringList ValueLines(const Registry& registry) {
    QStringList lines;
    for (const RegValue& v : registry.ReadValues(OptionsKey("2.0.0")))
      lines.append(v.name + u'=' +
                   std::visit([](const auto& d) { return QVariant::fromValue(d).toString(); }, v.data));
    return lines;
  }

  QStringList StoredSettings() const { return ValueLines(*store_); }

  // The lines the store would hold for these settings.
  QStringList Lines(const TSettings& settings) const {
    const std::unique_ptr<SqliteRegistry> other = SqliteRegistry::Open(home_->path() + "/expected.sqlite3").registry;
    other->DeleteKey(OptionsKey("2.0.0"));
    WriteSettings(*other, "2.0.0", settings);
    return ValueLines(*other);
  }

  void StoreHistory(TMainForm& form, const QStringList& texts) {
    for (const QString& t : texts) store_->WriteValues(HistoryKey("2.0.0"), {{t, std::int32_t(0)}});
    Q_UNUSED(form);
  }

  static QStringList LogLines(const TMainForm& form) {
    QStringList lines;
    const QString text = QString::fromUtf8(ReadFile(const_cast<TMainForm&>(form).core().Values.LogFilePath));
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
      lines.append(line.mid(22));
    return lines;
  }

  std::unique_ptr<QTemporaryDir> home_;
  std::unique_ptr<SqliteRegistry> store_;
  QString programDir_;
  ScriptedFileDialogs dialogs_;
};

int main(int argc, char** argv) { return RunIsolated<OptionsFormTest>(argc, argv); }

#include "options_form_test.moc"
