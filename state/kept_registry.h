#pragma once

#include <QTimer>
#include <deque>
#include <functional>
#include <set>

#include "platform/memory_registry.h"
#include "platform/registry.h"

namespace chimeron {

// What can go wrong with the settings store while the program runs.
enum class StoreTrouble {
  // A change could not be written yet: another program holds the store, the disk is full.
  WriteFailed,
  // The store had gone; a new one holds every setting again.
  Removed,
  // The store was damaged and has been moved aside; a new one holds every setting again.
  Damaged,
};

// The settings store as the program holds it: every key and value is kept in memory and read
// from there, and each change is written through to the store. A change the store cannot take
// (held by another program, a full disk) waits and is written, in the order the changes were
// made, with the next change, on a timer and before the program ends. A store made anew while the
// program runs (removed, or damaged and moved aside) is given every key and value again, so that
// nothing the program holds is lost with it.
//
// Each kind of trouble is told once through report: a failed write again only once everything
// has been written since, a lost store once a run.
class KeptRegistry final : public Registry {
 public:
  // movedAsideTo names where a damaged store went.
  using Report = std::function<void(StoreTrouble trouble, const QString& movedAsideTo)>;

  // Takes in every key and value the store holds now.
  KeptRegistry(Registry& store, Report report);

  bool KeyExists(const QString& key) const override;
  QStringList Keys() const override;
  std::vector<RegValue> ReadValues(const QString& key) const override;
  // True when the change, and every one before it, is in the store.
  bool WriteValues(const QString& key, const std::vector<RegValue>& values) override;
  bool DeleteValue(const QString& key, const QString& name) override;
  bool DeleteKey(const QString& key) override;

  // Whether changes wait for the store.
  bool HasUnwritten() const { return !unwritten_.empty() || copyEverything_; }
  // Tries again to write what waits; true when nothing waits any more.
  bool WriteUnwritten();

 private:
  // One change as the program made it, to be made in the store as well.
  struct Change {
    enum class Kind { Write, DeleteValue, DeleteKey } kind;
    QString key;
    std::vector<RegValue> values;  // written
    QString name;                  // deleted
    bool ApplyTo(Registry& registry) const;
  };

  bool Made(Change change);
  void WriteInOrder();
  // The store made to hold exactly what the program holds.
  bool CopyEverything();
  void Tell(StoreTrouble trouble, const QString& movedAsideTo = {});
  void TellWaiting();

  Registry& store_;
  Report report_;
  MemoryRegistry held_;
  std::deque<Change> unwritten_;
  // The store was made anew and does not hold everything yet.
  bool copyEverything_ = false;
  // Set while the store is written: a wait for it may run the end of the program, which writes
  // what waits and must not start a second write in the middle of this one.
  bool writing_ = false;
  bool writeFailureTold_ = false;
  std::set<StoreTrouble> toldOnce_;
  // Troubles met while the store was written, told once it is done: telling may open a box whose
  // event loop runs further writes.
  std::vector<std::pair<StoreTrouble, QString>> toTell_;
  QTimer retry_;
};

}  // namespace chimeron
