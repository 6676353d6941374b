#pragma once

#include <QByteArray>
#include <QString>

namespace chimeron {

// Replaces the file's contents through a temporary file in the same folder and a rename, so a
// crash or a full disk never leaves a half-written file: on failure the old file stays.
bool ReplaceFileContents(const QString& path, const QByteArray& bytes);

}  // namespace chimeron
