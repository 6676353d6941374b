#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace chimeron {

// One named value of a key: text, or a 32-bit number.
struct RegValue {
  QString name;
  std::variant<QString, std::int32_t> data;
};

// The value of that name (letter case ignored), or null.
inline const RegValue* FindValue(const std::vector<RegValue>& values, const QString& name) {
  for (const RegValue& v : values)
    if (v.name.compare(name, Qt::CaseInsensitive) == 0) return &v;
  return nullptr;
}

// Writes values into a key's values as the store does: a value of a name already there (letter
// case ignored) takes the new data and keeps its place and first name; a new name goes last.
inline void UpsertValues(std::vector<RegValue>& into, const std::vector<RegValue>& values) {
  for (const RegValue& v : values) {
    const auto same = std::find_if(into.begin(), into.end(),
                                   [&](const RegValue& s) { return s.name.compare(v.name, Qt::CaseInsensitive) == 0; });
    if (same != into.end())
      same->data = v.data;
    else
      into.push_back(v);
  }
}

// A store found gone or damaged while the program ran, and made anew, empty.
struct StoreRenewal {
  // Where the damaged store was moved; empty when there was no store left to move.
  QString movedAsideTo;
};

// The per-user settings store: keys named by backslash paths, each holding named values in
// creation order. Key and value names are compared without regard to letter case.
class Registry {
 public:
  virtual ~Registry() = default;
  virtual bool KeyExists(const QString& key) const = 0;
  // Every key the store holds, subkeys included.
  virtual QStringList Keys() const = 0;
  virtual std::vector<RegValue> ReadValues(const QString& key) const = 0;
  // Creates the key and its parents when missing; writes all values in one transaction.
  // Overwriting a value keeps its place in the order.
  virtual bool WriteValues(const QString& key, const std::vector<RegValue>& values) = 0;
  virtual bool DeleteValue(const QString& key, const QString& name) = 0;
  // Deletes the key with all its subkeys and their values.
  virtual bool DeleteKey(const QString& key) = 0;
  // Whether the store had to be made anew since the last call, and so no longer holds what was
  // written to it before. Only a store kept in a file that others can remove or spoil ever is.
  virtual std::optional<StoreRenewal> TakeRenewal() { return std::nullopt; }
};

}  // namespace chimeron
