#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "ui/alarm/announcement_dialog.h"

class QPropertyAnimation;

namespace chimeron {

// The compact ("expert-mode") alarm window: a borderless panel that slides into the bottom-right
// corner and is answered with the mouse: left click acknowledges, right click acknowledges
// without reminder (skipping the coming alarm in a before-reminder), middle click switches the
// reminder; arrow keys and the wheel do the same and set the minutes.
class TAlarmForm2 : public AnnouncementDialog {
  Q_OBJECT

 public:
  TAlarmForm2(Core& core, AnnouncementSound& sound, const Announcement& announced);

  QLabel* LCaption;
  QLabel* LDateTimeDay;
  QLabel* LBody;
  QLabel* LTimeUp;
  QLabel* LRepeat;
  QLineEdit* Edit;

  void CompactClick(Qt::MouseButton button);
  // Answered by its first left or right click, it fades out before it closes.
  bool Answered() const override { return !CompactNotYetClosed; }
  void TimerAlarmTimer();
  // Moves the window up into the corner of the work area, 20 pixels per 10 ms.
  void SlideIn();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void BuildControls();
  void LayOutByKind();
  void ApplyColors();
  void SwitchSnooze();
  void StepMinutes(int delta);
  void FitBottomLines();
  int ShownMinutes() const;
  void FadeOut();
  QRect CornerPlace() const;

  QFrame* ShapeBG;
  QFrame* ShapeCaption;
  QFrame* ShapeBody;
  QFrame* ShapeBottom;
  QLabel* Img;
  QColor frameColor_;
  bool CompactNotYetClosed = true;
  QPointer<QPropertyAnimation> slide_;
  // The window has reached its corner; how often it was put back there since.
  bool inCorner_ = false;
  int cornerReturns_ = 0;
};

}  // namespace chimeron
