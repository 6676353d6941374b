/*
 * Paints the status bar: the clock, a summary of the next alarm and three indicators. paintEvent
 * works out everything afresh from core_ and also renews the name that screen readers get.
 * SetClockText only decides when to repaint, as the clock text shown is made while painting.
 */
#include "ui/main/status_bar.h"

#include <QIcon>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "app/list_rows.h"
#include "i18n/date_format.h"
#include "platform/clock.h"
#include "schedule/next_alarm_summary.h"
#include "state/core.h"
#include "ui/accessible_names.h"

namespace chimeron {
namespace {

constexpr int kHeight = 22;
constexpr int kClockPanel = 250;
constexpr int kIndicator = 28;
// The other panels take 250 + 3 * 28 = 334 and the four gaps 8, together 342, which leaves one
// pixel spare.
constexpr int kSummaryMargin = 343;  // the summary panel takes the client width minus this

}  // namespace

StatusBar::StatusBar(Core& core, QWidget* parent) : QWidget(parent), core_(core) {
  SetAccessibleRole(this, QAccessible::StatusBar);
  setFixedHeight(kHeight);
  // Drawn once: an icon made anew at every repaint would leave a copy in Qt's pixmap cache.
  for (const char* name : {"status_calendar", "status_pie", "status_pie_grey", "status_filter", "status_no_reminders",
                           "status_locked"})
    icons_.insert(QLatin1String(name), QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name))).pixmap(16, 16));
}

QSize StatusBar::sizeHint() const { return {580, kHeight}; }

void StatusBar::SetClockText(const QString& text) {
  if (text == clockText_) return;
  clockText_ = text;
  update();
}

void StatusBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The time is read once, so the clock and the summary speak of the same moment.
  const QDateTime now = core_.clock.now();
  const QString clock = DateText(now.date(), QLocale::LongFormat) + QStringLiteral(", ") +
                        ShortTime(now.time());
  const TSettings& s = core_.Settings;
  // At a width of 580 the summary gets 237; from 383 down it stays at 40.
  const int summaryWidth = std::max(40, width() - kSummaryMargin);
  int x = 0;
  // Hands out panels from left to right with 2 pixels between them: the first starts at 0, the
  // second at 252. The order of the calls is thus the order on screen.
  const auto next = [&](int w) {
    const QRect r(x, 0, w, height());
    x += w + 2;
    return r;
  };
  const QString summary = NextAlarmSummaryText(core_.Alarms, s, core_.texts.MainForm, FromQDateTime(now));
  DrawPanel(painter, next(kClockPanel), QStringLiteral("status_calendar"), clock);
  DrawPanel(painter, next(summaryWidth),
            AnyAlarmPending(core_.Alarms) ? QStringLiteral("status_pie") : QStringLiteral("status_pie_grey"), summary);
  // An indicator that is off still gets its frame, so the others keep their places.
  DrawPanel(painter, next(kIndicator), s.Filtr ? QStringLiteral("status_filter") : QString(), {});
  DrawPanel(painter, next(kIndicator), s.PreAlarmsNo ? QStringLiteral("status_no_reminders") : QString(), {});
  DrawPanel(painter, next(kIndicator), s.AlarmsNo ? QStringLiteral("status_locked") : QString(), {});
  QStringList panels{clock, summary};
  const MainFormTexts& t = core_.texts.MainForm;
  // The indicators are bare pictures, so their meaning is added in words, and only for those that
  // are on.
  if (s.Filtr) panels << t.StatusFilter;
  if (s.PreAlarmsNo) panels << t.StatusNoReminders;
  if (s.AlarmsNo) panels << t.HintBlock;
  NameForScreenReaders(panels);
}

void StatusBar::NameForScreenReaders(const QStringList& panels) {
  const QString name = panels.join(QStringLiteral("; "));
  // Painting is frequent, and setting a name notifies assistive tools, so an unchanged one is left
  // alone.
  if (name != accessibleName()) setAccessibleName(name);
}

void StatusBar::DrawPanel(QPainter& painter, const QRect& rect, const QString& icon, const QString& text) {
  QStyleOptionFrame frame;
  frame.initFrom(this);
  frame.rect = rect;
  frame.lineWidth = 1;
  frame.state |= QStyle::State_Sunken;
  style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
  // A 16 pixel icon in the 22 pixel bar leaves 3 above and below.
  if (!icon.isEmpty()) painter.drawPixmap(rect.left() + 4, rect.top() + 3, icons_.value(icon));
  if (text.isEmpty()) return;
  // Text starts after the icon: 4 + 16 + 4 = 24.
  const QRect textRect = rect.adjusted(24, 0, -4, 0);
  painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                   painter.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
}

}  // namespace chimeron
