#pragma once

#include <vector>

#include "engine/data/object/object.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// A picture that rises beside the credits. Lengths are in pixels.
struct CreditsImageRow {
    void Serialize(Serializer& serializer);

    String fileName;
    float x = 100;
    float width = 100;
    float height = 100;
};

/// The tuning of the credits, from the cast "[PP]/Common/CreditsState/settings". Lengths are in pixels.
struct CreditsStateSettings : Object {
    void Serialize(Serializer& serializer) override;

    float textScrollSpeed = 100;
    unsigned lineSpacing = 50;
    float imageScrollSpeed = 50;

    /// The text ids of the lines: the first, and one past the last.
    unsigned startIndex = 19000;
    unsigned endIndex = 19073;

    std::vector<CreditsImageRow> imageRows;

    // Stored, and not used.
    String backgroundFile, characterFile, characterBonesFile, characterAnimationFile, backgroundMusicFile;
};

}  // namespace tavrolo
