#include "i18n/profile_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

#include "alarms/stored_text.h"

namespace chimeron {
namespace {

// A language or theme file is a few kilobytes; anything far larger is not one of ours.
constexpr qint64 kMaxProfileBytes = 1024 * 1024;
// The longest value kept: a caption or a message is at most a few hundred characters, and a
// value of megabytes would hold up every window that shows it.
constexpr qsizetype kMaxValueChars = 4096;

QByteArrayView WithoutByteOrderMark(QByteArrayView bytes) {
  return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

// The lines as text. A file that is all UTF-8 is decoded in one go, which gives what decoding each
// line gives, a byte-order mark starting a line dropped as there; otherwise each line is decoded on
// its own, so that a line in the Windows encoding leaves the others as they are.
QStringList TextLines(QByteArrayView bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString whole = utf8.decode(bytes);
  QStringList lines;
  if (!utf8.hasError()) {
    lines = whole.split(u'\n');
    for (QString& line : lines)
      if (line.startsWith(QChar::ByteOrderMark)) line.remove(0, 1);
    return lines;
  }
  for (qsizetype start = 0; start < bytes.size();) {
    qsizetype end = bytes.indexOf('\n', start);
    if (end < 0) end = bytes.size();
    lines.append(DecodeStoredText(bytes.sliced(start, end - start).toByteArray()));
    start = end + 1;
  }
  return lines;
}

// As QString::toCaseFolded, quicker for the plain ASCII names nearly every file has.
QString Folded(QStringView name) {
  if (!std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; }))
    return name.toString().toCaseFolded();
  QString folded(name.size(), Qt::Uninitialized);
  std::transform(name.begin(), name.end(), folded.begin(),
                 [](QChar c) { return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 32) : c; });
  return folded;
}

// The value, cut at kMaxValueChars without splitting a character.
QString CutValue(QStringView value) {
  if (value.size() <= kMaxValueChars) return value.toString();
  qsizetype end = kMaxValueChars;
  if (value[end - 1].isHighSurrogate()) --end;
  return value.first(end).toString();
}

}  // namespace

ProfileFile ProfileFile::Load(const QString& path, QStringView onlySection) {
  const QFileInfo info(path);
  if (!info.isFile() || info.size() > kMaxProfileBytes) return {};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  // Read what the file holds: a buffer of the largest allowed size would be taken first.
  return Parse(file.read(info.size()), onlySection);
}

ProfileFile ProfileFile::Parse(const QByteArray& bytes, QStringView onlySection) {
  ProfileFile profile;
  const QString wanted = onlySection.isEmpty() ? QString() : EntryName(onlySection, {});
  QString sectionName;  // case-folded, with the separator of EntryName
  bool inSection = false;
  for (const QString& text : TextLines(WithoutByteOrderMark(bytes))) {
    const QStringView line = QStringView(text).trimmed();
    if (line.startsWith(u'[')) {
      const qsizetype close = line.indexOf(u']');
      // A section that never closes hides the keys below it, as the platform's reader does.
      sectionName = close > 0 ? EntryName(line.sliced(1, close - 1).trimmed(), {}) : QString();
      inSection = close > 0 && (wanted.isEmpty() || sectionName == wanted);
      continue;
    }
    const qsizetype equals = line.indexOf(u'=');
    if (!inSection || equals <= 0) continue;
    const QStringView key = line.first(equals).trimmed();
    if (key.isEmpty()) continue;
    const QString name = sectionName + Folded(key);
    if (!profile.values_.contains(name)) profile.values_.insert(name, CutValue(line.sliced(equals + 1).trimmed()));
  }
  return profile;
}

QString ProfileFile::Read(const QString& section, const QString& key,
                          const QString& defaultValue) const {
  const auto it = values_.constFind(EntryName(section, key));
  return it == values_.constEnd() ? defaultValue : *it;
}

QString ProfileFile::EntryName(QStringView section, QStringView key) {
  return Folded(section) + u'\n' + Folded(key);
}

}  // namespace chimeron
