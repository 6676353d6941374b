#pragma once

#include <QFont>
#include <QLabel>
#include <QStringList>

namespace chimeron {

// Shows the first of choices (from the fullest to the shortest) that fits the label's width.
// When none fits, the last is cut with an ellipsis and the whole of it becomes the tool tip, so a
// long translation never runs out of sight unnoticed.
void SetFittingText(QLabel* label, const QStringList& choices);

// The font at its own size or, where the texts side by side with gap pixels between them are wider
// than width, at the largest smaller size in half points (down to minimumPoints) at which they fit.
QFont FontFitting(QFont font, const QStringList& texts, int gap, int width, qreal minimumPoints);

}  // namespace chimeron
