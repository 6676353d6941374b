#pragma once

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "app/core.h"

namespace chimeron {

class AnnouncementSound;

// The compact ("expert-mode") alarm window: a borderless panel that slides into the bottom-right
// corner and is answered with the mouse: left click acknowledges, right click acknowledges
// without reminder (skipping the coming alarm in a before-reminder), middle click switches the
// reminder; arrow keys and the wheel do the same and set the minutes.
class TAlarmForm2 : public QDialog {
  Q_OBJECT

 public:
  TAlarmForm2(Core& core, AnnouncementSound& sound);

  QLabel* LCaption;
  QLabel* LDateTimeDay;
  QLabel* LBody;
  QLabel* LTimeUp;
  QLabel* LRepeat;
  QLineEdit* Edit;

  void CompactClick(Qt::MouseButton button);
  void TimerAlarmTimer();
  // Moves the window up into the corner of the work area in 20-pixel steps.
  void SlideIn();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void changeEvent(QEvent* event) override;
  void done(int result) override;

 private:
  void BuildControls();
  void LayOutByKind();
  void ApplyColors();
  void SwitchSnooze();
  void StepMinutes(int delta);
  void ShowMinutes();
  void FitBottomLines();
  int ShownMinutes() const;
  void FadeOut();
  QRect CornerPlace() const;
  TAlarmRec& Record();

  Core& core_;
  AnnouncementSound& sound_;
  const AnnouncementKind kind_;
  QFrame* ShapeBG;
  QFrame* ShapeCaption;
  QFrame* ShapeBody;
  QFrame* ShapeBottom;
  QLabel* Img;
  QTimer TimerAlarm;
  QTimer TimerWindowStayOnTop;
  bool CompactNotYetClosed = true;
  bool closed_ = false;
};

}  // namespace chimeron
