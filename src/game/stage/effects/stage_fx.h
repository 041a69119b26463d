#pragma once

#include <vector>

#include "engine/data/object/serializer.h"
#include "game/stage/level/elements/game_element.h"
#include "game/stage/particles/stored_count.h"

namespace tavrolo {

/// What a stage set-up tells one effect.
struct FxCue {
    /// Indices of the effect's settings, to step through. Never empty.
    std::vector<int> settingsList;
    float interval = 2;     // Beats between steps.
    float fadeTime = 0.5f;  // Seconds.
};

/// An effect's part in the dynamic lightmaps.
struct FxLight {
    ColorF color;
    Vector3 direction = kAxisY;
    bool enabled = false;
};

/// Base of the effects that stage set-ups drive. Each has a list of settings; a cue says which of them to show, and
/// the effect then runs by itself to the song's beat. The level's cast "Fx" owns it.
class StageFx : public TavroloGameElement {
public:
    /// Both are false when the effect lacks the cue's first settings; each effect says what it keeps of such a cue.
    virtual bool Start(const FxCue& cue) = 0;
    virtual bool StartImmediate(const FxCue& cue) = 0;

    /// Both always succeed, and do nothing to an effect that is not active.
    virtual bool FadeOut() = 0;
    virtual bool Stop() = 0;

    /// After every effect's `Render`.
    virtual void RenderSecondPass(RendererInterface& /*renderer*/) {}

    /// Late effects are drawn by falling sort key, which is a depth under the pushed camera.
    virtual bool IsDrawnLate() const { return false; }
    virtual float GetSortKey() const;

    /// Drawn into the glow instead of the scene.
    virtual bool SkipsMainRender() const { return false; }

    bool IsActive() const { return active; }
    const FxLight& GetLight() const { return light; }

protected:
    Vector3 GetUpAxis() const { return transform.GetRotation().Rotate(kAxisY).Normalized(); }
    static float DepthOf(const Vector3& point);

    bool active = false;
    FxLight light;
};

/// Visits a count, and that many groups "<prefix>00", "<prefix>01"...
template <class Record>
void SerializeNumbered(Serializer& serializer, const char* countKey, const char* prefix, std::vector<Record>& records) {
    constexpr int kMostRecords = 256;
    records.resize(SerializeCountOrNone(serializer, countKey, static_cast<int>(records.size()), kMostRecords));
    for (int number = 0; Record & record : records) {
        const Serializer::Group group(serializer, String::CreateFormatted("%s%02d", prefix, number++));
        record.Serialize(serializer);
    }
}

/// An effect with its settings.
template <class Settings>
class StageFxWith : public StageFx {
public:
    std::vector<Settings> settings;

protected:
    void SerializeSettings(Serializer& serializer) {
        Stop();
        SerializeNumbered(serializer, "SettingsCount", "Settings", settings);
    }

    bool CanFollow(const FxCue& cue) const {
        return cue.settingsList.front() >= 0 && cue.settingsList.front() < std::ssize(settings);
    }

    /// The nearest that there is; only for an effect that has some.
    Settings& SettingsAt(int index) { return settings[ClampInt(index, 0, static_cast<int>(settings.size()) - 1)]; }
};

/// Walks round a cue's settings, counting beats.
class CueCursor {
public:
    /// Takes the cue from the head of its list, and goes on counting the beats since the last step: a cut does not
    /// restart the count.
    void Cut(const FxCue& newCue) {
        cue = newCue;
        listPosition = 0;
    }

    /// Takes the cue's list, interval and fade time where it stands in the list, and goes on counting; a place past the
    /// end of the new list comes round to its head.
    void Follow(const FxCue& newCue) {
        cue = newCue;
        listPosition %= cue.settingsList.size();
    }

    /// Back to the head of the list that it has.
    void Rewind(float fadeTime) {
        cue.fadeTime = fadeTime;
        listPosition = 0;
    }

    /// True when that completes the interval.
    bool CountBeat() { return static_cast<float>(++beatCounter) >= cue.interval; }
    void RestartCount() { beatCounter = 0; }
    void Advance() { listPosition = (listPosition + 1) % cue.settingsList.size(); }

    int GetSettingsIndex() const { return cue.settingsList[listPosition]; }
    bool HasSeveral() const { return cue.settingsList.size() > 1; }
    float GetFadeTime() const { return cue.fadeTime; }

private:
    FxCue cue{{0}};
    std::size_t listPosition = 0;
    int beatCounter = 0;
};

}  // namespace tavrolo
