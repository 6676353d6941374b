#include "alarms/atomic_file.h"

#include "platform/folder_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>

namespace chimeron {
namespace {

// "<name>.<six letters or digits>.chimeron-tmp": distinct enough that no file of the user's is
// ever taken for one of ours.
const QString kTemporarySuffix = QStringLiteral(".chimeron-tmp");

QString TemporaryTemplate(const QString& target) { return target + QStringLiteral(".XXXXXX") + kTemporarySuffix; }

bool IsAsciiLetterOrDigit(QChar c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// A name QTemporaryFile made from TemporaryTemplate: a name, a dot, six letters or digits, the suffix.
bool IsOurTemporary(const QString& name) {
  const qsizetype dot = name.size() - kTemporarySuffix.size() - 7;
  if (dot < 1 || !name.endsWith(kTemporarySuffix) || name[dot] != u'.') return false;
  const QStringView random = QStringView(name).mid(dot + 1, 6);
  return std::all_of(random.begin(), random.end(), IsAsciiLetterOrDigit);
}

// A new file gets the permissions any new file of the user's gets; a replaced one keeps its own.
mode_t PermissionsFor(const QString& target) {
  struct stat st {};
  if (stat(QFile::encodeName(target).constData(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

QString WrittenFile(const QString& path) {
  const QFileInfo link(path);
  return link.isSymLink() ? link.symLinkTarget() : path;
}

}  // namespace

bool ReplaceFileContents(const QString& path, const QByteArray& bytes) {
  const QString target = WrittenFile(path);
  const QFileInfo existing(target);
  if (existing.exists() && !existing.isFile()) return false;
  QTemporaryFile temporary(TemporaryTemplate(target));
  if (!temporary.open()) return false;
  const int fd = temporary.handle();
  // A full disk shows as a short write or a failed flush.
  if (temporary.write(bytes) != bytes.size() || !temporary.flush()) return false;
  if (fchmod(fd, PermissionsFor(target)) != 0 || fsync(fd) != 0) return false;
  if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
    return false;  // the temporary file is removed on the way out
  temporary.setAutoRemove(false);
  return true;
}

void RemoveStaleTemporaries(const QString& folder) {
  const QDir dir(folder);
  for (const QString& name : FileNamesEndingWith(folder, kTemporarySuffix))
    if (IsOurTemporary(name)) QFile::remove(dir.filePath(name));
}

}  // namespace chimeron
