/*
 * Moves TSettings to and from the values of one registry key by way of a single table, kFields,
 * which pairs each value name with a pointer to its member and a number range. LoadSettings and
 * WriteSettings both walk that table and let FromValue and ToValue pick the conversion from the
 * member's type, so one table entry covers reading and writing alike. The remaining functions
 * build the key paths and the default or restored settings.
 */
#include "state/settings.h"

#include <algorithm>
#include <array>
#include <limits>
#include <variant>

#include "platform/registry.h"

namespace chimeron {
namespace {

using Member = std::variant<QString TSettings::*, bool TSettings::*, std::int32_t TSettings::*,
                            std::uint8_t TSettings::*>;

// A number read from the store is clamped to the range the program works with; the value in
// the store stays as it is until the next save.
struct Field {
  // kSettingsCount has to match the number of table entries: too many do not compile, but too few
  // do, and leave entries with a null name and a null member.
  const char* name;
  Member member;
  // Only number members use the range; text and bool ignore it. An entry that gives just low, as
  // Language does with 0, keeps the largest 32-bit value as high. For a byte member both bounds
  // must lie within 0 to 255, because the clamped number is cast to a byte.
  std::int32_t low = std::numeric_limits<std::int32_t>::min();
  std::int32_t high = std::numeric_limits<std::int32_t>::max();
};

// The values in the order in which they are written.
const std::array<Field, kSettingsCount> kFields = {{
    {"AlarmsFile", &TSettings::AlarmsFile},
    {"AlarmsFileStart", &TSettings::AlarmsFileStart},
    {"AlarmsNo", &TSettings::AlarmsNo},
    {"PauseMedia", &TSettings::PauseMedia},
    {"PreAlarmsNo", &TSettings::PreAlarmsNo},
    {"Sound", &TSettings::Sound, 1, 2},
    {"SoundFile1", &TSettings::SoundFile1},
    {"SoundFile2", &TSettings::SoundFile2},
    {"SoundFile3", &TSettings::SoundFile3},
    {"SoundPlay1", &TSettings::SoundPlay1},
    {"SoundPlay2", &TSettings::SoundPlay2},
    {"SoundPlay3", &TSettings::SoundPlay3},
    {"SoundRepeat1", &TSettings::SoundRepeat1},
    {"SoundRepeat2", &TSettings::SoundRepeat2},
    {"SoundRepeat3", &TSettings::SoundRepeat3},
    // 0 to 100; the built-in default 1000 plays as 100.
    {"SoundVolume1", &TSettings::SoundVolume1, 0, 1000},
    {"SoundVolume2", &TSettings::SoundVolume2, 0, 1000},
    {"SoundVolume3", &TSettings::SoundVolume3, 0, 1000},
    {"FastPaste", &TSettings::FastPaste},
    {"Stick", &TSettings::Stick},
    {"Theme", &TSettings::Theme},
    {"Shortcut", &TSettings::Shortcut},
    {"WindowStayOnTop", &TSettings::WindowStayOnTop},
    {"Filtr", &TSettings::Filtr},
    {"FiltrValue", &TSettings::FiltrValue, 1, 168},
    {"Filtr0", &TSettings::Filtr0},
    {"FiltrD", &TSettings::FiltrD},
    {"FiltrW", &TSettings::FiltrW},
    {"FiltrM", &TSettings::FiltrM},
    {"FiltrY", &TSettings::FiltrY},
    {"History", &TSettings::History},
    {"HistoryValue", &TSettings::HistoryValue, 1, 100},
    {"Graphic", &TSettings::Graphic, 1, 2},
    {"Graphic0", &TSettings::Graphic0},
    {"Graphic1", &TSettings::Graphic1},
    {"Graphic2", &TSettings::Graphic2},
    {"Language", &TSettings::Language, 0},
    {"ListColorize", &TSettings::ListColorize},
    {"LogEvent1", &TSettings::LogEvent1},
    {"LogEvent2", &TSettings::LogEvent2},
    {"LogEvent3", &TSettings::LogEvent3},
    {"LogFileMaxSize", &TSettings::LogFileMaxSize, 16, 1024},
    {"WindowTitle", &TSettings::WindowTitle},
    {"WindowBGColors", &TSettings::WindowBGColors},
    {"WindowStyle", &TSettings::WindowStyle, 1, 2},
}};

// Text is stored as text and everything else as a 32-bit number, so true becomes 1. These are the
// two kinds FromValue looks for.
RegValue ToValue(const Field& field, const TSettings& s) {
  const QString name = QString::fromLatin1(field.name);
  return std::visit(
      [&](auto member) -> RegValue {
        const auto& v = s.*member;
        // The choice has to be made at compile time, since the lambda is compiled for every member
        // type and a QString has no conversion to a number.
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, QString>)
          return {name, v};
        else
          return {name, std::int32_t(v)};
      },
      field.member);
}

// A number is clamped before it is narrowed: 300 stored for Sound becomes 2, where a bare cast to
// a byte would give 44. A bool takes any number but 0 as true. When a number or bool is missing or
// stored as text, the member is left as it was, so the caller must have put the default there
// first.
void FromValue(const Field& field, const RegValue* value, TSettings& s) {
  std::visit(
      [&](auto member) {
        auto& v = s.*member;
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, QString>) {
          const QString* text = value ? std::get_if<QString>(&value->data) : nullptr;
          v = text ? *text : QString();
        } else if (const std::int32_t* number = value ? std::get_if<std::int32_t>(&value->data) : nullptr) {
          if constexpr (std::is_same_v<T, bool>)
            v = *number != 0;
          else
            v = T(std::clamp(*number, field.low, field.high));
        }
      },
      field.member);
}

}  // namespace

TSettings DefaultSettings(const QString& defaultSoundFile, std::int32_t defaultLanguage) {
  TSettings s;
  s.SoundFile1 = s.SoundFile2 = s.SoundFile3 = defaultSoundFile;
  // Without a default sound file the three sounds start switched off.
  s.SoundPlay1 = s.SoundPlay2 = s.SoundPlay3 = !defaultSoundFile.isEmpty();
  s.Language = defaultLanguage;
  return s;
}

// The version is part of the path, so settings saved under one version string are not read under
// another.
QString BaseKey(const QString& appVersion) {
  return QStringLiteral("Software\\Tenbrook\\Chimeron ") + appVersion;
}
QString OptionsKey(const QString& appVersion) { return BaseKey(appVersion) + QStringLiteral("\\Options"); }
QString WindowKey(const QString& appVersion) { return BaseKey(appVersion) + QStringLiteral("\\Window"); }
QString HistoryKey(const QString& appVersion) { return BaseKey(appVersion) + QStringLiteral("\\History"); }

bool LoadSettings(const Registry& registry, const QString& appVersion, const TSettings& defaults,
                  TSettings& settings) {
  // Done before the key is looked up, so that a false result still leaves complete settings, and
  // FromValue has defaults to fall back on for numbers.
  settings = defaults;
  const QString key = OptionsKey(appVersion);
  if (!registry.KeyExists(key)) return false;
  const std::vector<RegValue> values = registry.ReadValues(key);
  for (const Field& field : kFields) FromValue(field, FindValue(values, QLatin1String(field.name)), settings);
  return true;
}

// Hands over all values in one call and returns the registry's own answer. Numbers go out
// unclamped; the ranges are applied only on loading.
bool WriteSettings(Registry& registry, const QString& appVersion, const TSettings& settings) {
  std::vector<RegValue> values;
  values.reserve(kFields.size());
  for (const Field& field : kFields) values.push_back(ToValue(field, settings));
  return registry.WriteValues(OptionsKey(appVersion), values);
}

TSettings RestoredSettings(const TSettings& current, const TSettings& defaults) {
  // Starting from the defaults means that a setting added later is reset too unless it is copied
  // back here.
  TSettings s = defaults;
  s.Language = current.Language;
  s.LogEvent1 = current.LogEvent1;
  s.LogEvent2 = current.LogEvent2;
  s.LogEvent3 = current.LogEvent3;
  s.LogFileMaxSize = current.LogFileMaxSize;
  return s;
}

}  // namespace chimeron
