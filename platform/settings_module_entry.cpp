// The entry points of the settings module, which carries SQLite so that the program maps it only
// while it reads or writes its settings. ModuleRegistry resolves these names.
#include "platform/settings_module_abi.h"
#include "platform/sqlite_registry.h"

using chimeron::SqliteRegistry;
namespace settings_module = chimeron::settings_module;

namespace {

settings_module::Opened Handed(SqliteRegistry::Opened store) {
  return {store.registry.release(), store.movedAsideTo, store.inMemoryOnly, store.madeNew};
}

}  // namespace

extern "C" {

Q_DECL_EXPORT settings_module::Opened chimeron_settings_open(const QString& path,
                                                              const settings_module::WaitBreak& waitBreak) {
  return Handed(SqliteRegistry::Open(path, waitBreak));
}

Q_DECL_EXPORT settings_module::Opened chimeron_settings_reopen(const QString& path) {
  return Handed(SqliteRegistry::Reopen(path));
}

}
