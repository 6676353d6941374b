#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace chimeron {

// A theme names one picture for each kind of alarm window (1 the alarm, 2 the reminder before,
// 3 the reminder after). Themes are the "*.CRTheme" files of the Themes folder, read as profile
// files: "Information"/"Name" is the name shown, "Files"/"A1" to "A3" the pictures, relative to
// the Themes folder. The built-in theme has no file; its pictures are compiled into the program.

// The built-in theme's fixed name, always first in the list.
QString BuiltInThemeName();

// The program folder + "/Themes/".
QString ThemesFolder(const QString& programDir);

// The full paths of the theme files, in the order the folder lists them (not sorted), folders
// skipped; empty when there is no Themes folder. Listing, preview and lookup all go by this order.
QStringList ThemeFileEntries(const QString& programDir);

// The names for the theme list: the built-in theme, then each file's name in folder order.
// Files without a name are left out; duplicate names are listed as they come.
QStringList ListThemes(const QString& programDir);

// The name inside a theme file; empty when the file does not exist or has no name.
QString ThemeNameOfFile(const QString& path);

// The theme file carrying a name; with duplicate names the last one in folder order wins. Empty
// for the built-in theme, an empty name, or a name no file carries.
QString ThemeFileByName(const QString& programDir, const QString& name);

// One picture file per kind; an empty entry stands for the built-in picture of that kind.
using KindPictureFiles = std::array<QString, 3>;

// The pictures to preview for the theme selected in the theme list (index -1: none selected).
// The first file in folder order carrying the name gives them; entries without a picture key or
// with a name that is not a picture file are empty. Nothing for index 0 (the built-in theme) or a
// name that no file carries: the caller then lists the themes again, selects the built-in one
// and previews the built-in pictures.
std::optional<KindPictureFiles> PreviewThemeFiles(const QString& programDir, int selectedIndex,
                                                  const QString& selectedName);

// The picture file of a kind (1 to 3) that the standard alarm window draws from the theme file
// `theme`: empty (the built-in picture) when the theme file or its picture does not exist, the
// key is empty, or the picture is not a drawable picture file (PictureFiles).
QString ThemeAlarmPictureFile(const QString& theme, const QString& programDir, int kind);

}  // namespace chimeron
