#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace chimeron {

// An INI-style file read by the profile-string rules of language and theme files: sections in
// square brackets, one "key=value" per line, section and key names compared without regard to
// case, the first occurrence of a key in a section wins, values trimmed, no inline comments,
// lines of any length ending in LF or CR LF, a UTF-8 byte-order mark ignored, and lines that are
// not valid UTF-8 read as Windows-1252. Lines it cannot read are passed over, so their keys take
// their defaults. A value is kept up to 4096 characters; a file over 1 MB is not read.
class ProfileFile {
 public:
  ProfileFile() = default;

  // Only a regular file is opened (a FIFO or a device would block); anything else, or a file
  // that cannot be read, gives an empty profile in which every key reads as its default.
  // Given a section, the others are passed over unread: quicker for a file read for its header.
  static ProfileFile Load(const QString& path, QStringView onlySection = {});
  static ProfileFile Parse(const QByteArray& bytes, QStringView onlySection = {});

  QString Read(const QString& section, const QString& key, const QString& defaultValue) const;

 private:
  static QString EntryName(QStringView section, QStringView key);

  QHash<QString, QString> values_;
};

}  // namespace chimeron
