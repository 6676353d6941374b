#pragma once

#include <QString>

namespace chimeron {

// True when both names lead to the same file (links and relative parts resolved); names are
// case-sensitive here, so a name that differs only in letter case is another file.
bool IsSameFile(const QString& a, const QString& b);

// Copies source over target through a temporary file beside the target, so a failed copy
// leaves the target as it was. Only a regular file is copied.
bool CopyFileReplacing(const QString& source, const QString& target);

// The export target: with the alarms filter chosen, ".Chimeron" is appended unless the name
// already ends in it (in any letter case).
QString ExportTargetName(const QString& chosen, bool alarmsFilterChosen);

}  // namespace chimeron
