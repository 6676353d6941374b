// The standard and the compact alarm window on the offscreen platform, clicked as a user would.
#include <QApplication>
#include <QFileInfo>
#include <QSignalSpy>
#include <QScreen>
#include <QtTest>
#include <optional>
#include <utility>

#include "app/announcement_sound.h"
#include "app/command_line.h"
#include "app/terminal_commands.h"
#include "schedule/clock_tick.h"
#include "ui/alarm/alarm_windows.h"
#include "fakes.h"
#include "schedule/calendar.h"
#include "test_environment.h"
#include "ui/alarm/alarm_form.h"
#include "ui/alarm/alarm_form2.h"
#include "ui/message_boxes.h"
#include "widget_test.h"

using namespace chimeron;
using namespace chimeron::test;

namespace {

// Keeps every activation from the window it watches, as a desktop with focus-stealing
// prevention would.
class NoActivation : public QObject {
 protected:
  // Returning true ends the delivery, so the window does not learn that it became active; all
  // other events pass.
  bool eventFilter(QObject*, QEvent* event) override {
    return event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowActivate;
  }
};

// The sound calls made when the watched window got its show event and its first paint.
class CallsAtEvents : public QObject {
 public:
  // Keeps a reference, so the recorder has to outlive the filter. A filter sees an event before
  // the window does, so each copy holds the calls made before the window handled that event.
  explicit CallsAtEvents(const RecordingAudio& audio) : audio_(audio) {}
  std::optional<QStringList> atShow;
  std::optional<QStringList> atFirstPaint;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) atShow = audio_.calls;
    if (event->type() == QEvent::Paint && !atFirstPaint) atFirstPaint = audio_.calls;
    return false;
  }

 private:
  const RecordingAudio& audio_;
};

// One row for each window style: the standard (1) and the compact (2).
void AddWindowStyles() {
    QTest::addColumn<int>("style");
    QTest::newRow("standard") << 1;
    QTest::newRow("compact") << 2;
}

// Counts the windows shown or exposed.
class WindowsSeen : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Both layers are watched: a QWidget that is a window gets the show event, its QWindow gets
    // show and expose events. One window can thus count more than once, so only a count of zero
    // says something exact. Child widgets are left out.
    const bool window = watched->isWindowType() || (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow());
    if (window && (event->type() == QEvent::Show || event->type() == QEvent::Expose)) ++count;
    return false;
  }
};

// Closes the window as soon as the event loop is back after its first exposure.
class CloseAtExposure : public QObject {
 public:
  explicit CloseAtExposure(QDialog& dialog) : dialog_(dialog) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // The exchange runs only for an expose event and returns the old flag, so the first exposure
    // queues one close and later ones none. With the dialog as context, the call is dropped if the
    // dialog is destroyed first.
    if (event->type() == QEvent::Expose && !std::exchange(queued_, true))
      QTimer::singleShot(0, &dialog_, &QDialog::reject);
    return false;
  }

 private:
  QDialog& dialog_;
  bool queued_ = false;
};

}  // namespace

// Most cases set the clock, prepare an alarm with Announce and build a window class directly;
// those about the clock tick go through ClockTick and AlarmWindows instead. Countdowns are driven
// by calling TimerAlarmTimer, so they need no waiting. Sound calls land in audio_ in the order
// they are made, and answers are checked in the core's alarms and, where saving matters, in the
// file. Clock and settings are set before the window is built; later changes of the clock stand
// for time that passes while it is open.
class AlarmFormsTest : public QObject, protected AlarmWindowFixture {
  Q_OBJECT

 private slots:
  // 40 seconds past the 10:00 that most cases use: the alarm is due and its minute still runs, so
  // a result counted from the full minute differs from one counted from the second.
  void init() {
    MakeCore();
    clock().Set(At(2026, 12, 14, 10, 0, 40));
  }

  void standardWindowShowsWhatTheKindNeeds_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<char>("repeat");
    QTest::addColumn<bool>("deleteBox");
    QTest::addColumn<bool>("nextLine");
    QTest::addColumn<bool>("remindBox");
    QTest::addColumn<QString>("deleteText");
    QTest::newRow("one-time alarm") << int(AnnouncementKind::Alarm) << kRepeatNone << true << false << true << "Delete";
    QTest::newRow("daily alarm") << int(AnnouncementKind::Alarm) << kRepeatDaily << false << true << true << "Delete";
    // The alarm repeats here, yet the delete box appears, under another caption: it passes over
    // the coming alarm, as beforeReminderSkipsTheComingAlarm shows, and does not delete the
    // record.
    QTest::newRow("before-reminder") << int(AnnouncementKind::Before) << kRepeatDaily << true << false << false
                                     << "Do not show alarm";
    QTest::newRow("one-time after-reminder") << int(AnnouncementKind::After) << kRepeatNone << true << false << true
                                             << "Delete";
    QTest::newRow("weekly after-reminder") << int(AnnouncementKind::After) << kRepeatWeekly << false << true << true
                                           << "Delete";
  }
  void standardWindowShowsWhatTheKindNeeds() {
    QFETCH(int, kind);
    QFETCH(char, repeat);
    QFETCH(bool, deleteBox);
    QFETCH(bool, nextLine);
    QFETCH(bool, remindBox);
    QFETCH(QString, deleteText);
    Announce(MakeAlarm(At(2026, 12, 14, 10), repeat, QStringLiteral("Bake the bread")), AnnouncementKind(kind));
    TAlarmForm form(core(), *sound_, announced_);
    // The form is not shown, so isVisible would be false for each control; isHidden tells what the
    // form itself hid.
    QCOMPARE(!form.CBDelete->isHidden(), deleteBox);
    QCOMPARE(!form.LRepeat->isHidden(), nextLine);
    QCOMPARE(!form.CBAlarmPo->isHidden(), remindBox);
    QCOMPARE(form.CBDelete->text(), deleteText);
    QCOMPARE(form.RichEdit->toPlainText(), QStringLiteral("Bake the bread"));
    QCOMPARE(form.BtnOk->text(), QStringLiteral("((( OK )))"));
    if (nextLine) QVERIFY(form.LRepeat->text().startsWith("Next alarm: "));
    QVERIFY(audio_->calls.isEmpty());  // nothing rings before the window is on screen
  }

  void soundStartsOnceTheWindowIsOnScreen_data() {
    AddWindowStyles();
  }
  void soundStartsOnceTheWindowIsOnScreen() {
    QFETCH(int, style);
    Announce(MakeAlarm(At(2026, 12, 14, 10), kRepeatNone), AnnouncementKind::Alarm);
    std::unique_ptr<QDialog> form;
    if (style == 1)
      form = std::make_unique<TAlarmForm>(core(), *sound_, announced_);
    else
      form = std::make_unique<TAlarmForm2>(core(), *sound_, announced_);
    CallsAtEvents seen(*audio_);
    form->installEventFilter(&seen);
    QStringList callsWhenSounding;
    static_cast<AnnouncementDialog*>(form.get())->WhenSounding([&] { callsWhenSounding = audio_->calls; });
    form->show();
    QTRY_VERIFY(audio_->calls.contains("play"));
    QCOMPARE(seen.atShow, QStringList());
    // The file opens while the window paints; it plays once the window is painted.
    const QString file = core().Settings.SoundFile1;
    QCOMPARE(seen.atFirstPaint, QStringList({"close", "prepare " + file}));
    // The first two calls were checked at the paint, so mid(2) leaves what came after it: the
    // volume is set before the file opens and plays.
    QCOMPARE(audio_->calls.mid(2), QStringList({"volume 65500", "open " + file, "play"}));
    QCOMPARE(callsWhenSounding, audio_->calls);
    form->reject();
    QVERIFY(audio_->calls.contains("close"));
  }

  // Drawn off screen a few seconds ahead of its minute: nothing appears, rings or changes.
  void rehearsalShowsAndSoundsNothing_data() {
    AddWindowStyles();
  }
  void rehearsalShowsAndSoundsNothing() {
    QFETCH(int, style);
    Announce(MakeAlarm(At(2026, 12, 14, 10), kRepeatNone, QStringLiteral("Bake the bread")), AnnouncementKind::Alarm);
    const AlarmList alarms = core().Alarms;
    WindowsSeen seen;
    // A filter on the application sees the events of all objects in the main thread, so windows
    // the case has no pointer to are counted as well.
    qApp->installEventFilter(&seen);
    CountingScreenSaver screenSaver;
    AlarmWindows windows(core(), *sound_, screenSaver);
    windows.Rehearse(style, announced_);
    QVERIFY(HandlePendingEvents());
    qApp->removeEventFilter(&seen);
    QCOMPARE(seen.count, 0);
    QVERIFY(audio_->calls.isEmpty());
    QCOMPARE(screenSaver.calls, 0);
    QCOMPARE(core().Alarms, alarms);
    QVERIFY(!QFileInfo::exists(fixture_->AlarmsPath()));
  }

  void windowClosedBeforeItWasOnScreenPlaysNothing() {
    Announce(MakeAlarm(At(2026, 12, 14, 10), kRepeatNone), AnnouncementKind::Alarm);
    TAlarmForm form(core(), *sound_, announced_);
    bool sounding = false;
    form.WhenSounding([&] { sounding = true; });
    form.show();
    // The click comes before the event loop runs again after show, so the window closes before it
    // could start its sound. The events handled next must not start it after all.
    form.BtnOk->click();
    QVERIFY(HandlePendingEvents());
    QVERIFY(audio_->calls.isEmpty());
    QVERIFY(!sounding);
  }

  // Closed between its first exposure and its sound, as a quick click or another program can
  // do: the file opened for it is let go, and nothing plays.
  void windowClosedWhileItsSoundOpensLetsTheFileGo() {
    Announce(MakeAlarm(At(2026, 12, 14, 10), kRepeatNone), AnnouncementKind::Alarm);
    TAlarmForm form(core(), *sound_, announced_);
    form.show();
    // Filters run newest first: this close is queued ahead of the window's start of its sound.
    CloseAtExposure closer(form);
    form.windowHandle()->installEventFilter(&closer);
    QTRY_VERIFY(form.isHidden());
    QVERIFY(HandlePendingEvents());
    // The second close lets go of the prepared file; no volume, open or play call follows the
    // preparation.
    QCOMPARE(audio_->calls, QStringList({"close", "prepare " + core().Settings.SoundFile1, "close"}));
  }

  // The tick's changes are written and the screen saver is held off once the window is up and
  // sounding, not before: neither holds the window up.
  void tickSavesOnceTheWindowSounds() {
    // 9:45 is 10:00 less the 15 minutes of the before-reminder, so this tick opens the window for
    // the reminder and not for the alarm.
    clock().Set(At(2026, 12, 14, 9, 45));
    TAlarmRec rec = MakeAlarm(At(2026, 12, 14, 10), kRepeatNone, QStringLiteral("dentist"));
    rec.RemindBefore = kFlagOn;
    rec.BeforeMinutes = 15;
    core().SetAlarms({rec});
    GiveEveryKindASound();
    CountingScreenSaver screenSaver;
    AlarmWindows windows(core(), *sound_, screenSaver);
    ClockTick tick(core(), windows);
    tick.TimerTimer();
    // The tick has returned with the window up, before the event loop has shown it.
    const QPointer<AnnouncementDialog> opened = OpenAlarmWindow();
    auto* window = qobject_cast<TAlarmForm*>(opened.data());
    QVERIFY(window);
    QVERIFY(!audio_->calls.contains("play"));
    QCOMPARE(screenSaver.calls, 0);
    QVERIFY(!QFileInfo::exists(fixture_->AlarmsPath()));
    QTRY_VERIFY(audio_->calls.contains("play"));
    QCOMPARE(screenSaver.calls, 1);
    QCOMPARE(fixture_->FileAlarms().at(0).BeforeDone, kFlagOn);
    window->BtnOkClick();
    // The window is deleted after it closes, not just hidden, and the guarded pointer turns null
    // then. The screen saver count stays at 1, so closing makes no further call.
    QTRY_VERIFY(opened.isNull());
    QCOMPARE(screenSaver.calls, 1);
  }

  void counterTexts() {
    // From 11 December 8:00:40 to 14 December 10:00:40 it is 3 days and 2 hours to the second.
    Announce(MakeAlarm(At(2026, 12, 11, 8, 0, 40), kRepeatNone), AnnouncementKind::Alarm);
    QCOMPARE(TAlarmForm(core(), *sound_, announced_).LTimeUp->text(), QStringLiteral("Passed: 3 days and 2:00:00"));

    // At 9:45:00.400 there are 14 minutes and 59.6 seconds left, shown as 0:14:59: the part of a
    // second is cut, not rounded. One second later 14:58.6 gives 0:14:58.
    clock().Set(At(2026, 12, 14, 9, 45, 0, 400));
    Announce(MakeAlarm(At(2026, 12, 14, 10), kRepeatNone), AnnouncementKind::Before);
    TAlarmForm before(core(), *sound_, announced_);
    QCOMPARE(before.LTimeUp->text(), QStringLiteral("Remains: 0:14:59"));
    clock().Set(At(2026, 12, 14, 9, 45, 1, 400));
    before.TimerAlarmTimer();
    QCOMPARE(before.LTimeUp->text(), QStringLiteral("Remains: 0:14:58"));
  }

  // A key typed for another program must not answer the alarm: Escape never closes the window
  // and Enter acts only on a focused button.
  void keysAnswerOnlyThroughAFocusedButton() {
    TAlarmRec rec = MakeAlarm(At(2026, 12, 14, 10), kRepeatNone);
    // The reminder has to be on: that ticks CBAlarmPo and enables SEAlarmPo, and a disabled
    // control could not take the focus in the loop below.
    rec.RemindAfter = kFlagOn;
    Announce(rec, AnnouncementKind::Alarm);
    TAlarmForm form(core(), *sound_, announced_);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    for (int i = 0; i < 3; ++i) form.TimerAlarmTimer();  // the OK countdown is over
    for (QWidget* control : std::initializer_list<QWidget*>{form.CBAlarmPo, form.SEAlarmPo, form.CBDelete, form.BtnOk}) {
      control->setFocus();
      QVERIFY(control->hasFocus());
      for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        // Enter on the focused OK button is the one answer allowed. It would close the window, so
        // it is tried only after the loop.
        if (control == form.BtnOk && key != Qt::Key_Escape) continue;
        QTest::keyClick(QApplication::focusWidget(), key);
        QVERIFY2(form.isVisible(), qPrintable(control->metaObject()->className() + QStringLiteral(" %1").arg(key)));
      }
    }
    QCOMPARE(core().Alarms.size(), std::size_t(2));
    QTest::keyClick(form.BtnOk, Qt::Key_Return);
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Accepted));
  }

  void compactColoursFollowTheSetting_data() {
    QTest::addColumn<bool>("colours");
    QTest::newRow("colours on") << true;
    QTest::newRow("colours off") << false;
  }
  void compactColoursFollowTheSetting() {
    QFETCH(bool, colours);
    SetSetting(core(), &TSettings::WindowBGColors, colours);
    // A single narrow letter keeps the text away from the point sampled at 240, 100.
    TAlarmRec rec = MakeAlarm(At(2026, 12, 14, 10), kRepeatNone, QStringLiteral("i"));
    rec.RemindAfter = kFlagOn;
    Announce(rec, AnnouncementKind::After);
    TAlarmForm2 form(core(), *sound_, announced_);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage shot = form.grab().toImage();
    const QColor window = QApplication::palette().color(QPalette::Window);
    const QColor body = colours ? QColor(255, 198, 198) : window;
    const QColor minutes = colours ? QColor(255, 198, 198) : window;
    // Inside the text frame, well right of the text; inside the minutes box, left of its digits.
    QCOMPARE(shot.pixelColor(240, 100), body);
    QCOMPARE(shot.pixelColor(form.Edit->x() + 3, form.Edit->y() + form.Edit->height() / 2), minutes);
    QCOMPARE(shot.pixelColor(1, 1), QColor(255, 0, 0));  // the frame keeps the kind's colour
  }

  void compactKeepsTheNumberAcrossOffAndOn() {
    TAlarmRec rec = MakeAlarm(At(2026, 12, 14, 10), kRepeatNone);
    rec.RemindAfter = kFlagOn;
    Announce(rec, AnnouncementKind::Alarm);
    TAlarmForm2 form(core(), *sound_, announced_);
    // Five steps up lead to 20. Left then switches the reminder off, which puts 15 in the record,
    // and Left again switches it on: the 20 must come back from the window, as the record no
    // longer has it.
    for (int i = 0; i < 5; ++i) QTest::keyClick(&form, Qt::Key_Up);
    QTest::keyClick(&form, Qt::Key_Left);
    QCOMPARE(core().Alarms[0].RemindAfter, kFlagOff);
    QCOMPARE(core().Alarms[0].AfterMinutes, 15);
    QTest::keyClick(&form, Qt::Key_Left);
    QCOMPARE(core().Alarms[0].RemindAfter, kFlagOn);
    QCOMPARE(core().Alarms[0].AfterMinutes, 20);
    QCOMPARE(form.Edit->text(), QStringLiteral("20"));
  }

  void compactDownAndWheelDownWorkAbove180() {
    TAlarmRec rec = MakeAlarm(At(2026, 12, 14, 10), kRepeatNone);
    rec.RemindAfter = kFlagOn;
    // 720 lies above the 180 at which Up stops for smaller numbers. Up must leave it and not pull
    // it down to 180, while Down counts on from it, 720 to 719.
    rec.AfterMinutes = 720;
    Announce(rec, AnnouncementKind::After);
    TAlarmForm2 form(core(), *sound_, announced_);
    form.show();
    QTest::keyClick(&form, Qt::Key_Up);
    QCOMPARE(core().Alarms[0].AfterMinutes, 720);
    QTest::keyClick(&form, Qt::Key_Down);
    QCOMPARE(core().Alarms[0].AfterMinutes, 719);
    const QPoint inside = form.frameGeometry().center();
    // The event carries its position both in the window and on the screen; -120 is one notch down,
    // which takes 719 to 718.
    QWheelEvent wheel(form.mapFromGlobal(inside), inside, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&form, &wheel);
    QCOMPARE(core().Alarms[0].AfterMinutes, 718);
    QCOMPARE(form.Edit->text(), QStringLiteral("718"));
  }

  // Shown without being activated (a desktop that keeps the focus where it was), the window
  // still rises into the corner.
  void compactSlidesInWhenShown() {
    Announce(MakeAlarm(At(2026, 12, 14, 10), kRepeatNone), AnnouncementKind::Alarm);
    TAlarmForm2 form(core(), *sound_, announced_);
    NoActivation desktop;
    form.installEventFilter(&desktop);
    form.show();
    const QRect area = form.screen()->availableGeometry();
    // QRect::right and bottom name the last pixel inside, hence the + 1: at the end of the slide
    // the window's right and lower edges are flush with the free area of the screen.
    const QPoint corner(area.right() + 1 - form.width(), area.bottom() + 1 - form.height());
    // The slide runs on the event loop: other work (the clock tick, a QUIT) goes on meanwhile.
    bool otherWorkRan = false;
    QTimer::singleShot(0, this, [&] { otherWorkRan = true; });
    QTRY_VERIFY(otherWorkRan);
    // When the queued work has run, the slide must still be under way; a slide that blocked the
    // event loop would already have reached the corner.
    QVERIFY(form.pos() != corner);
    QTRY_COMPARE(form.pos(), corner);
  }

  void okIsKeptAwayForThreeSecondsOfEachActivation() {
    TAlarmRec rec = MakeAlarm(At(2026, 12, 14, 10), kRepeatNone);
    rec.AfterMinutes = 1;
    Announce(rec, AnnouncementKind::Alarm);
    TAlarmForm form(core(), *sound_, announced_);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.LRemindMinutes->text(), QStringLiteral("minute from now on"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Alarm"));
    QVERIFY(!form.BtnOk->hasFocus());
    QStringList captions;
    for (int i = 0; i < 3; ++i) {
      // Each tick takes one pair of brackets off: ((( OK ))) at the start, plain OK after the
      // third. Until then the button must not hold the focus; afterwards Tab can reach it.
      form.TimerAlarmTimer();
      captions.append(form.BtnOk->text());
    }
    QCOMPARE(captions, QStringList({"(( OK ))", "( OK )", "OK"}));
    QVERIFY(form.BtnOk->focusPolicy() & Qt::TabFocus);
    form.SEAlarmPo->setValue(2);
    QCOMPARE(form.LRemindMinutes->text(), QStringLiteral("minutes from now on"));
  }

  void titleCanBeSwitchedOff() {
    SetSetting(core(), &TSettings::WindowTitle, false);
    Announce(MakeAlarm(At(2026, 12, 14, 10), kRepeatNone), AnnouncementKind::Alarm);
    TAlarmForm form(core(), *sound_, announced_);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(form.windowTitle().isEmpty());
  }

  void okWithDeleteRemovesTheRecordAndStopsTheSound() {
    Announce(MakeAlarm(At(2026, 12, 14, 10), kRepeatNone, QStringLiteral("gone")), AnnouncementKind::Alarm);
    // Taken before the window opens, since sounding sets a volume of its own. Closing has to put
    // this one back as its last sound call, compared in the low 16 bits.
    const std::uint32_t volumeBefore = audio_->volume;
    TAlarmForm form(core(), *sound_, announced_);
    form.show();
    QTRY_VERIFY(audio_->calls.contains("play"));
    form.CBDelete->click();
    QVERIFY(!form.CBAlarmPo->isEnabled());
    form.BtnOk->click();
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(core().Alarms.size(), std::size_t(1));
    QCOMPARE(fixture_->LogLines().size(), 1);
    QCOMPARE(audio_->calls.last(), QStringLiteral("volume %1").arg(volumeBefore & 0xFFFF));
    QVERIFY(!sound_->RepeatSound);
  }

  void remindMe720MinutesFromTheCurrentMinute() {
    Announce(MakeAlarm(At(2026, 12, 14, 10), kRepeatDaily), AnnouncementKind::Alarm);
    TAlarmForm form(core(), *sound_, announced_);
    QVERIFY(!form.SEAlarmPo->isEnabled());
    form.CBAlarmPo->click();
    QVERIFY(form.SEAlarmPo->isEnabled());
    // 720 minutes are 12 hours. The clock shows 10:00:40, but the count starts at 10:00, so the
    // reminder falls on 22:00.
    form.SEAlarmPo->setValue(720);
    form.BtnOk->click();
    QCOMPARE(Format(core().Alarms[0].AfterDate), QStringLiteral("2026-12-14 22:00"));
    QCOMPARE(core().Alarms[0].RemindAfter, kFlagOn);
  }

  void remindMeCannotBeChangedWhenRemindersAreOff() {
    SetSetting(core(), &TSettings::PreAlarmsNo, true);
    TAlarmRec rec = MakeAlarm(At(2026, 12, 14, 10), kRepeatNone);
    rec.RemindAfter = kFlagOn;
    Announce(rec, AnnouncementKind::Alarm);
    TAlarmForm form(core(), *sound_, announced_);
    QVERIFY(form.CBAlarmPo->isChecked());
    QVERIFY(!form.CBAlarmPo->isEnabled());
  }

  void beforeReminderSkipsTheComingAlarm() {
    clock().Set(At(2026, 12, 14, 9, 45));
    Announce(MakeAlarm(At(2026, 12, 14, 10), kRepeatDaily), AnnouncementKind::Before);
    TAlarmForm form(core(), *sound_, announced_);
    form.CBDelete->click();
    form.BtnOk->click();
    // The daily alarm of the 14th is passed over, and the record lives on with the 15th as its
    // next date.
    QCOMPARE(Format(core().Alarms[0].AlarmDate), QStringLiteral("2026-12-15 10:00"));
  }

  void beforeReminderClosesItselfWhenTheAlarmIsDue() {
    clock().Set(At(2026, 12, 14, 9, 59, 59));
    Announce(MakeAlarm(At(2026, 12, 14, 10), kRepeatDaily), AnnouncementKind::Before);
    TAlarmForm form(core(), *sound_, announced_);
    form.show();
    QTRY_VERIFY(audio_->calls.contains("play"));
    form.TimerAlarmTimer();
    QVERIFY(form.isVisible());
    clock().Set(At(2026, 12, 14, 10, 0, 0, 200));
    form.TimerAlarmTimer();
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Rejected));
    // Closing by itself is no answer: the tick at 9:59:59 leaves the window open, the one at
    // 10:00:00.200 rejects it, and the alarm keeps its date, unlike after the delete box in the
    // case above.
    QCOMPARE(Format(core().Alarms[0].AlarmDate), QStringLiteral("2026-12-14 10:00"));
    QVERIFY(audio_->calls.contains("close"));
  }

  void compactUpAndDownStayWithinTheirLimits() {
    TAlarmRec rec = MakeAlarm(At(2026, 12, 14, 10), kRepeatNone);
    rec.RemindAfter = kFlagOn;
    rec.AfterMinutes = 180;
    Announce(rec, AnnouncementKind::Alarm);
    {
      TAlarmForm2 form(core(), *sound_, announced_);
      QTest::keyClick(&form, Qt::Key_Up);
      QCOMPARE(core().Alarms[0].AfterMinutes, 180);
      QTest::keyClick(&form, Qt::Key_Down);
      QCOMPARE(form.Edit->text(), QStringLiteral("179"));
      QCOMPARE(core().Alarms[0].AfterMinutes, 179);
    }
    rec.AfterMinutes = 1;
    Announce(rec, AnnouncementKind::Alarm);
    TAlarmForm2 form(core(), *sound_, announced_);
    QTest::keyClick(&form, Qt::Key_Down);
    QCOMPARE(core().Alarms[0].AfterMinutes, 1);

    QTest::keyClick(&form, Qt::Key_Right);  // reminder off: Up and Down do nothing
    QCOMPARE(core().Alarms[0].RemindAfter, kFlagOff);
    QTest::keyClick(&form, Qt::Key_Up);
    // Switching the reminder off put 15 in the record; Up must not turn it into 16.
    QCOMPARE(core().Alarms[0].AfterMinutes, 15);
    QTest::keyClick(&form, Qt::Key_Escape);
    // Unlike the standard window, the compact one closes on Escape, with 0, the value of
    // QDialog::Rejected.
    QCOMPARE(form.result(), 0);
  }

  void compactMiddleClickArmsAReminderThatTheLeftClickSets() {
    TAlarmRec rec = MakeAlarm(At(2026, 12, 14, 10), kRepeatDaily);
    rec.AfterMinutes = 25;
    Announce(rec, AnnouncementKind::Alarm);
    TAlarmForm2 form(core(), *sound_, announced_);
    QVERIFY(form.Edit->isHidden());
    QTest::mouseClick(form.LBody, Qt::MiddleButton);
    QVERIFY(!form.Edit->isHidden());
    QCOMPARE(form.Edit->text(), QStringLiteral("25"));
    clock().Set(At(2026, 12, 14, 10, 2, 30));
    QTest::mouseClick(form.LTimeUp, Qt::LeftButton);
    // 10:02:30 counts as 10:02, and 25 minutes on is 10:27.
    QCOMPARE(Format(core().Alarms[0].AfterDate), QStringLiteral("2026-12-14 10:27"));
    // A second quick click while the window fades changes nothing more.
    clock().Set(At(2026, 12, 14, 10, 3, 30));
    // A minute later the same click would give 10:28, so an unchanged 10:27 shows that it was
    // ignored. The result is awaited, because the window is accepted only after the fade.
    form.CompactClick(Qt::LeftButton);
    QCOMPARE(Format(core().Alarms[0].AfterDate), QStringLiteral("2026-12-14 10:27"));
    QTRY_COMPARE(form.result(), int(QDialog::Accepted));
  }

  void compactBeforeReminder() {
    clock().Set(At(2026, 12, 14, 9, 45));
    Announce(MakeAlarm(At(2026, 12, 14, 10), kRepeatDaily), AnnouncementKind::Before);
    TAlarmForm2 form(core(), *sound_, announced_);
    // The middle click, which arms a reminder in an alarm's window, must do nothing in the window
    // of a before-reminder.
    QTest::mouseClick(form.LBody, Qt::MiddleButton);
    QCOMPARE(core().Alarms[0].RemindAfter, kFlagOff);
    QTest::keyClick(&form, Qt::Key_Left);  // arms an after-reminder even here
    QCOMPARE(core().Alarms[0].RemindAfter, kFlagOn);
    QVERIFY(!form.Edit->isHidden());
    // The right click passes over the coming alarm, from the 14th to the 15th, and clears the
    // reminder that the Left key armed.
    QTest::mouseClick(form.LCaption, Qt::RightButton);
    QCOMPARE(Format(core().Alarms[0].AlarmDate), QStringLiteral("2026-12-15 10:00"));
    QCOMPARE(core().Alarms[0].RemindAfter, kFlagOff);
  }

  void compactWheelCountsOnlyOverTheWindow() {
    TAlarmRec rec = MakeAlarm(At(2026, 12, 14, 10), kRepeatNone);
    rec.RemindAfter = kFlagOn;
    rec.AfterMinutes = 20;
    Announce(rec, AnnouncementKind::Alarm);
    TAlarmForm2 form(core(), *sound_, announced_);
    form.show();
    const QPoint inside = form.frameGeometry().center();
    const QPoint outside = form.frameGeometry().topLeft() - QPoint(50, 50);
    // Both events are sent to the window itself, so only the position they carry tells them apart.
    // If both counted, 20 would become 22.
    for (const QPoint& at : {outside, inside}) {
      QWheelEvent wheel(form.mapFromGlobal(at), at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QApplication::sendEvent(&form, &wheel);
    }
    QCOMPARE(core().Alarms[0].AfterMinutes, 21);
  }

  // An alarm added from the terminal while a window is open sorts in before the announced one:
  // the window goes on showing its own alarm, and "remind me in 5 minutes" reaches that alarm.
  void terminalAddWhileAWindowIsOpenLeavesItItsOwnAlarm_data() { AddWindowStyles(); }
  void terminalAddWhileAWindowIsOpenLeavesItItsOwnAlarm() {
    QFETCH(int, style);
    clock().Set(At(2026, 12, 14, 10, 0, 20));
    SetSetting(core(), &TSettings::WindowStyle, style);
    TAlarmRec tea = MakeAlarm(At(2026, 12, 14, 10), kRepeatDaily, QStringLiteral("Tea"));
    tea.AfterMinutes = 5;
    // The list starts with Tea alone, so the window opens for index 0, the place that Coffee takes
    // later.
    core().SetAlarms({tea});
    CountingScreenSaver screenSaver;
    AlarmWindows windows(core(), *sound_, screenSaver);
    ClockTick tick(core(), windows);
    tick.TimerTimer();
    const QPointer<AnnouncementDialog> window = OpenAlarmWindow();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // Goes through the parser and the request as a terminal call would. 9:30 sorts before 10:00,
    // so Tea moves from index 0 to 1, and a window that held on to the index would answer Coffee.
    const TerminalAnswer added =
        AnswerTerminalRequest(core(), TerminalRequest(ParseCommandLine({"--add", "2026-12-14 09:30", "Coffee"})));
    QCOMPARE(added.status, kExitDone);
    QCOMPARE(ContentText(fixture_->FileAlarms().at(0)), QStringLiteral("Coffee"));
    QCOMPARE(ContentText(core().Alarms.at(0)), QStringLiteral("Coffee"));
    QVERIFY(window);

    clock().Set(At(2026, 12, 14, 10, 2, 10));
    // The standard window is answered by ticking the box and confirming, the compact one by a
    // middle click that arms and a left click that sets. Both must lead to the same records: 10:02
    // plus 5 minutes is 10:07.
    if (auto* standard = qobject_cast<TAlarmForm*>(window.data())) {
      QCOMPARE(standard->RichEdit->toPlainText(), QStringLiteral("Tea"));
      standard->CBAlarmPo->click();
      standard->BtnOkClick();
    } else {
      auto* compact = qobject_cast<TAlarmForm2*>(window.data());
      QCOMPARE(compact->LBody->text(), QStringLiteral("Tea"));
      QTest::mouseClick(compact->LBody, Qt::MiddleButton);
      QTest::mouseClick(compact->LBody, Qt::LeftButton);
    }
    QTRY_VERIFY(window.isNull());
    QCOMPARE(core().Alarms.size(), std::size_t(2));
    // Looking the first record up by its own Id must lead back to it; its reminder is still off,
    // so the answer did not land here.
    const TAlarmRec& coffee = core().Alarms[std::size_t(core().IndexOfAlarm(core().Alarms[0].Id))];
    QCOMPARE(ContentText(coffee), QStringLiteral("Coffee"));
    QCOMPARE(coffee.RemindAfter, kFlagOff);
    const TAlarmRec& answered = core().Alarms[1];
    QCOMPARE(ContentText(answered), QStringLiteral("Tea"));
    QCOMPARE(answered.RemindAfter, kFlagOn);
    QCOMPARE(Format(answered.AfterDate), QStringLiteral("2026-12-14 10:07"));
    QCOMPARE(Format(answered.AlarmDate), QStringLiteral("2026-12-15 10:00"));  // moved on once closed
    QCOMPARE(fixture_->FileAlarms(), core().Alarms);
  }

  // A question that waits for its answer blocks only the main window: an alarm window that opens
  // meanwhile takes clicks, and is answered before the question is.
  void anAlarmWindowThatOpensDuringAQuestionTakesClicks() {
    MessageBoxes boxes;
    core().SetAlarms({MakeAlarm(At(2026, 12, 14, 10), kRepeatNone, QStringLiteral("Tea"))});
    GiveEveryKindASound();
    CountingScreenSaver screenSaver;
    AlarmWindows windows(core(), *sound_, screenSaver);
    ClockTick tick(core(), windows);
    QPointer<AnnouncementDialog> opened;
    bool answeredDuringQuestion = false;
    // Question does not return until it is answered, so the tick and the clicks are set up
    // beforehand and run in the event loop that Question keeps going.
    QTimer::singleShot(0, this, [&] {
      tick.TimerTimer();
      opened = OpenAlarmWindow();
    });
    const auto closeQuestion = [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) box->reject();
    };
    // A click the question blocks leaves the window open: after a while the question is closed
    // all the same, and the case fails.
    int clicks = 0;
    QTimer step;
    connect(&step, &QTimer::timeout, this, [&] {
      auto* window = qobject_cast<TAlarmForm*>(opened.data());
      if (window && window->isVisible() && window->windowHandle()->isExposed()) {
        // Through the window system, which drops the clicks on a window a modal one blocks.
        const QPoint ok = window->BtnOk->mapTo(window, window->BtnOk->rect().center());
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, ok);
        // Null is asked first: after the click the window may already be deleted, and then the
        // plain pointer must not be used.
        answeredDuringQuestion = opened.isNull() || !window->isVisible();
        // At one click every 20 ms the 101st comes after about two seconds; then the question is
        // closed although the alarm window is still open.
        if (answeredDuringQuestion || ++clicks > 100) closeQuestion();
      }
    });
    step.start(20);
    boxes.Question(QStringLiteral("Chimeron"), QStringLiteral("Go on?"));
    step.stop();
    QVERIFY(answeredDuringQuestion);
    QTRY_VERIFY(!core().Announcement.AnnouncementBusy);
  }

 private:
  // Puts the record at index 0, where the cases look for it, and a later alarm behind it, so that
  // a deletion leaves one record and not an empty list. It also raises the busy flag and gives the
  // kinds a sound. It has to run before a window is built, since the window is given announced_; a
  // second call replaces both the alarms and announced_.
  void Announce(const TAlarmRec& rec, AnnouncementKind kind) {
    core().SetAlarms({rec, MakeAlarm(At(2026, 12, 31, 12), kRepeatNone, QStringLiteral("another"))});
    announced_ = AnnouncementOf(core(), 0, kind);
    core().Announcement.AnnouncementBusy = true;
    GiveEveryKindASound();
  }
  void GiveEveryKindASound() {
    const QString sound = fixture_->dir_.path() + "/chime.wav";
    // The recording audio only notes the calls, so one byte that is no sound will do as the file.
    // All three kinds get the same path, so the expected file name does not depend on which kind
    // rings.
    WriteFile(sound, "x");
    core().UpdateSettings([&sound](TSettings& s) {
      s.SoundFile1 = s.SoundFile2 = s.SoundFile3 = sound;
      s.SoundPlay1 = s.SoundPlay2 = s.SoundPlay3 = true;
    });
  }

  Announcement announced_;
};

int main(int argc, char** argv) { return RunIsolated<AlarmFormsTest>(argc, argv); }

#include "alarm_forms_test.moc"
