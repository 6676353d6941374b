/*
 * Takes the user's full name from the account database, with "-" standing for a name that is not
 * known.
 */
#include "platform/registered_name.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace chimeron {
namespace {

std::optional<QString> AccountGecos() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // An account without an entry is no error to getpwuid_r: it returns 0 and leaves found null.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
    return std::nullopt;
  return QString::fromLocal8Bit(found->pw_gecos ? found->pw_gecos : "");
}

}  // namespace

// "Full Name,Room 5" gives "Full Name", and ",Room 5" gives "-". With which 1 the text is empty,
// but a missing account gives "-" even then.
QString RegisteredNameFromGecos(const std::optional<QString>& gecos, int which) {
  const QString none = QStringLiteral("-");
  if (!gecos) return none;
  if (which == 1) return QString();
  // The full name is the GECOS field's first comma-separated part.
  const QString fullName = gecos->section(QLatin1Char(','), 0, 0).trimmed();
  return fullName.isEmpty() ? none : fullName;
}

QString RegisteredName(int which) { return RegisteredNameFromGecos(AccountGecos(), which); }

}  // namespace chimeron
