// OK: the controls are written back into the settings, saved, and the program follows them.
#include <QFile>

#include "app/autostart.h"
#include "app/log_commands.h"
#include "platform/paths.h"
#include "platform/user_messages.h"
#include "state/core.h"
#include "state/main_view.h"
#include "themes/theme_files.h"
#include "ui/options/arrow_spin_box.h"
#include "ui/options/options_form.h"

namespace chimeron {

// Collects the controls into a copy of the current settings, so that values without a control here
// survive, and hands the copy back in one update. The start-at-login choice goes its own way,
// because its state is read from the autostart entry and not from the settings. Saving and
// refreshing the main view come last, once core_ holds the new values.
void TOptionsForm::ButtonOKClick() {
  TSettings s = core_.Settings;
  s.WindowStyle = CBWindowStyle->isChecked() ? 2 : 1;
  // With neither sound button checked, Sound keeps the value it was copied with; Graphic below
  // works the same way.
  if (RBSnd1->isChecked()) s.Sound = 1;
  if (RBSnd2->isChecked()) s.Sound = 2;
  if (RBGraphic1->isChecked()) {
    s.Graphic = 1;
    // This has to happen before the three paths are copied from pendingGraphic_ further down, so
    // that they are stored empty.
    pendingGraphic_ = {};  // pictures from a theme use no chosen files
  }
  if (RBGraphic2->isChecked()) s.Graphic = 2;
  s.AlarmsNo = CBAlarmsNo->isChecked();
  s.PauseMedia = CBSndMediaPause->isChecked();
  s.PreAlarmsNo = CBPreAlarmsNo->isChecked();
  QString* files[] = {&s.SoundFile1, &s.SoundFile2, &s.SoundFile3};
  bool* play[] = {&s.SoundPlay1, &s.SoundPlay2, &s.SoundPlay3};
  bool* repeat[] = {&s.SoundRepeat1, &s.SoundRepeat2, &s.SoundRepeat3};
  std::int32_t* volume[] = {&s.SoundVolume1, &s.SoundVolume2, &s.SoundVolume3};
  for (std::size_t k = 0; k < 3; ++k) {
    *files[k] = Rows[k].path;
    *play[k] = Rows[k].CBSnd->isChecked();
    *repeat[k] = Rows[k].CBSndRepeat->isChecked();
    *volume[k] = Rows[k].TBVolume->value();
  }
  s.WindowStayOnTop = CBStayOnTop->isChecked();
  s.WindowTitle = CBTitle->isChecked();
  s.WindowBGColors = CBBGColors->isChecked();
  s.Filtr = CBFiltr->isChecked();
  s.FiltrValue = SEFiltr->value();
  bool* repeats[] = {&s.Filtr0, &s.FiltrD, &s.FiltrW, &s.FiltrM, &s.FiltrY};
  for (std::size_t k = 0; k < 5; ++k) *repeats[k] = CBFiltrRepeat[k]->isChecked();
  s.Shortcut = CBShortcut->isChecked();
  s.Stick = CBStick->isChecked();
  s.Theme = ThemeFileByName(core_.Values.ProgramDir, CBTheme->currentText());
  s.FastPaste = CBFastPaste->isChecked();
  s.History = CBHistory->isChecked();
  s.HistoryValue = SpinEditHistory->value();
  s.Graphic0 = pendingGraphic_[0];
  s.Graphic1 = pendingGraphic_[1];
  s.Graphic2 = pendingGraphic_[2];
  s.LogEvent1 = CBLog[0]->isChecked();
  s.LogEvent2 = CBLog[1]->isChecked();
  s.LogEvent3 = CBLog[2]->isChecked();
  s.LogFileMaxSize = SELogSize->value();
  core_.UpdateSettings([&s](TSettings& settings) { settings = s; });
  core_.view.ColourMinuteBoxes();
  ApplyStartAtLogin();
  ApplySettings();
}

void TOptionsForm::ApplyStartAtLogin() {
  const QString entry = AutostartEntryPath();
  const bool wanted = CBAutostart->isChecked();
  // An entry that already agrees with the box is left alone, so pressing OK without changing it
  // cannot raise the error below.
  if (wanted == StartsAtLogin(entry)) return;
  QFile launcher(QStringLiteral(":/desktop/com.tenbrook.Chimeron.desktop"));
  const QByteArray content = launcher.open(QIODevice::ReadOnly) ? launcher.readAll() : QByteArray();
  // A failure is reported but does not stop ButtonOKClick, which still goes on to save the other
  // settings.
  if (!SetStartAtLogin(entry, wanted, content, ProgramPath()))
    core_.messages.Error(core_.texts.Messages.TextAutostartError + QStringLiteral("\n") + entry);
}

// Nothing is passed in from the dialog, so the new values must already be in core_ when this runs.
void TOptionsForm::ApplySettings() {
  MainView& view = core_.view;
  core_.SaveSettings();
  view.LoadContentHistory();
  view.UpdateLockCaptions();
  view.UpdateAppIcon();
  view.SetContentBoxStyle();
  PurgeLog(core_);
}

}  // namespace chimeron
