#include "ui/main/status_bar.h"

#include <QIcon>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "app/core.h"
#include "app/list_rows.h"
#include "app/time_format.h"
#include "platform/clock.h"

namespace chimeron {
namespace {

constexpr int kHeight = 22;
constexpr int kClockPanel = 250;
constexpr int kIndicator = 28;
constexpr int kSummaryMargin = 343;  // the summary panel takes the client width minus this

}  // namespace

StatusBar::StatusBar(Core& core, QWidget* parent) : QWidget(parent), core_(core) {
  setFixedHeight(kHeight);
}

QSize StatusBar::sizeHint() const { return {580, kHeight}; }

void StatusBar::SetClockText(const QString& text) {
  if (text == clockText_) return;
  clockText_ = text;
  update();
}

void StatusBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QDateTime now = core_.clock.now();
  const QLocale locale;
  const QString clock = locale.toString(now.date(), QLocale::LongFormat) + QStringLiteral(", ") +
                        ShortTime(now.time());
  const TSettings& s = core_.Settings;
  const int summaryWidth = std::max(40, width() - kSummaryMargin);
  int x = 0;
  const auto next = [&](int w) {
    const QRect r(x, 0, w, height());
    x += w + 2;
    return r;
  };
  DrawPanel(painter, next(kClockPanel), QStringLiteral("status_calendar"), clock);
  DrawPanel(painter, next(summaryWidth),
            AnyAlarmPending(core_.Alarms) ? QStringLiteral("status_pie") : QStringLiteral("status_pie_grey"),
            core_.NextAlarmSummary());
  DrawPanel(painter, next(kIndicator), s.Filtr ? QStringLiteral("status_filter") : QString(), {});
  DrawPanel(painter, next(kIndicator), s.PreAlarmsNo ? QStringLiteral("status_no_reminders") : QString(), {});
  DrawPanel(painter, next(kIndicator), s.AlarmsNo ? QStringLiteral("status_locked") : QString(), {});
}

void StatusBar::DrawPanel(QPainter& painter, const QRect& rect, const QString& icon, const QString& text) {
  QStyleOptionFrame frame;
  frame.initFrom(this);
  frame.rect = rect;
  frame.lineWidth = 1;
  frame.state |= QStyle::State_Sunken;
  style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
  if (!icon.isEmpty())
    QIcon(QStringLiteral(":/icons/%1.svg").arg(icon)).paint(&painter, rect.left() + 4, rect.top() + 3, 16, 16);
  if (text.isEmpty()) return;
  const QRect textRect = rect.adjusted(24, 0, -4, 0);
  painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                   painter.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
}

}  // namespace chimeron
