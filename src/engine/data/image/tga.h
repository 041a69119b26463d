#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/data/image/image.h"
#include "engine/foundation/string.h"

namespace orvandel {

enum class TgaPacking { Plain, RunLength };

/// Reads true colour and grey, plain and run-length, from any corner. Anything else, and anything cut short, is refused
/// with a report that names `fileName`.
std::optional<Image> DecodeTga(std::span<const uint8_t> bytes, const String& fileName);

/// Reads through the `FileSystem`. A missing file gives nothing, silently.
std::optional<Image> LoadTga(std::string_view path);

/// Writes 32-bit true colour, top row first.
std::vector<uint8_t> EncodeTga(const Image& image, TgaPacking packing = TgaPacking::RunLength);

}  // namespace orvandel
