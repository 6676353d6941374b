#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "app/core.h"

namespace chimeron {

class AnnouncementSound;

// The standard alarm window for one announcement: the occurrence, its text, a live counter, the
// next occurrence, and the answers "Remind me", "Delete" or "Do not show alarm".
class TAlarmForm : public QDialog {
  Q_OBJECT

 public:
  TAlarmForm(Core& core, AnnouncementSound& sound);

  // The controls, by their names, for the window's tests.
  QLabel* LDate;
  QLabel* LTime;
  QLabel* LDay;
  QPlainTextEdit* RichEdit;
  QLabel* LTimeUp;
  QLabel* LRepeat;
  QLabel* Image2;
  QLabel* Image2b;
  QLabel* Image3;
  QCheckBox* CBAlarmPo;
  QSpinBox* SEAlarmPo;
  QLabel* Label1;
  QCheckBox* CBDelete;
  QPushButton* BtnOk;

  void BtnOkClick();
  void TimerAlarmTimer();

 protected:
  void changeEvent(QEvent* event) override;
  void done(int result) override;

 private:
  void BuildControls();
  void LayOutByKind();
  void FormShow();
  void FormActivate();
  void ApplyColors();
  void SEAlarmPoChange();
  void CBAlarmPoClick();
  void CBDeleteClick();
  void PlaceReminderRow();
  void SetOkCaption(int brackets);
  void SetTitle();
  TAlarmRec& Record();

  Core& core_;
  AnnouncementSound& sound_;
  const AnnouncementKind kind_;
  QLabel* Image1;
  QFrame* Shape;
  QFrame* Line;
  QTimer TimerAlarm;
  QTimer TimerWindowStayOnTop;
  bool OkCountdownOn = false;
  int OkCountdown = 0;
  bool closed_ = false;
};

}  // namespace chimeron
