#include "state/kept_registry.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <utility>

namespace chimeron {
namespace {

// When a change that waits is tried again while nothing else writes: soon, as another program
// mostly holds the store only briefly, then less and less often for a store that stays out of
// reach (each try loads SQLite and may wait a moment).
constexpr int kFirstRetryMs = 2000;
constexpr int kLongestRetryMs = 60000;

bool SameKey(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

bool KeptRegistry::Change::ApplyTo(Registry& registry) const {
  switch (kind) {
    case Kind::Write:
      return registry.WriteValues(key, values);
    case Kind::DeleteValue:
      return registry.DeleteValue(key, name);
    case Kind::DeleteKey:
      return registry.DeleteKey(key);
  }
  return false;
}

KeptRegistry::KeptRegistry(Registry& store, Report report) : store_(store), report_(std::move(report)) {
  for (const QString& key : store_.Keys()) held_.WriteValues(key, store_.ReadValues(key));
  retry_.setInterval(kFirstRetryMs);
  QObject::connect(&retry_, &QTimer::timeout, &retry_, [this] {
    if (!WriteUnwritten()) retry_.setInterval(std::min(2 * retry_.interval(), kLongestRetryMs));
  });
}

bool KeptRegistry::KeyExists(const QString& key) const { return held_.KeyExists(key); }

QStringList KeptRegistry::Keys() const { return held_.Keys(); }

std::vector<RegValue> KeptRegistry::ReadValues(const QString& key) const { return held_.ReadValues(key); }

bool KeptRegistry::WriteValues(const QString& key, const std::vector<RegValue>& values) {
  return Made({Change::Kind::Write, key, values, {}});
}

bool KeptRegistry::DeleteValue(const QString& key, const QString& name) {
  return Made({Change::Kind::DeleteValue, key, {}, name});
}

bool KeptRegistry::DeleteKey(const QString& key) { return Made({Change::Kind::DeleteKey, key, {}, {}}); }

bool KeptRegistry::Made(Change change) {
  change.ApplyTo(held_);
  // A burst of changes to one key while the store is held (a window moved again and again)
  // waits as one.
  if (change.kind == Change::Kind::Write && !unwritten_.empty() &&
      unwritten_.back().kind == Change::Kind::Write && SameKey(unwritten_.back().key, change.key))
    UpsertValues(unwritten_.back().values, change.values);
  else
    unwritten_.push_back(std::move(change));
  return WriteUnwritten();
}

bool KeptRegistry::WriteUnwritten() {
  if (writing_) return false;
  {
    const QScopedValueRollback writing(writing_, true);
    if (!copyEverything_) WriteInOrder();
    // A store made anew holds only what reached it since: it is given everything, which includes
    // whatever waited. Once more when it was made anew again while it was being given that.
    for (int round = 0; round < 2; ++round) {
      if (const std::optional<StoreRenewal> renewal = store_.TakeRenewal()) {
        copyEverything_ = true;
        if (renewal->movedAsideTo.isEmpty())
          Tell(StoreTrouble::Removed);
        else
          Tell(StoreTrouble::Damaged, renewal->movedAsideTo);
      }
      if (!copyEverything_ || !CopyEverything()) break;
      copyEverything_ = false;
      unwritten_.clear();
    }
  }
  const bool done = !HasUnwritten();
  if (done) {
    retry_.stop();
    retry_.setInterval(kFirstRetryMs);
    writeFailureTold_ = false;
  } else {
    if (!retry_.isActive()) retry_.start();
    if (!std::exchange(writeFailureTold_, true)) Tell(StoreTrouble::WriteFailed);
  }
  TellWaiting();
  return done;
}

void KeptRegistry::WriteInOrder() {
  while (!unwritten_.empty() && unwritten_.front().ApplyTo(store_)) unwritten_.pop_front();
}

bool KeptRegistry::CopyEverything() {
  // What the new store has taken since it was made is cleared first, so that every value comes
  // back in its place in the order (the texts of the history oldest first).
  for (const QStringList& keys : {store_.Keys(), held_.Keys()})
    for (const QString& key : keys)
      if (!key.contains(u'\\') && !store_.DeleteKey(key)) return false;
  for (const QString& key : held_.Keys())
    if (!store_.WriteValues(key, held_.ReadValues(key))) return false;
  return true;
}

void KeptRegistry::Tell(StoreTrouble trouble, const QString& movedAsideTo) {
  if (trouble != StoreTrouble::WriteFailed && !toldOnce_.insert(trouble).second) return;
  toTell_.emplace_back(trouble, movedAsideTo);
}

void KeptRegistry::TellWaiting() {
  for (const auto& [trouble, movedAsideTo] : std::exchange(toTell_, {})) report_(trouble, movedAsideTo);
}

}  // namespace chimeron
