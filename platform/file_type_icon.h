#pragma once

#include <QIcon>
#include <QString>

namespace chimeron {

// The icon of a file's type, as the desktop shows it: an existing icon file shows itself; else the
// icon theme's icon of the file's type (by its content when it exists, by its name otherwise) or
// that type's generic icon; else a fixed icon for a few well-known extensions, the unknown-type
// icon for all others. A null icon when the icon theme has none of these.
QIcon GetFileTypeIcon(const QString& path);

}  // namespace chimeron
