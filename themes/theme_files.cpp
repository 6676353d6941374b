/*
 * Lists the themes and turns a theme's name into its file and pictures. Nothing is cached: each
 * lookup walks the Themes folder and loads the theme files again, so the answer follows what is on
 * disk at that moment. The list, the preview and the lookup all take their entries from
 * ThemeFileEntries and read names through NameIn.
 */
#include "themes/theme_files.h"

#include <QDir>
#include <QFileInfo>

#include "i18n/profile_file.h"
#include "platform/folder_files.h"
#include "themes/picture_files.h"

namespace chimeron {
namespace {

QString NameIn(const ProfileFile& theme) {
  return theme.Read(QStringLiteral("Information"), QStringLiteral("Name"), QString());
}

// The key's value as a path in the Themes folder, empty when the key is empty. Theme files made
// on Windows separate folders with backslashes.
QString PictureFileIn(const ProfileFile& theme, const QString& programDir, int kind) {
  QString value = theme.Read(QStringLiteral("Files"), QStringLiteral("A%1").arg(kind), QString());
  if (value.isEmpty()) return {};
  // With the program in "/opt/p", the value "Sea\a.bmp" becomes "/opt/p/Themes/Sea/a.bmp".
  return ThemesFolder(programDir) + value.replace(u'\\', u'/');
}

}  // namespace

QString BuiltInThemeName() { return QStringLiteral("Blue Arc"); }

QString ThemesFolder(const QString& programDir) { return programDir + QStringLiteral("/Themes/"); }

QStringList ThemeFileEntries(const QString& programDir) {
  QStringList files;
  // The suffix matches without regard to case, as the theme files' own system did.
  for (const QString& name : FileNamesEndingWith(ThemesFolder(programDir), u".CRTheme"))
    files << ThemesFolder(programDir) + name;
  return files;
}

QStringList ListThemes(const QString& programDir) {
  QStringList names{BuiltInThemeName()};
  for (const QString& file : ThemeFileEntries(programDir)) {
    const QString name = ThemeNameOfFile(file);
    // A skipped file shifts the rows after it, so a row of this list is no index into
    // ThemeFileEntries; that is why the lookups go by name.
    if (!name.isEmpty()) names << name;
  }
  return names;
}

QString ThemeNameOfFile(const QString& path) {
  if (!QFileInfo(path).isFile()) return {};
  return NameIn(ProfileFile::Load(path));
}

QString ThemeFileByName(const QString& programDir, const QString& name) {
  if (name.isEmpty() || name == BuiltInThemeName()) return {};
  QString result;
  for (const QString& file : ThemeFileEntries(programDir)) {
    // No early exit: a later file of the same name overwrites the earlier match.
    if (ThemeNameOfFile(file) == name) result = file;
  }
  return result;
}

std::optional<KindPictureFiles> PreviewThemeFiles(const QString& programDir, int selectedIndex,
                                                  const QString& selectedName) {
  // Index -1 with a name still goes on to the search; only row 0 or an empty name ends here.
  if (selectedIndex == 0 || selectedName.isEmpty()) return std::nullopt;
  for (const QString& file : ThemeFileEntries(programDir)) {
    const ProfileFile theme = ProfileFile::Load(file);
    if (NameIn(theme) != selectedName) continue;
    KindPictureFiles pictures;
    for (int kind = 1; kind <= 3; ++kind) {
      const QString picture = PictureFileIn(theme, programDir, kind);
      // Only the extension is checked, so a picture that is missing on disk is still returned.
      // Kind 1 goes to slot 0.
      if (IsPictureFileName(picture)) pictures[kind - 1] = picture;
    }
    return pictures;
  }
  return std::nullopt;
}

QString ThemeAlarmPictureFile(const QString& theme, const QString& programDir, int kind) {
  if (!QFileInfo(theme).isFile()) return {};
  const QString picture = PictureFileIn(ProfileFile::Load(theme), programDir, kind);
  // Stricter than the preview: the file must exist and keep to the size limit. An empty path has
  // no picture extension and fails here too.
  return IsDrawablePictureFile(picture) ? picture : QString();
}

}  // namespace chimeron
