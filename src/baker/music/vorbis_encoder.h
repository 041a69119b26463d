#pragma once

#include <string>

#include "baker/music/audio.h"

namespace baker {

/// An Ogg Vorbis file that decodes to exactly as many frames, with no delay.
std::string EncodeVorbis(const Audio& audio);

}  // namespace baker
