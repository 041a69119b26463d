#pragma once

namespace tavrolo {

/// Registers the song events and the dance's settings.
void RegisterJudgingClasses();

}  // namespace tavrolo
