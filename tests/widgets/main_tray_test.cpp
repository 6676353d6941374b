// The tray icon and its menu, the Program menu, showing and hiding the main window, the lock,
// sticking to the screen edges and the Options command, on the offscreen platform.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QtTest>

#include "alarms/alarms_file.h"
#include "app/window_placement.h"
#include "fakes.h"
#include "main_window_parts.h"
#include "program/program.h"
#include "schedule/next_alarm_summary.h"
#include "state/settings.h"
#include "test_environment.h"
#include "ui/main/screen_edges.h"
#include "ui/main/status_bar.h"
#include "ui/main/tray_animation.h"
#include "widget_test.h"

using namespace chimeron;
using namespace chimeron::test;

namespace {

// Drives a whole program object against a faked clock and settings store, acting through menu
// actions, tray icon signals and key presses, then checks the window, the menus and what was
// stored. Most tests take a started program with its widgets already built; those that care about
// the time before start or before the first showing take a bare one and start it themselves. Where
// a modal window would block the test, a timer is armed first and does its work from inside that
// window's event loop. Programs made within one test share the settings store, which is how a
// restart is imitated.
QStringList Captions(const QList<QAction*>& actions) {
  QStringList captions;
  for (const QAction* a : actions) {
    QString caption = a->isSeparator() ? QStringLiteral("-") : a->text();
    if (!a->shortcut().isEmpty()) caption += QStringLiteral(" [") + a->shortcut().toString() + QStringLiteral("]");
    captions.append(caption);
  }
  return captions;
}

// QIcon has no equality operator, so two icons are compared by the pixels they draw at 16 by 16.
QImage IconImage(const QIcon& icon) { return icon.pixmap(16, 16).toImage(); }

}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. The helpers at the end are plain private methods, so they are not run as
// tests.
class MainTrayTest : public QObject, protected FakeDesktop {
  Q_OBJECT

 private slots:
  // Qt Test calls this before each test and each data row. The clipboard belongs to the
  // application and outlives a single test, so text from an earlier row would otherwise be pasted
  // into a later one.
  void init() {
    MakeHome();
    clock_.Set(At(2026, 3, 2, 8, 0));
    QGuiApplication::clipboard()->clear();
  }

  void trayMenuFollowsTheWindow() {
    auto program = StartedProgram();
    MainTray& tray = program->tray();
    // A separator reads as "-" and a shortcut follows its caption in brackets, so one comparison
    // covers order, grouping and keys. The tray items are expected without shortcuts, the Program
    // menu with them.
    QCOMPARE(Captions(tray.PopupMenu.actions()),
             QStringList({"&Show", "&Close", "-", "&Options", "&Lock", "-", "&Finish"}));
    QCOMPARE(Captions(MenuOf(program->window(), "MenuProgram")->actions()),
             QStringList({"&Options", "&Lock [Ctrl+B]", "-", "E&xport to Calendar File...", "&Import from Calendar File...",
                          "-", "&Close [Ctrl+F12]", "&Finish [F10]"}));
    QCOMPARE(MenuOf(program->window(), "MenuProgram")->title(), QStringLiteral("&Program"));
    QSystemTrayIcon* icon = tray.findChild<QSystemTrayIcon*>();
    QVERIFY(icon);
    QCOMPARE(icon->toolTip(), QStringLiteral("Chimeron\nNo alarms"));

    // The default item alternates, and a double click runs it.
    for (const bool shown : {true, false, true}) {
      // The signal is emitted by hand, as no real icon can be clicked here. The window starts
      // hidden, so three double clicks leave it shown, ready for the Close command below.
      emit icon->activated(QSystemTrayIcon::DoubleClick);
      QCOMPARE(program->window().isVisible(), shown);
      QCOMPARE(tray.PShow->isVisible(), !shown);
      QCOMPARE(tray.PClose->isVisible(), shown);
      QCOMPARE(tray.PopupMenu.defaultAction(), shown ? tray.PClose : tray.PShow);
    }
    ActionOf(program->window(), "MenuProgramClose")->trigger();
    QVERIFY(!program->window().isVisible());
    tray.PShow->trigger();
    QVERIFY(program->window().isVisible());
    program->window().close();  // the close box: hidden, with the same menu change
    QVERIFY(!program->window().isVisible());
    QCOMPARE(tray.PopupMenu.defaultAction(), tray.PShow);
  }

  void activatingAStatusNotifierItemRunsTheDefaultItem() {
    // Offscreen there is no embedded icon window, as with a StatusNotifierItem tray, whose host
    // reports a left click as the item's activation (a trigger) and never a double click.
    auto program = StartedProgram();
    QSystemTrayIcon* icon = program->tray().findChild<QSystemTrayIcon*>();
    for (const bool shown : {true, false}) {
      emit icon->activated(QSystemTrayIcon::Trigger);
      QCOMPARE(program->window().isVisible(), shown);
    }
    // The loop above ended with the window hidden. If a middle click or a context request also ran
    // the default item, the window would be visible at the check.
    emit icon->activated(QSystemTrayIcon::MiddleClick);
    emit icon->activated(QSystemTrayIcon::Context);
    QVERIFY(!program->window().isVisible());
  }

  // The desktop bound no hot key: told once a run, in the windows' language, and only while the
  // setting Shortcut wants the key. Without a tray it comes in a box that waits for nobody.
  void unboundHotKeyIsToldOnceWhileTheKeyIsWanted() {
    auto program = StartedProgram();
    program->tray().AssumeAvailable(false);
    // Collects the message boxes now on screen. It is called again for each check, because the
    // list is only a snapshot.
    const auto told = [] {
      QList<QMessageBox*> boxes;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) boxes.append(box);
      return boxes;
    };
    SetSetting(program->core(), &TSettings::Shortcut, false);
    // With the key unwanted the call must show nothing, and it must not use up the one telling
    // either: the box expected after the setting is turned on would then be missing.
    program->HotKeyUnbound();
    QVERIFY(told().isEmpty());
    SetSetting(program->core(), &TSettings::Shortcut, true);
    program->HotKeyUnbound();
    // The second report must add no box, so the count below stays at 1.
    program->HotKeyUnbound();
    const QList<QMessageBox*> boxes = told();
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes[0]->text().endsWith(QStringLiteral("to the command: chimeron --show")));
    QVERIFY(!boxes[0]->isModal());
    boxes[0]->close();
  }

  // Hiding the window abandons the edit: the alarm keeps its text in memory and in the file, and
  // the editor goes back to adding, with empty content and the first repeat choice.
  void hidingDuringAnEditLeavesTheAlarmUnchanged() {
    auto program = StartedProgram({"Water the plants"});
    program->ToggleMainWindow();
    SelectFirstRow(*program);
    ActionOf(program->window(), "ListViewPopupMenuEdit")->trigger();
    AlarmEditor& e = EditorOf(program->window());
    e.CBContent->setEditText("Water the plants twice");
    e.repeatButtons->button(2)->setChecked(true);
    program->ToggleMainWindow();
    QVERIFY(!program->window().isVisible());
    QVERIFY(!program->core().Editor.EditMode);
    QCOMPARE(ContentText(program->core().Alarms[0]), QStringLiteral("Water the plants"));
    // Read back from disk, so a change that was saved but not shown in memory is caught too.
    QCOMPARE(ContentText(FileAlarm(*program)), QStringLiteral("Water the plants"));
    QCOMPARE(e.ButtonAdd->text(), QStringLiteral("&Add"));
    QVERIFY(e.CBContent->currentText().isEmpty());
    QVERIFY(e.repeatButtons->button(0)->isChecked());
  }

  void escapeAnywhereHidesTheWindow() {
    auto program = StartedProgram({"one"});
    program->ToggleMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&program->window()));
    SelectFirstRow(*program);
    ActionOf(program->window(), "ListViewPopupMenuEdit")->trigger();
    // Escape is sent to three widgets that handle keys on their own: the text field inside the
    // combo box, the list and the time picker. The edit was begun before the loop, so only the
    // first round leaves one by Escape.
    for (QWidget* target : {static_cast<QWidget*>(EditorOf(program->window()).CBContent->lineEdit()),
                            static_cast<QWidget*>(ListOf(program->window())), static_cast<QWidget*>(EditorOf(program->window()).TimePicker)}) {
      // The Escape of the previous round hid the window, so it is shown again for the next target.
      if (!program->window().isVisible()) program->ToggleMainWindow();
      QTest::keyClick(target, Qt::Key_Escape);
      QVERIFY2(!program->window().isVisible(), qPrintable(target->metaObject()->className()));
      QVERIFY(!program->core().Editor.EditMode);
    }
    // Abandoning the edit must neither drop the alarm nor add a second one.
    QCOMPARE(program->core().Alarms.size(), std::size_t(1));
  }

  void showingSetsNowAndPastesTheClipboard_data() {
    QTest::addColumn<bool>("fastPaste");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("content");
    const QString longText = QString(300, u'x');
    QTest::newRow("fast paste off") << false << "Call the plumber" << "";
    QTest::newRow("fast paste, one line") << true << "Call the plumber" << "Call the plumber";
    QTest::newRow("fast paste, 300 characters") << true << longText << QString(255, u'x');
    // The limit counts bytes, not characters: ü takes two bytes in UTF-8, so 127 of them make 254
    // bytes and one more would make 256, over the 255 that the row above reaches with single-byte
    // letters.
    QTest::newRow("fast paste, 300 two-byte characters") << true << QString(300, u'ü') << QString(127, u'ü');
    // Line breaks are kept just as they came, both the bare \n and the \r\n.
    QTest::newRow("fast paste, several lines") << true << "Buy\nmilk\r\nand bread" << "Buy\nmilk\r\nand bread";
    QTest::newRow("fast paste, empty clipboard") << true << "" << "";
  }

  void showingSetsNowAndPastesTheClipboard() {
    QFETCH(bool, fastPaste);
    QFETCH(QString, clipboard);
    QFETCH(QString, content);
    auto program = StartedProgram();
    SetSetting(program->core(), &TSettings::FastPaste, fastPaste);
    AlarmEditor& e = EditorOf(program->window());
    // The fields are filled with stale values first, so the checks below can tell a field that
    // showing resets from one that it leaves alone.
    e.DatePicker->setDate(QDate(2027, 1, 1));
    e.CBContent->setEditText("left over");
    e.repeatButtons->button(3)->setChecked(true);
    e.CBD[2]->setChecked(true);
    e.CBRemaind1->setChecked(true);
    // For the empty row the clipboard stays as init() cleared it.
    if (!clipboard.isEmpty()) QGuiApplication::clipboard()->setText(clipboard);
    // The clock moves from 08:00 to 09:41 after the widgets were built, so the date and time can
    // only match if they are set at the showing.
    clock_.Set(At(2026, 3, 2, 9, 41));
    program->ToggleMainWindow();
    QVERIFY(program->window().isVisible());
    QCOMPARE(e.DatePicker->date(), QDate(2026, 3, 2));
    QCOMPARE(e.TimePicker->time().toString("HH:mm"), QStringLiteral("09:41"));
    QCOMPARE(e.CBContent->currentText(), content);
    QVERIFY(e.repeatButtons->button(0)->isChecked());
    QVERIFY(e.CBD[2]->isChecked());  // weekdays and reminders keep their state
    QVERIFY(e.CBRemaind1->isChecked());
    // The Add button follows the content: a pasted text enables it, an empty field disables it.
    QCOMPARE(e.ButtonAdd->isEnabled(), !content.isEmpty());
  }

  void showingRestoresAMinimisedWindow() {
    auto program = StartedProgram();
    program->ToggleMainWindow();
    program->window().showMinimized();
    // Qt still counts a minimised window as visible, so with a tray the first toggle hides it, and
    // the next one has to clear the minimised state as well as show it.
    program->ToggleMainWindow();  // shown, though minimised: hidden to the tray
    QVERIFY(!program->window().isVisible());
    program->ToggleMainWindow();
    QVERIFY(program->window().isVisible());
    QVERIFY(!program->window().isMinimized());
  }

  void lockSwitchesBothAndSurvivesARestart() {
    {
      auto program = StartedProgram({"one"});
      // The second setting is already on before the lock. Unlocking below clears both all the
      // same, so the earlier value is not brought back.
      SetSetting(program->core(), &TSettings::PreAlarmsNo, true);
      QSignalSpy toggled(program.get(), &Program::lockToggled);
      ActionOf(program->window(), "MenuProgramBlock")->trigger();
      QVERIFY(program->core().Settings.AlarmsNo);
      QVERIFY(program->core().Settings.PreAlarmsNo);
      QCOMPARE(ActionOf(program->window(), "MenuProgramBlock")->text(), QStringLiteral("&Unlock"));
      QCOMPARE(program->tray().PLock->text(), QStringLiteral("&Unlock"));
      // One use of the command gives one signal, though it governs two settings.
      QCOMPARE(toggled.count(), 1);
      QCOMPARE(IconImage(program->window().windowIcon()), IconImage(QIcon(":/icons/trayicon3.svg")));
      QCOMPARE(program->tray().findChild<QSystemTrayIcon*>()->toolTip(), QStringLiteral("Chimeron\nLock is activated"));
      // Read from the store while the program still runs, so the lock has to be written when it is
      // switched and not only at exit.
      QCOMPARE(Stored(), std::make_pair(true, true));

      program->tray().PLock->trigger();
      QVERIFY(!program->core().Settings.AlarmsNo);
      QVERIFY(!program->core().Settings.PreAlarmsNo);
      QCOMPARE(ActionOf(program->window(), "MenuProgramBlock")->text(), QStringLiteral("&Lock"));
      QCOMPARE(program->tray().PLock->text(), QStringLiteral("&Lock"));
      QCOMPARE(IconImage(program->window().windowIcon()), IconImage(QIcon(":/icons/trayicon2.svg")));
      QCOMPARE(Stored(), std::make_pair(false, false));
      // Locked once more so that the next program finds the lock stored. The scope ends here and
      // destroys the first program before the second one is made from the same store.
      ActionOf(program->window(), "MenuProgramBlock")->trigger();
    }
    auto restarted = StartedProgram();
    QCOMPARE(ActionOf(restarted->window(), "MenuProgramBlock")->text(), QStringLiteral("&Unlock"));
    QCOMPARE(restarted->tray().PLock->text(), QStringLiteral("&Unlock"));
    QCOMPARE(IconImage(restarted->window().windowIcon()), IconImage(QIcon(":/icons/trayicon3.svg")));
  }

  void appIconsDrawAtTraySizes() {
    for (const bool alarmsNo : {false, true}) {
      const QIcon icon(AppIconPath(alarmsNo));
      // QIcon may return a pixmap smaller than asked for, or an empty one when the image can't be
      // loaded, so comparing the size catches a missing icon and one that does not scale up.
      for (const int size : {16, 22, 24, 32, 48}) QCOMPARE(icon.pixmap(size, size).size(), QSize(size, size));
    }
  }

  // An edge pulls at a distance of 4 pixels and no longer at 5, and a window that reaches past an
  // edge is brought back to it. The rows come in pairs on both sides of that limit.
  void stickToScreenEdges_data() {
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("proposed");
    QTest::addColumn<QPoint>("result");
    const QRect bottomPanel(0, 0, 1280, 770);  // a 30-pixel panel at the bottom
    QTest::newRow("x = 4") << bottomPanel << QRect(4, 100, 600, 400) << QPoint(0, 100);
    QTest::newRow("x = 5") << bottomPanel << QRect(5, 100, 600, 400) << QPoint(5, 100);
    QTest::newRow("beyond the left edge") << bottomPanel << QRect(-50, 100, 600, 400) << QPoint(0, 100);
    QTest::newRow("y = 4") << bottomPanel << QRect(100, 4, 600, 400) << QPoint(100, 0);
    // The right side is at 676 + 600 = 1276, 4 short of 1280, so the window moves to 1280 - 600 =
    // 680. One pixel further left, the gap is 5 and it stays.
    QTest::newRow("4 from the right") << bottomPanel << QRect(676, 100, 600, 400) << QPoint(680, 100);
    QTest::newRow("5 from the right") << bottomPanel << QRect(675, 100, 600, 400) << QPoint(675, 100);
    // The lower side is at 366 + 400 = 766, 4 short of the panel at 770, so y becomes 770 - 400 =
    // 370.
    QTest::newRow("4 above the panel") << bottomPanel << QRect(100, 366, 600, 400) << QPoint(100, 370);
    QTest::newRow("5 above the panel") << bottomPanel << QRect(100, 365, 600, 400) << QPoint(100, 365);
    QTest::newRow("over the panel") << bottomPanel << QRect(100, 390, 600, 400) << QPoint(100, 370);
    // The area begins at 40, so 44 is 4 away from it and sticks there: distances are measured from
    // the free area, not from the screen's zero.
    QTest::newRow("right of a side panel") << QRect(40, 0, 1240, 800) << QRect(44, 100, 600, 400) << QPoint(40, 100);
  }

  void stickToScreenEdges() {
    QFETCH(QRect, area);
    QFETCH(QRect, proposed);
    QFETCH(QPoint, result);
    QCOMPARE(chimeron::StickToScreenEdges(proposed, area), result);
  }

  void movingTheWindowSticksWhenStickIsOn() {
    auto program = StartedProgram();
    program->ToggleMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&program->window()));
    const QRect area = program->window().screen()->availableGeometry();
    // The top is kept 40 pixels below the area's edge, out of its pull, so only the left edge
    // acts. The corrected position may come after the move itself, hence the waiting comparison.
    program->window().move(area.left() + 4, area.top() + 40);
    QTRY_COMPARE(program->window().frameGeometry().topLeft(), QPoint(area.left(), area.top() + 40));
    program->window().move(area.left() + 5, area.top() + 40);
    // Here nothing is expected to change, so waiting for a value would pass at once. Handling the
    // pending events first gives a wrong correction the chance to show.
    QVERIFY(HandlePendingEvents());
    QCOMPARE(program->window().frameGeometry().topLeft(), QPoint(area.left() + 5, area.top() + 40));
    SetSetting(program->core(), &TSettings::Stick, false);
    // At 3 pixels the edge would pull if the setting were still on.
    program->window().move(area.left() + 3, area.top() + 40);
    QVERIFY(HandlePendingEvents());
    QCOMPARE(program->window().frameGeometry().topLeft(), QPoint(area.left() + 3, area.top() + 40));
  }

  void optionsIsEnabledOnlyWithoutDialogAndAlarmWindow() {
    auto program = StartedProgram();
    MainTray& tray = program->tray();
    // The options dialog opens modally: it is counted and closed from inside its loop.
    int opened = 0;
    const auto closeWhenOpened = [&] {
      // A timer of zero length fires as soon as an event loop runs, here the dialog's own. It must
      // be armed before the command, since the command does not return until the dialog is closed.
      QTimer::singleShot(0, &program->window(), [&] {
        if (TOptionsForm* dialog = program->optionsForm()) {
          ++opened;
          dialog->reject();
        }
      });
    };
    // No menu is really opened here, so the signal that comes before showing one is emitted by
    // hand to let the enabled state be brought up to date.
    emit tray.PopupMenu.aboutToShow();
    QVERIFY(tray.POptions->isEnabled());
    closeWhenOpened();
    tray.POptions->trigger();
    QCOMPARE(opened, 1);

    // Checked inside the open dialog and verified once it is closed: a failed check in there would
    // leave the dialog open.
    bool enabledWhileOpen = true;
    QTimer::singleShot(0, &program->window(), [&] {
      emit MenuOf(program->window(), "MenuProgram")->aboutToShow();
      // Only the Program menu was announced, yet the tray's item is checked too: both have to be
      // disabled while the dialog is open.
      enabledWhileOpen = ActionOf(program->window(), "MenuProgramOptions")->isEnabled() || tray.POptions->isEnabled();
      program->OptionsCommand();  // no second dialog: it would block here
      program->optionsForm()->reject();
    });
    program->OptionsCommand();
    QVERIFY(!enabledWhileOpen);
    emit MenuOf(program->window(), "MenuProgram")->aboutToShow();
    QVERIFY(ActionOf(program->window(), "MenuProgramOptions")->isEnabled());
  }

  void optionsIsDisabledWhileAnAlarmWindowIsOpen() {
    auto program = MakeProgram();
    program->Start();
    program->window().BuildWidgets();
    // Due at 08:00, the very time init() sets the clock to, so the alarm window opens without the
    // clock being moved.
    program->core().AppendAlarms({MakeAlarm(At(2026, 3, 2, 8, 0), kRepeatNone, "Now")});
    bool seen = false;
    bool enabledDuring = true;
    // The moment the alarm window opens is not known, so a timer looks for it every 20 ms. Once
    // seen is set the later ticks do nothing, and the state is taken only once.
    QTimer probe;
    connect(&probe, &QTimer::timeout, this, [&] {
      QDialog* window = OpenAlarmWindow();
      if (!window || seen) return;
      seen = true;
      emit program->tray().PopupMenu.aboutToShow();
      enabledDuring = program->tray().POptions->isEnabled();
      window->reject();
    });
    probe.start(20);
    QTRY_VERIFY_WITH_TIMEOUT(seen, 10000);
    QVERIFY(!enabledDuring);
    // Options stays unavailable until the announcement is over, so the busy flag is waited for
    // before the item is checked again.
    QTRY_VERIFY(!program->core().Announcement.AnnouncementBusy);
    emit program->tray().PopupMenu.aboutToShow();
    QVERIFY(program->tray().POptions->isEnabled());
  }

  // With the setting off a key press does nothing. With it on, presses show and hide the window in
  // turn.
  void hotKeyActsOnlyWithShortcutOn() {
    auto program = StartedProgram();
    SetSetting(program->core(), &TSettings::Shortcut, false);
    program->HotKeyPressed();
    QVERIFY(!program->window().isVisible());
    SetSetting(program->core(), &TSettings::Shortcut, true);
    program->HotKeyPressed();
    QVERIFY(program->window().isVisible());
    program->HotKeyPressed();
    QVERIFY(!program->window().isVisible());
  }

  void withoutATrayClosingMinimises() {
    auto program = MakeProgram();
    // Replaces the value MakeProgram() set, and does so before Start(), so the program starts
    // without a tray.
    program->tray().AssumeAvailable(false);
    program->Start();
    program->window().BuildWidgets();
    program->ToggleMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&program->window()));
    // The close box, the Close command and Escape must all end the same way. With no icon to bring
    // it back, the window is minimised instead of hidden.
    for (const auto& put_away : std::vector<std::function<void()>>{
             [&] { program->window().close(); }, [&] { ActionOf(program->window(), "MenuProgramClose")->trigger(); },
             [&] { QTest::keyClick(ListOf(program->window()), Qt::Key_Escape); }}) {
      put_away();
      QTRY_VERIFY(program->window().isMinimized());
      QVERIFY(program->window().isVisible());
      // The opposite of the case with a tray, where toggling a minimised window hides it.
      program->ToggleMainWindow();  // the hot key or the menu brings it back
      QTRY_VERIFY(!program->window().isMinimized());
      QVERIFY(program->window().isVisible());
    }
  }

  // The window's widgets wait for its first showing, whichever way it comes.
  void windowIsBuiltTheFirstTimeItIsShown() {
    // Each way of showing gets a fresh program, because the widgets are built only once. The names
    // go into the failure messages to tell which way went wrong.
    const std::vector<std::pair<const char*, std::function<void(Program&)>>> showings = {
        {"Show in the tray menu", [](Program& f) { f.tray().PShow->trigger(); }},
        {"double click on the icon",
         [](Program& f) { emit f.tray().findChild<QSystemTrayIcon*>()->activated(QSystemTrayIcon::DoubleClick); }},
        {"hot key", [](Program& f) { f.HotKeyPressed(); }},
        {"a later start with --open", [](Program& f) { f.ShowFromSecondStart(); }},
    };
    for (const auto& [name, show] : showings) {
      // StartedProgram() would not do, as it builds the widgets itself.
      auto program = MakeProgram();
      program->Start();
      // The hot key is ignored while this setting is off.
      SetSetting(program->core(), &TSettings::Shortcut, true);
      QVERIFY2(!program->window().WidgetsBuilt(), name);
      QVERIFY2(!program->window().findChild<AlarmEditor*>() && !program->window().findChild<QMenuBar*>(), name);
      show(*program);
      QVERIFY2(program->window().isVisible(), name);
      QVERIFY2(program->window().WidgetsBuilt() && program->window().findChild<AlarmEditor*>(), name);
    }
  }

  // Until then the tray icon, its hint, its menu and the lock work on the core alone, and what
  // changed meanwhile shows in the window when it comes.
  void trayWorksWithoutTheWindow() {
    WindowPlacement placement;
    placement.bounds = QRect(40, 50, 640, 520);
    // Stored before the program is made, to be found again as the window's geometry at the end of
    // the test.
    WriteWindowPlacement(*store_, "2.0.0", placement);
    auto program = MakeProgram();
    program->Start();
    QSystemTrayIcon* icon = program->tray().findChild<QSystemTrayIcon*>();
    QCOMPARE(icon->toolTip(), QStringLiteral("Chimeron\nNo alarms"));
    program->core().AppendAlarms({MakeAlarm(At(2026, 3, 2, 9, 0), kRepeatNone, "Call back")});
    // The expected text comes from the same function with the program's own alarms, settings and
    // time. The check that it differs from "No alarms" keeps the comparison from passing when the
    // new alarm is missed.
    const QString summary = NextAlarmSummaryText(program->core().Alarms, program->core().Settings,
                                                 program->core().texts.MainForm, program->core().Now());
    QCOMPARE(icon->toolTip(), QStringLiteral("Chimeron\n") + summary);
    QVERIFY(summary != QStringLiteral("No alarms"));

    program->tray().PLock->trigger();
    QCOMPARE(program->tray().PLock->text(), QStringLiteral("&Unlock"));
    // The lock takes the place of the summary, although an alarm is still waiting.
    QCOMPARE(icon->toolTip(), QStringLiteral("Chimeron\n") + program->core().texts.MainForm.HintBlock);

    bool optionsSeen = false;
    // The dialog is looked up as the active modal widget, and the flag proves that it opened. The
    // window's widgets must still be unbuilt after it closes.
    QTimer::singleShot(0, this, [&] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        optionsSeen = true;
        dialog->reject();
      }
    });
    program->tray().POptions->trigger();
    QVERIFY(optionsSeen);
    QVERIFY(!program->window().WidgetsBuilt());

    // Moved on from 08:00, so the editor shows 08:17 only if it takes the time when the window is
    // shown.
    clock_.Set(At(2026, 3, 2, 8, 17));
    program->tray().PShow->trigger();
    QCOMPARE(ActionOf(program->window(), "MenuProgramBlock")->text(), QStringLiteral("&Unlock"));
    QCOMPARE(MenuOf(program->window(), "MenuProgram")->title(), QStringLiteral("&Program"));
    // The alarm was added before there was a list to hold it, so building the window has to fill
    // the list from the core.
    QCOMPARE(ListOf(program->window())->model()->rowCount(), 1);
    QCOMPARE(EditorOf(program->window()).Fields().time, QTime(8, 17));
    QCOMPARE(program->window().geometry(), placement.bounds);
  }

  // Painting the status bar only draws: the hint is set where the list or the settings change.
  void paintingTheStatusBarLeavesTheHintAlone() {
    auto program = StartedProgram({"Feed the cat"});
    program->tray().PShow->trigger();
    program->SetTrayHint(QStringLiteral("as set"));
    // grab() renders the widget at once, which runs its painting code. The marker text set above
    // would be lost if painting set the hint again.
    program->window().findChild<StatusBar*>()->grab();
    QCOMPARE(program->tray().findChild<QSystemTrayIcon*>()->toolTip(), QStringLiteral("as set"));
  }

  void animationWaitsOnlyWhenThereIsARectangle() {
    TrayAnimation animation;
    int done = 0;
    // With an empty first rectangle there is nothing to animate, so the callback runs before Run()
    // returns.
    animation.Run(QRect(), QRect(10, 10, 20, 20), [&] { ++done; });
    QCOMPARE(done, 1);
    QVERIFY(!animation.Running());
    animation.Run(QRect(100, 100, 400, 20), QRect(10, 10, 20, 20), [&] { ++done; });
    QCOMPARE(done, 1);
    QVERIFY(animation.Running());
    // Ending a running animation early still runs its callback, and at once.
    animation.Finish();
    QCOMPARE(done, 2);
    animation.Run(QRect(100, 100, 400, 20), QRect(10, 10, 20, 20), [&] { ++done; });
    QTRY_COMPARE(done, 3);
    // This one ran to its end by itself, so finishing it again must not call back a second time.
    animation.Finish();
    QCOMPARE(done, 3);
  }

 private:
  // Gives a running program with its widgets built but its window still hidden. Each text becomes
  // an alarm at 9 o'clock on its own day from 15 December 2026, the second on the 16th: months
  // after the clock's March date, so none falls due during a test.
  std::unique_ptr<Program> StartedProgram(const QStringList& texts = {}) {
    auto program = MakeProgram();
    program->Start();
    program->window().BuildWidgets();
    for (int i = 0; i < texts.size(); ++i)
      program->core().AppendAlarms({MakeAlarm(At(2026, 12, 15 + i, 9), kRepeatNone, texts[i])});
    // The alarms are saved so that FileAlarm() has a file to read, and the list is refilled so
    // that SelectFirstRow() finds a row.
    program->core().SaveAlarms();
    program->RefillAlarmList();
    return program;
  }

  // Leaves the start to the caller, for tests that must change something before it or see the
  // window unbuilt. The tray is assumed present, since the offscreen platform offers none.
  std::unique_ptr<Program> MakeProgram() {
    const Services services = ServicesWith(*store_);
    auto program = std::make_unique<Program>(services, programDir_);
    program->tray().AssumeAvailable(true);
    return program;
  }

  static void SelectFirstRow(Program& program) {
    const QModelIndex first = ListOf(program.window())->model()->index(0, 0);
    ListOf(program.window())->selectionModel()->select(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Selecting a row does not make it the current one, so that is set separately. NoUpdate leaves
    // the selection just made as it is.
    ListOf(program.window())->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
  }

  // Reads the file afresh and returns its first alarm, so it shows what was written and not what
  // the program holds. The file must contain at least one alarm.
  static TAlarmRec FileAlarm(Program& program) {
    AlarmList alarms;
    ReadAlarmsFile(program.core().Values.AlarmsFilePath, alarms);
    return alarms.at(0);
  }

  // Loads the stored settings into a new object, apart from the running program, and returns
  // AlarmsNo first and PreAlarmsNo second.
  std::pair<bool, bool> Stored() {
    TSettings s;
    LoadSettings(*store_, "2.0.0", DefaultSettings(QString(), 0), s);
    return {s.AlarmsNo, s.PreAlarmsNo};
  }
};

int main(int argc, char** argv) { return RunIsolated<MainTrayTest>(argc, argv); }

#include "main_tray_test.moc"
