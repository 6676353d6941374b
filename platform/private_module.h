#pragma once

#include <QLibrary>
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace chimeron {

// Where the program's own modules are looked for: beside the program (the build tree), then in
// the installed library folder.
QStringList ModuleFolders();

// A module of the program's own: a shared object carrying libraries that only some commands need,
// so that the program maps them only once one of those commands runs.
struct ModuleName {
  const char* fileName;  // e.g. "chimeron-audio.so"
  QString kind;          // what it is called in a message, e.g. "audio"
};

// Loads the module from the first of the folders that holds it into library and checks that it
// has every one of the entries. Empty when it has; otherwise why not, as the end of a sentence
// ("its audio module ... is missing (looked in ...)").
QString LoadModule(QLibrary& library, const QStringList& folders, const ModuleName& name,
                   std::initializer_list<const char*> entries);

}  // namespace chimeron
