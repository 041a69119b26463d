#pragma once

#include <map>
#include <vector>

#include "game/stage/level/elements/game_element.h"

namespace tavrolo {

/// Names a character, its model, its lip animation, and its other animations by section.
class GlobalCharacterInformation : public TavroloGameElement {
public:
    void Serialize(Serializer& serializer) override;

    /// Each replaces its result, and is false when there is nothing of the kind.
    bool GetVisemAnimation(String& name) const;
    bool GetAnimationSection(const String& section, std::vector<String>& names) const;
    bool GetAnimationSectionNames(std::vector<String>& sections) const;

    String characterName;
    String modelName;
    String visemAnimation;
    std::map<String, std::vector<String>> animationSections;
};

}  // namespace tavrolo
