#pragma once

#include <QIcon>
#include <array>

namespace chimeron {

// The twelve row icons of the alarm list (see RowIconIndex): a note picture, with the paused or
// the all-off badge drawn over it. Each is drawn the first time a row asks for it.
class RowIcons {
 public:
  const QIcon& At(int index) const;

 private:
  mutable std::array<QIcon, 12> icons_;
};

}  // namespace chimeron
