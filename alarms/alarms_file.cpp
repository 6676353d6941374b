#include "alarms/alarms_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

#include "alarms/alarm_codec.h"
#include "alarms/alarm_ids.h"
#include "alarms/atomic_file.h"

namespace chimeron {

bool IsValidAlarmsFile(const QString& path) {
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return false;
  const qint64 size = file.size();
  return size > 0 && size % kAlarmRecSize == 0;
}

ReadResult ReadAlarmsFile(const QString& path, AlarmList& list) {
  if (!QFileInfo::exists(path)) return ReadResult::Missing;
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return ReadResult::Unreadable;
  // Read a block of whole records at a time: a long list is then held once, as records, and
  // never also as the file's bytes.
  constexpr qint64 kBlockBytes = kAlarmRecSize * 256;
  QByteArray block(kBlockBytes, Qt::Uninitialized);
  AlarmList records;
  records.reserve(std::size_t(std::max<qint64>(file.size(), 0) / kAlarmRecSize));
  qint64 pending = 0;
  qint64 total = 0;
  std::vector<std::uint64_t> prints;
  prints.reserve(records.capacity());
  for (;;) {
    const qint64 got = file.read(block.data() + pending, kBlockBytes - pending);
    if (got < 0 || file.error() != QFileDevice::NoError) return ReadResult::Unreadable;
    if (got == 0) break;
    total += got;
    pending += got;
    const qint64 whole = pending - pending % kAlarmRecSize;
    for (qint64 at = 0; at < whole; at += kAlarmRecSize) {
      records.push_back(DecodeAlarmRec(block.constData() + at));
      prints.push_back(Fingerprint(block.constData() + at, kAlarmRecSize));
    }
    std::memmove(block.data(), block.constData() + whole, std::size_t(pending - whole));
    pending -= whole;
  }
  if (total == 0 || pending != 0) return ReadResult::Invalid;
  AssignStoredIds(AlarmIdsPath(path), records, prints);
  list = std::move(records);
  return ReadResult::Loaded;
}

namespace {

bool ReplaceWithRecords(const QString& path, const AlarmList& list) {
  QByteArray bytes(qsizetype(list.size()) * kAlarmRecSize, '\0');
  std::vector<std::uint64_t> prints(list.size());
  for (std::size_t k = 0; k < list.size(); ++k) {
    char* record = bytes.data() + qsizetype(k) * kAlarmRecSize;
    EncodeAlarmRec(list[k], record);
    prints[k] = Fingerprint(record, kAlarmRecSize);
  }
  if (!ReplaceFileContents(path, bytes)) return false;
  // The list is safe once its file is written. Ids that could not be written are found again
  // by their records at the next start.
  WriteAlarmIds(AlarmIdsPath(path), list, prints);
  return true;
}

void RemoveDirIfEmpty(const QString& dir) {
  const QDir d(dir);
  if (d.exists() && d.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
    QDir().rmdir(dir);
}

}  // namespace

bool WriteAlarmsFile(const QString& path, const QString& dataDir, const AlarmList& list) {
  if (!dataDir.isEmpty() && !QDir().mkpath(dataDir)) return false;
  if (list.empty()) {
    const QFileInfo file(path);
    // Only a regular file is ours to remove; a folder or a pipe under the name stays.
    if (file.exists() && (!file.isFile() || !QFile::remove(path))) return false;
    QFile::remove(AlarmIdsPath(path));
  } else if (!ReplaceWithRecords(path, list)) {
    return false;
  }
  if (!dataDir.isEmpty()) RemoveDirIfEmpty(dataDir);
  return true;
}

bool MoveDamagedAlarmsFile(const QString& path) {
  const QString old = path + QStringLiteral(".old");
  // A folder or a pipe named in the settings is not a damaged file of ours: the load reports it.
  if (!QFileInfo(path).isFile() || QFileInfo::exists(old)) return false;
  return QFile::rename(path, old);
}

}  // namespace chimeron
