#include "i18n/profile_file.h"

#include <QFile>
#include <QFileInfo>

#include "alarms/stored_text.h"

namespace chimeron {
namespace {

// A language or theme file is a few kilobytes; anything far larger is not one of ours.
constexpr qint64 kMaxProfileBytes = 16 * 1024 * 1024;

QByteArrayView WithoutByteOrderMark(QByteArrayView bytes) {
  return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

}  // namespace

ProfileFile ProfileFile::Load(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile() || info.size() > kMaxProfileBytes) return {};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  // Read what the file holds: a buffer of the largest allowed size would be taken first.
  return Parse(file.read(info.size()));
}

ProfileFile ProfileFile::Parse(const QByteArray& bytes) {
  ProfileFile profile;
  QString section;
  bool inSection = false;
  const QByteArrayView text = WithoutByteOrderMark(bytes);
  for (qsizetype start = 0; start < text.size();) {
    qsizetype end = text.indexOf('\n', start);
    if (end < 0) end = text.size();
    const QString line = DecodeStoredText(text.sliced(start, end - start).toByteArray()).trimmed();
    start = end + 1;
    if (line.startsWith(u'[')) {
      const qsizetype close = line.indexOf(u']');
      // A section that never closes hides the keys below it, as the platform's reader does.
      inSection = close > 0;
      section = inSection ? line.mid(1, close - 1).trimmed() : QString();
      continue;
    }
    const qsizetype equals = line.indexOf(u'=');
    if (!inSection || equals <= 0) continue;
    const QString key = line.left(equals).trimmed();
    if (key.isEmpty()) continue;
    const QString name = EntryName(section, key);
    if (!profile.values_.contains(name)) profile.values_.insert(name, line.mid(equals + 1).trimmed());
  }
  return profile;
}

QString ProfileFile::Read(const QString& section, const QString& key,
                          const QString& defaultValue) const {
  const auto it = values_.constFind(EntryName(section, key));
  return it == values_.constEnd() ? defaultValue : *it;
}

bool ProfileFile::Contains(const QString& section, const QString& key) const {
  return values_.contains(EntryName(section, key));
}

QStringList ProfileFile::Entries() const {
  QStringList entries;
  for (auto it = values_.keyBegin(); it != values_.keyEnd(); ++it) entries.append(QString(*it).replace(u'\n', u'/'));
  return entries;
}

QString ProfileFile::EntryName(const QString& section, const QString& key) {
  return section.toCaseFolded() + u'\n' + key.toCaseFolded();
}

}  // namespace chimeron
