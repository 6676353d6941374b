#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <array>
#include <cstdint>

#include "state/settings.h"

namespace chimeron {

class AnnouncementSound;
class ArrowSpinBox;
class AudioOutput;
class Core;
class FileDialogs;
class Shell;

// What the options dialog works with besides the program's state.
struct OptionsServices {
  Core& core;
  AnnouncementSound& sound;
  AudioOutput& audio;
  Shell& shell;
  FileDialogs& files;
};

// The options dialog: five pages of controls that are the working copy of the settings. OK
// writes them back, saves and makes the program follow them; Cancel, Escape and the close box
// discard them. The buttons of the Sounds, Files and Advanced pages act at once.
class TOptionsForm final : public QDialog {
  Q_OBJECT

 public:
  TOptionsForm(const OptionsServices& services, QWidget* owner);
  ~TOptionsForm() override;

  // The picture files chosen on the View page for window kinds 1, 2 and 3.
  const std::array<QString, 3>& PendingGraphic() const { return pendingGraphic_; }

  // One row of the Sounds page, for window kind 1, 2 or 3.
  struct SoundRow {
    QCheckBox* CBSnd;
    QLabel* ImgSnd;
    QPushButton* SBSndSelect;
    QToolButton* SBSndDelete;
    QToolButton* SBSndPlay;
    QToolButton* SBSndStop;
    QCheckBox* CBSndRepeat;
    QLabel* ImgVL;
    QSlider* TBVolume;
    QLabel* ImgVH;
    QString path;  // also the icon's hint
  };

  // The enabled state of every control that follows an action's rule; looked at again while the
  // dialog waits, as files can vanish and an alarm window can open at any time.
  void UpdateActions();
  // The log file changed: its size and times are shown again.
  void ShowLogInfo();
  // After the lock command: the two "Do not show" boxes follow the settings.
  void ShowLockState();

 signals:
  // F1 anywhere in the dialog.
  void helpRequested();

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void FormShow();
  void ButtonOKClick();
  void ApplyOptionsTexts();
  void NameControlsForScreenReaders();
  void UpdateVolumeEnabling();
  void UpdateSoundIcons();
  void UpdateColorPreview();
  void UpdatePictureSourceEnabling();

  // The View page's theme and picture operations.
  void ListThemes();
  void PreviewTheme();
  void PreviewPictureFile(const QString& path, int kind);
  void ChoosePictureFile();

  QWidget* BuildSettingsPage();
  QWidget* BuildViewPage();
  QWidget* BuildSoundsPage();
  void BuildSoundRow(int row, QGridLayout* grid);
  QWidget* BuildFilesPage();
  QWidget* BuildAdvancedPage();
  void ConnectClickRules();
  void ConnectSoundRows();
  void ConnectButtons();

  void FillSettingsPage();
  void FillSoundsPage();
  void FillViewPage();
  void FillFilesAndAdvancedPages();
  void ShowSettings();
  void ApplySettings();
  // The autostart box on OK: the entry is written or removed only when the box differs from it.
  void ApplyStartAtLogin();

  void CBAlarmsNoClick();
  void CBFiltrClick();
  void SEFiltrChange();
  void CBWindowStyleClick();
  void CBHistoryClick();
  void VolumeChange(int row);
  void PageChange(int page);

  void ButtonSndSelect(int row);
  void ButtonSndDelete(int row);
  void ButtonSndTest(int row);
  void ButtonSndStop();
  void ButtonSndTest4();
  void ButtonFileExpClick();
  void ButtonFileImpClick();
  void BtnLogShowClick();
  void BtnLogDelClick();
  void ButtonClearHistClick();
  void ButtonClearRegClick();

  bool RowCanPlay(const SoundRow& row) const;
  void NameControls();

  QTabWidget* PageControl;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;

  // Settings.
  QGroupBox* GBAlarms;
  QCheckBox* CBAlarmsNo;
  QCheckBox* CBPreAlarmsNo;
  QCheckBox* CBFiltr;
  ArrowSpinBox* SEFiltr;
  QLabel* LFiltr2;
  QLabel* LFiltr3;
  std::array<QCheckBox*, 5> CBFiltrRepeat;  // CBFiltr0, CBFiltrD, CBFiltrW, CBFiltrM, CBFiltrY
  QCheckBox* CBWindowStyle;
  QCheckBox* CBStayOnTop;
  QCheckBox* CBAutostart;  // the autostart entry itself, not a setting

  // View.
  QGroupBox* GBGraphic;
  QRadioButton* RBGraphic1;
  QRadioButton* RBGraphic2;
  QComboBox* CBTheme;
  QComboBox* CBGraphic;
  QPushButton* BtnChoseGraphic;
  QLabel* LPreview;
  std::array<QLabel*, 3> ImgGraphic;
  std::array<QFrame*, 3> Shape;
  std::array<QLabel*, 3> LGrPrA;
  QCheckBox* CBBGColors;
  QCheckBox* CBTitle;

  // Sounds.
  QGroupBox* GBSounds;
  QRadioButton* RBSnd1;
  QRadioButton* RBSnd2;
  std::array<SoundRow, 3> Rows;
  QToolButton* SBSndPlay4;
  QCheckBox* CBSndMediaPause;

  // Files.
  QGroupBox* GBAlarmsFile;
  QLabel* LFile;
  QPushButton* ButtonFileExp;
  QPushButton* ButtonFileImp;
  QGroupBox* GBLog;
  QLabel* LLogEv;
  std::array<QCheckBox*, 3> CBLog;
  QLabel* LLogSize;
  ArrowSpinBox* SELogSize;
  QLabel* LogKB;
  std::array<QLabel*, 3> LLog;     // "Size:", "Created:", "Modified:"
  std::array<QLabel*, 3> LLogValue;  // LLog11, LLog12, LLog13
  QPushButton* BtnLogShow;
  QPushButton* BtnLogDel;

  // Advanced.
  QGroupBox* GBMainWindow;
  QCheckBox* CBShortcut;
  QCheckBox* CBStick;
  QCheckBox* CBFastPaste;
  QGroupBox* GBAutoComplete;
  QCheckBox* CBHistory;
  ArrowSpinBox* SpinEditHistory;
  QPushButton* ButtonClearHist;
  QGroupBox* GBDefaults;
  QLabel* LRestore;
  QPushButton* ButtonClearReg;

  Core& core_;
  AnnouncementSound& sound_;
  AudioOutput& audio_;
  Shell& shell_;
  FileDialogs& files_;
  std::uint32_t SavedWaveVolume;
  // Taken from the settings at every show, changed by choosing a file, stored on OK.
  std::array<QString, 3> pendingGraphic_;
  // While the controls are filled, a slider that moves sets no volume.
  bool filling_ = false;
  QTimer idle_;
};

}  // namespace chimeron
