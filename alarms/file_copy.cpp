/*
 * Compares file names, copies one file over another and completes export names.
 */
#include "alarms/file_copy.h"

#include <QFile>
#include <QFileInfo>

#include "alarms/atomic_file.h"

namespace chimeron {

bool IsSameFile(const QString& a, const QString& b) {
  const QFileInfo fa(a);
  const QFileInfo fb(b);
  // canonicalFilePath is empty for a missing file, so two different missing names would compare
  // equal; absolute paths are compared instead.
  if (fa.exists() && fb.exists()) return fa.canonicalFilePath() == fb.canonicalFilePath();
  return fa.absoluteFilePath() == fb.absoluteFilePath();
}

bool CopyFileReplacing(const QString& source, const QString& target) {
  // Opening a pipe would wait for a writer for ever.
  if (!QFileInfo(source).isFile()) return false;
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = in.readAll();
  // readAll returns what it got before a failure, so the error is checked before a partial copy
  // can replace the target.
  if (in.error() != QFileDevice::NoError) return false;
  return ReplaceFileContents(target, bytes);
}

QString ExportTargetName(const QString& chosen, bool alarmsFilterChosen) {
  static const QString kExtension = QStringLiteral(".Chimeron");
  if (!alarmsFilterChosen || chosen.endsWith(kExtension, Qt::CaseInsensitive)) return chosen;
  return chosen + kExtension;
}

}  // namespace chimeron
