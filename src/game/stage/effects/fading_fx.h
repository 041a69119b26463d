#pragma once

#include "game/stage/effects/stage_fx.h"

namespace tavrolo {

/// An effect whose settings blend into each other. Fading in, cross-fading and fading out are all one thing here: a
/// timed blend from what is shown to a target.
///
/// `Settings` gives `Dark()`, itself without any light; `Blend(from, to, t)`; and `GetLightColor()` and `IsLight()`.
template <class Settings>
class FadingFx : public StageFxWith<Settings> {
public:
    void Serialize(Serializer& serializer) override {
        SerializePlacement(serializer, this->transform);
        this->SerializeSettings(serializer);
    }

    /// A cue that it cannot follow still becomes the list that it steps through; an effect that does not keep its list
    /// when cut also goes on with a change from what it shows at that moment.
    bool Start(const FxCue& cue) override {
        cursor.Follow(cue);
        if (!KeepsListWhenCut() && this->active) fadeFrom = shown;
        if (!this->CanFollow(cue)) return false;
        cursor.Cut(cue);
        if (!this->active) shown = Cued().Dark();
        this->active = true;
        FadeTo(Cued(), State::Changing);
        return true;
    }

    /// A light that was off stays off until the next fade. An effect that keeps its list when cut keeps all of itself
    /// from a cue that it cannot follow; another takes the cue's list, and ends the fade it is in.
    bool StartImmediate(const FxCue& cue) override {
        if (KeepsListWhenCut()) {
            if (!this->CanFollow(cue)) return false;
            cursor.Rewind(cue.fadeTime);
        } else {
            cursor.Cut(cue);
            timer = 0;
            if (!this->CanFollow(cue)) return false;
        }
        shown = this->SettingsAt(cue.settingsList.front());
        state = State::Holding;
        this->active = true;
        this->light.color = shown.GetLightColor();
        return true;
    }

    bool FadeOut() override {
        if (this->active) FadeTo(shown.Dark(), State::FadingOut);
        return true;
    }

    bool Stop() override {
        this->active = this->light.enabled = false;
        return true;
    }

    void Update(float dt) override {
        if (!this->active) return;

        this->light.direction = this->GetUpAxis();
        // Beats count in every state, so that a cut in the middle of a change keeps those counted during it; the end
        // of a change starts the count again.
        const bool due = TakeBeat(cursor.GetFadeTime()) && cursor.HasSeveral() && cursor.CountBeat();
        if (state != State::Holding) {
            StepFade(dt);
        } else if (due) {
            cursor.Advance();
            FadeTo(Cued(), State::Changing);
        }
    }

    const Settings& GetShown() const { return shown; }

protected:
    /// Whether this frame counts as a beat. Asked once in each.
    virtual bool TakeBeat(float fadeTime) = 0;

    /// Whether, after `StartImmediate`, it steps on through the list and at the interval of the last `Start`.
    virtual bool KeepsListWhenCut() const { return false; }

private:
    enum class State { Holding, Changing, FadingOut };

    const Settings& Cued() { return this->SettingsAt(cursor.GetSettingsIndex()); }

    void FadeTo(const Settings& target, State next) {
        fadeFrom = shown;
        currentSettings = target;
        state = next;
        timer = cursor.GetFadeTime();
    }

    void StepFade(float dt) {
        timer -= dt;
        const bool ended = !(timer > 0);
        shown = ended ? currentSettings : Settings::Blend(fadeFrom, currentSettings, 1 - timer / cursor.GetFadeTime());
        this->light.color = shown.GetLightColor();
        this->light.enabled = shown.IsLight();
        if (!ended) return;

        // A change that ends starts the count again; a fade-out only stops, and keeps it.
        if (state != State::FadingOut) cursor.RestartCount();
        if (state == State::FadingOut) Stop();
        state = State::Holding;
    }

    CueCursor cursor;
    State state = State::Holding;
    float timer = 0;
    /// A fade runs from the first to the second; the third is what it shows now.
    Settings fadeFrom, currentSettings, shown;
};

}  // namespace tavrolo
