#pragma once

namespace chimeron {

// The mixer's audio thread asks for realtime scheduling, which SDL requests of RealtimeKit (or of
// the desktop portal in front of it); the request is process-wide, for every thread SDL starts.
void AskRealtimeForTheAudioThread();

// Whether a thread asking as the mixer's audio thread asks gets realtime scheduling now. The
// question is put on a short thread of its own, which ends with the answer: the caller's own
// scheduling stays as it is. Takes a round trip to RealtimeKit, so it belongs off the user
// interface's thread and ahead of the moment the answer is needed.
bool AudioThreadGetsRealtime();

}  // namespace chimeron
