#pragma once

#include "game/stage/effects/stage_fx.h"

namespace tavrolo {

/// One look of the show: which effects run and how, and which video walls are on which screens.
struct StageSetup : Object {
    struct StageFxElement {
        void Serialize(Serializer& serializer) {
            serializer.Field("StageFxName", name);
            serializer.Field("UsedSettings", usedSettings);
            serializer.Field("Interval", cue.interval);
            serializer.Field("FadeTime", cue.fadeTime);

            cue.settings.clear();
            for (const String& piece : usedSettings.Split(";")) {
                bool isNumber = false;
                if (const int index = StringToInt(piece, &isNumber); isNumber) cue.settings.push_back(index);
            }
        }

        bool Addresses(const Object& effect) const {
            return !name.empty() && !cue.settings.empty() && name == effect.GetName();
        }

        String name;
        String usedSettings;  // Numbers between ';'. For a video wall, the first is its channel.
        FxCue cue;
    };

    StageSetup() : Object("StageSetup") {}

    void Serialize(Serializer& serializer) override {
        SerializeNumbered(serializer, "ElementCount", "StageElement", elements);
    }

    std::vector<StageFxElement> elements;
};

}  // namespace tavrolo
