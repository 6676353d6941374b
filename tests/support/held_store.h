#pragma once

#include <QString>
#include <future>
#include <thread>

namespace chimeron::test {

// Another program holding the settings store: a connection of its own that takes the store
// (BEGIN EXCLUSIVE) on construction and lets it go on Release, or by itself after five seconds.
// A wait for the store that hangs on so long thus ends with the store free, and what was meant to
// fail while the store was held succeeds instead, which the test sees.
class HeldStore {
 public:
  explicit HeldStore(const QString& path);
  ~HeldStore();
  HeldStore(const HeldStore&) = delete;
  HeldStore& operator=(const HeldStore&) = delete;

  // Whether the store could be taken.
  bool Held() const { return held_; }
  void Release();

 private:
  static void Hold(const QString& path, std::promise<bool> taken, std::future<void> released);

  std::promise<void> release_;
  bool released_ = false;
  bool held_ = false;
  std::thread holder_;
};

}  // namespace chimeron::test
