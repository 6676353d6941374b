#pragma once

#include <QString>

namespace chimeron {

// Control characters in caret notation (ESC as "^[", DEL as "^?", the C1 controls as "M-^[" and
// so on, as cat -v shows them): a text from an imported file must not drive the terminal it is
// shown on.
QString VisibleControls(const QString& text);

}  // namespace chimeron
