/*
 * Turns an announcement's kind into the colours, number and title that the alarm windows show for
 * it. Each switch treats the alarm as its default case, so a value that is neither Before nor
 * After looks and reads like the alarm.
 */
#include "ui/alarm/window_kinds.h"

#include "schedule/occurrences.h"

namespace chimeron {

QColor LightKindColor(AnnouncementKind kind) {
  switch (kind) {
    case AnnouncementKind::Before:
      return QColor(255, 248, 198);
    case AnnouncementKind::After:
      return QColor(255, 198, 198);
    default:
      return QColor(183, 255, 183);
  }
}

QColor StrongKindColor(AnnouncementKind kind) {
  switch (kind) {
    case AnnouncementKind::Before:
      return QColor(255, 220, 0);
    case AnnouncementKind::After:
      return QColor(255, 0, 0);
    default:
      return QColor(87, 231, 0);
  }
}

int KindNumber(AnnouncementKind kind) {
  switch (kind) {
    case AnnouncementKind::Before:
      return 2;
    case AnnouncementKind::After:
      return 3;
    default:
      return 1;
  }
}

// The wording is borrowed from the options dialog's texts, so a change to those also changes what
// AnnouncementDialog gives to screen readers as the window's name.
QString KindTitle(const Core& core, AnnouncementKind kind) {
  const OptionsFormTexts& names = core.texts.OptionsForm;
  switch (kind) {
    case AnnouncementKind::Before:
      return names.CBGraphic2;
    case AnnouncementKind::After:
      return names.CBGraphic3;
    default:
      return names.CBGraphic1;
  }
}

// Starting from the widget's own palette keeps its other colours. Without the auto-fill flag a
// plain child widget would let its parent show through.
void FillBackground(QWidget* widget, const QColor& color) {
  QPalette p = widget->palette();
  p.setColor(QPalette::Window, color);
  p.setColor(QPalette::Base, color);
  widget->setPalette(p);
  widget->setAutoFillBackground(true);
}

// The fuller line comes first, the order in which SetFittingText expects its choices.
QStringList NextAlarmLines(const Core& core, const Announcement& announced) {
  const QString label = core.texts.AlarmForm.StrNextAlarm + QStringLiteral(": ");
  return {label + NextAlarmText(core, announced, QLocale::LongFormat),
          label + NextAlarmText(core, announced, QLocale::ShortFormat)};
}

}  // namespace chimeron
