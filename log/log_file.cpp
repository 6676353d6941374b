#include "log/log_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <algorithm>
#include <cmath>

#include "alarms/atomic_file.h"
#include "log/log_line.h"

namespace chimeron {
namespace {

// Lines end in CR LF, LF or CR, as any text editor may have left them.
QList<QByteArray> SplitLines(const QByteArray& bytes) {
  QList<QByteArray> lines;
  qsizetype start = 0;
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    lines.append(bytes.mid(start, i - start));
    if (bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < n) lines.append(bytes.mid(start));
  return lines;
}

bool ReadLines(const QString& path, QList<QByteArray>& lines) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return false;
  lines = SplitLines(bytes);
  return true;
}

bool WriteLines(const QString& path, const QList<QByteArray>& lines) {
  QByteArray bytes;
  for (const QByteArray& line : lines) bytes += line + "\r\n";
  return ReplaceFileContents(path, bytes);
}

bool HasMark(const QByteArray& line, char mark) {
  return line.size() > kMarkColumn && line[kMarkColumn] == mark;
}

qint64 RoundHalfEven(double x) {
  const double floor = std::floor(x);
  const double diff = x - floor;
  if (diff > 0.5) return qint64(floor) + 1;
  if (diff < 0.5) return qint64(floor);
  return std::fmod(floor, 2.0) == 0.0 ? qint64(floor) : qint64(floor) + 1;
}

// Appending keeps the file itself, and with it the time it was created.
bool AppendToEnd(const QString& path, const QList<QByteArray>& lines) {
  const bool existed = QFileInfo::exists(path);
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered)) return false;
  const qint64 oldSize = file.size();
  QByteArray bytes;
  // A log whose last line an editor left unended gets its line end first.
  if (oldSize > 0 && file.seek(oldSize - 1)) {
    const QByteArray last = file.read(1);
    if (last != "\n" && last != "\r") bytes = "\r\n";
  }
  for (const QByteArray& line : lines) bytes += line + "\r\n";
  if (file.write(bytes) == bytes.size()) return true;
  // Half a line (a full disk) is taken back: the log stays as it was, or absent as it was.
  if (existed)
    file.resize(oldSize);
  else
    file.remove();
  return false;
}

// Whether writing the lines one by one would meet the limit before one of them.
bool LimitMetOnTheWay(qint64 size, int maxSizeKB, const QList<QByteArray>& lines) {
  for (const QByteArray& line : lines) {
    if (LogLimitReached(size, maxSizeKB)) return true;
    size += line.size() + 2;
  }
  return false;
}

// At the limit the file is rewritten once, without the oldest lines the writes one by one would
// have dropped: one for each line written while the file was at its limit.
bool DropOldestAndAppend(const QString& path, int maxSizeKB, const QList<QByteArray>& added) {
  QList<QByteArray> lines;
  if (!ReadLines(path, lines)) return false;
  qint64 size = QFileInfo(path).size();
  qsizetype first = 0;
  for (const QByteArray& line : added) {
    if (LogLimitReached(size, maxSizeKB) && first < lines.size()) size -= lines[first++].size() + 2;
    lines.append(line);
    size += line.size() + 2;
  }
  return WriteLines(path, lines.sliced(first));
}

}  // namespace

bool LogLimitReached(qint64 sizeBytes, int maxSizeKB) {
  return RoundHalfEven(double(sizeBytes) / 1024.0 + 1.0) >= maxSizeKB;
}

bool AppendLogLines(const QString& path, int maxSizeKB, const QList<QByteArray>& lines) {
  if (lines.isEmpty()) return true;
  // The first event may come before the first save of the alarms file made the data folder.
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  const QFileInfo log(path);
  if (log.exists() && !log.isFile()) return false;
  if (log.exists() && LimitMetOnTheWay(log.size(), maxSizeKB, lines)) return DropOldestAndAppend(path, maxSizeKB, lines);
  return AppendToEnd(path, lines);
}

bool AppendLogLine(const QString& path, int maxSizeKB, const QByteArray& line) {
  return AppendLogLines(path, maxSizeKB, {line});
}

bool PurgeLogFile(const QString& path, const LogKinds& kept) {
  if (kept.added && kept.removed && kept.file) return true;
  if (!QFileInfo::exists(path) || QFileInfo(path).size() == 0) return true;
  QList<QByteArray> lines;
  if (!ReadLines(path, lines)) return false;
  const qsizetype before = lines.size();
  lines.removeIf([&](const QByteArray& line) {
    return (!kept.added && HasMark(line, kMarkAdded)) ||
           (!kept.removed && HasMark(line, kMarkRemoved)) || (!kept.file && HasMark(line, kMarkFile));
  });
  return lines.size() == before || WriteLines(path, lines);
}

}  // namespace chimeron
