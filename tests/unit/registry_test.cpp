#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string_view>

#include <QDir>
#include <chrono>
#include <thread>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "fakes.h"
#include "held_store.h"
#include "platform/memory_registry.h"
#include "platform/sqlite_registry.h"

namespace chimeron {
namespace {

using test::Names;
using test::ReadFile;
using test::WriteFile;

class Registry : public ::testing::Test {
 protected:
  QString Path() const { return dir_.path() + QStringLiteral("/Tenbrook/registry.sqlite3"); }
  QTemporaryDir dir_;
};

// The rules every kind of store keeps: the file, and the stand-in in memory for when the file's
// module cannot be loaded.
class RegistryRules : public Registry, public ::testing::WithParamInterface<const char*> {
 protected:
  std::unique_ptr<chimeron::Registry> Store() {
    if (GetParam() == std::string_view("memory")) return std::make_unique<MemoryRegistry>();
    auto store = SqliteRegistry::Open(Path());
    EXPECT_TRUE(store.movedAsideTo.isEmpty());
    EXPECT_FALSE(store.inMemoryOnly);
    return std::move(store.registry);
  }
};

INSTANTIATE_TEST_SUITE_P(Stores, RegistryRules, ::testing::Values("file", "memory"));

TEST_P(RegistryRules, KeysAndValuesIgnoreLetterCaseAndKeepCreationOrder) {
  const std::unique_ptr<chimeron::Registry> store = Store();
  chimeron::Registry& r = *store;

  ASSERT_TRUE(r.WriteValues("A\\B\\C", {{"Zeta", 1}, {"alpha", QStringLiteral("x")}}));
  ASSERT_TRUE(r.WriteValues("a\\b\\c", {{"ZETA", 2}, {"Middle", 3}}));
  EXPECT_TRUE(r.KeyExists("A"));
  EXPECT_TRUE(r.KeyExists("a\\B"));
  EXPECT_FALSE(r.KeyExists("A\\B\\C\\D"));

  const std::vector<RegValue> values = r.ReadValues("A\\B\\C");
  EXPECT_EQ(Names(values), QStringList({"Zeta", "alpha", "Middle"}));
  EXPECT_EQ(std::get<std::int32_t>(values[0].data), 2);
  EXPECT_EQ(std::get<QString>(values[1].data), QStringLiteral("x"));

  ASSERT_TRUE(r.DeleteValue("A\\b\\C", "ALPHA"));
  EXPECT_EQ(Names(r.ReadValues("A\\B\\C")), QStringList({"Zeta", "Middle"}));
}

TEST_P(RegistryRules, DeletingAKeyTakesItsSubkeysButNotItsNeighbours) {
  const std::unique_ptr<chimeron::Registry> store = Store();
  chimeron::Registry& r = *store;
  r.WriteValues("Base\\Options", {{"v", 1}});
  r.WriteValues("Base\\Window", {{"v", 1}});
  r.WriteValues("Base_x\\Options", {{"v", 1}});  // '_' must not act as a wildcard
  r.WriteValues("Basement", {{"v", 1}});
  ASSERT_TRUE(r.DeleteKey("base"));
  EXPECT_FALSE(r.KeyExists("Base"));
  EXPECT_FALSE(r.KeyExists("Base\\Options"));
  EXPECT_TRUE(r.ReadValues("Base\\Window").empty());
  EXPECT_TRUE(r.KeyExists("Base_x\\Options"));
  EXPECT_EQ(r.ReadValues("Basement").size(), 1u);
}

TEST_F(Registry, ValuesSurviveReopening) {
  SqliteRegistry::Open(Path()).registry->WriteValues("K", {{"n", 42}});
  EXPECT_EQ(std::get<std::int32_t>(SqliteRegistry::Open(Path()).registry->ReadValues("K")[0].data), 42);
}

TEST_F(Registry, WritingWhatTheStoreHoldsLeavesTheFileAlone) {
  auto store = SqliteRegistry::Open(Path());
  SqliteRegistry& r = *store.registry;
  ASSERT_TRUE(r.WriteValues("A\\Opts", {{"Num", 1}, {"Text", QStringLiteral("x")}, {"Other", 7}}));
  const quint32 written = test::StoreChangeCounter(Path());
  ASSERT_GT(written, 0u);

  // The same values, names in other letter case: nothing to write.
  EXPECT_TRUE(r.WriteValues("a\\opts", {{"NUM", 1}, {"text", QStringLiteral("x")}}));
  EXPECT_EQ(test::StoreChangeCounter(Path()), written);

  // A text where a number was, a changed text and a new value are written; the rest keep their place.
  EXPECT_TRUE(r.WriteValues("A\\Opts", {{"Num", QStringLiteral("1")}, {"Text", QStringLiteral("X")}, {"Other", 7}, {"New", 0}}));
  EXPECT_EQ(test::StoreChangeCounter(Path()), written + 1);
  const std::vector<RegValue> values = r.ReadValues("A\\Opts");
  EXPECT_EQ(Names(values), QStringList({"Num", "Text", "Other", "New"}));
  EXPECT_EQ(std::get<QString>(values[0].data), QStringLiteral("1"));
  EXPECT_EQ(std::get<QString>(values[1].data), QStringLiteral("X"));

  // A key deleted with its values is made again even by a write of nothing new to it.
  ASSERT_TRUE(r.DeleteKey("A"));
  EXPECT_TRUE(r.WriteValues("A\\Opts", {}));
  EXPECT_TRUE(r.KeyExists("A\\Opts"));
}

TEST_F(Registry, SavingWhatTheStoreHoldsDoesNotWaitForAnotherWriter) {
  auto store = SqliteRegistry::Open(Path());
  SqliteRegistry& r = *store.registry;
  ASSERT_TRUE(r.WriteValues("Opts", {{"Num", 1}, {"Text", QStringLiteral("x")}}));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(Path().toUtf8().constData(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // Another process is in the middle of a write: an unchanged save needs no lock of its own.
  EXPECT_TRUE(r.WriteValues("Opts", {{"Num", 1}, {"Text", QStringLiteral("x")}}));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}

TEST_F(Registry, DamagedStoreIsMovedAsideAndANewOneStarted) {
  WriteFile(Path(), QByteArray(4096, 'j'));
  auto store = SqliteRegistry::Open(Path());
  ASSERT_TRUE(store.registry);
  EXPECT_FALSE(store.inMemoryOnly);
  EXPECT_EQ(store.movedAsideTo, Path() + ".broken");
  EXPECT_EQ(QFileInfo(Path() + ".broken").size(), 4096);
  EXPECT_TRUE(store.registry->WriteValues("K", {{"n", 1}}));
  EXPECT_TRUE(SqliteRegistry::Open(Path()).movedAsideTo.isEmpty());
}

TEST_F(Registry, StoreThatCannotBeMadeRunsInMemory) {
  WriteFile(dir_.path() + "/blocker", "x");
  auto store = SqliteRegistry::Open(dir_.path() + "/blocker/registry.sqlite3");
  ASSERT_TRUE(store.registry);
  EXPECT_TRUE(store.inMemoryOnly);
  EXPECT_TRUE(store.registry->WriteValues("K", {{"n", 1}}));
}

TEST_F(Registry, StoreHeldByAnotherProcessIsWaitedForAndUsed) {
  SqliteRegistry::Open(Path()).registry->WriteValues("K", {{"n", 7}});
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(Path().toUtf8().constData(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; INSERT INTO reg_keys VALUES ('Other')", nullptr, nullptr, nullptr),
            SQLITE_OK);
  std::thread holder([other] {
    // Longer than a short busy time-out, far shorter than the store's.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  });
  auto store = SqliteRegistry::Open(Path());
  holder.join();
  EXPECT_TRUE(store.movedAsideTo.isEmpty());
  EXPECT_FALSE(store.inMemoryOnly);
  EXPECT_FALSE(QFileInfo::exists(Path() + ".broken"));
  ASSERT_EQ(store.registry->ReadValues("K").size(), 1u);
  EXPECT_EQ(std::get<std::int32_t>(store.registry->ReadValues("K")[0].data), 7);
}

TEST_F(Registry, WaitForAHeldStoreCanBeBrokenOff) {
  SqliteRegistry::Open(Path()).registry->WriteValues("K", {{"n", 7}});
  int asked = 0;
  std::atomic<bool> breakOff = false;
  auto store = SqliteRegistry::Open(Path(), [&] {
    ++asked;
    return breakOff.load();
  });
  ASSERT_FALSE(store.inMemoryOnly);
  EXPECT_EQ(asked, 0);  // nothing to wait for
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(Path().toUtf8().constData(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  // Asked at every step of the wait: a few steps, then the wait is broken off.
  std::thread breaker([&breakOff] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    breakOff = true;
  });
  EXPECT_FALSE(store.registry->WriteValues("K", {{"n", 8}}));
  breaker.join();
  EXPECT_GE(asked, 1);
  const int askedByTheWrite = asked;
  // Broken off at once: asked once for each statement that found the store held, never twice.
  EXPECT_FALSE(store.registry->WriteValues("K", {{"n", 9}}));
  EXPECT_GE(asked - askedByTheWrite, 1);
  EXPECT_LE(asked - askedByTheWrite, 2);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(store.registry->WriteValues("K", {{"n", 10}}));
}

TEST_F(Registry, EachDamagedStoreIsSetAsideUnderANewNumber) {
  const QStringList expected = {".broken", ".broken.2", ".broken.3"};
  for (int round = 0; round < 3; ++round) {
    WriteFile(Path(), QByteArray(4096, char('a' + round)));
    EXPECT_EQ(SqliteRegistry::Open(Path()).movedAsideTo, Path() + expected[round]);
  }
  for (int round = 0; round < 3; ++round)
    EXPECT_EQ(ReadFile(Path() + expected[round]), QByteArray(4096, char('a' + round)));
}

TEST_F(Registry, StoreThatIsNoFileIsLeftWhereItIs) {
  QDir().mkpath(Path());
  auto store = SqliteRegistry::Open(Path());
  ASSERT_TRUE(store.registry);
  EXPECT_TRUE(store.inMemoryOnly);
  EXPECT_TRUE(store.movedAsideTo.isEmpty());
  EXPECT_TRUE(QFileInfo(Path()).isDir());
}

// While the program runs the store is opened again for each burst of use; each open says what it
// found, so that a store made anew can be given back what it held.
TEST_F(Registry, ReopeningSaysWhetherTheStoreHadToBeMadeAnew) {
  const struct {
    const char* what;
    std::function<void(const QString& path)> change;
    bool madeNew;
    const char* movedAside;
  } cases[] = {
      {"as it was", [](const QString&) {}, false, ""},
      {"file removed", [](const QString& path) { QFile::remove(path); }, true, ""},
      {"folder removed", [](const QString& path) { QDir(QFileInfo(path).path()).removeRecursively(); }, true, ""},
      {"file emptied", [](const QString& path) { WriteFile(path, {}); }, true, ""},
      {"file overwritten", [](const QString& path) { WriteFile(path, QByteArray(4096, 'x')); }, true, ".broken"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const QString path = dir.path() + "/Tenbrook/registry.sqlite3";
    ASSERT_TRUE(SqliteRegistry::Open(path).registry->WriteValues("K", {{"n", 1}}));
    c.change(path);
    const SqliteRegistry::Opened reopened = SqliteRegistry::Reopen(path);
    ASSERT_TRUE(reopened.registry);
    EXPECT_FALSE(reopened.inMemoryOnly);
    EXPECT_EQ(reopened.madeNew, c.madeNew);
    EXPECT_EQ(reopened.movedAsideTo, *c.movedAside ? path + c.movedAside : QString());
    EXPECT_EQ(reopened.registry->ReadValues("K").size(), c.madeNew ? 0u : 1u);
    EXPECT_TRUE(reopened.registry->WriteValues("K", {{"n", 2}}));
  }
}

// Only the start waits for a store that another process holds; later the clock and the terminal's
// commands would wait with the program, so a later open or write gives up at once and its caller
// tries again.
TEST_F(Registry, AStoreHeldWhileTheProgramRunsIsNotWaitedFor) {
  ASSERT_TRUE(SqliteRegistry::Open(Path()).registry->WriteValues("K", {{"n", 7}}));
  const SqliteRegistry::Opened open = SqliteRegistry::Reopen(Path());
  ASSERT_TRUE(open.registry);
  {
    const test::HeldStore other(Path());
    ASSERT_TRUE(other.Held());
    // A write or open that waited for the other connection would have outlasted it and succeeded.
    EXPECT_FALSE(open.registry->WriteValues("K", {{"n", 8}}));
    const SqliteRegistry::Opened reopened = SqliteRegistry::Reopen(Path());
    EXPECT_FALSE(reopened.registry);
    EXPECT_TRUE(reopened.movedAsideTo.isEmpty());
  }
  EXPECT_FALSE(QFileInfo::exists(Path() + ".broken"));
  ASSERT_TRUE(open.registry->WriteValues("K", {{"n", 9}}));
  EXPECT_EQ(std::get<std::int32_t>(SqliteRegistry::Reopen(Path()).registry->ReadValues("K")[0].data), 9);
}

TEST_P(RegistryRules, KeysListEveryKeyWithItsParents) {
  const std::unique_ptr<chimeron::Registry> store = Store();
  store->WriteValues("Software\\Tenbrook\\Options", {{"n", 1}});
  store->WriteValues("Software\\Other", {});
  QStringList keys = store->Keys();
  keys.sort(Qt::CaseInsensitive);
  EXPECT_EQ(keys, QStringList({"Software", "Software\\Other", "Software\\Tenbrook", "Software\\Tenbrook\\Options"}));
  store->DeleteKey("software\\tenbrook");
  EXPECT_EQ(store->Keys(), QStringList({"Software", "Software\\Other"}));
}

}  // namespace
}  // namespace chimeron
