/*
 * Flattens text to one line in a single pass.
 */
#include "alarms/single_line.h"

namespace chimeron {
namespace {
bool IsBreak(QChar c) { return c == u'\r' || c == u'\n'; }
}  // namespace

QString ContentToSingleLine(const QString& text, bool singleLine) {
  if (!singleLine) return text;
  QString out;
  out.reserve(text.size());
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (IsBreak(text[i]) && i + 1 < n) {
      // Breaks are taken in pairs: CR LF gives one blank, but three line feeds before more text
      // give two.
      if (IsBreak(text[i + 1])) ++i;
      out.append(u' ');
    } else {
      out.append(text[i]);
    }
  }
  return out;
}

}  // namespace chimeron
