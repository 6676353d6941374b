#include "alarms/atomic_file.h"

#include <QSaveFile>

namespace chimeron {

bool ReplaceFileContents(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // Unbuffered, so that a short write (a full disk) shows in the count: a buffered QSaveFile
  // can commit a truncated file without reporting the failed flush.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  if (file.write(bytes) != bytes.size()) return false;  // the temporary file is discarded
  return file.commit();
}

}  // namespace chimeron
