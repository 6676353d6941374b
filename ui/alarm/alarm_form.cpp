#include "ui/alarm/alarm_form.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "alarms/alarm_rec.h"
#include "app/announcement_answers.h"
#include "app/announcement_sound.h"
#include "i18n/date_format.h"
#include "platform/clock.h"
#include "platform/window_hints.h"
#include "schedule/calendar.h"
#include "schedule/elapsed_text.h"
#include "schedule/occurrences.h"
#include "ui/accessible_names.h"
#include "ui/alarm/alarm_picture.h"
#include "ui/alarm/window_kinds.h"
#include "ui/fitting_text.h"

namespace chimeron {
namespace {

constexpr QSize kClientSize(369, 299);

// The frame the desktop draws around the window. Where the window manager reparents a window
// without a frame of its own (KWin with no decoration, under XWayland), the platform can report
// margins below zero, which would put the window's corner, not its middle, in the screen's centre.
QMargins FrameOf(const QWindow& window) {
  const QMargins m = window.frameMargins();
  return {std::max(m.left(), 0), std::max(m.top(), 0), std::max(m.right(), 0), std::max(m.bottom(), 0)};
}
constexpr int kRowStep = 17;
constexpr int kMaxReminderMinutes = 720;
constexpr int kTextLeft = 92;
constexpr int kTextAreaRight = 361;
constexpr int kDateRowTop = 9;
// The time sits in the middle of its design place, 182 to 269, unless a long date or day needs room.
constexpr int kTimeCentre = 225;
constexpr int kDateRowGap = 8;
constexpr qreal kTextPoints = 13;
constexpr qreal kSmallestDatePoints = 9;

void MoveDown(std::initializer_list<QWidget*> widgets, int dy) {
  for (QWidget* w : widgets) w->move(w->x(), w->y() + dy);
}

QFont Sized(QFont font, double points) {
  font.setPointSizeF(points);
  return font;
}

// The design's "Tahoma" where it is installed, else the desktop's own face, at the given size.
QFont TextFont(const QFont& base, double points) {
  QFont font = Sized(base, points);
  font.setFamilies({QStringLiteral("Tahoma"), base.family()});
  return font;
}

// Check boxes draw their own background, so that the text area's colour shows around them only
// where the kind's colours ask for it.
void PaintBehind(QWidget* widget, const QColor& color) {
  QPalette p = widget->palette();
  p.setColor(widget->backgroundRole(), color);
  widget->setPalette(p);
  widget->setAutoFillBackground(true);
}

}  // namespace

TAlarmForm::TAlarmForm(Core& core, AnnouncementSound& sound, const Announcement& announced)
    : AnnouncementDialog(core, sound, announced) {
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(kClientSize);
  // The design's 8-point font; the rows are 17 pixels apart.
  setFont(Sized(font(), 8));
  BuildControls();
  winId();
  OfferOnlyCloseBox(*windowHandle());

  const TAlarmRec& rec = Record();
  const QDateTime shown = ToQDateTime(rec.ShownDate);
  LDate->setText(DateText(shown.date(), QLocale::ShortFormat));
  LTime->setText(ShortTime(shown.time()));
  LDay->setText(WeekdayName(shown.date().dayOfWeek()));
  PlaceDateRow();
  RichEdit->setPlainText(ContentText(rec));
  DescribeForScreenReaders(LDate->text() + u' ' + LTime->text() + u' ' + LDay->text());
  LayOutByKind();
  CBAlarmPo->setChecked(IsSet(rec.RemindAfter));
  SEAlarmPo->setEnabled(IsSet(rec.RemindAfter));
  if (kind_ == AnnouncementKind::Alarm && core_.Settings.PreAlarmsNo) CBAlarmPo->setEnabled(false);
  FormShow();
  CentreOnScreen();

  connect(&TimerAlarm, &QTimer::timeout, this, &TAlarmForm::TimerAlarmTimer);
  TimerAlarm.start(1000);
}

void TAlarmForm::BuildControls() {
  ImgPicture = Place<QLabel>(this, 0, 0, 80, 255);
  Shape = Place<QFrame>(this, 80, 0, 290, 258);
  FillBackground(Shape, Qt::white);
  LDate = new QLabel(this);
  LTime = new QLabel(this);
  LDay = new QLabel(this);
  RichEdit = Place<QPlainTextEdit>(this, kTextLeft, 29, 267, 138);
  RichEdit->setReadOnly(true);
  RichEdit->setFrameShape(QFrame::NoFrame);
  RichEdit->setFocusPolicy(Qt::NoFocus);
  RichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  RichEdit->setFont(TextFont(font(), kTextPoints));
  FillBackground(RichEdit->viewport(), Qt::white);
  Line = Place<QFrame>(this, kTextLeft, 171, 265, 1);
  Line->setFrameShape(QFrame::HLine);
  Line->setFrameShadow(QFrame::Plain);
  QPalette black = Line->palette();
  black.setColor(QPalette::WindowText, Qt::black);
  Line->setPalette(black);
  ImgAlarmCounter = Place<QLabel>(this, 93, 181, 16, 16);
  ImgAlarmCounter->setPixmap(SmallIcon(QStringLiteral("counter_alarm")));
  ImgReminderCounter = Place<QLabel>(this, 197, 181, 16, 16);
  ImgReminderCounter->setPixmap(SmallIcon(QStringLiteral("counter_reminder")));
  LTimeUp = Place<QLabel>(this, 118, 181, 241, 16);
  ImgNextAlarm = Place<QLabel>(this, 93, 198, 16, 16);
  ImgNextAlarm->setPixmap(SmallIcon(QStringLiteral("next_alarm")));
  LRepeat = Place<QLabel>(this, 117, 198, 242, 16);
  CBAlarmPo = Place<QCheckBox>(this, 95, 215, 80, 18);
  SEAlarmPo = Place<QSpinBox>(this, 179, 213, 46, 19);
  SEAlarmPo->setRange(1, kMaxReminderMinutes);
  SEAlarmPo->setValue(15);
  // Arrows only: the minutes cannot be typed.
  if (auto* edit = SEAlarmPo->findChild<QLineEdit*>()) edit->setReadOnly(true);
  LRemindMinutes = Place<QLabel>(this, 223, 216, 136, 16);
  LRemindMinutes->setBuddy(SEAlarmPo);
  CBDelete = Place<QCheckBox>(this, 95, 232, 258, 18);
  for (QCheckBox* box : {CBAlarmPo, CBDelete}) PaintBehind(box, palette().color(QPalette::Window));
  auto* bevel = Place<QFrame>(this, 0, 255, 369, 2);
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);
  BtnOk = Place<QPushButton>(this, 277, 268, 80, 23);
  BtnOk->setFocusPolicy(Qt::NoFocus);
  BtnOk->setAutoDefault(false);

  connect(SEAlarmPo, &QSpinBox::valueChanged, this, &TAlarmForm::SEAlarmPoChange);
  connect(CBAlarmPo, &QCheckBox::clicked, this, &TAlarmForm::CBAlarmPoClick);
  connect(CBDelete, &QCheckBox::clicked, this, &TAlarmForm::CBDeleteClick);
  connect(BtnOk, &QPushButton::clicked, this, &TAlarmForm::BtnOkClick);
  connect(&TimerWindowStayOnTop, &QTimer::timeout, this, [this] {
    raise();
    activateWindow();
  });
}

void TAlarmForm::PlaceDateRow() {
  QLabel* const row[] = {LDate, LTime, LDay};
  const QFont font = FontFitting(TextFont(this->font(), kTextPoints), {LDate->text(), LTime->text(), LDay->text()},
                                 kDateRowGap, kTextAreaRight - kTextLeft, kSmallestDatePoints);
  const QFontMetrics metrics(font);
  for (QLabel* label : row) {
    label->setFont(font);
    label->resize(metrics.horizontalAdvance(label->text()) + 1, metrics.height());
  }
  LDate->move(kTextLeft, kDateRowTop);
  LDay->move(kTextAreaRight - LDay->width(), kDateRowTop);
  const int earliest = LDate->geometry().right() + 1 + kDateRowGap;
  const int latest = LDay->x() - kDateRowGap - LTime->width();
  LTime->move(std::max(earliest, std::min(kTimeCentre - LTime->width() / 2, latest)), kDateRowTop);
}

void TAlarmForm::CentreOnScreen() {
  const QRect area = screen()->geometry();
  // The platform window knows the frame as soon as the desktop has drawn it. The window itself is
  // placed inside it, which every desktop takes the same way, early or late in the mapping.
  const QMargins frame = FrameOf(*windowHandle());
  centredFrame_ = size().grownBy(frame);
  const QPoint frameTopLeft(area.x() + (area.width() - centredFrame_.width()) / 2,
                            area.y() + (area.height() - centredFrame_.height()) / 2);
  setGeometry(QRect(frameTopLeft + QPoint(frame.left(), frame.top()), size()));
}

void TAlarmForm::KeepCentredWhileFramed() {
  // The desktop tells the size of its frame only once the window is on screen; a user who moves
  // the window changes its place, never the frame, and is left alone.
  if (size().grownBy(FrameOf(*windowHandle())) != centredFrame_) CentreOnScreen();
}

void TAlarmForm::moveEvent(QMoveEvent* event) {
  AnnouncementDialog::moveEvent(event);
  KeepCentredWhileFramed();
}

void TAlarmForm::LayOutByKind() {
  const TAlarmRec& rec = Record();
  const bool repeating = IsRepeating(rec.RepeatKind);
  LTimeUp->setText(ElapsedText(rec.ShownDate, core_.Now(), kind_ == AnnouncementKind::Before, core_.texts.AlarmForm));
  switch (kind_) {
    case AnnouncementKind::Before:
      for (QWidget* w : std::initializer_list<QWidget*>{CBAlarmPo, SEAlarmPo, LRemindMinutes, ImgNextAlarm, LRepeat, ImgAlarmCounter}) w->hide();
      ImgReminderCounter->move(93, ImgReminderCounter->y());
      MoveDown({LTimeUp, ImgReminderCounter, Line, RichEdit}, 2 * kRowStep);
      return;
    case AnnouncementKind::After:
      ImgAlarmCounter->hide();
      ImgReminderCounter->move(93, ImgReminderCounter->y());
      MoveDown({LTimeUp, ImgReminderCounter, Line, RichEdit}, kRowStep);
      break;
    default:
      ImgReminderCounter->hide();
      MoveDown({ImgAlarmCounter, LTimeUp, Line, RichEdit}, kRowStep);
      break;
  }
  if (repeating) {
    CBDelete->hide();
    MoveDown({CBAlarmPo, SEAlarmPo, LRemindMinutes, ImgNextAlarm, LRepeat}, kRowStep);
    SetFittingText(LRepeat, NextAlarmLines(core_, announced_));
  } else {
    ImgNextAlarm->hide();
    LRepeat->hide();
  }
}

void TAlarmForm::FormShow() {
  if (core_.Settings.WindowStayOnTop) TimerWindowStayOnTop.start(100);
  ImgPicture->setPixmap(DrawAlarmPicture(core_.Settings, core_.Values.ProgramDir, KindNumber(kind_)));
  CBAlarmPo->setText(core_.texts.AlarmForm.RemaindAfter);
  PlaceReminderRow();
  SEAlarmPoChange();
  SetAccessibleName(RichEdit, core_.texts.MainForm.ListViewBody);
  // The countdown's brackets are for the eye; the button's name stays the same.
  SetAccessibleName(BtnOk, core_.texts.General.BtnOK);
  CBDelete->setText(kind_ == AnnouncementKind::Before ? core_.texts.AlarmForm.DontShow : core_.texts.AlarmForm.Delete);
  SetOkCaption(3);
  ApplyColors();
  // Titled before it is mapped, so that the desktop knows the window by its name at once.
  SetTitle();
}

void TAlarmForm::PlaceReminderRow() {
  CBAlarmPo->adjustSize();
  SEAlarmPo->move(CBAlarmPo->geometry().right() + 1 + 6, SEAlarmPo->y());
  const int left = SEAlarmPo->geometry().right() + 1 + 6;
  LRemindMinutes->setGeometry(left, LRemindMinutes->y(), kTextAreaRight - left, LRemindMinutes->height());
}

void TAlarmForm::ApplyColors() {
  if (!core_.Settings.WindowBGColors) return;
  const QColor light = LightKindColor(kind_);
  FillBackground(Shape, light);
  FillBackground(RichEdit->viewport(), light);
  if (kind_ != AnnouncementKind::Before) {
    for (QCheckBox* box : {CBAlarmPo, CBDelete}) PaintBehind(box, light);
  }
  // Only the inner fields take colours: the style keeps what it draws of a scroll bar or a spin
  // box in the program-wide pixmap cache, under the palette's key, and a palette of their own would
  // leave a copy there for every window.
  if (auto* field = SEAlarmPo->findChild<QLineEdit*>()) FillBackground(field, ReminderBoxColor());
}

void TAlarmForm::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange) KeepCentredWhileFramed();
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
  AnnouncementDialog::changeEvent(event);
}

void TAlarmForm::keyPressEvent(QKeyEvent* event) {
  // The window takes the focus back while the user types elsewhere, so a stray key must not
  // answer it: Escape does nothing and Enter presses only a button that has the focus.
  const int key = event->key();
  if (key == Qt::Key_Escape) return;
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->hasFocus()) button->click();
    return;
  }
  AnnouncementDialog::keyPressEvent(event);
}

void TAlarmForm::FormActivate() {
  OkCountdownOn = true;
  OkCountdown = 3;
  const int minutes = std::clamp<int>(Record().AfterMinutes, 1, kMaxReminderMinutes);
  SEAlarmPo->setValue(minutes);
  SEAlarmPoChange();
  SetTitle();
}

void TAlarmForm::SetTitle() { setWindowTitle(core_.Settings.WindowTitle ? KindTitle(core_, kind_) : QString()); }

void TAlarmForm::TimerAlarmTimer() {
  const TAlarmRec& rec = Record();
  if (kind_ == AnnouncementKind::Before && !IsAfter(rec.AlarmDate, TruncToMinute(core_.Now()))) {
    // The alarm itself is due: make way for its own window.
    reject();
    return;
  }
  LTimeUp->setText(ElapsedText(rec.ShownDate, core_.Now(), kind_ == AnnouncementKind::Before, core_.texts.AlarmForm));
  if (!OkCountdownOn) return;
  SetOkCaption(--OkCountdown);
  if (OkCountdown > 0) return;
  OkCountdownOn = false;
  BtnOk->setFocusPolicy(Qt::StrongFocus);
  for (QWidget* w : std::initializer_list<QWidget*>{CBAlarmPo, SEAlarmPo, CBDelete, BtnOk}) {
    if (!w->isHidden() && w->isEnabled()) {
      w->setFocus();
      break;
    }
  }
}

void TAlarmForm::SetOkCaption(int brackets) {
  const QString open(brackets, u'(');
  const QString close(brackets, u')');
  const QString& ok = core_.texts.General.BtnOK;
  BtnOk->setText(brackets > 0 ? open + u' ' + ok + u' ' + close : ok);
}

void TAlarmForm::SEAlarmPoChange() {
  const AlarmFormTexts& t = core_.texts.AlarmForm;
  LRemindMinutes->setText((SEAlarmPo->value() == 1 ? t.RemaindAfter1 : t.RemaindAfter2) + u' ' + t.FromNow);
  // "Remind me: minutes from now on", so the box says what its number is for.
  SetAccessibleName(SEAlarmPo, t.RemaindAfter + QStringLiteral(": ") + LRemindMinutes->text());
}

void TAlarmForm::CBAlarmPoClick() {
  SEAlarmPo->setEnabled(CBAlarmPo->isChecked());
  if (CBAlarmPo->isChecked()) CBDelete->setChecked(false);
}

void TAlarmForm::CBDeleteClick() {
  if (CBDelete->isChecked()) {
    CBAlarmPo->setChecked(false);
    CBAlarmPo->setEnabled(false);
    SEAlarmPo->setEnabled(false);
  } else {
    CBAlarmPo->setEnabled(true);
  }
}

void TAlarmForm::BtnOkClick() {
  AnswerAlarmForm(core_, announced_, CBDelete->isChecked(), CBAlarmPo->isChecked(), SEAlarmPo->value());
  accept();
}

}  // namespace chimeron
