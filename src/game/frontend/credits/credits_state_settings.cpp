#include "game/frontend/credits/credits_state_settings.h"

#include "engine/data/object/serializer.h"

namespace tavrolo {

void CreditsImageRow::Serialize(Serializer& serializer) {
    const Serializer::Group group(serializer, "Image");
    serializer.Field("File Name", fileName);
    serializer.Field("Position X", x);
    serializer.Field("Image Width", width);
    serializer.Field("Image Height", height);
}

void CreditsStateSettings::Serialize(Serializer& serializer) {
    {
        const Serializer::Group group(serializer, "General");
        serializer.Field("Text Scroll Speed", textScrollSpeed);
        serializer.Field("Line Spacing", lineSpacing);
        serializer.Field("Image Scroll Speed", imageScrollSpeed);
        serializer.Field("Start Index", startIndex);
        serializer.Field("End Index", endIndex);
        serializer.Field("Background File Name", backgroundFile);
        serializer.Field("Character File Name", characterFile);
        serializer.Field("Character Animation File Name", characterAnimationFile);
        serializer.Field("Background Music File Name", backgroundMusicFile);
        serializer.Field("Character Bones File Name", characterBonesFile);
    }
    const Serializer::Group group(serializer, "Scrolling Images");
    serializer.List("Scrolling Image", imageRows);
}

}  // namespace tavrolo
