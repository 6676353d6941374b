#include "app/autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "alarms/atomic_file.h"

namespace chimeron {
namespace {

// The escapes of a desktop-entry string value: a line break or tab written as it is would end
// the value and could start a key of its own.
QString StringValue(const QString& text) {
  QString value;
  for (const QChar c : text) {
    switch (c.unicode()) {
      case u'\\': value += QStringLiteral("\\\\"); break;
      case u'\n': value += QStringLiteral("\\n"); break;
      case u'\t': value += QStringLiteral("\\t"); break;
      case u'\r': value += QStringLiteral("\\r"); break;
      default: value += c;
    }
  }
  return value;
}

// The program's path as an Exec argument: quoted when it holds a reserved character, with the
// escapes of a quoted argument and then those of a desktop-entry string value.
QString ExecArgument(const QString& path) {
  static const QString reserved = QStringLiteral(" \t\n\r\"'\\><~|&;$*?#()`");
  QString argument = path;
  argument.replace(u'%', QStringLiteral("%%"));
  if (std::any_of(path.begin(), path.end(), [](QChar c) { return reserved.contains(c); })) {
    QString quoted;
    for (const QChar c : argument) {
      if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
      quoted += c;
    }
    argument = u'"' + quoted + u'"';
  }
  return StringValue(argument);
}

bool IsKey(const QByteArray& line, const char* key) {
  const QByteArray name = line.left(line.indexOf('=')).trimmed();
  return line.contains('=') && name == key;
}

QByteArray Value(const QByteArray& line) { return line.mid(line.indexOf('=') + 1).trimmed(); }

// The keys of an autostart entry, at the end of the main group, before the blank lines that part
// it from the next group.
void AppendEnablingKeys(QByteArrayList& lines) {
  qsizetype at = lines.size();
  while (at > 0 && lines[at - 1].trimmed().isEmpty()) --at;
  lines.insert(at, "X-GNOME-Autostart-enabled=true");
  lines.insert(at, "Hidden=false");
}

}  // namespace

QByteArray AutostartEntry(const QByteArray& launcher, const QString& programPath) {
  QByteArrayList lines;
  bool inMainGroup = false;
  for (const QByteArray& line : launcher.split('\n')) {
    if (line.startsWith('[')) {
      if (inMainGroup) AppendEnablingKeys(lines);
      inMainGroup = line.trimmed() == "[Desktop Entry]";
    }
    if (inMainGroup && (IsKey(line, "Hidden") || IsKey(line, "X-GNOME-Autostart-enabled"))) continue;
    lines << (inMainGroup && IsKey(line, "Exec") ? "Exec=" + ExecArgument(programPath).toUtf8() : line);
  }
  while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
  if (inMainGroup) AppendEnablingKeys(lines);
  return lines.join('\n') + '\n';
}

bool StartsAtLogin(const QString& entryPath) {
  QFile file(entryPath);
  if (!QFileInfo(entryPath).isFile() || !file.open(QIODevice::ReadOnly)) return false;
  bool inMainGroup = false;
  bool hidden = false;
  // An entry that runs nothing (a write cut short left it empty) starts nothing at login.
  bool runs = false;
  for (const QByteArray& line : file.readAll().split('\n')) {
    if (line.startsWith('[')) inMainGroup = line.trimmed() == "[Desktop Entry]";
    if (inMainGroup && IsKey(line, "Hidden")) hidden = Value(line) == "true";
    if (inMainGroup && IsKey(line, "Exec")) runs = !Value(line).isEmpty();
  }
  return runs && !hidden;
}

bool SetStartAtLogin(const QString& entryPath, bool on, const QByteArray& launcher, const QString& programPath) {
  if (!on) return !QFileInfo::exists(entryPath) || QFile::remove(entryPath);
  if (!QDir().mkpath(QFileInfo(entryPath).path())) return false;
  // Written to disk before it takes the entry's name: a full disk never leaves a cut entry.
  return ReplaceFileContents(entryPath, AutostartEntry(launcher, programPath));
}

}  // namespace chimeron
