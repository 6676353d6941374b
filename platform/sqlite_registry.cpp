#include "platform/sqlite_registry.h"

#include <sqlite3.h>

#include <limits>
#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace chimeron {
namespace {

// Another process (a backup, the sqlite3 tool) may hold the store for a while. At start, before
// the program has anything else to do, it is waited for, in steps, so that a request to end the
// program is seen during the wait. Later a write waits only a moment, as the clock and the
// terminal's commands wait with it: its caller keeps the change and tries again.
constexpr int kStartWaitMs = 10000;
constexpr int kRunningWaitMs = 100;
constexpr int kBusyStepMs = 20;
// Set-aside copies are numbered; a name is never reused, so no earlier copy is overwritten.
constexpr int kMostSetAsideCopies = 1000;

constexpr int kKindText = 1;    // REG_SZ
constexpr int kKindNumber = 4;  // REG_DWORD

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS reg_keys (path TEXT PRIMARY KEY COLLATE NOCASE);
CREATE TABLE IF NOT EXISTS reg_values (
  key  TEXT NOT NULL COLLATE NOCASE,
  name TEXT NOT NULL COLLATE NOCASE,
  kind INTEGER NOT NULL,
  data,
  PRIMARY KEY (key, name));
)sql";

// A prepared statement that finalizes itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  Statement& Bind(int i, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(stmt_, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Bind(int i, int number) {
    sqlite3_bind_int(stmt_, i, number);
    return *this;
  }
  int Step() { return ok() ? sqlite3_step(stmt_) : SQLITE_ERROR; }
  bool Run() { return Step() == SQLITE_DONE; }
  QString Text(int col) const {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col)),
                             sqlite3_column_bytes(stmt_, col));
  }
  int Int(int col) const { return sqlite3_column_int(stmt_, col); }
  // The column as a 32-bit number when it holds an integer of that size; a REAL such as
  // 3.7e300 would otherwise read back as -1.
  std::optional<std::int32_t> Int32(int col) const {
    if (sqlite3_column_type(stmt_, col) != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 n = sqlite3_column_int64(stmt_, col);
    if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
      return std::nullopt;
    return std::int32_t(n);
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Every parent path of a key, the key itself last: "A", "A\B", "A\B\C".
QStringList KeyAndParents(const QString& key) {
  QStringList paths;
  const QStringList parts = key.split(u'\\', Qt::SkipEmptyParts);
  QString path;
  for (const QString& part : parts) {
    path = path.isEmpty() ? part : path + u'\\' + part;
    paths.append(path);
  }
  return paths;
}

// LIKE pattern for the subkeys of a key, with the pattern characters of the key escaped.
QString SubkeyPattern(const QString& key) {
  QString escaped = key;
  escaped.replace(u'^', QStringLiteral("^^")).replace(u'%', QStringLiteral("^%")).replace(u'_', QStringLiteral("^_"));
  return escaped + QStringLiteral("\\%");
}

bool IsDamage(int code) {
  const int primary = code & 0xFF;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// ".broken", then ".broken.2", ".broken.3", ...: the first name not taken. The rename itself
// never replaces a file, so a copy made meanwhile by someone else is not lost either.
QString SetAside(const QString& path) {
  for (int n = 1; n <= kMostSetAsideCopies; ++n) {
    const QString aside = path + (n == 1 ? QStringLiteral(".broken") : QStringLiteral(".broken.%1").arg(n));
    if (QFileInfo::exists(aside) || QFileInfo(aside).isSymLink()) continue;
    if (QFile::rename(path, aside)) return aside;
  }
  return {};
}

}  // namespace

SqliteRegistry::SqliteRegistry(sqlite3* db, Patience patience) : db_(db), patience_(std::move(patience)) {
  sqlite3_busy_handler(db_, &SqliteRegistry::Busy, this);
}

int SqliteRegistry::Busy(void* registry, int tries) {
  const auto* self = static_cast<const SqliteRegistry*>(registry);
  if (tries * kBusyStepMs >= self->patience_.waitMs) return 0;
  if (self->patience_.waitBreak && self->patience_.waitBreak()) return 0;
  sqlite3_sleep(kBusyStepMs);
  return 1;
}

SqliteRegistry::Attempt SqliteRegistry::TryOpen(const QString& path, const Patience& patience) {
  Attempt attempt;
  sqlite3* db = nullptr;
  const QByteArray name = path.toUtf8();
  if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return attempt;
  }
  std::unique_ptr<SqliteRegistry> registry(new SqliteRegistry(db, patience));
  // A damaged file opens without complaint; the first real reads and writes tell. Only what
  // SQLite calls damage counts: a store that stays busy or cannot be read is not set aside.
  Statement check(db, "PRAGMA quick_check");
  if (check.Step() != SQLITE_ROW) {
    attempt.damaged = IsDamage(sqlite3_extended_errcode(db));
    return attempt;
  }
  if (check.Text(0) != QLatin1String("ok")) {
    attempt.damaged = true;
    return attempt;
  }
  Statement schema(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'reg_keys'");
  const int found = schema.Step();
  if (found != SQLITE_ROW && found != SQLITE_DONE) {
    attempt.damaged = IsDamage(sqlite3_extended_errcode(db));
    return attempt;
  }
  if (!registry->Exec(kSchema)) {
    attempt.damaged = IsDamage(sqlite3_extended_errcode(db));
    return attempt;
  }
  attempt.madeNew = found == SQLITE_DONE;
  attempt.registry = std::move(registry);
  return attempt;
}

SqliteRegistry::Attempt SqliteRegistry::OpenAsItIs(const QString& path, const Patience& patience) {
  // The store is small and read mostly at start: pages are cached as they are read, without the
  // 80 KB block SQLite would otherwise reserve for each connection up front. Settable only before
  // SQLite's first use; later calls change nothing.
  sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
  // Nor the lookaside of small allocations (about 120 KB per connection): the few statements
  // this store runs gain nothing from it.
  sqlite3_config(SQLITE_CONFIG_LOOKASIDE, 0, 0);
  QDir().mkpath(QFileInfo(path).absolutePath());
  return TryOpen(path, patience);
}

SqliteRegistry::Opened SqliteRegistry::OpenOrSetAside(const QString& path, const Patience& patience) {
  Attempt attempt = OpenAsItIs(path, patience);
  Opened opened;
  if (!attempt.registry && attempt.damaged && QFileInfo(path).isFile()) {
    opened.movedAsideTo = SetAside(path);
    if (!opened.movedAsideTo.isEmpty()) {
      QFile::remove(path + QStringLiteral("-journal"));
      attempt = TryOpen(path, patience);
    }
  }
  opened.registry = std::move(attempt.registry);
  opened.madeNew = attempt.madeNew;
  return opened;
}

SqliteRegistry::Opened SqliteRegistry::Reopen(const QString& path) {
  return OpenOrSetAside(path, {kRunningWaitMs, {}});
}

SqliteRegistry::Opened SqliteRegistry::Open(const QString& path, WaitBreak waitBreak) {
  const Patience patience{kStartWaitMs, std::move(waitBreak)};
  Opened opened = OpenOrSetAside(path, patience);
  if (!opened.registry) {
    opened.registry = TryOpen(QStringLiteral(":memory:"), patience).registry;
    opened.inMemoryOnly = true;
  }
  return opened;
}

SqliteRegistry::~SqliteRegistry() { sqlite3_close(db_); }

bool SqliteRegistry::Exec(const char* sql) const {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteRegistry::InTransaction(const std::function<bool()>& work) {
  if (!Exec("BEGIN IMMEDIATE")) return false;
  if (work() && Exec("COMMIT")) return true;
  Exec("ROLLBACK");
  return false;
}

bool SqliteRegistry::CreateKeyWithParents(const QString& key) {
  for (const QString& path : KeyAndParents(key)) {
    Statement insert(db_, "INSERT OR IGNORE INTO reg_keys(path) VALUES (?)");
    if (!insert.Bind(1, path).Run()) return false;
  }
  return true;
}

bool SqliteRegistry::KeyExists(const QString& key) const {
  Statement query(db_, "SELECT 1 FROM reg_keys WHERE path = ?");
  return query.Bind(1, key).Step() == SQLITE_ROW;
}

QStringList SqliteRegistry::Keys() const {
  QStringList keys;
  Statement query(db_, "SELECT path FROM reg_keys ORDER BY rowid");
  while (query.Step() == SQLITE_ROW) keys.append(query.Text(0));
  return keys;
}

std::vector<RegValue> SqliteRegistry::ReadValues(const QString& key) const {
  std::vector<RegValue> values;
  Statement query(db_, "SELECT name, kind, data FROM reg_values WHERE key = ? ORDER BY rowid");
  query.Bind(1, key);
  while (query.Step() == SQLITE_ROW) {
    if (query.Int(1) != kKindNumber)
      values.push_back({query.Text(0), query.Text(2)});
    else if (const std::optional<std::int32_t> number = query.Int32(2))
      values.push_back({query.Text(0), *number});
    // A number that does not fit its kind is left out, so whoever reads it keeps a default.
  }
  return values;
}

std::vector<RegValue> SqliteRegistry::ChangedValues(const QString& key, const std::vector<RegValue>& values) const {
  const std::vector<RegValue> stored = ReadValues(key);
  std::vector<RegValue> changed;
  for (const RegValue& v : values) {
    const RegValue* old = FindValue(stored, v.name);
    if (!old || old->data != v.data) changed.push_back(v);
  }
  return changed;
}

bool SqliteRegistry::WriteValues(const QString& key, const std::vector<RegValue>& values) {
  // A save that changes nothing leaves the file alone: no transaction, no sync to the disk.
  const std::vector<RegValue> changed = ChangedValues(key, values);
  if (changed.empty() && KeyExists(key)) return true;
  return InTransaction([&] {
    if (!CreateKeyWithParents(key)) return false;
    for (const RegValue& v : changed) {
      // An upsert keeps the row, and so the value's place in creation order.
      Statement upsert(db_,
                       "INSERT INTO reg_values(key, name, kind, data) VALUES (?, ?, ?, ?) "
                       "ON CONFLICT(key, name) DO UPDATE SET kind = excluded.kind, data = excluded.data");
      upsert.Bind(1, key).Bind(2, v.name);
      if (const auto* text = std::get_if<QString>(&v.data))
        upsert.Bind(3, kKindText).Bind(4, *text);
      else
        upsert.Bind(3, kKindNumber).Bind(4, std::get<std::int32_t>(v.data));
      if (!upsert.Run()) return false;
    }
    return true;
  });
}

bool SqliteRegistry::DeleteValue(const QString& key, const QString& name) {
  Statement remove(db_, "DELETE FROM reg_values WHERE key = ? AND name = ?");
  return remove.Bind(1, key).Bind(2, name).Run();
}

bool SqliteRegistry::DeleteKey(const QString& key) {
  const QString pattern = SubkeyPattern(key);
  return InTransaction([&] {
    Statement values(db_, "DELETE FROM reg_values WHERE key = ? OR key LIKE ? ESCAPE '^'");
    Statement keys(db_, "DELETE FROM reg_keys WHERE path = ? OR path LIKE ? ESCAPE '^'");
    return values.Bind(1, key).Bind(2, pattern).Run() && keys.Bind(1, key).Bind(2, pattern).Run();
  });
}

}  // namespace chimeron
