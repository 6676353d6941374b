#pragma once

#include <QPoint>
#include <QRect>

namespace chimeron {

// Where a window whose outer rectangle is about to become `proposed` goes instead: an edge that
// comes within 5 pixels of the same edge of the work area (or beyond it) lands on it.
QPoint StickToScreenEdges(const QRect& proposed, const QRect& workArea);

}  // namespace chimeron
