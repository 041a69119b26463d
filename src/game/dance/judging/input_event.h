#pragma once

#include <array>
#include <limits>

#include "engine/render/resources/texture.h"
#include "game/services/rules/game_types.h"
#include "game/services/song/input_event_listener.h"
#include "game/services/song/song_event.h"

namespace tavrolo {

/// An event that asks every player for an input, remembers how each did, and tells the song's listeners.
/// Players count from 0 to 3.
class InputEvent : public SongEvent {
public:
    enum class Result { Open, Hit, Miss };

    static constexpr float kGoodQuality = 0.5f;
    static constexpr float kPerfectQuality = 1;

    /// The mask of all players for any other index.
    static constexpr int PlayerBit(int player) {
        return player >= 0 && player < kMaxPlayers ? 1 << player : InputEventMessage::kAllPlayers;
    }

    /// The side of the icon that `DebugDraw` puts at the top left corner of its rectangle.
    static constexpr float kIconSize = 32;

    void Reset() override;
    void DebugDraw(const FloatRect& rect) const override;

    void SetIcon(std::string_view path);
    /// Either may be null. A class may give another picture for `GetIcon`, as a step does for when it is missed.
    Texture* GetMainIcon() const { return icon.Get(); }
    virtual Texture* GetIcon() const { return GetMainIcon(); }

    /// No event asks the devices itself: the dancing input manager does that for all of them.
    virtual bool QueryInput() const { return false; }
    virtual bool IsHold() const { return true; }
    /// From 0 to 1.
    virtual float GetHitQuality(int /*player*/) const { return 0; }
    bool IsPerfect(int player) const { return GetHitQuality(player) > kGoodQuality; }

    Result GetResult(int player) const { return attempts[player].result; }
    /// From the press that begins a hold until the next reset.
    bool IsHolding(int player) const { return attempts[player].holding; }
    /// On the input clock; not a number while the result is open.
    float GetHitTime(int player) const { return attempts[player].time; }

protected:
    void BeginHold(int player) { attempts[player].holding = true; }
    void RecordResult(int player, Result result);
    void SendHoldTick(int player, float dt) const;

    Ref<Texture> icon;

private:
    struct Attempt {
        Result result = Result::Open;
        bool holding = false;
        float time = std::numeric_limits<float>::quiet_NaN();
    };

    std::array<Attempt, kMaxPlayers> attempts;
};

}  // namespace tavrolo
