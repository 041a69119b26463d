#pragma once

/// The ids of texts that several screens show.
namespace tavrolo {

inline constexpr int kCareerText = 10000;
inline constexpr int kReallyLeaveText = 10018;
inline constexpr int kControllerText = 20005;
inline constexpr int kDanceMatText = 20006;
inline constexpr int kKeyboardText = 20010;

// Followed by those of the other players and songs.
inline constexpr int kFirstPlayerNameText = 10053;
inline constexpr int kFirstSongText = 12000;

}  // namespace tavrolo
