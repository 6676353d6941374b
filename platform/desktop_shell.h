#pragma once

#include <QString>

namespace chimeron {

// Opens a file or address with the desktop's program for it, as a double click would.
class Shell {
 public:
  virtual ~Shell() = default;
  virtual void Open(const QString& pathOrUrl) = 0;
};

class DesktopShell final : public Shell {
 public:
  void Open(const QString& pathOrUrl) override;
};

}  // namespace chimeron
