#pragma once

#include <vector>

#include "game/dance/hud/dance_bar_message.h"

namespace tavrolo {

/// The judgement words in the present language, each rendered once into a pair of textures. All message items share
/// one, which goes with the last of them. Main thread only; it may be made in or out of a frame.
class DanceBarMessage::TextureGenerator : public ReferenceCounted {
public:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 64;

    /// White on transparent black.
    struct Word {
        Ref<Texture> glow;
        Ref<Texture> letters;
    };

    static int GetVariantCount(Kind kind);

    const Word& GetWord(Kind kind, int variant) const { return words[static_cast<int>(kind)][variant]; }

private:
    friend DanceBarMessage;

    TextureGenerator();
    ~TextureGenerator() override { shared = nullptr; }

    static inline TextureGenerator* shared = nullptr;

    /// By kind, then by variant.
    std::vector<std::vector<Word>> words;
};

}  // namespace tavrolo
