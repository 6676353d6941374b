// Filling the controls from the settings when the dialog is shown.
#include <QFileInfo>

#include "alarms/alarms_file.h"
#include "app/autostart.h"
#include "platform/paths.h"
#include "state/core.h"
#include "themes/theme_files.h"
#include "ui/options/arrow_spin_box.h"
#include "ui/options/options_form.h"

namespace chimeron {

void TOptionsForm::FormShow() {
  // The volume pictures are drawn with the pages; no font fix-up applies here.
  ShowLogInfo();
  pendingGraphic_ = {core_.Settings.Graphic0, core_.Settings.Graphic1, core_.Settings.Graphic2};
  ButtonFileExp->setEnabled(IsValidAlarmsFile(core_.Values.AlarmsFilePath));
  ApplyOptionsTexts();
  ShowSettings();
}

// Every control from the settings, in an order that lets the click rules run as they would for a
// user: a box that changes state here applies its rule, and later steps may set its neighbours.
void TOptionsForm::ShowSettings() {
  filling_ = true;
  FillSettingsPage();
  FillSoundsPage();
  CBStayOnTop->setChecked(core_.Settings.WindowStayOnTop);
  FillViewPage();
  FillFilesAndAdvancedPages();
  filling_ = false;
  UpdateActions();
}

void TOptionsForm::FillSettingsPage() {
  const TSettings& s = core_.Settings;
  CBAlarmsNo->setChecked(s.AlarmsNo);
  CBPreAlarmsNo->setChecked(s.PreAlarmsNo);
  CBFiltr->setChecked(s.Filtr);
  SEFiltr->setValue(s.FiltrValue);
  SEFiltrChange();
  const bool repeats[] = {s.Filtr0, s.FiltrD, s.FiltrW, s.FiltrM, s.FiltrY};
  for (std::size_t k = 0; k < 5; ++k) CBFiltrRepeat[k]->setChecked(repeats[k]);
  CBFiltrClick();
  CBWindowStyle->setChecked(s.WindowStyle == 2);
  CBTitle->setChecked(s.WindowTitle);
  CBBGColors->setChecked(s.WindowBGColors);
  UpdateColorPreview();
  CBAutostart->setChecked(StartsAtLogin(AutostartEntryPath()));
}

void TOptionsForm::FillSoundsPage() {
  const TSettings& s = core_.Settings;
  const bool play[] = {s.SoundPlay1, s.SoundPlay2, s.SoundPlay3};
  const QString* files[] = {&s.SoundFile1, &s.SoundFile2, &s.SoundFile3};
  const bool repeat[] = {s.SoundRepeat1, s.SoundRepeat2, s.SoundRepeat3};
  const int volume[] = {s.SoundVolume1, s.SoundVolume2, s.SoundVolume3};
  for (std::size_t k = 0; k < 3; ++k) {
    SoundRow& row = Rows[k];
    row.CBSnd->setChecked(play[k]);
    row.path = *files[k];
    row.ImgSnd->setVisible(!row.path.isEmpty());
  }
  UpdateSoundIcons();
  RBSnd1->setChecked(s.Sound == 1);
  RBSnd2->setChecked(s.Sound == 2);
  for (std::size_t k = 0; k < 3; ++k) {
    Rows[k].CBSndRepeat->setChecked(repeat[k]);
    Rows[k].TBVolume->setValue(volume[k]);  // the slider clamps a stored level beyond its range
  }
  CBSndMediaPause->setChecked(s.PauseMedia);
  UpdateVolumeEnabling();
}

void TOptionsForm::FillViewPage() {
  const TSettings& s = core_.Settings;
  RBGraphic1->setChecked(s.Graphic == 1);
  RBGraphic2->setChecked(s.Graphic == 2);
  ListThemes();
  if (s.Graphic == 1) {
    const QString name = s.Theme.isEmpty() ? QString() : ThemeNameOfFile(s.Theme);
    CBTheme->setCurrentIndex(name.isEmpty() ? 0 : CBTheme->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
    PreviewTheme();
  } else {
    CBTheme->setCurrentIndex(0);
    if (s.Graphic0.isEmpty() && s.Graphic1.isEmpty() && s.Graphic2.isEmpty()) RBGraphic1->setChecked(true);
    const QString* files[] = {&s.Graphic0, &s.Graphic1, &s.Graphic2};
    for (int kind = 1; kind <= 3; ++kind) PreviewPictureFile(*files[kind - 1], kind);
  }
  CBGraphic->setCurrentIndex(0);
  UpdatePictureSourceEnabling();
}

void TOptionsForm::FillFilesAndAdvancedPages() {
  const TSettings& s = core_.Settings;
  const bool log[] = {s.LogEvent1, s.LogEvent2, s.LogEvent3};
  for (std::size_t k = 0; k < 3; ++k) CBLog[k]->setChecked(log[k]);
  SELogSize->setValue(s.LogFileMaxSize);
  CBShortcut->setChecked(s.Shortcut);
  CBStick->setChecked(s.Stick);
  CBFastPaste->setChecked(s.FastPaste);
  CBHistory->setChecked(s.History);
  SpinEditHistory->setEnabled(s.History);
  SpinEditHistory->setValue(s.HistoryValue);
}

}  // namespace chimeron
