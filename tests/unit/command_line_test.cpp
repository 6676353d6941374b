#include <gtest/gtest.h>

#include "app/command_line.h"
#include "state/settings.h"
#include "state/startup_values.h"

namespace chimeron {
namespace {

TEST(CommandLine, QuitWordsInAnyLetterCase) {
  for (const char* word : {"QUIT", "quit", "Quit", "/QUIT", "/quit", "-QUIT", "-qUiT"})
    EXPECT_TRUE(IsQuitArgument(QString::fromLatin1(word))) << word;
  for (const char* word : {"QUITS", "QUIT2", "--QUIT", "\\QUIT", "", " QUIT", "exit"})
    EXPECT_FALSE(IsQuitArgument(QString::fromLatin1(word))) << word;
}

TEST(CommandLine, ShowWordIsExact) {
  EXPECT_TRUE(IsShowArgument(QStringLiteral("--show")));
  for (const char* word : {"--SHOW", "-show", "show", "/show", "--show=1", ""})
    EXPECT_FALSE(IsShowArgument(QString::fromLatin1(word))) << word;
}

TEST(StartupValues, VersionAndPaths) {
  EXPECT_EQ(VersionString(false), "2.0.0");
  EXPECT_EQ(VersionString(true), "2.0.0.0");
  EXPECT_EQ(DetermineWindowsKind(), 9);
  TSettings s;
  EXPECT_EQ(AlarmsFilePathFor(s, "/d/Chimeron"), "/d/Chimeron/My Alarms.Chimeron");
  s.AlarmsFile = "/elsewhere/x.Chimeron";
  EXPECT_EQ(AlarmsFilePathFor(s, "/d/Chimeron"), "/d/Chimeron/My Alarms.Chimeron");
  s.AlarmsFileStart = true;
  EXPECT_EQ(AlarmsFilePathFor(s, "/d/Chimeron"), "/elsewhere/x.Chimeron");
  EXPECT_EQ(LogFilePathFor("/d/Chimeron"), "/d/Chimeron/Chimeron.log");
  EXPECT_TRUE(DefaultSoundFile("/no/such/folder").isEmpty());
}

}  // namespace
}  // namespace chimeron
