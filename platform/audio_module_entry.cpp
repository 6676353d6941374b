// The entry points of the audio module, which carries SDL2_mixer and its decoders so that the
// program maps them only once a sound is wanted. ModuleAudioOutput resolves these names.
#include <SDL.h>

#include "platform/audio_module_abi.h"
#include "platform/sdl_audio_output.h"

extern "C" {

Q_DECL_EXPORT chimeron::AudioOutput* chimeron_audio_create() { return new chimeron::SdlAudioOutput; }

Q_DECL_EXPORT bool chimeron_audio_warm() { return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0; }

Q_DECL_EXPORT void chimeron_audio_cool() { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

}
