/*
 * Each settings call is forwarded to a store that Store() opens on demand and the letGo_ timer
 * closes again through LetGo. Open makes the first store; when that gives none, a MemoryRegistry
 * takes its place. A store in memory sets keep_, which turns the timer and LetGo off for good.
 * Otherwise store_ and library_ go through many rounds of opening and closing, and reopen_ is
 * fetched anew at each load.
 */
#include "platform/module_registry.h"

#include <utility>

#include "platform/memory_registry.h"
#include "platform/private_module.h"

namespace chimeron {

ModuleRegistry::ModuleRegistry(QStringList folders, QString path)
    : folders_(std::move(folders)), path_(std::move(path)) {
  letGo_.setSingleShot(true);
  // An interval of zero fires once control is back in the event loop, so all calls made by one
  // event handler share one open store.
  letGo_.setInterval(0);
  connect(&letGo_, &QTimer::timeout, this, &ModuleRegistry::LetGo);
}

ModuleRegistry::Opened ModuleRegistry::Open(const QStringList& folders, const QString& path, WaitBreak waitBreak) {
  Opened opened;
  opened.registry.reset(new ModuleRegistry(folders, path));
  ModuleRegistry& self = *opened.registry;
  // Load comes first because it checks both entries: after an empty answer, resolving kOpen cannot
  // give null.
  opened.moduleMissing = self.Load();
  settings_module::Opened store;
  if (opened.moduleMissing.isEmpty()) {
    const auto open = reinterpret_cast<settings_module::OpenFunction>(self.library_.resolve(settings_module::kOpen));
    store = open(path, waitBreak);
  }
  if (store.registry) {
    self.store_.reset(store.registry);
    opened.movedAsideTo = store.movedAsideTo;
    opened.inMemoryOnly = store.inMemoryOnly;
  } else {
    self.store_ = std::make_unique<MemoryRegistry>();
    opened.inMemoryOnly = true;
  }
  self.keep_ = opened.inMemoryOnly;
  if (!self.keep_) self.letGo_.start();
  return opened;
}

ModuleRegistry::~ModuleRegistry() { LetGo(); }

// A module that loaded but lacks an entry is still mapped, hence the unload: Store takes
// isLoaded() to mean that reopen_ can be called.
QString ModuleRegistry::Load() const {
  const QString why = LoadModule(library_, folders_, {settings_module::kFileName, QStringLiteral("settings")},
                                           {settings_module::kOpen, settings_module::kReopen});
  if (!why.isEmpty()) {
    library_.unload();
    return why;
  }
  reopen_ = reinterpret_cast<settings_module::ReopenFunction>(library_.resolve(settings_module::kReopen));
  return {};
}

// A failed load or reopening is not remembered, so the next call tries again.
Registry* ModuleRegistry::Store() const {
  if (!store_) {
    if (!library_.isLoaded() && !Load().isEmpty()) return nullptr;
    const settings_module::Opened reopened = reopen_(path_);
    store_.reset(reopened.registry);
    // A store moved aside is told even when no new one could be made yet: the next open that
    // makes one finds no store, and would otherwise not know where the old one went.
    if (!reopened.movedAsideTo.isEmpty())
      renewal_ = StoreRenewal{reopened.movedAsideTo};
    else if (reopened.registry && reopened.madeNew && !renewal_)
      renewal_ = StoreRenewal{};
  }
  // Armed once per burst: the reads at start do not set the timer up again each.
  if (!keep_ && !letGo_.isActive()) letGo_.start();
  return store_.get();
}

void ModuleRegistry::LetGo() {
  if (keep_) return;
  letGo_.stop();
  // The store goes before the library, since its destructor is code inside the module.
  store_.reset();
  // SQLite keeps nothing on the heap once its last connection is closed.
  if (library_.isLoaded()) library_.unload();
}

// Without a store a read finds nothing and a write returns false, here and in the methods below.
bool ModuleRegistry::KeyExists(const QString& key) const {
  const Registry* store = Store();
  return store && store->KeyExists(key);
}

QStringList ModuleRegistry::Keys() const {
  const Registry* store = Store();
  return store ? store->Keys() : QStringList{};
}

std::vector<RegValue> ModuleRegistry::ReadValues(const QString& key) const {
  const Registry* store = Store();
  return store ? store->ReadValues(key) : std::vector<RegValue>{};
}

bool ModuleRegistry::WriteValues(const QString& key, const std::vector<RegValue>& values) {
  Registry* store = Store();
  return store && store->WriteValues(key, values);
}

bool ModuleRegistry::DeleteValue(const QString& key, const QString& name) {
  Registry* store = Store();
  return store && store->DeleteValue(key, name);
}

bool ModuleRegistry::DeleteKey(const QString& key) {
  Registry* store = Store();
  return store && store->DeleteKey(key);
}

// Hands the news over once: a second call gets nothing until another renewal is noted. It does not
// open the store.
std::optional<StoreRenewal> ModuleRegistry::TakeRenewal() { return std::exchange(renewal_, std::nullopt); }

}  // namespace chimeron
