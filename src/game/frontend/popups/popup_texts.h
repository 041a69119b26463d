#pragma once

namespace tavrolo {

inline constexpr int kConfirmText = 14002;
inline constexpr int kCancelText = 14003;
inline constexpr int kOkayText = 14008;
inline constexpr int kYesText = 27015;
inline constexpr int kNoText = 27016;

}  // namespace tavrolo
