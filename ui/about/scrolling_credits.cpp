/*
 * Draws the credits from one number, offset_, which the timer raises by a pixel and paintEvent
 * turns into line positions. Showing the panel starts the timer and hiding it stops it; the offset
 * is kept, so the lines go on where they stood.
 */
#include "ui/about/scrolling_credits.h"

#include <QPainter>

#include "ui/about/credit_format.h"

namespace chimeron {

TScrollingCredits::TScrollingCredits(QWidget* parent) : QWidget(parent), background_(palette().window().color()) {
  timer_.setInterval(kTickMs);
  connect(&timer_, &QTimer::timeout, this, &TScrollingCredits::Step);
}

void TScrollingCredits::SetCredits(const QStringList& lines) {
  lines_ = lines;
  offset_ = 0;
  update();
}

void TScrollingCredits::SetBackground(const QColor& colour) {
  background_ = colour;
  update();
}

int TScrollingCredits::LineHeight() const { return fontMetrics().height(); }

// A panel 152 high with 10 lines of 16 pixels travels 312.
int TScrollingCredits::Travel() const { return height() + static_cast<int>(lines_.size()) * LineHeight(); }

void TScrollingCredits::Step() {
  // The offset reaches Travel itself before it returns to 0; there the last line's lower edge is
  // exactly at the top.
  offset_ = offset_ >= Travel() ? 0 : offset_ + 1;
  update();
}

void TScrollingCredits::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), background_);
  const int lineHeight = LineHeight();
  int top = height() - offset_;
  for (const QString& line : lines_) {
    // Lines wholly outside the panel are neither parsed nor drawn, but still move top on.
    if (top + lineHeight > 0 && top < height()) {
      const CreditFormat format = ParseCreditLine(line);
      QFont font = this->font();
      font.setBold(format.bold);
      font.setItalic(format.italic);
      font.setUnderline(format.underline);
      painter.setFont(font);
      painter.setPen(format.color.value_or(palette().color(QPalette::WindowText)));
      painter.drawText(QRect(0, top, width(), lineHeight), Qt::AlignCenter, format.text);
    }
    top += lineHeight;
  }
}

void TScrollingCredits::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  timer_.start();
}

void TScrollingCredits::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  timer_.stop();
}

}  // namespace chimeron
