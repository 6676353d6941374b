#pragma once

#include <QLibrary>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <memory>

#include "platform/registry.h"
#include "platform/settings_module_abi.h"

namespace chimeron {

// The settings store, with SQLite in a module of its own that the program maps only while it uses
// the store: loaded for the reads at start and again for each later change, let go as soon as the
// event loop is back, so that an idle alarm clock keeps none of SQLite in memory. A store that
// lives in memory (its file could not be used) is never let go, or its settings would be lost.
//
// Each later use opens the file anew and finds it as it is now: one removed or damaged meanwhile
// (moved aside then) is made anew, empty, which TakeRenewal tells.
class ModuleRegistry final : public QObject, public Registry {
  Q_OBJECT

 public:
  using WaitBreak = settings_module::WaitBreak;

  struct Opened {
    std::unique_ptr<ModuleRegistry> registry;  // never null
    // Where a damaged store was moved; empty when the store opened normally.
    QString movedAsideTo;
    // The settings live in memory only and changes to them are not kept.
    bool inMemoryOnly = false;
    // Why the settings module could not be loaded, as the end of a sentence; empty when it was.
    QString moduleMissing;
  };

  // Opens the store at path, as SqliteRegistry::Open does, through the module found in folders
  // (ModuleFolders()). waitBreak is asked while another process holds the store at start; later
  // uses wait only a moment for it.
  static Opened Open(const QStringList& folders, const QString& path, WaitBreak waitBreak = {});
  ~ModuleRegistry() override;

  bool KeyExists(const QString& key) const override;
  QStringList Keys() const override;
  std::vector<RegValue> ReadValues(const QString& key) const override;
  bool WriteValues(const QString& key, const std::vector<RegValue>& values) override;
  bool DeleteValue(const QString& key, const QString& name) override;
  bool DeleteKey(const QString& key) override;
  std::optional<StoreRenewal> TakeRenewal() override;

  bool ModuleLoaded() const { return library_.isLoaded(); }

 private:
  ModuleRegistry(QStringList folders, QString path);
  // The open store, the module loaded and the store opened again when they were let go; null
  // when that fails. Lets go of both once the event loop is back.
  Registry* Store() const;
  QString Load() const;
  void LetGo();

  QStringList folders_;
  QString path_;
  mutable QLibrary library_;
  mutable settings_module::ReopenFunction reopen_ = nullptr;
  mutable std::unique_ptr<Registry> store_;
  // Kept for good: a store in memory, or the stand-in for a module that cannot be loaded.
  bool keep_ = false;
  mutable QTimer letGo_;
  // Set when a later open had to make the store anew; kept until taken.
  mutable std::optional<StoreRenewal> renewal_;
};

}  // namespace chimeron
