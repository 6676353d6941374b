#include "ui/alarm/alarm_form2.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QWheelEvent>

#include "alarms/alarm_rec.h"
#include "app/announcement_answers.h"
#include "app/announcement_sound.h"
#include "i18n/date_format.h"
#include "platform/window_hints.h"
#include "schedule/calendar.h"
#include "schedule/elapsed_text.h"
#include "schedule/occurrences.h"
#include "ui/accessible_names.h"
#include "ui/alarm/window_kinds.h"
#include "ui/fitting_text.h"

namespace chimeron {
namespace {

constexpr QSize kClientSize(268, 158);
constexpr int kSlideStep = 20;
constexpr int kSlidePauseMs = 10;
constexpr int kFadeMs = 150;
constexpr int kMaxSnoozeMinutes = 180;

}  // namespace

TAlarmForm2::TAlarmForm2(Core& core, AnnouncementSound& sound, const Announcement& announced)
    : AnnouncementDialog(core, sound, announced) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setFixedSize(kClientSize);
  QFont small = font();
  small.setPointSize(8);
  setFont(small);
  BuildControls();

  const TAlarmRec& rec = Record();
  const QDateTime shown = ToQDateTime(rec.ShownDate);
  LDateTimeDay->setText(DateText(shown.date(), QLocale::ShortFormat) + QStringLiteral("  ") +
                        ShortTime(shown.time()) + QStringLiteral("  ") + WeekdayName(shown.date().dayOfWeek()));
  LBody->setText(ContentText(rec));
  DescribeForScreenReaders(LDateTimeDay->text());
  const AlarmFormTexts& t = core_.texts.AlarmForm;
  SetAccessibleName(Edit, t.RemaindAfter + QStringLiteral(": ") + t.RemaindAfter2);
  Edit->setText(QString::number(rec.AfterMinutes));
  LayOutByKind();

  LCaption->setText(core_.Settings.WindowTitle ? KindTitle(core_, kind_) : QString());
  setWindowTitle(KindTitle(core_, kind_));
  ApplyColors();

  connect(&TimerAlarm, &QTimer::timeout, this, &TAlarmForm2::TimerAlarmTimer);
  TimerAlarm.start(1000);
  connect(&TimerWindowStayOnTop, &QTimer::timeout, this, [this] { raise(); });
  // Every click anywhere on the window is an answer, so the controls pass their mouse on.
  for (QWidget* child : findChildren<QWidget*>()) {
    child->installEventFilter(this);
    child->setFocusPolicy(Qt::NoFocus);
  }
  move(CornerPlace().left(), CornerPlace().bottom() + 1);
  // A panel that comes and goes by itself: no taskbar entry.
  winId();
  KeepOffTaskbar(*windowHandle());
}

void TAlarmForm2::BuildControls() {
  ShapeBG = Place<QFrame>(this, 4, 4, 261, 120);
  ShapeCaption = Place<QFrame>(this, 52, 4, 213, 15);
  LCaption = Place<QLabel>(this, 52, 1, 213, 18);
  LCaption->setAlignment(Qt::AlignCenter);
  QFont captionFont = font();
  captionFont.setPointSize(10);
  captionFont.setBold(true);
  LCaption->setFont(captionFont);
  LCaption->setStyleSheet(QStringLiteral("color: white"));
  Img = Place<QLabel>(this, 12, 8, 32, 32);
  // The program's one icon: a QIcon made for every window would leave a copy in Qt's pixmap cache.
  Img->setPixmap(QApplication::windowIcon().pixmap(32, 32));
  LDateTimeDay = Place<QLabel>(this, 52, 23, 213, 17);
  QFont bold = font();
  bold.setBold(true);
  LDateTimeDay->setFont(bold);
  ShapeBody = Place<QFrame>(this, 12, 44, 244, 71);
  ShapeBody->setFrameShape(QFrame::Box);
  LBody = Place<QLabel>(this, 17, 47, 234, 67);
  LBody->setWordWrap(true);
  LBody->setTextFormat(Qt::PlainText);
  LBody->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ShapeBottom = Place<QFrame>(this, 4, 127, 261, 28);
  FillBackground(ShapeBottom, palette().color(QPalette::Button));
  LTimeUp = Place<QLabel>(this, 10, 127, 218, 15);
  LRepeat = Place<QLabel>(this, 10, 140, 218, 15);
  Edit = Place<QLineEdit>(this, 231, 132, 25, 19);
  Edit->setMaxLength(3);
  Edit->setEnabled(false);
  Edit->setAlignment(Qt::AlignCenter);
  // It only shows the minutes; keep them as readable as enabled text.
  QPalette readable = Edit->palette();
  readable.setColor(QPalette::Disabled, QPalette::Text, readable.color(QPalette::Active, QPalette::Text));
  Edit->setPalette(readable);
  FillBackground(ShapeBG, Qt::white);
}

void TAlarmForm2::LayOutByKind() {
  const TAlarmRec& rec = Record();
  LTimeUp->setText(ElapsedText(rec.ShownDate, core_.Now(), kind_ == AnnouncementKind::Before, core_.texts.AlarmForm));
  const bool withNextLine = kind_ == AnnouncementKind::Alarm && IsRepeating(rec.RepeatKind);
  if (!withNextLine) {
    LRepeat->hide();
    LTimeUp->move(LTimeUp->x(), LTimeUp->y() + 7);
  }
  Edit->setVisible(kind_ != AnnouncementKind::Before && IsSet(rec.RemindAfter));
  FitBottomLines();
}

void TAlarmForm2::FitBottomLines() {
  // The lines may run under the minutes box's place while it is hidden.
  const int width = Edit->isHidden() ? 250 : 218;
  LTimeUp->resize(width, LTimeUp->height());
  LRepeat->resize(width, LRepeat->height());
  if (!LRepeat->isHidden()) SetFittingText(LRepeat, NextAlarmLines(core_, announced_));
}

void TAlarmForm2::ApplyColors() {
  const QColor strong = StrongKindColor(kind_);
  // The frame is painted, not set in the palette, so that the controls keep the window colours.
  frameColor_ = strong;
  FillBackground(ShapeCaption, strong);
  if (core_.Settings.WindowBGColors) {
    const QColor light = LightKindColor(kind_);
    FillBackground(ShapeBG, light);
    FillBackground(ShapeBody, light);
    ShapeBody->setStyleSheet(QStringLiteral("QFrame { border: 1px solid %1; background: %2 }")
                                 .arg(strong.name(), light.name()));
    FillBackground(Edit, ReminderBoxColor());
  } else {
    const QColor window = palette().color(QPalette::Window);
    ShapeBody->setStyleSheet(QStringLiteral("QFrame { border: 1px solid %1; background: %1 }").arg(window.name()));
    FillBackground(Edit, window);
  }
}

void TAlarmForm2::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), frameColor_); }

QRect TAlarmForm2::CornerPlace() const {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen->availableGeometry();
  return QRect(area.right() + 1 - width(), area.bottom() + 1 - height(), width(), height());
}

void TAlarmForm2::SlideIn() {
  // Activations arrive while the window moves; the running slide already heads for the corner.
  if (slide_ && slide_->state() == QAbstractAnimation::Running) return;
  const QRect target = CornerPlace();
  if (pos() == target.topLeft()) {
    inCorner_ = true;
    TimerWindowStayOnTop.start(100);
    return;
  }
  const QPoint start(target.left(), target.bottom() + 1);
  const int steps = (start.y() - target.top() + kSlideStep - 1) / kSlideStep;
  slide_ = new QPropertyAnimation(this, "pos", this);
  slide_->setStartValue(start);
  slide_->setEndValue(target.topLeft());
  slide_->setDuration(steps * kSlidePauseMs);
  connect(slide_, &QAbstractAnimation::finished, this, [this] {
    inCorner_ = true;
    TimerWindowStayOnTop.start(100);
  });
  slide_->start(QAbstractAnimation::DeleteWhenStopped);
}

void TAlarmForm2::showEvent(QShowEvent* event) {
  AnnouncementDialog::showEvent(event);
  // Also when the desktop does not activate it (focus-stealing prevention), the window rises.
  QTimer::singleShot(0, this, &TAlarmForm2::SlideIn);
}

void TAlarmForm2::moveEvent(QMoveEvent* event) {
  AnnouncementDialog::moveEvent(event);
  // A window manager that places the window as it maps it can answer a step of the slide after
  // the slide has ended, leaving the window part off the screen: it goes back to its corner.
  constexpr int kMostCornerReturns = 5;
  const QPoint corner = CornerPlace().topLeft();
  if (!inCorner_ || pos() == corner || cornerReturns_ >= kMostCornerReturns) return;
  ++cornerReturns_;
  QTimer::singleShot(0, this, [this] { move(CornerPlace().topLeft()); });
}

void TAlarmForm2::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) SlideIn();
  AnnouncementDialog::changeEvent(event);
}

void TAlarmForm2::TimerAlarmTimer() {
  const TAlarmRec& rec = Record();
  if (kind_ == AnnouncementKind::Before && !IsAfter(rec.AlarmDate, TruncToMinute(core_.Now()))) {
    TimerAlarm.stop();
    CompactClick(Qt::LeftButton);
    return;
  }
  LTimeUp->setText(ElapsedText(rec.ShownDate, core_.Now(), kind_ == AnnouncementKind::Before, core_.texts.AlarmForm));
}

int TAlarmForm2::ShownMinutes() const { return Edit->text().toInt(); }

void TAlarmForm2::SwitchSnooze() {
  // Switched off, the box is hidden but keeps its number, which switching on takes up again.
  if (IsSet(Record().RemindAfter))
    SnoozeOff(core_, announced_);
  else
    SnoozeOn(core_, announced_, ShownMinutes());
  Edit->setVisible(IsSet(Record().RemindAfter));
  FitBottomLines();
}

void TAlarmForm2::StepMinutes(int delta) {
  const TAlarmRec& rec = Record();
  if (!IsSet(rec.RemindAfter)) return;
  // Each direction has its own bound: minutes above 180 set in the standard window can go down.
  const int minutes = rec.AfterMinutes + delta;
  if (delta > 0 ? minutes > kMaxSnoozeMinutes : minutes < 1) return;
  SetSnoozeMinutes(core_, announced_, minutes);
  Edit->setText(QString::number(minutes));
}

void TAlarmForm2::CompactClick(Qt::MouseButton button) {
  if (button == Qt::MiddleButton) {
    if (kind_ != AnnouncementKind::Before) SwitchSnooze();
    return;
  }
  if (button != Qt::LeftButton && button != Qt::RightButton) return;
  // Clicks while the window fades out have been answered already.
  if (!CompactNotYetClosed) return;
  CompactNotYetClosed = false;
  AnswerCompactClick(core_, announced_, button == Qt::LeftButton, ShownMinutes());
  FadeOut();
}

void TAlarmForm2::FadeOut() {
  // Without a compositing window manager the opacity has no effect and the window closes
  // when the fade's time is up.
  auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
  fade->setStartValue(1.0);
  fade->setEndValue(0.0);
  fade->setDuration(kFadeMs);
  connect(fade, &QAbstractAnimation::finished, this, &QDialog::accept);
  fade->start(QAbstractAnimation::DeleteWhenStopped);
}

bool TAlarmForm2::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    CompactClick(static_cast<QMouseEvent*>(event)->button());
    return true;
  }
  return AnnouncementDialog::eventFilter(watched, event);
}

void TAlarmForm2::mousePressEvent(QMouseEvent* event) { CompactClick(event->button()); }

void TAlarmForm2::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
      SwitchSnooze();
      break;
    case Qt::Key_Up:
      StepMinutes(+1);
      break;
    case Qt::Key_Down:
      StepMinutes(-1);
      break;
    default:
      break;  // no key closes the window, Escape included
  }
}

void TAlarmForm2::wheelEvent(QWheelEvent* event) {
  event->accept();
  if (!frameGeometry().contains(event->globalPosition().toPoint())) return;
  const int delta = event->angleDelta().y();
  if (delta != 0) StepMinutes(delta > 0 ? +1 : -1);
}

}  // namespace chimeron
