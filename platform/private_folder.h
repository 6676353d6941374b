#pragma once

#include <QString>
#include <QStringList>

namespace chimeron {

// The folder for the single-instance lock and socket: one that no other user can enter, so that
// nobody else can take the program's place or read what a later start sends it.
struct PrivateFolder {
  // Empty when no such folder could be found or made.
  QString path;
  // Why each folder tried before it was passed over, for the user.
  QStringList refused;
};

// The first usable of: $XDG_RUNTIME_DIR; "chimeron-<user id>" in the temporary folder (made
// when missing); "Tenbrook/runtime" in the user's cache folder (made when missing). A folder is
// usable when it is a real folder (not a link), owned by the user and closed to everyone else.
PrivateFolder RuntimeFolder();

// Why the folder cannot serve as a private folder, or empty when it can.
QString PrivateFolderProblem(const QString& path);
// Makes the folder with mode 0700 when it is missing, then checks it as above.
QString MakePrivateFolder(const QString& path);
// Whether the file at path itself (a link not followed) belongs to this user.
bool OwnedByUser(const QString& path);

}  // namespace chimeron
