#pragma once

#include <QtGlobal>

#include "platform/audio_output.h"

// What the audio module offers the program, by these C names: the output itself; and a warm-up
// that starts the sound system's client library (and its server connection) ahead of a play,
// held until the matching cool-down. Warm-ups and cool-downs are counted.
namespace chimeron::audio_module {

inline constexpr char kFileName[] = "chimeron-audio.so";
inline constexpr char kCreate[] = "chimeron_audio_create";
inline constexpr char kWarm[] = "chimeron_audio_warm";
inline constexpr char kCool[] = "chimeron_audio_cool";

using CreateFunction = AudioOutput* (*)();
using WarmFunction = bool (*)();
using CoolFunction = void (*)();

}  // namespace chimeron::audio_module
