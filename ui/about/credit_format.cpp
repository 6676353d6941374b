/*
 * Splits a credit line into plain text and one set of formats. A single pass copies ordinary
 * characters and consumes codes wherever they stand, so a code at the end formats the whole line
 * as one at the start does. With a repeated colour code the last one wins.
 */
#include "ui/about/credit_format.h"

#include <QStringList>

namespace chimeron {
namespace {

// "r,g,b;" at from: the colour and the index after ";", or nothing when the code is not complete.
std::optional<std::pair<QColor, qsizetype>> ReadColour(const QString& line, qsizetype from) {
  // For "&c255,0,0;Hi" from is 2 and the semicolon is at 9, so the text goes on at 10.
  const qsizetype end = line.indexOf(QLatin1Char(';'), from);
  if (end < 0) return std::nullopt;
  const QStringList parts = line.mid(from, end - from).split(QLatin1Char(','));
  if (parts.size() != 3) return std::nullopt;
  int rgb[3];
  for (int i = 0; i < 3; ++i) {
    bool ok = false;
    rgb[i] = parts[i].trimmed().toInt(&ok);
    if (!ok || rgb[i] < 0 || rgb[i] > 255) return std::nullopt;
  }
  return std::pair{QColor(rgb[0], rgb[1], rgb[2]), end + 1};
}

}  // namespace

CreditFormat ParseCreditLine(const QString& line) {
  CreditFormat format;
  qsizetype i = 0;
  while (i < line.size()) {
    const QChar c = line[i];
    const QChar code = i + 1 < line.size() ? line[i + 1] : QChar();
    // An ampersand at the very end has no code after it and is kept as text.
    if (c != QLatin1Char('&') || code.isNull()) {
      format.text += c;
      ++i;
      continue;
    }
    switch (code.unicode()) {
      case '&': format.text += QLatin1Char('&'); break;
      case 'b': format.bold = true; break;
      case 'i': format.italic = true; break;
      case 'u': format.underline = true; break;
      case 'c':
        if (const auto colour = ReadColour(line, i + 2)) {
          format.color = colour->first;
          i = colour->second;
          continue;
        }
        [[fallthrough]];
      // Keeps the ampersand alone and steps by one, so the character after it is read afresh as
      // ordinary text.
      default: format.text += c; ++i; continue;
    }
    i += 2;
  }
  return format;
}

}  // namespace chimeron
