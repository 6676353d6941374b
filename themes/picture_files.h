#pragma once

#include <QImage>
#include <QString>

namespace chimeron {

struct TSettings;

// Picture files of the standard alarm window: the kind of a file is told by its extension alone,
// in any case: ".bmp" a bitmap, ".jpg" a JPEG picture; anything else is not a picture file.

// Files of this size or more are never chosen or drawn in the alarm window, which bounds the time
// an alarm window takes to open.
inline constexpr qint64 kPictureFileSizeLimit = 800000;

// The size in bytes of the file system entry at path (a folder counts 0); 0 when there is none.
qint64 FileSizeOf(const QString& path);

// True when the name ends in ".bmp" or ".jpg", in any case.
bool IsPictureFileName(const QString& path);

// The rule of the picture chooser: an existing picture file of 1 to 799999 bytes. The alarm window
// draws a file only under the same rule.
bool IsDrawablePictureFile(const QString& path);

// The open dialog's filter for picture files, after the caption "All Picture Files".
QString PictureFileFilter(const QString& caption);

// The picture in the file, decoded as its extension says, stretched to `size` when one is given
// (a large JPEG is then decoded straight to the small size); a null image when the name is not a
// picture file or the content cannot be decoded that way.
QImage LoadPictureFile(const QString& path, QSize size = QSize());

// The picture file chosen for a kind (1 to 3): Graphic0, Graphic1 or Graphic2.
QString ChosenPictureFile(const TSettings& settings, int kind);

}  // namespace chimeron
