#pragma once

#include <QIcon>
#include <QString>

namespace chimeron {

// The icon of a file's type, as the desktop shows it: an existing icon file shows itself; else the
// icon theme's icon of the file's type (by its content when it exists, by its name otherwise) or
// that type's generic icon; else a fixed icon for a few well-known extensions, the generic file
// icon for all others. A null icon when the icon theme has none of these.
QIcon GetFileTypeIcon(const QString& path);

// Lets icons of file types be found also where the desktop names no icon theme or only the bare
// "hicolor" one (a plain window manager, the offscreen platform): the system's icon folders are
// searched and Adwaita stands in for icons the current theme lacks. Call once the application
// object exists.
void UseDesktopIconThemes();

}  // namespace chimeron
