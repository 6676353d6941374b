#pragma once

#include <QColor>
#include <QString>
#include <optional>

namespace chimeron {

// One credit line with its format codes taken out. Each code applies to the whole line:
// "&b" bold, "&i" italic, "&u" underline, "&c" red,green,blue ";" a colour, "&&" one ampersand.
// Anything else after "&", and a colour code that is not complete, stays in the text as it is.
struct CreditFormat {
  QString text;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::optional<QColor> color;
};

CreditFormat ParseCreditLine(const QString& line);

}  // namespace chimeron
