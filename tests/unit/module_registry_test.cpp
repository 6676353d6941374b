// The settings store as the program holds it: SQLite in a module that is loaded while the store
// is used and let go once the event loop is back, with nothing lost in between.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "fakes.h"
#include "platform/module_registry.h"

namespace chimeron {
namespace {

using test::Names;
using test::ReadFile;
using test::WriteFile;

const QString kBuiltModuleFolder = QStringLiteral(CHIMERON_BUILT_MODULE_DIR);

bool SettingsModuleMapped() { return ReadFile(QStringLiteral("/proc/self/maps")).contains("chimeron-settings.so"); }

class ModuleStore : public ::testing::Test {
 protected:
  QString Path() const { return dir_.path() + QStringLiteral("/Tenbrook/registry.sqlite3"); }
  ModuleRegistry::Opened Open(const QStringList& folders = {kBuiltModuleFolder}) const {
    return ModuleRegistry::Open(folders, Path());
  }
  // What the event loop does once the program is idle again.
  static void Idle() { QCoreApplication::processEvents(); }
  QTemporaryDir dir_;
};

TEST_F(ModuleStore, TheModuleIsLetGoWhenIdleAndLoadedAgainForTheNextUse) {
  ModuleRegistry::Opened opened = Open();
  ASSERT_TRUE(opened.moduleMissing.isEmpty()) << opened.moduleMissing.toStdString();
  EXPECT_FALSE(opened.inMemoryOnly);
  ModuleRegistry& store = *opened.registry;
  ASSERT_TRUE(store.WriteValues("Software\\Options", {{"Language", QStringLiteral("Deutsch")}, {"Sound", 1}}));
  EXPECT_TRUE(store.ModuleLoaded());

  Idle();
  EXPECT_FALSE(store.ModuleLoaded());
  EXPECT_FALSE(SettingsModuleMapped());

  // A read after the let-go finds what was written, and so does the next start.
  EXPECT_EQ(Names(store.ReadValues("software\\options")), QStringList({"Language", "Sound"}));
  EXPECT_TRUE(store.ModuleLoaded());
  ASSERT_TRUE(store.WriteValues("Software\\Options", {{"Sound", 0}}));
  ASSERT_TRUE(store.DeleteValue("Software\\Options", "Language"));
  Idle();
  EXPECT_FALSE(store.ModuleLoaded());
  const ModuleRegistry::Opened next = Open();
  const std::vector<RegValue> values = next.registry->ReadValues("Software\\Options");
  ASSERT_EQ(Names(values), QStringList({"Sound"}));
  EXPECT_EQ(std::get<std::int32_t>(values[0].data), 0);
}

TEST_F(ModuleStore, AStoreThatCannotBeHadKeepsItsSettingsForTheSession) {
  QTemporaryDir home;
  WriteFile(home.path() + "/broken/chimeron-settings.so", "not a shared object");
  WriteFile(dir_.path() + "/Tenbrook", "a file where the store's folder should be");
  const struct {
    QStringList folders;
    QString told;  // empty: the module is there, the file is not usable
  } cases[] = {{{home.path() + "/nowhere"}, "is missing"},
               {{home.path() + "/broken"}, "cannot be loaded"},
               {{kBuiltModuleFolder}, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folders.join(' ').toStdString());
    ModuleRegistry::Opened opened = Open(c.folders);
    EXPECT_TRUE(opened.inMemoryOnly);
    EXPECT_TRUE(opened.moduleMissing.contains(c.told)) << opened.moduleMissing.toStdString();
    EXPECT_EQ(opened.moduleMissing.contains("chimeron-settings.so"), !c.told.isEmpty());
    ModuleRegistry& store = *opened.registry;
    ASSERT_TRUE(store.WriteValues("Software\\Window", {{"Left", 10}}));
    Idle();
    EXPECT_EQ(Names(store.ReadValues("software\\window")), QStringList({"Left"}));
  }
  EXPECT_FALSE(QFileInfo(dir_.path() + "/Tenbrook").isDir());
}

TEST_F(ModuleStore, AStoreRemovedWhileTheProgramRunsIsMadeAnewByTheNextWrite) {
  ModuleRegistry::Opened opened = Open();
  ModuleRegistry& store = *opened.registry;
  ASSERT_TRUE(store.WriteValues("K", {{"n", 1}}));
  Idle();
  ASSERT_TRUE(QDir(dir_.path() + "/Tenbrook").removeRecursively());
  ASSERT_TRUE(store.WriteValues("K", {{"n", 2}}));
  Idle();
  const std::vector<RegValue> values = Open().registry->ReadValues("K");
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(std::get<std::int32_t>(values[0].data), 2);
}

// Each use after a let-go finds the file as it is then: one that went or was spoiled in between is
// made anew, which the store tells once, so that whoever holds the settings can write them all.
TEST_F(ModuleStore, AStoreLostWhileTheProgramRunsIsMadeAnewByTheNextWriteAndSaysSo) {
  const struct {
    const char* what;
    std::function<void(const QString& path)> lose;
    const char* movedAside;  // after the damaged file set aside at start
  } cases[] = {
      {"file removed", [](const QString& path) { QFile::remove(path); }, ""},
      {"file emptied", [](const QString& path) { WriteFile(path, {}); }, ""},
      {"file overwritten", [](const QString& path) { WriteFile(path, QByteArray(4096, 'k')); }, ".broken.2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const QString path = dir.path() + "/Tenbrook/registry.sqlite3";
    WriteFile(path, QByteArray(4096, 'j'));
    ModuleRegistry::Opened opened = ModuleRegistry::Open({kBuiltModuleFolder}, path);
    EXPECT_EQ(opened.movedAsideTo, path + ".broken");
    ModuleRegistry& store = *opened.registry;
    ASSERT_TRUE(store.WriteValues("K", {{"n", 1}}));
    Idle();
    EXPECT_FALSE(store.TakeRenewal()) << "a store damaged at start is told by the start";

    c.lose(path);
    ASSERT_TRUE(store.WriteValues("K", {{"m", 2}}));
    const std::optional<StoreRenewal> renewal = store.TakeRenewal();
    ASSERT_TRUE(renewal);
    EXPECT_EQ(renewal->movedAsideTo, *c.movedAside ? path + c.movedAside : QString());
    EXPECT_FALSE(store.TakeRenewal()) << "told once";
    EXPECT_EQ(Names(store.ReadValues("K")), QStringList({"m"}));
    Idle();
    EXPECT_TRUE(store.WriteValues("K", {{"o", 3}}));
    EXPECT_FALSE(store.TakeRenewal());
    Idle();
    const ModuleRegistry::Opened next = ModuleRegistry::Open({kBuiltModuleFolder}, path);
    EXPECT_EQ(Names(next.registry->ReadValues("K")), QStringList({"m", "o"}));
    if (*c.movedAside) {
      EXPECT_EQ(ReadFile(path + c.movedAside), QByteArray(4096, 'k'));
    }
  }
}

}  // namespace
}  // namespace chimeron
