#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace chimeron {

// Whether a log of sizeBytes has reached its limit: the whole number nearest to
// sizeBytes / 1024 + 1 (a half to the even neighbour) is at least maxSizeKB.
bool LogLimitReached(qint64 sizeBytes, int maxSizeKB);

// Appends the lines at the end of the file in one write, as writing them one by one would leave
// it: each line written while the file is at its limit drops the oldest line. Only then is the
// file read and replaced, atomically, once for all the lines. On failure the log stays as it was;
// anything but a regular file under the log's name is left alone and the write fails.
bool AppendLogLines(const QString& path, int maxSizeKB, const QList<QByteArray>& lines);
bool AppendLogLine(const QString& path, int maxSizeKB, const QByteArray& line);

struct LogKinds {
  bool added = true;    // "+"
  bool removed = true;  // "-"
  bool file = true;     // "!"
};

// Removes the lines of the kinds switched off. False only when a needed rewrite failed.
bool PurgeLogFile(const QString& path, const LogKinds& kept);

}  // namespace chimeron
