/*
 * Finds an icon for a path by trying ever less specific sources: the file's own image, the icon
 * theme's entry for its MIME type, then a fixed name chosen by extension. A null icon from one
 * step sends the lookup to the next. The theme steps depend on the search paths and theme names
 * that the set-up function at the end puts in place, so that function has to run before icons are
 * looked up.
 */
#include "platform/file_type_icon.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>

namespace chimeron {
namespace {

// The fixed icon for a few well-known extensions (upper case, without the dot) when the type
// has no icon of its own; every other extension gets the generic icon of a file.
QString FixedIconName(const QString& extension) {
  static const QHash<QString, QString> kNames{
      {QStringLiteral("DOC"), QStringLiteral("x-office-document")},
      {QStringLiteral("EXE"), QStringLiteral("application-x-executable")},
      {QStringLiteral("COM"), QStringLiteral("application-x-executable")},
      {QStringLiteral("HLP"), QStringLiteral("help-browser")},
      {QStringLiteral("INI"), QStringLiteral("text-x-generic-template")},
      {QStringLiteral("INF"), QStringLiteral("text-x-generic-template")},
      {QStringLiteral("TXT"), QStringLiteral("text-x-generic")},
      {QStringLiteral("BAT"), QStringLiteral("text-x-script")},
      {QStringLiteral("DLL"), QStringLiteral("application-x-sharedlib")},
      {QStringLiteral("SYS"), QStringLiteral("application-x-sharedlib")},
      {QStringLiteral("VBX"), QStringLiteral("application-x-sharedlib")},
      {QStringLiteral("OCX"), QStringLiteral("application-x-sharedlib")},
      {QStringLiteral("VXD"), QStringLiteral("application-x-sharedlib")},
      {QStringLiteral("FON"), QStringLiteral("font-x-generic")},
      {QStringLiteral("TTF"), QStringLiteral("font-x-generic")},
      {QStringLiteral("FOT"), QStringLiteral("font-x-generic")},
  };
  return kNames.value(extension, QStringLiteral("application-x-generic"));
}

QIcon OwnIcon(const QFileInfo& file) {
  if (file.suffix().toUpper() != QStringLiteral("ICO") || !file.isFile()) return {};
  QIcon icon(file.filePath());
  // An icon made from a file name is not null even when the image cannot be read. Having no sizes
  // shows that, and the null icon lets the caller go on to the file's type.
  return icon.availableSizes().isEmpty() ? QIcon() : icon;
}

QIcon TypeIcon(const QFileInfo& file) {
  const QMimeDatabase types;
  const QMimeType type =
      types.mimeTypeForFile(file.filePath(), file.isFile() ? QMimeDatabase::MatchDefault : QMimeDatabase::MatchExtension);
  // The default type stands for "unknown", which the fixed icons answer.
  if (!type.isValid() || type.isDefault()) return {};
  // The inner lookup is the fallback for a theme that lacks the specific icon: for text/plain,
  // text-plain is wanted first, then text-x-generic.
  return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
}

}  // namespace

QIcon GetFileTypeIcon(const QString& path) {
  const QFileInfo file(path);
  if (QIcon own = OwnIcon(file); !own.isNull()) return own;
  if (QIcon type = TypeIcon(file); !type.isNull()) return type;
  // The suffix is what follows the last dot, so setup.old.exe is looked up as EXE. A name without
  // a suffix finds no entry and gets the generic icon.
  return QIcon::fromTheme(FixedIconName(file.suffix().toUpper()));
}

void UseDesktopIconThemes() {
  // Setting the paths replaces the whole list, so it starts from the present ones, which also
  // keeps them ahead of the folders added.
  QStringList folders = QIcon::themeSearchPaths();
  for (const QString& folder : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                          QStandardPaths::LocateDirectory)) {
    if (!folders.contains(folder)) folders << folder;
  }
  QIcon::setThemeSearchPaths(folders);
  const QString hicolor = QStringLiteral("hicolor");
  // Without a current theme the fallback theme is never asked.
  if (QIcon::themeName().isEmpty()) QIcon::setThemeName(hicolor);
  // A fallback theme other than hicolor is a real choice and is kept.
  if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == hicolor)
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
}

}  // namespace chimeron
