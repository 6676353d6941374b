/*
 * Trims over-long input backwards from the cursor, counting UTF-8 bytes.
 */
#include "ui/main/byte_limit_validator.h"

namespace chimeron {

QValidator::State ByteLimitValidator::validate(QString& input, int& pos) const {
  qsizetype excess = input.toUtf8().size() - maxBytes_;
  while (excess > 0 && pos > 0) {
    int start = pos - 1;
    if (start > 0 && input.at(start).isLowSurrogate() && input.at(start - 1).isHighSurrogate()) --start;
    // With a limit of 4, "ab€" takes 5 bytes; removing the "€" frees 3 and leaves "ab".
    excess -= QStringView(input).mid(start, pos - start).toUtf8().size();
    input.remove(start, pos - start);
    pos = start;
  }
  return excess > 0 ? Invalid : Acceptable;
}

}  // namespace chimeron
