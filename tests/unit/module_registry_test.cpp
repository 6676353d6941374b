// The settings store as the program holds it: SQLite in a module that is loaded while the store
// is used and let go once the event loop is back, with nothing lost in between.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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

TEST_F(ModuleStore, AStoreDamagedAtStartIsMovedAsideButOneDamagedLaterFailsItsWrites) {
  WriteFile(Path(), QByteArray(4096, 'j'));
  ModuleRegistry::Opened opened = Open();
  EXPECT_EQ(opened.movedAsideTo, Path() + ".broken");
  ModuleRegistry& store = *opened.registry;
  ASSERT_TRUE(store.WriteValues("K", {{"n", 1}}));
  Idle();

  const QByteArray damage(4096, 'k');
  WriteFile(Path(), damage);
  EXPECT_FALSE(store.WriteValues("K", {{"n", 2}}));
  EXPECT_TRUE(store.ReadValues("K").empty());
  Idle();
  EXPECT_FALSE(store.ModuleLoaded());
  EXPECT_EQ(ReadFile(Path()), damage);
  EXPECT_FALSE(QFileInfo::exists(Path() + ".broken.2"));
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

}  // namespace
}  // namespace chimeron
