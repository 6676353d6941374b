// Long translations in narrow places: the alarm windows' "Next alarm" line stays readable.
#include <QApplication>
#include <QtTest>

#include "app/announcement_sound.h"
#include "fakes.h"
#include "test_environment.h"
#include "ui/alarm/alarm_form.h"
#include "ui/alarm/alarm_form2.h"
#include "ui/fitting_text.h"
#include "widget_test.h"

using namespace chimeron;
using namespace chimeron::test;

// Checks that text set in a narrow label stays inside it, first in the two real alarm windows and
// then through SetFittingText on a bare label. Before each test a weekly alarm, a clock and a
// Polish locale are set up, since long Polish day and month names make the line wide. The window
// test builds both forms over that one alarm and measures the drawn text against the label.
class FittingTextTest : public QObject, protected AlarmWindowFixture {
  Q_OBJECT

 private slots:
  void init() {
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    MakeCore();
    // The clock stands 40 seconds past the alarm's own time, so the occurrence of 19 October has
    // already come and the next one is a week on.
    fixture_->clock.Set(At(2026, 10, 19, 10, 0, 40));
    Core& core = fixture_->core;
    core.texts.AlarmForm.StrNextAlarm = QStringLiteral(u"Następny alarm");
    // Monday 19 October, weekly: the next one is "poniedziałek, 26 października 2026".
    TAlarmRec rec = MakeAlarm(At(2026, 10, 19, 10), kRepeatWeekly, QStringLiteral("Zebranie"));
    rec.RemindAfter = kFlagOn;
    core.SetAlarms({rec});
    core.Announcement.AnnouncementBusy = true;
  }
  // The default locale belongs to the whole process, so it is put back after each test.
  void cleanup() { QLocale::setDefault(QLocale::c()); }

  void nextAlarmLineFitsBothWindows() {
    TAlarmForm standard(fixture_->core, *sound_, AnnouncementOf(fixture_->core, 0, AnnouncementKind::Alarm));
    TAlarmForm2 compact(fixture_->core, *sound_, AnnouncementOf(fixture_->core, 0, AnnouncementKind::Alarm));
    for (QLabel* line : {standard.LRepeat, compact.LRepeat}) {
      QVERIFY(line->text().startsWith(QStringLiteral(u"Następny alarm: ")));
      QVERIFY2(line->fontMetrics().horizontalAdvance(line->text()) <= line->contentsRect().width(),
               qPrintable(line->text()));
    }
    QCOMPARE(compact.LRepeat->text(), QStringLiteral(u"Następny alarm: 26.10.2026"));
  }

  void theFullestChoiceThatFitsIsShownElseTheLastIsCut() {
    QLabel label;
    // The label is as wide as the second choice plus 2 pixels, so the first, longer choice cannot
    // fit.
    label.resize(label.fontMetrics().horizontalAdvance("Next alarm: 26.10.2026") + 2, 16);
    SetFittingText(&label, {"Next alarm: Monday, October 26, 2026", "Next alarm: 26.10.2026"});
    QCOMPARE(label.text(), QStringLiteral("Next alarm: 26.10.2026"));
    QVERIFY(label.toolTip().isEmpty());
    SetFittingText(&label, {"Short"});
    QCOMPARE(label.text(), QStringLiteral("Short"));
    const QString tooLong = "Następny alarm: poniedziałek, 26 października 2026 i jeszcze dalej";
    SetFittingText(&label, {tooLong});
    // U+2026 is the ellipsis that marks a cut text; the tooltip then carries the whole of it.
    QVERIFY(label.text().endsWith(QChar(0x2026)));
    QCOMPARE(label.toolTip(), tooLong);
  }

 private:
};

int main(int argc, char** argv) { return RunIsolated<FittingTextTest>(argc, argv); }

#include "fitting_text_test.moc"
