#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "ui/alarm/announcement_dialog.h"

namespace chimeron {

// The standard alarm window for one announcement: the occurrence, its text, a live counter, the
// next occurrence, and the answers "Remind me", "Delete" or "Do not show alarm".
class TAlarmForm : public AnnouncementDialog {
  Q_OBJECT

 public:
  TAlarmForm(Core& core, AnnouncementSound& sound, const Announcement& announced);

  // The controls, by their names, for the window's tests.
  QLabel* ImgPicture;
  QLabel* LDate;
  QLabel* LTime;
  QLabel* LDay;
  QPlainTextEdit* RichEdit;
  QLabel* LTimeUp;
  QLabel* LRepeat;
  QLabel* ImgAlarmCounter;
  QLabel* ImgReminderCounter;
  QLabel* ImgNextAlarm;
  QCheckBox* CBAlarmPo;
  QSpinBox* SEAlarmPo;
  QLabel* LRemindMinutes;
  QCheckBox* CBDelete;
  QPushButton* BtnOk;

  void BtnOkClick();
  void TimerAlarmTimer();

 protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void BuildControls();
  void LayOutByKind();
  // Date, time and weekday in one 13-point row, smaller only where they would not fit.
  void PlaceDateRow();
  // Puts the window, its frame counted, in the middle of the screen.
  void CentreOnScreen();
  void KeepCentredWhileFramed();
  void FormShow();
  void FormActivate();
  void ApplyColors();
  void SEAlarmPoChange();
  void CBAlarmPoClick();
  void CBDeleteClick();
  void PlaceReminderRow();
  void SetOkCaption(int brackets);
  void SetTitle();

  QFrame* Shape;
  QFrame* Line;
  QSize centredFrame_;
  bool OkCountdownOn = false;
  int OkCountdown = 0;
};

}  // namespace chimeron
