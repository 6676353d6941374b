#pragma once
// Picture files for tests of the picture rules.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

namespace chimeron::test {

// A real picture of one colour in the given format, padded with trailing bytes (which decoders
// pass over) to the given size when one is asked for.
inline QByteArray Picture(const char* format, QColor color, qint64 size = 0) {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  if (size > 0) bytes.append(QByteArray(size - bytes.size(), '\0'));
  return bytes;
}

}  // namespace chimeron::test
