#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/registry.h"

struct sqlite3;

namespace chimeron {

// The settings store as one SQLite file per user.
class SqliteRegistry final : public Registry {
 public:
  struct Opened {
    std::unique_ptr<SqliteRegistry> registry;
    // Where a damaged store was moved; empty when the store opened normally.
    QString movedAsideTo;
    // The store could not be opened or made anew at its path; settings live in memory only.
    bool inMemoryOnly = false;
  };

  // Called again and again while the store waits for another process that holds it; true ends
  // the wait at once (the read or write then fails as for a store that stayed busy).
  using WaitBreak = std::function<bool()>;

  // Opens or creates the store, waiting a while for one that another process holds. A store that
  // SQLite finds damaged is moved aside to a numbered ".broken" name, never over an earlier one,
  // and a new store started; one that cannot be used otherwise is left alone and the settings live
  // in memory. So the program always has a store.
  static Opened Open(const QString& path, WaitBreak waitBreak = {});
  // Opens the store again, as it is now: null when it cannot be used, damaged or not. Nothing is
  // moved aside, so a store damaged while the program runs fails the reads and writes that follow,
  // as an open connection to it would.
  static std::unique_ptr<SqliteRegistry> Reopen(const QString& path, WaitBreak waitBreak = {});

  ~SqliteRegistry() override;
  SqliteRegistry(const SqliteRegistry&) = delete;
  SqliteRegistry& operator=(const SqliteRegistry&) = delete;

  bool KeyExists(const QString& key) const override;
  std::vector<RegValue> ReadValues(const QString& key) const override;
  bool WriteValues(const QString& key, const std::vector<RegValue>& values) override;
  bool DeleteValue(const QString& key, const QString& name) override;
  bool DeleteKey(const QString& key) override;

 private:
  SqliteRegistry(sqlite3* db, WaitBreak waitBreak);
  // SQLite's memory set up for this store, its folder made, and the store opened as it is.
  static std::unique_ptr<SqliteRegistry> OpenAsItIs(const QString& path, const WaitBreak& waitBreak, bool& damaged);
  // Null when the store cannot be used; damaged tells whether SQLite found it damaged.
  static std::unique_ptr<SqliteRegistry> TryOpen(const QString& path, const WaitBreak& waitBreak, bool& damaged);
  static int Busy(void* registry, int tries);
  bool Exec(const char* sql) const;
  bool InTransaction(const std::function<bool()>& work);
  bool CreateKeyWithParents(const QString& key);
  // The values that the store does not already hold with the same kind and data.
  std::vector<RegValue> ChangedValues(const QString& key, const std::vector<RegValue>& values) const;

  sqlite3* db_;
  WaitBreak waitBreak_;
};

}  // namespace chimeron
