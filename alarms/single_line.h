#pragma once

#include <QString>

namespace chimeron {

// With singleLine on, each line break (CR, LF, or a pair of them) that is followed by more text
// becomes one blank; a break at the very end stays. With it off the text is returned unchanged.
QString ContentToSingleLine(const QString& text, bool singleLine);

}  // namespace chimeron
