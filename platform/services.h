#pragma once

namespace chimeron {

class AudioOutput;
class Clock;
class MediaPlayers;
class Registry;
class ScreenSaver;
class Shell;
class UserMessages;

// The outside world as the program uses it; main hands in the real ones, tests fakes.
struct Services {
  Clock& clock;
  UserMessages& messages;
  Registry& registry;
  Shell& shell;
  AudioOutput& audio;
  MediaPlayers& players;
  ScreenSaver& screenSaver;
};

}  // namespace chimeron
