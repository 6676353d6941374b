/*
 * Makes translated texts fit a fixed width, by choosing a shorter wording or by shrinking the
 * font.
 */
#include "ui/fitting_text.h"

namespace chimeron {

// Measures with the label's present font and size, so both have to be set first. An empty list of
// choices shows an empty text.
void SetFittingText(QLabel* label, const QStringList& choices) {
  const QFontMetrics metrics = label->fontMetrics();
  const int width = label->contentsRect().width();
  for (const QString& text : choices) {
    if (metrics.horizontalAdvance(text) <= width) {
      label->setText(text);
      label->setToolTip(QString());
      return;
    }
  }
  const QString last = choices.value(choices.size() - 1);
  label->setText(metrics.elidedText(last, Qt::ElideRight, width));
  label->setToolTip(last);
}

// From 10 points with a minimum of 8 it tries 10, 9.5, 9, 8.5 and 8, and returns 8 even if the
// texts are still too wide. Three texts with a gap of 8 count 16 pixels of gaps.
QFont FontFitting(QFont font, const QStringList& texts, int gap, int width, qreal minimumPoints) {
  const auto rowWidth = [&texts, gap](const QFont& candidate) {
    const QFontMetrics metrics(candidate);
    int total = gap * int(texts.size() - 1);
    for (const QString& text : texts) total += metrics.horizontalAdvance(text);
    return total;
  };
  while (rowWidth(font) > width && font.pointSizeF() - 0.5 >= minimumPoints) font.setPointSizeF(font.pointSizeF() - 0.5);
  return font;
}

}  // namespace chimeron
