#pragma once

#include <string>
#include <string_view>

namespace baker {

/// The 128-bit FNV-1a hash of some bytes as 32 hexadecimal digits. It names things in the cache, where it has to
/// tell versions of a file apart and need not resist an attacker.
std::string HashOf(std::string_view bytes);

}  // namespace baker
