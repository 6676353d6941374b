#pragma once

#include <QStringList>

namespace chimeron {

// The 48 lines of the about dialog's scrolling credits: the program, its authors, the shipped
// themes, sounds and languages, and the projects Chimeron is built and tested with. Headings
// start with the bold code "&b"; an empty line is a gap.
QStringList BuildCreditLines();

}  // namespace chimeron
