#pragma once

#include <QLabel>
#include <QStringList>

namespace chimeron {

// Shows the first of choices (from the fullest to the shortest) that fits the label's width.
// When none fits, the last is cut with an ellipsis and the whole of it becomes the tool tip, so a
// long translation never runs out of sight unnoticed.
void SetFittingText(QLabel* label, const QStringList& choices);

}  // namespace chimeron
