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
#include "schedule/next_alarm_summary.h"
#include "state/settings.h"
#include "test_environment.h"
#include "ui/main/main_form.h"
#include "ui/main/screen_edges.h"
#include "ui/main/status_bar.h"
#include "ui/main/tray_animation.h"
#include "widget_test.h"

using namespace chimeron;
using namespace chimeron::test;

namespace {

QStringList Captions(const QList<QAction*>& actions) {
  QStringList captions;
  for (const QAction* a : actions) {
    QString caption = a->isSeparator() ? QStringLiteral("-") : a->text();
    if (!a->shortcut().isEmpty()) caption += QStringLiteral(" [") + a->shortcut().toString() + QStringLiteral("]");
    captions.append(caption);
  }
  return captions;
}

QImage IconImage(const QIcon& icon) { return icon.pixmap(16, 16).toImage(); }

}  // namespace

class MainTrayTest : public QObject, protected FakeDesktop {
  Q_OBJECT

 private slots:
  void init() {
    MakeHome();
    clock_.Set(At(2026, 3, 2, 8, 0));
    QGuiApplication::clipboard()->clear();
  }

  void trayMenuFollowsTheWindow() {
    auto form = StartedForm();
    MainTray& tray = form->tray();
    QCOMPARE(Captions(tray.PopupMenu.actions()),
             QStringList({"&Show", "&Close", "-", "&Options", "&Lock", "-", "&Finish"}));
    QCOMPARE(Captions(form->MProgram->actions()),
             QStringList({"&Options", "&Lock [Ctrl+B]", "-", "E&xport to Calendar File...", "&Import from Calendar File...",
                          "-", "&Close [Ctrl+F12]", "&Finish [F10]"}));
    QCOMPARE(form->MProgram->title(), QStringLiteral("&Program"));
    QSystemTrayIcon* icon = tray.findChild<QSystemTrayIcon*>();
    QVERIFY(icon);
    QCOMPARE(icon->toolTip(), QStringLiteral("Chimeron\nNo alarms"));

    // The default item alternates, and a double click runs it.
    for (const bool shown : {true, false, true}) {
      emit icon->activated(QSystemTrayIcon::DoubleClick);
      QCOMPARE(form->isVisible(), shown);
      QCOMPARE(tray.PShow->isVisible(), !shown);
      QCOMPARE(tray.PClose->isVisible(), shown);
      QCOMPARE(tray.PopupMenu.defaultAction(), shown ? tray.PClose : tray.PShow);
    }
    form->TClose->trigger();
    QVERIFY(!form->isVisible());
    tray.PShow->trigger();
    QVERIFY(form->isVisible());
    form->close();  // the close box: hidden, with the same menu change
    QVERIFY(!form->isVisible());
    QCOMPARE(tray.PopupMenu.defaultAction(), tray.PShow);
  }

  void activatingAStatusNotifierItemRunsTheDefaultItem() {
    // Offscreen there is no embedded icon window, as with a StatusNotifierItem tray, whose host
    // reports a left click as the item's activation (a trigger) and never a double click.
    auto form = StartedForm();
    QSystemTrayIcon* icon = form->tray().findChild<QSystemTrayIcon*>();
    for (const bool shown : {true, false}) {
      emit icon->activated(QSystemTrayIcon::Trigger);
      QCOMPARE(form->isVisible(), shown);
    }
    emit icon->activated(QSystemTrayIcon::MiddleClick);
    emit icon->activated(QSystemTrayIcon::Context);
    QVERIFY(!form->isVisible());
  }

  // The desktop bound no hot key: told once a run, in the windows' language, and only while the
  // setting Shortcut wants the key. Without a tray it comes in a box that waits for nobody.
  void unboundHotKeyIsToldOnceWhileTheKeyIsWanted() {
    auto form = StartedForm();
    form->tray().AssumeAvailable(false);
    const auto told = [] {
      QList<QMessageBox*> boxes;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) boxes.append(box);
      return boxes;
    };
    SetSetting(form->core(), &TSettings::Shortcut, false);
    form->HotKeyUnbound();
    QVERIFY(told().isEmpty());
    SetSetting(form->core(), &TSettings::Shortcut, true);
    form->HotKeyUnbound();
    form->HotKeyUnbound();
    const QList<QMessageBox*> boxes = told();
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes[0]->text().endsWith(QStringLiteral("to the command: chimeron --show")));
    QVERIFY(!boxes[0]->isModal());
    boxes[0]->close();
  }

  void hidingDuringAnEditLeavesTheAlarmUnchanged() {
    auto form = StartedForm({"Water the plants"});
    form->ToggleMainWindow();
    SelectFirstRow(*form);
    form->EditAct->trigger();
    AlarmEditor& e = *form->editor;
    e.CBContent->setEditText("Water the plants twice");
    e.repeatButtons->button(2)->setChecked(true);
    form->ToggleMainWindow();
    QVERIFY(!form->isVisible());
    QVERIFY(!form->core().Editor.EditMode);
    QCOMPARE(ContentText(form->core().Alarms[0]), QStringLiteral("Water the plants"));
    QCOMPARE(ContentText(FileAlarm(*form)), QStringLiteral("Water the plants"));
    QCOMPARE(e.ButtonAdd->text(), QStringLiteral("&Add"));
    QVERIFY(e.CBContent->currentText().isEmpty());
    QVERIFY(e.repeatButtons->button(0)->isChecked());
  }

  void escapeAnywhereHidesTheWindow() {
    auto form = StartedForm({"one"});
    form->ToggleMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    SelectFirstRow(*form);
    form->EditAct->trigger();
    for (QWidget* target : {static_cast<QWidget*>(form->editor->CBContent->lineEdit()),
                            static_cast<QWidget*>(form->ListView), static_cast<QWidget*>(form->editor->TimePicker)}) {
      if (!form->isVisible()) form->ToggleMainWindow();
      QTest::keyClick(target, Qt::Key_Escape);
      QVERIFY2(!form->isVisible(), qPrintable(target->metaObject()->className()));
      QVERIFY(!form->core().Editor.EditMode);
    }
    QCOMPARE(form->core().Alarms.size(), std::size_t(1));
  }

  void showingSetsNowAndPastesTheClipboard_data() {
    QTest::addColumn<bool>("fastPaste");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("content");
    const QString longText = QString(300, u'x');
    QTest::newRow("fast paste off") << false << "Call the plumber" << "";
    QTest::newRow("fast paste, one line") << true << "Call the plumber" << "Call the plumber";
    QTest::newRow("fast paste, 300 characters") << true << longText << QString(255, u'x');
    QTest::newRow("fast paste, 300 two-byte characters") << true << QString(300, u'ü') << QString(127, u'ü');
    QTest::newRow("fast paste, several lines") << true << "Buy\nmilk\r\nand bread" << "Buy\nmilk\r\nand bread";
    QTest::newRow("fast paste, empty clipboard") << true << "" << "";
  }

  void showingSetsNowAndPastesTheClipboard() {
    QFETCH(bool, fastPaste);
    QFETCH(QString, clipboard);
    QFETCH(QString, content);
    auto form = StartedForm();
    SetSetting(form->core(), &TSettings::FastPaste, fastPaste);
    AlarmEditor& e = *form->editor;
    e.DatePicker->setDate(QDate(2027, 1, 1));
    e.CBContent->setEditText("left over");
    e.repeatButtons->button(3)->setChecked(true);
    e.CBD[2]->setChecked(true);
    e.CBRemaind1->setChecked(true);
    if (!clipboard.isEmpty()) QGuiApplication::clipboard()->setText(clipboard);
    clock_.Set(At(2026, 3, 2, 9, 41));
    form->ToggleMainWindow();
    QVERIFY(form->isVisible());
    QCOMPARE(e.DatePicker->date(), QDate(2026, 3, 2));
    QCOMPARE(e.TimePicker->time().toString("HH:mm"), QStringLiteral("09:41"));
    QCOMPARE(e.CBContent->currentText(), content);
    QVERIFY(e.repeatButtons->button(0)->isChecked());
    QVERIFY(e.CBD[2]->isChecked());  // weekdays and reminders keep their state
    QVERIFY(e.CBRemaind1->isChecked());
    QCOMPARE(e.ButtonAdd->isEnabled(), !content.isEmpty());
  }

  void showingRestoresAMinimisedWindow() {
    auto form = StartedForm();
    form->ToggleMainWindow();
    form->showMinimized();
    form->ToggleMainWindow();  // shown, though minimised: hidden to the tray
    QVERIFY(!form->isVisible());
    form->ToggleMainWindow();
    QVERIFY(form->isVisible());
    QVERIFY(!form->isMinimized());
  }

  void lockSwitchesBothAndSurvivesARestart() {
    {
      auto form = StartedForm({"one"});
      SetSetting(form->core(), &TSettings::PreAlarmsNo, true);
      QSignalSpy toggled(form.get(), &TMainForm::lockToggled);
      form->TLockUnlock->trigger();
      QVERIFY(form->core().Settings.AlarmsNo);
      QVERIFY(form->core().Settings.PreAlarmsNo);
      QCOMPARE(form->TLockUnlock->text(), QStringLiteral("&Unlock"));
      QCOMPARE(form->tray().PLock->text(), QStringLiteral("&Unlock"));
      QCOMPARE(toggled.count(), 1);
      QCOMPARE(IconImage(form->windowIcon()), IconImage(QIcon(":/icons/trayicon3.svg")));
      QCOMPARE(form->tray().findChild<QSystemTrayIcon*>()->toolTip(), QStringLiteral("Chimeron\nLock is activated"));
      QCOMPARE(Stored(), std::make_pair(true, true));

      form->tray().PLock->trigger();
      QVERIFY(!form->core().Settings.AlarmsNo);
      QVERIFY(!form->core().Settings.PreAlarmsNo);
      QCOMPARE(form->TLockUnlock->text(), QStringLiteral("&Lock"));
      QCOMPARE(form->tray().PLock->text(), QStringLiteral("&Lock"));
      QCOMPARE(IconImage(form->windowIcon()), IconImage(QIcon(":/icons/trayicon2.svg")));
      QCOMPARE(Stored(), std::make_pair(false, false));
      form->TLockUnlock->trigger();
    }
    auto restarted = StartedForm();
    QCOMPARE(restarted->TLockUnlock->text(), QStringLiteral("&Unlock"));
    QCOMPARE(restarted->tray().PLock->text(), QStringLiteral("&Unlock"));
    QCOMPARE(IconImage(restarted->windowIcon()), IconImage(QIcon(":/icons/trayicon3.svg")));
  }

  void appIconsDrawAtTraySizes() {
    for (const bool alarmsNo : {false, true}) {
      const QIcon icon(AppIconPath(alarmsNo));
      for (const int size : {16, 22, 24, 32, 48}) QCOMPARE(icon.pixmap(size, size).size(), QSize(size, size));
    }
  }

  void stickToScreenEdges_data() {
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("proposed");
    QTest::addColumn<QPoint>("result");
    const QRect bottomPanel(0, 0, 1280, 770);  // a 30-pixel panel at the bottom
    QTest::newRow("x = 4") << bottomPanel << QRect(4, 100, 600, 400) << QPoint(0, 100);
    QTest::newRow("x = 5") << bottomPanel << QRect(5, 100, 600, 400) << QPoint(5, 100);
    QTest::newRow("beyond the left edge") << bottomPanel << QRect(-50, 100, 600, 400) << QPoint(0, 100);
    QTest::newRow("y = 4") << bottomPanel << QRect(100, 4, 600, 400) << QPoint(100, 0);
    QTest::newRow("4 from the right") << bottomPanel << QRect(676, 100, 600, 400) << QPoint(680, 100);
    QTest::newRow("5 from the right") << bottomPanel << QRect(675, 100, 600, 400) << QPoint(675, 100);
    QTest::newRow("4 above the panel") << bottomPanel << QRect(100, 366, 600, 400) << QPoint(100, 370);
    QTest::newRow("5 above the panel") << bottomPanel << QRect(100, 365, 600, 400) << QPoint(100, 365);
    QTest::newRow("over the panel") << bottomPanel << QRect(100, 390, 600, 400) << QPoint(100, 370);
    QTest::newRow("right of a side panel") << QRect(40, 0, 1240, 800) << QRect(44, 100, 600, 400) << QPoint(40, 100);
  }

  void stickToScreenEdges() {
    QFETCH(QRect, area);
    QFETCH(QRect, proposed);
    QFETCH(QPoint, result);
    QCOMPARE(chimeron::StickToScreenEdges(proposed, area), result);
  }

  void movingTheWindowSticksWhenStickIsOn() {
    auto form = StartedForm();
    form->ToggleMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QRect area = form->screen()->availableGeometry();
    form->move(area.left() + 4, area.top() + 40);
    QTRY_COMPARE(form->frameGeometry().topLeft(), QPoint(area.left(), area.top() + 40));
    form->move(area.left() + 5, area.top() + 40);
    QVERIFY(HandlePendingEvents());
    QCOMPARE(form->frameGeometry().topLeft(), QPoint(area.left() + 5, area.top() + 40));
    SetSetting(form->core(), &TSettings::Stick, false);
    form->move(area.left() + 3, area.top() + 40);
    QVERIFY(HandlePendingEvents());
    QCOMPARE(form->frameGeometry().topLeft(), QPoint(area.left() + 3, area.top() + 40));
  }

  void optionsIsEnabledOnlyWithoutDialogAndAlarmWindow() {
    auto form = StartedForm();
    QSignalSpy requested(form.get(), &TMainForm::optionsRequested);
    MainTray& tray = form->tray();
    emit tray.PopupMenu.aboutToShow();
    QVERIFY(tray.POptions->isEnabled());
    // The options dialog opens modally: close it at once.
    QTimer::singleShot(0, form.get(), [&form] { form->optionsForm()->reject(); });
    tray.POptions->trigger();
    QCOMPARE(requested.count(), 1);

    // Checked inside the open dialog and verified once it is closed: a failed check in there would
    // leave the dialog open.
    bool enabledWhileOpen = true;
    int requestsWhileOpen = -1;
    QTimer::singleShot(0, form.get(), [&] {
      emit form->MProgram->aboutToShow();
      enabledWhileOpen = form->OptionsAct->isEnabled() || tray.POptions->isEnabled();
      form->OptionsActExecute();  // no second dialog
      requestsWhileOpen = int(requested.count());
      form->optionsForm()->reject();
    });
    tray.POptions->trigger();
    QVERIFY(!enabledWhileOpen);
    QCOMPARE(requestsWhileOpen, 1);  // the spy sees the request that opened the dialog only after it
    QCOMPARE(requested.count(), 2);
    emit form->MProgram->aboutToShow();
    QVERIFY(form->OptionsAct->isEnabled());
  }

  void optionsIsDisabledWhileAnAlarmWindowIsOpen() {
    auto form = MakeForm();
    form->FormCreate();
    form->BuildWidgets();
    form->core().AppendAlarms({MakeAlarm(At(2026, 3, 2, 8, 0), kRepeatNone, "Now")});
    bool seen = false;
    bool enabledDuring = true;
    QTimer probe;
    connect(&probe, &QTimer::timeout, this, [&] {
      QWidget* window = QApplication::activeModalWidget();
      if (!window || seen) return;
      seen = true;
      emit form->tray().PopupMenu.aboutToShow();
      enabledDuring = form->tray().POptions->isEnabled();
      qobject_cast<QDialog*>(window)->reject();
    });
    probe.start(20);
    QTRY_VERIFY_WITH_TIMEOUT(seen, 10000);
    QVERIFY(!enabledDuring);
    QTRY_VERIFY(!form->core().Announcement.AnnouncementBusy);
    emit form->tray().PopupMenu.aboutToShow();
    QVERIFY(form->tray().POptions->isEnabled());
  }

  void hotKeyActsOnlyWithShortcutOn() {
    auto form = StartedForm();
    SetSetting(form->core(), &TSettings::Shortcut, false);
    form->HotKeyPressed();
    QVERIFY(!form->isVisible());
    SetSetting(form->core(), &TSettings::Shortcut, true);
    form->HotKeyPressed();
    QVERIFY(form->isVisible());
    form->HotKeyPressed();
    QVERIFY(!form->isVisible());
  }

  void withoutATrayClosingMinimises() {
    auto form = MakeForm();
    form->tray().AssumeAvailable(false);
    form->FormCreate();
    form->BuildWidgets();
    form->ToggleMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    for (const auto& put_away : std::vector<std::function<void()>>{
             [&] { form->close(); }, [&] { form->TClose->trigger(); },
             [&] { QTest::keyClick(form->ListView, Qt::Key_Escape); }}) {
      put_away();
      QTRY_VERIFY(form->isMinimized());
      QVERIFY(form->isVisible());
      form->ToggleMainWindow();  // the hot key or the menu brings it back
      QTRY_VERIFY(!form->isMinimized());
      QVERIFY(form->isVisible());
    }
  }

  // The window's widgets wait for its first showing, whichever way it comes.
  void windowIsBuiltTheFirstTimeItIsShown() {
    const std::vector<std::pair<const char*, std::function<void(TMainForm&)>>> showings = {
        {"Show in the tray menu", [](TMainForm& f) { f.tray().PShow->trigger(); }},
        {"double click on the icon",
         [](TMainForm& f) { emit f.tray().findChild<QSystemTrayIcon*>()->activated(QSystemTrayIcon::DoubleClick); }},
        {"hot key", [](TMainForm& f) { f.HotKeyPressed(); }},
        {"a later start with --open", [](TMainForm& f) { f.ShowFromSecondStart(); }},
    };
    for (const auto& [name, show] : showings) {
      auto form = MakeForm();
      form->FormCreate();
      SetSetting(form->core(), &TSettings::Shortcut, true);
      QVERIFY2(!form->WidgetsBuilt(), name);
      QVERIFY2(!form->findChild<AlarmEditor*>() && !form->findChild<QMenuBar*>(), name);
      show(*form);
      QVERIFY2(form->isVisible(), name);
      QVERIFY2(form->WidgetsBuilt() && form->findChild<AlarmEditor*>(), name);
    }
  }

  // Until then the tray icon, its hint, its menu and the lock work on the core alone, and what
  // changed meanwhile shows in the window when it comes.
  void trayWorksWithoutTheWindow() {
    WindowPlacement placement;
    placement.bounds = QRect(40, 50, 640, 520);
    WriteWindowPlacement(*store_, "2.0.0", placement);
    auto form = MakeForm();
    form->FormCreate();
    QSystemTrayIcon* icon = form->tray().findChild<QSystemTrayIcon*>();
    QCOMPARE(icon->toolTip(), QStringLiteral("Chimeron\nNo alarms"));
    form->core().AppendAlarms({MakeAlarm(At(2026, 3, 2, 9, 0), kRepeatNone, "Call back")});
    form->core().SortSaveRefill();
    const QString summary = NextAlarmSummaryText(form->core().Alarms, form->core().Settings,
                                                 form->core().texts.MainForm, form->core().Now());
    QCOMPARE(icon->toolTip(), QStringLiteral("Chimeron\n") + summary);
    QVERIFY(summary != QStringLiteral("No alarms"));

    form->tray().PLock->trigger();
    QCOMPARE(form->tray().PLock->text(), QStringLiteral("&Unlock"));
    QCOMPARE(icon->toolTip(), QStringLiteral("Chimeron\n") + form->core().texts.MainForm.HintBlock);

    bool optionsSeen = false;
    QTimer::singleShot(0, this, [&] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        optionsSeen = true;
        dialog->reject();
      }
    });
    form->tray().POptions->trigger();
    QVERIFY(optionsSeen);
    QVERIFY(!form->WidgetsBuilt());

    clock_.Set(At(2026, 3, 2, 8, 17));
    form->tray().PShow->trigger();
    QCOMPARE(form->TLockUnlock->text(), QStringLiteral("&Unlock"));
    QCOMPARE(form->MProgram->title(), QStringLiteral("&Program"));
    QCOMPARE(form->ListView->model()->rowCount(), 1);
    QCOMPARE(form->editor->Fields().time, QTime(8, 17));
    QCOMPARE(form->geometry(), placement.bounds);
  }

  // Painting the status bar only draws: the hint is set where the list or the settings change.
  void paintingTheStatusBarLeavesTheHintAlone() {
    auto form = StartedForm({"Feed the cat"});
    form->tray().PShow->trigger();
    form->SetTrayHint(QStringLiteral("as set"));
    form->findChild<StatusBar*>()->grab();
    QCOMPARE(form->tray().findChild<QSystemTrayIcon*>()->toolTip(), QStringLiteral("as set"));
  }

  void animationWaitsOnlyWhenThereIsARectangle() {
    TrayAnimation animation;
    int done = 0;
    animation.Run(QRect(), QRect(10, 10, 20, 20), [&] { ++done; });
    QCOMPARE(done, 1);
    QVERIFY(!animation.Running());
    animation.Run(QRect(100, 100, 400, 20), QRect(10, 10, 20, 20), [&] { ++done; });
    QCOMPARE(done, 1);
    QVERIFY(animation.Running());
    animation.Finish();
    QCOMPARE(done, 2);
    animation.Run(QRect(100, 100, 400, 20), QRect(10, 10, 20, 20), [&] { ++done; });
    QTRY_COMPARE(done, 3);
    animation.Finish();
    QCOMPARE(done, 3);
  }

 private:
  std::unique_ptr<TMainForm> StartedForm(const QStringList& texts = {}) {
    auto form = MakeForm();
    form->FormCreate();
    form->BuildWidgets();
    for (int i = 0; i < texts.size(); ++i)
      form->core().AppendAlarms({MakeAlarm(At(2026, 12, 15 + i, 9), kRepeatNone, texts[i])});
    form->core().SaveAlarms();
    form->RefillAlarmList();
    return form;
  }

  std::unique_ptr<TMainForm> MakeForm() {
    const Services services = ServicesWith(*store_);
    auto form = std::make_unique<TMainForm>(services, programDir_);
    form->tray().AssumeAvailable(true);
    return form;
  }

  static void SelectFirstRow(TMainForm& form) {
    const QModelIndex first = form.ListView->model()->index(0, 0);
    form.ListView->selectionModel()->select(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    form.ListView->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
  }

  static TAlarmRec FileAlarm(TMainForm& form) {
    AlarmList alarms;
    ReadAlarmsFile(form.core().Values.AlarmsFilePath, alarms);
    return alarms.at(0);
  }

  std::pair<bool, bool> Stored() {
    TSettings s;
    LoadSettings(*store_, "2.0.0", DefaultSettings(QString(), 0), s);
    return {s.AlarmsNo, s.PreAlarmsNo};
  }
};

int main(int argc, char** argv) { return RunIsolated<MainTrayTest>(argc, argv); }

#include "main_tray_test.moc"
