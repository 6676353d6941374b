/*
 * RuntimeFolder tries up to three places in turn and stops at the first that PrivateFolderProblem
 * finds nothing against. The two fallback places go through MakePrivateFolder, which ends in the
 * same check, so a folder that was already there is judged like a new one.
 */
#include "platform/private_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace chimeron {
namespace {

// lstat describes a link itself, so a link to a good folder fails the S_ISDIR test below.
bool Lstat(const QString& path, struct stat& st) { return ::lstat(QFile::encodeName(path).constData(), &st) == 0; }

}  // namespace

QString PrivateFolderProblem(const QString& path) {
  struct stat st {};
  if (!Lstat(path, st)) return QStringLiteral("%1 cannot be read").arg(path);
  if (!S_ISDIR(st.st_mode)) return QStringLiteral("%1 is not a folder").arg(path);
  if (st.st_uid != ::geteuid()) return QStringLiteral("%1 belongs to another user").arg(path);
  // Any single group or other bit is enough to refuse: 0750 leaves 050 under the mask, 0700 leaves
  // nothing.
  if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0) return QStringLiteral("%1 is open to other users").arg(path);
  return {};
}

QString MakePrivateFolder(const QString& path) {
  if (!QDir().mkpath(QFileInfo(path).path())) return QStringLiteral("%1 cannot be made").arg(path);
  // Only the last folder gets mode 0700; mkpath makes its parents with default rights. EEXIST is
  // no failure here, because the check that follows decides about whatever is there.
  if (::mkdir(QFile::encodeName(path).constData(), S_IRWXU) != 0 && errno != EEXIST)
    return QStringLiteral("%1 cannot be made").arg(path);
  return PrivateFolderProblem(path);
}

// False also when nothing is at path.
bool OwnedByUser(const QString& path) {
  struct stat st {};
  return Lstat(path, st) && st.st_uid == ::geteuid();
}

PrivateFolder RuntimeFolder() {
  PrivateFolder folder;
  const auto usable = [&folder](const QString& path, const QString& problem) {
    if (problem.isEmpty())
      folder.path = path;
    else
      folder.refused.append(problem);
    return problem.isEmpty();
  };
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  // The system makes the runtime folder; it is used as it is, never changed.
  if (!runtime.isEmpty() && usable(runtime, PrivateFolderProblem(runtime))) return folder;
  const QString temporary = QDir::tempPath() + QStringLiteral("/chimeron-%1").arg(::geteuid());
  if (usable(temporary, MakePrivateFolder(temporary))) return folder;
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  if (cache.isEmpty()) return folder;
  const QString cached = cache + QStringLiteral("/Tenbrook/runtime");
  // The answer is not needed: as the last candidate, it has either set path or added its refusal.
  usable(cached, MakePrivateFolder(cached));
  return folder;
}

}  // namespace chimeron
