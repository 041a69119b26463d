#include "baker/core/hash.h"

namespace baker {

std::string HashOf(std::string_view bytes) {
    using Wide = unsigned __int128;
    constexpr Wide kOffsetBasis = Wide{0x6c62272e07bb0142} << 64 | 0x62b821756295c58d;
    constexpr Wide kPrime = Wide{1} << 88 | 0x13b;

    Wide hash = kOffsetBasis;
    for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * kPrime;

    std::string digits(32, '0');
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit, hash >>= 4) {
        *digit = "0123456789abcdef"[hash & 15];
    }
    return digits;
}

}  // namespace baker
