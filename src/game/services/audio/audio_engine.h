#pragma once

/// Starts and stops the mixer on which every sample and stream plays. While it is stopped, sounds fail to open and the
/// game is silent.
namespace tavrolo::AudioEngine {

void Init();
void Shutdown();

void Mute();
void Unmute();

}  // namespace tavrolo::AudioEngine
