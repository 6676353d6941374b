#pragma once

#include <QLocale>
#include <QStringView>
#include <optional>

namespace chimeron {

// glibc names a locale's script by a modifier ("sr_RS.UTF-8@latin", "uz_UZ@cyrillic"), which Qt
// passes over, so that Serbian in Latin script would write its dates in Cyrillic. The locale a
// POSIX name stands for, with the script of its modifier; none when the modifier names no
// script ("@euro", "@valencia") or there is none.
std::optional<QLocale> LocaleWithScriptModifier(QStringView posixName);

// The same for the name of the environment that decides how dates are written: LC_ALL, else
// LC_TIME, else LANG.
std::optional<QLocale> EnvironmentLocaleWithScriptModifier();

}  // namespace chimeron
