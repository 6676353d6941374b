// Every shipped language on the real main window: no caption is wider than its control.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/announcement_sound.h"
#include "app/apply_language.h"
#include "fakes.h"
#include "main_window_parts.h"
#include "options_parts.h"
#include "program/program.h"
#include "test_environment.h"
#include "ui/alarm/alarm_form.h"
#include "ui/alarm/alarm_form2.h"
#include "ui/options/options_form.h"
#include "widget_test.h"

using namespace chimeron;
using namespace chimeron::test;

namespace {

// The controls whose caption does not fit, as "class 'caption' needs n, has m".
QStringList CutOffCaptions(const QWidget& window) {
  QStringList cut;
  // Visibility is judged relative to the window, so a window that was never shown can be measured
  // too, while controls on a tab page in the background are skipped. A caption exactly as wide as
  // its control still fits.
  const auto report = [&cut](const QWidget* w, const QString& text, int needed) {
    if (w->isVisibleTo(w->window()) && needed > w->width())
      cut.append(QStringLiteral("%1 '%2' needs %3, has %4").arg(w->metaObject()->className(), text).arg(needed).arg(w->width()));
  };
  // The size hint of a button includes its margins, icon and tick box, so more than the bare text
  // is counted.
  for (const QAbstractButton* b : window.findChildren<QAbstractButton*>())
    if (!b->text().isEmpty()) report(b, b->text(), b->sizeHint().width());
  // Labels that wrap are left out because they grow in height instead of width.
  for (const QLabel* l : window.findChildren<QLabel*>())
    if (!l->wordWrap() && !l->text().isEmpty()) report(l, l->text(), l->fontMetrics().horizontalAdvance(l->text()));
  for (const QGroupBox* g : window.findChildren<QGroupBox*>())
    report(g, g->title(), g->fontMetrics().horizontalAdvance(g->title()));
  return cut;
}

}  // namespace

// Each test runs once per locale and loops over all language files inside, so every language meets
// every date format. The forms are measured with their real layouts, and a failure names the
// language file and the captions.
class TextsFitTest : public QObject, protected FakeDesktop {
  Q_OBJECT

 private slots:
  void init() {
    MakeHome();
    // The files must be in place before a program starts, as the loops below run over the list the
    // program holds.
    CopyLanguageFiles(QStringLiteral(CHIMERON_LANGUAGES));
  }

  void mainWindowCaptionsFitInEveryLanguage_data() {
    // The locale shapes dates and numbers and is separate from the language of the captions, so a
    // row named Polish still goes through every language.
    QTest::addColumn<QString>("locale");
    QTest::newRow("English") << "en_US";
    QTest::newRow("Polish") << "pl_PL";
    QTest::newRow("Serbian") << "sr_Latn_RS";
  }
  void mainWindowCaptionsFitInEveryLanguage() {
    QFETCH(QString, locale);
    // Set before the program exists, so everything it builds already uses this locale.
    QLocale::setDefault(QLocale(locale));
    auto program = MakeProgram();
    program->Start();
    program->window().BuildWidgets();
    program->window().show();
    // The widths are only meaningful once the window is on screen and its layout has been applied.
    QVERIFY(QTest::qWaitForWindowExposed(&program->window()));
    for (int language = 0; language < program->core().Values.LanguageFiles.size(); ++language) {
      ApplyLanguage(program->core(), language);
      // One and many are both tried, because a caption that follows the number can differ in
      // length between the two.
      for (const int minutes : {1, 15}) {
        EditorOf(program->window()).SEBefore->setValue(minutes);
        EditorOf(program->window()).SEAfter->setValue(minutes);
        const QStringList cut = CutOffCaptions(program->window());
        QVERIFY2(cut.isEmpty(), qPrintable(program->core().Values.LanguageFiles[language] + ": " + cut.join("; ")));
      }
    }
    QLocale::setDefault(QLocale::c());
  }

  void alarmWindowCaptionsFitInEveryLanguage_data() { mainWindowCaptionsFitInEveryLanguage_data(); }
  void alarmWindowCaptionsFitInEveryLanguage() {
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    auto program = MakeProgram();
    program->Start();
    program->window().BuildWidgets();
    Core& core = program->core();
    AnnouncementSound sound(core, audio_, players_);
    // Monday 26 October 2026 at noon, repeating weekly, three days late: the longest texts.
    clock_.Set(At(2026, 10, 29, 12));
    TAlarmRec rec = MakeAlarm(At(2026, 10, 26, 12), kRepeatWeekly, QStringLiteral("Meeting"));
    rec.RemindAfter = kFlagOn;
    core.SetAlarms({rec});
    // Marks an alarm window as open while the forms are built, and is cleared again after the
    // loop.
    core.Announcement.AnnouncementBusy = true;
    for (int language = 0; language < core.Values.LanguageFiles.size(); ++language) {
      ApplyLanguage(core, language);
      for (const AnnouncementKind kind : {AnnouncementKind::Alarm, AnnouncementKind::Before, AnnouncementKind::After}) {
        // Both forms are only constructed and never shown; the check relies on visibility relative
        // to the window.
        TAlarmForm standard(core, sound, AnnouncementOf(core, 0, kind));
        TAlarmForm2 compact(core, sound, AnnouncementOf(core, 0, kind));
        const QStringList cut = CutOffCaptions(standard) + CutOffCaptions(compact);
        QVERIFY2(cut.isEmpty(), qPrintable(core.Values.LanguageFiles[language] + ": " + cut.join("; ")));
      }
    }
    core.Announcement.AnnouncementBusy = false;
    QLocale::setDefault(QLocale::c());
  }

  // The C locale's short date ("15 Dec 2026") is the widest the colour previews meet.
  void optionsDialogCaptionsFitInEveryLanguage_data() {
    mainWindowCaptionsFitInEveryLanguage_data();
    QTest::newRow("C") << "C";
  }
  void optionsDialogCaptionsFitInEveryLanguage() {
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    auto program = MakeProgram();
    program->Start();
    program->window().BuildWidgets();
    for (int language = 0; language < program->core().Values.LanguageFiles.size(); ++language) {
      ApplyLanguage(program->core(), language);
      QStringList cut;
      // Queued before ShowOptions, which blocks until the dialog closes. The list is filled
      // through a reference and checked after that call, so a caption that is too wide fails the
      // test function itself.
      QTimer::singleShot(0, &program->window(), [&program, &cut] {
        TOptionsForm* dialog = program->optionsForm();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // Our own box, not a setting of the store, takes its caption from the language file too.
        QCOMPARE(Named<QCheckBox>(*dialog, "CBAutostart")->text(), program->core().texts.OptionsForm.CBAutostart);
        // Only the current page counts as visible, so each page is brought to the front in turn
        // and measured separately.
        for (int page = 0; page < Named<QTabWidget>(*dialog, "PageControl")->count(); ++page) {
          Named<QTabWidget>(*dialog, "PageControl")->setCurrentIndex(page);
          // Lets pending layout work finish, so the widths belong to the page just selected.
          QApplication::processEvents();
          cut += CutOffCaptions(*dialog);
        }
        // Ends the blocking call below. Without it the loop would never reach the next language.
        dialog->reject();
      });
      program->ShowOptions();
      QVERIFY2(cut.isEmpty(), qPrintable(program->core().Values.LanguageFiles[language] + ": " + cut.join("; ")));
    }
    QLocale::setDefault(QLocale::c());
  }

 private:
  // Only constructs the program. Each test starts it and builds the widgets itself, after setting
  // the locale.
  std::unique_ptr<Program> MakeProgram() {
    const Services services = ServicesWith(*store_);
    return std::make_unique<Program>(services, programDir_);
  }
};

int main(int argc, char** argv) { return RunIsolated<TextsFitTest>(argc, argv); }

#include "texts_fit_test.moc"
