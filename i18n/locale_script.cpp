#include "i18n/locale_script.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <utility>

namespace chimeron {
namespace {

// The script modifiers of glibc's locales: be_BY@latin, nan_TW@latin, sr_RS@latin, uz_UZ@cyrillic,
// ks_IN@devanagari, sd_IN@devanagari and tt_RU@iqtelif (Tatar in the Latin alphabet).
constexpr std::array<std::pair<const char*, QLocale::Script>, 4> kScriptModifiers{{
    {"latin", QLocale::LatinScript},
    {"cyrillic", QLocale::CyrillicScript},
    {"devanagari", QLocale::DevanagariScript},
    {"iqtelif", QLocale::LatinScript},
}};

}  // namespace

std::optional<QLocale> LocaleWithScriptModifier(QStringView posixName) {
  const qsizetype at = posixName.indexOf(u'@');
  if (at < 0) return std::nullopt;
  const QStringView modifier = posixName.mid(at + 1);
  QStringView base = posixName.left(at);
  if (const qsizetype dot = base.indexOf(u'.'); dot >= 0) base = base.left(dot);
  for (const auto& [name, script] : kScriptModifiers) {
    if (modifier.compare(QLatin1StringView(name), Qt::CaseInsensitive) != 0) continue;
    const QLocale plain(base.toString());
    if (plain.language() == QLocale::C) return std::nullopt;
    return QLocale(plain.language(), script, plain.territory());
  }
  return std::nullopt;
}

std::optional<QLocale> EnvironmentLocaleWithScriptModifier() {
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const QString name = qEnvironmentVariable(variable);
    if (!name.isEmpty()) return LocaleWithScriptModifier(name);
  }
  return std::nullopt;
}

}  // namespace chimeron
