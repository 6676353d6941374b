// The entry points of the settings module, which carries SQLite so that the program maps it only
// while it reads or writes its settings. ModuleRegistry resolves these names.
#include "platform/settings_module_abi.h"
#include "platform/sqlite_registry.h"

using chimeron::SqliteRegistry;
namespace settings_module = chimeron::settings_module;

extern "C" {

Q_DECL_EXPORT settings_module::Opened chimeron_settings_open(const QString& path,
                                                              const settings_module::WaitBreak& waitBreak) {
  SqliteRegistry::Opened store = SqliteRegistry::Open(path, waitBreak);
  return {store.registry.release(), store.movedAsideTo, store.inMemoryOnly};
}

Q_DECL_EXPORT chimeron::Registry* chimeron_settings_reopen(const QString& path,
                                                            const settings_module::WaitBreak& waitBreak) {
  return SqliteRegistry::Reopen(path, waitBreak).release();
}

}
