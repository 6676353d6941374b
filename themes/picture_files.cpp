#include "themes/picture_files.h"

#include <QFileInfo>
#include <QImageReader>

#include "state/settings.h"

namespace chimeron {
namespace {

// The Qt image format of a picture file's extension, empty for any other name.
QByteArray PictureFormat(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toUpper();
  if (suffix == QStringLiteral("BMP")) return QByteArrayLiteral("BMP");
  if (suffix == QStringLiteral("JPG")) return QByteArrayLiteral("JPG");
  return {};
}

}  // namespace

qint64 FileSizeOf(const QString& path) {
  const QFileInfo entry(path);
  if (!entry.exists() || entry.isDir()) return 0;
  return entry.size();
}

bool IsPictureFileName(const QString& path) { return !PictureFormat(path).isEmpty(); }

bool IsDrawablePictureFile(const QString& path) {
  if (!IsPictureFileName(path) || !QFileInfo(path).isFile()) return false;
  const qint64 size = FileSizeOf(path);
  return size > 0 && size < kPictureFileSizeLimit;
}

QString PictureFileFilter(const QString& caption) {
  // Both cases of each extension: names on Linux are compared with their case.
  return caption + QStringLiteral(" (*.bmp *.jpg *.BMP *.JPG)");
}

QImage LoadPictureFile(const QString& path, QSize size) {
  const QByteArray format = PictureFormat(path);
  if (format.isEmpty() || !QFileInfo(path).isFile()) return {};
  // The extension alone tells how to decode: a file that is not what its name says is refused.
  QImageReader reader(path, format);
  reader.setAutoDetectImageFormat(false);
  if (size.isValid()) reader.setScaledSize(size);
  return reader.read();
}

QString ChosenPictureFile(const TSettings& settings, int kind) {
  switch (kind) {
    case 2:
      return settings.Graphic1;
    case 3:
      return settings.Graphic2;
    default:
      return settings.Graphic0;
  }
}

}  // namespace chimeron
