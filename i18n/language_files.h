#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace chimeron {

class ProfileFile;

// A usable language file: its language name and full path.
struct TLngRec {
  QString Name;
  QString Path;
};

QString LanguagesFolder(const QString& programDir);

// Whether the file's ApplicationVer is appVersion exactly (a missing file reads as "Unknown").
bool HasVersion(const ProfileFile& file, const QString& appVersion);
// A file is usable when its ApplicationVer is appVersion exactly and its Language is not empty.
bool IsUsableLanguageFile(const ProfileFile& file, const QString& appVersion);
// The file's header section only, which names its language and version: the texts are read when
// the language is applied.
ProfileFile LoadLanguageFileHeader(const QString& path);
QString LanguageName(const ProfileFile& file);

// The usable "*.lng" files of folder, in the folder's order.
std::vector<TLngRec> FindLanguageFiles(const QString& folder, const QString& appVersion);

// LanguageFiles: the file names of files, sorted without regard to case in the locale's collation.
QStringList SortedLanguageFiles(const std::vector<TLngRec>& files);

// The first-start language: among files sorted by language name, the last whose name is
// "English" or localeLanguage; its index in languageFiles, or 0 when none matches.
int DefaultLanguage(std::vector<TLngRec> files, const QStringList& languageFiles,
                    const QString& localeLanguage);

// The English name of the user's language, as the locale gives it ("Polish", "Czech").
QString LocaleLanguageName();

// The help page of a language file: programDir/Help/<base name>.html.
QString HelpFilePathFor(const QString& programDir, const QString& languageFile);

}  // namespace chimeron
