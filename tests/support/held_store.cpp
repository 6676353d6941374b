/*
 * Locks an SQLite database from a second thread; one promise reports whether the lock was taken,
 * another asks for its release.
 */
#include "held_store.h"

#include <sqlite3.h>

#include <chrono>
#include <utility>

namespace chimeron::test {

HeldStore::HeldStore(const QString& path) {
  std::promise<bool> taken;
  std::future<bool> wasTaken = taken.get_future();
  holder_ = std::thread([path, taken = std::move(taken), released = release_.get_future()]() mutable {
    Hold(path, std::move(taken), std::move(released));
  });
  // Waits for the thread's attempt, so Held() is settled once construction ends.
  held_ = wasTaken.get();
}

HeldStore::~HeldStore() {
  Release();
  holder_.join();
}

void HeldStore::Release() {
  // The destructor calls this too, and a second set_value would throw.
  if (std::exchange(released_, true)) return;
  release_.set_value();
}

void HeldStore::Hold(const QString& path, std::promise<bool> taken, std::future<void> released) {
  sqlite3* db = nullptr;
  const bool ok = sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK &&
                  sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
  taken.set_value(ok);
  if (ok) released.wait_for(std::chrono::seconds(5));
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

}  // namespace chimeron::test
