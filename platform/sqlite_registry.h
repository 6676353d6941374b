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
    // Null only from Reopen, when no store can be had at the path.
    std::unique_ptr<SqliteRegistry> registry;
    // Where a damaged store was moved; empty when the store opened normally.
    QString movedAsideTo;
    // The store could not be opened or made anew at its path; settings live in memory only.
    bool inMemoryOnly = false;
    // There was no store at the path (no file, or an empty one): the one opened is new.
    bool madeNew = false;
  };

  // Called again and again while the store waits for another process that holds it; true ends
  // the wait at once (the read or write then fails as for a store that stayed busy).
  using WaitBreak = std::function<bool()>;

  // Opens or creates the store, waiting a while for one that another process holds. A store that
  // SQLite finds damaged is moved aside to a numbered ".broken" name, never over an earlier one,
  // and a new store started; one that cannot be used otherwise is left alone and the settings live
  // in memory. So the program always has a store.
  static Opened Open(const QString& path, WaitBreak waitBreak = {});
  // Opens the store again while the program runs, moving a damaged one aside as Open does. It
  // waits only a moment for a store that another process holds, so that a write never holds up
  // the program for long: registry is null then, as when the store cannot be had at all.
  static Opened Reopen(const QString& path);

  ~SqliteRegistry() override;
  SqliteRegistry(const SqliteRegistry&) = delete;
  SqliteRegistry& operator=(const SqliteRegistry&) = delete;

  bool KeyExists(const QString& key) const override;
  QStringList Keys() const override;
  std::vector<RegValue> ReadValues(const QString& key) const override;
  bool WriteValues(const QString& key, const std::vector<RegValue>& values) override;
  bool DeleteValue(const QString& key, const QString& name) override;
  bool DeleteKey(const QString& key) override;

 private:
  // How long a statement waits for a store that another process holds, and what may end the wait.
  struct Patience {
    int waitMs;
    WaitBreak waitBreak;
  };

  // One try at opening the store at a path as it is.
  struct Attempt {
    std::unique_ptr<SqliteRegistry> registry;  // null when the store cannot be used
    bool damaged = false;                      // SQLite found it damaged
    bool madeNew = false;                      // the file held no store yet
  };

  SqliteRegistry(sqlite3* db, Patience patience);
  // The store at path as it is, or, when SQLite finds it damaged, moved aside and a new one made;
  // registry null when neither can be used.
  static Opened OpenOrSetAside(const QString& path, const Patience& patience);
  // SQLite's memory set up for this store, its folder made, and the store opened as it is.
  static Attempt OpenAsItIs(const QString& path, const Patience& patience);
  static Attempt TryOpen(const QString& path, const Patience& patience);
  static int Busy(void* registry, int tries);
  bool Exec(const char* sql) const;
  bool InTransaction(const std::function<bool()>& work);
  bool CreateKeyWithParents(const QString& key);
  // The values that the store does not already hold with the same kind and data.
  std::vector<RegValue> ChangedValues(const QString& key, const std::vector<RegValue>& values) const;

  sqlite3* db_;
  Patience patience_;
};

}  // namespace chimeron
