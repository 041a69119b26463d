#pragma once

namespace bench {

/// The cases that play a dance in the real game, one for each stage.
void RegisterGameBenchmarks();

}  // namespace bench
