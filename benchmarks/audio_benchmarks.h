#pragma once

namespace bench {

/// The cases that dance a whole song with the sound in real time, two for each stage. Each takes the song's length,
/// about a minute and a half, whatever the machine.
void RegisterAudioBenchmarks();

}  // namespace bench
