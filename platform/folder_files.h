#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace chimeron {

// The names of the plain files (hidden ones included) in a folder whose names end in the suffix,
// compared without regard to case, in no particular order. QDir's wildcard filters would give the
// same list through the regular-expression engine, whose library then stays in the idle program.
QStringList FileNamesEndingWith(const QString& folder, QStringView suffix);

}  // namespace chimeron
