#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/autostart.h"
#include "fakes.h"

namespace chimeron {
namespace {

using test::ReadFile;
using test::WriteFile;

const QByteArray kLauncher =
    "[Desktop Entry]\nType=Application\nName=Chimeron\nExec=chimeron --open\nHidden=true\n"
    "Categories=Utility;Clock;\n\n[Desktop Action Add]\nName=Add\nExec=chimeron --add\n";

TEST(Autostart, EntryRunsThisProgramHiddenInTheTray) {
  EXPECT_EQ(AutostartEntry(kLauncher, QStringLiteral("/usr/bin/chimeron")),
            "[Desktop Entry]\nType=Application\nName=Chimeron\nExec=/usr/bin/chimeron\n"
            "Categories=Utility;Clock;\nHidden=false\nX-GNOME-Autostart-enabled=true\n\n"
            "[Desktop Action Add]\nName=Add\nExec=chimeron --add\n");
}

TEST(Autostart, ProgramPathIsQuotedAsAnExecArgument) {
  const std::pair<const char*, const char*> cases[] = {
      {"/opt/chimeron/bin/chimeron", "Exec=/opt/chimeron/bin/chimeron"},
      {"/home/ann/my apps/chimeron", "Exec=\"/home/ann/my apps/chimeron\""},
      {"/home/ann/100%/chimeron", "Exec=/home/ann/100%%/chimeron"},
      {"/home/a$b/\"x\"/chimeron", "Exec=\"/home/a\\\\$b/\\\\\"x\\\\\"/chimeron\""},
      // A line break would end the value, and what follows it would be read as a key of its own.
      {"/home/a\nHidden=true/chimeron", "Exec=\"/home/a\\nHidden=true/chimeron\""},
      {"/home/a\rb/chimeron", "Exec=\"/home/a\\rb/chimeron\""},
      {"/home/a\tb/chimeron", "Exec=\"/home/a\\tb/chimeron\""},
  };
  for (const auto& [path, exec] : cases) {
    const QByteArray entry = AutostartEntry("[Desktop Entry]\nExec=chimeron\n", QString::fromUtf8(path));
    EXPECT_TRUE(entry.contains(QByteArray("\n") + exec + "\n")) << path << "\n" << entry.toStdString();
    EXPECT_EQ(entry.count('\n'), 4) << path;  // the group, Exec and the two enabling keys
    EXPECT_FALSE(entry.contains('\r')) << path;
  }
}

TEST(Autostart, TheEntryIsTheTruth) {
  QTemporaryDir home;
  const QString entry = home.path() + QStringLiteral("/config/autostart/chimeron.desktop");
  EXPECT_FALSE(StartsAtLogin(entry));
  ASSERT_TRUE(SetStartAtLogin(entry, true, kLauncher, QStringLiteral("/usr/bin/chimeron")));
  EXPECT_TRUE(StartsAtLogin(entry));
  EXPECT_EQ(ReadFile(entry), AutostartEntry(kLauncher, QStringLiteral("/usr/bin/chimeron")));
  // An entry the user hid counts as deleted.
  WriteFile(entry, "[Desktop Entry]\nExec=chimeron\nHidden = true\n");
  EXPECT_FALSE(StartsAtLogin(entry));
  WriteFile(entry, "[Desktop Entry]\nExec=chimeron\n[Other]\nHidden=true\n");
  EXPECT_TRUE(StartsAtLogin(entry));
  // An entry that runs nothing starts nothing: a write cut short by a full disk reads as off.
  for (const QByteArray& runsNothing : {QByteArray(), QByteArray("[Desktop Entry]\nType=Application\n"),
                                        QByteArray("[Desktop Entry]\nExec=\n"),
                                        QByteArray("[Other]\nExec=chimeron\n")}) {
    WriteFile(entry, runsNothing);
    EXPECT_FALSE(StartsAtLogin(entry)) << runsNothing.toStdString();
  }
  // A write that fails leaves the entry as it was.
  ASSERT_TRUE(SetStartAtLogin(entry, true, kLauncher, QStringLiteral("/usr/bin/chimeron")));
  const QByteArray before = ReadFile(entry);
  {
    const test::FileSizeLimit diskFull(16);
    EXPECT_FALSE(SetStartAtLogin(entry, true, kLauncher, QStringLiteral("/opt/other/chimeron")));
  }
  EXPECT_EQ(ReadFile(entry), before);
  EXPECT_TRUE(StartsAtLogin(entry));
  ASSERT_TRUE(SetStartAtLogin(entry, false, kLauncher, QString()));
  EXPECT_FALSE(QFileInfo::exists(entry));
  EXPECT_TRUE(SetStartAtLogin(entry, false, kLauncher, QString()));  // already gone
  // A folder in the entry's way cannot be replaced: failure is reported, not hidden.
  ASSERT_TRUE(QDir().mkpath(entry));
  EXPECT_FALSE(SetStartAtLogin(entry, true, kLauncher, QStringLiteral("/usr/bin/chimeron")));
  EXPECT_FALSE(SetStartAtLogin(entry, false, kLauncher, QString()));
}

}  // namespace
}  // namespace chimeron
