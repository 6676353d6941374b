#pragma once

#include <QString>
#include <functional>

namespace chimeron {

// Opens a file or address with the desktop's program for it, as a double click would.
class Shell {
 public:
  virtual ~Shell() = default;
  // cannotOpen runs when the desktop has no program that took the file or address: later, from
  // the event loop, never inside Open (whose caller may be in the middle of starting up).
  virtual void Open(const QString& pathOrUrl, std::function<void()> cannotOpen) = 0;
  void Open(const QString& pathOrUrl) { Open(pathOrUrl, {}); }
};

// Through xdg-open where it is installed, whose exit status tells whether a program took the
// page; else through whatever launcher Qt finds.
class DesktopShell final : public Shell {
 public:
  using Shell::Open;
  void Open(const QString& pathOrUrl, std::function<void()> cannotOpen) override;
};

}  // namespace chimeron
