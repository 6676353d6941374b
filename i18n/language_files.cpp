#include "i18n/language_files.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

#include "i18n/profile_file.h"
#include "platform/folder_files.h"

namespace chimeron {
namespace {

// The section naming the language and the program version it was written for.
const QString kHeaderSection = QStringLiteral("Chimeron");

}  // namespace

QString LanguagesFolder(const QString& programDir) { return programDir + QStringLiteral("/Languages"); }

bool HasVersion(const ProfileFile& file, const QString& appVersion) {
  return file.Read(kHeaderSection, QStringLiteral("ApplicationVer"), QStringLiteral("Unknown")) ==
         appVersion;
}

bool IsUsableLanguageFile(const ProfileFile& file, const QString& appVersion) {
  return HasVersion(file, appVersion) && !LanguageName(file).isEmpty();
}

ProfileFile LoadLanguageFileHeader(const QString& path) { return ProfileFile::Load(path, kHeaderSection); }

QString LanguageName(const ProfileFile& file) {
  return file.Read(kHeaderSection, QStringLiteral("Language"), QString());
}

std::vector<TLngRec> FindLanguageFiles(const QString& folder, const QString& appVersion) {
  std::vector<TLngRec> found;
  const QDir dir(folder);
  for (const QString& name : FileNamesEndingWith(folder, u".lng")) {
    const QString path = dir.filePath(name);
    const ProfileFile file = LoadLanguageFileHeader(path);
    if (IsUsableLanguageFile(file, appVersion)) found.push_back({LanguageName(file), path});
  }
  return found;
}

QStringList SortedLanguageFiles(const std::vector<TLngRec>& files) {
  QStringList names;
  for (const TLngRec& rec : files) names.append(QFileInfo(rec.Path).fileName());
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(names.begin(), names.end(),
                   [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
  return names;
}

int DefaultLanguage(std::vector<TLngRec> files, const QStringList& languageFiles,
                    const QString& localeLanguage) {
  // The exchange sort by language name fixes which of two files with the same name wins.
  for (std::size_t i = 0; i < files.size(); ++i)
    for (std::size_t j = i + 1; j < files.size(); ++j)
      if (files[i].Name.toUtf8() > files[j].Name.toUtf8()) std::swap(files[i], files[j]);
  QString chosen;
  for (const TLngRec& rec : files)
    if (rec.Name == QStringLiteral("English") || rec.Name == localeLanguage) chosen = rec.Path;
  if (chosen.isEmpty()) return 0;
  return std::max(0, int(languageFiles.indexOf(QFileInfo(chosen).fileName())));
}

QString LocaleLanguageName() { return QLocale::languageToString(QLocale().language()); }

QString HelpFilePathFor(const QString& programDir, const QString& languageFile) {
  const QString base = languageFile.isEmpty() ? QStringLiteral("English") : QFileInfo(languageFile).completeBaseName();
  return programDir + QStringLiteral("/Help/") + base + QStringLiteral(".html");
}

}  // namespace chimeron
