#include "alarms/alarm_ids.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QUuid>
#include <cstring>

#include "alarms/atomic_file.h"

namespace chimeron {
namespace {

// "CRIDS", a format number and two zero bytes; then one entry per record.
const QByteArray kMagic("CRIDS\x01\0\0", 8);
constexpr qsizetype kUuidBytes = 16;
constexpr qsizetype kEntryBytes = kUuidBytes + 2 * 8;

struct StoredId {
  QUuid id;
  std::uint64_t recordPrint = 0;
  std::uint64_t textPrint = 0;
};

std::uint64_t TextPrint(const TAlarmRec& rec) { return Fingerprint(rec.Content.constData(), rec.Content.size()); }

void PutNumber(char* out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) out[i] = char((value >> (8 * i)) & 0xFF);
}

// The id's 16 bytes in RFC 4122 order, as QUuid::toRfc4122 gives them, without a buffer of its
// own for each of thousands of alarms.
void PutId(char* out, const QUuid& id) {
  for (int i = 0; i < 4; ++i) out[i] = char((id.data1 >> (24 - 8 * i)) & 0xFF);
  out[4] = char(id.data2 >> 8);
  out[5] = char(id.data2 & 0xFF);
  out[6] = char(id.data3 >> 8);
  out[7] = char(id.data3 & 0xFF);
  std::memcpy(out + 8, id.data4, 8);
}

std::uint64_t GetNumber(const char* in) {
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value |= std::uint64_t(std::uint8_t(in[i])) << (8 * i);
  return value;
}

// The entries of a whole store; nothing for a store that is missing or not one.
std::vector<StoredId> ReadStore(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  if (!bytes.startsWith(kMagic) || (bytes.size() - kMagic.size()) % kEntryBytes != 0) return {};
  std::vector<StoredId> entries;
  entries.reserve(std::size_t((bytes.size() - kMagic.size()) / kEntryBytes));
  for (qsizetype at = kMagic.size(); at < bytes.size(); at += kEntryBytes) {
    const char* entry = bytes.constData() + at;
    entries.push_back({QUuid::fromRfc4122(QByteArrayView(entry, kUuidBytes)), GetNumber(entry + kUuidBytes),
                       GetNumber(entry + kUuidBytes + 8)});
  }
  return entries;
}

bool SameOrder(const std::vector<StoredId>& entries, const std::vector<std::uint64_t>& recordPrints) {
  if (entries.size() != recordPrints.size()) return false;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].recordPrint != recordPrints[i] || entries[i].id.isNull()) return false;
  return true;
}

// The store does not follow the file record for record: each record takes the first unused
// id of an equal record, then of one with the same text.
void MatchByContent(const std::vector<StoredId>& entries, AlarmList& list, const std::vector<std::uint64_t>& recordPrints) {
  QMultiHash<std::uint64_t, std::size_t> byRecord;
  QMultiHash<std::uint64_t, std::size_t> byText;
  // Inserted backwards: values() of a key then lists the store's entries in file order.
  for (std::size_t e = entries.size(); e-- > 0;) {
    if (entries[e].id.isNull()) continue;
    byRecord.insert(entries[e].recordPrint, e);
    byText.insert(entries[e].textPrint, e);
  }
  std::vector<bool> taken(entries.size(), false);
  QSet<QUuid> given;
  const auto take = [&](const QMultiHash<std::uint64_t, std::size_t>& index, std::uint64_t print) {
    for (auto it = index.constFind(print); it != index.cend() && it.key() == print; ++it) {
      const std::size_t e = it.value();
      if (taken[e] || given.contains(entries[e].id)) continue;
      taken[e] = true;
      given.insert(entries[e].id);
      return entries[e].id;
    }
    return QUuid();
  };
  for (std::size_t i = 0; i < list.size(); ++i) list[i].Id = take(byRecord, recordPrints[i]);
  for (TAlarmRec& rec : list)
    if (rec.Id.isNull()) rec.Id = take(byText, TextPrint(rec));
}

}  // namespace

QString AlarmIdsPath(const QString& alarmsFilePath) { return alarmsFilePath + QStringLiteral(".ids"); }

std::uint64_t Fingerprint(const char* bytes, qsizetype size) {
  // FNV-1a, eight bytes at a time: ids are matched by it, nothing is secured by it.
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  qsizetype at = 0;
  for (; at + 8 <= size; at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + at, 8);
    hash = (hash ^ word) * 0x100000001b3ULL;
    hash ^= hash >> 29;
  }
  for (; at < size; ++at) hash = (hash ^ std::uint8_t(bytes[at])) * 0x100000001b3ULL;
  return hash ^ std::uint64_t(size);
}

void AssignStoredIds(const QString& path, AlarmList& list, const std::vector<std::uint64_t>& recordPrints) {
  const std::vector<StoredId> entries = ReadStore(path);
  if (SameOrder(entries, recordPrints)) {
    for (std::size_t i = 0; i < list.size(); ++i) list[i].Id = entries[i].id;
    return;
  }
  MatchByContent(entries, list, recordPrints);
  GiveMissingIds(list);
}

bool WriteAlarmIds(const QString& path, const AlarmList& list, const std::vector<std::uint64_t>& recordPrints) {
  QByteArray bytes(kMagic.size() + qsizetype(list.size()) * kEntryBytes, '\0');
  std::memcpy(bytes.data(), kMagic.constData(), std::size_t(kMagic.size()));
  char* out = bytes.data() + kMagic.size();
  for (std::size_t i = 0; i < list.size(); ++i, out += kEntryBytes) {
    PutId(out, list[i].Id);
    PutNumber(out + kUuidBytes, recordPrints[i]);
    PutNumber(out + kUuidBytes + 8, TextPrint(list[i]));
  }
  return ReplaceFileContents(path, bytes);
}

void GiveMissingIds(AlarmList& list, std::size_t first) {
  for (std::size_t i = first; i < list.size(); ++i)
    if (list[i].Id.isNull()) list[i].Id = QUuid::createUuid();
}

}  // namespace chimeron
