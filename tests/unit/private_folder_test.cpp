/*
 * Checks how RuntimeFolder falls back through three places: the folder named by XDG_RUNTIME_DIR, a
 * per-user entry under TMPDIR, and a folder below XDG_CACHE_HOME. Each case builds its state
 * inside a temporary folder of its own, points the environment there before the call, and compares
 * the path, mode, owner and number of refusals. A link, a plain file, another user's folder or one
 * open to others moves the choice on to the next place.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "platform/private_folder.h"

namespace chimeron {
namespace {

constexpr uid_t kOtherUser = 65534;  // nobody

// Environment variables set for one case and put back after it.
class EnvironmentFor {
 public:
  // A null value unsets the variable, while an empty one would set it to nothing. The name is kept
  // as a pointer, so it must outlive the object, as the literals here do.
  EnvironmentFor(const char* name, const QByteArray& value) : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
    if (value.isNull())
      qunsetenv(name);
    else
      qputenv(name, value);
  }
  ~EnvironmentFor() {
    if (had_)
      qputenv(name_, old_);
    else
      qunsetenv(name_);
  }

 private:
  const char* name_;
  QByteArray old_;
  // Tells a variable that was unset from one that was empty; the bytes from qgetenv are empty for
  // both.
  bool had_;
};

mode_t Mode(const QString& path) {
  struct stat st {};
  // lstat does not follow a link, so a link shows its own mode. A failed call gives 0, which
  // cannot pass for 0700.
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(PrivateFolder, OnlyAFolderOfTheUsersOwnClosedToOthersIsUsed) {
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* name;
    bool needsRoot;
    // Prepares the runtime folder and the temporary folder's entry; returns nothing.
    std::function<void(const QString& runtime, const QString& inTemp)> prepare;
    bool runtimeSet;
    const char* chosen;  // "runtime", "temp" or "cache"
  };
  const auto mkdir = [](const QString& path, mode_t mode) {
    ASSERT_EQ(::mkdir(QFile::encodeName(path).constData(), mode), 0);
    // The umask cuts the mode given to mkdir, so 0777 could come out as 0755; chmod sets it
    // exactly.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
  };
  const auto chown = [](const QString& path) { ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), kOtherUser, kOtherUser), 0); };
  const Case cases[] = {
      {"private runtime folder", false, [&](const QString& r, const QString&) { mkdir(r, 0700); }, true, "runtime"},
      {"no runtime folder", false, [](const QString&, const QString&) {}, false, "temp"},
      {"runtime folder missing", false, [](const QString&, const QString&) {}, true, "temp"},
      {"runtime folder open to others", false, [&](const QString& r, const QString&) { mkdir(r, 0755); }, true, "temp"},
      {"runtime folder of another user", true,
       [&](const QString& r, const QString&) {
         mkdir(r, 0700);
         chown(r);
       },
       true, "temp"},
      {"runtime folder is a link to a private folder", false,
       [&](const QString& r, const QString&) {
         mkdir(r + "-real", 0700);
         ASSERT_TRUE(QFile::link(r + "-real", r));
       },
       true, "temp"},
      {"temporary folder taken by another user", true,
       [&](const QString&, const QString& t) {
         mkdir(t, 0700);
         chown(t);
       },
       false, "cache"},
      {"temporary folder open to others", false, [&](const QString&, const QString& t) { mkdir(t, 0777); }, false, "cache"},
      {"temporary folder is a file", false,
       [&](const QString&, const QString& t) {
         QFile file(t);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
       },
       false, "cache"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsRoot && !root) continue;  // another user's folder can only be made by root
    // Made before TMPDIR is changed, as QTemporaryDir places itself under it, and removed after
    // the variables are put back.
    QTemporaryDir dir;
    const QString runtime = dir.filePath("runtime");
    const QString temp = dir.filePath("tmp");
    ASSERT_TRUE(QDir().mkpath(temp));
    const QString inTemp = temp + QStringLiteral("/chimeron-%1").arg(::geteuid());
    c.prepare(runtime, inTemp);
    const EnvironmentFor runtimeDir("XDG_RUNTIME_DIR", c.runtimeSet ? QFile::encodeName(runtime) : QByteArray());
    const EnvironmentFor tempDir("TMPDIR", QFile::encodeName(temp));
    const EnvironmentFor cacheDir("XDG_CACHE_HOME", QFile::encodeName(dir.filePath("cache")));
    const PrivateFolder folder = RuntimeFolder();
    const QString expected = QLatin1String(c.chosen) == "runtime" ? runtime
                             : QLatin1String(c.chosen) == "temp"  ? inTemp
                                                                  : dir.filePath("cache/Tenbrook/runtime");
    EXPECT_EQ(folder.path, expected);
    // The cache folder does not exist beforehand, so this also checks the mode it is created with.
    EXPECT_EQ(Mode(folder.path), 0700u);
    EXPECT_TRUE(OwnedByUser(folder.path));
    // Every folder passed over is said, with its reason.
    const bool runtimeRefused = c.runtimeSet && QLatin1String(c.chosen) != "runtime";
    // A runtime variable that is not set is no refusal. With it set and the temporary entry chosen
    // the count is 1 + 0; with it unset and the cache chosen it is 0 + 1.
    EXPECT_EQ(folder.refused.size(), int(runtimeRefused) + int(QLatin1String(c.chosen) == "cache")) << folder.refused.join('\n').toStdString();
  }
}

}  // namespace
}  // namespace chimeron
