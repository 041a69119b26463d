#pragma once

#include "baker/charts/medals.h"
#include "engine/data/object/field_tree.h"

namespace baker {

/// A song in its place in the career.
struct CareerSong {
    int number = 0;
    /// From 0 for the first song to 1 for the last.
    double difficulty = 0;
    std::string stem;
    std::string level;
    Score score;
};

/// The song's entry in the game's song list.
orvandel::FieldNode MakeSongRecord(const CareerSong& song, const Medals& controller, const Medals& mat);

}  // namespace baker
