#pragma once

/// For readers that need the engine: once per process, runs it with no graphics context, as the long tests do, in the
/// scratch folder of `fuzz::SetUp`, and gives Sinew the engine's log and heap. The engine lives until the process ends.
namespace fuzz {

void StartEngine();

}  // namespace fuzz
