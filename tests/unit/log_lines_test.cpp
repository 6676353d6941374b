#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "fakes.h"
#include "log/log_file.h"

namespace chimeron {
namespace {

using namespace test;

// Many lines written at once leave the same file as the same lines written one by one, before,
// across and after the size limit, whatever the file held before.
TEST(AppendLogLines, LeavesTheFileAsSingleWritesWould) {
  QTemporaryDir dir;
  const struct {
    const char* name;
    QByteArray before;  // empty: no file
    bool exists;
    int lines;
  } cases[] = {
      {"no file", {}, false, 5},
      {"empty file", {}, true, 5},
      {"lines ended by LF, the last unended", "one\ntwo\nthree", true, 5},
      {"below the limit, crossing it", QByteArray(15000, 'x') + "\r\n", true, 40},
      {"at the limit already", QByteArray(20000, 'y').replace(0, 0, "z\r\n"), true, 3},
      {"many lines past the limit", "start\r\n", true, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString one = dir.filePath(QStringLiteral("one.log"));
    const QString all = dir.filePath(QStringLiteral("all.log"));
    QFile::remove(one);
    QFile::remove(all);
    if (c.exists) {
      WriteFile(one, c.before);
      WriteFile(all, c.before);
    }
    QList<QByteArray> lines;
    for (int i = 0; i < c.lines; ++i)
      lines.append("2026-12-16  12:00:00  +  line " + QByteArray::number(i) + ' ' + QByteArray(60, 'a' + char(i % 26)));
    for (const QByteArray& line : lines) ASSERT_TRUE(AppendLogLine(one, 16, line));
    ASSERT_TRUE(AppendLogLines(all, 16, lines));
    EXPECT_EQ(ReadFile(all), ReadFile(one));
  }
}

}  // namespace
}  // namespace chimeron
