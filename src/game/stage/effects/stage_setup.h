#pragma once

#include "game/stage/effects/stage_fx.h"

namespace tavrolo {

/// One look of the show: which effects run and how, and which video walls are on which screens.
struct StageSetup : Object {
    struct StageFxElement {
        void Serialize(Serializer& serializer) {
            serializer.Field("StageFxName", name);
            serializer.Field("UsedSettings", usedSettings);
            serializer.Field("Interval", interval);
            serializer.Field("FadeTime", fadeTime);

            settingIndices.clear();
            for (const String& piece : usedSettings.Split(";")) {
                bool isNumber = false;
                if (const int index = StringToInt(piece, &isNumber); isNumber) settingIndices.push_back(index);
            }
        }

        bool Addresses(const Object& effect) const {
            return !name.empty() && !settingIndices.empty() && name == effect.GetName();
        }

        FxCue GetCue() const { return {settingIndices, interval, fadeTime}; }

        String name;
        String usedSettings;  // Numbers between ';'. For a video wall, the first is its channel.
        float interval = 2;
        float fadeTime = 0.5f;
        std::vector<int> settingIndices;  // Those of `usedSettings` that are numbers.
    };

    StageSetup() : Object("StageSetup") {}

    void Serialize(Serializer& serializer) override {
        SerializeNumbered(serializer, "ElementCount", "StageElement", elements);
    }

    std::vector<StageFxElement> elements;
};

}  // namespace tavrolo
