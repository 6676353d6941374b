// Takes the screenshots of the HTML help from the real windows, on a fixed day with a few
// planted alarms, so that the pictures follow the program as it changes.
//   help_shots <output folder> <program folder> [language file]
// Run it through scripts/make-help-shots, which gives it an X server and a throwaway home.
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>

#include "app/announcement_sound.h"
#include "app/apply_language.h"
#include "fakes.h"
#include "program/program.h"
#include "ui/about/about_form.h"
#include "ui/alarm/alarm_form.h"
#include "ui/alarm/alarm_form2.h"

using namespace chimeron;
using namespace chimeron::test;

namespace {

void Save(QWidget& window, const QString& path) {
  window.show();
  QTest::qWait(300);
  if (!window.grab().save(path)) qFatal("cannot write %s", qPrintable(path));
}

// The list's row icons, as the help's table of row states shows them.
void SaveRowIcons(const QDir& out) {
  for (const char* name : {"note_once", "note_repeat", "note_done", "note_editing", "badge_paused"}) {
    const QString icon = QString::fromLatin1(name);
    QIcon(QStringLiteral(":/icons/") + icon + QStringLiteral(".svg"))
        .pixmap(16, 16)
        .save(out.filePath(QStringLiteral("icon-") + icon + QStringLiteral(".png")));
  }
}

// The texts of the planted alarms in the language of the shots.
QStringList AlarmTexts(const QString& languageFile) {
  if (languageFile.startsWith(QStringLiteral("Polski")))
    return {QStringLiteral("Wizyta u dentysty"), QStringLiteral("Podlać kwiaty"), QStringLiteral("Spotkanie zespołu"),
            QStringLiteral("Zapłacić czynsz"), QStringLiteral("Urodziny Anny - zadzwonić!")};
  if (languageFile.startsWith(QStringLiteral("Srpski")))
    return {QStringLiteral("Zakazan zubar"), QStringLiteral("Zaliti cveće"), QStringLiteral("Sastanak tima"),
            QStringLiteral("Platiti kiriju"), QStringLiteral("Anin rođendan - pozvati je!")};
  return {QStringLiteral("Dentist appointment"), QStringLiteral("Water the plants"), QStringLiteral("Team meeting"),
          QStringLiteral("Pay the rent"), QStringLiteral("Anna's birthday - call her!")};
}

void PlantAlarms(Core& core, const QStringList& texts) {
  TAlarmRec dentist = MakeAlarm(At(2026, 12, 14, 10, 30), kRepeatNone, texts[0]);
  dentist.RemindBefore = kFlagOn;
  dentist.BeforeMinutes = 30;
  core.SetAlarms({dentist, MakeAlarm(At(2026, 12, 14, 18, 0), kRepeatDaily, texts[1]),
                  MakeAlarm(At(2026, 12, 15, 9, 0), kRepeatWeekly, texts[2]),
                  MakeAlarm(At(2026, 12, 28, 8, 0), kRepeatMonthly, texts[3]),
                  MakeAlarm(At(2027, 3, 2, 9, 0), kRepeatYearly, texts[4])});
  core.SortAlarms();
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 3 && argc != 4) qFatal("usage: help_shots <output folder> <program folder> [language file]");
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(out.path());

  SaveRowIcons(out);
  QTemporaryDir home;
  FakeClock clock;
  clock.Set(At(2026, 12, 14, 10, 31, 20));
  RecordingMessages messages;
  const auto registry = SqliteRegistry::Open(home.filePath(QStringLiteral("registry.sqlite3"))).registry;
  RecordingShell shell;
  RecordingAudio audio;
  FakePlayers players;
  CountingScreenSaver screenSaver;
  const Services services{clock, messages, *registry, shell, audio, players, screenSaver};
  Program program(services, QString::fromLocal8Bit(argv[2]));
  program.Start();
  TMainForm& form = program.window();
  form.BuildWidgets();
  Core& core = program.core();
  if (argc == 4) {
    const int language = core.Values.LanguageFiles.indexOf(QString::fromLocal8Bit(argv[3]));
    if (language < 0) qFatal("no usable language file %s", argv[3]);
    ApplyLanguage(core, language);
  }
  // The clock tick checks nothing while an announcement is open, so no alarm pops up between shots.
  core.Announcement.AnnouncementBusy = true;
  PlantAlarms(core, AlarmTexts(argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString()));
  form.resize(640, 520);
  Save(form, out.filePath(QStringLiteral("main-window.png")));

  // The options dialog is modal: it is photographed and closed from inside its own loop.
  QTimer::singleShot(0, &form, [&out] {
    QWidget* options = QApplication::activeModalWidget();
    if (!options) qFatal("the options dialog did not open");
    Save(*options, out.filePath(QStringLiteral("options.png")));
    options->close();
  });
  program.ShowOptions();

  AnnouncementSound sound(core, audio, players);
  const Announcement announced = AnnouncementOf(core, 0, AnnouncementKind::Alarm);
  {
    TAlarmForm window(core, sound, announced);
    Save(window, out.filePath(QStringLiteral("alarm-window.png")));
  }
  {
    TAlarmForm2 window(core, sound, announced);
    Save(window, out.filePath(QStringLiteral("compact-window.png")));
  }

  TAboutForm about(core, shell, &form);
  for (int tick = 0; tick < 150; ++tick) about.ScrollingCredits->Step();
  Save(about, out.filePath(QStringLiteral("about.png")));
  return 0;
}
