// The Sounds page: the three sound rows, their tries, the speaker test and the volume sliders.
#include <QDir>
#include <QFileInfo>

#include "app/announcement_sound.h"
#include "platform/audio_output.h"
#include "platform/file_type_icon.h"
#include "platform/paths.h"
#include "state/core.h"
#include "ui/options/file_dialogs.h"
#include "ui/options/options_form.h"

namespace chimeron {
namespace {

// Runs the sound rows: signals from the controls lead to handlers that change a row's path or
// tick, start and stop trial sounds, and then bring icons and enabled states back in line. Each
// row's path and controls hold the choice until OK copies them into the settings. Enabling is
// split in two, with the sliders in UpdateVolumeEnabling and the buttons and boxes in
// UpdateActions.
constexpr int kIconSize = 16;

bool FileExists(const QString& path) { return !path.isEmpty() && QFileInfo::exists(path); }

}  // namespace

// The choice of signal matters: clicked comes only from a click, while toggled and valueChanged
// also fire when code changes a control. Code that sets a tick must therefore call
// UpdateVolumeEnabling itself, whereas UpdateActions follows by signal. The lambdas copy r because
// they run long after the loop has ended.
void TOptionsForm::ConnectSoundRows() {
  connect(RBSnd1, &QRadioButton::clicked, this, &TOptionsForm::UpdateVolumeEnabling);
  connect(RBSnd2, &QRadioButton::clicked, this, [this] {
    UpdateVolumeEnabling();
    // A row's sound may still be playing, and the row Stop buttons are disabled once RBSnd1 is
    // unchecked.
    sound_.StopSound();
  });
  for (int r = 0; r < 3; ++r) {
    const SoundRow& row = Rows[std::size_t(r)];
    connect(row.CBSnd, &QCheckBox::clicked, this, &TOptionsForm::UpdateVolumeEnabling);
    connect(row.TBVolume, &QSlider::valueChanged, this, [this, r] { VolumeChange(r); });
    connect(row.SBSndSelect, &QPushButton::clicked, this, [this, r] { ButtonSndSelect(r); });
    connect(row.SBSndDelete, &QToolButton::clicked, this, [this, r] { ButtonSndDelete(r); });
    connect(row.SBSndPlay, &QToolButton::clicked, this, [this, r] { ButtonSndTest(r); });
    connect(row.SBSndStop, &QToolButton::clicked, this, &TOptionsForm::ButtonSndStop);
  }
  connect(SBSndPlay4, &QToolButton::clicked, this, &TOptionsForm::ButtonSndTest4);
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{RBSnd1, RBSnd2, RBGraphic1, RBGraphic2})
    connect(b, &QAbstractButton::toggled, this, &TOptionsForm::UpdateActions);
  for (const SoundRow& row : Rows) connect(row.CBSnd, &QCheckBox::toggled, this, &TOptionsForm::UpdateActions);
}

// The file is looked up on disk at each call, so a ticked row whose file has been removed can
// choose another one but not play.
bool TOptionsForm::RowCanPlay(const SoundRow& row) const {
  return RBSnd1->isChecked() && row.CBSnd->isChecked() && FileExists(row.path) &&
         !core_.Announcement.AnnouncementBusy;
}

void TOptionsForm::UpdateActions() {
  const bool fromFile = RBSnd1->isChecked();
  for (SoundRow& row : Rows) {
    const bool ticked = row.CBSnd->isChecked();
    row.CBSnd->setEnabled(fromFile);
    row.CBSndRepeat->setEnabled(fromFile && ticked);
    row.SBSndSelect->setEnabled(fromFile && ticked);
    // isHidden tells whether the picture itself was hidden; isVisible would also be false while
    // the page is behind another tab.
    row.SBSndDelete->setEnabled(ticked && !row.ImgSnd->isHidden());
    row.SBSndPlay->setEnabled(RowCanPlay(row));
    row.SBSndStop->setEnabled(RowCanPlay(row));
  }
  SBSndPlay4->setEnabled(RBSnd2->isChecked() && !core_.Announcement.AnnouncementBusy);
  BtnChoseGraphic->setEnabled(RBGraphic2->isChecked());
}

void TOptionsForm::UpdateVolumeEnabling() {
  for (SoundRow& row : Rows) row.TBVolume->setEnabled(RBSnd1->isChecked() && row.CBSnd->isChecked());
}

// Visibility is left to the callers, who set it by whether a path is present. A path whose file is
// gone thus keeps its picture, disabled and without a tooltip.
void TOptionsForm::UpdateSoundIcons() {
  for (SoundRow& row : Rows) {
    const bool exists = FileExists(row.path);
    if (exists) {
      const QIcon icon = GetFileTypeIcon(row.path);
      if (!icon.isNull()) row.ImgSnd->setPixmap(icon.pixmap(kIconSize, kIconSize));
    }
    row.ImgSnd->setEnabled(exists);
    row.ImgSnd->setToolTip(exists ? row.path : QString());
    // The icon stands for the file: a screen reader says its name.
    row.ImgSnd->setAccessibleName(exists ? QFileInfo(row.path).fileName() : QString());
    row.ImgSnd->setAccessibleDescription(exists ? row.path : QString());
  }
}

void TOptionsForm::VolumeChange(int r) {
  // Filling the dialog sets the sliders too, and those changes must not reach the audio output.
  if (filling_) return;
  audio_.SetVolumeWord(AnnouncementSound::VolumeWord(Rows[std::size_t(r)].TBVolume->value()));
}

void TOptionsForm::ButtonSndSelect(int r) {
  // Stopping comes before the file dialog, so the sound stays stopped even if the user cancels;
  // the row itself is then unchanged.
  sound_.StopSound();
  const QString sounds = core_.Values.ProgramDir + QStringLiteral("/Sounds");
  const QString folder = QDir(sounds).exists() ? sounds : DocumentsDir();
  const QString filter = core_.texts.OptionsForm.DialogSndFilter + QStringLiteral(" (*.mid;*.mp3;*.wav)|*.mid;*.mp3;*.wav");
  const QString chosen = files_.OpenFile(this, QString(), folder, filter);
  if (chosen.isEmpty()) return;
  SoundRow& row = Rows[std::size_t(r)];
  row.path = QFileInfo(chosen).absoluteFilePath();
  row.ImgSnd->setVisible(true);
  UpdateSoundIcons();
  // Must follow setVisible, since the Delete button is enabled by whether the picture is hidden.
  UpdateActions();
}

void TOptionsForm::ButtonSndDelete(int r) {
  sound_.StopSound();
  SoundRow& row = Rows[std::size_t(r)];
  // Unticking already triggers UpdateActions, but with the old path and picture still in place,
  // hence the second call at the end. The sliders need a direct call because setChecked sends no
  // clicked signal.
  row.CBSnd->setChecked(false);
  row.path.clear();
  row.ImgSnd->setVisible(false);
  UpdateSoundIcons();
  UpdateVolumeEnabling();
  UpdateActions();
}

// Plays with the values now in the row's controls, so a choice can be tried before OK stores it.
void TOptionsForm::ButtonSndTest(int r) {
  const SoundRow& row = Rows[std::size_t(r)];
  sound_.TestSoundFile(row.path, row.CBSndRepeat->isChecked(), row.TBVolume->value());
}

void TOptionsForm::ButtonSndStop() { sound_.StopSound(); }

void TOptionsForm::ButtonSndTest4() { sound_.TestBeep(); }

}  // namespace chimeron
