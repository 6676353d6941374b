#include "platform/audio_thread_realtime.h"

#include <SDL.h>
#include <sched.h>

#include <thread>

namespace chimeron {

void AskRealtimeForTheAudioThread() { SDL_SetHint(SDL_HINT_THREAD_FORCE_REALTIME_TIME_CRITICAL, "1"); }

bool AudioThreadGetsRealtime() {
  AskRealtimeForTheAudioThread();
  bool granted = false;
  std::thread([&granted] {
    // The kernel's word, not only SDL's: a request SDL believes answered may still have left the
    // thread as it was.
    const bool asked = SDL_SetThreadPriority(SDL_THREAD_PRIORITY_TIME_CRITICAL) == 0;
    const int policy = sched_getscheduler(0) & ~SCHED_RESET_ON_FORK;
    granted = asked && (policy == SCHED_RR || policy == SCHED_FIFO);
  }).join();
  return granted;
}

}  // namespace chimeron
