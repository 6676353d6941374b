#pragma once

#include <QIcon>

namespace chimeron {

// The twelve row icons of the alarm list (see RowIconIndex), drawn once from the note pictures
// and the paused and all-off badges.
class RowIcons {
 public:
  RowIcons();
  const QIcon& At(int index) const { return icons_.at(std::size_t(index)); }

 private:
  std::array<QIcon, 12> icons_;
};

}  // namespace chimeron
