// The real main window on the offscreen platform: creation, close query, Finish and session end.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "alarms/alarms_file.h"
#include "app/restore_defaults.h"
#include "app/window_placement.h"
#include "fakes.h"
#include "main_form_fixture.h"
#include "main_window_parts.h"
#include "platform/desktop_shell.h"
#include "program/program.h"
#include "schedule/calendar.h"
#include "state/settings.h"
#include "test_environment.h"
#include "ui/about/about_form.h"
#include "widget_test.h"

using namespace chimeron;
using namespace chimeron::test;

// Drives the real program and its main window from start to end of session, with fake services in
// place of the clock, messages, shell and sound. Each test works on a fresh fixture with its own
// home folder and store. What a start should read, such as settings, a placement or an alarms
// file, has to be written before Start. Tests then act through widgets, menu actions and keys, and
// read the results from the core, the store and the calls the fakes recorded.
class MainFormTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // The new fixture is built before the old one is destroyed, and its constructor points
    // XDG_DATA_HOME at the new home. Programs are locals of the tests, so they are gone before the
    // services they were built over.
    fx_ = std::make_unique<MainFormFixture>();
    WriteFile(fx_->ProgramDir() + "/Quick Help/index.html", "<html></html>");
    // Questions are answered with yes unless a test says otherwise.
    fx_->messages.answer = true;
  }

  void firstStartSavesDefaultsAndOpensQuickHelp() {
    {
      // The inner block ends the first program before the second starts, so anything it writes
      // while closing is in the store before the change counter is read.
      auto program = MakeProgram();
      program->Start();
      program->window().BuildWidgets();
      QCOMPARE(fx_->store->ReadValues(OptionsKey("2.0.0")).size(), std::size_t(45));
      QCOMPARE(fx_->shell.opened, QStringList({fx_->ProgramDir() + "/Quick Help/index.html"}));
      QCOMPARE(program->core().Values.AlarmsFilePath, fx_->home.path() + "/data/Chimeron/My Alarms.Chimeron");
    }
    // The first start opened the quick help; the record is emptied so that it shows the second
    // start alone.
    fx_->shell.opened.clear();
    const quint32 changes = StoreChangeCounter(fx_->home.path() + "/registry.sqlite3");
    MakeProgram()->Start();
    QVERIFY(fx_->shell.opened.isEmpty());
    // A start over a store that holds every setting already writes nothing to it.
    QCOMPARE(StoreChangeCounter(fx_->home.path() + "/registry.sqlite3"), changes);
  }

  void placementIsRestored() {
    // The placement is stored before the start, as an earlier session would have left it.
    WriteWindowPlacement(*fx_->store, "2.0.0", {0, QRect(30, 40, 640, 500), true});
    auto program = MakeProgram();
    program->Start();
    program->window().BuildWidgets();
    QCOMPARE(program->window().geometry(), QRect(30, 40, 640, 500));
  }

  // The placement is read at start, though the window is built at its first show: a Restore
  // before that show leaves it to the window, as it would a window built at start, and a Finish
  // stores it again, without building the window for it.
  void placementReadAtStartOutlivesARestoreBeforeTheFirstShow() {
    WriteWindowPlacement(*fx_->store, "2.0.0", {0, QRect(30, 40, 640, 500), true});
    auto program = MakeProgram();
    program->Start();
    QVERIFY(!program->window().WidgetsBuilt());
    // Restoring the defaults removes the stored placement, as the next check shows. What Finish
    // stores afterwards can therefore only come from what the program kept in memory since its
    // start.
    RestoreDefaults(program->core(), DefaultSettings(QString(), 0));
    QVERIFY(!fx_->store->KeyExists(WindowKey("2.0.0")));
    program->Finish();
    QVERIFY(!program->window().WidgetsBuilt());
    const std::optional<WindowPlacement> stored = ReadWindowPlacement(*fx_->store, "2.0.0");
    QVERIFY(stored);
    QCOMPARE(stored->bounds, QRect(30, 40, 640, 500));
  }

  // The first session ends with a window never shown: the placement it would have had is stored,
  // and the next start has one to read.
  void placementOfAWindowNeverShownIsStoredAtTheFirstEnd() {
    auto program = MakeProgram();
    program->Start();
    // Starting alone stores no placement, so the one found below was written by Finish.
    QVERIFY(!fx_->store->KeyExists(WindowKey("2.0.0")));
    program->Finish();
    const std::optional<WindowPlacement> stored = ReadWindowPlacement(*fx_->store, "2.0.0");
    QVERIFY(stored);
    // The exact bounds are left open; they just have to describe a window with some size.
    QVERIFY(stored->bounds.width() > 0 && stored->bounds.height() > 0);
  }

  void placementOutsideTheScreenIsBroughtOntoIt() {
    // Extreme values: Top is the lowest 32-bit int, written as a subtraction because 2147483648
    // itself does not fit an int, and Left is the highest. Adding a width or height to such a
    // position can overflow. The size is also larger than the screen, so moving the window is not
    // enough; it has to shrink too.
    fx_->store->WriteValues(WindowKey("2.0.0"), {{"WindowState", 0}, {"Top", -2147483647 - 1}, {"Left", 2147483647},
                                            {"Width", 100000}, {"Height", 100000}});
    auto program = MakeProgram();
    program->Start();
    program->window().BuildWidgets();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(area.contains(program->window().geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(program->window().x()).arg(program->window().y()).arg(program->window().width()).arg(program->window().height())));
  }

  void damagedAlarmsFileIsMovedAsideAtStart() {
    const QString alarms = fx_->home.path() + "/data/Chimeron/My Alarms.Chimeron";
    // The array has length 0, so the file exists but is empty. It counts as damaged: it is renamed
    // with .old added, the list starts empty and the user gets no message.
    WriteFile(alarms, QByteArray(0, '\0'));
    auto program = MakeProgram();
    program->Start();
    program->window().BuildWidgets();
    QVERIFY(QFileInfo::exists(alarms + ".old"));
    QVERIFY(!QFileInfo::exists(alarms));
    QVERIFY(program->core().Alarms.empty());
    QVERIFY(fx_->messages.log.isEmpty());
  }

  // The first alarm after a start is as quick to sound as any later one.
  void anAlarmSoonAfterTheStartWarmsTheSoundUp() {
    // The alarm lies 3 seconds after the fake clock's time, and the file is written before Start
    // so that the start itself finds the alarm.
    const QString dataDir = fx_->home.path() + "/data/Chimeron";
    QVERIFY(WriteAlarmsFile(dataDir + "/My Alarms.Chimeron", dataDir,
                            {MakeAlarm(fx_->clock.now().addSecs(3), kRepeatNone, "soon")}));
    MakeProgram()->Start();
    QCOMPARE(fx_->audio.calls.count("warm up"), 1);
  }

  void closingHidesToTheTrayAndSavesThePlacement() {
    auto program = MakeProgram();
    program->Start();
    program->window().BuildWidgets();
    QSignalSpy quit(program.get(), &Program::quitRequested);
    program->window().show();
    program->window().setGeometry(10, 20, 700, 520);
    // QWidget::close returns false when the window refuses the close event. The window hides
    // itself instead, and the program goes on without a request to quit.
    QVERIFY(!program->window().close());
    QVERIFY(!program->window().isVisible());
    QCOMPARE(quit.count(), 0);
    // The placement is stored at this close already, not just when the program ends.
    QCOMPARE(ReadWindowPlacement(*fx_->store, "2.0.0")->bounds, QRect(10, 20, 700, 520));
  }

  void finishAsksFirst() {
    auto program = MakeProgram();
    program->Start();
    program->window().BuildWidgets();
    QSignalSpy quit(program.get(), &Program::quitRequested);
    fx_->messages.answer = false;
    // The answer is no, so Finish must stop before it stores the placement or asks to quit.
    program->Finish();
    QCOMPARE(quit.count(), 0);
    QVERIFY(!fx_->store->KeyExists(WindowKey("2.0.0")));

    fx_->messages.answer = true;
    program->Finish();
    QCOMPARE(quit.count(), 1);
    QVERIFY(fx_->store->KeyExists(WindowKey("2.0.0")));
    // One question for each call of Finish, the refused one included.
    QCOMPARE(fx_->messages.log.size(), 2);
    QVERIFY(fx_->messages.log[0].contains("Chimeron will be switched off. Alarms will not show."));
  }

  void sessionEndClosesForReal() {
    auto program = MakeProgram();
    program->Start();
    program->window().BuildWidgets();
    QSignalSpy quit(program.get(), &Program::quitRequested);
    program->window().show();
    // The end of a session must not wait for an answer: the window closes, the placement is stored
    // and quitting is requested without a question.
    program->EndSession();
    QCOMPARE(quit.count(), 1);
    QVERIFY(!program->window().isVisible());
    QVERIFY(fx_->store->KeyExists(WindowKey("2.0.0")));
    QVERIFY(fx_->messages.log.isEmpty());
  }

  void addAnAlarmThroughTheEditor() {
    auto program = StartedProgram();
    AlarmEditor& e = EditorOf(program->window());
    // With no text in the editor there is nothing to add yet.
    QVERIFY(!e.ButtonAdd->isEnabled());
    // 24 December 2026 is a Thursday. With Mondays alone allowed, the alarm moves on four days to
    // the 28th, as checked below.
    e.DatePicker->setDate(QDate(2026, 12, 24));
    e.TimePicker->setTime(QTime(18, 30));
    QTest::keyClicks(e.CBContent->lineEdit(), "Light the candles");
    e.repeatButtons->button(4)->click();  // yearly
    e.CBD[0]->click();                    // Mondays only
    e.CBRemaind1->click();
    QVERIFY(e.SEBefore->isEnabled());
    e.ButtonAdd->click();
    const AlarmList& alarms = program->core().Alarms;
    QCOMPARE(alarms.size(), std::size_t(1));
    QCOMPARE(Format(alarms[0].AlarmDate), QStringLiteral("2026-12-28 18:30"));  // the next Monday
    QCOMPARE(alarms[0].RepeatKind, kRepeatYearly);
    QCOMPARE(alarms[0].RemindBefore, kFlagOn);
    QVERIFY(QFileInfo::exists(program->core().Values.AlarmsFilePath));
    QVERIFY(e.CBContent->currentText().isEmpty());  // the editor is reset
    QVERIFY(e.repeatButtons->button(0)->isChecked());
    QCOMPARE(ListOf(program->window())->model()->rowCount(), 1);
  }

  // The picker's dates run from 2000 to the end of the calendar; an alarm on its last minute,
  // repeating and with a reminder after, is added like any other.
  void theDatePickerReachesTheEndOfTheCalendar() {
    auto program = StartedProgram();
    AlarmEditor& e = EditorOf(program->window());
    QCOMPARE(e.DatePicker->minimumDate(), QDate(2000, 1, 1));
    QCOMPARE(e.DatePicker->maximumDate(), QDate(9999, 12, 31));
    e.DatePicker->setDate(QDate(2030, 12, 24));
    QCOMPARE(e.DatePicker->date(), QDate(2030, 12, 24));
    e.DatePicker->setDate(QDate(9999, 12, 31));
    e.TimePicker->setTime(QTime(23, 59));
    QTest::keyClicks(e.CBContent->lineEdit(), "Last minute");
    e.repeatButtons->button(1)->click();  // daily
    e.CBRemaind2->click();
    e.ButtonAdd->click();
    const AlarmList& alarms = program->core().Alarms;
    QCOMPARE(alarms.size(), std::size_t(1));
    QCOMPARE(Format(alarms[0].AlarmDate), QStringLiteral("9999-12-31 23:59"));
    QCOMPARE(alarms[0].RemindAfter, kFlagOn);
    // Its reminder after cannot lie past the calendar; the alarm is a usable one.
    QCOMPARE(Format(alarms[0].AfterDate), QStringLiteral("9999-12-31 23:59"));
    QVERIFY(HasUsableDates(alarms[0]));
    QCOMPARE(ListOf(program->window())->model()->rowCount(), 1);
  }

  void enterMovesFromDateToTimeToTextAndAdds() {
    auto program = StartedProgram();
    AlarmEditor& e = EditorOf(program->window());
    program->window().show();
    // A widget reports focus only in an active window, so the focus checks below need this wait.
    QVERIFY(QTest::qWaitForWindowActive(&program->window()));
    e.DatePicker->setFocus();
    QTest::keyClick(e.DatePicker, Qt::Key_Return);
    QVERIFY(e.TimePicker->hasFocus());
    QTest::keyClick(e.TimePicker, Qt::Key_Return);
    QVERIFY(e.CBContent->hasFocus());
    QTest::keyClick(e.CBContent->lineEdit(), Qt::Key_Return);  // no text: nothing
    QVERIFY(program->core().Alarms.empty());
    QTest::keyClicks(e.CBContent->lineEdit(), "Tea");
    QTest::keyClick(e.CBContent->lineEdit(), Qt::Key_Return);
    QCOMPARE(program->core().Alarms.size(), std::size_t(1));
  }

  void longPasteIsCutAtACharacterBoundary() {
    auto program = StartedProgram();
    // Each é takes two bytes in UTF-8, so the 127 that stay make 254 bytes, and one more would
    // make 256. No half character may be left at the end.
    EditorOf(program->window()).CBContent->lineEdit()->setText(QString(300, u'é'));
    QCOMPARE(EditorOf(program->window()).CBContent->currentText(), QString(127, u'é'));
  }

  void deleteThreeRowsAsksAndLogsTheLastFirst() {
    auto program = StartedProgram({"one", "two", "three", "four"});
    // Rows 0, 2 and 3 are one, three and four, so two is what stays. The log must name four, then
    // three, then one: going from the last row up keeps the numbers of the rows still to be
    // deleted valid.
    Select(*program, {0, 2, 3});
    ActionOf(program->window(), "ListViewPopupMenuDelete")->trigger();
    QCOMPARE(fx_->messages.log, QStringList({"question: Are you sure you want to delete marked alarms?"}));
    QCOMPARE(program->core().Alarms.size(), std::size_t(1));
    QCOMPARE(ContentText(program->core().Alarms[0]), QStringLiteral("two"));
    QVERIFY(ListOf(program->window())->SelectedRows().empty());
    const QString log = QString::fromUtf8(ReadFile(program->core().Values.LogFilePath));
    QVERIFY(log.indexOf("four") < log.indexOf("three"));
    QVERIFY(log.indexOf("three") < log.indexOf("one"));

    // For a single row the question is worded in the singular, and a no leaves the list as it was.
    fx_->messages.answer = false;
    Select(*program, {0});
    ActionOf(program->window(), "ListViewPopupMenuDelete")->trigger();
    QCOMPARE(fx_->messages.log.last(), QStringLiteral("question: Are you sure you want to delete marked alarm?"));
    QCOMPARE(program->core().Alarms.size(), std::size_t(1));
  }

  // The list is sorted under the question (an import finished): the alarm that was selected is
  // deleted, not the one that took its row.
  void deleteRemovesTheSelectedAlarmWhereverTheQuestionLeftIt() {
    auto program = StartedProgram({"one", "two", "three"});
    Select(*program, {1});
    // This runs while the question is open. The imported alarm of 1 December sorts before the
    // others, so two moves from row 1 to row 2 and one takes row 1. Deleting by the old row number
    // would remove one.
    fx_->messages.whileQuestionAsked = [&program] {
      program->core().AppendAlarms({MakeAlarm(At(2026, 12, 1, 9), kRepeatNone, QStringLiteral("imported"))});
      program->core().SortAlarms();
    };
    ActionOf(program->window(), "ListViewPopupMenuDelete")->trigger();
    QStringList left;
    for (const TAlarmRec& rec : program->core().Alarms) left.append(ContentText(rec));
    QCOMPARE(left, QStringList({"imported", "one", "three"}));
  }

  void changeModeLoadsTheAlarmAndDisablesCommands() {
    auto program = StartedProgram({"one", "two"});
    // The alarm is paused first, to show that changing its text does not switch it on again.
    program->core().UpdateAlarm(1, [&](TAlarmRec& r) { r.Active = kFlagOff; });
    Select(*program, {1});
    QVERIFY(ActionOf(program->window(), "ListViewPopupMenuEdit")->isEnabled());
    ActionOf(program->window(), "ListViewPopupMenuEdit")->trigger();
    AlarmEditor& e = EditorOf(program->window());
    QCOMPARE(e.CBContent->currentText(), QStringLiteral("two"));
    QCOMPARE(e.ButtonAdd->text(), QStringLiteral("Chan&ge"));
    QCOMPARE(e.ButtonNew->text(), QStringLiteral("&Cancel"));
    QVERIFY(!e.ButtonNow->isHidden());
    // Commands that act on the list are disabled while an alarm is being changed, since deleting
    // or pausing could touch the very alarm in the editor.
    QVERIFY(!ActionOf(program->window(), "ListViewPopupMenuEdit")->isEnabled());
    QVERIFY(!ActionOf(program->window(), "ListViewPopupMenuDelete")->isEnabled());
    QVERIFY(!ActionOf(program->window(), "ListViewPopupMenuStop")->isEnabled());
    e.CBContent->setEditText("two, changed");
    e.ButtonAdd->click();
    QCOMPARE(ContentText(program->core().Alarms[1]), QStringLiteral("two, changed"));
    QCOMPARE(program->core().Alarms[1].Active, kFlagOff);  // still paused
    QCOMPARE(e.ButtonAdd->text(), QStringLiteral("&Add"));
    QVERIFY(e.ButtonNow->isHidden());
    QVERIFY(ActionOf(program->window(), "ListViewPopupMenuStop")->isEnabled());

    Select(*program, {0});
    ActionOf(program->window(), "ListViewPopupMenuEdit")->trigger();
    e.ButtonNew->click();  // Cancel: nothing written
    QVERIFY(!program->core().Editor.EditMode);
    QCOMPARE(ContentText(program->core().Alarms[0]), QStringLiteral("one"));
  }

  void listKeys() {
    auto program = StartedProgram({"one", "two", "three"});
    // The third alarm is made a daily one so that it has a next date to move to with Ctrl+J.
    program->core().UpdateAlarm(2, [&](TAlarmRec& r) { r.RepeatKind = kRepeatDaily; });
    AlarmListView* list = ListOf(program->window());
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(list->SelectedRows(), std::vector<int>({0, 1, 2}));
    QTest::keyClick(list, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(program->core().Alarms[0].Active, kFlagOff);
    QCOMPARE(program->core().Alarms[2].Active, kFlagOff);
    Select(*program, {2});
    QTest::keyClick(list, Qt::Key_J, Qt::ControlModifier);
    // It stood on 17 December, two days after the first, and a daily repeat takes it to the 18th.
    // It does so although Ctrl+S has just paused it.
    QCOMPARE(Format(program->core().Alarms[2].AlarmDate), QStringLiteral("2026-12-18 09:00"));

    Select(*program, {1});
    ActionOf(program->window(), "ListViewPopupMenuEdit")->trigger();
    Select(*program, {0});
    QTest::keyClick(list, Qt::Key_Delete, Qt::ShiftModifier);  // nothing while an alarm is being changed
    QCOMPARE(program->core().Alarms.size(), std::size_t(3));
    // Resetting the editor ends the change, and the same key then deletes.
    program->window().ResetEditor();
    Select(*program, {0});
    QTest::keyClick(list, Qt::Key_Delete, Qt::ShiftModifier);  // Shift: no question
    QCOMPARE(program->core().Alarms.size(), std::size_t(2));
    QVERIFY(fx_->messages.log.isEmpty());
  }

  void colorizedListTintsEveryOtherRowFromTheFirst() {
    auto program = StartedProgram({"one", "two", "three"});
    QAbstractItemModel* model = ListOf(program->window())->model();
    // With the setting off, the model gives no background at all.
    QVERIFY(!model->data(model->index(0, 3), Qt::BackgroundRole).isValid());
    SetSetting(program->core(), &TSettings::ListColorize, true);
    // Rows 0 and 2 are tinted and row 1 is not; columns 3 and 0 are both asked, as the tint covers
    // the row rather than one cell.
    program->RefillAlarmList();
    QCOMPARE(model->data(model->index(0, 3), Qt::BackgroundRole).value<QColor>(), QColor(237, 243, 254));
    QVERIFY(!model->data(model->index(1, 3), Qt::BackgroundRole).isValid());
    QCOMPARE(model->data(model->index(2, 0), Qt::BackgroundRole).value<QColor>(), QColor(237, 243, 254));
    QCOMPARE(model->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Content"));
  }

  void copyContentOfTwoAlarms() {
    auto program = StartedProgram({"first\r\nline", "second"});
    Select(*program, {0, 1});
    ActionOf(program->window(), "ListViewPopupMenuCopyBody")->trigger();
    // Texts are joined with CR LF, and a line break inside a text is kept as it is.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("first\r\nline\r\nsecond"));
  }

  void historyShowsTheNewestTexts() {
    // The settings go into the store before the start, with a history of at most 3 texts. Of the
    // five written next, the last three remain, and they are listed from older to newer.
    TSettings s = DefaultSettings(QString(), 0);
    s.History = true;
    s.HistoryValue = 3;
    WriteSettings(*fx_->store, "2.0.0", s);
    for (const char* text : {"a", "b", "c", "d", "e"}) fx_->store->WriteValues(HistoryKey("2.0.0"), {{text, 0}});
    auto program = StartedProgram();
    QComboBox* box = EditorOf(program->window()).CBContent;
    QCOMPARE(box->count(), 3);
    QCOMPARE(box->itemText(0), QStringLiteral("c"));
    QCOMPARE(box->itemText(2), QStringLiteral("e"));
  }

  void layoutKeepsTheEditorAtTheBottomRight() {
    auto program = StartedProgram();
    program->window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&program->window()));
    program->window().resize(900, 700);
    QWidget* client = program->window().centralWidget();
    // The new size arrives through the event loop, so the check is repeated until the client area
    // has grown.
    QTRY_VERIFY(client->width() > 800);
    const int W = client->width();
    const int H = client->height();
    // Positions are measured from the right and bottom edges: in a client area 900 wide the Add
    // button stands at x 809. The list takes up the space left over.
    QCOMPARE(EditorOf(program->window()).ButtonAdd->pos(), QPoint(W - 91, H - 55));
    QCOMPARE(EditorOf(program->window()).GBOnlyIn->pos(), QPoint(W - 572, H - 184));
    QCOMPARE(ButtonOf(program->window(), "BtnDelete")->pos(), QPoint(W - 90, H - 217));
    QCOMPARE(ListOf(program->window())->size(), QSize(W - 16, H - 232));
    program->window().resize(300, 200);
    QTRY_VERIFY(client->width() < 800);
    // A window asked to be 300 by 200 stops at the size where the client area is 580 by 426, so
    // the parts do not run into each other.
    QCOMPARE(client->size(), QSize(580, 426));
  }

  void quitFromASecondStartSavesNothing() {
    auto program = MakeProgram();
    program->Start();
    program->window().BuildWidgets();
    QSignalSpy quit(program.get(), &Program::quitRequested);
    // This way out requests quitting like the others but leaves no placement in the store.
    program->QuitFromSecondStart();
    QCOMPARE(quit.count(), 1);
    QVERIFY(!fx_->store->KeyExists(WindowKey("2.0.0")));
  }

  void everyNamedPartHasANameOfItsOwn() {
    auto program = StartedProgram();
    // Tests look up menus, actions and buttons by object name, so a name used twice would make it
    // unclear which part is found.
    QCOMPARE(RepeatedObjectNames(program->window()), QStringList());
  }

  void helpMenuHasHelpUpdatesAndAbout() {
    auto program = StartedProgram();
    QCOMPARE(MenuOf(program->window(), "MenuHelp")->title(), QStringLiteral("&Help"));
    QCOMPARE(ActionOf(program->window(), "MenuHelpChimeronHelp")->text(), QStringLiteral("Chimeron - &Help"));
    QCOMPARE(ActionOf(program->window(), "MenuHelpChimeronHelp")->shortcut(), QKeySequence(Qt::Key_F1));
    QCOMPARE(ActionOf(program->window(), "MenuHelpUpdate")->text(), QStringLiteral("Check for &Updates..."));
    // Hidden exactly when the build names no web site.
    QCOMPARE(ActionOf(program->window(), "MenuHelpUpdate")->isVisible(), !program->core().Values.WebSite.isEmpty());
    QCOMPARE(ActionOf(program->window(), "MenuHelpAboutProgram")->text(), QStringLiteral("&About Program"));
  }

  void f1OpensTheHelpFileElseTheWebHelpPage() {
    auto program = StartedProgram();
    program->window().show();
    QVERIFY(QTest::qWaitForWindowActive(&program->window()));
    const QString help = program->core().Values.HelpFilePath;
    QCOMPARE(help, fx_->ProgramDir() + "/Help/English.html");
    WriteFile(help, "<html></html>");
    // The web site is set while the local file exists, to show that the file comes first.
    program->core().Values.WebSite = "https://example.org/chimeron";
    fx_->shell.opened.clear();
    QTest::keyClick(ListOf(program->window()), Qt::Key_F1);
    QCOMPARE(fx_->shell.opened, QStringList{help});

    // Without the file, F1 falls back to help.html under the web site's address.
    QFile::remove(help);
    QTest::keyClick(ListOf(program->window()), Qt::Key_F1);
    QCOMPARE(fx_->shell.opened.last(), QStringLiteral("https://example.org/chimeron/help.html"));

    program->core().Values.WebSite.clear();  // no web site: the local file only
    QTest::keyClick(ListOf(program->window()), Qt::Key_F1);
    // Still two entries, the file and the web page: with neither at hand, this third F1 opens
    // nothing.
    QCOMPARE(fx_->shell.opened.size(), 2);
  }

  void f1InTheOptionsDialogOpensTheHelpFile() {
    auto program = StartedProgram();
    program->window().show();
    const QString help = program->core().Values.HelpFilePath;
    WriteFile(help, "<html></html>");
    fx_->shell.opened.clear();
    bool optionsOpened = false;
    // ShowOptions returns after the dialog has closed, so this step is queued beforehand and runs
    // in the dialog's own event loop. It must close the dialog, or the test would wait there for
    // ever.
    QTimer::singleShot(0, this, [&optionsOpened] {
      QWidget* options = QApplication::activeModalWidget();
      if (!options) return;
      optionsOpened = QTest::qWaitForWindowActive(options);
      // The key goes to the widget that has the focus, as a real key press would, or to the dialog
      // itself if none has it.
      QTest::keyClick(options->focusWidget() ? options->focusWidget() : options, Qt::Key_F1);
      options->close();
    });
    program->ShowOptions();
    // Stays false if no modal dialog came up or it did not become active.
    QVERIFY(optionsOpened);
    QCOMPARE(fx_->shell.opened, QStringList{help});
  }

  void aboutProgramOpensTheAboutDialogModally() {
    auto program = StartedProgram();
    program->window().show();
    QString caption;
    // Queued before the action for the same reason: the trigger returns once the dialog is closed.
    // The caption stays empty if the modal window is not a TAboutForm, and the comparison below
    // then fails.
    QTimer::singleShot(0, this, [&caption] {
      auto* about = qobject_cast<TAboutForm*>(QApplication::activeModalWidget());
      if (!about) return;
      caption = about->windowTitle();
      about->BtnOk->click();
    });
    ActionOf(program->window(), "MenuHelpAboutProgram")->trigger();
    QCOMPARE(caption, QStringLiteral("About Program"));
    QVERIFY(!QApplication::activeModalWidget());
  }

 private:
  std::unique_ptr<Program> StartedProgram(const QStringList& texts = {}) { return fx_->StartedProgram(texts); }
  std::unique_ptr<Program> MakeProgram() { return fx_->MakeProgram(); }
  static void Select(Program& program, const std::vector<int>& rows) { MainFormFixture::Select(program, rows); }

  // Held by pointer so that init can replace the whole fixture before each test.
  std::unique_ptr<MainFormFixture> fx_;
};

int main(int argc, char** argv) { return RunIsolated<MainFormTest>(argc, argv); }

#include "main_form_test.moc"
