// The alarm windows as the user sees them, for every window kind in every shipped language and a
// few locales: the fonts of the layout, the colours behind the check boxes, and the "Next alarm"
// line shown whole in both windows.
#include <QApplication>
#include <QFontInfo>
#include <QtTest>

#include "app/announcement_sound.h"
#include "fakes.h"
#include "i18n/profile_file.h"
#include "i18n/text_keys.h"
#include "test_environment.h"
#include "ui/alarm/alarm_form.h"
#include "ui/alarm/alarm_form2.h"
#include "ui/alarm/window_kinds.h"
#include "widget_test.h"

using namespace chimeron;
using namespace chimeron::test;

namespace {

struct ShownKind {
  const char* name;
  AnnouncementKind kind;
  char repeat;
};

// Every layout of the windows: one-time and repeating alarms and both reminders.
constexpr ShownKind kAnnouncements[] = {{"one-time alarm", AnnouncementKind::Alarm, kRepeatNone},
                                           {"weekly alarm", AnnouncementKind::Alarm, kRepeatWeekly},
                                           {"before-reminder", AnnouncementKind::Before, kRepeatWeekly},
                                           {"weekly after-reminder", AnnouncementKind::After, kRepeatWeekly}};

// The size of the font the widget draws with, to the nearest point: fonts are drawn in whole
// pixels, so 13 points become 17 pixels, or 12.75 points at 96 dots per inch.
int Points(const QWidget* widget) { return qRound(QFontInfo(widget->font()).pointSizeF()); }

// The label shows all of its text on one line, within its own width.
bool ShownWhole(const QLabel* label) {
  return label->toolTip().isEmpty() && label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width();
}

// The colour behind a check box's caption, right of its text.
QColor ColourBehind(const QImage& shot, const QCheckBox* box) {
  return shot.pixelColor(box->geometry().right() - 2, box->geometry().center().y());
}

}  // namespace

class AlarmLooksTest : public QObject, protected AlarmWindowFixture {
  Q_OBJECT

 private slots:
  void cleanup() { QLocale::setDefault(QLocale::c()); }

  void windowsInEveryLanguage_data() {
    QTest::addColumn<QString>("languageFile");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("colours");
    const std::pair<const char*, const char*> languages[] = {
        {"English.lng", "en_US"}, {"English.lng", "C"}, {"Polski.lng", "pl_PL"}, {"Srpski (latinica).lng", "sr_Latn_RS"}};
    for (const auto& [file, locale] : languages) {
      for (const bool colours : {true, false})
        QTest::addRow("%s %s colours %s", file, locale, colours ? "on" : "off") << file << locale << colours;
    }
  }
  void windowsInEveryLanguage() {
    QFETCH(QString, languageFile);
    QFETCH(QString, locale);
    QFETCH(bool, colours);
    QLocale::setDefault(QLocale(locale));
    MakeCore();
    ReadTexts(ProfileFile::Load(QStringLiteral(CHIMERON_LANGUAGES "/") + languageFile), LanguageKeys(), core().texts);
    SetSetting(core(), &TSettings::WindowBGColors, colours);
    // Wednesday, a day late: the longest counter, a long weekday and a long next date.
    clock().Set(At(2026, 10, 29, 12, 0, 40));
    for (const ShownKind& a : kAnnouncements) {
      Announce(a);
      const QString row = QString::fromLatin1(a.name);
      TAlarmForm standard(core(), *sound_, AnnouncementOf(core(), 0, a.kind));
      standard.show();
      QVERIFY(QTest::qWaitForWindowExposed(&standard));
      CheckStandardFonts(standard, row);
      CheckDateRow(standard, row);
      CheckCheckBoxColours(standard, a.kind, colours, row);
      CheckNextAlarmLine(standard.LRepeat, row);

      TAlarmForm2 compact(core(), *sound_, AnnouncementOf(core(), 0, a.kind));
      compact.show();
      QVERIFY(QTest::qWaitForWindowExposed(&compact));
      QCOMPARE(Points(compact.LBody), 8);
      QCOMPARE(Points(compact.LCaption), 10);
      QVERIFY(compact.LCaption->font().bold());
      CheckNextAlarmLine(compact.LRepeat, row);
      if (compact.LRepeat->isVisible() && compact.Edit->isVisible()) {
        const int textEnd = compact.LRepeat->x() + compact.LRepeat->fontMetrics().horizontalAdvance(compact.LRepeat->text());
        QVERIFY2(textEnd < compact.Edit->x(), qPrintable(row + ": " + compact.LRepeat->text()));
      }
    }
  }

 private:
  void Announce(const ShownKind& a) {
    TAlarmRec rec = MakeAlarm(At(2026, 10, 28, 12), a.repeat, QStringLiteral("Call the plumber about the kitchen sink"));
    rec.RemindAfter = kFlagOn;
    core().SetAlarms({rec});
    core().Announcement.AnnouncementBusy = true;
  }

  // The text and the date row in 13 points (the row smaller only where it cannot fit), the rest
  // of the window in the design's 8 points.
  void CheckStandardFonts(const TAlarmForm& form, const QString& row) {
    QCOMPARE(Points(form.RichEdit), 13);
    for (const QWidget* w : std::initializer_list<const QWidget*>{form.LTime, form.LDay})
      QVERIFY2(w->font() == form.LDate->font(), qPrintable(row));
    QVERIFY2(Points(form.LDate) >= 12 && Points(form.LDate) <= 13, qPrintable(row));
    QVERIFY(!form.LDate->font().bold());
    for (const QWidget* w : std::initializer_list<const QWidget*>{form.LTimeUp, form.LRepeat, form.CBAlarmPo, form.LRemindMinutes,
                                                                   form.CBDelete, form.BtnOk})
      QVERIFY2(Points(w) == 8, qPrintable(row + ": " + w->metaObject()->className()));
  }

  // Date, time and weekday each whole, in this order on one line within the text area.
  void CheckDateRow(const TAlarmForm& form, const QString& row) {
    const QString texts = form.LDate->text() + " | " + form.LTime->text() + " | " + form.LDay->text();
    for (const QLabel* label : {form.LDate, form.LTime, form.LDay}) {
      QVERIFY2(ShownWhole(label), qPrintable(row + ": " + texts));
      QCOMPARE(label->y(), form.LDate->y());
    }
    QVERIFY2(form.LDate->x() >= 92 && form.LDate->geometry().right() < form.LTime->x(), qPrintable(row + ": " + texts));
    QVERIFY2(form.LTime->geometry().right() < form.LDay->x() && form.LDay->geometry().right() <= 361,
             qPrintable(row + ": " + texts));
  }

  // Behind the check boxes: the kind's light colour where the colours are on for an alarm or an
  // after-reminder, the window's own colour everywhere else (the before-reminder's too).
  void CheckCheckBoxColours(TAlarmForm& form, AnnouncementKind kind, bool colours, const QString& row) {
    const QImage shot = form.grab().toImage();
    const QColor expected = colours && kind != AnnouncementKind::Before ? LightKindColor(kind)
                                                                         : form.palette().color(QPalette::Window);
    for (const QCheckBox* box : {form.CBAlarmPo, form.CBDelete}) {
      if (box->isVisible()) QVERIFY2(ColourBehind(shot, box) == expected, qPrintable(row + ": " + box->text()));
    }
    const QColor area = colours ? LightKindColor(kind) : QColor(Qt::white);
    QCOMPARE(shot.pixelColor(form.RichEdit->geometry().center()), area);
  }

  void CheckNextAlarmLine(const QLabel* line, const QString& row) {
    if (line->isVisible()) QVERIFY2(ShownWhole(line), qPrintable(row + ": " + line->text()));
  }
};

int main(int argc, char** argv) { return RunIsolated<AlarmLooksTest>(argc, argv); }

#include "alarm_looks_test.moc"
