/*
 * Builds the credits as one flat list of strings, section by section: a heading marked "&b", its
 * entries, then a gap. The texts are fixed in the code, so every call gives the same list, and the
 * order of the statements is the order of the lines.
 */
#include "app/credit_lines.h"

namespace chimeron {
namespace {

const QString kDevelopers = QStringLiteral("The Chimeron developers");

// The title is read as UTF-8, so it may hold letters outside ASCII. Credit("Tide") gives "Tide -
// The Chimeron developers".
QString Credit(const char* title) { return QString::fromUtf8(title) + QStringLiteral(" - ") + kDevelopers; }

// A gap is two empty lines. Seven sections each end in one, the last included, which makes 14 of
// the 48 lines.
void AddGap(QStringList& lines) { lines << QString() << QString(); }

}  // namespace

QStringList BuildCreditLines() {
  QStringList lines;
  lines << QStringLiteral("&bChimeron") << QStringLiteral("Easy to use!");
  AddGap(lines);
  lines << QStringLiteral("&bProgramming And Visual Design") << kDevelopers;
  AddGap(lines);
  // The shipped themes in alphabetical order of their titles.
  lines << QStringLiteral("&bThemes") << Credit("Blue Arc") << Credit("Bubbles") << Credit("Meadow Dawn")
        << Credit("Mosaic") << Credit("Ribbons") << Credit("Starlight") << Credit("Tide");
  AddGap(lines);
  lines << QStringLiteral("&bSounds") << Credit("Morning Glass") << Credit("Soft Bell") << Credit("Wood Steps");
  AddGap(lines);
  lines << QStringLiteral("&bLanguages") << Credit("English") << Credit("Polish") << Credit("Serbian");
  AddGap(lines);
  // Chimeron is tried out on every change by these tools.
  lines << QStringLiteral("&bBeta Testers") << QStringLiteral("GoogleTest") << QStringLiteral("Qt Test")
        << QStringLiteral("Xvfb") << QStringLiteral("xdotool");
  AddGap(lines);
  lines << QStringLiteral("&bSpecial Thanks To") << QStringLiteral("The Qt Project") << QStringLiteral("SQLite")
        << QStringLiteral("SDL and SDL_mixer") << QStringLiteral("FluidSynth")
        << QStringLiteral("TimGM6mb sound font") << QStringLiteral("libjpeg-turbo") << QStringLiteral("LAME")
        << QStringLiteral("Debian");
  AddGap(lines);
  return lines;
}

}  // namespace chimeron
