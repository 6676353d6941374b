/*
 * Rewrites control characters as printable text.
 */
#include "alarms/visible_text.h"

namespace chimeron {

QString VisibleControls(const QString& text) {
  QString visible;
  visible.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    // Line feeds and tabs are converted too: 0x0A + 0x40 is 0x4A, so a line feed shows as ^J.
    if (u < 0x20)
      visible += u'^' + QChar(u + 0x40);
    else if (u == 0x7F)
      visible += QStringLiteral("^?");
    else if (u >= 0x80 && u < 0xA0)
      visible += QStringLiteral("M-^") + QChar(u - 0x80 + 0x40);
    else
      visible += c;
  }
  return visible;
}

}  // namespace chimeron
