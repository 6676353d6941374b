#pragma once

#include <QByteArray>
#include <QString>

namespace chimeron {

// Replaces the file's contents through a temporary file in the same folder and a rename, so a
// crash or a full disk never leaves a half-written file: on failure the old file stays. A name
// that leads to anything but a regular file (a folder, a pipe, a device) is left alone and the
// write fails. A symbolic link keeps pointing at the file it names, which is replaced.
bool ReplaceFileContents(const QString& path, const QByteArray& bytes);

// Removes the temporary files a write of ReplaceFileContents left in the folder when the program
// was killed in the middle of it. Only names of exactly that form are touched; call it while no
// write can be under way (at start, with the single-instance lock held).
void RemoveStaleTemporaries(const QString& folder);

}  // namespace chimeron
