#pragma once

#include <QString>
#include <optional>

namespace chimeron {

// The registered owner (which 0) or organisation (which 1) of this computer, taken from the
// user's account: the owner is the full name of the account's GECOS field, "-" when the field
// names nobody; the organisation is empty. Both are "-" when the account cannot be read.
QString RegisteredName(int which);

// The same from a GECOS field already read; no field means the account could not be read.
QString RegisteredNameFromGecos(const std::optional<QString>& gecos, int which);

}  // namespace chimeron
