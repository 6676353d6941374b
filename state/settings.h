#pragma once

#include <QString>
#include <cstdint>

namespace chimeron {

class Registry;

// Every user setting, one field per value of the "\Options" key, with the defaults that do not
// depend on the machine. DefaultSettings fills in the rest.
struct TSettings {
  QString AlarmsFile;
  bool AlarmsFileStart = false;
  bool AlarmsNo = false;
  bool PauseMedia = true;
  bool PreAlarmsNo = false;
  std::uint8_t Sound = 1;
  QString SoundFile1;
  QString SoundFile2;
  QString SoundFile3;
  bool SoundPlay1 = false;
  bool SoundPlay2 = false;
  bool SoundPlay3 = false;
  bool SoundRepeat1 = true;
  bool SoundRepeat2 = true;
  bool SoundRepeat3 = true;
  std::int32_t SoundVolume1 = 1000;
  std::int32_t SoundVolume2 = 1000;
  std::int32_t SoundVolume3 = 1000;
  bool FastPaste = false;
  bool Stick = true;
  QString Theme;
  bool Shortcut = true;
  bool WindowStayOnTop = true;
  bool Filtr = true;
  std::int32_t FiltrValue = 24;
  bool Filtr0 = false;
  bool FiltrD = true;
  bool FiltrW = true;
  bool FiltrM = false;
  bool FiltrY = false;
  bool History = false;
  std::int32_t HistoryValue = 50;
  std::uint8_t Graphic = 1;
  QString Graphic0;
  QString Graphic1;
  QString Graphic2;
  std::int32_t Language = 0;
  bool ListColorize = false;
  bool LogEvent1 = true;
  bool LogEvent2 = true;
  bool LogEvent3 = true;
  std::int32_t LogFileMaxSize = 256;
  bool WindowTitle = true;
  bool WindowBGColors = true;
  std::uint8_t WindowStyle = 1;

  bool operator==(const TSettings&) const = default;
};

inline constexpr int kSettingsCount = 45;

TSettings DefaultSettings(const QString& defaultSoundFile, std::int32_t defaultLanguage);

// "Software\Tenbrook\Chimeron <version>" and its subkeys.
QString BaseKey(const QString& appVersion);
QString OptionsKey(const QString& appVersion);
QString WindowKey(const QString& appVersion);
QString HistoryKey(const QString& appVersion);

// Fills settings from "\Options". When the key is missing, settings become the defaults and the
// result is false (a first start). A value that is missing or of another kind keeps its default.
// A number outside its range (FiltrValue 1-168, LogFileMaxSize 16-1024, HistoryValue 1-100,
// Sound, Graphic and WindowStyle 1-2, volumes 0-1000, Language from 0) is clamped into it.
bool LoadSettings(const Registry& registry, const QString& appVersion, const TSettings& defaults,
                  TSettings& settings);

// Writes all 45 values, in their fixed order.
bool WriteSettings(Registry& registry, const QString& appVersion, const TSettings& settings);

// Back to the defaults, keeping the chosen language and the log settings.
TSettings RestoredSettings(const TSettings& current, const TSettings& defaults);

}  // namespace chimeron
