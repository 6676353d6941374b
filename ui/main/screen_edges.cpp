#include "ui/main/screen_edges.h"

namespace chimeron {
namespace {

constexpr int kSnapDistance = 5;

// One axis: the window's start and length against the area's start and length.
int Stick(int start, int length, int areaStart, int areaLength) {
  if (start < areaStart + kSnapDistance) start = areaStart;
  const int farthest = areaStart + areaLength - length;
  if (start > farthest - kSnapDistance) start = farthest;
  return start;
}

}  // namespace

QPoint StickToScreenEdges(const QRect& proposed, const QRect& workArea) {
  return {Stick(proposed.x(), proposed.width(), workArea.x(), workArea.width()),
          Stick(proposed.y(), proposed.height(), workArea.y(), workArea.height())};
}

}  // namespace chimeron
